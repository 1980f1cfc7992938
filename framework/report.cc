#include "framework/report.h"

#include <cassert>

#include "platform/console.h"
#include "platform/tone.h"

namespace check {
namespace {
constexpr std::uint8_t lightGray = 7;  // the normal text colour
}  // namespace

void reportOnConsole(const Verdict& verdict) {
  Utf8Text text;
  platform::setConsoleColour(verdict.colour);
  platform::writeConsole(text.appendCp866(verdict.description, LineBreaks::Kept).view());
  if (verdict.resultNumber == ResultCheckFailed) platform::playTone(100, 30);
  platform::setConsoleColour(lightGray);
  assert(!verdict.utf8);
  // The line is one 255-byte text, as every text the checker builds: a comment of 254
  // bytes or more loses its end and the line's framing.
  const ByteString line = ByteString(" ") + verdict.comment + " " + "\r\n";
  platform::writeConsole(Utf8Text().appendCp866(line, LineBreaks::Kept).view());
  platform::flushConsole();
}

Utf8Text verdictLine(const Verdict& verdict) {
  Utf8Text line;
  line.appendCp866(verdict.description, LineBreaks::Shown);
  if (!verdict.comment.empty()) {
    line.appendUtf8(": ");
    if (verdict.utf8) {
      line.appendUtf8Shown(verdict.comment, LineBreaks::Shown);
    } else {
      line.appendCp866(verdict.comment, LineBreaks::Shown);
    }
  }
  line.appendUtf8("\n");
  return line;
}

Utf8Text textLine(std::string_view utf8) {
  Utf8Text line;
  line.appendUtf8Shown(utf8, LineBreaks::Shown);
  line.appendUtf8("\n");
  return line;
}

void reportLineOnConsole(const Verdict& verdict) {
  platform::writeConsole(verdictLine(verdict).view());
  platform::flushConsole();
}

}  // namespace check
