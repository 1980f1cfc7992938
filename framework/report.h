// The verdict's report as people read it: the console line and the line of a
// feedback file.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include "framework/verdict.h"
#include "text/glyphs.h"

namespace check {

/// Shows `verdict` on the console: its description in its colour (a failed check's
/// followed by the tone), then " comment " and a carriage return and line feed in
/// the normal colour, and flushes it.
/// REQUIRES: the comment is code page 866 (the classic protocol turns a UTF-8 one into
/// it first).
void reportOnConsole(const Verdict& verdict);

/// The verdict as one line of UTF-8 for a file: the description, ": " and the
/// comment (neither when the comment is empty), and a line feed. Every control byte
/// of the comment, line feeds and carriage returns included, shows as its glyph.
Utf8Text verdictLine(const Verdict& verdict);

/// A UTF-8 text as one line for a file: every control byte shown as its glyph, then a
/// line feed.
Utf8Text textLine(std::string_view utf8);

/// Shows `verdict` on the console as its verdictLine, without colour or tone, and
/// flushes it.
void reportLineOnConsole(const Verdict& verdict);

}  // namespace check
