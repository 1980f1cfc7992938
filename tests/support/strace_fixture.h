// For tests that run the checker under strace: a fixture that skips each test, with
// the reason, where strace is missing (tools/ensure-deps installs it with the other
// packages the tests need) or cannot trace here (no ptrace permission, as in some
// containers); the calls of a trace, and the injection that fails one of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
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

// Which call of its kind (counting from 1, as strace's injection counts) is the first
// call `name` that `matches`, from the `from`-th call of the trace on; 0 when none.
// `at` is set to that call's place in the trace.
inline int numberOfCall(const std::vector<TracedCall>& calls, const std::string& name,
                        const std::function<bool(const TracedCall&)>& matches, std::size_t from,
                        std::size_t& at) {
  int number = 0;
  for (std::size_t index = 0; index < calls.size(); ++index) {
    if (calls[index].name != name) continue;
    ++number;
    if (index >= from && matches(calls[index])) {
      at = index;
      return number;
    }
  }
  return 0;
}

inline bool opens(const TracedCall& call, const std::string& path) {
  return call.arguments.find("\"" + path + "\"") != std::string::npos;
}
inline bool onDescriptor(const TracedCall& call, long descriptor) {
  return std::atol(call.arguments.c_str()) == descriptor;
}

// The injection that fails the call `name` on the file `path`: its open (openat), or,
// for the other calls, the first one on the descriptor that open gave.
inline std::string injectionOn(const std::vector<TracedCall>& calls, const std::string& path,
                               const std::string& name, const std::string& error) {
  std::size_t openAt = 0;
  const int openNumber = numberOfCall(
      calls, "openat", [&](const TracedCall& call) { return opens(call, path); }, 0, openAt);
  if (openNumber == 0) return "";
  int number = openNumber;
  if (name != "openat") {
    std::size_t at = 0;
    long descriptor = calls[openAt].result;
    // A descriptor that landed on 0, 1 or 2 is moved above them at once.
    const std::size_t next = openAt + 1;
    if (next < calls.size() && calls[next].name == "fcntl" && onDescriptor(calls[next], descriptor))
      descriptor = calls[next].result;
    number = numberOfCall(
        calls, name, [&](const TracedCall& call) { return onDescriptor(call, descriptor); }, openAt,
        at);
    if (number == 0) return "";
  }
  return name + ":error=" + error + ":when=" + std::to_string(number);
}

}  // namespace check::testing
