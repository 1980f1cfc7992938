// The seam between the framework and a protocol: how a check starts (the command
// line, the body's arguments, the three streams) and how its settled verdict is
// delivered (the report, the files a judge reads, the exit code).
//
// Each protocol defines both in its own room (protocols/classic.cc,
// protocols/icpc.cc, protocols/cms.cc, protocols/validation.cc); the framework settles the verdict
// and calls the delivery that the protocol's start chose (framework/delivery.h).
//
// Layer 5 of the framework, the protocol seam (framework/check.h lists the layers).
#pragma once

#include <cstdint>

#include "framework/char_stream.h"
#include "framework/delivery.h"
#include "framework/run_check.h"
#include "framework/verdict.h"

namespace check {

/// A protocol's start: checks the command line, hands the body its arguments
/// (`takeArguments`, or null for a body that takes none), opens the three streams
/// and sets the delivery. Ends the check on the first error it finds.
using StartProtocol = void (*)(void (*takeArguments)(Arguments arguments));

/// A whole check: starts the platform and then `start`, runs `body`, and accepts
/// with finishCheck(ResultOk, "") when it returns. Never returns.
[[noreturn]] void runProtocol(StartProtocol start, int argc, char** argv, BodyWithArguments body);

/// The body the check runs, as its program declared it.
const BodyWithArguments& runningBody();

/// Fails the check when the running body is interactive: for a protocol that runs no
/// team's program beside the check.
void refuseInteractiveBody();

/// Hands the body the arguments `given`, once the framework's own (the constraints
/// file) are taken out: to `takeArguments`, or, for a body that takes none, fails the
/// check on the first one, naming it.
void passArguments(void (*takeArguments)(Arguments arguments), Arguments given);

/// Opens the jury's file at `path` (the input or the answer) for `role`, every byte
/// data; one that is missing or cannot be read fails the check (an empty one is fine).
void openJuryFile(CharStream& stream, const char* path, StreamRole role);

/// Attaches standard input to `stream` for `role`, named in comments as the active
/// texts name it; fails the check when standard input is closed or a directory.
void openStandardInput(CharStream& stream, StreamRole role);

/// The program's name for a usage text: its path as given, cut after the last
/// backslash (the only directory separator the usage text knows).
ByteString programName();

}  // namespace check
