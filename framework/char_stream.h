// CharStream: one of the checker's three files, read as bytes with exactly one
// character of lookahead.
//
// At its end a stream's lookahead is `endOfFileChar` (26). Under the classic protocol
// (`endsAtByte26`) a byte 26 in a file ends the stream there, so the end marker is
// never delivered as data; under the ICPC protocol every byte is data and only the
// file's true end ends the stream.
// Every problem met while reading ends the check through `reportError`:
// the contestant's output keeps the caller's result number; the jury's input and
// answer files always fail the check, with the file's name added to the comment, as
// does a read error on standard input.
//
// A live stream (the team's output in an interactive problem) reads no byte before a
// call asks for it: when a read has used up what has arrived, the next byte is read
// only by atEnd(), which every read asks first, so that the check never waits for a
// byte the team sends only once it has had a reply. Every call gives what the same
// bytes give from a regular file, whatever the pieces they arrive in: a reader that
// stopped at the end of what has arrived with more of its own step still to take (a
// lenient separator's whitespace) has the stream take it as soon as the next bytes
// arrive (passOnArrival), before any call sees them.
//
// A stream that was never opened can be closed safely; its first read fails the check,
// naming the body's fault (a read in `takeArguments`, before the protocol opened it).
//
// Layer 3 of the framework, the streams' and writers' (framework/check.h lists the layers).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/result_number.h"
#include "text/byte_string.h"

namespace check::platform {
enum class OpenFailure : std::uint8_t;  // platform/files.h
}  // namespace check::platform

namespace check {

/// The lookahead of a stream at its end.
inline constexpr char endOfFileChar = 26;

/// Which of the three files a stream reads; it decides whose fault a problem is.
enum StreamRole : std::uint8_t { RoleInput = 0, RoleOutput = 1, RoleAnswer = 2 };

/// A set over the 256 byte values.
struct CharSet {
  std::array<bool, 256> members{};

  constexpr bool contains(char byte) const { return members[static_cast<unsigned char>(byte)]; }
};

/// The set of the bytes in `bytes`.
constexpr CharSet makeCharSet(std::string_view bytes) {
  CharSet set;
  for (const char byte : bytes) set.members[static_cast<unsigned char>(byte)] = true;
  return set;
}

/// Blanks: tab, line feed, carriage return and space. Byte 26 and every other
/// control byte are not blanks.
inline constexpr CharSet blankChars = makeCharSet("\t\n\r ");

/// How many bytes one refill of a stream's buffer asks for.
inline constexpr std::size_t streamBufferSize = 128 * 1024;

/// Room after the last byte of a stream's buffer: the block scans over its buffered
/// bytes read up to 16 bytes past them.
inline constexpr std::size_t streamBufferSlack = 16;

/// How many bytes a stream's first refill asks for: the input file is never read past
/// its first byte, and a small file needs no more.
inline constexpr std::size_t firstRefillSize = 4096;

class CharStream {
 public:
  /// A stream never opened: its first read fails the check.
  CharStream() = default;
  // A stream owns its descriptor and its buffer.
  CharStream(const CharStream&) = delete;
  CharStream& operator=(const CharStream&) = delete;

  // The protocols' controls (framework/controls.h): a body neither opens nor closes
  // a stream, nor ends the check through one.
 private:
  friend struct Controls;

  /// Opens the file at `path` for `role`, measures it and attaches it; a file that
  /// opens but cannot be measured fails the check. When it cannot be opened
  /// the stream is left empty (at its end) and the failure is returned, for the
  /// protocol to judge.
  platform::OpenFailure open(const char* path, StreamRole role, bool endsAtByte26);

  /// Attaches the already open `descriptor` (standard input, say) for `role`, named
  /// `streamName` in comments; close() leaves it open. Returns false, leaving the
  /// stream empty, when the descriptor is closed or a directory. A `live` stream is
  /// written by a program running beside the check (the team's, in an interactive
  /// problem): no byte of it is read before a call asks for it, so that the check never
  /// waits for a byte the writer sends only once it has had a reply.
  bool openDescriptor(int descriptor, StreamRole role, std::string_view streamName,
                      bool endsAtByte26, bool live = false);

  /// Makes the stream one whose first read fails the check as a read before the check
  /// opened it: each of the three streams is so from a check's start until its protocol
  /// opens it. (A stream is all zero until then, so that the three of them take no room
  /// in the program's file.)
  void markUnopened() {
    live_ = false;
    ended_ = true;
    pending_ = true;
  }

