/*
 * Turns the text of the input stream into a call that finishes the check. finishAsAsked reads the
 * stream to its end, strips a leading word that chooses the call and splits the rest at the first
 * space into number and comment; after "form " it hands the remaining name to finishInForm. The
 * conditions in both functions follow one another without returns, so the code relies on the
 * finishing calls not coming back.
 */
#include "tests/finish_as_asked.h"

#include <string>

#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "framework/score.h"
#include "text/cp866.h"

namespace check::testing {
namespace {

// The same text through each call that takes a comment.
void finishInForm(const std::string& form) {
  if (form == "finishString") finishCheck(ResultWrongAnswer, "ответ неверен");
  if (form == "finishCp866") finishCheck(ResultWrongAnswer, cp866("ответ неверен"));
  if (form == "wrongAnswerString") wrongAnswer("ответ неверен");
  if (form == "wrongAnswerCp866") wrongAnswer(cp866("ответ неверен"));
  if (form == "gradeString") finishWithGrade(3, "ответ неверен");
  if (form == "gradeCp866") finishWithGrade(3, cp866("ответ неверен"));
  if (form == "partialCp866") partiallyCorrect(3, cp866("ответ"), " неверен");
  if (form == "teamString") teamMessage("ответ неверен");
  if (form == "teamCp866") teamMessage(cp866("ответ неверен"));
  // teamMessage gives no verdict, so the team forms come on to here and are accepted.
  finishCheck(ResultOk, "");
}

}  // namespace

void finishAsAsked() {
  std::string text;
  while (!inputStream.atEnd()) text.push_back(inputStream.readChar());
  if (text.starts_with("form ")) finishInForm(text.substr(5));
  const bool bytes = text.starts_with("bytes ");
  if (bytes) text.erase(0, 6);
  const bool utf8 = text.starts_with("utf8 ");
  if (utf8) text.erase(0, 5);
  const bool grade = text.starts_with("grade ");
  if (grade) text.erase(0, 6);
  const std::size_t space = text.find(' ');
  // Without a space, find gives npos and substr takes the whole text: "5" is number 5 with an
  // empty comment.
  const int number = std::stoi(text.substr(0, space));
  const std::string comment = space == std::string::npos ? "" : text.substr(space + 1);
  if (grade) finishWithGrade(number, comment);
  if (bytes) finishCheck(static_cast<ResultNumber>(number), ByteString(comment));
  if (utf8) finishCheck(static_cast<ResultNumber>(number), message(comment));
  finishCheck(static_cast<ResultNumber>(number), comment);
}

}  // namespace check::testing
