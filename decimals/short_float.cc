/*
 * Reads a short float token with the AVX2 step where the processor runs it, and with parseFloat
 * elsewhere.
 */
#include "decimals/short_float.h"

#include <string_view>

#include "decimals/float_token.h"
#include "platform/processor.h"

namespace check {

#if defined(__x86_64__)
bool readShortFloatAvx2(const char* token, std::size_t size, Decimal& value);
#endif

bool readShortFloat(const char* token, std::size_t size, Decimal& value) {
#if defined(__x86_64__)
  // False from here may still be a float, such as one of 20 significant digits.
  if (runsAvx2Steps()) return readShortFloatAvx2(token, size, value);
#endif
  // Elsewhere the one-call reader, which reads every float.
  return parseFloat(std::string_view(token, size), value) == FloatStatus::number;
}

}  // namespace check
