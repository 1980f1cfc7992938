// The checker's own texts, readable here: the classic protocol's in Russian, written
// in UTF-8 and held in code page 866, and the English ones of the ICPC and validators'
// protocols, plain ASCII (the same bytes in code page 866 and in UTF-8). Each
// protocol's start picks its language's table, and the framework builds every text it
// shows from the active one.
//
// Every byte of these texts is part of what a judge sees and stores: change none of
// them without changing everything that reads verdicts.
//
// Layer 1 of the framework, the basis (framework/check.h lists the layers).
#pragma once

#include <array>
#include <string_view>

#include "text/cp866.h"

namespace check::texts {

// Verdicts, the descriptions shown on the console and stored in the result file.
inline constexpr auto verdictOk = cp866("ok");
inline constexpr auto verdictWrongAnswer = cp866("WA Неверный ответ");
inline constexpr auto verdictWrongFormat = cp866("PE Неверный формат вывода");
inline constexpr auto verdictCheckFailed = cp866("ОШИБКА");
inline constexpr auto verdictPartialPrefix = cp866("PC");
inline constexpr auto verdictPartialSuffix = cp866(" Частично верный ответ");

// Comments.
inline constexpr auto usageIntro =
    cp866("Тестирующая программа должна вызываться со следующими параметрами:");
inline constexpr auto usageParameters =
    cp866(" <input file> <output file> <answer file> [<result file>]");
inline constexpr auto missingFile = cp866("Отсутствует файл ");
inline constexpr auto fileOpenError = cp866("Ошибка открытия файла ");
inline constexpr auto readPastEnd = cp866("Чтение после конца файла");
inline constexpr auto fileReadError = cp866("Ошибка чтения файла");
inline constexpr auto extraOutput = cp866("Лишняя информация в выходном файле");
inline constexpr auto badResultNumber = cp866("Неверный код результата проверки");
inline constexpr auto gradeOutOfRange = cp866("Оценка вне допустимых пределов: ");
inline constexpr auto resultFileError = cp866("Невозможно создать файл с результатом проверки ");
inline constexpr auto noTeam =
    cp866("Интерактивной проверяющей программе нужна программа участника, а этот протокол её не запускает");
inline constexpr auto endOfFileInstead = cp866("Конец файла вместо ");
inline constexpr auto foundInstead = cp866(" вместо ");

// The ICPC output-validator protocol's parameters, for its usage text.
inline constexpr auto usageParametersIcpc =
    cp866(" <input file> <answer file> <feedback dir> [<arguments>] < <output file>");

// The CMS protocol's parameters, a checker's and a communication manager's, for their
// usage texts; the texts CMS shows the contestant in its own words; the prefix of the
// jury's line; and its own failures.
inline constexpr auto usageParametersCms =
    cp866(" <input file> <answer file> <output file> [<arguments>]");
inline constexpr auto usageParametersCmsManager =
    cp866(" <fifo from user> <fifo to user> [<arguments>] < <input file>");
inline constexpr auto cmsSuccess = cp866("translate:success");
inline constexpr auto cmsPartial = cp866("translate:partial");
inline constexpr auto cmsWrong = cp866("translate:wrong");
inline constexpr auto cmsAdminPrefix = cp866("ADMIN_MESSAGE: ");
inline constexpr auto standardOutputError = cp866("cannot write to the standard output");
inline constexpr auto managerNeedsAnswer =
    cp866("this body reads the answer file, which a CMS manager is not given");
inline constexpr auto noAnswerFile = cp866("no answer file");
inline constexpr auto fifoOpenError = cp866("cannot open the FIFO ");

// Texts of the input and answer validators.
inline constexpr auto verdictInvalid = cp866("invalid");
inline constexpr auto verdictValid = cp866("valid");
inline constexpr auto usageParametersAnswerValidator =
    cp866(" <input file> [<arguments>] < <answer file>");
inline constexpr auto noGradeFromValidator = cp866("a validator gives no grade: ");

// The result file's keys.
inline constexpr auto resultNumberKey = cp866(".Result Number = ");
inline constexpr auto resultDescriptionKey = cp866(".Result Description = ");
inline constexpr auto checkCommentsKey = cp866(".Check Comments = ");

}  // namespace check::texts

