// The checker's own texts, readable here in UTF-8 and held in code page 866.
//
// Every byte of these texts is part of what a judge sees and stores: change none of
// them without changing everything that reads verdicts.
#pragma once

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
inline constexpr auto endOfFileInstead = cp866("Конец файла вместо ");
inline constexpr auto foundInstead = cp866(" вместо ");

// Comments of the ICPC output-validator protocol.
inline constexpr auto usageParametersIcpc =
    cp866(" <input file> <answer file> <feedback dir> [<arguments>] < <output file>");
inline constexpr auto unexpectedArgument = cp866("Неизвестный параметр ");
inline constexpr auto feedbackError = cp866("Невозможно записать в каталог ");
inline constexpr auto standardInputName = cp866("стандартный ввод");
inline constexpr auto constraintsFileError = cp866("Невозможно создать файл ограничений ");
inline constexpr auto negativeGrade = cp866("Отрицательная оценка не может быть баллом: ");

// Texts of the input and answer validators.
inline constexpr auto verdictInvalid = cp866("invalid");
inline constexpr auto verdictValid = cp866("valid");
inline constexpr auto verdictJudgeError = cp866("judge error");
inline constexpr auto usageValidator = cp866("usage: ");
inline constexpr auto usageParametersAnswerValidator =
    cp866(" <input file> [<arguments>] < <answer file>");
inline constexpr auto noGradeFromValidator = cp866("a validator gives no grade: ");

// The result file's keys.
inline constexpr auto resultNumberKey = cp866(".Result Number = ");
inline constexpr auto resultDescriptionKey = cp866(".Result Description = ");
inline constexpr auto checkCommentsKey = cp866(".Check Comments = ");

}  // namespace check::texts
