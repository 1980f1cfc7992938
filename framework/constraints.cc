/*
 * Keeps, for each named value of a stream, the smallest and largest value seen and the widest
 * bounds allowed, and writes them out as one text line per name. takeConstraintsFile comes first:
 * it takes the file's path out of the arguments and empties the table. The two record functions
 * then find or add an entry through entryFor and widen it in place. writeConstraints turns the
 * table into text at the end. Table and text are fixed-size arrays shared by the whole process, so
 * nothing here locks or grows.
 */
#include "framework/constraints.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "framework/byte_blocks.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "platform/files.h"

namespace check {

// Null while the flag has not been given. It points at the caller's argument string, which must
// outlive writeConstraints.
const char* constraintsFile = nullptr;
namespace {

constexpr std::string_view constraintsFlag = "--constraints_file";

// One line of the result. `real` tells which set of four values counts: the integers or the
// Decimals; the other set is left unused.
struct Entry {
  std::array<char, maxConstraintNameLength> name{};
  std::size_t nameLength = 0;
  StreamRole stream = RoleInput;
  bool seen = false;  // whether a value was recorded
  bool real = false;  // whether the values are reals
  std::int64_t minSeen = 0, maxSeen = 0, minAllowed = 0, maxAllowed = 0;
  Decimal realMinSeen{}, realMaxSeen{}, realMinAllowed{}, realMaxAllowed{};

