// Float tokens: the grammar, fed whole and in pieces; the exact values and their
// rounding; exact tolerances, against a big-number reference written here; and the
// short texts for messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "decimals/decimal.h"
#include "decimals/decimal_text.h"
#include "decimals/exact_sum.h"
#include "decimals/float_token.h"
#include "decimals/short_float.h"
#include "decimals/tolerance.h"

namespace check {
namespace {

// ---------------------------------------------------------------------------
// The reference: numbers as digit strings and big integers, done the slow way.

// A decimal as the reference reads it: (-1)^negative * digits * 10^exponent, digits
// without leading or trailing zeros (empty for zero).
struct RefNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// The reference's reading of a token: nullopt when it is no float by the grammar or
// its exponent is too long; the significand rounded to 100 digits, half to even.
std::optional<RefNumber> refParse(const std::string& token) {
  static const std::regex grammar(R"([+-]?([0-9]*\.[0-9]+|[0-9]+\.|[0-9]+)([eE][+-]?[0-9]+)?)");
  if (!std::regex_match(token, grammar)) return std::nullopt;
  RefNumber number;
  std::size_t i = 0;
  if (token[i] == '+' || token[i] == '-') number.negative = token[i++] == '-';
  std::string all;
  std::int64_t fraction = 0;
  bool afterPoint = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      afterPoint = true;
    } else {
      all += token[i];
      if (afterPoint) ++fraction;
    }
  }
  std::int64_t written = 0;
  if (i < token.size()) {
    ++i;
    bool negativeExponent = false;
    if (token[i] == '+' || token[i] == '-') negativeExponent = token[i++] == '-';
    std::string exponentDigits = token.substr(i);
    exponentDigits.erase(0, exponentDigits.find_first_not_of('0'));
    if (exponentDigits.size() > 18) return std::nullopt;
    if (!exponentDigits.empty()) written = std::stoll(exponentDigits);
    if (negativeExponent) written = -written;
  }
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return RefNumber{};
  all.erase(0, first);
  number.exponent = written - fraction;
  if (all.size() > 100) {
    const char next = all[100];
    const bool later = all.find_first_not_of('0', 101) != std::string::npos;
    number.exponent += static_cast<std::int64_t>(all.size()) - 100;
    all.resize(100);
    if (next > '5' || (next == '5' && (later || (all.back() - '0') % 2 == 1))) {
      int k = 99;
      while (k >= 0 && all[k] == '9') all[k--] = '0';
      if (k >= 0) {
        ++all[k];
      } else {
        all = "1" + all;
        all.pop_back();
        ++number.exponent;
      }
    }
  }
  while (all.back() == '0') {
    all.pop_back();
    ++number.exponent;
  }
  number.digits = all;
  return number;
}

// A non-negative integer, one decimal digit an element, least significant first, with
// no leading zero (empty for zero).
using Big = std::vector<int>;

Big trimmed(Big x) {
  while (!x.empty() && x.back() == 0) x.pop_back();
  return x;
}

// digits * 10^shift.
Big bigOf(const std::string& digits, std::int64_t shift) {
  if (digits.empty()) return {};
  Big x(static_cast<std::size_t>(shift), 0);
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) x.push_back(*it - '0');
  return x;
}

int compareBig(const Big& x, const Big& y) {
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  for (std::size_t i = x.size(); i-- > 0;) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

Big addBig(const Big& x, const Big& y) {
  Big sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(x.size(), y.size()) || carry != 0; ++i) {
    const int digit = (i < x.size() ? x[i] : 0) + (i < y.size() ? y[i] : 0) + carry;
    sum.push_back(digit % 10);
    carry = digit / 10;
  }
  return trimmed(sum);
}

// x - y for x >= y.
Big subtractBig(const Big& x, const Big& y) {
  Big difference;
  int borrow = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    int digit = x[i] - (i < y.size() ? y[i] : 0) - borrow;
    borrow = digit < 0;
    difference.push_back(digit + 10 * borrow);
  }
  return trimmed(difference);
}

Big multiplyBig(const Big& x, const Big& y) {
  if (x.empty() || y.empty()) return {};
  std::vector<long> columns(x.size() + y.size(), 0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t j = 0; j < y.size(); ++j) columns[i + j] += x[i] * y[j];
  }
  Big product;
  long carry = 0;
  for (const long column : columns) {
    product.push_back(static_cast<int>((column + carry) % 10));
    carry = (column + carry) / 10;
  }
  return trimmed(product);
}

std::string digitsOf(const Big& x) {
  std::string text;
  for (auto it = x.rbegin(); it != x.rend(); ++it) text += static_cast<char>('0' + *it);
  return text;
}

// Whether |s - a| <= absolute or |s - a| <= relative |a| (those given), on values
// written out in full at their lowest common exponent.
bool refWithin(const RefNumber& s, const RefNumber& a, const std::optional<RefNumber>& absolute,
               const std::optional<RefNumber>& relative) {
  std::int64_t low = INT64_MAX;
  for (const RefNumber* x : {&s, &a}) {
    if (!x->digits.empty()) low = std::min(low, x->exponent);
  }
  if (absolute && !absolute->digits.empty()) low = std::min(low, absolute->exponent);
  if (relative && !relative->digits.empty() && !a.digits.empty()) {
    low = std::min(low, relative->exponent + a.exponent);
  }
  if (low == INT64_MAX) low = 0;
  const Big sBig = bigOf(s.digits, s.exponent - low);
  const Big aBig = bigOf(a.digits, a.exponent - low);
  const Big difference = s.negative != a.negative      ? addBig(sBig, aBig)
                         : compareBig(sBig, aBig) >= 0 ? subtractBig(sBig, aBig)
                                                       : subtractBig(aBig, sBig);
  if (absolute && compareBig(difference, bigOf(absolute->digits, absolute->exponent - low)) <= 0) {
    return true;
  }
  if (relative) {
    const Big bound = multiplyBig(bigOf(relative->digits, 0), bigOf(a.digits, 0));
    Big shifted(bound.empty() ? 0 : static_cast<std::size_t>(relative->exponent + a.exponent - low),
                0);
    shifted.insert(shifted.end(), bound.begin(), bound.end());
    if (compareBig(difference, shifted) <= 0) return true;
  }
  if (!absolute && !relative) return difference.empty();
  return false;
}

