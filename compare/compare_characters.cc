#include "compare/compare_characters.h"

#include "compare/match_spans.h"
#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/texts.h"
#include "text/byte_string.h"

namespace check {

void compareCharacters() {
  while (!answerStream.atEndAfterBlanks()) {
    // As many characters as both buffers hold are matched in one step.
    const SpanMatch matched =
        matchSpans(answerStream.bufferedBytes(), outputStream.bufferedBytes());
    if (matched.answerBytes != 0) {
      answerStream.skipBuffered(matched.answerBytes);
      outputStream.skipBuffered(matched.outputBytes);
      continue;
    }
    // Where the bulk step stops (a buffer's edge, a byte 26, the first difference) the
    // characters go one at a time.
    const char answerChar = answerStream.readChar();
    // Blanks in the output are not skipped: only its true end counts here.
    if (outputStream.atEnd()) {
      finishCheck(ResultWrongAnswer, ByteString(texts::endOfFileInstead) + answerChar);
    }
    const char outputChar = outputStream.readChar();
    if (answerChar != outputChar) {
      finishCheck(ResultWrongAnswer, ByteString() + outputChar + texts::foundInstead + answerChar);
    }
  }
}

}  // namespace check
