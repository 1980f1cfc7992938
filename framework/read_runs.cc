// Runs of numbers: readInts and readReals, many numbers a call into memory the body
// owns.
//
// An integer run is read in steps over the stream's buffer (framework/integer_runs.h)
// where the processor has them: the plain tokens of a block are found, checked and
// converted together, and their range and the run's order checked here, before the
// stream moves past them. Whatever a step leaves (a fault, a token near the buffer's
// end or crossing it, a long number, what a live stream has not delivered yet) is read
// by readInt one token at a time, which gives the message; so both ways agree on every
// verdict, message and place.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/byte_blocks.h"
#include "framework/constraints.h"
#include "framework/integer_runs.h"
#include "framework/message.h"
#include "framework/reader.h"
#include "framework/reader_token.h"
#include "platform/processor.h"

namespace check {

// Named, not anonymous: the run's state holds them.
namespace runs {

// The memory of the tables of values seen: one block, kept for the next run and grown
// as a run needs, taken from the C allocator (a check that runs out of memory fails, it
// does not throw). Runs never overlap, and the block stays reachable when a fault ends
// the check in the middle of one.
std::uint64_t* tableWords = nullptr;
std::uint64_t tableCapacity = 0;

// `count` 64-bit words of the one block, all zero.
std::uint64_t* clearedTable(std::uint64_t count) {
  if (count > tableCapacity) {
    std::free(tableWords);
    tableCapacity = 0;
    tableWords = static_cast<std::uint64_t*>(std::malloc(count * sizeof(std::uint64_t)));
    if (tableWords == nullptr) failCheck("no memory left for a table of ", count * 8, " bytes");
    tableCapacity = count;
  }
  std::memset(tableWords, 0, count * sizeof(std::uint64_t));
  return tableWords;
}

// A bit a value of a range.
class SeenBits {
 public:
  // Room for `count` bits, all clear.
  void reserve(std::uint64_t count) { words_ = clearedTable(count / 64 + 1); }
  bool has(std::uint64_t bit) const { return ((words_[bit / 64] >> (bit % 64)) & 1) != 0; }
  void set(std::uint64_t bit) { words_[bit / 64] |= std::uint64_t{1} << (bit % 64); }

 private:
  std::uint64_t* words_ = nullptr;
};

// The values of a wide range seen so far: an open-addressed table of at least twice
// as many slots as the run has values, each slot a value plus one (zero: empty), the
// value whose successor wraps to zero kept apart.
class SeenValues {
 public:
  void reserve(std::uint64_t count) {
    std::uint64_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    slots_ = clearedTable(slots);
    mask_ = slots - 1;
  }
  // Whether `value` was seen; if not, it is from now on.
  bool seen(std::int64_t value) {
    const std::uint64_t key = static_cast<std::uint64_t>(value) + 1;
    if (key == 0) {
      const bool was = wrappedSeen_;
      wrappedSeen_ = true;
      return was;
    }
    std::uint64_t slot = hash(key) & mask_;
    while (slots_[slot] != 0) {
      if (slots_[slot] == key) return true;
      slot = (slot + 1) & mask_;
    }
    slots_[slot] = key;
    return false;
  }

 private:
  static std::uint64_t hash(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15u) >> 17; }
  std::uint64_t* slots_ = nullptr;
  std::uint64_t mask_ = 0;
  bool wrappedSeen_ = false;
};

// How a value breaks a run's order.
enum class RunFault : std::uint8_t { none, repeated, outsidePermutation, order };

}  // namespace runs


// What a run has seen: the last value, and which values for distinct runs and
// permutations (a bit a value where the range is at most 64 times the run's length,
// else a table of the values).
struct Reader::RunState {
  RunOrder order = RunOrder::any;
  std::int64_t length = 0;
  std::int64_t base = 0;
  bool any = false;  // whether a value was taken
  bool wide = false;
  std::int64_t previous = 0;
  runs::SeenBits bits;
  runs::SeenValues values;

