#include "decimals/float_token.h"

#include <bit>
#include <cstring>

#include "decimals/digit_words.h"

namespace check {
namespace {

constexpr int maxExponentDigits = 18;

constexpr bool isDigit(char c) { return static_cast<unsigned>(c - '0') < 10u; }
constexpr int digitValue(char c) { return c - '0'; }

// The token's bytes from `p` on, eight at a time, in the order they are written (the
// first byte lowest), without reading outside the token: bytes past its end read as
// 0, which is no digit.
std::uint64_t loadEight(const char* p, const char* begin, const char* end) {
  std::uint64_t bytes = 0;
  const auto left = end - p;
  if (left <= 0) return 0;
  if (left >= 8) {
    std::memcpy(&bytes, p, 8);
  } else if (end - begin >= 8) {
    // The token's last eight bytes, shifted down to start at p.
    std::memcpy(&bytes, end - 8, 8);
    if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
    return bytes >> (8 * (8 - left));
  } else {
    std::memcpy(&bytes, p, static_cast<std::size_t>(left));
  }
  if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
  return bytes;
}

// The end of the run of digits that starts at `from`, eight bytes at a time.
const char* digitRunEnd(const char* from, const char* end) {
  while (end - from >= 8) {
    const int digits = leadingDigits(loadEight(from, from, end));
    from += digits;
    if (digits < 8) return from;
  }
  while (from < end && isDigit(*from)) ++from;
  return from;
}

// The first byte from `from` on that is not '0', eight bytes at a time.
const char* skipZeros(const char* from, const char* end) {
  constexpr std::uint64_t zeros = 0x3030303030303030;
  while (end - from >= 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, from, 8);
    if (bytes != zeros) break;
    from += 8;
  }
  while (from < end && *from == '0') ++from;
  return from;
}

}  // namespace

// What a byte is to the grammar.
enum class FloatToken::ByteClass : std::uint8_t { digit, sign, point, exponentMark, other };

FloatToken::ByteClass FloatToken::classOf(char byte) {
  if (isDigit(byte)) return ByteClass::digit;
  if (byte == '+' || byte == '-') return ByteClass::sign;
  if (byte == '.') return ByteClass::point;
  if (byte == 'e' || byte == 'E') return ByteClass::exponentMark;
  return ByteClass::other;
}

// The grammar as a table: the state after each state and class of byte.
// clang-format off
const FloatToken::State FloatToken::transitions[][5] = {
  //                  digit            sign                 point            e or E               other
  /* start */        {State::integer,  State::sign,         State::point,    State::invalid,      State::invalid},
  /* sign */         {State::integer,  State::invalid,      State::point,    State::invalid,      State::invalid},
  /* integer */      {State::integer,  State::invalid,      State::fraction, State::exponentMark, State::invalid},
  /* point */        {State::fraction, State::invalid,      State::invalid,  State::invalid,      State::invalid},
  /* fraction */     {State::fraction, State::invalid,      State::invalid,  State::exponentMark, State::invalid},
  /* exponentMark */ {State::exponent, State::exponentSign, State::invalid,  State::invalid,      State::invalid},
  /* exponentSign */ {State::exponent, State::invalid,      State::invalid,  State::invalid,      State::invalid},
  /* exponent */     {State::exponent, State::invalid,      State::invalid,  State::invalid,      State::invalid},
  /* invalid */      {State::invalid,  State::invalid,      State::invalid,  State::invalid,      State::invalid},
};
// clang-format on

void FloatToken::start() {
  state_ = State::start;
  negative_ = false;
  exponentNegative_ = false;
  roundDigit_ = '0';
  sticky_ = false;
  exponentDigits_ = 0;
  exponentValue_ = 0;
  significant_ = 0;
  fractionDigits_ = 0;
}

void FloatToken::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end && state_ != State::invalid) {
    const ByteClass byteClass = classOf(*p);
    const State next = transitions[static_cast<int>(state_)][static_cast<int>(byteClass)];
    if (byteClass == ByteClass::digit && next != State::invalid) {
      state_ = next;
      p = next == State::exponent ? takeExponent(p, end) : takeSignificand(p, end);
      continue;
    }
    if (byteClass == ByteClass::sign) {
      (state_ == State::start ? negative_ : exponentNegative_) = *p == '-';
    }
    state_ = next;
    ++p;
  }
}

// Takes a run of significand digits in bulk: leading zeros only move the point, the
// first 100 significant digits are copied, the next one and whether any later one is
// nonzero are all that is kept of the rest.
const char* FloatToken::takeSignificand(const char* from, const char* end) {
  const char* const runEnd = digitRunEnd(from, end);
  if (state_ == State::fraction) fractionDigits_ += runEnd - from;
  const char* p = from;
  if (significant_ == 0) p = skipZeros(p, runEnd);
  std::int64_t index = significant_;
  significant_ += runEnd - p;
  if (index < decimalDigits && p < runEnd) {
    const std::int64_t room = decimalDigits - index;
    const std::int64_t taken = runEnd - p < room ? runEnd - p : room;
    std::memcpy(digits_ + index, p, static_cast<std::size_t>(taken));
    p += taken;
    index += taken;
  }
  if (p < runEnd && index == decimalDigits) {
    roundDigit_ = *p++;
    ++index;
  }
  if (!sticky_) sticky_ = skipZeros(p, runEnd) < runEnd;
  return runEnd;
}

