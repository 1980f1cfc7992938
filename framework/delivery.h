// Delivery: how a settled verdict leaves the check (the protocol's way of reporting
// it), and what the end of a check does before it (the steps the framework's start
// registers). Not installed: a body ends a check only through framework/finish_check.h
// and the calls built on it.
//
// finishCheck, in the verdict's layer, reaches the streams, the readers and the team
// above it only through the steps registered here.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <cstdint>

#include "framework/verdict.h"

namespace check {

/// A protocol's delivery: reports `verdict` and ends the process. Never returns.
using DeliverVerdict = void (*)(const Verdict& verdict);

/// The grades a protocol's delivery can carry.
enum class Grades : std::uint8_t {
  All,          ///< every partial grade, negative ones included
  NonNegative,  ///< grades k >= 0 only: a negative grade is settled as a failed check
};

/// Makes `deliver` the way every verdict from now on is delivered, carrying `grades`.
void setDelivery(DeliverVerdict deliver, Grades grades = Grades::All);

/// The grades the active delivery carries (every one before a protocol has started).
Grades deliveredGrades();

/// Delivers `verdict` the active protocol's way; before a protocol has started, it
/// is reported on the console with the result number as the exit code. Never returns.
[[noreturn]] void deliverVerdict(const Verdict& verdict);

/// The steps of a check's end that reach above the verdict's layer.
struct EndSteps {
  /// An accept's own rules, before it is settled: they may end the check with a fault
  /// of their own. Returns whether the accept stands; when not, more than blanks is
  /// left in the output and the accept becomes a wrong format (extraOutputVerdict).
  bool (*accepting)() = nullptr;
  /// Closes what the check opened, before the delivery writes its files, whatever the
  /// verdict.
  void (*closing)() = nullptr;
};

/// Makes `steps` what every check's end from now on takes (none before a protocol has
/// started).
void setEndSteps(EndSteps steps);

/// The steps registered.
const EndSteps& endSteps();

struct GivenScore;  // framework/score.h
class Message;      // framework/message.h

/// Accepts as finishCheck(ResultOk, comment) does, the accept carrying `score` and,
/// when `nextPass`, asking for another pass (framework/score.h, framework/passes.h).
/// Never returns.
[[noreturn]] void finishAccepting(const GivenScore& score, bool nextPass, const Message& comment);

}  // namespace check
