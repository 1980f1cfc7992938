// A checking body that finishes the check with whatever its input file asks for:
// a result number in decimal, one space, then the comment (the rest of the file).
// It reaches the ways of finishing that the comparison never does. Built once for
// each protocol (ICPC_PROTOCOL set: the ICPC output-validator protocol).
#include <string>

#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/run_check.h"

namespace {

void finishAsAsked() {
  using namespace check;
  std::string text;
  while (!inputStream.atEnd()) text.push_back(inputStream.readChar());
  const std::size_t space = text.find(' ');
  const int number = std::stoi(text.substr(0, space));
  const std::string comment = space == std::string::npos ? "" : text.substr(space + 1);
  finishCheck(static_cast<ResultNumber>(number), comment);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(ICPC_PROTOCOL)
  check::runIcpcCheck(argc, argv, finishAsAsked);
#else
  check::runCheck(argc, argv, finishAsAsked);
#endif
}
