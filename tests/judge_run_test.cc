// The judge runner: a validator and a team joined by pipes, each seeing the other's
// end; the time limit; passes carried by nextpass.in; and the teams of the guessing
// games against a small validator of the tests' own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/support/judge_run.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// Drives the judge runner, through the runJudge call and as a separate program, and checks what it
// reports against what the programs left on disk. The fixture lays out files in a scratch
// directory and fills a JudgeCall; a test changes the fields it cares about, runs the call and
// reads the JudgeReport, one entry per pass. A report holds what the runner saw of each pass,
// while feedbackFile() reads the feedback directory as it stands after the whole run. The later
// tests send the guessing games' teams through the same path, so a wrong verdict there can come
// from a team, the validator or the runner.
std::string team(const char* name) { return std::string(TEAMS_DIR) + "/" + name; }

// A scratch directory with the test's input and answer, an empty feedback directory
// and a work directory, and a call of the runner's validator on them.
class JudgeRunTest : public ::testing::Test {
 protected:
  // Writes both files anew at each call, so a test may call it in a loop with other inputs. The
  // feedback directory is only created, not emptied: a test that loops must remove old feedback
  // itself or point the call at another directory.
  JudgeCall call(std::vector<std::string> validatorArguments, std::vector<std::string> teamArgv,
                 const std::string& input, const std::string& answer = "") {
    writeFile(scratch_.file("input"), input);
    writeFile(scratch_.file("answer"), answer);
    JudgeCall judge;
    judge.validator = RUNNER_VALIDATOR;
    judge.validatorArguments = std::move(validatorArguments);
    judge.inputFile = scratch_.file("input");
    judge.answerFile = scratch_.file("answer");
    judge.feedbackDirectory = feedback();
    judge.team = std::move(teamArgv);
    judge.workDirectory = work();
    // A ceiling for runs that should end by themselves, so a slow machine does not fail them.
    // Tests that expect a timeout set a much shorter limit, because they spend all of it.
    judge.timeLimitSeconds = 20;
    return judge;
  }
  // May be called any number of times: once the directory exists mkdir fails, the result is
  // ignored, and the files inside stay. feedbackFile() relies on this to look at a finished run.
  std::string feedback() {
    const std::string path = scratch_.file("feedback");
    (void)mkdir(path.c_str(), 0755);
    return path;
  }
  std::string work() {
    const std::string path = scratch_.file("work");
    (void)mkdir(path.c_str(), 0755);
    return path;
  }
  // A missing file gives "(absent)" and an empty one gives "", so one string comparison covers
  // both presence and content.
  std::string feedbackFile(const char* name) {
    std::string bytes;
    return readFile(feedback() + "/" + name, bytes) ? bytes : "(absent)";
  }

  // GoogleTest builds a new fixture for each test, so tests share no files; the cases of a loop
  // inside one test do.
  ScratchDirectory scratch_;
};

TEST_F(JudgeRunTest, JoinsTheValidatorAndTheTeamAndCapturesTheirStandardErrors) {
  // The line must go both ways to pass: "hello" leaves the input file, reaches the team through
  // the validator, and comes back as "got hello" in the judge's message. The two standard errors
  // carry different texts, so swapped or merged captures would show.
  const JudgeReport report = runJudge(
      call({"echo"}, {"/bin/sh", "-c", "read -r line; echo \"got $line\"; echo team here >&2"},
           "hello\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  const PassReport& pass = report.passes[0];
  EXPECT_EQ(report.failure, "");
  EXPECT_FALSE(pass.timedOut);
  EXPECT_EQ(pass.validator.exitCode, 42);
  EXPECT_EQ(pass.team.exitCode, 0);
  EXPECT_EQ(pass.feedback.judgeMessage.content, "got hello\n");
  EXPECT_FALSE(pass.feedback.teamMessage.present);
  EXPECT_FALSE(pass.feedback.nextPass.present);
  EXPECT_EQ(pass.validatorError, "echo done\n");
  EXPECT_EQ(pass.teamError, "team here\n");
  EXPECT_FALSE(report.passLimitReached);
}

// Each program sees the other's end as soon as it has exited: nothing else holds a
// copy of a pipe's end.
TEST_F(JudgeRunTest, TheTeamReadsItsEndOfFileOnceTheValidatorHasExited) {
  // cat exits only at the end of its input. Were a copy of the pipe's write end still open
  // elsewhere, it would wait until the limit and timedOut would be true.
  const JudgeReport report = runJudge(call({"exit"}, {"/bin/cat"}, ""));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].validator.exitCode, 42);
  EXPECT_EQ(report.passes[0].team.exitCode, 0);
}

