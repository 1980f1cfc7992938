/*
 * Builds the exact run results that tests compare against, and decodes a checker's standard error
 * to UTF-32 so each character can be tested by range.
 */
#include "tests/support/cms_report.h"

#include <iconv.h>

#include <vector>

namespace check::testing {

CmsDelivered cmsScored(const std::string& outcome, const std::string& word,
                       const std::string& jury) {
  return {0, outcome + "\n", "translate:" + word + "\nADMIN_MESSAGE: " + jury + "\n"};
}

CmsDelivered cmsFailed(const std::string& comment) {
  return {5, "", "judge error: " + comment + "\n"};
}

bool cmsAcceptsMessages(std::string_view standardError) {
  iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> in(standardError.begin(), standardError.end());
  // A character takes at least one UTF-8 byte, so one slot per byte is always enough room.
  std::vector<char32_t> out(standardError.size() + 1);
  char* inPointer = in.data();
  auto* outPointer = reinterpret_cast<char*>(out.data());
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size() * sizeof(char32_t);
  const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  // Slots minus unused slots: "abc" gets 4 slots, 16 bytes, of which 4 stay unused, so count is 4
  // - 1 = 3.
  const std::size_t count = out.size() - outLeft / sizeof(char32_t);
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t c = out[i];
    if (c == '\n' || c == '\r') continue;
    // Tab, 0x09, falls between the first two ranges and is accepted.
    if (c <= 0x08 || (c >= 0x0A && c <= 0x1F) || (c >= 0x7F && c <= 0xBF)) return false;
  }
  return true;
}

}  // namespace check::testing
