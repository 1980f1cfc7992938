// R3's reference, built for the benchmark only: the same input validator as
// bench/read_words.cc written on the C library's scanf, as a jury writes one by hand.
// It checks what the readers' validator checks (n, then n words of 1 to 10 bytes, one
// space between them, a line feed after every tenth and after the last, then the end)
// and exits 42 when the file holds to it, 43 when not.
#include <cstdio>
#include <cstring>

int main() {
  long n = 0;
  if (std::scanf("%ld", &n) != 1 || n < 1 || std::getchar() != '\n') return 43;
  char word[12];
  for (long i = 1; i <= n; ++i) {
    if (std::scanf("%11[^ \n]", word) != 1 || std::strlen(word) > 10) return 43;
    if (std::getchar() != (i % 10 == 0 || i == n ? '\n' : ' ')) return 43;
  }
  return std::getchar() == EOF ? 42 : 43;
}
