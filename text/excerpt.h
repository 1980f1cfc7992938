// Excerpt: the first bytes of a token or of a run of whitespace, kept while the rest
// streams past, so that a message can show what was there.
//
// A message shows an excerpt in double quotes: every byte from the space to the tilde
// as itself but the backslash, a backslash as `\\`, every other byte as `\xHH` (two
// capital hexadecimal digits), and `...` after the last byte shown when the file went
// on. At most `Excerpt::capacity` bytes are shown, and no more of them than fit
// `excerptTextLimit` characters once escaped, so two excerpts and the words around
// them always fit one comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/byte_string.h"

namespace check {

/// The most characters that the escaped bytes of one excerpt take in a message.
inline constexpr std::size_t excerptTextLimit = 64;

/// The first bytes of a piece of a file, and whether more followed them.
struct Excerpt {
  /// The most bytes an excerpt keeps.
  static constexpr std::size_t capacity = 24;

  char bytes[capacity] = {};
  std::uint8_t size = 0;
  /// Whether more bytes followed the kept ones.
  bool cut = false;

  /// Keeps what fits of the next `piece` of the same token or run.
  void take(std::string_view piece);
  /// The kept bytes.
  std::string_view view() const { return {bytes, size}; }
};

/// Appends `excerpt` to `text` in double quotes, escaped, `...` after a cut.
void appendExcerpt(ByteString& text, const Excerpt& excerpt);

/// Appends `bytes` as `appendExcerpt` shows them, cut after `Excerpt::capacity`.
void appendQuoted(ByteString& text, std::string_view bytes);

}  // namespace check
