// The one include of a checking body, a validator or an interactive body:
//
//   #include "check.h"
//
// It names exactly what framework/check.h offers a body. The same path works from this
// tree, from the installed package (include/check/ on the include path) and from the
// framework's one-file form, whose header a judge finds beside the body's sources.
#pragma once

#include "framework/check.h"  // IWYU pragma: export
