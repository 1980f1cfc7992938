// A generator of the tests' own that writes what every part of the generators' room
// makes from its seed, so that the golden test pins each distribution and structure
// to the bit: `generator_probe SEED kind=KIND n=N`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"

namespace {

// The two counts come first, so a reader of the output knows how many edge lines belong to this
// graph before the next one starts.
void writeGraph(const check::Graph& graph) {
  check::test.writeLine(graph.vertices, ' ', graph.edges.size());
  check::writeEdges(check::test, graph, 1);
}

// Each kind draws from the one shared generator, so the order of the statements is part of the
// pinned output. Adding, removing or moving a draw shifts what comes after it in that branch.
void probe() {
  const std::string_view kind = check::argWord("kind");
  const std::int64_t n = check::arg<std::int64_t>("n", 1, 1000000, 1000);
  check::Random& rng = check::rng;
  if (kind == "numbers") {
    // Each draw in a statement of its own: the order in which one call's arguments
    // are evaluated differs between compilers.
    for (std::int64_t i = 0; i < n; ++i) {
      const std::uint64_t bits = rng.next();
      const std::int64_t wide = rng.uniform(-1000000000000000000, 1000000000000000000);
      const std::int64_t die = rng.uniform(1, 6);
      const std::int64_t high = rng.skewed(1, 100, 3);
      const std::int64_t low = rng.skewed(1, 100, -2);
      const bool third = rng.chance(1, 3);
      // The bool is written as 1 or 0 by choice here, so the golden text does not rest on how
      // writeLine prints a bool.
      check::test.writeLine(bits, ' ', wide, ' ', die, ' ', high, ' ', low, ' ', third ? 1 : 0);
    }
  } else if (kind == "reals") {
    for (std::int64_t i = 0; i < n; ++i) {
      const double unit = rng.real();
      const double wide = rng.real(-1e9, 1e9);
      const check::Decimal fine = rng.decimal("-1", "1", 18);
      const check::Decimal coarse = rng.decimal("0", "1e6", 3);
      check::test.writeLine(check::fixed(unit, 17), ' ', check::fixed(wide, 6), ' ', fine, ' ', coarse);
    }
  } else if (kind == "sequences") {
    // The weights sum to 16, so index 0 should come 5 times in 16 and index 3 ten times. Index 1
    // has weight 0 and must not come.
    const std::vector<std::uint64_t> weights = {5, 0, 1, 10};
    check::writeItemsLine(check::test, rng.permutation(n, 1));
    // A range of 2n values for n picks is the widest that still goes by partial shuffle. The calls
    // after it take ranges far wider than that and go by Floyd's sampling.
    check::writeItemsLine(check::test, rng.distinct(n, 1, 2 * n));
    check::writeItemsLine(check::test, rng.distinct(n, 1, 1000000000000000000));
    check::writeItemsLine(check::test, rng.distinctSorted(n, -1000000000000000000, 1000000000000000000));
    check::writeItemsLine(check::test, rng.partition(10 * n, n, 1));
    // With a least part of 0 some parts may be empty, while the call before needs at least 1 in
    // each of its n parts.
    check::writeItemsLine(check::test, rng.partition(n, n, 0));
    const std::string word = rng.word(n, "abcxyz");
    const std::size_t index = rng.index(weights);
    const std::uint64_t picked = rng.pick(weights);
    check::test.writeLine(word, ' ', index, ' ', picked);
  } else if (kind == "trees") {
    writeGraph(check::randomTree(n));
    writeGraph(check::skewedTree(n, 5));
    writeGraph(check::skewedTree(n, -5));
    writeGraph(check::pathTree(n));
    writeGraph(check::starTree(n));
    // Rounding up keeps the argument at least 1: n = 1 gives 1, where n / 2 would give 0.
    writeGraph(check::caterpillarTree(n, (n + 1) / 2));
    writeGraph(check::karyTree(n, 3));
    check::writeParents(check::test, check::randomTree(n), 1);
  } else if (kind == "graphs") {
    // This kind needs n of at least 5: 2n edges must fit the n(n - 1) / 2 pairs, which is 10 of 10
    // for n = 5 but 8 of 6 for n = 4.
    writeGraph(check::simpleGraph(n, 2 * n));
    writeGraph(check::simpleGraph(n, n, {.loops = true, .repeated = true}));
    check::Graph connected = check::connectedGraph(n, 2 * n);
    // The weights are put into the graph in place, so this has to come before the graph is
    // written.
    check::addWeights(connected, 1, 1000000000);
    writeGraph(connected);
    writeGraph(check::acyclicGraph(n, 2 * n));
    writeGraph(check::bipartiteGraph(n, n + 1, 2 * n));
    writeGraph(check::directedGraph(n, 2 * n));
  } else if (kind == "points") {
    check::writePoints(check::test, check::distinctPoints(n, -1000000000, 1000000000, 0, 10));
    // The size is capped at 200 because convexPolygon gives up after a bounded number of draws
    // when too many vertices are asked for.
    check::writePoints(check::test, check::convexPolygon(std::min<std::int64_t>(n, 200), 1000000000));
    check::writePoints(check::test, check::noThreeCollinear(n, 10000000));
  } else {
    check::generatorFault("kind ", kind, " is none of numbers, reals, sequences, trees, graphs, points");
  }
}

}  // namespace

int main(int argc, char** argv) { check::runGenerator(argc, argv, probe); }
