// The model's own numbers: what a token parses to, and its tolerance comparisons
// against plain integer arithmetic on random small decimals written in many forms, some
// moved to the far ends of the exponents.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "fuzz/model_decimal.h"

namespace check::fuzz {
namespace {

struct ParseCase {
  const char* token;
  bool negative;
  const char* digits;
  std::int64_t exponent;
};

TEST(ModelDecimal, ParsesToNormalisedValues) {
  const ParseCase cases[] = {
      {"0", false, "", 0},
      {"-0.000e-7", false, "", 0},
      {"1.50e1", false, "15", 0},
      {"-00120", true, "12", 1},
      {".5", false, "5", -1},
      {"5.", false, "5", 0},
      {"+1E+0000000000000000000003", false, "1", 3},
      {"12.5e-999999999999999999", false, "125", -1000000000000000000},
  };
  for (const ParseCase& c : cases) {
    const std::optional<ModelDecimal> value = parseModelDecimal(c.token);
    ASSERT_TRUE(value.has_value()) << c.token;
    EXPECT_EQ(value->negative, c.negative) << c.token;
    EXPECT_EQ(value->digits, c.digits) << c.token;
    EXPECT_EQ(value->exponent, c.exponent) << c.token;
  }
}

TEST(ModelDecimal, RejectsWhatIsNotANumber) {
  for (const char* token : {"", ".", "+", "-", "e1", "1e", "1e+", "1.2.3", "1e1.5", "0x10", "1 ",
                            "inf", "1e1000000000000000000", "\xd9\xa1"}) {
    EXPECT_FALSE(parseModelDecimal(token).has_value()) << token;
  }
}

// `mantissa` * 10^(shift - scale) written with the point in place (no shift), or as
// digits and an exponent.
std::string written(std::int64_t mantissa, int scale, bool exponentForm, std::int64_t shift = 0) {
  std::string digits = std::to_string(mantissa < 0 ? -mantissa : mantissa);
  const std::string sign = mantissa < 0 ? "-" : "";
  if (exponentForm || shift != 0) return sign + digits + "e" + std::to_string(shift - scale);
  const auto places = static_cast<std::size_t>(scale);
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  return sign + digits.substr(0, digits.size() - places) + "." +
         digits.substr(digits.size() - places) + "0";
}

TEST(ModelDecimal, ToleranceAgreesWithIntegerArithmetic) {
  std::mt19937_64 random(20261222);
  const auto between = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  // Every value in thousandths.
  constexpr int scale = 3;
  for (int i = 0; i < 20000; ++i) {
    // A quarter each: near the answer, anywhere, and at (or one unit beside) the absolute
    // and then the relative bound.
    const std::int64_t absolute = between(0, 40);
    const std::int64_t relative = between(0, 40);
    const std::int64_t answer = i % 4 == 2 ? between(-2, 2) * 1000 : between(-2000, 2000);
    const std::int64_t side = between(0, 1) * 2 - 1;
    std::int64_t output = between(-2000, 2000);
    if (i % 4 == 0) output = answer + between(-30, 30);
    if (i % 4 == 2) output = answer + side * relative * (answer < 0 ? -answer : answer) / 1000;
    if (i % 4 == 3) output = answer + side * absolute;
    if (i % 4 >= 2) output += between(-1, 1);
    const bool useAbsolute = i % 3 != 0;
    const bool useRelative = i % 3 != 1;

    const std::int64_t difference = output > answer ? output - answer : answer - output;
    const std::int64_t magnitude = answer < 0 ? -answer : answer;
    // |s - a| <= t, all at scale 3; |s - a| <= r |a| at scale 6 on the right.
    const bool expected = (useAbsolute && difference <= absolute) ||
                          (useRelative && difference * 1000 <= relative * magnitude);

    // The output, the answer and the absolute tolerance may all be moved by a power of ten
    // near the largest exponent, or the smallest: nothing changes but their exponents.
    constexpr std::int64_t farShift = 999999999999990000;
    const std::int64_t shift = std::array<std::int64_t, 3>{0, farShift, -farShift}[i % 7 % 3];
    const auto value = [&](std::int64_t mantissa, int form, std::int64_t moved) {
      return *parseModelDecimal(written(mantissa, scale, form % 2 == 1, moved));
    };
    const bool within =
        withinTolerance(value(output, i, shift), value(answer, i / 2, shift),
                        useAbsolute ? std::optional(value(absolute, i / 3, shift)) : std::nullopt,
                        useRelative ? std::optional(value(relative, i / 5, 0)) : std::nullopt);
    ASSERT_EQ(within, expected) << written(output, scale, false) << " against "
                                << written(answer, scale, false) << " absolute "
                                << (useAbsolute ? std::to_string(absolute) : "-") << " relative "
                                << (useRelative ? std::to_string(relative) : "-")
                                << " (thousandths), moved by 10^" << shift;
  }
}

}  // namespace
}  // namespace check::fuzz
