// The fuzz target's independent account of what one check must produce: its exit
// code, every console byte and the result file, worked out from the files and the
// command line alone, without running any of the checker's code.
#pragma once

#include <string>
#include <vector>

namespace check::fuzz {

/// What a parameter naming a file stood for when the check ran.
enum class FileState { Contents, Missing, Unreadable, ReadError };

/// Everything the check is given.
struct CheckSetup {
  std::vector<std::string> arguments;  // the whole argv, argument zero included; may be empty
  FileState files[3] = {};             // input, output, answer (parameters 1-3)
  std::string contents[3];             // their bytes, for FileState::Contents
  bool resultWritable = false;         // whether the fourth parameter can be created
  bool terminal = false;               // whether the console is a terminal
};

/// Everything a finished check leaves.
struct CheckOutcome {
  int exitCode = -1;
  std::string console;  // standard error's bytes
  bool resultWritten = false;
  std::string result;  // the result file's bytes when it was written
};

/// The outcome that `setup` must have.
CheckOutcome expectedOutcome(const CheckSetup& setup);

}  // namespace check::fuzz
