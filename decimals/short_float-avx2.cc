// readShortFloat with AVX2, for one token at a time.
#include "decimals/short_float-avx2.h"

#if defined(__x86_64__)

namespace check {

bool readShortFloatAvx2(const char* token, std::size_t size, Decimal& value);

CHECK_TARGET_AVX2 bool readShortFloatAvx2(const char* token, std::size_t size,
                                               Decimal& value) {
  // shapeOf needs a length of 1 to 31: it shifts a 32-bit one by the length, and byte 31 must lie
  // past the token to stand in for zero's digit.
  if (size == 0 || size >= shortFloatBytes) return false;
  // Unaligned, since a token may start at any address.
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(token));
  return short_float_avx2::read(bytes, static_cast<int>(size), short_float_avx2::constants(),
                                value);
}

}  // namespace check

#endif
