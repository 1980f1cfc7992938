// What the checker does to the system, seen from outside: every system call that
// opens or changes a file or writes a byte, traced with strace; and every byte that a
// terminal receives when the files and names are built to attack it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/strace_fixture.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// ---------------------------------------------------------------------------------
// System calls.

using CheckSystemCalls = StraceTest;

// The path in an open call's arguments, and whether its flags ask for any writing.
struct OpenCall {
  std::string path;
  bool writes;
  std::string flags;
};

std::optional<OpenCall> asOpen(const TracedCall& call) {
  static const std::regex openat(R"re(^[^,]+, "((?:[^"\\]|\\.)*)", ([A-Z_|]+).*$)re");
  static const std::regex open(R"re(^"((?:[^"\\]|\\.)*)", ([A-Z_|]+).*$)re");
  std::smatch match;
  if (call.name == "openat" || call.name == "openat2") {
    if (!std::regex_match(call.arguments, match, openat))
      return OpenCall{call.arguments, true, "?"};
  } else if (call.name == "open") {
    if (!std::regex_match(call.arguments, match, open)) return OpenCall{call.arguments, true, "?"};
  } else if (call.name == "creat") {
    return OpenCall{call.arguments, true, "creat"};
  } else {
    return std::nullopt;
  }
  const std::string flags = match[2];
  const bool writes =
      flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos ||
      flags.find("O_CREAT") != std::string::npos || flags.find("O_TRUNC") != std::string::npos ||
      flags.find("O_APPEND") != std::string::npos;
  return OpenCall{match[1], writes, flags};
}

// Calls that change the file system, whatever their arguments.
const std::set<std::string> changingCalls = {
    "unlink",      "unlinkat",     "rename",       "renameat",  "renameat2", "mkdir",
    "mkdirat",     "rmdir",        "link",         "linkat",    "symlink",   "symlinkat",
    "chmod",       "fchmod",       "fchmodat",     "chown",     "fchown",    "lchown",
    "fchownat",    "truncate",     "ftruncate",    "mknod",     "mknodat",   "utime",
    "utimes",      "utimensat",    "futimesat",    "setxattr",  "lsetxattr", "fsetxattr",
    "removexattr", "lremovexattr", "fremovexattr", "fallocate", "mount",     "umount2"};
const std::set<std::string> writingCalls = {"write",    "writev",   "pwrite64", "pwritev",
                                            "pwritev2", "sendfile", "splice",   "copy_file_range",
                                            "sendto",   "sendmsg"};
const std::set<std::string> readingCalls = {"read", "readv", "pread64", "preadv", "preadv2"};

int firstArgument(const std::string& arguments) { return std::atoi(arguments.c_str()); }

// Whether the checker may open `path`: a file it was given, or one of the files that
// the dynamic loader (and, in instrumented builds, the sanitizers' runtime) reads.
bool isNamedOrSystemFile(const std::string& path, const std::vector<std::string>& parameters) {
  for (const std::string& parameter : parameters) {
    if (path == parameter) return true;
  }
  for (const char* prefix : {"/etc/ld.so.cache", "/lib/", "/lib64/", "/usr/lib/", "/proc/self/maps",
                             "/proc/self/cmdline", "/proc/self/environ"}) {
    if (path.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

struct TraceCase {
  const char* name;
  std::vector<std::string> parameters;
  const char* resultFile;  // the one file that may be opened for writing, or nullptr
};

void PrintTo(const TraceCase& c, std::ostream* stream) { *stream << c.name; }
std::string traceCaseName(const ::testing::TestParamInfo<TraceCase>& info) {
  return info.param.name;
}

class CheckTracedCalls : public CheckSystemCalls,
                         public ::testing::WithParamInterface<TraceCase> {};

// Nothing is opened but the files named and the system's libraries; the input, output
// and answer are only ever opened for reading; the result file is the only file opened
// for writing, created or emptied, and the only one written
// besides the console; nothing else in the file system changes; standard input is
// never read and standard output never written.
TEST_P(CheckTracedCalls, OpensForWritingOnlyTheResultFile) {
  const TraceCase& c = GetParam();
  ScratchDirectory scratch;
  const std::map<std::string, std::string> files = {
      {"in", "1 2\n"}, {"out", "3\n"}, {"ans", "3\n"}, {"wrong", "4\n"}};
  for (const auto& [name, bytes] : files) writeFile(scratch.file(name), bytes);
  // LeakSanitizer cannot run under a tracer; nothing else about the check changes.
  std::vector<std::string> arguments = {"env",
                                        "ASAN_OPTIONS=detect_leaks=0",
                                        "strace",
                                        "-f",
                                        "-qq",
                                        "-s",
                                        "4096",
                                        "-o",
                                        scratch.file("trace"),
                                        "-e",
                                        "trace=%file,%desc",
                                        "--",
                                        CHECK_PROGRAM};
  arguments.insert(arguments.end(), c.parameters.begin(), c.parameters.end());
  const ProgramRun run = runProgram({"/usr/bin/env", arguments, scratch.path(), {}});
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.standardOutput, "");
  std::string log;
  ASSERT_TRUE(readFile(scratch.file("trace"), log));
  const std::vector<TracedCall> calls = parseTrace(log);
  ASSERT_FALSE(calls.empty()) << log;
  ASSERT_EQ(calls.front().name, "execve") << log;

  std::set<long> resultDescriptors;
  int writingOpens = 0;
  for (const TracedCall& call : calls) {
    if (const auto open = asOpen(call)) {
      EXPECT_TRUE(isNamedOrSystemFile(open->path, c.parameters)) << "opened " << open->path;
      if (!open->writes) continue;
      ++writingOpens;
      ASSERT_NE(c.resultFile, nullptr)
          << "opened for writing: " << call.name << "(" << call.arguments << ")";
      EXPECT_EQ(open->path, c.resultFile) << call.arguments;
      for (const char* flag : {"O_WRONLY", "O_CREAT"}) {
        EXPECT_NE(open->flags.find(flag), std::string::npos) << call.arguments;
      }
      if (call.result >= 0) resultDescriptors.insert(call.result);
    }
    // The result file is emptied by its descriptor, once that is safely above 2.
    const bool emptiesResultFile = call.name == "ftruncate" &&
                                   resultDescriptors.count(firstArgument(call.arguments)) != 0 &&
                                   call.arguments.ends_with(", 0");
    EXPECT_TRUE(changingCalls.count(call.name) == 0 || emptiesResultFile)
        << call.name << "(" << call.arguments << ")";
    if (writingCalls.count(call.name) != 0) {
      const int descriptor = firstArgument(call.arguments);
      EXPECT_TRUE(descriptor == 2 || resultDescriptors.count(descriptor) != 0)
          << call.name << "(" << call.arguments << ")";
    }
    if (readingCalls.count(call.name) != 0) {
      EXPECT_NE(firstArgument(call.arguments), 0) << call.name;
    }
    // The result file's descriptor may be reused once it is closed.
    if (call.name == "close") resultDescriptors.erase(firstArgument(call.arguments));
  }
  EXPECT_LE(writingOpens, 1);
  for (const auto& [name, bytes] : files) {
    std::string after;
    EXPECT_TRUE(readFile(scratch.file(name), after) && after == bytes) << name << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Traced, CheckTracedCalls,
    ::testing::Values(
        TraceCase{"AcceptedToResultFile", {"in", "out", "ans", "res"}, "res"},
        TraceCase{"WrongToResultFile", {"in", "wrong", "ans", "res"}, "res"},
        TraceCase{"MissingOutputToResultFile", {"in", "missing", "ans", "res"}, "res"},
        TraceCase{"WrongToConsole", {"in", "wrong", "ans"}, nullptr},
        TraceCase{"ReadErrorWithResultFileNamed", {"in", "out", "/proc/self/mem", "res"}, nullptr},
        TraceCase{"ResultFileInMissingDirectory", {"in", "out", "ans", "none/res"}, "none/res"},
        TraceCase{"UsageFailure", {"in", "out"}, nullptr}),
    traceCaseName);

// ---------------------------------------------------------------------------------
// The terminal.

// Runs the checker with standard error on a pseudo-terminal in raw mode (so that
// nothing is translated on the way) and returns every byte the terminal received.
std::string runOnTerminal(const ScratchDirectory& scratch, const std::string& program,
                          const std::vector<std::string>& parameters, int& exitCode) {
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), parameters.begin(), parameters.end());
  const ProgramRun run = runProgram({.program = CHECK_PROGRAM,
                                     .arguments = arguments,
                                     .workingDirectory = scratch.path(),
                                     .inChild = [] { alarm(60); },
                                     .onTerminal = true});
  exitCode = run.exitCode;
  return run.standardError;
}

// Every control byte in `bytes` but carriage return and line feed, as a readable list.
std::string controlBytes(std::string_view bytes) {
  std::string found;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value < 0x20 && byte != '\r' && byte != '\n') || value == 0x7F)
      found += std::to_string(value) + " ";
  }
  return found;
}

struct TerminalCase {
  const char* name;
  std::string program;                  // argument zero
  std::vector<std::string> parameters;  // in the scratch directory holding in, ans, mem
  std::string colour;                   // the verdict's colour sequence
  std::string verdict;
  int exitCode;
};

void PrintTo(const TerminalCase& c, std::ostream* stream) { *stream << c.name; }
std::string terminalCaseName(const ::testing::TestParamInfo<TerminalCase>& info) {
  return info.param.name;
}

class CheckTerminal : public ::testing::TestWithParam<TerminalCase> {};

std::string allBytes(unsigned char from, unsigned char to) {
  std::string bytes;
  for (unsigned value = from; value <= to; ++value) {
    if (value != '/' && value != 0) bytes += static_cast<char>(value);
  }
  return bytes;
}

// Names and contents that hold every byte a terminal might act on reach it as text:
// it receives the verdict's colour, the normal colour, and a failed check's one bell,
// and no other control byte.
TEST_P(CheckTerminal, ReceivesOnlyTheVerdictColourAndGlyphs) {
  const TerminalCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "a");
  writeFile(scratch.file("escape"), "\x1b]0;title\x07");
  int exitCode = -1;
  const std::string bytes = runOnTerminal(scratch, c.program, c.parameters, exitCode);
  EXPECT_EQ(exitCode, c.exitCode);
  const std::string bell = c.exitCode == 5 ? "\a" : "";
  const std::string head = c.colour + c.verdict + bell + "\x1b[39m ";
  ASSERT_EQ(bytes.substr(0, head.size()), head);
  const std::string line = bytes.substr(head.size());
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(controlBytes(line), "") << line;
  std::size_t lineEnds = 0;
  for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at + 2))
    ++lineEnds;
  // A single parameter is a usage failure, whose text has a line end of its own.
  EXPECT_EQ(lineEnds, c.parameters.size() == 1 ? 2u : 1u) << "the report's own line ends only";
  EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Hostile, CheckTerminal,
                         ::testing::Values(TerminalCase{"LowBytesInTheOutputName",
                                                        "check",
                                                        {"in", allBytes(1, 0x7F), "ans"},
                                                        "\x1b[91m",
                                                        "PE Неверный формат вывода",
                                                        2},
                                           TerminalCase{"HighBytesInTheOutputName",
                                                        "check",
                                                        {"in", allBytes(0x80, 0xFF), "ans"},
                                                        "\x1b[91m",
                                                        "PE Неверный формат вывода",
                                                        2},
                                           TerminalCase{"EscapeSequenceInTheOutput",
                                                        "check",
                                                        {"in", "escape", "ans"},
                                                        "\x1b[91m",
                                                        "WA Неверный ответ",
                                                        1},
                                           TerminalCase{
                                               "FailedCheckNamingControlBytes",
                                               "check",
                                               {"in", "escape", "/proc/self/mem", "\x1b[2J\x07"},
                                               "\x1b[91m",
                                               "ОШИБКА",
                                               5},
                                           TerminalCase{"UsageFailureWithControlBytesInTheName",
                                                        "\x1b[2J\x9b"
                                                        "31m\x07",
                                                        {"x"},
                                                        "\x1b[91m",
                                                        "ОШИБКА",
                                                        5}),
                         terminalCaseName);

}  // namespace
}  // namespace check::testing
