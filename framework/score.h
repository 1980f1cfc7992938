// Scores: what a scoring problem's accept is worth, and a message for the team.
//
// A body declares how it scores (`BodyWithArguments::scoring`); then every accept
// carries a score, full marks included, since judges take an accept without one on a
// scoring problem as a judge error or as a default score:
//
// | the body             | Scoring::score: score.txt | Scoring::multiplier: score_multiplier.txt |
// |----------------------|---------------------------|-------------------------------------------|
// | returns, accept(...) | 100                       | 1                                         |
// | grade k              | k                         | k / 100 (k <= 100)                        |
// | score s              | s                         | fails the check                           |
// | multiplier m         | 100 m                     | m                                         |
// | fraction k of n      | 100 k / n                 | k / n                                     |
//
// A body that declares no scoring writes a score only where it gives one: a grade k
// as score.txt k, a score s as score.txt s, a multiplier m as score_multiplier.txt m.
// Grades are per cent of the test's points, so full marks are 100 (or a multiplier
// of 1). Under the classic protocol a multiplier becomes a grade (1 is ok, 0.75 is
// grade 75; one that is no whole per cent fails the check) and a score fails the
// check: the protocol carries neither.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <cstdint>

#include "decimals/decimal.h"
#include "framework/message.h"
#include "framework/run_check.h"

namespace check {

// Scoring, how a body declares it scores, is in framework/run_check.h.

/// A score that a body gave an accept (framework/score.h).
struct GivenScore {
  enum Kind : std::uint8_t {
    none,        ///< no score given
    score,       ///< points: `value` >= 0
    multiplier,  ///< a share of the test's points: `value` in [0, 1]
  };
  Kind kind = none;
  Decimal value;
};

/// Ends the check accepting with `given` as its score (the calls above).
[[noreturn]] void finishWithScore(const GivenScore& given, const Message& comment);

/// Ends the check accepting with the multiplier `right` / `total` (see
/// acceptWithScoreFraction).
[[noreturn]] void finishWithScoreFraction(std::int64_t right, std::int64_t total,
                                          const Message& comment);

/// Records `text` as the message for the team.
void setTeamMessage(const Message& text);

/// The message for the team, empty when the body gave none.
const Message& givenTeamMessage();

/// Accepts, with the message of `parts`, as worth `score` points (not below zero).
template <typename... Parts>
[[noreturn]] void acceptWithScore(const Decimal& score, const Parts&... parts);

/// Accepts, with the message of `parts`, as worth `multiplier` (in [0, 1]) of the
/// test's points.
template <typename... Parts>
[[noreturn]] void acceptWithScoreMultiplier(const Decimal& multiplier, const Parts&... parts);

/// Accepts, with the message of `parts`, as worth `right` of `total` of the test's
/// points (7 of 8 cases right, say): the multiplier right / total, delivered as
/// acceptWithScoreMultiplier delivers one. It is exact where right / total ends as a
/// decimal (7 of 8 is 0.875, and 87.5 points out of 100), else rounded to 100
/// significant digits (1 of 3 is 0.333...3, 2 of 3 0.666...67), finer than any judge
/// reads a score. Fails the check unless 0 <= right <= total and total > 0.
template <typename... Parts>
[[noreturn]] void acceptWithScoreFraction(std::int64_t right, std::int64_t total,
                                          const Parts&... parts);

/// Gives the team the message of `parts` with the verdict (teammessage.txt under the
/// ICPC protocol), replacing one given before. The framework never writes one by
/// itself: what reaches the team is only what the body asks for. A failed check
/// shows none.
template <typename... Parts>
void teamMessage(const Parts&... parts) {
  setTeamMessage(message(parts...));
}

template <typename... Parts>
void acceptWithScore(const Decimal& score, const Parts&... parts) {
  finishWithScore({GivenScore::score, score}, message(parts...));
}

template <typename... Parts>
void acceptWithScoreMultiplier(const Decimal& multiplier, const Parts&... parts) {
  finishWithScore({GivenScore::multiplier, multiplier}, message(parts...));
}

template <typename... Parts>
void acceptWithScoreFraction(std::int64_t right, std::int64_t total, const Parts&... parts) {
  finishWithScoreFraction(right, total, message(parts...));
}

}  // namespace check
