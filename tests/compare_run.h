// Runs the comparison through the test driver at a chosen refill size and reads back
// the verdict from the result file, raw, in code page 866.
#pragma once

#include <string>

namespace check::testing {

/// The result file of a check of `output` against `answer`, with buffers refilled
/// `refillSize` bytes at a time (0: the checker's own size). Fails the test when the
/// driver does not exit with 0 and an empty console.
std::string resultOfComparison(const std::string& output, const std::string& answer,
                               std::size_t refillSize);

/// The result file that a check ending with `resultNumber` (0, 1 or 2) and `comment`
/// (code page 866) writes.
std::string expectedResult(int resultNumber, const std::string& comment);

/// `utf8` turned into code page 866.
std::string cp866(const std::string& utf8);

}  // namespace check::testing
