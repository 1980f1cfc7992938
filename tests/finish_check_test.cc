// Every way a check can finish, through a body that asks for each result number.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/cms_report.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// One request with what it must lead to under every protocol. Each TEST_P of FinishCheck runs the
// same row in its own way, so a change in how a verdict is delivered has to be entered in all the
// columns it touches.
struct FinishCase {
  const char* name;
  std::string request;  // result number, space, comment
  // Matters when the request accepts: blanks may be left, as " \t\r\n" in the row Ok, but "\n x"
  // in OkWithOutputLeft turns result 0 into a wrong format and drops the comment.
  std::string output;   // what is left in the output
  int exitCode;
  std::string console;
  // 0 when the verdict was delivered in the file, whatever the verdict is; 5 when the check itself
  // failed.
  int resultFileExitCode;  // with a result file named
  std::string resultFile;  // its contents in UTF-8; empty: none is written
  // Under the ICPC protocol: the exit code, judgemessage.txt and score.txt (empty:
  // none is left).
  int icpcExitCode;
  std::string judgeMessage;
  std::string score;
  // Under the CMS checker protocol: the exit code, the outcome and standard error.
  CmsDelivered cms;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* stream) { *stream << c.name; }
// GoogleTest makes the test's name from this, so a row's name must be unique in its suite and hold
// only letters, digits and underscores.
std::string caseName(const ::testing::TestParamInfo<FinishCase>& info) { return info.param.name; }

class FinishCheck : public ::testing::TestWithParam<FinishCase> {};

// Runs the classic driver on the row's request and output. The scratch directory belongs to the
// caller, so a result file can still be read after the return. No file "ans" is written here,
// though the arguments name one.
ProgramRun finish(const ScratchDirectory& scratch, const FinishCase& c, bool withResultFile) {
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  std::vector<std::string> arguments = {"finish", "in", "out", "ans"};
  // The extra argument alone moves the report from standard error to the file "res".
  if (withResultFile) arguments.push_back("res");
  return runProgram({FINISH_DRIVER, arguments, scratch.path(), {}});
}

// With no result file the exit code carries the verdict itself and the report is one line on
// standard error, compared here as UTF-8. Standard output has to stay empty.
TEST_P(FinishCheck, OnTheConsole) {
  const FinishCase& c = GetParam();
  ScratchDirectory scratch;
  const ProgramRun run = finish(scratch, c, false);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.standardError, c.console);
  EXPECT_EQ(run.standardOutput, "");
}

// Under the ICPC protocol, with the feedback an earlier run left in the directory.
TEST_P(FinishCheck, AsAnIcpcValidator) {
  const FinishCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  writeFile(scratch.file("ans"), "");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  // Both files are planted so that leftovers show. A wrong answer expects an empty score, so a
  // score.txt still holding "99" would fail the row, and judgemessage.txt must be replaced, not
  // appended to.
  writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
  writeFile(scratch.file("feedback/score.txt"), "99");
  const ProgramRun run = runProgram({.program = FINISH_DRIVER_ICPC,
                                     .arguments = {"finish", "in", "ans", "feedback"},
                                     .workingDirectory = scratch.path(),
                                     .standardInputFile = "out"});
  EXPECT_EQ(run.exitCode, c.icpcExitCode);
  // Standard error is no terminal, and judgemessage.txt was written: nothing there.
  EXPECT_EQ(run.standardError, "");
  std::string judgeMessage;
  std::string score;
  // The results of the two reads are not checked: a file that is gone has to leave its string
  // empty, which is how a row says that no score is left.
  readFile(scratch.file("feedback/judgemessage.txt"), judgeMessage);
  readFile(scratch.file("feedback/score.txt"), score);
  EXPECT_EQ(judgeMessage, c.judgeMessage);
  EXPECT_EQ(score, c.score);
}

