#include "framework/reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "framework/byte_blocks.h"
#include "framework/constraints.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/reader_token.h"
#include "framework/team.h"
#include "text/excerpt.h"

namespace check {

Reader input = Controls::reader(inputStream);
Reader output = Controls::reader(outputStream);
Reader answer = Controls::reader(answerStream);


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

namespace {

// The innermost Context in scope; each one links to the one around it.
const Context* innermost = nullptr;

}  // namespace

void Context::enter() {
  outer_ = innermost;
  innermost = this;
}

// Scopes end innermost first, so the one around this one is innermost again.
Context::~Context() { innermost = outer_; }

void Context::addFrom(Message& text, const Context* context) {
  if (context == nullptr) return;
  addFrom(text, context->outer_);
  text.addAll(context->text_.view(), ": ");
}

Message Context::inScope() {
  Message text;
  addFrom(text, innermost);
  return text;
}

void Context::forgetAll() { innermost = nullptr; }

void Reader::prepare(Whitespace mode, bool judged) {
  position_ = {};
  lastToken_ = {};
  whitespace_ = mode;
  judged_ = judged;
  used_ = false;
  prepared_ = true;
  kept_.clear();
}

void Reader::setWhitespace(Whitespace mode) {
  if (!prepared_) {
    // The stream has no role yet: the reader is named by which one it is.
    const std::string_view which = this == &output   ? "output"
                                   : this == &answer ? "answer"
                                                     : "input";
    failCheck("the body set how the ", which, " is read before the check opened it: ",
              "the protocol's start sets it, so a body sets it in its check function");
  }
  whitespace_ = mode;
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
  Message full = Context::inScope();
  full.add(text.view());
  if (judged_) finishCheck(fault == Fault::format ? ResultWrongFormat : ResultWrongAnswer, full);
  full.addAll(" (", stream_->name().view(), ")");
  finishCheck(ResultCheckFailed, full);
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

// passLenientWhitespace where the lookahead is no space: the one line feed between two
// tokens of one buffer passed in a step, any other run as passWhitespace passes it.
// Out of line, so that the space's step stays as short as it was.
void Reader::passLenientNonSpace() {
  if (!stream_->passBufferedByte('\n')) return passWhitespace<false>();
  ++position_.line;
  position_.column = 1;
  if (isWhitespace(stream_->lookahead())) passWhitespace<false>();
}

// Lenient space() and newline(). On a live stream they pass what has arrived and
// leave the rest to the stream, which passes it here once more has arrived: a body
// replies to a line before anything waits for the team's next one, and whatever call
// comes next, of the reader or of the stream, waits for those bytes, as it needs
// them, and finds the whitespace passed and counted as it would be in a file.
void Reader::passSeparator() {
  if (!stream_->live()) return passWhitespace<false>();
  passWhitespace<true>();
  if (stream_->pending()) Controls::passOnArrival(*stream_, passArrived, this);
}

void Reader::passArrived(void* reader) { static_cast<Reader*>(reader)->passSeparator(); }

// The stream is asked first, so that a live stream's owed whitespace is passed before
// the token's place is taken.
bool Reader::beforeToken() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) passLenientWhitespace();
  const bool atToken = !stream_->atEnd() && !isWhitespace(stream_->lookahead());
  lastToken_ = {position_.line, position_.column, position_.token + 1};
  return atToken;
}

// The token at the lookahead, its first `keep` bytes kept when it crosses a refill.
Reader::Token Reader::keptToken(std::size_t keep) {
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

// A word's or line's fault: its name and lengths, then `detail`. Lengths the wrong
// way round are the body's fault, whatever the stream held.
void Reader::lengthFault(Fault fault, const Token& token, std::string_view what,
                         std::string_view name, std::size_t minLength, std::size_t maxLength,
                         const Message& detail) {
  if (minLength > maxLength) {
    boundsFault(what, name, message("min length ", minLength, " is above max length ", maxLength));
  }
  Message range = message(" of ", minLength, " to ", maxLength, " bytes");
  range.add(detail.view());
  tokenFault(fault, token, what, name, range);
}

// The body asked for what no stream could hold: a failed check, whoever's stream, at
// the read's place.
void Reader::bodyFault(const Message& fault) const {
  Message text = Context::inScope();
  text.addAll(tokenPlace(lastToken_).view(), fault.view());
  finishCheck(ResultCheckFailed, text);
}

void Reader::boundsFault(std::string_view what, std::string_view name,
                         const Message& bounds) const {
  Message text = message("the checker's bounds for ", what);
  if (!name.empty()) text.addAll(" ", name);
  bodyFault(text.addAll(" are the wrong way round: ", bounds.view()));
}

void Reader::whitespaceFault(std::string_view expected) {
  Message text = place();
  text.addAll("expected ", expected);
  addFoundNext(text);
  fail(Fault::format, text);
}

// space() and newline() past their common case (framework/reader.h): lenient, or the
// byte read as any byte is (across a refill, at the end, a fault).
void Reader::passSpace() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) return passSeparator();
  if (!stream_->passBufferedByte(' ')) {
    if (stream_->atEnd() || stream_->lookahead() != ' ') whitespaceFault("a space");
    stream_->readChar();
  }
  ++position_.column;
}

