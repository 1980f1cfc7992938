// The default output validator's flags taken by a body of its own: space_change_sensitive
// makes the output's whitespace strict, as a package tool asks when it checks the jury's
// answers, and case_sensitive is the body's to ask for.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

struct FlagsCase {
  const char* output;
  int lenientExitCode;  // without space_change_sensitive
  int strictExitCode;   // with it
  std::string strictMessage;  // judgemessage.txt of a strict rejection
};

// Runs the driver on `output` with `flags`; returns judgemessage.txt in `message`.
int validate(const std::string& output, const std::vector<std::string>& flags,
             std::string& message) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "1 2\n");
  writeFile(scratch.file("out"), output);
  mkdir(scratch.file("feedback").c_str(), 0755);
  std::vector<std::string> arguments = {"validator", "in", "ans", "feedback"};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  const ProgramRun run = runProgram({.program = FLAGS_DRIVER,
                                     .arguments = arguments,
                                     .workingDirectory = scratch.path(),
                                     .standardInputFile = "out"});
  message.clear();
  readFile(scratch.file("feedback/judgemessage.txt"), message);
  return run.exitCode;
}

TEST(DefaultValidatorFlags, SpaceChangeSensitiveMakesTheOutputStrict) {
  const std::string format = "wrong output format: output line 1, column ";
  const FlagsCase cases[] = {
      {"1 2\n", 42, 42, ""},
      {"1  2\n", 42, 43, format + "3, token 2: expected an integer b, found \" \""},
      {" 1 2\n", 42, 43, format + "1, token 1: expected an integer a, found \" \""},
      {"1\t2\n", 42, 43, format + "2: expected a space, found \"\\x09\""},
      {"1 2", 42, 43, format + "4: expected a line feed, found the end of the output"},
      {"1 2\r\n", 42, 43, format + "4: expected a line feed, found \"\\x0D\""},
      {"1 2\n\n", 42, 43,
       "wrong output format: output line 2, column 1: expected the end of the output, found "
       "\"\\x0A\""},
      {"1\n2 \n", 42, 43, format + "2: expected a space, found \"\\x0A\""},
  };
  for (const FlagsCase& c : cases) {
    SCOPED_TRACE(c.output);
    std::string message;
    EXPECT_EQ(validate(c.output, {}, message), c.lenientExitCode);
    EXPECT_EQ(validate(c.output, {"case_sensitive"}, message), c.lenientExitCode);
    // As BAPCtools checks a jury's answer: both flags.
    EXPECT_EQ(validate(c.output, {"case_sensitive", "space_change_sensitive"}, message),
              c.strictExitCode);
    if (c.strictExitCode == 43) {
      EXPECT_EQ(message, c.strictMessage + "\n");
    }
  }
}

TEST(DefaultValidatorFlags, TheBodyAsksWhichWereGiven) {
  std::string message;
  EXPECT_EQ(validate("1 2\n", {}, message), 42);
  EXPECT_EQ(message,
            "accepted: case_sensitive not given, space_change_sensitive not given\n");
  EXPECT_EQ(validate("1 2\n", {"case_sensitive"}, message), 42);
  EXPECT_EQ(message, "accepted: case_sensitive given, space_change_sensitive not given\n");
  EXPECT_EQ(validate("1 2\n", {"space_change_sensitive", "case_sensitive"}, message), 42);
  EXPECT_EQ(message, "accepted: case_sensitive given, space_change_sensitive given\n");
  EXPECT_EQ(validate("1 2\n", {"case_sensitive", "float_tolerance"}, message), 5);
  EXPECT_EQ(message, "judge error: unknown argument float_tolerance\n");
}

}  // namespace
}  // namespace check::testing