TEST_F(JudgeRunTest, TheValidatorGetsEpipeWritingToATeamThatHasExited) {
  // A write to a pipe fails with EPIPE only when no read end is left open, so a read end kept by
  // the runner would change this outcome. Exit code 43 with the message also shows that the
  // validator outlived the write and was not ended by SIGPIPE.
  const JudgeReport report =
      runJudge(call({"write-after-end"}, {team("guess_number_exit.sh")}, ""));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].team.exitCode, 0);
  EXPECT_EQ(report.passes[0].validator.exitCode, 43);
  EXPECT_EQ(report.passes[0].feedback.judgeMessage.content, "EPIPE\n");
}

// Both wait for the other: the limit passes and both are killed, a team's children
// with it.
TEST_F(JudgeRunTest, ADeadlockEndsAtTheTimeLimitWithBothKilled) {
  // The team's shell stores the process id of its background sleep here, so the test can look for
  // that process after the run. The sleep lasts 60 seconds, far beyond the 0.3 second limit and
  // the wait below, so it cannot have ended by itself when it is checked.
  const std::string child = scratch_.file("child");
  JudgeCall judge =
      call({"echo"}, {"/bin/sh", "-c", "sleep 60 & echo $! >" + child + "; wait"}, "hello\n");
  judge.timeLimitSeconds = 0.3;
  const JudgeReport report = runJudge(judge);
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_TRUE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].validator.signal, SIGKILL);
  EXPECT_EQ(report.passes[0].team.signal, SIGKILL);
  EXPECT_FALSE(report.passes[0].feedback.judgeMessage.present);
  // The team's own child went with it: gone, or a zombie until it is reaped.
  std::string pid;
  ASSERT_TRUE(readFile(child, pid));
  // Cuts the line feed that echo wrote, since the number becomes part of a /proc path.
  pid.resize(pid.find('\n'));
  // In /proc's stat line the state letter follows the command name in parentheses, as in "123
  // (sleep) Z 1". The name may itself hold a parenthesis, so the search starts from the last one.
  // An unreadable file means the process is gone.
  const auto dead = [&] {
    std::string stat;
    return !readFile("/proc/" + pid + "/stat", stat) ||
           stat.compare(stat.rfind(')') + 1, 3, " Z ") == 0;
  };
  // A killed process need not vanish at once, so this polls for up to 200 × 10 ms, two seconds,
  // before the test fails.
  for (int wait = 0; wait < 200 && !dead(); ++wait) usleep(10000);
  EXPECT_TRUE(dead()) << "sleep " << pid << " still runs";
}

TEST_F(JudgeRunTest, TheProgramPrintsTheReportInLines) {
  // This call is never given to runJudge: it prepares the files, and its fields become the command
  // line below. The quotes, the tab and the byte 1 are there to show how the printed report
  // escapes them.
  const JudgeCall judge =
      call({"echo"}, {"/bin/sh", "-c", "read -r line; echo \"$line\"; printf 'a\\tb\\001' >&2"},
           "say \"hi\"\n");
  // The order is the program's own: options, validator, input, answer, feedback directory, the
  // validator's further arguments, then "--" and the team's command.
  std::vector<std::string> arguments{"judge_runner",
                                     "--time-limit",
                                     "20",
                                     "--work",
                                     judge.workDirectory,
                                     judge.validator,
                                     judge.inputFile,
                                     judge.answerFile,
                                     judge.feedbackDirectory,
                                     "echo",
                                     "--",
                                     "/bin/sh",
                                     "-c",
                                     judge.team[2]};
  const ProgramRun run = runProgram({JUDGE_RUNNER, arguments});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput,
            "work " + judge.workDirectory + "\npass 1\ninput " + judge.inputFile +
                "\nvalidator exit 42\nteam exit 0\ntimed out no\n"
                "validator stderr \"echo done\\n\"\nteam stderr \"a\\tb\\x01\"\n"
                "judgemessage.txt \"say \\\"hi\\\"\\n\"\nteammessage.txt absent\n"
                "score.txt absent\nscore_multiplier.txt absent\nnextpass.in absent\n"
                "passes 1\npass limit reached no\n");
}

TEST_F(JudgeRunTest, TheProgramRefusesAWrongCall) {
  // In turn: no "--" before a team, one word too few before "--", a pass limit of zero, and an
  // unknown option.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"judge_runner", "v", "in", "ans", "fb"},
           {"judge_runner", "v", "in", "ans", "--", "team"},
           {"judge_runner", "--passes", "0", "v", "in", "ans", "fb", "--", "team"},
           {"judge_runner", "--bogus", "v", "in", "ans", "fb", "--", "team"}}) {
    const ProgramRun run = runProgram({JUDGE_RUNNER, arguments});
    EXPECT_EQ(run.exitCode, 2) << arguments[1];
    EXPECT_NE(run.standardError.find("usage: judge_runner"), std::string::npos);
  }
}

