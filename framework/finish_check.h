// finishCheck: the one way a check ends.
//
// Layer 2 of the framework, the verdict's (framework/check.h lists the layers).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/result_number.h"
#include "text/byte_string.h"

namespace check {

class Message;  // framework/message.h

// A comment is UTF-8 text under every protocol, the classic one turning it into code
// page 866 for its console and result file. Code page 866 is chosen by type: a
// ByteString (the framework's own texts and the bytes it copies from the files) or a
// cp866("...") text, which converts to one.

/// Settles the verdict for `resultNumber` with the UTF-8 `comment` (cut to 255 bytes
/// at a character boundary) and has the active protocol deliver it, which ends the
/// process. `ResultOk` is accepted only if nothing but blanks is left in the output;
/// 3 and 4 fail the check. In an interactive problem an accept first closes the
/// team's input, so that the team reads its end and ends its output. Never returns.
[[noreturn]] void finishCheck(ResultNumber resultNumber, std::string_view comment);

/// The same with a comment in code page 866: a ByteString, or a cp866("...") text.
[[noreturn]] void finishCheck(ResultNumber resultNumber, const ByteString& comment);

/// The same with a comment built at run time in UTF-8 (see framework/message.h).
[[noreturn]] void finishCheck(ResultNumber resultNumber, const Message& comment);

/// The grades a result number can carry: 0 to 121 (ResultPartial + 121 is the largest
/// result number) and -134 to -7; under the ICPC protocol only those from 0 up.
inline constexpr int highestGrade = 121;
inline constexpr int lowestGrade = -134;

/// Finishes the check as partially correct with grade `grade` and the UTF-8
/// `comment`, as finishCheck(ResultPartial + grade, comment) does for a grade a result
/// number can carry. Any other grade (-6 to -1, which would be another verdict, or one
/// past either end, which would wrap) fails the check, naming the grade. Never returns.
[[noreturn]] void finishWithGrade(std::int64_t grade, std::string_view comment);

/// The same with a comment in code page 866.
[[noreturn]] void finishWithGrade(std::int64_t grade, const ByteString& comment);

/// The same with a comment built at run time in UTF-8.
[[noreturn]] void finishWithGrade(std::int64_t grade, const Message& comment);

}  // namespace check
