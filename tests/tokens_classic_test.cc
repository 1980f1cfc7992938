// The token validator under the classic protocol: the same body, the classic command
// line, result file and end of file at byte 26.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// Runs the classic program on small files in a scratch directory and compares the whole result
// file byte for byte. The verdict is read from that file, since the exit code must be 0 for
// acceptance and rejection alike.
struct ClassicCase {
  std::string name;
  std::string answer;
  std::string output;
  int resultNumber;
  std::string comment;
};

TEST(TokenClassic, ResultFile) {
  // Indexed by resultNumber, so a case may use only 0 or 1.
  const std::string descriptions[] = {"ok", toCp866("WA Неверный ответ")};
  // The literals are split after \x1a because a hex escape takes in every hex digit that follows.
  // In the third case the tokens after byte 26 differ, yet the files must be accepted.
  const ClassicCase cases[] = {
      {"Accepted", "A b\n", "a  B", 0, ""},
      {"Rejected", "a b\n", "a\nc\n", 1, R"(token 2, output line 2: expected "b", found "c")"},
      {"ByteTwentySixEndsTheFiles",
       "1\x1a"
       "2",
       "1\n\x1a"
       "3",
       0, ""},
      {"ByteTwentySixEndsTheOutput", "1 2",
       "1\x1a"
       "2",
       1, R"(token 2, output line 1: expected "2", found the end of the output)"},
  };
  for (const ClassicCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    writeFile(scratch.file("in"), "1\n");
    writeFile(scratch.file("out"), c.output);
    writeFile(scratch.file("ans"), c.answer);
    const ProgramRun run = runProgram(
        {CHECK_ICPC_CLASSIC, {CHECK_ICPC_CLASSIC, "in", "out", "ans", "res"}, scratch.path(), {}});
    EXPECT_EQ(run.exitCode, 0);
    std::string result;
    EXPECT_TRUE(readFile(scratch.file("res"), result));
    EXPECT_EQ(result, ".Result Number = " + std::to_string(c.resultNumber) +
                          "\r\n.Result Description = " + descriptions[c.resultNumber] +
                          "\r\n.Check Comments = " + c.comment + "\r\n");
  }
}

}  // namespace
}  // namespace check::testing
