// ResultNumber: the outcome of a check, as handed to finishCheck.
#pragma once

#include <cstdint>

namespace check {

/// An 8-bit signed outcome code. 3 and 4 are not outcomes: finishing with them fails
/// the check. 6 and above (and every negative value) is a partial grade, 6 + grade.
using ResultNumber = std::int8_t;

inline constexpr ResultNumber ResultOk = 0;
inline constexpr ResultNumber ResultWrongAnswer = 1;
inline constexpr ResultNumber ResultWrongFormat = 2;
inline constexpr ResultNumber ResultCheckFailed = 5;
inline constexpr ResultNumber ResultPartial = 6;

}  // namespace check
