/*
 * Decodes UTF-8 strictly, one character per call, and builds the other two functions on that step.
 * Because the decoder consumes at least one byte even from invalid input, their loops always end.
 */
#include "text/utf8.h"

#include <cstdint>

#include "text/cp866.h"

namespace check {

std::size_t decodeUtf8(std::string_view text, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // Set before the checks, so that each early `return 1` below reports an invalid byte.
  codePoint = invalidCodePoint;
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;  // the smallest code point of this length: no overlong forms
  // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return 1;
  }
  if (text.size() < length) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) return 1;
    value = (value << 6) | (next & 0x3Fu);
  }
  // E0 80 80 decodes to 0, below the least value 0x800, and is refused as overlong.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  codePoint = value;
  return length;
}

std::size_t utf8Prefix(std::string_view text, std::size_t limit) {
  std::size_t length = 0;
  while (length < text.size()) {
    char32_t codePoint = 0;
    const std::size_t next = decodeUtf8(text.substr(length), codePoint);
    // For `a` followed by a two-byte character and a limit of 2, the result is 1.
    if (length + next > limit) break;
    length += next;
  }
  return length;
}

ByteString cp866FromUtf8(std::string_view text) {
  ByteString result;
  while (!text.empty() && result.size() < ByteString::capacity) {
    char32_t codePoint = 0;
    // Consumes a whole character but yields one byte, so the 255-byte bound counts characters, not
    // input bytes. `invalidCodePoint` matches no table entry and stays '?'.
    text.remove_prefix(decodeUtf8(text, codePoint));
    char byte = '?';
    if (codePoint < 0x80) {
      byte = static_cast<char>(codePoint);
    } else {
      for (std::size_t i = 0; i < cp866HighCodePoints.size(); ++i) {
        if (cp866HighCodePoints[i] == codePoint) byte = static_cast<char>(0x80 + i);
      }
    }
    result.append(byte);
  }
  return result;
}

}  // namespace check
