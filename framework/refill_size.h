// The streams' refill size: how many bytes one read() asks for. The product's rule
// is framework/refill_size.cc; the tests link a rule of their own in its place, which
// can make it smaller.
//
// Layer 3 of the framework, the streams' and writers' (framework/check.h lists the layers).
#pragma once

#include <cstddef>

namespace check {

/// How many bytes a stream's next refill asks for, given how many its buffer held
/// after the last one (0 only before the first): `firstRefillSize` for the first,
/// then the whole buffer.
std::size_t refillSize(std::size_t bufferedLength);

}  // namespace check
