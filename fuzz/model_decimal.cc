/*
 * Reads tokens as exact decimals and decides whether two of them lie within a tolerance. A number
 * is a sign, a string of digits and a power of ten, so no binary floating point is involved; the
 * only rounding happens while parsing. The tolerance test becomes two questions about the sign of
 * a three-term sum, answered with schoolbook arithmetic on digit strings. That arithmetic relies
 * on operands without leading zeros and returns its results in the same form.
 */
#include "fuzz/model_decimal.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace check::fuzz {
namespace {

constexpr std::size_t significantDigits = 100;
// Counted without leading zeros. Eighteen digits keep an exponent below 10^18, so adding two of
// them, or adjusting one by a digit count, stays well inside std::int64_t.
constexpr std::size_t exponentDigits = 18;

// Natural numbers as digit strings, most significant first, no leading zero ("" is 0).

std::string withoutLeadingZeros(std::string digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits;
}

int compareNaturals(const std::string& left, const std::string& right) {
  // With no leading zeros the longer number is the larger, and at equal length text order is
  // numeric order. A stray leading zero would break both this and the order() of a term.
  if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
  return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
}

// Positions past the first digit read as 0, which lets the loops below take operands of different
// lengths.
int digitAt(const std::string& digits, std::size_t fromEnd) {
  return fromEnd < digits.size() ? digits[digits.size() - 1 - fromEnd] - '0' : 0;
}

std::string addNaturals(const std::string& left, const std::string& right) {
  std::string sum;
  int carry = 0;
  // Runs on while a carry is left: 99 + 1 writes 0, 0 and then the carried 1, reversed to "100".
  for (std::size_t i = 0; i < std::max(left.size(), right.size()) || carry != 0; ++i) {
    const int digit = digitAt(left, i) + digitAt(right, i) + carry;
    sum.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return withoutLeadingZeros(sum);
}

// REQUIRES: left >= right.
std::string subtractNaturals(const std::string& left, const std::string& right) {
  std::string difference;
  int borrow = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    int digit = digitAt(left, i) - digitAt(right, i) - borrow;
    borrow = digit < 0 ? 1 : 0;
    if (digit < 0) digit += 10;
    difference.push_back(static_cast<char>('0' + digit));
  }
  std::reverse(difference.begin(), difference.end());
  return withoutLeadingZeros(difference);
}

std::string multiplyNaturals(const std::string& left, const std::string& right) {
  if (left.empty() || right.empty()) return "";
  // A product never has more digits than its factors together, so the carry always finds a place;
  // 2 * 3 leaves "06", trimmed on return.
  std::string product(left.size() + right.size(), '0');
  for (std::size_t i = 0; i < left.size(); ++i) {
    int carry = 0;
    for (std::size_t j = 0; j < right.size() || carry != 0; ++j) {
      char& place = product[product.size() - 1 - i - j];
      const int digit = (place - '0') + digitAt(left, i) * digitAt(right, j) + carry;
      place = static_cast<char>('0' + digit % 10);
      carry = digit / 10;
    }
  }
  return withoutLeadingZeros(product);
}

// digits * 10^places.
std::string scaled(const std::string& digits, std::int64_t places) {
  // Zero must stay "": appended zeros would give it a length, and so a false size in comparisons.
  if (digits.empty()) return digits;
  return digits + std::string(static_cast<std::size_t>(places), '0');
}

// A signed term digits * 10^exponent of a sum (digits without leading zeros).
struct Term {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

Term negated(Term term) {
  term.negative = !term.negative;
  return term;
}

// 10^(order - 1) <= |term| < 10^order for a nonzero term.
std::int64_t order(const Term& term) {
  // For example 25 * 10^-1 has order 1, as 1 <= 2.5 < 10.
  return term.exponent + static_cast<std::int64_t>(term.digits.size());
}

// left + right exactly. Only called on terms whose orders differ by at most one, so the
// scaling below adds no more zeros than their digits are long.
Term sum(const Term& left, const Term& right) {
  // The smaller exponent is the common one, so neither shift is negative: 5 * 10^1 and 3 * 10^0
  // become 50 and 3.
  const std::int64_t common = std::min(left.exponent, right.exponent);
  const std::string scaledLeft = scaled(left.digits, left.exponent - common);
  const std::string scaledRight = scaled(right.digits, right.exponent - common);
  Term total{left.negative, "", common};
  if (left.negative == right.negative) {
    total.digits = addNaturals(scaledLeft, scaledRight);
  } else if (compareNaturals(scaledLeft, scaledRight) >= 0) {
    total.digits = subtractNaturals(scaledLeft, scaledRight);
  } else {
    total.digits = subtractNaturals(scaledRight, scaledLeft);
    total.negative = right.negative;
  }
  return total;
}

// The sign (-1, 0 or 1) of the sum of `terms`, at any exponents: a term whose order is
// at least two above every other's outweighs them all (each is below a tenth of it, and
// there are at most two of them), so only terms close in order are ever added up.
int signOfSum(std::vector<Term> terms) {
  for (;;) {
    // Repeated each round because adding two terms can cancel them to zero or lower their order,
    // which may change which term leads.
    std::erase_if(terms, [](const Term& term) { return term.digits.empty(); });
    if (terms.empty()) return 0;
    std::sort(terms.begin(), terms.end(),
              [](const Term& left, const Term& right) { return order(left) > order(right); });
    // Orders 5 and 3 show why a gap of two is enough: the first term is at least 10^4, the other
    // two together are below 2 * 10^3. Without this exit, exponents far apart would ask sum() for
    // a string of that many zeros.
    if (terms.size() == 1 || order(terms[0]) >= order(terms[1]) + 2) {
      return terms[0].negative ? -1 : 1;
    }
    terms[0] = sum(terms[0], terms[1]);
    terms.erase(terms.begin() + 1);
  }
}

// Whether bound - |output - answer| >= 0, that is output - answer - bound <= 0 and
// output - answer + bound >= 0.
bool withinBound(const Term& output, const Term& answer, const Term& bound) {
  // The bound must not be negative. A difference equal to it passes: output 1.5, answer 1 and
  // bound 0.5 give sums of 0 and 1.
  return signOfSum({output, negated(answer), negated(bound)}) <= 0 &&
         signOfSum({output, negated(answer), bound}) >= 0;
}

std::string digitsAt(std::string_view token, std::size_t& at) {
  const std::size_t start = at;
  while (at < token.size() && token[at] >= '0' && token[at] <= '9') ++at;
  return std::string(token.substr(start, at - start));
}

void roundToSignificantDigits(ModelDecimal& value) {
  if (value.digits.size() <= significantDigits) return;
  const std::string dropped = value.digits.substr(significantDigits);
  value.digits.resize(significantDigits);
  // Each dropped digit is made up for by one power of ten, so the magnitude stays.
  value.exponent += static_cast<std::int64_t>(dropped.size());
  bool up = dropped[0] > '5';
  if (dropped[0] == '5') {
    // Exactly half, a 5 followed by nothing but zeros, goes to the even neighbour; a nonzero digit
    // after the 5 always rounds up.
    const bool aboveHalf = dropped.find_first_not_of('0', 1) != std::string::npos;
    up = aboveHalf || (value.digits.back() - '0') % 2 == 1;
  }
  // A hundred nines grow to 101 digits here; the caller's removal of trailing zeros shortens them
  // again.
  if (up) value.digits = addNaturals(value.digits, "1");
}

}  // namespace

std::optional<ModelDecimal> parseModelDecimal(std::string_view token) {
  ModelDecimal value;
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    value.negative = token[at] == '-';
    ++at;
  }
  const std::string whole = digitsAt(token, at);
  std::string fraction;
  if (at < token.size() && token[at] == '.') fraction = digitsAt(token, ++at);
  // One side of the point may be empty, so "1." and ".5" are numbers but "." is not.
  if (whole.empty() && fraction.empty()) return std::nullopt;

