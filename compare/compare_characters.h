// compareCharacters: the checking body that compares the contestant's output with
// the jury's answer byte by byte.
#pragma once

namespace check {

/// Blanks in the answer are skipped everywhere; the output must carry the answer's
/// other characters one after another, with nothing between them. Ends the check
/// with a wrong answer at the first difference or when the output ends too early;
/// returns when the answer is used up.
void compareCharacters();

}  // namespace check
