// What a generator writes: the test, to standard output, through `test`, a writer of
// the framework (framework/writer.h: text, integers, exact decimals, each part as
// given):
//
//   check::test.writeLine(n, " ", m);
//   check::writeItemsLine(check::test, values, " ");     // "3 1 2\n"
//   check::test.writeLine(check::fixed(x, 6));           // "0.318310"
//
// runGenerator keeps every byte of the test until the body is done and its arguments
// are all known good, then writes it to standard output in large writes: a generator
// that stops on a fault has written nothing there, never half a test. A failed write
// (a full disk, a closed pipe) is a fault too, with exit code 1.
#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

#include "framework/writer.h"

namespace check {

/// The test under construction, written to standard output when the body is done.
extern Writer test;

/// Writes `items` to `writer`, `separator` between each two.
template <typename Range>
Writer& writeItems(Writer& writer, const Range& items, std::string_view separator = " ") {
  bool first = true;
  for (const auto& item : items) {
    if (!first) writer.write(separator);
    writer.write(item);
    first = false;
  }
  return writer;
}
/// The same, then a line feed.
template <typename Range>
Writer& writeItemsLine(Writer& writer, const Range& items, std::string_view separator = " ") {
  return writeItems(writer, items, separator).write("\n");
}

/// A double's text in fixed notation with `digits` digits after the point, rounded
/// to nearest exactly (ties to even, as std::to_chars rounds): the same bytes
/// everywhere.
struct FixedText {
  char bytes[360];
  std::size_t size = 0;
  operator std::string_view() const { return {bytes, size}; }
};
/// `value` in fixed notation with `digits` (0 to 30) digits after the point; a value
/// that is no finite number is a fault.
FixedText fixed(double value, int digits);

}  // namespace check