// ---------------------------------------------------------------------------
// Helpers over the module.

std::string digitsOf(const Decimal& value) {
  char digits[decimalDigits];
  return std::string(digits, static_cast<std::size_t>(significandDigits(value, digits)));
}

// The token's value, read in one call; fails the test when it is no number.
Decimal number(const std::string& token) {
  Decimal value;
  EXPECT_EQ(parseFloat(token, value), FloatStatus::number) << token;
  return value;
}

// The token fed to a FloatToken in pieces that end at the given offsets.
FloatStatus feedInPieces(const std::string& token, const std::vector<std::size_t>& cuts,
                         Decimal& value) {
  FloatToken reader;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    reader.feed(std::string_view(token).substr(from, cut - from));
    from = cut;
  }
  reader.feed(std::string_view(token).substr(from));
  return reader.finish(value);
}

// Reads the token whole, byte by byte and split at every offset, and checks that every
// reading agrees with the reference (status and value) and that the value is in its
// one normal form.
void expectReadings(const std::string& token) {
  SCOPED_TRACE(token);
  const std::optional<RefNumber> expected = refParse(token);
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < token.size(); ++i) everyByte.push_back(i);
  std::vector<std::vector<std::size_t>> cutsList = {{}, everyByte};
  for (std::size_t i = 0; i <= token.size(); ++i) cutsList.push_back({i});

  Decimal whole;
  const FloatStatus wholeStatus = parseFloat(token, whole);
  ASSERT_EQ(wholeStatus == FloatStatus::number, expected.has_value());
  // The one-step reader, where it reads the token at all, reads the same value; the
  // bytes after the token (room it may read) are digits, to show it stops at the end.
  const std::string padded = token + std::string(shortFloatBytes, '7');
  Decimal shortValue;
  if (readShortFloat(padded.data(), token.size(), shortValue)) {
    ASSERT_EQ(wholeStatus, FloatStatus::number);
    EXPECT_TRUE(sameDecimal(shortValue, whole));
    EXPECT_EQ(shortValue.small, whole.small);
  }
  for (const auto& cuts : cutsList) {
    Decimal value;
    ASSERT_EQ(feedInPieces(token, cuts, value), wholeStatus);
    if (wholeStatus == FloatStatus::number) {
      EXPECT_TRUE(sameDecimal(value, whole));
    }
  }
  if (!expected) return;
  EXPECT_EQ(whole.negative, expected->negative);
  EXPECT_EQ(digitsOf(whole), expected->digits);
  EXPECT_EQ(whole.exponent, expected->exponent);
  EXPECT_EQ(whole.small,
            whole.digitCount <= smallDigits ? std::stoull("0" + expected->digits) : 0u);
}

// ---------------------------------------------------------------------------
// The grammar.

TEST(FloatToken, ReadsEveryFormOfTheGrammarWholeAndInPieces) {
  for (const char* token : {"0",
                            "-0",
                            "+0",
                            "0.000",
                            "-0.0e-7",
                            ".5",
                            "5.",
                            "-.5",
                            "+5.",
                            "007",
                            "1e-4000",
                            "1E+5",
                            "12.34e3",
                            "0.00120",
                            "120000",
                            "1e0",
                            "1e-0",
                            "3.e2",
                            ".0001e+0004",
                            "00000.00000001",
                            "123456789012345678",
                            "1234567890123456789",
                            "12345678901234567890",
                            "9999999999999999999",
                            "18446744073709551615",
                            "18446744073709551616",
                            "0.1000000000000000000001",
                            "1000000000000000000000e-21",
                            "1e999999999999999999",
                            "1e-000000000000000000999999999999999999",
                            "-1.5e-999999999999999999"}) {
    expectReadings(token);
  }
}

TEST(FloatToken, ReadsDigitRunsOfEveryLengthAroundEightAndNineteen) {
  // Runs that end inside, at and just past each group of eight bytes, in tokens
  // shorter and longer than eight bytes, with the significand's digits around 19.
  const std::string digits = "98765432109876543210123";
  for (std::size_t integer = 0; integer <= 21; ++integer) {
    for (std::size_t fraction = 0; fraction <= 21; fraction += (fraction < 10 ? 1 : 3)) {
      const std::string token =
          digits.substr(0, integer) + (fraction > 0 ? "." : "") + digits.substr(integer, fraction);
      expectReadings(token);
      expectReadings(token + "0e-1");
      expectReadings(token + ".");
      expectReadings("-0.0" + digits.substr(0, integer) + "x");
    }
  }
}

