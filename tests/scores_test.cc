// Scores: what every way of ending a check writes, under the classic protocol, under
// the ICPC protocol for each way a body may declare it scores, and under the CMS
// checker protocol, where every accept is a share of the test's points.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/cms_report.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// The ICPC protocol's verdict: exit code, judgemessage.txt, score.txt and
// score_multiplier.txt ("" when absent).
struct IcpcScore {
  // In the table 42 goes with an accept, partial grades and a zero multiplier included, 43 with a
  // rejection and 5 with a failed check.
  int exitCode;
  // The whole text of the file, newline included; a plain accept such as `ok` leaves it empty.
  std::string judgeMessage;
  std::string score;
  // No row expects both this and a score: a result is written in points or as a multiplier, never
  // as the two together.
  std::string multiplier;
};

// One request with what five builds of the score driver make of it. The table fills the members by
// position, so a member added or moved here must be added or moved in the rows too.
struct ScoreCase {
  // Also ends the test's name, so it must be unique and hold only characters that googletest
  // allows there.
  const char* name;
  std::string request;  // the score driver's input line
  // Empty wherever the verdict itself is under test, because the driver demands the end of the
  // output before it gives any of these verdicts.
  std::string output;
  // A partial result ends with 6 plus its per cent: grade 40 gives 46, multiplier 0.75 gives 81
  // and grade 0 gives 6. A full multiplier ends with 0 instead, as `ok` does.
  int classicExitCode;
  // Compared byte for byte. A blank stands on both sides of the message, so an accept without one
  // shows two blanks after `ok`.
  std::string classicConsole;
  IcpcScore none;        // Scoring::none
  IcpcScore score;       // Scoring::score
  IcpcScore multiplier;  // Scoring::multiplier
  CmsDelivered cms;      // the CMS checker protocol, whatever the body declares
};

// googletest finds this by argument type, so it must stay in the namespace of ScoreCase; without
// it a failure would print the struct as raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* stream) { *stream << c.name; }
std::string caseName(const ::testing::TestParamInfo<ScoreCase>& info) { return info.param.name; }

// The strings and helpers from here on must stand above scoreCases: objects in one source file are
// initialised in order, and the table's rows copy these strings while it is being built.
const std::string scored = "accepted: scored\n";
// Only the judge's line under the ICPC protocol, so graded(40) is "partially correct, grade 40:
// graded" and a newline. The closing word is the fixed message that the driver passes with a
// grade.
const std::string graded(int k) {
  return "partially correct, grade " + std::to_string(k) + ": graded\n";
}
// Goes with exit code 5. The reason is passed in because it can differ by protocol: points are
// refused in other words where the body scores by multiplier than under the classic protocol.
const std::string judgeError(const std::string& why) { return "judge error: " + why + "\n"; }
// The message is given without the newline that `scored` carries. The word follows the outcome:
// "success" for 1.0, "wrong" for 0.0 and "partial" for anything between, even 1e-40.
CmsDelivered cmsScoredAs(const std::string& outcome, const std::string& word) {
  return cmsScored(outcome, word, "accepted: scored");
}
// The outcome is the grade over 100, so grade 40 goes with "0.4". Nothing here derives one from
// the other; a row has to give both in agreement.
CmsDelivered cmsGraded(const std::string& outcome, const std::string& word, int k) {
  return cmsScored(outcome, word, "partially correct, grade " + std::to_string(k) + ": graded");
}
const std::string extraLeft =
    "output line 1, column 1, token 1: expected the end of the output, found \"extra\"";
// Takes the fraction as the message shows it, such as "6 of 5". Both ends are allowed, so 5 of 5
// and 0 of 5 are scored, while 0 of 0 fails on its total.
std::string fractionFault(const std::string& fraction) {
  return "a score fraction must be right of total with 0 <= right <= total and total > 0: " +
         fraction;
}

