/*
 * Turns a result number and a comment into one Verdict, with its description taken from the active
 * protocol's text table. Each path ends in the same builder, and failures found while settling go
 * through the failed-check path, so the table must be picked before a verdict is settled.
 */
#include "framework/verdict.h"

#include "framework/texts.h"

namespace check {
namespace {

// Palette indices of the verdict colours.
constexpr std::uint8_t lightGreen = 10;
constexpr std::uint8_t lightCyan = 11;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t yellow = 14;

// A verdict as settled; a score and a request for another pass are the finish's to add.
Verdict made(ResultNumber resultNumber, std::string_view description, std::string_view comment,
             bool utf8, std::uint8_t colour) {
  Verdict verdict;
  verdict.resultNumber = resultNumber;
  verdict.description = ByteString(description);
  verdict.comment = ByteString(comment);
  verdict.utf8 = utf8;
  verdict.colour = colour;
  return verdict;
}

}  // namespace

Verdict failedCheck(std::string_view comment) {
  return made(ResultCheckFailed, activeTexts().verdictCheckFailed, comment, false, lightRed);
}

Verdict extraOutputVerdict() {
  const Texts& texts = activeTexts();
  // Same number and description as a wrong format the body reports, but light cyan instead of
  // light red.
  return made(ResultWrongFormat, texts.verdictWrongFormat, texts.extraOutput, false, lightCyan);
}

// The framework's own comments are code page 866; the body's are in `utf8`'s encoding.
Verdict settleVerdict(ResultNumber resultNumber, std::string_view comment, bool negativeGrades,
                      bool utf8) {
  const Texts& texts = activeTexts();
  switch (resultNumber) {
    case ResultOk:
      return made(ResultOk, texts.verdictOk, comment, utf8, lightGreen);
    case ResultWrongAnswer:
      return made(resultNumber, texts.verdictWrongAnswer, comment, utf8, lightRed);
    case ResultWrongFormat:
      return made(resultNumber, texts.verdictWrongFormat, comment, utf8, lightRed);
    case 3:
    case 4:
      // The body's comment is dropped here; the reason takes its place.
      return failedCheck(texts.badResultNumber);
    case ResultCheckFailed: {
      Verdict failed = failedCheck(comment);
      // failedCheck marks its comment as code page 866, so the body's own encoding has to be put
      // back.
      failed.utf8 = utf8;
      return failed;
    }
    default: {
      ByteString description(texts.verdictPartialPrefix);
      // With the classic table, grade 7 begins "PC7" and grade 0 just "PC"; the English table
      // writes "grade 0".
      if (resultNumber != ResultPartial || texts.partialShowsZero) {
        appendDecimal(description, partialGrade(resultNumber));
      }
      description.append(texts.verdictPartialSuffix);
      // Tested only after the description is complete, because the failure's comment quotes it.
      if (partialGrade(resultNumber) < 0 && !negativeGrades) {
        return failedCheck(ByteString(texts.negativeGrade) + description);
      }
      return made(resultNumber, description.view(), comment, utf8, yellow);
    }
  }
}

}  // namespace check
