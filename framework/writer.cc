#include "framework/writer.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "decimals/exact_text.h"
#include "framework/message.h"

namespace check {

Writer team("this check has no team's program to write to: only an interactive body has one",
            "the body wrote to the team after the team's input was closed: "
            "check::output.end() closes it, and nothing can reach the team after that");
Writer nextPassInput("this check has no next pass to write the input of",
                     "the body wrote the next pass's input after it was closed");

void Writer::attach(WriterTarget target) {
  target_ = target;
  size_ = 0;
  wasClosed_ = false;
}

Writer& Writer::flush() {
  if (size_ > 0 && attached()) {
    const std::size_t size = size_;
    size_ = 0;
    target_.send({buffer_, size});
  }
  return *this;
}

void Writer::close() {
  if (!attached()) return;
  flush();
  const WriterTarget target = target_;
  target_ = {};
  wasClosed_ = true;
  if (target.finish != nullptr) target.finish();
}

void Writer::abandon() {
  target_ = {};
  size_ = 0;
}

void Writer::put(std::string_view bytes) {
  if (!attached()) failCheck(wasClosed_ ? closed_ : purpose_);
  if (bytes.empty()) return;
  if (buffer_ == nullptr) {
    buffer_ = static_cast<char*>(std::malloc(bufferSize));
    if (buffer_ == nullptr) failCheck("no memory left to keep what the body writes");
  }
  if (bytes.size() > bufferSize - size_) {
    flush();
    // A piece larger than the buffer goes out as it stands.
    if (bytes.size() >= bufferSize) return target_.send(bytes);
  }
  std::memcpy(buffer_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

void Writer::put(const Decimal& value) { put(exactText(value).view()); }

// Digits two at a time from a table, right to left: a generator writes tens of
// millions of integers, and this halves the divisions.
void Writer::putUnsigned(std::uint64_t value) {
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[20];
  char* at = digits + sizeof digits;
  // With room for the longest number, the digits go straight into the buffer.
  if (bufferSize - size_ >= sizeof digits && buffer_ != nullptr && attached()) {
    // The digits' count from the bit length (1233 / 4096 is just above log10 2),
    // less one below the next power of ten.
    static constexpr std::uint64_t powers[20] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
        100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000,
        100000000000000, 1000000000000000, 10000000000000000, 100000000000000000,
        1000000000000000000, 10000000000000000000u};
    const auto guess = static_cast<std::size_t>(std::bit_width(value | 1) * 1233 >> 12);
    const std::size_t count = guess + 1 - ((value | 1) < powers[guess] ? 1 : 0);
    at = buffer_ + size_ + count;
    size_ += count;
  }
  char* const end = at;
  while (value >= 100) {
    const auto pair = static_cast<std::size_t>(value % 100) * 2;
    value /= 100;
    at -= 2;
    std::memcpy(at, pairs + pair, 2);
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, pairs + static_cast<std::size_t>(value) * 2, 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  if (end != digits + sizeof digits) return;
  put(std::string_view(at, static_cast<std::size_t>(end - at)));
}

void Writer::putSigned(std::int64_t value) {
  if (value >= 0) return putUnsigned(static_cast<std::uint64_t>(value));
  put('-');
  putUnsigned(0 - static_cast<std::uint64_t>(value));
}

}  // namespace check