// clang-format off
const ScoreCase scoreCases[] = {
    {"FullMarks", "ok\n", "", 0, "ok  \r\n",
     {42, "", "", ""}, {42, "", "100\n", ""}, {42, "", "", "1\n"},
     cmsScored("1.0", "success", "accepted")},
    {"Grade", "grade 40\n", "", 46, "PC40 Частично верный ответ graded \r\n",
     {42, graded(40), "40\n", ""}, {42, graded(40), "40\n", ""}, {42, graded(40), "", "0.4\n"},
     cmsGraded("0.4", "partial", 40)},
    {"GradeZero", "grade 0\n", "", 6, "PC Частично верный ответ graded \r\n",
     {42, graded(0), "0\n", ""}, {42, graded(0), "0\n", ""}, {42, graded(0), "", "0\n"},
     cmsGraded("0.0", "wrong", 0)},
    {"GradePastFullMarks", "grade 120\n", "", 126, "PC120 Частично верный ответ graded \r\n",
     {42, graded(120), "120\n", ""}, {42, graded(120), "120\n", ""},
     {5, judgeError("a grade past 100 cannot be a score multiplier: 120"), "", ""},
     cmsFailed("a grade past 100 cannot be a score multiplier: 120")},
    {"Points", "score 2.50\n", "", 5,
     "ОШИБКА a score in points cannot be given under this protocol: 2.5 \r\n",
     {42, scored, "2.5\n", ""}, {42, scored, "2.5\n", ""},
     {5, judgeError("a score in points where the body scores by multiplier: 2.5"), "", ""},
     cmsFailed("a score in points cannot be given under this protocol: 2.5")},
    {"Multiplier", "multiplier 0.75\n", "", 81, "PC75 Частично верный ответ scored \r\n",
     {42, scored, "", "0.75\n"}, {42, scored, "75\n", ""}, {42, scored, "", "0.75\n"},
     cmsScoredAs("0.75", "partial")},
    {"WholeMultiplier", "multiplier 1e0\n", "", 0, "ok scored \r\n",
     {42, scored, "", "1\n"}, {42, scored, "100\n", ""}, {42, scored, "", "1\n"},
     cmsScoredAs("1.0", "success")},
    {"ZeroMultiplier", "multiplier 0\n", "", 6, "PC Частично верный ответ scored \r\n",
     {42, scored, "", "0\n"}, {42, scored, "0\n", ""}, {42, scored, "", "0\n"},
     cmsScoredAs("0.0", "wrong")},
    {"FineMultiplier", "multiplier 0.333\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "0.333 \r\n",
     {42, scored, "", "0.333\n"}, {42, scored, "33.3\n", ""}, {42, scored, "", "0.333\n"},
     cmsScoredAs("0.333", "partial")},
    // A share finer than any per cent is written with every digit.
    {"TinyMultiplier", "multiplier 1e-40\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "1e-40 \r\n",
     {42, scored, "", "1e-40\n"}, {42, scored, "1e-38\n", ""}, {42, scored, "", "1e-40\n"},
     cmsScoredAs("1e-40", "partial")},
    // A fraction k of n is the multiplier k / n, exact where it ends, else to 100
    // significant digits; it is delivered as a multiplier is.
    {"FractionThatEnds", "fraction 7 8\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "0.875 \r\n",
     {42, scored, "", "0.875\n"}, {42, scored, "87.5\n", ""}, {42, scored, "", "0.875\n"},
     cmsScoredAs("0.875", "partial")},
    {"FractionOfWholePercent", "fraction 3 4\n", "", 81, "PC75 Частично верный ответ scored \r\n",
     {42, scored, "", "0.75\n"}, {42, scored, "75\n", ""}, {42, scored, "", "0.75\n"},
     cmsScoredAs("0.75", "partial")},
    {"FractionThatRepeats", "fraction 2 3\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "0.6666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667 \r\n",
     {42, scored, "", "0.6666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667\n"}, {42, scored, "66.66666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667\n", ""},
     {42, scored, "", "0.6666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667\n"}, cmsScoredAs("0.6666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666666667", "partial")},
    // Near 2^63, where ten times a remainder would not fit 64 bits.
    {"FractionOfLargeCounts", "fraction 9223372036854775806 9223372036854775807\n", "", 5,
     "ОШИБКА a score multiplier that is no whole per cent cannot be given under this protocol: "
     "0.9999999999999999998915797827514495565874997764047829537764600360988715814000520614171834442264184363 \r\n",
     {42, scored, "", "0.9999999999999999998915797827514495565874997764047829537764600360988715814000520614171834442264184363\n"},
     {42, scored, "99.99999999999999998915797827514495565874997764047829537764600360988715814000520614171834442264184363\n", ""},
     {42, scored, "", "0.9999999999999999998915797827514495565874997764047829537764600360988715814000520614171834442264184363\n"},
     cmsScoredAs("0.9999999999999999998915797827514495565874997764047829537764600360988715814000520614171834442264184363", "partial")},
    {"FractionAllRight", "fraction 5 5\n", "", 0, "ok scored \r\n",
     {42, scored, "", "1\n"}, {42, scored, "100\n", ""}, {42, scored, "", "1\n"},
     cmsScoredAs("1.0", "success")},
    {"FractionNoneRight", "fraction 0 5\n", "", 6, "PC Частично верный ответ scored \r\n",
     {42, scored, "", "0\n"}, {42, scored, "0\n", ""}, {42, scored, "", "0\n"},
     cmsScoredAs("0.0", "wrong")},
    {"FractionPastTheTotal", "fraction 6 5\n", "", 5,
     "ОШИБКА " + fractionFault("6 of 5") + " \r\n",
     {5, judgeError(fractionFault("6 of 5")), "", ""}, {5, judgeError(fractionFault("6 of 5")), "", ""},
     {5, judgeError(fractionFault("6 of 5")), "", ""}, cmsFailed(fractionFault("6 of 5"))},
    {"FractionOfNothing", "fraction 0 0\n", "", 5,
     "ОШИБКА " + fractionFault("0 of 0") + " \r\n",
     {5, judgeError(fractionFault("0 of 0")), "", ""}, {5, judgeError(fractionFault("0 of 0")), "", ""},
     {5, judgeError(fractionFault("0 of 0")), "", ""}, cmsFailed(fractionFault("0 of 0"))},
    {"MultiplierPastOne", "multiplier 1.5\n", "", 5,
     "ОШИБКА a score multiplier must be in [0, 1]: 1.5 \r\n",
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""},
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""},
     {5, judgeError("a score multiplier must be in [0, 1]: 1.5"), "", ""},
     cmsFailed("a score multiplier must be in [0, 1]: 1.5")},
    {"NegativePoints", "score -1\n", "", 5, "ОШИБКА a score cannot be negative: -1 \r\n",
     {5, judgeError("a score cannot be negative: -1"), "", ""},
     {5, judgeError("a score cannot be negative: -1"), "", ""},
     {5, judgeError("a score cannot be negative: -1"), "", ""},
     cmsFailed("a score cannot be negative: -1")},
    {"WrongAnswer", "wa\n", "", 1, "WA Неверный ответ wrong \r\n",
     {43, "wrong answer: wrong\n", "", ""}, {43, "wrong answer: wrong\n", "", ""},
     {43, "wrong answer: wrong\n", "", ""}, cmsScored("0.0", "wrong", "wrong answer: wrong")},
    // An accept that the end rule turns into a wrong format carries no score.
    {"ScoreWithOutputLeft", "multiplier 0.5\n", "extra", 2,
     "PE Неверный формат вывода " + extraLeft + " \r\n",
     {43, "wrong output format: " + extraLeft + "\n", "", ""},
     {43, "wrong output format: " + extraLeft + "\n", "", ""},
     {43, "wrong output format: " + extraLeft + "\n", "", ""},
     cmsScored("0.0", "wrong", "wrong output format: " + extraLeft)},
};
// clang-format on

