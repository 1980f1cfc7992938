// CharStream: one of the checker's three files, read as bytes with exactly one
// character of lookahead.
//
// A stream is at its end exactly when its lookahead is `endOfFileChar` (26). A byte 26
// in a file ends the stream there, so the end marker is never delivered as data.
// Every problem met while opening or reading ends the check through `reportError`:
// the contestant's output keeps the caller's result number; the jury's input and
// answer files always fail the check, with the file's name added to the comment.
//
// A stream that was never opened is all zero and can be closed safely.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/byte_string.h"
#include "framework/result_number.h"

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
  std::size_t length = 0;    // bytes in `buffer`
  // Bytes asked for per refill; 0, the default, asks for `firstRefillSize` first and
  // then for the whole buffer, and keeps the three global streams all zero (no room
  // taken in the program file).
  std::size_t readSize = 0;
  alignas(64) char buffer[streamBufferSize + streamBufferSlack] = {};
};

class CharStream {
 public:
  /// Binds the stream to the file at `path` in `role`, opens it, measures it and
  /// loads its first byte into the lookahead. A missing output file ends the check
  /// (wrong format); a missing input or answer file leaves the stream empty.
  void open(const char* path, StreamRole role);

  /// Closes the file if it is open.
  void close();

  /// Ends the check: a problem in the output keeps `resultNumber`; one in the input
  /// or answer fails the check with " (name)" after `message`.
  [[noreturn]] void reportError(ResultNumber resultNumber, std::string_view message) const;

  /// The lookahead becomes the end marker if `atEndOfFile`, else a space.
  void setLookahead(bool atEndOfFile) { lookahead = atEndOfFile ? endOfFileChar : ' '; }

  /// The lookahead, without advancing. Fails the check at the end of the stream.
  char currentChar() const;

  /// The lookahead, advancing by one byte. Fails the check at the end of the stream
  /// and on a read error.
  char readChar();

  /// Advances over every leading character that belongs to `set`.
  void skipChars(const CharSet& set);

  /// Whether the stream is at its end.
  bool atEnd() const { return lookahead == endOfFileChar; }

  /// Skips (consumes) blanks, then tells whether the stream is at its end.
  bool atEndAfterBlanks();

  /// The lookahead followed by the bytes after it that the buffer already holds, as
  /// read from the file; empty at the end. A byte 26 among them is where the stream
  /// ends, so a caller takes only the bytes before it.
  std::string_view bufferedBytes() const;

  /// Advances by `count` characters taken from bufferedBytes(), none of them a byte
  /// 26, with `count` less than its size: no read is needed, and the lookahead becomes
  /// bufferedBytes()[count] (the end, if that is a byte 26).
  void skipBuffered(std::size_t count);

  ByteString name;  // the file name as given, cut to 255 bytes for comments
  StreamRole role = RoleInput;
  char lookahead = 0;
  TextReader file;
  bool isOpen = false;
  std::int64_t size = 0;  // the file's length in bytes, 0 when it failed to open

 private:
  // Refills the buffer if it is used up; true while a byte other than 26 is next.
  bool hasNextByte();

  // skipChars over the buffer: `runLength` tells how many leading bytes of a span
  // belong to `set`, stopping at a byte 26.
  template <typename RunLength>
  void skipRuns(const CharSet& set, RunLength runLength);
};

/// The length in bytes of the file at `path`. Fails the check when the file cannot
/// be opened for measuring.
std::int64_t probeFileSize(const char* path);

/// The test's input, the contestant's output and the jury's answer.
extern CharStream inputStream;
extern CharStream outputStream;
extern CharStream answerStream;

}  // namespace check
