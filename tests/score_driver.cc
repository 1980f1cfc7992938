// A checking body that ends as its input file asks, with a score: one line holding
// `ok`, `wa`, `fail`, `grade K`, `score S`, `multiplier M` or `fraction K N`, then
// optionally `team` and a message for the team (the rest of the line). The output is
// read to its end first, so an output with a token left is a wrong format; but
// `unread` accepts with the output unread and `onetoken` after reading one token of
// it, so that the framework's end rules judge what is left. Built for the classic
// protocol, under the ICPC protocol once for each way of scoring (SCORING: none,
// score or multiplier), and under the CMS checker protocol (CMS_PROTOCOL).
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/check.h"

namespace {

void finishAsAsked() {
  const auto request = check::input.readWord("request", 1, 10);
  const std::string kind(request);
  std::int64_t grade = 0;
  check::Decimal value;
  if (kind == "grade") grade = check::input.readInt("k");
  if (kind == "score" || kind == "multiplier") value = check::input.readReal("value");
  std::int64_t right = 0;
  std::int64_t total = 0;
  if (kind == "fraction") {
    right = check::input.readInt("right");
    total = check::input.readInt("total");
  }
  if (!check::input.atNewline()) {
    check::input.expect("team");
    check::input.space();
    check::teamMessage(check::input.readLine("message", 0, 200));
  }
  if (kind == "onetoken") static_cast<void>(check::output.readWord("token", 1, 10));
  if (kind != "unread" && kind != "onetoken") check::output.end();
  if (kind == "grade") check::partiallyCorrect(grade, "graded");
  if (kind == "score") check::acceptWithScore(value, "scored");
  if (kind == "multiplier") check::acceptWithScoreMultiplier(value, "scored");
  if (kind == "fraction") check::acceptWithScoreFraction(right, total, "scored");
  if (kind == "wa") check::wrongAnswer("wrong");
  if (kind == "fail") check::failCheck("failed");
}

}  // namespace

int main(int argc, char** argv) {
#if defined(SCORING)
  check::runIcpcCheck(argc, argv, {.check = finishAsAsked, .scoring = check::Scoring::SCORING});
#elif defined(CMS_PROTOCOL)
  check::runCmsCheck(argc, argv, finishAsAsked);
#else
  check::runCheck(argc, argv, finishAsAsked);
#endif
}
