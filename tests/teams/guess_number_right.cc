// guess-number, right: reads n, then halves [1, n] with `? y` questions (at most 30
// for n <= 10^9) until the reply is `=`, and ends with `! y`. With the argument
// `two-pieces` the last line is sent in two pieces, `! ` and then, after a pause,
// `y` and its line feed, as a pipe or a judge's relay may deliver a line.
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool twoPieces = argc > 1 && std::strcmp(argv[1], "two-pieces") == 0;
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
  if (twoPieces) {
    std::printf("! ");
    std::fflush(stdout);
    usleep(200 * 1000);
    std::printf("%ld\n", low);
  } else {
    std::printf("! %ld\n", low);
  }
  std::fflush(stdout);
}
