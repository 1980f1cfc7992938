// Graphs with n vertices and m edges (generators/graph.h), shuffled unless asked not
// to. Each refuses a graph that cannot exist (more edges than vertex pairs, a
// connected graph with fewer than n - 1 edges) with a fault.
//
//   simpleGraph(n, m)      uniform among the graphs with no loop and no repeated
//                          edge: m distinct pair numbers of [0, n(n-1)/2) by
//                          rng.distinct, O(n + m) expected; `options` allow loops
//                          (pairs u <= v) or repeated edges (m independent pairs)
//   connectedGraph(n, m)   a uniform labelled tree (randomTree) and m - n + 1 further
//                          edges uniform among the pairs it does not hold: every
//                          connected graph can come, but not equally likely (those
//                          with more spanning trees are likelier)
//   acyclicGraph(n, m)     directed, no cycle: a uniform simple graph, each edge
//                          directed from the earlier vertex to the later in a random
//                          order of the vertices
//   bipartiteGraph(a, b, m)  vertices 0 to a - 1 on one side, a to a + b - 1 on the
//                          other (as built), m distinct edges across, uniform
//   directedGraph(n, m)    no loop, no repeated arc: uniform among m of n(n-1) arcs
#pragma once

#include <cstdint>

#include "generators/graph.h"

namespace check {

/// What a simple graph may hold besides.
struct GraphOptions {
  bool loops = false;     ///< edges from a vertex to itself
  bool repeated = false;  ///< the same pair more than once
};

Graph simpleGraph(std::int64_t n, std::int64_t m, GraphOptions options = {},
                  Layout layout = Layout::shuffled);
Graph connectedGraph(std::int64_t n, std::int64_t m, Layout layout = Layout::shuffled);
Graph acyclicGraph(std::int64_t n, std::int64_t m, Layout layout = Layout::shuffled);
Graph bipartiteGraph(std::int64_t a, std::int64_t b, std::int64_t m, Layout layout = Layout::asBuilt);
Graph directedGraph(std::int64_t n, std::int64_t m, Layout layout = Layout::shuffled);

}  // namespace check
