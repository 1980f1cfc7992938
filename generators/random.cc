/*
 * Turns the one seeded stream of 64-bit draws into reals, decimals, weighted choices, samples,
 * partitions and words. Every method advances the same four-word state, so a result depends on all
 * draws since the last setSeed, and adding, dropping or reordering a draw changes what a seed
 * gives. Arguments are checked before the first draw and refused with generatorFault. partition
 * rests on distinctSorted and that on distinct, which either swaps within a full array or samples
 * into a hash set.
 */
#include "generators/random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "decimals/digits.h"
#include "decimals/float_token.h"
#include "generators/generator_fault.h"
#include "platform/large_memory.h"

namespace check {

// Seeded with 0 during static initialisation; another file's static initialiser may run before
// that, so draw from it only once main has begun.
Random rng;

namespace {

std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

// The count of [lo, hi] less one, as an unsigned value (the whole 64-bit range is
// 2^64 - 1).
std::uint64_t rangeSpan(std::int64_t lo, std::int64_t hi) {
  // Unsigned subtraction wraps to the true difference even where the signed one would overflow: -5
  // to 5 gives 10.
  return static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
}

std::int64_t offsetFrom(std::int64_t lo, std::uint64_t by) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + by);
}

void needOrderedRange(const char* what, std::int64_t lo, std::int64_t hi) {
  if (lo > hi) generatorFault(what, ": the range [", lo, ", ", hi, "] is empty");
}

// `count` copies of `value` in memory advised for large pages before it is touched: a
// shuffle's or a hash set's random access over tens of megabytes misses the
// translation cache at every step with small pages, and touching them takes a fault
// each.
template <typename T>
std::vector<T> largeArray(std::size_t count, T value) {
  std::vector<T> items;
  // reserve allocates without writing, and assign then stays within that capacity, so the memory
  // advised is the memory used.
  items.reserve(count);
  platform::adviseLargePages(items.data(), count * sizeof(T));
  items.assign(count, value);
  return items;
}

// A set of 64-bit values for Floyd's sampling: open addressing with linear probing,
// at most half full, its memory O(the values it is built for).
class SampledValues {
 public:
  explicit SampledValues(std::size_t capacity) {
    // A power of two, so that `mask_` can replace a remainder, and at least twice the capacity, so
    // that a probe always meets a free slot: capacity 20 gives 64.
    std::size_t size = 16;
    while (size < 2 * capacity) size *= 2;
    slots_ = largeArray<std::uint64_t>(size, 0);
    // Kept apart from the slots because 0 is itself a value that can be drawn.
    used_.assign(size, false);
    mask_ = size - 1;
  }
  // Inserts `value`; false when it was there.
  bool insert(std::uint64_t value) {
    std::size_t at = static_cast<std::size_t>((value * 0x9e3779b97f4a7c15) >> 20) & mask_;
    while (used_[at]) {
      if (slots_[at] == value) return false;
      at = (at + 1) & mask_;
    }
    used_[at] = true;
    slots_[at] = value;
    return true;
  }

 private:
  std::vector<std::uint64_t> slots_;
  std::vector<bool> used_;
  std::size_t mask_ = 0;
};

// `value` * 10^digits as an integer, when that is one and fits 64 bits.
bool scaledDecimal(const Decimal& value, int digits, std::int64_t& out) {
  if (value.isZero()) {
    out = 0;
    return true;
  }
  if (value.digitCount > smallDigits) return false;
  // A `small` of 5 with exponent -1 and 3 digits leaves 10^2, so 500; with 0 digits the exponent
  // stays -1 and the value is off the grid.
  const std::int64_t exponent = value.exponent + digits;
  if (exponent < 0) return false;
  Uint128 magnitude = value.small;
  for (std::int64_t i = 0; i < exponent; ++i) {
    magnitude *= 10;
    // Tested after each factor, so a huge exponent ends the loop within 19 steps and the 128-bit
    // product cannot overflow.
    if (magnitude > (Uint128{1} << 63)) return false;
  }
  if (!value.negative && magnitude == (Uint128{1} << 63)) return false;
  // Negated as unsigned, since a magnitude of 2^63 is valid only as the least 64-bit value and has
  // no positive signed form.
  out = value.negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                       : static_cast<std::int64_t>(magnitude);
  return true;
}

}  // namespace

