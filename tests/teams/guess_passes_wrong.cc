// guess-passes, wrong: ignores the earlier replies and guesses the middle of [1, n]
// every pass, so it never finds any other x.
#include <cstdio>

int main() {
  long n = 0;
  if (std::scanf("%ld", &n) != 1) return 1;
  std::printf("%ld\n", (n + 1) / 2);
}
