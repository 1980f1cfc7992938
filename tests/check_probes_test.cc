// What a file that cannot be opened gives, and what a failed check leaves behind.
//
// A file that is not there is missing: the output gives PE, the input and answer are
// empty under the classic protocol and fail the check under the ICPC protocol. In the
// output's place, a directory or a file the checker may not read is missing too.
// Every other failure to open a file fails the check: an answer that cannot be read is
// never taken as empty. And a failed check leaves no verdict behind: a result file the
// check had emptied or created is left empty, one it never reached keeps its contents,
// and under the ICPC protocol no score.txt is left and judgemessage.txt holds only the
// failure's line, or nothing.
//
// The faults are made by the system where it can make them (odd files, resource
// limits, system call failures injected with strace) and again through a driver whose
// written files fail at will (tests/support/file_faults.h), so that they also run
// where strace cannot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/strace_fixture.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// ---------------------------------------------------------------------------------
// Running the checkers.

// Runs `command` in `scratch`. Standard error is captured through a pipe rather than a
// file, so that a file-size limit set for the check does not cut it.
ProgramRun run(const ScratchDirectory& scratch, const std::vector<std::string>& command,
               const std::function<void()>& inChild = {}) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  ProgramRun result = runProgram({command.front(), command, scratch.path(), [&] {
                                    alarm(60);
                                    dup2(ends[1], STDERR_FILENO);
                                    if (inChild) inChild();
                                  }});
  close(ends[1]);
  char buffer[4096];
  ssize_t count;
  while ((count = read(ends[0], buffer, sizeof buffer)) > 0)
    result.standardError.append(buffer, static_cast<std::size_t>(count));
  close(ends[0]);
  return result;
}

// Runs the checker itself on in, out, ans and, when it is not empty, a result file.
std::vector<std::string> checkCommand(const std::string& input, const std::string& output,
                                      const std::string& answer, const std::string& result = "") {
  std::vector<std::string> command = {CHECK_PROGRAM, input, output, answer};
  if (!result.empty()) command.push_back(result);
  return command;
}

// The driver under the classic protocol, or the ICPC one, with `fault` on its
// written files (none, or <name>:limit=N, :full, :close, :denied), and the protocol's
// parameters. Its body finishes the check as the input file asks: "<result number>
// <comment>".
std::vector<std::string> driverCommand(bool icpc, const std::string& fault,
                                       const std::vector<std::string>& parameters) {
  std::vector<std::string> command = {icpc ? FAULT_DRIVER_ICPC : FAULT_DRIVER, fault};
  command.insert(command.end(), parameters.begin(), parameters.end());
  return command;
}

// The ICPC check of the output "out" (standard input) against in and ans, feedback to
// the directory "feedback".
std::vector<std::string> icpcCommand(const std::string& fault, const std::string& input = "in",
                                     const std::string& answer = "ans") {
  return driverCommand(true, fault, {input, answer, "feedback"});
}

std::function<void()> outputOnStandardInput(const ScratchDirectory& scratch) {
  const std::string path = scratch.file("out");
  return [path] {
    const int output = open(path.c_str(), O_RDONLY);
    if (output < 0 || dup2(output, STDIN_FILENO) < 0) _exit(126);
    close(output);
  };
}

// A file's bytes, "(none)" when it is not there, or "(not a regular file)" (a FIFO
// left there is never opened).
std::string contentsOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return "(not a regular file)";
  std::string bytes;
  return readFile(path, bytes) ? bytes : "(none)";
}

std::function<void()> withFileSizeLimit(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
}

const std::string failedLine = "ОШИБКА ";
std::string openFailureLine(const std::string& name) {
  return failedLine + "Ошибка открытия файла " + name + " \r\n";
}
std::string missingOutputLine(const std::string& name) {
  return "PE Неверный формат вывода Отсутствует файл " + name + " \r\n";
}
std::string resultFailureLine(const std::string& name) {
  return failedLine + "Невозможно создать файл с результатом проверки " + name + " \r\n";
}
// A failed check's line under the ICPC protocol, in judgemessage.txt or, where that
// could not be written, on standard error.
std::string icpcFailedLine(const std::string& comment) { return "judge error: " + comment + "\n"; }
// judgemessage.txt of a check failed on the feedback directory "feedback".
const std::string feedbackFailureMessage =
    icpcFailedLine("cannot write to the feedback directory feedback");

// Command-line prefix that runs the rest as the unprivileged user nobody; empty when
// this process is unprivileged already; nothing when it cannot be arranged.
std::optional<std::vector<std::string>> asNobody() {
  if (geteuid() != 0) return std::vector<std::string>{};
  if (access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  return std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                  "--clear-groups", "--"};
}

std::vector<std::string> behind(const std::vector<std::string>& wrapper,
                                const std::vector<std::string>& command) {
  std::vector<std::string> whole = wrapper;
  whole.insert(whole.end(), command.begin(), command.end());
  return whole;
}

// ---------------------------------------------------------------------------------
// Files that cannot be opened, by what they are.

void makeNothing(const std::string&) {}
void makeUnreadable(const std::string& path) {
  writeFile(path, "1");
  chmod(path.c_str(), 0);
}
void makeDirectory(const std::string& path) { mkdir(path.c_str(), 0755); }
void makeLoopOfLinks(const std::string& path) {
  symlink((path + "-other").c_str(), path.c_str());
  symlink(path.c_str(), (path + "-other").c_str());
}
void makeSocket(const std::string& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(socket);
  // Readable by anyone, so that opening it fails for what it is (ENXIO).
  chmod(path.c_str(), 0666);
}

