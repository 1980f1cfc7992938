// shortest-path under the classic protocol:
//   shortest-path-classic <input> <output> <answer> [<result file>]
#include "check.h"
#include "shortest_path.h"

int main(int argc, char** argv) { check::runCheck(argc, argv, checkShortestPath); }
