// Multi-pass problems under the ICPC protocol: the judge's side played by hand, pass
// by pass, over one feedback directory; and what a later pass does with records that
// are stale, planted or cannot be read (faults made on the files, injected with strace,
// or by resource limits).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/strace_fixture.h"
#include "tests/support/test_files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECK_SANITIZED
#endif
#endif

namespace check::testing {
namespace {

// A multi-pass validator and a test of it: its first input and answer, the team's
// output that asks for a second pass and the line of that first pass, and an output
// that ends the second pass accepted.
struct Problem {
  const char* name;
  const char* program;
  std::string input;
  std::string answer;
  std::string askOutput;
  std::string firstLine;
  std::string lastOutput;
};

const Problem passDriver{
    "PassDriver", PASS_DRIVER, "pass 1\n", "", "next", "accepted: pass 1, state \"\"\n", "ok"};
const Problem guessPasses{
    "GuessPasses", GUESS_PASSES, "1000 0\n", "737\n", "500", "accepted: guess 1: 500 >\n", "737"};

class Passes : public ::testing::Test {
 protected:
  Passes() {
    EXPECT_EQ(mkdir(scratch_.file("feedback").c_str(), 0755), 0);
    writeFile(scratch_.file("in"), "pass 1\n");
    writeFile(scratch_.file("ans"), "");
  }

  // One pass of `program` on the current input, the team having written `output`;
  // run after `prefix` (a tracer), with `inChild` (a limit) done before it starts.
  ProgramRun pass(const std::string& output, const char* program = PASS_DRIVER,
                  std::vector<std::string> prefix = {}, const std::function<void()>& inChild = {}) {
    writeFile(scratch_.file("out"), output);
    const bool wrapped = !prefix.empty();
    prefix.insert(prefix.end(), {program, "in", "ans", "feedback"});
    ProgramRun run = runProgram({.program = wrapped ? prefix[0] : program,
                                 .arguments = prefix,
                                 .workingDirectory = scratch_.path(),
                                 .inChild = inChild,
                                 .standardInputFile = "out"});
    // strace says where a relative -P path leads, on the same standard error.
    const std::string resolved = "strace: Requested path ";
    if (run.standardError.starts_with(resolved)) {
      run.standardError.erase(0, run.standardError.find('\n') + 1);
    }
    return run;
  }

