// sameTokenRuns: the token comparison's bulk step, over the bytes that both streams'
// buffers already hold.
//
// Bytes that are equal in both files are equal runs of tokens whatever the flags: the
// same tokens, so equal under any case rule and within any tolerance, and the same
// whitespace. Without space_change_sensitive any whitespace byte matches any other, and
// without case_sensitive a capital letter matches its small letter, so these also pass
// at block speed where only the kind of whitespace or the case of letters differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check {

/// What counts as equal in the bulk step.
struct RunRules {
  /// An ASCII capital letter matches its small letter.
  bool foldCase = false;
  /// Any whitespace byte matches any other.
  bool anyWhitespace = false;
  /// A byte 26 ends the stream: the step stops before one.
  bool stopAtByte26 = true;
};

/// How far the bulk step got.
struct SameRuns {
  /// Bytes passed, the same number on both sides; they end where a token ends.
  std::size_t bytes = 0;
  /// The tokens among them.
  std::uint64_t tokens = 0;
  /// The output's line feeds among them.
  std::uint64_t lineFeeds = 0;
  /// The offset just past the last of those line feeds (when there is one).
  std::size_t lineStart = 0;
};

/// Passes, from the start of `answer` and `output`, the longest run of whole 64-byte
/// blocks that match under `rules`, and then back to the last place within the
/// matching bytes where a token ends (a whitespace byte after a token byte), so that
/// both stand right after the same token. Both spans start right after a token, or at
/// the start of their files when `atStart`. Leaves at least the last byte of each span.
SameRuns sameTokenRuns(std::string_view answer, std::string_view output, bool atStart,
                       RunRules rules);

/// How many leading bytes of `answer`, at most `count`, are token bytes (neither
/// whitespace nor, with `rules.stopAtByte26`, a byte 26) that the same bytes of
/// `output` match (with `rules.foldCase`, a capital letter its small letter): how far
/// two tokens agree within the bytes both buffers hold.
std::size_t sameTokenBytes(const char* answer, const char* output, std::size_t count,
                           RunRules rules);

/// How far the pair step got: bytes passed on each side, ending right after the same
/// token on both.
struct SamePairs {
  std::size_t answerBytes = 0;
  std::size_t outputBytes = 0;
  /// The tokens passed on each side.
  std::uint64_t tokens = 0;
  /// The output's line feeds among its bytes passed.
  std::uint64_t lineFeeds = 0;
  /// The offset just past the last of those line feeds (when there is one).
  std::size_t lineStart = 0;
};

/// Passes, from the start of `answer` and `output`, pairs of short tokens that match
/// under `rules` as strings, each with the run of whitespace before it (any run
/// against any, or with `rules.anyWhitespace` unset, equal runs): the step for files
/// whose tokens agree where their whitespace does not line up (one line feed against
/// two bytes, say). Both spans start right after a token, or at the start of their
/// files. Stops before the first pair that differs, or whose token or run is long, and
/// well short of either span's end; passes nothing where the processor lacks AVX2.
SamePairs sameTokenPairs(std::string_view answer, std::string_view output, RunRules rules);

}  // namespace check