namespace check {

/// The framework's own texts in one language, as the active protocol shows them.
struct Texts {
  // Verdicts. A partial grade k is the prefix, k (also 0 when `partialShowsZero`,
  // else nothing for 0) and the suffix.
  std::string_view verdictOk;
  std::string_view verdictWrongAnswer;
  std::string_view verdictWrongFormat;
  std::string_view verdictCheckFailed;
  std::string_view verdictPartialPrefix;
  std::string_view verdictPartialSuffix;
  bool partialShowsZero;

  // Comments. A usage text is the intro, the break, the program's name and the
  // protocol's parameters.
  std::string_view usageIntro;
  std::string_view usageBreak;
  // A file that cannot be opened: missingFile or fileOpenError, the file's role
  // (indexed by StreamRole), its path, then the end for the cause.
  std::string_view missingFile;
  std::string_view fileOpenError;
  std::array<std::string_view, 3> roleFiles;
  std::string_view missingEnd;
  std::string_view deniedEnd;
  std::string_view directoryEnd;
  std::string_view readPastEnd;
  std::string_view fileReadError;
  std::string_view extraOutput;
  std::string_view badResultNumber;
  std::string_view gradeOutOfRange;
  std::string_view unexpectedArgument;
  std::string_view feedbackError;
  std::string_view standardInputName;
  std::string_view constraintsFileError;
  std::string_view negativeGrade;
  std::string_view noTeam;
};

/// The ICPC and validators' protocols' texts, in plain English. The manual page quotes
/// every text that stands alone on its line here.
// clang-format off
inline constexpr Texts englishTexts = {
    .verdictOk = "accepted",
    .verdictWrongAnswer = "wrong answer",
    .verdictWrongFormat = "wrong output format",
    .verdictCheckFailed = "judge error",
    .verdictPartialPrefix = "partially correct, grade ",
    .verdictPartialSuffix = "",
    .partialShowsZero = true,
    .usageIntro = "usage:",
    .usageBreak = " ",
    .missingFile = "cannot open the ",
    .fileOpenError = "cannot open the ",
    .roleFiles = {"input file ", "output file ", "answer file "},
    .missingEnd = ": no such file",
    .deniedEnd = ": permission denied",
    .directoryEnd = ": a directory",
    .readPastEnd = "reading past the end of the file",
    .fileReadError = "cannot read the file",
    .extraOutput = "more than blanks left in the output",
    .badResultNumber = "invalid result number",
    .gradeOutOfRange = "grade out of range: ",
    .unexpectedArgument = "unknown argument ",
    .feedbackError = "cannot write to the feedback directory ",
    .standardInputName = "standard input",
    .constraintsFileError = "cannot write the constraints file ",
    .negativeGrade = "a negative grade cannot be a score: ",
    .noTeam = "this validator is interactive: no team's program runs beside it here",
};
// clang-format on

/// The classic protocol's texts, in code page 866.
inline constexpr Texts russianTexts = {
    .verdictOk = texts::verdictOk.view(),
    .verdictWrongAnswer = texts::verdictWrongAnswer.view(),
    .verdictWrongFormat = texts::verdictWrongFormat.view(),
    .verdictCheckFailed = texts::verdictCheckFailed.view(),
    .verdictPartialPrefix = texts::verdictPartialPrefix.view(),
    .verdictPartialSuffix = texts::verdictPartialSuffix.view(),
    .partialShowsZero = false,
    .usageIntro = texts::usageIntro.view(),
    .usageBreak = "\r\n",
    .missingFile = texts::missingFile.view(),
    .fileOpenError = texts::fileOpenError.view(),
    .roleFiles = {"", "", ""},
    .missingEnd = "",
    .deniedEnd = "",
    .directoryEnd = "",
    .readPastEnd = texts::readPastEnd.view(),
    .fileReadError = texts::fileReadError.view(),
    .extraOutput = texts::extraOutput.view(),
    .badResultNumber = texts::badResultNumber.view(),
    .gradeOutOfRange = texts::gradeOutOfRange.view(),
    // Texts that only the ICPC and validators' protocols show: the classic protocol
    // never reaches them.
    .unexpectedArgument = englishTexts.unexpectedArgument,
    .feedbackError = englishTexts.feedbackError,
    .standardInputName = englishTexts.standardInputName,
    .constraintsFileError = englishTexts.constraintsFileError,
    .negativeGrade = englishTexts.negativeGrade,
    .noTeam = texts::noTeam.view(),
};

/// The table every text is built from: the one the active protocol picked, or the
/// classic one before any protocol has started.
const Texts& activeTexts();

/// Makes `texts` the active table.
void useTexts(const Texts& texts);

}  // namespace check
