/*
 * Maps the processor's block steps to the packed comparison that matchSpans tries before its
 * run-by-run masks.
 */
#include "compare/packed_blocks.h"

#include "platform/processor.h"

namespace check {

PackedStep packedBlocksStep() {
#if defined(__x86_64__)
  switch (blockSteps()) {
    case BlockSteps::avx2:
      return {packedBlocksAvx2, true};
    case BlockSteps::ssse3:
      return {packedBlocksSsse3, false};
    case BlockSteps::portable:
      break;
  }
#endif
  // Portable x86-64 and other processors both get a null `run`, which matchSpans tests before
  // calling.
  return {};
}

}  // namespace check
