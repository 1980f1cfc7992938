// A checker whose written files fail at will, under either protocol, with a body that
// finishes the check as its input file asks (tests/finish_as_asked.h):
//     fault_driver <protocol> <fault> <the protocol's own parameters>...
// <protocol> is classic or icpc. <fault> is none, or <file name>:<kind> with <kind>
// one of limit=<bytes>, full, close, denied (tests/support/file_faults.h).
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/run_check.h"
#include "tests/finish_as_asked.h"
#include "tests/support/file_faults.h"

namespace {

bool setFault(std::string_view spec) {
  using check::testing::FileFault;
  if (spec == "none") return true;
  const std::size_t colon = spec.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = spec.substr(0, colon);
  const std::string_view kind = spec.substr(colon + 1);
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
  if (argc < 3 || !setFault(argv[2])) return 100;
  const std::string_view protocol = argv[1];
  argv[2] = argv[0];
  if (protocol == "classic") check::runCheck(argc - 2, argv + 2, check::testing::finishAsAsked);
  if (protocol == "icpc") check::runIcpcCheck(argc - 2, argv + 2, check::testing::finishAsAsked);
  return 100;
}
