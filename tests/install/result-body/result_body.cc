// result-body: a checking body that finishes with the result number and the comment
// written in the test's input file as "<number> <comment>", so that a test can make a
// body on the installed framework give any result number at all, 3 and 4 included,
// under either protocol.
#include "check.h"

namespace {

using check::inputStream;

bool nextIsDigit() {
  return !inputStream.atEnd() && inputStream.currentChar() >= '0' &&
         inputStream.currentChar() <= '9';
}

void finishAsTold() {
  // An empty input file makes this read past its end: a failed check, as for any body.
  const bool negative = inputStream.currentChar() == '-';
  if (negative) inputStream.readChar();
  int value = 0;
  while (nextIsDigit()) value = value * 10 + (inputStream.readChar() - '0');
  if (!inputStream.atEnd()) inputStream.readChar();  // the blank after the number
  check::ByteString comment;
  while (!inputStream.atEnd() && inputStream.currentChar() != '\n') {
    comment.append(inputStream.readChar());
  }
  check::finishCheck(static_cast<check::ResultNumber>(negative ? -value : value), comment);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef RESULT_BODY_ICPC
  check::runIcpcCheck(argc, argv, finishAsTold);
#else
  check::runCheck(argc, argv, finishAsTold);
#endif
}
