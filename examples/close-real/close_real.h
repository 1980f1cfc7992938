// The close-real checking body, which each protocol's main runs.
#pragma once

/// Checks that the output's real is within 1e-6 of the answer's.
void checkCloseReal();
