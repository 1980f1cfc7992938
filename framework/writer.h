// Writer: what a body writes to a program or file beside the check, buffered.
//
//   check::team.writeLine(n);            // "1000000000\n", sent when the body reads next
//   check::team.write("< ").flush();     // sent now
//   check::nextPassInput.writeLine(n, " ", k + 1);
//
// Parts are text (bytes exactly as given: nothing is escaped or cut), integers in
// decimal, and exact decimals (every digit, as decimals/exact_text.h writes them).
// Nothing is written unless the body writes it. The bytes are kept until flush(),
// until the buffer is full, or until the check needs them sent: before the body waits
// for the team's next byte (the team cannot answer what it has not been sent) and when
// the check accepts. Any other verdict sends nothing more.
//
// Where the bytes go is the protocol's: `team` is the team's standard input in an
// interactive problem, `nextPassInput` the next pass's input in a multi-pass one. A
// writer the protocol has not attached fails the check at the first write: the body
// writes to a program or pass that this run does not have.
//
// Layer 3 of the framework, the streams' and writers' (framework/check.h lists the layers).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "decimals/decimal.h"

namespace check {

/// Where a writer's bytes go: `send` takes every byte handed to it or ends the check;
/// `finish`, when the writer is closed, after the last bytes are sent.
struct WriterTarget {
  void (*send)(std::string_view bytes) = nullptr;
  void (*finish)() = nullptr;
};

class Writer {
 public:
  /// How many bytes are kept before they are sent.
  static constexpr std::size_t bufferSize = 64 * 1024;

  /// A writer with no target; `unattached` is the failed check of a write to it, and
  /// `closed` that of a write once its target was closed.
  constexpr Writer(std::string_view unattached, std::string_view closed)
      : purpose_(unattached), closed_(closed) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Appends every part in turn.
  template <typename... Parts>
  Writer& write(const Parts&... parts) {
    (put(parts), ...);
    return *this;
  }
  /// Appends every part, then a line feed.
  template <typename... Parts>
  Writer& writeLine(const Parts&... parts) {
    (put(parts), ...);
    put("\n");
    return *this;
  }
  /// Sends every byte kept so far.
  Writer& flush();

  /// Whether the writer has a target.
  bool attached() const { return target_.send != nullptr; }

 private:
  // The protocols' controls (framework/controls.h): a body neither attaches nor closes
  // a writer.
  friend struct Controls;
  /// Directs the writer to `target`, with nothing kept (the protocol's start).
  void attach(WriterTarget target);
  /// Sends what is kept and finishes the target; the writer then has none, and a write
  /// fails the check as `closed` says. A writer with no target closes as a no-op.
  void close();
  /// Drops what is kept and the target, sending nothing (a check that ends otherwise).
  void abandon();

  void put(std::string_view bytes) {
    // Bytes into a buffer with room, without a call: a generator's separators and
    // short words. One byte (a space, a line feed) is stored, not copied.
    if (bytes.size() <= bufferSize - size_ && buffer_ != nullptr && attached()) {
      if (bytes.size() == 1) {
        buffer_[size_] = bytes[0];
      } else {
        std::memcpy(buffer_ + size_, bytes.data(), bytes.size());
      }
      size_ += bytes.size();
      return;
    }
    putBytes(bytes);
  }
  void put(const char* bytes) { put(std::string_view(bytes)); }
  void putBytes(std::string_view bytes);
  template <std::integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char>)
  void put(Integer value) {
    if constexpr (std::is_signed_v<Integer>) {
      if (value < 0) {
        put('-');
        // The magnitude in unsigned arithmetic: the least value has no positive twin.
        putUnsigned(0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
      } else {
        putUnsigned(static_cast<std::uint64_t>(value));
      }
    } else {
      putUnsigned(static_cast<std::uint64_t>(value));
    }
  }
  void put(char byte) {
    if (size_ < bufferSize && buffer_ != nullptr && attached()) {
      buffer_[size_++] = byte;
      return;
    }
    putBytes(std::string_view(&byte, 1));
  }
  void put(const Decimal& value);
  void putUnsigned(std::uint64_t value);

  std::string_view purpose_;
  std::string_view closed_;
  bool wasClosed_ = false;
  WriterTarget target_;
  std::size_t size_ = 0;
  char* buffer_ = nullptr;  // bufferSize bytes from the C allocator, taken at the first write
};

/// The team's standard input, in an interactive problem.
extern Writer team;

/// The next pass's input, in a multi-pass problem (see framework/passes.h).
extern Writer nextPassInput;

}  // namespace check
