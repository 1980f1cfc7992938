#include "framework/reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/byte_blocks.h"
#include "framework/constraints.h"
#include "framework/finish_check.h"
#include "framework/reader_token.h"
#include "framework/team.h"
#include "text/excerpt.h"

namespace check {

Reader input(inputStream);
Reader output(outputStream);
Reader answer(answerStream);

namespace {

// Passes the lookahead, a byte known to be there.
//
// performance-critical; please benchmark (`make bench-readers`, R1). The byte after it
// is most often in the buffer already, and taken from there without readChar's checks:
// R1 takes 235 instructions a number in place of 243, by callgrind.
void passByte(CharStream& stream) {
  if (stream.bufferedBytes().size() > 1) {
    stream.skipBuffered(1);
  } else {
    stream.readChar();
  }
}

}  // namespace

KeptBytes::~KeptBytes() { std::free(data_); }

void KeptBytes::append(std::string_view bytes) {
  if (bytes.size() > capacity_ - size_) {
    std::size_t capacity = capacity_ < 256 ? 256 : capacity_;
    while (capacity - size_ < bytes.size()) capacity *= 2;
    char* grown = static_cast<char*>(std::realloc(data_, capacity));
    if (grown == nullptr) failCheck("no memory left to keep ", bytes.size() + size_, " bytes");
    data_ = grown;
    capacity_ = capacity;
  }
  if (!bytes.empty()) std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

CharSet tokenBytes() {
  CharSet set;
  for (std::size_t byte = 0; byte < set.members.size(); ++byte) {
    set.members[byte] = !whitespaceChars.members[byte];
  }
  return set;
}

void Reader::prepare(Whitespace mode, bool judged) {
  position_ = {};
  lastToken_ = {};
  whitespace_ = mode;
  judged_ = judged;
  used_ = false;
  kept_.clear();
}

std::string_view Reader::streamWord() const {
  switch (stream_->role()) {
    case RoleInput:
      return "input";
    case RoleOutput:
      return "output";
    case RoleAnswer:
      return "answer";
  }
  return "stream";
}

Message Reader::place() const {
  return message(streamWord(), " line ", position_.line, ", column ", position_.column, ": ");
}

// A line read whole (number 0) is no token and has no token number.
Message Reader::tokenPlace(const Start& start) const {
  Message place = message(streamWord(), " line ", start.line, ", column ", start.column);
  if (start.number != 0) place.addAll(", token ", start.number);
  return place.addAll(": ");
}

void Reader::fail(Fault fault, const Message& text) const {
  if (judged_) finishCheck(fault == Fault::format ? ResultWrongFormat : ResultWrongAnswer, text);
  Message withName = text;
  withName.addAll(" (", stream_->name().view(), ")");
  finishCheck(ResultCheckFailed, withName);
}

// Whitespace is passed a buffer at a time; a refill happens, as with readChar, only
// when the buffer's last byte is passed. `arrivedOnly` stops at the end of what a live
// stream has delivered (passSeparator).
//
// performance-critical; please benchmark (`make bench-readers`, R2). A loop of its own
// rather than passUntil: through passUntil's pieces R2 takes 7 instructions more a
// number (47.4 million against 46.0 million on n = 200000, by callgrind).
template <bool arrivedOnly>
void Reader::passWhitespace() {
  CharStream& stream = *stream_;
  while (!(arrivedOnly && stream.pending()) && !stream.atEnd() && isWhitespace(stream.lookahead())) {
    const std::string_view bytes = stream.bufferedBytes();
    std::size_t count = 0;
    for (; count < bytes.size() && isWhitespace(bytes[count]); ++count) {
      if (bytes[count] == '\n') {
        ++position_.line;
        position_.column = 1;
      } else {
        ++position_.column;
      }
    }
    if (count < bytes.size()) {
      stream.skipBuffered(count);
      return;
    }
    stream.skipBuffered(count - 1);
    stream.readChar();
  }
}

// Lenient space() and newline(). On a live stream they pass what has arrived and
// leave the rest to the stream, which passes it here once more has arrived: a body
// replies to a line before anything waits for the team's next one, and whatever call
// comes next, of the reader or of the stream, waits for those bytes, as it needs
// them, and finds the whitespace passed and counted as it would be in a file.
void Reader::passSeparator() {
  if (!stream_->live()) return passWhitespace<false>();
  passWhitespace<true>();
  if (stream_->pending()) stream_->passOnArrival(passArrived, this);
}

void Reader::passArrived(void* reader) { static_cast<Reader*>(reader)->passSeparator(); }

// The stream is asked first, so that a live stream's owed whitespace is passed before
// the token's place is taken.
bool Reader::beforeToken() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) passWhitespace<false>();
  const bool atToken = !stream_->atEnd() && !isWhitespace(stream_->lookahead());
  lastToken_ = {position_.line, position_.column, position_.token + 1};
  return atToken;
}