class Scores : public ::testing::TestWithParam<ScoreCase> {};

// Runs `program` with the files in, out and ans (empty) of `c`, named by `arguments`.
ProgramRun runOnFiles(const char* program, const ScoreCase& c,
                      const std::vector<std::string>& arguments) {
  // The result is built before this directory goes out of scope, so the files are there for the
  // whole run.
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  // The driver's body reads only the input and the output, so the answer's content plays no part;
  // the file is there to be named.
  writeFile(scratch.file("ans"), "");
  // The names in `arguments` are relative, so the program has to run inside the scratch directory
  // to find them.
  return runProgram({program, arguments, scratch.path(), {}});
}

// SCORE_DRIVER has to be the build with neither SCORING nor CMS_PROTOCOL defined. The output is
// named before the answer here, the reverse of the CMS order.
TEST_P(Scores, UnderTheClassicProtocol) {
  const ScoreCase& c = GetParam();
  const ProgramRun run = runOnFiles(SCORE_DRIVER, c, {"score", "in", "out", "ans"});
  EXPECT_EQ(run.exitCode, c.classicExitCode);
  EXPECT_EQ(run.standardError, c.classicConsole);
}

// Runs one ICPC build, which gets the output on standard input and a directory to write its
// results in. It does not go through runOnFiles, because the result files must be read while the
// scratch directory still exists.
void expectIcpc(const char* program, const ScoreCase& c, const IcpcScore& expected) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  writeFile(scratch.file("ans"), "");
  // The directory must exist before the stale files can be put in it. ASSERT_EQ returns from the
  // function it stands in, which is why this one returns void.
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  // What an earlier run left is never shown.
  writeFile(scratch.file("feedback/score.txt"), "99\n");
  // Both score files are planted because a run fills at most one. `multiplier 0.75` under
  // Scoring::none must replace this 0.99 with 0.75 and also make the 99 in score.txt disappear.
  writeFile(scratch.file("feedback/score_multiplier.txt"), "0.99\n");
  const ProgramRun run = runProgram({.program = program,
                                     .arguments = {"score", "in", "ans", "feedback"},
                                     .workingDirectory = scratch.path(),
                                     .standardInputFile = "out"});
  EXPECT_EQ(run.exitCode, expected.exitCode);
  EXPECT_EQ(run.standardError, "");  // no terminal: the line is judgemessage.txt's alone
  // What readFile returns is not checked, so these start empty and a missing file counts the same
  // as an empty one.
  std::string judgeMessage, score, multiplier;
  readFile(scratch.file("feedback/judgemessage.txt"), judgeMessage);
  readFile(scratch.file("feedback/score.txt"), score);
  readFile(scratch.file("feedback/score_multiplier.txt"), multiplier);
  EXPECT_EQ(judgeMessage, expected.judgeMessage);
  // Scores are compared as text, so their form counts too: a request for 2.50 must come out as
  // 2.5, and 1e0 as 1.
  EXPECT_EQ(score, expected.score);
  EXPECT_EQ(multiplier, expected.multiplier);
}

