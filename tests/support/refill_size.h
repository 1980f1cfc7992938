// A smaller refill size for the streams, so that tests can put the edges of the
// streams' buffers wherever they like on small files. Linked in place of the
// product's refill size.
#pragma once

#include <cstddef>

namespace check::testing {

/// Makes every refill of every stream ask for `size` bytes; 0 restores the
/// product's sizes.
void setRefillSize(std::size_t size);

}  // namespace check::testing
