/*
 * Ties the `team` writer and the output stream to the two descriptors of a running program.
 * joinTeam sets up both directions, after which what `team` sends passes through sendToTeam. That
 * counts line feeds, so a failed write can name its line.
 */
#include "framework/team.h"

#include <cstddef>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "framework/message.h"
#include "framework/writer.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace check {
namespace {

int teamInput = -1;
// How many line feeds the team has been sent: the line its input stands at is one more.
std::int64_t linesSent = 0;

void countLines(std::string_view bytes) {
  for (const char byte : bytes) linesSent += byte == '\n' ? 1 : 0;
}

void sendToTeam(std::string_view bytes) {
  std::size_t written = 0;
  const platform::WriteFailure failure = platform::writeCounting(teamInput, bytes, written);
  countLines(bytes.substr(0, written));
  if (failure == platform::WriteFailure::None) return;
  if (failure == platform::WriteFailure::BrokenPipe) {
    wrongAnswer("the team's program stopped reading its input at line ", linesSent + 1,
                " (it exited or closed it)");
  }
  failCheck("cannot write to the team's input at line ", linesSent + 1);
}

void finishTeamInput() {
  platform::closeFile(teamInput);
  teamInput = -1;
}

void flushTeam() { team.flush(); }

}  // namespace

void joinTeam(int fromTeam, std::string_view fromTeamName, int toTeam) {
  // Needed before any write, so that a closed pipe comes back to sendToTeam as BrokenPipe and
  // becomes a verdict.
  platform::ignoreBrokenPipes();
  teamInput = toTeam;
  linesSent = 0;
  Controls::attach(team, {sendToTeam, finishTeamInput});
  if (!Controls::openDescriptor(outputStream, fromTeam, RoleOutput, fromTeamName, false, true)) {
    failCheck("cannot read the team's output from ", fromTeamName);
  }
  // Otherwise both sides could wait forever, the team for a query still buffered in `team`, the
  // check for its reply.
  Controls::callBeforeWaiting(outputStream, flushTeam);
}

void closeTeamInput() { Controls::close(team); }

}  // namespace check
