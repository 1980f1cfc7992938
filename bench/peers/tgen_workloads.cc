// The generators' benchmark workloads written with tgen, for comparison only: built by
// bench/generators.py against a checkout outside this tree, never part of the
// product. `tgen_workloads WORKLOAD [SCALE]`: tgen has sequences and permutations, so
// only the first four workloads of bench/generators.cc (exit code 3 for the others).
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tgen.h"

int main(int argc, char** argv) {
  tgen::register_gen(argc, argv);
  std::ios::sync_with_stdio(false);
  const char* workload = argv[1];
  const int million = 1000000 / (argc > 2 ? std::atoi(argv[2]) : 1);
  if (std::strcmp(workload, "uniform") == 0) {
    for (int i = 0; i < 10 * million; ++i) std::cout << tgen::next(1, 1000000000) << (i % 10 == 9 ? '\n' : ' ');
  } else if (std::strcmp(workload, "permutation") == 0) {
    std::cout << tgen::permutation(10 * million).gen().add_1() << '\n';
  } else if (std::strcmp(workload, "distinct-dense") == 0) {
    std::cout << tgen::sequence<int>(million, 1, 2 * million).distinct().gen() << '\n';
  } else if (std::strcmp(workload, "distinct-wide") == 0) {
    std::cout << tgen::sequence<long long>(million, 1, 1000000000000000000LL).distinct().gen() << '\n';
  } else {
    return 3;
  }
}
