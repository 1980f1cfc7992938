// The fuzz target: whole checks, run in this process on files and command lines made
// from the fuzz input, each followed by the assertions that every check must meet.
//
// Input layout (see fuzz/corpus/ for examples):
//   byte 0  bits 0-2  how many parameters follow the program's path (0-7)
//           bit 3     no arguments at all, not even the program's path
//           bit 4     the console is a terminal (a pseudo-terminal) rather than a file
//           bit 5     a result file with other contents is there beforehand
//           bits 6-7  the fourth parameter: 0 a result file in the scratch directory,
//                     1 an empty parameter, 2 a file in a missing directory, 3 /dev/full
//   byte 1  bits 0-1, 2-3, 4-5: what the input, output and answer parameters name:
//                     0 a file holding its segment, 1 a missing file, 2 a directory,
//                     3 /proc/self/mem (opens, then fails its first read)
//           bit 6     the ICPC protocol: parameters input, answer, feedback directory (the
//                     fourth parameter's kind: 0 a directory in the scratch directory, 1
//                     an empty parameter, 2 a missing directory, 3 /dev/full, no
//                     directory), then arguments; the output is standard input (a missing
//                     one is closed); bit 5 of byte 0 leaves an earlier run's feedback
//           bit 7     the output and answer both start with the same run of 'x's, 128 KiB
//                     less byte 2, so that their ends cross a buffer refill
//   byte 2  how much shorter than 128 KiB that run is
//   then the program's path, the input, the output and the answer, separated by "|@|".
//
// Every check must end through the exit hook with a verdict that its exit code, its
// console bytes and its result file (or judgemessage.txt) agree on; the console must hold no
// control byte but carriage return and line feed (on a terminal also the colour sequences and one
// bell after a failed check's verdict), and under the ICPC protocol be one plain line, its
// verdict in English, even on a terminal; the result file must hold the three keyed
// lines; standard output must stay empty; the files must be left as they were, with
// nothing new beside them but the named result file; no descriptor may stay open. And
// the exit code, console and result file must be exactly those that the independent
// model in check_model.cc works out from the same files and command line.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compare/compare_characters.h"
#include "framework/run_check.h"
#include "framework/texts.h"
#include "fuzz/check_model.h"
#include "fuzz/fuzz_harness.h"
#include "tests/support/exit_hook.h"
#include "tests/support/reset_check.h"
#include "tests/support/test_files.h"

namespace {

using check::fuzz::entriesOf;
using check::fuzz::lowestFreeDescriptor;
using check::fuzz::require;
using check::fuzz::writeWhole;
using check::testing::readDescriptor;
using check::testing::readFile;

std::string scratch;      // the directory every check's files live in
int outputCapture = -1;   // a memory file on standard output during a check
int errorCapture = -1;    // a memory file on standard error during a check
int terminalMaster = -1;  // the pseudo-terminal on standard error during a check
int terminalSlave = -1;
int savedOutput = -1;
int savedError = -1;
int savedInput = -1;

std::jmp_buf checkEnded;
int checkExitCode = -1;

[[noreturn]] void leaveCheck(std::uint8_t exitCode) {
  checkExitCode = exitCode;
  std::longjmp(checkEnded, 1);
}

void setUp() {
  check::fuzz::setUpHarness("check_fuzzer");
  scratch = check::fuzz::scratchDirectory();
  savedOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 10);
  savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
  // Standard input may be closed when the fuzzer starts; the ICPC checks need one to
  // restore after each takes it over.
  savedInput = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
  if (savedInput < 0) savedInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  outputCapture = memfd_create("stdout", MFD_CLOEXEC);
  errorCapture = memfd_create("stderr", MFD_CLOEXEC);

  terminalMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  require(terminalMaster >= 0 && grantpt(terminalMaster) == 0 && unlockpt(terminalMaster) == 0,
          "cannot open a pseudo-terminal");
  terminalSlave = open(ptsname(terminalMaster), O_RDWR | O_NOCTTY | O_CLOEXEC);
  require(terminalSlave >= 0, "cannot open the pseudo-terminal's slave");
  termios mode;
  tcgetattr(terminalSlave, &mode);
  cfmakeraw(&mode);  // bytes pass unchanged: no line-end translation, no echo
  tcsetattr(terminalSlave, TCSANOW, &mode);