// What a file in a role gives.
enum class Gives { Empty, MissingOutput, FailedOpen, MissingJuryFile };

struct OddFileCase {
  const char* name;
  const char* path;  // in the scratch directory, which also holds the file "plain"
  void (*make)(const std::string& path);
  Gives classicInputOrAnswer;
  Gives classicOutput;
  Gives icpcInputOrAnswer;
  const char* icpcCause;  // how the ICPC protocol's comment ends: why it cannot be opened
};

void PrintTo(const OddFileCase& c, std::ostream* stream) { *stream << c.name; }
std::string oddFileCaseName(const ::testing::TestParamInfo<OddFileCase>& info) {
  return info.param.name;
}

class CheckOpenFailures : public ::testing::TestWithParam<OddFileCase> {
 protected:
  void SetUp() override {
    wrapper = asNobody();
    if (!wrapper) GTEST_SKIP() << "runs as root and setpriv is not installed (util-linux)";
    // Readable by nobody, but for the odd file.
    ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
    writeFile(scratch.file("plain"), "0");
    writeFile(scratch.file("empty"), "");
    ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0777), 0);
    ASSERT_EQ(chmod(scratch.file("feedback").c_str(), 0777), 0);
    GetParam().make(scratch.file(GetParam().path));
  }

  ScratchDirectory scratch;
  std::optional<std::vector<std::string>> wrapper;
};

// The classic checker with the odd file as the input, the output or the answer, the
// other two empty (which accepts); run as nobody, so that a file of mode 000 is one
// the checker may not read.
TEST_P(CheckOpenFailures, ClassicByRole) {
  const OddFileCase& c = GetParam();
  for (const int role : {0, 1, 2}) {
    std::vector<std::string> files = {"empty", "empty", "empty"};
    files[static_cast<std::size_t>(role)] = c.path;
    const Gives gives = role == 1 ? c.classicOutput : c.classicInputOrAnswer;
    const ProgramRun result =
        run(scratch, behind(*wrapper, checkCommand(files[0], files[1], files[2])));
    SCOPED_TRACE(std::string("as the ") + (role == 0 ? "input" : role == 1 ? "output" : "answer"));
    EXPECT_EQ(result.signal, 0);
    switch (gives) {
      case Gives::Empty:
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardError, "ok  \r\n");
        break;
      case Gives::MissingOutput:
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.standardError, missingOutputLine(c.path));
        break;
      default:
        EXPECT_EQ(result.exitCode, 5);
        EXPECT_EQ(result.standardError, openFailureLine(c.path));
    }
  }
}

// Under the ICPC protocol an input or answer that cannot be opened, missing included,
// fails the check; judgemessage.txt holds only the failure's line (standard error,
// no terminal, nothing), and an earlier run's feedback is gone.
TEST_P(CheckOpenFailures, IcpcByRole) {
  const OddFileCase& c = GetParam();
  writeFile(scratch.file("out"), "");
  for (const int role : {0, 1}) {
    SCOPED_TRACE(role == 0 ? "as the input" : "as the answer");
    writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
    writeFile(scratch.file("feedback/score.txt"), "99\n");
    const std::string input = role == 0 ? c.path : "plain";
    const std::string answer = role == 1 ? c.path : "empty";
    const ProgramRun result = run(scratch, behind(*wrapper, icpcCommand("none", input, answer)),
                                  outputOnStandardInput(scratch));
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 5);
    const std::string line = std::string("judge error: cannot open the ") +
                             (role == 0 ? "input" : "answer") + " file " + c.path + c.icpcCause +
                             "\n";
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(contentsOf(scratch.file("feedback/judgemessage.txt")), line);
    EXPECT_EQ(contentsOf(scratch.file("feedback/score.txt")), "(none)");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckOpenFailures,
    ::testing::Values(OddFileCase{"NoSuchFile", "none", makeNothing, Gives::Empty,
                                  Gives::MissingOutput, Gives::MissingJuryFile, ": no such file"},
                      OddFileCase{"BelowAPlainFile", "plain/x", makeNothing, Gives::Empty,
                                  Gives::MissingOutput, Gives::MissingJuryFile, ": no such file"},
                      OddFileCase{"Unreadable", "locked", makeUnreadable, Gives::FailedOpen,
                                  Gives::MissingOutput, Gives::FailedOpen, ": permission denied"},
                      OddFileCase{"Directory", "dir", makeDirectory, Gives::FailedOpen,
                                  Gives::MissingOutput, Gives::FailedOpen, ": a directory"},
                      OddFileCase{"LoopOfLinks", "loop", makeLoopOfLinks, Gives::FailedOpen,
                                  Gives::FailedOpen, Gives::FailedOpen, ""},
                      OddFileCase{"Socket", "socket", makeSocket, Gives::FailedOpen,
                                  Gives::FailedOpen, Gives::FailedOpen, ""}),
    oddFileCaseName);

// ---------------------------------------------------------------------------------
// System calls that fail, injected with strace.

