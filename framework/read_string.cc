#include "framework/read_string.h"

#include <cstdlib>
#include <cstring>

namespace check {

String::~String() { std::free(heap_); }

String& String::operator=(const String& other) {
  if (this != &other) {
    size_ = 0;
    append(other.view());
  }
  return *this;
}

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    std::free(heap_);
    heap_ = nullptr;
    take(other);
  }
  return *this;
}

void String::take(String& other) noexcept {
  size_ = other.size_;
  if (other.heap_ != nullptr) {
    heap_ = other.heap_;
    capacity_ = other.capacity_;
    other.heap_ = nullptr;
    other.capacity_ = 0;
  } else if (size_ > 0) {
    std::memcpy(inline_, other.inline_, size_);
  }
  other.size_ = 0;
}

void String::append(std::string_view more) {
  if (more.size() > capacity() - size_) grow(size_ + more.size());
  if (!more.empty()) std::memcpy(bytes() + size_, more.data(), more.size());
  size_ += more.size();
}

// Doubles the room, or makes it `needed` when that is more: a line read piece by
// piece is copied a bounded number of times, into at most twice its limit.
void String::grow(std::size_t needed) {
  std::size_t capacity = 2 * this->capacity();
  if (capacity < needed) capacity = needed;
  char* grown = static_cast<char*>(std::realloc(heap_, capacity));
  if (grown == nullptr) failCheck("no memory left to keep ", needed, " bytes");
  if (heap_ == nullptr && size_ > 0) std::memcpy(grown, inline_, size_);
  heap_ = grown;
  capacity_ = capacity;
}

}  // namespace check
