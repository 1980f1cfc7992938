// The ICPC output-validator protocol:
//   <program> <input> <answer> <feedback dir> [<arguments>...] < <output>
//
// Exit code 42 accepts, 43 rejects, 5 is a failed check. The verdict's line, in
// English, goes to standard error and, for every verdict but a plain accept, to
// judgemessage.txt in the feedback directory; a partial grade k >= 0 is an accept
// with score.txt holding k. Files are plain bytes: byte 26 is data. The output is
// read from standard input, never sought, measured or opened by name.
#include <cstdint>

#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/constraints.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/report.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/process.h"

namespace check {
namespace {

constexpr std::uint8_t exitAccepted = 42;
constexpr std::uint8_t exitRejected = 43;
constexpr char judgeMessageFile[] = "judgemessage.txt";
constexpr char scoreFile[] = "score.txt";

// The feedback directory while it can take the feedback files, else -1.
int feedbackDirectory = -1;

const char* feedbackPath() { return platform::parameter(3); }

// Opens the feedback directory and removes a judgemessage.txt and score.txt left in it
// by an earlier run, so that a reused directory never shows an earlier verdict; false
// when it cannot be used. A directory that cannot be opened, or may not be written,
// still has both removed by path where the system allows it. When only one of the two
// could be removed the directory is kept, so that the failure's line can take
// judgemessage.txt's place; when neither could, nothing is written there.
bool openFeedbackDirectory() {
  const int directory = platform::openWritableDirectory(feedbackPath());
  if (directory < 0) {
    platform::removeFileBelow(feedbackPath(), judgeMessageFile);
    platform::removeFileBelow(feedbackPath(), scoreFile);
    return false;
  }
  const bool judgeMessageRemoved = platform::removeFileIn(directory, judgeMessageFile);
  const bool scoreRemoved = platform::removeFileIn(directory, scoreFile);
  if (judgeMessageRemoved || scoreRemoved) feedbackDirectory = directory;
  if (!judgeMessageRemoved && !scoreRemoved) platform::closeFile(directory);
  return judgeMessageRemoved && scoreRemoved;
}

// Writes the feedback files of `verdict`: none for a plain accept, judgemessage.txt
// for every other verdict, and score.txt for a grade, each a new file. A failed check
// first removes both, so that it leaves no score.txt and only its own line.
bool writeFeedback(const Verdict& verdict) {
  if (verdict.resultNumber == ResultCheckFailed &&
      !(platform::removeFileIn(feedbackDirectory, scoreFile) &&
        platform::removeFileIn(feedbackDirectory, judgeMessageFile))) {
    return false;
  }
  if (verdict.resultNumber == ResultOk && verdict.comment.empty()) return true;
  if (!platform::writeNewFileIn(feedbackDirectory, judgeMessageFile, verdictLine(verdict).view())) {
    return false;
  }
  if (!isPartialGrade(verdict.resultNumber)) return true;
  ByteString score;
  appendDecimal(score, partialGrade(verdict.resultNumber));
  score.append('\n');
  if (platform::writeNewFileIn(feedbackDirectory, scoreFile, score)) return true;
  platform::removeFileIn(feedbackDirectory, scoreFile);
  return false;
}

std::uint8_t exitCodeOf(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailed) return ResultCheckFailed;
  if (resultNumber == ResultOk || isPartialGrade(resultNumber)) return exitAccepted;
  return exitRejected;
}

// Delivers `verdict` as settled; a feedback file that cannot be written fails the
// check. A check that had failed already keeps its own line first on standard error,
// its first cause, and then leaves judgemessage.txt empty of any other.
[[noreturn]] void deliverIcpc(const Verdict& settled) {
  // A constraints file asked for and not written fails the check.
  Verdict verdict = settled;
  if (verdict.resultNumber != ResultCheckFailed && !writeConstraints()) {
    verdict = failedCheck(ByteString(activeTexts().constraintsFileError) + constraintsPath());
  }
  if (feedbackDirectory < 0 || writeFeedback(verdict)) {
    if (feedbackDirectory >= 0) platform::closeFile(feedbackDirectory);
    feedbackDirectory = -1;
    reportLineOnConsole(verdict);
    platform::exitProcess(exitCodeOf(verdict.resultNumber));
  }
  const Verdict failure = failedCheck(ByteString(activeTexts().feedbackError) + feedbackPath());
  const bool failedBefore = verdict.resultNumber == ResultCheckFailed;
  // A judgemessage.txt that cannot hold the failure's line holds nothing.
  if (failedBefore || !writeFeedback(failure)) {
    platform::removeFileIn(feedbackDirectory, judgeMessageFile);
  }
  platform::closeFile(feedbackDirectory);
  feedbackDirectory = -1;
  if (failedBefore) reportLineOnConsole(verdict);
  if (!failedBefore || verdict.comment != failure.comment) reportLineOnConsole(failure);
  platform::exitProcess(ResultCheckFailed);
}

// Errors are reported in this order: the parameters, the arguments, the feedback
// directory, the input, the answer, standard input.
void startIcpc(void (*takeArguments)(Arguments arguments)) {
  // A score cannot be negative: the framework settles a negative grade as a failed
  // check, so the delivery only delivers.
  setDelivery(deliverIcpc, Grades::NonNegative);
  useTexts(englishTexts);
  const Texts& texts = activeTexts();
  feedbackDirectory = -1;
  const int count = platform::parameterCount();
  if (count < 3) {
    finishCheck(ResultCheckFailed, ByteString(texts.usageIntro) + texts.usageBreak + programName() +
                                       texts::usageParametersIcpc);
  }
  // The directory is opened (and cleared) before the arguments are looked at, so that
  // a check failed on them leaves its line there too; one that cannot be used is
  // reported in its turn.
  const bool feedbackOpen = openFeedbackDirectory();
  passArguments(takeArguments, {count - 3, platform::parametersFrom(4)});
  if (!feedbackOpen) {
    finishCheck(ResultCheckFailed, ByteString(texts.feedbackError) + feedbackPath());
  }
  openJuryFile(inputStream, platform::parameter(1), RoleInput);
  openJuryFile(answerStream, platform::parameter(2), RoleAnswer);
  openStandardInput(outputStream, RoleOutput);
  prepareReaders(RoleOutput, Whitespace::lenient);
}

}  // namespace

void runIcpcCheck(int argc, char** argv, CheckingBody body) {
  runProtocol(startIcpc, argc, argv, {nullptr, body});
}

void runIcpcCheck(int argc, char** argv, BodyWithArguments body) {
  runProtocol(startIcpc, argc, argv, body);
}

}  // namespace check
