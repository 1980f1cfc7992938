/*
 * Splits a command line into named and positional arguments, kept in one process-wide record, and
 * answers typed requests from it. setGeneratorArguments has to run first, since it replaces the
 * whole record, seed and asked marks included. Requests by name go through namedArgumentValue,
 * which notes the name whether or not it was given; refuseUnaskedArguments reads those notes, so
 * it belongs after the last request. Names and values are views of the caller's strings, which
 * must outlive their use.
 */
#include "generators/arguments.h"

#include <string>
#include <vector>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "decimals/float_token.h"
#include "generators/generator_fault.h"

namespace check {

namespace {

struct NamedArgument {
  std::string_view name;
  std::string_view value;
  bool asked = false;
};

struct GeneratorCommandLine {
  std::vector<NamedArgument> named;
  std::vector<std::string_view> positional;
  // Views of the names callers passed, so a name built in a temporary string must live until
  // refuseUnaskedArguments has run.
  std::vector<std::string_view> askedNames;  // in the order first asked, for faults
  std::uint64_t seed = 0;
};

GeneratorCommandLine& generatorCommandLine() {
  static GeneratorCommandLine line;
  return line;
}

bool isArgumentNameStart(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}
bool isArgumentNameByte(char byte) { return isArgumentNameStart(byte) || (byte >= '0' && byte <= '9') || byte == '-'; }

// Whether `argument` is `name=value`, and its name's length.
bool splitNamedArgument(std::string_view argument, std::size_t& nameLength) {
  const std::size_t equals = argument.find('=');
  // An argument such as `=5` stays positional, as does `-n=5`, whose first byte cannot start a
  // name. The first '=' is the one that splits, so `kind=a=b` has the value `a=b`.
  if (equals == std::string_view::npos || equals == 0 || !isArgumentNameStart(argument[0])) return false;
  for (std::size_t i = 1; i < equals; ++i) {
    if (!isArgumentNameByte(argument[i])) return false;
  }
  nameLength = equals;
  return true;
}

// The value of `name=...`, marked asked, or null.
const std::string_view* namedArgumentValue(std::string_view name) {
  GeneratorCommandLine& line = generatorCommandLine();
  bool known = false;
  for (const std::string_view asked : line.askedNames) known = known || asked == name;
  if (!known) line.askedNames.push_back(name);
  for (NamedArgument& named : line.named) {
    if (named.name == name) {
      named.asked = true;
      // Points into the record, so it is good only until setGeneratorArguments runs again.
      return &named.value;
    }
  }
  return nullptr;
}

// The text a fault shows of a value: quotedArgument, bytes outside printable ASCII as \xHH.
std::string quotedArgument(std::string_view value) {
  std::string text = "\"";
  for (const char byte : value) {
    // Made unsigned first: where char is signed, a byte such as 0xE9 would be negative and index
    // hex out of bounds. A quote or backslash in the value is escaped too, so the closing quote
    // stays unambiguous.
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7f && byte != '"' && byte != '\\') {
      text.push_back(byte);
    } else {
      static constexpr char hex[] = "0123456789ABCDEF";
      text += "\\x";
      text.push_back(hex[code >> 4]);
      text.push_back(hex[code & 15]);
    }
  }
  text.push_back('"');
  return text;
}

// The integer grammar of the readers: an optional '-', digits, no leading zero, no
// "-0". False for anything else and for a value past 64 bits.
bool parseIntegerArgument(std::string_view text, std::int64_t& value, bool& tooLarge) {
  tooLarge = false;
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || (negative && digits == "0")) {
    return false;
  }
  std::uint64_t magnitude = 0;
  for (const char byte : digits) {
    if (byte < '0' || byte > '9') return false;
    const auto digit = static_cast<std::uint64_t>(byte - '0');
    // The limit is 2^63, the size of the lowest 64-bit value. The first test keeps magnitude * 10
    // from wrapping: at 922337203685477580 a last digit 8 still fits exactly, while 9 is too
    // large.
    if (magnitude > (std::uint64_t{1} << 63) / 10 ||
        magnitude * 10 > (std::uint64_t{1} << 63) - digit) {
      tooLarge = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  // Well-formed text that does not fit returns true with tooLarge set and value left alone, so a
  // caller has to test both. The value 2^63 itself fits only with a minus sign.
  if (tooLarge || (!negative && magnitude == (std::uint64_t{1} << 63))) {
    tooLarge = true;
    return true;
  }
  // Negated as unsigned, where 2^63 maps to itself and then converts to the lowest value; negating
  // it as signed would overflow.
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

std::string argumentName(std::string_view name, std::size_t position, bool byPosition) {
  FaultText text;
  if (byPosition) {
    text.add("positional parameter ").add(position + 1).add(" (").add(name).add(")");
  } else {
    text.add("parameter ").add(name);
  }
  return text.text();
}

const std::string_view* lookUpArgument(std::string_view name, std::size_t position, bool byPosition) {
  if (!byPosition) return namedArgumentValue(name);
  const GeneratorCommandLine& line = generatorCommandLine();
  // Positional reads leave no mark, so refuseUnaskedArguments does not notice positional arguments
  // left unread.
  return position < line.positional.size() ? &line.positional[position] : nullptr;
}

Decimal realArgumentBound(std::string_view name, std::string_view text) {
  Decimal value;
  if (parseFloat(text, value) != FloatStatus::number) {
    generatorFault("parameter ", name, ": its bound or default ", quotedArgument(text), " is no real");
  }
  return value;
}

}  // namespace

void setGeneratorArguments(int count, const char* const* values) {
  GeneratorCommandLine& line = generatorCommandLine();
  line = {};
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a, 64 bits
  for (int i = 0; i < count; ++i) {
    const std::string_view argument = values[i];
    for (const char byte : argument) {
      hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    }
    // The xor with zero changes nothing, but the multiplication marks the argument's end, so `ab
    // c` and `a bc` feed the hash different sequences.
    hash = (hash ^ 0) * 0x100000001b3;
    std::size_t nameLength = 0;
    if (!splitNamedArgument(argument, nameLength)) {
      line.positional.push_back(argument);
      continue;
    }
    const std::string_view name = argument.substr(0, nameLength);
    for (const NamedArgument& named : line.named) {
      if (named.name == name) generatorFault("parameter ", name, " is given twice");
    }
    // `n=` is stored with an empty value: hasArg sees it, while integerArgument and argWord refuse
    // it.
    line.named.push_back({name, argument.substr(nameLength + 1)});
  }
  line.seed = hash;
}

std::uint64_t argumentsSeed() { return generatorCommandLine().seed; }

std::size_t positionalCount() { return generatorCommandLine().positional.size(); }

void refuseUnaskedArguments() {
  const GeneratorCommandLine& line = generatorCommandLine();
  for (const NamedArgument& named : line.named) {
    if (named.asked) continue;
    FaultText text;
    text.add("unknown parameter ").add(named.name).add(" (");
    if (line.askedNames.empty()) {
      text.add("this generator takes no named parameters");
    } else {
      text.add("this generator takes ");
      for (std::size_t i = 0; i < line.askedNames.size(); ++i) {
        text.add(i == 0 ? "" : ", ").add(line.askedNames[i]).add("=");
      }
    }
    generatorFault(text.add(")").text());
  }
}

std::int64_t integerArgument(const IntegerParameter& parameter) {
  const std::string_view* value = lookUpArgument(parameter.name, parameter.position, parameter.byPosition);
  // The default skips the range check, so it may lie outside [min, max], such as -1 for a count in
  // [1, 10].
  if (value == nullptr && parameter.fallback != nullptr) return *parameter.fallback;
  FaultText expected;
  expected.add("expected an integer in [").add(parameter.min).add(", ").add(parameter.max).add("], found ");
  const std::string name = argumentName(parameter.name, parameter.position, parameter.byPosition);
  if (value == nullptr) generatorFault(name, ": ", expected.text(), "nothing");
  std::int64_t number = 0;
  bool tooLarge = false;
  if (!parseIntegerArgument(*value, number, tooLarge) || tooLarge || number < parameter.min ||
      number > parameter.max) {
    generatorFault(name, ": ", expected.text(), quotedArgument(*value));
  }
  return number;
}

Decimal argReal(std::string_view name, std::string_view min, std::string_view max) {
  // Both bounds are parsed before the lookup, so an unreadable one faults even when the argument
  // is missing.
  const Decimal low = realArgumentBound(name, min);
  const Decimal high = realArgumentBound(name, max);
  const std::string_view* value = namedArgumentValue(name);
  const std::string expected = "expected a real in [" + std::string(min) + ", " + std::string(max) + "], found ";
  if (value == nullptr) generatorFault("parameter ", name, ": ", expected, "nothing");
  Decimal number;
  if (parseFloat(*value, number) != FloatStatus::number || number < low || number > high) {
    generatorFault("parameter ", name, ": ", expected, quotedArgument(*value));
  }
  return number;
}

Decimal argReal(std::string_view name, std::string_view min, std::string_view max,
                std::string_view fallback) {
  // hasArg records the name even when the default is taken. The default has to parse as a real but
  // is not compared with the bounds, which are not parsed in that case.
  if (!hasArg(name)) return realArgumentBound(name, fallback);
  return argReal(name, min, max);
}

std::string_view argWord(std::string_view name) {
  const std::string_view* value = namedArgumentValue(name);
  if (value == nullptr || value->empty()) {
    generatorFault("parameter ", name, ": expected a word, found ", value == nullptr ? "nothing" : "\"\"");
  }
  return *value;
}

std::string_view argWord(std::string_view name, std::string_view fallback) {
  // The default stands in only for an absent argument; `kind=` is present but empty and still
  // faults in argWord.
  return hasArg(name) ? argWord(name) : fallback;
}

bool hasArg(std::string_view name) { return namedArgumentValue(name) != nullptr; }

}  // namespace check