class CheckInjected : public StraceTest {
 protected:
  void SetUp() override {
    StraceTest::SetUp();
    if (IsSkipped()) return;
    // A tracer may be refused (a container without ptrace): then nothing can be injected.
    const ProgramRun probe = run(scratch, {"/usr/bin/env", "strace", "-qq", "-o", "/dev/null", "-e",
                                           "inject=getpid:error=EPERM", "--", "/bin/true"});
    if (probe.exitCode != 0) GTEST_SKIP() << "strace cannot trace here: " << probe.standardError;
  }

  // Runs `command` under strace, tracing the calls in `traced` and making `inject`
  // (an strace injection, or empty) happen. The trace is left in `log`.
  // With `onlyPath`, strace traces and counts (for `when=`) only the calls on that file,
  // so that no call of the runtime's before it can shift the count.
  ProgramRun traced(const std::vector<std::string>& command, const std::string& inject,
                    std::string& log, const std::function<void()>& inChild = {},
                    const std::string& onlyPath = {}) {
    // LeakSanitizer cannot run under a tracer; nothing else about the check changes.
    std::vector<std::string> whole = {"/usr/bin/env",
                                      "ASAN_OPTIONS=detect_leaks=0",
                                      "strace",
                                      "-f",
                                      "-qq",
                                      "-s",
                                      "256",
                                      "-o",
                                      scratch.file("trace"),
                                      "-e",
                                      "trace=openat,newfstatat,fcntl,read,write,close,faccessat2,"
                                      "unlinkat"};
    if (!inject.empty()) {
      whole.push_back("-e");
      whole.push_back("inject=" + inject);
    }
    if (!onlyPath.empty()) {
      whole.push_back("-P");
      whole.push_back(onlyPath);
    }
    whole.push_back("--");
    whole.insert(whole.end(), command.begin(), command.end());
    ProgramRun result = run(scratch, whole, inChild);
    log = contentsOf(scratch.file("trace"));
    // strace says where a relative -P path leads, on the same standard error.
    const std::string resolved = "strace: Requested path ";
    if (result.standardError.starts_with(resolved))
      result.standardError.erase(0, result.standardError.find('\n') + 1);
    return result;
  }

  // The files of a wrong answer ("2" for "1"), and the check that writes its verdict
  // to the result file "res".
  std::vector<std::string> wrongAnswerCheck() {
    writeFile(scratch.file("in"), "");
    writeFile(scratch.file("out"), "2");
    writeFile(scratch.file("ans"), "1");
    return checkCommand("in", "out", "ans", "res");
  }

  ScratchDirectory scratch;
};

struct InjectedOpenCase {
  const char* file;
  const char* call;
  const char* error;
};

void PrintTo(const InjectedOpenCase& c, std::ostream* stream) {
  *stream << c.file << " " << c.call << " " << c.error;
}

class CheckInjectedOpen : public CheckInjected,
                          public ::testing::WithParamInterface<InjectedOpenCase> {};

std::string injectedOpenCaseName(const ::testing::TestParamInfo<InjectedOpenCase>& info) {
  return std::string(info.param.file) + "_" + info.param.call + "_" + info.param.error;
}

// Any failure of an open or fstat but non-existence fails the check, for the output as
// for the input and the answer: the answer (here "1", which an empty output does not
// match) is never taken as empty, and the judge's fault is never the contestant's PE.
TEST_P(CheckInjectedOpen, FailsTheCheck) {
  const InjectedOpenCase& c = GetParam();
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("out"), "");
  writeFile(scratch.file("ans"), "1");
  const std::vector<std::string> command = checkCommand("in", "out", "ans");
  std::string log;
  traced(command, "", log);
  const std::string injection = injectionOn(parseTrace(log), c.file, c.call, c.error);
  ASSERT_NE(injection, "") << log;

  const ProgramRun result = traced(command, injection, log);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5) << injection;
  EXPECT_EQ(result.standardError, openFailureLine(c.file)) << injection;
}

std::vector<InjectedOpenCase> injectedOpenCases() {
  std::vector<InjectedOpenCase> cases;
  for (const char* call : {"openat", "newfstatat"}) {
    for (const char* error : {"EMFILE", "ENFILE", "ENOMEM", "EIO"}) {
      cases.push_back({"ans", call, error});
    }
  }
  cases.push_back({"in", "openat", "EMFILE"});
  cases.push_back({"out", "openat", "EMFILE"});
  cases.push_back({"out", "newfstatat", "EIO"});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Calls, CheckInjectedOpen, ::testing::ValuesIn(injectedOpenCases()),
                         injectedOpenCaseName);

// A signal that interrupts any call is no failure: every second open, fstat, read and
// write of the check is interrupted (EINTR) and the verdict is the same.
TEST_F(CheckInjected, InterruptedCallsAreRetried) {
  const std::vector<std::string> command = wrongAnswerCheck();
  std::string log;
  const ProgramRun plain = traced(command, "", log);
  ASSERT_EQ(plain.exitCode, 0);
  const std::string verdict = contentsOf(scratch.file("res"));
  ASSERT_NE(verdict, "(none)");
  ASSERT_EQ(unlink(scratch.file("res").c_str()), 0);

  // Counted from the check's own first call, past the dynamic loader's.
  const std::vector<TracedCall> calls = parseTrace(log);
  std::size_t start = 0;
  ASSERT_NE(
      numberOfCall(
          calls, "openat", [](const TracedCall& call) { return opens(call, "in"); }, 0, start),
      0)
      << log;
  for (const char* name : {"openat", "newfstatat", "read", "write"}) {
    std::size_t at = 0;
    const int first = numberOfCall(
        calls, name, [](const TracedCall&) { return true; }, start, at);
    ASSERT_NE(first, 0) << name;
    const ProgramRun interrupted = traced(
        command, std::string(name) + ":error=EINTR:when=" + std::to_string(first) + "+2", log);
    EXPECT_EQ(interrupted.signal, 0) << name;
    EXPECT_EQ(interrupted.exitCode, 0) << name << "\n" << interrupted.standardError;
    EXPECT_EQ(contentsOf(scratch.file("res")), verdict) << name;
    unlink(scratch.file("res").c_str());
  }
}

