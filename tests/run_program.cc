/*
 * Runs a program in a forked child and returns how it ended and what it wrote. The child takes
 * /dev/null as its input and two memory files as its outputs, then changes directory and calls the
 * caller's hook before execve. The parent reads those files only after wait4, when the child has
 * ended.
 */
#include "tests/run_program.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/test_files.h"

namespace check::testing {
ProgramRun runProgram(const ProgramCall& call) {
  // Captured into memory files, so that neither stream can fill a pipe and stall.
  const int output = memfd_create("stdout", MFD_CLOEXEC);
  const int error = memfd_create("stderr", MFD_CLOEXEC);
  std::vector<char*> argv;
  for (const std::string& argument : call.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int input = open("/dev/null", O_RDONLY);
    dup2(input, 0);
    dup2(output, 1);
    dup2(error, 2);
    if (input > 2) close(input);
    // Exit code 126 means the directory could not be entered, 127 below that the program could not
    // be started.
    if (!call.workingDirectory.empty() && chdir(call.workingDirectory.c_str()) != 0) _exit(126);
    if (call.inChild) call.inChild();
    execve(call.program.c_str(), argv.data(), environ);
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.maxResidentKiB = usage.ru_maxrss;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.standardOutput = readDescriptor(output);
  run.standardError = readDescriptor(error);
  close(output);
  close(error);
  return run;
}

}  // namespace check::testing
