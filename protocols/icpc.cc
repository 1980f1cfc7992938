// The ICPC output-validator protocol:
//   <program> <input> <answer> <feedback dir> [<arguments>...] < <output>
// and, for an interactive body, the same with the team's program joined to it:
//   <program> <input> <answer> <feedback dir> [<arguments>...] < <team's output> > <team's input>
//
// Exit code 42 accepts, 43 rejects, 5 is a failed check. The verdict's line, in
// English, goes to judgemessage.txt in the feedback directory for every verdict but a
// plain accept, and to standard error only where a person reads it: when standard
// error is a terminal, or when judgemessage.txt could not be written. An accept's
// score goes to score.txt or score_multiplier.txt (framework/score.h), the body's
// message for the team to teammessage.txt, and a multi-pass body's request for another
// pass to nextpass.in (protocols/icpc_passes.h). Files are plain bytes: byte 26 is data. The output is
// read from standard input, never sought, measured or opened by name; the framework
// never writes to standard output, which is the team's in an interactive problem.
#include <cstdint>

#include "decimals/exact_text.h"
#include "framework/char_stream.h"
#include "framework/constraints.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/pass_state.h"
#include "framework/passes.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/report.h"
#include "framework/score.h"
#include "framework/score_to_write.h"
#include "framework/team.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "protocols/icpc_passes.h"

