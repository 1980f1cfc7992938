// A peer for the readers' benchmark R1, built by bench/run.py for the benchmark only:
// the input validator a setter writes for speed with fread and strtoll, the whole file
// in memory, checking what R1's validator checks: n and a line feed, then n integers in
// [-10^9, 10^9], one space between them and a line feed after every tenth and after
// the last, digits only (no '+', no leading zero, no "-0"), then the end. Exit code 42
// when valid, 43 when not.
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The integer at `at` by the strict grammar, or false.
bool integerAt(const char*& at, const char* end, long long low, long long high, long long& value) {
  const char* first = at;
  if (at < end && *at == '-') ++at;
  const char* digits = at;
  while (at < end && *at >= '0' && *at <= '9') ++at;
  if (at == digits || at - digits > 18) return false;
  if (*digits == '0' && (at - digits > 1 || digits != first)) return false;
  value = std::strtoll(first, nullptr, 10);
  return value >= low && value <= high;
}

}  // namespace

int main() {
  std::vector<char> file;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;) {
    file.insert(file.end(), block, block + got);
  }
  file.push_back('\0');
  const char* at = file.data();
  const char* const end = file.data() + file.size() - 1;
  long long n = 0;
  if (!integerAt(at, end, 1, 100000000, n) || at == end || *at++ != '\n') return 43;
  for (long long i = 1; i <= n; ++i) {
    long long a = 0;
    if (!integerAt(at, end, -1000000000, 1000000000, a)) return 43;
    const char separator = i % 10 == 0 || i == n ? '\n' : ' ';
    if (at == end || *at++ != separator) return 43;
  }
  return at == end ? 42 : 43;
}
