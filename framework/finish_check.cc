#include "framework/finish_check.h"

#include "framework/char_stream.h"
#include "framework/message.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/verdict.h"

namespace check {
namespace {

[[noreturn]] void finishWith(ResultNumber resultNumber, std::string_view comment, bool utf8) {
  // An accept first meets the end rule of the file under judgement's reader, which
  // may end the check with a fault of its own.
  if (resultNumber == ResultOk) endReaders();
  const Verdict verdict = settleVerdict(resultNumber, comment, utf8);
  // A check can fail before the streams are open, so a failed one leaves them be.
  if (verdict.resultNumber != ResultCheckFailed) {
    inputStream.close();
    outputStream.close();
    answerStream.close();
  }
  deliverVerdict(verdict);
}

}  // namespace

void finishCheck(ResultNumber resultNumber, std::string_view comment) {
  finishWith(resultNumber, comment, false);
}

void finishCheck(ResultNumber resultNumber, const Message& comment) {
  finishWith(resultNumber, comment.view(), true);
}

}  // namespace check
