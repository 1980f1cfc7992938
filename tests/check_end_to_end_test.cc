// The built checker, run as a judge runs it: files in; exit code, console bytes,
// standard output and result file out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/cms_report.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

constexpr char missing[] = "\x01missing";      // a file that is not there
constexpr char directory[] = "\x01directory";  // a directory in the file's place

// One verdict as a protocol delivers it: the exit code and the report (the console
// line of the classic protocol; the judgemessage.txt of the ICPC protocol, empty when
// none is written).
struct Delivered {
  int exitCode;
  std::string report;
};

// A comparison and how each protocol delivers its verdict: `check in out ans`, the
// same body as an ICPC output validator, `validator in ans feedback/ < out`, and as a
// CMS checker, `checker in ans out`.
struct ComparisonRow {
  const char* name;
  std::string input;
  std::string output;
  std::string answer;
  Delivered classic;
  Delivered icpc;
  CmsDelivered cms;
};

void placeFile(const ScratchDirectory& scratch, const char* name, const std::string& contents) {
  if (contents == missing) return;
  if (contents == directory) {
    ASSERT_EQ(mkdir(scratch.file(name).c_str(), 0755), 0);
    return;
  }
  writeFile(scratch.file(name), contents);
}

void PrintTo(const ComparisonRow& c, std::ostream* stream) { *stream << c.name; }

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}


class Comparison : public ::testing::TestWithParam<ComparisonRow> {};

TEST_P(Comparison, UnderTheClassicProtocol) {
  const ComparisonRow& c = GetParam();
  ScratchDirectory scratch;
  placeFile(scratch, "in", c.input);
  placeFile(scratch, "out", c.output);
  placeFile(scratch, "ans", c.answer);

  const ProgramRun run =
      runProgram({CHECK_PROGRAM, {CHECK_PROGRAM, "in", "out", "ans"}, scratch.path()});

  EXPECT_EQ(run.exitCode, c.classic.exitCode);
  EXPECT_EQ(run.standardError, c.classic.report);
  EXPECT_EQ(run.standardOutput, "");
}

TEST_P(Comparison, UnderTheIcpcProtocol) {
  const ComparisonRow& c = GetParam();
  ScratchDirectory scratch;
  placeFile(scratch, "in", c.input);
  placeFile(scratch, "ans", c.answer);
  writeFile(scratch.file("out"), c.output == missing || c.output == directory ? "" : c.output);
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);

  const ProgramRun run = runProgram({.program = ICPC_COMPARE,
                                     .arguments = {ICPC_COMPARE, "0", "in", "ans", "feedback/"},
                                     .workingDirectory = scratch.path(),
                                     .standardInputFile = "out"});

  EXPECT_EQ(run.exitCode, c.icpc.exitCode);
  std::string judgeMessage;
  const bool written = readFile(scratch.file("feedback/judgemessage.txt"), judgeMessage);
  EXPECT_EQ(written, !c.icpc.report.empty());
  EXPECT_EQ(judgeMessage, c.icpc.report);
  // Standard error is no terminal here: the line is judgemessage.txt's alone.
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(run.standardOutput, "");
  std::string ignored;
  EXPECT_FALSE(readFile(scratch.file("feedback/score.txt"), ignored));
}

