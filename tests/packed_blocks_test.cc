// The packed steps, each on the processors that run it, against a plain model of what
// a step passes: whole 64-byte blocks, as long as their characters equal the output's
// next bytes and neither span would be left without a byte. Blanks, byte 26 and
// differences are placed on every byte around the steps' 16- and 32-byte lanes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compare/packed_blocks.h"
#include "framework/byte_blocks.h"
#include "platform/processor.h"

namespace check {
namespace {

bool isBlank(char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

SpanMatch modelStep(const std::string& answer, const std::string& output) {
  SpanMatch passed;
  while (passed.answerBytes + blockSize < answer.size() &&
         passed.outputBytes + blockSize < output.size()) {
    std::string characters;
    for (std::size_t i = 0; i < blockSize; ++i) {
      const char byte = answer[passed.answerBytes + i];
      if (byte == '\x1a') return passed;
      if (!isBlank(byte)) characters.push_back(byte);
    }
    if (output.compare(passed.outputBytes, characters.size(), characters) != 0) return passed;
    passed.answerBytes += blockSize;
    passed.outputBytes += characters.size();
  }
  return passed;
}

struct Step {
  const char* name;
  PackedBlocks run;
};

std::vector<Step> stepsOfThisProcessor() {
  std::vector<Step> steps;
#if defined(__x86_64__)
  const BlockSteps available = blockSteps();
  if (available >= BlockSteps::ssse3) steps.push_back({"SSSE3", packedBlocksSsse3});
  if (available >= BlockSteps::avx2) steps.push_back({"AVX2", packedBlocksAvx2});
#endif
  return steps;
}

// Letters that do not repeat within 26 bytes, so that a shifted match cannot pass.
std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

std::string withoutBlanks(const std::string& text) {
  std::string kept;
  for (const char byte : text) {
    if (!isBlank(byte)) kept.push_back(byte);
  }
  return kept;
}

// Runs every step on `answer` and `output`, each with room for the steps' reads after
// it, and expects the model's result.
void expectModel(const std::string& answer, const std::string& output) {
  const SpanMatch expected = modelStep(answer, output);
  const std::string answerRoom = answer + std::string(blockReadSlack + 64, '!');
  const std::string outputRoom = output + std::string(blockReadSlack + 64, '?');
  for (const Step& step : stepsOfThisProcessor()) {
    SCOPED_TRACE(step.name);
    const SpanMatch got = step.run(std::string_view(answerRoom).substr(0, answer.size()),
                                   std::string_view(outputRoom).substr(0, output.size()));
    EXPECT_EQ(got.answerBytes, expected.answerBytes);
    EXPECT_EQ(got.outputBytes, expected.outputBytes);
  }
}

class PackedBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (stepsOfThisProcessor().empty()) GTEST_SKIP() << "no packed step on this processor";
  }
};

TEST_F(PackedBlocksTest, BlankAtEveryPlace) {
  for (const char blank : {' ', '\t', '\n', '\r'}) {
    for (std::size_t at = 0; at < 192; ++at) {
      SCOPED_TRACE("blank " + std::to_string(blank) + " at " + std::to_string(at));
      std::string answer = letters(320);
      answer[at] = blank;
      expectModel(answer, withoutBlanks(answer));
    }
  }
}

TEST_F(PackedBlocksTest, DifferenceAtEveryPlaceBesideBlanks) {
  // No blank, one (the fast paths), and blanks every fifth byte and in a run (lined up).
  const std::vector<std::vector<std::size_t>> blankSets = {
      {}, {40}, {63}, {0}, {15, 16}, {31, 32, 33}, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}};
  for (const auto& blanks : blankSets) {
    std::string answer = letters(320);
    for (const std::size_t at : blanks) answer[at] = '\n';
    const std::string kept = withoutBlanks(answer);
    for (std::size_t at = 0; at < 192; ++at) {
      SCOPED_TRACE("difference at output byte " + std::to_string(at) + ", " +
                   std::to_string(blanks.size()) + " blanks");
      std::string output = kept;
      output[at] = '#';
      expectModel(answer, output);
    }
  }
}

TEST_F(PackedBlocksTest, ByteTwentySixAtEveryPlaceStopsBeforeItsBlock) {
  for (std::size_t at = 0; at < 192; ++at) {
    SCOPED_TRACE("byte 26 at " + std::to_string(at));
    std::string answer = letters(320);
    answer[at] = '\x1a';
    expectModel(answer, answer);
    answer[at + 1] = ' ';
    expectModel(answer, withoutBlanks(answer));
  }
}

TEST_F(PackedBlocksTest, StopsShortOfTheEndOfEitherSpan) {
  for (std::size_t length = 60; length < 200; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::string answer = letters(length);
    expectModel(answer, answer);
    for (std::size_t i = 3; i < length; i += 7) answer[i] = ' ';
    expectModel(answer, withoutBlanks(answer));
  }
}

TEST_F(PackedBlocksTest, AgreesWithTheModelOnRandomBlocks) {
  std::mt19937 random(20261222);
  const auto below = [&random](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  for (int i = 0; i < 3000; ++i) {
    // Any density of blanks, other control bytes and high bytes among the characters.
    const std::size_t blankShare = below(101);
    std::string answer;
    const std::size_t length = 64 + below(400);
    for (std::size_t j = 0; j < length; ++j) {
      if (below(100) < blankShare) {
        answer.push_back("\t\n\r "[below(4)]);
      } else {
        answer.push_back("ab\x0b\x0c\x80\xff\x00\x1f"[below(100) < 95 ? below(2) : below(8)]);
      }
    }
    if (below(20) == 0) answer[below(length)] = '\x1a';
    std::string output = withoutBlanks(answer);
    if (!output.empty() && below(2) == 0) output[below(output.size())] ^= 1;
    SCOPED_TRACE("case " + std::to_string(i));
    expectModel(answer, output);
  }
}

}  // namespace
}  // namespace check
