/*
 * Lays out the input, output and answer files of one validator run in a fresh scratch directory,
 * starts the driver on them and gathers its exit code and message file.
 */
#include "tests/tokens_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  // The driver's own path comes first, then the refill size in decimal, the names relative to the
  // scratch directory, and last the flags.
  std::vector<std::string> arguments = {TOKENS_DRIVER, std::to_string(refillSize), "in", "ans",
                                        "feedback"};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  ProgramCall call{TOKENS_DRIVER, arguments, scratch.path(), {}};
  call.standardInputFile = "out";
  const ProgramRun run = runProgram(call);
  // EXPECT_EQ does not leave the function, so stray standard output fails the test while the
  // result is still filled in.
  EXPECT_EQ(run.standardOutput, "");
  ValidatorRun result;
  result.exitCode = run.exitCode;
  result.hasMessage = readFile(scratch.file("feedback/judgemessage.txt"), result.message);
  return result;
}

std::string rejectedMessage(const std::string& comment) {
  return "wrong answer: " + comment + "\n";
}

std::string failedMessage(const std::string& comment) { return "judge error: " + comment + "\n"; }

}  // namespace check::testing
