// Constraints: the least and greatest value that each named read met, and the bounds
// it asked for, written at the end of a check for a tool that reports which bounds
// the test data never reaches.
//
// Asked for by `--constraints_file PATH` among a validator's arguments. The file has
// one line a name, in the order the names were first read:
//   name name min_reached max_reached min_seen max_seen min_allowed max_allowed
// the two `reached` fields 0 or 1 (whether some value met the bound), numbers in
// decimal (reals exactly, as decimals/exact_text.h writes them). Whitespace in a name
// shows as '_'. Unnamed reads are not recorded; past `maxConstraintNames` names,
// new ones are not recorded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"
#include "framework/run_check.h"

namespace check {

/// The most names recorded.
inline constexpr std::size_t maxConstraintNames = 256;
/// The most bytes of a name kept.
inline constexpr std::size_t maxConstraintNameLength = 64;

/// Takes `--constraints_file PATH` out of `arguments` wherever it stands, remembers
/// PATH and returns the other arguments in their order. Without the flag, returns
/// `arguments` and forgets any earlier path. Fails the check on the flag with no value.
Arguments takeConstraintsFile(Arguments arguments);

/// Whether a constraints file was asked for.
bool constraintsWanted();

/// The constraints file's path as given, or an empty string.
const char* constraintsPath();

/// Records an integer read as `name` with its bounds.
void recordIntegerConstraint(std::string_view name, std::int64_t value, std::int64_t min,
                             std::int64_t max);

/// Records a real read as `name` with its bounds.
void recordRealConstraint(std::string_view name, const Decimal& value, const Decimal& min,
                          const Decimal& max);

/// Writes the constraints file when one was asked for. Returns false when it could
/// not be written.
bool writeConstraints();

}  // namespace check
