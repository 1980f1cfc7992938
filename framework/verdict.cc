#include "framework/verdict.h"

#include "framework/char_stream.h"
#include "framework/texts.h"

namespace check {
namespace {

// Palette indices of the verdict colours.
constexpr std::uint8_t lightGreen = 10;
constexpr std::uint8_t lightCyan = 11;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t yellow = 14;

}  // namespace

Verdict failedCheck(std::string_view comment) {
  return {ResultCheckFailed, ByteString(texts::verdictCheckFailed), ByteString(comment), lightRed};
}

Verdict settleVerdict(ResultNumber resultNumber, std::string_view comment, bool negativeGrades) {
  switch (resultNumber) {
    case ResultOk:
      if (!outputStream.atEndAfterBlanks()) {
        return {ResultWrongFormat, ByteString(texts::verdictWrongFormat),
                ByteString(texts::extraOutput), lightCyan};
      }
      return {ResultOk, ByteString(texts::verdictOk), ByteString(comment), lightGreen};
    case ResultWrongAnswer:
      return {resultNumber, ByteString(texts::verdictWrongAnswer), ByteString(comment), lightRed};
    case ResultWrongFormat:
      return {resultNumber, ByteString(texts::verdictWrongFormat), ByteString(comment), lightRed};
    case 3:
    case 4:
      return failedCheck(texts::badResultNumber);
    case ResultCheckFailed:
      return failedCheck(comment);
    default: {
      ByteString description(texts::verdictPartialPrefix);
      if (resultNumber != ResultPartial) appendDecimal(description, partialGrade(resultNumber));
      description.append(texts::verdictPartialSuffix);
      if (partialGrade(resultNumber) < 0 && !negativeGrades) {
        return failedCheck(ByteString(texts::negativeGrade) + description);
      }
      return {resultNumber, description, ByteString(comment), yellow};
    }
  }
}

}  // namespace check