// ---------------------------------------------------------------------------------
// Descriptor limits.

// Whether the dynamic loader could not start the checker (a dynamically linked
// build under a low descriptor limit): then the check itself never ran.
bool loaderFailed(const ProgramRun& run) {
  return run.exitCode == 127 &&
         run.standardError.find("error while loading shared libraries") != std::string::npos;
}

std::function<void()> withDescriptorLimit(rlim_t count, bool closeInput) {
  return [count, closeInput] {
    if (closeInput) close(STDIN_FILENO);
    const rlimit limit{count, count};
    setrlimit(RLIMIT_NOFILE, &limit);
  };
}

// With no descriptor to spare (ulimit -n 3) nothing can be opened: the judge's fault,
// a failed check, never the contestant's PE; the result file keeps its contents.
TEST(CheckDescriptorLimits, NoDescriptorToSpareFailsTheCheck) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "1");
  writeFile(scratch.file("res"), "earlier");
  const ProgramRun result =
      run(scratch, checkCommand("in", "out", "ans", "res"), withDescriptorLimit(3, false));
  if (loaderFailed(result))
    GTEST_SKIP() << "the dynamically linked checker cannot be loaded with 3 descriptors; the "
                    "static release build runs this test";
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, openFailureLine("in"));
  EXPECT_EQ(contentsOf(scratch.file("res")), "earlier");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECK_INSTRUMENTED 1
#endif
#endif

// With descriptor 0 closed, each file first lands on it and is then moved above 2,
// which a low limit forbids. At every limit the check either delivers its verdict or
// fails, leaving the result file as it was (the injected case below fails exactly
// the result file's move).
TEST(CheckDescriptorLimits, ResultFileIsEmptiedOnlyOnceItCanBeKept) {
#ifdef CHECK_INSTRUMENTED
  GTEST_SKIP() << "the AddressSanitizer runtime does not start under low descriptor limits with "
                  "descriptor 0 closed (it retries a failing dup for ever); the release build "
                  "runs this test";
#endif
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("out"), "2");
  writeFile(scratch.file("ans"), "1");
  ASSERT_EQ(run(scratch, checkCommand("in", "out", "ans", "res")).exitCode, 0);
  const std::string verdict = contentsOf(scratch.file("res"));
  for (rlim_t limit = 3; limit <= 8; ++limit) {
    SCOPED_TRACE("descriptor limit " + std::to_string(limit));
    writeFile(scratch.file("res"), "earlier");
    const ProgramRun result =
        run(scratch, checkCommand("in", "out", "ans", "res"), withDescriptorLimit(limit, true));
    if (loaderFailed(result)) continue;
    EXPECT_EQ(result.signal, 0);
    if (result.exitCode == 0) {
      EXPECT_EQ(contentsOf(scratch.file("res")), verdict);
      continue;
    }
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(contentsOf(scratch.file("res")), "earlier");
  }
}

// ---------------------------------------------------------------------------------
// A failed check leaves no verdict behind: the classic result file.

// How a written file is made to fail: by the system (a file-size limit, /dev/full,
// strace), or by the driver whose written files fail at will.
enum class Way { System, Seam };

std::string wayName(const ::testing::TestParamInfo<Way>& info) {
  return info.param == Way::System ? "System" : "Seam";
}

class CheckFailedResultFile : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override {
    writeFile(scratch.file("in"), "1 wrong");
    writeFile(scratch.file("out"), "2");
    writeFile(scratch.file("ans"), "1");
  }

  std::vector<std::string> command(const std::string& fault, const std::string& result = "res") {
    if (GetParam() == Way::System) return checkCommand("in", "out", "ans", result);
    return driverCommand(false, fault, {"in", "out", "ans", result});
  }

  // The verdict's result file, written without any fault.
  std::string verdict() {
    EXPECT_EQ(run(scratch, command("none")).exitCode, 0);
    return contentsOf(scratch.file("res"));
  }

  ScratchDirectory scratch;
};

// A result file cut at any byte by a file-size limit is left empty, an earlier result
// file included; at the verdict's full length it is written.
TEST_P(CheckFailedResultFile, CutAtEveryByteLeavesItEmpty) {
  const std::string full = verdict();
  ASSERT_GT(full.size(), 20u);
  for (std::size_t limit = 0; limit <= full.size(); ++limit) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    writeFile(scratch.file("res"), std::string(200, 'e'));
    const std::string fault = "res:limit=" + std::to_string(limit);
    const ProgramRun result = GetParam() == Way::System
                                  ? run(scratch, command(fault), withFileSizeLimit(limit))
                                  : run(scratch, command(fault));
    EXPECT_EQ(result.signal, 0);
    if (limit == full.size()) {
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(contentsOf(scratch.file("res")), full);
      continue;
    }
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.standardError, resultFailureLine("res"));
    EXPECT_EQ(contentsOf(scratch.file("res")), "");
  }
}

