#include "framework/constraints.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "platform/files.h"

namespace check {
namespace {

constexpr std::string_view constraintsFlag = "--constraints_file";

struct Entry {
  std::array<char, maxConstraintNameLength> name{};
  std::size_t nameLength = 0;
  bool seen = false;  // whether a value was recorded
  bool real = false;  // whether the values are reals
  std::int64_t minSeen = 0, maxSeen = 0, minAllowed = 0, maxAllowed = 0;
  Decimal realMinSeen{}, realMaxSeen{}, realMinAllowed{}, realMaxAllowed{};

  std::string_view nameView() const { return {name.data(), nameLength}; }
};

const char* constraintsFile = nullptr;
std::vector<char*> otherArguments;
std::vector<Entry> entries;
std::size_t lastFound = 0;

// The entry for `name`, new if needed; null when the table is full.
Entry* entryFor(std::string_view name) {
  name = name.substr(0, maxConstraintNameLength);
  // A loop reads the same name again and again: try the last one first.
  if (lastFound < entries.size() && entries[lastFound].nameView() == name) {
    return &entries[lastFound];
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].nameView() == name) {
      lastFound = i;
      return &entries[i];
    }
  }
  if (entries.size() == maxConstraintNames) return nullptr;
  if (entries.empty()) entries.reserve(maxConstraintNames);
  Entry& entry = entries.emplace_back();
  for (const char byte : name) {
    const bool space = byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' ||
                       byte == '\f' || byte == '\v';
    entry.name[entry.nameLength++] = space ? '_' : byte;
  }
  lastFound = entries.size() - 1;
  return &entry;
}

void appendInteger(std::string& text, std::int64_t value) {
  ByteString digits;
  appendDecimal(digits, value);
  text.append(digits.view());
}

}  // namespace

Arguments takeConstraintsFile(Arguments arguments) {
  constraintsFile = nullptr;
  entries.clear();
  lastFound = 0;
  otherArguments.clear();
  for (int i = 0; i < arguments.count; ++i) {
    if (arguments.values[i] != constraintsFlag) {
      otherArguments.push_back(arguments.values[i]);
      continue;
    }
    if (i + 1 == arguments.count) failCheck("argument --constraints_file has no value");
    constraintsFile = arguments.values[++i];
  }
  if (constraintsFile == nullptr) return arguments;
  return {static_cast<int>(otherArguments.size()), otherArguments.data()};
}

bool constraintsWanted() { return constraintsFile != nullptr; }

const char* constraintsPath() { return constraintsFile != nullptr ? constraintsFile : ""; }

void recordIntegerConstraint(std::string_view name, std::int64_t value, std::int64_t min,
                             std::int64_t max) {
  Entry* entry = entryFor(name);
  if (entry == nullptr) return;
  if (entry->seen && !entry->real) {
    entry->minSeen = std::min(entry->minSeen, value);
    entry->maxSeen = std::max(entry->maxSeen, value);
    entry->minAllowed = std::min(entry->minAllowed, min);
    entry->maxAllowed = std::max(entry->maxAllowed, max);
    return;
  }
  entry->seen = true;
  entry->real = false;
  entry->minSeen = entry->maxSeen = value;
  entry->minAllowed = min;
  entry->maxAllowed = max;
}

void recordRealConstraint(std::string_view name, const Decimal& value, const Decimal& min,
                          const Decimal& max) {
  Entry* entry = entryFor(name);
  if (entry == nullptr) return;
  if (!entry->seen || !entry->real) {
    entry->seen = true;
    entry->real = true;
    entry->realMinSeen = entry->realMaxSeen = value;
    entry->realMinAllowed = min;
    entry->realMaxAllowed = max;
    return;
  }
  if (value < entry->realMinSeen) entry->realMinSeen = value;
  if (value > entry->realMaxSeen) entry->realMaxSeen = value;
  if (min < entry->realMinAllowed) entry->realMinAllowed = min;
  if (max > entry->realMaxAllowed) entry->realMaxAllowed = max;
}

bool writeConstraints() {
  if (constraintsFile == nullptr) return true;
  std::string text;
  for (const Entry& entry : entries) {
    text.append(entry.nameView()).append(" ").append(entry.nameView());
    if (entry.real) {
      text.append(entry.realMinSeen == entry.realMinAllowed ? " 1" : " 0");
      text.append(entry.realMaxSeen == entry.realMaxAllowed ? " 1" : " 0");
      for (const Decimal* value : {&entry.realMinSeen, &entry.realMaxSeen, &entry.realMinAllowed,
                                   &entry.realMaxAllowed}) {
        text.append(" ").append(exactText(*value).view());
      }
    } else {
      text.append(entry.minSeen == entry.minAllowed ? " 1" : " 0");
      text.append(entry.maxSeen == entry.maxAllowed ? " 1" : " 0");
      for (const std::int64_t value :
           {entry.minSeen, entry.maxSeen, entry.minAllowed, entry.maxAllowed}) {
        text.append(" ");
        appendInteger(text, value);
      }
    }
    text.append("\n");
  }
  return platform::writeNewFile(constraintsFile, text);
}

}  // namespace check
