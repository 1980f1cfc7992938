#include "decimals/tolerance.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "decimals/exact_sum.h"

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

// floor((2^128 - 1) / 10^k): the largest value that 10^k times stays in 128 bits.
constexpr std::array<Uint128, wideDigits + 1> largestTimesPower = [] {
  std::array<Uint128, wideDigits + 1> largest{};
  for (std::size_t k = 0; k < largest.size(); ++k) largest[k] = ~Uint128{0} / powersOfTen[k];
  return largest;
}();

// Whether difference <= bound * 10^shift, exactly, for a nonzero difference and any
// shift: when one side would leave 128 bits it is the larger.
bool atMostScaled(Uint128 difference, Uint128 bound, std::int64_t shift) {
  if (bound == 0) return false;
  if (shift >= 0) {
    if (shift > wideDigits) return true;
    const auto k = static_cast<std::size_t>(shift);
    return bound > largestTimesPower[k] || difference <= bound * powersOfTen[k];
  }
  if (shift < -wideDigits) return false;
  const auto k = static_cast<std::size_t>(-shift);
  return difference <= largestTimesPower[k] && difference * powersOfTen[k] <= bound;
}

// Whether |s - a| is within the tolerances, for the common pair: both nonzero with
// significands of up to 19 digits whose exponents lie at most 19 apart, and tolerances
// of up to 19 digits. Both then scale exactly to the lower exponent in 128 bits, their
// difference stays below 2 * 10^38, and each bound is compared with it by one
// multiplication by a power of ten, whichever side it scales. Otherwise undecided.
// Performance-critical; please benchmark. (T3-like pairs, outputs of 6-17 digits against
// 10-digit answers, float_tolerance 1e-6: 100 to 120 instructions a call of
// withinTolerance by callgrind, against 185 without this path.)
inline Decision decideCommon(const Decimal& s, const Decimal& a, const Tolerance& tolerance) {
  if (s.digitCount > smallDigits || a.digitCount > smallDigits || s.isZero() || a.isZero()) {
    return Decision::undecided;
  }
  if ((tolerance.hasAbsolute && tolerance.absolute.digitCount > smallDigits) ||
      (tolerance.hasRelative && tolerance.relative.digitCount > smallDigits) ||
      (!tolerance.hasAbsolute && !tolerance.hasRelative)) {
    return Decision::undecided;
  }
  const std::int64_t gap = s.exponent - a.exponent;
  if (gap > smallDigits || gap < -smallDigits) return Decision::undecided;
  const std::int64_t low = gap < 0 ? s.exponent : a.exponent;
  const auto sShift = static_cast<std::size_t>(gap < 0 ? 0 : gap);
  const auto aShift = static_cast<std::size_t>(gap < 0 ? -gap : 0);
  const Uint128 scaledS =
      static_cast<Uint128>(s.small) * static_cast<std::uint64_t>(powersOfTen[sShift]);
  const Uint128 scaledA =
      static_cast<Uint128>(a.small) * static_cast<std::uint64_t>(powersOfTen[aShift]);
  const Uint128 difference = s.negative != a.negative ? scaledS + scaledA
                             : scaledS > scaledA      ? scaledS - scaledA
                                                      : scaledA - scaledS;
  if (difference == 0) return Decision::accepted;
  if (tolerance.hasAbsolute &&
      atMostScaled(difference, tolerance.absolute.small, tolerance.absolute.exponent - low)) {
    return Decision::accepted;
  }
  if (tolerance.hasRelative &&
      atMostScaled(difference, static_cast<Uint128>(tolerance.relative.small) * a.small,
                   tolerance.relative.exponent + a.exponent - low)) {
    return Decision::accepted;
  }
  return Decision::rejected;
}

// A value held as an integer: significand * 10^exponent, the significand below 10^38.
struct Wide {
  Uint128 significand = 0;
  std::int64_t exponent = 0;
};

// `value` as a Wide, if its significand has at most 38 digits.
bool toWide(const Decimal& value, Wide& wide) {
  wide.exponent = value.exponent;
  if (value.digitCount <= smallDigits) {
    wide.significand = value.small;
    return true;
  }
  if (value.digitCount > wideDigits) return false;
  // Two 64-bit halves, the last 19 digits and those before them.
  const int head = value.digitCount - smallDigits;
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  for (int i = 0; i < head; ++i) high = high * 10 + static_cast<unsigned>(value.digits[i] - '0');
  for (int i = head; i < value.digitCount; ++i) {
    low = low * 10 + static_cast<unsigned>(value.digits[i] - '0');
  }
  wide.significand = static_cast<Uint128>(high) * powersOfTen[smallDigits] + low;
  return true;
}

// How many digits a nonzero value below 10^38 has: an estimate from its bit length
// that is never too high (1233 / 4096 is just below log10 2), then a step or two up.
int digitCount(Uint128 value) {
  const auto highBits = static_cast<std::uint64_t>(value >> 64);
  const int bits = highBits != 0 ? 128 - std::countl_zero(highBits)
                                 : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
  int digits = (bits * 1233) >> 12;
  while (digits < wideDigits && value >= powersOfTen[static_cast<std::size_t>(digits)]) ++digits;
  return digits;
}

