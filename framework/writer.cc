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
    // Emptied before sending, so bytes already handed over are not kept if send does not return.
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

void Writer::putBytes(std::string_view bytes) {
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

namespace {

// The digits of 00 to 99, two bytes each.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void putPair(char* at, std::uint32_t pair) { std::memcpy(at, digitPairs + pair * 2, 2); }

// The eight digits of `value` (below 10^8, with leading zeros) at `at`: four pairs from
// 32-bit divisions that do not wait on each other.
void putEightDigits(char* at, std::uint32_t value) {
  const std::uint32_t high = value / 10000;
  const std::uint32_t low = value % 10000;
  putPair(at, high / 100);
  putPair(at + 2, high % 100);
  putPair(at + 4, low / 100);
  putPair(at + 6, low % 100);
}

// How many digits `value` has: from its bit length (1233 / 4096 is just above
// log10 2), less one below the next power of ten.
std::size_t digitCount(std::uint64_t value) {
  static constexpr std::uint64_t powers[20] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000,
      100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000,
      100000000000000, 1000000000000000, 10000000000000000, 100000000000000000,
      1000000000000000000, 10000000000000000000u};
  const auto guess = static_cast<std::size_t>(std::bit_width(value | 1) * 1233 >> 12);
  return guess + 1 - ((value | 1) < powers[guess] ? 1 : 0);
}

}  // namespace

// The digits right to left: eight at a time while the value has more than eight, then
// four, two and one as the rest needs, in 32-bit arithmetic, each pair from a table.
// A generator writes tens of millions of integers.
void Writer::putUnsigned(std::uint64_t value) {
  const std::size_t count = digitCount(value);
  char digits[20];
  // With room for them, the digits go straight into the buffer.
  const bool direct = bufferSize - size_ >= count && buffer_ != nullptr && attached();
  char* at = (direct ? buffer_ + size_ : digits) + count;
  while (value >= 100000000) {
    at -= 8;
    putEightDigits(at, static_cast<std::uint32_t>(value % 100000000));
    value /= 100000000;
  }
  auto rest = static_cast<std::uint32_t>(value);
  if (rest >= 10000) {
    const std::uint32_t low = rest % 10000;
    rest /= 10000;
    at -= 4;
    putPair(at, low / 100);
    putPair(at + 2, low % 100);
  }
  if (rest >= 100) {
    at -= 2;
    putPair(at, rest % 100);
    rest /= 100;
  }
  if (rest >= 10) {
    at -= 2;
    putPair(at, rest);
  } else {
    *--at = static_cast<char>('0' + rest);
  }
  if (direct) {
    size_ += count;
    return;
  }
  putBytes(std::string_view(digits, count));
}

}  // namespace check