// The outcome goes to standard output and the messages to standard error. A verdict and a failed
// check are told apart by the row's CmsDelivered, built by cmsScored or cmsFailed.
TEST_P(FinishCheck, AsACmsChecker) {
  const FinishCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), c.output);
  writeFile(scratch.file("ans"), "");
  // The answer comes before the output here, while the classic driver takes "in", "out", "ans".
  // Swapping them would make the empty answer file the checked output, and OkWithOutputLeft would
  // no longer find anything left over.
  const ProgramRun run = runProgram({.program = FINISH_DRIVER_CMS,
                                     .arguments = {"finish", "in", "ans", "out"},
                                     .workingDirectory = scratch.path()});
  EXPECT_EQ(run.exitCode, c.cms.exitCode);
  EXPECT_EQ(run.standardOutput, c.cms.outcome);
  EXPECT_EQ(run.standardError, c.cms.standardError);
  // Checked apart from the exact text, so that a row whose expected messages break the format
  // fails too, even when the driver prints just what the row says.
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

TEST_P(FinishCheck, WithAResultFile) {
  const FinishCase& c = GetParam();
  ScratchDirectory scratch;
  // The old contents tell the two outcomes apart: a delivered verdict replaces them, and a failed
  // check must not touch them.
  writeFile(scratch.file("res"), "earlier");
  const ProgramRun run = finish(scratch, c, true);
  EXPECT_EQ(run.exitCode, c.resultFileExitCode);
  EXPECT_EQ(run.standardOutput, "");
  std::string result;
  ASSERT_TRUE(readFile(scratch.file("res"), result));
  // An empty expectation marks a check that fails, as for result 3 or grade 122.
  if (c.resultFile.empty()) {
    // A failed check goes to the console and leaves the result file as it was.
    EXPECT_EQ(run.standardError, c.console);
    EXPECT_EQ(result, "earlier");
  } else {
    // Once the verdict is in the file, the console stays silent.
    EXPECT_EQ(run.standardError, "");
    // Rows keep their text in UTF-8 so that they can be read here; the file holds code page 866,
    // so the expectation is converted just before comparing.
    EXPECT_EQ(result, toCp866(c.resultFile));
  }
}

// Builds the expected contents still in UTF-8; the tests convert them. The number is the signed
// result number, not the exit code: the row NegativeGrade passes "-1" although its console run
// exits with 255.
std::string resultFile(const std::string& number, const std::string& description,
                       const std::string& comment) {
  return resultFileBytes(std::stoi(number), description, comment);
}

// Starts with a space because it follows "PC" directly for grade 0 and "PC" with the grade for the
// others, as in "PC7" + partial.
const std::string partial = " Частично верный ответ";
// The space before the line end belongs to the console format: it follows the comment even when
// the comment is empty, which is why other rows end in two spaces.
const std::string badNumber = "ОШИБКА Неверный код результата проверки \r\n";
const std::string badNumberMessage = "judge error: invalid result number\n";
// A prefix: the rows append the verdict line that the grade would have had, such as "partially
// correct, grade -7".
const std::string negativeGrade = "judge error: a negative grade cannot be a score: ";
// The failure on the classic console, for a grade that finishWithGrade cannot turn into a result
// number. The ICPC wording is in gradeOutOfRangeMessage.
std::string gradeOutOfRange(const std::string& grade) {
  return "ОШИБКА Оценка вне допустимых пределов: " + grade + " \r\n";
}
std::string gradeOutOfRangeMessage(const std::string& grade) {
  return "judge error: grade out of range: " + grade + "\n";
}
// CMS takes a grade as a share of 100, so a larger one fails the check there, while ICPC still
// accepts it: grade 101 exits with 42 and leaves "101" in score.txt.
CmsDelivered cmsPastFull(const std::string& grade) {
  return cmsFailed("a grade past 100 cannot be a score multiplier: " + grade);
}