Reader::Token Reader::nextToken(std::string_view what, std::size_t keep) {
  if (!beforeToken()) tokenFault(Fault::format, Token{}, what, {}, {});
  kept_.clear();
  Token token = takeToken([&](std::string_view piece) {
    if (kept_.size() < keep) kept_.append(piece.substr(0, keep - kept_.size()));
  });
  if (token.bytes.empty()) token.bytes = kept_.view();
  return token;
}

// What stands where no token is: the end, or the one byte there.
void Reader::addFoundNext(Message& text) const {
  if (stream_->atEnd()) {
    text.addAll(", found the end of the ", streamWord());
    return;
  }
  const char next = stream_->lookahead();
  text.addAll(", found ", quoted(std::string_view(&next, 1)));
}

void Reader::tokenFault(Fault fault, const Token& token, std::string_view what,
                        std::string_view name, const Message& range) {
  Message text = tokenPlace(lastToken_);
  text.addAll("expected ", what);
  if (!name.empty()) text.addAll(" ", name);
  text.add(range.view());
  if (token.length == 0) {
    addFoundNext(text);
  } else if (token.bytes.size() == static_cast<std::size_t>(token.length)) {
    text.addAll(", found ", quoted(token.bytes));
  } else {
    ByteString shown;
    appendExcerpt(shown, token.excerpt);
    text.addAll(", found ", shown.view());
  }
  fail(fault, text);
}

void Reader::whitespaceFault(std::string_view expected) {
  Message text = place();
  text.addAll("expected ", expected);
  addFoundNext(text);
  fail(Fault::format, text);
}

void Reader::space() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) return passSeparator();
  if (stream_->atEnd() || stream_->lookahead() != ' ') whitespaceFault("a space");
  passByte(*stream_);
  ++position_.column;
}

void Reader::newline() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) return passSeparator();
  if (stream_->atEnd() || stream_->lookahead() != '\n') whitespaceFault("a line feed");
  passByte(*stream_);
  ++position_.line;
  position_.column = 1;
}

void Reader::end() {
  used_ = true;
  // Nothing more can pass between the check and a team whose output has to end: the
  // team reads its end of file first, or a team that reads until then would wait for
  // it while the check waits for the team's end.
  if (stream_->live()) closeTeamInput();
  if (whitespace_ == Whitespace::lenient) passWhitespace<false>();
  if (stream_->atEnd()) return;
  // Lenient, a token is what is left; strict, whatever byte is next.
  ByteString what("the end of the ");
  what.append(streamWord());
  if (whitespace_ == Whitespace::strict && isWhitespace(stream_->lookahead())) whitespaceFault(what);
  lastToken_ = {position_.line, position_.column, position_.token + 1};
  const Token token = takeToken([](std::string_view) {});
  tokenFault(Fault::format, token, what, {}, {});
}

bool Reader::atEnd() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) passWhitespace<false>();
  return stream_->atEnd();
}

bool Reader::atNewline() {
  used_ = true;
  CharStream& stream = *stream_;
  if (whitespace_ == Whitespace::lenient) {
    while (!stream.atEnd() && isWhitespace(stream.lookahead()) && stream.lookahead() != '\n') {
      stream.readChar();
      ++position_.column;
    }
    return stream.atEnd() || stream.lookahead() == '\n';
  }
  return !stream.atEnd() && stream.lookahead() == '\n';
}

