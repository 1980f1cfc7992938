#include "fuzz/check_model.h"

#include <cstddef>
#include <string_view>

#include "framework/texts.h"
#include "text/glyphs.h"

namespace check::fuzz {
namespace {

// A text of the checker's as its bytes: a code page 866 text or a plain view alike.
template <typename Text>
std::string bytes(const Text& text) {
  if constexpr (requires { text.view(); }) {
    return std::string(text.view());
  } else {
    return std::string(std::string_view(text));
  }
}

constexpr std::size_t limit = 255;

std::string cut(std::string text) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// A check's settled verdict, before it is reported.
struct Verdict {
  int number;
  std::string description;
  const char* colour;  // the terminal's sequence for the verdict text
  std::string comment;
};

constexpr char red[] = "\x1b[91m";

Verdict failed(std::string comment, const Texts& texts = russianTexts) {
  return {5, bytes(texts.verdictCheckFailed), red, cut(std::move(comment))};
}

// The bytes a stream delivers: up to its end or, under the classic protocol, its
// first byte 26.
std::string_view delivered(const std::string& contents, bool icpc) {
  if (icpc) return contents;
  return std::string_view(contents).substr(0, contents.find('\x1a'));
}

bool isBlank(char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }

// The verdict texts are the protocol's; the comments on a difference are the body's.
Verdict compare(std::string_view output, std::string_view answer,
                const Texts& verdicts = russianTexts) {
  std::size_t o = 0;
  std::size_t a = 0;
  for (;;) {
    while (a < answer.size() && isBlank(answer[a])) ++a;
    if (a == answer.size()) break;
    const char expected = answer[a++];
    if (o == output.size()) {
      return {1, bytes(verdicts.verdictWrongAnswer), red,
              cut(bytes(texts::endOfFileInstead) + expected)};
    }
    const char found = output[o++];
    if (found != expected) {
      return {1, bytes(verdicts.verdictWrongAnswer), red,
              cut(found + bytes(texts::foundInstead) + expected)};
    }
  }
  while (o < output.size() && isBlank(output[o])) ++o;
  if (o < output.size()) {
    return {2, bytes(verdicts.verdictWrongFormat), "\x1b[96m",
            bytes(verdicts.extraOutput)};
  }
  return {0, bytes(verdicts.verdictOk), "\x1b[92m", ""};
}

std::string programName(const CheckSetup& setup) {
  // The program's path is a string of the usual 255 bytes before its directories go.
  std::string program = setup.arguments.empty() ? "" : cut(setup.arguments[0].c_str());
  const std::size_t separator = program.rfind('\\');
  if (separator != std::string::npos) program.erase(0, separator + 1);
  return program;
}

// The ICPC protocol's verdict: errors in the order parameters, arguments, feedback
// directory, input, answer, standard input.
Verdict settleIcpc(const CheckSetup& setup) {
  const auto failed = [](std::string comment) {
    return fuzz::failed(std::move(comment), englishTexts);
  };
  const std::size_t count = setup.arguments.size() > 1 ? setup.arguments.size() - 1 : 0;
  if (count < 3) {
    return failed("usage: " + programName(setup) + bytes(texts::usageParametersIcpc));
  }
  if (count > 3) return failed("unknown argument " + setup.arguments[4]);
  if (!setup.resultWritable) {
    return failed("cannot write to the feedback directory " + setup.arguments[3]);
  }
  std::string_view streams[3];
  for (const std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{1}}) {
    if (setup.files[i] == FileState::Contents) {
      streams[i] = delivered(setup.contents[i], true);
      continue;
    }
    if (i == 1) {
      // Standard input is named in its read error, as the jury's files are.
      if (setup.files[i] == FileState::ReadError) {
        return failed("cannot read the file (standard input)");
      }
      return failed("cannot open the standard input");
    }
    const std::string name = setup.arguments[i == 0 ? 1 : 2];
    const std::string file =
        std::string("cannot open the ") + (i == 0 ? "input" : "answer") + " file " + name;
    switch (setup.files[i]) {
      case FileState::Missing:
        return failed(file + ": no such file");
      case FileState::Unreadable:
        return failed(file + ": a directory");
      default:
        return failed("cannot read the file (" + cut(name) + ")");
    }
  }
  return compare(streams[1], streams[2], englishTexts);
}

// The verdict before the result file is written; `resultName` is set when there is one.
Verdict settle(const CheckSetup& setup, std::string& resultName) {
  const std::size_t count = setup.arguments.size() > 1 ? setup.arguments.size() - 1 : 0;
  if (count != 3 && count != 4) {
    return failed(bytes(texts::usageIntro) + "\r\n" + programName(setup) +
                  bytes(texts::usageParameters));
  }
  if (count == 4) resultName = setup.arguments[4];
  std::string_view streams[3];
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string name = cut(setup.arguments[i + 1]);
    switch (setup.files[i]) {
      case FileState::Contents:
        streams[i] = delivered(setup.contents[i], false);
        break;
      case FileState::Missing:
      case FileState::Unreadable:
        // A directory is the output's absence; as the input or the answer it cannot
        // be opened, which fails the check.
        if (i == 1) {
          return {2, bytes(texts::verdictWrongFormat), red,
                  cut(bytes(texts::missingFile) + name)};
        }
        if (setup.files[i] == FileState::Unreadable) {
          return failed(bytes(texts::fileOpenError) + name);
        }
        break;
      case FileState::ReadError:
        if (i == 1) return failed(bytes(texts::fileReadError));
        return failed(bytes(texts::fileReadError) + " (" + name + ")");
    }
  }
  return compare(streams[1], streams[2]);
}

