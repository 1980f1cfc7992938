// The console report on a terminal: colours as terminal codes, the bell of a failed
// check, and the terminal left at its default colour.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/test_files.h"

namespace check::testing {
namespace {

struct TerminalRun {
  int exitCode = -1;
  std::string terminal;  // what the terminal received on standard error
};

// Runs `program` with standard error on a pseudo-terminal in raw mode (so that line
// ends arrive as written) and standard output on /dev/null.
TerminalRun runOnTerminal(const char* program, const std::vector<std::string>& arguments,
                          const std::string& directory) {
  int master = -1;
  int slave = -1;
  termios raw{};
  cfmakeraw(&raw);
  EXPECT_EQ(openpty(&master, &slave, nullptr, &raw, nullptr), 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    dup2(slave, 2);
    freopen("/dev/null", "w", stdout);
    if (chdir(directory.c_str()) != 0) _exit(126);
    execv(program, argv.data());
    _exit(127);
  }
  close(slave);
  TerminalRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count > 0) {
      run.terminal.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child's side is closed
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

const std::string red = "\x1b[91m";
const std::string green = "\x1b[92m";
const std::string yellow = "\x1b[93m";
const std::string cyan = "\x1b[96m";
const std::string gray = "\x1b[39m";

TEST(ConsoleTerminal, VerdictsInColourEndingInTheDefault) {
  ScratchDirectory scratch;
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
    const TerminalRun run = runOnTerminal(c.program, {"check", "in", "out", "ans"}, scratch.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.terminal, c.terminal);
  }
}

TEST(ConsoleTerminal, FailedCheckRingsTheBellAfterItsVerdict) {
  ScratchDirectory scratch;
  TerminalRun run = runOnTerminal(CHECK_PROGRAM, {"C:\\CHECK.EXE"}, scratch.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.terminal, red + "ОШИБКА\a" + gray +
                              " Тестирующая программа должна вызываться со следующими "
                              "параметрами:\r\nCHECK.EXE <input file> <output file> "
                              "<answer file> [<result file>] \r\n");

  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "1");
  run = runOnTerminal(CHECK_PROGRAM, {"check", "in", "out", "ans", "/dev/full"}, scratch.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.terminal, red + "ОШИБКА\a" + gray +
                              " Невозможно создать файл с результатом проверки /dev/full \r\n");
}

TEST(ConsoleTerminal, ResultFileKeepsTheTerminalSilent) {
  ScratchDirectory scratch;
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "2");
  const TerminalRun run =
      runOnTerminal(CHECK_PROGRAM, {"check", "in", "out", "ans", "res"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.terminal, "");
}

}  // namespace
}  // namespace check::testing
