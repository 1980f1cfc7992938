// The platform's start-up.
#pragma once

namespace check::platform {

/// Records the command line and starts the console. Runs first, before anything
/// can end a check.
void startPlatform(int argc, char** argv);

/// Makes a write to a pipe whose reader has gone fail with EPIPE instead of ending
/// the process: for a check that writes to a program running beside it.
void ignoreBrokenPipes();

}  // namespace check::platform
