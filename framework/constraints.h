// Constraints: the least and greatest value that each named read met, and the bounds
// it asked for, written at the end of a check for a tool that reports which bounds
// the test data never reaches.
//
// Asked for by `--constraints_file PATH` among a validator's arguments. The file has
// one line a name and stream, in the order they were first read:
//   key name min_reached max_reached min_seen max_seen min_allowed max_allowed
// the key the name for a value of the input, and `output:name` or `answer:name` for
// one of the output or the answer, so that a team's value (an output validator's file
// under judgement) is never merged with the input's value of the same name, which
// every validator of a test reads alike; the two `reached` fields 0 or 1 (whether some
// value met the bound), numbers in decimal (reals exactly, as decimals/exact_text.h
// writes them). Whitespace in a name shows as '_'. Unnamed reads are not recorded;
// past `maxConstraintNames` entries, new ones are not recorded.
//
// Layer 3 of the framework, the streams' and writers' (framework/check.h lists the layers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decimals/decimal.h"
#include "framework/char_stream.h"
#include "framework/run_check.h"

namespace check {

/// The most entries (a name of one stream) recorded.
inline constexpr std::size_t maxConstraintNames = 256;
/// The most bytes of a name kept.
inline constexpr std::size_t maxConstraintNameLength = 64;

/// Takes `--constraints_file PATH` out of `arguments` wherever it stands, remembers
/// PATH and returns the other arguments in their order. Without the flag, returns
/// `arguments` and forgets any earlier path. Fails the check on the flag with no value.
Arguments takeConstraintsFile(Arguments arguments);

/// The constraints file's path as given; null when none was asked for.
extern const char* constraintsFile;

/// Whether a constraints file was asked for. Defined here: the readers ask it for
/// every value they read.
inline bool constraintsWanted() { return constraintsFile != nullptr; }

/// The constraints file's path as given, or an empty string.
const char* constraintsPath();

/// Records an integer read from `stream` as `name` with its bounds.
void recordIntegerConstraint(StreamRole stream, std::string_view name, std::int64_t value,
                             std::int64_t min, std::int64_t max);

/// Records a real read from `stream` as `name` with its bounds.
void recordRealConstraint(StreamRole stream, std::string_view name, const Decimal& value,
                          const Decimal& min, const Decimal& max);

/// Writes the constraints file when one was asked for. Returns false when it could
/// not be written.
bool writeConstraints();

}  // namespace check
