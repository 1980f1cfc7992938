/*
 * Runs a check inside the fuzzer's own process and observes it from outside. After one setup call,
 * a target puts memory files in place of standard output and error, runs the check until its exit
 * hook jumps back here, restores the real streams and reads the captures. Failures go to a
 * separate duplicate of the real standard error, so they stay visible while a check has the
 * streams. The descriptors, scratch path and jump target are globals, so only one check can run at
 * a time.
 */
#include "fuzz/fuzz_harness.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/exit_hook.h"
#include "tests/support/test_files.h"

namespace check::fuzz {
namespace {

std::string targetName;
std::string scratch;
int report = -1;
int savedInput = -1;
int savedOutput = -1;
int savedError = -1;
int outputCapture = -1;  // a memory file on standard output during a check
int errorCapture = -1;   // a memory file on standard error during a check

std::jmp_buf checkEnded;
int endedWith = -1;

// Lands in the setjmp of runToItsEnd, so it may run only while that call is still on the stack.
[[noreturn]] void leaveCheck(std::uint8_t exitCode) {
  endedWith = exitCode;
  std::longjmp(checkEnded, 1);
}

// The error_code overload keeps a failed removal from throwing during exit or on the way to abort.
void removeScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void setUpHarness(std::string_view target) {
  targetName = target;
  // Asking for a number of 10 or more leaves the low descriptors to the checks.
  report = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
  // Sanitizer reports must reach the real standard error even while a check has it.
  __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(report)));
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/" +
                        std::string(target) + "-XXXXXX";
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
  require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch directory");
  scratch = pattern;
  std::atexit(removeScratch);
}

const std::string& scratchDirectory() { return scratch; }

std::string scratchFile(std::string_view name) { return scratch + "/" + std::string(name); }

int runToItsEnd(std::vector<std::string>& arguments, void (*entry)(int argc, char** argv)) {
  std::vector<char*> argv;
  // These pointers go into the caller's strings, which must stay alive and unresized during the
  // run.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  testing::setExitHook(leaveCheck);
  endedWith = -1;
  // setjmp gives 0 at first and 1 after the hook's jump, which skips the call. If `entry` simply
  // returns, the result stays -1.
  if (setjmp(checkEnded) == 0) entry(static_cast<int>(arguments.size()), argv.data());
  return endedWith;
}

void takeOverStandardStreams(int input) {
  if (savedInput < 0) {
    savedInput = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);
    savedOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 10);
    savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    outputCapture = memfd_create("stdout", MFD_CLOEXEC);
    errorCapture = memfd_create("stderr", MFD_CLOEXEC);
    require(savedInput >= 0 && outputCapture >= 0 && errorCapture >= 0,
            "cannot take over the standard streams");
  }
  for (const int capture : {outputCapture, errorCapture}) {
    // The offset outlives truncation: after a 9-byte "accepted\n", the next write would otherwise
    // start at byte 9, behind a gap of zeros.
    require(ftruncate(capture, 0) == 0 && lseek(capture, 0, SEEK_SET) == 0,
            "cannot empty a capture");
  }
  dup2(input, STDIN_FILENO);
  // Descriptor 0 now holds the input, so the extra number is released; `input` must not itself be
  // 0.
  close(input);
  dup2(outputCapture, STDOUT_FILENO);
  dup2(errorCapture, STDERR_FILENO);
}

void giveBackStandardStreams() {
  dup2(savedInput, STDIN_FILENO);
  dup2(savedOutput, STDOUT_FILENO);
  dup2(savedError, STDERR_FILENO);
}

std::string capturedOutput() { return testing::readDescriptor(outputCapture); }

std::string capturedError() { return testing::readDescriptor(errorCapture); }

int reportDescriptor() { return report; }

std::string escaped(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F && byte != '\\' && byte != '"') {
      text += byte;
    } else {
      char escape[8];
      // The value is unsigned, so a line feed gives \x0a and no byte exceeds two digits.
      std::snprintf(escape, sizeof escape, "\\x%02x", value);
      text += escape;
    }
  }
  return text;
}

void fail(std::string_view what, std::string_view detail) {
  std::string message = targetName + ": " + std::string(what);
  if (!detail.empty()) message += ": \"" + escaped(detail) + '"';
  message += '\n';
  (void)!write(report, message.data(), message.size());
  // The input that failed is saved by the fuzzer and rebuilds every file.
  removeScratch();
  // abort runs no atexit handlers, hence the explicit removal before it.
  std::abort();
}

void require(bool condition, std::string_view what, std::string_view detail) {
  if (!condition) fail(what, detail);
}

void writeWhole(const std::string& path, std::string_view bytes) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  require(descriptor >= 0, "cannot write a fixture", path);
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop continues with the rest.
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    require(count > 0, "cannot write a fixture", path);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  close(descriptor);
}

std::set<std::string> entriesOf(const std::string& path) {
  struct stat status;
  require(stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode), "cannot list a directory",
          path);
  return testing::directoryEntries(path);
}

int lowestFreeDescriptor() {
  // Duplicating standard input from 0 upwards yields the lowest unused number; standard input must
  // be open.
  const int probe = fcntl(STDIN_FILENO, F_DUPFD, 0);
  close(probe);
  return probe;
}

// Valid UTF-8 whose only control character (C0, DEL or C1) is one line feed at its end.
bool safeLine(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  text.remove_suffix(1);
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    std::uint32_t point = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07u;
    } else if (lead >= 0xE0) {
      // Leads 0xF5 to 0xFF also arrive here and get length 0, which is refused below.
      length = lead <= 0xEF ? 3 : 0;
      point = lead & 0x0Fu;
    } else if (lead >= 0xC2) {
      length = 2;
      point = lead & 0x1Fu;
    } else if (lead >= 0x80) {
      return false;
    }
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
      point = point << 6 | (next & 0x3Fu);
    }
    // Indexed by length, this refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      return false;
    if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return false;
    at += length;
  }
  return true;
}

}  // namespace check::fuzz
