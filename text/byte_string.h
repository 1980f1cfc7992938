// ByteString: the checker's one text type, a byte string of at most 255 bytes.
//
// The framework's own comments, descriptions and file names are ByteStrings in code
// page 866: a call that takes a comment takes a ByteString as code page 866 by its
// type, and a plain string as UTF-8 (framework/finish_check.h, framework/message.h).
// Appending keeps the first 255 bytes and silently drops the rest, so building a
// comment from hostile file contents can never overflow or fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace check {

/// A byte string of at most 255 bytes, with truncating concatenation.
class ByteString {
 public:
  /// The most bytes a ByteString holds.
  static constexpr std::size_t capacity = 255;

  /// The empty string.
  constexpr ByteString() = default;
  /// The first 255 bytes of `text`.
  constexpr ByteString(std::string_view text) { append(text); }  // NOLINT: implicit by design

  /// Appends as much of `text` as fits; the rest is dropped.
  constexpr ByteString& append(std::string_view text) {
    const std::size_t room = capacity - length_;
    const std::size_t taken = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < taken; ++i) bytes_[length_ + i] = text[i];
    length_ = static_cast<std::uint8_t>(length_ + taken);
    return *this;
  }
  /// Appends as much of another byte string as fits.
  constexpr ByteString& append(const ByteString& text) { return append(text.view()); }
  /// Appends one byte if there is room for it.
  constexpr ByteString& append(char byte) { return append(std::string_view(&byte, 1)); }

  /// The number of bytes held.
  constexpr std::size_t size() const { return length_; }
  /// Whether no byte is held.
  constexpr bool empty() const { return length_ == 0; }
  /// The bytes, not NUL-terminated.
  constexpr const char* data() const { return bytes_; }
  /// The bytes as a view, valid while the string lives and is unchanged.
  constexpr std::string_view view() const { return {bytes_, length_}; }
  /// The same view, so that a ByteString goes wherever a text does.
  constexpr operator std::string_view() const { return view(); }  // NOLINT: a view of the bytes
  /// Makes the string empty.
  constexpr void clear() { length_ = 0; }

  /// Byte-wise equality.
  friend constexpr bool operator==(const ByteString& a, const ByteString& b) {
    return a.view() == b.view();
  }

 private:
  std::uint8_t length_ = 0;
  char bytes_[capacity]{};
};

/// Concatenation that keeps the first 255 bytes.
constexpr ByteString operator+(ByteString left, std::string_view right) {
  return left.append(right);
}
/// The same for another byte string (a code page text, say).
constexpr ByteString operator+(ByteString left, const ByteString& right) {
  return left.append(right);
}
/// Appending one byte, if there is room for it.
constexpr ByteString operator+(ByteString left, char right) { return left.append(right); }

/// Appends `value` in decimal, no leading zeros or spaces, as far as there is room.
constexpr ByteString& appendDigits(ByteString& text, std::uint64_t value) {
  char digits[20] = {};
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) text.append(digits[--count]);
  return text;
}

/// Appends `value` in signed decimal, no leading zeros or spaces.
constexpr ByteString& appendDecimal(ByteString& text, std::int64_t value) {
  if (value < 0) text.append('-');
  // The magnitude as unsigned, so that the most negative value cannot overflow.
  return appendDigits(
      text, value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
}

}  // namespace check
