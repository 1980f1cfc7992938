// A body that takes the default output validator's flags, as a package tool passes
// them, under the ICPC protocol: it reads the output "a b" on one line, each whitespace
// asked for (space, newline, and the end rule), and accepts saying whether
// case_sensitive was given.
#include <cstdint>

#include "framework/check.h"

namespace {

void readPair() {
  static_cast<void>(check::output.readInt("a"));
  check::output.space();
  static_cast<void>(check::output.readInt("b"));
  check::output.newline();
  check::accept("case_sensitive ", check::caseSensitive() ? "given" : "not given",
                ", space_change_sensitive ", check::spaceChangeSensitive() ? "given" : "not given");
}

}  // namespace

int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv, {check::takeDefaultValidatorFlags, readPair});
}