  check::testing::setExitHook(leaveCheck);
}

// What one parameter naming a file stands for.
enum FileKind : std::uint8_t { Contents = 0, Missing = 1, Directory = 2, ProcMem = 3 };
enum ResultKind : std::uint8_t {
  ResultInScratch = 0,
  ResultEmpty = 1,
  ResultNoDirectory = 2,
  ResultDevFull = 3
};

struct Shape {
  bool icpc = false;
  int parameters = 0;
  bool noArguments = false;
  bool terminal = false;
  bool resultThere = false;
  ResultKind result = ResultInScratch;
  FileKind files[3] = {};
  std::size_t padding = 0;
  std::string program;
  std::string contents[3];
};

constexpr std::string_view separator = "|@|";
constexpr std::string_view earlierResult = "earlier result\r\n";
const char* const fileNames[3] = {"in", "out", "ans"};

Shape parse(const std::uint8_t* data, std::size_t size) {
  Shape shape;
  const std::uint8_t flags = size > 0 ? data[0] : 0;
  const std::uint8_t kinds = size > 1 ? data[1] : 0;
  const std::uint8_t shortening = size > 2 ? data[2] : 0;
  shape.parameters = flags & 7;
  shape.noArguments = (flags & 8) != 0;
  shape.terminal = (flags & 16) != 0;
  shape.resultThere = (flags & 32) != 0;
  shape.result = static_cast<ResultKind>(flags >> 6);
  for (int i = 0; i < 3; ++i) shape.files[i] = static_cast<FileKind>((kinds >> (2 * i)) & 3);
  shape.icpc = (kinds & 0x40) != 0;
  if ((kinds & 0x80) != 0) shape.padding = 128 * 1024 - shortening;

  std::string_view rest;
  if (size > 3) rest = {reinterpret_cast<const char*>(data + 3), size - 3};
  std::string* segments[4] = {&shape.program, &shape.contents[0], &shape.contents[1],
                              &shape.contents[2]};
  for (std::string* segment : segments) {
    const std::size_t end = rest.find(separator);
    *segment = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + separator.size());
  }
  if (shape.padding > 0) {
    shape.contents[1].insert(0, shape.padding, 'x');
    shape.contents[2].insert(0, shape.padding, 'x');
  }
  return shape;
}

// What the terminal received: everything up to the NUL written after the check,
// which the checker itself can never send.
//
// The fuzzer's own timer signal (installed without SA_RESTART) can interrupt any of
// these calls, so each is retried on EINTR.
std::string readTerminal() {
  ssize_t marked;
  while ((marked = write(terminalSlave, "", 1)) < 0 && errno == EINTR) {
  }
  require(marked == 1, "cannot mark the terminal's end", std::strerror(errno));
  std::string bytes;
  for (;;) {
    pollfd ready{terminalMaster, POLLIN, 0};
    int polled;
    while ((polled = poll(&ready, 1, 10000)) < 0 && errno == EINTR) {
    }
    require(polled == 1, "the terminal's end never arrived");
    char buffer[4096];
    ssize_t count;
    while ((count = read(terminalMaster, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    require(count > 0, "cannot read the terminal", std::strerror(errno));
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (!bytes.empty() && bytes.back() == '\0') {
      bytes.pop_back();
      return bytes;
    }
  }
}

// The verdicts as the console shows them, with their exit codes.
struct ShownVerdict {
  std::string_view text;
  int exitCode;
};
constexpr ShownVerdict shownVerdicts[] = {
    {"ok", 0}, {"WA Неверный ответ", 1}, {"PE Неверный формат вывода", 2}, {"ОШИБКА", 5}};
constexpr std::string_view colourSequences[] = {"\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[93m"};
constexpr std::string_view normalColour = "\x1b[39m";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// No control byte but carriage return and line feed.
bool plainText(std::string_view text) {
  for (const char byte : text) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value < 0x20 && byte != '\r' && byte != '\n') || value == 0x7F) return false;
  }
  return true;
}

