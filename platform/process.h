// Ending the process.
#pragma once

#include <cstdint>

namespace check::platform {

/// Ends the process with `exitCode`.
[[noreturn]] void exitProcess(std::uint8_t exitCode);

}  // namespace check::platform
