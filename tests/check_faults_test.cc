// The built checker under the faults and hostile inputs a judge meets: read-only and
// foreign files, pipes, huge and sparse files, absurd paths and parameters, and
// standard descriptors that are closed or broken. Every case must end in its verdict,
// with the right exit code and result file, no signal and nothing on standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// Runs the checker with `parameters` in `scratch`, behind `wrapper` (a program and
// its arguments that end by running the checker) when one is given. A check that
// hangs is ended by an alarm, which shows as a signal.
ProgramRun runCheck(const ScratchDirectory& scratch, const std::vector<std::string>& parameters,
                    const std::function<void()>& inChild = {},
                    const std::vector<std::string>& wrapper = {}, unsigned timeLimitSeconds = 60) {
  std::vector<std::string> arguments = wrapper;
  arguments.push_back(CHECK_PROGRAM);
  arguments.insert(arguments.end(), parameters.begin(), parameters.end());
  const std::string program = arguments.front();
  return runProgram({program, arguments, scratch.path(), [&inChild, timeLimitSeconds] {
                       alarm(timeLimitSeconds);
                       if (inChild) inChild();
                     }});
}

std::string resultFile(int number, std::string_view description, std::string_view comment) {
  return resultFileBytes(number, toCp866(description), toCp866(comment));
}

const std::string okResult = resultFile(0, "ok", "");
const std::string wrongResult = resultFile(1, "WA Неверный ответ", "2 вместо 1");
const std::string okLine = "ok  \r\n";
const std::string wrongLine = "WA Неверный ответ 2 вместо 1 \r\n";

std::string resultFailure(const std::string& path) {
  return "ОШИБКА Невозможно создать файл с результатом проверки " + path + " \r\n";
}

// The console of a check failed for a result file whose name fills the comment: the
// console line keeps a space and the comment's first 254 bytes.
std::string longResultFailure(const std::string& path) {
  const std::string text = "Невозможно создать файл с результатом проверки ";
  return "ОШИБКА " + text + path.substr(0, 254 - toCp866(text).size());
}

// The console of a check failed for a file that cannot be opened, its name cut as
// the console line cuts it.
std::string openFailure(const std::string& path) {
  const std::string text = "Ошибка открытия файла ";
  const std::size_t room = 254 - toCp866(text).size();
  return "ОШИБКА " + text + path.substr(0, room) + (path.size() < room ? " \r\n" : "");
}

// The result file's bytes, or "(none)" when there is none.
std::string resultAt(const std::string& path) {
  std::string bytes;
  return readFile(path, bytes) ? bytes : "(none)";
}

void expectClean(const ProgramRun& run) {
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.standardOutput, "");
}

// ---------------------------------------------------------------------------------
// Read-only files, the way sandboxing judges run checkers.

