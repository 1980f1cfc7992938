// A small validator for the judge runner's tests, standing in for real ones:
// `runner_validator input answer feedback_dir MODE [VALUES...]`. SIGPIPE is ignored,
// so a write to a team that has gone fails with EPIPE. Standard input is read one byte
// at a time, never past the line asked for.
//   echo              writes the input file to the team, reads one line back and
//                     accepts it with that line as judgemessage.txt; writes
//                     "echo done" on standard error
//   exit              accepts at once, reading nothing
//   write-after-end   reads until the team's end of file, then writes lines to the
//                     team until a write fails or two seconds have passed;
//                     judgemessage.txt says how that went (`written`, or the error's
//                     name, EPIPE); exits 43
//   passes STOP [EXIT]  one pass of a counting game: the input is a number k, written
//                     to the team, and the line read back must be the same; each pass
//                     appends "pass k" to state.txt in the feedback directory; below
//                     STOP it writes nextpass.in holding k + 1 and exits EXIT (42)
//   guess             the guessing game, interactive: the input is `n x`; writes n,
//                     answers `? y` with <, > or =, at most 30 questions, accepts `! x`
//                     when the team's output ends there
//   guess-pass        one pass of the guessing game: the input is `n k` and k lines
//                     `y r`, the answer file holds x, the team's output one guess;
//                     a wrong guess before the 30th asks for the next pass
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string feedback;  // the feedback directory, ending with a slash

std::string readWhole(const char* path) {
  std::string bytes;
  if (FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    std::fclose(file);
  }
  return bytes;
}

void writeFeedback(const char* name, const std::string& bytes, const char* mode = "wb") {
  if (FILE* file = std::fopen((feedback + name).c_str(), mode)) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

int verdict(int code, const std::string& message) {
  writeFeedback("judgemessage.txt", message + "\n", "ab");
  return code;
}

// Writes all of `bytes` to the team; false with errno set when it cannot.
bool send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(1, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// One line from the team, its line feed dropped; false at its end of file or past
// `limit` bytes.
bool receiveLine(std::string& line, std::size_t limit = 100) {
  line.clear();
  for (;;) {
    char c = 0;
    const ssize_t count = read(0, &c, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    if (c == '\n') return true;
    if (line.size() == limit) return false;
    line += c;
  }
}

int echo(const char* input) {
  std::fputs("echo done\n", stderr);
  std::string line;
  if (!send(readWhole(input)) || !receiveLine(line)) return verdict(43, "no line back");
  return verdict(42, line);
}

// The team's end of file can arrive a moment before its end of our output is gone
// (an exiting process releases its descriptors one by one), so the first write may
// still succeed: it is tried again for up to two seconds before it counts as written.
int writeAfterEnd() {
  char c = 0;
  while (read(0, &c, 1) > 0) {
  }
  bool written = true;
  for (int attempt = 0; attempt < 200 && written; ++attempt) {
    if (attempt > 0) usleep(10000);
    written = send("late\n");
  }
  return verdict(43, written ? "written" : errno == EPIPE ? "EPIPE" : std::strerror(errno));
}

int passes(const char* input, int argc, char** argv) {
  if (argc < 6) return 2;
  const long stop = std::atol(argv[5]);
  const int code = argc > 6 ? std::atoi(argv[6]) : 42;
  const long k = std::atol(readWhole(input).c_str());
  const std::string number = std::to_string(k);
  std::string line;
  if (!send(number + "\n") || !receiveLine(line) || line != number)
    return verdict(43, "pass " + number + ": the team did not say " + number);
  writeFeedback("state.txt", "pass " + number + "\n", "ab");
  if (k < stop) writeFeedback("nextpass.in", std::to_string(k + 1) + "\n");
  return code;
}

int guess(const char* input) {
  long n = 0;
  long x = 0;
  if (std::sscanf(readWhole(input).c_str(), "%ld %ld", &n, &x) != 2) return 2;
  if (!send(std::to_string(n) + "\n")) return verdict(43, "the team has gone");
  for (int questions = 0;;) {
    std::string line;
    if (!receiveLine(line))
      return verdict(43, line.size() == 100 ? "malformed line" : "the team ended early");
    long y = 0;
    char tail = 0;
    if (line.size() < 3 || (line[0] != '?' && line[0] != '!') || line[1] != ' ' ||
        std::sscanf(line.c_str() + 2, "%ld%c", &y, &tail) != 1)
      return verdict(43, "malformed line");
    if (line[0] == '!') {
      if (y != x) return verdict(43, "wrong guess");
      // Accepted only at the team's end: nothing may follow the guess.
      char c = 0;
      return read(0, &c, 1) > 0 ? verdict(43, "output after the guess") : 42;
    }
    if (++questions > 30) return verdict(43, "more than 30 questions");
    if (!send(y == x ? "=\n" : x < y ? "<\n" : ">\n")) return verdict(43, "the team has gone");
  }
}

int guessPass(const char* input, const char* answer) {
  const std::string bytes = readWhole(input);
  long n = 0;
  long k = 0;
  long x = 0;
  long y = 0;
  if (std::sscanf(bytes.c_str(), "%ld %ld", &n, &k) != 2) return 2;
  if (std::sscanf(readWhole(answer).c_str(), "%ld", &x) != 1) return 2;
  std::string line;
  if (!receiveLine(line) || std::sscanf(line.c_str(), "%ld", &y) != 1)
    return verdict(43, "no guess");
  if (y == x) return 42;
  if (k + 1 >= 30) return verdict(43, "30 wrong guesses");
  const std::string history = bytes.substr(bytes.find('\n') + 1);
  writeFeedback("nextpass.in", std::to_string(n) + " " + std::to_string(k + 1) + "\n" + history +
                                   std::to_string(y) + (x < y ? " <\n" : " >\n"));
  return 42;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  if (argc < 5) return 2;
  feedback = argv[3];
  if (feedback.back() != '/') feedback += '/';
  const std::string mode = argv[4];
  if (mode == "echo") return echo(argv[1]);
  if (mode == "exit") return 42;
  if (mode == "write-after-end") return writeAfterEnd();
  if (mode == "passes") return passes(argv[1], argc, argv);
  if (mode == "guess") return guess(argv[1]);
  if (mode == "guess-pass") return guessPass(argv[1], argv[2]);
  return 2;
}
