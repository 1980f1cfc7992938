// The command line as the platform hands it over: the parameters and the program's
// own path.
#pragma once

namespace check::platform {

/// Records the process's arguments; called once by the platform's start-up.
void setCommandLine(int argc, char** argv);

/// How many parameters there are, not counting the program's own path.
int parameterCount();

/// Parameter `index`, counted from 1. REQUIRES: 1 <= index <= parameterCount().
const char* parameter(int index);

/// The parameters from `index` on, counted from 1, as the process received them.
/// REQUIRES: 1 <= index <= parameterCount() + 1.
char* const* parametersFrom(int index);

/// The program's own path, or an empty string when the caller passed none.
const char* programPath();

}  // namespace check::platform
