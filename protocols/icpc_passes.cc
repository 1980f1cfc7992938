#include "protocols/icpc_passes.h"

#include <cstddef>
#include <string_view>

#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "framework/pass_state.h"
#include "framework/texts.h"
#include "framework/writer.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "text/byte_string.h"

namespace check {
namespace {

// The length and FNV-1a hash of a file's bytes (a pass's input, the answer, the state),
// as written and as read back.
struct Print {
  std::uint64_t length = 0;
  std::uint64_t hash = 14695981039346656037ULL;

  void add(std::string_view bytes) {
    length += bytes.size();
    for (const char byte : bytes) {
      hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
  }

  friend bool operator==(const Print&, const Print&) = default;
};

// A record's fields: the pass, then the length and hash of its next input, of the
// answer and of the state.
constexpr std::size_t recordFields = 7;

int passDirectory = -1;
int nextPassDescriptor = -1;
Print written;

// What findPass found: the pass (0: it cannot be told), the answer's print (none when
// the answer could not be opened), the state the record names, and the failure that a
// file which could not be read makes.
std::int64_t foundPass = 1;
Print answerPrint;
bool answerPrinted = false;
Print recordedState;
bool unreadable = false;
Message unreadableFile;

[[noreturn]] void failFeedback() {
  finishCheck(ResultCheckFailed, ByteString(activeTexts().feedbackError) + platform::parameter(3));
}

// `name` in the feedback directory, as a message shows it: the directory as given,
// joined by one slash.
Message& addFeedbackFile(Message& text, const char* name) {
  const std::string_view directory(platform::parameter(3));
  text.add(directory);
  if (!directory.ends_with('/')) text.add("/");
  return text.add(name);
}

// Creates nextpass.in anew. The last pass's may still stand there, this pass's input
// itself when the judge handed it over so: it is open already, and read to its end
// by its descriptor whatever becomes of the name.
int createNextPassFile(int directory) {
  if (!platform::removeFileIn(directory, nextPassFile)) return -1;
  return platform::openNewFileIn(directory, nextPassFile);
}

void sendNextPass(std::string_view bytes) {
  if (nextPassDescriptor < 0) {
    nextPassDescriptor = createNextPassFile(passDirectory);
    if (nextPassDescriptor < 0) failFeedback();
  }
  std::size_t count = 0;
  const bool sent = platform::writeCounting(nextPassDescriptor, bytes, count) ==
                    platform::WriteFailure::None;
  written.add(bytes.substr(0, count));
  if (!sent) failFeedback();
}

// Reads what is left of the file open at `descriptor` through `take`, then closes it;
// false when a read fails.
template <typename Take>
bool readToEnd(int descriptor, Take take) {
  static char buffer[16 * 1024];
  std::ptrdiff_t count = 0;
  while ((count = platform::readFile(descriptor, buffer, sizeof buffer)) > 0) {
    take(std::string_view(buffer, static_cast<std::size_t>(count)));
  }
  platform::closeFile(descriptor);
  return count == 0;
}

// How a file was read: whole, not at all (it cannot be opened, or is missing), or in
// part (a read failed).
enum class Read : std::uint8_t { Whole, NotOpened, Failed };

// Reads the whole regular file `name` in `directory` through `take`; `missing` tells
// whether nothing was there.
template <typename Take>
Read readFileIn(int directory, const char* name, bool& missing, Take take) {
  const int descriptor = platform::openFileIn(directory, name, missing);
  if (descriptor < 0) return Read::NotOpened;
  return readToEnd(descriptor, take) ? Read::Whole : Read::Failed;
}

// Reads the file at `path` into `print`.
Read printOfFile(const char* path, Print& print) {
  const platform::OpenedFile opened = platform::openFileForReading(path);
  if (opened.failure != platform::OpenFailure::None) return Read::NotOpened;
  return readToEnd(opened.descriptor, [&print](std::string_view bytes) { print.add(bytes); })
             ? Read::Whole
             : Read::Failed;
}

// Parses a record of decimal numbers, separated by spaces and ended by a line feed.
bool parseRecord(std::string_view text, std::uint64_t (&fields)[recordFields]) {
  std::size_t at = 0;
  for (std::uint64_t& field : fields) {
    const std::size_t start = at;
    field = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      const auto digit = static_cast<std::uint64_t>(text[at] - '0');
      if (__builtin_mul_overflow(field, 10, &field) || __builtin_add_overflow(field, digit, &field)) {
        return false;
      }
      ++at;
    }
    if (at == start || at == text.size() ||
        text[at] != (&field == &fields[recordFields - 1] ? '\n' : ' ')) {
      return false;
    }
    ++at;
  }
  return at == text.size();
}

// A jury's file that could not be read, named as its stream names it.
Message& addReadError(Message& text, const char* path) {
  return text.add(activeTexts().fileReadError).add(" (").add(path).add(")");
}

// Settles that a file could not be read, for loadPass to fail the check with `why`;
// returns `pass`, the pass as far as it can be told.
std::int64_t cannotRead(const Message& why, std::int64_t pass) {
  unreadable = true;
  unreadableFile = why;
  foundPass = pass;
  return pass;
}

}  // namespace

std::int64_t findPass(int directory, const char* inputPath, const char* answerPath) {
  unreadable = false;
  recordedState = {};
  ByteString record;
  bool tooLong = false;
  bool missing = false;
  const Read recordRead =
      readFileIn(directory, passRecordFile, missing, [&](std::string_view bytes) {
        if (bytes.size() > record.capacity - record.size()) tooLong = true;
        if (!tooLong) record.append(bytes);
      });
  Message why;
  if (recordRead == Read::Failed || (recordRead == Read::NotOpened && !missing)) {
    return cannotRead(addFeedbackFile(why.add("cannot read the pass record "), passRecordFile), 0);
  }
  std::uint64_t fields[recordFields] = {};
  const bool recorded = recordRead == Read::Whole && !tooLong &&
                        parseRecord(record.view(), fields) && fields[0] != 0 &&
                        fields[0] < (std::uint64_t{1} << 62);
  // The answer's print binds a record to the test: this run's, and the one it writes.
  answerPrint = {};
  const Read answerRead = printOfFile(answerPath, answerPrint);
  answerPrinted = answerRead == Read::Whole;
  if (answerRead == Read::Failed) {
    return cannotRead(addReadError(why, answerPath), recorded ? 0 : 1);
  }
  foundPass = 1;
  if (!recorded || !answerPrinted || answerPrint != Print{fields[3], fields[4]}) return 1;
  Print inputPrint;
  const Read inputRead = printOfFile(inputPath, inputPrint);
  if (inputRead == Read::Failed) {
    return cannotRead(addReadError(why, inputPath), 0);
  }
  if (inputRead != Read::Whole || inputPrint != Print{fields[1], fields[2]}) return 1;
  recordedState = {fields[5], fields[6]};
  foundPass = static_cast<std::int64_t>(fields[0]) + 1;
  return foundPass;
}

void loadPass(int directory) {
  if (unreadable) finishCheck(ResultCheckFailed, unreadableFile);
  if (foundPass == 1) return;
  KeptBytes& state = lastPassState();
  state.clear();
  Print loaded;
  bool longer = false;
  bool missing = false;
  // No more is kept than the record names: a longer file is no state of the last pass.
  const Read stateRead = readFileIn(directory, passStateFile, missing, [&](std::string_view bytes) {
    if (longer || bytes.size() > recordedState.length - loaded.length) {
      longer = true;
      return;
    }
    loaded.add(bytes);
    state.append(bytes);
  });
  Message why;
  if (stateRead == Read::NotOpened && missing) {
    finishCheck(ResultCheckFailed,
                addFeedbackFile(why.add("the pass state "), passStateFile).add(" is missing"));
  }
  if (stateRead != Read::Whole) {
    finishCheck(ResultCheckFailed,
                addFeedbackFile(why.add("cannot read the pass state "), passStateFile));
  }
  if (longer || loaded != recordedState) {
    finishCheck(ResultCheckFailed, addFeedbackFile(why.add("the pass state "), passStateFile)
                                       .add(" does not match its record"));
  }
}

void attachNextPassInput(int directory) {
  passDirectory = directory;
  nextPassDescriptor = -1;
  written = {};
  // nextpass.in is closed by writeNextPass, once it is whole, or dropped.
  Controls::attach(nextPassInput, {sendNextPass, nullptr});
}

bool writeNextPass(int directory, std::int64_t pass) {
  Controls::close(nextPassInput);
  if (nextPassDescriptor < 0) nextPassDescriptor = createNextPassFile(directory);
  if (nextPassDescriptor < 0) return false;
  const bool closed = platform::closeAfterWriting(nextPassDescriptor);
  nextPassDescriptor = -1;
  // A record that could not bind the answer would never be found again.
  if (!answerPrinted) return false;
  Print state;
  state.add(keptForNextPass());
  ByteString record;
  appendDecimal(record, pass);
  for (const Print& print : {written, answerPrint, state}) {
    record.append(' ');
    appendDigits(record, print.length);
    record.append(' ');
    appendDigits(record, print.hash);
  }
  record.append('\n');
  return closed && platform::removeFileOrEmptyDirectoryIn(directory, passRecordFile) &&
         platform::removeFileOrEmptyDirectoryIn(directory, passStateFile) &&
         platform::writeNewFileIn(directory, passStateFile, keptForNextPass()) &&
         platform::writeNewFileIn(directory, passRecordFile, record.view());
}

bool removePassFiles(int directory) {
  Controls::abandon(nextPassInput);
  if (nextPassDescriptor >= 0) platform::closeFile(nextPassDescriptor);
  nextPassDescriptor = -1;
  bool removed = platform::removeFileIn(directory, nextPassFile);
  // A directory planted in a record's place goes too, when it is empty.
  for (const char* name : passRecords) {
    removed = platform::removeFileOrEmptyDirectoryIn(directory, name) && removed;
  }
  return removed;
}

}  // namespace check
