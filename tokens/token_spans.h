// Scans over the bytes a stream's buffer holds, for the token comparison: where a
// token or a run of whitespace ends, where two spans first differ, and the line feeds
// a span holds.
//
// performance-critical; please benchmark (`make bench`). They go 64 bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check {

/// How many leading bytes of `span` belong to a token: every byte up to the first
/// whitespace byte or, when `stopAtByte26`, the first byte 26. Reads up to 15 bytes
/// past the span, which needs `blockReadSlack` bytes of room after it.
std::size_t tokenBytes(std::string_view span, bool stopAtByte26);

/// How many leading bytes of `span` are whitespace; reads as tokenBytes does.
std::size_t whitespaceBytes(std::string_view span);

/// How many of the first `count` bytes of `a` and `b` are equal before the first
/// that differ; with `foldCase`, ASCII capital and small letters are equal. Both need
/// `blockReadSlack` bytes of room after `count`.
std::size_t sameBytes(const char* a, const char* b, std::size_t count, bool foldCase);

/// The line feeds in some bytes.
struct LineFeeds {
  std::uint64_t count = 0;
  /// The offset just past the last of them; 0 when there is none.
  std::size_t lineStart = 0;
};

/// The line feeds in `bytes`.
LineFeeds lineFeedsIn(std::string_view bytes);

}  // namespace check
