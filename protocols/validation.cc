// The input and answer validators' protocol:
//   <program> [<arguments>...] < <input>                  (an input validator)
//   <program> <input> [<arguments>...] < <answer>         (an answer validator)
//
// Exit code 42: the file is valid. 43: it is not, with one line on standard error
// saying where and why ("invalid: input line 1, column 1, token 1: ..."). 5: the check
// failed ("judge error: ..."), a bad argument or an unreadable file, say. Nothing else
// is written but the constraints file, when asked for. Files are plain bytes: byte 26
// is data. The file under judgement is read strictly, unless the body says otherwise.
#include <cstdint>

#include "framework/char_stream.h"
#include "framework/constraints.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/report.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/process.h"

namespace check {
namespace {

constexpr std::uint8_t exitValid = 42;
constexpr std::uint8_t exitInvalid = 43;

[[noreturn]] void deliverValidation(const Verdict& settled) {
  Verdict verdict = settled;
  if (isPartialGrade(verdict.resultNumber)) {
    verdict = failedCheck(ByteString(texts::noGradeFromValidator) + verdict.description);
  }
  if (verdict.resultNumber != ResultCheckFailed && !writeConstraints()) {
    verdict = failedCheck(ByteString(activeTexts().constraintsFileError) + constraintsPath());
  }
  std::uint8_t exitCode = ResultCheckFailed;
  std::string_view description = activeTexts().verdictCheckFailed;
  if (verdict.resultNumber == ResultOk) {
    exitCode = exitValid;
    description = texts::verdictValid.view();
  } else if (verdict.resultNumber != ResultCheckFailed) {
    exitCode = exitInvalid;
    description = texts::verdictInvalid.view();
  }
  // A valid file needs no word; every other verdict is one line.
  if (exitCode != exitValid || !verdict.comment.empty()) {
    verdict.description = ByteString(description);
    reportLineOnConsole(verdict);
  }
  platform::exitProcess(exitCode);
}

void startInputValidator(void (*takeArguments)(Arguments arguments)) {
  setDelivery(deliverValidation);
  useTexts(englishTexts);
  refuseInteractiveBody();
  Controls::openEmpty(outputStream, RoleOutput, "");
  Controls::openEmpty(answerStream, RoleAnswer, "");
  passArguments(takeArguments, {platform::parameterCount(), platform::parametersFrom(1)});
  openStandardInput(inputStream, RoleInput);
  prepareReaders(RoleInput, Whitespace::strict);
}

void startAnswerValidator(void (*takeArguments)(Arguments arguments)) {
  setDelivery(deliverValidation);
  useTexts(englishTexts);
  refuseInteractiveBody();
  Controls::openEmpty(outputStream, RoleOutput, "");
  const int count = platform::parameterCount();
  if (count < 1) {
    const Texts& texts = activeTexts();
    finishCheck(ResultCheckFailed, ByteString(texts.usageIntro) + texts.usageBreak + programName() +
                                       texts::usageParametersAnswerValidator);
  }
  passArguments(takeArguments, {count - 1, platform::parametersFrom(2)});
  openJuryFile(inputStream, platform::parameter(1), RoleInput);
  openStandardInput(answerStream, RoleAnswer);
  prepareReaders(RoleAnswer, Whitespace::strict);
}

}  // namespace

void runInputValidator(int argc, char** argv, CheckingBody body) {
  runProtocol(startInputValidator, argc, argv, {nullptr, body});
}

void runInputValidator(int argc, char** argv, BodyWithArguments body) {
  runProtocol(startInputValidator, argc, argv, body);
}

void runAnswerValidator(int argc, char** argv, CheckingBody body) {
  runProtocol(startAnswerValidator, argc, argv, {nullptr, body});
}

void runAnswerValidator(int argc, char** argv, BodyWithArguments body) {
  runProtocol(startAnswerValidator, argc, argv, body);
}

}  // namespace check
