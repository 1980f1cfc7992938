// An independent account of the token validator's verdict (check-icpc's body), worked
// out from whole files in memory: the flags, the six whitespace bytes, the case rule,
// space_change_sensitive, and floats compared as exact decimals. The fuzz target and the
// rule tables both hold the validator to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace check::fuzz {

enum class IcpcVerdict {
  Accepted,
  Rejected,
  JudgeError,  // the flags are not valid
};

struct IcpcModelResult {
  IcpcVerdict verdict = IcpcVerdict::JudgeError;
  std::string reason;  // what decided it, for a reader of a failed comparison
};

/// The verdict on `output` against `answer` under the validator's `flags` (the
/// arguments after the feedback directory).
IcpcModelResult icpcModelVerdict(std::string_view answer, std::string_view output,
                                 const std::vector<std::string>& flags);

/// "accepted", "rejected" or "judge error".
std::string_view verdictName(IcpcVerdict verdict);

}  // namespace check::fuzz
