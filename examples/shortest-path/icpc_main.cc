// shortest-path under the ICPC output-validator protocol:
//   shortest-path <input> <answer> <feedback dir> < <output>
#include "framework/check.h"
#include "shortest_path.h"

int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, checkShortestPath); }
