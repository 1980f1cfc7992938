// The token validator's comments: one English line each, within the framework's
// 255-byte comment, the excerpts written as text/excerpt.h describes.
//
//   token N, output line L: expected "A", found "O"
//   token N, output line L, byte B of the token: expected "...A", found "...O"
//   token N, output line L: expected "A", found the end of the output
//   token N, output line L: expected the end of the output, found "O"
//   token N, output line L: expected the number "A", found "O", not a number
//   token N, output line L: expected the number "A", found "O", difference D, T
//   leading whitespace, output line L, column C: expected "A", found "O"
//   whitespace after token N, output line L, column C: expected "A", found "O"
//
// N is the token's number (from 1) in the answer; for an output token the answer
// has no match for, the number it would have. L is the output line (from 1, counting
// line feeds) where the output's token stands or, when the output ended, where it
// ended. T names the tolerances set: "absolute tolerance E", "relative tolerance R", or
// both in that order, separated by a comma. D, E and R have at most 6 significant
// digits and are only shown: the verdict was decided on the exact values. A whitespace
// difference gives the line and column (from 1, in bytes) of the first output byte
// where the runs differ, and each run from its start. Two tokens that differ as
// strings are shown from their starts when both excerpts show the first byte where
// they differ (or where one ends); otherwise B gives that byte's place in the token
// (from 1), and each excerpt shows up to 8 bytes before it, then it and what follows.
#pragma once

#include <cstdint>

#include "decimals/decimal.h"
#include "decimals/tolerance.h"
#include "text/excerpt.h"
#include "tokens/scan_position.h"

namespace check {

/// The tokens differ as strings, first at their byte `agreed` (from 0, where one of
/// them may end).
[[noreturn]] void reportDifferentTokens(const ScanPosition& position, std::uint64_t agreed,
                                        const DifferingToken& expected,
                                        const DifferingToken& found);

/// The output ended where the answer has another token.
[[noreturn]] void reportMissingToken(const ScanPosition& position, const Excerpt& expected);

/// The answer ended where the output has another token.
[[noreturn]] void reportExtraToken(const ScanPosition& position, const Excerpt& found);

/// The answer's token is a number and the output's is not.
[[noreturn]] void reportNotANumber(const ScanPosition& position, const Excerpt& expected,
                                   const Excerpt& found);

/// The output's number `s` is outside the tolerance of the answer's `a`.
[[noreturn]] void reportOutsideTolerance(const ScanPosition& position, const Excerpt& expected,
                                         const Excerpt& found, const Decimal& s, const Decimal& a,
                                         const Tolerance& tolerance);

/// The whitespace after token `position.tokens` differs; `position` is where it first
/// differs in the output.
[[noreturn]] void reportDifferentWhitespace(const ScanPosition& position, const Excerpt& expected,
                                            const Excerpt& found);

}  // namespace check