// A device that takes no byte fails the check: /dev/full itself, or a regular file
// whose every write fails, which is left empty.
TEST_P(CheckFailedResultFile, FullDeviceFailsTheCheck) {
  writeFile(scratch.file("res"), "earlier");
  const std::string path = GetParam() == Way::System ? "/dev/full" : "res";
  const ProgramRun result = run(scratch, command("res:full", path));
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, resultFailureLine(path));
  EXPECT_EQ(contentsOf(scratch.file("res")), GetParam() == Way::System ? "earlier" : "");
}

// Through the driver, a close that fails after the whole verdict was written leaves
// the result file empty (strace makes the same fault in CheckInjected below).
TEST(CheckFailedResultFileSeam, FailedCloseLeavesItEmpty) {
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "1 wrong");
  writeFile(scratch.file("res"), "earlier");
  const ProgramRun result =
      run(scratch, driverCommand(false, "res:close", {"in", "in", "in", "res"}));
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, resultFailureLine("res"));
  EXPECT_EQ(contentsOf(scratch.file("res")), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, CheckFailedResultFile, ::testing::Values(Way::System, Way::Seam),
                         wayName);

// The result file's write or close failing, injected: the check fails and the file,
// an earlier one included, is left empty.
TEST_F(CheckInjected, FailedWriteOrCloseLeavesTheResultFileEmpty) {
  const std::vector<std::string> command = wrongAnswerCheck();
  for (const auto& [call, error] :
       {std::pair{"write", "ENOSPC"}, std::pair{"write", "EIO"}, std::pair{"close", "EIO"}}) {
    SCOPED_TRACE(std::string(call) + " " + error);
    writeFile(scratch.file("res"), "earlier");
    std::string log;
    traced(command, "", log);
    const std::string injection = injectionOn(parseTrace(log), "res", call, error);
    ASSERT_NE(injection, "") << log;
    writeFile(scratch.file("res"), "earlier");
    const ProgramRun result = traced(command, injection, log);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 5) << injection;
    EXPECT_EQ(result.standardError, resultFailureLine("res"));
    EXPECT_EQ(contentsOf(scratch.file("res")), "") << injection;
  }
}

// With descriptor 0 closed the result file lands on it; when it cannot be moved above
// 2 (no descriptor to spare), the check fails before the file was emptied: an
// earlier result file keeps its contents.
TEST_F(CheckInjected, ResultFileThatCannotBeKeptOpenIsLeftAsItWas) {
  const std::vector<std::string> command = wrongAnswerCheck();
  writeFile(scratch.file("res"), "earlier");
  const std::function<void()> closeInput = [] { close(STDIN_FILENO); };
  std::string log;
  traced(command, "", log, closeInput);
  const std::vector<TracedCall> calls = parseTrace(log);
  std::size_t openAt = 0;
  ASSERT_NE(
      numberOfCall(
          calls, "openat", [](const TracedCall& call) { return opens(call, "res"); }, 0, openAt),
      0)
      << log;
  ASSERT_EQ(calls[openAt].result, 0) << log;
  std::size_t at = 0;
  const int move = numberOfCall(
      calls, "fcntl", [](const TracedCall& call) { return onDescriptor(call, 0); }, openAt, at);
  ASSERT_NE(move, 0) << log;

  writeFile(scratch.file("res"), "earlier");
  const ProgramRun result =
      traced(command, "fcntl:error=EMFILE:when=" + std::to_string(move), log, closeInput);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, resultFailureLine("res"));
  EXPECT_EQ(contentsOf(scratch.file("res")), "earlier");
}

// ---------------------------------------------------------------------------------
// A failed check leaves no verdict behind: the ICPC feedback files.

class FeedbackFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(scratch.file("out"), "");
    writeFile(scratch.file("ans"), "");
    ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  }

  // Runs the ICPC check with `input` asking for its verdict, the feedback directory
  // holding an earlier run's files.
  ProgramRun check(const std::string& input, const std::string& fault,
                   const std::function<void()>& inChild = {}) {
    writeFile(scratch.file("in"), input);
    writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
    writeFile(scratch.file("feedback/score.txt"), "99\n");
    const std::function<void()> output = outputOnStandardInput(scratch);
    return run(scratch, icpcCommand(fault), [&] {
      output();
      if (inChild) inChild();
    });
  }

  std::string judgeMessage() const { return contentsOf(scratch.file("feedback/judgemessage.txt")); }
  std::string score() const { return contentsOf(scratch.file("feedback/score.txt")); }

  ScratchDirectory scratch;
};

class CheckFailedFeedback : public FeedbackFixture, public ::testing::WithParamInterface<Way> {};

