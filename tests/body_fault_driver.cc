// Bodies that misuse the framework in the ways a compiler cannot refuse, each failing
// the check with a text that names the body's fault. Run under the ICPC protocol as
//     body_fault_driver <input> <answer> <feedback dir> <fault> < <output>
// <fault> is one of
//   no-check         a BodyWithArguments with takeArguments and no check function
//   read-input       check::input.readInt in takeArguments, before the streams open
//   read:CALL        one of the output's reading calls in takeArguments: int, real,
//                    fixed, word, line, expect, space, newline, end, atend, atnewline,
//                    eof (the reader's), current, char, skip, blanks (the stream's)
//   set-whitespace   check::output.setWhitespace in takeArguments
//   write-after-end  an interactive body that writes to the team after output.end()
//   ok               reads the output's one integer and returns (the same driver, used
//                    rightly)
#include <string_view>

#include "framework/check.h"

namespace {

std::string_view fault;

void read(std::string_view call) {
  check::Reader& reader = check::output;
  check::CharStream& stream = check::outputStream;
  if (call == "int") reader.readInt("x");
  if (call == "real") reader.readReal("x");
  if (call == "fixed") reader.readFixed("x", "0", "1", 2);
  if (call == "word") (void)reader.readWord("w", 1, 5);
  if (call == "line") (void)reader.readLine("l", 0, 5);
  if (call == "expect") reader.expect("a");
  if (call == "space") reader.space();
  if (call == "newline") reader.newline();
  if (call == "end") reader.end();
  if (call == "atend") (void)reader.atEnd();
  if (call == "atnewline") (void)reader.atNewline();
  if (call == "eof") (void)reader.atEndOfFile();
  if (call == "current") (void)stream.currentChar();
  if (call == "char") (void)stream.readChar();
  if (call == "skip") stream.skipChars(check::blankChars);
  if (call == "blanks") (void)stream.atEndAfterBlanks();
}

void take(check::Arguments arguments) {
  if (arguments.count != 1) check::failCheck("one argument, the fault");
  fault = arguments.values[0];
  if (fault == "read-input") check::input.readInt("n");
  if (fault.starts_with("read:")) read(fault.substr(5));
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