  /// Has `beforeWait` called each time the stream is about to wait for its writer
  /// (a live stream only): the check sends what it has written to the team first.
  void callBeforeWaiting(void (*beforeWait)()) { beforeWait_ = beforeWait; }

  /// A live stream at the end of what has arrived (pending()) only: has `pass(owner)`
  /// called once the next bytes have arrived, with the lookahead on the first of
  /// them and before any call sees them; a `pass` that again stops at the end of what
  /// has arrived asks again. At the stream's end it is never called. This is how a
  /// reader finishes a step that must not wait, since its caller may reply to the
  /// team before anything more arrives: the next call of any kind, which needs those
  /// bytes anyway, waits for them and finds the step finished, as in a regular file.
  void passOnArrival(void (*pass)(void* owner), void* owner) {
    assert(pending_);
    onArrival_ = pass;
    arrivalOwner_ = owner;
  }

  /// Makes the stream an empty one named `streamName`, for a file that is missing.
  void openEmpty(StreamRole role, std::string_view streamName);

  /// Closes the file if it is open and the stream opened it.
  void close();

  /// Ends the check: a problem in the output keeps `resultNumber`; one in the input
  /// or answer fails the check with " (name)" after `message`, and so does a failed
  /// check on an output attached by descriptor (standard input).
  [[noreturn]] void reportError(ResultNumber resultNumber, std::string_view message) const;

 public:
  /// The lookahead, without advancing. Fails the check at the end of the stream.
  char currentChar();

  /// The lookahead, advancing by one byte. Fails the check at the end of the stream
  /// and on a read error.
  char readChar();

  /// Advances over every leading character that belongs to `set`.
  void skipChars(const CharSet& set);

  /// Whether the stream is at its end. A live stream whose next byte has not been
  /// read yet reads it now, waiting for it.
  bool atEnd() { return ended_ && readPending(); }

  /// Whether a live stream has delivered every byte it read and has not yet asked its
  /// writer for the next: the end of what has arrived. Always false for a file.
  bool pending() const { return pending_; }

  /// The lookahead, without the end check of currentChar(): the end marker at the end.
  /// A live stream's next byte is read by atEnd(), which a caller asks first.
  char lookahead() const { return lookahead_; }
  /// Whether a file is open behind the stream (a missing one is an empty stream).
  bool isOpen() const { return isOpen_; }
  /// Which file the stream reads.
  StreamRole role() const { return role_; }
  /// The file's name as given, cut to 255 bytes, for comments.
  const ByteString& name() const { return name_; }
  /// Whether a running program writes the stream (see openDescriptor).
  bool live() const { return live_; }
  /// Whether a byte 26 ends the stream (the classic protocol).
  bool endsAtByte26() const { return endsAtByte26_; }
  /// The file's length in bytes; 0 when it failed to open, and for standard input,
  /// which is never measured.
  std::int64_t size() const { return size_; }

  /// Skips (consumes) blanks, then tells whether the stream is at its end.
  bool atEndAfterBlanks();

  /// The lookahead followed by the bytes after it that the buffer already holds, as
  /// read from the file; empty at the end. When `endsAtByte26`, a byte 26 among them
  /// is where the stream ends, so a caller takes only the bytes before it.
  // performance-critical; please benchmark (`make bench-readers`). Defined here, as
  // skipBuffered is, so that the readers' two or three calls a number cost no call:
  // R1 takes 220 instructions a number in place of 235, by callgrind.
  std::string_view bufferedBytes() {
    if (!isOpen_ || atEnd()) return {};
    assert(lookahead_ == file_.buffer[file_.position - 1]);
    return {file_.buffer + file_.position - 1, file_.length - file_.position + 1};
  }

  /// Passes the lookahead when it is `byte` (never the end marker) and the byte after
  /// it is already in the buffer, and says so; else passes nothing: no refill, no
  /// wait. What readChar() would do there, without its checks: a strict separator
  /// between two tokens in one buffer.
  // performance-critical; please benchmark (`make bench-readers`, R1).
  bool passBufferedByte(char byte) {
    if (lookahead_ != byte || ended_ || !isOpen_ || file_.position >= file_.length) return false;
    lookahead_ = file_.buffer[file_.position++];
    if (lookahead_ == endOfFileChar) [[unlikely]] ended_ = endsAtByte26_;
    return true;
  }

