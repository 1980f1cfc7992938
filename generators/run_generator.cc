#include "generators/run_generator.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decimals/digits.h"
#include "framework/controls.h"
#include "generators/arguments.h"
#include "generators/generator_fault.h"
#include "generators/random.h"
#include "generators/test_output.h"
#include "platform/files.h"
#include "platform/large_memory.h"
#include "platform/platform.h"
#include "platform/process.h"

namespace check {

Writer test("a generator's test is written only while runGenerator runs its body",
            "a generator's test is written only while runGenerator runs its body");

namespace {

// The program's name in a fault's line.
std::string_view generatorName = "generator";

// The test as written so far: blocks of `testBlockSize` bytes, the last one filled to
// `lastBlockSize`. Blocks, not one growing array, so that no byte is copied twice
// however long the test; large pages, so that touching them takes one fault in 2 MiB.
constexpr std::size_t testBlockSize = platform::largePageSize;
std::vector<char*> testBlocks;
std::size_t lastBlockSize = testBlockSize;

void keepTestBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (lastBlockSize == testBlockSize) {
      char* block = platform::takeLargeBlock(testBlockSize);
      if (block == nullptr) generatorFault("no memory left to keep the test in");
      testBlocks.push_back(block);
      lastBlockSize = 0;
    }
    const std::size_t part = bytes.size() < testBlockSize - lastBlockSize ? bytes.size() : testBlockSize - lastBlockSize;
    std::memcpy(testBlocks.back() + lastBlockSize, bytes.data(), part);
    lastBlockSize += part;
    bytes.remove_prefix(part);
  }
}

void writeKeptTest() {
  for (std::size_t i = 0; i < testBlocks.size(); ++i) {
    const std::size_t size = i + 1 == testBlocks.size() ? lastBlockSize : testBlockSize;
    std::size_t written = 0;
    const platform::WriteFailure failure = platform::writeCounting(1, {testBlocks[i], size}, written);
    if (failure == platform::WriteFailure::BrokenPipe) {
      generatorFault("cannot write the test to standard output: its reader has gone (a closed pipe)");
    }
    if (failure != platform::WriteFailure::None) {
      generatorFault("cannot write the test to standard output: ", std::strerror(errno));
    }
  }
}

// Gives the kept test's blocks back: before the process ends, which leaves no block
// behind whichever way it ends.
void releaseKeptTest() {
  for (char* block : testBlocks) platform::releaseLargeBlock(block, testBlockSize);
  testBlocks.clear();
  lastBlockSize = testBlockSize;
}

}  // namespace

void generatorFault(std::string_view message) {
  Controls::abandon(test);
  releaseKeptTest();
  std::string line(generatorName);
  line.append(": ").append(message).append("\n");
  (void)platform::writeAll(2, line);
  platform::exitProcess(1);
}

FaultText& FaultText::addSigned(std::int64_t value) {
  if (value < 0) text_.push_back('-');
  return addUnsigned(magnitudeOf(value));
}

FaultText& FaultText::addUnsigned(std::uint64_t value) {
  char digits[20];
  text_.append(digits, static_cast<std::size_t>(writeDigits(value, digits)));
  return *this;
}

FixedText fixed(double value, int digits) {
  if (!std::isfinite(value)) generatorFault("fixed: the value is no finite number");
  if (digits < 0 || digits > 30) generatorFault("fixed: ", digits, " digits after the point is not in [0, 30]");
  FixedText text;
  const std::to_chars_result result =
      std::to_chars(text.bytes, text.bytes + sizeof text.bytes, value, std::chars_format::fixed, digits);
  text.size = static_cast<std::size_t>(result.ptr - text.bytes);
  return text;
}

void runGenerator(int argc, char** argv, GeneratorBody body) {
  if (argc > 0 && argv[0] != nullptr) {
    const std::string_view path = argv[0];
    const std::size_t slash = path.rfind('/');
    generatorName = slash == std::string_view::npos ? path : path.substr(slash + 1);
  }
  // A closed pipe is a write that fails with EPIPE, reported, not a silent signal.
  platform::ignoreBrokenPipes();
  setGeneratorArguments(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
  rng.setSeed(argumentsSeed());
  Controls::attach(test, {keepTestBytes, nullptr});
  body();
  refuseUnaskedArguments();
  test.flush();
  writeKeptTest();
  releaseKeptTest();
  platform::exitProcess(0);
}

}  // namespace check
