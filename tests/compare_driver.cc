// The checker with a smaller refill size, so that tests can put the edges of the
// streams' buffers wherever they like on small files:
//     compare_driver <refill size> <input file> <output file> <answer file> [<result file>]
// Everything after the refill size is the checker's own command line, and the check
// runs exactly as the checker runs it. Built once for each protocol (ICPC_PROTOCOL
// set: the ICPC output-validator protocol, <input> <answer> <feedback dir> < <output>;
// CMS_PROTOCOL set: the CMS checker protocol, <input> <answer> <output>).
#include <cstdlib>

#include "compare/compare_characters.h"
#include "framework/run_check.h"
#include "tests/support/refill_size.h"

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  const auto refillSize = static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10));
  check::testing::setRefillSize(refillSize);
  argv[1] = argv[0];
#if defined(ICPC_PROTOCOL)
  check::runIcpcCheck(argc - 1, argv + 1, check::compareCharacters);
#elif defined(CMS_PROTOCOL)
  check::runCmsCheck(argc - 1, argv + 1, check::compareCharacters);
#else
  check::runCheck(argc - 1, argv + 1, check::compareCharacters);
#endif
}
