// Reader: what a body reads from a stream, token by token, each value checked as it
// is read and every fault reported with where it stands.
//
//   const std::int64_t n = check::input.readInt("n", 2, 100000);
//   for (std::int64_t i = 1; i <= n; ++i) {
//     const std::int64_t p = check::output.readInt("p[i]", 1, n);
//     ...
//   }
//   const auto name = check::output.readWord("name", 1, 20);     // a check::String
//   const std::size_t said = check::output.readOneOf("verdict", {"YES", "NO"}, check::Case::any);
//
// Tokens are the runs of bytes between whitespace: space, form feed, line feed,
// carriage return, tab and vertical tab (under the classic protocol a byte 26 also
// ends the stream). Whitespace is read one of two ways:
// - lenient (the default for the output and the answer): every read first passes any
//   whitespace; space() and newline() pass any whitespace too, and end() allows it
//   before the end;
// - strict (the default for the file an input or answer validator checks): nothing is
//   passed unasked, space() must find one space and newline() one line feed, and end()
//   the end of the stream, so carriage returns, doubled spaces, whitespace at a
//   line's end and a missing final line feed are all faults.
//
// Faults. A malformed token (no integer where one is expected, a missing or extra
// token, a break of strict whitespace) and a body's own wrongFormat() are faults of
// format; a value outside its range, a different literal, a word not among those
// allowed, and a body's own wrongValue(), of value. In the file under judgement (the
// contestant's output; the file an input or answer validator checks) a fault of format
// is a wrong output format and one of value a wrong answer; in the jury's files every
// fault fails the check, naming the file. Every message names the stream and the
// place, its line, column (in bytes, from 1) and token number (from 1; none for a
// line), says what was expected (the value's name and range), and quotes what was
// found, escaped and bounded:
//   output line 3, column 5, token 12: expected an integer p[i] in [1, 100000], found "abc"
// A Context in scope puts its text in front of every such message (`case 3: output
// line 7, ...`). Bounds the wrong way round (min above max: no value could be right)
// are the body's own fault: the read fails the check, naming both bounds.
//
// A run of numbers is one call, checked as a loop of readInt (or readReal) with space()
// between would check it, with the same messages at the same places:
//   const std::vector<std::int64_t> a = check::input.readInts(n, "a", 1, 1000000000);
//   check::input.newline();
//
// The team's output in an interactive problem is read live (framework/char_stream.h):
// a read returns as soon as the bytes that decide it have arrived, and every call
// gives what the same bytes give from a regular file, whatever the pieces they arrive
// in. Lenient space() and newline() never wait: they pass the whitespace that has
// arrived and leave the rest to pass before the next call of any kind (a token, a
// line, a question such as atEndOfFile(), the stream's own readChar) sees the
// stream; that call needs those bytes anyway. Only position(), which reads nothing,
// counts no more than has arrived until then.
//
// Memory is constant whatever the files hold: numbers stream through, and a word or
// line is kept only up to the length the body allows (one longer is a fault). A word
// or line is returned as a check::String (framework/read_string.h) that the body owns:
// it stays as read whatever the reader does next, for as long as the body keeps it.
//
// Positions count what the readers read: a body that also reads a stream with the
// stream's own calls (readChar, skipChars) moves on without them counting.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "decimals/decimal.h"
#include "framework/char_stream.h"
#include "framework/message.h"
#include "framework/read_string.h"

