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

class Message;  // framework/message.h

/// The same with a comment built at run time in UTF-8 (see framework/message.h).
[[noreturn]] void finishCheck(ResultNumber resultNumber, const Message& comment);

}  // namespace check
