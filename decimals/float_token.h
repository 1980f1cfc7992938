// FloatToken: recognises a token as a float and reads its exact value, from the
// token's bytes fed in pieces of any size.
//
// The grammar, with nothing before or after:
//   sign [+-]  digit [0-9]  significand  digit* "." digit+ | digit+ "." | digit+
//   exponent [Ee] sign? digit+          float  sign? significand exponent?
// so `-0`, `.5`, `5.`, `1e-4000` are floats and `inf`, `nan`, `0x1F`, `1e`, `.`, `+`,
// `1.2.3`, `1,5` are not. A significand of more than 100 significant digits is rounded
// to 100, half to even, as its digits stream through; a written exponent of more than
// 18 significant digits (leading zeros do not count) makes the token no number.
// Memory is constant whatever the token's length: nothing of the token is kept but
// its first 100 significant digits.
//
// Use, for a token that may cross buffer refills:
//   FloatToken reader;                    // or reader.start() to reuse one
//   reader.feed(firstPiece);              // every piece of the token, in order
//   reader.feed(nextPiece);
//   Decimal value;
//   if (reader.finish(value) == FloatStatus::number) { ... value ... }
// and for a token that lies whole in a buffer (the common case), one call:
//   Decimal value;
//   if (parseFloat(token, value) == FloatStatus::number) { ... }
// Both give the same status and the same value for the same bytes. A reader may stop
// feeding once ruledOut() says no float can come of the token.
#pragma once

#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"

namespace check {

/// What a token is, numerically.
enum class FloatStatus : std::uint8_t {
  /// A float by the grammar, with its value read.
  number,
  /// Not a float by the grammar.
  notFloat,
  /// A float by the grammar whose written exponent has more than 18 significant
  /// digits: not taken as a number.
  hugeExponent,
};

/// The streaming recogniser of one token at a time.
class FloatToken {
 public:
  /// A recogniser at the start of a token.
  FloatToken() { start(); }

  /// Starts a new token, forgetting the last.
  void start();
  /// Takes the token's next bytes (any number, none included).
  /// Performance-critical; please benchmark.
  void feed(std::string_view bytes);
  /// Whether the bytes fed so far already rule out a float (feeding more then costs
  /// nothing and changes nothing).
  bool ruledOut() const { return state_ == State::invalid; }
  /// Ends the token: its status and, for a number, its value in `value` (otherwise
  /// `value` is left unspecified). The recogniser then needs `start` for another.
  FloatStatus finish(Decimal& value);

 private:
  enum class State : std::uint8_t {
    start,         // nothing yet
    sign,          // a sign, no digit yet
    integer,       // digits before any point
    point,         // a point with no digit before it: a digit must follow
    fraction,      // a point and at least one digit so far
    exponentMark,  // e or E: a sign or digit must follow
    exponentSign,  // e and a sign: a digit must follow
    exponent,      // exponent digits
    invalid,       // not a float, whatever follows
  };

  enum class ByteClass : std::uint8_t;
  static ByteClass classOf(char byte);
  static const State transitions[][5];

  const char* takeSignificand(const char* from, const char* end);
  const char* takeExponent(const char* from, const char* end);

  // All set by start(); the digits need no clearing, a token overwrites what it uses.
  State state_;
  bool negative_;
  bool exponentNegative_;
  // The digit right after the first 100 significant ones ('0' while there is none),
  // and whether any later digit is nonzero: all that rounding needs.
  char roundDigit_;
  bool sticky_;
  // Significant exponent digits seen, counted up to one past the most allowed.
  std::uint8_t exponentDigits_;
  std::int64_t exponentValue_;
  // Significant digits seen (from the first nonzero), and digits after the point.
  std::int64_t significant_;
  std::int64_t fractionDigits_;
  char digits_[decimalDigits];
};

/// The status and value of a whole token in one call, as FloatToken would give them.
/// Performance-critical; please benchmark.
FloatStatus parseFloat(std::string_view token, Decimal& value);

}  // namespace check
