// A checking body that finishes the check with whatever its input file asks for:
// - a result number in decimal, one space, then the comment (the rest of the file),
//   given as a string (UTF-8);
// - "bytes ", then a result number and its comment given as a ByteString (code page
//   866 by its type, the bytes as the file holds them);
// - "utf8 ", then a result number and its comment built at run time as a message
//   (framework/message.h);
// - "grade ", a grade in decimal, one space and the comment, through finishWithGrade;
// - "form " and the name of a call that takes a comment (tests/finish_as_asked.cc),
//   made with the literal text "ответ неверен" as a string or as cp866("...").
// It reaches the ways of finishing that the comparison never does.
#pragma once

namespace check::testing {

/// Reads the input stream and finishes the check as it asks.
void finishAsAsked();

}  // namespace check::testing
