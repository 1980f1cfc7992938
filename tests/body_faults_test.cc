// A body's misuses that only a run can find: each fails the check (exit code 5) with a
// text that names the body's fault, where before it crashed or misjudged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

struct FaultCase {
  const char* fault;
  int exitCode;
  std::string judgeMessage;
};

TEST(BodyFaults, FailTheCheckNamingTheBodysFault) {
  const std::string beforeOpening =
      " before the check opened it: a body reads the streams only in its check function, "
      "which runs once takeArguments has returned\n";
  std::vector<FaultCase> cases = {
      {"ok", 42, ""},
      {"no-check", 5,
       "judge error: the body has no check function: a check::BodyWithArguments needs .check, "
       "the function that reads the streams\n"},
      {"read-input", 5, "judge error: the body read the input" + beforeOpening},
      {"set-whitespace", 5,
       "judge error: the body set how the output is read before the check opened it: the "
       "protocol's start sets it, so a body sets it in its check function\n"},
      {"write-after-end", 5,
       "judge error: the body wrote to the team after the team's input was closed: "
       "check::output.end() closes it, and nothing can reach the team after that\n"},
  };
  // Every reading call, of the reader and of the stream, meets the same rule.
  for (const char* call :
       {"read:int", "read:real", "read:fixed", "read:word", "read:line", "read:expect",
        "read:space", "read:newline", "read:end", "read:atend", "read:atnewline", "read:eof",
        "read:current", "read:char", "read:skip", "read:blanks"}) {
    cases.push_back({call, 5, "judge error: the body read the output" + beforeOpening});
  }
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.fault);
    ScratchDirectory scratch;
    writeFile(scratch.file("in"), "1\n");
    writeFile(scratch.file("ans"), "1\n");
    writeFile(scratch.file("out"), "1\n");
    ASSERT_EQ(mkdir(scratch.file("fb").c_str(), 0700), 0);
    ProgramCall call{
        BODY_FAULT_DRIVER, {BODY_FAULT_DRIVER, "in", "ans", "fb", c.fault}, scratch.path()};
    call.standardInputFile = "out";
    const ProgramRun run = runProgram(call);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, c.exitCode);
    std::string judgeMessage;
    readFile(scratch.file("fb/judgemessage.txt"), judgeMessage);
    EXPECT_EQ(judgeMessage, c.judgeMessage);
  }
}

}  // namespace
}  // namespace check::testing
