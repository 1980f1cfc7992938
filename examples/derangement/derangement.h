// The derangement checking body, which each protocol's main runs.
#pragma once

/// Checks that the output is a permutation of 1..n with no p[i] = i.
void checkDerangement();