// A grade is its result number less 6: 6 is grade 0, 13 is grade 7, 127 is grade 121 and -128 is
// grade -134, the two ends of a signed byte. The console exit code is the low eight bits, so -1
// leaves as 255 and -128 as 128. Grade 122 would need 128 and is refused; grade 250 would need
// 256, whose low byte is 0, an accept; grade -1 would need 5, a failed check. Rows on both sides
// of each edge hold these limits in place.
INSTANTIATE_TEST_SUITE_P(
    ResultNumbers, FinishCheck,
    ::testing::Values(
        FinishCase{"Ok", "0 ignored", " \t\r\n", 0, "ok ignored \r\n", 0,
                   resultFile("0", "ok", "ignored"), 42, "accepted: ignored\n", "",
                   cmsScored("1.0", "success", "accepted: ignored")},
        FinishCase{
            "OkWithOutputLeft", "0 dropped", "\n x", 2,
            "PE Неверный формат вывода Лишняя информация в выходном файле \r\n", 0,
            resultFile("2", "PE Неверный формат вывода", "Лишняя информация в выходном файле"), 43,
            "wrong output format: more than blanks left in the output\n", "",
            cmsScored("0.0", "wrong", "wrong output format: more than blanks left in the output")},
        FinishCase{"WrongAnswer", "1 a", "x", 1, "WA Неверный ответ a \r\n", 0,
                   resultFile("1", "WA Неверный ответ", "a"), 43, "wrong answer: a\n", "",
                   cmsScored("0.0", "wrong", "wrong answer: a")},
        FinishCase{"WrongFormat", "2 b", "x", 2, "PE Неверный формат вывода b \r\n", 0,
                   resultFile("2", "PE Неверный формат вывода", "b"), 43,
                   "wrong output format: b\n", "",
                   cmsScored("0.0", "wrong", "wrong output format: b")},
        FinishCase{"Three", "3 dropped", "", 5, badNumber, 5, "", 5, badNumberMessage, "",
                   cmsFailed("invalid result number")},
        FinishCase{"Four", "4 dropped", "", 5, badNumber, 5, "", 5, badNumberMessage, "",
                   cmsFailed("invalid result number")},
        FinishCase{"CheckFailed", "5 why", "", 5, "ОШИБКА why \r\n", 5, "", 5, "judge error: why\n",
                   "", cmsFailed("why")},
        FinishCase{"PartialGradeZero", "6 c", "x", 6, "PC" + partial + " c \r\n", 0,
                   resultFile("6", "PC" + partial, "c"), 42, "partially correct, grade 0: c\n",
                   "0\n", cmsScored("0.0", "wrong", "partially correct, grade 0: c")},
        FinishCase{"PartialGradeOne", "7 ", "x", 7, "PC1" + partial + "  \r\n", 0,
                   resultFile("7", "PC1" + partial, ""), 42, "partially correct, grade 1\n", "1\n",
                   cmsScored("0.01", "partial", "partially correct, grade 1")},
        FinishCase{"LargestGrade", "127 ", "", 127, "PC121" + partial + "  \r\n", 0,
                   resultFile("127", "PC121" + partial, ""), 42, "partially correct, grade 121\n",
                   "121\n", cmsPastFull("121")},
        // A negative grade cannot be a score.
        FinishCase{"NegativeGrade", "-1 ", "", 255, "PC-7" + partial + "  \r\n", 0,
                   resultFile("-1", "PC-7" + partial, ""), 5,
                   negativeGrade + "partially correct, grade -7\n", "",
                   cmsFailed("a negative grade cannot be a score: partially correct, grade -7")},
        FinishCase{"SmallestGrade", "-128 ", "", 128, "PC-134" + partial + "  \r\n", 0,
                   resultFile("-128", "PC-134" + partial, ""), 5,
                   negativeGrade + "partially correct, grade -134\n", "",
                   cmsFailed("a negative grade cannot be a score: partially correct, grade -134")},
        // Graded through finishWithGrade: a grade no result number carries fails the
        // check instead of wrapping into another verdict; those at the edges stand.
        FinishCase{"GradeHighest", "grade 121 ", "", 127, "PC121" + partial + "  \r\n", 0,
                   resultFile("127", "PC121" + partial, ""), 42, "partially correct, grade 121\n",
                   "121\n", cmsPastFull("121")},
        FinishCase{"GradeZero", "grade 0 d", "x", 6, "PC" + partial + " d \r\n", 0,
                   resultFile("6", "PC" + partial, "d"), 42, "partially correct, grade 0: d\n",
                   "0\n", cmsScored("0.0", "wrong", "partially correct, grade 0: d")},
        FinishCase{"GradeLowest", "grade -134 ", "", 128, "PC-134" + partial + "  \r\n", 0,
                   resultFile("-128", "PC-134" + partial, ""), 5,
                   negativeGrade + "partially correct, grade -134\n", "",
                   cmsFailed("a negative grade cannot be a score: partially correct, grade -134")},
        // Under CMS a grade is the per cent of the test's points: 100 is all of them.
        FinishCase{"GradeSeven", "grade 7 e", "", 13, "PC7" + partial + " e \r\n", 0,
                   resultFile("13", "PC7" + partial, "e"), 42, "partially correct, grade 7: e\n",
                   "7\n", cmsScored("0.07", "partial", "partially correct, grade 7: e")},
        FinishCase{"GradeTen", "grade 10 ", "", 16, "PC10" + partial + "  \r\n", 0,
                   resultFile("16", "PC10" + partial, ""), 42, "partially correct, grade 10\n",
                   "10\n", cmsScored("0.1", "partial", "partially correct, grade 10")},
        FinishCase{"GradeSeventyFive", "grade 75 ", "", 81, "PC75" + partial + "  \r\n", 0,
                   resultFile("81", "PC75" + partial, ""), 42, "partially correct, grade 75\n",
                   "75\n", cmsScored("0.75", "partial", "partially correct, grade 75")},
        FinishCase{"GradeFull", "grade 100 ", "", 106, "PC100" + partial + "  \r\n", 0,
                   resultFile("106", "PC100" + partial, ""), 42, "partially correct, grade 100\n",
                   "100\n", cmsScored("1.0", "success", "partially correct, grade 100")},
        FinishCase{"GradePastFull", "grade 101 ", "", 107, "PC101" + partial + "  \r\n", 0,
                   resultFile("107", "PC101" + partial, ""), 42, "partially correct, grade 101\n",
                   "101\n", cmsPastFull("101")},
        FinishCase{"GradePastTheHighest", "grade 122 ", "", 5, gradeOutOfRange("122"), 5, "", 5,
                   gradeOutOfRangeMessage("122"), "", cmsFailed("grade out of range: 122")},
        FinishCase{"GradeThatWouldWrapToAnAccept", "grade 250 ", "", 5, gradeOutOfRange("250"), 5,
                   "", 5, gradeOutOfRangeMessage("250"), "", cmsFailed("grade out of range: 250")},
        FinishCase{"GradeThatWouldBeAnotherVerdict", "grade -1 ", "", 5, gradeOutOfRange("-1"), 5,
                   "", 5, gradeOutOfRangeMessage("-1"), "", cmsFailed("grade out of range: -1")},
        FinishCase{"GradePastTheLowest", "grade -135 ", "", 5, gradeOutOfRange("-135"), 5, "", 5,
                   gradeOutOfRangeMessage("-135"), "", cmsFailed("grade out of range: -135")}),
    caseName);

