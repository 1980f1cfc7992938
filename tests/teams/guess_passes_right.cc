// guess-passes, right: reads `n k` and the k earlier guesses with their replies,
// narrows [1, n] by them and prints the middle of what is left.
#include <cstdio>

int main() {
  long n = 0;
  long k = 0;
  if (std::scanf("%ld %ld", &n, &k) != 2) return 1;
  long low = 1;
  long high = n;
  for (long i = 0; i < k; ++i) {
    long y = 0;
    char reply[2];
    if (std::scanf("%ld %1s", &y, reply) != 2) return 1;
    if (reply[0] == '<') high = y - 1;
    if (reply[0] == '>') low = y + 1;
  }
  std::printf("%ld\n", low + (high - low) / 2);
}
