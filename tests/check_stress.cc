// Load: starts many checks at once on every core, on a mix of accepted, wrong,
// malformed and failing cases, each with its own result file, and verifies every
// exit code, console, standard output and result file, and that nothing else was
// left behind: no stray file beside the checks' own, no child still running.
//
//   check_stress <check program> <number of checks> [checks at once]
//
// Exits 0 when every check was right, 1 otherwise, listing the first faults.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"

// One table of cases over shared input files serves all checks: a single loop starts child
// processes up to the limit, choosing cases in turn by check number, and reaps whichever ends
// first. Each child's console and standard output go to memory files kept in a record under its
// process id, so checks may end in any order and no child blocks on a full pipe. Expected result
// names gather in a set as checks start, and the scratch directory is compared with that set once
// the last check is verified.
extern char** environ;

namespace check::testing {
namespace {

// One kind of check; "{res}" in a parameter stands for the check's own result file.
struct StressCase {
  const char* name;
  // A parameter that is exactly "{res}" becomes the full result path; inside a longer parameter
  // only the bare file name replaces it.
  std::vector<std::string> parameters;
  int exitCode;
  std::string console;  // UTF-8
  // When false, a file found at the check's result path is itself a fault.
  bool writesResult;
  std::string result;  // cp866, when it writes one
};

// Only the description is converted here. The comment must already be in its final bytes, since it
// can hold a raw zero byte or a path.
std::string resultFile(int number, std::string_view description, const std::string& comment) {
  return resultFileBytes(number, toCp866(description), comment);
}

// Writes the shared files before returning, and the cases keep paths into the scratch directory,
// so that directory must outlive every check.
std::vector<StressCase> makeCases(const ScratchDirectory& scratch, const std::string& program) {
  // Past one buffer; blanks may part the answer's numbers, not the output's.
  std::string largeOutput;
  std::string largeAnswer;
  // The numbers 0 to 39999 make 188890 digits for the output; the answer adds 40000 blanks, 228890
  // bytes in all.
  for (int number = 0; number < 40000; ++number) {
    largeOutput += std::to_string(number);
    largeAnswer += std::to_string(number) + " ";
  }
  constexpr char garbageBytes[] = "\0\x1b[2J\xff\x07\x1a rest";
  // The bytes begin with a zero, so the length comes from the array, less the literal's
  // terminator; built from the pointer alone the string would be empty.
  const std::string garbage(garbageBytes, sizeof garbageBytes - 1);
  const std::map<std::string, std::string> files = {
      {"in", "2 2\n"},
      {"ans", "4\n"},
      {"out-ok", "4\r\n"},
      {"out-wrong", "5\n"},
      {"out-extra", "4 4\n"},
      {"out-garbage", garbage},
      {"large-ans", largeAnswer},
      {"large-out", largeOutput},
  };
  for (const auto& [name, bytes] : files) writeFile(scratch.file(name), bytes);
  const auto at = [&](const char* name) { return scratch.file(name); };
  const std::string res = "{res}";
  const std::string fails = "ОШИБКА ";
  return {
      {"accepted", {at("in"), at("out-ok"), at("ans"), res}, 0, "", true, resultFile(0, "ok", "")},
      {"wrong",
       {at("in"), at("out-wrong"), at("ans"), res},
       0,
       "",
       true,
       resultFile(1, "WA Неверный ответ", toCp866("5 вместо 4"))},
      {"extra",
       {at("in"), at("out-extra"), at("ans"), res},
       0,
       "",
       true,
       resultFile(2, "PE Неверный формат вывода", toCp866("Лишняя информация в выходном файле"))},
      {"garbage",
       {at("in"), at("out-garbage"), at("ans"), res},
       0,
       "",
       true,
       resultFile(1, "WA Неверный ответ", std::string(1, '\0') + toCp866(" вместо 4"))},
      {"missing-output",
       {at("in"), at("nowhere"), at("ans"), res},
       0,
       "",
       true,
       resultFile(2, "PE Неверный формат вывода", toCp866("Отсутствует файл ") + at("nowhere"))},
      {"large-accepted",
       {at("in"), at("large-out"), at("large-ans"), res},
       0,
       "",
       true,
       resultFile(0, "ok", "")},
      {"console-wrong",
       {at("in"), at("out-wrong"), at("ans")},
       1,
       "WA Неверный ответ 5 вместо 4 \r\n",
       false,
       ""},
      {"read-error",
       {at("in"), at("out-ok"), "/proc/self/mem", res},
       5,
       fails + "Ошибка чтения файла (/proc/self/mem) \r\n",
       false,
       ""},
      {"result-nowhere",
       {at("in"), at("out-ok"), at("ans"), at("none") + "/{res}"},
       5,
       fails + "Невозможно создать файл с результатом проверки " + at("none") + "/{res} \r\n",
       false,
       ""},
      {"usage",
       {at("in"), at("out-ok")},
       5,
       fails + "Тестирующая программа должна вызываться со следующими параметрами:\r\n" + program +
           " <input file> <output file> <answer file> [<result file>] \r\n",
       false,
       ""},
  };
}

// Replaces the first "{res}" only, 5 being its length: "none/{res}" with "res-8" gives
// "none/res-8". Text without it comes back unchanged.
std::string replaced(std::string text, const std::string& with) {
  const std::size_t at = text.find("{res}");
  if (at != std::string::npos) text.replace(at, 5, with);
  return text;
}

struct Running {
  int index;
  // Points into the case table, which must not change while checks run.
  const StressCase* stressCase;
  std::string resultPath;
  // Both descriptors belong to the parent and stay open until the check is verified, so 32 checks
  // at once hold 64 of them.
  int output;
  int error;
};

// Control bytes become escapes, 0x1b showing as \x1b, so that a faulty check's bytes cannot drive
// the terminal. Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
std::string printable(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    // Plain char may be signed, and high bytes would then compare as below 0x20.
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value != 0x7F) {
      text += byte;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", value);
      text += escaped;
    }
  }
  return text;
}

