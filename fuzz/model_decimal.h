// The token validator model's numbers: decimals held as strings of decimal digits and
// compared exactly, as the sign of a sum of a few terms, adding up only terms close in
// magnitude (scaled to a common exponent) so that any exponent is in reach. Clarity
// over speed: whole strings and schoolbook arithmetic, nothing shared with the
// validator's own number code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace check::fuzz {

/// The value (negative ? -1 : 1) * digits * 10^exponent. `digits` holds '0'-'9' with no
/// leading and no trailing zero; zero is the empty string with exponent 0, never negative.
struct ModelDecimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

/// The value of `token` when the whole token is a number by the float grammar
/// (sign? (digit* "." digit+ | digit+ "." | digit+) ([Ee] sign? digit+)?), its digits
/// rounded to 100 significant digits half to even; nothing when it is not a number,
/// which includes a written exponent of more than 18 significant digits.
std::optional<ModelDecimal> parseModelDecimal(std::string_view token);

/// Whether |output - answer| <= absolute (when given) or <= relative * |answer| (when
/// given), decided exactly at any exponents.
bool withinTolerance(const ModelDecimal& output, const ModelDecimal& answer,
                     const std::optional<ModelDecimal>& absolute,
                     const std::optional<ModelDecimal>& relative);

}  // namespace check::fuzz
