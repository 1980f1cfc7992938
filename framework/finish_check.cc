#include "framework/finish_check.h"

#include <array>
#include <cstdint>

#include "framework/byte_string.h"
#include "framework/char_stream.h"
#include "framework/start_check.h"
#include "framework/texts.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/tone.h"

namespace check {
namespace {

// Palette indices of the verdict colours.
constexpr std::uint8_t lightGray = 7;
constexpr std::uint8_t lightGreen = 10;
constexpr std::uint8_t lightCyan = 11;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t yellow = 14;

// The state that finishCheck and its two inner steps share.
struct Finishing {
  ResultNumber resultNumber;
  ByteString comment;
  ByteString description;
};

void showVerdict(Finishing& finishing, std::uint8_t colour, std::string_view text) {
  finishing.description = ByteString(text);
  if (resultFileName.empty()) {
    setConsoleColour(colour);
    writeConsole(finishing.description);
  }
}

// A failed check is always reported on the console, never in the result file.
void failCheck(Finishing& finishing, std::string_view message) {
  resultFileName.clear();
  finishing.resultNumber = ResultCheckFailed;
  finishing.comment = ByteString(message);
  showVerdict(finishing, lightRed, texts::verdictCheckFailed);
  playTone(100, 30);
}

// Signed decimal, no leading zeros or spaces.
template <typename Text>
void appendDecimal(Text& text, int value) {
  char digits[12];
  int count = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text.append('-');
  while (count > 0) text.append(digits[--count]);
}

// The result file's three lines, which may together pass 255 bytes.
struct ResultFileText {
  std::array<char, 3 * (32 + ByteString::capacity)> bytes;
  std::size_t size = 0;

  void append(std::string_view text) {
    for (const char byte : text) bytes[size++] = byte;
  }
  void append(char byte) { bytes[size++] = byte; }
  std::string_view view() const { return {bytes.data(), size}; }
};

bool writeResultFile(const Finishing& finishing) {
  ResultFileText text;
  text.append(texts::resultNumberKey);
  appendDecimal(text, finishing.resultNumber);
  text.append("\r\n");
  text.append(texts::resultDescriptionKey);
  text.append(finishing.description);
  text.append("\r\n");
  text.append(texts::checkCommentsKey);
  text.append(finishing.comment);
  text.append("\r\n");
  return writeNewFile(resultFilePath, text.view());
}

}  // namespace

void finishCheck(ResultNumber resultNumber, std::string_view comment) {
  Finishing finishing{resultNumber, ByteString(comment), {}};
  switch (resultNumber) {
    case ResultOk:
      if (outputStream.atEndAfterBlanks()) {
        showVerdict(finishing, lightGreen, texts::verdictOk);
      } else {
        showVerdict(finishing, lightCyan, texts::verdictWrongFormat);
        finishing.resultNumber = ResultWrongFormat;
        finishing.comment = ByteString(texts::extraOutput);
      }
      break;
    case ResultWrongAnswer:
      showVerdict(finishing, lightRed, texts::verdictWrongAnswer);
      break;
    case ResultWrongFormat:
      showVerdict(finishing, lightRed, texts::verdictWrongFormat);
      break;
    case 3:
    case 4:
      failCheck(finishing, texts::badResultNumber);
      break;
    case ResultCheckFailed:
      failCheck(finishing, finishing.comment);
      break;
    default: {
      ByteString verdict(texts::verdictPartialPrefix);
      if (resultNumber != ResultPartial) appendDecimal(verdict, resultNumber - ResultPartial);
      verdict.append(texts::verdictPartialSuffix);
      showVerdict(finishing, yellow, verdict);
    }
  }

  if (!resultFileName.empty() && !writeResultFile(finishing)) {
    failCheck(finishing, ByteString(texts::resultFileError) + resultFileName);
  }
  if (resultFileName.empty()) {
    showVerdict(finishing, lightGray, ByteString(" ") + finishing.comment + " " + "\r\n");
  }
  flushConsole();

  // A check can fail before the streams are open, so a failed one leaves them be.
  if (finishing.resultNumber == ResultCheckFailed) exitProcess(ResultCheckFailed);
  inputStream.close();
  outputStream.close();
  answerStream.close();
  exitProcess(resultFileName.empty() ? static_cast<std::uint8_t>(finishing.resultNumber) : 0);
}

}  // namespace check
