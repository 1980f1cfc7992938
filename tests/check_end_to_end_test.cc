// The built checker, run as a judge runs it: files in; exit code, console bytes,
// standard output and result file out.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

constexpr char missing[] = "\x01missing";      // a file that is not there
constexpr char directory[] = "\x01directory";  // a directory in the file's place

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

void placeFile(const ScratchDirectory& scratch, const char* name, const std::string& contents) {
  if (contents == missing) return;
  if (contents == directory) {
    ASSERT_EQ(mkdir(scratch.file(name).c_str(), 0755), 0);
    return;
  }
  writeFile(scratch.file(name), contents);
}

void PrintTo(const EndToEndCase& c, std::ostream* stream) { *stream << c.name; }

std::string caseName(const ::testing::TestParamInfo<EndToEndCase>& info) { return info.param.name; }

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

const std::string okLine = "ok  \r\n";
const std::string extraLine = "PE Неверный формат вывода Лишняя информация в выходном файле \r\n";

INSTANTIATE_TEST_SUITE_P(
    Comparison, CheckEndToEnd,
    ::testing::Values(
        EndToEndCase{"AnswerLineEndNotNeeded", "", "42", "42\r\n", false, 0, okLine, ""},
        EndToEndCase{"TrailingBlanksInOutput", "", "42\n\n  \t\r", "42", false, 0, okLine, ""},
        EndToEndCase{"AnswerBlanksSkipped", "", "42", "4 2", false, 0, okLine, ""},
        EndToEndCase{"OutputBlanksCompared", "", "4 2", "4 2", false, 1,
                     "WA Неверный ответ   вместо 2 \r\n", ""},
        EndToEndCase{"OutputEndsEarly", "", "4", "42", false, 1,
                     "WA Неверный ответ Конец файла вместо 2 \r\n", ""},
        EndToEndCase{"EmptyOutput", "", "", "x", false, 1,
                     "WA Неверный ответ Конец файла вместо x \r\n", ""},
        EndToEndCase{"FirstDifference", "", "43", "42", false, 1,
                     "WA Неверный ответ 3 вместо 2 \r\n", ""},
        EndToEndCase{"CaseSensitive", "", "yes", "YES", false, 1,
                     "WA Неверный ответ y вместо Y \r\n", ""},
        EndToEndCase{"LeadingBlankInOutput", "", " 42", "42", false, 1,
                     "WA Неверный ответ   вместо 4 \r\n", ""},
        EndToEndCase{"ExtraOutput", "", "42 7", "42", false, 2, extraLine, ""},
        EndToEndCase{"ByteTwentySixEndsOutput", "", "42\x1a junk", "42", false, 0, okLine, ""},
        EndToEndCase{"ByteTwentySixEndsAnswer", "", "4",
                     "4\x1a"
                     "2",
                     false, 0, okLine, ""},
        EndToEndCase{"ByteTwentySixIsNotBlank", "", "42\x1a", "42\x1a", false, 0, okLine, ""},
        EndToEndCase{"BlankAnswerBlankOutput", "", " \r\n", "\t\r\n ", false, 0, okLine, ""},
        EndToEndCase{"MissingAnswerBlankOutput", "", "\n", missing, false, 0, okLine, ""},
        EndToEndCase{"MissingAnswerNonBlankOutput", "", "x", missing, false, 2, extraLine, ""},
        EndToEndCase{"DirectoryAnswerFailsTheCheck", "", "", directory, false, 5,
                     "ОШИБКА Ошибка открытия файла ans \r\n", ""},
        EndToEndCase{"MissingInputIsEmpty", missing, "1", "1", false, 0, okLine, ""},
        EndToEndCase{"FormFeedIsNotBlank", "", "1\f", "1", false, 2, extraLine, ""},
        EndToEndCase{"HighBytesShownInCp866", "", "\x80\xf1", "\x80\xa0", false, 1,
                     "WA Неверный ответ ё вместо а \r\n", ""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    ControlBytes, CheckEndToEnd,
    ::testing::Values(
        // Control bytes reach the console as glyphs, the result file as raw bytes.
        EndToEndCase{"TabInComment", "", "4\t", "42", false, 1, "WA Неверный ответ ○ вместо 2 \r\n",
                     ""},
        EndToEndCase{"EscapeAndNul", "", std::string("\x1b\0", 2), "ab", false, 1,
                     "WA Неверный ответ ← вместо a \r\n", ""},
        EndToEndCase{"RawLineEndsInResultFile", "", "\r", "a", true, 0, "",
                     ".Result Number = 1\r\n.Result Description = WA Неверный ответ\r\n"
                     ".Check Comments = \r вместо a\r\n"},
        EndToEndCase{"DeleteAndBell", "", "\x7f", "\x07", false, 1,
                     "WA Неверный ответ ⌂ вместо • \r\n", ""}),
    caseName);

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
    caseName);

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
