// A random walk over what a body reads: a sequence of calls, of the readers and of a
// stream, with an output for them to read, both made from one seed, so that a body
// (tests/live_walk_driver.cc) and a test (tests/live_reads_test.cc) make the same walk.
// The output mostly fits the calls, so that walks go deep, and now and then does not,
// so that faults are met at every kind of call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace check::testing {

/// One call of a walk.
enum class Call : std::uint8_t {
  // The output's reader.
  space,
  newline,
  end,
  atEnd,
  atEndOfFile,
  atNewline,
  readInt,          // in [min, max]
  readIntAnyValue,  // any 64-bit value
  readReal,
  readRealInRange,      // in [low, high], the bounds given as Decimal
  readRealInTextRange,  // in [low, high], the bounds given as text
  readFixed,            // in [low, high] with at most `fraction` digits after the point
  readWord,             // of min to max bytes
  readWordOfBytes,      // of min to max bytes, each in `text`
  expect,               // `text`
  expectAnyCase,        // `text`
  readOneOf,            // one of the words `text` holds, separated by spaces
  readOneOfAnyCase,     // the same, ASCII letters in either case
  readLine,             // of min to max bytes
  position,
  wrongValue,   // with `text` as the reason
  wrongFormat,  // with `text` as the reason
  context,      // a Context of `text`, in scope until the walk's end
  strict,
  lenient,
  // The output stream's own calls.
  readChar,
  currentChar,
  skipChars,  // the bytes in `text`
  streamAtEnd,
  atEndAfterBlanks,
  // The body's own step: every word and line kept so far is compared with the copy
  // made when it was read.
  compareKept,
};

struct Step {
  Call call = Call::space;
  std::int64_t min = 0;  // readInt's bounds; a word's or line's lengths
  std::int64_t max = 0;
  std::string text;  // a literal, a set of bytes, a reason
  std::string low;   // a real's bounds, as text
  std::string high;
  int fraction = 0;
};

struct Walk {
  std::vector<Step> steps;
  std::string output;
};

/// The walk of `seed`.
Walk makeWalk(std::uint64_t seed);

/// The name of `call`, for the body's trace.
const char* callName(Call call);

}  // namespace check::testing
