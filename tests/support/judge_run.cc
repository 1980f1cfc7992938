#include "tests/support/judge_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// What of a captured standard error a report carries.
constexpr std::size_t kCapturedBytes = 1 << 20;

// The feedback files, by name, and where a report keeps each.
struct FeedbackName {
  const char* name;
  FeedbackFile Feedback::*file;
};
constexpr FeedbackName kFeedbackNames[] = {
    {"judgemessage.txt", &Feedback::judgeMessage},
    {"teammessage.txt", &Feedback::teamMessage},
    {"score.txt", &Feedback::score},
    {"score_multiplier.txt", &Feedback::scoreMultiplier},
    {"nextpass.in", &Feedback::nextPass},
};

std::string inDirectory(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// The descriptors a program starts with, and whether its output file is limited.
// With `inputPath` and `outputPath`, its input and output are opened on them instead,
// in the child, in that order, waiting as opening a FIFO does.
struct Streams {
  int input = -1;
  int output = -1;
  int error = -1;
  long outputLimitBytes = 0;  // 0: no limit
  const char* inputPath = nullptr;
  const char* outputPath = nullptr;
};

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

// Starts argv[0] in a process group of its own on `streams`, or returns -1. Every
// descriptor of ours is close-on-exec, so the program holds only its three streams;
// SIGPIPE is back to its default, as a judge starts a program.
pid_t startProgram(const std::vector<std::string>& arguments, const Streams& streams) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) {
    if (pid > 0) setpgid(pid, pid);
    return pid;
  }
  setpgid(0, 0);
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (streams.outputLimitBytes > 0) {
    const rlimit limit{static_cast<rlim_t>(streams.outputLimitBytes),
                       static_cast<rlim_t>(streams.outputLimitBytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  int input = streams.input;
  int output = streams.output;
  if (streams.inputPath != nullptr) input = open(streams.inputPath, O_RDONLY | O_CLOEXEC);
  if (streams.outputPath != nullptr) output = open(streams.outputPath, O_WRONLY | O_CLOEXEC);
  if (input < 0 || output < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 ||
      dup2(streams.error, 2) < 0)
    _exit(126);
  execv(argv[0], argv.data());
  _exit(127);
}

double now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

ProgramEnd endOf(int status) {
  ProgramEnd end;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// Waits for the programs in `pids` (-1 entries are skipped) until `seconds` have
// passed, then kills every group that is still running. Whatever the programs left
// running in their groups is killed too. Returns whether the limit passed.
bool waitAll(const std::vector<pid_t>& pids, std::vector<ProgramEnd>& ends, double seconds) {
  const double deadline = now() + seconds;
  std::vector<bool> running(pids.size());
  std::size_t left = 0;
  for (std::size_t i = 0; i < pids.size(); ++i) {
    running[i] = pids[i] > 0;
    if (running[i]) ++left;
  }
  bool timedOut = false;
  while (left > 0) {
    for (std::size_t i = 0; i < pids.size(); ++i) {
      if (!running[i]) continue;
      int status = 0;
      rusage usage{};
      const pid_t done = wait4(pids[i], &status, timedOut ? 0 : WNOHANG, &usage);
      if (done == pids[i] || (done < 0 && errno != EINTR)) {
        ends[i] = done == pids[i] ? endOf(status) : ProgramEnd{};
        if (done == pids[i]) ends[i].maxResidentKiB = usage.ru_maxrss;
        running[i] = false;
        --left;
      }
    }
    if (left == 0 || timedOut) continue;
    if (now() >= deadline) {
      timedOut = true;
      for (std::size_t i = 0; i < pids.size(); ++i)
        if (running[i]) kill(-pids[i], SIGKILL);
      continue;
    }
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  for (pid_t pid : pids)
    if (pid > 0) kill(-pid, SIGKILL);
  return timedOut;
}

std::string readCapture(const std::string& path) {
  std::string bytes;
  if (!readFile(path, bytes)) return bytes;
  if (bytes.size() > kCapturedBytes) bytes.resize(kCapturedBytes);
  return bytes;
}

Feedback readFeedback(const std::string& directory) {
  Feedback feedback;
  for (const FeedbackName& entry : kFeedbackNames) {
    FeedbackFile& file = feedback.*entry.file;
    file.present = readFile(inDirectory(directory, entry.name), file.content);
  }
  return feedback;
}

int openRead(const std::string& path) { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }
int openWrite(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::vector<std::string> validatorArgv(const JudgeCall& call, const std::string& input) {
  std::vector<std::string> argv{call.validator, input, call.answerFile, call.feedbackDirectory};
  argv.insert(argv.end(), call.validatorArguments.begin(), call.validatorArguments.end());
  return argv;
}

std::string failureText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Waits for the validator and the team, run at once (-1: not started), and records
// how each ended.
void waitForBoth(const JudgeCall& call, pid_t validator, pid_t team, PassReport& pass) {
  std::vector<ProgramEnd> ends(2);
  pass.timedOut = waitAll({validator, team}, ends, call.timeLimitSeconds);
  pass.validator = ends[0];
  pass.team = ends[1];
  pass.validatorRan = validator > 0;
}

// One pass, interactive: both programs at once on two pipes. Returns a fault of the
// runner's own, or an empty text.
std::string runInteractivePass(const JudgeCall& call, PassReport& pass) {
  int toTeam[2];
  int fromTeam[2];
  if (pipe2(toTeam, O_CLOEXEC) != 0) return failureText("pipe");
  if (pipe2(fromTeam, O_CLOEXEC) != 0) {
    close(toTeam[0]);
    close(toTeam[1]);
    return failureText("pipe");
  }
  int validatorError = openWrite(pass.validatorErrorFile);
  int teamError = openWrite(pass.teamErrorFile);
  std::string failure;
  pid_t validator = -1;
  pid_t team = -1;
  if (validatorError < 0 || teamError < 0) {
    failure = failureText("cannot create the standard error captures");
  } else {
    validator =
        startProgram(validatorArgv(call, pass.inputFile), {fromTeam[0], toTeam[1], validatorError});
    if (validator > 0) team = startProgram(call.team, {toTeam[0], fromTeam[1], teamError});
    if (validator < 0 || team < 0) failure = failureText("fork");
  }
  // From here only the two programs hold the pipes: each sees the other's end.
  for (int* end : {&toTeam[0], &toTeam[1], &fromTeam[0], &fromTeam[1], &validatorError, &teamError})
    closeIfOpen(*end);
  waitForBoth(call, validator, team, pass);
  return failure;
}

// A CMS manager's run: the manager on the test's input and the team, at once, joined
// by two FIFOs that only they open.
std::string runCmsManagerPass(const JudgeCall& call, PassReport& pass) {
  const std::string fromUser = inDirectory(call.workDirectory, "fifo_from_user");
  const std::string toUser = inDirectory(call.workDirectory, "fifo_to_user");
  for (const std::string& fifo : {fromUser, toUser}) {
    (void)unlink(fifo.c_str());
    if (mkfifo(fifo.c_str(), 0600) != 0) return failureText("mkfifo");
  }
  pass.validatorOutputFile = inDirectory(call.workDirectory, "pass-1.validator.stdout");
  Streams manager{openRead(call.inputFile), openWrite(pass.validatorOutputFile),
                  openWrite(pass.validatorErrorFile)};
  Streams team{-1, -1, openWrite(pass.teamErrorFile)};
  team.inputPath = toUser.c_str();
  team.outputPath = fromUser.c_str();
  std::string failure;
  pid_t managerPid = -1;
  pid_t teamPid = -1;
  if (manager.input < 0 || manager.output < 0 || manager.error < 0 || team.error < 0) {
    failure = failureText("cannot open the manager's or the team's files");
  } else {
    std::vector<std::string> argv{call.validator, fromUser, toUser};
    argv.insert(argv.end(), call.validatorArguments.begin(), call.validatorArguments.end());
    managerPid = startProgram(argv, manager);
    if (managerPid > 0) teamPid = startProgram(call.team, team);
    if (managerPid < 0 || teamPid < 0) failure = failureText("fork");
  }
  for (int* descriptor : {&manager.input, &manager.output, &manager.error, &team.error})
    closeIfOpen(*descriptor);
  waitForBoth(call, managerPid, teamPid, pass);
  pass.validatorOutput = readCapture(pass.validatorOutputFile);
  (void)unlink(fromUser.c_str());
  (void)unlink(toUser.c_str());
  return failure;
}

// One pass through a file: the team on the pass's input, then the validator on its
// output.
std::string runFilePass(const JudgeCall& call, int number, PassReport& pass) {
  const std::string output =
      inDirectory(call.workDirectory, "pass-" + std::to_string(number) + ".team.out");
  Streams team{openRead(pass.inputFile), openWrite(output), openWrite(pass.teamErrorFile),
               call.teamOutputLimitBytes};
  std::string failure;
  pid_t pid = -1;
  if (team.input < 0 || team.output < 0 || team.error < 0) {
    failure = failureText("cannot open the team's files");
  } else {
    pid = startProgram(call.team, team);
    if (pid < 0) failure = failureText("fork");
  }
  closeIfOpen(team.input);
  closeIfOpen(team.output);
  closeIfOpen(team.error);
  std::vector<ProgramEnd> ends(1);
  pass.timedOut = waitAll({pid}, ends, call.timeLimitSeconds);
  pass.team = ends[0];
  if (!failure.empty() || pass.timedOut) return failure;

  Streams validator{openRead(output), open("/dev/null", O_WRONLY | O_CLOEXEC),
                    openWrite(pass.validatorErrorFile)};
  pid = -1;
  if (validator.input < 0 || validator.output < 0 || validator.error < 0) {
    failure = failureText("cannot open the validator's files");
  } else {
    pid = startProgram(validatorArgv(call, pass.inputFile), validator);
    if (pid < 0) failure = failureText("fork");
  }
  closeIfOpen(validator.input);
  closeIfOpen(validator.output);
  closeIfOpen(validator.error);
  pass.timedOut = waitAll({pid}, ends, call.timeLimitSeconds);
  pass.validator = ends[0];
  pass.validatorRan = pid > 0;
  return failure;
}

// Moves `from` to `to`, by copying when they are on different file systems.
bool moveFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  std::string bytes;
  if (!readFile(from, bytes)) return false;
  writeFile(to, bytes);
  return unlink(from.c_str()) == 0;
}

// Escapes `bytes` into one line between quotes: printable ASCII as it is, a quote and
// a backslash behind a backslash, line ends and tabs as \n, \r, \t, any other byte as
// \xHH.
std::string quoted(const std::string& bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

std::string endText(const ProgramEnd& end) {
  if (end.signal != 0) return "signal " + std::to_string(end.signal);
  return "exit " + std::to_string(end.exitCode);
}

}  // namespace

JudgeReport runJudge(const JudgeCall& call) {
  JudgeReport report;
  std::string input = call.inputFile;
  for (int number = 1; number <= call.passLimit; ++number) {
    PassReport pass;
    pass.pass = number;
    pass.inputFile = input;
    const std::string prefix = inDirectory(call.workDirectory, "pass-" + std::to_string(number));
    pass.validatorErrorFile = prefix + ".validator.stderr";
    pass.teamErrorFile = prefix + ".team.stderr";
    if (call.cmsManager) {
      report.failure = runCmsManagerPass(call, pass);
    } else {
      report.failure =
          call.interactive ? runInteractivePass(call, pass) : runFilePass(call, number, pass);
    }
    pass.validatorError = readCapture(pass.validatorErrorFile);
    pass.teamError = readCapture(pass.teamErrorFile);
    if (!call.cmsManager) pass.feedback = readFeedback(call.feedbackDirectory);
    report.passes.push_back(pass);
    if (call.cmsManager) break;
    // Another pass only on an accept that asks for one from a team that ended well.
    const bool another = report.failure.empty() && !pass.timedOut &&
                         pass.validator.exitCode == 42 && pass.feedback.nextPass.present &&
                         pass.team.exitCode == 0;
    if (!another) break;
    if (number == call.passLimit) {
      report.passLimitReached = true;
      break;
    }
    input = inDirectory(call.workDirectory, "pass-" + std::to_string(number + 1) + ".in");
    if (!moveFile(inDirectory(call.feedbackDirectory, "nextpass.in"), input)) {
      report.failure = failureText("cannot move nextpass.in");
      break;
    }
  }
  return report;
}

std::string formatReport(const JudgeReport& report) {
  std::string text;
  for (const PassReport& pass : report.passes) {
    text += "pass " + std::to_string(pass.pass) + "\n";
    text += "input " + pass.inputFile + "\n";
    text += "validator " + (pass.validatorRan ? endText(pass.validator) : "not run") + "\n";
    text += "team " + endText(pass.team) + "\n";
    text += std::string("timed out ") + (pass.timedOut ? "yes" : "no") + "\n";
    text += "validator stderr " + quoted(pass.validatorError) + "\n";
    if (!pass.validatorOutputFile.empty())
      text += "validator stdout " + quoted(pass.validatorOutput) + "\n";
    text += "team stderr " + quoted(pass.teamError) + "\n";
    // A CMS manager has no feedback directory.
    for (const FeedbackName& entry : kFeedbackNames) {
      if (!pass.validatorOutputFile.empty()) break;
      const FeedbackFile& file = pass.feedback.*entry.file;
      text +=
          std::string(entry.name) + " " + (file.present ? quoted(file.content) : "absent") + "\n";
    }
  }
  text += "passes " + std::to_string(report.passes.size()) + "\n";
  text += std::string("pass limit reached ") + (report.passLimitReached ? "yes" : "no") + "\n";
  if (!report.failure.empty()) text += "runner failure " + report.failure + "\n";
  return text;
}

}  // namespace check::testing
