/*
 * Holds the pass number and two states, one filled by the protocol for the body to read, the other
 * by the body for the protocol to collect.
 */
#include "framework/passes.h"

#include "framework/delivery.h"
#include "framework/finish_check.h"
#include "framework/pass_state.h"
#include "framework/reader.h"
#include "framework/verdict.h"

namespace check {
namespace {

std::int64_t currentPass = 1;
KeptBytes fromLastPass;
KeptBytes forNextPass;

}  // namespace

std::int64_t passNumber() { return currentPass; }

std::string_view passState() { return fromLastPass.view(); }

void keepForNextPass(std::string_view bytes) {
  // Only forNextPass is cleared, so a body may pass on what passState() returned.
  forNextPass.clear();
  forNextPass.append(bytes);
}

void finishWithNextPass(const Message& comment) {
  // failCheck never returns, so nothing is accepted without an attached next input.
  if (!nextPassInput.attached()) failCheck("this check has no further passes");
  finishAccepting(GivenScore{}, true, comment);
}

void setPass(std::int64_t number) { currentPass = number; }

KeptBytes& lastPassState() { return fromLastPass; }

std::string_view keptForNextPass() { return forNextPass.view(); }

}  // namespace check
