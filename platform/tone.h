// The tone that marks a failed check.
#pragma once

namespace check::platform {

/// Sounds a tone of `frequencyHz` for `milliseconds`, where the console can: on a
/// terminal it is the terminal's bell; elsewhere there is no tone and no wait.
void playTone(unsigned frequencyHz, unsigned milliseconds);

}  // namespace check::platform
