#include "tokens/tolerance.h"

#include <array>
#include <cassert>
#include <cstdint>

#include "tokens/exact_sum.h"

namespace check {
namespace {

__extension__ using Uint128 = unsigned __int128;

// The most decimal digits every value below 10^38 has; two such values add up to
// less than 2 * 10^38 < 2^128.
constexpr int wideDigits = 38;

constexpr std::array<Uint128, wideDigits + 1> powersOfTen = [] {
  std::array<Uint128, wideDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

enum class Decision { rejected, accepted, undecided };

// A bound on |s - a| held as an integer: value * 10^exponent, `digits` at least the
// value's digit count (0 for zero).
struct SmallBound {
  Uint128 value = 0;
  int digits = 0;
  std::int64_t exponent = 0;
};

// E, for a significand of up to 19 digits.
SmallBound absoluteBound(const Decimal& factor) {
  return {factor.small, factor.digitCount, factor.exponent};
}

// E |a|, for significands of up to 19 digits: below 10^38, exact in 128 bits.
SmallBound relativeBound(const Decimal& factor, const Decimal& a) {
  const Uint128 product = static_cast<Uint128>(factor.small) * a.small;
  return {product, product == 0 ? 0 : factor.digitCount + a.digitCount,
          factor.exponent + a.exponent};
}

// Whether |s - a| is within any of the bounds (with none: whether s == a), for
// significands held as integers, when all fit in 128 bits once scaled to their
// lowest common exponent: every nonzero one's digits lie within 38 positions of the
// others'. Otherwise undecided.
// Performance-critical; please benchmark.
inline Decision decideScaled(const Decimal& s, const Decimal& a, const SmallBound* bounds,
                             int count) {
  std::int64_t low = INT64_MAX;
  std::int64_t high = INT64_MIN;
  const auto span = [&](int digits, std::int64_t exponent) {
    if (digits == 0) return;
    if (exponent < low) low = exponent;
    if (exponent + digits > high) high = exponent + digits;
  };
  span(s.digitCount, s.exponent);
  span(a.digitCount, a.exponent);
  for (int i = 0; i < count; ++i) span(bounds[i].digits, bounds[i].exponent);
  if (high == INT64_MIN) return Decision::accepted;
  if (high - low > wideDigits) return Decision::undecided;
  const auto scale = [&](Uint128 value, std::int64_t exponent) {
    return value == 0 ? value : value * powersOfTen[static_cast<std::size_t>(exponent - low)];
  };
  const Uint128 scaledS = scale(s.small, s.exponent);
  const Uint128 scaledA = scale(a.small, a.exponent);
  const Uint128 difference = s.negative != a.negative ? scaledS + scaledA
                             : scaledS > scaledA      ? scaledS - scaledA
                                                      : scaledA - scaledS;
  if (count == 0) return difference == 0 ? Decision::accepted : Decision::rejected;
  for (int i = 0; i < count; ++i) {
    if (difference <= scale(bounds[i].value, bounds[i].exponent)) return Decision::accepted;
  }
  return Decision::rejected;
}

// |s - a| <= bound, that is a - bound <= s <= a + bound: two exact signs of sums.
bool withinExactly(const DecimalTerm& s, const DecimalTerm& a, DecimalTerm bound) {
  DecimalTerm terms[3] = {s, a, bound};
  terms[1].negative = !terms[1].negative;
  terms[2].negative = true;
  if (signOfSum(terms, 3) > 0) return false;
  terms[2].negative = false;
  return signOfSum(terms, 3) >= 0;
}

}  // namespace

bool withinAbsolute(const Decimal& s, const Decimal& a, const Decimal& bound) {
  assert(!bound.negative);
  if (s.digitCount <= smallDigits && a.digitCount <= smallDigits &&
      bound.digitCount <= smallDigits) {
    const SmallBound small = absoluteBound(bound);
    const Decision decision = decideScaled(s, a, &small, 1);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  char sDigits[decimalDigits];
  char aDigits[decimalDigits];
  char boundDigits[decimalDigits];
  return withinExactly(decimalTerm(s, sDigits, false), decimalTerm(a, aDigits, false),
                       decimalTerm(bound, boundDigits, false));
}

bool withinRelative(const Decimal& s, const Decimal& a, const Decimal& factor) {
  assert(!factor.negative);
  if (s.digitCount <= smallDigits && a.digitCount <= smallDigits &&
      factor.digitCount <= smallDigits) {
    const SmallBound small = relativeBound(factor, a);
    const Decision decision = decideScaled(s, a, &small, 1);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  char sDigits[decimalDigits];
  char aDigits[decimalDigits];
  char factorDigits[decimalDigits];
  char productDigits[2 * decimalDigits];
  const DecimalTerm aTerm = decimalTerm(a, aDigits, false);
  DecimalTerm bound;
  if (!a.isZero() && !factor.isZero()) {
    const int factorCount = significandDigits(factor, factorDigits);
    bound.digits = productDigits;
    bound.digitCount =
        multiplyDigits(factorDigits, factorCount, aDigits, aTerm.digitCount, productDigits);
    bound.exponent = factor.exponent + a.exponent;
  }
  return withinExactly(decimalTerm(s, sDigits, false), aTerm, bound);
}

bool withinTolerance(const Decimal& s, const Decimal& a, const Tolerance& tolerance) {
  // Both bounds against one scaled difference, when everything is small.
  if (s.digitCount <= smallDigits && a.digitCount <= smallDigits &&
      (!tolerance.hasAbsolute || tolerance.absolute.digitCount <= smallDigits) &&
      (!tolerance.hasRelative || tolerance.relative.digitCount <= smallDigits)) {
    SmallBound bounds[2];
    int count = 0;
    if (tolerance.hasAbsolute) bounds[count++] = absoluteBound(tolerance.absolute);
    if (tolerance.hasRelative) bounds[count++] = relativeBound(tolerance.relative, a);
    const Decision decision = decideScaled(s, a, bounds, count);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  if (tolerance.hasAbsolute && withinAbsolute(s, a, tolerance.absolute)) return true;
  if (tolerance.hasRelative && withinRelative(s, a, tolerance.relative)) return true;
  return !tolerance.hasAbsolute && !tolerance.hasRelative && sameDecimal(s, a);
}

}  // namespace check
