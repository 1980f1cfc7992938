// The readers of numbers: integers, reals by the float grammar, reals in fixed form.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#include <bit>
#include <limits>

#include "decimals/decimal_order.h"
#include "decimals/digit_words.h"
#include "decimals/float_token.h"
#include "decimals/short_float.h"
#include "framework/byte_blocks.h"
#include "framework/constraints.h"
#include "framework/reader.h"
#include "framework/reader_token.h"
#include "framework/real_token.h"
#include "platform/processor.h"
#include "text/excerpt.h"

namespace check {
namespace {

constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
// The most digits whose value always fits 64 bits unsigned.
constexpr int safeDigits = 19;

bool isDigitByte(char byte) { return static_cast<unsigned char>(byte - '0') < 10; }

// An integer token's grammar and value, from its bytes fed in pieces.
struct IntegerScan {
  bool negative = false;
  bool malformed = false;
  bool leadingZero = false;
  std::int64_t length = 0;
  int digits = 0;           // counted up to one past `safeDigits`
  std::uint64_t value = 0;  // exact while digits <= safeDigits

  void take(std::string_view piece) {
    for (const char byte : piece) {
      if (length++ == 0 && byte == '-') {
        negative = true;
      } else if (!isDigitByte(byte)) {
        malformed = true;
      } else {
        if (digits == 0 && byte == '0') leadingZero = true;
        if (digits <= safeDigits) {
          value = value * 10 + static_cast<std::uint64_t>(byte - '0');
          ++digits;
        }
      }
    }
  }

  // Whether the token is an integer by the grammar.
  bool wellFormed() const {
    return !malformed && digits > 0 && !(leadingZero && (digits > 1 || negative));
  }

  // Whether the value fits 64 bits signed; then `result` holds it.
  bool fits(std::int64_t& result) const {
    if (digits > safeDigits) return false;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (value > limit) return false;
    result = negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
    return true;
  }
};

constexpr std::uint64_t powersOfTenBelow8[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The digits that start at `digits`, eight at a time: how many there are, up to 15,
// and their value; 16 when there are more, or when `end` (from which on the bytes are
// not the stream's) comes before the byte after them. Reads the 16 bytes from
// `digits` on whatever `end` says.
struct DigitRun {
  int count = 0;
  std::uint64_t value = 0;
};

DigitRun scanDigitRun(const char* digits, const char* end) {
  DigitRun run;
  const std::uint64_t low = loadDigitWord(digits);
  run.count = leadingDigits(low);
  if (run.count < 8) {
    if (run.count > 0) run.value = digitsValue(low, run.count);
  } else {
    const std::uint64_t high = loadDigitWord(digits + 8);
    const int rest = leadingDigits(high);
    run.count = 8 + rest;
    run.value = digitsValue(low, 8);
    if (rest > 0 && rest < 8)
      run.value = run.value * powersOfTenBelow8[rest] + digitsValue(high, rest);
  }
  if (run.count >= end - digits) run.count = 16;
  return run;
}

// How many bytes from the start of `bytes` are not whitespace (nor, when
// `endsAtByte26`, a byte 26), found 16 at a time on masks; bytes.size() when all are.
// Reads up to 16 bytes past the bytes, which a stream's buffer has room for.
//
// performance-critical; please benchmark (`make bench-readers`, R3). In place of a
// byte-by-byte scan for the token's end, which took about 75 instructions of the 200
// a real took in finishReal.
std::size_t tokenLength(std::string_view bytes, bool endsAtByte26) {
  static_assert(streamBufferSlack >= 16);
  for (std::size_t at = 0; at < bytes.size(); at += 16) {
    std::uint64_t ends = whitespaceMask16(bytes.data() + at);
    if (endsAtByte26) ends |= byteMask16(bytes.data() + at, endOfFileChar);
    if (ends != 0) {
      const std::size_t length = at + static_cast<std::size_t>(std::countr_zero(ends));
      return length < bytes.size() ? length : bytes.size();
    }
  }
  return bytes.size();
}

Message integerRange(std::int64_t min, std::int64_t max) {
  if (min == smallest && max == largest) return {};
  return message(" in [", min, ", ", max, "]");
}

}  // namespace

// An integer's fault; bounds the wrong way round are the body's fault whatever the
// token was.
void Reader::integerFault(Fault fault, const Token& token, std::string_view name,
                          std::int64_t min, std::int64_t max) {
  if (min > max) boundsFault("an integer", name, message("min ", min, " is above max ", max));
  tokenFault(fault, token, "an integer", name, integerRange(min, max));
}

// A real's fault, in fixed form when `maxFraction` is given; bounds the wrong way round
// are the body's fault whatever the token was. The range's text writes both bounds
// out exactly.
void Reader::realFault(Fault fault, const Token& token, std::string_view what,
                       std::string_view name, const Decimal* min, const Decimal* max,
                       const int* maxFraction) {
  Message range;
  if (min != nullptr) {
    if (*min > *max) boundsFault(what, name, message("min ", *min, " is above max ", *max));
    range.addAll(" in [", *min, ", ", *max, "]");
  }
  if (maxFraction != nullptr) {
    range.addAll(" with at most ", *maxFraction, " digits after the point");
  }
  tokenFault(fault, token, what, name, range);
}

namespace {


// A fixed-form real's grammar, from its bytes fed in pieces.
struct FixedScan {
  enum class State : std::uint8_t { start, sign, zero, whole, point, fraction, invalid };
  State state = State::start;
  int fractionDigits = 0;
  int maxFraction = 0;