TEST_P(Comparison, UnderTheCmsProtocol) {
  const ComparisonRow& c = GetParam();
  ScratchDirectory scratch;
  placeFile(scratch, "in", c.input);
  placeFile(scratch, "ans", c.answer);
  placeFile(scratch, "out", c.output);

  const ProgramRun run =
      runProgram({CMS_COMPARE, {"checker", "0", "in", "ans", "out"}, scratch.path(), {}});

  EXPECT_EQ(run.exitCode, c.cms.exitCode);
  EXPECT_EQ(run.standardOutput, c.cms.outcome);
  EXPECT_EQ(run.standardError, c.cms.standardError);
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

const std::string okLine = "ok  \r\n";
const Delivered classicOk{0, okLine};
const Delivered icpcOk{42, ""};
const std::string extra = "PE Неверный формат вывода Лишняя информация в выходном файле";
const Delivered classicExtra{2, extra + " \r\n"};
const Delivered icpcExtra{43, "wrong output format: more than blanks left in the output\n"};

const CmsDelivered cmsOk = cmsScored("1.0", "success", "accepted");
const CmsDelivered cmsExtra =
    cmsScored("0.0", "wrong", "wrong output format: more than blanks left in the output");

// A wrong answer with `comment`, as each protocol delivers it.
Delivered classicWrong(const std::string& comment) {
  return {1, "WA Неверный ответ " + comment + " \r\n"};
}
Delivered icpcWrong(const std::string& comment) { return {43, "wrong answer: " + comment + "\n"}; }
CmsDelivered cmsWrong(const std::string& comment) {
  return cmsScored("0.0", "wrong", "wrong answer: " + comment);
}

// A failed check with `comment`.
Delivered classicFailed(const std::string& comment) { return {5, "ОШИБКА " + comment + " \r\n"}; }
Delivered icpcFailed(const std::string& comment) { return {5, "judge error: " + comment + "\n"}; }

INSTANTIATE_TEST_SUITE_P(
    Rows, Comparison,
    ::testing::Values(
        ComparisonRow{"AnswerLineEndNotNeeded", "", "42", "42\r\n", classicOk, icpcOk, cmsOk},
        ComparisonRow{"TrailingBlanksInOutput", "", "42\n\n  \t\r", "42", classicOk, icpcOk, cmsOk},
        ComparisonRow{"AnswerBlanksSkipped", "", "42", "4 2", classicOk, icpcOk, cmsOk},
        ComparisonRow{"OutputBlanksCompared", "", "4 2", "4 2", classicWrong("  вместо 2"),
                      icpcWrong("  вместо 2"), cmsWrong("  вместо 2")},
        ComparisonRow{"OutputEndsEarly", "", "4", "42", classicWrong("Конец файла вместо 2"),
                      icpcWrong("Конец файла вместо 2"), cmsWrong("Конец файла вместо 2")},
        ComparisonRow{"EmptyOutput", "", "", "x", classicWrong("Конец файла вместо x"),
                      icpcWrong("Конец файла вместо x"), cmsWrong("Конец файла вместо x")},
        ComparisonRow{"FirstDifference", "", "43", "42", classicWrong("3 вместо 2"),
                      icpcWrong("3 вместо 2"), cmsWrong("3 вместо 2")},
        ComparisonRow{"CaseSensitive", "", "yes", "YES", classicWrong("y вместо Y"),
                      icpcWrong("y вместо Y"), cmsWrong("y вместо Y")},
        ComparisonRow{"LeadingBlankInOutput", "", " 42", "42", classicWrong("  вместо 4"),
                      icpcWrong("  вместо 4"), cmsWrong("  вместо 4")},
        ComparisonRow{"ExtraOutput", "", "42 7", "42", classicExtra, icpcExtra, cmsExtra},
        ComparisonRow{"FormFeedIsNotBlank", "", "1\f", "1", classicExtra, icpcExtra, cmsExtra},
        ComparisonRow{"BlankAnswerBlankOutput", "", " \r\n", "\t\r\n ", classicOk, icpcOk, cmsOk},
        // Byte 26 ends a file under the classic protocol only; to the ICPC and CMS
        // protocols it is data like any other byte.
        ComparisonRow{"ByteTwentySixInOutput", "", "42\x1a junk", "42", classicOk, icpcExtra,
                      cmsExtra},
        ComparisonRow{"ByteTwentySixInAnswer", "", "4",
                      "4\x1a"
                      "2",
                      classicOk, icpcWrong("Конец файла вместо →"),
                      cmsWrong("Конец файла вместо →")},
        ComparisonRow{"ByteTwentySixIsNotBlank", "", "42\x1a", "42\x1a", classicOk, icpcOk, cmsOk},
        ComparisonRow{"ByteTwentySixAgainstOtherByte", "", "1\x1a", "1x",
                      classicWrong("Конец файла вместо x"), icpcWrong("→ вместо x"),
                      cmsWrong("→ вместо x")},
        // The classic protocol takes a missing input or answer as empty; to the ICPC and
        // CMS protocols the jury's files must be there.
        ComparisonRow{"MissingAnswerBlankOutput", "", "\n", missing, classicOk,
                      icpcFailed("cannot open the answer file ans: no such file"),
                      cmsFailed("cannot open the answer file ans: no such file")},
        ComparisonRow{"MissingAnswerNonBlankOutput", "", "x", missing, classicExtra,
                      icpcFailed("cannot open the answer file ans: no such file"),
                      cmsFailed("cannot open the answer file ans: no such file")},
        ComparisonRow{"MissingInput", missing, "1", "1", classicOk,
                      icpcFailed("cannot open the input file in: no such file"),
                      cmsFailed("cannot open the input file in: no such file")},
        ComparisonRow{"DirectoryAnswer", "", "", directory,
                      classicFailed("Ошибка открытия файла ans"),
                      icpcFailed("cannot open the answer file ans: a directory"),
                      cmsFailed("cannot open the answer file ans: a directory")},
        ComparisonRow{"DirectoryInput", directory, "1", "1",
                      classicFailed("Ошибка открытия файла in"),
                      icpcFailed("cannot open the input file in: a directory"),
                      cmsFailed("cannot open the input file in: a directory")},
        // Bytes from the files reach a report as glyphs, never as control bytes; only the
        // classic console keeps a carriage return or line feed as it is.
        ComparisonRow{"HighBytesShownInCp866", "", "\x80\xf1", "\x80\xa0",
                      classicWrong("ё вместо а"), icpcWrong("ё вместо а"), cmsWrong("ё вместо а")},
        ComparisonRow{"TabInComment", "", "4\t", "42", classicWrong("○ вместо 2"),
                      icpcWrong("○ вместо 2"), cmsWrong("○ вместо 2")},
        ComparisonRow{"EscapeAndNul", "", std::string("\x1b\0", 2), "ab",
                      classicWrong("← вместо a"), icpcWrong("← вместо a"), cmsWrong("← вместо a")},
        ComparisonRow{"DeleteAndBell", "", "\x7f", "\x07", classicWrong("⌂ вместо •"),
                      icpcWrong("⌂ вместо •"), cmsWrong("⌂ вместо •")},
        ComparisonRow{"CarriageReturnInComment", "", "\r", "a", classicWrong("\r вместо a"),
                      icpcWrong("♪ вместо a"), cmsWrong("♪ вместо a")},
        // CMS takes no character U+0000-U+0008, U+000A-U+001F or U+007F-U+00BF in a
        // message: a byte whose glyph is one of them reaches it as an escape.
        ComparisonRow{"ParagraphGlyph", "", "\x14", "a", classicWrong("¶ вместо a"),
                      icpcWrong("¶ вместо a"), cmsWrong("\\x14 вместо a")},
        ComparisonRow{"DegreeAndNoBreakSpaceGlyphs", "", "a\xf8", "a\xff",
                      classicWrong("° вместо \xc2\xa0"), icpcWrong("° вместо \xc2\xa0"),
                      cmsWrong("\\xF8 вместо \\xFF")},
        ComparisonRow{"LineFeedInComment", "", "\n", "a", classicWrong("\n вместо a"),
                      icpcWrong("◙ вместо a"), cmsWrong("◙ вместо a")}),
    caseName<ComparisonRow>);

// The classic protocol's files: a missing output, and the result file.
struct EndToEndCase {
  const char* name;
  std::string input;
  std::string output;
  std::string answer;
  bool resultFile;  // a fourth parameter "res"
  int exitCode;
  std::string console;  // standard error, UTF-8
  std::string result;   // the result file in UTF-8; empty: none is written
};

void PrintTo(const EndToEndCase& c, std::ostream* stream) { *stream << c.name; }

class CheckEndToEnd : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(CheckEndToEnd, GivesTheVerdict) {
  const EndToEndCase& c = GetParam();
  ScratchDirectory scratch;
  placeFile(scratch, "in", c.input);
  placeFile(scratch, "out", c.output);
  placeFile(scratch, "ans", c.answer);
  std::vector<std::string> arguments = {CHECK_PROGRAM, "in", "out", "ans"};
  if (c.resultFile) arguments.push_back("res");

  const ProgramRun run = runProgram({CHECK_PROGRAM, arguments, scratch.path(), {}});

  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.standardError, c.console);
  EXPECT_EQ(run.standardOutput, "");
  std::string result;
  const bool written = readFile(scratch.file("res"), result);
  if (c.result.empty()) {
    EXPECT_FALSE(written);
  } else {
    ASSERT_TRUE(written);
    EXPECT_EQ(result, toCp866(c.result));
  }
}

