// The partial-grades checking body, which each protocol's main runs.
#pragma once

/// Grades the output by the share of the answer's lines it matches, in per cent.
void gradeLines();
