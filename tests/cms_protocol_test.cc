// The CMS checker protocol's envelope, around the character comparison and a body
// that finishes as asked: the command line, the three files, standard output, the
// order in which errors are found, and the lines CMS reads on standard error.
#include <fcntl.h>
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

struct EnvelopeCase {
  const char* name;
  std::vector<std::string> parameters;  // after the program's own path
  std::string output;                   // the file out
  CmsDelivered delivered;
};

void PrintTo(const EnvelopeCase& c, std::ostream* stream) { *stream << c.name; }
std::string caseName(const ::testing::TestParamInfo<EnvelopeCase>& info) { return info.param.name; }

class CmsEnvelope : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(CmsEnvelope, GivesTheOutcome) {
  const EnvelopeCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "input\n");
  writeFile(scratch.file("ans"), "1\n");
  writeFile(scratch.file("out"), c.output);
  ASSERT_EQ(mkdir(scratch.file("directory").c_str(), 0755), 0);
  ProgramCall call{.program = CMS_COMPARE, .arguments = {"checker", "0"}};
  call.arguments.insert(call.arguments.end(), c.parameters.begin(), c.parameters.end());
  call.workingDirectory = scratch.path();

  const ProgramRun run = runProgram(call);

  EXPECT_EQ(run.exitCode, c.delivered.exitCode);
  EXPECT_EQ(run.standardOutput, c.delivered.outcome);
  EXPECT_EQ(run.standardError, c.delivered.standardError);
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

// "1" and `count` spaces.
std::string oneThenBlanks(std::size_t count) {
  std::string text(count + 1, ' ');
  text[0] = '1';
  return text;
}

const CmsDelivered usage =
    cmsFailed("usage: checker <input file> <answer file> <output file> [<arguments>]");
const std::vector<std::string> standard = {"in", "ans", "out"};

INSTANTIATE_TEST_SUITE_P(
    CommandLine, CmsEnvelope,
    ::testing::Values(EnvelopeCase{"NoParameters", {}, "1", usage},
                      EnvelopeCase{"TwoParameters", {"in", "ans"}, "1", usage},
                      EnvelopeCase{"Accepted", standard, "1\n",
                                   cmsScored("1.0", "success", "accepted")},
                      // The answer comes before the output: the comment says which was found.
                      EnvelopeCase{"AnswerBeforeOutput", standard, "2\n",
                                   cmsScored("0.0", "wrong", "wrong answer: 2 вместо 1")},
                      // The kind of test that CMS names after the output, for a body
                      // that takes no arguments.
                      EnvelopeCase{"BatchTest", {"in", "ans", "out", "batch"}, "1",
                                   cmsScored("1.0", "success", "accepted")},
                      EnvelopeCase{"OutputOnlyTest", {"in", "ans", "out", "outputonly"}, "1",
                                   cmsScored("1.0", "success", "accepted")},
                      EnvelopeCase{"TestKindNotLast",
                                   {"in", "ans", "out", "batch", "extra"},
                                   "1",
                                   cmsFailed("unknown argument batch")},
                      EnvelopeCase{"ArgumentToABodyThatTakesNone",
                                   {"in", "ans", "out", "extra"},
                                   "1",
                                   cmsFailed("unknown argument extra")}),
    caseName);

// The input and the answer are the jury's, the output the contestant's.
INSTANTIATE_TEST_SUITE_P(
    Files, CmsEnvelope,
    ::testing::Values(
        EnvelopeCase{"MissingInput",
                     {"none", "ans", "out"},
                     "1",
                     cmsFailed("cannot open the input file none: no such file")},
        EnvelopeCase{"MissingAnswer",
                     {"in", "none", "out"},
                     "1",
                     cmsFailed("cannot open the answer file none: no such file")},
        EnvelopeCase{"DirectoryAnswer",
                     {"in", "directory", "out"},
                     "1",
                     cmsFailed("cannot open the answer file directory: a directory")},
        EnvelopeCase{"InputReadError",
                     {"/proc/self/mem", "ans", "out"},
                     "1",
                     cmsFailed("cannot read the file (/proc/self/mem)")},
        EnvelopeCase{"MissingOutput",
                     {"in", "ans", "none"},
                     "",
                     cmsScored("0.0", "wrong",
                               "wrong output format: cannot open the output file none: no such "
                               "file")},
        EnvelopeCase{"DirectoryOutput",
                     {"in", "ans", "directory"},
                     "",
                     cmsScored("0.0", "wrong",
                               "wrong output format: cannot open the output file directory: a "
                               "directory")},
        EnvelopeCase{"OutputReadError",
                     {"in", "ans", "/proc/self/mem"},
                     "",
                     cmsFailed("cannot read the file")},
        // Blanks past one buffer of the output, read as it streams.
        EnvelopeCase{"OutputPastOneBuffer", standard, oneThenBlanks(300000),
                     cmsScored("1.0", "success", "accepted")}),
    caseName);

