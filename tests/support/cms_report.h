// What the CMS checker protocol leaves behind, as tests expect it, and CMS's reading
// of a checker's standard error, done here with the C library alone.
#pragma once

#include <string>
#include <string_view>

namespace check::testing {

/// A CMS checker's run: its exit code, standard output and standard error.
struct CmsDelivered {
  int exitCode;
  std::string outcome;
  std::string standardError;
};

/// A check that gave `outcome` with the contestant's text `translate:<word>` and
/// the jury's line `jury`.
CmsDelivered cmsScored(const std::string& outcome, const std::string& word,
                       const std::string& jury);

/// A failed check: exit code 5, no outcome, the line `judge error: <comment>`.
CmsDelivered cmsFailed(const std::string& comment);

/// Whether CMS takes `standardError` as a checker's messages: valid UTF-8 whose lines
/// (split at line feeds and carriage returns) hold no character U+0000-U+0008,
/// U+000A-U+001F or U+007F-U+00BF.
bool cmsAcceptsMessages(std::string_view standardError);

}  // namespace check::testing