// Passes with the team joined by pipes and through files alike.
class JudgeRunPasses : public JudgeRunTest, public ::testing::WithParamInterface<bool> {
 protected:
  // cat hands its input back unchanged, so the passes differ only by the number in their input
  // file, which starts at 1. The test parameter chooses pipes or files.
  JudgeCall passes(std::vector<std::string> validatorArguments, int limit) {
    JudgeCall judge = call(std::move(validatorArguments), {"/bin/cat"}, "1\n");
    judge.interactive = GetParam();
    judge.passLimit = limit;
    return judge;
  }
};
// The name generator makes a failure read "Interactive" or "Files" instead of an index.
INSTANTIATE_TEST_SUITE_P(Both, JudgeRunPasses, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Interactive" : "Files";
                         });

TEST_P(JudgeRunPasses, NextpassBecomesTheNextInputAndTheFeedbackDirectoryStays) {
  const JudgeReport report = runJudge(passes({"passes", "3"}, 10));
  EXPECT_EQ(report.failure, "");
  ASSERT_EQ(report.passes.size(), 3u);
  EXPECT_EQ(report.passes[0].inputFile, scratch_.file("input"));
  for (int i = 0; i < 3; ++i) {
    const PassReport& pass = report.passes[static_cast<std::size_t>(i)];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(pass.pass, i + 1);
    EXPECT_EQ(pass.validator.exitCode, 42);
    EXPECT_EQ(pass.team.exitCode, 0);
    std::string input;
    ASSERT_TRUE(readFile(pass.inputFile, input));
    EXPECT_EQ(input, std::to_string(i + 1) + "\n");
    // With three passes wanted, the first two leave "2" and "3" for their successors and the last
    // leaves nothing, which ends the run.
    EXPECT_EQ(pass.feedback.nextPass.present, i < 2);
    if (i < 2) {
      EXPECT_EQ(pass.feedback.nextPass.content, std::to_string(i + 2) + "\n");
    }
  }
  // The first pass reads the caller's own file; a later one reads a numbered file in the work
  // directory. The three lines of state.txt show that the feedback directory was not cleared
  // between passes, while nextpass.in is gone from it.
  EXPECT_EQ(report.passes[2].inputFile, work() + "/pass-3.in");
  EXPECT_EQ(feedbackFile("state.txt"), "pass 1\npass 2\npass 3\n");
  EXPECT_EQ(feedbackFile("nextpass.in"), "(absent)");
  EXPECT_FALSE(report.passLimitReached);
}

TEST_P(JudgeRunPasses, APassAskedForPastTheLimitIsReported) {
  // The validator would go on to pass 9, but the limit is 2. The second pass still counts as an
  // accept, its request for input "3" stays unused in the feedback directory, and passLimitReached
  // is what tells this from a finished run.
  const JudgeReport report = runJudge(passes({"passes", "9"}, 2));
  ASSERT_EQ(report.passes.size(), 2u);
  EXPECT_TRUE(report.passLimitReached);
  EXPECT_EQ(report.passes[1].validator.exitCode, 42);
  EXPECT_EQ(feedbackFile("nextpass.in"), "3\n");
  EXPECT_EQ(feedbackFile("state.txt"), "pass 1\npass 2\n");
}

// A nextpass.in beside any verdict but an accept asks for nothing: the run stops and
// the file stays where the validator left it.
TEST_P(JudgeRunPasses, AnyOtherVerdictEndsTheRun) {
  const JudgeReport report = runJudge(passes({"passes", "9", "43"}, 10));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_EQ(report.passes[0].validator.exitCode, 43);
  EXPECT_TRUE(report.passes[0].feedback.nextPass.present);
  EXPECT_FALSE(report.passLimitReached);
  EXPECT_EQ(feedbackFile("nextpass.in"), "2\n");
  // The request was not even turned into an input file for a second pass.
  EXPECT_EQ(directoryEntries(work()).count("pass-2.in"), 0u);
}

// The guessing game's teams against the tests' own validator of it.
struct TeamCase {
  const char* name;
  std::vector<std::string> team;
  const char* input;
  int validatorExit;  // -1: the run times out
  // "(absent)" when no message may be left; null when the text depends on timing and is not
  // compared.
  const char* judgeMessage;
};

