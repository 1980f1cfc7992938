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

// performance-critical; please benchmark (`make bench-readers`, R1 and R2). The
// common token (an optional '-' and 1 to 15 digits) lies in the buffer with the byte
// after it: its end comes from the two words from its first byte, its grammar and
// value from one vector of the 16 bytes after its sign (decimals/digit_words.h), with
// no branch on its length, and the place is kept in a few stores. Every other token
// (longer, cut by the buffer's end, malformed, or no token at all) goes the general
// way, byte by byte, with the same verdicts. Whatever may call out (a lenient run of
// whitespace, the general way, a value to check further) is left by a jump from the
// end, so that the common token saves no registers.
//
// A body that reads a number a call waits, for each number, for the stream's position
// that the call before it stored: the token's end is found in as few steps as
// possible after that, and everything else beside it. R1 (strict, a number and its
// space() or newline() a call each) took 148-157 ms for 10^7 numbers before (26-28
// times the limit reader) and 69-73 ms after (12.4-13.2 times), with 218 and 172
// instructions a number; finding the end and the value from the same vector took 119
// ms with 154 instructions (the end waited for the vector's mask).
std::int64_t Reader::readInt(std::string_view name, std::int64_t min, std::int64_t max) {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) return readIntAfterWhitespace(name, min, max);
  return readIntHere(name, min, max);
}

std::int64_t Reader::readIntAfterWhitespace(std::string_view name, std::int64_t min,
                                            std::int64_t max) {
  passLenientWhitespace();
  return readIntHere(name, min, max);
}

inline std::int64_t Reader::readIntHere(std::string_view name, std::int64_t min,
                                        std::int64_t max) {
  const std::string_view bytes = stream_->bufferedBytesNow();
  if (bytes.empty()) [[unlikely]] return readLongInt(name, min, max);
  // The token's end is what the next read waits for, so it is found in the fewest
  // steps: the run of bytes from '-' to '9' on the words from the token's first byte.
  // Its grammar and value are found beside it, from one vector of the bytes after the
  // sign.
  const char* const first = bytes.data();
  // The buffer's slack after its last byte holds the 17 bytes read.
  static_assert(streamBufferSlack >= 16);
  const std::uint64_t low = loadDigitWord(first);
  const std::uint64_t high = loadDigitWord(first + 8);
  const std::uint64_t lowOthers = nonNumberBytes(low);
  const std::uint64_t highOthers = nonNumberBytes(high, std::uint64_t{1} << 63);
  // 0 to 15: a sixteenth byte of the run is no whitespace after the fifteenth. In
  // unsigned steps: no sign to extend.
  const std::size_t length =
      lowOthers != 0 ? static_cast<unsigned>(std::countr_zero(lowOthers)) / 8
                     : 8 + static_cast<unsigned>(std::countr_zero(highOthers)) / 8;
  // The grammar beside it: a '-' only first, then digits only, a zero only alone.
  const bool negative = *first == '-';
  const char* const digits = first + (negative ? 1 : 0);
  const LeadingDigits run = leadingDigits16(digits);
  if (run.count == 0 || static_cast<std::size_t>(run.count) + (negative ? 1 : 0) != length ||
      length >= bytes.size() || !isWhitespace(first[length]) ||
      (*digits == '0' && length != 1)) [[unlikely]] {
    return readLongInt(name, min, max);
  }
  const std::uint64_t magnitude = run.value;
  const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude)
                                      : static_cast<std::int64_t>(magnitude);
  // From copies: the stream's bytes may alias the reader's fields.
  const Position at = position_;
  lastToken_ = {at.line, at.column, at.token + 1};
  position_.column = at.column + static_cast<std::int64_t>(length);
  position_.token = at.token + 1;
  stream_->skipBuffered(length);
  if (value < min || value > max || constraintsWanted()) [[unlikely]] {
    return checkInteger(name, value, min, max);
  }
  return value;
}

// A common token's value read and passed: out of range, a fault at its place (the
// token just behind the stream's lookahead, on the same line); else recorded for the
// constraints file.
std::int64_t Reader::checkInteger(std::string_view name, std::int64_t value, std::int64_t min,
                                  std::int64_t max) {
  if (value < min || value > max) {
    Token token;
    token.length = position_.column - lastToken_.column;
    token.bytes = {stream_->bufferedBytesNow().data() - token.length,
                   static_cast<std::size_t>(token.length)};
    integerFault(Fault::value, token, name, min, max);
  }
  if (constraintsWanted() && !name.empty())
    recordIntegerConstraint(stream_->role(), name, value, min, max);
  return value;
}

// readInt's general way: any token, in any pieces, or none.
std::int64_t Reader::readLongInt(std::string_view name, std::int64_t min, std::int64_t max) {
  if (!beforeToken()) integerFault(Fault::format, Token{}, name, min, max);
  IntegerScan scan;
  const Token token = takeToken([&scan](std::string_view piece) { scan.take(piece); });
  std::int64_t value = 0;
  if (!scan.wellFormed()) integerFault(Fault::format, token, name, min, max);
  if (!scan.fits(value) || value < min || value > max) {
    integerFault(Fault::value, token, name, min, max);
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
