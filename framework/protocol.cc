#include "framework/protocol.h"

#include "framework/constraints.h"
#include "framework/controls.h"
#include "framework/finish_check.h"
#include "framework/message.h"
#include "framework/reader.h"
#include "framework/team.h"
#include "framework/texts.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/process.h"

namespace check {
namespace {

BodyWithArguments activeBody;

// The default output validator's flags that takeDefaultValidatorFlags took.
bool caseSensitiveTaken = false;
bool spaceChangeSensitiveTaken = false;

// An accept first sends the team what it has still to read and closes its input, then
// meets the end rule of the file under judgement's reader, then the framework's own
// rule on the output: only blanks may be left.
bool acceptRules() {
  closeTeamInput();
  endReaders();
  return outputStream.atEndAfterBlanks();
}

// A stream that never opened closes as a no-op.
void closeStreams() {
  Controls::close(inputStream);
  Controls::close(outputStream);
  Controls::close(answerStream);
}

}  // namespace

void runProtocol(StartProtocol start, int argc, char** argv, BodyWithArguments body) {
  platform::startPlatform(argc, argv);
  activeBody = body;
  caseSensitiveTaken = false;
  spaceChangeSensitiveTaken = false;
  setEndSteps({acceptRules, closeStreams});
  // Until the protocol opens them, a read of any of the three streams is the body's
  // fault (a read in takeArguments).
  for (CharStream* stream : {&inputStream, &outputStream, &answerStream}) {
    Controls::markUnopened(*stream);
  }
  start(body.takeArguments);
  if (body.check == nullptr) {
    failCheck(
        "the body has no check function: a check::BodyWithArguments needs .check, "
        "the function that reads the streams");
  }
  // The file under judgement's whitespace must then be exactly what the body reads.
  if (spaceChangeSensitiveTaken) {
    for (Reader* reader : {&input, &output, &answer}) {
      if (reader->judged()) reader->setWhitespace(Whitespace::strict);
    }
  }
  body.check();
  finishCheck(ResultOk, "");
}

const BodyWithArguments& runningBody() { return activeBody; }

void refuseInteractiveBody() {
  if (activeBody.interactive) finishCheck(ResultCheckFailed, ByteString(activeTexts().noTeam));
}

void passArguments(void (*takeArguments)(Arguments arguments), Arguments given) {
  // Taken out first, so a body that takes no arguments does not fail on the framework's own flag.
  const Arguments arguments = takeConstraintsFile(given);
  if (takeArguments != nullptr) {
    takeArguments(arguments);
  } else if (arguments.count > 0) {
    finishCheck(ResultCheckFailed,
                ByteString(activeTexts().unexpectedArgument) + arguments.values[0]);
  }
}

void openJuryFile(CharStream& stream, const char* path, StreamRole role) {
  const platform::OpenFailure failure = Controls::open(stream, path, role, false);
  if (failure == platform::OpenFailure::None) return;
  finishCheck(ResultCheckFailed, openFailureText(failure, role, path));
}

void openStandardInput(CharStream& stream, StreamRole role) {
  constexpr int standardInput = 0;
  const Texts& texts = activeTexts();
  if (!Controls::openDescriptor(stream, standardInput, role, texts.standardInputName, false)) {
    finishCheck(ResultCheckFailed, ByteString(texts.fileOpenError) + texts.standardInputName);
  }
}

void takeDefaultValidatorFlags(Arguments arguments) {
  for (int i = 0; i < arguments.count; ++i) {
    const std::string_view argument = arguments.values[i];
    if (argument == "case_sensitive") {
      caseSensitiveTaken = true;
    } else if (argument == "space_change_sensitive") {
      spaceChangeSensitiveTaken = true;
    } else {
      finishCheck(ResultCheckFailed, ByteString(activeTexts().unexpectedArgument) + argument);
    }
  }
}

bool caseSensitive() { return caseSensitiveTaken; }

bool spaceChangeSensitive() { return spaceChangeSensitiveTaken; }

ByteString programName() {
  // Only a backslash separates directories here, so a path such as C:\JUDGE\CHECK.EXE
  // shows as CHECK.EXE.
  const ByteString path(platform::programPath());
  std::string_view program = path;
  const std::size_t separator = program.rfind('\\');
  // The added 1 drops the backslash too: in C:\A\B.EXE it is found at 4, so 5 bytes go and B.EXE
  // stays.
  if (separator != std::string_view::npos) program.remove_prefix(separator + 1);
  return ByteString(program);
}

}  // namespace check
