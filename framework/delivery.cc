#include "framework/delivery.h"

#include "framework/report.h"
#include "platform/process.h"

namespace check {
namespace {

// Before a protocol has chosen its delivery, a verdict can only go to the console.
void reportBeforeStart(const Verdict& verdict) {
  reportOnConsole(verdict);
  platform::exitProcess(static_cast<std::uint8_t>(verdict.resultNumber));
}

DeliverVerdict activeDelivery = reportBeforeStart;
Grades activeGrades = Grades::All;
EndSteps activeSteps;

}  // namespace

void setDelivery(DeliverVerdict deliver, Grades grades) {
  activeDelivery = deliver;
  activeGrades = grades;
}

Grades deliveredGrades() { return activeGrades; }

void deliverVerdict(const Verdict& verdict) {
  activeDelivery(verdict);
  // A delivery ends the process; this is never reached.
  platform::exitProcess(ResultCheckFailed);
}

void setEndSteps(EndSteps steps) { activeSteps = steps; }

const EndSteps& endSteps() { return activeSteps; }

}  // namespace check