// What every finished ICPC check must meet: exit code 42, 43 or 5, and standard error
// empty (the line is in judgemessage.txt) or one line with no colour, also on a
// terminal, and no control byte but its final line feed: the exit code's verdict in
// English, then nothing or ": " and the comment.
void requireSoundIcpcLine(int exitCode, std::string_view console) {
  require(exitCode == 42 || exitCode == 43 || exitCode == 5, "not a verdict's exit code",
          std::to_string(exitCode));
  if (console.empty()) return;
  constexpr ShownVerdict verdicts[] = {
      {"accepted", 42}, {"wrong answer", 43}, {"wrong output format", 43}, {"judge error", 5}};
  std::string_view rest = console;
  bool shown = false;
  for (const ShownVerdict& verdict : verdicts) {
    if (!shown && verdict.exitCode == exitCode && startsWith(rest, verdict.text)) {
      rest.remove_prefix(verdict.text.size());
      shown = true;
    }
  }
  require(shown, "the console shows no verdict for the exit code", console);
  if (startsWith(rest, ": ")) rest.remove_prefix(2);
  require(!rest.empty() && rest.back() == '\n', "the line does not end in a line feed", console);
  rest.remove_suffix(1);
  require(rest.find_first_of("\r\n") == std::string_view::npos && plainText(rest),
          "a control byte reached the console", console);
}

// What every finished check must meet, whatever its files held: a verdict that the
// exit code, the console and the result file agree on, in bytes that are safe to show.
// Under the ICPC protocol (`icpc`) `result` is never given.
void requireSoundOutcome(int exitCode, std::string_view console, bool terminal,
                         const std::string* result, bool icpc = false) {
  if (icpc) {
    requireSoundIcpcLine(exitCode, console);
    return;
  }
  require(exitCode == 0 || exitCode == 1 || exitCode == 2 || exitCode == 5,
          "not a verdict's exit code", std::to_string(exitCode));
  if (console.empty()) {
    require(result != nullptr && exitCode == 0, "a check ended without any report");
  } else {
    std::string_view rest = console;
    if (terminal) {
      bool coloured = false;
      for (const std::string_view sequence : colourSequences) {
        if (startsWith(rest, sequence)) {
          rest.remove_prefix(sequence.size());
          coloured = true;
          break;
        }
      }
      require(coloured, "the verdict does not start with its colour", console);
    }
    const ShownVerdict* shown = nullptr;
    for (const ShownVerdict& verdict : shownVerdicts) {
      if (startsWith(rest, verdict.text)) shown = &verdict;
    }
    require(shown != nullptr, "the console shows no verdict", console);
    rest.remove_prefix(shown->text.size());
    const bool checkFailed = shown->exitCode == 5;
    require(exitCode == (result != nullptr ? 0 : shown->exitCode),
            "the verdict and the exit code disagree", console);
    require(result == nullptr || checkFailed, "a result file was written and the console spoke",
            console);
    if (terminal) {
      if (checkFailed) {
        require(startsWith(rest, "\a"), "a failed check's verdict is not followed by the bell",
                console);
        rest.remove_prefix(1);
      }
      require(startsWith(rest, normalColour), "the comment is not in the normal colour", console);
      rest.remove_prefix(normalColour.size());
    }
    require(startsWith(rest, " "), "the comment line does not start with a space", console);
    require(plainText(rest), "a control byte reached the console", console);
  }
  if (result != nullptr) {
    // Three keyed lines; the comment may itself hold carriage returns and line feeds.
    std::string_view text = *result;
    require(startsWith(text, ".Result Number = "), "no result number line", text);
    text.remove_prefix(17);
    const std::size_t numberEnd = text.find("\r\n");
    require(numberEnd != std::string_view::npos, "the result number line has no end", *result);
    const std::string_view number = text.substr(0, numberEnd);
    require(number == "0" || number == "1" || number == "2", "not a result number", *result);
    text.remove_prefix(numberEnd + 2);
    require(startsWith(text, ".Result Description = "), "no result description line", *result);
    text.remove_prefix(22);
    const std::string_view descriptions[] = {check::texts::verdictOk.view(),
                                             check::texts::verdictWrongAnswer.view(),
                                             check::texts::verdictWrongFormat.view()};
    const std::string_view description = descriptions[number[0] - '0'];
    require(startsWith(text, description) && text.substr(description.size(), 2) == "\r\n",
            "the description is not the result number's", *result);
    text.remove_prefix(description.size() + 2);
    require(startsWith(text, ".Check Comments = "), "no check comments line", *result);
    text.remove_prefix(18);
    require(text.size() >= 2 && text.size() <= 255 + 2 && text.substr(text.size() - 2) == "\r\n",
            "the comment line is not one comment and a line end", *result);
  }
}

