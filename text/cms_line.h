// CmsLine: one line of standard error as CMS reads a checker's messages, in UTF-8.
//
// CMS decodes each line as UTF-8 and rejects the whole evaluation when a message
// holds a character U+0000-U+0008, U+000A-U+001F or U+007F-U+00BF. A line built here
// holds none of them and is valid UTF-8: code page 866 text shows through the glyph
// table (text/glyphs.h), UTF-8 text as it is, and every character that would still be
// rejected (the glyphs `¶`, `§`, `°`, `·`, `¤` and the no-break space, the C1
// controls, U+00A0-U+00BF such as `±` or `«`) and every byte that is no valid UTF-8
// as `\xHH` escapes, two capital hexadecimal digits, of the bytes it was given. A
// line holds at most `capacity` bytes: the first piece (a character or its escapes)
// that does not fit is dropped with everything after it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace check {

class CmsLine {
 public:
  /// The most bytes a line holds, its line feed not counted.
  static constexpr std::size_t capacity = 2048;

  /// Appends code page 866 text: each byte as its glyph, or as `\xHH` of the byte
  /// where CMS rejects the glyph.
  CmsLine& appendCp866(std::string_view cp866Text);
  /// Appends UTF-8 text: control characters as code page 866 bytes are shown, every
  /// other character as it is, or as `\xHH` of each of its bytes where CMS rejects it
  /// or it is no valid UTF-8.
  CmsLine& appendUtf8(std::string_view utf8);

  /// The line held, without a line feed.
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // Appends `piece` whole, or sets `full_` and drops it and all later pieces.
  void put(std::string_view piece);
  void putEscaped(std::string_view bytes);

  std::array<char, capacity> bytes_;
  std::size_t size_ = 0;
  bool full_ = false;
};

/// Whether CMS rejects `codePoint` in a message.
constexpr bool cmsRejects(char32_t codePoint) {
  return codePoint <= 0x08 || (codePoint >= 0x0A && codePoint <= 0x1F) ||
         (codePoint >= 0x7F && codePoint <= 0xBF);
}

}  // namespace check