// The first error found is the one reported: the parameters, the arguments, the
// input, the answer, the output.
INSTANTIATE_TEST_SUITE_P(
    ErrorOrder, CmsEnvelope,
    ::testing::Values(EnvelopeCase{"ParametersBeforeAll", {"none"}, "", usage},
                      EnvelopeCase{"ArgumentsBeforeTheFiles",
                                   {"none", "none", "none", "extra"},
                                   "",
                                   cmsFailed("unknown argument extra")},
                      EnvelopeCase{"InputBeforeTheAnswer",
                                   {"none", "none", "none"},
                                   "",
                                   cmsFailed("cannot open the input file none: no such file")},
                      EnvelopeCase{"AnswerBeforeTheOutput",
                                   {"in", "none", "none"},
                                   "",
                                   cmsFailed("cannot open the answer file none: no such file")}),
    caseName);

// An outcome that cannot be written fails the check: CMS must not score a test from
// an empty or partial standard output.
TEST(CmsStandardOutput, UnwritableOutcomeFailsTheCheck) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "1\n");
  writeFile(scratch.file("out"), "1\n");
  for (const bool closed : {false, true}) {
    const ProgramRun run = runProgram({.program = CMS_COMPARE,
                                       .arguments = {"checker", "0", "in", "ans", "out"},
                                       .workingDirectory = scratch.path(),
                                       .inChild = [closed] {
                                         if (closed) {
                                           close(STDOUT_FILENO);
                                         } else {
                                           const int full = open("/dev/full", O_WRONLY);
                                           dup2(full, STDOUT_FILENO);
                                         }
                                       }});
    EXPECT_EQ(run.exitCode, 5) << closed;
    EXPECT_EQ(run.standardError, "judge error: cannot write to the standard output\n") << closed;
  }
}

// The escapes of both lines, through a body that finishes as its input asks: a
// comment in code page 866 (the bytes of a file), or built at run time in UTF-8.
struct EscapeCase {
  const char* name;
  std::string request;  // tests/finish_as_asked.h
  CmsDelivered delivered;
};

void PrintTo(const EscapeCase& c, std::ostream* stream) { *stream << c.name; }
std::string escapeName(const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; }

std::string repeated(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

class CmsMessages : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CmsMessages, AreLinesCmsAccepts) {
  const EscapeCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.request);
  writeFile(scratch.file("ans"), "");
  writeFile(scratch.file("out"), "");
  const ProgramRun run = runProgram({.program = FINISH_DRIVER_CMS,
                                     .arguments = {"checker", "in", "ans", "out"},
                                     .workingDirectory = scratch.path()});
  EXPECT_EQ(run.exitCode, c.delivered.exitCode);
  EXPECT_EQ(run.standardOutput, c.delivered.outcome);
  EXPECT_EQ(run.standardError, c.delivered.standardError);
  EXPECT_TRUE(cmsAcceptsMessages(run.standardError));
}

CmsDelivered wrong(const std::string& comment) {
  return cmsScored("0.0", "wrong", "wrong answer: " + comment);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, CmsMessages,
    ::testing::Values(
        // Control bytes show as their glyphs, as under the ICPC protocol, but for the
        // two glyphs CMS rejects (¶ and §): those bytes show as escapes.
        EscapeCase{"ControlBytes", std::string("1 a\rb\nc\td\x1b\0\x7f", 12), wrong("a♪b◙c○d←␀⌂")},
        EscapeCase{"ControlBytesWhoseGlyphsCmsRejects", "1 \x14\x15", wrong("\\x14\\x15")},
        EscapeCase{"HighBytesWhoseGlyphsCmsRejects", "bytes 1 \xf8\xf9\xfa\xfd\xff\xf1",
                   wrong("\\xF8∙\\xFA\\xFD\\xFFё")},
        EscapeCase{"Utf8Kept", "utf8 1 ё€𝄞", wrong("ё€𝄞")},
        EscapeCase{"Utf8ControlCharacters", "utf8 1 a\rb\x14", wrong("a♪b\\x14")},
        EscapeCase{"Utf8LatinOnePunctuation", "utf8 1 ±«»¿ÀÿĀ",
                   wrong("\\xC2\\xB1\\xC2\\xAB\\xC2\\xBB\\xC2\\xBFÀÿĀ")},
        EscapeCase{"Utf8C1Controls", "utf8 1 \xc2\x85\xc2\x9b", wrong("\\xC2\\x85\\xC2\\x9B")},
        EscapeCase{"InvalidUtf8", "utf8 1 \xff\xc3(\xed\xa0\x80",
                   wrong("\\xFF\\xC3(\\xED\\xA0\\x80")},
        // A failed check's line is escaped the same way.
        EscapeCase{"FailedCheck", "utf8 5 ±\r", cmsFailed("\\xC2\\xB1♪")},
        // Every byte of a 255-byte comment shows, each in at most four: the line is
        // bounded by the comment's own bound.
        EscapeCase{"LongestComment", "1 " + std::string(300, '\x14'),
                   wrong(repeated("\\x14", 255))}),
    escapeName);

}  // namespace
}  // namespace check::testing
