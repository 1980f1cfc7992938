#include "framework/finish_check.h"

#include "framework/char_stream.h"
#include "framework/protocol.h"
#include "framework/texts.h"
#include "framework/verdict.h"

namespace check {

void finishCheck(ResultNumber resultNumber, std::string_view comment) {
  const Verdict verdict = settleVerdict(resultNumber, comment, deliveredGrades() == Grades::All);
  // Closed before the delivery writes its files, also after a failure (a stream that
  // never opened closes as a no-op): a check that failed for want of descriptors
  // must not lose its feedback, and its cause, for the same want.
  inputStream.close();
  outputStream.close();
  answerStream.close();
  deliverVerdict(verdict);
}

void finishWithGrade(int grade, std::string_view comment) {
  const bool carried =
      (grade >= 0 && grade <= highestGrade) || (grade >= lowestGrade && grade < -ResultPartial);
  if (!carried) {
    ByteString text(texts::gradeOutOfRange);
    appendDecimal(text, grade);
    finishCheck(ResultCheckFailed, text);
  }
  finishCheck(static_cast<ResultNumber>(ResultPartial + grade), comment);
}

}  // namespace check
