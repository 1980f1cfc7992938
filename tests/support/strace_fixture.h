// For tests that run the checker under strace: a fixture that installs strace when
// it is missing and this process may install it, and skips each test, with the
// reason, when strace is not there; and the calls of a trace.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace check::testing {

inline bool haveStrace() { return std::system("command -v strace >/dev/null 2>&1") == 0; }

class StraceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (haveStrace() || geteuid() != 0) return;
    (void)std::system(
        "(apt-get install -y -qq strace || (apt-get update -qq && apt-get install -y -qq strace))"
        " >/dev/null 2>&1");
  }

  void SetUp() override {
    if (!haveStrace())
      GTEST_SKIP() << "strace is missing and could not be installed (Debian package strace)";
  }
};

struct TracedCall {
  std::string name;
  std::string arguments;
  long result;
};

// The calls in an strace log written with -f: "pid name(arguments) = result".
inline std::vector<TracedCall> parseTrace(const std::string& log) {
  static const std::regex line(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?).*$)");
  std::vector<TracedCall> calls;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::smatch match;
    const std::string text = log.substr(start, end - start);
    if (std::regex_match(text, match, line)) {
      calls.push_back({match[1], match[2], match[3] == "?" ? 0 : std::stol(match[3])});
    }
    start = end + 1;
  }
  return calls;
}

}  // namespace check::testing
