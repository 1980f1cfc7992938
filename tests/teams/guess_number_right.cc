// guess-number, right: reads n, then halves [1, n] with `? y` questions (at most 30
// for n <= 10^9) until the reply is `=`, and ends with `! y`.
#include <cstdio>

int main() {
  long low = 1;
  long high = 0;
  if (std::scanf("%ld", &high) != 1) return 1;
  while (low < high) {
    const long middle = low + (high - low) / 2;
    std::printf("? %ld\n", middle);
    std::fflush(stdout);
    char reply[2];
    if (std::scanf("%1s", reply) != 1) return 1;
    if (reply[0] == '=') {
      low = high = middle;
    } else if (reply[0] == '<') {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  std::printf("! %ld\n", low);
  std::fflush(stdout);
}
