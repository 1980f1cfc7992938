#include "framework/char_stream.h"

#include <bit>

#include "framework/byte_blocks.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "framework/refill_size.h"
#include "framework/texts.h"
#include "platform/files.h"
#include "text/byte_string.h"

namespace check {

CharStream inputStream;
CharStream outputStream;
CharStream answerStream;

static_assert(streamBufferSlack >= blockReadSlack);

namespace {

// How many leading bytes of `bytes` belong to `set`; a byte 26 ends the run where it
// ends the stream.
std::size_t leadingRun(std::string_view bytes, const CharSet& set, bool endsAtByte26) {
  std::size_t length = 0;
  while (length < bytes.size() && !(endsAtByte26 && bytes[length] == endOfFileChar) &&
         set.contains(bytes[length])) {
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
  return length + leadingRun(bytes, blankChars, true);
}

}  // namespace

platform::OpenFailure CharStream::open(const char* path, StreamRole streamRole, bool byte26Ends) {
  const platform::OpenedFile opened = platform::openFileForReading(path);
  if (opened.failure != platform::OpenFailure::None) {
    openEmpty(streamRole, path);
    return opened.failure;
  }
  // Held, so that close() releases it, before measuring or the first read can end
  // the check.
  file_.descriptor = opened.descriptor;
  isOpen_ = true;
  ownsDescriptor_ = true;
  size_ = probeFileSize(path, streamRole);
  attach(opened.descriptor, streamRole, path, byte26Ends, false);
  return platform::OpenFailure::None;
}

bool CharStream::openDescriptor(int descriptor, StreamRole streamRole, std::string_view streamName,
                                bool byte26Ends, bool live) {
  if (!platform::isReadableDescriptor(descriptor)) {
    openEmpty(streamRole, streamName);
    return false;
  }
  size_ = 0;
  ownsDescriptor_ = false;
  attach(descriptor, streamRole, streamName, byte26Ends, live);
  return true;
}

void CharStream::openEmpty(StreamRole streamRole, std::string_view streamName) {
  name_ = ByteString(streamName);
  role_ = streamRole;
  isOpen_ = false;
  live_ = false;
  pending_ = false;
  onArrival_ = nullptr;
  size_ = 0;
  setLookahead(true);
}

void CharStream::attach(int descriptor, StreamRole streamRole, std::string_view streamName,
                        bool byte26Ends, bool live) {
  name_ = ByteString(streamName);
  role_ = streamRole;
  isOpen_ = true;
  endsAtByte26_ = byte26Ends;
  live_ = live;
  file_.descriptor = descriptor;
  file_.position = 0;
  file_.length = 0;
  pending_ = false;
  onArrival_ = nullptr;
  setLookahead(false);
  readChar();
}

void CharStream::close() {
  // Standard input stays open: a file opened after it never takes descriptor 0.
  if (isOpen_ && ownsDescriptor_) platform::closeFile(file_.descriptor);
  isOpen_ = false;
  pending_ = false;
  onArrival_ = nullptr;
}

void CharStream::reportError(ResultNumber resultNumber, std::string_view message) const {
  // Standard input, handed over by descriptor, is named in a failed check as the
  // jury's files are, so that the judge hears which stream failed.
  const bool namedOutput = resultNumber == ResultCheckFailed && isOpen_ && !ownsDescriptor_;
  if (role_ == RoleOutput && !namedOutput) finishCheck(resultNumber, ByteString(message));
  finishCheck(ResultCheckFailed, ByteString(message) + " (" + name_ + ")");
}

char CharStream::currentChar() {
  if (atEnd()) reportError(ResultCheckFailed, activeTexts().readPastEnd);
  return lookahead_;
}

// An I/O error is never taken as the end of the file: a jury answer cut short by a
// failing disk would otherwise accept a wrong output.
bool CharStream::hasNextByte() {
  if (file_.position == file_.length) {
    // Only the first refill finds `length` 0: one that reads nothing ends the stream.
    const std::ptrdiff_t count = platform::readFile(file_.descriptor, file_.buffer, refillSize(file_.length));
    if (count < 0) reportError(ResultCheckFailed, activeTexts().fileReadError);
    file_.position = 0;
    file_.length = static_cast<std::size_t>(count);
    if (count == 0) return false;
  }
  return !endsAtByte26_ || file_.buffer[file_.position] != endOfFileChar;
}

bool CharStream::readPending() {
  if (!pending_) return true;
  if (!live_) readBeforeOpening();
  while (pending_) {
    pending_ = false;
    if (beforeWait_ != nullptr) beforeWait_();
    if (!hasNextByte()) {
      onArrival_ = nullptr;
      return true;
    }
    lookahead_ = file_.buffer[file_.position++];
    ended_ = false;
    // The pass runs on what has arrived; when it uses that up it asks again, and the
    // next bytes are waited for here, since the call that came needs them.
    if (onArrival_ != nullptr) {
      void (*const pass)(void*) = onArrival_;
      onArrival_ = nullptr;
      pass(arrivalOwner_);
    }
  }
  return ended_;
}

void CharStream::readBeforeOpening() const {
  std::string_view stream = "a stream";
  if (this == &inputStream) stream = "the input";
  if (this == &outputStream) stream = "the output";
  if (this == &answerStream) stream = "the answer";
  failCheck("the body read ", stream,
            " before the check opened it: a body reads the streams "
            "only in its check function, which runs once takeArguments has returned");
}

char CharStream::readChar() {
  const char result = currentChar();
  if (isOpen_) {
    if (live_ && file_.position == file_.length) {
      // What has arrived is used up: the next byte is read when a call asks for it.
      setLookahead(true);
      pending_ = true;
    } else if (hasNextByte()) {
      lookahead_ = file_.buffer[file_.position++];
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
  while (!atEnd() && set.contains(lookahead_)) {
    skipBuffered(runLength(bufferedBytes()) - 1);
    readChar();
  }
}

void CharStream::skipChars(const CharSet& set) {
  skipRuns(set,
           [&set, this](std::string_view bytes) { return leadingRun(bytes, set, endsAtByte26_); });
}

bool CharStream::atEndAfterBlanks() {
  skipRuns(blankChars, leadingBlanks);
  return atEnd();
}

std::int64_t probeFileSize(const char* path, StreamRole role) {
  std::int64_t length = 0;
  if (!platform::measureFile(path, length)) {
    finishCheck(ResultCheckFailed, openFailureText(platform::OpenFailure::Other, role, path));
  }
  return length;
}

ByteString openFailureText(platform::OpenFailure failure, StreamRole role, std::string_view path) {
  const Texts& texts = activeTexts();
  std::string_view end;
  if (failure == platform::OpenFailure::Missing) end = texts.missingEnd;
  if (failure == platform::OpenFailure::Denied) end = texts.deniedEnd;
  if (failure == platform::OpenFailure::Directory) end = texts.directoryEnd;
  return ByteString(failure == platform::OpenFailure::Missing ? texts.missingFile
                                                              : texts.fileOpenError) +
         texts.roleFiles[role] + path + end;
}

}  // namespace check
