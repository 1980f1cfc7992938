// A body that keeps a word across a later read. Built as it is, it keeps a
// check::String and compiles; built with MISUSE, it keeps a std::string_view of the
// String that readWord returns, which would dangle at once, and must not compile.
#include <cstdint>
#include <string_view>

#include "check.h"

void guess() {
#if defined(MISUSE)
  const std::string_view kind = check::output.readWord("question or guess", 1, 1);
#else
  const auto kind = check::output.readWord("question or guess", 1, 1);
#endif
  const std::int64_t y = check::output.readInt("y", 1, 1000);
  if (kind == "!") check::accept("guessed ", y);
}

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, guess); }
