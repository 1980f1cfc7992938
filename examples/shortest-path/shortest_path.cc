// shortest-path: the input is a graph, "n m s t" and then m edges "u v w" (undirected,
// weight w >= 1); the answer is the length of a shortest path from s to t, or -1 when
// t cannot be reached. The output is the length, then the path's vertices from s to t
// on one line (only -1 when t cannot be reached). The output's path must run along
// edges (the lightest of parallel ones), start at s, end at t and weigh the length it
// states; a path shorter than the answer's means the jury's answer is wrong. Each
// separator is read where it stands, so that a jury's answer checked with
// space_change_sensitive must hold single spaces and a line feed after each line.
#include "shortest_path.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "check.h"

void checkShortestPath() {
  const std::int64_t n = check::input.readInt("n", 1, 100000);
  const std::int64_t m = check::input.readInt("m", 0, 200000);
  const std::int64_t s = check::input.readInt("s", 1, n);
  const std::int64_t t = check::input.readInt("t", 1, n);
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> lightest;  // by {u, v}, u <= v
  for (std::int64_t i = 0; i < m; ++i) {
    const std::int64_t u = check::input.readInt("u", 1, n);
    const std::int64_t v = check::input.readInt("v", 1, n);
    const std::int64_t w = check::input.readInt("w", 1, 1000000000);
    std::int64_t& known = lightest[{std::min(u, v), std::max(u, v)}];
    if (known == 0 || w < known) known = w;
  }
  // Far above any shortest path, and low enough that the sum below cannot overflow.
  constexpr std::int64_t longest = 1000000000000000000;
  const std::int64_t best = check::answer.readInt("length", -1, longest);
  const std::int64_t length = check::output.readInt("length", -1, longest);
  check::output.newline();
  if (length == -1 && best != -1) check::wrongAnswer("a path of length ", best, " exists");
  if (length == -1) return;
  std::int64_t at = check::output.readInt("vertex", 1, n);
  if (at != s) check::output.wrongValue("the path starts at ", at, ", not at s = ", s);
  std::int64_t sum = 0;
  while (!check::output.atNewline()) {
    check::output.space();
    const std::int64_t next = check::output.readInt("vertex", 1, n);
    const auto edge = lightest.find({std::min(at, next), std::max(at, next)});
    if (edge == lightest.end()) check::output.wrongValue("no edge joins ", at, " and ", next);
    sum += edge->second;
    if (sum > length) check::output.wrongValue("the path weighs more than ", length);
    at = next;
  }
  check::output.newline();
  if (at != t) check::output.wrongValue("the path ends at ", at, ", not at t = ", t);
  if (sum != length) check::wrongAnswer("the path weighs ", sum, ", not ", length);
  // A valid path shorter than the answer's: the jury's answer is wrong.
  if (best == -1 || length < best) {
    check::answer.wrongValue("the output has a path of length ", length);
  }
  if (length > best) check::wrongAnswer("the path is longer than the shortest, ", best);
}
