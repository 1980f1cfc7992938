// The digit words and the 16-byte digit run against plain loops: every run length
// from 0 to 16, each ended by every byte value, with other bytes after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "decimals/digit_words.h"

namespace check {
namespace {

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The leading digits by a plain loop.
LeadingDigits model(const std::string& bytes) {
  LeadingDigits run;
  while (run.count < 16 && isDigit(bytes[static_cast<std::size_t>(run.count)])) {
    const char digit = bytes[static_cast<std::size_t>(run.count)];
    run.value = run.value * 10 + static_cast<std::uint64_t>(digit - '0');
    ++run.count;
  }
  return run;
}

// How many bytes from the first are from '-' to '9', by a plain loop, up to eight.
int numberBytesModel(const std::string& bytes) {
  int count = 0;
  while (count < 8 && bytes[static_cast<std::size_t>(count)] >= '-' &&
         bytes[static_cast<std::size_t>(count)] <= '9') {
    ++count;
  }
  return count;
}

int markedBytes(std::uint64_t marks) { return marks == 0 ? 8 : std::countr_zero(marks) / 8; }

TEST(DigitWords, EveryRunLengthEndedByEveryByte) {
  const std::string digits = "9876543210987654";
  for (std::size_t length = 0; length <= 16; ++length) {
    for (int end = 0; end < 256; ++end) {
      // After the end, bytes that borrow and carry: the run must not see them.
      std::string bytes = digits.substr(0, length) + std::string(1, static_cast<char>(end)) +
                          std::string("\x00\xff/:09", 6);
      bytes.resize(32, '\x00');
      SCOPED_TRACE("length " + std::to_string(length) + ", ended by " + std::to_string(end));
      const LeadingDigits expected = model(bytes);
      for (const LeadingDigits run :
           {leadingDigits16(bytes.data()), leadingDigitsInWords(bytes.data())}) {
        EXPECT_EQ(run.count, expected.count);
        if (expected.count > 0) {
          EXPECT_EQ(run.value, expected.value);
        }
      }
      if (length < 8) {
        EXPECT_EQ(markedBytes(nonNumberBytes(loadDigitWord(bytes.data()))),
                  numberBytesModel(bytes));
        EXPECT_EQ(markedBytes(nonDigitBytes(loadDigitWord(bytes.data()))),
                  std::min(model(bytes).count, 8));
      }
    }
  }
}

TEST(DigitWords, SignAndPointsAreNumberBytesButNotDigits) {
  const std::string bytes = "-12./3-4 5678901";
  EXPECT_EQ(markedBytes(nonNumberBytes(loadDigitWord(bytes.data()))), 8);
  EXPECT_EQ(markedBytes(nonNumberBytes(loadDigitWord(bytes.data() + 8))), 0);
  EXPECT_EQ(leadingDigits16(bytes.data()).count, 0);
  EXPECT_EQ(leadingDigits16(bytes.data() + 1).count, 2);
  EXPECT_EQ(leadingDigits16(bytes.data() + 1).value, 12u);
}

}  // namespace
}  // namespace check
