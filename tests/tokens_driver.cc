// The token validator under the ICPC protocol with a smaller refill size, so that tests
// can put the edges of the streams' buffers wherever they like on small files:
//     tokens_driver <refill size> <input> <answer> <feedback dir> [<flags>...] < <output>
// Everything after the refill size is the program's own command line.
#include <cstdlib>

#include "framework/run_check.h"
#include "tests/support/refill_size.h"
#include "tokens/compare_tokens.h"

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  check::testing::setRefillSize(static_cast<std::size_t>(std::strtoul(argv[1], nullptr, 10)));
  argv[1] = argv[0];
  check::runIcpcCheck(argc - 1, argv + 1, check::tokenValidator);
}