// The sign of x - y, exactly: the leading digits' positions first, and only when they
// are the same, the significands aligned (which then fit: the one with the higher
// exponent has fewer digits).
int compareWide(Wide x, Wide y) {
  if (x.significand == 0 || y.significand == 0) {
    return (x.significand != 0 ? 1 : 0) - (y.significand != 0 ? 1 : 0);
  }
  const std::int64_t xTop = x.exponent + digitCount(x.significand);
  const std::int64_t yTop = y.exponent + digitCount(y.significand);
  if (xTop != yTop) return xTop < yTop ? -1 : 1;
  if (x.exponent > y.exponent) {
    x.significand *= powersOfTen[static_cast<std::size_t>(x.exponent - y.exponent)];
  } else {
    y.significand *= powersOfTen[static_cast<std::size_t>(y.exponent - x.exponent)];
  }
  return x.significand < y.significand ? -1 : x.significand > y.significand ? 1 : 0;
}

// E as a bound, if its significand has at most 38 digits.
bool wideAbsoluteBound(const Decimal& factor, Wide& bound) { return toWide(factor, bound); }

// E |a| as a bound, if the two significands have at most 38 digits together (their
// product is then below 10^38).
bool wideRelativeBound(const Decimal& factor, const Decimal& a, Wide& bound) {
  if (factor.digitCount + a.digitCount > wideDigits) return false;
  Wide factorWide;
  Wide aWide;
  if (!toWide(factor, factorWide) || !toWide(a, aWide)) return false;
  bound.significand = factorWide.significand * aWide.significand;
  bound.exponent = factor.exponent + a.exponent;
  return true;
}

// Whether |s - a| is within any of the bounds (with none: whether s == a), in 128-bit
// integers: when both significands have at most 38 digits and their digits lie within
// 38 positions of each other, |s - a| is exact below 2 * 10^38 < 2^128 (undecided from
// 10^38 on, to compare it safely). Otherwise undecided.
// Performance-critical; please benchmark.
Decision decideWide(const Decimal& s, const Decimal& a, const Wide* bounds, int count) {
  Wide sWide;
  Wide aWide;
  if (!toWide(s, sWide) || !toWide(a, aWide)) return Decision::undecided;
  Wide difference;
  if (s.isZero() || a.isZero()) {
    difference = s.isZero() ? aWide : sWide;
  } else {
    const std::int64_t low = s.exponent < a.exponent ? s.exponent : a.exponent;
    const std::int64_t sTop = s.exponent + s.digitCount;
    const std::int64_t aTop = a.exponent + a.digitCount;
    if ((sTop > aTop ? sTop : aTop) - low > wideDigits) return Decision::undecided;
    const Uint128 scaledS =
        sWide.significand * powersOfTen[static_cast<std::size_t>(s.exponent - low)];
    const Uint128 scaledA =
        aWide.significand * powersOfTen[static_cast<std::size_t>(a.exponent - low)];
    difference.significand = s.negative != a.negative ? scaledS + scaledA
                             : scaledS > scaledA      ? scaledS - scaledA
                                                      : scaledA - scaledS;
    difference.exponent = low;
    if (difference.significand >= powersOfTen[wideDigits]) return Decision::undecided;
  }
  if (difference.significand == 0) return Decision::accepted;
  for (int i = 0; i < count; ++i) {
    if (compareWide(difference, bounds[i]) <= 0) return Decision::accepted;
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

// E |a| as a term, its digits written to `product` (room for 2 * decimalDigits).
DecimalTerm relativeTerm(const Decimal& factor, const DecimalTerm& a, char* factorDigits,
                         char* product) {
  DecimalTerm bound;
  if (a.digitCount != 0 && !factor.isZero()) {
    const int factorCount = significandDigits(factor, factorDigits);
    bound.digits = product;
    bound.digitCount = multiplyDigits(factorDigits, factorCount, a.digits, a.digitCount, product);
    bound.exponent = factor.exponent + a.exponent;
  }
  return bound;
}

// Whether |s - a| is within either bound given (null: not in effect; with neither,
// whether s == a), digit by digit: the exact difference against each bound, or, when s
// and a lie wholly apart, the signs of a - bound - s and a + bound - s.
bool decideExactly(const Decimal& s, const Decimal& a, const Decimal* absolute,
                   const Decimal* relative) {
  char aDigits[decimalDigits];
  char boundDigits[decimalDigits];
  char productDigits[2 * decimalDigits];
  const DecimalTerm aTerm = decimalTerm(a, aDigits, false);
  char differenceDigits[maxDifferenceDigits];
  DecimalTerm difference;
  difference.digits = differenceDigits;
  difference.digitCount = exactDifference(s, a, differenceDigits, difference.exponent);
  if (difference.digitCount == 0) return true;
  if (difference.digitCount > 0) {
    if (absolute &&
        compareMagnitudes(difference, decimalTerm(*absolute, boundDigits, false)) <= 0) {
      return true;
    }
    return relative && compareMagnitudes(difference, relativeTerm(*relative, aTerm, boundDigits,
                                                                  productDigits)) <= 0;
  }
  char sDigits[decimalDigits];
  const DecimalTerm sTerm = decimalTerm(s, sDigits, false);
  if (absolute && withinExactly(sTerm, aTerm, decimalTerm(*absolute, boundDigits, false))) {
    return true;
  }
  return relative &&
         withinExactly(sTerm, aTerm, relativeTerm(*relative, aTerm, boundDigits, productDigits));
}

// 10^k for k from 0 to 64: exact up to 10^22, then a product of 10^22 and a power that
// is exact or one rounding off, so at most two roundings off.
constexpr std::array<double, filterExponents + 1> positivePowers = [] {
  std::array<double, filterExponents + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k <= 22; ++k) powers[k] = powers[k - 1] * 10;
  for (std::size_t k = 23; k < powers.size(); ++k) powers[k] = powers[22] * powers[k - 22];
  return powers;
}();

}  // namespace

