// The readers' own step: passing one token, handing its bytes on piece by piece.
// Private to the readers' sources.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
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

// Passes the bytes from the lookahead up to the first one that `stops` (or the end),
// handing `take` them in pieces (one piece when they lie in the buffer with the byte
// after them), and returns how many. A refill happens, as with readChar, only when the
// buffer's last byte is passed.
template <typename Stops, typename Take>
std::int64_t Reader::passUntil(Stops stops, Take take) {
  CharStream& stream = *stream_;
  std::int64_t length = 0;
  while (!stream.atEnd()) {
    const std::string_view bytes = stream.bufferedBytes();
    std::size_t count = 0;
    while (count < bytes.size() && !stops(bytes[count])) ++count;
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
  return length;
}

// Lenient whitespace before a token: the one space or line feed between two tokens of
// one buffer passed in a step, any other run as passWhitespace passes it.
//
// performance-critical; please benchmark (`make bench-readers`, R2 and R4: the line
// feed before each real took 75 instructions through passWhitespace).
inline void Reader::passLenientWhitespace() {
  if (!stream_->passBufferedByte(' ')) return passLenientNonSpace();
  ++position_.column;
  if (isWhitespace(stream_->lookahead())) passWhitespace<false>();
}

// Passes the token at the lookahead, handing `take` its bytes in pieces, and counts it.
// The token's bytes are kept in view when it lay in one buffer, its excerpt always.
template <typename Take>
Reader::Token Reader::takeToken(Take take) {
  Token token;
  const char* first = stream_->bufferedBytes().data();
  std::size_t pieces = 0;
  token.length = passUntil([this](char byte) { return endsToken(byte); },
                           [&](std::string_view piece) {
                             ++pieces;
                             token.excerpt.take(piece);
                             take(piece);
                           });
  if (pieces == 1) token.bytes = std::string_view(first, static_cast<std::size_t>(token.length));
  position_.column += token.length;
  ++position_.token;
  return token;
}

}  // namespace check