TEST(FloatToken, ReadsTheCommonShapeInOneStep) {
  // Signs, points, exponents of every form and up to 19 significant digits between
  // leading and trailing zeros, up to 31 bytes: read in one step (checked against the
  // reference and parseFloat by expectReadings).
  for (const char* token : {"0",
                            "-0.000",
                            "7",
                            "-33374.4673062135",
                            "-8.8918696093839E001",
                            "0.00089913773543542089",
                            "+2455599.04041271",
                            "8.46480042307939E-7",
                            "1200.0",
                            "1.",
                            ".5",
                            "-.5e+3",
                            "5.E-0",
                            "1234567890123456789",
                            "0.1234567890123456789e-12345678",
                            "9999999999999999999e9",
                            "100000000000000000000000000000",
                            "0000000000000000000000000000012",
                            "1.000000000000000000000000000",
                            "-1e-99999999",
                            "12345.67890123456789"}) {
    expectReadings(token);
    const std::string padded = token + std::string(shortFloatBytes, ' ');
    Decimal value;
    EXPECT_TRUE(readShortFloat(padded.data(), std::strlen(token), value)) << token;
  }
}

TEST(FloatToken, RejectsWhatTheGrammarDoesNot) {
  for (const char* token :
       {"",      "inf",  "-inf", "nan",   "NaN", "0x1F",    "1e",    "1E",   ".",
        "+",     "-",    "1e+",  "1e-",   "--1", "+-1",     "1.2.3", "1,5",  "e5",
        ".e5",   "+.e1", "1e5.", "1e5e5", "1 ",  " 1",      "1e+-5", "1.5f", "١",
        "1\x80", "0..1", "1d5",  "+.",    "5.e", "infinity"}) {
    expectReadings(token);
    Decimal value;
    EXPECT_EQ(parseFloat(token, value), FloatStatus::notFloat) << token;
  }
}

TEST(FloatToken, RulesOutAFloatAtTheFirstByteThatBreaksTheGrammar) {
  FloatToken reader;
  for (const char* piece : {"-", "1", "2.", "5e", "+"}) {
    reader.feed(piece);
    EXPECT_FALSE(reader.ruledOut()) << piece;
  }
  reader.feed("7-");
  EXPECT_TRUE(reader.ruledOut());
  reader.feed("7");
  Decimal value;
  EXPECT_EQ(reader.finish(value), FloatStatus::notFloat);
  reader.start();
  EXPECT_FALSE(reader.ruledOut());
}

TEST(FloatToken, TellsAnExponentOfMoreThan18SignificantDigits) {
  // 18 significant digits are a number, however many zeros lead them; 19 are not, and
  // the grammar still goes first: a token that is no float says so.
  for (const char* token :
       {"1e1234567890123456789", "1e-1000000000000000000", "5.e+0001234567890123456789"}) {
    Decimal value;
    EXPECT_EQ(parseFloat(token, value), FloatStatus::hugeExponent) << token;
    EXPECT_EQ(feedInPieces(token, {3}, value), FloatStatus::hugeExponent) << token;
    expectReadings(token);
  }
  EXPECT_EQ(number("1e000000000000000000000999999999999999999").exponent, 999999999999999999);
  EXPECT_EQ(number("-12.5e-999999999999999999").exponent, -999999999999999999 - 1);
  Decimal value;
  EXPECT_EQ(parseFloat("1e1234567890123456789x", value), FloatStatus::notFloat);
}

TEST(FloatToken, AgreesWithTheReferenceOnRandomTokens) {
  std::mt19937_64 random(20261222);
  const std::string alphabet = "0123456789000999+-.eE";
  for (int round = 0; round < 3000; ++round) {
    std::string token;
    const int length = 1 + static_cast<int>(random() % 30);
    for (int i = 0; i < length; ++i) token += alphabet[random() % alphabet.size()];
    expectReadings(token);
  }
  // Tokens of the common shape and just past it: 17 to 21 significant digits among
  // zeros, a point anywhere, exponents of up to 10 digits, lengths around 31.
  for (int round = 0; round < 3000; ++round) {
    std::string token = random() % 3 == 0 ? "-" : random() % 5 == 0 ? "+" : "";
    const int zeros = static_cast<int>(random() % 8);
    const int significant = 1 + static_cast<int>(random() % 21);
    token += std::string(static_cast<std::size_t>(zeros), '0');
    for (int i = 0; i < significant; ++i) token += static_cast<char>('0' + random() % 10);
    token += std::string(random() % 4, '0');
    if (random() % 4 != 0) {
      token.insert(token.begin() + static_cast<std::ptrdiff_t>(random() % (token.size() + 1)), '.');
    }
    if (random() % 2 == 0) {
      token += random() % 2 ? "e" : "E";
      token += random() % 3 == 0 ? "-" : random() % 2 ? "+" : "";
      const int digits = 1 + static_cast<int>(random() % 10);
      for (int i = 0; i < digits; ++i) token += static_cast<char>('0' + random() % 10);
    }
    expectReadings(token);
  }
  // Numbers of 90 to 130 digits, rounded at the 100th: runs of nines and zeros make
  // carries and ties, a point somewhere, an exponent sometimes.
  const std::string digits = "0123456789999990000005";
  for (int round = 0; round < 300; ++round) {
    std::string token = random() % 2 ? "-" : "";
    const int length = 90 + static_cast<int>(random() % 41);
    const int point = static_cast<int>(random() % static_cast<unsigned>(length + 1));
    for (int i = 0; i < length; ++i) {
      if (i == point) token += '.';
      token += digits[random() % digits.size()];
    }
    if (random() % 3 == 0) token += "e-" + std::to_string(random() % 1000);
    expectReadings(token);
  }
}