// judgemessage.txt cut at any byte fails the check: no score.txt is left, and
// judgemessage.txt holds the failure's line where that fits, else nothing.
TEST_P(CheckFailedFeedback, JudgeMessageCutAtEveryByte) {
  // A partial grade of 7: judgemessage.txt, then score.txt.
  const std::string input = "13 " + std::string(60, 'c');
  ProgramRun result = check(input, "none");
  ASSERT_EQ(result.exitCode, 42);
  const std::string message = judgeMessage();
  ASSERT_EQ(score(), "7\n");
  ASSERT_GT(message.size(), feedbackFailureMessage.size());
  for (std::size_t limit = 0; limit <= message.size(); ++limit) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    const std::string fault = "judgemessage.txt:limit=" + std::to_string(limit);
    result = GetParam() == Way::System ? check(input, fault, withFileSizeLimit(limit))
                                       : check(input, fault);
    EXPECT_EQ(result.signal, 0);
    if (limit == message.size()) {
      EXPECT_EQ(result.exitCode, 42);
      EXPECT_EQ(judgeMessage(), message);
      EXPECT_EQ(score(), "7\n");
      continue;
    }
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(judgeMessage(),
              limit >= feedbackFailureMessage.size() ? feedbackFailureMessage : "(none)");
    EXPECT_EQ(score(), "(none)");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, CheckFailedFeedback, ::testing::Values(Way::System, Way::Seam),
                         wayName);

struct FeedbackFaultCase {
  const char* name;
  const char* fault;
  const char* input;  // the verdict the body asks for
  const char*
      judgeMessage;  // what judgemessage.txt holds afterwards: the failure's line, or "(none)"
  // The line on standard error before the feedback failure's: that of a check that had
  // failed already, its first cause. The failure's own line follows it there when
  // judgemessage.txt could not take it.
  const char* earlierLine = "";
};

void PrintTo(const FeedbackFaultCase& c, std::ostream* stream) { *stream << c.name; }
std::string feedbackFaultCaseName(const ::testing::TestParamInfo<FeedbackFaultCase>& info) {
  return info.param.name;
}

class CheckFeedbackFaults : public FeedbackFixture,
                            public ::testing::WithParamInterface<FeedbackFaultCase> {};

// Through the driver: any failure of a feedback file, for any verdict, fails the
// check with no score.txt and judgemessage.txt holding only the failure's line, or
// nothing when that too cannot be written, the line then on standard error.
TEST_P(CheckFeedbackFaults, FailTheCheckLeavingNoVerdict) {
  const FeedbackFaultCase& c = GetParam();
  const ProgramRun result = check(c.input, c.fault);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  const bool failureWritten = std::string(c.judgeMessage) == "failure";
  EXPECT_EQ(result.standardError, c.earlierLine + (failureWritten ? "" : feedbackFailureMessage));
  EXPECT_EQ(judgeMessage(), failureWritten ? feedbackFailureMessage : c.judgeMessage);
  EXPECT_EQ(score(), "(none)");
}

INSTANTIATE_TEST_SUITE_P(
    Seam, CheckFeedbackFaults,
    ::testing::Values(
        FeedbackFaultCase{"WrongAnswerMessageFull", "judgemessage.txt:full", "1 wrong", "(none)"},
        FeedbackFaultCase{"WrongAnswerMessageClose", "judgemessage.txt:close", "1 wrong", "(none)"},
        FeedbackFaultCase{"WrongAnswerMessageDenied", "judgemessage.txt:denied", "1 wrong",
                          "(none)"},
        FeedbackFaultCase{"FailedCheckMessageFull", "judgemessage.txt:full", "5 failed", "(none)",
                          "judge error: failed\n"},
        FeedbackFaultCase{"GradeScoreFull", "score.txt:full", "13 graded", "failure"},
        FeedbackFaultCase{"GradeScoreCut", "score.txt:limit=1", "13 graded", "failure"},
        FeedbackFaultCase{"GradeScoreClose", "score.txt:close", "13 graded", "failure"},
        FeedbackFaultCase{"GradeScoreDenied", "score.txt:denied", "13 graded", "failure"}),
    feedbackFaultCaseName);

// The same faults made by strace, once each: the failure's line is then written.
TEST_F(CheckInjected, FailedFeedbackWriteOrCloseLeavesOnlyTheFailure) {
  writeFile(scratch.file("out"), "");
  writeFile(scratch.file("ans"), "");
  writeFile(scratch.file("in"), "13 graded");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  const std::vector<std::string> command = icpcCommand("none");
  for (const auto& [file, call, error] :
       {std::tuple{"judgemessage.txt", "write", "ENOSPC"},
        std::tuple{"judgemessage.txt", "close", "EIO"}, std::tuple{"score.txt", "write", "EIO"},
        std::tuple{"score.txt", "close", "EIO"}}) {
    SCOPED_TRACE(std::string(file) + " " + call + " " + error);
    std::string log;
    ASSERT_EQ(traced(command, "", log, outputOnStandardInput(scratch)).exitCode, 42);
    ASSERT_NE(injectionOn(parseTrace(log), file, call, error), "") << log;
    // The feedback file is opened once: its first such call is the one to fail.
    const std::string injection = std::string(call) + ":error=" + error + ":when=1";
    const ProgramRun result = traced(command, injection, log, outputOnStandardInput(scratch),
                                     scratch.file(std::string("feedback/") + file));
    EXPECT_NE(log.find("(INJECTED)"), std::string::npos) << log;
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 5) << injection;
    EXPECT_EQ(contentsOf(scratch.file("feedback/judgemessage.txt")), feedbackFailureMessage);
    EXPECT_EQ(contentsOf(scratch.file("feedback/score.txt")), "(none)");
  }
}

