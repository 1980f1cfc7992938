// The token validator's rule tables, each case run through the model of the rules and,
// where the program is built, through check-icpc as a judge runs it: the exit code, and
// the feedback files' presence and shape (their texts are the program's own tests').
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/icpc_rule_cases.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {

// A failed case is named, not dumped: its files may be hundreds of kilobytes.
void PrintTo(const IcpcRuleCase& c, std::ostream* stream) { *stream << c.name; }

namespace {

using fuzz::IcpcVerdict;

std::string caseName(const ::testing::TestParamInfo<IcpcRuleCase>& info) { return info.param.name; }

class IcpcModelRules : public ::testing::TestWithParam<IcpcRuleCase> {};

TEST_P(IcpcModelRules, GivesTheVerdict) {
  const IcpcRuleCase& c = GetParam();
  const fuzz::IcpcModelResult result = fuzz::icpcModelVerdict(c.answer, c.output, c.flags);
  EXPECT_EQ(verdictName(result.verdict), verdictName(c.verdict)) << result.reason;
}

#define CHECK_ICPC_RULE_TABLES(suite)                                                              \
  INSTANTIATE_TEST_SUITE_P(Whitespace, suite, ::testing::ValuesIn(whitespaceCases()), caseName);   \
  INSTANTIATE_TEST_SUITE_P(CaseFolding, suite, ::testing::ValuesIn(caseFoldingCases()), caseName); \
  INSTANTIATE_TEST_SUITE_P(SpaceChange, suite, ::testing::ValuesIn(spaceChangeCases()), caseName); \
  INSTANTIATE_TEST_SUITE_P(Grammar, suite, ::testing::ValuesIn(grammarCases()), caseName);         \
  INSTANTIATE_TEST_SUITE_P(Tolerance, suite, ::testing::ValuesIn(toleranceCases()), caseName);     \
  INSTANTIATE_TEST_SUITE_P(Rounding, suite, ::testing::ValuesIn(roundingCases()), caseName);       \
  INSTANTIATE_TEST_SUITE_P(Exponent, suite, ::testing::ValuesIn(exponentCases()), caseName);       \
  INSTANTIATE_TEST_SUITE_P(Count, suite, ::testing::ValuesIn(countCases()), caseName);             \
  INSTANTIATE_TEST_SUITE_P(Flags, suite, ::testing::ValuesIn(flagCases()), caseName)

CHECK_ICPC_RULE_TABLES(IcpcModelRules);

#if defined(ICPC_PROGRAM) || defined(TOKENS_DRIVER)

constexpr char staleMessage[] = "an earlier test's verdict\n";

// One line of text ending in a line feed, with no other control byte.
bool oneLine(const std::string& text) {
  if (text.empty() || text.back() != '\n') return false;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

int exitCodeOf(IcpcVerdict verdict) {
  switch (verdict) {
    case IcpcVerdict::Accepted:
      return 42;
    case IcpcVerdict::Rejected:
      return 43;
    default:
      return 5;
  }
}

// Runs `command` (a program and the words before its own command line) as a judge runs
// check-icpc on the case's files and checks what it leaves.
void expectVerdict(const std::vector<std::string>& command, const IcpcRuleCase& c) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), c.answer);
  writeFile(scratch.file("out"), c.output);
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  writeFile(scratch.file("feedback/judgemessage.txt"), staleMessage);
  std::vector<std::string> arguments = command;
  for (const char* parameter : {"in", "ans", "feedback/"}) arguments.push_back(parameter);
  arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
  ProgramCall call{command[0], arguments, scratch.path()};
  call.standardInputFile = "out";

  const ProgramRun run = runProgram(call);

  EXPECT_EQ(run.exitCode, exitCodeOf(c.verdict)) << run.standardError;
  std::string message;
  const bool written = readFile(scratch.file("feedback/judgemessage.txt"), message);
  if (c.verdict == IcpcVerdict::Accepted) {
    EXPECT_FALSE(written) << message;
  } else {
    ASSERT_TRUE(written);
    EXPECT_NE(message, staleMessage);
    EXPECT_TRUE(oneLine(message)) << message;
  }
  std::string other;
  EXPECT_FALSE(readFile(scratch.file("feedback/score.txt"), other)) << other;
  EXPECT_FALSE(readFile(scratch.file("feedback/teammessage.txt"), other)) << other;
}

#ifdef ICPC_PROGRAM

class IcpcProgramRules : public ::testing::TestWithParam<IcpcRuleCase> {};

TEST_P(IcpcProgramRules, GivesTheVerdict) { expectVerdict({ICPC_PROGRAM}, GetParam()); }

CHECK_ICPC_RULE_TABLES(IcpcProgramRules);

#endif

#ifdef TOKENS_DRIVER

// The same cases with the streams' buffers refilled a few bytes at a time, so that
// buffer edges fall inside every token, number and whitespace run.
class IcpcSmallRefillRules : public ::testing::TestWithParam<IcpcRuleCase> {};

TEST_P(IcpcSmallRefillRules, GivesTheVerdict) {
  for (const char* refillSize : {"1", "3", "7"}) {
    SCOPED_TRACE(std::string("refill size ") + refillSize);
    expectVerdict({TOKENS_DRIVER, refillSize}, GetParam());
  }
}

CHECK_ICPC_RULE_TABLES(IcpcSmallRefillRules);

#endif

#endif

}  // namespace
}  // namespace check::testing