// ---------------------------------------------------------------------------
// Rounding to 100 significant digits.

TEST(FloatToken, RoundsLongSignificandsHalfToEven) {
  const std::string ones(99, '1');
  struct Case {
    std::string token;
    std::string digits;  // the expected significand
    std::int64_t exponent;
  };
  const Case cases[] = {
      // Exactly 100 digits: kept as they are.
      {ones + "3", ones + "3", 0},
      {"0." + ones + "3", ones + "3", -100},
      // 101 digits with a 5 last: a tie, to the even neighbour both ways.
      {ones + "25", ones + "2", 1},
      {ones + "35", ones + "4", 1},
      {ones + "25" + std::string(500, '0'), ones + "2", 501},
      // A 5 and a nonzero digit much later is above the tie.
      {ones + "25" + std::string(5000, '0') + "1", ones + "3", 5002},
      {ones + "24" + std::string(5000, '9'), ones + "2", 5001},
      // Zeros before the point and after it do not count.
      {"000." + std::string(50, '0') + ones + "26", ones + "3", -150},
      // 99...9 rounds up to a digit more, which the exponent takes.
      {std::string(101, '9'), "1", 101},
      {"-" + std::string(100, '9') + ".5e-3", "1", 97},
      {"0." + std::string(100, '9') + "9", "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token.substr(0, 120));
    expectReadings(c.token);
    const Decimal value = number(c.token);
    EXPECT_EQ(digitsOf(value), c.digits);
    EXPECT_EQ(value.exponent, c.exponent);
  }
}

TEST(FloatToken, StreamsAHugeTokenInConstantMemory) {
  // 10^7 digits in pieces of 4096: 5 then zeros, and at the very end a 1 that puts
  // the value above the tie.
  FloatToken reader;
  const std::string zeros(4096, '0');
  reader.feed("-0.");
  reader.feed(std::string(100, '2') + "5");
  for (int i = 0; i < 2500; ++i) reader.feed(zeros);
  reader.feed("1e10000000");
  Decimal value;
  ASSERT_EQ(reader.finish(value), FloatStatus::number);
  EXPECT_TRUE(value.negative);
  EXPECT_EQ(digitsOf(value), std::string(99, '2') + "3");
  EXPECT_EQ(value.exponent, 10000000 - 100);
}

// ---------------------------------------------------------------------------
// Tolerances, decided exactly.

struct ToleranceCase {
  const char* s;
  const char* a;
  const char* absolute;  // nullptr: not in effect
  const char* relative;
  bool accepted;
};

Tolerance toleranceOf(const char* absolute, const char* relative) {
  Tolerance tolerance;
  if (absolute) {
    tolerance.hasAbsolute = true;
    tolerance.absolute = number(absolute);
  }
  if (relative) {
    tolerance.hasRelative = true;
    tolerance.relative = number(relative);
  }
  return tolerance;
}

// What a body's withinAbsolute || withinRelative decides, for the tolerances in effect
// (with neither, equality, as withinTolerance decides); the same again by their exact
// tests alone, which must agree.
bool withinEither(const Decimal& s, const Decimal& a, const Tolerance& tolerance) {
  if (!tolerance.hasAbsolute && !tolerance.hasRelative) return withinTolerance(s, a, tolerance);
  const bool quick = (tolerance.hasAbsolute && withinAbsolute(s, a, tolerance.absolute)) ||
                     (tolerance.hasRelative && withinRelative(s, a, tolerance.relative));
  const bool exact =
      (tolerance.hasAbsolute && withinAbsoluteExactly(s, a, tolerance.absolute)) ||
      (tolerance.hasRelative && withinRelativeExactly(s, a, tolerance.relative));
  EXPECT_EQ(quick, exact);
  return quick;
}

void expectTolerance(const ToleranceCase& c) {
  SCOPED_TRACE(std::string(c.s) + " against " + c.a + " abs " + (c.absolute ? c.absolute : "-") +
               " rel " + (c.relative ? c.relative : "-"));
  const Tolerance tolerance = toleranceOf(c.absolute, c.relative);
  EXPECT_EQ(withinTolerance(number(c.s), number(c.a), tolerance), c.accepted);
  EXPECT_EQ(withinEither(number(c.s), number(c.a), tolerance), c.accepted);
  // The reference checks the table itself, where it can write the values out.
  auto asRef = [](const char* text) { return text ? refParse(text) : std::optional<RefNumber>(); };
  bool small = true;
  for (const auto& x : {asRef(c.s), asRef(c.a), asRef(c.absolute), asRef(c.relative)}) {
    small = small && (!x || (x->exponent > -10000 && x->exponent < 10000));
  }
  if (small) {
    EXPECT_EQ(refWithin(*refParse(c.s), *refParse(c.a), asRef(c.absolute), asRef(c.relative)),
              c.accepted);
  }
}

TEST(Tolerance, AbsoluteBoundaryIsExact) {
  const ToleranceCase cases[] = {
      {"0.327", "0.027", "0.3", nullptr, true},
      {"-0.273", "0.027", "0.3", nullptr, true},
      {"0.328", "0.027", "0.3", nullptr, false},
      {"-0.274", "0.027", "0.3", nullptr, false},
      {"0.3270000000000000000001", "0.027", "0.3", nullptr, false},
      {"0.1000000000000000000001", "0.1", "1e-22", nullptr, true},
      {"0.1000000000000000000001", "0.1", "9.9999e-23", nullptr, false},
      {"1000000000000000000000000000001", "1e30", "1", nullptr, true},
      {"1000000000000000000000000000001", "1e30", "0.999999999", nullptr, false},
      {"-1e-999999999999999999", "1e-999999999999999999", "2e-999999999999999999", nullptr, true},
      {"-1e-999999999999999999", "1e-999999999999999999", "1.9999e-999999999999999999", nullptr,
       false},
      {"123456789.123456789", "123456789.123456788", "0.000000001", nullptr, true},
      {"123456789.123456789", "123456789.1234567879", "0.000000001", nullptr, false},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, ZeroToleranceIsEqualityOfValues) {
  const ToleranceCase cases[] = {
      {"0.1", "0.10000000000000001", "0", nullptr, false},
      {"0.1", "0.1000", "0", nullptr, true},
      {"-0", "0", "0", nullptr, true},
      {"-0", "0.0e99", "-0", nullptr, true},
      {"1e-4000", "0", "0", nullptr, false},
      {"1.5", "15e-1", nullptr, "0", true},
      {"-1.5", "1.5", "0", "0", false},
      // No tolerance in effect: equality too.
      {"1.50", "1.5", nullptr, nullptr, true},
      {"1.5000000000000000000000000001", "1.5", nullptr, nullptr, false},
      {"-0.0", "+0e5", nullptr, nullptr, true},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, ExponentsFarApartNeverMeet) {
  const ToleranceCase cases[] = {
      {"1e-4000", "0", "1e-4000", nullptr, true},
      {"1e-4000", "0", "1e-4001", nullptr, false},
      {"0", "-1e-4000", "1e-4000", nullptr, true},
      // |1e100 - 1e-100| is just below 1e100, |1e100 + 1e-100| just above it: decided
      // by the sign of the tiny term alone.
      {"1e100", "1e-100", "1e100", nullptr, true},
      {"1e100", "-1e-100", "1e100", nullptr, false},
      {"1e-100", "1e100", "1e100", nullptr, true},
      {"-1e-100", "1e100", "1e100", nullptr, false},
      {"1e300", "1e300", "1e-300", nullptr, true},
      {"1.0000000000000000000000000000000000000001", "1", "1e-40", nullptr, true},
      {"1.0000000000000000000000000000000000000001", "1", "9e-41", nullptr, false},
      {"1e999999999999999999", "-1e999999999999999999", "1e-999999999999999999", nullptr, false},
      {"1e999999999999999999", "1e999999999999999999", "1e-999999999999999999", nullptr, true},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, IntegerArithmeticStopsBeforeItWouldOverflow) {
  // a * 10^20 is just above 2^128 and 39 digits wide: in 128-bit arithmetic the
  // difference would wrap to about 3.7e19 and pass the bound.
  const ToleranceCase cases[] = {
      {"-1234567890123456789", "3402823669209384635e20", "9e19", nullptr, false},
      {"3402823669209384635e20", "-1234567890123456789", nullptr, "9e-19", false},
      {"-9999999999999999999e19", "9999999999999999999e19", "1", nullptr, false},
      {"9999999999999999999e19", "-0.000000000000000001", "99999999999999999990000000000000000001",
       nullptr, true},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, ScaledBoundsAtTheEdgesOf128Bits) {
  // Nineteen-digit significands nineteen places apart: a difference just below 10^38;
  // bounds scaled up to 10^38 and past it (4 * 10^38 would wrap to below the
  // difference), or the difference scaled up against them; relative bounds that are
  // the product of two nineteen-digit significands, met exactly and missed by a unit.
  const ToleranceCase cases[] = {
      {"9999999999999999999e19", "-9999999999999999999", "1e38", nullptr, true},
      {"9999999999999999999e19", "-9999999999999999999", "9999999999999999999e19", nullptr, false},
      {"9999999999999999999e19", "-9999999999999999999", "4e38", nullptr, true},
      {"1", "-1", "1e39", nullptr, true},
      {"9999999999999999999e19", "1", "1e-1", nullptr, false},
      {"1000000000000000001e-18", "1", "1e-18", nullptr, true},
      {"1000000000000000001e-18", "1", "9e-19", nullptr, false},
      {"1000000000000000001e-18", "1", "1e-56", nullptr, false},
      {"1000000000000000001e-18", "1", "1e-57", nullptr, false},
      {"1000000000000000001e-18", "1", "1234567890123456789e-36", nullptr, true},
      {"1000000000000000001e-18", "1", "999999999999999999e-36", nullptr, false},
      {"1", "9999999999999999999", nullptr, "9999999999999999999e-19", true},
      {"0.9999999999999999999", "9999999999999999999", nullptr, "9999999999999999999e-19", true},
      {"0.9999999999999999998", "9999999999999999999", nullptr, "9999999999999999999e-19", false},
      {"-5e-20", "1e-39", nullptr, "5e19", false},
      {"-5e-20", "1e-39", nullptr, "6e19", true},
      {"-5e-20", "1e-39", "5e-20", "5e19", false},
      {"-5e-20", "1e-39", "6e-20", "5e19", true},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, RelativeBoundaryIsExact) {
  const ToleranceCase cases[] = {
      {"1.000001", "1", nullptr, "1e-6", true},
      {"0.999999", "1", nullptr, "1e-6", true},
      {"1.0000010000000000000000001", "1", nullptr, "1e-6", false},
      {"0.9999989", "1", nullptr, "1e-6", false},
      {"-2.2", "-2", nullptr, "0.1", true},
      {"-2.2000001", "-2", nullptr, "0.1", false},
      {"2.2", "-2", nullptr, "0.1", false},
      {"-4", "-2", nullptr, "1", true},
      {"0", "-2", nullptr, "1", true},
      {"0.0000000001", "-2", nullptr, "1", false},
      // Relative to zero: only zero is close.
      {"0", "0", nullptr, "0.5", true},
      {"-0", "0", nullptr, "0.5", true},
      {"1e-4000", "0", nullptr, "1e4000", false},
      // A product of long significands, exact.
      {"4.3333333333333333333333329", "3.333333333333333333333333", nullptr, "0.3", true},
      {"2.3333333333333333333333331", "3.333333333333333333333333", nullptr, "0.3", true},
      {"4.33333333333333333333333291", "3.333333333333333333333333", nullptr, "0.3", false},
      {"2.33333333333333333333333309", "3.333333333333333333333333", nullptr, "0.3", false},
      // Exponents near the limits multiply: the bound is exactly 1.
      {"1", "1e-999999999999999999", nullptr, "1e999999999999999999", true},
      {"1.0000000001", "1e-999999999999999999", nullptr, "1e999999999999999999", false},
      {"-0.9999999999", "1e-999999999999999999", nullptr, "1e999999999999999999", true},
      {"-1", "1e-999999999999999999", nullptr, "1e999999999999999999", false},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

TEST(Tolerance, TheWidestExactSumsStayInBounds) {
  // a's 100 digits, s's 100 just below them and the bound's 200 just below those: one
  // unbroken run of 400 digit positions to add.
  const std::string nines(100, '9');
  const std::string a = nines;
  const std::string s = "-0." + nines;
  const std::string factor = "0." + std::string(200, '0') + nines;  // 99..9e-300
  // |s - a| = 10^100 - 10^-100: far above the relative bound, about 10^-100, and
  // above a itself, but not above 10^100.
  expectTolerance({s.c_str(), a.c_str(), nullptr, factor.c_str(), false});
  expectTolerance({s.c_str(), a.c_str(), a.c_str(), factor.c_str(), false});
  const std::string above = "1" + std::string(100, '0');
  expectTolerance({s.c_str(), a.c_str(), above.c_str(), factor.c_str(), true});
  // Two 100-digit values one position apart, and touching: 10^100 - 0.9 - 10^-101
  // and 10^100 - 10^-100, both within 10^100.
  const std::string apart = "-0.0" + nines;
  expectTolerance({apart.c_str(), a.c_str(), above.c_str(), nullptr, true});
  expectTolerance({apart.c_str(), a.c_str(), a.c_str(), nullptr, false});
  expectTolerance({s.c_str(), a.c_str(), above.c_str(), nullptr, true});
}

TEST(Tolerance, EitherOfBothAccepts) {
  const ToleranceCase cases[] = {
      // Large numbers: the relative bound is the wider one.
      {"1000.001", "1000", "1e-6", "1e-6", true},
      {"1000.0010001", "1000", "1e-6", "1e-6", false},
      // Small numbers: the absolute bound is.
      {"0.001001", "0.001", "1e-6", "1e-6", true},
      {"0.0010010001", "0.001", "1e-6", "1e-6", false},
      {"1e-7", "0", "1e-6", "1e-6", true},
      {"-1.1e-6", "0", "1e-6", "1e-6", false},
  };
  for (const ToleranceCase& c : cases) expectTolerance(c);
}

// Random pairs against the reference: significands around the fast path's 19 digits
// and up to 100, exponents near the edge of its 38-digit window, and outputs placed
// exactly on the boundary and one unit of their last digit beside it.
class RandomNumbers {
 public:
  explicit RandomNumbers(std::uint64_t seed) : random_(seed) {}

  std::uint64_t below(std::uint64_t bound) { return random_() % bound; }

  RefNumber number(int digitCount, std::int64_t exponent) {
    RefNumber x;
    x.negative = below(3) == 0;
    x.exponent = exponent;
    x.digits += static_cast<char>('1' + below(9));
    for (int i = 1; i < digitCount; ++i) {
      // Runs of zeros and nines, where carries and ties live.
      const auto kind = below(4);
      x.digits += static_cast<char>(kind == 0 ? '0' : kind == 1 ? '9' : '0' + below(10));
    }
    return normal(x);
  }

  int digitCount() {
    static const int counts[] = {1, 2, 6, 10, 17, 18, 19, 19, 20, 21, 25, 38, 39, 60, 100};
    return counts[below(std::size(counts))];
  }

  // The token, written plainly or with an exponent, with zeros to spare.
  std::string text(const RefNumber& x) {
    std::string sign = x.negative ? "-" : below(4) == 0 ? "+" : "";
    if (x.digits.empty()) return sign + (below(2) ? "0" : "0.000e-5");
    const std::int64_t exponent = x.exponent;
    if (below(2) == 0 && exponent <= 0 && exponent > -150) {
      // Plain: the point placed inside or before the digits.
      const std::int64_t before = static_cast<std::int64_t>(x.digits.size()) + exponent;
      std::string plain = before > 0 ? x.digits.substr(0, before) + "." + x.digits.substr(before)
                                     : "0." + std::string(-before, '0') + x.digits;
      if (below(3) == 0) plain += "000";
      return sign + plain;
    }
    const std::int64_t shift = static_cast<std::int64_t>(below(x.digits.size() + 1));
    return sign + x.digits.substr(0, shift) + "." + x.digits.substr(shift) +
           (below(2) ? "e" : "E") +
           std::to_string(exponent + static_cast<std::int64_t>(x.digits.size()) - shift);
  }

 private:
  static RefNumber normal(RefNumber x) {
    while (!x.digits.empty() && x.digits.back() == '0') {
      x.digits.pop_back();
      ++x.exponent;
    }
    if (x.digits.empty()) x = RefNumber{};
    return x;
  }

  std::mt19937_64 random_;
};

// a + sign * delta, exactly, as a reference number.
RefNumber refSum(const RefNumber& a, const RefNumber& delta, bool subtract) {
  const std::int64_t low = std::min(a.digits.empty() ? INT64_MAX : a.exponent,
                                    delta.digits.empty() ? INT64_MAX : delta.exponent);
  if (low == INT64_MAX) return {};
  const Big x = bigOf(a.digits, a.exponent - low);
  const Big y = bigOf(delta.digits, delta.exponent - low);
  const bool yNegative = delta.negative != subtract;
  RefNumber sum;
  if (a.negative == yNegative) {
    sum.negative = a.negative;
    sum.digits = digitsOf(addBig(x, y));
  } else if (compareBig(x, y) >= 0) {
    sum.negative = a.negative;
    sum.digits = digitsOf(subtractBig(x, y));
  } else {
    sum.negative = yNegative;
    sum.digits = digitsOf(subtractBig(y, x));
  }
  sum.exponent = low;
  while (!sum.digits.empty() && sum.digits.back() == '0') {
    sum.digits.pop_back();
    ++sum.exponent;
  }
  if (sum.digits.empty()) return {};
  return sum;
}

TEST(Tolerance, AgreesWithTheReferenceOnRandomPairs) {
  RandomNumbers random(42);
  int accepted = 0;
  int quickDecided = 0;
  const int rounds = 6000;
  for (int round = 0; round < rounds; ++round) {
    const int aDigits = random.digitCount();
    const RefNumber a =
        random.below(20) == 0
            ? RefNumber{}
            : random.number(aDigits, static_cast<std::int64_t>(random.below(60)) - 40);
    const std::int64_t aTop = a.exponent + static_cast<std::int64_t>(a.digits.size());
    // Tolerances of one to three digits, some zero, from well below a to above it.
    std::optional<RefNumber> absolute;
    std::optional<RefNumber> relative;
    const auto kind = random.below(3);
    const auto randomTolerance = [&] {
      if (random.below(15) == 0) return RefNumber{};
      RefNumber e = random.number(1 + static_cast<int>(random.below(3)),
                                  aTop - static_cast<std::int64_t>(random.below(45)));
      e.negative = false;
      return e;
    };
    if (kind != 1) absolute = randomTolerance();
    if (kind != 0) {
      relative = randomTolerance();
      relative->exponent -= aTop;
      if (relative->digits.empty()) relative->exponent = 0;
    }
    // The output: on a boundary, one unit beside it, or anywhere near a.
    RefNumber s;
    const auto place = random.below(4);
    if (place == 3) {
      s = random.number(random.digitCount(),
                        a.exponent - static_cast<std::int64_t>(random.below(30)) + 10);
    } else {
      RefNumber bound = absolute ? *absolute : *relative;
      if (!absolute && !a.digits.empty()) {
        Big product = multiplyBig(bigOf(relative->digits, 0), bigOf(a.digits, 0));
        bound.digits = digitsOf(product);
        bound.exponent = relative->exponent + a.exponent;
        if (bound.digits.empty()) bound = RefNumber{};
      } else if (!absolute) {
        bound = RefNumber{};
      }
      s = refSum(a, bound, random.below(2) == 0);
      if (place != 0 && !s.digits.empty()) {
        RefNumber unit;
        unit.digits = "1";
        unit.exponent = s.exponent - static_cast<std::int64_t>(random.below(3));
        s = refSum(s, unit, place == 1);
      }
    }
    const std::string sText = random.text(s);
    const std::string aText = random.text(a);
    const std::optional<RefNumber> sRead = refParse(sText);
    const std::optional<RefNumber> aRead = refParse(aText);
    ASSERT_TRUE(sRead && aRead) << sText << " " << aText;
    std::string absoluteText = absolute ? random.text(*absolute) : "";
    std::string relativeText = relative ? random.text(*relative) : "";
    const bool expected =
        refWithin(*sRead, *aRead, absolute ? refParse(absoluteText) : std::nullopt,
                  relative ? refParse(relativeText) : std::nullopt);
    const Tolerance tolerance = toleranceOf(absolute ? absoluteText.c_str() : nullptr,
                                            relative ? relativeText.c_str() : nullptr);
    ASSERT_EQ(withinTolerance(number(sText), number(aText), tolerance), expected)
        << sText << " against " << aText << " abs " << absoluteText << " rel " << relativeText;
    ASSERT_EQ(withinEither(number(sText), number(aText), tolerance), expected)
        << "one bound at a time: " << sText << " against " << aText << " abs " << absoluteText
        << " rel " << relativeText;
    const Closeness quick =
        quickTolerance(number(sText), number(aText), makeToleranceFilter(tolerance));
    if (quick != Closeness::undecided) {
      ASSERT_EQ(quick == Closeness::within, expected)
          << "quick test: " << sText << " against " << aText << " abs " << absoluteText << " rel "
          << relativeText;
      ++quickDecided;
    }
    accepted += expected;
  }
  // Both verdicts were drawn often: the boundary cases did land on the boundary.
  EXPECT_GT(accepted, rounds / 4);
  EXPECT_LT(accepted, rounds * 3 / 4);
  // The quick test decided many of them (the rest are beyond its range or on the
  // boundary).
  EXPECT_GT(quickDecided, rounds / 10);
}

TEST(Tolerance, TheQuickTestDecidesOnlyWhereItCannotErr) {
  struct QuickCase {
    const char* s;
    const char* a;
    const char* absolute;
    const char* relative;
    Closeness closeness;
  };
  const QuickCase cases[] = {
      {"1.0000005", "1", "1e-6", "1e-6", Closeness::within},
      {"-1.000002", "-1", "1e-6", "1e-6", Closeness::outside},
      {"1000000.5", "1000000", "1e-6", "1e-6", Closeness::within},
      {"1000001.5", "1000000", "1e-6", "1e-6", Closeness::outside},
      {"0.0000005", "-0.0000005", "1e-6", nullptr, Closeness::undecided},  // on the boundary
      {"1.000001", "1", nullptr, "1e-6", Closeness::undecided},
      {"1.0000010000000000001", "1", nullptr, "1e-6", Closeness::undecided},
      {"5", "5", "0", nullptr, Closeness::undecided},  // equal, bound 0
      {"0", "0", nullptr, "0.5", Closeness::undecided},
      {"2", "1", "1e-70", nullptr, Closeness::undecided},  // tolerance out of range
      {"2", "1", "1.00000000000000000001", nullptr, Closeness::undecided},
      {"2e70", "1", "1e-6", nullptr, Closeness::undecided},  // value out of range
      {"3", "1", "1", "0.5", Closeness::outside},
      {"1.4", "1", "0.1", "0.5", Closeness::within},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(std::string(c.s) + " against " + c.a);
    const Tolerance tolerance = toleranceOf(c.absolute, c.relative);
    const Closeness quick =
        quickTolerance(number(c.s), number(c.a), makeToleranceFilter(tolerance));
    EXPECT_EQ(quick, c.closeness);
    if (quick != Closeness::undecided) {
      EXPECT_EQ(withinTolerance(number(c.s), number(c.a), tolerance), quick == Closeness::within);
    }
  }
}

TEST(ExactSum, SignOfTermsFarApart) {
  // 10^(10^18) - 10^(10^18) + 50 * 10^(-10^18) - 5 * 10^(1 - 10^18): a group that
  // cancels hands the sign to the next, one 2 * 10^18 positions below.
  const DecimalTerm terms[] = {
      {"1", 1, 1000000000000000000, false},
      {"1", 1, 1000000000000000000, true},
      {"50", 2, -1000000000000000000, false},
      {"5", 1, -999999999999999999, true},
  };
  EXPECT_EQ(signOfSum(terms, 4), 0);
  EXPECT_EQ(signOfSum(terms, 3), 1);
  EXPECT_EQ(signOfSum(terms + 1, 3), -1);
  const DecimalTerm nines[] = {{"99", 2, 0, false}, {"1", 1, 0, false}, {"1", 1, 2, true}};
  EXPECT_EQ(signOfSum(nines, 3), 0);
}

// ---------------------------------------------------------------------------
// Texts for messages.

TEST(DecimalText, ShowsSixSignificantDigitsAtMost) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.3", "0.3"},
      {"1.5e-7", "1.5e-07"},
      {"123456.7", "123457"},
      {"999999.4", "999999"},
      {"999999.5", "1e+06"},
      {"1234567", "1.23457e+06"},
      {"1e4000", "1e+4000"},
      {"-0", "0"},
      {"0.0001", "0.0001"},
      {"0.00001", "1e-05"},
      {"-0.000125", "-0.000125"},
      {"1.000005", "1"},
      {"1.0000051", "1.00001"},
      {"120", "120"},
      {"-9.999995e-999999999999999999", "-1e-999999999999999998"},
      {"123456789012345678901234567890", "1.23457e+29"},
  };
  for (const auto& [token, text] : cases) {
    EXPECT_EQ(displayDecimal(number(token)).view(), std::string_view(text)) << token;
  }
  // The longest text there is: a point shifted past the exponent's own 18 digits.
  EXPECT_EQ(displayDecimal(number("-0.0000123456e-999999999999999999")).view(),
            "-1.23456e-1000000000000000004");
}

TEST(DecimalText, ShowsTheDifference) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"0.327", "0.027", "0.3"},
      {"0.027", "0.327", "0.3"},
      {"-1", "2", "3"},
      {"1e-4000", "0", "1e-4000"},
      {"0", "-1e4000", "1e+4000"},
      {"1", "1e-100", "1"},
      {"1.0000000000000000000001", "1", "1e-22"},
      {"1e999999999999999999", "-1e-999999999999999999", "1e+999999999999999999"},
      {"2.5", "2.5", "0"},
  };
  for (const auto& [s, a, text] : cases) {
    EXPECT_EQ(displayDifference(number(s), number(a)).view(), std::string_view(text))
        << s << " - " << a;
  }
  // Two 100-digit significands whose digits meet end to end.
  const std::string nines(100, '9');
  EXPECT_EQ(displayDifference(number(nines), number("0." + nines)).view(), "1e+100");
  EXPECT_EQ(displayDifference(number(nines), number("-0." + nines)).view(), "1e+100");
  // One position apart: no longer one run of digits.
  EXPECT_EQ(displayDifference(number(nines), number("0.0" + nines)).view(), "1e+100");
}

}  // namespace
}  // namespace check
