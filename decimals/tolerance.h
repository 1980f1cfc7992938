// Tolerance: whether an output's number is close enough to the answer's, decided
// exactly on the decimal values, with no binary rounding anywhere.
//
// Use: read the tolerance values with parseFloat (a value that is no number, or is
// negative, is the caller's error to report), set them in a Tolerance once, then per
// pair of float tokens:
//   if (withinTolerance(output, answer, tolerance)) { ... accepted ... }
// Four ways, the first that applies, all exact: the common pair (both nonzero,
// significands of up to 19 digits, exponents at most 19 apart, so every printed double
// against a short answer) by one 128-bit difference, each bound meeting it by one
// multiplication by a power of ten; significands of up to 19 digits whose digits lie
// within 38 positions in 128-bit integers scaled to one exponent; significands of up
// to 38 digits whose difference fits, the same, with the bounds compared by their
// leading positions first; anything else digit by digit, exponents however far apart.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "decimals/decimal.h"

namespace check {

/// The tolerances in effect for floats: absolute, relative, both, or neither.
struct Tolerance {
  /// Whether `absolute` applies.
  bool hasAbsolute = false;
  /// The absolute tolerance E: accepted when |s - a| <= E.
  Decimal absolute{};
  /// Whether `relative` applies.
  bool hasRelative = false;
  /// The relative tolerance E: accepted when |s - a| <= E |a|.
  Decimal relative{};
};

/// Whether the output's `s` is within the tolerances of the answer's `a`: within
/// either when both apply; with neither, whether they are equal.
/// REQUIRES: the tolerances are not negative.
/// Performance-critical; please benchmark.
bool withinTolerance(const Decimal& s, const Decimal& a, const Tolerance& tolerance);

/// Whether |s - a| <= bound. REQUIRES: bound is not negative.
/// Performance-critical; please benchmark (`make bench-readers`, R4).
inline bool withinAbsolute(const Decimal& s, const Decimal& a, const Decimal& bound);

/// Whether |s - a| <= factor |a|. REQUIRES: factor is not negative.
/// Performance-critical; please benchmark (`make bench-readers`, R4).
inline bool withinRelative(const Decimal& s, const Decimal& a, const Decimal& factor);

/// withinAbsolute and withinRelative without their quick test (below): exactly, in
/// 128-bit integers where the values fit, digit by digit otherwise.
bool withinAbsoluteExactly(const Decimal& s, const Decimal& a, const Decimal& bound);
bool withinRelativeExactly(const Decimal& s, const Decimal& a, const Decimal& factor);

/// What the quick test of a pair found.
enum class Closeness : std::uint8_t { within, outside, undecided };

/// The tolerances as doubles, for `quickTolerance`: made once by makeToleranceFilter.
struct ToleranceFilter {
  /// Whether the quick test applies at all (tolerances of up to 19 digits, within
  /// 10^-64 to 10^83, and at least one in effect).
  bool usable = false;
  /// E of the absolute tolerance, or -1 when it is not in effect.
  double absolute = -1;
  /// E of the relative tolerance, or -1 when it is not in effect.
  double relative = -1;
};

/// The quick test's form of `tolerance`.
ToleranceFilter makeToleranceFilter(const Tolerance& tolerance);

/// The exponents from -`filterExponents` to `filterExponents` that the quick test takes.
inline constexpr int filterExponents = 64;

/// 10^k for k from -64 to 64 (index k + 64), each at most three roundings off.
extern const std::array<double, 2 * filterExponents + 1> filterPowers;

/// Whether |s - a| <= bound, from the magnitudes of s and a and the bound as doubles
/// (`sameSign`: whether s and a have the same sign), where the margin proves it (see
/// quickTolerance: the errors this margin covers), otherwise undecided.
inline Closeness closenessInDoubles(double output, double answer, bool sameSign, double bound) {
  // |s - a| from the magnitudes: no branch on which is larger, a coin toss in a file.
  const double difference = std::fabs(output - (sameSign ? answer : -answer));
  const double margin = 0x1p-40 * (output + answer + bound);
  if (difference + margin < bound) return Closeness::within;
  if (difference > bound + margin) return Closeness::outside;
  return Closeness::undecided;
}

/// quickTolerance (below) for values whose significands are known to have at most 19 digits
/// (the short-token reader's), under a usable filter: the same answer without checking
/// either again, for loops that have.
/// REQUIRES: filter.usable, s.digitCount <= smallDigits and a.digitCount <= smallDigits.
template <class Value>
inline Closeness quickShortTolerance(const Value& s, const Value& a, const ToleranceFilter& filter) {
  const auto inRange = [](const Value& x) {
    return static_cast<std::uint64_t>(x.exponent + filterExponents) <= 2 * filterExponents;
  };
  if (!inRange(s) || !inRange(a)) return Closeness::undecided;
  const double output = static_cast<double>(s.small) *
                        filterPowers[static_cast<std::size_t>(s.exponent + filterExponents)];
  const double answer = static_cast<double>(a.small) *
                        filterPowers[static_cast<std::size_t>(a.exponent + filterExponents)];
  const double relative = filter.relative * answer;
  const double bound = filter.absolute > relative ? filter.absolute : relative;
  return closenessInDoubles(output, answer, s.negative == a.negative, bound);
}

/// Whether the output's `s` is within the tolerances of the answer's `a`, decided in
/// double arithmetic where that cannot err, otherwise undecided: then withinTolerance
/// decides. The difference and the bound computed here are each within 20 roundings
/// (20 * 2^-53) of exact, relative to |s| + |a| + the bound: each value is off by its
/// significand's conversion, its power of ten and one multiplication, the difference
/// by one rounding more, E |a| by both factors' and one more. The test leaves
/// undecided every pair whose difference lies within 2^-40 times that sum of the
/// bound, four hundred times the error, so what it decides is what the exact test
/// decides. `Value` is Decimal or another struct with its members negative,
/// digitCount, exponent and small (decimals/short_float.h: ShortDecimal).
/// Performance-critical; please benchmark (`make bench-icpc`, T3).
template <class Value>
inline Closeness quickTolerance(const Value& s, const Value& a, const ToleranceFilter& filter) {
  // Significands of up to 19 digits hold their value in `small`.
  if (!filter.usable || s.digitCount > smallDigits || a.digitCount > smallDigits) {
    return Closeness::undecided;
  }
  return quickShortTolerance(s, a, filter);
}

/// The quick test of one bound, `e` absolute or (`relative`) E |a|, in doubles where
/// the margin decides (see quickTolerance: the same bound, difference and margin),
/// undecided otherwise. Inline, so that a body's withinAbsolute || withinRelative costs
/// no call; it takes significands of up to 18 digits only (below 2^63, converted to
/// doubles with no test of the sign bit) and leaves longer ones to the exact tests.
inline Closeness quickBound(const Decimal& s, const Decimal& a, const Decimal& e, bool relative) {
  const auto place = [](const Decimal& x) {
    return static_cast<std::uint64_t>(x.exponent + filterExponents);
  };
  const int digits = std::max({s.digitCount, a.digitCount, e.digitCount});
  if (digits >= smallDigits || std::max({place(s), place(a), place(e)}) > 2 * filterExponents) {
    return Closeness::undecided;
  }
  const auto value = [&](const Decimal& x) {
    return static_cast<double>(static_cast<std::int64_t>(x.small)) * filterPowers[place(x)];
  };
  const double output = value(s);
  const double answer = value(a);
  const double factor = value(e);
  return closenessInDoubles(output, answer, s.negative == a.negative,
                            relative ? factor * answer : factor);
}

inline bool withinAbsolute(const Decimal& s, const Decimal& a, const Decimal& bound) {
  assert(!bound.negative);
  const Closeness quick = quickBound(s, a, bound, false);
  if (quick != Closeness::undecided) [[likely]] return quick == Closeness::within;
  return withinAbsoluteExactly(s, a, bound);
}

inline bool withinRelative(const Decimal& s, const Decimal& a, const Decimal& factor) {
  assert(!factor.negative);
  const Closeness quick = quickBound(s, a, factor, true);
  if (quick != Closeness::undecided) [[likely]] return quick == Closeness::within;
  return withinRelativeExactly(s, a, factor);
}

}  // namespace check
