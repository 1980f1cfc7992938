// Runs an output validator and a team's program the way a judge does, for interactive
// and multi-pass problems, and reports what each left behind.
//
// Interactive: `validator input answer feedback_dir [arguments...]` and the team run at
// once, joined by two pipes (the validator's standard output is the team's standard
// input and the other way round). Nothing here keeps an end of either pipe open once
// both programs have started, so each sees its end of file, or EPIPE on writing, as
// soon as the other program has exited. Each program runs in a process group of its
// own; when the wall-clock limit passes, both groups are killed and the run is timed
// out, which is how a deadlock shows.
//
// CMS manager: `manager fifo_from_user fifo_to_user [arguments...] < input`, with its
// standard output (the outcome) captured, and the team at once, joined by two FIFOs
// made in the work directory; the team's standard input is opened on the FIFO to it
// before its standard output on the FIFO from it, in the child before it starts, as
// CMS's sandbox opens them. There is no answer and no feedback directory.
//
// Multi-pass: each pass runs the team on the pass's input (standard input, its output
// to a file, or joined by pipes when interactive), then the validator with that
// output and the pass's input. An accept (42) with a `nextpass.in` in the feedback
// directory asks for another pass: the file is moved out to become the next pass's
// input and the feedback directory, with its other files, is kept. Any other verdict
// ends the run, as do a team that did not exit 0 and the pass limit.
#pragma once

#include <string>
#include <vector>

namespace check::testing {

/// How a program ended.
struct ProgramEnd {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, or 0
  long maxResidentKiB = 0;  // the most memory it held at once
};

/// A feedback file as found after a validator's run.
struct FeedbackFile {
  bool present = false;
  std::string content;
};

/// The feedback files a validator may leave in its directory.
struct Feedback {
  FeedbackFile judgeMessage;     // judgemessage.txt
  FeedbackFile teamMessage;      // teammessage.txt
  FeedbackFile score;            // score.txt
  FeedbackFile scoreMultiplier;  // score_multiplier.txt
  FeedbackFile nextPass;         // nextpass.in
};

/// A judge's call: the validator, the team and the files and limits they run with.
struct JudgeCall {
  std::string validator;                        // path of the validator
  std::vector<std::string> validatorArguments;  // after the feedback directory
  std::string inputFile;                        // the test's input (the first pass's)
  std::string answerFile;
  std::string feedbackDirectory;         // must exist; used as it is, never emptied
  std::vector<std::string> team;         // the team's whole argv; team[0] is executed
  std::string workDirectory;             // must exist: standard error captures, pass files
  bool interactive = true;               // false: the team's output goes through a file
  bool cmsManager = false;               // the validator is a CMS manager (one pass)
  int passLimit = 1;                     // the judge's number of passes
  double timeLimitSeconds = 5;           // wall clock, for each program run
  long teamOutputLimitBytes = 1L << 30;  // a team writing to a file (SIGXFSZ past it)
};

/// What one pass left behind.
struct PassReport {
  int pass = 0;           // from 1
  std::string inputFile;  // the input the pass ran on
  ProgramEnd validator;
  ProgramEnd team;
  bool timedOut = false;           // the wall-clock limit passed: both programs were killed
  bool validatorRan = false;       // false when the team's own run (not interactive) timed out
  std::string validatorErrorFile;  // their standard error, captured
  std::string teamErrorFile;
  std::string validatorError;  // their contents, the first MiB
  std::string teamError;
  std::string validatorOutputFile;  // a CMS manager's standard output, captured
  std::string validatorOutput;      // its contents, the first MiB
  Feedback feedback;  // as the pass left it, nextpass.in before it was moved
};

/// Every pass of a run, in order.
struct JudgeReport {
  std::vector<PassReport> passes;
  bool passLimitReached = false;  // the last pass asked for one more past the limit
  std::string failure;            // a fault of the runner itself (fork, pipe, a file)
};

/// Runs `call` to its end: one pass, or passes until a verdict other than another
/// pass, or the pass limit.
JudgeReport runJudge(const JudgeCall& call);

/// The report in lines of `key value`, values escaped into one line each.
std::string formatReport(const JudgeReport& report);

}  // namespace check::testing
