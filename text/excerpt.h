// Excerpt: the first bytes of a token or of a run of whitespace, kept while the rest
// streams past, so that a message can show what was there; for two tokens that differ
// past what their first bytes show, the bytes around the first difference instead.
//
// A message shows an excerpt in double quotes: every byte from the space to the tilde
// as itself but the backslash, a backslash as `\\`, every other byte as `\xHH` (two
// capital hexadecimal digits), and `...` after the last byte shown when the file went
// on. An excerpt around a difference that starts after its token's start begins with
// `...` inside the quotes. At most `Excerpt::capacity` bytes are shown, and no more
// of them than fit `excerptTextLimit` characters once escaped (the leading `...`
// included), so two excerpts and the words around them fit one comment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/byte_string.h"

namespace check {

/// The most characters that the escaped bytes of one excerpt take in a message.
inline constexpr std::size_t excerptTextLimit = 64;

/// The first bytes of a piece of a file, and whether more followed them.
struct Excerpt {
  /// The most bytes an excerpt keeps.
  static constexpr std::size_t capacity = 24;

  /// The most bytes kept before the first difference of two tokens.
  static constexpr std::size_t context = 8;

  char bytes[capacity] = {};
  std::uint8_t size = 0;
  /// Whether more bytes followed the kept ones.
  bool cut = false;
  /// Whether bytes of the token came before the kept ones.
  bool cutBefore = false;

  /// Keeps what fits of the next `piece` of the same token or run.
  void take(std::string_view piece);
  /// Keeps the last `context` bytes, at most, of those kept and the next `piece`.
  void keepLast(std::string_view piece);
  /// The kept bytes.
  std::string_view view() const { return {bytes, size}; }
};

/// What a message shows of a token that differs from another one: its first bytes,
/// and the bytes around the first difference, the last `Excerpt::context` bytes the
/// two agree on and then those from the difference on.
struct DifferingToken {
  Excerpt head;
  Excerpt around;

  /// Passes the next `piece` of bytes that both tokens agree on.
  void agree(std::string_view piece) {
    head.take(piece);
    around.keepLast(piece);
  }
  /// Takes the next `piece` of the token, from the first difference on.
  void take(std::string_view piece) {
    head.take(piece);
    around.take(piece);
  }
  /// Whether both excerpts are known to be cut, so that no more bytes are needed.
  bool complete() const { return head.cut && around.cut; }
};

/// Whether `head`, an excerpt from a token's start, shows the first `count` of the
/// bytes it keeps (all of them when it keeps fewer).
bool showsFirstBytes(const Excerpt& head, std::size_t count);

/// Appends `excerpt` to `text` in double quotes, escaped, `...` after a cut.
void appendExcerpt(ByteString& text, const Excerpt& excerpt);

/// Appends `bytes` as `appendExcerpt` shows them, cut after `Excerpt::capacity`.
void appendQuoted(ByteString& text, std::string_view bytes);

}  // namespace check
