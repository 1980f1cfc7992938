// What a protocol with passes tells the framework, and takes from it: which pass this
// is, the state the last pass kept, and the state this one keeps (framework/passes.h is
// the body's side).
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/reader.h"

namespace check {

/// Makes this run pass `number` (from 1).
void setPass(std::int64_t number);

/// The state the last pass kept, for the protocol to fill at its start.
KeptBytes& lastPassState();

/// The state this pass keeps for the next, if it asks for one.
std::string_view keptForNextPass();

}  // namespace check