// Command-line prefix that runs the rest as the unprivileged user nobody; empty when
// this process is unprivileged already; nothing when it cannot be arranged.
std::optional<std::vector<std::string>> asNobody() {
  if (geteuid() != 0) return std::vector<std::string>{};
  if (access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  return std::vector<std::string>{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                  "--clear-groups", "--"};
}

constexpr uid_t nobody = 65534;

// The one-byte fixtures: the input "1", the output `output` and the answer "1".
void placeFixtures(const ScratchDirectory& scratch, const char* output) {
  writeFile(scratch.file("in"), "1");
  writeFile(scratch.file("out"), output);
  writeFile(scratch.file("ans"), "1");
}

// No report landed in the fixtures, whatever descriptor numbers they took.
void expectFixturesUnwritten(const ScratchDirectory& scratch) {
  for (const char* name : {"in", "out", "ans"}) {
    std::string bytes;
    EXPECT_TRUE(readFile(scratch.file(name), bytes) && bytes.size() == 1) << name << " was written";
  }
}

// The fixtures, readable by everyone, in a scratch directory that everyone may enter.
void placeFilesForEveryone(const ScratchDirectory& scratch, const char* output) {
  ASSERT_EQ(chmod(scratch.path().c_str(), 0755), 0);
  placeFixtures(scratch, output);
  for (const char* name : {"in", "out", "ans"})
    ASSERT_EQ(chmod(scratch.file(name).c_str(), 0644), 0);
}

TEST(CheckReadOnlyFiles, FilesOfAnotherOwnerAtMode0644AsAnUnprivilegedUser) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files another owner and drop to nobody";
  const auto wrapper = asNobody();
  if (!wrapper) GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
  ScratchDirectory scratch;
  placeFilesForEveryone(scratch, "2");
  ASSERT_EQ(mkdir(scratch.file("results").c_str(), 0755), 0);
  ASSERT_EQ(chown(scratch.file("results").c_str(), nobody, nobody), 0);

  ProgramRun run = runCheck(scratch, {"in", "out", "ans", "results/res"}, {}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(resultAt(scratch.file("results/res")), wrongResult);

  run = runCheck(scratch, {"in", "out", "ans"}, {}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardError, wrongLine);
}

TEST(CheckReadOnlyFiles, ResultFileInADirectoryWithoutWritePermission) {
  const auto wrapper = asNobody();
  if (!wrapper)
    GTEST_SKIP() << "runs as root and setpriv is not installed (Debian package util-linux)";
  ScratchDirectory scratch;
  placeFilesForEveryone(scratch, "1");
  // Owned by this process and closed to writing: as nobody, or as an unprivileged
  // owner that has taken its own write permission away.
  ASSERT_EQ(mkdir(scratch.file("locked").c_str(), 0555), 0);
  ASSERT_EQ(chmod(scratch.file("locked").c_str(), 0555), 0);

  const ProgramRun run = runCheck(scratch, {"in", "out", "ans", "locked/res"}, {}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, resultFailure("locked/res"));
  EXPECT_EQ(resultAt(scratch.file("locked/res")), "(none)");
}

// Why bubblewrap cannot make a read-only mount here, or nothing when it can.
std::optional<std::string> readOnlyMountUnavailable() {
  if (access("/usr/bin/bwrap", X_OK) != 0)
    return "bubblewrap is not installed (Debian package bubblewrap)";
  const ProgramRun probe =
      runProgram({"/usr/bin/bwrap",
                  {"bwrap", "--bind", "/", "/", "--ro-bind", "/", "/mnt", "--", "/bin/true"},
                  "",
                  {}});
  if (probe.exitCode != 0)
    return "bubblewrap cannot make a mount namespace here: " + probe.standardError;
  return std::nullopt;
}

TEST(CheckReadOnlyFiles, FilesOnAReadOnlyMount) {
  if (const auto reason = readOnlyMountUnavailable()) GTEST_SKIP() << *reason;
  ScratchDirectory scratch;
  const std::string data = scratch.file("data");
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  writeFile(data + "/in", "1");
  writeFile(data + "/out", "2");
  writeFile(data + "/ans", "1");
  const std::vector<std::string> readOnly = {"/usr/bin/bwrap", "--bind", "/",     "/",
                                             "--ro-bind",      data,     data,    "--dev",
                                             "/dev",           "--proc", "/proc", "--"};

  ProgramRun run =
      runCheck(scratch, {data + "/in", data + "/out", data + "/ans", "res"}, {}, readOnly);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(resultAt(scratch.file("res")), wrongResult);

  // The same mount is no place for the result file.
  run =
      runCheck(scratch, {data + "/in", data + "/out", data + "/ans", data + "/res"}, {}, readOnly);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, resultFailure(data + "/res"));
  EXPECT_EQ(resultAt(data + "/res"), "(none)");
}

// ---------------------------------------------------------------------------------
// Files that are not plain files.

TEST(CheckOddFiles, DirectoryAsTheInputOrTheResultFile) {
  ScratchDirectory scratch;
  ASSERT_EQ(mkdir(scratch.file("dir").c_str(), 0755), 0);
  writeFile(scratch.file("out"), "1");
  writeFile(scratch.file("ans"), "1");

  ProgramRun run = runCheck(scratch, {"dir", "out", "ans"});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, openFailure("dir"));

  run = runCheck(scratch, {"out", "out", "ans", "dir"});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, resultFailure("dir"));
}

// A FIFO fed by another process, as a judge may stream a solution's output: opened,
// measured without blocking, and read to the writer's end.
TEST(CheckOddFiles, FifoAsTheOutputFedByAnotherProcess) {
  ScratchDirectory scratch;
  const std::string fifo = scratch.file("out");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Past one buffer; the answer's line ends are blanks, which it may have and the
  // output may not.
  std::string output;
  std::string answer;
  for (int number = 0; number < 100000; ++number) {
    output += std::to_string(number);
    answer += std::to_string(number) + "\n";
  }
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), answer);

  const pid_t writer = fork();
  if (writer == 0) {
    alarm(60);
    const int descriptor = open(fifo.c_str(), O_WRONLY);
    std::string_view rest = output;
    while (descriptor >= 0 && !rest.empty()) {
      const ssize_t count = write(descriptor, rest.data(), rest.size());
      if (count <= 0) _exit(1);
      rest.remove_prefix(static_cast<std::size_t>(count));
    }
    _exit(descriptor >= 0 ? 0 : 1);
  }
  const ProgramRun run = runCheck(scratch, {"in", "out", "ans", "res"});
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(resultAt(scratch.file("res")), okResult);
}

