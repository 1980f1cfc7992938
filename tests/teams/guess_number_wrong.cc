// guess-number, wrong: builds the largest y below x bit by bit (asking `? y + bit`
// from bit 2^29 down, at most 30 questions), but takes `=` for `<`, and so ends with
// `! x - 1` instead of `! x`.
#include <cstdio>

int main() {
  long n = 0;
  if (std::scanf("%ld", &n) != 1) return 1;
  long y = 0;
  for (long bit = 1L << 29; bit > 0; bit /= 2) {
    if (y + bit > n) continue;
    std::printf("? %ld\n", y + bit);
    std::fflush(stdout);
    char reply[2];
    if (std::scanf("%1s", reply) != 1) return 1;
    if (reply[0] == '>') y += bit;
  }
  std::printf("! %ld\n", y);
  std::fflush(stdout);
}