int stress(const std::string& program, int checks, int atOnce) {
  ScratchDirectory scratch;
  const std::vector<StressCase> cases = makeCases(scratch, program);
  // Taken after the cases are made, so the shared input files count as expected.
  std::set<std::string> expectedEntries = directoryEntries(scratch.path());

  std::map<pid_t, Running> running;
  int started = 0;
  int verified = 0;
  int faults = 0;
  const auto report = [&](const Running& r, const std::string& what) {
    // Every fault counts towards the exit code, but only the first ten are printed here.
    if (++faults <= 10)
      std::fprintf(stderr, "check %d (%s): %s\n", r.index, r.stressCase->name, what.c_str());
  };
  const auto begin = std::chrono::steady_clock::now();
  while (verified < checks) {
    while (started < checks && static_cast<int>(running.size()) < atOnce) {
      // With ten cases, check 12 runs the third one; fewer than ten checks leave the last cases
      // untried.
      const StressCase& c = cases[static_cast<std::size_t>(started) % cases.size()];
      const std::string resultName = "res-" + std::to_string(started);
      // Close-on-exec keeps the descriptors of other running checks out of this child; the copies
      // made by dup2 below do not carry the flag.
      Running r{started, &c, scratch.file(resultName), memfd_create("stdout", MFD_CLOEXEC),
                memfd_create("stderr", MFD_CLOEXEC)};
      std::vector<std::string> arguments = {program};
      for (const std::string& parameter : c.parameters) {
        arguments.push_back(parameter == "{res}" ? r.resultPath : replaced(parameter, resultName));
      }
      std::vector<char*> argv;
      // These pointers refer to the strings in the arguments, which must stay untouched until the
      // spawn returns.
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
      posix_spawn_file_actions_adddup2(&actions, r.output, STDOUT_FILENO);
      posix_spawn_file_actions_adddup2(&actions, r.error, STDERR_FILENO);
      pid_t child = -1;
      // The error number is the return value; errno is not used for it.
      const int failed =
          posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      if (failed != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(failed));
        return 1;
      }
      if (c.writesResult) expectedEntries.insert(resultName);
      running.emplace(child, std::move(r));
      ++started;
    }

    int status = 0;
    // Blocks until any child ends. At least one is running here, because the loop above starts one
    // whenever none is left and checks remain.
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) {
      std::fprintf(stderr, "waitpid: %s\n", std::strerror(errno));
      return 1;
    }
    const auto found = running.find(done);
    if (found == running.end()) continue;
    // Copied first, because erasing the entry destroys it.
    const Running r = found->second;
    running.erase(found);
    ++verified;
    const StressCase& c = *r.stressCase;
    if (!WIFEXITED(status)) {
      report(r, "ended by signal " + std::to_string(WTERMSIG(status)));
    } else if (WEXITSTATUS(status) != c.exitCode) {
      report(r, "exit code " + std::to_string(WEXITSTATUS(status)));
    }
    // Read only after the child has ended, when its output is complete.
    const std::string output = readDescriptor(r.output);
    const std::string error = readDescriptor(r.error);
    close(r.output);
    close(r.error);
    if (!output.empty()) report(r, "wrote to standard output: " + printable(output));
    if (error != replaced(c.console, "res-" + std::to_string(r.index))) {
      report(r, "console \"" + printable(error) + "\"");
    }
    std::string result;
    const bool written = readFile(r.resultPath, result);
    if (written != c.writesResult)
      report(r, written ? "wrote a result file" : "wrote no result file");
    // Contents are compared only when a file was both expected and found, so an absent one is not
    // also reported as different.
    if (written && c.writesResult && result != c.result)
      report(r, "result file \"" + printable(result) + "\"");
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

  // Nothing left behind.
  int status = 0;
  // With every child reaped, waitpid must fail with ECHILD; 0 would mean one still runs, and a
  // process id one that had not been collected.
  if (waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD) {
    std::fprintf(stderr, "a child is still running\n");
    ++faults;
  }
  const std::set<std::string> entries = directoryEntries(scratch.path());
  for (const std::string& name : entries) {
    // The count rises only for an unexpected name, and goes on rising after printing stops at
    // twenty, a limit that includes the faults found earlier.
    if (expectedEntries.count(name) == 0 && ++faults <= 20)
      std::fprintf(stderr, "left behind: %s\n", name.c_str());
  }
  for (const std::string& name : expectedEntries) {
    // A result file that was never written counts a second time here, after the fault at its own
    // check.
    if (entries.count(name) == 0 && ++faults <= 20)
      std::fprintf(stderr, "missing: %s\n", name.c_str());
  }

  std::printf("%d checks, %d at once on %u cores, %zu kinds: %d faults, %.1f s (%.0f checks/s)\n",
              checks, atOnce, std::thread::hardware_concurrency(), cases.size(), faults, seconds,
              checks / seconds);
  return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace check::testing

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s <check program> <number of checks> [checks at once]\n",
                 argv[0]);
    return 2;
  }
  // Text that is not a number gives 0, which the test below refuses.
  const int checks = std::atoi(argv[2]);
  // Eight cores give 32 at once. The core count may be reported as 0 when unknown, and the run is
  // then refused unless the third argument is given.
  const int atOnce =
      argc == 4 ? std::atoi(argv[3]) : 4 * static_cast<int>(std::thread::hardware_concurrency());
  if (checks <= 0 || atOnce <= 0) {
    std::fprintf(stderr, "the number of checks and of checks at once must be positive\n");
    return 2;
  }
  return check::testing::stress(argv[1], checks, atOnce);
}
