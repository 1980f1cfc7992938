// A checker whose written files fail at will, with a body that finishes the check as
// its input file asks (tests/finish_as_asked.h):
//     fault_driver <fault> <the protocol's own parameters>...
// <fault> is none, or <file name>:<kind> with <kind> one of limit=<bytes>, full,
// close, denied (tests/support/file_faults.h). Built once for each protocol
// (ICPC_PROTOCOL set: the ICPC output-validator protocol).
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/run_check.h"
#include "tests/finish_as_asked.h"
#include "tests/support/file_faults.h"

namespace {

bool setFault(std::string_view fault) {
  using check::testing::FileFault;
  if (fault == "none") return true;
  const std::size_t colon = fault.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = fault.substr(0, colon);
  const std::string_view kind = fault.substr(colon + 1);
  if (kind.substr(0, 6) == "limit=") {
    const std::string limit(kind.substr(6));
    check::testing::setFileFault(name, FileFault::SizeLimit,
                                 std::strtoll(limit.c_str(), nullptr, 10));
  } else if (kind == "full") {
    check::testing::setFileFault(name, FileFault::DeviceFull);
  } else if (kind == "close") {
    check::testing::setFileFault(name, FileFault::CloseFails);
  } else if (kind == "denied") {
    check::testing::setFileFault(name, FileFault::OpenDenied);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !setFault(argv[1])) return 100;
  argv[1] = argv[0];
#if defined(ICPC_PROTOCOL)
  check::runIcpcCheck(argc - 1, argv + 1, check::testing::finishAsAsked);
#else
  check::runCheck(argc - 1, argv + 1, check::testing::finishAsAsked);
#endif
}
