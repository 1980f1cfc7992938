// Interactive and multi-pass problems as a judge runs them: the examples' validators
// and a body of the tests' own against teams joined by pipes, or by FIFOs as CMS joins
// a communication manager to the user's program (tests/support/judge_run.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/cms_report.h"
#include "tests/support/judge_run.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

std::string team(const char* name) { return std::string(TEAMS_DIR) + "/" + name; }

// What a flooding team writes: 2 GiB, or 256 MiB where a sanitizer slows every read.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECK_SANITIZED
#endif
#endif
#if defined(CHECK_SANITIZED)
const char* const flooded = "268435456";
#else
const char* const flooded = "2147483648";
#endif

class Interactive : public ::testing::Test {
 protected:
  JudgeCall call(const char* validator, std::vector<std::string> teamArgv,
                 const std::string& input, const std::string& answer = "") {
    writeFile(scratch_.file("input"), input);
    writeFile(scratch_.file("answer"), answer);
    (void)mkdir(scratch_.file("feedback").c_str(), 0755);
    (void)mkdir(scratch_.file("work").c_str(), 0755);
    (void)unlink(scratch_.file("feedback/judgemessage.txt").c_str());
    JudgeCall judge;
    judge.validator = validator;
    judge.inputFile = scratch_.file("input");
    judge.answerFile = scratch_.file("answer");
    judge.feedbackDirectory = scratch_.file("feedback");
    judge.team = std::move(teamArgv);
    judge.workDirectory = scratch_.file("work");
    judge.timeLimitSeconds = 20;
    return judge;
  }

  // A CMS manager's run: no answer and no feedback directory.
  JudgeCall manager(const char* program, std::vector<std::string> teamArgv,
                    const std::string& input) {
    JudgeCall judge = call(program, std::move(teamArgv), input);
    judge.cmsManager = true;
    judge.answerFile.clear();
    judge.feedbackDirectory.clear();
    return judge;
  }

  ScratchDirectory scratch_;
};

struct TeamCase {
  const char* name;
  std::vector<std::string> team;
  const char* input;
  int validatorExit;         // -1: the run times out, the team's fault
  std::string judgeMessage;  // its start; "" when there is none
};

