/*
 * Checks consoleGlyph over all 256 byte values: printable bytes against iconv's CP866 table,
 * control bytes and 0x7F against glyphs written out here, because iconv turns those into control
 * characters, not pictures.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/console.h"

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
  // iconv lowers outLeft by what it wrote: a three-byte UTF-8 character leaves 5 of 8, giving
  // length 3.
  return std::string(out, sizeof out - outLeft);
}

TEST(ConsoleGlyphs, PrintableBytesAreTheirCp866Characters) {
  for (int byte = 0x20; byte < 0x100; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(consoleGlyph(static_cast<unsigned char>(byte)),
              fromCp866(static_cast<unsigned char>(byte)))
        << "byte " << byte;
  }
}

TEST(ConsoleGlyphs, ControlBytesAreShownAsCodePageGlyphs) {
  // Bytes 10 and 13 stay a real line feed and carriage return; the others become visible glyphs.
  const char* const expected[32] = {"␀", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "\n",
                                    "♂", "♀", "\r", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                    "▬", "↨", "↑",  "↓", "→", "←", "∟", "↔", "▲", "▼"};
  for (int byte = 0; byte < 32; ++byte) {
    EXPECT_EQ(consoleGlyph(static_cast<unsigned char>(byte)), expected[byte]) << "byte " << byte;
  }
  EXPECT_EQ(consoleGlyph(0x7F), "⌂");
}

}  // namespace
}  // namespace check
