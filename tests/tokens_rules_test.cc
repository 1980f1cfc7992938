// The token validator's rules, one table each, every case run at several refill
// sizes so that the edges of the streams' buffers fall inside tokens, inside runs of
// whitespace and between them: the verdict and judgemessage.txt must be exactly the
// same at every size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tokens_run.h"

namespace check::testing {
namespace {

// Each test lists cases as an answer, an output, flags and the verdict they must give, and hands
// the list to runTable. That function runs each case at every refill size and compares the exit
// code and the complete message, so a change in the wording of a message shows up here as well as
// a change in a rule. Lines, columns and byte positions inside the expected comments count from 1
// and refer to the output.
struct Case {
  std::string name;
  std::string answer;
  std::string output;
  std::vector<std::string> flags;
  int exitCode;         // 42, 43 or 5
  std::string comment;  // the body's comment (ASCII); empty for 42
};

// 42 and 43 are the ICPC exit codes for accepted and rejected. 5 marks a failure of the check
// itself, which these tables use for bad arguments.
constexpr int accepted = 42;
constexpr int rejected = 43;
constexpr int failed = 5;

// Size 1 puts a buffer edge at every byte. The other small sizes shift the edges against tokens
// and whitespace, and 64 is larger than most of the files.
const std::vector<std::size_t> refillSizes = {0, 1, 2, 3, 7, 64};

void runTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    for (const std::size_t refill : refillSizes) {
      // Cases share one loop and failures do not stop it, so the trace must name both the case and
      // the size.
      SCOPED_TRACE(c.name + " at refill size " + std::to_string(refill));
      // runValidator takes the output first, while a Case lists the answer first. All are strings,
      // so a swap would compile and merely turn the expectations around.
      const ValidatorRun run = runValidator(c.output, c.answer, c.flags, refill);
      EXPECT_EQ(run.exitCode, c.exitCode);
      if (c.exitCode == accepted) {
        EXPECT_FALSE(run.hasMessage) << run.message;
      } else {
        // An accepted run must leave no message at all. Any code other than 42 and 43 is expected
        // to carry a failure message, so a new kind of exit code would need its own branch here.
        EXPECT_EQ(run.message,
                  c.exitCode == rejected ? rejectedMessage(c.comment) : failedMessage(c.comment));
      }
    }
  }
}

// The size is passed explicitly because a string built from the pointer alone would end at the
// first NUL byte, turning "a\0b" into "a".
std::string bytes(const char* text, std::size_t size) { return std::string(text, size); }

TEST(TokenRules, Whitespace) {
  std::vector<Case> cases;
  // The std::string leaves out the terminating NUL that a loop over the bare literal would visit.
  // NUL is not a separator, as the first case added below shows.
  for (const char byte : std::string(" \f\n\r\t\v")) {
    // The name carries the byte's decimal code, for instance "Separator32" for the space, since
    // the byte itself would be invisible in a trace.
    cases.push_back({"Separator" + std::to_string(byte),
                     "a b",
                     std::string("a") + byte + "b",
                     {},
                     accepted,
                     ""});
  }
  cases.insert(cases.end(),
               {
                   {"NulIsPartOfAToken",
                    "a b",
                    bytes("a\0b", 3),
                    {},
                    rejected,
                    R"(token 1, output line 1: expected "a", found "a\x00b")"},
                   {"NextLineIsPartOfAToken",
                    "a b",
                    "a\x85"
                    "b",
                    {},
                    rejected,
                    R"(token 1, output line 1: expected "a", found "a\x85b")"},
                   {"NoBreakSpaceIsPartOfAToken",
                    "a b",
                    "a\xA0"
                    "b",
                    {},
                    rejected,
                    R"(token 1, output line 1: expected "a", found "a\xA0b")"},
                   {"NulInBoth", bytes("a\0b", 3), bytes("a\0b", 3), {}, accepted, ""},
                   {"LeadingAndTrailing", "1\n2\n", "\v\f 1\t\t2\r\n\f\v", {}, accepted, ""},
                   {"OnlyWhitespace", "", " \n\f\v\r\t", {}, accepted, ""},
                   {"ByteTwentySixIsData",
                    "1",
                    "1\x1a",
                    {},
                    rejected,
                    R"(token 1, output line 1: expected "1", found "1\x1A")"},
                   {"ByteTwentySixAlone",
                    "1",
                    "1 \x1a",
                    {},
                    rejected,
                    R"(token 2, output line 1: expected the end of the output, found "\x1A")"},
                   {"ByteTwentySixInBoth",
                    "1\x1a"
                    "2 3",
                    "1\x1a"
                    "2\n3",
                    {},
                    accepted,
                    ""},
                   {"LinesAreLineFeeds",
                    "a b c",
                    "a\r\nb\r\n\r\nd",
                    {},
                    rejected,
                    R"(token 3, output line 4: expected "c", found "d")"},
               });
  runTable(cases);
}

