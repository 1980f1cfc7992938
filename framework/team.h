// The team's running program, in an interactive problem: the check reads what it
// writes as the output stream, live, and writes to it through `team`.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <string_view>

namespace check {

/// Joins the check to the team's program: `fromTeam`, a descriptor the team writes,
/// becomes the output stream, read live (a read asks for no byte before it needs
/// it); `team` writes to `toTeam`, and what it keeps is sent before the check waits
/// for the team. A pipe the team has stopped reading (it exited or closed its input)
/// ends the check as a wrong answer that says at which line of its input; any other
/// failure to write fails the check. `fromTeamName` names the output stream in
/// comments. Fails the check when `fromTeam` cannot be read.
void joinTeam(int fromTeam, std::string_view fromTeamName, int toTeam);

/// Sends what `team` keeps and closes the team's input, so that the team reads its
/// end; the check then reads the team's output to its end. A no-op when the check has
/// no team, or has closed its input already.
void closeTeamInput();

}  // namespace check
