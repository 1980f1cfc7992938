/*
 * Builds the tables of comparison cases for the ICPC rules, one function for each group of rules.
 * A row gives a name, the judge's answer, the team's output, the flags and the expected verdict.
 * The order of answer and output matters, because a relative tolerance is measured against the
 * answer. Small helpers make the flag lists and the long or NUL-bearing texts, and each call
 * builds its table afresh, so the groups share only constants.
 */
#include "tests/icpc_rule_cases.h"

#include <cstddef>
#include <initializer_list>

namespace check::testing {
namespace {

using fuzz::IcpcVerdict;
constexpr IcpcVerdict accepted = IcpcVerdict::Accepted;
constexpr IcpcVerdict rejected = IcpcVerdict::Rejected;
// Expected only in flagCases, where the flags themselves are unusable; differing texts give a
// rejection instead.
constexpr IcpcVerdict judgeError = IcpcVerdict::JudgeError;

// A literal's bytes, NUL bytes included.
template <std::size_t size>
std::string bytes(const char (&literal)[size]) {
  // The array size counts the closing NUL, hence the minus one. Building from the bare pointer
  // would stop at the first NUL: "x\x00y" must give three bytes, not one.
  return std::string(literal, size - 1);
}

// The byte comes first here and the count second, the reverse of the string constructor.
std::string repeated(char byte, std::size_t count) { return std::string(count, byte); }

// The parts one after another (appended in turn, which also keeps GCC 12's -Wrestrict
// quiet about a literal put before a temporary string).
std::string joined(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

// "1." followed by `zeros` zeros and then `tail`: one more significant digit than
// `zeros` plus the tail's.
std::string oneAndZeros(std::size_t zeros, const std::string& tail) {
  // With 98 zeros and the tail "1" this has 1 + 98 + 1 = 100 significant digits; with 99 zeros it
  // has 101. The rounding cases depend on that difference.
  return "1." + repeated('0', zeros) + tail;
}

// Without a tolerance flag, numbers are compared as strings, with ASCII letters folded.
const std::vector<std::string> none;
// A zero tolerance still switches numbers to comparison by value, so 1. equals 1 here and would
// not under none.
const std::vector<std::string> exact = {"float_tolerance", "0"};

// The bound is inclusive: a difference equal to the value is accepted.
std::vector<std::string> absolute(const std::string& value) {
  return {"float_absolute_tolerance", value};
}
// The permitted difference is the value times the size of the answer, so an answer of zero admits
// nothing but zero.
std::vector<std::string> relative(const std::string& value) {
  return {"float_relative_tolerance", value};
}
// One value sets both the absolute and the relative bound, and meeting either is enough: with
// 0.01, 1010 passes for 1000 and 0.01 passes for 0.
std::vector<std::string> both(const std::string& value) { return {"float_tolerance", value}; }

}  // namespace

// Tokens are separated by space, form feed, line feed, carriage return, tab and vertical tab, and
// by nothing else. NUL, byte 26, 0x85 and 0xa0 belong to tokens, though other tools may treat them
// as an end or a blank. The layout between, before and after tokens does not count, so blank text
// equals empty text.
std::vector<IcpcRuleCase> whitespaceCases() {
  std::string lines;
  std::string spaced;
  for (int i = 1; i <= 50000; ++i) {
    lines += std::to_string(i) + "\n";
    // The same tokens as in lines, laid out a hundred to a row. Since 50000 divides by 100, the
    // text ends in CR LF, and the last case relies on it: cutting two bytes and adding "1" turns
    // the final token into 500001.
    spaced += std::to_string(i) + (i % 100 == 0 ? "\r\n" : " ");
  }
  // The 200000-byte tokens differ in the last byte or by one byte of length, so a comparison that
  // stops early or loses its place in long input would give the wrong verdict.
  return {
      {"SpaceSeparates", "1 2\n", "1 2", none, accepted},
      {"FormFeedSeparates", "1 2\n", "1\f2", none, accepted},
      {"LineFeedSeparates", "1 2\n", "1\n2", none, accepted},
      {"CarriageReturnSeparates", "1 2\n", "1\r2", none, accepted},
      {"TabSeparates", "1 2\n", "1\t2", none, accepted},
      {"VerticalTabSeparates", "1 2\n", "1\v2", none, accepted},
      {"AllSixInOneRun", "1\n2\n", "1 \f\n\r\t\v2", none, accepted},
      {"NulIsATokenByte", "x y\n", bytes("x\x00y"), none, rejected},
      {"NulTokensMatch", bytes("a\x00\n"), bytes("A\x00"), none, accepted},
      {"NextLineIsATokenByte", "x y\n", "x\x85y", none, rejected},
      {"NoBreakSpaceIsATokenByte", "x y\n", "x\xa0y", none, rejected},
      {"Byte26IsATokenByte", "1\n", "1\x1a", none, rejected},
      {"Byte26TokensMatch", "x\x1ay\n", "X\x1aY", none, accepted},
      {"Byte26AloneIsAToken", "", "\x1a", none, rejected},
      {"TrailingFormFeedAndVerticalTab", "1\n", "1\f\v", none, accepted},
      {"LeadingWhitespace", "1\n", "\v\f \n1", none, accepted},
      {"AnswerWhitespaceIgnored", "\r\n1\r\n\r\n", "1", none, accepted},
      {"BothEmpty", "", "", none, accepted},
      {"EmptyAnswerBlankOutput", "", " \n\t\r\f\v", none, accepted},
      {"EmptyAnswerOneToken", "", "x", none, rejected},
      {"EmptyOutputOneToken", "x\n", "", none, rejected},
      {"BlankAnswerEmptyOutput", "\n\n", "", none, accepted},
      {"LongTokenSame", repeated('a', 200000) + "\n", repeated('a', 200000), none, accepted},
      {"LongTokenLastByteDiffers", repeated('a', 200000), repeated('a', 199999) + "b", none,
       rejected},
      {"LongTokenOneByteLonger", repeated('a', 200000), repeated('a', 200001), none, rejected},
      {"LongTokenOneByteShorter", repeated('a', 200000), repeated('a', 199999), none, rejected},
      {"ManyTokensOtherLayout", lines, spaced, none, accepted},
      {"LongWhitespaceRun", "1 2\n", joined({"1", repeated(' ', 200000), "\v2"}), none, accepted},
      {"ManyTokensLastDiffers", lines, spaced.substr(0, spaced.size() - 2) + "1", none, rejected},
  };
}

// Folding covers the ASCII letters only. @ and the backtick, [ and {, and 0xC0 and 0xE0 each
// differ by the bit 0x20, just as A and a do, so a fold that sets this bit without checking the
// range would accept them.
std::vector<IcpcRuleCase> caseFoldingCases() {
  const std::vector<std::string> sensitive = {"case_sensitive"};
  // 1e5 against 1E5 passes as folded strings, fails under case_sensitive and passes again with a
  // tolerance, where both are the value 100000. Inf is not a number, so case_sensitive still
  // applies to it when a tolerance is given.
  return {
      {"LettersFold", "Hello World\n", "hELLO wORLD\n", none, accepted},
      {"LettersUnderCaseSensitive", "Hello World\n", "hELLO wORLD\n", sensitive, rejected},
      {"SameUnderCaseSensitive", "Hello World\n", "Hello World\n", sensitive, accepted},
      {"FirstAndLastLetters", "az AZ\n", "AZ az\n", none, accepted},
      {"AtSignIsNotBacktick", "@\n", "`\n", none, rejected},
      {"BracketIsNotBrace", "[\\]\n", "{|}\n", none, rejected},
      {"ControlBytesInTokens", "\x1b[2J\x07\x7f\n", "\x1b[2K\x07\x7f\n", none, rejected},
      {"HighLettersDoNotFold", "\xc0\n", "\xe0\n", none, rejected},
      {"HighBytesCompareAsBytes", "\xc9\xff\n", "\xc9\xff\n", none, accepted},
      {"NumbersAreStringsWithoutTolerance", "1e5\n", "1E5\n", none, accepted},
      {"NumbersAreStringsCaseSensitive", "1e5\n", "1E5\n", sensitive, rejected},
      {"NumbersNotValuesWithoutTolerance", "1e5\n", "100000\n", none, rejected},
      {"NumbersAreValuesWithTolerance",
       "1e5\n",
       "1E5\n",
       {"case_sensitive", "float_tolerance", "0"},
       accepted},
      {"WordsFoldWithTolerance", "Inf NaN\n", "INF nan\n", both("1"), accepted},
      {"WordsCaseSensitiveWithTolerance",
       "Inf\n",
       "INF\n",
       {"float_tolerance", "1", "case_sensitive"},
       rejected},
  };
}

// Under this flag the whitespace runs must match byte for byte, the leading and trailing ones
// included. The tokens keep their usual rules: letters still fold, and 2 still equals 2e0 when a
// tolerance is given.
std::vector<IcpcRuleCase> spaceChangeCases() {
  const std::vector<std::string> spaces = {"space_change_sensitive"};
  // An empty answer against a lone line feed is rejected here, though blank and empty texts match
  // without the flag. The long runs check the last of 200000 bytes and a length that is off by
  // one.
  return {
      {"Identical", "1 2\n", "1 2\n", spaces, accepted},
      {"LeadingAdded", "1\n", " 1\n", spaces, rejected},
      {"LeadingRemoved", " 1\n", "1\n", spaces, rejected},
      {"LeadingKept", " \t1\n", " \t1\n", spaces, accepted},
      {"TrailingRemoved", "1\n", "1", spaces, rejected},
      {"TrailingAdded", "1", "1\n", spaces, rejected},
      {"TrailingDoubled", "1\n", "1\n\n", spaces, rejected},
      {"TabForSpace", "1 2\n", "1\t2\n", spaces, rejected},
      {"CarriageReturnAdded", "1\n2\n", "1\r\n2\n", spaces, rejected},
      {"VerticalTabForFormFeed", "1\f", "1\v", spaces, rejected},
      {"TwoSpacesForOne", "1 2\n", "1  2\n", spaces, rejected},
      {"OneSpaceForTwo", "1  2\n", "1 2\n", spaces, rejected},
      {"SameRunsOtherTokens", "1 2\n", "1 3\n", spaces, rejected},
      {"CaseStillFolds", "a B\n", "A b\n", spaces, accepted},
      {"FloatsStillValues",
       "1.0 2\n",
       "1.00 2e0\n",
       {"space_change_sensitive", "float_tolerance", "0"},
       accepted},
      {"EmptyAgainstLineFeed", "", "\n", spaces, rejected},
      {"LongRunsSame", joined({"1", repeated(' ', 200000), "2\n"}),
       joined({"1", repeated(' ', 200000), "2\n"}), spaces, accepted},
      {"LongRunsLastByteDiffers", joined({"1", repeated(' ', 200000), "2\n"}),
       joined({"1", repeated(' ', 199999), "\t2\n"}), spaces, rejected},
      {"LongRunsOneLonger", joined({"1", repeated(' ', 200000), "2\n"}),
       joined({"1", repeated(' ', 200001), "2\n"}), spaces, rejected},
      {"BothEmpty", "", "", spaces, accepted},
      {"ExtraNulToken", "1\n", bytes("1\n\x00"), spaces, rejected},
      {"MissingLastToken", "1 2\n", "1 \n", spaces, rejected},
  };
}

// A number is an optional sign, digits with at most one point and at least one digit on either
// side of it, and optionally an exponent with its own sign and at least one digit. A token of
// another form is a string, even under a tolerance: it matches only the same string, with letters
// folded.
std::vector<IcpcRuleCase> grammarCases() {
  // Many rejected rows use a tolerance wide enough to accept the value a looser parser would read.
  // 1e against 1 would differ by 0, and 0x1F against 31 would too, so only the grammar can cause
  // the rejection. A number in the answer likewise never matches a word in the output.
  return {
      {"PointLast", "1.\n", "1\n", exact, accepted},
      {"PointFirst", ".5\n", "0.5\n", exact, accepted},
      {"PlusSign", "+1\n", "1\n", exact, accepted},
      {"SignedPointFirstExponent", "-.5E+1\n", "-5\n", exact, accepted},
      {"LeadingZeros", "00012\n", "12.000\n", exact, accepted},
      {"PointLastExponent", "1.e3\n", "1000\n", exact, accepted},
      {"UpperExponent", "1E2\n", "100\n", exact, accepted},
      {"NegativeExponent", "25e-2\n", "0.25\n", exact, accepted},
      {"ExponentAndPointTogether", "0.001e3\n", "1\n", exact, accepted},
      {"ValuesDiffer", "1.5\n", "1.6\n", exact, rejected},
      {"InfinityIsAString", "inf\n", "INF\n", both("1"), accepted},
      {"InfinityIsNotANumber", "inf\n", "1e999\n", both("1"), rejected},
      {"NanIsAString", "nan\n", "NaN\n", both("1"), accepted},
      {"HexIsAString", "0x1F\n", "0X1f\n", both("1"), accepted},
      {"HexIsNotItsValue", "0x1F\n", "31\n", both("100"), rejected},
      {"ExponentWithoutDigitsIsAString", "1e\n", "1E\n", both("1"), accepted},
      {"ExponentWithoutDigitsIsNotOne", "1e\n", "1\n", both("1"), rejected},
      {"SignedExponentWithoutDigits", "1e+\n", "1\n", both("1"), rejected},
      {"PointAloneIsAString", ".\n", ".\n", both("1"), accepted},
      {"PointAloneIsNotZero", ".\n", "0\n", both("1"), rejected},
      {"SignAloneIsNotZero", "-\n", "0\n", both("1"), rejected},
      {"ExponentAloneIsAString", "e5\n", "E5\n", both("1"), accepted},
      {"TwoPointsIsAString", "1.5.2\n", "1.5\n", both("1"), rejected},
      {"CommaIsNotAPoint", "1,5\n", "1.5\n", both("1"), rejected},
      {"DoubleSignIsAString", "--1\n", "-1\n", both("1"), rejected},
      {"FractionalExponentIsAString", "1e5.0\n", "100000\n", both("1"), rejected},
      {"OutputWithBadExponent", "1\n", "1e\n", both("1"), rejected},
      {"OutputWord", "1\n", "one\n", both("1"), rejected},
      {"OutputTrailingLetter", "1.0\n", "1.0x\n", both("1"), rejected},
      {"OutputInfinity", "1\n", "inf\n", both("1"), rejected},
      {"OutputHex", "1\n", "0x1\n", both("1"), rejected},
      {"OutputPointAlone", "0\n", ".\n", both("1"), rejected},
      {"WordsAndNumbersMixed", "x 1.5 y\n", "X 1.50 Y\n", exact, accepted},
  };
}

// Differences are exact decimals, not doubles. 0.327 - 0.027 is exactly 0.3 and passes, while
// 0.3271 is past the bound. Likewise 1e-4000 is not zero and 1e4000 is not infinite, though a
// double would make them so.
std::vector<IcpcRuleCase> toleranceCases() {
  // When both bounds are given, either one is enough, but they do not add up. For the answer 100
  // with 0.5 absolute and 0.01 relative, 100.9 is within the relative limit of 1, while 101.1 is
  // past it and is rejected, although 1.1 is less than 1.5. In the last row the differences are
  // 0.1, 0 and 0.2, and the third alone fails the output.
  return {
      {"AbsoluteExactlyAtBound", "0.027\n", "0.327\n", absolute("0.3"), accepted},
      {"AbsoluteOneUnitPast", "0.027\n", "0.328\n", absolute("0.3"), rejected},
      {"AbsoluteOneFinerUnitPast", "0.027\n", "0.3271\n", absolute("0.3"), rejected},
      {"AbsoluteBelowAtBound", "0.027\n", "-0.273\n", absolute("0.3"), accepted},
      {"AbsoluteBelowPast", "0.027\n", "-0.2731\n", absolute("0.3"), rejected},
      {"ZeroToleranceNotEqual", "0.1\n", "0.10000000000000001\n", exact, rejected},
      {"ZeroToleranceEqual", "0.1\n", "0.1000000000000000000000\n", exact, accepted},
      {"TinyDifferenceAtBound", "0.1\n", "0.10000000000000001\n", absolute("1e-17"), accepted},
      {"TinyDifferencePast", "0.1\n", "0.10000000000000001\n", absolute("9.99e-18"), rejected},
      {"BeyondDoubleAtBound", "0.1000000000000000000001\n", "0.1\n", absolute("1e-22"), accepted},
      {"BeyondDoublePast", "0.1000000000000000000001\n", "0.1\n", absolute("9.9e-23"), rejected},
      {"RelativeAboveAtBound", "100\n", "101\n", relative("0.01"), accepted},
      {"RelativeBelowAtBound", "100\n", "99\n", relative("0.01"), accepted},
      {"RelativeAbovePast", "100\n", "101.0000000000000000001\n", relative("0.01"), rejected},
      {"RelativeBelowPast", "100\n", "98.9999999999999999999\n", relative("0.01"), rejected},
      {"RelativeNegativeAnswerAtBounds", "-100 -100\n", "-101 -99\n", relative("0.01"), accepted},
      {"RelativeSignMatters", "-100\n", "100\n", relative("0.01"), rejected},
      {"RelativeZeroAnswer", "0\n", "0.0000001\n", relative("1"), rejected},
      {"RelativeZeroAnswerNegativeZero", "0\n", "-0\n", relative("1"), accepted},
      {"EitherRelative",
       "100\n",
       "100.9\n",
       {"float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.01"},
       accepted},
      {"EitherAbsolute",
       "1\n",
       "1.4\n",
       {"float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.01"},
       accepted},
      {"NeitherSmall",
       "1\n",
       "1.6\n",
       {"float_relative_tolerance", "0.01", "float_absolute_tolerance", "0.5"},
       rejected},
      {"NeitherLarge",
       "100\n",
       "101.1\n",
       {"float_relative_tolerance", "0.01", "float_absolute_tolerance", "0.5"},
       rejected},
      {"BothNearZeroAtBound", "0\n", "0.01\n", both("0.01"), accepted},
      {"BothNearZeroPast", "0\n", "0.0100001\n", both("0.01"), rejected},
      {"BothLargeAtBound", "1000\n", "1010\n", both("0.01"), accepted},
      {"BothLargeAbovePast", "1000\n", "1010.1\n", both("0.01"), rejected},
      {"BothLargeBelowPast", "1000\n", "989.99\n", both("0.01"), rejected},
      {"IntegerAnswerWithin", "3\n", "3.0000001\n", absolute("1e-6"), accepted},
      {"IntegerAnswerAtBound", "3\n", "3.000001\n", absolute("1e-6"), accepted},
      {"IntegerAnswerPast", "3\n", "3.0000011\n", absolute("1e-6"), rejected},
      {"NegativeZeroEqualsZero", "0\n", "-0\n", exact, accepted},
      {"NegativeZeroIsAStringWithout", "0\n", "-0\n", none, rejected},
      {"ZerosOfEveryForm", "-0.0 0 .0\n", "+0e7 -0E-3 0.\n", exact, accepted},
      {"NegativeZeroTolerance", "1\n", "1.0\n", absolute("-0"), accepted},
      {"NegativeZeroToleranceIsZero", "1\n", "1.1\n", absolute("-0"), rejected},
      {"FarBelowZeroIsNotZero", "1e-4000\n", "0\n", absolute("0"), rejected},
      {"FarBelowZeroAtBound", "1e-4000\n", "0\n", absolute("1e-4000"), accepted},
      {"FarBelowZeroPast", "1e-4000\n", "0\n", absolute("1e-4001"), rejected},
      {"FarAboveRelative", "1e4000\n", "1.01e4000\n", relative("0.01"), accepted},
      {"EachTokenOnItsOwn", "1 2 3\n", "1.1 2 3.2\n", absolute("0.1"), rejected},
  };
}

// Numbers are rounded to 100 significant digits, half to even, before they are compared. Leading
// zeros do not count towards the hundred, and a nonzero digit far past the cut still decides
// whether a tail is exactly half or above it.
std::vector<IcpcRuleCase> roundingCases() {
  // The three zeros after the point are not significant, so the hundred ones fill the precision. A
  // further 4 is dropped, while a further 6 rounds the last digit up and changes the value.
  const std::string hundredOnes = "0.000" + repeated('1', 100);
  // With 98 zeros, the tail 05 is a tie after an even digit and rounds down to 1, 15 is a tie
  // after an odd digit and rounds up to 2, and 051 is above half and rounds up. The two tolerance
  // rows show that the tolerance is rounded but the difference is not. The difference is 1 +
  // 1e-101; a tolerance of 1 + 1e-100 has 101 digits, becomes 1 and falls short, while 1 + 1e-99
  // fits in 100 digits and is enough.
  return {
      {"HundredDigitsExact", "1\n", oneAndZeros(98, "1") + "\n", exact, rejected},
      {"HundredAndFirstDigitRoundsDown", "1\n", oneAndZeros(99, "1") + "\n", exact, accepted},
      {"HundredAndFirstDigitFourDown", "1\n", oneAndZeros(99, "4") + "\n", exact, accepted},
      {"HalfToEvenStaysEven", "1\n", oneAndZeros(98, "05") + "\n", exact, accepted},
      {"HalfToEvenRoundsOddUp", oneAndZeros(98, "15") + "\n", oneAndZeros(98, "2") + "\n", exact,
       accepted},
      {"HalfToEvenOddIsNotKept", oneAndZeros(98, "15") + "\n", oneAndZeros(98, "1") + "\n", exact,
       rejected},
      {"AboveHalfRoundsUp", oneAndZeros(98, "1") + "\n", oneAndZeros(98, "051") + "\n", exact,
       accepted},
      {"AboveHalfFarOut", oneAndZeros(98, "1") + "\n",
       oneAndZeros(98, "05" + repeated('0', 300) + "1") + "\n", exact, accepted},
      {"CarryIntoNewDigit", repeated('9', 101) + "\n", "1e101\n", exact, accepted},
      {"HundredNinesKept", repeated('9', 100) + "\n", "1e100\n", exact, rejected},
      {"LeadingZerosAreNotSignificant", hundredOnes + "\n", hundredOnes + "4\n", exact, accepted},
      {"LeadingZerosRoundUp", hundredOnes + "\n", hundredOnes + "6\n", exact, rejected},
      {"ManyLeadingZeros", "1\n", joined({repeated('0', 300), "1\n"}), exact, accepted},
      {"ManyLeadingFractionZeros", "1e-301\n", joined({"0.", repeated('0', 300), "1\n"}), exact,
       accepted},
      {"ManyTrailingFractionZeros", "1\n", joined({"1.", repeated('0', 300), "\n"}), exact,
       accepted},
      {"ManyTrailingIntegerZeros", "1e300\n", joined({"1", repeated('0', 300), "\n"}), exact,
       accepted},
      {"HalfAfterZerosStaysEven", "1e300\n",
       joined({"1", repeated('0', 99), "5", repeated('0', 200), "\n"}), exact, accepted},
      {"AboveHalfFarAfterZeros", joined({"1", repeated('0', 98), "1e201\n"}),
       joined({"1", repeated('0', 99), "5", repeated('0', 199), "1\n"}), exact, accepted},
      {"LongIntegerAcrossBuffers", "1e150000\n", joined({"1", repeated('0', 150000), "\n"}), exact,
       accepted},
      {"LongFractionAcrossBuffers", "1e-150001\n", joined({"0.", repeated('0', 150000), "1\n"}),
       exact, accepted},
      {"LongFractionIsNotZero", "0\n", joined({"0.", repeated('0', 150000), "1\n"}), exact,
       rejected},
      {"LongDigitsRoundDownAtTheEnd", "0.5\n", joined({"0.5", repeated('0', 150000), "1\n"}), exact,
       accepted},
      {"LongDigitsThenALetter", "1\n", joined({"1", repeated('0', 150000), "x\n"}), both("1e9"),
       rejected},
      {"ToleranceRoundedToOne", "1e-101\n", "-1\n", absolute(oneAndZeros(99, "1")), rejected},
      {"ToleranceOfHundredDigits", "1e-101\n", "-1\n", absolute(oneAndZeros(98, "1")), accepted},
  };
}

// An exponent may have up to 18 significant digits; with 19 the token is a string. Leading zeros
// of the exponent are not counted, so 1e0000000000000000001 is 10.
std::vector<IcpcRuleCase> exponentCases() {
  const std::string nineteen = "1000000000000000000";  // 19 significant digits
  // The largest exponent still read as a number. Moving the point can carry the power of ten
  // beyond it: 0.1e-999999999999999999 is ten to the power of minus 1000000000000000000, and must
  // still compare correctly.
  const std::string eighteen = "999999999999999999";
  // 1e and 2e with the same 19-digit exponent would pass as values, since the difference equals
  // the answer and the relative bound is 1; the rejection shows that they are strings. At 18
  // digits, an output one power of ten lower differs by 0.9 of the answer, so 0.9 passes and
  // 0.8999 fails. Such values cannot be written out digit by digit, so comparing them has to work
  // from the exponents.
  return {
      {"NineteenDigitExponentAnswerIsAString", "1e" + nineteen + "\n", "1E" + nineteen + "\n",
       both("1"), accepted},
      {"NineteenDigitExponentAnswerOtherString", "1e" + nineteen + "\n", "1e+" + nineteen + "\n",
       both("1"), rejected},
      {"NineteenDigitExponentsAreNotValues", "1e" + nineteen + "\n", "2e" + nineteen + "\n",
       both("1"), rejected},
      {"LeadingExponentZerosDoNotCount", "10\n", "1e0000000000000000001\n", exact, accepted},
      {"LeadingZerosNegativeExponent", "0.1\n", "1e-0000000000000000000000001\n", exact, accepted},
      {"NineteenDigitExponentOutputIsNotANumber", "10\n", "1e" + nineteen + "\n", both("1e30"),
       rejected},
      {"EighteenDigitExponentsEqual", "1e" + eighteen + "\n", "10e999999999999999998\n", exact,
       accepted},
      {"EighteenDigitExponentsPointShift", "0.1e-" + eighteen + "\n", "0.01e-999999999999999998\n",
       exact, accepted},
      {"EighteenDigitExponentsFractionShift", "123.456e" + eighteen + "\n",
       "123456e999999999999999996\n", exact, accepted},
      {"EighteenDigitExponentsDiffer", "1e" + eighteen + "\n", "1e999999999999999998\n", exact,
       rejected},
      {"EighteenDigitRelativeAtBound", "1e" + eighteen + "\n", "1e999999999999999998\n",
       relative("0.9"), accepted},
      {"EighteenDigitRelativePast", "1e" + eighteen + "\n", "1e999999999999999998\n",
       relative("0.8999"), rejected},
      {"FarBelowZeroIsNotZero", "1e-" + eighteen + "\n", "0\n", absolute("0"), rejected},
      {"FarBelowZeroAtBound", "1e-" + eighteen + "\n", "0\n", absolute("1e-" + eighteen), accepted},
      {"FarBelowZeroPastBound", "2e-" + eighteen + "\n", "0\n", absolute("1e-" + eighteen),
       rejected},
      {"HugeTolerance", "1\n", "1e300\n", absolute("1e" + eighteen), accepted},
      {"TinyToleranceEqualValues", "1\n", "1.0\n", both("1e-" + eighteen), accepted},
      {"StringWithoutTolerance", "1e" + eighteen + "\n", "1E" + eighteen + "\n", none, accepted},
  };
}

// Both sides must have the same number of tokens. A matching beginning is not enough, and a
// tolerance does not excuse a token too few or too many.
std::vector<IcpcRuleCase> countCases() {
  return {
      {"OutputShort", "1 2\n", "1\n", none, rejected},
      {"OutputLong", "1\n", "1 2\n", none, rejected},
      {"OutputShortUnderTolerance", "1 2\n", "1\n", both("1"), rejected},
      {"OutputLongUnderTolerance", "1\n", "1 1\n", both("1"), rejected},
      {"OutputLongByOneOfMany", "1 2 3\n", "1 2 3 4", none, rejected},
      {"OutputEmptyOfMany", "1 2 3\n", "\n", none, rejected},
  };
}

// Flag names must match exactly, with no folding, dashes, equals sign or spaces. Each flag may
// appear once, even if the repeated value is the same, and float_tolerance excludes the other two
// tolerance flags because it sets both bounds itself. A tolerance needs a following value that is
// a number by the grammar above and not below zero.
std::vector<IcpcRuleCase> flagCases() {
  // Flag errors outrank the comparison: 1 against 2 would be rejected, but the bogus flag makes it
  // a judge error. A negative value is refused however small, whereas -0 counts as zero and passes
  // in toleranceCases. The accepted rows end at their bounds: 1.5 is 0.5 away under +.5, and 6 is
  // 5 away under 5.E0.
  return {
      {"Unknown", "1\n", "1\n", {"case_insensitive"}, judgeError},
      {"UnknownByCase", "1\n", "1\n", {"CASE_SENSITIVE"}, judgeError},
      {"UnknownEmpty", "1\n", "1\n", {""}, judgeError},
      {"UnknownWithEquals", "1\n", "1\n", {"float_tolerance=0.1"}, judgeError},
      {"UnknownWithDashes", "1\n", "1\n", {"--case_sensitive"}, judgeError},
      {"UnknownWithControlBytes", "1\n", "1\n", {"\x1b[2J\r\n\x7f\xff"}, judgeError},
      {"UnknownTrailingSpace", "1\n", "1\n", {"space_change_sensitive "}, judgeError},
      {"MissingValue", "1\n", "1\n", {"float_tolerance"}, judgeError},
      {"MissingAbsoluteValue",
       "1\n",
       "1\n",
       {"case_sensitive", "float_absolute_tolerance"},
       judgeError},
      {"MissingRelativeValue", "1\n", "1\n", {"float_relative_tolerance"}, judgeError},
      {"ValueWord", "1\n", "1\n", both("abc"), judgeError},
      {"ValueBadExponent", "1\n", "1\n", both("1e"), judgeError},
      {"ValueInfinity", "1\n", "1\n", both("inf"), judgeError},
      {"ValueNan", "1\n", "1\n", both("nan"), judgeError},
      {"ValueHex", "1\n", "1\n", both("0x1"), judgeError},
      {"ValueEmpty", "1\n", "1\n", both(""), judgeError},
      {"ValueNineteenDigitExponent", "1\n", "1\n", both("1e1000000000000000000"), judgeError},
      {"ValueIsAFlagName", "1\n", "1\n", {"float_tolerance", "case_sensitive"}, judgeError},
      {"ValueLeadingSpace", "1\n", "1\n", absolute(" 1"), judgeError},
      {"ValueTrailingSpace", "1\n", "1\n", relative("1 "), judgeError},
      {"ValueNegative", "1\n", "1\n", both("-1e-9"), judgeError},
      {"ValueNegativeRelative", "1\n", "1\n", relative("-0.5"), judgeError},
      {"ValueNegativeTiny", "1\n", "1\n", absolute("-0." + repeated('0', 200) + "1"), judgeError},
      {"ToleranceTwice",
       "1\n",
       "1\n",
       {"float_tolerance", "1", "float_tolerance", "1"},
       judgeError},
      {"RelativeTwice",
       "1\n",
       "1\n",
       {"float_relative_tolerance", "1", "float_relative_tolerance", "2"},
       judgeError},
      {"AbsoluteTwice",
       "1\n",
       "1\n",
       {"float_absolute_tolerance", "1", "case_sensitive", "float_absolute_tolerance", "1"},
       judgeError},
      {"CaseSensitiveTwice", "1\n", "1\n", {"case_sensitive", "case_sensitive"}, judgeError},
      {"SpaceChangeSensitiveTwice",
       "1\n",
       "1\n",
       {"space_change_sensitive", "space_change_sensitive"},
       judgeError},
      {"ToleranceWithAbsolute",
       "1\n",
       "1\n",
       {"float_tolerance", "1", "float_absolute_tolerance", "1"},
       judgeError},
      {"RelativeWithTolerance",
       "1\n",
       "1\n",
       {"float_relative_tolerance", "1", "float_tolerance", "1"},
       judgeError},
      {"ErrorBeforeReject", "1\n", "2\n", {"bogus"}, judgeError},
      {"EveryFlag",
       "1.0 a\n",
       "1.0000000001 a\n",
       {"case_sensitive", "space_change_sensitive", "float_relative_tolerance", "1e-6",
        "float_absolute_tolerance", "1e-9"},
       accepted},
      {"FlagsInAnyOrder",
       "a 1\n",
       "a 1.4\n",
       {"float_absolute_tolerance", "0.5", "case_sensitive"},
       accepted},
      {"ValuePlusPointFirst", "1\n", "1.5\n", both("+.5"), accepted},
      {"ValuePointLastExponent", "1\n", "6\n", both("5.E0"), accepted},
  };
}

}  // namespace check::testing