  std::string_view nameView() const { return {name.data(), nameLength}; }
};

// The body's arguments once the flag is taken out, in memory from the C allocator.
char** otherArguments = nullptr;
std::array<Entry, maxConstraintNames> entries;
std::size_t entryCount = 0;
// An index into `entries`, to be trusted only while it is below entryCount.
std::size_t lastFound = 0;

// What comes before a name in an entry's key, by stream: nothing for the input.
constexpr std::string_view keyPrefixes[] = {"", "output:", "answer:"};
// A StreamRole is used directly as the index into keyPrefixes, so the order of the two must agree.
static_assert(RoleInput == 0 && RoleOutput == 1 && RoleAnswer == 2);

// The longest line of the file: a key, a name, two flags and four exact reals.
constexpr std::size_t longestLine = keyPrefixes[1].size() + 2 * (maxConstraintNameLength + 1) + 4 +
                                    4 * (ExactText::capacity + 1) + 1;
// Sized for a full table of longest lines, which is why FileText::append checks no bound: a field
// added to the line must be added to longestLine too.
std::array<char, maxConstraintNames * longestLine> fileText;

// Holds only the length; the bytes go to the one shared fileText, so two of these must not be
// filled at the same time.
struct FileText {
  std::size_t size = 0;
  void append(std::string_view bytes) {
    for (const char byte : bytes) fileText[size++] = byte;
  }
};

// The entry for `name` in `stream`, new if needed; null when the table is full.
Entry* entryFor(StreamRole stream, std::string_view name) {
  // Cut before the search, so that a long name finds the entry stored under its cut form. Names
  // that agree up to the limit share one entry.
  if (name.size() > maxConstraintNameLength) name = {name.data(), maxConstraintNameLength};
  const auto matches = [&](const Entry& entry) {
    return entry.stream == stream && entry.nameView() == name;
  };
  // A loop reads the same name again and again: try the last one first.
  if (lastFound < entryCount && matches(entries[lastFound])) return &entries[lastFound];
  for (std::size_t i = 0; i < entryCount; ++i) {
    if (matches(entries[i])) {
      lastFound = i;
      return &entries[i];
    }
  }
  // Checked only after the search, so a full table still updates the names it holds; the callers
  // drop a new one silently.
  if (entryCount == maxConstraintNames) return nullptr;
  Entry& entry = entries[entryCount++];
  // takeConstraintsFile resets only the count, so a reused slot may hold old values; nameLength
  // must be 0 before the name is appended.
  entry = Entry{};
  entry.stream = stream;
  for (const char byte : name) entry.name[entry.nameLength++] = byte;
  lastFound = entryCount - 1;
  return &entry;
}

// A name as the file holds it: one field, whitespace shown as '_'.
void appendName(FileText& text, std::string_view name) {
  for (const char byte : name) text.append(isTokenWhitespace(byte) ? "_" : std::string_view(&byte, 1));
}

void appendInteger(FileText& text, std::int64_t value) {
  ByteString digits;
  appendDecimal(digits, value);
  text.append(digits.view());
}

}  // namespace

Arguments takeConstraintsFile(Arguments arguments) {
  constraintsFile = nullptr;
  entryCount = 0;
  lastFound = 0;
  std::free(otherArguments);
  otherArguments = nullptr;
  for (int i = 0; i < arguments.count; ++i) {
    // The comparison is with a string_view, so it is by characters, not by pointer.
    if (arguments.values[i] != constraintsFlag) continue;
    if (i + 1 == arguments.count) failCheck("argument --constraints_file has no value");
    // Stepping over the value keeps it from being taken for a flag itself. When the flag is
    // repeated, the last path wins.
    constraintsFile = arguments.values[++i];
  }
  if (constraintsFile == nullptr) return arguments;
  // Room for all the arguments is more than enough, as at least two are left out: from
  // `--constraints_file c.txt in out`, count 4, the result is `in out`, count 2. The strings are
  // not copied, and no null pointer follows the last one.
  otherArguments =
      static_cast<char**>(std::malloc(sizeof(char*) * static_cast<std::size_t>(arguments.count)));
  if (otherArguments == nullptr) failCheck("no memory left for the arguments");
  int others = 0;
  for (int i = 0; i < arguments.count; ++i) {
    if (arguments.values[i] == constraintsFlag) {
      ++i;
    } else {
      otherArguments[others++] = arguments.values[i];
    }
  }
  return {others, otherArguments};
}

const char* constraintsPath() { return constraintsFile != nullptr ? constraintsFile : ""; }

void recordIntegerConstraint(StreamRole stream, std::string_view name, std::int64_t value,
                             std::int64_t min, std::int64_t max) {
  Entry* entry = entryFor(stream, name);
  if (entry == nullptr) return;
  // Bounds may differ from call to call, and the widest are kept: 3 within 1..10, then 7 within
  // 5..20, gives seen 3..7 and allowed 1..20. An entry that held reals starts afresh below.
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

void recordRealConstraint(StreamRole stream, std::string_view name, const Decimal& value,
                          const Decimal& min, const Decimal& max) {
  Entry* entry = entryFor(stream, name);
  if (entry == nullptr) return;
  // The first real, or a real after integers under the same name, sets all four values, since
  // there is nothing comparable to widen.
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

// Lines come in the order the names were first recorded. With no file asked for there is nothing
// to do, which counts as success.
bool writeConstraints() {
  if (constraintsFile == nullptr) return true;
  FileText text;
  for (std::size_t i = 0; i < entryCount; ++i) {
    const Entry& entry = entries[i];
    text.append(keyPrefixes[entry.stream]);
    appendName(text, entry.nameView());
    text.append(" ");
    appendName(text, entry.nameView());
    if (entry.real) {
      text.append(entry.realMinSeen == entry.realMinAllowed ? " 1" : " 0");
      text.append(entry.realMaxSeen == entry.realMaxAllowed ? " 1" : " 0");
      for (const Decimal* value : {&entry.realMinSeen, &entry.realMaxSeen, &entry.realMinAllowed,
                                   &entry.realMaxAllowed}) {
        text.append(" ");
        text.append(exactText(*value).view());
      }
    } else {
      // The two flags tell whether the allowed minimum and maximum were reached: `n` seen in 1..50
      // and allowed 1..100 gives `n n 1 0 1 50 1 100`.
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
  return platform::writeNewFile(constraintsFile, {fileText.data(), text.size});
}

}  // namespace check
