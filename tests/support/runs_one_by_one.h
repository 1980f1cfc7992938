// A run of integers read one at a time, as a setter writes it by hand: readInt for
// each number (after one space() between numbers, strict), and the run's order
// checked with the messages the bulk read gives. The reference that the bulk reads'
// tests and fuzz target hold readInts to.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/check.h"

namespace check::testing {

inline std::vector<std::int64_t> readIntsOneByOne(Reader& reader, std::int64_t count,
                                                  std::string_view name, std::int64_t min,
                                                  std::int64_t max, RunOrder order) {
  std::vector<std::int64_t> values;
  std::set<std::int64_t> seen;
  const char* words = order == RunOrder::distinct        ? "distinct integers"
                      : order == RunOrder::nonDecreasing ? "non-decreasing integers"
                      : order == RunOrder::increasing    ? "increasing integers"
                                                         : "a permutation";
  std::string named;
  if (!name.empty()) named.append(" ").append(name);
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0 && reader.whitespace() == Whitespace::strict) reader.space();
    const std::int64_t value = reader.readInt(name, min, max);
    std::string found = "found \"";
    found.append(std::to_string(value)).append("\"");
    if (order == RunOrder::permutation) {
      if (value < 1 || value > count) {
        reader.wrongValue("expected ", words, named, " of 1 to ", count, ", ", found);
      }
      if (!seen.insert(value).second) {
        reader.wrongValue("expected ", words, named, " of 1 to ", count, ", ", found,
                          " a second time");
      }
    }
    if (order == RunOrder::distinct && !seen.insert(value).second) {
      reader.wrongValue("expected ", words, named, ", ", found, " a second time");
    }
    if (!values.empty() && (order == RunOrder::nonDecreasing || order == RunOrder::increasing)) {
      const std::int64_t previous = values.back();
      if (value < previous || (order == RunOrder::increasing && value == previous)) {
        reader.wrongValue("expected ", words, named, ", ", found, " after \"", previous, "\"");
      }
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace check::testing
