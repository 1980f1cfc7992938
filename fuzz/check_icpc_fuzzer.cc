// The token validator's fuzz target: whole checks of check-icpc's body under the ICPC
// protocol, run in this process on an answer, an output and flags made from the fuzz
// input (fuzz/icpc_fuzz_input.h describes the layout), the output arriving on standard
// input through a file or a pipe, at a refill size the input picks.
//
// Every check must end through the exit hook with 42, 43 or 5, and with the verdict
// that the model of the rules (fuzz/icpc_model.h) gives the same files and flags. The
// feedback directory must hold nothing after an
// accept and exactly judgemessage.txt after any other verdict, never score.txt or
// teammessage.txt; judgemessage.txt must be one line of valid UTF-8 with no control
// character but its final line feed, of a sane length, never an earlier run's, and
// start with the verdict's text; standard error must hold the same line ("accepted"
// after an accept). Standard output must stay empty, the files as they were, and no
// descriptor open.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/run_check.h"
#include "fuzz/fuzz_harness.h"
#include "fuzz/icpc_fuzz_input.h"
#include "fuzz/icpc_model.h"
#include "tests/support/refill_size.h"
#include "tests/support/reset_check.h"
#include "tests/support/test_files.h"
#include "tokens/compare_tokens.h"

namespace check::fuzz {
namespace {

constexpr char judgeMessageName[] = "judgemessage.txt";
constexpr std::string_view staleMessage = "an earlier run's verdict\n";
constexpr std::string_view staleScore = "7\n";
// The longest line a verdict can make: its text and a 255-byte comment, each byte at
// most three bytes of UTF-8, and the line feed.
constexpr std::size_t longestMessage = 1024;

bool setUpDone = false;

void setUp() {
  setUpHarness("check_icpc_fuzzer");
  setUpDone = true;
  require(mkdir(scratchFile("feedback").c_str(), 0755) == 0, "cannot make a feedback directory");
}

// The output on a descriptor for standard input: a pipe that already holds all of it
// and is closed at the other end (when it fits one), or the file.
int outputDescriptor(const IcpcFuzzCase& fuzzCase, const std::string& path) {
  int ends[2];
  if (fuzzCase.outputThroughPipe && pipe2(ends, O_CLOEXEC) == 0) {
    // A pipe holds 64 KiB unless it is made larger; the padded outputs need more.
    const int enlarged = fcntl(ends[1], F_SETPIPE_SZ, 256 * 1024);
    const auto capacity = static_cast<std::size_t>(enlarged > 0 ? enlarged : 65536);
    if (fuzzCase.output.size() <= capacity) {
      std::string_view rest = fuzzCase.output;
      while (!rest.empty()) {
        const ssize_t count = write(ends[1], rest.data(), rest.size());
        require(count > 0, "cannot fill the pipe");
        rest.remove_prefix(static_cast<std::size_t>(count));
      }
      close(ends[1]);
      return ends[0];
    }
    close(ends[0]);
    close(ends[1]);
  }
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  require(descriptor >= 0, "cannot open the output");
  return descriptor;
}

int runOneCheck(std::vector<std::string>& arguments) {
  return runToItsEnd(arguments,
                     [](int argc, char** argv) { runIcpcCheck(argc, argv, tokenValidator); });
}

int exitCodeOf(IcpcVerdict verdict) {
  if (verdict == IcpcVerdict::Accepted) return 42;
  if (verdict == IcpcVerdict::Rejected) return 43;
  return 5;
}

// The case in a few lines, for a reader of a failed assertion.
std::string describe(const IcpcFuzzCase& fuzzCase, int exitCode, const IcpcModelResult& model,
                     const std::string& message) {
  const auto cut = [](std::string_view bytes) {
    return escaped(bytes.substr(0, 400)) + (bytes.size() > 400 ? "..." : "");
  };
  std::string text = "exit " + std::to_string(exitCode) + ", model " +
                     std::string(verdictName(model.verdict)) + " (" + model.reason + ")\n";
  text += "  flags:";
  for (const std::string& flag : fuzzCase.flags) text += " '" + escaped(flag) + "'";
  text += "\n  answer: " + cut(fuzzCase.answer) + "\n  output: " + cut(fuzzCase.output);
  text += "\n  refill " + std::to_string(fuzzCase.refillSize) +
          (fuzzCase.outputThroughPipe ? ", pipe" : ", file") +
          "\n  judgemessage.txt: " + cut(message) + "\n";
  return text;
}

}  // namespace
}  // namespace check::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace check::fuzz;
  if (!setUpDone) setUp();
  IcpcFuzzCase fuzzCase = decodeIcpcFuzzCase(data, size);
  // A command-line argument ends at its first NUL byte.
  for (std::string& flag : fuzzCase.flags) flag = flag.substr(0, flag.find('\0'));

  const std::string feedback = scratchFile("feedback");
  writeWhole(scratchFile("in"), "");
  writeWhole(scratchFile("ans"), fuzzCase.answer);
  writeWhole(scratchFile("out"), fuzzCase.output);
  if (fuzzCase.staleFeedback) {
    writeWhole(feedback + "/" + judgeMessageName, staleMessage);
    writeWhole(feedback + "/score.txt", staleScore);
  }
  std::vector<std::string> arguments = {"check-icpc", scratchFile("in"), scratchFile("ans"),
                                        feedback + "/"};
  arguments.insert(arguments.end(), fuzzCase.flags.begin(), fuzzCase.flags.end());

  // The check, with its standard streams taken over.
  const int freeBefore = lowestFreeDescriptor();
  takeOverStandardStreams(outputDescriptor(fuzzCase, scratchFile("out")));
  check::testing::setRefillSize(fuzzCase.refillSize);
  check::testing::resetCheck();
  const int exitCode = runOneCheck(arguments);
  check::testing::resetCheck();
  check::testing::setRefillSize(0);
  giveBackStandardStreams();

  // What it left behind.
  const IcpcModelResult model = icpcModelVerdict(fuzzCase.answer, fuzzCase.output, fuzzCase.flags);
  std::string message;
  const bool messageWritten = check::testing::readFile(feedback + "/" + judgeMessageName, message);
  // The case is described only when an assertion fails; the description is escaped.
  const auto expect = [&](bool condition, std::string_view what) {
    if (!condition) fail(std::string(what) + "\n" + describe(fuzzCase, exitCode, model, message));
  };
  expect(exitCode == 42 || exitCode == 43 || exitCode == 5, "not a validator's exit code");
  expect(exitCode == exitCodeOf(model.verdict), "the verdict is not the model's");
  expect(lowestFreeDescriptor() == freeBefore, "a descriptor was left open");
  expect(capturedOutput().empty(), "standard output was written");

  const std::set<std::string> left = entriesOf(feedback);
  if (exitCode == 42) {
    expect(left.empty(), "an accept left feedback files");
    // Standard error is no terminal here and the feedback directory takes every line,
    // so it stays empty.
    expect(capturedError().empty(), "standard error was written beside the feedback");
  } else {
    const std::string_view verdictText = exitCode == 43 ? "wrong answer: " : "judge error: ";
    expect(message.starts_with(verdictText), "judgemessage.txt does not start with the verdict");
    expect(capturedError().empty(), "standard error repeats judgemessage.txt's line");
    expect(left == std::set<std::string>{judgeMessageName},
           "not exactly judgemessage.txt in the feedback directory");
    expect(messageWritten && message != staleMessage, "judgemessage.txt was not written");
    expect(safeLine(message), "judgemessage.txt is not one safe line");
    expect(message.size() <= longestMessage, "judgemessage.txt is too long");
  }
  std::string after;
  require(check::testing::readFile(scratchFile("ans"), after) && after == fuzzCase.answer,
          "the answer changed");
  require(check::testing::readFile(scratchFile("out"), after) && after == fuzzCase.output,
          "the output changed");
  for (const std::string& name : left) unlink((feedback + "/" + name).c_str());
  return 0;
}
