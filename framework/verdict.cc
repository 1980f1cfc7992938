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
  return {ResultCheckFailed, ByteString(activeTexts().verdictCheckFailed), ByteString(comment),
          false, lightRed, {}, false};
}

// The framework's own comments are code page 866; the body's are in `utf8`'s encoding.
Verdict settleVerdict(ResultNumber resultNumber, std::string_view comment, bool negativeGrades,
                      bool utf8) {
  const Texts& texts = activeTexts();
  switch (resultNumber) {
    case ResultOk:
      if (!outputStream.atEndAfterBlanks()) {
        return {ResultWrongFormat, ByteString(texts.verdictWrongFormat),
                ByteString(texts.extraOutput), false, lightCyan, {}, false};
      }
      return {ResultOk, ByteString(texts.verdictOk), ByteString(comment), utf8, lightGreen, {}, false};
    case ResultWrongAnswer:
      return {resultNumber, ByteString(texts.verdictWrongAnswer), ByteString(comment), utf8,
              lightRed, {}, false};
    case ResultWrongFormat:
      return {resultNumber, ByteString(texts.verdictWrongFormat), ByteString(comment), utf8,
              lightRed, {}, false};
    case 3:
    case 4:
      return failedCheck(texts.badResultNumber);
    case ResultCheckFailed: {
      Verdict failed = failedCheck(comment);
      failed.utf8 = utf8;
      return failed;
    }
    default: {
      ByteString description(texts.verdictPartialPrefix);
      if (resultNumber != ResultPartial || texts.partialShowsZero) {
        appendDecimal(description, partialGrade(resultNumber));
      }
      description.append(texts.verdictPartialSuffix);
      if (partialGrade(resultNumber) < 0 && !negativeGrades) {
        return failedCheck(ByteString(texts.negativeGrade) + description);
      }
      return {resultNumber, description, ByteString(comment), utf8, yellow, {}, false};
    }
  }
}

}  // namespace check
