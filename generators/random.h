// Random: the generators' one source of random numbers, specified to the bit, so that
// the same seed gives the same test on every machine, compiler and library.
//
// The generator is xoshiro256** 1.0 (Blackman and Vigna), its four 64-bit words of
// state filled by SplitMix64 from a 64-bit seed. runGenerator seeds `rng` from its
// whole command line (see generators/arguments.h for the hash). Every distribution
// below is ours and exact: integer arithmetic on 64- and 128-bit unsigned values, and
// for reals IEEE double operations whose order is fixed here, so no standard library
// algorithm (whose draws differ between libraries) is ever used.
//
//   below(n)             [0, n): the high word of a 128-bit product x * n, redrawn
//                        while the low word is below 2^64 mod n (Lemire), unbiased
//   uniform(lo, hi)      [lo, hi] as lo + below(hi - lo + 1); the whole 64-bit range
//                        is one raw draw
//   real()               [0, 1): the top 53 bits of a draw times 2^-53
//   real(lo, hi)         [lo, hi): lo + (hi - lo) * real(), one rounding each step,
//                        never hi (a result that rounds up to hi is the double below it)
//   decimal(lo, hi, k)   uniform over the grid lo, lo + 10^-k, ..., hi: an integer drawn
//                        by uniform() and scaled, exact
//   skewed(lo, hi, t)    t > 0: the largest of t + 1 uniform draws in [lo, hi]; t < 0:
//                        the smallest of |t| + 1; t = 0: one draw (O(|t|) draws)
//   chance(p, q)         true with probability p/q: below(q) < p
//   index(weights)       i with probability weights[i] / sum: one below(sum) and a scan
//   shuffle(items)       Fisher-Yates from the last item down: item i swaps with item
//                        below(i + 1)
//   permutation(n, base) base, ..., base + n - 1 in the order shuffle gives
//   distinct(k, lo, hi)  k distinct values of [lo, hi], every ordered choice equally
//                        likely. Where hi - lo + 1 <= 2k: a partial Fisher-Yates over
//                        the whole range (item i swaps with item i + below(size - i)).
//                        Otherwise Floyd's sampling (for j from size - k to size - 1:
//                        t = below(j + 1); take t, or j if t is taken) in a hash set of
//                        O(k) memory, then shuffle. O(k) time and memory either way.
//   distinctSorted(...)  the same values, increasing
//   partition(s, k, m)   k parts of at least m (0 or 1) summing to s, every such
//                        sequence equally likely: k - 1 cuts by distinctSorted
//   word(n, bytes)       n bytes, each bytes[below(size)]
//
// Every function refuses what cannot exist (lo > hi, more distinct values than the
// range holds, an empty list) with generatorFault: the generator stops with exit 1
// and one line on standard error, writing no test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decimals/decimal.h"

namespace check {

/// The 128-bit unsigned integer of GCC and Clang, which below() multiplies in.
__extension__ typedef unsigned __int128 Uint128;

class Random {
 public:
  /// A generator seeded with `seed`.
  explicit Random(std::uint64_t seed = 0) { setSeed(seed); }

  /// Starts the sequence again from `seed`: SplitMix64 from it gives the state.
  void setSeed(std::uint64_t seed);

