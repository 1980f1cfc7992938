#include "fuzz/model_decimal.h"

#include <algorithm>
#include <cstddef>

namespace check::fuzz {
namespace {

constexpr std::size_t significantDigits = 100;
constexpr std::size_t exponentDigits = 18;
constexpr std::int64_t reach = 5000;  // the exponents the arithmetic below handles

// Natural numbers as digit strings, most significant first, no leading zero ("" is 0).

std::string withoutLeadingZeros(std::string digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits;
}

int compareNaturals(const std::string& left, const std::string& right) {
  if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
  return left.compare(right) < 0 ? -1 : (left == right ? 0 : 1);
}

int digitAt(const std::string& digits, std::size_t fromEnd) {
  return fromEnd < digits.size() ? digits[digits.size() - 1 - fromEnd] - '0' : 0;
}

std::string addNaturals(const std::string& left, const std::string& right) {
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(left.size(), right.size()) || carry != 0; ++i) {
    const int digit = digitAt(left, i) + digitAt(right, i) + carry;
    sum.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return withoutLeadingZeros(sum);
}

// REQUIRES: left >= right.
std::string subtractNaturals(const std::string& left, const std::string& right) {
  std::string difference;
  int borrow = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    int digit = digitAt(left, i) - digitAt(right, i) - borrow;
    borrow = digit < 0 ? 1 : 0;
    if (digit < 0) digit += 10;
    difference.push_back(static_cast<char>('0' + digit));
  }
  std::reverse(difference.begin(), difference.end());
  return withoutLeadingZeros(difference);
}

std::string multiplyNaturals(const std::string& left, const std::string& right) {
  if (left.empty() || right.empty()) return "";
  std::string product(left.size() + right.size(), '0');
  for (std::size_t i = 0; i < left.size(); ++i) {
    int carry = 0;
    for (std::size_t j = 0; j < right.size() || carry != 0; ++j) {
      char& place = product[product.size() - 1 - i - j];
      const int digit = (place - '0') + digitAt(left, i) * digitAt(right, j) + carry;
      place = static_cast<char>('0' + digit % 10);
      carry = digit / 10;
    }
  }
  return withoutLeadingZeros(product);
}

// digits * 10^places.
std::string scaled(const std::string& digits, std::int64_t places) {
  if (digits.empty()) return digits;
  return digits + std::string(static_cast<std::size_t>(places), '0');
}

// A nonnegative value digits * 10^exponent, for the comparisons.
struct Magnitude {
  std::string digits;
  std::int64_t exponent = 0;
};

int compareMagnitudes(const Magnitude& left, const Magnitude& right) {
  const std::int64_t common = std::min(left.exponent, right.exponent);
  return compareNaturals(scaled(left.digits, left.exponent - common),
                         scaled(right.digits, right.exponent - common));
}

bool inReach(const ModelDecimal& value) {
  return value.digits.empty() || (value.exponent >= -reach && value.exponent <= reach);
}

std::string digitsAt(std::string_view token, std::size_t& at) {
  const std::size_t start = at;
  while (at < token.size() && token[at] >= '0' && token[at] <= '9') ++at;
  return std::string(token.substr(start, at - start));
}

void roundToSignificantDigits(ModelDecimal& value) {
  if (value.digits.size() <= significantDigits) return;
  const std::string dropped = value.digits.substr(significantDigits);
  value.digits.resize(significantDigits);
  value.exponent += static_cast<std::int64_t>(dropped.size());
  bool up = dropped[0] > '5';
  if (dropped[0] == '5') {
    const bool aboveHalf = dropped.find_first_not_of('0', 1) != std::string::npos;
    up = aboveHalf || (value.digits.back() - '0') % 2 == 1;
  }
  if (up) value.digits = addNaturals(value.digits, "1");
}

}  // namespace

std::optional<ModelDecimal> parseModelDecimal(std::string_view token) {
  ModelDecimal value;
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    value.negative = token[at] == '-';
    ++at;
  }
  const std::string whole = digitsAt(token, at);
  std::string fraction;
  if (at < token.size() && token[at] == '.') fraction = digitsAt(token, ++at);
  if (whole.empty() && fraction.empty()) return std::nullopt;

  std::int64_t written = 0;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      negativeExponent = token[at] == '-';
      ++at;
    }
    const std::string writtenDigits = digitsAt(token, at);
    if (writtenDigits.empty()) return std::nullopt;
    const std::string significant = withoutLeadingZeros(writtenDigits);
    if (significant.size() > exponentDigits) return std::nullopt;
    for (const char digit : significant) written = written * 10 + (digit - '0');
    if (negativeExponent) written = -written;
  }
  if (at != token.size()) return std::nullopt;

  value.digits = withoutLeadingZeros(whole + fraction);
  value.exponent = written - static_cast<std::int64_t>(fraction.size());
  roundToSignificantDigits(value);
  while (!value.digits.empty() && value.digits.back() == '0') {
    value.digits.pop_back();
    ++value.exponent;
  }
  if (value.digits.empty()) value = ModelDecimal{};
  return value;
}

Within withinTolerance(const ModelDecimal& output, const ModelDecimal& answer,
                       const std::optional<ModelDecimal>& absolute,
                       const std::optional<ModelDecimal>& relative) {
  // Equal values differ by nothing, which is within any tolerance, at any exponent.
  if (output.negative == answer.negative && output.digits == answer.digits &&
      output.exponent == answer.exponent) {
    return Within::Yes;
  }
  if (!inReach(output) || !inReach(answer)) return Within::Unknown;

  Magnitude difference;
  difference.exponent = std::min(output.exponent, answer.exponent);
  const std::string scaledOutput = scaled(output.digits, output.exponent - difference.exponent);
  const std::string scaledAnswer = scaled(answer.digits, answer.exponent - difference.exponent);
  if (output.negative != answer.negative) {
    difference.digits = addNaturals(scaledOutput, scaledAnswer);
  } else if (compareNaturals(scaledOutput, scaledAnswer) >= 0) {
    difference.digits = subtractNaturals(scaledOutput, scaledAnswer);
  } else {
    difference.digits = subtractNaturals(scaledAnswer, scaledOutput);
  }

  bool unknown = false;
  if (absolute) {
    if (!inReach(*absolute)) {
      unknown = true;
    } else if (compareMagnitudes(difference, {absolute->digits, absolute->exponent}) <= 0) {
      return Within::Yes;
    }
  }
  if (relative) {
    if (!inReach(*relative)) {
      unknown = true;
    } else {
      const Magnitude bound{multiplyNaturals(relative->digits, answer.digits),
                            relative->exponent + answer.exponent};
      if (compareMagnitudes(difference, bound) <= 0) return Within::Yes;
    }
  }
  return unknown ? Within::Unknown : Within::No;
}

}  // namespace check::fuzz