namespace check {
namespace {

constexpr std::uint8_t exitAccepted = 42;
constexpr std::uint8_t exitRejected = 43;
constexpr char judgeMessageFile[] = "judgemessage.txt";
constexpr char teamMessageFile[] = "teammessage.txt";
constexpr char scoreFile[] = "score.txt";
constexpr char multiplierFile[] = "score_multiplier.txt";

// What a first pass (and every run of a problem of one pass) clears from a reused
// directory, so that it never shows an earlier verdict; later passes keep the
// messages, which each pass adds to.
constexpr const char* firstPassClears[] = {judgeMessageFile, scoreFile,    multiplierFile,
                                           teamMessageFile,  nextPassFile};
// A later pass keeps nextpass.in too: a judge may hand it over as this pass's input
// file itself. The request for another pass replaces it, and the test's verdict removes it.
constexpr const char* laterPassClears[] = {scoreFile, multiplierFile};

// The feedback directory while it can take the feedback files, else -1.
int feedbackDirectory = -1;

// Whether this run adds its messages to those of earlier passes: a later pass, or a
// run of a multi-pass body whose pass cannot be told (its record cannot be read), whose
// failed check then keeps what may be earlier passes' lines.
bool addsToMessages = false;

const char* feedbackPath() { return platform::parameter(3); }

// Writes `bytes` as the message file `name`: a new file in pass 1, added to what
// earlier passes wrote in later ones.
bool writeMessageFile(const char* name, std::string_view bytes) {
  if (addsToMessages) return platform::appendToFileIn(feedbackDirectory, name, bytes);
  return platform::writeNewFileIn(feedbackDirectory, name, bytes);
}

// Opens the feedback directory, finds a multi-pass body's pass, and clears what an
// earlier run left in it (see firstPassClears), so that a reused directory never shows
// an earlier verdict; false when it cannot be used. A directory that cannot be opened,
// or may not be written, still has every file the framework writes there removed by
// path where the system allows it. When only some could be removed the directory is
// kept, so that the failure's line can take judgemessage.txt's place; when none
// could, nothing is written there.
bool openFeedbackDirectory() {
  const int directory = platform::openWritableDirectory(feedbackPath());
  if (directory < 0) {
    for (const char* name : firstPassClears) platform::removeFileBelow(feedbackPath(), name);
    if (runningBody().multiPass) {
      for (const char* name : passRecords) platform::removeFileBelow(feedbackPath(), name);
    }
    return false;
  }
  if (runningBody().multiPass) {
    const std::int64_t pass = findPass(directory, platform::parameter(1), platform::parameter(2));
    addsToMessages = pass != 1;
    setPass(pass == 0 ? 1 : pass);
  }
  bool removedAll = true;
  bool removedAny = false;
  const auto clear = [&](const char* name) {
    const bool removed = platform::removeFileIn(directory, name);
    removedAll = removedAll && removed;
    removedAny = removedAny || removed;
  };
  if (addsToMessages) {
    for (const char* name : laterPassClears) clear(name);
  } else {
    for (const char* name : firstPassClears) clear(name);
  }
  if (removedAny) feedbackDirectory = directory;
  if (!removedAny) platform::closeFile(directory);
  return removedAll;
}

// The score file of an accept, as its text.
bool writeScore(const ScoreToWrite& score) {
  if (score.kind == GivenScore::none) return true;
  ByteString text(exactText(score.value).view());
  text.append('\n');
  const char* name = score.kind == GivenScore::score ? scoreFile : multiplierFile;
  if (platform::writeNewFileIn(feedbackDirectory, name, text)) return true;
  platform::removeFileIn(feedbackDirectory, name);
  return false;
}

// Writes the feedback files of `verdict`: nextpass.in and the pass record for a request
// for another pass, and for a test's verdict the removal of those; judgemessage.txt for
// every verdict but a plain accept; the score of an accept; the team's message but for a
// failed check. A failed check first removes what an accept or the team would read, so
// that it leaves only its own line.
bool writeFeedback(const Verdict& verdict, const ScoreToWrite& score) {
  const bool failed = verdict.resultNumber == ResultCheckFailed;
  if (runningBody().multiPass) {
    const bool passes = verdict.nextPass ? writeNextPass(feedbackDirectory, passNumber())
                                         : removePassFiles(feedbackDirectory);
    if (!passes) return false;
  }
  if (failed && !(platform::removeFileIn(feedbackDirectory, scoreFile) &&
                  platform::removeFileIn(feedbackDirectory, multiplierFile) &&
                  platform::removeFileIn(feedbackDirectory, teamMessageFile) &&
                  (addsToMessages || platform::removeFileIn(feedbackDirectory, judgeMessageFile)))) {
    return false;
  }
  const Message& toTeam = givenTeamMessage();
  if (!failed && !toTeam.view().empty()) {
    if (!writeMessageFile(teamMessageFile, textLine(toTeam.view()).view())) return false;
  }
  if (!(verdict.resultNumber == ResultOk && verdict.comment.empty()) &&
      !writeMessageFile(judgeMessageFile, verdictLine(verdict).view())) {
    return false;
  }
  return failed || writeScore(score);
}

std::uint8_t exitCodeOf(ResultNumber resultNumber) {
  if (resultNumber == ResultCheckFailed) return ResultCheckFailed;
  if (resultNumber == ResultOk || isPartialGrade(resultNumber)) return exitAccepted;
  return exitRejected;
}

// Shows a verdict's line on standard error where a person reads it: on a terminal, or
// when the line is not in judgemessage.txt because that could not be written. A judge
// shows the feedback file, and DOMjudge also appends standard error to it for the
// jury, so the same line there would show twice.
void reportWhereRead(const Verdict& verdict, bool inJudgeMessage) {
  if (!inJudgeMessage || platform::consoleIsTerminal()) reportLineOnConsole(verdict);
}

// Delivers `verdict` as settled; a feedback file that cannot be written fails the
// check. A check that had failed already keeps its own line first on standard error,
// its first cause, and then leaves judgemessage.txt empty of any other.
[[noreturn]] void deliverIcpc(const Verdict& settled) {
  // A constraints file asked for and not written fails the check, and so does a score
  // that cannot be written as the body scores.
  Verdict verdict = settled;
  if (verdict.resultNumber != ResultCheckFailed && !writeConstraints()) {
    verdict = failedCheck(ByteString(activeTexts().constraintsFileError) + constraintsPath());
  }
  ScoreToWrite score;
  if (exitCodeOf(verdict.resultNumber) == exitAccepted && !verdict.nextPass) {
    score = scoreToWrite(verdict, runningBody().scoring);
    if (!score.failure.view().empty()) {
      verdict = failedCheck(score.failure.view());
      verdict.utf8 = true;
    }
  }
  // A plain accept writes no judgemessage.txt by design: its line is not missing there.
  if (feedbackDirectory < 0 || writeFeedback(verdict, score)) {
    const bool written = feedbackDirectory >= 0;
    if (written) platform::closeFile(feedbackDirectory);
    feedbackDirectory = -1;
    reportWhereRead(verdict, written);
    platform::exitProcess(exitCodeOf(verdict.resultNumber));
  }
  const Verdict failure = failedCheck(ByteString(activeTexts().feedbackError) + feedbackPath());
  const bool failedBefore = verdict.resultNumber == ResultCheckFailed;
  // A judgemessage.txt that cannot hold the failure's line holds nothing.
  const bool failureWritten = !failedBefore && writeFeedback(failure, {});
  if (!failureWritten && !addsToMessages) {
    platform::removeFileIn(feedbackDirectory, judgeMessageFile);
  }
  platform::closeFile(feedbackDirectory);
  feedbackDirectory = -1;
  if (failedBefore) reportLineOnConsole(verdict);
  if (!failedBefore || verdict.comment != failure.comment) reportWhereRead(failure, failureWritten);
  platform::exitProcess(ResultCheckFailed);
}

// Errors are reported in this order: the parameters, the arguments, the feedback
// directory (with a multi-pass body's pass and state), the input, the answer,
// standard input.
void startIcpc(void (*takeArguments)(Arguments arguments)) {
  // A score cannot be negative: the framework settles a negative grade as a failed
  // check, so the delivery only delivers.
  setDelivery(deliverIcpc, Grades::NonNegative);
  useTexts(englishTexts);
  const Texts& texts = activeTexts();
  feedbackDirectory = -1;
  addsToMessages = false;
  setPass(1);
  const int count = platform::parameterCount();
  if (count < 3) {
    finishCheck(ResultCheckFailed, ByteString(texts.usageIntro) + texts.usageBreak + programName() +
                                       texts::usageParametersIcpc);
  }
  // The directory is opened (and cleared) before the arguments are looked at, so that
  // a check failed on them leaves its line there too; one that cannot be used is
  // reported in its turn.
  const bool feedbackOpen = openFeedbackDirectory();
  if (runningBody().multiPass && feedbackDirectory >= 0) attachNextPassInput(feedbackDirectory);
  passArguments(takeArguments, {count - 3, platform::parametersFrom(4)});
  if (!feedbackOpen) {
    finishCheck(ResultCheckFailed, ByteString(texts.feedbackError) + feedbackPath());
  }
  // The pass's state is loaded once the delivery knows the directory and the pass, so
  // that a state that cannot be loaded fails the check as any later pass's failure
  // does: no next pass and no records left, its line after the earlier passes'.
  if (runningBody().multiPass) loadPass(feedbackDirectory);
  openJuryFile(inputStream, platform::parameter(1), RoleInput);
  openJuryFile(answerStream, platform::parameter(2), RoleAnswer);
  if (runningBody().interactive) {
    // The team's output is standard input, its input standard output.
    constexpr int fromTeam = 0;
    constexpr int toTeam = 1;
    joinTeam(fromTeam, texts.standardInputName, toTeam);
  } else {
    openStandardInput(outputStream, RoleOutput);
  }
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
