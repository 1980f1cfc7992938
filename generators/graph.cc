/*
 * Relabels, weights and writes graphs, and roots trees. Weight i belongs to edge i, and equal list
 * lengths are what marks a graph as weighted. The random steps draw from the shared rng, so their
 * order and number of draws decide the test a seed gives. writeParents prints what treeParents
 * finds by a breadth-first search from vertex 0.
 */
#include "generators/graph.h"

#include <utility>

#include "generators/generator_fault.h"
#include "generators/random.h"

namespace check {

void shuffleGraph(Graph& graph, bool directed) {
  // label[v] is the new number of v: with label {2, 0, 1} the edge 0-1 becomes 2-0. Ends index it
  // unchecked, so they must lie in [0, vertices).
  const std::vector<std::int64_t> label = rng.permutation(graph.vertices);
  for (Edge& edge : graph.edges) {
    edge.from = label[static_cast<std::size_t>(edge.from)];
    edge.to = label[static_cast<std::size_t>(edge.to)];
    // directed is tested first, so a directed graph takes no draw here.
    if (!directed && (rng.next() >> 63) != 0) std::swap(edge.from, edge.to);
  }
  // The edges and their weights in one order: Fisher-Yates on both at once, by the
  // same draws as rng.shuffle of the edges alone, which is what an unweighted graph
  // takes (its prefetching shuffle).
  if (graph.weights.size() != graph.edges.size() || graph.weights.empty()) return rng.shuffle(graph.edges);
  for (std::size_t i = graph.edges.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(rng.below(i));
    std::swap(graph.edges[i - 1], graph.edges[j]);
    std::swap(graph.weights[i - 1], graph.weights[j]);
  }
}

void addWeights(Graph& graph, std::int64_t lo, std::int64_t hi) {
  // Add weights once the edges are final: an edge added later makes the lengths differ, and
  // writeEdges then leaves the weights out.
  graph.weights.resize(graph.edges.size());
  for (std::int64_t& weight : graph.weights) weight = rng.uniform(lo, hi);
}

Writer& writeEdges(Writer& writer, const Graph& graph, std::int64_t base) {
  const bool weighted = graph.weights.size() == graph.edges.size() && !graph.edges.empty();
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    const Edge& edge = graph.edges[i];
    if (weighted) {
      writer.writeLine(edge.from + base, ' ', edge.to + base, ' ', graph.weights[i]);
    } else {
      writer.writeLine(edge.from + base, ' ', edge.to + base);
    }
  }
  return writer;
}

std::vector<std::int64_t> treeParents(const Graph& tree, std::int64_t root) {
  const auto n = static_cast<std::size_t>(tree.vertices);
  if (tree.vertices < 1 || tree.edges.size() != n - 1 || root < 0 || root >= tree.vertices) {
    generatorFault("treeParents: not a tree on ", tree.vertices, " vertices with root ", root);
  }
  // The neighbours of each vertex, packed: start[v] to start[v + 1].
  std::vector<std::size_t> start(n + 1, 0);
  for (const Edge& edge : tree.edges) {
    ++start[static_cast<std::size_t>(edge.from) + 1];
    ++start[static_cast<std::size_t>(edge.to) + 1];
  }
  // For the path 0-1-2 the counts {0, 1, 2, 1} sum to {0, 1, 3, 4}, so vertex 1 owns slots 1 and
  // 2.
  for (std::size_t v = 0; v < n; ++v) start[v + 1] += start[v];
  std::vector<std::int64_t> neighbours(2 * (n - 1));
  std::vector<std::size_t> fill(start.begin(), start.end() - 1);
  for (const Edge& edge : tree.edges) {
    neighbours[fill[static_cast<std::size_t>(edge.from)]++] = edge.to;
    neighbours[fill[static_cast<std::size_t>(edge.to)]++] = edge.from;
  }
  // -2 means not reached yet, kept apart from the root's -1.
  std::vector<std::int64_t> parent(n, -2);
  std::vector<std::int64_t> queue;
  queue.reserve(n);
  parent[static_cast<std::size_t>(root)] = -1;
  queue.push_back(root);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const auto v = static_cast<std::size_t>(queue[head]);
    for (std::size_t i = start[v]; i < start[v + 1]; ++i) {
      const auto w = static_cast<std::size_t>(neighbours[i]);
      if (parent[w] != -2) continue;
      parent[w] = static_cast<std::int64_t>(v);
      queue.push_back(neighbours[i]);
    }
  }
  // With exactly n - 1 edges, reaching every vertex proves a tree: a cycle, loop or repeated edge
  // would leave some vertex out.
  if (queue.size() != n) generatorFault("treeParents: the graph is not connected: no tree");
  return parent;
}

Writer& writeParents(Writer& writer, const Graph& tree, std::int64_t base) {
  const std::vector<std::int64_t> parent = treeParents(tree, 0);
  // The path 0-1-2 with base 1 gives `1 2`; a single vertex gives an empty line.
  for (std::size_t v = 1; v < parent.size(); ++v) {
    if (v > 1) writer.write(' ');
    writer.write(parent[v] + base);
  }
  return writer.write('\n');
}

}  // namespace check
