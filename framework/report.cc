#include "framework/report.h"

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
  if (verdict.utf8) {
    Utf8Text line;
    line.appendUtf8(" ").appendUtf8Shown(verdict.comment, LineBreaks::Kept).appendUtf8(" \r\n");
    platform::writeConsole(line.view());
  } else {
    // The line is one 255-byte text, as every text the checker builds: a comment of 254
    // bytes or more loses its end and the line's framing.
    const ByteString line = ByteString(" ") + verdict.comment + " " + "\r\n";
    platform::writeConsole(Utf8Text().appendCp866(line, LineBreaks::Kept).view());
  }
  platform::flushConsole();
}

Utf8Text verdictLine(const Verdict& verdict) {
  Utf8Text line;
  line.appendCp866(verdict.description, LineBreaks::Shown);
  if (verdict.utf8 && !verdict.comment.empty()) {
    line.appendUtf8(": ").appendUtf8Shown(verdict.comment, LineBreaks::Shown);
  } else if (!verdict.comment.empty()) {
    line.appendUtf8(": ").appendCp866(verdict.comment, LineBreaks::Shown);
  }
  line.appendUtf8("\n");
  return line;
}

void reportLineOnConsole(const Verdict& verdict) {
  platform::writeConsole(verdictLine(verdict).view());
  platform::flushConsole();
}

}  // namespace check
