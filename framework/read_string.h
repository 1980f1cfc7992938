// String: a word or a line that a reader read (framework/reader.h), held by the body
// as a value.
//
//   const auto kind = check::output.readWord("kind", 1, 1);
//   const std::int64_t y = check::output.readInt("y", 1, n);  // may refill the buffer
//   if (kind == "!") ...                                      // kind is as it was read
//
// A String owns its bytes: no later read changes them, and they live as long as the
// body keeps the String, which copies, moves and is stored like any value. It compares
// with texts and with other Strings (`kind == "!"`, `a < b`), converts to std::string,
// and passes as a part to messages and writers (`check::quoted(kind)`,
// `check::team.writeLine(kind)`). A std::string_view of its bytes is given only by a
// named String: a view of the String that a call returns would outlive it, so
//   const std::string_view kind = check::output.readWord(...);   // does not compile
// and `auto` (or `check::String`) is the way to keep one.
//
// Memory: up to `inlineCapacity` bytes are held in the String itself; a longer one is
// allocated with the C allocator, and a reader never keeps more than the body's own
// length limit allows. A String never throws: when no memory is left for its bytes the
// check fails.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/message.h"

namespace check {

class Reader;

class String {
 public:
  /// How many bytes a String holds without allocating.
  static constexpr std::size_t inlineCapacity = 24;

  /// An empty String.
  String() = default;
  /// A String of a copy of `bytes`.
  explicit String(std::string_view bytes) { append(bytes); }
  String(const String& other) { append(other.view()); }
  String(String&& other) noexcept { take(other); }
  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  ~String();

  /// How many bytes it holds.
  std::size_t size() const { return size_; }
  /// Whether it holds none.
  bool empty() const { return size_ == 0; }
  /// Byte `index`, which must be below size().
  char operator[](std::size_t index) const { return bytes()[index]; }

  // The bytes, in place: only from a named String, which outlives what it gives.
  const char* data() const& { return bytes(); }
  const char* data() const&& = delete;
  const char* begin() const& { return bytes(); }
  const char* begin() const&& = delete;
  const char* end() const& { return bytes() + size_; }
  const char* end() const&& = delete;
  std::string_view view() const& { return {bytes(), size_}; }
  std::string_view view() const&& = delete;
  operator std::string_view() const& { return view(); }
  operator std::string_view() const&& = delete;

  /// A std::string of a copy of the bytes.
  operator std::string() const { return std::string(bytes(), size_); }

  friend bool operator==(const String& x, const String& y) { return x.view() == y.view(); }
  friend bool operator==(const String& x, std::string_view y) { return x.view() == y; }
  friend auto operator<=>(const String& x, const String& y) { return x.view() <=> y.view(); }
  friend auto operator<=>(const String& x, std::string_view y) { return x.view() <=> y; }

 private:
  friend class Reader;

  const char* bytes() const { return heap_ != nullptr ? heap_ : inline_; }
  char* bytes() { return heap_ != nullptr ? heap_ : inline_; }
  std::size_t capacity() const { return heap_ != nullptr ? capacity_ : inlineCapacity; }
  // Appends `more`, allocating as needed; fails the check when no memory is left.
  void append(std::string_view more);
  // Keeps the first `size` bytes, `size` no more than size().
  void shorten(std::size_t size) { size_ = size; }
  void grow(std::size_t needed);
  // Takes `other`'s bytes, leaving it empty.
  void take(String& other) noexcept;

  char* heap_ = nullptr;  // the bytes when they do not fit inline_
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // of heap_
  char inline_[inlineCapacity];
};

/// The bytes of `bytes` to be shown quoted and escaped in a message (framework/message.h).
inline Quoted quoted(const String& bytes) { return {bytes.view()}; }

}  // namespace check
