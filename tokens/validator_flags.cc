/*
 * Reads the argument list in one pass from left to right. takeValidatorArguments collects the
 * settings in a local ValidatorFlags, gets each tolerance's value from takeTolerance, and assigns
 * the global validatorFlags only once the whole list has been accepted. An error ends the check
 * through finishCheck at the first argument found wrong, so validatorFlags never holds half-read
 * settings.
 */
#include "tokens/validator_flags.h"

#include <string_view>

#include "framework/finish_check.h"
#include "text/byte_string.h"
#include "text/excerpt.h"
#include "decimals/float_token.h"

namespace check {

ValidatorFlags validatorFlags;

namespace {

constexpr std::string_view caseSensitiveName = "case_sensitive";
constexpr std::string_view spaceChangeSensitiveName = "space_change_sensitive";
constexpr std::string_view relativeName = "float_relative_tolerance";
constexpr std::string_view absoluteName = "float_absolute_tolerance";
constexpr std::string_view bothName = "float_tolerance";

[[noreturn]] void failArgument(std::string_view name, std::string_view problem) {
  finishCheck(ResultCheckFailed, ByteString("argument ") + name + problem);
}

[[noreturn]] void failValue(std::string_view name, std::string_view value,
                            std::string_view problem) {
  ByteString comment = ByteString("argument ") + name + ": ";
  appendQuoted(comment, value);
  finishCheck(ResultCheckFailed, comment + problem);
}

// Reads the tolerance that follows the argument `name` at values[index].
Decimal takeTolerance(Arguments arguments, int index, std::string_view name) {
  // A name in last place has no value to read: with count 3 and index 2, values[3] would lie past
  // the end.
  if (index + 1 >= arguments.count) failArgument(name, " has no value");
  const std::string_view value = arguments.values[index + 1];
  Decimal tolerance;
  if (parseFloat(value, tolerance) != FloatStatus::number) {
    failValue(name, value, " is not a number");
  }
  // withinAbsolute and withinRelative assert a bound that is not negative, so the sign has to be
  // refused before the value reaches them.
  if (tolerance.negative) failValue(name, value, " is negative");
  return tolerance;
}

}  // namespace

void takeValidatorArguments(Arguments arguments) {
  ValidatorFlags flags;
  bool seenRelative = false;
  bool seenAbsolute = false;
  bool seenBoth = false;
  for (int index = 0; index < arguments.count; ++index) {
    const std::string_view name = arguments.values[index];
    if (name == caseSensitiveName || name == spaceChangeSensitiveName) {
      // The flag doubles as its own "seen" mark, since it starts false and is only ever set to
      // true.
      bool& flag = name == caseSensitiveName ? flags.caseSensitive : flags.spaceChangeSensitive;
      if (flag) failArgument(name, " given twice");
      flag = true;
      continue;
    }
    if (name != relativeName && name != absoluteName && name != bothName) {
      ByteString comment("unknown argument ");
      appendQuoted(comment, name);
      finishCheck(ResultCheckFailed, comment);
    }
    // Tolerances need marks of their own: float_tolerance sets both hasRelative and hasAbsolute,
    // so those cannot tell which name was given.
    bool& seen = name == relativeName   ? seenRelative
                 : name == absoluteName ? seenAbsolute
                                        : seenBoth;
    if (seen) failArgument(name, " given twice");
    seen = true;
    // Tested after the current name is marked, so the conflict is caught in either order, and
    // before the value is read, so it is reported ahead of a bad value.
    if (seenBoth && (seenRelative || seenAbsolute)) {
      finishCheck(ResultCheckFailed, ByteString("arguments ") + bothName + " and " +
                                         (seenRelative ? relativeName : absoluteName) +
                                         " exclude each other");
    }
    const Decimal tolerance = takeTolerance(arguments, index, name);
    // Steps over the value; the loop's own increment then reaches the next name: name at 0, value
    // at 1, next name at 2.
    ++index;
    // float_tolerance passes this test and the next, filling both bounds; each of the other two
    // names passes just one.
    if (name != absoluteName) {
      flags.tolerance.hasRelative = true;
      flags.tolerance.relative = tolerance;
    }
    if (name != relativeName) {
      flags.tolerance.hasAbsolute = true;
      flags.tolerance.absolute = tolerance;
    }
  }
  validatorFlags = flags;
}

}  // namespace check
