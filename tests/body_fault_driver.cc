// Bodies that misuse the framework in the ways a compiler cannot refuse, each failing
// the check with a text that names the body's fault. Run under the ICPC protocol as
//     body_fault_driver <input> <answer> <feedback dir> <fault> < <output>
// <fault> is one of
//   no-check         a BodyWithArguments with takeArguments and no check function
//   read-input       check::input.readInt in takeArguments, before the streams open
//   read-stream      check::outputStream.readChar in takeArguments
//   at-end           check::output.atEndOfFile in takeArguments
//   set-whitespace   check::output.setWhitespace in takeArguments
//   write-after-end  an interactive body that writes to the team after output.end()
//   ok               reads the output's one integer and returns (the same driver, used
//                    rightly)
#include <string_view>

#include "framework/check.h"

namespace {

std::string_view fault;

void take(check::Arguments arguments) {
  if (arguments.count != 1) check::failCheck("one argument, the fault");
  fault = arguments.values[0];
  if (fault == "read-input") check::input.readInt("n");
  if (fault == "read-stream") check::outputStream.readChar();
  if (fault == "at-end") (void)check::output.atEndOfFile();
  if (fault == "set-whitespace") check::output.setWhitespace(check::Whitespace::strict);
}

void play() {
  check::output.readInt("x");
  if (fault == "write-after-end") {
    check::output.end();
    check::team.writeLine("one more");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view last = argc > 1 ? argv[argc - 1] : "";
  if (last == "no-check") check::runIcpcCheck(argc, argv, {.takeArguments = take});
  check::runIcpcCheck(
      argc, argv, {.takeArguments = take, .check = play, .interactive = last == "write-after-end"});
}