// Every team of the game: the validator never crashes, never waits past what it needs
// or past the team's end, keeps its memory whatever the team floods it with, and
// gives the team's verdict.
TEST_F(Interactive, GuessNumberAgainstEveryTeam) {
  const std::vector<TeamCase> cases = {
      {"right", {TEAM_GUESS_NUMBER_RIGHT}, "1000000000 123456789\n", 42, "accepted: 29 questions"},
      {"right at n = 1", {TEAM_GUESS_NUMBER_RIGHT}, "1 1\n", 42, "accepted: 0 questions"},
      // `! ` arrives, then, after a pause, `777` and its line feed.
      {"right, its guess in two pieces", {TEAM_GUESS_NUMBER_RIGHT, "two-pieces"}, "1000 777\n", 42,
       "accepted: 8 questions"},
      {"wrong",
       {TEAM_GUESS_NUMBER_WRONG},
       "1000 700\n",
       43,
       "wrong answer: output line 11, column 3, token 22: the guess 699 is wrong: the number is 700"},
      {"31 questions",
       {team("guess_number_31_questions.sh")},
       "1000 500\n",
       43,
       "wrong answer: output line 31, column 3, token 62: question 31 is one more than 30"},
      {"malformed", {team("guess_number_malformed.sh")}, "10 3\n", 43,
       "wrong answer: output line 1, column 1, token 1: expected \"?\" or \"!\", found \"guess\""},
      {"exits at once", {team("guess_number_exit.sh")}, "10 3\n", 43, "wrong answer: "},
      // The deadlock case: the team waits for the reply to its one line.
      {"one line, then waits", {team("guess_number_one_line.sh")}, "10 1\n", 42,
       "accepted: 1 questions"},
      {"never flushes", {TEAM_GUESS_NUMBER_UNFLUSHED}, "10 3\n", -1, ""},
      {"floods digits", {TEAM_FLOOD, "digits", flooded}, "10 3\n", 43,
       "wrong answer: output line 1, column 3, token 2: expected an integer y in [1, 10], found "
       "\"111111111111111111111111\"..."},
      {"floods lines", {TEAM_FLOOD, "lines", flooded}, "10 3\n", 43,
       "wrong answer: output line 31, column 3, token 62: question 31 is one more than 30"},
      {"floods bytes", {TEAM_FLOOD, "bytes", flooded}, "10 3\n", 43, "wrong "},
      {"bytes 0-255", {team("all_bytes.sh")}, "10 3\n", 43, "wrong "},
  };
  for (const TeamCase& test : cases) {
    SCOPED_TRACE(test.name);
    JudgeCall judge = call(GUESS_NUMBER, test.team, test.input);
    if (test.validatorExit < 0) judge.timeLimitSeconds = 1;
    const JudgeReport report = runJudge(judge);
    ASSERT_EQ(report.passes.size(), 1u);
    const PassReport& pass = report.passes[0];
    EXPECT_EQ(pass.timedOut, test.validatorExit < 0);
    if (test.validatorExit < 0) continue;
    EXPECT_EQ(pass.validator.exitCode, test.validatorExit) << pass.validatorError;
    EXPECT_EQ(pass.validator.signal, 0);
    EXPECT_EQ(pass.feedback.judgeMessage.content.substr(0, test.judgeMessage.size()),
              test.judgeMessage);
    // The verdict's line is judgemessage.txt's alone: standard error is no terminal.
    EXPECT_EQ(pass.validatorError, "");
    EXPECT_LT(pass.validator.maxResidentKiB, 16 * 1024);
  }
}