// Exponent digits: leading zeros do not count; past the 18th significant digit only
// the fact that there are too many is kept.
const char* FloatToken::takeExponent(const char* from, const char* end) {
  const char* p = from;
  if (exponentDigits_ == 0) {
    while (p < end && *p == '0') ++p;
  }
  for (; p < end && isDigit(*p); ++p) {
    if (exponentDigits_ < maxExponentDigits) {
      exponentValue_ = exponentValue_ * 10 + digitValue(*p);
      ++exponentDigits_;
    } else {
      exponentDigits_ = maxExponentDigits + 1;
    }
  }
  return p;
}

FloatStatus FloatToken::finish(Decimal& value) {
  if (state_ != State::integer && state_ != State::fraction && state_ != State::exponent) {
    return FloatStatus::notFloat;
  }
  if (exponentDigits_ > maxExponentDigits) return FloatStatus::hugeExponent;
  value.negative = false;
  value.digitCount = 0;
  value.exponent = 0;
  value.small = 0;
  if (significant_ == 0) return FloatStatus::number;

  std::int64_t exponent = (exponentNegative_ ? -exponentValue_ : exponentValue_) - fractionDigits_;
  int count = significant_ < decimalDigits ? static_cast<int>(significant_) : decimalDigits;
  std::memcpy(value.digits, digits_, static_cast<std::size_t>(count));
  if (significant_ > decimalDigits) {
    exponent += significant_ - decimalDigits;
    const bool lastOdd = (digitValue(digits_[decimalDigits - 1]) & 1) != 0;
    if (roundDigit_ > '5' || (roundDigit_ == '5' && (sticky_ || lastOdd))) {
      int i = decimalDigits - 1;
      for (; i >= 0 && value.digits[i] == '9'; --i) value.digits[i] = '0';
      if (i >= 0) {
        ++value.digits[i];
      } else {
        // 99...9 rounded up: one digit more, which the exponent takes.
        value.digits[0] = '1';
        ++exponent;
      }
    }
  }
  while (value.digits[count - 1] == '0') {
    --count;
    ++exponent;
  }
  value.negative = negative_;
  value.digitCount = static_cast<std::uint8_t>(count);
  value.exponent = exponent;
  if (count <= smallDigits) {
    for (int i = 0; i < count; ++i) {
      value.small = value.small * 10 + static_cast<std::uint64_t>(digitValue(value.digits[i]));
    }
  }
  return FloatStatus::number;
}

namespace {

// A token too long for the one-pass reading.
FloatStatus parseLongFloat(std::string_view token, Decimal& value) {
  FloatToken reader;
  reader.feed(token);
  return reader.finish(value);
}

constexpr std::uint64_t smallPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};

}  // namespace

// The common token, with at most 19 significant digits (trailing zeros included),
// read in one pass straight into the integer significand, digit runs eight bytes at a
// time; a longer one goes through FloatToken.
FloatStatus parseFloat(std::string_view token, Decimal& value) {
  const char* const begin = token.data();
  const char* const end = begin + token.size();
  const char* p = begin;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::uint64_t significand = 0;
  int count = 0;
  bool tooLong = false;
  // Takes the run of digits at p into the significand, returns its end.
  const auto takeRun = [&](const char* q) {
    for (;;) {
      const std::uint64_t bytes = loadEight(q, begin, end);
      const int digits = leadingDigits(bytes);
      if (digits == 0) return q;
      count += digits;
      if (count > smallDigits) {
        tooLong = true;
        return q;
      }
      significand = significand * smallPowersOfTen[digits] + digitsValue(bytes, digits);
      q += digits;
      if (digits < 8) return q;
    }
  };

  const char* const integerStart = p;
  while (p < end && *p == '0') ++p;
  p = takeRun(p);
  if (tooLong) return parseLongFloat(token, value);
  bool anyDigit = p != integerStart;
  std::int64_t exponent = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    if (count == 0) {
      while (p < end && *p == '0') ++p;
    }
    p = takeRun(p);
    if (tooLong) return parseLongFloat(token, value);
    exponent = fractionStart - p;
    anyDigit = anyDigit || p != fractionStart;
  }
  if (!anyDigit) return FloatStatus::notFloat;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool exponentNegative = false;
    if (p < end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    const char* const exponentStart = p;
    while (p < end && *p == '0') ++p;
    const char* const significantStart = p;
    std::int64_t written = 0;
    for (; p < end && isDigit(*p); ++p) {
      if (p - significantStart < maxExponentDigits) written = written * 10 + digitValue(*p);
    }
    if (p == exponentStart || p != end) return FloatStatus::notFloat;
    if (p - significantStart > maxExponentDigits) return FloatStatus::hugeExponent;
    exponent += exponentNegative ? -written : written;
  }
  if (p != end) return FloatStatus::notFloat;

  value.negative = significand != 0 && negative;
  if (significand == 0) {
    count = 0;
    exponent = 0;
  } else {
    // The normal form has no trailing zeros (a division by a constant is a multiply).
    while (significand % 10 == 0) {
      significand /= 10;
      --count;
      ++exponent;
    }
  }
  value.digitCount = static_cast<std::uint8_t>(count);
  value.exponent = exponent;
  value.small = significand;
  return FloatStatus::number;
}

}  // namespace check
