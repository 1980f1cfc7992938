// The shortest-path checking body, which either protocol's main runs.
#pragma once

/// Checks the output's length and path against the graph and the answer's length.
void checkShortestPath();