  void take(std::string_view piece) {
    for (const char byte : piece) step(byte);
  }

  void step(char byte) {
    const bool digit = isDigitByte(byte);
    switch (state) {
      case State::start:
      case State::sign:
        state = byte == '-' && state == State::start ? State::sign
                : byte == '0'                        ? State::zero
                : digit                              ? State::whole
                                                     : State::invalid;
        return;
      case State::zero:
      case State::whole:
        state = byte == '.' && maxFraction > 0 ? State::point
                : digit && state == State::whole ? State::whole
                                                 : State::invalid;
        return;
      case State::point:
      case State::fraction:
        state = digit && ++fractionDigits <= maxFraction ? State::fraction : State::invalid;
        return;
      case State::invalid:
        return;
    }
  }

  bool wellFormed() const { return state == State::zero || state == State::whole || state == State::fraction; }
};

}  // namespace

Decimal decimal(std::string_view text) {
  Decimal value;
  if (parseFloat(text, value) != FloatStatus::number) {
    failCheck("the checker's number ", quoted(text), " is no real number");
  }
  return value;
}

std::int64_t Reader::readInt(std::string_view name, std::int64_t min, std::int64_t max) {
  if (!beforeToken()) integerFault(Fault::format, Token{}, name, min, max);
  // performance-critical; please benchmark (`make bench-readers`, R1 and R2). The
  // common token lies in the buffer with the byte after it: one pass over its digits,
  // eight at a time where the word loads allow (up to 15 digits), else one by one.
  // Eight at a time, R1 (ten-digit numbers, strict) takes 243 instructions a number
  // in place of 334 and R2 (six-digit numbers, lenient) 242 in place of 290, by
  // callgrind. The fast path marked likely keeps the compiler's layout of it whatever
  // the fault paths hold: R1 218.0 and R2 45.98 million instructions (10^6 integers;
  // n = 200000), where without the mark the range texts made only on a fault cost R2
  // one jump a number (46.18).
  const std::string_view bytes = stream_->bufferedBytes();
  const char* const first = bytes.data();
  const char* const last = first + bytes.size();
  const char* digit = first + (*first == '-' ? 1 : 0);
  const char* const digits = digit;
  std::uint64_t magnitude = 0;
  // The buffer's slack after its last byte holds the 16 bytes read.
  static_assert(streamBufferSlack >= 16);
  const DigitRun run = scanDigitRun(digits, last);
  if (run.count > 0 && run.count < 16) {
    digit += run.count;
    magnitude = run.value;
  } else {
    while (digit < last && isDigitByte(*digit) && digit - digits < safeDigits) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*digit - '0');
      ++digit;
    }
  }
  std::int64_t value = 0;
  if (digit < last && isWhitespace(*digit) && digit > digits &&
      (*digits != '0' || (digit - digits == 1 && digits == first)) &&
      magnitude <= (std::uint64_t{1} << 63) - (digits == first ? 1 : 0)) [[likely]] {
    const auto length = static_cast<std::size_t>(digit - first);
    value = digits == first ? static_cast<std::int64_t>(magnitude)
                            : static_cast<std::int64_t>(0 - magnitude);
    stream_->skipBuffered(length);
    position_.column += static_cast<std::int64_t>(length);
    ++position_.token;
    if (value < min || value > max) {
      Token token;
      token.bytes = {first, length};
      token.length = static_cast<std::int64_t>(length);
      integerFault(Fault::value, token, name, min, max);
    }
  } else {
    IntegerScan scan;
    const Token token = takeToken([&scan](std::string_view piece) { scan.take(piece); });
    if (!scan.wellFormed()) integerFault(Fault::format, token, name, min, max);
    if (!scan.fits(value) || value < min || value > max) {
      integerFault(Fault::value, token, name, min, max);
    }
  }
  if (constraintsWanted() && !name.empty())
    recordIntegerConstraint(stream_->role(), name, value, min, max);
  return value;
}

