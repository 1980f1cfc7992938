// Glyphs: the one table from code page 866 bytes to the UTF-8 characters a reader
// sees, and UTF-8 text built through it.
//
// Printable bytes map to their characters, 0x80-0xFF to the code page's letters and
// box drawing, and every control byte (line feed and carriage return included) and
// 0x7F to the code page's glyph for it, so no byte taken from a file can reach a
// terminal or a feedback file as a control sequence. Only the console keeps line
// feeds and carriage returns as they are (`LineBreaks::Kept`): its report ends with
// one.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace check {

/// The UTF-8 form of one code page 866 byte: one to three bytes.
std::string_view glyph(unsigned char byte);

/// Whether line feeds and carriage returns pass unchanged or show as their glyphs.
enum class LineBreaks : bool { Shown, Kept };

/// UTF-8 text of a fixed capacity, enough for a verdict, a comment and their
/// framing: what does not fit is dropped.
class Utf8Text {
 public:
  /// The most bytes it holds.
  static constexpr std::size_t capacity = 2048;

  /// Appends code page 866 text through the glyph table.
  Utf8Text& appendCp866(std::string_view cp866Text, LineBreaks lineBreaks);
  /// Appends bytes that are UTF-8 already (ASCII framing such as a line feed).
  Utf8Text& appendUtf8(std::string_view utf8);
  /// Appends UTF-8 text that a body built: every control character (C0, DEL and C1)
  /// shows as a glyph or '?', and every byte that is no valid UTF-8 as '?', so the
  /// result is valid UTF-8 with no control character but the kept line breaks.
  Utf8Text& appendUtf8Shown(std::string_view utf8, LineBreaks lineBreaks);

  /// The text held.
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, capacity> bytes_;
  std::size_t size_ = 0;
};

}  // namespace check