// 10^-k as one division of 10^k: at most three roundings off.
constexpr std::array<double, 2 * filterExponents + 1> filterPowers = [] {
  std::array<double, 2 * filterExponents + 1> powers{};
  for (int k = -filterExponents; k <= filterExponents; ++k) {
    const double power = positivePowers[static_cast<std::size_t>(k < 0 ? -k : k)];
    powers[static_cast<std::size_t>(k + filterExponents)] = k < 0 ? 1 / power : power;
  }
  return powers;
}();

ToleranceFilter makeToleranceFilter(const Tolerance& tolerance) {
  ToleranceFilter filter;
  const auto fits = [](const Decimal& e) {
    return e.digitCount <= smallDigits && e.exponent >= -filterExponents &&
           e.exponent <= filterExponents;
  };
  if ((!tolerance.hasAbsolute && !tolerance.hasRelative) ||
      (tolerance.hasAbsolute && !fits(tolerance.absolute)) ||
      (tolerance.hasRelative && !fits(tolerance.relative))) {
    return filter;
  }
  const auto value = [](const Decimal& e) {
    return static_cast<double>(e.small) *
           filterPowers[static_cast<std::size_t>(e.exponent + filterExponents)];
  };
  filter.usable = true;
  if (tolerance.hasAbsolute) filter.absolute = value(tolerance.absolute);
  if (tolerance.hasRelative) filter.relative = value(tolerance.relative);
  return filter;
}

bool withinAbsoluteExactly(const Decimal& s, const Decimal& a, const Decimal& bound) {
  assert(!bound.negative);
  Wide wideBound;
  if (wideAbsoluteBound(bound, wideBound)) {
    const Decision decision = decideWide(s, a, &wideBound, 1);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  return decideExactly(s, a, &bound, nullptr);
}

bool withinRelativeExactly(const Decimal& s, const Decimal& a, const Decimal& factor) {
  assert(!factor.negative);
  Wide wideBound;
  if (wideRelativeBound(factor, a, wideBound)) {
    const Decision decision = decideWide(s, a, &wideBound, 1);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  return decideExactly(s, a, nullptr, &factor);
}

bool withinTolerance(const Decimal& s, const Decimal& a, const Tolerance& tolerance) {
  const Decision common = decideCommon(s, a, tolerance);
  if (common != Decision::undecided) return common == Decision::accepted;
  // Both bounds against one scaled difference, when everything is small.
  if (s.digitCount <= smallDigits && a.digitCount <= smallDigits &&
      (!tolerance.hasAbsolute || tolerance.absolute.digitCount <= smallDigits) &&
      (!tolerance.hasRelative || tolerance.relative.digitCount <= smallDigits)) {
    SmallBound small[2];
    int smallCount = 0;
    if (tolerance.hasAbsolute) small[smallCount++] = absoluteBound(tolerance.absolute);
    if (tolerance.hasRelative) small[smallCount++] = relativeBound(tolerance.relative, a);
    const Decision decision = decideScaled(s, a, small, smallCount);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  // The same with longer significands or digits further apart, when the difference
  // and the bounds still fit in 128 bits.
  Wide bounds[2];
  int count = 0;
  bool wide = true;
  if (tolerance.hasAbsolute) wide = wideAbsoluteBound(tolerance.absolute, bounds[count++]);
  if (tolerance.hasRelative)
    wide = wide && wideRelativeBound(tolerance.relative, a, bounds[count++]);
  if (wide) {
    const Decision decision = decideWide(s, a, bounds, count);
    if (decision != Decision::undecided) return decision == Decision::accepted;
  }
  return decideExactly(s, a, tolerance.hasAbsolute ? &tolerance.absolute : nullptr,
                       tolerance.hasRelative ? &tolerance.relative : nullptr);
}

}  // namespace check