std::string onConsole(std::string_view cp866Text) {
  return std::string(Utf8Text().appendCp866(cp866Text, LineBreaks::Kept).view());
}

std::string consoleOf(const Verdict& verdict, bool terminal) {
  const std::string line = cut(" " + verdict.comment + " \r\n");
  if (terminal) {
    return verdict.colour + onConsole(verdict.description) + (verdict.number == 5 ? "\a" : "") +
           "\x1b[39m" + onConsole(line);
  }
  return onConsole(verdict.description) + onConsole(line);
}

CheckOutcome expectedIcpcOutcome(const CheckSetup& setup) {
  const Verdict verdict = settleIcpc(setup);
  CheckOutcome outcome;
  // One line, the same in judgemessage.txt and, where a person reads it, on standard
  // error.
  Utf8Text line;
  line.appendCp866(verdict.description, LineBreaks::Shown);
  if (!verdict.comment.empty())
    line.appendUtf8(": ").appendCp866(verdict.comment, LineBreaks::Shown);
  const std::string shown = std::string(line.view()) + "\n";
  outcome.exitCode = verdict.number == 5 ? 5 : verdict.number == 0 ? 42 : 43;
  // The feedback directory takes the verdict's line when it can, even that of a check
  // failed on its arguments; a plain accept writes nothing.
  const std::size_t count = setup.arguments.size() > 1 ? setup.arguments.size() - 1 : 0;
  const bool feedbackUsable = count >= 3 && setup.resultWritable;
  if (feedbackUsable && !(verdict.number == 0 && verdict.comment.empty())) {
    outcome.resultWritten = true;
    outcome.result = shown;
  }
  // Standard error shows it on a terminal, or where the feedback directory could not
  // take it.
  if (setup.terminal || !feedbackUsable) outcome.console = shown;
  return outcome;
}

}  // namespace

CheckOutcome expectedOutcome(const CheckSetup& setup) {
  if (setup.icpc) return expectedIcpcOutcome(setup);
  std::string resultName;
  Verdict verdict = settle(setup, resultName);
  CheckOutcome outcome;
  if (verdict.number != 5 && !resultName.empty()) {
    if (setup.resultWritable) {
      outcome.resultWritten = true;
      outcome.result = bytes(texts::resultNumberKey) + std::to_string(verdict.number) +
                       "\r\n" + bytes(texts::resultDescriptionKey) + verdict.description +
                       "\r\n" + bytes(texts::checkCommentsKey) + verdict.comment + "\r\n";
      outcome.exitCode = 0;
      return outcome;
    }
    verdict = failed(bytes(texts::resultFileError) + cut(resultName));
  }
  outcome.console = consoleOf(verdict, setup.terminal);
  outcome.exitCode = verdict.number;
  return outcome;
}

}  // namespace check::fuzz