INSTANTIATE_TEST_SUITE_P(ControlBytes, CheckEndToEnd,
                         ::testing::Values(
                             // Control bytes reach the result file as raw bytes.
                             EndToEndCase{
                                 "RawLineEndsInResultFile", "", "\r", "a", true, 0, "",
                                 ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                                 ".Check Comments = \r вместо a\r\n"}),
                         caseName<EndToEndCase>);

INSTANTIATE_TEST_SUITE_P(
    Files, CheckEndToEnd,
    ::testing::Values(
        EndToEndCase{"MissingOutput", "", missing, "1", false, 2,
                     "PE Неверный формат вывода Отсутствует файл out \r\n", ""},
        EndToEndCase{"DirectoryOutputIsMissing", "", directory, "1", false, 2,
                     "PE Неверный формат вывода Отсутствует файл out \r\n", ""},
        EndToEndCase{"MissingOutputToResultFile", "", missing, "1", true, 0, "",
                     ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                     ".Check Comments = Отсутствует файл out\r\n"},
        EndToEndCase{"OkToResultFile", "", "1", "1", true, 0, "",
                     ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n"},
        EndToEndCase{"WrongToResultFile", "", "2", "1", true, 0, "",
                     ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                     ".Check Comments = 2 вместо 1\r\n"},
        EndToEndCase{"ExtraToResultFile", "", "1 2", "1", true, 0, "",
                     ".Result Number = 2\r\n.Result Description = PE Неверный формат вывода\r\n"
                     ".Check Comments = Лишняя информация в выходном файле\r\n"}),
    caseName<EndToEndCase>);

// Runs the checker with explicit arguments in a scratch directory holding the files
// in, out and ans (all "1").
ProgramRun runWith(const ScratchDirectory& scratch, std::vector<std::string> arguments) {
  writeFile(scratch.file("in"), "1");
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "1");
  return runProgram({CHECK_PROGRAM, std::move(arguments), scratch.path(), {}});
}