  /// bufferedBytes() as they stand, with nothing read or waited for: also empty where a
  /// live stream's next byte has not been read yet (atEnd() reads it).
  std::string_view bufferedBytesNow() const {
    if (!isOpen_ || ended_) return {};
    return {file_.buffer + file_.position - 1, file_.length - file_.position + 1};
  }

  /// Advances by `count` characters taken from bufferedBytes() (when `endsAtByte26`,
  /// none of them a byte 26), with `count` less than its size: no read is needed, and
  /// the lookahead becomes bufferedBytes()[count] (when `endsAtByte26`, the end if
  /// that is a byte 26).
  void skipBuffered(std::size_t count) {
    assert(count < bufferedBytes().size());
    file_.position += count;
    lookahead_ = file_.buffer[file_.position - 1];
    // Not at the end before (the bytes were buffered), so only a byte 26 can end it.
    if (lookahead_ == endOfFileChar) [[unlikely]] ended_ = endsAtByte26_;
  }

 private:
  /// The buffered reader behind an open stream: one read() per refill.
  ///
  /// performance-critical; please benchmark (`make bench`). 128 KiB per refill was the
  /// fastest size measured: 16 KiB and 256 KiB to 1 MiB read 2 GiB of cached files
  /// 10-20% slower, and the buffers of the output and the answer stay in the core's
  /// cache, where the comparison reads them again. It also keeps the checker's resident
  /// memory within 1 MiB.
  struct TextReader {
    int descriptor = 0;
    std::size_t position = 0;  // the next byte to deliver
    std::size_t length = 0;    // bytes in `buffer`; 0 until the first refill
    alignas(64) char buffer[streamBufferSize + streamBufferSlack] = {};
  };

  // The lookahead becomes the end marker if `atEndOfFile`, else a space.
  void setLookahead(bool atEndOfFile) {
    lookahead_ = atEndOfFile ? endOfFileChar : ' ';
    ended_ = atEndOfFile;
  }

  // Refills the buffer if it is used up; true while a byte of the stream is next.
  bool hasNextByte();

  // A live stream's next byte, read once a call asks for it: the lookahead then holds
  // it, after the pass asked for on its arrival. True at the end (also when nothing is
  // pending), false when a byte is next.
  [[gnu::cold]] bool readPending();

  // A read of a stream that was never opened: the body's fault. Never returns.
  [[noreturn, gnu::cold]] void readBeforeOpening() const;

  // Binds an open descriptor and loads the first byte into the lookahead (a live
  // stream's once a call asks for it).
  void attach(int descriptor, StreamRole role, std::string_view streamName, bool endsAtByte26,
              bool live);

  // skipChars over the buffer: `runLength` tells how many leading bytes of a span
  // belong to `set`, stopping at a byte 26.
  template <typename RunLength>
  void skipRuns(const CharSet& set, RunLength runLength);

  ByteString name_;
  StreamRole role_ = RoleInput;
  char lookahead_ = 0;
  TextReader file_;
  bool isOpen_ = false;
  bool ended_ = false;           // at the end: the lookahead is no character
  bool ownsDescriptor_ = false;  // opened here and closed by close(), not handed over
  bool endsAtByte26_ = false;
  bool live_ = false;     // written by a running program: read only when asked
  bool pending_ = false;  // live, and the next byte not read yet (ended_ is set meanwhile);
                          // not live: not opened yet (see markUnopened)
  void (*beforeWait_)() = nullptr;
  void (*onArrival_)(void*) = nullptr;  // see passOnArrival; set only while pending_
  void* arrivalOwner_ = nullptr;
  std::int64_t size_ = 0;
};

/// The length in bytes of the file at `path`, opened for `role`. Fails the check when
/// the file cannot be opened for measuring.
std::int64_t probeFileSize(const char* path, StreamRole role);

/// The comment, in the active texts, on the file at `path` for `role` that could not
/// be opened for `failure`.
ByteString openFailureText(platform::OpenFailure failure, StreamRole role, std::string_view path);

/// The test's input, the contestant's output and the jury's answer.
extern CharStream inputStream;
extern CharStream outputStream;
extern CharStream answerStream;

}  // namespace check
