// The colour text console: the process's standard error.
//
// Texts are given in code page 866 and shown in UTF-8. Printable bytes map to their
// characters; carriage return and line feed pass unchanged; every other control byte
// is shown as its code-page glyph, so no byte taken from a file can reach a terminal
// as a control sequence. Colours are written only when standard error is a terminal.
// Write errors (a closed or broken standard error) are ignored.
#pragma once

#include <cstdint>
#include <string_view>

namespace check {

/// Decides once whether standard error is a terminal; makes a broken pipe harmless.
void startConsole();

/// Whether standard error is a terminal, as decided by startConsole().
bool consoleIsTerminal();

/// Sets the foreground colour by its index in the 16-colour text palette.
void setConsoleColour(std::uint8_t paletteIndex);

/// Writes code page 866 text at the cursor.
void writeConsole(std::string_view cp866Text);

/// Rings the terminal's bell, in order with the text around it.
void ringConsoleBell();

/// Writes out everything the console holds.
void flushConsole();

/// The UTF-8 form of one code page 866 byte as the console shows it.
std::string_view consoleGlyph(unsigned char byte);

}  // namespace check
