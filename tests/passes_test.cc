// Multi-pass problems under the ICPC protocol: the judge's side played by hand, pass
// by pass, over one feedback directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

class Passes : public ::testing::Test {
 protected:
  Passes() {
    EXPECT_EQ(mkdir(scratch_.file("feedback").c_str(), 0755), 0);
    writeFile(scratch_.file("in"), "pass 1\n");
    writeFile(scratch_.file("ans"), "");
  }

  // One pass on the current input, the team having written `output`.
  ProgramRun pass(const std::string& output) {
    writeFile(scratch_.file("out"), output);
    return runProgram({.program = PASS_DRIVER,
                       .arguments = {"pass", "in", "ans", "feedback"},
                       .workingDirectory = scratch_.path(),
                       .standardInputFile = "out"});
  }

  // What the judge does between passes: the next pass's input becomes the input. A
  // judge may copy it and leave nextpass.in where it was.
  void takeNextPass() {
    std::string next;
    ASSERT_TRUE(readFile(scratch_.file("feedback/nextpass.in"), next));
    writeFile(scratch_.file("in"), next);
  }

  std::string feedback(const std::string& name) const {
    std::string bytes;
    readFile(scratch_.file("feedback/" + name), bytes);
    return bytes;
  }

  std::set<std::string> feedbackFiles() const {
    return directoryEntries(scratch_.file("feedback"));
  }

  ScratchDirectory scratch_;
};

TEST_F(Passes, CarryTheirNumberStateAndMessages) {
  ASSERT_EQ(pass("next").exitCode, 42);
  EXPECT_EQ(feedback("nextpass.in"), "pass 2\n");
  takeNextPass();
  ASSERT_EQ(pass("next").exitCode, 42);
  EXPECT_EQ(feedback("nextpass.in"), "pass 3\n");
  takeNextPass();
  const ProgramRun last = pass("ok");
  EXPECT_EQ(last.exitCode, 42);
  EXPECT_EQ(last.standardError, "");  // the line is judgemessage.txt's alone
  EXPECT_EQ(feedback("judgemessage.txt"),
            "accepted: pass 1, state \"\"\n"
            "accepted: pass 2, state \"x\"\n"
            "accepted: pass 3, state \"xx\"\n");
  // The test's verdict leaves no next pass, and none of the passes' own records.
  EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"});
}

TEST_F(Passes, NoNextPassBesideAnyOtherVerdict) {
  struct Case {
    std::string output;
    int exitCode;
    std::string line;
  };
  for (const Case& c : {Case{"wa", 43, "wrong answer: pass 2\n"},
                        Case{"fail", 5, "judge error: pass 2\n"},
                        Case{"next extra", 43,
                             "wrong output format: output line 1, column 6, token 2: expected the "
                             "end of the output, found \"extra\"\n"}}) {
    writeFile(scratch_.file("in"), "pass 1\n");
    for (const std::string& name : feedbackFiles()) {
      std::remove(scratch_.file("feedback/" + name).c_str());
    }
    ASSERT_EQ(pass("next").exitCode, 42);
    takeNextPass();
    const ProgramRun run = pass(c.output);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.output;
    EXPECT_EQ(run.standardError, "") << c.output;
    EXPECT_EQ(feedback("judgemessage.txt"), "accepted: pass 1, state \"\"\n" + c.line) << c.output;
    EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"}) << c.output;
  }
}

// A judge may hand the next pass nextpass.in itself, by its path: the pass reads it,
// and replaces it when it asks for another.
TEST_F(Passes, TakeNextpassInByItsPath) {
  ASSERT_EQ(pass("next").exitCode, 42);
  const auto passOn = [this](const std::string& output) {
    writeFile(scratch_.file("out"), output);
    return runProgram({.program = PASS_DRIVER,
                       .arguments = {"pass", "feedback/nextpass.in", "ans", "feedback"},
                       .workingDirectory = scratch_.path(),
                       .standardInputFile = "out"});
  };
  ASSERT_EQ(passOn("next").exitCode, 42);
  EXPECT_EQ(feedback("nextpass.in"), "pass 3\n");
  const ProgramRun last = passOn("ok");
  EXPECT_EQ(last.exitCode, 42);
  EXPECT_EQ(last.standardError, "");  // the line is judgemessage.txt's alone
  EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"});
}

// A directory that another test's run left mid-way is no later pass of this one: its
// record is for an input other than this run's, so this is pass 1 and the directory is
// cleared.
TEST_F(Passes, AStaleRecordStartsAtPassOne) {
  ASSERT_EQ(pass("next").exitCode, 42);
  writeFile(scratch_.file("feedback/score.txt"), "99\n");
  const ProgramRun run = pass("ok");  // the input is still pass 1's
  EXPECT_EQ(run.exitCode, 42);
  EXPECT_EQ(feedback("judgemessage.txt"), "accepted: pass 1, state \"\"\n");
  EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"});
}

}  // namespace
}  // namespace check::testing
