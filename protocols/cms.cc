// The CMS protocol, a checker:
//   <program> <input> <answer> <output> [<arguments>...]
// or, for an interactive body, a communication manager:
//   <program> <fifo from the user> <fifo to the user> [<arguments>...] < <input>
//
// A checker opens three files by name, the answer before the output. A manager opens
// the FIFO to the user first, then the one from the user (the order in which the
// user's program opens its standard input and output), reads what the user writes
// live and writes to it through `team`; it reads the input from standard input and has
// no answer. Either writes one line on standard output, the outcome: the share of the
// test's points as a decimal number (1.0 right, 0.0 wrong, k / 100 for a grade k, m
// for a score multiplier m). Standard error gets the contestant's line, the body's
// message for the team or else a text that CMS shows in its own words
// (translate:success, translate:partial, translate:wrong), then the jury's line,
// ADMIN_MESSAGE: and the verdict in English with its comment. The exit code is 0. A
// failed check exits 5 with nothing on standard output and only its own line on
// standard error, which CMS reports as an evaluation failure. Every line is one that
// CMS accepts (text/cms_line.h). Files are plain bytes: byte 26 is data.
#include <cstdint>
#include <string_view>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "framework/char_stream.h"
#include "framework/constraints.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/score.h"
#include "framework/score_to_write.h"
#include "framework/team.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "text/cms_line.h"