  RunState(RunOrder runOrder, std::int64_t runLength, std::int64_t min, std::int64_t max)
      : order(runOrder), length(runLength) {
    if (order == RunOrder::permutation) {
      base = 1;
      bits.reserve(static_cast<std::uint64_t>(length));
    } else if (order == RunOrder::distinct) {
      const std::uint64_t range = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
      const std::uint64_t room = 64 * static_cast<std::uint64_t>(length < 1024 ? 1024 : length);
      base = min;
      wide = min > max || range >= room;
      if (wide) {
        values.reserve(static_cast<std::uint64_t>(length));
      } else if (min <= max) {
        bits.reserve(range + 1);
      }
    }
  }

  // Whether `value` may come next; if so it is taken.
  runs::RunFault take(std::int64_t value) {
    switch (order) {
      case RunOrder::any:
        break;
      case RunOrder::nonDecreasing:
      case RunOrder::increasing:
        if (any && (value < previous || (order == RunOrder::increasing && value == previous))) {
          return runs::RunFault::order;
        }
        break;
      case RunOrder::permutation:
        if (value < 1 || value > length) return runs::RunFault::outsidePermutation;
        [[fallthrough]];
      case RunOrder::distinct: {
        if (wide) {
          if (values.seen(value)) return runs::RunFault::repeated;
          break;
        }
        const std::uint64_t bit = static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(base);
        if (bits.has(bit)) return runs::RunFault::repeated;
        bits.set(bit);
        break;
      }
    }
    any = true;
    previous = value;
    return runs::RunFault::none;
  }
};

namespace runs {

const char* orderWords(RunOrder order) {
  switch (order) {
    case RunOrder::distinct:
      return "distinct integers";
    case RunOrder::nonDecreasing:
      return "non-decreasing integers";
    case RunOrder::increasing:
      return "increasing integers";
    case RunOrder::permutation:
      return "a permutation";
    case RunOrder::any:
      break;
  }
  return "integers";
}

// The line feeds among the `size` bytes at `bytes`, and the place after the last.
struct FeedCount {
  std::int64_t count = 0;
  std::size_t after = 0;  // 0 when there is none
};

FeedCount countLineFeeds(const char* bytes, std::size_t size) {
  FeedCount found;
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    const std::uint64_t feeds = byteMask16(bytes + at, '\n');
    if (feeds != 0) {
      found.count += std::popcount(feeds);
      found.after = at + 16 - static_cast<std::size_t>(std::countl_zero(feeds << 48));
    }
  }
  for (; at < size; ++at) {
    if (bytes[at] == '\n') {
      ++found.count;
      found.after = at + 1;
    }
  }
  return found;
}

void checkCount(std::int64_t count) {
  if (count < 0) failCheck("a run of ", count, " numbers asked for");
}

}  // namespace runs


// Takes what the block step finds plain and within the run's range and order, from
// values[done] on; returns how far the run got. Inlined into readInts, its one caller:
// a call less a run (R1 in bulk reads a line of ten a run: 26 instructions a line less,
// by callgrind).
[[gnu::always_inline]] inline std::size_t Reader::passIntegerRun(
    std::span<std::int64_t> values, std::size_t done, std::string_view name, std::int64_t min,
    std::int64_t max, RunState* state) {
#if defined(__x86_64__)
  CharStream& stream = *stream_;
  const bool strict = whitespace_ == Whitespace::strict;
  IntegerPlace place;
  while (done < values.size()) {
    const std::string_view bytes = stream.bufferedBytes();
    if (bytes.size() < 65) break;
    const std::size_t limit = std::min(integerRunStep, values.size() - done);
    std::int64_t* const into = values.data() + done;
    const std::size_t found = scanIntegerRunAvx2(bytes.data(), bytes.size(), strict, done > 0,
                                                 limit, min, max, into, place);
    std::size_t good = found;
    if (state != nullptr) {
      for (good = 0; good < found && state->take(into[good]) == runs::RunFault::none;) ++good;
      // The numbers before one that breaks the order, taken again for the last one's
      // place.
      if (good != 0 && good < found) {
        scanIntegerRunAvx2(bytes.data(), bytes.size(), strict, done > 0, good, min, max, into,
                           place);
      }
    }
    if (good == 0) break;
    // The place of the last number taken, and the place after it.
    const std::size_t last = place.start;
    const std::size_t passed = place.end;
    if (!strict) {
      const runs::FeedCount feeds = runs::countLineFeeds(bytes.data(), last);
      if (feeds.count != 0) {
        position_.line += feeds.count;
        position_.column = 1 + static_cast<std::int64_t>(last - feeds.after);
      } else {
        position_.column += static_cast<std::int64_t>(last);
      }
    } else {
      position_.column += static_cast<std::int64_t>(last);
    }
    position_.token += static_cast<std::int64_t>(good);
    lastToken_ = {position_.line, position_.column, position_.token};
    position_.column += static_cast<std::int64_t>(passed - last);
    if (constraintsWanted() && !name.empty()) {
      for (std::size_t i = 0; i < good; ++i) {
        recordIntegerConstraint(stream_->role(), name, into[i], min, max);
      }
    }
    stream.skipBuffered(passed);
    done += good;
    if (good < found || found < limit) break;
  }
#else
  (void)values;
  (void)name;
  (void)min;
  (void)max;
  (void)state;
#endif
  return done;
}

