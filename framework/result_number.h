// ResultNumber: the outcome of a check, as handed to finishCheck.
//
// Layer 1 of the framework, the basis (framework/check.h lists the layers).
#pragma once

#include <cstdint>

namespace check {

/// An 8-bit signed outcome code. 3 and 4 are not outcomes: finishing with them fails
/// the check. 6 and above (and every negative value) is a partial grade, 6 + grade.
using ResultNumber = std::int8_t;

// The exit codes below are those of a verdict on the console; a written result file
// makes every one but a failed check's 0.
/// Accepted, if nothing but blanks is left in the output: "ok", exit code 0.
inline constexpr ResultNumber ResultOk = 0;
/// Wrong answer: "WA Неверный ответ", exit code 1.
inline constexpr ResultNumber ResultWrongAnswer = 1;
/// Wrong output format: "PE Неверный формат вывода", exit code 2.
inline constexpr ResultNumber ResultWrongFormat = 2;
/// Failed check, the jury's or the caller's fault: "ОШИБКА", always on the console,
/// exit code 5.
inline constexpr ResultNumber ResultCheckFailed = 5;
/// Partially correct with grade 0; ResultPartial + k is grade k (0 to 121, or -134 to
/// -7): "PC", k and " Частично верный ответ", exit code the number's low 8 bits.
inline constexpr ResultNumber ResultPartial = 6;

}  // namespace check