  // A fresh feedback directory and `problem`'s first pass, which asks for a second,
  // whose input the judge then hands over.
  void startSecondPass(const Problem& problem) {
    for (const std::string& name : feedbackFiles()) {
      std::remove(scratch_.file("feedback/" + name).c_str());
    }
    writeFile(scratch_.file("in"), problem.input);
    writeFile(scratch_.file("ans"), problem.answer);
    const ProgramRun first = pass(problem.askOutput, problem.program);
    ASSERT_EQ(first.exitCode, 42) << first.standardError;
    takeNextPass();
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
// record is for an input or an answer other than this run's, so this is pass 1 and the
// directory is cleared, the abandoned run's records with it.
TEST_F(Passes, AStaleRecordStartsAtPassOne) {
  struct Case {
    const char* name;
    std::string answer;  // this run's answer file
    bool nextInput;      // this run's input is what the abandoned pass wrote
    std::string output;
    int exitCode;
    std::string line;
  };
  for (const Case& c : {
           Case{"AnotherInput", "", false, "ok", 42, "accepted: pass 1, state \"\"\n"},
           // The driver fails the check when its input is not the pass's.
           Case{"AnotherAnswer", "another test\n", true, "ok", 5,
                "judge error: pass 1 has the input of pass 2\n"},
       }) {
    startSecondPass(passDriver);
    if (!c.nextInput) writeFile(scratch_.file("in"), "pass 1\n");
    writeFile(scratch_.file("ans"), c.answer);
    writeFile(scratch_.file("feedback/score.txt"), "99\n");
    const ProgramRun run = pass(c.output);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(run.standardError, "") << c.name;  // the line is judgemessage.txt's alone
    EXPECT_EQ(feedback("judgemessage.txt"), c.line) << c.name;
    EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"}) << c.name;
  }
}

// A later pass whose state is not the one its record names, or whose state or record
// cannot be read, fails the check as any pass's failure does: its line after the
// earlier pass's, and no next pass or record left beside it (an empty directory in a
// record's place is removed too). For the tests' driver and for the example.
TEST_F(Passes, AStateThatCannotBeLoadedFailsThePass) {
  const std::string state = "check-state.bin";
  const std::string record = "check-pass.txt";
  const std::string stateError =
      "judge error: cannot read the pass state feedback/check-state.bin\n";
  const std::string recordError =
      "judge error: cannot read the pass record feedback/check-pass.txt\n";
  const std::string mismatch =
      "judge error: the pass state feedback/check-state.bin does not match its record\n";
  using Make = std::function<void(const std::string& path)>;
  struct Case {
    const char* name;
    std::string file;  // the record or the state, as the first pass left it
    Make make;         // done to it
    std::string line;
    bool needsState;  // the state must hold bytes (the driver's "x"; the example keeps none)
  };
  const auto replaceBy = [](const Make& make) {
    return [make](const std::string& path) {
      ASSERT_EQ(unlink(path.c_str()), 0);
      make(path);
    };
  };
  const Make fifo =
      replaceBy([](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); });
  const Make directory =
      replaceBy([](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0); });
  const Make link = [this](const std::string& path) {
    ASSERT_EQ(rename(path.c_str(), scratch_.file("moved").c_str()), 0);
    ASSERT_EQ(symlink("../moved", path.c_str()), 0);
  };
  const std::vector<Case> cases = {
      {"StateFifo", state, fifo, stateError, false},
      {"StateDirectory", state, directory, stateError, false},
      {"StateLink", state, link, stateError, false},
      {"StateMissing", state, replaceBy([](const std::string&) {}),
       "judge error: the pass state feedback/check-state.bin is missing\n", false},
      {"StateCut", state, [](const std::string& path) { ASSERT_EQ(truncate(path.c_str(), 0), 0); },
       mismatch, true},
      {"StateChanged", state, [](const std::string& path) { writeFile(path, "y"); }, mismatch,
       true},
      {"StateLonger", state,
       [](const std::string& path) {
         std::string bytes;
         readFile(path, bytes);
         writeFile(path, bytes + "x");
       },
       mismatch, false},
      {"RecordFifo", record, fifo, recordError, false},
      {"RecordDirectory", record, directory, recordError, false},
      {"RecordLink", record, link, recordError, false},
  };
  for (const Problem& problem : {passDriver, guessPasses}) {
    for (const Case& c : cases) {
      if (c.needsState && problem.program != passDriver.program) continue;
      const std::string name = std::string(problem.name) + "/" + c.name;
      startSecondPass(problem);
      c.make(scratch_.file("feedback/" + c.file));
      const ProgramRun run = pass(problem.lastOutput, problem.program);
      EXPECT_EQ(run.exitCode, 5) << name;
      EXPECT_EQ(run.standardError, "") << name;  // the line is judgemessage.txt's alone
      EXPECT_EQ(feedback("judgemessage.txt"), problem.firstLine + c.line) << name;
      std::remove(scratch_.file("moved").c_str());
      EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"}) << name;
    }
  }
}

// A state that memory cannot hold fails the later pass in the same way.
TEST_F(Passes, AStateThatMemoryCannotHoldFailsThePass) {
#ifdef CHECK_SANITIZED
  GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit; the release build "
                  "runs this test";
#endif
  ASSERT_EQ(pass("big").exitCode, 42);
  takeNextPass();
  const ProgramRun run = pass("ok", PASS_DRIVER, {}, [] {
    const rlimit limit{40'000'000, 40'000'000};
    setrlimit(RLIMIT_AS, &limit);
  });
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, "");  // the line is judgemessage.txt's alone
  const std::string message = feedback("judgemessage.txt");
  EXPECT_TRUE(message.starts_with("accepted: pass 1, a big state\njudge error: no memory left to keep "))
      << message;
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 2) << message;
  EXPECT_EQ(feedbackFiles(), std::set<std::string>{"judgemessage.txt"});
}

