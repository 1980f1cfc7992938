// Passes: a multi-pass problem, in which the judge runs the team's program again on an
// input the check writes, up to the judge's limit of passes.
//
//   if (guess != x) {
//     check::nextPassInput.writeLine(n, " ", k + 1);  // the next pass's input
//     check::nextPass("guess ", guess, " is too small");
//   }
//
// A body that asks for passes declares it (`BodyWithArguments::multiPass`). Each pass is
// a run of its own: the body reads the pass's input (the test's input in pass 1, then
// what the last pass wrote), the team's output and the answer, and ends as any check
// does; nextPass() accepts this pass and asks for another. Any other verdict is the
// test's, and no next pass stands beside it. The number of passes is the judge's limit:
// a body may end in any pass before it.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/message.h"
#include "framework/writer.h"

namespace check {

/// Which pass this run is, from 1; always 1 for a problem of one pass.
std::int64_t passNumber();

/// What the previous pass kept with keepForNextPass(); empty in pass 1.
std::string_view passState();

/// Keeps `bytes` for the next pass, which reads them as passState(), replacing what
/// was kept before. Fails the check when no memory is left for them.
void keepForNextPass(std::string_view bytes);

/// Ends this pass accepted and asks for another (see nextPass()).
[[noreturn]] void finishWithNextPass(const Message& comment);

/// Ends this pass accepted, with the message of `parts`, and asks the judge for
/// another pass, whose input is what the body wrote to nextPassInput (an empty input
/// if nothing). The team's output must have been read to its end, as for any accept.
/// Under a protocol with no passes it fails the check.
template <typename... Parts>
[[noreturn]] void nextPass(const Parts&... parts) {
  finishWithNextPass(message(parts...));
}

}  // namespace check
