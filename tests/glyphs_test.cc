/*
 * Checks the glyph table against iconv's CP866 decoder for printable bytes and against a literal
 * list for control bytes, which iconv leaves as controls.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/glyphs.h"

namespace check {
namespace {

std::string fromCp866(unsigned char byte) {
  iconv_t converter = iconv_open("UTF-8", "CP866");
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPointer = in;
  char* outPointer = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  // iconv lowers outLeft by the bytes it wrote: a Cyrillic letter leaves 6 of 8, so the string has
  // 2.
  return std::string(out, sizeof out - outLeft);
}

TEST(Glyphs, PrintableBytesAreTheirCp866Characters) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    // Decodes to a control character but has a glyph, so the next test covers it.
    if (byte == 0x7F) continue;
    EXPECT_EQ(glyph(static_cast<unsigned char>(byte)), fromCp866(static_cast<unsigned char>(byte)))
        << "byte " << byte;
  }
}

TEST(Glyphs, ControlBytesAreShownAsCodePageGlyphs) {
  const char* const expected[32] = {"␀", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                    "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                    "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
  for (int byte = 0; byte < 32; ++byte) {
    EXPECT_EQ(glyph(static_cast<unsigned char>(byte)), expected[byte]) << "byte " << byte;
  }
  EXPECT_EQ(glyph(0x7F), "⌂");
}

TEST(Glyphs, OnlyTheConsoleKeepsLineBreaks) {
  // Kept spares CR and LF alone: byte 1 still becomes a glyph. Shown turns 13 and 10 into their
  // table entries.
  EXPECT_EQ(Utf8Text().appendCp866("a\r\nb\x01", LineBreaks::Kept).view(), "a\r\nb☺");
  EXPECT_EQ(Utf8Text().appendCp866("a\r\nb\x01", LineBreaks::Shown).view(), "a♪◙b☺");
}

}  // namespace
}  // namespace check