// System calls of a later pass that fail, injected with strace: the open of a file, or
// the first read of what it opened. A record, input or answer that cannot be read fails
// the check (it is never taken as no record), after the earlier pass's line; a feedback
// directory that cannot be opened or written has every file the framework wrote there
// removed by path.
TEST_F(Passes, InjectedFaultsOfALaterPassFailIt) {
  if (!straceUnusable().empty()) GTEST_SKIP() << straceUnusable();
  const std::string first = "accepted: pass 1, state \"\"\n";
  const std::string stateError =
      "judge error: cannot read the pass state feedback/check-state.bin\n";
  const std::string recordError =
      "judge error: cannot read the pass record feedback/check-pass.txt\n";
  const std::string directoryError =
      "judge error: cannot write to the feedback directory feedback\n";
  struct Case {
    const char* file;  // as the driver opens it; empty for the directory's faccessat2
    const char* call;
    const char* error;
    std::string line;
    bool messageKept;  // judgemessage.txt keeps the earlier line and adds this one
  };
  for (const Case& c : {
           Case{"check-state.bin", "read", "EIO", stateError, true},
           Case{"check-state.bin", "openat", "EMFILE", stateError, true},
           Case{"check-pass.txt", "read", "EIO", recordError, true},
           Case{"check-pass.txt", "openat", "EMFILE", recordError, true},
           Case{"in", "read", "EIO", "judge error: cannot read the file (in)\n", true},
           Case{"ans", "read", "EIO", "judge error: cannot read the file (ans)\n", true},
           Case{"feedback", "openat", "EMFILE", directoryError, false},
           Case{"feedback", "openat", "EACCES", directoryError, false},
           Case{"", "faccessat2", "EACCES", directoryError, false},
       }) {
    const std::string name = std::string(c.file) + " " + c.call + " " + c.error;
    const std::string trace = scratch_.file("trace");
    std::vector<std::string> strace = {
        "/usr/bin/env", "ASAN_OPTIONS=detect_leaks=0",       "strace", "-f", "-qq", "-o", trace,
        "-e",           "trace=openat,fcntl,read,faccessat2"};
    // A read is failed on its file alone: strace traces and counts (for when=) only the
    // calls on that path, as the runtime's own reads before it (the sanitizers read
    // /proc/self/maps in as many pieces as it takes) vary in number from run to run.
    const bool read = std::string(c.call) == "read";
    if (read) {
      const std::string file = std::string(c.file).starts_with("check-")
                                   ? "feedback/" + std::string(c.file)
                                   : std::string(c.file);
      strace.insert(strace.end(), {"-P", file});
    }
    // The same pass run untouched first shows which call of its kind to fail.
    startSecondPass(passDriver);
    ASSERT_EQ(pass("ok", PASS_DRIVER, strace).exitCode, 42) << name;
    std::string log;
    readFile(trace, log);
    const std::vector<TracedCall> calls = parseTrace(log);
    const bool readsFile = std::any_of(calls.begin(), calls.end(),
                                       [](const TracedCall& call) { return call.name == "read"; });
    const std::string injection =
        *c.file == '\0' ? std::string(c.call) + ":error=" + c.error + ":when=1"
        : read           ? (readsFile ? std::string("read:error=") + c.error + ":when=1" : "")
                         : injectionOn(calls, c.file, c.call, c.error);
    ASSERT_NE(injection, "") << name << "\n" << log;
    std::vector<std::string> injecting = strace;
    injecting.insert(injecting.end(), {"-e", "inject=" + injection});
    startSecondPass(passDriver);
    const ProgramRun run = pass("ok", PASS_DRIVER, injecting);
    readFile(trace, log);
    EXPECT_NE(log.find("(INJECTED)"), std::string::npos) << name;
    EXPECT_EQ(run.exitCode, 5) << name;
    // Standard error gets the line only where judgemessage.txt could not take it.
    EXPECT_EQ(run.standardError, c.messageKept ? "" : c.line) << name;
    EXPECT_EQ(feedback("judgemessage.txt"), c.messageKept ? first + c.line : "") << name;
    EXPECT_EQ(feedbackFiles(),
              c.messageKept ? std::set<std::string>{"judgemessage.txt"} : std::set<std::string>{})
        << name;
  }
}

// With no descriptor to spare for the feedback directory (a limit of 3), a later pass
// removes every file the framework wrote there by path.
TEST_F(Passes, NoDescriptorForTheDirectoryRemovesEveryFileByPath) {
  startSecondPass(passDriver);
  const ProgramRun run = pass("ok", PASS_DRIVER, {}, [] {
    const rlimit limit{3, 3};
    setrlimit(RLIMIT_NOFILE, &limit);
  });
  if (run.exitCode == 127 &&
      run.standardError.find("error while loading shared libraries") != std::string::npos) {
    GTEST_SKIP() << "the dynamically linked driver cannot be loaded with 3 descriptors; the "
                    "static release build runs this test";
  }
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, "judge error: cannot write to the feedback directory feedback\n");
  EXPECT_EQ(feedbackFiles(), std::set<std::string>{});
}

}  // namespace
}  // namespace check::testing
