// guess-number, a team that never flushes: its question stays in its own buffer while
// it waits for the reply, so both sides wait until the time limit.
#include <cstdio>

int main() {
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  long n = 0;
  if (std::scanf("%ld", &n) != 1) return 1;
  std::printf("? %ld\n", (n + 1) / 2);
  char reply[2];
  if (std::scanf("%1s", reply) != 1) return 1;
  std::printf("! %ld\n", (n + 1) / 2);
}