// A file of `size` bytes that is all hole but for `tail` at its very end.
void makeSparseFile(const std::string& path, off_t size, std::string_view tail) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(ftruncate(descriptor, size), 0);
  const off_t at = size - static_cast<off_t>(tail.size());
  ASSERT_EQ(pwrite(descriptor, tail.data(), tail.size(), at), static_cast<ssize_t>(tail.size()));
  close(descriptor);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHECK_INSTRUMENTED 1
#endif
#endif

// Sizes past 4 GiB must not wrap: both files are read to their last byte, where they
// differ or agree, holding no more memory than a small file needs.
TEST(CheckOddFiles, SparseFilesPast4GiBAreReadWholeInConstantMemory) {
#ifdef CHECK_INSTRUMENTED
  GTEST_SKIP() << "reading 16 GiB in the unoptimised AddressSanitizer build takes minutes; "
                  "the release build runs this test";
#endif
  ScratchDirectory scratch;
  const off_t size = (off_t{4} << 30) + 4096 + 3;
  makeSparseFile(scratch.file("out-same"), size, "42");
  makeSparseFile(scratch.file("out-other"), size, "41");
  makeSparseFile(scratch.file("ans"), size, "42");
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("small-out"), "42");
  writeFile(scratch.file("small-ans"), "42");

  const ProgramRun small = runCheck(scratch, {"in", "small-out", "small-ans"});
  // The two big checks run side by side: each reads 8 GiB.
  auto same = std::async(std::launch::async, [&] {
    return runCheck(scratch, {"in", "out-same", "ans"}, {}, {}, 1200);
  });
  auto other = std::async(std::launch::async, [&] {
    return runCheck(scratch, {"in", "out-other", "ans", "res"}, {}, {}, 1200);
  });
  const ProgramRun accepted = same.get();
  const ProgramRun wrong = other.get();

  expectClean(accepted);
  EXPECT_EQ(accepted.exitCode, 0);
  EXPECT_EQ(accepted.standardError, okLine);
  expectClean(wrong);
  EXPECT_EQ(wrong.exitCode, 0);
  EXPECT_EQ(resultAt(scratch.file("res")), resultFile(1, "WA Неверный ответ", "1 вместо 2"));
  for (const ProgramRun* big : {&accepted, &wrong}) {
    EXPECT_LT(big->maxResidentKiB, small.maxResidentKiB + 4096) << "a big file was held in memory";
  }
}

// A file-size limit, such as judges set on what they run, below the result file's
// size: the result file cannot be written, which fails the check; no signal ends it.
TEST(CheckOddFiles, ResultFilePastTheFileSizeLimit) {
  ScratchDirectory scratch;
  placeFixtures(scratch, "2");
  const ProgramRun run = runCheck(scratch, {"in", "out", "ans", "res"}, [] {
    const rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
  });
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  // The captured console is a file too, held to the same limit.
  const std::string console = resultFailure("res");
  EXPECT_FALSE(run.standardError.empty());
  EXPECT_EQ(run.standardError, console.substr(0, run.standardError.size()));
}

// ---------------------------------------------------------------------------------
// Paths and parameters past every limit.

// A path longer than the system's limit that would name `name` in the scratch
// directory if it were cut or walked piece by piece.
std::string pathPastTheSystemLimit(const std::string& name) {
  std::string path;
  while (path.size() <= 4200) path += "./";
  return path + name;
}

TEST(CheckLimits, PathsLongerThanTheSystemLimit) {
  ScratchDirectory scratch;
  placeFixtures(scratch, "1");

  // No file can be opened by such a name: the check fails, naming its first bytes.
  for (const char* name : {"out", "in", "ans"}) {
    std::vector<std::string> files = {"in", "out", "ans"};
    const std::string longPath = pathPastTheSystemLimit(name);
    for (std::string& file : files) {
      if (file == name) file = longPath;
    }
    ProgramRun run = runCheck(scratch, files);
    expectClean(run);
    EXPECT_EQ(run.exitCode, 5) << name;
    EXPECT_EQ(run.standardError, openFailure(longPath)) << name;
  }

  // The result file cannot be created.
  const std::string longResult = pathPastTheSystemLimit("res");
  ProgramRun run = runCheck(scratch, {"in", "out", "ans", longResult});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, longResultFailure(longResult));
  EXPECT_EQ(resultAt(scratch.file("res")), "(none)");
}