void Reader::readInts(std::span<std::int64_t> values, std::string_view name, std::int64_t min,
                      std::int64_t max, RunOrder order) {
  used_ = true;
#if defined(__x86_64__)
  // A range with no value is readInt's to report.
  const bool steps = min <= max && runsAvx2Steps();
#else
  const bool steps = false;
#endif
  std::size_t done = 0;
  // A run in any order: the block steps first, with no state to keep (where they take
  // the whole run, as a body's line of numbers mostly is, that is all).
  if (steps && order == RunOrder::any) {
    done = passIntegerRun(values, done, name, min, max, nullptr);
    if (done == values.size()) return;
  }
  RunState state(order, static_cast<std::int64_t>(values.size()), min, max);
  RunState* const kept = order == RunOrder::any ? nullptr : &state;
  const bool strict = whitespace_ == Whitespace::strict;
  // Whether the block steps come next (in any order they have just been tried).
  bool stepNext = steps && order != RunOrder::any;
  while (done < values.size()) {
    if (stepNext) {
      done = passIntegerRun(values, done, name, min, max, kept);
      if (done == values.size()) break;
    }
    stepNext = steps;
    if (strict && done > 0) space();
    const std::int64_t value = readInt(name, min, max);
    const runs::RunFault fault = state.take(value);
    if (fault != runs::RunFault::none) {
      Message text = tokenPlace(lastToken_);
      text.addAll("expected ", runs::orderWords(order));
      if (!name.empty()) text.addAll(" ", name);
      if (order == RunOrder::permutation) text.addAll(" of 1 to ", values.size());
      text.addAll(", found \"", value, "\"");
      if (fault == runs::RunFault::repeated) text.addAll(" a second time");
      if (fault == runs::RunFault::order) text.addAll(" after \"", state.previous, "\"");
      fail(Fault::value, text);
    }
    values[done++] = value;
  }
}

std::vector<std::int64_t> Reader::readInts(std::int64_t count, std::string_view name,
                                           std::int64_t min, std::int64_t max, RunOrder order) {
  runs::checkCount(count);
  std::vector<std::int64_t> values(static_cast<std::size_t>(count));
  readInts(std::span<std::int64_t>(values), name, min, max, order);
  return values;
}

void Reader::readReals(std::span<Decimal> values, std::string_view name, const Decimal& min,
                       const Decimal& max) {
  used_ = true;
  const bool strict = whitespace_ == Whitespace::strict;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (strict && i > 0) space();
    values[i] = readReal(name, min, max);
  }
}

std::vector<Decimal> Reader::readReals(std::int64_t count, std::string_view name,
                                       const Decimal& min, const Decimal& max) {
  runs::checkCount(count);
  std::vector<Decimal> values(static_cast<std::size_t>(count));
  readReals(std::span<Decimal>(values), name, min, max);
  return values;
}

std::vector<Decimal> Reader::readReals(std::int64_t count, std::string_view name,
                                       std::string_view min, std::string_view max) {
  const Decimal low = decimal(min);
  const Decimal high = decimal(max);
  return readReals(count, name, low, high);
}

}  // namespace check