// Sends a comment of 300 bytes through three deliveries, since each one puts different text around
// it and could cut it at a different place.
TEST(FinishCheckComment, LongCommentKeepsItsFirst255Bytes) {
  ScratchDirectory scratch;
  // Only the request and the output are used, by finish; the other values fill the struct and are
  // compared with nothing.
  const FinishCase c{"Long", "1 " + std::string(300, 'c'), "", 1, "", 0, "", 43, "", ""};
  ProgramRun run = finish(scratch, c, false);
  // The console line is a space and 254 bytes of the comment: no room is left for
  // the trailing space and line end.
  EXPECT_EQ(run.standardError, "WA Неверный ответ " + std::string(254, 'c'));

  // The same directory is used again, so "in" and "out" are written anew with the same contents
  // and "res" appears for the first time.
  run = finish(scratch, c, true);
  std::string result;
  ASSERT_TRUE(readFile(scratch.file("res"), result));
  // One byte more than on the console, because here no leading space is counted with the comment.
  EXPECT_EQ(result, toCp866(resultFile("1", "WA Неверный ответ", std::string(255, 'c'))));

  // judgemessage.txt holds the whole comment: the line has no cut of its own.
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  writeFile(scratch.file("out"), "");
  // The input file is named a second time as the answer, since this directory has no "ans" and the
  // body never looks at an answer.
  run = runProgram({.program = FINISH_DRIVER_ICPC,
                    .arguments = {"finish", "in", "in", "feedback"},
                    .workingDirectory = scratch.path(),
                    .standardInputFile = "out"});
  EXPECT_EQ(run.exitCode, 43);
  ASSERT_TRUE(readFile(scratch.file("feedback/judgemessage.txt"), result));
  // Of the 300 bytes asked for, 255 arrive; the words "wrong answer: " do not count towards them.
  EXPECT_EQ(result, "wrong answer: " + std::string(255, 'c') + "\n");
}