// ---------------------------------------------------------------------------------
// The feedback directory under faults: a failed check never stands beside an earlier
// verdict, and an interrupted call is no failure.

struct FeedbackCallCase {
  const char* name;
  const char* injection;  // an strace injection
  const char* onlyPath;   // counted on this file only (as the check names it), or ""
  int exitCode;
  const char* judgeMessage;  // "failure": the feedback failure's line; "(none)"; or the text
  const char* score;
  // Standard error: a line only where judgemessage.txt could not take it; "failure":
  // the feedback failure's line.
  const char* console;
};

void PrintTo(const FeedbackCallCase& c, std::ostream* stream) { *stream << c.name; }
std::string feedbackCallCaseName(const ::testing::TestParamInfo<FeedbackCallCase>& info) {
  return info.param.name;
}

class CheckInjectedFeedback : public CheckInjected,
                              public ::testing::WithParamInterface<FeedbackCallCase> {};

// A wrong answer under the ICPC protocol, the directory holding an earlier run's
// judgemessage.txt and score.txt, one call failing or interrupted.
TEST_P(CheckInjectedFeedback, GivesItsVerdict) {
  const FeedbackCallCase& c = GetParam();
  writeFile(scratch.file("in"), "1 wrong");
  writeFile(scratch.file("out"), "");
  writeFile(scratch.file("ans"), "");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
  writeFile(scratch.file("feedback/score.txt"), "99\n");
  std::string log;
  const ProgramRun result =
      traced(icpcCommand("none"), c.injection, log, outputOnStandardInput(scratch), c.onlyPath);
  EXPECT_NE(log.find("(INJECTED)"), std::string::npos) << log;
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, c.exitCode) << log;
  EXPECT_EQ(result.standardError,
            std::string(c.console) == "failure" ? feedbackFailureMessage : c.console);
  EXPECT_EQ(contentsOf(scratch.file("feedback/judgemessage.txt")),
            std::string(c.judgeMessage) == "failure" ? feedbackFailureMessage : c.judgeMessage);
  EXPECT_EQ(contentsOf(scratch.file("feedback/score.txt")), c.score);
}

const char* const wrongAnswerMessage = "wrong answer: wrong\n";

INSTANTIATE_TEST_SUITE_P(
    Calls, CheckInjectedFeedback,
    ::testing::Values(
        // A directory that cannot be opened or used has the earlier files removed by
        // path; no line can be written there.
        FeedbackCallCase{"DirectoryOpenFails", "openat:error=EIO:when=1", "feedback", 5, "(none)",
                         "(none)", "failure"},
        FeedbackCallCase{"DirectoryAccessFails", "faccessat2:error=EIO:when=1", "", 5, "(none)",
                         "(none)", "failure"},
        // One removal that fails keeps the directory for the failure's line.
        FeedbackCallCase{"FirstRemovalFails", "unlinkat:error=EIO:when=1", "", 5, "failure",
                         "(none)", ""},
        FeedbackCallCase{"SecondRemovalFails", "unlinkat:error=EIO:when=2", "", 5, "failure",
                         "(none)", ""},
        // A directory that refuses every removal keeps what was there: only the exit
        // code tells the verdict.
        FeedbackCallCase{"NoRemovalWorks", "unlinkat:error=EIO:when=1+", "", 5, "earlier", "99\n",
                         "failure"},
        FeedbackCallCase{"RemovalInterrupted", "unlinkat:error=EINTR:when=1", "", 43,
                         wrongAnswerMessage, "(none)", ""},
        FeedbackCallCase{"SecondRemovalInterrupted", "unlinkat:error=EINTR:when=2", "", 43,
                         wrongAnswerMessage, "(none)", ""},
        FeedbackCallCase{"AccessInterrupted", "faccessat2:error=EINTR:when=1", "", 43,
                         wrongAnswerMessage, "(none)", ""},
        // A close interrupted after the whole write is no failure; one that fails is.
        FeedbackCallCase{"MessageCloseInterrupted", "close:error=EINTR:when=1",
                         "feedback/judgemessage.txt", 43, wrongAnswerMessage, "(none)",
                         ""},
        FeedbackCallCase{"MessageCloseFails", "close:error=EIO:when=1", "feedback/judgemessage.txt",
                         5, "failure", "(none)", ""},
        // A read error on standard input names it, as the jury's files are named.
        FeedbackCallCase{"StandardInputReadFails", "read:error=EIO:when=1", "out", 5,
                         "judge error: cannot read the file (standard input)\n", "(none)", ""}),
    feedbackCallCaseName);

// A feedback directory named by the empty string names none: the files an unusable
// directory has removed by path are not looked for in the working directory.
TEST_F(FeedbackFixture, EmptyDirectoryNameRemovesNothing) {
  writeFile(scratch.file("in"), "1 wrong");
  writeFile(scratch.file("judgemessage.txt"), "mine");
  writeFile(scratch.file("score.txt"), "mine");
  const ProgramRun result =
      run(scratch, driverCommand(true, "none", {"in", "ans", ""}), outputOnStandardInput(scratch));
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, icpcFailedLine("cannot write to the feedback directory "));
  EXPECT_EQ(contentsOf(scratch.file("judgemessage.txt")), "mine");
  EXPECT_EQ(contentsOf(scratch.file("score.txt")), "mine");
}

