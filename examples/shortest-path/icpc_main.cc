// shortest-path under the ICPC output-validator protocol:
//   shortest-path <input> <answer> <feedback dir> < <output>
#include "check.h"
#include "shortest_path.h"

// Package tools pass the default validator's flags (case_sensitive,
// space_change_sensitive) when they check the jury's answers with this validator:
// they change nothing here, and any other argument fails the check.
int main(int argc, char** argv) {
  check::runIcpcCheck(argc, argv, {check::takeDefaultValidatorFlags, checkShortestPath});
}
