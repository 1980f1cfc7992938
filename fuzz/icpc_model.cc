/*
 * Judges an output against an answer in three steps: read the flag arguments, split both texts
 * into whitespace runs and tokens, then compare them pairwise. A flag error ends the work before
 * either text is split. The splits hold views into the caller's strings, so nothing here may
 * outlive those. The first difference found decides the verdict and supplies its reason.
 */
#include "fuzz/icpc_model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "fuzz/model_decimal.h"

namespace check::fuzz {
namespace {

// A tolerance of zero still counts as given: it turns on numeric comparison, so that "1.0" matches
// "1". With neither tolerance given, tokens are compared as bytes alone.
struct Flags {
  bool caseSensitive = false;
  bool spaceChangeSensitive = false;
  std::optional<ModelDecimal> absolute;
  std::optional<ModelDecimal> relative;
};

// The flags, or the reason they are not valid in `error`.
Flags readFlags(const std::vector<std::string>& arguments, std::string& error) {
  Flags flags;
  bool seenCase = false;
  bool seenSpace = false;
  bool seenAbsolute = false;
  bool seenRelative = false;
  bool seenBoth = false;
  for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
    const std::string& name = arguments[i];
    bool* seen = nullptr;
    if (name == "case_sensitive") {
      seen = &seenCase;
      flags.caseSensitive = true;
    } else if (name == "space_change_sensitive") {
      seen = &seenSpace;
      flags.spaceChangeSensitive = true;
    } else if (name == "float_absolute_tolerance") {
      seen = &seenAbsolute;
    } else if (name == "float_relative_tolerance") {
      seen = &seenRelative;
    } else if (name == "float_tolerance") {
      seen = &seenBoth;
    } else {
      error = "unknown argument " + name;
      break;
    }
    if (*seen) {
      error = name + " given twice";
      break;
    }
    *seen = true;
    if (seen == &seenCase || seen == &seenSpace) continue;
    if (i + 1 == arguments.size()) {
      error = name + " without its value";
      break;
    }
    // The next argument is taken as the value whatever it says: "float_tolerance",
    // "case_sensitive" fails as not a number rather than setting two flags. A value of "-0" passes
    // the sign check below, since parsing drops the sign of a zero.
    const std::optional<ModelDecimal> value = parseModelDecimal(arguments[++i]);
    if (!value) {
      error = name + " with a value that is not a number: " + arguments[i];
    } else if (value->negative) {
      error = name + " with a negative value: " + arguments[i];
    }
    // For float_tolerance both conditions hold, so its one value becomes both tolerances.
    if (seen != &seenRelative) flags.absolute = value;
    if (seen != &seenAbsolute) flags.relative = value;
  }
  // Checked after the loop so that the order of the flags does not matter. Absolute and relative
  // given separately may be combined.
  if (error.empty() && seenBoth && (seenAbsolute || seenRelative)) {
    error = "float_tolerance with another tolerance";
  }
  return flags;
}

// A fixed list rather than std::isspace, whose answer depends on the locale; a byte such as 0xA0
// stays part of a token.
bool isWhitespace(char byte) {
  return byte == ' ' || byte == '\f' || byte == '\n' || byte == '\r' || byte == '\t' ||
         byte == '\v';
}

// A file as whitespace runs and tokens: spaces[0] tokens[0] spaces[1] ... tokens[n-1]
// spaces[n], where the first and last runs may be empty.
struct Split {
  std::vector<std::string_view> tokens;
  std::vector<std::string_view> spaces;
};

Split split(std::string_view file) {
  Split parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t start = at;
    while (at < file.size() && isWhitespace(file[at])) ++at;
    // A run is pushed before each return, even an empty one, so there is one more run than tokens:
    // an empty file gives one empty run and no token.
    parts.spaces.push_back(file.substr(start, at - start));
    if (at == file.size()) return parts;
    const std::size_t tokenStart = at;
    while (at < file.size() && !isWhitespace(file[at])) ++at;
    parts.tokens.push_back(file.substr(tokenStart, at - tokenStart));
  }
}

char folded(char byte, bool caseSensitive) {
  if (!caseSensitive && byte >= 'A' && byte <= 'Z') return static_cast<char>(byte - 'A' + 'a');
  return byte;
}

bool sameStrings(std::string_view answer, std::string_view output, bool caseSensitive) {
  if (answer.size() != output.size()) return false;
  for (std::size_t i = 0; i < answer.size(); ++i) {
    if (folded(answer[i], caseSensitive) != folded(output[i], caseSensitive)) return false;
  }
  return true;
}

bool tokensMatch(std::string_view answer, std::string_view output, const Flags& flags) {
  // Identical tokens match under every rule (as numbers they differ by 0, within any
  // tolerance); saying so first keeps long padded fuzz inputs quick.
  if (answer == output) return true;
  if (flags.absolute || flags.relative) {
    // The answer's token picks the rule. If it is a number, an output that is not one fails with
    // no retry as a string; if it is not, as with "x1", both are compared as strings.
    if (const std::optional<ModelDecimal> expected = parseModelDecimal(answer)) {
      const std::optional<ModelDecimal> found = parseModelDecimal(output);
      return found && withinTolerance(*found, *expected, flags.absolute, flags.relative);
    }
  }
  return sameStrings(answer, output, flags.caseSensitive);
}

IcpcModelResult rejected(std::string reason) { return {IcpcVerdict::Rejected, std::move(reason)}; }

}  // namespace

IcpcModelResult icpcModelVerdict(std::string_view answer, std::string_view output,
                                 const std::vector<std::string>& flagArguments) {
  std::string error;
  const Flags flags = readFlags(flagArguments, error);
  if (!error.empty()) return {IcpcVerdict::JudgeError, error};

  const Split expected = split(answer);
  const Split found = split(output);
  if (flags.spaceChangeSensitive) {
    // Stops at the shorter list; a differing token count is caught below. With "a\n" against "a
    // b\n", run 1 already differs, so whitespace is the reason given.
    for (std::size_t i = 0; i < expected.spaces.size() && i < found.spaces.size(); ++i) {
      if (expected.spaces[i] != found.spaces[i]) {
        return rejected("whitespace run " + std::to_string(i) + " differs");
      }
    }
  }
  if (expected.tokens.size() != found.tokens.size()) {
    return rejected(std::to_string(expected.tokens.size()) + " tokens expected, " +
                    std::to_string(found.tokens.size()) + " found");
  }
  for (std::size_t i = 0; i < expected.tokens.size(); ++i) {
    if (!tokensMatch(expected.tokens[i], found.tokens[i], flags)) {
      // Tokens are numbered from 1 here, whitespace runs from 0 above.
      return rejected("token " + std::to_string(i + 1) + " differs");
    }
  }
  return {IcpcVerdict::Accepted, "every token matches"};
}

std::string_view verdictName(IcpcVerdict verdict) {
  switch (verdict) {
    case IcpcVerdict::Accepted:
      return "accepted";
    case IcpcVerdict::Rejected:
      return "rejected";
    case IcpcVerdict::JudgeError:
      break;
  }
  return "judge error";
}

}  // namespace check::fuzz
