// Verdict: the outcome of a check, settled once and then delivered by the active
// protocol.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/result_number.h"
#include "framework/score.h"
#include "text/byte_string.h"

namespace check {

/// A settled verdict: what a protocol reports, exactly as it stands.
struct Verdict {
  ResultNumber resultNumber = ResultOk;
  ByteString description;   ///< the verdict's text: "WA Неверный ответ", "wrong answer", ...
  ByteString comment;       ///< the body's comment, or the reason a check failed
  bool utf8 = false;        ///< whether the comment is UTF-8 (else code page 866)
  std::uint8_t colour = 7;  ///< the text palette index the console shows it in
  GivenScore score;         ///< an accept's score, when the body gave one
  bool nextPass = false;    ///< an accept that asks for another pass (framework/passes.h)
};

/// Settles `resultNumber` with `comment`: 3 and 4 fail the check, and so does a
/// negative grade unless `negativeGrades` (the protocol can deliver one). `utf8` tells
/// the comment's encoding: UTF-8 built at run time, or code page 866. An accept's own
/// rules (only blanks left in the output, say) are the end steps' (framework/delivery.h),
/// met before it is settled.
Verdict settleVerdict(ResultNumber resultNumber, std::string_view comment, bool negativeGrades,
                      bool utf8 = false);

/// The wrong format that an accept becomes when more than blanks is left in the output.
Verdict extraOutputVerdict();

/// A failed check with `comment`.
Verdict failedCheck(std::string_view comment);

/// Whether `resultNumber` is a partial grade (ResultPartial + k, k >= 0, or any
/// negative number).
constexpr bool isPartialGrade(ResultNumber resultNumber) {
  return resultNumber >= ResultPartial || resultNumber < 0;
}

/// The grade k of a partial result number ResultPartial + k.
constexpr int partialGrade(ResultNumber resultNumber) { return resultNumber - ResultPartial; }

}  // namespace check