void Reader::passNewline() {
  used_ = true;
  if (whitespace_ == Whitespace::lenient) return passSeparator();
  if (!stream_->passBufferedByte('\n')) {
    if (stream_->atEnd() || stream_->lookahead() != '\n') whitespaceFault("a line feed");
    stream_->readChar();
  }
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

// performance-critical; please benchmark (`make bench-readers`, R3). The common word
// lies in the buffer with the byte after it: one pass over it and one copy, the default
// set of bytes never tested (every byte of a token is in it), and the range's text
// made only for a fault.
String Reader::readWord(std::string_view name, std::size_t minLength, std::size_t maxLength,
                        const CharSet& allowed) {
  if (!beforeToken()) lengthFault(Fault::format, Token{}, "a word", name, minLength, maxLength, {});
  String& word = reading_;
  word.shorten(0);
  Token token;
  const std::string_view bytes = stream_->bufferedBytes();
  std::size_t length = 0;
  while (length < bytes.size() && !endsToken(bytes[length])) ++length;
  if (length < bytes.size()) {
    token.bytes = bytes.substr(0, length);
    token.length = static_cast<std::int64_t>(length);
    stream_->skipBuffered(length);
    position_.column += token.length;
    ++position_.token;
    if (length >= minLength && length <= maxLength) word.append(token.bytes);
  } else {
    // Across a refill: kept piece by piece, never past the limit.
    token = takeToken([&](std::string_view piece) {
      if (word.size() < maxLength) word.append(piece.substr(0, maxLength - word.size()));
    });
    length = static_cast<std::size_t>(token.length);
    if (token.bytes.empty()) token.bytes = word.view();
  }
  if (length < minLength || length > maxLength) {
    // The token itself is shown by its excerpt when it is cut.
    lengthFault(Fault::value, token, "a word", name, minLength, maxLength,
                message(", ", length, " bytes"));
  }
  if (&allowed != &tokenChars) {
    for (const char byte : word) {
      if (!allowed.contains(byte)) {
        tokenFault(Fault::format, token, "a word", name,
                   message(" of allowed bytes, not ", quoted(std::string_view(&byte, 1))));
      }
    }
  }
  return std::move(word);
}

namespace {

// ", one of "YES", "NO"", and " in any case" when letters may be either.
Message oneOfText(std::initializer_list<std::string_view> words, Case letters) {
  Message text = message(", one of ");
  bool first = true;
  for (const std::string_view word : words) {
    if (!first) text.add(", ");
    first = false;
    text.add(quoted(word));
  }
  if (letters == Case::any) text.add(" in any case");
  return text;
}

}  // namespace

std::size_t Reader::readOneOf(std::string_view name, std::initializer_list<std::string_view> words,
                              Case letters) {
  if (words.size() == 0) bodyFault(message("the checker gives no word to choose from for ", name));
  if (!beforeToken()) tokenFault(Fault::format, Token{}, "a word", name, oneOfText(words, letters));
  std::size_t longest = 0;
  for (const std::string_view word : words) longest = std::max(longest, word.size());
  const Token token = keptToken(longest + 1);
  std::size_t index = 0;
  for (const std::string_view word : words) {
    bool same = token.bytes.size() == word.size() &&
                static_cast<std::size_t>(token.length) == word.size();
    for (std::size_t i = 0; same && i < word.size(); ++i) {
      same = letters == Case::any ? foldCase(token.bytes[i]) == foldCase(word[i])
                                  : token.bytes[i] == word[i];
    }
    if (same) return index;
    ++index;
  }
  tokenFault(Fault::value, token, "a word", name, oneOfText(words, letters));
}

void Reader::expectToken(std::string_view literal, bool anyCase) {
  // The literal's quoted text is made only for a fault.
  const auto fault = [this, literal](Fault kind, const Token& token) {
    ByteString what;
    appendQuoted(what, literal);
    tokenFault(kind, token, what, {}, {});
  };
  if (!beforeToken()) fault(Fault::format, Token{});
  const Token token = keptToken(literal.size() + 1);
  bool same = token.bytes.size() == literal.size() &&
              static_cast<std::size_t>(token.length) == literal.size();
  for (std::size_t i = 0; same && i < literal.size(); ++i) {
    same = anyCase ? foldCase(token.bytes[i]) == foldCase(literal[i]) : token.bytes[i] == literal[i];
  }
  if (!same) fault(Fault::value, token);
}

void Reader::expect(std::string_view literal) { expectToken(literal, false); }

void Reader::expectAnyCase(std::string_view literal) { expectToken(literal, true); }

String Reader::readLine(std::string_view name, std::size_t minLength, std::size_t maxLength) {
  used_ = true;
  CharStream& stream = *stream_;
  const bool strict = whitespace_ == Whitespace::strict;
  // Asked first: a live stream's owed whitespace is passed before the line's place is
  // taken.
  (void)stream.atEnd();
  lastToken_ = {position_.line, position_.column, 0};
  // No byte left is no line to read: strict, a fault; lenient, an empty last line.
  if (strict && stream.atEnd()) {
    lengthFault(Fault::format, Token{}, "a line", name, minLength, maxLength, {});
  }
  String& text = reading_;
  text.shorten(0);
  Token line;
  bool carriageReturn = false;
  char lastByte = '\n';
  line.length = passUntil(
      [&stream](char byte) {
        return byte == '\n' || (stream.endsAtByte26() && byte == endOfFileChar);
      },
      [&](std::string_view piece) {
        line.excerpt.take(piece);
        if (text.size() <= maxLength) text.append(piece.substr(0, maxLength + 1 - text.size()));
        carriageReturn = carriageReturn || piece.find('\r') != std::string_view::npos;
        if (!piece.empty()) lastByte = piece.back();
      });
  // The line is kept, not viewed in the buffer: passing its line feed may refill it.
  line.bytes = text.view();
  position_.column += line.length;
  if (strict && carriageReturn) {
    if (minLength > maxLength) {
      lengthFault(Fault::format, line, "a line", name, minLength, maxLength, {});
    }
    tokenFault(Fault::format, line, "a line", name, message(" with no carriage return"));
  }
  // A line's own carriage return is no part of it, wherever the buffer ended.
  if (!strict && line.length > 0 && lastByte == '\r') {
    if (text.size() == static_cast<std::size_t>(line.length)) text.shorten(text.size() - 1);
    line.bytes = text.view();
    --line.length;
    const auto kept = static_cast<std::int64_t>(Excerpt::capacity);
    line.excerpt.size = static_cast<std::uint8_t>(std::min<std::int64_t>(line.excerpt.size, line.length));
    line.excerpt.cut = line.length > kept;
  }
  const auto length = static_cast<std::size_t>(line.length);
  if (length < minLength || length > maxLength) {
    lengthFault(Fault::value, line, "a line", name, minLength, maxLength,
                message(", ", length, " bytes"));
  }
  if (stream.atEnd()) {
    if (strict) whitespaceFault("a line feed");
  } else {
    stream.readChar();
    ++position_.line;
    position_.column = 1;
  }
  return std::move(text);
}

void prepareReaders(StreamRole judged, Whitespace mode) {
  Context::forgetAll();
  Controls::prepare(input, judged == RoleInput ? mode : Whitespace::lenient, judged == RoleInput);
  Controls::prepare(output, judged == RoleOutput ? mode : Whitespace::lenient,
                    judged == RoleOutput);
  Controls::prepare(answer, judged == RoleAnswer ? mode : Whitespace::lenient,
                    judged == RoleAnswer);
}

void endReaders() {
  for (Reader* reader : {&input, &output, &answer}) {
    if (reader->judged() && (reader->used() || reader->whitespace() == Whitespace::strict)) {
      reader->end();
    }
  }
}

}  // namespace check
