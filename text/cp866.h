// Code page 866: the encoding of the classic protocol's texts, and of the framework's
// own byte strings (text/byte_string.h).
//
// The system's texts are written readably in UTF-8 in the source and turned into
// code page 866 bytes at compile time by `cp866`; a character that the code page
// cannot hold fails the build. A code page text is chosen by its type: it converts to
// a ByteString, never implicitly to a std::string_view, which is UTF-8 wherever a
// comment is taken; each call that takes a comment takes a Cp866Text as code page 866.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/byte_string.h"

namespace check {

/// The Unicode code point of each byte 0x80-0xFF of code page 866, in byte order.
// clang-format off
inline constexpr std::array<char32_t, 128> cp866HighCodePoints = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// clang-format on

/// A text encoded in code page 866 at compile time; `N` bounds its length.
template <std::size_t N>
struct Cp866Text {
  std::array<char, N> bytes{};  ///< the encoded bytes; the first `size` are the text
  std::size_t size = 0;         ///< the text's length in bytes

  /// The text's code page 866 bytes as a view of `bytes`.
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  /// The text as a byte string, code page 866 as every ByteString; no conversion to a
  /// std::string_view, which would be taken as UTF-8.
  constexpr operator ByteString() const { return ByteString(view()); }  // NOLINT: same encoding
};

namespace detail {
// Deliberately not constexpr: reaching it during constant evaluation is a build error
// that points at the text holding a character outside the code page or bad UTF-8.
inline void textIsNotCp866() {}

consteval char encodeCp866(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<char>(codePoint);
  for (std::size_t i = 0; i < cp866HighCodePoints.size(); ++i) {
    if (cp866HighCodePoints[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  textIsNotCp866();
  return 0;
}
}  // namespace detail

/// Encodes a UTF-8 string literal in code page 866 at compile time.
template <std::size_t N>
consteval Cp866Text<N> cp866(const char (&utf8)[N]) {
  Cp866Text<N> text;
  std::size_t i = 0;
  while (i + 1 < N) {  // the literal's terminating NUL is not part of the text
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t codePoint = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      codePoint = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      codePoint = lead & 0x0F;
      length = 3;
    } else {
      detail::textIsNotCp866();
    }
    if (i + length >= N) detail::textIsNotCp866();
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) detail::textIsNotCp866();
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    text.bytes[text.size++] = detail::encodeCp866(codePoint);
    i += length;
  }
  return text;
}

}  // namespace check
