// shortest-path-gen: a test of the shortest-path problem, a connected graph with
// weights: `n m s t`, then m lines `u v w`.
//
//   shortest-path-gen 17                      n in [2, 1000], m in [n - 1, min(3n, n(n-1)/2)]
//   shortest-path-gen 17 n=100000 m=200000 wmax=10
//   shortest-path-gen 17 n=5 m=4 s=1 t=5
#include <algorithm>

#include "check.h"

void makeShortestPathTest() {
  const std::int64_t n = check::arg<std::int64_t>("n", 1, 100000, check::rng.uniform(2, 1000));
  const std::int64_t most = std::min<std::int64_t>(200000, n * (n - 1) / 2);
  const std::int64_t m = check::arg<std::int64_t>(
      "m", n - 1, most, check::rng.uniform(n - 1, std::min(most, 3 * n)));
  const std::int64_t wmax = check::arg<std::int64_t>("wmax", 1, 1000000000, 1000000000);
  const std::int64_t s = check::arg<std::int64_t>("s", 1, n, check::rng.uniform(1, n));
  // t differs from s where it can: a uniform vertex of the other n - 1.
  std::int64_t other = n > 1 ? check::rng.uniform(1, n - 1) : 1;
  if (n > 1 && other >= s) ++other;
  const std::int64_t t = check::arg<std::int64_t>("t", 1, n, other);
  check::Graph graph = check::connectedGraph(n, m);
  check::addWeights(graph, 1, wmax);
  check::test.writeLine(n, ' ', m, ' ', s, ' ', t);
  check::writeEdges(check::test, graph, 1);
}

int main(int argc, char** argv) { check::runGenerator(argc, argv, makeShortestPathTest); }
