// Many small random checks, each run through the checker (at a random refill size,
// so that buffer edges fall everywhere) and through a plain model of the comparison
// written here one character at a time: the verdicts and comments must agree.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "tests/compare_run.h"

namespace check::testing {
namespace {

bool isBlank(char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

// The comparison as the checker's rules put it, on whole strings: each file ends at its
// first byte 26; blanks in the answer are skipped; every other answer character must
// come next in the output; after the answer only blanks may be left in the output.
std::string modelResult(std::string output, std::string answer) {
  output = output.substr(0, output.find('\x1a'));
  answer = answer.substr(0, answer.find('\x1a'));
  std::size_t o = 0;
  for (const char expected : answer) {
    if (isBlank(expected)) continue;
    if (o == output.size()) return expectedResult(1, cp866("Конец файла вместо ") + expected);
    const char found = output[o++];
    if (found != expected)
      return expectedResult(1, std::string(1, found).append(cp866(" вместо ")) + expected);
  }
  while (o < output.size() && isBlank(output[o])) ++o;
  if (o < output.size()) return expectedResult(2, cp866("Лишняя информация в выходном файле"));
  return expectedResult(0, "");
}

class RandomCases {
 public:
  explicit RandomCases(unsigned seed) : random_(seed) {}

  std::size_t below(std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
  }
  bool chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

  // Mostly two letters, so that equal stretches are long; now and then a blank, a
  // byte 26, another control byte or a high byte.
  char character(double blankShare) {
    if (chance(blankShare)) return "\t\n\r "[below(4)];
    if (chance(0.002)) return '\x1a';
    if (chance(0.01)) return "\f\v\0\x7f\xff\xa0"[below(6)];
    return static_cast<char>('a' + below(2));
  }

  std::string answer() {
    const double blankShare = std::array{0.0, 0.01, 0.1, 0.3, 0.6}[below(5)];
    const std::size_t length = chance(0.2) ? below(3000) : below(400);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(character(blankShare));
    return text;
  }

  // The answer's characters (now and then with its blanks, which the output may not
  // carry), then as often as not one fault.
  std::string outputFor(const std::string& answer) {
    std::string text;
    const bool keepBlanks = chance(0.1);
    for (const char byte : answer) {
      if (keepBlanks || !isBlank(byte)) text.push_back(byte);
    }
    const std::size_t at = below(text.size() + 1);
    switch (below(9)) {
      case 0:
        if (at < text.size()) text[at] = character(0.2);
        break;
      case 1:
        text.resize(at);
        break;
      case 2:
        text.insert(at, 1, character(1.0));
        break;
      case 3:
        text.insert(at, 1, '\x1a');
        break;
      case 4:
        text += std::string(below(200), ' ') + (chance(0.5) ? "\n" : "x");
        break;
      case 5:
        text += character(0.0);
        break;
      default:
        break;
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

TEST(CompareDifferential, AgreesWithTheModelOnRandomCases) {
  constexpr std::size_t refillSizes[] = {0,  1,  2,   3,   7,   16,  63,  64,
                                         65, 66, 100, 127, 128, 129, 200, 1000};
  RandomCases random(20261222);
  for (int i = 0; i < 1500; ++i) {
    const std::string answer = random.answer();
    const std::string output = random.chance(0.05) ? random.answer() : random.outputFor(answer);
    const std::size_t refill = refillSizes[random.below(std::size(refillSizes))];
    SCOPED_TRACE("case " + std::to_string(i) + ", refill size " + std::to_string(refill) +
                 ", answer of " + std::to_string(answer.size()) + " bytes, output of " +
                 std::to_string(output.size()));
    ASSERT_EQ(resultOfComparison(output, answer, refill), modelResult(output, answer));
  }
}

}  // namespace
}  // namespace check::testing
