// UTF-8 text as a body writes its messages: decoding it character by character,
// cutting it at a character boundary, and turning it into code page 866.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/byte_string.h"

namespace check {

/// The code point that a character of invalid UTF-8 decodes to.
inline constexpr char32_t invalidCodePoint = 0xFFFFFFFF;

/// Decodes the character at the start of `text` (not empty) into `codePoint` and
/// returns its length in bytes; a byte that starts no valid character (a stray
/// continuation byte, an overlong form, a surrogate, a sequence cut short) is one
/// character of its own, `invalidCodePoint`.
std::size_t decodeUtf8(std::string_view text, char32_t& codePoint);

/// The length of the longest start of `text`, at most `limit` bytes, that ends at a
/// character boundary.
std::size_t utf8Prefix(std::string_view text, std::size_t limit);

/// `text` in code page 866: every character the code page holds as its byte, every
/// other character and every invalid byte as '?'. At most 255 bytes, as every
/// ByteString.
ByteString cp866FromUtf8(std::string_view text);

}  // namespace check