// One comment through every call that takes one, given as a string (UTF-8) or as a
// code page text (cp866("...") or a ByteString): each reaches every protocol as the
// same text, UTF-8 under the ICPC and CMS protocols and code page 866 under the
// classic one.
struct EncodingCase {
  const char* name;
  std::string request;  // the driver's input file (tests/finish_as_asked.h)
  int exitCode;         // classic, on the console
  std::string console;
  std::string resultFile;  // in UTF-8, stored in code page 866
  int icpcExitCode;
  std::string judgeMessage;  // empty: none is written
  std::string teamMessage;   // empty: none is written
  std::string score;         // empty: none is written
  CmsDelivered cms;
};

// Needed beside the overload for FinishCase, as each parameter type is printed through its own.
void PrintTo(const EncodingCase& c, std::ostream* stream) { *stream << c.name; }
std::string encodingName(const ::testing::TestParamInfo<EncodingCase>& info) {
  return info.param.name;
}

class FinishCheckEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Four runs share one directory and one request: classic on the console, classic with a result
// file, ICPC, then CMS. Only the way of delivery differs between them, so a mismatch points to
// that protocol's conversion of the text.
TEST_P(FinishCheckEncoding, IsTheSameTextUnderEveryProtocol) {
  const EncodingCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("out"), "");
  writeFile(scratch.file("ans"), "");

  ProgramRun run = runProgram({FINISH_DRIVER, {"finish", "in", "out", "ans"}, scratch.path(), {}});
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.standardError, c.console);
  run = runProgram({FINISH_DRIVER, {"finish", "in", "out", "ans", "res"}, scratch.path(), {}});
  // Every row here gives a verdict, and a verdict stored in the file exits with 0, even a wrong
  // answer.
  EXPECT_EQ(run.exitCode, 0);
  std::string bytes;
  ASSERT_TRUE(readFile(scratch.file("res"), bytes));
  EXPECT_EQ(bytes, toCp866(c.resultFile));

  // The feedback directory starts empty, unlike in AsAnIcpcValidator, so a file found in it below
  // was written by this run.
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  run = runProgram({.program = FINISH_DRIVER_ICPC,
                    .arguments = {"finish", "in", "ans", "feedback"},
                    .workingDirectory = scratch.path(),
                    .standardInputFile = "out"});
  EXPECT_EQ(run.exitCode, c.icpcExitCode);
  EXPECT_EQ(run.standardError, "");
  // The string still holds the result file. Without clearing it before each read, a missing file
  // would leave the earlier text to be compared.
  bytes.clear();
  // The returned value is compared as well as the contents, so a file that exists but is empty
  // fails a row that expects none.
  EXPECT_EQ(readFile(scratch.file("feedback/judgemessage.txt"), bytes), !c.judgeMessage.empty());
  EXPECT_EQ(bytes, c.judgeMessage);
  bytes.clear();
  EXPECT_EQ(readFile(scratch.file("feedback/teammessage.txt"), bytes), !c.teamMessage.empty());
  EXPECT_EQ(bytes, c.teamMessage);
  bytes.clear();
  EXPECT_EQ(readFile(scratch.file("feedback/score.txt"), bytes), !c.score.empty());
  EXPECT_EQ(bytes, c.score);

  run = runProgram({FINISH_DRIVER_CMS, {"finish", "in", "ans", "out"}, scratch.path(), {}});
  EXPECT_EQ(run.exitCode, c.cms.exitCode);
  EXPECT_EQ(run.standardOutput, c.cms.outcome);
  EXPECT_EQ(run.standardError, c.cms.standardError);
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

