// The guess-number game's checking body, which the interactive programs run.
#pragma once

/// Plays the game with the team: the secret number from the input, at most 30
/// questions, one final guess.
void playGuessNumber();
