// The token validator with a smaller refill size, so that tests can put the edges of
// the streams' buffers wherever they like on small files:
//     tokens_driver icpc <refill size> <input> <answer> <feedback dir> [<flags>...] < <output>
//     tokens_driver classic <refill size> <input> <output> <answer> [<result file>]
// Everything after the refill size is the program's own command line.
#include <cstdlib>
#include <string_view>

#include "framework/run_check.h"
#include "tests/support/refill_size.h"
#include "tokens/compare_tokens.h"

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  const std::string_view protocol = argv[1];
  check::testing::setRefillSize(static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10)));
  argv[2] = argv[0];
  if (protocol == "classic") check::runCheck(argc - 2, argv + 2, check::tokenValidator);
  check::runIcpcCheck(argc - 2, argv + 2, check::tokenValidator);
}
