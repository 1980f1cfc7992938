// The classic protocol: <program> <input> <output> <answer> [<result file>].
//
// The verdict goes to the console (standard error) with the result number as the exit
// code, or, with a fourth parameter, to the result file of three keyed lines in code
// page 866 with exit code 0. A failed check is always reported on the console, with
// exit code 5. A byte 26 ends a file where it stands.
#include <array>
#include <optional>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/protocol.h"
#include "framework/reader.h"
#include "framework/report.h"
#include "framework/score.h"
#include "framework/score_to_write.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/process.h"
#include "text/utf8.h"

namespace check {
namespace {

// The result file's name as given (cut to 255 bytes for comments), or empty when the
// verdict goes to the console; and its full path.
ByteString resultFileName;
const char* resultFilePath = "";

// The result file's three lines, which may together pass 255 bytes.
struct ResultFileText {
  std::array<char, 3 * (32 + ByteString::capacity)> bytes;
  std::size_t size = 0;

  void append(std::string_view text) {
    for (const char byte : text) bytes[size++] = byte;
  }
  std::string_view view() const { return {bytes.data(), size}; }
};

bool writeResultFile(const Verdict& verdict) {
  ByteString number;
  appendDecimal(number, verdict.resultNumber);
  ResultFileText text;
  for (const std::string_view part :
       {texts::resultNumberKey.view(), number.view(), std::string_view("\r\n"),
        texts::resultDescriptionKey.view(), verdict.description.view(),
        std::string_view("\r\n"), texts::checkCommentsKey.view(), verdict.comment.view(),
        std::string_view("\r\n")}) {
    text.append(part);
  }
  return platform::writeNewFile(resultFilePath, text.view());
}

// A multiplier the body gave becomes the grade it is in per cent (1 is an accept);
// one that is no whole per cent, and a score in points, fail the check: this protocol
// carries grades only.
Verdict carriedVerdict(const Verdict& settled) {
  if (settled.score.kind == GivenScore::none) return settled;
  const std::optional<std::int64_t> grade = wholePercent(settled.score);
  if (!grade) return failedCheck(cp866FromUtf8(scoreNotCarried(settled.score).view()));
  if (*grade == 100) return settled;
  Verdict verdict = settleVerdict(static_cast<ResultNumber>(ResultPartial + *grade),
                                  settled.comment, true, settled.utf8);
  return verdict;
}

[[noreturn]] void deliverClassic(const Verdict& settled) {
  // Every text of this protocol is code page 866.
  Verdict verdict = carriedVerdict(settled);
  if (verdict.utf8) {
    verdict.comment = cp866FromUtf8(verdict.comment);
    verdict.utf8 = false;
  }
  if (resultFileName.empty() || verdict.resultNumber == ResultCheckFailed) {
    reportOnConsole(verdict);
    platform::exitProcess(static_cast<std::uint8_t>(verdict.resultNumber));
  }
  if (!writeResultFile(verdict)) {
    reportOnConsole(failedCheck(ByteString(texts::resultFileError) + resultFileName));
    platform::exitProcess(ResultCheckFailed);
  }
  platform::exitProcess(0);
}

// A file that is not there is the contestant's missing output, or an empty input or
// answer. An output that is a directory or may not be read is missing too: a
// contestant's program can cause both. Every other failure is the jury's or the
// judge's to hear of: an answer that cannot be read is never taken as empty.
void openClassic(CharStream& stream, const char* path, StreamRole role) {
  using platform::OpenFailure;
  const OpenFailure failure = Controls::open(stream, path, role, true);
  if (failure == OpenFailure::None) return;
  if (role == RoleOutput && failure != OpenFailure::Other) {
    finishCheck(ResultWrongFormat, ByteString(texts::missingFile) + path);
  }
  if (failure == OpenFailure::Missing) return;
  finishCheck(ResultCheckFailed, ByteString(texts::fileOpenError) + path);
}

void startClassic(void (*takeArguments)(Arguments arguments)) {
  setDelivery(deliverClassic);
  useTexts(russianTexts);
  refuseInteractiveBody();
  const int count = platform::parameterCount();
  resultFilePath = "";
  resultFileName.clear();
  if (count != 3 && count != 4) {
    finishCheck(ResultCheckFailed,
                ByteString(texts::usageIntro) + "\r\n" + programName() + texts::usageParameters);
  }
  if (count == 4) {
    resultFilePath = platform::parameter(4);
    resultFileName = ByteString(resultFilePath);
  }
  if (takeArguments != nullptr) takeArguments({});
  openClassic(inputStream, platform::parameter(1), RoleInput);
  openClassic(outputStream, platform::parameter(2), RoleOutput);
  openClassic(answerStream, platform::parameter(3), RoleAnswer);
  prepareReaders(RoleOutput, Whitespace::lenient);
}

}  // namespace

void runCheck(int argc, char** argv, CheckingBody body) {
  runProtocol(startClassic, argc, argv, {nullptr, body});
}

void runCheck(int argc, char** argv, BodyWithArguments body) {
  runProtocol(startClassic, argc, argv, body);
}

}  // namespace check
