// The CMS checker protocol:
//   <program> <input> <answer> <output> [<arguments>...]
//
// Three files opened by name, the answer before the output. Standard output gets one
// line, the outcome: the share of the test's points as a decimal number (1.0 right,
// 0.0 wrong, k / 100 for a grade k). Standard error gets the contestant's line, a
// text that CMS shows in its own words (translate:success, translate:partial,
// translate:wrong), then the jury's line, ADMIN_MESSAGE: and the verdict in English
// with its comment. The exit code is 0. A failed check exits 5 with nothing on
// standard output and only its own line on standard error, which CMS reports as an
// evaluation failure. Every line is one that CMS accepts (text/cms_line.h). Files are
// plain bytes: byte 26 is data.
#include <cstdint>
#include <string_view>

#include "framework/char_stream.h"
#include "framework/constraints.h"
#include "framework/finish_check.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "text/cms_line.h"

namespace check {
namespace {

constexpr int standardOutput = 1;

// The highest grade: the whole of the test's points.
constexpr int fullGrade = 100;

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

// The share of the points in `grade` hundredths, as the shortest exact decimal with a
// digit after the point: 0.0, 0.07, 0.1, 0.75, 1.0.
ByteString shareOf(int grade) {
  if (grade == fullGrade) return ByteString("1.0");
  ByteString number("0.");
  number.append(static_cast<char>('0' + grade / 10));
  if (grade % 10 != 0) number.append(static_cast<char>('0' + grade % 10));
  return number;
}

// REQUIRES: `verdict` is no failed check, and a grade in it is 0 to 100.
Outcome outcomeOf(const Verdict& verdict) {
  if (verdict.resultNumber == ResultOk) return {shareOf(fullGrade), texts::cmsSuccess};
  if (!isPartialGrade(verdict.resultNumber)) return {shareOf(0), texts::cmsWrong};
  const int grade = partialGrade(verdict.resultNumber);
  std::string_view text = texts::cmsPartial;
  if (grade == 0) text = texts::cmsWrong;
  if (grade == fullGrade) text = texts::cmsSuccess;
  return {shareOf(grade), text};
}

[[noreturn]] void reportFailure(const Verdict& failure) {
  platform::writeConsole(juryLine(failure).view());
  platform::writeConsole("\n");
  platform::flushConsole();
  platform::exitProcess(ResultCheckFailed);
}

[[noreturn]] void deliverCms(const Verdict& settled) {
  Verdict verdict = settled;
  // A negative grade was settled as a failed check already; one past the whole of the
  // points would give more than the test is worth.
  if (isPartialGrade(verdict.resultNumber) && partialGrade(verdict.resultNumber) > fullGrade) {
    verdict = failedCheck(ByteString(texts::gradePastFull) + verdict.description);
  }
  // A constraints file asked for and not written fails the check.
  if (verdict.resultNumber != ResultCheckFailed && !writeConstraints()) {
    verdict = failedCheck(ByteString(activeTexts().constraintsFileError) + constraintsPath());
  }
  if (verdict.resultNumber == ResultCheckFailed) reportFailure(verdict);
  const Outcome outcome = outcomeOf(verdict);
  // The outcome is what CMS scores: one that is not written whole fails the check, so
  // that CMS reports the evaluation as failed instead of reading part of a number.
  if (!platform::writeAll(standardOutput, (outcome.number + '\n').view())) {
    reportFailure(failedCheck(texts::standardOutputError));
  }
  platform::writeConsole(CmsLine().appendUtf8(outcome.contestantText).view());
  platform::writeConsole("\n");
  platform::writeConsole(texts::cmsAdminPrefix);
  platform::writeConsole(juryLine(verdict).view());
  platform::writeConsole("\n");
  platform::flushConsole();
  platform::exitProcess(0);
}

// The output is the contestant's: one that is missing, a directory or may not be read
// is a wrong format, as a contestant's program can cause each; any other failure
// (too many open files, an I/O error) is the judge's to hear of.
void openOutput(const char* path) {
  const platform::OpenFailure failure = outputStream.open(path, RoleOutput, false);
  if (failure == platform::OpenFailure::None) return;
  finishCheck(failure == platform::OpenFailure::Other ? ResultCheckFailed : ResultWrongFormat,
              openFailureText(failure, RoleOutput, path));
}

// Errors are reported in this order: the parameters, the arguments, the input, the
// answer, the output.
void startCms(void (*takeArguments)(Arguments arguments)) {
  // A share of the points cannot be negative: the framework settles a negative grade
  // as a failed check.
  setDelivery(deliverCms, Grades::NonNegative);
  useTexts(englishTexts);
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