TEST(CheckLimits, ParameterOf100000Bytes) {
  ScratchDirectory scratch;
  placeFixtures(scratch, "1");
  const std::string huge(100000, 'h');

  ProgramRun run = runCheck(scratch, {"in", huge, "ans"});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, openFailure(huge));

  run = runCheck(scratch, {"in", "out", "ans", huge});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, longResultFailure(huge));

  // As the program's own path, in the usage text, which keeps its first 255 bytes.
  run = runProgram({CHECK_PROGRAM, {huge, "in"}, scratch.path(), {}});
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  const std::string intro =
      "Тестирующая программа должна вызываться со следующими параметрами:\r\n";
  EXPECT_EQ(run.standardError, "ОШИБКА " + intro + huge.substr(0, 254 - toCp866(intro).size()));
}

// ---------------------------------------------------------------------------------
// Standard descriptors closed or broken.

struct DescriptorCase {
  const char* name;
  std::function<void()> inChild;
  bool consoleVisible;  // standard error still reaches the test
  bool standardInputClosed = false;
};

void closeStandardError() { close(STDERR_FILENO); }
void closeInputAndOutput() {
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
}
void closeAllThree() {
  closeInputAndOutput();
  closeStandardError();
}
// Standard error is a pipe whose reader has gone: every write to it fails with EPIPE,
// and SIGPIPE unless the checker guards against it.
void standardErrorToABrokenPipe() {
  int ends[2];
  if (pipe(ends) != 0) _exit(126);
  close(ends[0]);
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);
  signal(SIGPIPE, SIG_DFL);
}

void PrintTo(const DescriptorCase& c, std::ostream* stream) { *stream << c.name; }

std::string descriptorCaseName(const ::testing::TestParamInfo<DescriptorCase>& info) {
  return info.param.name;
}

class CheckStandardDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

// Whatever happened to the console, the exit code and the result file are right, and
// no report lands in a file that took a standard descriptor's number.
TEST_P(CheckStandardDescriptors, VerdictStandsWhateverTheConsole) {
  const DescriptorCase& c = GetParam();
  const bool errorVisible = c.consoleVisible;
  ScratchDirectory scratch;
  placeFixtures(scratch, "2");
  writeFile(scratch.file("earlier"), "earlier");

  ProgramRun run = runCheck(scratch, {"in", "out", "ans", "res"}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardError, "");
  EXPECT_EQ(resultAt(scratch.file("res")), wrongResult);

  run = runCheck(scratch, {"in", "out", "ans"}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardError, errorVisible ? wrongLine : "");

  // A failed check reports only on the console, which is gone: the exit code carries
  // it, and a result file already there keeps its contents.
  run = runCheck(scratch, {"in", "out", "/proc/self/mem", "earlier"}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError,
            errorVisible ? "ОШИБКА Ошибка чтения файла (/proc/self/mem) \r\n" : "");
  EXPECT_EQ(resultAt(scratch.file("earlier")), "earlier");

  run = runCheck(scratch, {"in", "out", "ans", "no/such/res"}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 5);
  expectFixturesUnwritten(scratch);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckStandardDescriptors,
    ::testing::Values(DescriptorCase{"StandardErrorClosed", closeStandardError, false},
                      DescriptorCase{"StandardErrorBrokenPipe", standardErrorToABrokenPipe, false},
                      DescriptorCase{"InputAndOutputClosed", closeInputAndOutput, true},
                      DescriptorCase{"AllThreeClosed", closeAllThree, false}),
    descriptorCaseName);

// ---------------------------------------------------------------------------------
// The same faults under the ICPC output-validator protocol.

// Runs the character comparison as an ICPC validator in `scratch`: `parameters` after
// the program's path, standard input from `output` (a file in `scratch`), behind
// `wrapper` when one is given.
ProgramRun runValidator(const ScratchDirectory& scratch, const std::vector<std::string>& parameters,
                        const std::vector<std::string>& wrapper = {},
                        const std::function<void()>& inChild = {}) {
  std::vector<std::string> arguments = wrapper;
  arguments.insert(arguments.end(), {ICPC_COMPARE, "0"});
  arguments.insert(arguments.end(), parameters.begin(), parameters.end());
  const std::string program = arguments.front();
  return runProgram({.program = program,
                     .arguments = arguments,
                     .workingDirectory = scratch.path(),
                     .inChild =
                         [&inChild] {
                           alarm(60);
                           if (inChild) inChild();
                         },
                     .standardInputFile = "out"});
}