void Random::setSeed(std::uint64_t seed) {
  // Each call advances `seed`, and the mixing is one-to-one, so the four words differ. They are
  // therefore never all zero, the one state the generator could not leave.
  for (std::uint64_t& word : state_) word = splitMix64(seed);
}

void Random::belowZero() { generatorFault("a random value below 0 was asked for: the range is empty"); }
void Random::emptyRange(const char* what, std::int64_t lo, std::int64_t hi) {
  generatorFault(what, ": the range [", lo, ", ", hi, "] is empty");
}
void Random::pickEmpty() { generatorFault("a random item of an empty list was asked for"); }

double Random::real(double lo, double hi) {
  // Written as !(lo < hi) so that a NaN is refused too. Two finite bounds can still have an
  // infinite width, as -1e308 and 1e308 do.
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) {
    generatorFault("real: the range [lo, hi) must be finite and not empty");
  }
  // Each step rounded on its own: a fused multiply-add would round once and give
  // other bits on a processor that has one.
  const double width = hi - lo;
  volatile double part = width * real();
  const double value = lo + part;
  // The sum can round up to hi although the factor is below 1, as when hi is the next double after
  // lo; then lo is returned.
  return value < hi ? value : std::nextafter(hi, lo);
}

Decimal Random::decimal(const Decimal& lo, const Decimal& hi, int digits) {
  if (digits < 0 || digits > 18) generatorFault("decimal: ", digits, " digits after the point is not in [0, 18]");
  std::int64_t low = 0;
  std::int64_t high = 0;
  if (!scaledDecimal(lo, digits, low) || !scaledDecimal(hi, digits, high)) {
    generatorFault("decimal: a bound is not a multiple of 10^-", digits,
                   " or times 10^", digits, " does not fit 64 bits");
  }
  needOrderedRange("decimal", low, high);
  // Bounds 0.5 and 2 with 1 digit become 5 and 20; a draw of 13 is written as "13" with exponent
  // -1, so 1.3.
  const std::int64_t drawn = uniform(low, high);
  char text[20];
  const int count = drawn == 0 ? 0 : writeDigits(magnitudeOf(drawn), text);
  return makeDecimal(drawn < 0, text, count, -digits);
}

Decimal Random::decimal(std::string_view lo, std::string_view hi, int digits) {
  Decimal low;
  Decimal high;
  if (parseFloat(lo, low) != FloatStatus::number) generatorFault("decimal: the bound \"", lo, "\" is no real");
  if (parseFloat(hi, high) != FloatStatus::number) generatorFault("decimal: the bound \"", hi, "\" is no real");
  return decimal(low, high, digits);
}

std::int64_t Random::skewed(std::int64_t lo, std::int64_t hi, std::int64_t t) {
  needOrderedRange("skewed", lo, hi);
  std::int64_t result = uniform(lo, hi);
  // At most one of the two loops runs. The second counts down to t instead of negating it, which
  // would overflow for the least 64-bit value.
  for (std::int64_t i = 0; i < t; ++i) result = std::max(result, uniform(lo, hi));
  for (std::int64_t i = 0; i > t; --i) result = std::min(result, uniform(lo, hi));
  return result;
}

bool Random::chance(std::uint64_t numerator, std::uint64_t denominator) {
  if (denominator == 0 || numerator > denominator) {
    generatorFault("chance: ", numerator, "/", denominator, " is no probability");
  }
  return below(denominator) < numerator;
}

std::size_t Random::index(std::span<const std::uint64_t> weights) {
  std::uint64_t total = 0;
  for (const std::uint64_t weight : weights) {
    if (weight > std::numeric_limits<std::uint64_t>::max() - total) {
      generatorFault("index: the weights sum past 2^64 - 1");
    }
    total += weight;
  }
  if (total == 0) generatorFault("index: no weight is above 0");
  // Weights 2, 0, 3 and a draw of 3: less 2 leaves 1, the 0 is stepped over, and 1 < 3 gives index
  // 2. A draw below the total keeps the scan inside the list.
  std::uint64_t drawn = below(total);
  std::size_t i = 0;
  while (drawn >= weights[i]) drawn -= weights[i++];
  return i;
}

std::vector<std::int64_t> Random::permutation(std::int64_t n, std::int64_t base) {
  if (n < 0) generatorFault("permutation: ", n, " items is below 0");
  std::vector<std::int64_t> items = largeArray<std::int64_t>(static_cast<std::size_t>(n), 0);
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = offsetFrom(base, i);
  shuffle(items);
  return items;
}