// check-icpc (a static program, as a judge installs it) at each descriptor limit from
// 3, with an earlier run's feedback in the directory: the first cause is the one
// reported, its line in judgemessage.txt where a descriptor is left for it (else on
// standard error), and no earlier verdict survives.
TEST(CheckDescriptorLimits, IcpcReportsTheFirstCause) {
#ifdef CHECK_INSTRUMENTED
  GTEST_SKIP() << "the AddressSanitizer runtime needs descriptors of its own at start; the "
                  "release build runs this test";
#endif
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("out"), "2");
  writeFile(scratch.file("ans"), "1");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  const std::string feedbackFailure = feedbackFailureMessage;
  const std::string wrong = "wrong answer: token 1, output line 1: expected \"1\", found \"2\"\n";
  struct LimitCase {
    rlim_t limit;
    int exitCode;
    std::string console;
    std::string judgeMessage;
  };
  const std::vector<LimitCase> cases = {
      // No descriptor for the directory: its files are removed by path.
      {3, 5, feedbackFailure, "(none)"},
      // The directory takes the last one: the input cannot be opened, nor then the
      // feedback file.
      {4, 5, icpcFailedLine("cannot open the input file in") + feedbackFailure, "(none)"},
      // The input's second open (to measure it) fails; its streams closed, the
      // feedback is written.
      {5, 5, "", icpcFailedLine("cannot open the input file in")},
      {6, 5, "", icpcFailedLine("cannot open the answer file ans")},
      {7, 43, "", wrong},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE("descriptor limit " + std::to_string(c.limit));
    writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
    writeFile(scratch.file("feedback/score.txt"), "99\n");
    const std::function<void()> output = outputOnStandardInput(scratch);
    const std::function<void()> limit = withDescriptorLimit(c.limit, false);
    const ProgramRun result = run(scratch, {CHECK_ICPC_PROGRAM, "in", "ans", "feedback"}, [&] {
      output();
      // Only the three standard descriptors are open, whatever the runner inherited.
      close_range(STDERR_FILENO + 1, ~0U, 0);
      limit();
    });
    ASSERT_FALSE(loaderFailed(result)) << result.standardError;
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.standardError, c.console);
    EXPECT_EQ(contentsOf(scratch.file("feedback/judgemessage.txt")), c.judgeMessage);
    EXPECT_EQ(contentsOf(scratch.file("feedback/score.txt")), "(none)");
  }
}

// ---------------------------------------------------------------------------------
// Files planted in the feedback directory after the earlier feedback was removed,
// while the check reads its output: the feedback files are created new, so anything
// found in their place fails the check, and nothing there can block it.

void plantFifo(const std::string& path) { mkfifo(path.c_str(), 0666); }
void plantFile(const std::string& path) { writeFile(path, "planted"); }
void plantLink(const std::string& path) {
  symlink((path.substr(0, path.rfind('/')) + "/../target").c_str(), path.c_str());
}

struct PlantCase {
  const char* name;
  const char* input;  // the verdict the body asks for
  const char* file;   // planted in the feedback directory
  void (*plant)(const std::string& path);
};

void PrintTo(const PlantCase& c, std::ostream* stream) { *stream << c.name; }
std::string plantCaseName(const ::testing::TestParamInfo<PlantCase>& info) {
  return info.param.name;
}

class CheckPlantedFeedback : public FeedbackFixture,
                             public ::testing::WithParamInterface<PlantCase> {};

TEST_P(CheckPlantedFeedback, FailsTheCheck) {
  const PlantCase& c = GetParam();
  writeFile(scratch.file("in"), c.input);
  writeFile(scratch.file("target"), "target");
  writeFile(scratch.file("feedback/judgemessage.txt"), "earlier");
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  // Once the earlier feedback is gone, the check waits for its output: plant the file
  // then, and only then let the output end.
  std::thread planter([&] {
    const std::string earlier = scratch.file("feedback/judgemessage.txt");
    for (int wait = 0; wait < 1000 && access(earlier.c_str(), F_OK) == 0; ++wait) usleep(10000);
    c.plant(scratch.file(std::string("feedback/") + c.file));
    (void)!write(ends[1], "x", 1);
    close(ends[1]);
  });
  const ProgramRun result = run(scratch, icpcCommand("none"), [&] {
    dup2(ends[0], STDIN_FILENO);
    // A check that blocks ends here rather than at the runner's minute.
    alarm(10);
  });
  planter.join();
  close(ends[0]);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(judgeMessage(), feedbackFailureMessage);
  EXPECT_EQ(score(), "(none)");
  EXPECT_EQ(contentsOf(scratch.file("target")), "target");
}

INSTANTIATE_TEST_SUITE_P(
    Planted, CheckPlantedFeedback,
    ::testing::Values(PlantCase{"FifoAsTheMessage", "1 wrong", "judgemessage.txt", plantFifo},
                      PlantCase{"FileAsTheMessage", "1 wrong", "judgemessage.txt", plantFile},
                      PlantCase{"LinkAsTheMessage", "1 wrong", "judgemessage.txt", plantLink},
                      PlantCase{"FifoAsTheScore", "13 graded", "score.txt", plantFifo},
                      PlantCase{"FileAsTheScore", "13 graded", "score.txt", plantFile}),
    plantCaseName);

}  // namespace
}  // namespace check::testing