std::string_view Reader::readWord(std::string_view name, std::size_t minLength,
                                  std::size_t maxLength, const CharSet& allowed) {
  const Message range = message(" of ", minLength, " to ", maxLength, " bytes");
  const Token token = nextToken("a word", maxLength);
  const auto length = static_cast<std::size_t>(token.length);
  if (length < minLength || length > maxLength) {
    Message text = range;
    text.addAll(", ", length, " bytes");
    // The token itself is shown by its excerpt when it is cut.
    tokenFault(Fault::value, token, "a word", name, text);
  }
  for (const char byte : token.bytes) {
    if (!allowed.contains(byte)) {
      tokenFault(Fault::format, token, "a word", name,
                 message(" of allowed bytes, not ", quoted(std::string_view(&byte, 1))));
    }
  }
  return token.bytes;
}

void Reader::expectToken(std::string_view literal, bool anyCase) {
  ByteString what;
  appendQuoted(what, literal);
  const Token token = nextToken(what, literal.size() + 1);
  bool same = token.bytes.size() == literal.size() &&
              static_cast<std::size_t>(token.length) == literal.size();
  for (std::size_t i = 0; same && i < literal.size(); ++i) {
    same = anyCase ? foldCase(token.bytes[i]) == foldCase(literal[i]) : token.bytes[i] == literal[i];
  }
  if (!same) tokenFault(Fault::value, token, what, {}, {});
}

void Reader::expect(std::string_view literal) { expectToken(literal, false); }

void Reader::expectAnyCase(std::string_view literal) { expectToken(literal, true); }

std::string_view Reader::readLine(std::string_view name, std::size_t minLength,
                                  std::size_t maxLength) {
  used_ = true;
  CharStream& stream = *stream_;
  const bool strict = whitespace_ == Whitespace::strict;
  // Asked first: a live stream's owed whitespace is passed before the line's place is
  // taken.
  (void)stream.atEnd();
  lastToken_ = {position_.line, position_.column, 0};
  kept_.clear();
  Token line;
  bool carriageReturn = false;
  char lastByte = '\n';
  line.length = passUntil(
      [&stream](char byte) {
        return byte == '\n' || (stream.endsAtByte26() && byte == endOfFileChar);
      },
      [&](std::string_view piece) {
        line.excerpt.take(piece);
        if (kept_.size() <= maxLength) kept_.append(piece.substr(0, maxLength + 1 - kept_.size()));
        carriageReturn = carriageReturn || piece.find('\r') != std::string_view::npos;
        if (!piece.empty()) lastByte = piece.back();
      });
  // The line is kept, not viewed in the buffer: passing its line feed may refill it.
  line.bytes = kept_.view();
  position_.column += line.length;
  if (strict && carriageReturn) {
    tokenFault(Fault::format, line, "a line", name, message(" with no carriage return"));
  }
  // A line's own carriage return is no part of it, wherever the buffer ended.
  if (!strict && line.length > 0 && lastByte == '\r') {
    if (line.bytes.size() == static_cast<std::size_t>(line.length)) line.bytes.remove_suffix(1);
    --line.length;
    const auto kept = static_cast<std::int64_t>(Excerpt::capacity);
    line.excerpt.size = static_cast<std::uint8_t>(std::min<std::int64_t>(line.excerpt.size, line.length));
    line.excerpt.cut = line.length > kept;
  }
  const auto length = static_cast<std::size_t>(line.length);
  if (length < minLength || length > maxLength) {
    tokenFault(Fault::value, line, "a line", name,
               message(" of ", minLength, " to ", maxLength, " bytes, ", length, " bytes"));
  }
  if (stream.atEnd()) {
    if (strict) whitespaceFault("a line feed");
  } else {
    stream.readChar();
    ++position_.line;
    position_.column = 1;
  }
  return line.bytes;
}

void prepareReaders(StreamRole judged, Whitespace mode) {
  input.prepare(judged == RoleInput ? mode : Whitespace::lenient, judged == RoleInput);
  output.prepare(judged == RoleOutput ? mode : Whitespace::lenient, judged == RoleOutput);
  answer.prepare(judged == RoleAnswer ? mode : Whitespace::lenient, judged == RoleAnswer);
}

void endReaders() {
  for (Reader* reader : {&input, &output, &answer}) {
    if (reader->judged() && (reader->used() || reader->whitespace() == Whitespace::strict)) {
      reader->end();
    }
  }
}

}  // namespace check
