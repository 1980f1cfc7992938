// A run of integers read one at a time, as a setter writes it by hand: readInt for
// each number (after one space() between numbers, strict), and the run's order
// checked with the messages the bulk read gives. The reference that the bulk reads'
// tests and fuzz target hold readInts to. It allocates nothing, so that a fault that
// ends the check in the middle of a run leaves nothing behind in a fuzz target.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "framework/check.h"

namespace check::testing {

/// Fills `values` as readInts(values, name, min, max, order) would.
inline void readIntsOneByOne(Reader& reader, std::span<std::int64_t> values,
                             std::string_view name, std::int64_t min, std::int64_t max,
                             RunOrder order) {
  const char* words = order == RunOrder::distinct        ? "distinct integers"
                      : order == RunOrder::nonDecreasing ? "non-decreasing integers"
                      : order == RunOrder::increasing    ? "increasing integers"
                                                         : "a permutation";
  const std::string_view space = name.empty() ? "" : " ";
  const auto count = static_cast<std::int64_t>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && reader.whitespace() == Whitespace::strict) reader.space();
    const std::int64_t value = reader.readInt(name, min, max);
    bool repeated = false;
    for (std::size_t j = 0; j < i; ++j) repeated = repeated || values[j] == value;
    if (order == RunOrder::permutation) {
      if (value < 1 || value > count) {
        reader.wrongValue("expected ", words, space, name, " of 1 to ", count, ", found \"", value,
                          "\"");
      }
      if (repeated) {
        reader.wrongValue("expected ", words, space, name, " of 1 to ", count, ", found \"", value,
                          "\" a second time");
      }
    }
    if (order == RunOrder::distinct && repeated) {
      reader.wrongValue("expected ", words, space, name, ", found \"", value, "\" a second time");
    }
    if (i > 0 && (order == RunOrder::nonDecreasing || order == RunOrder::increasing)) {
      const std::int64_t previous = values[i - 1];
      if (value < previous || (order == RunOrder::increasing && value == previous)) {
        reader.wrongValue("expected ", words, space, name, ", found \"", value, "\" after \"",
                          previous, "\"");
      }
    }
    values[i] = value;
  }
}

}  // namespace check::testing
