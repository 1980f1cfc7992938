// Fuzz target: the readers on fuzzed files and fuzzed sequences of reading calls,
// under the ICPC protocol (the output under judgement, the answer the jury's) and as
// an input validator. Each case runs four times: with the streams' buffers refilled a
// few bytes at a time, with a refill of 64 bytes or more (where the bulk reads' block
// steps run and the buffer ends inside them), and with their own refill size; and
// once more with every run of numbers read one at a time (readInt, the order checked
// by hand). All must end alike (exit code, report), with a validator's exit code, one
// safe line of report at most, and nothing on standard output.
//
// The input: a byte of settings (the protocol, the small refill size), a byte giving
// how many calls follow, the calls (a byte each), then the file under judgement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "framework/check.h"
#include "fuzz/fuzz_harness.h"
#include "tests/support/refill_size.h"
#include "tests/support/reset_check.h"
#include "tests/support/runs_one_by_one.h"
#include "tests/support/test_files.h"

namespace check::fuzz {
namespace {

// The jury's answer under the ICPC protocol.
constexpr std::string_view juryAnswer = "7 YES 2.5\n";

bool setUpDone = false;

// The calls of the case under way, and whether the output (else the input) is read.
std::string_view calls;
bool readsOutput = true;
bool bulkRuns = true;  // runs of numbers by readInts and readReals, else one at a time

void setUp() {
  setUpHarness("readers_fuzzer");
  setUpDone = true;
  require(mkdir(scratchFile("feedback").c_str(), 0755) == 0, "cannot make a feedback directory");
  writeWhole(scratchFile("in"), "");
  writeWhole(scratchFile("ans"), juryAnswer);
}

// Runs the calls, then accepts with every value read, so that two runs that read
// differently end differently.
void runCalls() {
  Reader& judged = readsOutput ? output : input;
  Message values;
  const auto put = [&](const auto& value) { values.addAll(value, ","); };
  for (const char call : calls) {
    const auto code = static_cast<unsigned char>(call);
    // One call in eight reads the jury's answer, under the ICPC protocol.
    Reader& reader = readsOutput && code >= 0xE0 ? answer : judged;
    // Runs: 1 to 11 numbers.
    const std::int64_t count = 1 + code / 24;
    // Runs go into arrays of the target's own: a fault ends the check in the middle
    // of a run, and nothing may be left allocated then.
    static std::int64_t integers[12];
    static Decimal reals[12];
    const std::span<std::int64_t> run(integers, static_cast<std::size_t>(count));
    const auto ints = [&](std::string_view name, std::int64_t min, std::int64_t max,
                          RunOrder order) {
      if (bulkRuns) {
        reader.readInts(run, name, min, max, order);
      } else {
        testing::readIntsOneByOne(reader, run, name, min, max, order);
      }
      for (const std::int64_t value : run) put(value);
    };
    switch (code % 24) {
      case 0: put(reader.readInt("a", -5, 5)); break;
      case 1: put(reader.readInt("b")); break;
      case 2: put(reader.readReal("x")); break;
      case 3: put(reader.readReal("y", "-1", "1e3")); break;
      case 4: put(reader.readFixed("f", "0", "10", 2)); break;
      case 5: put(quoted(reader.readWord("w", 1, 4, makeCharSet("abYES")))); break;
      case 6: put(quoted(reader.readWord("v", 0, 30))); break;
      case 7: reader.expect("YES"); break;
      case 8: reader.expectAnyCase("no"); break;
      case 9: put(quoted(reader.readLine("l", 0, 6))); break;
      case 10: reader.space(); break;
      case 11: reader.newline(); break;
      case 12: reader.end(); break;
      case 13: put(reader.atEnd() ? 1 : 0); break;
      case 14: put(reader.atNewline() ? 1 : 0); break;
      case 15: reader.setWhitespace(Whitespace::strict); break;
      case 16: reader.setWhitespace(Whitespace::lenient); break;
      case 17: if (code & 0x20) reader.wrongValue("wrong ", quoted(calls)); break;
      case 18: put(reader.position().line); put(reader.position().column); break;
      case 19: put(quoted(reader.readLine("m", 0, 300))); break;
      case 20: ints("r", -5, 5, RunOrder::any); break;
      case 21: ints("s", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), RunOrder::distinct); break;
      case 22: ints("t", -1000000, 1000000, code & 0x20 ? RunOrder::increasing : RunOrder::nonDecreasing); break;
      default:
        if (code & 0x20) {
          ints("u", 1, count, RunOrder::permutation);
        } else if (bulkRuns) {
          const std::span<Decimal> realRun(reals, static_cast<std::size_t>(count));
          reader.readReals(realRun, "q", decimal("-1"), decimal("1e3"));
          for (const Decimal& value : realRun) put(value);
        } else {
          for (std::int64_t i = 0; i < count; ++i) {
            if (i > 0 && reader.whitespace() == Whitespace::strict) reader.space();
            put(reader.readReal("q", "-1", "1e3"));
          }
        }
        break;
    }
  }
  finishCheck(ResultOk, values);
}

struct Outcome {
  int exitCode = -1;
  std::string report;  // judgemessage.txt under the ICPC protocol, else standard error
  std::string standardOutput;
};

Outcome runOnce(const std::string& judged, std::size_t refillSize, bool bulk = true) {
  bulkRuns = bulk;
  writeWhole(scratchFile("judged"), judged);
  const std::string feedback = scratchFile("feedback");
  std::vector<std::string> arguments = {"readers"};
  if (readsOutput) arguments = {"readers", scratchFile("in"), scratchFile("ans"), feedback};

  const int freeBefore = lowestFreeDescriptor();
  const int descriptor = open(scratchFile("judged").c_str(), O_RDONLY | O_CLOEXEC);
  require(descriptor >= 0, "cannot open the judged file");
  takeOverStandardStreams(descriptor);
  testing::setRefillSize(refillSize);
  testing::resetCheck();
  const int exitCode =
      readsOutput
          ? runToItsEnd(arguments, [](int argc, char** argv) { runIcpcCheck(argc, argv, runCalls); })
          : runToItsEnd(arguments,
                        [](int argc, char** argv) { runInputValidator(argc, argv, runCalls); });
  testing::resetCheck();
  testing::setRefillSize(0);
  giveBackStandardStreams();
  require(lowestFreeDescriptor() == freeBefore, "a descriptor was left open");

  Outcome outcome;
  outcome.exitCode = exitCode;
  outcome.standardOutput = capturedOutput();
  if (readsOutput) {
    testing::readFile(feedback + "/judgemessage.txt", outcome.report);
    unlink((feedback + "/judgemessage.txt").c_str());
  } else {
    outcome.report = capturedError();
  }
  return outcome;
}

}  // namespace
}  // namespace check::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace check::fuzz;
  if (!setUpDone) setUp();
  if (size < 2) return 0;
  readsOutput = (data[0] & 1) == 0;
  const std::size_t smallRefill = 1 + (data[0] >> 1) % 7;
  const std::size_t callCount = std::min<std::size_t>(data[1] % 24, size - 2);
  calls = std::string_view(reinterpret_cast<const char*>(data) + 2, callCount);
  const std::string judged(reinterpret_cast<const char*>(data) + 2 + callCount,
                           size - 2 - callCount);

  const std::size_t blockRefill = 64 + (data[0] >> 4) * 5;
  const Outcome small = runOnce(judged, smallRefill);
  const Outcome block = runOnce(judged, blockRefill);
  const Outcome whole = runOnce(judged, 0);
  const Outcome single = runOnce(judged, 0, false);
  const auto describe = [&] {
    return "calls " + escaped(calls) + "\n  file " + escaped(judged) + "\n  refill " +
           std::to_string(smallRefill) + ": exit " + std::to_string(small.exitCode) + ", " +
           escaped(small.report) + "\n  whole: exit " + std::to_string(whole.exitCode) + ", " +
           escaped(whole.report) + "\n  refill " + std::to_string(blockRefill) + ": exit " +
           std::to_string(block.exitCode) + ", " + escaped(block.report) +
           "\n  one at a time: exit " + std::to_string(single.exitCode) + ", " +
           escaped(single.report) + "\n";
  };
  require(whole.exitCode == 42 || whole.exitCode == 43 || whole.exitCode == 5,
          "not a validator's exit code", describe());
  require(small.exitCode == whole.exitCode && small.report == whole.report,
          "the refill size changed the verdict", describe());
  require(block.exitCode == whole.exitCode && block.report == whole.report,
          "the block steps' refill size changed the verdict", describe());
  require(single.exitCode == whole.exitCode && single.report == whole.report,
          "runs read in bulk and one at a time differ", describe());
  require(whole.report.empty() || safeLine(whole.report), "the report is not one safe line",
          describe());
  require(whole.standardOutput.empty(), "standard output was written", describe());
  return 0;
}