std::int64_t Reader::readInt(std::string_view name) { return readInt(name, smallest, largest); }

// Defined before its callers, so that each takes the common token's path with no
// further call.
inline Decimal Reader::finishReal(std::string_view name, const Decimal* min, const Decimal* max) {
  // The range's text is made only for a fault.
  if (!beforeToken()) realFault(Fault::format, Token{}, "a real", name, min, max, nullptr);
  // One Decimal, returned in place whichever path reads it.
  Decimal value;
#if defined(__x86_64__)
  // performance-critical; please benchmark (`make bench-readers`, R4). The common
  // token's end and value from one load; everything else by readRealToken.
  static_assert(realTokenSlack <= streamBufferSlack);
  const std::string_view bytes = stream_->bufferedBytes();
  if (bytes.size() >= realTokenBytes && runsAvx2Steps()) [[likely]] {
    const std::size_t taken = readRealTokenAvx2(bytes.data(), bytes.size(), value);
    if (taken != 0 && (min == nullptr || !(value < *min || value > *max))) [[likely]] {
      stream_->skipBuffered(taken);
      position_.column += static_cast<std::int64_t>(taken);
      ++position_.token;
      if (min != nullptr && constraintsWanted() && !name.empty()) {
        recordRealConstraint(stream_->role(), name, value, *min, *max);
      }
      return value;
    }
  }
#endif
  readRealToken(name, min, max, value);
  return value;
}

