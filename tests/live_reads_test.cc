// Reads of a live stream judged exactly as reads of a file: random walks over the
// readers' and the stream's calls (tests/live_walk.h), each made once on its output
// from a regular file and once on the same bytes through a pipe, in random pieces
// with short pauses, read live as an interactive body reads a team's. Both runs give
// the same exit code, the same feedback files and the same trace of every call's
// result, and no word or line kept across later reads changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/live_walk.h"
#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string trace;  // standard error: the body's trace, then the protocol's line
  std::map<std::string, std::string> feedback;
};

bool operator==(const Outcome& x, const Outcome& y) {
  return x.exitCode == y.exitCode && x.trace == y.trace && x.feedback == y.feedback;
}

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "exit " << outcome.exitCode << "\n" << outcome.trace;
  for (const auto& [name, content] : outcome.feedback) *out << name << ": " << content;
}

// The walk of `seed` on `output`: from a file when `pieces` is null, else live, through
// a pipe in those pieces.
Outcome walk(std::uint64_t seed, const std::string& output, const std::vector<PipePiece>* pieces) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), std::to_string(seed) + "\n");
  writeFile(scratch.file("ans"), "");
  EXPECT_EQ(mkdir(scratch.file("fb").c_str(), 0700), 0);
  const char* program = pieces == nullptr ? LIVE_WALK_FILE : LIVE_WALK_LIVE;
  ProgramCall call{program, {program, "in", "ans", "fb"}, scratch.path(), {}};
  if (pieces == nullptr) {
    writeFile(scratch.file("out"), output);
    call.standardInputFile = "out";
  } else {
    call.standardInputPipe = output;
    call.standardInputPieces = *pieces;
  }
  const ProgramRun run = runProgram(call);
  Outcome outcome{run.exitCode, run.standardError, {}};
  for (const std::string& name : directoryEntries(scratch.file("fb"))) {
    readFile(scratch.file("fb/" + name), outcome.feedback[name]);
  }
  return outcome;
}

// Pieces of `output`: cut after each byte with a chance the seed chooses (a tenth to
// a half), at most 40 cuts, or at a few random places in a long output; each after a
// pause of up to a millisecond, most often none.
std::vector<PipePiece> cut(std::uint64_t seed, const std::string& output) {
  std::mt19937_64 random(seed * 0x9E3779B97F4A7C15u + 1);
  const std::uint64_t chance = 10 + random() % 41;
  std::vector<std::size_t> cuts;
  if (output.size() > 4000) {
    for (std::uint64_t i = random() % 12; i > 0; --i) cuts.push_back(random() % output.size());
  } else {
    for (std::size_t at = 1; at < output.size() && cuts.size() < 40; ++at) {
      if (random() % 100 < chance) cuts.push_back(at);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<PipePiece> pieces;
  std::size_t last = 0;
  for (const std::size_t at : cuts) {
    const unsigned pauses[] = {0, 0, 0, 50, 200, 1000};
    pieces.push_back({at - last, pauses[random() % 6]});
    last = at;
  }
  return pieces;
}

class LiveReads : public ::testing::TestWithParam<std::uint64_t> {};

// Seeds in blocks, so that the blocks run side by side.
constexpr std::uint64_t seedsInABlock = 50;

TEST_P(LiveReads, SameAsAFileInAnyPieces) {
  for (std::uint64_t seed = GetParam() * seedsInABlock; seed < (GetParam() + 1) * seedsInABlock;
       ++seed) {
    const Walk made = makeWalk(seed);
    const std::vector<PipePiece> pieces = cut(seed, made.output);
    const Outcome fromFile = walk(seed, made.output, nullptr);
    const Outcome live = walk(seed, made.output, &pieces);
    std::string shown = made.output.substr(0, 400);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(pieces.size() + 1) +
                 " pieces, output " + ::testing::PrintToString(shown));
    EXPECT_EQ(live, fromFile);
    EXPECT_EQ(fromFile.trace.find("kept "), std::string::npos) << fromFile.trace;
    ASSERT_FALSE(HasFailure());
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LiveReads, ::testing::Range<std::uint64_t>(0, 8));

}  // namespace
}  // namespace check::testing
