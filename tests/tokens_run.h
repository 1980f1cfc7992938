// Runs the token validator through its test driver (ICPC protocol, a chosen refill
// size) and reads back what a judge sees: the exit code and judgemessage.txt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace check::testing {

/// What one run of the token validator left.
struct ValidatorRun {
  int exitCode = -1;
  bool hasMessage = false;  // whether judgemessage.txt was written
  std::string message;      // its bytes
};

/// Runs the validator on `output` (its standard input) against `answer` with `flags`,
/// the streams' buffers refilled `refillSize` bytes at a time (0: the product's sizes).
ValidatorRun runValidator(const std::string& output, const std::string& answer,
                          const std::vector<std::string>& flags, std::size_t refillSize);

/// judgemessage.txt for a wrong answer with `comment` (ASCII).
std::string rejectedMessage(const std::string& comment);

/// judgemessage.txt for a failed check with `comment` (ASCII).
std::string failedMessage(const std::string& comment);

}  // namespace check::testing
