// The colour text console: the process's standard error.
//
// Text reaches it as ready UTF-8 (see text/glyphs.h). Colours and the bell are
// written only when standard error is a terminal. Write errors (a closed or broken
// standard error) are ignored.
#pragma once

#include <cstdint>
#include <string_view>

namespace check::platform {

/// Decides once whether standard error is a terminal; makes a broken pipe harmless.
void startConsole();

/// Whether standard error is a terminal, as decided by startConsole().
bool consoleIsTerminal();

/// Sets the foreground colour by its index in the 16-colour text palette.
void setConsoleColour(std::uint8_t paletteIndex);

/// Writes UTF-8 text at the cursor.
void writeConsole(std::string_view utf8);

/// Rings the terminal's bell, in order with the text around it.
void ringConsoleBell();

/// Writes out everything the console holds.
void flushConsole();

}  // namespace check::platform
