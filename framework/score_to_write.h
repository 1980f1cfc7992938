// How a protocol writes an accept's score: the table of framework/score.h.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <cstdint>
#include <optional>

#include "decimals/decimal.h"
#include "framework/message.h"
#include "framework/run_check.h"
#include "framework/verdict.h"

namespace check {

/// What an accept is worth as a protocol writes it: a score in points, a multiplier,
/// or nothing; or, in `failure`, why the verdict's score cannot be written.
struct ScoreToWrite {
  GivenScore::Kind kind = GivenScore::none;
  Decimal value;
  Message failure;
};

/// The score that an accepting `verdict` carries (ResultOk, or a grade k >= 0) when
/// the body scores by `scoring`, by the table above.
ScoreToWrite scoreToWrite(const Verdict& verdict, Scoring scoring);

/// The grade in per cent that a given multiplier is (100 for 1), or none when it is
/// no whole per cent or the score is in points.
std::optional<std::int64_t> wholePercent(const GivenScore& given);

/// Why `given` cannot be carried by a protocol of grades.
Message scoreNotCarried(const GivenScore& given);

}  // namespace check
