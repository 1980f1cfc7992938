// For tests that run the checker under strace: a fixture that skips each test, with
// the reason, where strace is missing (tools/ensure-deps installs it with the other
// packages the tests need) or cannot trace here (no ptrace permission, as in some
// containers); and the calls of a trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace check::testing {

/// Why strace cannot trace a program here, or empty when it can; found once.
inline const std::string& straceUnusable() {
  static const std::string reason = [] {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
      return std::string(
          "strace is missing (Debian package strace; tools/ensure-deps installs it)");
    if (std::system("strace -f -qq -o /dev/null -- true >/dev/null 2>&1") != 0)
      return std::string("strace cannot trace here (no ptrace permission?)");
    return std::string();
  }();
  return reason;
}

class StraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!straceUnusable().empty()) GTEST_SKIP() << straceUnusable();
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
