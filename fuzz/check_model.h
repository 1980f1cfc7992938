// The fuzz target's independent account of what one check must produce: its exit
// code, every console byte and the result file (classic protocol) or judgemessage.txt
// (ICPC protocol), worked out from the files and the command line alone, without
// running any of the checker's code but its texts and glyph table.
#pragma once

#include <string>
#include <vector>

namespace check::fuzz {

/// What a parameter naming a file stood for when the check ran.
enum class FileState { Contents, Missing, Unreadable, ReadError };

/// Everything the check is given.
struct CheckSetup {
  bool icpc = false;                   // the ICPC protocol rather than the classic one
  std::vector<std::string> arguments;  // the whole argv, argument zero included; may be empty
  // Input, output, answer: the classic protocol's parameters 1-3; under the ICPC
  // protocol parameters 1 and 2 are the input and answer, and the output is standard
  // input (Missing: closed; Unreadable: a directory; ReadError: reads fail).
  FileState files[3] = {};
  std::string contents[3];      // their bytes, for FileState::Contents
  bool resultWritable = false;  // classic: whether the fourth parameter can be created;
                                // ICPC: whether the third is a writable directory
  bool terminal = false;        // whether the console is a terminal
};

/// Everything a finished check leaves.
struct CheckOutcome {
  int exitCode = -1;
  std::string console;  // standard error's bytes
  bool resultWritten = false;
  std::string result;  // the result file's or judgemessage.txt's bytes when written
};

/// The outcome that `setup` must have.
CheckOutcome expectedOutcome(const CheckSetup& setup);

}  // namespace check::fuzz
