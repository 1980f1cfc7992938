#include "decimals/short_float.h"

#include <string_view>

#include "decimals/float_token.h"

namespace check {

#if defined(__x86_64__)
bool readShortFloatAvx2(const char* token, std::size_t size, Decimal& value);

namespace {

bool hasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2");
}

const bool shortFloatsAvx2 = hasAvx2();

}  // namespace
#endif

bool readShortFloat(const char* token, std::size_t size, Decimal& value) {
#if defined(__x86_64__)
  if (shortFloatsAvx2) return readShortFloatAvx2(token, size, value);
#endif
  // Elsewhere the one-call reader, which reads every float.
  return parseFloat(std::string_view(token, size), value) == FloatStatus::number;
}

}  // namespace check
