/*
 * Turns bytes into visible UTF-8 through a table of 256 entries computed at compile time.
 * `appendCp866` looks each byte up in it, `appendUtf8Shown` decodes its input first and sends
 * control characters the same way, and both end in `appendUtf8`, which guards the capacity.
 */
#include "text/glyphs.h"

#include <cstdint>

#include "text/cp866.h"
#include "text/utf8.h"

namespace check {
namespace {

// The code-page glyphs for control bytes 0x00-0x1F, and for 0x7F.
// clang-format off
constexpr std::array<char32_t, 32> controlGlyphs = {
    0x2400, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// clang-format on
constexpr char32_t deleteGlyph = 0x2302;

// Three bytes are enough because every code point in the tables lies below 0x10000.
struct Utf8Glyph {
  char bytes[3] = {};
  std::uint8_t size = 0;
};

// Example: 0x2302 takes the last branch and gives E2 8C 82. Surrogates and values above 0xFFFF are
// not handled, so the tables must not hold any.
constexpr Utf8Glyph encodeUtf8(char32_t codePoint) {
  Utf8Glyph encoded;
  if (codePoint < 0x80) {
    encoded.bytes[0] = static_cast<char>(codePoint);
    encoded.size = 1;
  } else if (codePoint < 0x800) {
    encoded.bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    encoded.bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    encoded.size = 2;
  } else {
    encoded.bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    encoded.bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    encoded.bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    encoded.size = 3;
  }
  return encoded;
}

// Bytes 0x20 to 0x7E keep their own value as code point; the three conditions cover separate
// ranges, so their order does not matter. Byte 0x80 becomes U+0410, stored as D0 90.
constexpr std::array<Utf8Glyph, 256> makeGlyphs() {
  std::array<Utf8Glyph, 256> glyphs{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    char32_t codePoint = static_cast<char32_t>(byte);
    if (byte < 0x20) codePoint = controlGlyphs[byte];
    if (byte == 0x7F) codePoint = deleteGlyph;
    if (byte >= 0x80) codePoint = cp866HighCodePoints[byte - 0x80];
    glyphs[byte] = encodeUtf8(codePoint);
  }
  return glyphs;
}

constexpr std::array<Utf8Glyph, 256> glyphs = makeGlyphs();

}  // namespace

// The view points into the static table, so it stays valid for the whole run.
std::string_view glyph(unsigned char byte) { return {glyphs[byte].bytes, glyphs[byte].size}; }

Utf8Text& Utf8Text::appendCp866(std::string_view cp866Text, LineBreaks lineBreaks) {
  for (const char byte : cp866Text) {
    if (lineBreaks == LineBreaks::Kept && (byte == '\n' || byte == '\r')) {
      appendUtf8(std::string_view(&byte, 1));
    } else {
      appendUtf8(glyph(static_cast<unsigned char>(byte)));
    }
  }
  return *this;
}

Utf8Text& Utf8Text::appendUtf8Shown(std::string_view utf8, LineBreaks lineBreaks) {
  while (!utf8.empty()) {
    char32_t codePoint = 0;
    const std::size_t length = decodeUtf8(utf8, codePoint);
    if (codePoint < 0x20 || codePoint == 0x7F) {
      // The decoded character is a single byte below 0x80, where ASCII and code page 866 agree, so
      // it can go through the glyph table as it is.
      appendCp866(utf8.substr(0, 1), lineBreaks);
    } else if (codePoint == invalidCodePoint || (codePoint >= 0x80 && codePoint < 0xA0)) {
      appendUtf8("?");
    } else {
      appendUtf8(utf8.substr(0, length));
    }
    utf8.remove_prefix(length);
  }
  return *this;
}

Utf8Text& Utf8Text::appendUtf8(std::string_view utf8) {
  // A piece goes in whole or not at all, so no character is split. Nothing records the drop: with
  // two bytes left, a three-byte glyph is skipped but a following line feed still fits.
  if (capacity - size_ < utf8.size()) return *this;
  for (const char byte : utf8) bytes_[size_++] = byte;
  return *this;
}

}  // namespace check
