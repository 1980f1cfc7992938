/*
 * Builds the line piece by piece: both append methods split their text into characters, choose
 * between a character and its escapes, and leave it to `put` to decide whether the piece still
 * fits.
 */
#include "text/cms_line.h"

#include "text/glyphs.h"
#include "text/utf8.h"

namespace check {

void CmsLine::put(std::string_view piece) {
  // `size_` never exceeds `capacity`, so the subtraction cannot wrap. `full_` stays set, or a
  // shorter later piece could land after a gap.
  if (full_ || capacity - size_ < piece.size()) {
    full_ = true;
    return;
  }
  for (const char byte : piece) bytes_[size_++] = byte;
}

// One piece, so that a character's escapes are kept or dropped together.
void CmsLine::putEscaped(std::string_view bytes) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  // Room for four bytes at four characters each, the longest UTF-8 character that `appendUtf8`
  // passes.
  std::array<char, 16> escapes{};
  std::size_t size = 0;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    escapes[size++] = '\\';
    escapes[size++] = 'x';
    escapes[size++] = hexDigits[value >> 4];
    escapes[size++] = hexDigits[value & 0xF];
  }
  put({escapes.data(), size});
}

CmsLine& CmsLine::appendCp866(std::string_view cp866Text) {
  for (const char byte : cp866Text) {
    const std::string_view shown = glyph(static_cast<unsigned char>(byte));
    char32_t codePoint = 0;
    decodeUtf8(shown, codePoint);
    if (cmsRejects(codePoint)) {
      putEscaped({&byte, 1});
    } else {
      put(shown);
    }
  }
  return *this;
}

CmsLine& CmsLine::appendUtf8(std::string_view utf8) {
  while (!utf8.empty()) {
    char32_t codePoint = 0;
    const std::size_t length = decodeUtf8(utf8, codePoint);
    // A control character is one byte: 0x0A shows as U+25D9, but the glyph of 0x14 is the rejected
    // U+00B6, so it becomes `\x14`.
    if (codePoint < 0x20 || codePoint == 0x7F) {
      appendCp866(utf8.substr(0, 1));
    } else if (codePoint == invalidCodePoint || cmsRejects(codePoint)) {
      putEscaped(utf8.substr(0, length));
    } else {
      put(utf8.substr(0, length));
    }
    utf8.remove_prefix(length);
  }
  return *this;
}

}  // namespace check
