// The platform's start-up.
#pragma once

namespace check::platform {

/// Records the command line and starts the console. Runs first, before anything
/// can end a check.
void startPlatform(int argc, char** argv);

}  // namespace check::platform
