/*
 * Converts between ASCII digits and the normal form of a Decimal, whose significand is stored as
 * an integer up to 19 digits and as text beyond that.
 */
#include "decimals/decimal.h"

#include <cassert>

namespace check {

Decimal makeDecimal(bool negative, const char* digits, int count, std::int64_t exponent) {
  Decimal value;
  int first = 0;
  while (first < count && digits[first] == '0') ++first;
  // An empty or all-zero run returns here with the sign dropped, so the loop below is sure to meet
  // a nonzero digit.
  if (first == count) return value;
  int last = count;
  while (digits[last - 1] == '0') --last;
  const int kept = last - first;
  assert(kept <= decimalDigits);
  value.negative = negative;
  value.digitCount = static_cast<std::uint8_t>(kept);
  // Each dropped trailing zero moves into the exponent: "00120" with exponent -1 becomes 12 with
  // exponent 0.
  value.exponent = exponent + (count - last);
  if (kept > smallDigits) {
    std::memcpy(value.digits, digits + first, static_cast<std::size_t>(kept));
  } else {
    for (int i = first; i < last; ++i) {
      value.small = value.small * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
  }
  return value;
}

int significandDigits(const Decimal& value, char* out) {
  if (value.digitCount > smallDigits) {
    std::memcpy(out, value.digits, value.digitCount);
    return value.digitCount;
  }
  std::uint64_t rest = value.small;
  for (int i = value.digitCount - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return value.digitCount;
}

}  // namespace check
