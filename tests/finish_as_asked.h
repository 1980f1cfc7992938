// A checking body that finishes the check with whatever its input file asks for:
// a result number in decimal, one space, then the comment (the rest of the file); or
// "grade ", a grade in decimal, one space and the comment, through finishWithGrade;
// or "utf8 ", then a result number and its comment built at run time in UTF-8
// (framework/message.h).
// It reaches the ways of finishing that the comparison never does.
#pragma once

namespace check::testing {

/// Reads the input stream and finishes the check as it asks.
void finishAsAsked();

}  // namespace check::testing
