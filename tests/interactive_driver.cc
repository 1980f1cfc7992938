// Interactive bodies for the tests of the team's channel. The input file says what
// the body does:
//   flood    writes 200000 numbered lines to the team, then reads its output to the end
//   talk     reads lines from the team, strictly, and answers each with its length,
//            until the team's end of file
//   ask      asks the team two questions, reads an answer to each, then asks for the
//            end of the team's output
// Built for the ICPC protocol, (CLASSIC) for the classic protocol, which refuses an
// interactive body at its start, and (CMS_PROTOCOL) as a CMS manager, also
// (NEEDS_ANSWER) declaring that it reads the answer, which a manager is not given.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/check.h"

namespace {

void play() {
  const auto mode = check::input.readWord("mode", 1, 10);
  if (mode == "flood") {
    for (std::int64_t line = 1; line <= 200000; ++line) check::team.writeLine("line ", line);
    return;
  }
  if (mode == "ask") {
    for (const char* question : {"1", "2"}) {
      check::team.writeLine(question);
      check::output.expect(std::string("a") + question);
    }
    check::output.end();
    return;
  }
  check::output.setWhitespace(check::Whitespace::strict);
  while (!check::output.atEndOfFile()) {
    const auto line = check::output.readLine("line", 0, 100);
    check::team.writeLine(line.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
#if defined(CLASSIC)
  check::runCheck(argc, argv, {.check = play, .interactive = true});
#elif defined(CMS_PROTOCOL) && defined(NEEDS_ANSWER)
  check::runCmsCheck(argc, argv, {.check = play, .interactive = true, .needsAnswer = true});
#elif defined(CMS_PROTOCOL)
  check::runCmsCheck(argc, argv, {.check = play, .interactive = true});
#else
  check::runIcpcCheck(argc, argv, {.check = play, .interactive = true});
#endif
}
