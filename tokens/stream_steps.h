// Steps of the token comparison over a stream's buffer: passing bytes (a refill coming
// exactly where reading one by one would meet it), counting the output's line feeds
// as they go by, and finishing an excerpt for a message.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/char_stream.h"
#include "text/excerpt.h"
#include "tokens/scan_position.h"

namespace check {

/// Advances `stream` by `count` bytes of `span`, its bufferedBytes() (0 to its size):
/// the last buffered byte is read as usual, so that a refill comes exactly there.
void pass(CharStream& stream, std::string_view span, std::size_t count);

/// Moves `position` past the output's `bytes`, their line feeds counted.
void advanceOver(ScanPosition& position, std::string_view bytes);

/// Passes `count` bytes of the output's `span`, moving `position` past them.
void passOutput(ScanPosition& position, std::string_view span, std::size_t count);

/// Whether `stream` is past its current token: at its end or at whitespace.
bool tokenEnded(CharStream& stream);

/// Whether `stream` is past its current run of whitespace.
bool whitespaceEnded(CharStream& stream);

/// How many leading bytes of `span`, the buffered bytes of `stream`, are token bytes.
std::size_t leadingTokenBytes(CharStream& stream, std::string_view span);

/// Reads on into `excerpt` until it is known whether the token (or, with `whitespace`,
/// the run of whitespace) at the lookahead goes on past the bytes kept.
void completeExcerpt(CharStream& stream, Excerpt& excerpt, bool whitespace);

/// Reads on into both excerpts of `token` until it is known whether the token at the
/// lookahead goes on past the bytes each keeps.
void completeExcerpts(CharStream& stream, DifferingToken& token);

}  // namespace check
