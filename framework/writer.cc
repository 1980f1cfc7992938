#include "framework/writer.h"

#include <cstdlib>
#include <cstring>

#include "decimals/exact_text.h"
#include "framework/message.h"
#include "text/byte_string.h"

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

void Writer::putSigned(std::int64_t value) {
  ByteString digits;
  appendDecimal(digits, value);
  put(digits.view());
}

void Writer::putUnsigned(std::uint64_t value) {
  ByteString digits;
  appendDigits(digits, value);
  put(digits.view());
}

}  // namespace check
