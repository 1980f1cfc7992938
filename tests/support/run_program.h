// Runs a program the way a judge does and captures everything it leaves behind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace check::testing {

struct ProgramRun {
  int exitCode = -1;  // -1 when the program did not exit normally
  int signal = 0;     // the signal that ended it, or 0
  std::string standardOutput;
  std::string standardError;  // on a terminal: every byte the terminal received
  long maxResidentKiB = 0;    // the most memory it held at once
};

/// A piece of the bytes fed through a pipe: its size, and the pause before it is
/// written.
struct PipePiece {
  std::size_t size = 0;
  unsigned pauseMicroseconds = 0;
};

struct ProgramCall {
  std::string program;                 // path to execute
  std::vector<std::string> arguments;  // the whole argv, argument zero included; may be empty
  std::string workingDirectory;        // empty: the test's own
  std::function<void()> inChild;       // runs in the child right before exec, if set
  std::string standardInputFile;       // opened (in the working directory) as standard
                                       // input; empty: /dev/null
  std::optional<std::string> standardInputPipe;  // bytes fed through a pipe instead
  // With standardInputPipe: the pieces it is written in, each once the program has
  // read every byte before it, after its pause, so that each arrives by itself; what
  // the pieces leave is written last. Empty: all at once.
  std::vector<PipePiece> standardInputPieces;
  bool onTerminal = false;                       // standard error on a pseudo-terminal in raw mode
};

/// Runs `call` with standard output and error captured, and waits for it.
ProgramRun runProgram(const ProgramCall& call);

}  // namespace check::testing
