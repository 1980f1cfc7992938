#include "platform/console.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>

#include "framework/cp866.h"
#include "platform/files.h"

namespace check {
namespace {

// The code-page glyphs shown for control bytes 0x00-0x1F (line feed and carriage
// return are never looked up here) and for 0x7F.
// clang-format off
constexpr std::array<char32_t, 32> controlGlyphs = {
    0x2400, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x000A, 0x2642, 0x2640, 0x000D, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
// clang-format on
constexpr char32_t deleteGlyph = 0x2302;

struct Utf8Glyph {
  char bytes[3] = {};
  unsigned char size = 0;
};

constexpr Utf8Glyph encodeUtf8(char32_t codePoint) {
  Utf8Glyph glyph;
  if (codePoint < 0x80) {
    glyph.bytes[0] = static_cast<char>(codePoint);
    glyph.size = 1;
  } else if (codePoint < 0x800) {
    glyph.bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    glyph.bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    glyph.size = 2;
  } else {
    glyph.bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    glyph.bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    glyph.bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    glyph.size = 3;
  }
  return glyph;
}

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

constexpr int consoleDescriptor = STDERR_FILENO;

bool isTerminal = false;

// A report is a few hundred bytes; it is gathered here and written at the end so that
// the console receives it in as few writes as possible.
std::array<char, 4096> pending;
std::size_t pendingSize = 0;

void put(const char* bytes, std::size_t size) {
  if (pending.size() - pendingSize < size) flushConsole();
  for (std::size_t i = 0; i < size; ++i) pending[pendingSize++] = bytes[i];
}

}  // namespace

void startConsole() {
  isTerminal = isatty(consoleDescriptor) == 1;
  // A judge that closes its end of a pipe on standard error must not kill the check
  // before its exit code and result file are settled.
  (void)std::signal(SIGPIPE, SIG_IGN);
}

bool consoleIsTerminal() { return isTerminal; }

// The palette's index bits are intensity, red, green, blue; the terminal's colour
// numbers order them blue, green, red. Light gray, the normal text colour, is the
// terminal's own default foreground, so every report leaves the terminal as it was.
void setConsoleColour(std::uint8_t paletteIndex) {
  if (!isTerminal) return;
  int code = 39;
  if (paletteIndex != 7) {
    code = ((paletteIndex & 8) != 0 ? 90 : 30) + ((paletteIndex & 4) != 0 ? 1 : 0) +
           ((paletteIndex & 2) != 0 ? 2 : 0) + ((paletteIndex & 1) != 0 ? 4 : 0);
  }
  const char sequence[] = {'\x1b', '[', static_cast<char>('0' + code / 10),
                           static_cast<char>('0' + code % 10), 'm'};
  put(sequence, sizeof sequence);
}

void writeConsole(std::string_view cp866Text) {
  for (const char byte : cp866Text) {
    const Utf8Glyph& glyph = glyphs[static_cast<unsigned char>(byte)];
    put(glyph.bytes, glyph.size);
  }
}

void ringConsoleBell() { put("\a", 1); }

void flushConsole() {
  // What the console does not take is dropped: the verdict stands without it.
  writeAll(consoleDescriptor, {pending.data(), pendingSize});
  pendingSize = 0;
}

std::string_view consoleGlyph(unsigned char byte) {
  return {glyphs[byte].bytes, glyphs[byte].size};
}

}  // namespace check
