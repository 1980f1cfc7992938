// Checks run one after another in one process, as the fuzz target runs them: the exit
// hook hands back each check's end, and resetCheck leaves nothing of it behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "compare/compare_characters.h"
#include "framework/run_check.h"
#include "tests/support/exit_hook.h"
#include "tests/support/reset_check.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

std::jmp_buf checkEnded;
int exitCode = -1;

[[noreturn]] void leaveCheck(std::uint8_t code) {
  exitCode = code;
  std::longjmp(checkEnded, 1);
}

int runInProcess(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  exitCode = -1;
  if (setjmp(checkEnded) == 0)
    runCheck(static_cast<int>(arguments.size()), argv.data(), compareCharacters);
  return exitCode;
}

int lowestFreeDescriptor() {
  const int probe = fcntl(STDIN_FILENO, F_DUPFD, 0);
  close(probe);
  return probe;
}

TEST(ResetCheck, ChecksRunOneAfterAnotherInOneProcess) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "1");
  writeFile(scratch.file("out"), "2");
  writeFile(scratch.file("ans"), "2");
  const int console = memfd_create("console", 0);
  const int savedError = dup(STDERR_FILENO);
  dup2(console, STDERR_FILENO);
  setExitHook(leaveCheck);
  const int freeBefore = lowestFreeDescriptor();

  // A failed check leaves its streams open; resetCheck closes them.
  const int failed = runInProcess(
      {"check", scratch.file("in"), scratch.file("out"), "/proc/self/mem", scratch.file("res")});
  resetCheck();
  const int freeAfterFailure = lowestFreeDescriptor();
  // The next check starts afresh and reports on the console.
  const int accepted =
      runInProcess({"check", scratch.file("in"), scratch.file("out"), scratch.file("ans")});
  resetCheck();
  const int freeAfterAccepted = lowestFreeDescriptor();

  setExitHook(nullptr);
  dup2(savedError, STDERR_FILENO);
  close(savedError);
  std::string shown(4096, '\0');
  shown.resize(static_cast<std::size_t>(pread(console, shown.data(), shown.size(), 0)));
  close(console);

  EXPECT_EQ(failed, 5);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(freeAfterFailure, freeBefore);
  EXPECT_EQ(freeAfterAccepted, freeBefore);
  EXPECT_EQ(shown, "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\nok  \r\n");
  std::string ignored;
  EXPECT_FALSE(readFile(scratch.file("res"), ignored));
}

}  // namespace
}  // namespace check::testing