std::vector<std::int64_t> Random::distinct(std::int64_t k, std::int64_t lo, std::int64_t hi) {
  needOrderedRange("distinct", lo, hi);
  const std::uint64_t span = rangeSpan(lo, hi);
  // For the whole 64-bit range span + 1 would wrap to 0, so the comparison is left out; any k from
  // 0 up fits there.
  if (k < 0 || (span != std::numeric_limits<std::uint64_t>::max() &&
                static_cast<std::uint64_t>(k) > span + 1)) {
    generatorFault("distinct: ", k, " distinct values of [", lo, ", ", hi, "] do not exist");
  }
  const auto count = static_cast<std::size_t>(k);
  std::vector<std::int64_t> values;
  // Here the range holds at most 2k values, so listing it whole stays O(k).
  if (span < 2 * static_cast<std::uint64_t>(k)) {
    const std::size_t size = static_cast<std::size_t>(span) + 1;
    values = largeArray<std::int64_t>(size, 0);
    for (std::size_t i = 0; i < size; ++i) values[i] = offsetFrom(lo, i);
    for (std::size_t i = 0; i < count; ++i) {
      std::swap(values[i], values[i + static_cast<std::size_t>(below(size - i))]);
    }
    values.resize(count);
    values.shrink_to_fit();
    return values;
  }
  values.reserve(count);
  SampledValues taken(count);
  // j runs over the last k values of [0, size - 1]; size = span + 1 may be 2^64.
  const std::uint64_t first = span - (static_cast<std::uint64_t>(k) - 1);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t j = first + i;
    // At the top of the whole range j + 1 would wrap to 0, which below() refuses; a raw draw is
    // already uniform there.
    const std::uint64_t t = j == std::numeric_limits<std::uint64_t>::max() ? next() : below(j + 1);
    // j exceeds everything taken so far, so inserting it cannot fail. For 2 of [0, 9], j = 8 may
    // take 4; if j = 9 draws 4 again, 9 is taken.
    const std::uint64_t chosen = taken.insert(t) ? t : (taken.insert(j), j);
    values.push_back(offsetFrom(lo, chosen));
  }
  // Floyd's set is uniform but its order is not: in that example 9 could never come first.
  shuffle(values);
  return values;
}

std::vector<std::int64_t> Random::distinctSorted(std::int64_t k, std::int64_t lo, std::int64_t hi) {
  std::vector<std::int64_t> values = distinct(k, lo, hi);
  std::sort(values.begin(), values.end());
  return values;
}

std::vector<std::int64_t> Random::partition(std::int64_t s, std::int64_t k, std::int64_t minPart) {
  if (minPart != 0 && minPart != 1) generatorFault("partition: the least part ", minPart, " is neither 0 nor 1");
  if (k <= 0) generatorFault("partition: ", k, " parts is not above 0");
  if (s < 0 || (minPart == 1 && s < k)) {
    generatorFault("partition: ", s, " is no sum of ", k, " parts of at least ", minPart);
  }
  // Stars and bars: k - 1 cuts among the s' + k - 1 places, s' the sum above the
  // parts' least values.
  const std::int64_t rest = minPart == 1 ? s - k : s;
  if (rest > std::numeric_limits<std::int64_t>::max() - k) generatorFault("partition: ", s, " and ", k, " parts are too large");
  // For s = 7, k = 3 and least part 1, rest is 4 and the places are 1 to 6; cuts 2 and 5 give the
  // parts 2, 3, 2.
  const std::vector<std::int64_t> cuts = distinctSorted(k - 1, 1, rest + k - 1);
  std::vector<std::int64_t> parts(static_cast<std::size_t>(k));
  std::int64_t last = 0;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    parts[i] = cuts[i] - last - 1 + minPart;
    last = cuts[i];
  }
  parts.back() = rest + k - last - 1 + minPart;
  return parts;
}

std::string Random::word(std::int64_t length, std::string_view bytes) {
  if (length < 0) generatorFault("word: the length ", length, " is below 0");
  if (bytes.empty()) generatorFault("word: no byte to make a word of");
  std::string text(static_cast<std::size_t>(length), '\0');
  // A byte listed twice in `bytes` is twice as likely.
  for (char& byte : text) byte = bytes[static_cast<std::size_t>(below(bytes.size()))];
  return text;
}

}  // namespace check
