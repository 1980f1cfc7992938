// The guess-passes game's checking body, which the multi-pass program runs.
#pragma once

/// Judges one pass of the game: the team's one guess against the secret number.
void judgeGuess();
