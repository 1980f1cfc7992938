#include "tests/tokens_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {

ValidatorRun runValidator(const std::string& output, const std::string& answer,
                          const std::vector<std::string>& flags, std::size_t refillSize) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "1\n");
  writeFile(scratch.file("out"), output);
  writeFile(scratch.file("ans"), answer);
  const std::string feedback = scratch.file("feedback");
  EXPECT_EQ(mkdir(feedback.c_str(), 0700), 0);
  std::vector<std::string> arguments = {TOKENS_DRIVER, "icpc", std::to_string(refillSize),
                                        "in",          "ans",  "feedback"};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  const ProgramRun run = runProgram({TOKENS_DRIVER, arguments, scratch.path(), [] {
                                       const int input = open("out", O_RDONLY);
                                       if (input < 0 || dup2(input, 0) < 0) _exit(125);
                                       close(input);
                                     }});
  EXPECT_EQ(run.standardOutput, "");
  ValidatorRun result;
  result.exitCode = run.exitCode;
  result.hasMessage = readFile(scratch.file("feedback/judgemessage.txt"), result.message);
  return result;
}

std::string rejectedMessage(const std::string& comment) {
  return "WA Неверный ответ " + comment + "\n";
}

std::string failedMessage(const std::string& comment) { return "ОШИБКА " + comment + "\n"; }

}  // namespace check::testing
