#include "compare/compare_characters.h"

#include "framework/byte_string.h"
#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/texts.h"

namespace check {

void compareCharacters() {
  while (!answerStream.atEndAfterBlanks()) {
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
