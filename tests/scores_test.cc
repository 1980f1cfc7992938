// Scores: what every way of ending a check writes, under the classic protocol and
// under the ICPC protocol for each way a body may declare it scores.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// The ICPC protocol's verdict: exit code, judgemessage.txt (also the line on standard
// error), score.txt and score_multiplier.txt ("" when absent).
struct IcpcScore {
  int exitCode;
  std::string judgeMessage;
  std::string score;
  std::string multiplier;
};

struct ScoreCase {
  const char* name;
  std::string request;  // the score driver's input line
  std::string output;
  int classicExitCode;
  std::string classicConsole;
  IcpcScore none;        // Scoring::none
  IcpcScore score;       // Scoring::score
  IcpcScore multiplier;  // Scoring::multiplier
};

void PrintTo(const ScoreCase& c, std::ostream* stream) { *stream << c.name; }
std::string caseName(const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; }

const std::string scored = "accepted: scored\n";
const std::string graded(int k) {
  return "partially correct, grade " + std::to_string(k) + ": graded\n";
}
const std::string judgeError(const std::string& why) { return "judge error: " + why + "\n"; }

// clang-format off
const ScoreCase scoreCases[] = {
    {"FullMarks", "ok\n", "", 0, "ok  \r\n",
     {42, "", "", ""}, {42, "", "100\n", ""}, {42, "", "", "1\n"}},
    {"Grade", "grade 40\n", "", 46, "PC40 Частично верный ответ graded \r\n",
     {42, graded(40), "40\n", ""}, {42, graded(40), "40\n", ""}, {42, graded(40), "", "0.4\n"}},
    {"GradeZero", "grade 0\n", "", 6, "PC Частично верный ответ graded \r\n",
     {42, graded(0), "0\n", ""}, {42, graded(0), "0\n", ""}, {42, graded(0), "", "0\n"}},
    {"GradePastFullMarks", "grade 120\n", "", 126, "PC120 Частично верный ответ graded \r\n",
     {42, graded(120), "120\n", ""}, {42, graded(120), "120\n", ""},
     {5, judgeError("a grade past 100 cannot be a score multiplier: 120"), "", ""}},
    {"Points", "score 2.50\n", "", 5,
     "ОШИБКА a score in points cannot be given under this protocol: 2.5 \r\n",
     {42, scored, "2.5\n", ""}, {42, scored, "2.5\n", ""},
     {5, judgeError("a score in points where the body scores by multiplier: 2.5"), "", ""}},
    {"Multiplier", "multiplier 0.75\n", "", 81, "PC75 Частично верный ответ scored \r\n",
     {42, scored, "", "0.75\n"}, {42, scored, "75\n", ""}, {42, scored, "", "0.75\n"}},
    {"WholeMultiplier", "multiplier 1e0\n", "", 0, "ok scored \r\n",
     {42, scored, "", "1\n"}, {42, scored, "100\n", ""}, {42, scored, "", "1\n"}},
    {"ZeroMultiplier", "multiplier 0\n", "", 6, "PC Частично верный ответ scored \r\n",
     {42, scored, "", "0\n"}, {42, scored, "0\n", ""}, {42, scored, "", "0\n"}},
    {"FineMultiplier", "multiplier 0.333\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "0.333 \r\n",
     {42, scored, "", "0.333\n"}, {42, scored, "33.3\n", ""}, {42, scored, "", "0.333\n"}},
    {"MultiplierPastOne", "multiplier 1.5\n", "", 5,
     "ОШИБКА a score multiplier must be in [0, 1]: 1.5 \r\n",
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""},
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""},
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""}},
    {"NegativePoints", "score -1\n", "", 5, "ОШИБКА a score cannot be negative: -1 \r\n",
     {5, judgeError("a score cannot be negative: -1"), "", ""},
     {5, judgeError("a score cannot be negative: -1"), "", ""},
     {5, judgeError("a score cannot be negative: -1"), "", ""}},
    {"WrongAnswer", "wa\n", "", 1, "WA Неверный ответ wrong \r\n",
     {43, "wrong answer: wrong\n", "", ""}, {43, "wrong answer: wrong\n", "", ""},
     {43, "wrong answer: wrong\n", "", ""}},
    // An accept that the end rule turns into a wrong format carries no score.
    {"ScoreWithOutputLeft", "multiplier 0.5\n", "extra", 2,
     "PE Неверный формат вывода output line 1, column 1, token 1: expected the end of the "
     "output, found \"extra\" \r\n",
     {43, "wrong output format: output line 1, column 1, token 1: expected the end of the output, "
          "found \"extra\"\n", "", ""},
     {43, "wrong output format: output line 1, column 1, token 1: expected the end of the output, "
          "found \"extra\"\n", "", ""},
     {43, "wrong output format: output line 1, column 1, token 1: expected the end of the output, "
          "found \"extra\"\n", "", ""}},
};
// clang-format on

