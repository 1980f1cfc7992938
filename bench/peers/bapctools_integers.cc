// A peer for the readers' benchmark R1, built by bench/run.py for the benchmark only
// and only where BAPCtools' validation header is given (--bapctools DIR): R1's input
// validator written on that header, reading each integer with read_integer and its
// space or line feed, or with BULK defined each line with read_integers. Its validator
// exits with 42 when valid and 43 when not.
#include "validation.h"

int main(int argc, char** argv) {
  InputValidator v(argc, argv);
  const long long n = v.read_integer("n", 1, 100000000);
  v.newline();
#if defined(BULK)
  for (long long done = 0; done < n; done += 10) {
    v.read_integers("a", static_cast<int>(n - done < 10 ? n - done : 10), -1000000000, 1000000000);
  }
#else
  for (long long i = 1; i <= n; ++i) {
    v.read_integer("a", -1000000000, 1000000000);
    if (i % 10 == 0 || i == n) {
      v.newline();
    } else {
      v.space();
    }
  }
#endif
  return 0;
}
