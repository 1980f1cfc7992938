#include "framework/score.h"

#include "decimals/decimal_order.h"
#include "framework/delivery.h"
#include "framework/finish_check.h"
#include "framework/score_to_write.h"
#include "text/byte_string.h"

namespace check {
namespace {

Message teamText;

const Decimal hundred = makeDecimal(false, "1", 1, 2);
const Decimal one = makeDecimal(false, "1", 1, 0);

// `value` times 10^power, exactly.
Decimal scaled(const Decimal& value, std::int64_t power) {
  Decimal result = value;
  // Only the exponent moves: 0.75 with power 2 becomes 75. A zero stays as it is.
  if (!result.isZero()) result.exponent += power;
  return result;
}

Decimal integerDecimal(std::int64_t value) {
  ByteString digits;
  appendDigits(digits, static_cast<std::uint64_t>(value < 0 ? -value : value));
  return makeDecimal(value < 0, digits.view().data(), static_cast<int>(digits.size()), 0);
}

// right / total, 0 < right < total, as a decimal: its digits by long division, exact
// when they end, else rounded to decimalDigits significant digits. A quotient of
// 64-bit integers that ends has at most 63 significant digits (its reduced divisor is
// 2^a 5^b < 2^63), so one cut at 100 never ends, nor stands half way. 10 times a
// remainder may not fit 64 bits: each digit is found by adding the remainder ten
// times, each sum below 2 total < 2^64.
Decimal properFraction(std::uint64_t right, std::uint64_t total) {
  char digits[decimalDigits];
  int count = 0;
  std::int64_t position = 0;  // digits after the point so far
  std::uint64_t remainder = right;
  while (remainder != 0 && count < decimalDigits) {
    std::uint64_t next = 0;
    char digit = '0';
    for (int i = 0; i < 10; ++i) {
      next += remainder;
      if (next >= total) {
        next -= total;
        ++digit;
      }
    }
    remainder = next;
    ++position;
    if (count > 0 || digit != '0') digits[count++] = digit;
  }
  // What is left, against half a unit of the last digit: 2 remainder < 2 total < 2^64.
  if (2 * remainder > total) {
    int at = count - 1;
    while (at >= 0 && digits[at] == '9') digits[at--] = '0';
    if (at < 0) return makeDecimal(false, "1", 1, count - position);
    ++digits[at];
  }
  return makeDecimal(false, digits, count, -position);
}

}  // namespace

// A score the body gave comes first, then a partial grade, then full marks if the body declared a
// scoring. A filled `failure` leaves `kind` at none.
ScoreToWrite scoreToWrite(const Verdict& verdict, Scoring scoring) {
  ScoreToWrite written;
  const GivenScore& given = verdict.score;
  const bool byMultiplier = scoring == Scoring::multiplier;
  if (given.kind == GivenScore::score) {
    if (byMultiplier) {
      written.failure = message("a score in points where the body scores by multiplier: ", given.value);
      return written;
    }
    return {GivenScore::score, given.value, {}};
  }
  if (given.kind == GivenScore::multiplier) {
    if (scoring == Scoring::score) return {GivenScore::score, scaled(given.value, 2), {}};
    return {GivenScore::multiplier, given.value, {}};
  }
  if (isPartialGrade(verdict.resultNumber)) {
    const int grade = partialGrade(verdict.resultNumber);
    if (!byMultiplier) return {GivenScore::score, integerDecimal(grade), {}};
    // Grade 101 would be the share 1.01, above full marks.
    if (grade > 100) {
      written.failure = message("a grade past 100 cannot be a score multiplier: ", grade);
      return written;
    }
    return {GivenScore::multiplier, scaled(integerDecimal(grade), -2), {}};
  }
  if (scoring == Scoring::score) return {GivenScore::score, hundred, {}};
  if (byMultiplier) return {GivenScore::multiplier, one, {}};
  return written;
}

std::optional<std::int64_t> wholePercent(const GivenScore& given) {
  if (given.kind != GivenScore::multiplier) return std::nullopt;
  const Decimal percent = scaled(given.value, 2);
  // In [0, 100], and whole: its last digit stands at or left of the units.
  if (percent.isZero()) return 0;
  // A negative exponent means a fraction of a per cent is left: 0.755 gives 75.5, so none.
  if (percent.exponent < 0) return std::nullopt;
  std::int64_t value = static_cast<std::int64_t>(percent.small);
  // For 0.5 held as 5 and exponent -1, the per cent has exponent 1, and one turn makes 50.
  for (std::int64_t i = 0; i < percent.exponent; ++i) value *= 10;
  return value;
}

Message scoreNotCarried(const GivenScore& given) {
  if (given.kind == GivenScore::score) {
    return message("a score in points cannot be given under this protocol: ", given.value);
  }
  return message("a score multiplier that is no whole per cent cannot be given under this protocol: ",
                 given.value);
}

void finishWithScore(const GivenScore& given, const Message& comment) {
  const Decimal zero{};
  if (given.kind == GivenScore::score && given.value < zero) {
    failCheck("a score cannot be negative: ", given.value);
  }
  // Both ends are allowed. `wholePercent` relies on this range to stay within 100.
  if (given.kind == GivenScore::multiplier &&
      (given.value < zero || given.value > one)) {
    failCheck("a score multiplier must be in [0, 1]: ", given.value);
  }
  finishAccepting(given, false, comment);
}

void finishWithScoreFraction(std::int64_t right, std::int64_t total, const Message& comment) {
  if (total <= 0 || right < 0 || right > total) {
    failCheck("a score fraction must be right of total with 0 <= right <= total and total > 0: ",
              right, " of ", total);
  }
  Decimal multiplier = one;
  if (right == 0) multiplier = Decimal{};
  if (right > 0 && right < total) {
    multiplier = properFraction(static_cast<std::uint64_t>(right), static_cast<std::uint64_t>(total));
  }
  finishAccepting({GivenScore::multiplier, multiplier}, false, comment);
}

void setTeamMessage(const Message& text) { teamText = text; }

const Message& givenTeamMessage() { return teamText; }

}  // namespace check