// Must stay the same as the literals in tests/finish_as_asked.cc, byte for byte; the form
// partialCp866 gives it in two pieces that have to join into this text.
const std::string text = "ответ неверен";
// Fixes all the expectations and leaves only the name and the request open, so the rows built from
// it prove that the calls they make are equivalent.
EncodingCase wrongAnswerIn(const char* name, const std::string& request) {
  return {name,
          request,
          1,
          "WA Неверный ответ " + text + " \r\n",
          resultFile("1", "WA Неверный ответ", text),
          43,
          "wrong answer: " + text + "\n",
          "",
          "",
          cmsScored("0.0", "wrong", "wrong answer: " + text)};
}
// Grade 3 is result number 9, which is the console exit code and the number in the result file;
// under CMS it becomes 0.03.
EncodingCase gradeIn(const char* name, const std::string& request) {
  return {name,
          request,
          9,
          "PC3" + partial + " " + text + " \r\n",
          resultFile("9", "PC3" + partial, text),
          42,
          "partially correct, grade 3: " + text + "\n",
          "",
          "3\n",
          cmsScored("0.03", "partial", "partially correct, grade 3: " + text)};
}
// The check accepts with an empty comment, so ICPC leaves no judgemessage.txt and the text goes to
// teammessage.txt. The classic protocol shows none of it, just "ok" and two spaces. CMS prints it
// first and the verdict after it, on a line of its own.
EncodingCase teamMessageIn(const char* name, const std::string& request) {
  return {name,        request, 0,  "ok  \r\n", resultFile("0", "ok", ""), 42, "",
          text + "\n", "",
          CmsDelivered{0, "1.0\n", text + "\nADMIN_MESSAGE: accepted\n"}};
}

// The "form" requests use literals compiled into the driver, while the last two rows carry their
// text in the input file and so test strings built at run time. The very last one stores code page
// 866 bytes there and still expects UTF-8 under ICPC and CMS.
INSTANTIATE_TEST_SUITE_P(
    CallForms, FinishCheckEncoding,
    ::testing::Values(
        wrongAnswerIn("FinishCheckWithAString", "form finishString"),
        wrongAnswerIn("FinishCheckWithACodePageText", "form finishCp866"),
        wrongAnswerIn("WrongAnswerWithAString", "form wrongAnswerString"),
        wrongAnswerIn("WrongAnswerWithACodePageText", "form wrongAnswerCp866"),
        gradeIn("FinishWithGradeWithAString", "form gradeString"),
        gradeIn("FinishWithGradeWithACodePageText", "form gradeCp866"),
        gradeIn("PartiallyCorrectWithACodePageText", "form partialCp866"),
        teamMessageIn("TeamMessageWithAString", "form teamString"),
        teamMessageIn("TeamMessageWithACodePageText", "form teamCp866"),
        // A string read at run time is UTF-8 too; what code page 866 lacks is '?' under
        // the classic protocol alone.
        EncodingCase{"StringBeyondTheCodePage", "1 ответ ≠ 3", 1,
                     "WA Неверный ответ ответ ? 3 \r\n",
                     resultFile("1", "WA Неверный ответ", "ответ ? 3"), 43,
                     "wrong answer: ответ ≠ 3\n", "", "",
                     cmsScored("0.0", "wrong", "wrong answer: ответ ≠ 3")},
        // A ByteString is code page 866 by its type, whatever the bytes came from.
        wrongAnswerIn("ByteStringOfCodePageBytes", "bytes 1 " + toCp866(text))),
    encodingName);

}  // namespace
}  // namespace check::testing