// The real token at the lookahead, by the general path: any token, in the buffer or
// across refills; its value into `value`.
void Reader::readRealToken(std::string_view name, const Decimal* min, const Decimal* max,
                           Decimal& value) {
  // As new: the one-step reading may have left a value out of the range in it.
  value = Decimal{};
  const std::string_view bytes = stream_->bufferedBytes();
  const std::size_t length = tokenLength(bytes, stream_->endsAtByte26());
  FloatStatus status = FloatStatus::notFloat;
  if (length < bytes.size()) {
    // The whole token and the byte after it are in the buffer: one call, the common
    // short float in one step where the 32 bytes it reads lie in the buffer and its
    // slack. The token is made into a Token only for a fault.
    static_assert(shortFloatBytes <= 16 + streamBufferSlack);
    status = bytes.size() >= 16 && readShortFloat(bytes.data(), length, value)
                 ? FloatStatus::number
                 : parseFloat(bytes.substr(0, length), value);
    stream_->skipBuffered(length);
    position_.column += static_cast<std::int64_t>(length);
    ++position_.token;
    if (status == FloatStatus::number && (min == nullptr || !(value < *min || value > *max))) {
      if (constraintsWanted() && !name.empty() && min != nullptr) {
        recordRealConstraint(stream_->role(), name, value, *min, *max);
      }
      return;
    }
  }
  Token token;
  if (length < bytes.size()) {
    token.bytes = bytes.substr(0, length);
    token.length = static_cast<std::int64_t>(length);
  } else {
    FloatToken reader;
    token = takeToken([&reader](std::string_view piece) {
      if (!reader.ruledOut()) reader.feed(piece);
    });
    status = reader.finish(value);
  }
  if (status != FloatStatus::number) {
    realFault(Fault::format, token, "a real", name, min, max, nullptr);
  }
  if (min != nullptr && (value < *min || value > *max)) {
    realFault(Fault::value, token, "a real", name, min, max, nullptr);
  }
  if (constraintsWanted() && !name.empty() && min != nullptr) {
    recordRealConstraint(stream_->role(), name, value, *min, *max);
  }
}

Decimal Reader::readReal(std::string_view name) { return finishReal(name, nullptr, nullptr); }

Decimal Reader::readReal(std::string_view name, const Decimal& min, const Decimal& max) {
  return finishReal(name, &min, &max);
}

Decimal Reader::readReal(std::string_view name, std::string_view min, std::string_view max) {
  const Decimal low = decimal(min);
  const Decimal high = decimal(max);
  return finishReal(name, &low, &high);
}

Decimal Reader::readFixed(std::string_view name, std::string_view min, std::string_view max,
                          int maxFraction) {
  const Decimal low = decimal(min);
  const Decimal high = decimal(max);
  // The range's text is made only for a fault.
  const auto fault = [&](Fault kind, const Token& token) {
    realFault(kind, token, "a fixed-point real", name, &low, &high, &maxFraction);
  };
  if (!beforeToken()) fault(Fault::format, Token{});
  FixedScan scan;
  scan.maxFraction = maxFraction;
  Decimal value;
  bool number = false;
  Token token;
  const std::string_view bytes = stream_->bufferedBytes();
  const std::size_t length = tokenLength(bytes, stream_->endsAtByte26());
  if (length < bytes.size()) {
    // The whole token and the byte after it are in the buffer: its end from masks, its
    // grammar and value in one pass each, the common value in one step where the 32
    // bytes it reads lie in the buffer and its slack.
    token.bytes = bytes.substr(0, length);
    token.length = static_cast<std::int64_t>(length);
    scan.take(token.bytes);
    number = scan.wellFormed() &&
             ((bytes.size() >= 16 && readShortFloat(bytes.data(), length, value)) ||
              parseFloat(token.bytes, value) == FloatStatus::number);
    stream_->skipBuffered(length);
    position_.column += token.length;
    ++position_.token;
  } else {
    FloatToken reader;
    token = takeToken([&](std::string_view piece) {
      scan.take(piece);
      if (!reader.ruledOut()) reader.feed(piece);
    });
    number = reader.finish(value) == FloatStatus::number;
  }
  // A negative zero ("-0", "-0.00") is no fixed form of zero.
  const char firstByte = !token.bytes.empty()   ? token.bytes[0]
                         : token.excerpt.size > 0 ? token.excerpt.bytes[0]
                                                  : '\0';
  const bool negativeZero = number && value.isZero() && firstByte == '-';
  if (!scan.wellFormed() || !number || negativeZero) fault(Fault::format, token);
  if (value < low || value > high) fault(Fault::value, token);
  if (constraintsWanted() && !name.empty()) {
    recordRealConstraint(stream_->role(), name, value, low, high);
  }
  return value;
}

}  // namespace check
