#include "platform/console.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstddef>

#include "platform/files.h"

namespace check::platform {
namespace {

constexpr int consoleDescriptor = STDERR_FILENO;

bool isTerminal = false;

// A report is a few hundred bytes; it is gathered here and written at the end so that
// the console receives it in as few writes as possible.
std::array<char, 4096> pending;
std::size_t pendingSize = 0;

void put(std::string_view bytes) {
  if (pending.size() - pendingSize < bytes.size()) flushConsole();
  for (const char byte : bytes.substr(0, pending.size())) pending[pendingSize++] = byte;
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
  put({sequence, sizeof sequence});
}

void writeConsole(std::string_view utf8) { put(utf8); }

void ringConsoleBell() { put("\a"); }

void flushConsole() {
  // What the console does not take is dropped: the verdict stands without it.
  writeAll(consoleDescriptor, {pending.data(), pendingSize});
  pendingSize = 0;
}

}  // namespace check::platform
