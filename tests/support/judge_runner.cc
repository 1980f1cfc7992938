// judge_runner: runs a validator and a team's program as a judge does (interactive
// or through files, one pass or several) and prints what each left behind.
//
// usage: judge_runner [--files] [--passes N] [--time-limit SECONDS] [--work DIR]
//            VALIDATOR INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] -- TEAM [TEAM_ARGUMENTS...]
//        judge_runner --cms [--time-limit SECONDS] [--work DIR]
//            MANAGER INPUT [ARGUMENTS...] -- TEAM [TEAM_ARGUMENTS...]
//   --files        the team writes its output to a file that the validator then reads
//                  (default: both run at once, joined by pipes)
//   --cms          the validator is a CMS communication manager, run as CMS runs one:
//                  `MANAGER fifo_from_user fifo_to_user [ARGUMENTS...] < INPUT`, the
//                  FIFOs made in the work directory, its standard output captured in
//                  pass-1.validator.stdout there (and its standard error in
//                  pass-1.validator.stderr), the team on the FIFOs
//   --passes N     the judge's number of passes (default 1)
//   --time-limit   wall-clock seconds for each program run (default 5)
//   --work DIR     where standard error captures and the passes' files go (default: a
//                  fresh directory under $TMPDIR, or /tmp)
// The report: `work DIR`, then for each pass its lines of `key value` (the exit or
// signal of each program, whether the limit passed, the captured standard errors and
// the feedback files, each "absent" or its content quoted), then the number of passes
// and whether the pass limit was reached (a CMS manager's run adds its standard output
// and has no feedback files). Exit status 0 when the run was made, 1 when
// the runner itself failed, 2 on a wrong call.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/judge_run.h"

namespace {

int usage(const char* problem) {
  std::fprintf(stderr,
               "judge_runner: %s\nusage: judge_runner [--files] [--passes N] [--time-limit "
               "SECONDS] [--work DIR] VALIDATOR INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] -- "
               "TEAM [TEAM_ARGUMENTS...]\n       judge_runner --cms [--time-limit SECONDS] "
               "[--work DIR] MANAGER INPUT [ARGUMENTS...] -- TEAM [TEAM_ARGUMENTS...]\n",
               problem);
  return 2;
}

// `text` as a number of the range [low, high], or false.
bool parseNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  check::testing::JudgeCall call;
  std::string work;
  int at = 1;
  for (; at < argc && std::strncmp(argv[at], "--", 2) == 0 && argv[at][2] != '\0'; ++at) {
    const std::string option = argv[at];
    if (option == "--files") {
      call.interactive = false;
      continue;
    }
    if (option == "--cms") {
      call.cmsManager = true;
      continue;
    }
    if (at + 1 >= argc) return usage((option + " needs a value").c_str());
    const char* value = argv[++at];
    double number = 0;
    if (option == "--passes") {
      if (!parseNumber(value, 1, 1000000, number) || number != static_cast<int>(number))
        return usage("--passes takes a whole number from 1");
      call.passLimit = static_cast<int>(number);
    } else if (option == "--time-limit") {
      if (!parseNumber(value, 0.001, 86400, number))
        return usage("--time-limit takes seconds, from 0.001 to 86400");
      call.timeLimitSeconds = number;
    } else if (option == "--work") {
      work = value;
    } else {
      return usage(("unknown option " + option).c_str());
    }
  }
  int separator = at;
  while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
  const int named = call.cmsManager ? 2 : 4;
  if (call.cmsManager && (!call.interactive || call.passLimit != 1))
    return usage("--cms runs one pass, interactive");
  if (separator - at < named) {
    return usage(call.cmsManager
                     ? "the manager and input are needed"
                     : "the validator, input, answer and feedback directory are needed");
  }
  if (separator + 1 >= argc) return usage("no team after --");
  call.validator = argv[at];
  call.inputFile = argv[at + 1];
  if (!call.cmsManager) {
    call.answerFile = argv[at + 2];
    call.feedbackDirectory = argv[at + 3];
  }
  call.validatorArguments.assign(argv + at + named, argv + separator);
  call.team.assign(argv + separator + 1, argv + argc);

  if (work.empty()) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
        "/judge-run.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("judge_runner: cannot create a work directory");
      return 1;
    }
    work = pattern;
  }
  call.workDirectory = work;

  const check::testing::JudgeReport report = check::testing::runJudge(call);
  std::printf("work %s\n%s", work.c_str(), check::testing::formatReport(report).c_str());
  return report.failure.empty() ? 0 : 1;
}
