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
  if (!result.isZero()) result.exponent += power;
  return result;
}

Decimal integerDecimal(std::int64_t value) {
  ByteString digits;
  appendDigits(digits, static_cast<std::uint64_t>(value < 0 ? -value : value));
  return makeDecimal(value < 0, digits.view().data(), static_cast<int>(digits.size()), 0);
}

}  // namespace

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
  if (percent.exponent < 0) return std::nullopt;
  std::int64_t value = static_cast<std::int64_t>(percent.small);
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
  if (given.kind == GivenScore::multiplier &&
      (given.value < zero || given.value > one)) {
    failCheck("a score multiplier must be in [0, 1]: ", given.value);
  }
  finishAccepting(given, false, comment);
}

void setTeamMessage(const Message& text) { teamText = text; }

const Message& givenTeamMessage() { return teamText; }

}  // namespace check