namespace check {
namespace {

constexpr int standardOutput = 1;

// The verdict as the jury reads it, the ICPC protocol's line: the description, and
// ": " and the comment when there is one.
CmsLine juryLine(const Verdict& verdict) {
  CmsLine line;
  line.appendCp866(verdict.description);
  if (verdict.comment.empty()) return line;
  line.appendUtf8(": ");
  if (verdict.utf8) {
    line.appendUtf8(verdict.comment);
  } else {
    line.appendCp866(verdict.comment);
  }
  return line;
}

// What the outcome says: its number and the contestant's text.
struct Outcome {
  ByteString number;
  std::string_view contestantText;
};

// The share `value` (in [0, 1]) as its exact decimal, with a point where it has
// neither point nor exponent: 0.0, 0.07, 0.75, 1.0, 1.25e-40.
ByteString shareText(const Decimal& value) {
  ByteString number(exactText(value).view());
  if (number.view().find_first_of(".e") == std::string_view::npos) number.append(".0");
  return number;
}

// The outcome of `share`, the share of an accept's points (framework/score_to_write.h),
// or of a wrong answer or format, which carries none.
Outcome outcomeOf(const ScoreToWrite& share) {
  if (share.kind != GivenScore::multiplier) return {shareText(Decimal{}), texts::cmsWrong.view()};
  std::string_view text = texts::cmsPartial.view();
  if (share.value.isZero()) text = texts::cmsWrong.view();
  if (share.value == makeDecimal(false, "1", 1, 0)) text = texts::cmsSuccess.view();
  return {shareText(share.value), text};
}

// The share of the points that an accept (ResultOk or a grade k >= 0) is worth: every
// accept is a share under this protocol, however the body declares it scores. A score
// in points has no meaning here, and a grade past 100 is more than the test is worth:
// either is set in `failure`, in the words the other protocols use for it.
ScoreToWrite shareOf(const Verdict& verdict) {
  if (verdict.score.kind != GivenScore::score) return scoreToWrite(verdict, Scoring::multiplier);
  ScoreToWrite notCarried;
  notCarried.failure = scoreNotCarried(verdict.score);
  return notCarried;
}

[[noreturn]] void reportFailure(const Verdict& failure) {
  platform::writeConsole(juryLine(failure).view());
  platform::writeConsole("\n");
  platform::flushConsole();
  platform::exitProcess(ResultCheckFailed);
}

[[noreturn]] void deliverCms(const Verdict& settled) {
  // A negative grade was settled as a failed check already.
  Verdict verdict = settled;
  ScoreToWrite share;
  if (verdict.resultNumber == ResultOk || isPartialGrade(verdict.resultNumber)) {
    share = shareOf(verdict);
    if (!share.failure.view().empty()) {
      verdict = failedCheck(share.failure.view());
      verdict.utf8 = true;
    }
  }
  // A constraints file asked for and not written fails the check.
  if (verdict.resultNumber != ResultCheckFailed && !writeConstraints()) {
    verdict = failedCheck(ByteString(activeTexts().constraintsFileError) + constraintsPath());
  }
  if (verdict.resultNumber == ResultCheckFailed) reportFailure(verdict);
  const Outcome outcome = outcomeOf(share);
  // The outcome is what CMS scores: one that is not written whole fails the check, so
  // that CMS reports the evaluation as failed instead of reading part of a number.
  if (!platform::writeAll(standardOutput, (outcome.number + '\n').view())) {
    reportFailure(failedCheck(texts::standardOutputError.view()));
  }
  // The contestant sees the body's own message for the team where it gives one, never
  // the comment by itself, which may quote the answer.
  const std::string_view toTeam = givenTeamMessage().view();
  platform::writeConsole(
      CmsLine().appendUtf8(toTeam.empty() ? outcome.contestantText : toTeam).view());
  platform::writeConsole("\n");
  platform::writeConsole(texts::cmsAdminPrefix.view());
  platform::writeConsole(juryLine(verdict).view());
  platform::writeConsole("\n");
  platform::flushConsole();
  platform::exitProcess(0);
}

// The output is the contestant's: one that is missing, a directory or may not be read
// is a wrong format, as a contestant's program can cause each; any other failure
// (too many open files, an I/O error) is the judge's to hear of.
void openOutput(const char* path) {
  const platform::OpenFailure failure = Controls::open(outputStream, path, RoleOutput, false);
  if (failure == platform::OpenFailure::None) return;
  finishCheck(failure == platform::OpenFailure::Other ? ResultCheckFailed : ResultWrongFormat,
              openFailureText(failure, RoleOutput, path));
}

// A checker's start. Errors are reported in this order: the parameters, the
// arguments, the input, the answer, the output.
void startChecker(void (*takeArguments)(Arguments arguments)) {
  const Texts& texts = activeTexts();
  const int count = platform::parameterCount();
  if (count < 3) {
    finishCheck(ResultCheckFailed, ByteString(texts.usageIntro) + texts.usageBreak + programName() +
                                       texts::usageParametersCms);
  }
  Arguments arguments{count - 3, platform::parametersFrom(4)};
  // CMS's task type for tests of both kinds names the kind after the output, `batch`
  // or `outputonly`; a body that takes no arguments has no use for it.
  if (takeArguments == nullptr && arguments.count > 0) {
    const std::string_view last = arguments.values[arguments.count - 1];
    if (last == "batch" || last == "outputonly") --arguments.count;
  }
  passArguments(takeArguments, arguments);
  openJuryFile(inputStream, platform::parameter(1), RoleInput);
  openJuryFile(answerStream, platform::parameter(2), RoleAnswer);
  openOutput(platform::parameter(3));
}

// Opens the FIFO at `path` for writing (`forWriting`) or reading, waiting for the
// user's program to open its end; a failure is the judge's.
int openFifo(const char* path, bool forWriting) {
  const int descriptor = forWriting ? platform::openExistingForWriting(path)
                                    : platform::openFileForReading(path).descriptor;
  if (descriptor < 0) finishCheck(ResultCheckFailed, ByteString(texts::fifoOpenError) + path);
  return descriptor;
}

// A manager's start. Errors are reported in this order: a body that needs the answer,
// the parameters, the arguments, the input, the FIFO to the user, the one from it.
void startManager(void (*takeArguments)(Arguments arguments)) {
  if (runningBody().needsAnswer) finishCheck(ResultCheckFailed, texts::managerNeedsAnswer);
  const Texts& texts = activeTexts();
  const int count = platform::parameterCount();
  if (count < 2) {
    finishCheck(ResultCheckFailed, ByteString(texts.usageIntro) + texts.usageBreak + programName() +
                                       texts::usageParametersCmsManager);
  }
  passArguments(takeArguments, {count - 2, platform::parametersFrom(3)});
  openStandardInput(inputStream, RoleInput);
  Controls::openEmpty(answerStream, RoleAnswer, texts::noAnswerFile.view());
  // The user's program opens its standard input, this FIFO's other end, first: opened
  // the other way round, both would wait for ever.
  const int toUser = openFifo(platform::parameter(2), true);
  const int fromUser = openFifo(platform::parameter(1), false);
  joinTeam(fromUser, platform::parameter(1), toUser);
}

void startCms(void (*takeArguments)(Arguments arguments)) {
  // A share of the points cannot be negative: the framework settles a negative grade
  // as a failed check.
  setDelivery(deliverCms, Grades::NonNegative);
  useTexts(englishTexts);
  if (runningBody().interactive) {
    startManager(takeArguments);
  } else {
    startChecker(takeArguments);
  }
  prepareReaders(RoleOutput, Whitespace::lenient);
}

}  // namespace

void runCmsCheck(int argc, char** argv, CheckingBody body) {
  runProtocol(startCms, argc, argv, {nullptr, body});
}

void runCmsCheck(int argc, char** argv, BodyWithArguments body) {
  runProtocol(startCms, argc, argv, body);
}

}  // namespace check