// A team that never reads: whichever way the race with its exit goes, the validator
// ends with the team's verdict.
TEST_F(Interactive, ATeamThatNeverReads) {
  const JudgeReport report =
      runJudge(call(GUESS_NUMBER, {team("guess_number_no_read.sh")}, "10 1\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].validator.signal, 0);
  EXPECT_TRUE(report.passes[0].validator.exitCode == 42 ||
              report.passes[0].validator.exitCode == 43);
}

// A team that stops reading while the body still writes: the write fails with EPIPE,
// never a signal, and the team is wrong.
TEST_F(Interactive, ATeamThatStopsReadingIsAWrongAnswer) {
  const JudgeReport report =
      runJudge(call(INTERACTIVE_DRIVER, {"/bin/sh", "-c", "read -r line"}, "flood\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  const PassReport& pass = report.passes[0];
  EXPECT_EQ(pass.validator.signal, 0);
  EXPECT_EQ(pass.validator.exitCode, 43);
  const std::string start = "wrong answer: the team's program stopped reading its input at line ";
  EXPECT_EQ(pass.feedback.judgeMessage.content.substr(0, start.size()), start);
}

// Strict reads of whole lines answer each line as it arrives; the body's return closes
// the team's input once the team's output has ended.
TEST_F(Interactive, EachLineIsAnsweredAsItArrives) {
  const JudgeReport report = runJudge(call(
      INTERACTIVE_DRIVER,
      {"/bin/sh", "-c",
       "echo abc; read -r n; [ \"$n\" = 3 ] || exit 1; echo; read -r n; [ \"$n\" = 0 ] || exit 1"},
      "talk\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].team.exitCode, 0);
  EXPECT_EQ(report.passes[0].validator.exitCode, 42) << report.passes[0].validatorError;
}

struct ManagerCase {
  const char* name;
  std::vector<std::string> team;
  const char* input;
  const char* outcome;  // and CMS's word for it
  const char* word;
  std::string juryLine;  // its start
};

// guess-number as a CMS manager against the game's teams over the two FIFOs, opened
// in CMS's order: the outcome and the lines that CMS reads, every one a line CMS
// accepts, whatever bytes the team sends; no wait past what the game needs.
TEST_F(Interactive, GuessNumberAsACmsManager) {
  const std::vector<ManagerCase> cases = {
      {"right",
       {TEAM_GUESS_NUMBER_RIGHT},
       "1000000000 123456789\n",
       "1.0",
       "success",
       "accepted: 29 questions\n"},
      {"wrong",
       {TEAM_GUESS_NUMBER_WRONG},
       "1000 700\n",
       "0.0",
       "wrong",
       "wrong answer: output line 11, column 3, token 22: the guess 699 is wrong: the number is "
       "700\n"},
      {"31 questions",
       {team("guess_number_31_questions.sh")},
       "1000 500\n",
       "0.0",
       "wrong",
       "wrong answer: output line 31, column 3, token 62: question 31 is one more than 30\n"},
      // The deadlock case: the team waits for the reply to its one line.
      {"one line, then waits",
       {team("guess_number_one_line.sh")},
       "10 1\n",
       "1.0",
       "success",
       "accepted: 1 questions\n"},
      // Before or after the manager writes n: the end of its output, or a broken pipe.
      {"exits at once", {team("guess_number_exit.sh")}, "10 3\n", "0.0", "wrong", "wrong answer: "},
      {"bytes 0-255", {team("all_bytes.sh")}, "10 3\n", "0.0", "wrong", "wrong answer: "},
      {"floods digits",
       {TEAM_FLOOD, "digits", flooded},
       "10 3\n",
       "0.0",
       "wrong",
       "wrong answer: output line 1, column 3, token 2: expected an integer y in [1, 10], found "
       "\"111111111111111111111111\"..."},
  };
  for (const ManagerCase& test : cases) {
    SCOPED_TRACE(test.name);
    const JudgeReport report = runJudge(manager(GUESS_NUMBER_CMS, test.team, test.input));
    ASSERT_EQ(report.passes.size(), 1u);
    const PassReport& pass = report.passes[0];
    EXPECT_EQ(report.failure, "");
    EXPECT_FALSE(pass.timedOut);
    EXPECT_EQ(pass.validator.exitCode, 0) << pass.validatorError;
    EXPECT_EQ(pass.validatorOutput, std::string(test.outcome) + "\n");
    const std::string start =
        std::string("translate:") + test.word + "\nADMIN_MESSAGE: " + test.juryLine;
    EXPECT_EQ(pass.validatorError.substr(0, start.size()), start);
    EXPECT_TRUE(cmsAcceptsMessages(pass.validatorError)) << pass.validatorError;
    EXPECT_LT(pass.validator.maxResidentKiB, 16 * 1024);
  }
}

// A user's program that stops reading while the manager still writes: a broken pipe,
// never a signal, and a wrong answer.
TEST_F(Interactive, AUserThatStopsReadingIsWrongUnderCms) {
  const JudgeReport report =
      runJudge(manager(INTERACTIVE_DRIVER_CMS, {"/bin/sh", "-c", "read -r line"}, "flood\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  const PassReport& pass = report.passes[0];
  EXPECT_EQ(pass.validator.signal, 0);
  EXPECT_EQ(pass.validator.exitCode, 0);
  EXPECT_EQ(pass.validatorOutput, "0.0\n");
  const std::string start =
      "translate:wrong\nADMIN_MESSAGE: wrong answer: the team's program stopped reading its "
      "input at line ";
  EXPECT_EQ(pass.validatorError.substr(0, start.size()), start);
}

// A manager's start, before any user's program runs: what it cannot do fails the
// check, first a body that needs the answer, then the parameters, the arguments, and
// the FIFO to the user before the one from it.
TEST(CmsManagerStart, FailsTheCheckOnWhatItCannotDo) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    std::string failure;
  };
  const Case cases[] = {
      {INTERACTIVE_DRIVER_CMS_ANSWER,
       {"manager", "from", "to"},
       "this body reads the answer file, which a CMS manager is not given"},
      {INTERACTIVE_DRIVER_CMS_ANSWER,
       {"manager"},
       "this body reads the answer file, which a CMS manager is not given"},
      {INTERACTIVE_DRIVER_CMS,
       {"manager", "from"},
       "usage: manager <fifo from user> <fifo to user> [<arguments>] < <input file>"},
      {INTERACTIVE_DRIVER_CMS, {"manager", "from", "to", "extra"}, "unknown argument extra"},
      {INTERACTIVE_DRIVER_CMS, {"manager", "none-from", "none-to"}, "cannot open the FIFO none-to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    ScratchDirectory scratch;
    writeFile(scratch.file("in"), "talk\n");
    const ProgramRun run = runProgram({.program = c.program,
                                       .arguments = c.arguments,
                                       .workingDirectory = scratch.path(),
                                       .standardInputFile = "in"});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, cmsFailed(c.failure).standardError);
  }
}

// A team that answers until its input ends: a body that asks for the end of the team's
// output closes the team's input first, so neither waits for the other.
TEST_F(Interactive, EndClosesTheTeamsInputFirst) {
  const JudgeReport report = runJudge(call(
      INTERACTIVE_DRIVER, {"/bin/sh", "-c", "while read -r q; do echo \"a$q\"; done"}, "ask\n"));
  ASSERT_EQ(report.passes.size(), 1u);
  EXPECT_FALSE(report.passes[0].timedOut);
  EXPECT_EQ(report.passes[0].team.exitCode, 0);
  EXPECT_EQ(report.passes[0].validator.exitCode, 42) << report.passes[0].validatorError;
}

TEST(InteractiveUnderTheClassicProtocol, FailsAtItsStart) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "talk\n");
  const ProgramRun run = runProgram(
      {INTERACTIVE_DRIVER_CLASSIC, {"driver", "in", "out", "ans"}, scratch.path(), {}});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError,
            "ОШИБКА Интерактивной проверяющей программе нужна программа участника, а этот "
            "протокол её не запускает \r\n");
}

// guess-passes through the passes a judge runs: the guesses carried in each pass's
// input, the judge's messages appended pass by pass, and no next pass beside the
// test's verdict.
TEST_F(Interactive, GuessPassesThroughItsPasses) {
  struct Case {
    const char* name;
    const char* team;
    std::size_t passes;
    int lastExit;
    const char* lastLine;
  };
  for (const Case& test :
       {Case{"right", TEAM_GUESS_PASSES_RIGHT, 9, 42, "accepted: guessed in 9 passes\n"},
        Case{"wrong", TEAM_GUESS_PASSES_WRONG, 30, 43,
             "wrong answer: output line 1, column 1, token 1: guess 30 is wrong, and the last "
             "allowed\n"}}) {
    SCOPED_TRACE(test.name);
    ScratchDirectory fresh;
    JudgeCall judge = call(GUESS_PASSES, {test.team}, "1000 0\n", "700\n");
    judge.interactive = false;
    judge.passLimit = 30;
    judge.feedbackDirectory = fresh.path();
    const JudgeReport report = runJudge(judge);
    ASSERT_EQ(report.passes.size(), test.passes);
    EXPECT_EQ(report.passes.back().validator.exitCode, test.lastExit);
    EXPECT_FALSE(report.passes.back().feedback.nextPass.present);
    const std::string& messages = report.passes.back().feedback.judgeMessage.content;
    EXPECT_EQ(messages.substr(0, 25), "accepted: guess 1: 500 >\n");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'),
              static_cast<long>(test.passes));
    EXPECT_EQ(messages.substr(messages.size() - std::string(test.lastLine).size()),
              test.lastLine);
  }
}

}  // namespace
}  // namespace check::testing
