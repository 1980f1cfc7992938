#include "decimals/short_float.h"

#include <atomic>
#include <string_view>

#include "decimals/float_token.h"
#include "platform/processor.h"

namespace check {

#if defined(__x86_64__)
bool readShortFloatAvx2(const char* token, std::size_t size, Decimal& value);

namespace {

// Asked on the first call, not at start-up: a check that reads no float never runs
// this code. 0 unknown, 1 yes, 2 no; relaxed, since every thread finds the same.
std::atomic<int> avx2State{0};

bool hasAvx2() {
  int state = avx2State.load(std::memory_order_relaxed);
  if (state == 0) {
    state = blockSteps() == BlockSteps::avx2 ? 1 : 2;
    avx2State.store(state, std::memory_order_relaxed);
  }
  return state == 1;
}

}  // namespace
#endif

bool readShortFloat(const char* token, std::size_t size, Decimal& value) {
#if defined(__x86_64__)
  if (hasAvx2()) return readShortFloatAvx2(token, size, value);
#endif
  // Elsewhere the one-call reader, which reads every float.
  return parseFloat(std::string_view(token, size), value) == FloatStatus::number;
}

}  // namespace check
