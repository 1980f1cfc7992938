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

// The length and FNV-1a hash of a pass's input, as written and as read back.
struct InputPrint {
  std::uint64_t length = 0;
  std::uint64_t hash = 14695981039346656037ULL;

  void add(std::string_view bytes) {
    length += bytes.size();
    for (const char byte : bytes) {
      hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
  }
};

int passDirectory = -1;
int nextPassDescriptor = -1;
InputPrint written;

[[noreturn]] void failFeedback() {
  finishCheck(ResultCheckFailed, ByteString(activeTexts().feedbackError) + platform::parameter(3));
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

// Reads the whole regular file `name` in `directory` through `take`. Returns 1 when it
// was read, -1 when it is missing, 0 when it cannot be read.
template <typename Take>
int readFileIn(int directory, const char* name, Take take) {
  bool missing = false;
  const int descriptor = platform::openFileIn(directory, name, missing);
  if (descriptor < 0) return missing ? -1 : 0;
  return readToEnd(descriptor, take) ? 1 : 0;
}

// The input file's print, or none when it cannot be read.
bool printOfFile(const char* path, InputPrint& print) {
  const platform::OpenedFile opened = platform::openFileForReading(path);
  return opened.failure == platform::OpenFailure::None &&
         readToEnd(opened.descriptor, [&print](std::string_view bytes) { print.add(bytes); });
}

// Parses a record "pass length hash\n" of three decimal numbers.
bool parseRecord(std::string_view text, std::uint64_t (&fields)[3]) {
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
    if (at == start || at == text.size() || text[at] != (&field == &fields[2] ? '\n' : ' ')) {
      return false;
    }
    ++at;
  }
  return at == text.size();
}

}  // namespace

std::int64_t findPass(int directory, const char* inputPath) {
  ByteString record;
  bool tooLong = false;
  const int found = readFileIn(directory, passRecordFile, [&](std::string_view bytes) {
    if (bytes.size() > record.capacity - record.size()) tooLong = true;
    if (!tooLong) record.append(bytes);
  });
  std::uint64_t fields[3] = {};
  InputPrint print;
  if (found != 1 || tooLong || !parseRecord(record.view(), fields) || fields[0] == 0 ||
      fields[0] >= (std::uint64_t{1} << 62) || !printOfFile(inputPath, print) ||
      print.length != fields[1] || print.hash != fields[2]) {
    return 1;
  }
  KeptBytes& state = lastPassState();
  state.clear();
  if (readFileIn(directory, passStateFile, [&](std::string_view bytes) { state.append(bytes); }) ==
      0) {
    failFeedback();
  }
  return static_cast<std::int64_t>(fields[0]) + 1;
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
  ByteString record;
  appendDecimal(record, pass);
  record.append(' ');
  appendDigits(record, written.length);
  record.append(' ');
  appendDigits(record, written.hash);
  record.append('\n');
  return closed && platform::removeFileIn(directory, passRecordFile) &&
         platform::removeFileIn(directory, passStateFile) &&
         platform::writeNewFileIn(directory, passStateFile, keptForNextPass()) &&
         platform::writeNewFileIn(directory, passRecordFile, record.view());
}

bool removePassFiles(int directory) {
  Controls::abandon(nextPassInput);
  if (nextPassDescriptor >= 0) platform::closeFile(nextPassDescriptor);
  nextPassDescriptor = -1;
  const bool nextInput = platform::removeFileIn(directory, nextPassFile);
  const bool record = platform::removeFileIn(directory, passRecordFile);
  const bool state = platform::removeFileIn(directory, passStateFile);
  return nextInput && record && state;
}

}  // namespace check