namespace check {

/// How a reader treats whitespace.
enum class Whitespace : std::uint8_t {
  lenient,  ///< any run of whitespace separates tokens; any may follow the last
  strict,   ///< exactly what space(), newline() and end() ask for, nothing else
};

/// Whose fault a problem is: the file's form, or a value in it.
enum class Fault : std::uint8_t {
  format,  ///< a malformed or missing token, a whitespace fault: a wrong format
  value,   ///< a well-formed value that is wrong: a wrong answer
};

/// Where a reader stands: line and column of the next byte, and how many tokens it
/// has read.
struct Position {
  std::int64_t line = 1;    ///< from 1, counting line feeds
  std::int64_t column = 1;  ///< from 1, in bytes
  std::int64_t token = 0;   ///< tokens read so far
};

/// What a run of integers must be beyond each value's range (framework/read_runs.cc).
enum class RunOrder : std::uint8_t {
  any,            ///< nothing more
  distinct,       ///< no value twice
  nonDecreasing,  ///< each at least the one before
  increasing,     ///< each greater than the one before
  permutation,    ///< the values 1 to the run's length, each once
};

/// Whitespace: space, form feed, line feed, carriage return, tab, vertical tab.
inline constexpr CharSet whitespaceChars = makeCharSet(" \f\n\r\t\v");

/// Whether `byte` is whitespace.
constexpr bool isWhitespace(char byte) { return whitespaceChars.contains(byte); }

/// The bytes that may form a token: every byte but whitespace.
inline constexpr CharSet tokenChars = [] {
  CharSet set;
  for (std::size_t byte = 0; byte < set.members.size(); ++byte) {
    set.members[byte] = !whitespaceChars.members[byte];
  }
  return set;
}();
/// The same set, as a call.
constexpr CharSet tokenBytes() { return tokenChars; }
/// The bytes from `first` to `last`, both included.
constexpr CharSet charRange(char first, char last) {
  CharSet set;
  for (int byte = static_cast<unsigned char>(first); byte <= static_cast<unsigned char>(last);
       ++byte) {
    set.members[static_cast<std::size_t>(byte)] = true;
  }
  return set;
}
/// The bytes of either set.
constexpr CharSet operator|(const CharSet& x, const CharSet& y) {
  CharSet set;
  for (std::size_t byte = 0; byte < set.members.size(); ++byte) {
    set.members[byte] = x.members[byte] || y.members[byte];
  }
  return set;
}

/// The bytes a reader keeps of a word or line: grown with the C allocator as far as
/// the body's limit asks, never past it, and never throwing (the programs carry no
/// exception handling).
class KeptBytes {
 public:
  constexpr KeptBytes() = default;
  ~KeptBytes();
  KeptBytes(const KeptBytes&) = delete;
  KeptBytes& operator=(const KeptBytes&) = delete;