TEST(TokenRules, CaseFolding) {
  // The bytes in the second and third cases differ by 32, just as upper and lower case letters do:
  // 0x40 against 0x60, 0xA4 against 0x84. Folding by flipping that bit without checking for a
  // letter would wrongly accept them.
  runTable({
      {"AsciiLettersFold", "Hello WORLD z", "hELLO world Z", {}, accepted, ""},
      {"OtherBytesDoNot",
       "@[\\]^_",
       "`{|}~\x7f",
       {},
       rejected,
       R"(token 1, output line 1: expected "@[\\]^_", found "`{|}~\x7F")"},
      {"NonAsciiDoesNot",
       "\xC3\xA4",
       "\xC3\x84",
       {},
       rejected,
       R"(token 1, output line 1: expected "\xC3\xA4", found "\xC3\x84")"},
      {"CaseSensitive",
       "Hello",
       "hello",
       {"case_sensitive"},
       rejected,
       R"(token 1, output line 1: expected "Hello", found "hello")"},
      {"CaseSensitiveSame", "Hello 1e5", "Hello 1e5", {"case_sensitive"}, accepted, ""},
  });
}

TEST(TokenRules, SpaceChangeSensitive) {
  const std::vector<std::string> sensitive = {"space_change_sensitive"};
  runTable({
      {"SameWhitespace", " 1 2\n\n3\t\r\n", " 1 2\n\n3\t\r\n", sensitive, accepted, ""},
      {"EmptyFiles", "", "", sensitive, accepted, ""},
      {"LeadingExtra", "1", " 1", sensitive, rejected,
       R"(leading whitespace, output line 1, column 1: expected "", found " ")"},
      {"LeadingMissing", "\n1", "1", sensitive, rejected,
       R"(leading whitespace, output line 1, column 1: expected "\x0A", found "")"},
      {"TrailingMissing", "1\n", "1", sensitive, rejected,
       R"(whitespace after token 1, output line 1, column 2: expected "\x0A", found "")"},
      {"TrailingExtra", "1\n", "1\n\n", sensitive, rejected,
       R"(whitespace after token 1, output line 2, column 1: expected "\x0A", found "\x0A\x0A")"},
      {"Kind", "1 2", "1\t2", sensitive, rejected,
       R"(whitespace after token 1, output line 1, column 2: expected " ", found "\x09")"},
      {"Amount", "1 2", "1  2", sensitive, rejected,
       R"(whitespace after token 1, output line 1, column 3: expected " ", found "  ")"},
      {"CarriageReturn", "1\n2", "1\r\n2", sensitive, rejected,
       R"(whitespace after token 1, output line 1, column 2: expected "\x0A", found "\x0D\x0A")"},
      {"OnALaterLine", "1\n22 3", "1\n22  3", sensitive, rejected,
       R"(whitespace after token 2, output line 2, column 4: expected " ", found "  ")"},
      {"LongRuns", std::string(30, ' ') + "1", std::string(29, ' ') + "\t1", sensitive, rejected,
       "leading whitespace, output line 1, column 30: expected \"" + std::string(24, ' ') +
           "\"..., found \"" + std::string(24, ' ') + "\"..."},
      {"CaseStillFolds", "a B", "A b", sensitive, accepted, ""},
      {"TokensStillCount", "1 2", "1 ", sensitive, rejected,
       R"(token 2, output line 1: expected "2", found the end of the output)"},
      {"WithoutTheFlag", "1 2", "  1\n\n2\t\f", {}, accepted, ""},
  });
}

TEST(TokenRules, FloatGrammar) {
  // With a tolerance of 0 a pair passes only if both values are exactly equal, so each accepted
  // pair proves that the two spellings are read as one number.
  const std::vector<std::string> exact = {"float_absolute_tolerance", "0"};
  std::vector<Case> cases;
  // The last pair is far below the smallest double, so reading both as doubles would give 0 and
  // could not tell them from other tiny values.
  const std::vector<std::pair<std::string, std::string>> sameNumbers = {
      {"1.5", "1.50"}, {".5", "0.5"},          {"5.", "5"},
      {"1e3", "1000"}, {"1E+03", "1000."},     {"+1", "1"},
      {"-0", "0"},     {"0", "-0.0e-5"},       {"-.5e1", "-5"},
      {"007", "7"},    {"1e-4000", "10e-4001"}};
  for (const auto& [answer, output] : sameNumbers) {
    cases.push_back({"SameNumber " + answer + " " + output, answer, output, exact, accepted, ""});
  }
  // The answer "1" is a number, so the output must be one too, and the message says so instead of
  // giving a difference. An exponent of nineteen digits is refused as well, although its form is
  // regular.
  for (const std::string output : {"1e", ".", "+", "1.2.3", "0x1", "inf", "1,5", "--1", "1e+", "e5",
                                   "1e5.0", "1e1234567890123456789"}) {
    cases.push_back({"NotANumber " + output, "1", output, exact, rejected,
                     "token 1, output line 1: expected the number \"1\", found \"" + output +
                         "\", not a number"});
  }
  // A tolerance of 1 is wide, yet it must not matter where the answer is not a number: such a pair
  // is compared as text.
  const std::vector<std::string> loose = {"float_tolerance", "1"};
  // The answer alone decides how a pair is compared. "0x1F" and "31" are therefore different
  // strings, while "inf" and "INF" match only by case folding and fail under case_sensitive. For
  // numbers the case of the exponent letter does not count, even under that flag. With no
  // tolerance given, "1.5" and "1.50" are just two different strings.
  cases.insert(
      cases.end(),
      {
          {"InfinityIsAString", "inf", "INF", loose, accepted, ""},
          {"NanIsAString", "nan", "NaN", loose, accepted, ""},
          {"HexIsAString", "0x1F", "31", loose, rejected,
           R"(token 1, output line 1: expected "0x1F", found "31")"},
          {"HexFolds", "0x1F", "0X1f", loose, accepted, ""},
          {"BareExponentIsAString", "1e", "1", loose, rejected,
           R"(token 1, output line 1: expected "1e", found "1")"},
          {"HugeExponentIsAString", "1e1234567890123456789", "1E1234567890123456789", loose,
           accepted, ""},
          {"HugeExponentDiffers", "1e1234567890123456789", "1e1234567890123456788", loose, rejected,
           R"(token 1, output line 1: expected "1e1234567890123456789", found "1e1234567890123456788")"},
          {"CaseSensitiveString",
           "inf",
           "INF",
           {"case_sensitive", "float_tolerance", "1"},
           rejected,
           R"(token 1, output line 1: expected "inf", found "INF")"},
          {"CaseSensitiveNumber",
           "1e5",
           "1E5",
           {"case_sensitive", "float_tolerance", "0"},
           accepted,
           ""},
          {"NoToleranceNoNumbers",
           "1.5",
           "1.50",
           {},
           rejected,
           R"(token 1, output line 1: expected "1.5", found "1.50")"},
      });
  runTable(cases);
}

TEST(TokenRules, Tolerances) {
  // The bound itself is accepted: 0.027 + 0.3 = 0.327 passes, while 0.3271 is off by 0.3001 and
  // fails.
  const std::vector<std::string> absolute = {"float_absolute_tolerance", "0.3"};
  // The allowance is taken from the answer, not from the output. For 200 it is 10, so 210 passes
  // and 210.000000001 does not; 5% of the output would be 10.5 and let it through. Likewise -190
  // passes against -200, although 5% of 190 is only 9.5.
  const std::vector<std::string> relative = {"float_relative_tolerance", "0.05"};
  // float_tolerance sets both bounds, and meeting either one is enough. For 1000000 the relative
  // bound allows 1 where the absolute one allows 0.000001. For 0 the relative bound allows nothing
  // and the absolute one decides.
  const std::vector<std::string> both = {"float_tolerance", "1e-6"};
  const std::vector<std::string> zero = {"float_absolute_tolerance", "0"};
  const std::string number = "token 1, output line 1: expected the number ";
  // Several pairs would be equal or misjudged in double arithmetic: 0.1 and 0.10000000000000001
  // are the same double but must be rejected at tolerance 0. Differences in messages are rounded
  // for display, so they can look as if they met the bound. The last case prints 0.001 against a
  // tolerance of 0.001, though the exact difference is larger by 1e-22.
  runTable({
      {"AbsoluteAtTheBound", "0.027", "0.327", absolute, accepted, ""},
      {"AbsoluteAtTheBoundBelow", "0.027", "-0.273", absolute, accepted, ""},
      {"AbsolutePast", "0.027", "0.3271", absolute, rejected,
       number + R"("0.027", found "0.3271", difference 0.3001, absolute tolerance 0.3)"},
      {"RelativeAtTheBound", "200", "210", relative, accepted, ""},
      {"RelativeAtTheBoundBelow", "-200", "-190", relative, accepted, ""},
      {"RelativePast", "200", "210.000000001", relative, rejected,
       number + R"("200", found "210.000000001", difference 10, relative tolerance 0.05)"},
      {"BothRelativeHolds", "1000000", "1000001", both, accepted, ""},
      {"BothAbsoluteHolds", "0", "0.000001", both, accepted, ""},
      {"BothPast", "1000000", "1000001.0000001", both, rejected,
       number +
           R"("1000000", found "1000001.0000001", difference 1, absolute tolerance 1e-06, relative tolerance 1e-06)"},
      {"BothPastNearZero", "0", "-0.0000010001", both, rejected,
       number +
           R"("0", found "-0.0000010001", difference 1.0001e-06, absolute tolerance 1e-06, relative tolerance 1e-06)"},
      {"ZeroTolerance", "0.1", "0.10000000000000001", zero, rejected,
       number + R"("0.1", found "0.10000000000000001", difference 1e-17, absolute tolerance 0)"},
      {"ZeroToleranceSameValue", "0.1 -0", "0.1000 0e7", zero, accepted, ""},
      {"NegativeZeroTolerance", "2.5", "2.50", {"float_tolerance", "-0"}, accepted, ""},
      {"BeyondDoubles",
       "0.1000000000000000000001",
       "0.1",
       {"float_absolute_tolerance", "1e-22"},
       accepted,
       ""},
      {"BeyondDoublesPast",
       "0.1000000000000000000001",
       "0.1",
       {"float_absolute_tolerance", "9.99e-23"},
       rejected,
       number +
           R"("0.1000000000000000000001", found "0.1", difference 1e-22, absolute tolerance 9.99e-23)"},
      {"TinyIsNotZero", "1e-4000", "0", zero, rejected,
       number + R"("1e-4000", found "0", difference 1e-4000, absolute tolerance 0)"},
      {"OneUnitPastTheLastDigit",
       "1.000",
       "1.0010000000000000000001",
       {"float_absolute_tolerance", "0.001"},
       rejected,
       number +
           R"("1.000", found "1.0010000000000000000001", difference 0.001, absolute tolerance 0.001)"},
  });
}

TEST(TokenRules, TokenCounts) {
  runTable({
      {"OutputShort",
       "1 2 3",
       "1 2",
       {},
       rejected,
       R"(token 3, output line 1: expected "3", found the end of the output)"},
      {"OutputShortOnItsLastLine",
       "1 2 3",
       "1\n2\n",
       {},
       rejected,
       R"(token 3, output line 3: expected "3", found the end of the output)"},
      {"OutputLong",
       "1 2",
       "1 2\n\n 3 4",
       {},
       rejected,
       R"(token 3, output line 3: expected the end of the output, found "3")"},
      {"OutputEmpty",
       "x",
       "",
       {},
       rejected,
       R"(token 1, output line 1: expected "x", found the end of the output)"},
      {"AnswerEmpty",
       "\n",
       "x",
       {},
       rejected,
       R"(token 1, output line 1: expected the end of the output, found "x")"},
      {"BothEmpty", "\n\n", "", {}, accepted, ""},
      {"NumbersShort",
       "1.0 2.0",
       "1.0",
       {"float_tolerance", "0.1"},
       rejected,
       R"(token 2, output line 1: expected "2.0", found the end of the output)"},
  });
}

TEST(TokenRules, Excerpts) {
  const std::string a24(24, 'a');
  // Each \x01 byte prints as four characters, so substr(0, 32) is eight escapes, the eight bytes
  // of context shown before a difference.
  const std::string escapes = R"(\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01)";
  // An excerpt holds 24 printed characters when nothing is escaped. In DifferenceInTheMiddle that
  // is 8 bytes before the difference, the differing byte and 15 after it. Dots inside the quotes
  // mark a cut at the front, dots after the closing quote a cut at the end. LongerAreCut compares
  // 25 letters with the same 25 and a "b", so the place is byte 26, one past the end of the
  // answer. Tokens of 21 bytes are cut too when most of them print as escapes. Backslashes are
  // doubled, quotes are not.
  runTable({
      {"TwentyFourBytesShowWhole",
       a24,
       a24.substr(1) + "b",
       {},
       rejected,
       "token 1, output line 1: expected \"" + a24 + "\", found \"" + a24.substr(1) + "b\""},
      {"LongerAreCut",
       a24 + "a",
       a24 + "ab",
       {},
       rejected,
       "token 1, output line 1, byte 26 of the token: expected \"...aaaaaaaa\", found "
       "\"...aaaaaaaab\""},
      // Where the difference lies past the first bytes shown, the excerpts show up to
      // 8 bytes before it, it and what follows, within the same room, with its place.
      {"DifferenceNearTheEnd",
       std::string(40, 'w') + "xyz",
       std::string(40, 'w') + "xyQ",
       {"case_sensitive"},
       rejected,
       "token 1, output line 1, byte 43 of the token: expected \"...wwwwwwxyz\", found "
       "\"...wwwwwwxyQ\""},
      {"DifferenceInTheMiddle",
       std::string(30, 'a') + "b" + std::string(30, 'a'),
       std::string(30, 'a') + "c" + std::string(30, 'a'),
       {},
       rejected,
       "token 1, output line 1, byte 31 of the token: expected \"...aaaaaaaab" +
           std::string(15, 'a') + "\"..., found \"...aaaaaaaac" + std::string(15, 'a') + "\"..."},
      {"ContextInEachFilesOwnCase",
       std::string(30, 'A') + "1",
       std::string(30, 'a') + "2",
       {},
       rejected,
       "token 1, output line 1, byte 31 of the token: expected \"...AAAAAAAA1\", found "
       "\"...aaaaaaaa2\""},
      {"DifferenceBehindEscapes",
       std::string(20, '\x01') + "a",
       std::string(20, '\x01') + "b",
       {},
       rejected,
       "token 1, output line 1, byte 21 of the token: expected \"..." + escapes.substr(0, 32) +
           "a\", found \"..." + escapes.substr(0, 32) + "b\""},
      {"DifferenceUnderATolerance",
       "abcdefghijklmnopqrstuvwxyz1",
       "abcdefghijklmnopqrstuvwxyz2",
       {"float_tolerance", "0.5"},
       rejected,
       "token 1, output line 1, byte 27 of the token: expected \"...stuvwxyz1\", found "
       "\"...stuvwxyz2\""},
      {"BackslashAndQuote",
       "a\\b \"",
       "a\\b '",
       {},
       rejected,
       R"(token 2, output line 1: expected """, found "'")"},
      {"Backslash",
       "a\\b",
       "a/b",
       {},
       rejected,
       R"(token 1, output line 1: expected "a\\b", found "a/b")"},
      {"ControlAndHighBytes",
       "x\x01\x7f\xff",
       "x",
       {},
       rejected,
       R"(token 1, output line 1: expected "x\x01\x7F\xFF", found "x")"},
      {"EscapesStayWithinTheirRoom",
       std::string(24, '\x01'),
       std::string(24, '\x01') + "x",
       {},
       rejected,
       "token 1, output line 1, byte 25 of the token: expected \"..." + escapes.substr(0, 32) +
           "\", found \"..." + escapes.substr(0, 32) + "x\""},
  });
}

TEST(TokenRules, ArgumentErrors) {
  // The answer and output are both "1", so the files alone would be accepted and exit code 5 can
  // come only from the flags. Tolerance values are held to the same number form as tokens, so
  // "inf" and a nineteen-digit exponent are refused. float_tolerance excludes the two single
  // tolerances, and the message names it first whichever came first on the command line. The
  // relative and the absolute flag may be given together, as the last case does.
  runTable({
      {"Unknown", "1", "1", {"unknown"}, failed, R"(unknown argument "unknown")"},
      {"NamesAreExact",
       "1",
       "1",
       {"CASE_SENSITIVE"},
       failed,
       R"(unknown argument "CASE_SENSITIVE")"},
      {"FlagTwice",
       "1",
       "1",
       {"case_sensitive", "case_sensitive"},
       failed,
       "argument case_sensitive given twice"},
      {"NoValue", "1", "1", {"float_tolerance"}, failed, "argument float_tolerance has no value"},
      {"NotANumber",
       "1",
       "1",
       {"float_tolerance", "abc"},
       failed,
       R"(argument float_tolerance: "abc" is not a number)"},
      {"Infinity",
       "1",
       "1",
       {"float_relative_tolerance", "inf"},
       failed,
       R"(argument float_relative_tolerance: "inf" is not a number)"},
      {"HugeExponent",
       "1",
       "1",
       {"float_tolerance", "1e1234567890123456789"},
       failed,
       R"(argument float_tolerance: "1e1234567890123456789" is not a number)"},
      {"Negative",
       "1",
       "1",
       {"float_absolute_tolerance", "-1e-9"},
       failed,
       R"(argument float_absolute_tolerance: "-1e-9" is negative)"},
      {"ToleranceTwice",
       "1",
       "1",
       {"float_relative_tolerance", "1", "float_relative_tolerance", "2"},
       failed,
       "argument float_relative_tolerance given twice"},
      {"BothAfterOne",
       "1",
       "1",
       {"float_absolute_tolerance", "1", "float_tolerance", "1"},
       failed,
       "arguments float_tolerance and float_absolute_tolerance exclude each other"},
      {"OneAfterBoth",
       "1",
       "1",
       {"float_tolerance", "1", "float_relative_tolerance", "1"},
       failed,
       "arguments float_tolerance and float_relative_tolerance exclude each other"},
      {"EveryFlagOnce",
       "1",
       "1",
       {"case_sensitive", "space_change_sensitive", "float_relative_tolerance", "1e-9",
        "float_absolute_tolerance", "0"},
       accepted,
       ""},
  });
}

}  // namespace
}  // namespace check::testing