TEST_F(JudgeRunTest, GuessNumberTeams) {
  const std::vector<TeamCase> cases = {
      {"right", {TEAM_GUESS_NUMBER_RIGHT}, "1000000000 123456789\n", 42, "(absent)"},
      {"right at n = 1", {TEAM_GUESS_NUMBER_RIGHT}, "1 1\n", 42, "(absent)"},
      {"wrong", {TEAM_GUESS_NUMBER_WRONG}, "1000000000 123456789\n", 43, "wrong guess\n"},
      {"wrong at n = 1", {TEAM_GUESS_NUMBER_WRONG}, "1 1\n", 43, "wrong guess\n"},
      {"31 questions",
       {team("guess_number_31_questions.sh")},
       "1000 500\n",
       43,
       "more than 30 questions\n"},
      {"malformed", {team("guess_number_malformed.sh")}, "10 3\n", 43, "malformed line\n"},
      {"exits at once", {team("guess_number_exit.sh")}, "10 3\n", 43, nullptr},
      {"one line, then waits", {team("guess_number_one_line.sh")}, "10 1\n", 42, "(absent)"},
      {"never flushes", {TEAM_GUESS_NUMBER_UNFLUSHED}, "10 3\n", -1, "(absent)"},
      {"floods digits", {TEAM_FLOOD, "digits"}, "10 3\n", 43, "malformed line\n"},
      {"floods lines", {TEAM_FLOOD, "lines"}, "10 3\n", 43, "more than 30 questions\n"},
      {"bytes 0-255", {team("all_bytes.sh")}, "10 3\n", 43, "malformed line\n"},
  };
  for (const TeamCase& test : cases) {
    // The cases share one feedback directory, so the last message is removed first; otherwise a
    // case that expects "(absent)" could read the text of an earlier rejection.
    SCOPED_TRACE(test.name);
    (void)unlink((feedback() + "/judgemessage.txt").c_str());
    JudgeCall judge = call({"guess"}, test.team, test.input);
    if (test.validatorExit < 0) judge.timeLimitSeconds = 0.5;
    const JudgeReport report = runJudge(judge);
    ASSERT_EQ(report.passes.size(), 1u);
    EXPECT_EQ(report.passes[0].timedOut, test.validatorExit < 0);
    // A validator killed at the limit has no exit code of its own to compare.
    if (test.validatorExit >= 0) {
      EXPECT_EQ(report.passes[0].validator.exitCode, test.validatorExit);
    }
    // A team that has gone is seen as an early end or, writing to it, as EPIPE.
    if (test.judgeMessage != nullptr) {
      EXPECT_EQ(feedbackFile("judgemessage.txt"), test.judgeMessage);
    }
  }
}

// A team that never reads: whichever way the race goes, the validator ends, and
// with the team's verdict.
TEST_F(JudgeRunTest, AGuessNumberTeamThatNeverReads) {
  const JudgeReport report = runJudge(call({"guess"}, {team("guess_number_no_read.sh")}, "10 1\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_TRUE(report.passes[0].validator.exitCode == 42 ||
              report.passes[0].validator.exitCode == 43)
      << report.passes[0].validator.exitCode;
}

TEST_F(JudgeRunTest, GuessPassesTeams) {
  struct PassesCase {
    const char* name;
    std::string team;
    const char* answer;
    int limit;
    std::size_t passes;
    int lastExit;
    bool limitReached;
  };
  // Halving the range 1 to 1000 meets 700 at the ninth guess: 500, 750, 625, 687, 718, 702, 694,
  // 698, 700. The wrong team is rejected at pass 30 by the validator, so the limit is not
  // reported; under a limit of 5 the runner stops it after an accept, so it is.
  const std::vector<PassesCase> cases = {
      {"right", TEAM_GUESS_PASSES_RIGHT, "700\n", 30, 9, 42, false},
      {"right, first guess", TEAM_GUESS_PASSES_RIGHT, "500\n", 30, 1, 42, false},
      {"wrong", TEAM_GUESS_PASSES_WRONG, "700\n", 30, 30, 43, false},
      {"wrong, under a limit of 5", TEAM_GUESS_PASSES_WRONG, "700\n", 5, 5, 42, true},
  };
  for (const PassesCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Feedback files persist from pass to pass, so each case gets its own directory and starts
    // without the state of the one before.
    ScratchDirectory fresh;
    JudgeCall judge = call({"guess-pass"}, {test.team}, "1000 0\n", test.answer);
    judge.interactive = false;
    judge.passLimit = test.limit;
    judge.feedbackDirectory = fresh.path();
    const JudgeReport report = runJudge(judge);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.passes.size(), test.passes);
    EXPECT_EQ(report.passes.back().validator.exitCode, test.lastExit);
    EXPECT_EQ(report.passLimitReached, test.limitReached);
  }
}

}  // namespace
}  // namespace check::testing