class Scores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(Scores, UnderTheClassicProtocol) {
  const ScoreCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  writeFile(scratch.file("ans"), "");
  const ProgramRun run =
      runProgram({SCORE_DRIVER, {"score", "in", "out", "ans"}, scratch.path(), {}});
  EXPECT_EQ(run.exitCode, c.classicExitCode);
  EXPECT_EQ(run.standardError, c.classicConsole);
}

void expectIcpc(const char* program, const ScoreCase& c, const IcpcScore& expected) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  writeFile(scratch.file("ans"), "");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  // What an earlier run left is never shown.
  writeFile(scratch.file("feedback/score.txt"), "99\n");
  writeFile(scratch.file("feedback/score_multiplier.txt"), "0.99\n");
  const ProgramRun run = runProgram({.program = program,
                                     .arguments = {"score", "in", "ans", "feedback"},
                                     .workingDirectory = scratch.path(),
                                     .standardInputFile = "out"});
  EXPECT_EQ(run.exitCode, expected.exitCode);
  EXPECT_EQ(run.standardError, expected.judgeMessage.empty() ? "accepted\n" : expected.judgeMessage);
  std::string judgeMessage, score, multiplier;
  readFile(scratch.file("feedback/judgemessage.txt"), judgeMessage);
  readFile(scratch.file("feedback/score.txt"), score);
  readFile(scratch.file("feedback/score_multiplier.txt"), multiplier);
  EXPECT_EQ(judgeMessage, expected.judgeMessage);
  EXPECT_EQ(score, expected.score);
  EXPECT_EQ(multiplier, expected.multiplier);
}

TEST_P(Scores, ScoringNone) { expectIcpc(SCORE_DRIVER_NONE, GetParam(), GetParam().none); }
TEST_P(Scores, ScoringScore) { expectIcpc(SCORE_DRIVER_SCORE, GetParam(), GetParam().score); }
TEST_P(Scores, ScoringMultiplier) {
  expectIcpc(SCORE_DRIVER_MULTIPLIER, GetParam(), GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scores, ::testing::ValuesIn(scoreCases), caseName);

// The team's message: written for a verdict of the team's, never for a failed check;
// a stale one never shown.
TEST(TeamMessage, OnlyAsTheBodyGivesIt) {
  struct Case {
    std::string request;
    int exitCode;
    std::string teamMessage;
  };
  for (const Case& c : {Case{"ok team well done\n", 42, "well done\n"},
                        Case{"wa team try \x01 again\n", 43, "try \xE2\x98\xBA again\n"},
                        Case{"fail team never shown\n", 5, ""}, Case{"ok\n", 42, ""}}) {
    ScratchDirectory scratch;
    writeFile(scratch.file("in"), c.request);
    writeFile(scratch.file("out"), "");
    writeFile(scratch.file("ans"), "");
    ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
    writeFile(scratch.file("feedback/teammessage.txt"), "earlier\n");
    const ProgramRun run = runProgram({.program = SCORE_DRIVER_NONE,
                                       .arguments = {"score", "in", "ans", "feedback"},
                                       .workingDirectory = scratch.path(),
                                       .standardInputFile = "out"});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.request;
    std::string teamMessage;
    readFile(scratch.file("feedback/teammessage.txt"), teamMessage);
    EXPECT_EQ(teamMessage, c.teamMessage) << c.request;
  }
}

}  // namespace
}  // namespace check::testing
