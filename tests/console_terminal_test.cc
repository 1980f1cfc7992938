// The console report on a terminal: colours as terminal codes, the bell of a failed
// check, and the terminal left at its default colour.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// Runs `program` with standard error on a pseudo-terminal in raw mode (so that line
// ends arrive as written).
ProgramRun runOnTerminal(const char* program, const std::vector<std::string>& arguments,
                         const std::string& directory) {
  // The first argument is the program's own name, as in argv, so callers pass "check" or a path
  // before the file names.
  return runProgram({.program = program,
                     .arguments = arguments,
                     .workingDirectory = directory,
                     .onTerminal = true});
}

// The first four set bright foreground colours; gray is code 39, which restores the terminal's
// default foreground instead of choosing a shade.
const std::string red = "\x1b[91m";
const std::string green = "\x1b[92m";
const std::string yellow = "\x1b[93m";
const std::string cyan = "\x1b[96m";
const std::string gray = "\x1b[39m";

TEST(ConsoleTerminal, VerdictsInColourEndingInTheDefault) {
  ScratchDirectory scratch;
  // Both words matter to the FINISH_DRIVER case, which is expected to exit with 7 and report
  // "part" as its comment.
  writeFile(scratch.file("in"), "7 part");
  writeFile(scratch.file("ans"), "42");
  struct {
    const char* program;
    const char* output;
    int exitCode;
    std::string terminal;
  } cases[] = {
      {CHECK_PROGRAM, "42\n", 0, green + "ok" + gray + "  \r\n"},
      {CHECK_PROGRAM, "43", 1, red + "WA Неверный ответ" + gray + " 3 вместо 2 \r\n"},
      {CHECK_PROGRAM, "42 x", 2,
       cyan + "PE Неверный формат вывода" + gray + " Лишняя информация в выходном файле \r\n"},
      {FINISH_DRIVER, "", 7, yellow + "PC1 Частично верный ответ" + gray + " part \r\n"},
  };
  for (const auto& c : cases) {
    writeFile(scratch.file("out"), c.output);
    const ProgramRun run = runOnTerminal(c.program, {"check", "in", "out", "ans"}, scratch.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.standardError, c.terminal);
  }
}

// Under the ICPC protocol standard error gets judgemessage.txt's line where a person
// reads it, on a terminal: no colour, no bell, a line feed. Anywhere else it gets the
// line only when judgemessage.txt cannot take it, since judges show that file (and
// one appends standard error to it).
TEST(ConsoleTerminal, IcpcValidatorReportsPlainLines) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "42");
  writeFile(scratch.file("out"), "43");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  const auto validate = [&](const std::string& feedback, const std::string& argument,
                            bool onTerminal) {
    std::vector<std::string> arguments = {"validator", "0", "in", "ans", feedback};
    if (!argument.empty()) arguments.push_back(argument);
    return runProgram({.program = ICPC_COMPARE,
                       .arguments = arguments,
                       .workingDirectory = scratch.path(),
                       .standardInputFile = "out",
                       .onTerminal = onTerminal});
  };
  const std::string wrong = "wrong answer: 3 вместо 2\n";
  for (const bool onTerminal : {true, false}) {
    SCOPED_TRACE(onTerminal ? "on a terminal" : "on a pipe");
    ProgramRun run = validate("feedback", "", onTerminal);
    EXPECT_EQ(run.exitCode, 43);
    EXPECT_EQ(run.standardError, onTerminal ? wrong : "");
    std::string message;
    ASSERT_TRUE(readFile(scratch.file("feedback/judgemessage.txt"), message));
    EXPECT_EQ(message, wrong);

    run = validate("feedback", "extra", onTerminal);
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardError, onTerminal ? "judge error: unknown argument extra\n" : "");

    // A plain accept writes no judgemessage.txt: a terminal still hears it.
    writeFile(scratch.file("out"), "42");
    run = validate("feedback", "", onTerminal);
    EXPECT_EQ(run.exitCode, 42);
    EXPECT_EQ(run.standardError, onTerminal ? "accepted\n" : "");
    EXPECT_FALSE(readFile(scratch.file("feedback/judgemessage.txt"), message));
    writeFile(scratch.file("out"), "43");

    // No feedback directory: the line goes to standard error, once, wherever it leads.
    run = validate("none", "", onTerminal);
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardError, "judge error: cannot write to the feedback directory none\n");
  }
}

TEST(ConsoleTerminal, FailedCheckRingsTheBellAfterItsVerdict) {
  ScratchDirectory scratch;
  // With no file names the usage text is expected, showing only what follows the last backslash of
  // the program's path: CHECK.EXE.
  ProgramRun run = runOnTerminal(CHECK_PROGRAM, {"C:\\CHECK.EXE"}, scratch.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, red + "ОШИБКА\a" + gray +
                                   " Тестирующая программа должна вызываться со следующими "
                                   "параметрами:\r\nCHECK.EXE <input file> <output file> "
                                   "<answer file> [<result file>] \r\n");

  // Output and answer are equal, so the failure expected below can't come from the comparison.
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "1");
  // On Linux /dev/full can be opened but writes to it fail for lack of space, so this covers a
  // result that can't be stored, not a path that can't be opened.
  run = runOnTerminal(CHECK_PROGRAM, {"check", "in", "out", "ans", "/dev/full"}, scratch.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(
      run.standardError,
      red + "ОШИБКА\a" + gray + " Невозможно создать файл с результатом проверки /dev/full \r\n");
}

// Output and answer differ, yet the exit code is 0: without a result file a wrong answer exits
// with 1, as in the first test.
TEST(ConsoleTerminal, ResultFileKeepsTheTerminalSilent) {
  ScratchDirectory scratch;
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "2");
  const ProgramRun run =
      runOnTerminal(CHECK_PROGRAM, {"check", "in", "out", "ans", "res"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
}

}  // namespace
}  // namespace check::testing
