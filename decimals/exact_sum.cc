#include "decimals/exact_sum.h"

#include <cassert>
#include <cstring>

namespace check {
namespace {

// Digit positions a group of terms can span, with room for the carry of their sum.
constexpr int accumulatorDigits = maxSumDigits + 4;

// One past the position of a term's leading digit.
std::int64_t topOf(const DecimalTerm& term) { return term.exponent + term.digitCount; }

// Adds a term's digits into `sum` (one digit a byte, least significant first, position
// 0 standing for 10^low).
void addTerm(std::uint8_t* sum, const DecimalTerm& term, std::int64_t low) {
  auto position = static_cast<std::size_t>(term.exponent - low);
  int carry = 0;
  for (int i = term.digitCount - 1; i >= 0; --i, ++position) {
    const int digit = sum[position] + (term.digits[i] - '0') + carry;
    carry = digit >= 10 ? 1 : 0;
    sum[position] = static_cast<std::uint8_t>(digit - 10 * carry);
  }
  for (; carry != 0; ++position) {
    const int digit = sum[position] + 1;
    carry = digit >= 10 ? 1 : 0;
    sum[position] = static_cast<std::uint8_t>(digit - 10 * carry);
  }
}

// -1, 0 or 1 as x is below, equal to or above y, both `width` digits.
int compareDigits(const std::uint8_t* x, const std::uint8_t* y, int width) {
  for (int i = width - 1; i >= 0; --i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// x -= y, both `width` digits. REQUIRES: x >= y.
void subtractDigits(std::uint8_t* x, const std::uint8_t* y, int width) {
  int borrow = 0;
  for (int i = 0; i < width; ++i) {
    int digit = x[i] - y[i] - borrow;
    borrow = digit < 0 ? 1 : 0;
    x[i] = static_cast<std::uint8_t>(digit + 10 * borrow);
  }
  assert(borrow == 0);
}

}  // namespace

int signOfSum(const DecimalTerm* terms, int count) {
  assert(count <= maxSumTerms);
  // The nonzero terms, largest leading position first.
  DecimalTerm sorted[maxSumTerms];
  int size = 0;
  int allDigits = 0;
  for (int i = 0; i < count; ++i) {
    if (terms[i].digitCount == 0) continue;
    allDigits += terms[i].digitCount;
    int j = size++;
    for (; j > 0 && topOf(sorted[j - 1]) < topOf(terms[i]); --j) sorted[j] = sorted[j - 1];
    sorted[j] = terms[i];
  }
  assert(allDigits <= maxSumDigits);
  (void)allDigits;

  for (int first = 0; first < size;) {
    // A group: each next term reaches at least the group's lowest digit, so the
    // group spans no more positions than its terms have digits. The first term past
    // it lies wholly below 10^(low - 1), and so do all later ones: together (at most
    // three) they stay below 10^low, one unit of the group's lowest digit.
    std::int64_t low = sorted[first].exponent;
    const std::int64_t high = topOf(sorted[first]);
    int next = first + 1;
    for (; next < size && topOf(sorted[next]) >= low; ++next) {
      if (sorted[next].exponent < low) low = sorted[next].exponent;
    }
    const int width = static_cast<int>(high - low) + 2;
    assert(width <= accumulatorDigits);
    std::uint8_t positive[accumulatorDigits];
    std::uint8_t negative[accumulatorDigits];
    std::memset(positive, 0, static_cast<std::size_t>(width));
    std::memset(negative, 0, static_cast<std::size_t>(width));
    for (int k = first; k < next; ++k) {
      addTerm(sorted[k].negative ? negative : positive, sorted[k], low);
    }
    const int sign = compareDigits(positive, negative, width);
    if (sign != 0) return sign;
    first = next;
  }
  return 0;
}

int multiplyDigits(const char* x, int xCount, const char* y, int yCount, char* out) {
  assert(xCount + yCount <= 2 * decimalDigits);
  // Column sums, least significant first: at most 100 products of 81 each.
  std::uint32_t columns[2 * decimalDigits] = {};
  for (int i = 0; i < xCount; ++i) {
    const auto xDigit = static_cast<std::uint32_t>(x[xCount - 1 - i] - '0');
    if (xDigit == 0) continue;
    for (int j = 0; j < yCount; ++j) {
      columns[i + j] += xDigit * static_cast<std::uint32_t>(y[yCount - 1 - j] - '0');
    }
  }
  const int width = xCount + yCount;
  std::uint32_t carry = 0;
  for (int i = 0; i < width; ++i) {
    const std::uint32_t column = columns[i] + carry;
    columns[i] = column % 10;
    carry = column / 10;
  }
  assert(carry == 0);
  // The product of an m-digit and an n-digit number has m + n or m + n - 1 digits.
  const int count = columns[width - 1] != 0 ? width : width - 1;
  for (int i = 0; i < count; ++i) out[i] = static_cast<char>('0' + columns[count - 1 - i]);
  return count;
}

DecimalTerm decimalTerm(const Decimal& value, char* buffer, bool negate) {
  DecimalTerm term;
  term.digits = buffer;
  term.digitCount = significandDigits(value, buffer);
  term.exponent = value.exponent;
  term.negative = value.negative != negate;
  return term;
}

int compareMagnitudes(const DecimalTerm& x, const DecimalTerm& y) {
  if (x.digitCount == 0 || y.digitCount == 0) {
    return (x.digitCount != 0 ? 1 : 0) - (y.digitCount != 0 ? 1 : 0);
  }
  const std::int64_t xTop = topOf(x);
  const std::int64_t yTop = topOf(y);
  if (xTop != yTop) return xTop < yTop ? -1 : 1;
  // The leading digits stand at the same place: digit by digit, a shorter one going on
  // with zeros.
  const int count = x.digitCount > y.digitCount ? x.digitCount : y.digitCount;
  for (int i = 0; i < count; ++i) {
    const char xDigit = i < x.digitCount ? x.digits[i] : '0';
    const char yDigit = i < y.digitCount ? y.digits[i] : '0';
    if (xDigit != yDigit) return xDigit < yDigit ? -1 : 1;
  }
  return 0;
}

int exactDifference(const Decimal& x, const Decimal& y, char* out, std::int64_t& exponent) {
  char xDigits[decimalDigits];
  char yDigits[decimalDigits];
  DecimalTerm larger = decimalTerm(x, xDigits, false);
  DecimalTerm smaller = decimalTerm(y, yDigits, false);
  const bool subtract = x.negative == y.negative;
  if (smaller.digitCount != 0 && (larger.digitCount == 0 || topOf(smaller) > topOf(larger))) {
    const DecimalTerm swapped = larger;
    larger = smaller;
    smaller = swapped;
  }
  exponent = 0;
  if (larger.digitCount == 0) return 0;
  if (smaller.digitCount == 0) {
    std::memcpy(out, larger.digits, static_cast<std::size_t>(larger.digitCount));
    exponent = larger.exponent;
    return larger.digitCount;
  }
  if (topOf(smaller) < larger.exponent) return -1;
  // The smaller reaches the larger's last digit, so the two span at most their digits
  // together, and the sum one more.
  const std::int64_t low = larger.exponent < smaller.exponent ? larger.exponent : smaller.exponent;
  const int width = static_cast<int>(topOf(larger) - low) + 1;
  assert(width <= maxDifferenceDigits);
  std::uint8_t first[maxDifferenceDigits] = {};
  std::uint8_t second[maxDifferenceDigits] = {};
  addTerm(first, larger, low);
  if (subtract) {
    addTerm(second, smaller, low);
    if (compareDigits(first, second, width) < 0) {
      subtractDigits(second, first, width);
      std::memcpy(first, second, static_cast<std::size_t>(width));
    } else {
      subtractDigits(first, second, width);
    }
  } else {
    addTerm(first, smaller, low);
  }
  int top = width - 1;
  while (top >= 0 && first[top] == 0) --top;
  for (int i = 0; i <= top; ++i) out[i] = static_cast<char>('0' + first[top - i]);
  exponent = low;
  return top + 1;
}

Decimal differenceMagnitude(const Decimal& x, const Decimal& y) {
  char digits[maxDifferenceDigits];
  std::int64_t exponent = 0;
  const int count = exactDifference(x, y, digits, exponent);
  if (count < 0) {
    // Wholly apart: the one with the higher leading digit stands for the difference.
    const Decimal& larger = x.exponent + x.digitCount > y.exponent + y.digitCount ? x : y;
    Decimal magnitude = larger;
    magnitude.negative = false;
    return magnitude;
  }
  // The leading (at most 100) digits.
  const int kept = count < decimalDigits ? count : decimalDigits;
  return makeDecimal(false, digits, kept, exponent + (count - kept));
}

}  // namespace check
