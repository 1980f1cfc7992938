// matchSpans: the comparison's bulk step, run over the bytes that both streams'
// buffers already hold.
#pragma once

#include <cstddef>
#include <string_view>

namespace check {

/// How far a bulk step got: the answer bytes it passed (blanks among them) and the
/// output bytes they matched.
struct SpanMatch {
  std::size_t answerBytes = 0;
  std::size_t outputBytes = 0;
};

/// Matches the answer's characters, blanks skipped, against the output's, as
/// `compareCharacters` does one by one, over the streams' bufferedBytes(). Stops
/// before a byte 26 in the answer, before the first pair of characters that differ,
/// and short of the last byte of either span, so that what is left (a refill, an end,
/// the first difference and its comment) is met character by character. Both spans
/// need `blockReadSlack` bytes of room after them.
SpanMatch matchSpans(std::string_view answer, std::string_view output);

}  // namespace check
