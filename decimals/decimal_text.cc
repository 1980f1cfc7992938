/*
 * Lays out a decimal as a short text for people to read. The significand is cut to six digits
 * first, and the position of the leading digit, which that rounding can raise, then chooses
 * between plain and exponent form. A difference is computed as a magnitude and goes through the
 * same path.
 */
#include "decimals/decimal_text.h"

#include "decimals/digits.h"
#include "decimals/exact_sum.h"

namespace check {
namespace {

constexpr int shownDigits = 6;
// Leading positions from 10^-4 up to 10^5 are written out plainly.
constexpr std::int64_t lowestPlain = -4;
constexpr std::int64_t highestPlain = 5;

void put(DecimalText& text, char byte) { text.bytes[text.size++] = byte; }

void putZeros(DecimalText& text, std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) put(text, '0');
}

}  // namespace

DecimalText displayDecimal(const Decimal& value) {
  DecimalText text;
  char digits[decimalDigits];
  int count = significandDigits(value, digits);
  if (count == 0) {
    put(text, '0');
    return text;
  }
  // The position of the leading digit, 10^leading.
  std::int64_t leading = value.exponent + count - 1;
  // Rounding comes before the choice of layout because a carry can change it: 999999.5 has leading
  // 5, its six nines turn to zeros, the first digit becomes 1 and leading 6, which gives 1e+06. An
  // exact half goes to the even digit, so 1234565 keeps 123456.
  if (count > shownDigits) {
    const char next = digits[shownDigits];
    bool later = false;
    for (int i = shownDigits + 1; i < count; ++i) later = later || digits[i] != '0';
    count = shownDigits;
    const bool odd = ((digits[count - 1] - '0') & 1) != 0;
    if (next > '5' || (next == '5' && (later || odd))) {
      int i = count - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';
        ++leading;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  if (value.negative) put(text, '-');
  if (leading >= lowestPlain && leading <= highestPlain) {
    if (leading < 0) {
      put(text, '0');
      put(text, '.');
      // The leading digit's own place is not a zero: 0.000125 has leading -4 and gets three zeros
      // here.
      putZeros(text, -leading - 1);
      for (int i = 0; i < count; ++i) put(text, digits[i]);
    } else {
      const int whole = static_cast<int>(leading) + 1;
      // Places of the whole part beyond the kept digits are filled with zeros: 120000 holds only
      // the digits 12, and whole is 6.
      for (int i = 0; i < whole; ++i) put(text, i < count ? digits[i] : '0');
      if (count > whole) {
        put(text, '.');
        for (int i = whole; i < count; ++i) put(text, digits[i]);
      }
    }
    return text;
  }
  put(text, digits[0]);
  if (count > 1) {
    put(text, '.');
    for (int i = 1; i < count; ++i) put(text, digits[i]);
  }
  put(text, 'e');
  put(text, leading < 0 ? '-' : '+');
  char exponent[20];
  const int length = writeDigits(magnitudeOf(leading), exponent);
  if (length < 2) put(text, '0');
  for (int i = 0; i < length; ++i) put(text, exponent[i]);
  return text;
}

DecimalText displayDifference(const Decimal& s, const Decimal& a) {
  return displayDecimal(differenceMagnitude(s, a));
}

}  // namespace check