  /// Forgets the bytes, keeping the memory.
  void clear() { size_ = 0; }
  /// Appends `bytes`; fails the check when no memory is left for them.
  void append(std::string_view bytes);
  /// How many bytes are kept.
  std::size_t size() const { return size_; }
  /// The bytes, valid until the next append or clear.
  std::string_view view() const { return {data_, size_}; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

/// How readOneOf compares letters.
enum class Case : std::uint8_t {
  exact,  ///< byte for byte
  any,    ///< ASCII letters in either case
};

/// A text put in front of every fault message that a reader gives while the Context
/// is in scope, an inner one after an outer one:
///
///   for (std::int64_t t = 1; t <= cases; ++t) {
///     const check::Context context("case ", t);
///     ...  // "case 3: output line 7, column 1, token 20: expected ..."
///   }
///
/// The parts are a message's (framework/message.h). It covers the readers' own
/// faults and a body's wrongValue() and wrongFormat(), not check::wrongAnswer(...) and
/// the other calls of framework/message.h, whose text is the body's whole.
class Context {
 public:
  template <typename... Parts>
  explicit Context(const Parts&... parts) : text_(message(parts...)) { enter(); }
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// The texts of the Contexts in scope, outermost first, each followed by ": ".
  static Message inScope();
  /// Forgets every Context (a new check: one left by a check that ended is gone).
  static void forgetAll();

 private:
  void enter();
  static void addFrom(Message& text, const Context* context);

  Message text_;
  const Context* outer_ = nullptr;
};

class Reader {
  // The framework's controls (framework/controls.h): only the framework makes a reader
  // and prepares it for a check.
  friend struct Controls;
  /// A reader of `stream`, lenient and judged as the stream's role says until the
  /// protocol prepares it.
  constexpr explicit Reader(CharStream& stream) : stream_(&stream) {}

 public:
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  /// Sets how whitespace is read from now on. Before the check has opened the streams
  /// (in `takeArguments`) it fails the check: the protocol's start would undo it.
  void setWhitespace(Whitespace mode);
  /// How whitespace is read.
  Whitespace whitespace() const { return whitespace_; }

  // Whitespace and the end.
  /// Strict: one space. Lenient: any whitespace (from a live stream without waiting:
  /// what has not arrived yet is passed before the next call sees the stream).
  // performance-critical; please benchmark (`make bench-readers`, R1). Defined here so
  // that the strict separator between two tokens of one buffer costs the body no call.
  void space() {
    if (whitespace_ == Whitespace::strict && stream_->passBufferedByte(' ')) [[likely]] {
      used_ = true;
      ++position_.column;
      return;
    }
    passSpace();
  }
  /// Strict: one line feed. Lenient: any whitespace (from a live stream without
  /// waiting, as space()).
  void newline() {
    if (whitespace_ == Whitespace::strict && stream_->passBufferedByte('\n')) [[likely]] {
      used_ = true;
      ++position_.line;
      position_.column = 1;
      return;
    }
    passNewline();
  }
  /// Strict: the end of the stream. Lenient: any whitespace, then the end. On a live
  /// stream (the team's output) it first closes the team's input (framework/team.h),
  /// so that the team reads its end and ends its own output: nothing more can be
  /// written to the team after it.
  void end();
  /// Whether the stream is at its end (lenient: after passing whitespace).
  bool atEnd();
  /// Whether no byte at all is left, whitespace included: the end test of a body that
  /// reads lines, where blank lines count.
  bool atEndOfFile() const { return stream_->atEnd(); }
  /// Strict: whether a line feed is next. Lenient: whether a line feed comes before
  /// the next token (or the end).
  bool atNewline();

  // Numbers.
  /// An integer in [min, max]: an optional '-', then digits, no leading zero, no
  /// "-0", no '+'. One that does not fit 64 bits is out of range, never wrapped.
  std::int64_t readInt(std::string_view name, std::int64_t min, std::int64_t max);
  /// An integer, any 64-bit value.
  std::int64_t readInt(std::string_view name);
  /// A real by the float grammar (`-0`, `.5`, `5.`, `1e-4000`), exactly as written
  /// (decimals/float_token.h).
  Decimal readReal(std::string_view name);
  /// A real in [min, max], compared exactly.
  Decimal readReal(std::string_view name, const Decimal& min, const Decimal& max);
  /// The same, the bounds written as reals ("-1e9", "0.5"); a bound that is no real
  /// fails the check.
  Decimal readReal(std::string_view name, std::string_view min, std::string_view max);
  /// A real in fixed form, in [min, max]: an optional '-', digits with no leading zero
  /// ("0" alone before the point), then, if `maxFraction` > 0, optionally a point and 1
  /// to `maxFraction` digits; no exponent, no '+', no negative zero.
  Decimal readFixed(std::string_view name, std::string_view min, std::string_view max,
                    int maxFraction);

  // Runs of numbers (framework/read_runs.cc): `count` numbers separated as the
  // whitespace mode says (strict: one space between them and nothing before the first;
  // lenient: any whitespace), nothing read after the last; each checked as readInt or
  // readReal checks one, with the same message at the same place, and the run checked
  // by `order` (a fault of value at the first number that breaks it). The values go
  // into memory the body owns.
  /// `count` integers in [min, max]; a negative count fails the check.
  std::vector<std::int64_t> readInts(std::int64_t count, std::string_view name, std::int64_t min,
                                     std::int64_t max, RunOrder order = RunOrder::any);
  /// As many integers in [min, max] as `values` holds, into it.
  void readInts(std::span<std::int64_t> values, std::string_view name, std::int64_t min,
                std::int64_t max, RunOrder order = RunOrder::any);
  /// `count` reals in [min, max], compared exactly; a negative count fails the check.
  std::vector<Decimal> readReals(std::int64_t count, std::string_view name, const Decimal& min,
                                 const Decimal& max);
  /// The same, the bounds written as reals ("-1e9", "0.5").
  std::vector<Decimal> readReals(std::int64_t count, std::string_view name, std::string_view min,
                                 std::string_view max);
  /// As many reals in [min, max] as `values` holds, into it.
  void readReals(std::span<Decimal> values, std::string_view name, const Decimal& min,
                 const Decimal& max);

  // Words, literals and lines.
  /// A token of `minLength` to `maxLength` bytes, each in `allowed`.
  String readWord(std::string_view name, std::size_t minLength, std::size_t maxLength,
                  const CharSet& allowed = tokenChars);
  /// A token equal to one of `words` (compared as `letters` says): which one, from 0. Any
  /// other token is a fault of value, its message listing the words allowed; no words
  /// at all fail the check, the body's fault.
  std::size_t readOneOf(std::string_view name, std::initializer_list<std::string_view> words,
                        Case letters = Case::exact);
  /// A token equal to `literal`, byte for byte.
  void expect(std::string_view literal);
  /// A token equal to `literal` with ASCII letters in either case.
  void expectAnyCase(std::string_view literal);
  /// The rest of the line, of `minLength` to `maxLength` bytes, and its line feed.
  /// Strict: the line must end with a line feed and hold no carriage return. Lenient:
  /// the stream's end also ends a line, and a carriage return before the line feed
  /// is dropped. At the stream's very end, no byte left: strict, a fault; lenient, an
  /// empty line (a fault when `minLength` > 0).
  String readLine(std::string_view name, std::size_t minLength, std::size_t maxLength);

  // Where, and whose fault.
  /// Where the reader stands. Right after a lenient space() or newline() on a live
  /// stream it counts the whitespace that has arrived; the next call counts the rest.
  Position position() const { return position_; }
  /// Ends the check: the last token read is wrong for the reason in `parts` (a wrong
  /// answer in the file under judgement, a failed check in the jury's).
  template <typename... Parts>
  [[noreturn]] void wrongValue(const Parts&... parts) {
    Message text = tokenPlace(lastToken_);
    text.addAll(parts...);
    fail(Fault::value, text);
  }
  /// Ends the check: the last token read is malformed for the reason in `parts` (a
  /// wrong output format in the file under judgement, a failed check in the jury's).
  template <typename... Parts>
  [[noreturn]] void wrongFormat(const Parts&... parts) {
    Message text = tokenPlace(lastToken_);
    text.addAll(parts...);
    fail(Fault::format, text);
  }
  /// Ends the check with `message` as this stream's fault of kind `fault`, behind the
  /// Contexts in scope.
  [[noreturn]] void fail(Fault fault, const Message& message) const;

 private:
  /// Makes the reader new for a check: at the stream's start, `mode`, and judged
  /// (its faults the verdict) or the jury's (its faults a failed check).
  void prepare(Whitespace mode, bool judged);

 public:
  /// Whether a reading call has been made since prepare().
  bool used() const { return used_; }
  /// Whether this stream's faults are the verdict (else they fail the check).
  bool judged() const { return judged_; }

 private:
  struct Token;
  struct RunState;
  struct Start {
    std::int64_t line = 1;
    std::int64_t column = 1;
    std::int64_t number = 0;
  };

  void passSpace();
  void passNewline();
  template <bool arrivedOnly>
  void passWhitespace();
  void passLenientWhitespace();
  void passLenientNonSpace();
  void passSeparator();
  static void passArrived(void* reader);
  bool beforeToken();
  template <typename Stops, typename Take>
  std::int64_t passUntil(Stops stops, Take take);
  template <typename Take>
  Token takeToken(Take take);
  Token keptToken(std::size_t keep);
  [[noreturn]] void tokenFault(Fault fault, const Token& token, std::string_view what,
                               std::string_view name, const Message& range);
  [[noreturn]] void lengthFault(Fault fault, const Token& token, std::string_view what,
                                std::string_view name, std::size_t minLength,
                                std::size_t maxLength, const Message& detail);
  [[noreturn]] void bodyFault(const Message& fault) const;
  [[noreturn]] void boundsFault(std::string_view what, std::string_view name,
                                const Message& bounds) const;
  std::int64_t readIntAfterWhitespace(std::string_view name, std::int64_t min, std::int64_t max);
  std::int64_t readIntHere(std::string_view name, std::int64_t min, std::int64_t max);
  std::int64_t checkInteger(std::string_view name, std::int64_t value, std::int64_t min,
                            std::int64_t max);
  std::int64_t readLongInt(std::string_view name, std::int64_t min, std::int64_t max);
  [[noreturn, gnu::cold]] void integerFault(Fault fault, const Token& token,
                                            std::string_view name, std::int64_t min,
                                            std::int64_t max);
  [[noreturn]] void realFault(Fault fault, const Token& token, std::string_view what,
                              std::string_view name, const Decimal* min, const Decimal* max,
                              const int* maxFraction);
  [[noreturn]] void whitespaceFault(std::string_view expected);
  void addFoundNext(Message& text) const;
  Message tokenPlace(const Start& start) const;
  Message place() const;
  std::string_view streamWord() const;
  void expectToken(std::string_view literal, bool anyCase);
  Decimal finishReal(std::string_view name, const Decimal* min, const Decimal* max);
  void readRealToken(std::string_view name, const Decimal* min, const Decimal* max,
                     Decimal& value);
  std::size_t passIntegerRun(std::span<std::int64_t> values, std::size_t done,
                             std::string_view name, std::int64_t min, std::int64_t max,
                             RunState* state);
  bool endsToken(char byte) const { return isWhitespace(byte) || (stream_->endsAtByte26() && byte == endOfFileChar); }

  CharStream* stream_;
  Position position_;
  Start lastToken_;
  Whitespace whitespace_ = Whitespace::lenient;
  bool judged_ = false;
  bool used_ = false;
  bool prepared_ = false;  // by the protocol's start: the body's check function runs
  KeptBytes kept_;  // a literal's or chosen word's bytes across a refill, never past its limit
  // The word or line being read, handed to the body when it is whole: held here, not
  // on the call's stack, so that its bytes stay the reader's when a fault ends the
  // check before the read returns.
  String reading_;
};

/// A real that the body writes as text (a bound, a tolerance: "1e-6"), exactly; one
/// that is no real by the float grammar fails the check.
Decimal decimal(std::string_view text);

/// Readers of the test's input, the contestant's output and the jury's answer.
extern Reader input;
extern Reader output;
extern Reader answer;

}  // namespace check