int runOneCheck(int argc, char** argv, bool icpc) {
  checkExitCode = -1;
  if (setjmp(checkEnded) == 0) {
    if (icpc) {
      check::runIcpcCheck(argc, argv, check::compareCharacters);
    } else {
      check::runCheck(argc, argv, check::compareCharacters);
    }
  }
  return checkExitCode;
}

// One line of text for people: UTF-8 with no control byte but its final line feed.
void requireSafeJudgeMessage(std::string_view message) {
  require(!message.empty() && message.back() == '\n', "judgemessage.txt is not one line", message);
  message.remove_suffix(1);
  for (const char byte : message) {
    const auto value = static_cast<unsigned char>(byte);
    require(value >= 0x20 && value != 0x7F, "a control byte reached judgemessage.txt", message);
  }
}

constexpr std::string_view earlierFeedback = "earlier feedback\n";

// The input, output and answer as `shape` says: the names placed in the scratch
// directory, and the paths that name the three.
struct PlacedFiles {
  std::set<std::string> placed;
  std::string paths[3];
};

PlacedFiles placeFiles(const Shape& shape) {
  PlacedFiles files;
  for (int i = 0; i < 3; ++i) {
    const std::string path = scratch + "/" + fileNames[i];
    files.paths[i] = shape.files[i] == ProcMem ? "/proc/self/mem" : path;
    if (shape.files[i] == Contents) {
      writeWhole(path, shape.contents[i]);
      files.placed.insert(fileNames[i]);
    } else if (shape.files[i] == Directory) {
      require(mkdir(path.c_str(), 0755) == 0, "cannot make a directory", path);
      files.placed.insert(fileNames[i]);
    }
  }
  return files;
}

// The three files are as they were placed; they are removed.
void requireFilesUnchanged(const Shape& shape) {
  for (int i = 0; i < 3; ++i) {
    const std::string path = scratch + "/" + fileNames[i];
    if (shape.files[i] == Contents) {
      std::string after;
      require(readFile(path, after) && after == shape.contents[i], "a file changed", fileNames[i]);
      unlink(path.c_str());
    } else if (shape.files[i] == Directory) {
      require(rmdir(path.c_str()) == 0, "a directory was written into", fileNames[i]);
    }
  }
}

struct CheckRun {
  int exitCode = -1;
  std::string console;
};

// One whole check on `arguments`, standard output and error taken over (and, under
// the ICPC protocol, standard input: `input`, or closed when it is -1), then given
// back; nothing may be left open (the lowest free descriptor is `freeBefore` again,
// as before `input` was opened) or written to standard output.
CheckRun runTakenOver(const Shape& shape, std::vector<std::string> arguments, int input,
                      int freeBefore) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ftruncate(outputCapture, 0);
  ftruncate(errorCapture, 0);
  lseek(errorCapture, 0, SEEK_SET);
  lseek(outputCapture, 0, SEEK_SET);
  dup2(outputCapture, STDOUT_FILENO);
  dup2(shape.terminal ? terminalSlave : errorCapture, STDERR_FILENO);
  if (shape.icpc) {
    if (input >= 0) {
      dup2(input, STDIN_FILENO);
      close(input);
    } else {
      close(STDIN_FILENO);
    }
  }
  check::testing::resetCheck();
  CheckRun run;
  run.exitCode = runOneCheck(static_cast<int>(arguments.size()), argv.data(), shape.icpc);
  dup2(savedOutput, STDOUT_FILENO);
  dup2(savedError, STDERR_FILENO);
  check::testing::resetCheck();
  // The check leaves standard input open (its stream never closes a descriptor it was
  // handed); putting the real one back closes the check's.
  if (shape.icpc) dup2(savedInput, STDIN_FILENO);

  require(run.exitCode >= 0, "the check ended without its exit code");
  require(lowestFreeDescriptor() == freeBefore, "a descriptor was left open");
  require(readDescriptor(outputCapture).empty(), "standard output was written");
  run.console = shape.terminal ? readTerminal() : readDescriptor(errorCapture);
  return run;
}

