// ScanPosition: how far the token comparison has got, in the terms its messages use.
#pragma once

#include <cstdint>

namespace check {

/// Tokens matched so far and where the output's next byte stands.
struct ScanPosition {
  /// Tokens of the answer passed, each matched by one of the output.
  std::uint64_t tokens = 0;
  /// The output's line (from 1) of its next byte: one more than the line feeds passed.
  std::uint64_t line = 1;
  /// The output's bytes passed.
  std::uint64_t outputOffset = 0;
  /// The offset of the first byte of `line`.
  std::uint64_t lineStart = 0;

  /// The column (from 1, in bytes) of the output's next byte.
  std::uint64_t column() const { return outputOffset - lineStart + 1; }

  /// Moves past `bytes` bytes of the output that hold `lineFeeds` line feeds, the last
  /// of them right before their offset `lastLineStart`.
  void advance(std::uint64_t bytes, std::uint64_t lineFeeds, std::uint64_t lastLineStart) {
    if (lineFeeds != 0) {
      line += lineFeeds;
      lineStart = outputOffset + lastLineStart;
    }
    outputOffset += bytes;
  }
};

}  // namespace check
