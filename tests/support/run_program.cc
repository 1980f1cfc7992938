#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// A child that writes `bytes` into a pipe and exits: its pid, and the pipe's end to
// read.
struct Feeder {
  pid_t pid = -1;
  int readEnd = -1;
};

// Writes `bytes` to `pipe` whole; ends the process once no one reads the pipe.
void writeAll(int pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(pipe, bytes.data(), bytes.size());
    if (count <= 0) _exit(0);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

// Waits until the reader of `pipe` has taken every byte written to it; ends the
// process once no one reads the pipe.
void awaitDrained(int pipe) {
  for (;;) {
    int unread = 0;
    if (ioctl(pipe, FIONREAD, &unread) != 0 || unread == 0) return;
    pollfd closed{pipe, 0, 0};
    if (poll(&closed, 1, 0) == 1 && (closed.revents & POLLERR) != 0) _exit(0);
    usleep(50);
  }
}

Feeder feedThroughPipe(std::string_view bytes, const std::vector<PipePiece>& pieces) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    close(ends[0]);
    for (const PipePiece& piece : pieces) {
      awaitDrained(ends[1]);
      if (piece.pauseMicroseconds > 0) usleep(piece.pauseMicroseconds);
      const std::string_view head = bytes.substr(0, piece.size);
      writeAll(ends[1], head);
      bytes.remove_prefix(head.size());
    }
    awaitDrained(ends[1]);
    writeAll(ends[1], bytes);
    _exit(0);
  }
  close(ends[1]);
  return {pid, ends[0]};
}

// Everything the terminal's master side receives until the last holder of the other
// side closes it.
std::string drainTerminal(int master) {
  std::string bytes;
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    const int polled = poll(&ready, 1, 10000);
    if (polled < 0 && errno == EINTR) continue;
    if (polled != 1) break;
    char buffer[4096];
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;  // EIO once no one holds the terminal
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

ProgramRun runProgram(const ProgramCall& call) {
  // Captured into memory files, so that neither stream can fill a pipe and stall.
  const int output = memfd_create("stdout", MFD_CLOEXEC);
  int error = memfd_create("stderr", MFD_CLOEXEC);
  int master = -1;
  if (call.onTerminal) {
    termios raw{};
    cfmakeraw(&raw);
    close(error);
    if (openpty(&master, &error, nullptr, &raw, nullptr) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(error, F_SETFD, FD_CLOEXEC);
  }
  const Feeder feeder =
      call.standardInputPipe
          ? feedThroughPipe(*call.standardInputPipe, call.standardInputPieces)
          : Feeder{};
  const int piped = feeder.readEnd;
  std::vector<char*> argv;
  for (const std::string& argument : call.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    if (!call.workingDirectory.empty() && chdir(call.workingDirectory.c_str()) != 0) _exit(126);
    const int input =
        piped >= 0
            ? piped
            : open(call.standardInputFile.empty() ? "/dev/null" : call.standardInputFile.c_str(),
                   O_RDONLY);
    if (input < 0) _exit(125);
    dup2(input, 0);
    dup2(output, 1);
    dup2(error, 2);
    if (input > 2) close(input);
    if (call.inChild) call.inChild();
    execve(call.program.c_str(), argv.data(), environ);
    _exit(127);
  }
  if (piped >= 0) close(piped);
  ProgramRun run;
  if (call.onTerminal) {
    close(error);
    run.standardError = drainTerminal(master);
    close(master);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // The feeding child, if any, is done by now or ends on the pipe that no one reads.
  if (feeder.pid > 0) {
    while (waitpid(feeder.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  run.maxResidentKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.standardOutput = readDescriptor(output);
  if (!call.onTerminal) {
    run.standardError = readDescriptor(error);
    close(error);
  }
  close(output);
  return run;
}

}  // namespace check::testing