std::string judgeMessageIn(const std::string& directory) {
  std::string bytes;
  return readFile(directory + "/judgemessage.txt", bytes) ? bytes : "(none)";
}

const std::string wrongMessage = "wrong answer: 2 вместо 1\n";

TEST(IcpcReadOnlyFiles, FilesOfAnotherOwnerAndAFeedbackDirectoryItMayNotWrite) {
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to give the files another owner and drop to nobody";
  const auto wrapper = asNobody();
  if (!wrapper) GTEST_SKIP() << "setpriv is not installed (Debian package util-linux)";
  ScratchDirectory scratch;
  placeFilesForEveryone(scratch, "2");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  ASSERT_EQ(chown(scratch.file("feedback").c_str(), nobody, nobody), 0);
  ASSERT_EQ(mkdir(scratch.file("locked").c_str(), 0755), 0);

  ProgramRun run = runValidator(scratch, {"in", "ans", "feedback"}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 43);
  EXPECT_EQ(judgeMessageIn(scratch.file("feedback")), wrongMessage);

  run = runValidator(scratch, {"in", "ans", "locked"}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError, "judge error: cannot write to the feedback directory locked\n");
  EXPECT_EQ(judgeMessageIn(scratch.file("locked")), "(none)");

  // An answer that it may not read fails the check; it is never an empty answer.
  ASSERT_EQ(chmod(scratch.file("ans").c_str(), 0600), 0);
  run = runValidator(scratch, {"in", "ans", "feedback"}, *wrapper);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(judgeMessageIn(scratch.file("feedback")),
            "judge error: cannot open the answer file ans: permission denied\n");
}

TEST(IcpcReadOnlyFiles, FilesAndFeedbackOnAReadOnlyMount) {
  if (const auto reason = readOnlyMountUnavailable()) GTEST_SKIP() << *reason;
  ScratchDirectory scratch;
  const std::string data = scratch.file("data");
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  writeFile(data + "/in", "1");
  writeFile(data + "/ans", "1");
  ASSERT_EQ(mkdir((data + "/feedback").c_str(), 0755), 0);
  writeFile(scratch.file("out"), "2");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  const std::vector<std::string> readOnly = {"/usr/bin/bwrap", "--bind", "/",     "/",
                                             "--ro-bind",      data,     data,    "--dev",
                                             "/dev",           "--proc", "/proc", "--"};

  ProgramRun run = runValidator(scratch, {data + "/in", data + "/ans", "feedback"}, readOnly);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 43);
  EXPECT_EQ(judgeMessageIn(scratch.file("feedback")), wrongMessage);

  run = runValidator(scratch, {data + "/in", data + "/ans", data + "/feedback"}, readOnly);
  expectClean(run);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.standardError,
            "judge error: cannot write to the feedback directory " + data + "/feedback\n");
  EXPECT_EQ(judgeMessageIn(data + "/feedback"), "(none)");
}

class IcpcStandardDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

// Whatever happened to standard error and output, the exit code and the feedback
// files are right; standard input is the output, so closing it is its own case.
TEST_P(IcpcStandardDescriptors, VerdictStandsWhateverTheConsole) {
  const DescriptorCase& c = GetParam();
  ScratchDirectory scratch;
  placeFixtures(scratch, "2");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);

  ProgramRun run = runValidator(scratch, {"in", "ans", "feedback"}, {}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, c.standardInputClosed ? 5 : 43);
  EXPECT_EQ(judgeMessageIn(scratch.file("feedback")),
            c.standardInputClosed ? "judge error: cannot open the standard input\n" : wrongMessage);

  run = runValidator(scratch, {"in", "/proc/self/mem", "feedback"}, {}, c.inChild);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(judgeMessageIn(scratch.file("feedback")),
            "judge error: cannot read the file (/proc/self/mem)\n");
  expectFixturesUnwritten(scratch);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IcpcStandardDescriptors,
    ::testing::Values(DescriptorCase{"StandardErrorClosed", closeStandardError, false},
                      DescriptorCase{"StandardErrorBrokenPipe", standardErrorToABrokenPipe, false},
                      DescriptorCase{"InputAndOutputClosed", closeInputAndOutput, true, true},
                      DescriptorCase{"AllThreeClosed", closeAllThree, false, true}),
    descriptorCaseName);

}  // namespace
}  // namespace check::testing
