// The comparison where the edges of the streams' buffers fall: a blank run, a byte 26,
// a difference or the end of a file exactly on an edge, just before it and across it.
// The verdicts must be those of a comparison one character at a time, whatever the
// refill size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/char_stream.h"
#include "tests/compare_run.h"

namespace check::testing {
namespace {

// Letters that do not repeat within 26 bytes, so a shifted match cannot pass.
std::string letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char>('a' + i % 26));
  return text;
}

struct Case {
  std::string name;
  std::string output;
  std::string answer;
  int resultNumber;
  std::string comment;  // code page 866
};

// Every kind of event at byte `at` of the file it concerns.
std::vector<Case> casesAt(std::size_t at) {
  const std::string text = letters(at + 200);
  const std::string head = text.substr(0, at);
  const std::string expected(1, text[at]);
  const std::string endInstead = cp866("Конец файла вместо ");
  const std::string extra = cp866("Лишняя информация в выходном файле");
  std::string wrong = text;
  wrong[at] = '#';
  const std::string found = cp866(" вместо ") + expected;  // after the character found
  return {
      {"AnswerBlankRunAcross", text, head.substr(0, at - 1) + " \r\n\t" + text.substr(at - 1), 0,
       ""},
      {"AnswerBlankAt", text, head + "\n" + text.substr(at), 0, ""},
      {"AnswerBlanksBeforeEnd", head, head + std::string(300, ' '), 0, ""},
      {"AnswerEndsAt",
       head + "\x1a"
              "#",
       head + "\x1a" + text.substr(at), 0, ""},
      {"AnswerEndsThenExtraOutput", text, head + "\x1a" + text.substr(at), 2, extra},
      {"AnswerFileEndsAt", text, head, 2, extra},
      {"DifferenceAt", wrong, text, 1, std::string("#").append(found)},
      {"DifferenceAfterAnswerBlank", wrong, head + "\r\n" + text.substr(at), 1,
       std::string("#").append(found)},
      {"OutputBlankAt", head + " " + text.substr(at), text, 1, std::string(" ").append(found)},
      {"OutputEndsAt", head, text, 1, endInstead + expected},
      {"OutputByteTwentySixAt", head + "\x1a" + text.substr(at), text, 1, endInstead + expected},
      {"OutputTrailingBlanksAcross", head + std::string(300, '\n'), head, 0, ""},
      {"OutputTrailingBlanksThenMore", head + std::string(300, '\t') + "x", head, 2, extra},
      {"OutputTrailingByteTwentySix",
       head + "  \x1a"
              "x",
       head, 0, ""},
  };
}

class CompareAtBufferEdges : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CompareAtBufferEdges, GivesTheVerdictOfOneByOne) {
  const std::size_t refill = GetParam();
  const std::size_t edge = refill == 0 ? streamBufferSize : refill;
  for (const std::size_t at : {edge - 1, edge, edge + 1, 2 * edge - 1, 2 * edge}) {
    if (at == 0) continue;
    for (const Case& c : casesAt(at)) {
      SCOPED_TRACE(c.name + " at byte " + std::to_string(at));
      EXPECT_EQ(resultOfComparison(c.output, c.answer, refill),
                expectedResult(c.resultNumber, c.comment));
    }
  }
}

// Refill sizes around the block scans' 64 bytes, and the checker's own size.
INSTANTIATE_TEST_SUITE_P(RefillSizes, CompareAtBufferEdges,
                         ::testing::Values(std::size_t{1}, std::size_t{63}, std::size_t{64},
                                           std::size_t{65}, std::size_t{130}, std::size_t{0}));

}  // namespace
}  // namespace check::testing
