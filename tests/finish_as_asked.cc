/*
 * Reads the whole input stream, peels off an optional prefix, splits the rest at the first space
 * and hands number and comment to one of three finishing calls.
 */
#include "tests/finish_as_asked.h"

#include <string>

#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/message.h"

namespace check::testing {

void finishAsAsked() {
  std::string text;
  while (!inputStream.atEnd()) text.push_back(inputStream.readChar());
  const bool utf8 = text.starts_with("utf8 ");
  if (utf8) text.erase(0, 5);
  const bool grade = text.starts_with("grade ");
  if (grade) text.erase(0, 6);
  const std::size_t space = text.find(' ');
  const int number = std::stoi(text.substr(0, space));
  // With no space, substr(0, npos) above takes the whole text as the number.
  const std::string comment = space == std::string::npos ? "" : text.substr(space + 1);
  if (grade) finishWithGrade(number, comment);
  if (utf8) finishCheck(static_cast<ResultNumber>(number), message(comment));
  finishCheck(static_cast<ResultNumber>(number), comment);
}

}  // namespace check::testing
