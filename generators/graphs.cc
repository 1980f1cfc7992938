/*
 * Makes random graphs by numbering the allowed vertex pairs, choosing numbers and turning each
 * back into an edge, so distinct numbers give distinct edges without retries. connectedGraph
 * starts from a random tree and chooses the rest among the pairs the tree leaves free;
 * acyclicGraph directs the edges of a simpleGraph. The counts are checked first, since the ranges
 * passed to rng depend on them, and the layout is applied last.
 */
#include "generators/graphs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "generators/generator_fault.h"
#include "generators/random.h"
#include "generators/trees.h"

namespace check {

namespace {

constexpr std::int64_t maxGraphVertices = std::int64_t{1} << 40;

void needGraphCounts(const char* what, std::int64_t n, std::int64_t m) {
  if (n < 0 || n > maxGraphVertices) generatorFault(what, ": ", n, " vertices is not in [0, 2^40]");
  if (m < 0) generatorFault(what, ": ", m, " edges is below 0");
}

// How many values [0, count) has, as a 64-bit signed count, or a fault.
std::int64_t pairCount(const char* what, Uint128 count) {
  // Pair numbers are 64-bit signed. A graph without loops can go up to n = 2^32, whose 2^63 - 2^31
  // unordered pairs still fit; one more vertex is too many.
  if (count > static_cast<Uint128>(std::numeric_limits<std::int64_t>::max())) {
    generatorFault(what, ": the graph has too many vertex pairs to choose among");
  }
  return static_cast<std::int64_t>(count);
}

// The largest u with u (u + shift) / 2 <= r: the row of pair number r when the pairs
// (u, v) are numbered row by row, row u holding u + shift of them. Exact: a double
// square root to start, then integer steps.
std::int64_t pairRow(std::int64_t r, std::int64_t shift) {
  // The root is only a first guess, as a double rounds large r. For r = 4 and shift -1 it gives 2;
  // row 3 starts at 3 and row 4 at 6, so the loops settle on 3.
  auto row = static_cast<std::int64_t>(std::sqrt(2.0 * static_cast<double>(r)));
  const auto start = [shift](std::int64_t u) {
    return static_cast<Uint128>(u) * static_cast<Uint128>(u + shift) / 2;
  };
  while (row > 0 && start(row) > static_cast<Uint128>(r)) --row;
  while (start(row + 1) <= static_cast<Uint128>(r)) ++row;
  return row;
}

// Pair number r of the unordered pairs v < u (shift -1) or v <= u (shift 1).
Edge unorderedPair(std::int64_t r, std::int64_t shift) {
  const std::int64_t u = pairRow(r, shift);
  const auto first = static_cast<std::int64_t>(static_cast<Uint128>(u) * static_cast<Uint128>(u + shift) / 2);
  return {r - first, u};
}

// The inverse of unorderedPair for shift -1, with the ends in either order. The edge must not be a
// loop, which would get the number of the first pair in the next row.
std::int64_t unorderedIndex(const Edge& edge) {
  const std::int64_t u = std::max(edge.from, edge.to);
  const std::int64_t v = std::min(edge.from, edge.to);
  return static_cast<std::int64_t>(static_cast<Uint128>(u) * static_cast<Uint128>(u - 1) / 2) + v;
}

Graph graphLaidOut(Graph graph, Layout layout, bool directed) {
  if (layout == Layout::shuffled) shuffleGraph(graph, directed);
  return graph;
}

}  // namespace

Graph simpleGraph(std::int64_t n, std::int64_t m, GraphOptions options, Layout layout) {
  needGraphCounts("simpleGraph", n, m);
  const std::int64_t shift = options.loops ? 1 : -1;
  const std::int64_t pairs = pairCount(
      "simpleGraph", static_cast<Uint128>(n) * static_cast<Uint128>(n + shift) / 2);
  Graph graph;
  graph.vertices = n;
  if (options.repeated) {
    // Without this check the draws below would come from the empty range [0, -1].
    if (m > 0 && pairs == 0) generatorFault("simpleGraph: ", n, " vertices have no pair to join");
    graph.edges.resize(static_cast<std::size_t>(m));
    for (Edge& edge : graph.edges) edge = unorderedPair(rng.uniform(0, pairs - 1), shift);
  } else {
    if (m > pairs) {
      generatorFault("simpleGraph: ", m, " edges do not fit ", n, " vertices (at most ", pairs, ")");
    }
    const std::vector<std::int64_t> chosen = pairs == 0 ? std::vector<std::int64_t>{} : rng.distinct(m, 0, pairs - 1);
    graph.edges.resize(chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) graph.edges[i] = unorderedPair(chosen[i], shift);
  }
  return graphLaidOut(std::move(graph), layout, false);
}

Graph connectedGraph(std::int64_t n, std::int64_t m, Layout layout) {
  needGraphCounts("connectedGraph", n, m);
  if (n < 1) generatorFault("connectedGraph: a connected graph on ", n, " vertices does not exist");
  const std::int64_t pairs = pairCount("connectedGraph", static_cast<Uint128>(n) * static_cast<Uint128>(n - 1) / 2);
  if (m < n - 1) generatorFault("connectedGraph: ", m, " edges cannot join ", n, " vertices (at least ", n - 1, ")");
  if (m > pairs) generatorFault("connectedGraph: ", m, " edges do not fit ", n, " vertices (at most ", pairs, ")");
  // Left as built, so that the final layout shuffles the tree's edges and the extra ones together.
  Graph graph = randomTree(n, Layout::asBuilt);
  std::vector<std::int64_t> taken(graph.edges.size());
  for (std::size_t i = 0; i < taken.size(); ++i) taken[i] = unorderedIndex(graph.edges[i]);
  std::sort(taken.begin(), taken.end());
  // The extra edges as ranks among the pairs the tree does not hold, in increasing
  // order; rank r is the pair number r plus the tree's pairs at or below it.
  const std::int64_t free = pairs - (n - 1);
  // With no free pair the count is 0 as well, since m <= pairs; the range is then given as [0, 0]
  // rather than the empty [0, -1].
  const std::vector<std::int64_t> ranks = rng.distinctSorted(m - (n - 1), 0, free > 0 ? free - 1 : 0);
  graph.edges.reserve(static_cast<std::size_t>(m));
  std::size_t below = 0;
  for (const std::int64_t rank : ranks) {
    // below carries over between ranks, which works because both lists ascend. With taken {0, 2,
    // 3}, rank 0 skips 0 and gives 1; rank 1 starts at 2, skips 2 and 3 and gives 4.
    std::int64_t index = rank + static_cast<std::int64_t>(below);
    while (below < taken.size() && taken[below] <= index) {
      ++below;
      ++index;
    }
    graph.edges.push_back(unorderedPair(index, -1));
  }
  return graphLaidOut(std::move(graph), layout, false);
}

Graph acyclicGraph(std::int64_t n, std::int64_t m, Layout layout) {
  Graph graph = simpleGraph(n, m, {}, Layout::asBuilt);
  // Once every edge runs from a lower to a higher number, no path can return to its start,
  // provided the default options allow no loops. The layout is told the graph is directed, so it
  // keeps these directions.
  for (Edge& edge : graph.edges) {
    if (edge.from > edge.to) std::swap(edge.from, edge.to);
  }
  return graphLaidOut(std::move(graph), layout, true);
}

Graph bipartiteGraph(std::int64_t a, std::int64_t b, std::int64_t m, Layout layout) {
  needGraphCounts("bipartiteGraph", a, m);
  needGraphCounts("bipartiteGraph", b, m);
  const std::int64_t pairs = pairCount("bipartiteGraph", static_cast<Uint128>(a) * static_cast<Uint128>(b));
  if (m > pairs) generatorFault("bipartiteGraph: ", m, " edges do not fit sides of ", a, " and ", b, " vertices");
  Graph graph;
  graph.vertices = a + b;
  const std::vector<std::int64_t> chosen = pairs == 0 ? std::vector<std::int64_t>{} : rng.distinct(m, 0, pairs - 1);
  graph.edges.resize(chosen.size());
  // The first side is 0 to a - 1, the second a to a + b - 1. With a = 2 and b = 3, number 4 is the
  // edge 1-3. When b is 0 nothing was chosen, so the division is not reached.
  for (std::size_t i = 0; i < chosen.size(); ++i) graph.edges[i] = {chosen[i] / b, a + chosen[i] % b};
  return graphLaidOut(std::move(graph), layout, false);
}

Graph directedGraph(std::int64_t n, std::int64_t m, Layout layout) {
  needGraphCounts("directedGraph", n, m);
  const std::int64_t arcs = pairCount("directedGraph", static_cast<Uint128>(n) * static_cast<Uint128>(n > 0 ? n - 1 : 0));
  if (m > arcs) generatorFault("directedGraph: ", m, " arcs do not fit ", n, " vertices (at most ", arcs, ")");
  Graph graph;
  graph.vertices = n;
  const std::vector<std::int64_t> chosen = arcs == 0 ? std::vector<std::int64_t>{} : rng.distinct(m, 0, arcs - 1);
  graph.edges.resize(chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const std::int64_t from = chosen[i] / (n - 1);
    const std::int64_t to = chosen[i] % (n - 1);
    // Each row lists the n - 1 targets without the vertex itself, so columns from `from` on move
    // up by one. For n = 4, number 4 is row 1, column 1: the arc from 1 to 2.
    graph.edges[i] = {from, to < from ? to : to + 1};
  }
  return graphLaidOut(std::move(graph), layout, true);
}

}  // namespace check
