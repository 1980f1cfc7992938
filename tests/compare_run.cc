/*
 * Writes the input, output and answer into a scratch directory, runs the driver there and hands
 * back the raw bytes of its result file; expectedResult builds the bytes to hold against them.
 */
#include "tests/compare_run.h"

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {

std::string resultOfComparison(const std::string& output, const std::string& answer,
                               std::size_t refillSize) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "1\n");
  writeFile(scratch.file("out"), output);
  writeFile(scratch.file("ans"), answer);
  const ProgramRun run =
      runProgram({COMPARE_DRIVER,
                  {COMPARE_DRIVER, std::to_string(refillSize), "in", "out", "ans", "res"},
                  scratch.path(),
                  {}});
  // EXPECT rather than ASSERT, which needs a void function; a failed run therefore still returns
  // whatever was read.
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  std::string result;
  EXPECT_TRUE(readFile(scratch.file("res"), result));
  return result;
}

std::string cp866(const std::string& utf8) { return toCp866(utf8); }

std::string expectedResult(int resultNumber, const std::string& comment) {
  // Indexed by resultNumber unchecked, so only 0 to 2 are valid.
  const char* const descriptions[] = {"ok", "WA Неверный ответ", "PE Неверный формат вывода"};
  return resultFileBytes(resultNumber, cp866(descriptions[resultNumber]), comment);
}

}  // namespace check::testing
