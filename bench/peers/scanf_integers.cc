// A peer for the readers' benchmark R1, built by bench/run.py for the benchmark only:
// the input validator a setter writes with scanf, reading n and then n integers in
// [-10^9, 10^9] (any whitespace between them, as scanf passes it), then the end.
// Exit code 42 when valid, 43 when not.
#include <cstdio>

int main() {
  long long n = 0;
  if (std::scanf("%lld", &n) != 1 || n < 1 || n > 100000000) return 43;
  for (long long i = 0; i < n; ++i) {
    long long a = 0;
    if (std::scanf("%lld", &a) != 1 || a < -1000000000 || a > 1000000000) return 43;
  }
  char rest = 0;
  if (std::scanf(" %c", &rest) == 1) return 43;
  return 42;
}
