#include "framework/finish_check.h"

#include "framework/delivery.h"
#include "framework/message.h"
#include "framework/score.h"
#include "framework/texts.h"
#include "framework/verdict.h"

namespace check {
namespace {

const GivenScore noScore{};

[[noreturn]] void finishWith(ResultNumber resultNumber, std::string_view comment, bool utf8,
                             const GivenScore& score = noScore, bool nextPass = false) {
  // An accept first meets the rules the framework's start registered (it sends the
  // team what it has still to read and closes its input, applies the end rule of the
  // file under judgement's reader and the framework's own rule on the output); each
  // may end the check with a fault of its own. Any other verdict sends the team nothing
  // more: what the body wrote and the team was not sent stays unsent. The team's
  // message goes with the accept the body gave: an accept that those rules turn into a
  // rejection (output left over, a team that stopped reading) delivers none beside it.
  const EndSteps& steps = endSteps();
  Message toTeam;
  if (resultNumber == ResultOk) {
    toTeam = givenTeamMessage();
    setTeamMessage({});
  }
  const bool stands = resultNumber != ResultOk || steps.accepting == nullptr || steps.accepting();
  Verdict verdict =
      stands ? settleVerdict(resultNumber, comment, deliveredGrades() == Grades::All, utf8)
             : extraOutputVerdict();
  if (verdict.resultNumber == ResultOk) {
    verdict.score = score;
    verdict.nextPass = nextPass;
    setTeamMessage(toTeam);
  }
  // Closed before the delivery writes its files, also after a failure (a stream that
  // never opened closes as a no-op): a check that failed for want of descriptors
  // must not lose its feedback, and its cause, for the same want.
  if (steps.closing != nullptr) steps.closing();
  deliverVerdict(verdict);
}

// A grade that a result number cannot carry fails the check, naming it.
void checkGrade(std::int64_t grade) {
  const bool carried =
      (grade >= 0 && grade <= highestGrade) || (grade >= lowestGrade && grade < -ResultPartial);
  if (carried) return;
  ByteString text(activeTexts().gradeOutOfRange);
  appendDecimal(text, grade);
  finishCheck(ResultCheckFailed, text);
}

}  // namespace

void finishCheck(ResultNumber resultNumber, std::string_view comment) {
  finishCheck(resultNumber, message(comment));
}

void finishCheck(ResultNumber resultNumber, const ByteString& comment) {
  finishWith(resultNumber, comment.view(), false);
}

void finishCheck(ResultNumber resultNumber, const Message& comment) {
  finishWith(resultNumber, comment.view(), true);
}

void finishAccepting(const GivenScore& score, bool nextPass, const Message& comment) {
  finishWith(ResultOk, comment.view(), true, score, nextPass);
}

void finishWithGrade(std::int64_t grade, std::string_view comment) {
  finishWithGrade(grade, message(comment));
}

void finishWithGrade(std::int64_t grade, const ByteString& comment) {
  checkGrade(grade);
  finishCheck(static_cast<ResultNumber>(ResultPartial + grade), comment);
}

void finishWithGrade(std::int64_t grade, const Message& comment) {
  checkGrade(grade);
  finishCheck(static_cast<ResultNumber>(ResultPartial + grade), comment);
}

}  // namespace check
