// runCheck: a whole check around a checking body.
#pragma once

namespace check {

/// A checking body: reads the three streams and ends the check with finishCheck
/// when it finds a fault; returning means the output is accepted so far.
using CheckingBody = void (*)();

/// Starts the platform with the process's arguments, runs startCheck, then `body`,
/// then finishCheck(ResultOk, ""). Never returns.
[[noreturn]] void runCheck(int argc, char** argv, CheckingBody body);

}  // namespace check
