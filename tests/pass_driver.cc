// A multi-pass body for the tests of passes. Each pass's input is `pass N`; the
// team's output is one word: `next` asks for another pass, `big` too with a state of
// 50 MB, `ok` accepts, `wa` and `fail` end the test otherwise. Every pass writes the
// next pass's input first, so that one asked for and not used is seen removed, and
// keeps the state it was handed with an `x` added.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/check.h"

namespace {

void judgePass() {
  check::input.expect("pass");
  const std::int64_t pass = check::input.readInt("N", 1, 1000);
  if (check::passNumber() != pass) {
    check::failCheck("pass ", check::passNumber(), " has the input of pass ", pass);
  }
  check::nextPassInput.writeLine("pass ", pass + 1);
  const std::string state(check::passState());
  check::keepForNextPass(state + "x");
  const auto word = check::output.readWord("word", 1, 10);
  if (word == "next") check::nextPass("pass ", pass, ", state ", check::quoted(state));
  if (word == "big") {
    check::keepForNextPass(std::string(50'000'000, 'x'));
    check::nextPass("pass ", pass, ", a big state");
  }
  if (word == "wa") check::wrongAnswer("pass ", pass);
  if (word == "fail") check::failCheck("pass ", pass);
  check::accept("pass ", pass, ", state ", check::quoted(state));
}

}  // namespace

int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv, {.check = judgePass, .multiPass = true});
}
