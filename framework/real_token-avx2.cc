// The real token step with AVX2: the token's end and its value from one 32-byte load.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#include "framework/real_token.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstdint>

#include "decimals/short_float-avx2.h"
#include "framework/byte_blocks-avx2.h"
#include "framework/byte_blocks.h"

namespace check {
namespace {

// 32 bytes, each `byte`.
constexpr std::array<std::uint8_t, 32> repeated(std::uint8_t byte) {
  std::array<std::uint8_t, 32> lanes{};
  lanes.fill(byte);
  return lanes;
}

// 32 bytes of `word`, `width` bytes of it at a time, the low byte first.
constexpr std::array<std::uint8_t, 32> repeatedWord(std::uint32_t word, int width) {
  std::array<std::uint8_t, 32> lanes{};
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    lanes[i] = static_cast<std::uint8_t>(word >> (8 * (i % static_cast<std::size_t>(width))));
  }
  return lanes;
}

// The short float step's constants as bytes in memory, read where they are used (an
// instruction takes one from memory at no cost) rather than first built in registers,
// which a single token a call does not repay.
struct alignas(32) StepConstants {
  std::array<std::uint8_t, 32> zero = repeated('0');
  std::array<std::uint8_t, 32> nine = repeated(9);
  std::array<std::uint8_t, 32> point = repeated('.');
  std::array<std::uint8_t, 32> caseBit = repeated(0x20);
  std::array<std::uint8_t, 32> mark = repeated('e');
  std::array<std::uint8_t, 32> plus = repeated('+');
  std::array<std::uint8_t, 32> minus = repeated('-');
  std::array<std::uint8_t, 32> exponentBytes = [] {
    std::array<std::uint8_t, 32> lanes{};
    for (std::size_t i = 0; i < 8; ++i) lanes[i] = 0xFF;
    return lanes;
  }();
  std::array<std::uint8_t, 32> tens = repeatedWord(0x010A, 2);
  std::array<std::uint8_t, 32> hundreds = repeatedWord(0x00010064, 4);
  std::array<std::uint8_t, 32> tenThousands = repeatedWord(0x00012710, 4);
  // The whitespace lookup table in both halves.
  std::array<std::uint8_t, 32> whitespace = [] {
    std::array<std::uint8_t, 32> lanes{};
    for (std::size_t i = 0; i < lanes.size(); ++i) {
      lanes[i] = tokenWhitespaceLowBits.entries[i % 16];
    }
    return lanes;
  }();
};

constexpr StepConstants stepConstants;

CHECK_TARGET_AVX2 inline __m256i lanes(const std::array<std::uint8_t, 32>& bytes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes.data()));
}

}  // namespace

// performance-critical; please benchmark (`make bench-readers`, R4). In place of
// tokenLength's 16-byte scan and then readShortFloat's own load of the same bytes.
CHECK_TARGET_AVX2 std::size_t readRealTokenAvx2(const char* bytes, std::size_t size,
                                                Decimal& value) {
  // Opaque to the compiler, so that it reads the constants from memory as operands
  // rather than building each from an immediate (three instructions each).
  const StepConstants* constants = &stepConstants;
  __asm__("" : "+r"(constants));
  const StepConstants& c = *constants;
  const __m256i loaded = avx2::load(bytes);
  // 32 when no byte of the 32 is whitespace; bytes from `size` on are not the
  // stream's, so an end found there is no end.
  const auto length = static_cast<std::size_t>(
      std::countr_zero(avx2::mask(avx2::members(loaded, lanes(c.whitespace)))));
  if (length == 0 || length >= size || length >= shortFloatBytes) return 0;
  short_float_avx2::Constants k;
  k.zero = lanes(c.zero);
  k.nine = lanes(c.nine);
  k.point = lanes(c.point);
  k.caseBit = lanes(c.caseBit);
  k.mark = lanes(c.mark);
  k.plus = lanes(c.plus);
  k.minus = lanes(c.minus);
  k.exponentBytes = lanes(c.exponentBytes);
  k.tens = lanes(c.tens);
  k.hundreds = lanes(c.hundreds);
  k.tenThousands = lanes(c.tenThousands);
  const short_float_avx2::Shape shape =
      short_float_avx2::shapeOf(loaded, static_cast<int>(length), k);
  if (!shape.readable) return 0;
  short_float_avx2::valueOf(loaded, shape, k, value);
  return length;
}

}  // namespace check

#endif