const std::string usageFailure =
    "ОШИБКА Тестирующая программа должна вызываться со следующими параметрами:\r\n";
const std::string usageTail = " <input file> <output file> <answer file> [<result file>] \r\n";

TEST(CheckCommandLine, UsageNamesTheProgramAfterTheLastBackslash) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {"C:\\JUDGE\\CHECK.EXE", "in", "out"});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, usageFailure + "CHECK.EXE" + usageTail);
  EXPECT_EQ(run.standardOutput, "");
}

TEST(CheckCommandLine, ForwardSlashesAreNotSeparators) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {"./bin/check", "in"});
  EXPECT_EQ(run.standardError, usageFailure + "./bin/check" + usageTail);
}

TEST(CheckCommandLine, FiveParametersNeverMakeAResultFile) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {"check", "in", "out", "ans", "res", "more"});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, usageFailure + "check" + usageTail);
  std::string ignored;
  EXPECT_FALSE(readFile(scratch.file("res"), ignored));
  EXPECT_FALSE(readFile(scratch.file("more"), ignored));
}

TEST(CheckCommandLine, NoArgumentsAtAllNotEvenTheProgram) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, usageFailure + usageTail);
}

TEST(CheckCommandLine, UsageCommentKeepsItsFirst255Bytes) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {std::string(300, 'p')});
  EXPECT_EQ(run.exitCode, 5);
  // The comment (intro in 130 cp866 bytes, line end, name) is cut at 255 bytes, and
  // the console line with it before its own trailing space and line end.
  const std::string intro = usageFailure.substr(std::string("ОШИБКА ").size());
  const std::size_t introBytes = toCp866(intro).size();
  EXPECT_EQ(run.standardError, "ОШИБКА " + intro + std::string(254 - introBytes, 'p'));
}

