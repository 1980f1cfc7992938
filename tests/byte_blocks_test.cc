// The block tests that the checking bodies share, against plain loops over every byte
// value: the sets found by their low bits (the blanks and any other such set), and the
// AVX2 masks where the processor runs them.
#include <gtest/gtest.h>

#include <string>

#include "framework/byte_blocks.h"
#include "platform/processor.h"
#if defined(__x86_64__)
#include "framework/byte_blocks-avx2.h"
#endif

namespace check {
namespace {

// Members must differ in their low four bits and lie below 128. Tab, line feed, carriage return
// and space end in 9, A, D and 0; \x85 clashes with nothing and fails on its value alone.
TEST(LowBitsTable, TakesOnlySetsWithDistinctLowBitsBelow128) {
  EXPECT_TRUE(makeLowBitsTable("\t\n\r ").usable);
  EXPECT_TRUE(makeLowBitsTable("\t\n\v\f\r ").usable);
  EXPECT_FALSE(makeLowBitsTable("\n\x1a").usable);  // both end in 0xA
  EXPECT_FALSE(makeLowBitsTable("\x85").usable);
}

// All 256 byte values, in four blocks of 64.
std::string everyByte() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
  // The zero bytes leave room for a block read that runs past the 256 values; the loops never
  // judge them.
  return bytes + std::string(blockReadSlack, '\0');
}

TEST(ByteBlocks, BlankMaskFindsExactlyTheFourBlanks) {
  const std::string bytes = everyByte();
  for (std::size_t block = 0; block < 256; block += blockSize) {
    // Bit i stands for byte i of the block. The blanks 9, 10, 13 and 32 all fall in the first
    // block, so its mask is 0x100002600 and the others are 0.
    const std::uint64_t mask = blankMask(bytes.data() + block);
    for (std::size_t i = 0; i < blockSize; ++i) {
      const char byte = bytes[block + i];
      const bool blank = byte == '\t' || byte == '\n' || byte == '\r' || byte == ' ';
      EXPECT_EQ((mask >> i & 1) != 0, blank) << "byte " << block + i;
    }
  }
}

#if defined(__x86_64__)

// The test bodies do not carry CHECK_TARGET_AVX2, so they reach the AVX2 steps through wrappers
// that do.
CHECK_TARGET_AVX2 std::uint64_t memberMaskOf(const char* block, const LowBitsTable& set) {
  return avx2::memberMask(block, avx2::lookupLanes(set));
}

CHECK_TARGET_AVX2 std::uint64_t byteMaskOf(const char* block, char byte) {
  return avx2::byteMask(block, byte);
}

CHECK_TARGET_AVX2 std::uint64_t equalMaskOf(const char* a, const char* b) {
  return avx2::equalMask(a, b);
}

class Avx2Blocks : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body, and so its AVX2 instructions, from running.
    if (blockSteps() != BlockSteps::avx2) GTEST_SKIP() << "no AVX2 steps on this processor";
  }
};

TEST_F(Avx2Blocks, MemberMaskFindsExactlyTheSet) {
  const std::string bytes = everyByte();
  // The length 1 is what gets the zero byte into the set, whose members end in 0, 3, 2 and A. The
  // empty set must give empty masks.
  for (const std::string& members : {std::string("\t\n\r "), std::string("\t\n\v\f\r "),
                                     std::string("\0", 1) + "#Bz", std::string()}) {
    const LowBitsTable set = makeLowBitsTable(members);
    ASSERT_TRUE(set.usable);
    for (std::size_t block = 0; block < 256; block += blockSize) {
      const std::uint64_t mask = memberMaskOf(bytes.data() + block, set);
      for (std::size_t i = 0; i < blockSize; ++i) {
        const bool member = members.find(bytes[block + i]) != std::string::npos;
        EXPECT_EQ((mask >> i & 1) != 0, member) << "byte " << block + i;
      }
    }
  }
}

TEST_F(Avx2Blocks, ByteAndEqualMasksMarkEachByte) {
  const std::string bytes = everyByte();
  std::string other = bytes;
  // Flipping the top bit always changes the byte. Positions count across blocks: the second
  // block's first changed byte is 66, its bit 2.
  for (std::size_t i = 0; i < 256; i += 3) other[i] = static_cast<char>(other[i] ^ 0x80);
  for (std::size_t block = 0; block < 256; block += blockSize) {
    const std::uint64_t equal = equalMaskOf(bytes.data() + block, other.data() + block);
    // Each byte's value is its position, so 0xA0 turns up once, at bit 32 of the third block.
    const std::uint64_t found = byteMaskOf(bytes.data() + block, '\xA0');
    for (std::size_t i = 0; i < blockSize; ++i) {
      EXPECT_EQ((equal >> i & 1) != 0, (block + i) % 3 != 0) << "byte " << block + i;
      EXPECT_EQ((found >> i & 1) != 0, block + i == 0xA0) << "byte " << block + i;
    }
  }
}

#endif

}  // namespace
}  // namespace check
