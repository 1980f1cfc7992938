// Message: a comment that a body builds at run time, and the calls that end a check
// with one.
//
//   check::wrongAnswer("p[", i, "] = ", p, " repeats p[", j, "]");
//   check::wrongFormat("expected YES or NO, found ", check::quoted(word));
//   check::failCheck("the answer's path is longer than the output's");
//
// Parts are UTF-8 text (a string), code page 866 text (a ByteString or a
// cp866("...") text, each byte taken as its character), integers, exact decimals
// (every digit, see decimals/exact_text.h) and bytes taken from a file (`quoted`: in
// double quotes, escaped as the readers' excerpts are, cut after 24 bytes). A
// message is UTF-8 whatever its parts, and holds at most 255 bytes; what does not fit
// is dropped at a character boundary, so a message can never overflow, whatever the
// files hold. Under the ICPC protocol it reaches judgemessage.txt as written, every
// control character shown as a glyph; under the classic protocol it is turned into
// code page 866, a character the code page lacks shown as '?'.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"
#include "framework/finish_check.h"
#include "framework/result_number.h"
#include "text/byte_string.h"

namespace check {

/// Bytes read from a file, shown in a message in double quotes and escaped.
struct Quoted {
  std::string_view bytes;
};

/// `bytes` to be shown quoted and escaped.
inline Quoted quoted(std::string_view bytes) { return {bytes}; }

/// A UTF-8 comment of at most 255 bytes, built part by part.
class Message {
 public:
  /// The most bytes a message holds.
  static constexpr std::size_t capacity = ByteString::capacity;

  /// Appends UTF-8 text, as much of it as fits, cut at a character boundary.
  Message& add(std::string_view utf8);
  /// The same for a NUL-terminated text.
  Message& add(const char* utf8) { return add(std::string_view(utf8)); }
  /// Appends code page 866 text (a ByteString, or a cp866("...") text, which converts
  /// to one) as UTF-8, as much of it as fits.
  Message& add(const ByteString& cp866);
  /// Appends an integer in decimal.
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
  Message& add(Integer value) {
    if constexpr (std::is_signed_v<Integer>) return addSigned(static_cast<std::int64_t>(value));
    return addUnsigned(static_cast<std::uint64_t>(value));
  }
  /// Appends the exact value of a decimal.
  Message& add(const Decimal& value);
  /// Appends bytes from a file, quoted and escaped.
  Message& add(Quoted bytes);
  /// Appends every part in turn.
  template <typename... Parts>
  Message& addAll(const Parts&... parts) {
    (add(parts), ...);
    return *this;
  }

  /// The text built so far.
  std::string_view view() const { return text_.view(); }

 private:
  Message& addSigned(std::int64_t value);
  Message& addUnsigned(std::uint64_t value);

  ByteString text_;
};

/// The message of `parts`.
template <typename... Parts>
Message message(const Parts&... parts) {
  Message built;
  built.addAll(parts...);
  return built;
}

/// Ends the check with a wrong answer and the message of `parts`.
template <typename... Parts>
[[noreturn]] void wrongAnswer(const Parts&... parts) {
  finishCheck(ResultWrongAnswer, message(parts...));
}

/// Ends the check with a wrong output format and the message of `parts`.
template <typename... Parts>
[[noreturn]] void wrongFormat(const Parts&... parts) {
  finishCheck(ResultWrongFormat, message(parts...));
}

/// Ends the check as failed, the jury's fault, with the message of `parts`.
template <typename... Parts>
[[noreturn]] void failCheck(const Parts&... parts) {
  finishCheck(ResultCheckFailed, message(parts...));
}

/// Accepts with the message of `parts`, if nothing is left in the output (see
/// finishCheck).
template <typename... Parts>
[[noreturn]] void accept(const Parts&... parts) {
  finishCheck(ResultOk, message(parts...));
}

/// Ends the check as partially correct with grade `grade` and the message of `parts`;
/// a grade that no result number can carry fails the check, never wraps (see
/// finishWithGrade).
template <typename... Parts>
[[noreturn]] void partiallyCorrect(std::int64_t grade, const Parts&... parts) {
  finishWithGrade(grade, message(parts...));
}

}  // namespace check
