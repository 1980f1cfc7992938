// A generator's parameters, from its command line.
//
//   derangement-gen 17 n=1000
//
// An argument `name=value` (name: a letter or '_', then letters, digits, '_' and '-')
// is a named parameter; any other argument is positional, counted from 0. A body asks
// for each parameter by name (or position), with its type and range:
//
//   const std::int64_t n = check::arg<std::int64_t>("n", 2, 100000, 10);   // default 10
//   const check::Decimal eps = check::argReal("eps", "0", "1");            // required
//   const std::string_view kind = check::argWord("kind", "random");
//
// Values are read by the readers' grammar: an integer is an optional '-' and digits,
// no leading zero, no "-0", no '+'; a real is a float token (`-0`, `.5`, `1e-9`) taken
// exactly. A parameter that is missing (with no default), malformed or out of range
// stops the generator (generators/generator_fault.h) with a line that names it and
// says what was expected; so does a name given twice, and, once the body is done, a
// named argument it never asked for (a misspelt parameter makes no test).
//
// The seed: runGenerator seeds `rng` with the 64-bit FNV-1a hash of every argument
// after the program's name, in order, each followed by one zero byte, so that the same
// command gives the same test, and another seed or parameter another one, whether the
// body reads the positional arguments (BAPCtools' `{seed}`) or not.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "decimals/decimal.h"

namespace check {

/// Takes the command line (argv[1] to argv[count]); a malformed one is a fault.
void setGeneratorArguments(int count, const char* const* values);
/// The seed of the command line set last: FNV-1a of its arguments, each ended by 0.
std::uint64_t argumentsSeed();
/// Faults on the first named argument that no call asked for.
void refuseUnaskedArguments();

/// How many positional arguments there are.
std::size_t positionalCount();

/// Where an integer parameter is read from, and what it may be.
struct IntegerParameter {
  std::string_view name;            ///< its name, also when read by position
  std::size_t position = 0;         ///< its position, when `byPosition`
  bool byPosition = false;
  std::int64_t min = 0;
  std::int64_t max = 0;
  const std::int64_t* fallback = nullptr;  ///< the default, or none: required
};
/// Reads an integer parameter (see the file's comment), or faults.
std::int64_t integerArgument(const IntegerParameter& parameter);

/// The integer parameter `name=value` in [min, max].
template <std::integral Integer>
Integer arg(std::string_view name, Integer min, Integer max) {
  return static_cast<Integer>(integerArgument({name, 0, false, static_cast<std::int64_t>(min),
                                               static_cast<std::int64_t>(max), nullptr}));
}
/// The same, `fallback` where the command line does not give it.
template <std::integral Integer>
Integer arg(std::string_view name, Integer min, Integer max, Integer fallback) {
  const auto value = static_cast<std::int64_t>(fallback);
  return static_cast<Integer>(integerArgument(
      {name, 0, false, static_cast<std::int64_t>(min), static_cast<std::int64_t>(max), &value}));
}
/// The integer at `position` among the positional arguments, in [min, max]; `name`
/// names it in a fault.
template <std::integral Integer>
Integer argAt(std::size_t position, std::string_view name, Integer min, Integer max) {
  return static_cast<Integer>(integerArgument({name, position, true, static_cast<std::int64_t>(min),
                                               static_cast<std::int64_t>(max), nullptr}));
}
template <std::integral Integer>
Integer argAt(std::size_t position, std::string_view name, Integer min, Integer max,
              Integer fallback) {
  const auto value = static_cast<std::int64_t>(fallback);
  return static_cast<Integer>(integerArgument({name, position, true, static_cast<std::int64_t>(min),
                                               static_cast<std::int64_t>(max), &value}));
}

/// The real parameter `name=value` in [min, max] (bounds written as reals), exactly.
Decimal argReal(std::string_view name, std::string_view min, std::string_view max);
/// The same, `fallback` (written as a real) where the command line does not give it.
Decimal argReal(std::string_view name, std::string_view min, std::string_view max,
                std::string_view fallback);

/// The parameter `name=value` as its bytes (not empty).
std::string_view argWord(std::string_view name);
/// The same, `fallback` where the command line does not give it.
std::string_view argWord(std::string_view name, std::string_view fallback);
/// Whether the command line gives `name=...` (asking counts as asking for it).
bool hasArg(std::string_view name);

}  // namespace check
