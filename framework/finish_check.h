// finishCheck: the one way a check ends.
#pragma once

#include <string_view>

#include "framework/result_number.h"

namespace check {

/// Settles the verdict for `resultNumber` with `comment` (cut to 255 bytes) and has
/// the active protocol deliver it, which ends the process. `ResultOk` is accepted
/// only if nothing but blanks is left in the output; 3 and 4 fail the check. Never
/// returns.
[[noreturn]] void finishCheck(ResultNumber resultNumber, std::string_view comment);

}  // namespace check
