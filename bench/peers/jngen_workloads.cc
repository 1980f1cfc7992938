// The generators' benchmark workloads written with jngen, for comparison only: built
// by bench/generators.py against a checkout outside this tree, never part of the
// product. `jngen_workloads WORKLOAD [SCALE]`, the workloads of bench/generators.cc,
// each as jngen's documentation writes it (its own printing through std::cout).
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "jngen.h"

int main(int argc, char** argv) {
  registerGen(argc, argv, 1);
  config.generateLargeObjects = true;  // the permutation of 10^7
  std::ios::sync_with_stdio(false);
  const char* workload = argv[1];
  const int million = 1000000 / (argc > 2 ? std::atoi(argv[2]) : 1);
  if (std::strcmp(workload, "uniform") == 0) {
    for (int i = 0; i < 10 * million; ++i) std::cout << rnd.next(1, 1000000000) << (i % 10 == 9 ? '\n' : ' ');
  } else if (std::strcmp(workload, "permutation") == 0) {
    std::cout << Array::id(10 * million).shuffled().add1() << '\n';
  } else if (std::strcmp(workload, "distinct-dense") == 0) {
    std::cout << Array::randomUnique(million, 1, 2 * million) << '\n';
  } else if (std::strcmp(workload, "distinct-wide") == 0) {
    std::cout << Array64::randomUnique(million, 1LL, 1000000000000000000LL) << '\n';
  } else if (std::strcmp(workload, "tree") == 0) {
    std::cout << Tree::random(million).shuffled().printN().add1() << '\n';
  } else if (std::strcmp(workload, "tree-skewed") == 0) {
    std::cout << Tree::randomPrim(million, 5).shuffled().printN().add1() << '\n';
  } else if (std::strcmp(workload, "graph") == 0) {
    std::cout << Graph::random(million, million).g().shuffled().printN().printM().add1() << '\n';
  } else if (std::strcmp(workload, "points") == 0) {
    std::cout << million << '\n' << Arrayp::randomUnique(million, 1, 1000000000).endl() << '\n';
  } else {
    return 2;
  }
}