  std::int64_t written = 0;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      negativeExponent = token[at] == '-';
      ++at;
    }
    const std::string writtenDigits = digitsAt(token, at);
    if (writtenDigits.empty()) return std::nullopt;
    const std::string significant = withoutLeadingZeros(writtenDigits);
    // Refused for its length even when the significand is zero, while zeros in front, as in
    // "1e0005", do no harm.
    if (significant.size() > exponentDigits) return std::nullopt;
    for (const char digit : significant) written = written * 10 + (digit - '0');
    if (negativeExponent) written = -written;
  }
  // Anything left over, as in "1.5.2" or "7x", makes the whole token not a number.
  if (at != token.size()) return std::nullopt;

  value.digits = withoutLeadingZeros(whole + fraction);
  // "12.50e3" gives digits 1250 and exponent 3 - 2 = 1; the loop below turns that into 125 * 10^2.
  value.exponent = written - static_cast<std::int64_t>(fraction.size());
  roundToSignificantDigits(value);
  while (!value.digits.empty() && value.digits.back() == '0') {
    value.digits.pop_back();
    ++value.exponent;
  }
  // Zero gets a single form, without the sign or exponent it was written with.
  if (value.digits.empty()) value = ModelDecimal{};
  return value;
}

bool withinTolerance(const ModelDecimal& output, const ModelDecimal& answer,
                     const std::optional<ModelDecimal>& absolute,
                     const std::optional<ModelDecimal>& relative) {
  const Term found{output.negative, output.digits, output.exponent};
  const Term expected{answer.negative, answer.digits, answer.exponent};
  if (absolute && withinBound(found, expected, {false, absolute->digits, absolute->exponent})) {
    return true;
  }
  // The bound is the tolerance times the answer's magnitude, left unrounded: answer -200 and
  // tolerance 0.01 allow -202 to -198. For an answer of zero it is zero, so only a zero output
  // passes. Meeting either tolerance is enough.
  return relative && withinBound(found, expected,
                                 {false, multiplyNaturals(relative->digits, answer.digits),
                                  relative->exponent + answer.exponent});
}

}  // namespace check::fuzz
