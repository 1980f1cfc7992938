#include "framework/char_stream.h"

#include "framework/finish_check.h"
#include "framework/texts.h"
#include "platform/files.h"

namespace check {

CharStream inputStream;
CharStream outputStream;
CharStream answerStream;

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
    const std::ptrdiff_t count = readFile(file.descriptor, file.buffer, file.readSize);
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

void CharStream::skipChars(const CharSet& set) {
  while (!atEnd() && set.contains(lookahead)) readChar();
}

bool CharStream::atEndAfterBlanks() {
  skipChars(blankChars);
  return atEnd();
}

std::int64_t probeFileSize(const char* path) {
  std::int64_t length = 0;
  if (!measureFile(path, length)) {
    finishCheck(ResultCheckFailed, ByteString(texts::fileOpenError) + ByteString(path));
  }
  return length;
}

}  // namespace check