// With no scoring declared, a result keeps the form the body gave it: points go to score.txt, a
// multiplier to score_multiplier.txt, and a grade is written as points. The program and the column
// of the table must be changed together.
TEST_P(Scores, ScoringNone) { expectIcpc(SCORE_DRIVER_NONE, GetParam(), GetParam().none); }
// Here a multiplier is turned into points out of 100, digit for digit: 0.333 becomes 33.3 and
// 1e-40 becomes 1e-38.
TEST_P(Scores, ScoringScore) { expectIcpc(SCORE_DRIVER_SCORE, GetParam(), GetParam().score); }
// The other way round, grade 40 becomes 0.4. What has no place in [0, 1] fails the check with exit
// code 5: grade 120, or any score in points.
TEST_P(Scores, ScoringMultiplier) {
  expectIcpc(SCORE_DRIVER_MULTIPLIER, GetParam(), GetParam().multiplier);
}

// The outcome is read from standard output and the messages from standard error. A grade of 120
// and a score in points fail here as well.
TEST_P(Scores, UnderTheCmsProtocol) {
  const ScoreCase& c = GetParam();
  const ProgramRun run = runOnFiles(SCORE_DRIVER_CMS, c, {"score", "in", "ans", "out"});
  EXPECT_EQ(run.exitCode, c.cms.exitCode);
  EXPECT_EQ(run.standardOutput, c.cms.outcome);
  EXPECT_EQ(run.standardError, c.cms.standardError);
  // Judges what the program really printed, apart from the comparison with the expected text.
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

// Each row runs once under each TEST_P above, so a new row adds five tests and needs its
// expectations for all five builds.
INSTANTIATE_TEST_SUITE_P(Cases, Scores, ::testing::ValuesIn(scoreCases), caseName);

// The team's message: under the ICPC protocol written for a verdict of the team's,
// never for a failed check, a stale one never shown; under the CMS protocol the
// contestant's line in place of CMS's own words, escaped as every line there. It goes
// with the body's own verdict: an accept that the framework's end rules turn into a
// rejection carries none.
TEST(TeamMessage, OnlyAsTheBodyGivesIt) {
  struct Case {
    std::string request;
    std::string output;
    // The exit code under the ICPC protocol; the one for CMS is inside `cms`.
    int exitCode;
    // Empty means that nothing may be left to read, not even the line planted before the run.
    std::string teamMessage;
    // Where a message is delivered, it is the first line of standard error and the verdict follows
    // on the ADMIN_MESSAGE line.
    CmsDelivered cms;
  };
  // For `unread` with "1" in the output: the body accepts without looking, and the end rule then
  // rejects. With an empty output the same request is accepted and keeps its message.
  const std::string blanksLeft = "wrong output format: more than blanks left in the output";
  // In "1 2" the body reads the token at column 1, so the one left over is token 2 at column 3.
  const std::string tokenLeft =
      "wrong output format: output line 1, column 3, token 2: expected the end of the output, "
      "found \"2\"";
  // The blanks after the hex escapes matter: an escape takes in all hex digits that follow it, so
  // "\xBA again" without its blank would swallow the first letter of the word.
  const Case cases[] = {
      {"ok team well done\n",
       "",
       42,
       "well done\n",
       {0, "1.0\n", "well done\nADMIN_MESSAGE: accepted\n"}},
      {"wa team try \x01 again\n",
       "",
       43,
       "try \xE2\x98\xBA again\n",
       {0, "0.0\n", "try \xE2\x98\xBA again\nADMIN_MESSAGE: wrong answer: wrong\n"}},
      {"multiplier 0.5 team \xC2\xB1 half \x14\n",
       "",
       42,
       "\xC2\xB1 half \xC2\xB6\n",
       {0, "0.5\n", "\\xC2\\xB1 half \\x14\nADMIN_MESSAGE: accepted: scored\n"}},
      {"fail team never shown\n", "", 5, "", cmsFailed("failed")},
      {"ok\n", "", 42, "", cmsScored("1.0", "success", "accepted")},
      {"unread team well done\n", "", 42, "well done\n",
       {0, "1.0\n", "well done\nADMIN_MESSAGE: accepted\n"}},
      {"unread team well done\n", "1\n", 43, "", cmsScored("0.0", "wrong", blanksLeft)},
      {"onetoken team well done\n", "1 2\n", 43, "", cmsScored("0.0", "wrong", tokenLeft)},
  };
  // The same files serve two runs, first the ICPC build and then the CMS one.
  for (const Case& c : cases) {
    // All cases share one test, so this names the request and output of the one that failed.
    SCOPED_TRACE(c.request + " on " + c.output);
    ScratchDirectory scratch;
    writeFile(scratch.file("in"), c.request);
    writeFile(scratch.file("out"), c.output);
    writeFile(scratch.file("ans"), "");
    // A failure here ends the whole test and skips the remaining cases, whereas the EXPECT checks
    // below let the loop go on.
    ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
    // Gives the cases that expect no message something to clear: a run that left the file alone
    // would show "earlier".
    writeFile(scratch.file("feedback/teammessage.txt"), "earlier\n");
    // One ICPC build is enough, since only the exit code and the message are looked at; the
    // multiplier in the third case is accepted by it and its score file is not read.
    const ProgramRun run = runProgram({.program = SCORE_DRIVER_NONE,
                                       .arguments = {"score", "in", "ans", "feedback"},
                                       .workingDirectory = scratch.path(),
                                       .standardInputFile = "out"});
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Declared inside the loop so that a missing file cannot show the message of the case before.
    std::string teamMessage;
    readFile(scratch.file("feedback/teammessage.txt"), teamMessage);
    EXPECT_EQ(teamMessage, c.teamMessage);

    // The output is a named argument here, after the answer, and not standard input. The feedback
    // directory of the first run is still there but is not passed.
    const ProgramRun cms =
        runProgram({SCORE_DRIVER_CMS, {"score", "in", "ans", "out"}, scratch.path(), {}});
    EXPECT_EQ(cms.exitCode, c.cms.exitCode);
    EXPECT_EQ(cms.standardOutput, c.cms.outcome);
    EXPECT_EQ(cms.standardError, c.cms.standardError);
    EXPECT_TRUE(cmsAcceptsMessages(cms.standardError));
  }
}

}  // namespace
}  // namespace check::testing
