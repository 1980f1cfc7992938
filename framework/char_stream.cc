#include "framework/char_stream.h"

#include <bit>
#include <cassert>

#include "framework/byte_blocks.h"
#include "framework/finish_check.h"
#include "framework/texts.h"
#include "platform/files.h"

namespace check {

CharStream inputStream;
CharStream outputStream;
CharStream answerStream;

static_assert(streamBufferSlack >= blockReadSlack);

namespace {

// How many leading bytes of `bytes` belong to `set`; a byte 26 ends the run.
std::size_t leadingRun(std::string_view bytes, const CharSet& set) {
  std::size_t length = 0;
  while (length < bytes.size() && bytes[length] != endOfFileChar && set.contains(bytes[length])) {
    ++length;
  }
  return length;
}

// How many leading bytes of `bytes` are blanks (a byte 26 is not one).
//
// performance-critical; please benchmark (`make bench`, W6). Block by block, the scan of
// 1 GiB of blanks after an output's last compared character takes about as long as
// reading them (a sixth of that check, by profile), where a character at a time took
// seconds.
std::size_t leadingBlanks(std::string_view bytes) {
  std::size_t length = 0;
  for (; length + blockSize <= bytes.size(); length += blockSize) {
    const std::uint64_t others = ~blankMask(bytes.data() + length);
    if (others != 0) return length + static_cast<std::size_t>(std::countr_zero(others));
  }
  bytes.remove_prefix(length);
  return length + leadingRun(bytes, blankChars);
}

}  // namespace

void CharStream::open(const char* path, StreamRole streamRole) {
  name = ByteString(path);
  role = streamRole;
  const int descriptor = openFileForReading(path);
  if (descriptor < 0) {
    isOpen = false;
    size = 0;
    if (role == RoleOutput) reportError(ResultWrongFormat, ByteString(texts::missingFile) + name);
    setLookahead(true);
    return;
  }
  isOpen = true;
  file.descriptor = descriptor;
  file.position = 0;
  file.length = 0;
  size = probeFileSize(path);
  setLookahead(false);
  readChar();
}

void CharStream::close() {
  if (isOpen) closeFile(file.descriptor);
  isOpen = false;
}

void CharStream::reportError(ResultNumber resultNumber, std::string_view message) const {
  if (role == RoleOutput) finishCheck(resultNumber, message);
  finishCheck(ResultCheckFailed, ByteString(message) + " (" + name + ")");
}

char CharStream::currentChar() const {
  if (atEnd()) reportError(ResultCheckFailed, texts::readPastEnd);
  return lookahead;
}

// An I/O error is never taken as the end of the file: a jury answer cut short by a
// failing disk would otherwise accept a wrong output.
bool CharStream::hasNextByte() {
  if (file.position == file.length) {
    // Only the first refill finds `length` 0: one that reads nothing ends the stream.
    const std::size_t wanted = file.readSize != 0 ? file.readSize
                               : file.length == 0 ? firstRefillSize
                                                  : streamBufferSize;
    const std::ptrdiff_t count = readFile(file.descriptor, file.buffer, wanted);
    if (count < 0) reportError(ResultCheckFailed, texts::fileReadError);
    file.position = 0;
    file.length = static_cast<std::size_t>(count);
    if (count == 0) return false;
  }
  return file.buffer[file.position] != endOfFileChar;
}

char CharStream::readChar() {
  const char result = currentChar();
  if (isOpen) {
    if (hasNextByte()) {
      lookahead = file.buffer[file.position++];
    } else {
      setLookahead(true);
    }
  }
  return result;
}

// A run inside the buffer is passed in one step; its last character is read as usual,
// so a refill, and an error it meets, come exactly where reading one by one would
// meet them.
template <typename RunLength>
void CharStream::skipRuns(const CharSet& set, RunLength runLength) {
  while (!atEnd() && set.contains(lookahead)) {
    skipBuffered(runLength(bufferedBytes()) - 1);
    readChar();
  }
}

void CharStream::skipChars(const CharSet& set) {
  skipRuns(set, [&set](std::string_view bytes) { return leadingRun(bytes, set); });
}

bool CharStream::atEndAfterBlanks() {
  skipRuns(blankChars, leadingBlanks);
  return atEnd();
}

std::string_view CharStream::bufferedBytes() const {
  if (!isOpen || atEnd()) return {};
  assert(lookahead == file.buffer[file.position - 1]);
  return {file.buffer + file.position - 1, file.length - file.position + 1};
}

void CharStream::skipBuffered(std::size_t count) {
  assert(count < bufferedBytes().size());
  file.position += count;
  lookahead = file.buffer[file.position - 1];
}

std::int64_t probeFileSize(const char* path) {
  std::int64_t length = 0;
  if (!measureFile(path, length)) {
    finishCheck(ResultCheckFailed, ByteString(texts::fileOpenError) + ByteString(path));
  }
  return length;
}

}  // namespace check
