#include "framework/finish_check.h"

#include "framework/char_stream.h"
#include "framework/protocol.h"
#include "framework/verdict.h"

namespace check {

void finishCheck(ResultNumber resultNumber, std::string_view comment) {
  const Verdict verdict = settleVerdict(resultNumber, comment);
  // A check can fail before the streams are open, so a failed one leaves them be.
  if (verdict.resultNumber != ResultCheckFailed) {
    inputStream.close();
    outputStream.close();
    answerStream.close();
  }
  deliverVerdict(verdict);
}

}  // namespace check