TEST(CheckCommandLine, EmptyFourthParameterMeansTheConsole) {
  ScratchDirectory scratch;
  const ProgramRun run = runWith(scratch, {"check", "in", "out", "ans", ""});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, okLine);
}

TEST(CheckResultFile, UnwritableResultFileFailsTheCheck) {
  ScratchDirectory scratch;
  for (const std::string& path : {scratch.file("no/such/dir/res"), std::string("/dev/full")}) {
    const ProgramRun run = runWith(scratch, {"check", "in", "out", "ans", path});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardError,
              "ОШИБКА Невозможно создать файл с результатом проверки " + path + " \r\n");
  }
}

TEST(CheckResultFile, FailedCheckLeavesAnExistingResultFileAlone) {
  ScratchDirectory scratch;
  writeFile(scratch.file("res"), "earlier");
  const ProgramRun run = runWith(scratch, {"check", "in", "/proc/self/mem", "ans", "res"});
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, "ОШИБКА Ошибка чтения файла \r\n");
  std::string result;
  ASSERT_TRUE(readFile(scratch.file("res"), result));
  EXPECT_EQ(result, "earlier");
}

TEST(CheckResultFile, ExistingResultFileIsTruncated) {
  ScratchDirectory scratch;
  writeFile(scratch.file("res"), std::string(1000, 'x'));
  const ProgramRun run = runWith(scratch, {"check", "in", "out", "ans", "res"});
  EXPECT_EQ(run.exitCode, 0);
  std::string result;
  ASSERT_TRUE(readFile(scratch.file("res"), result));
  EXPECT_EQ(result, ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");
}

// A read error is never taken as the end of a file; the jury's files are named.
TEST(CheckFiles, ReadErrorsFailTheCheckByRole) {
  ScratchDirectory scratch;
  struct {
    std::vector<std::string> arguments;
    std::string console;
  } cases[] = {
      {{"check", "/proc/self/mem", "out", "ans"},
       "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\n"},
      {{"check", "in", "/proc/self/mem", "ans"}, "ОШИБКА Ошибка чтения файла \r\n"},
      {{"check", "in", "out", "/proc/self/mem"},
       "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runWith(scratch, c.arguments);
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardError, c.console);
  }
}

// Names are cut to 255 bytes only inside comments; files open by their whole path.
TEST(CheckFiles, PathsLongerThan255BytesOpenWhole) {
  ScratchDirectory scratch;
  std::string deep = scratch.path();
  for (int level = 0; level < 3; ++level) {
    deep += "/" + std::string(120, static_cast<char>('a' + level));
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  writeFile(deep + "/out", "42");
  writeFile(deep + "/ans", "42");
  const std::string result = deep + "/res";
  ProgramRun run = runWith(scratch, {"check", "in", deep + "/out", deep + "/ans", result});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  std::string text;
  ASSERT_TRUE(readFile(result, text));
  EXPECT_EQ(text, ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n");

  // A cut path would name another, existing file; the whole one has a name too long
  // to open, which is the judge's to hear of.
  writeFile(scratch.file("out"), "42");
  const std::string longName = scratch.path() + "/" + std::string(300, 'm');
  run = runWith(scratch, {"check", "in", longName, deep + "/ans"});
  EXPECT_EQ(run.exitCode, 5);
  // The console line is a space and the comment's first 254 bytes: the 22 bytes of
  // "Ошибка открытия файла " in cp866 and 232 of the name.
  EXPECT_EQ(run.standardError, "ОШИБКА Ошибка открытия файла " + longName.substr(0, 232));
}

}  // namespace
}  // namespace check::testing
