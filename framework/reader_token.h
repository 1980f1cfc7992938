// The readers' own step: passing one token, handing its bytes on piece by piece.
// Private to the readers' sources.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/reader.h"
#include "text/excerpt.h"

namespace check {

/// A token as a reader met it.
struct Reader::Token {
  /// The token, or its first bytes (as many as the reader kept) when it crossed a
  /// refill; empty when no token was there.
  std::string_view bytes;
  /// Its first bytes, for a message.
  Excerpt excerpt;
  /// Its whole length in bytes.
  std::int64_t length = 0;
};

// Passes the token that starts at the lookahead, handing `take` its bytes in pieces
// (one piece when it lies in the buffer with the byte after it), and returns its
// length. A refill happens, as with readChar, only when the buffer's last byte is
// passed.
template <typename Take>
std::int64_t Reader::takeToken(Take take) {
  CharStream& stream = *stream_;
  std::int64_t length = 0;
  while (!stream.atEnd()) {
    const std::string_view bytes = stream.bufferedBytes();
    std::size_t count = 0;
    while (count < bytes.size() && !endsToken(bytes[count])) ++count;
    take(bytes.substr(0, count));
    length += static_cast<std::int64_t>(count);
    if (count < bytes.size()) {
      stream.skipBuffered(count);
      break;
    }
    if (count == 0) break;
    stream.skipBuffered(count - 1);
    stream.readChar();
  }
  position_.column += length;
  ++position_.token;
  return length;
}

}  // namespace check
