// The generators' benchmark workloads (bench/generators.py), each writing its test to
// standard output through runGenerator: `bench_generators 1 workload=NAME`.
//   uniform         10^7 integers of [1, 10^9], ten a line
//   permutation     a permutation of 1..10^7 on one line
//   distinct-dense  10^6 distinct values of [1, 2 * 10^6] on one line
//   distinct-wide   10^6 distinct values of [1, 10^18] on one line
//   tree            a uniform labelled tree on 10^6 vertices: n, then its edges
//   tree-skewed     the same, skewed: each parent the largest of 6 draws (t = 5)
//   graph           a uniform simple graph, n = m = 10^6: n m, then its edges
//   points          10^6 distinct points of [1, 10^9]^2: n, then one point a line
// `scale=K` divides every size by K (a short run).
#include <cstdint>
#include <string_view>
#include <vector>

#include "check.h"

namespace {

void runWorkload() {
  const std::string_view workload = check::argWord("workload");
  const std::int64_t scale = check::arg<std::int64_t>("scale", 1, 1000000, 1);
  const std::int64_t million = 1000000 / scale;
  check::Random& rng = check::rng;
  check::Writer& out = check::test;
  if (workload == "uniform") {
    const std::int64_t count = 10 * million;
    for (std::int64_t i = 0; i < count; ++i) {
      out.write(rng.uniform(1, 1000000000), i % 10 == 9 ? '\n' : ' ');
    }
  } else if (workload == "permutation") {
    check::writeItemsLine(out, rng.permutation(10 * million, 1));
  } else if (workload == "distinct-dense") {
    check::writeItemsLine(out, rng.distinct(million, 1, 2 * million));
  } else if (workload == "distinct-wide") {
    check::writeItemsLine(out, rng.distinct(million, 1, 1000000000000000000));
  } else if (workload == "tree" || workload == "tree-skewed") {
    const check::Graph tree = workload == "tree" ? check::randomTree(million) : check::skewedTree(million, 5);
    out.writeLine(million);
    check::writeEdges(out, tree, 1);
  } else if (workload == "graph") {
    const check::Graph graph = check::simpleGraph(million, million);
    out.writeLine(million, ' ', million);
    check::writeEdges(out, graph, 1);
  } else if (workload == "points") {
    out.writeLine(million);
    check::writePoints(out, check::distinctPoints(million, 1, 1000000000, 1, 1000000000));
  } else {
    check::generatorFault("no workload ", workload);
  }
}

}  // namespace

int main(int argc, char** argv) { check::runGenerator(argc, argv, runWorkload); }