  /// The next 64 random bits. Performance-critical; please benchmark.
  std::uint64_t next() {
    const std::uint64_t result = rotate(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotate(state_[3], 45);
    return result;
  }

  /// A uniform value of [0, bound). REQUIRES: bound > 0 (else a fault).
  std::uint64_t below(std::uint64_t bound) {
    if (bound == 0) belowZero();
    Uint128 product = static_cast<Uint128>(next()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
      const std::uint64_t threshold = (0 - bound) % bound;
      while (low < threshold) {
        product = static_cast<Uint128>(next()) * bound;
        low = static_cast<std::uint64_t>(product);
      }
    }
    return static_cast<std::uint64_t>(product >> 64);
  }

  /// A uniform integer of [lo, hi]. Inline: a generator draws tens of millions.
  std::int64_t uniform(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) emptyRange("uniform", lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    if (span == ~std::uint64_t{0}) return static_cast<std::int64_t>(next());
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + below(span + 1));
  }
  /// A uniform real of [0, 1) with 53 random bits.
  double real() { return static_cast<double>(next() >> 11) * 0x1p-53; }
  /// A uniform real of [lo, hi). REQUIRES: lo < hi, both finite, hi - lo finite.
  double real(double lo, double hi);
  /// A uniform exact decimal of [lo, hi] with `digits` digits after the point: lo and
  /// hi must lie on that grid and lo * 10^digits, hi * 10^digits fit 64 bits.
  Decimal decimal(const Decimal& lo, const Decimal& hi, int digits);
  /// The same, the bounds written as reals ("-1e9", "0.5").
  Decimal decimal(std::string_view lo, std::string_view hi, int digits);
  /// [lo, hi] skewed by `t`: the largest (t > 0) or smallest (t < 0) of |t| + 1 draws.
  std::int64_t skewed(std::int64_t lo, std::int64_t hi, std::int64_t t);
  /// True with probability numerator / denominator, exactly.
  bool chance(std::uint64_t numerator, std::uint64_t denominator);
  /// An index i with probability weights[i] / (the sum of the weights).
  std::size_t index(std::span<const std::uint64_t> weights);

  /// One of `items`, uniform.
  template <typename T>
  const T& pick(std::span<const T> items) {
    if (items.empty()) pickEmpty();
    return items[below(items.size())];
  }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return pick(std::span<const T>(items));
  }

  /// Puts `items` in a uniform random order.
  template <typename T>
  void shuffle(std::span<T> items) {
    // Each partner is drawn `ahead` swaps before its swap and its item fetched into
    // the cache meanwhile: over a large array every swap would otherwise wait on
    // memory. The draws are the same ones in the same order, below(size) first.
    constexpr std::size_t ahead = 16;
    std::size_t partners[ahead];
    const std::size_t size = items.size();
    std::size_t drawn = size;  // the bound of the next draw
    for (std::size_t k = 0; k < ahead && drawn > 1; ++k, --drawn) {
      partners[k] = static_cast<std::size_t>(below(drawn));
      __builtin_prefetch(&items[partners[k]]);
    }
    for (std::size_t i = size; i > 1; --i) {
      const std::size_t slot = (size - i) % ahead;
      const std::size_t j = partners[slot];
      if (drawn > 1) {
        partners[slot] = static_cast<std::size_t>(below(drawn--));
        __builtin_prefetch(&items[partners[slot]]);
      }
      std::swap(items[i - 1], items[j]);
    }
  }
  template <typename T>
  void shuffle(std::vector<T>& items) {
    shuffle(std::span<T>(items));
  }

  /// base, ..., base + n - 1 in a uniform random order.
  std::vector<std::int64_t> permutation(std::int64_t n, std::int64_t base = 0);
  /// k distinct values of [lo, hi] in a uniform random order.
  std::vector<std::int64_t> distinct(std::int64_t k, std::int64_t lo, std::int64_t hi);
  /// k distinct values of [lo, hi], uniform among such sets, in increasing order.
  std::vector<std::int64_t> distinctSorted(std::int64_t k, std::int64_t lo, std::int64_t hi);
  /// k parts, each at least `minPart` (0 or 1), that sum to s, uniform among them.
  std::vector<std::int64_t> partition(std::int64_t s, std::int64_t k, std::int64_t minPart = 1);
  /// `length` bytes, each uniform among `bytes`.
  std::string word(std::int64_t length, std::string_view bytes);

 private:
  static constexpr std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  [[noreturn]] static void belowZero();
  [[noreturn]] static void emptyRange(const char* what, std::int64_t lo, std::int64_t hi);
  [[noreturn]] static void pickEmpty();

  std::uint64_t state_[4] = {};
};

/// The generator's random numbers, seeded by runGenerator from its command line.
extern Random rng;

}  // namespace check