// The model's setup for `shape` run on `arguments`.
check::fuzz::CheckSetup modelSetup(const Shape& shape, const std::vector<std::string>& arguments) {
  check::fuzz::CheckSetup setup;
  setup.icpc = shape.icpc;
  setup.arguments = arguments;
  for (int i = 0; i < 3; ++i) {
    constexpr check::fuzz::FileState states[] = {
        check::fuzz::FileState::Contents, check::fuzz::FileState::Missing,
        check::fuzz::FileState::Unreadable, check::fuzz::FileState::ReadError};
    setup.files[i] = states[shape.files[i]];
    setup.contents[i] = shape.contents[i];
  }
  setup.resultWritable = shape.result == ResultInScratch;
  setup.terminal = shape.terminal;
  return setup;
}

// A whole check under the ICPC protocol; the output arrives on standard input.
void fuzzIcpc(const Shape& shape) {
  const int freeBefore = lowestFreeDescriptor();
  PlacedFiles files = placeFiles(shape);
  const int input =
      shape.files[1] == Missing ? -1 : open(files.paths[1].c_str(), O_RDONLY | O_CLOEXEC);
  const std::string feedback = scratch + "/fb";
  std::string third;
  switch (shape.result) {
    case ResultInScratch:
      require(mkdir(feedback.c_str(), 0755) == 0, "cannot make the feedback directory");
      files.placed.insert("fb");
      third = shape.resultThere ? feedback + "/" : feedback;
      break;
    case ResultEmpty:
      break;
    case ResultNoDirectory:
      third = scratch + "/none/";
      break;
    case ResultDevFull:
      third = "/dev/full";
      break;
  }
  const bool feedbackWritable = shape.result == ResultInScratch;
  if (feedbackWritable && shape.resultThere) {
    writeWhole(feedback + "/judgemessage.txt", earlierFeedback);
    writeWhole(feedback + "/score.txt", earlierFeedback);
  }

  std::vector<std::string> arguments;
  if (!shape.noArguments) {
    arguments.push_back(shape.program);
    for (int i = 1; i <= shape.parameters; ++i) {
      if (i == 1) arguments.push_back(files.paths[0]);
      if (i == 2) arguments.push_back(files.paths[2]);
      if (i == 3) arguments.push_back(third);
      if (i > 3) arguments.push_back("p" + std::to_string(i));
    }
  }
  const CheckRun run = runTakenOver(shape, arguments, input, freeBefore);
  const int exitCode = run.exitCode;
  const std::string& console = run.console;
  requireSoundOutcome(exitCode, console, shape.terminal, nullptr, true);

  const check::fuzz::CheckSetup setup = modelSetup(shape, arguments);
  const check::fuzz::CheckOutcome expected = check::fuzz::expectedOutcome(setup);
  require(exitCode == expected.exitCode, "the exit code is not the verdict's",
          std::to_string(exitCode));
  require(console == expected.console, "the console differs from the verdict's", console);

  const bool feedbackNamed = !shape.noArguments && shape.parameters >= 3;
  if (feedbackWritable && !feedbackNamed) {
    // A check that never saw the directory's name leaves it as it was.
    std::string message;
    std::string score;
    const bool earlier = readFile(feedback + "/judgemessage.txt", message) &&
                         readFile(feedback + "/score.txt", score);
    require(earlier == shape.resultThere, "the feedback directory changed unnamed");
    if (earlier)
      require(message == earlierFeedback && score == earlierFeedback, "feedback changed");
    unlink((feedback + "/judgemessage.txt").c_str());
    unlink((feedback + "/score.txt").c_str());
  } else if (feedbackWritable) {
    // The earlier run's feedback is gone; the verdict's line is there when it must be,
    // and nothing else ever is.
    std::string message;
    const bool written = readFile(feedback + "/judgemessage.txt", message);
    require(written == expected.resultWritten, "judgemessage.txt was written, or not, wrongly",
            message);
    if (written) {
      requireSafeJudgeMessage(message);
      require(message == expected.result, "judgemessage.txt differs from the verdict's", message);
    }
    std::set<std::string> expectedFeedback;
    if (written) expectedFeedback.insert("judgemessage.txt");
    require(entriesOf(feedback) == expectedFeedback,
            "files appeared or stayed in the feedback directory");
    unlink((feedback + "/judgemessage.txt").c_str());
  }
  require(entriesOf(scratch) == files.placed, "files appeared or vanished beside the check's own");
  requireFilesUnchanged(shape);
  if (feedbackWritable)
    require(rmdir(feedback.c_str()) == 0, "cannot remove the feedback directory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (scratch.empty()) setUp();
  const Shape shape = parse(data, size);
  if (shape.icpc) {
    fuzzIcpc(shape);
    return 0;
  }

  // The files, and the command line that names them.
  PlacedFiles files = placeFiles(shape);
  const std::string resultPath = scratch + "/res";
  if (shape.resultThere) {
    writeWhole(resultPath, earlierResult);
    files.placed.insert("res");
  }
  std::string fourth;
  switch (shape.result) {
    case ResultInScratch:
      fourth = resultPath;
      break;
    case ResultEmpty:
      break;
    case ResultNoDirectory:
      fourth = scratch + "/none/res";
      break;
    case ResultDevFull:
      fourth = "/dev/full";
      break;
  }

  std::vector<std::string> arguments;
  if (!shape.noArguments) {
    arguments.push_back(shape.program);
    for (int i = 1; i <= shape.parameters; ++i) {
      if (i <= 3) arguments.push_back(files.paths[i - 1]);
      if (i == 4) arguments.push_back(fourth);
      if (i > 4) arguments.push_back(scratch + "/p" + std::to_string(i));
    }
  }
  // The check, with standard output and error taken over, and what it left behind.
  const CheckRun run = runTakenOver(shape, arguments, -1, lowestFreeDescriptor());
  const int exitCode = run.exitCode;
  const std::string& console = run.console;

  const bool resultNamed = shape.parameters == 4 && !shape.noArguments && !fourth.empty();
  const bool resultInScratch = resultNamed && shape.result == ResultInScratch;
  std::string result;
  const bool resultPresent = readFile(resultPath, result);
  const bool resultWritten = resultInScratch && exitCode != 5;
  requireSoundOutcome(exitCode, console, shape.terminal, resultWritten ? &result : nullptr);

  const check::fuzz::CheckSetup setup = modelSetup(shape, arguments);
  const check::fuzz::CheckOutcome expected = check::fuzz::expectedOutcome(setup);
  require(exitCode == expected.exitCode, "the exit code is not the verdict's",
          std::to_string(exitCode));
  require(console == expected.console, "the console differs from the verdict's", console);
  require(resultWritten == expected.resultWritten, "a result file was written, or not, wrongly");
  if (resultWritten)
    require(result == expected.result, "the result file differs from the verdict's", result);

  if (exitCode == 5 || !resultInScratch) {
    // A failed check writes no result file, and leaves one already there alone.
    require(resultPresent == shape.resultThere, "a result file appeared or vanished", result);
    if (resultPresent)
      require(result == earlierResult, "a failed check changed the result file", result);
  } else {
    require(resultPresent && result != earlierResult, "the result file was not written");
  }

  std::set<std::string> left = files.placed;
  if (resultWritten) left.insert("res");
  require(entriesOf(scratch) == left, "files appeared or vanished beside the check's own");
  requireFilesUnchanged(shape);
  unlink(resultPath.c_str());
  return 0;
}
