// A body that reads runs of numbers as a script says, for the bulk reads' tests, with a
// smaller refill size so that the streams' buffers end wherever a test likes:
//     read_runs_driver <way> <protocol> <refill size> <the protocol's command line...>
// <way> is bulk (readInts, readReals) or single (the same runs read one number at a
// time with readInt and readReal, and the run's order checked by hand, as a setter
// writes it); <protocol> is input (an input validator), icpc or live (the output read
// live, as an interactive body reads a team's). The script is the environment variable
// RUN_SCRIPT: steps separated by spaces, each a stream (I or O), a colon and a call:
//     I:ints:COUNT:name:min:max[:order]  I:reals:COUNT:name:min:max  I:int:name:min:max
//     I:space  I:newline  I:end  I:strict  I:lenient  I:wrong:why
// COUNT is a number or n, the last integer read; order is any, distinct, nondecreasing,
// increasing or permutation. When the script ends, the body accepts with "read " and
// every value read, comma separated, and where the last reader used stands.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "framework/check.h"
#include "tests/support/refill_size.h"
#include "tests/support/runs_one_by_one.h"

namespace {

bool bulk = true;

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::int64_t number(std::string_view text) {
  return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

check::RunOrder orderOf(std::string_view word) {
  if (word == "distinct") return check::RunOrder::distinct;
  if (word == "nondecreasing") return check::RunOrder::nonDecreasing;
  if (word == "increasing") return check::RunOrder::increasing;
  if (word == "permutation") return check::RunOrder::permutation;
  return check::RunOrder::any;
}

void runScript() {
  const char* script = std::getenv("RUN_SCRIPT");
  check::Message values;
  values.add("read ");
  bool first = true;
  const auto put = [&](const auto& value) {
    if (!first) values.add(",");
    first = false;
    values.add(value);
  };
  std::int64_t n = 0;
  check::Reader* last = &check::input;
  for (const std::string_view step : split(script == nullptr ? "" : script, ' ')) {
    if (step.empty()) continue;
    const std::vector<std::string_view> a = split(step, ':');
    check::Reader& reader = a[0] == "I" ? check::input : check::output;
    last = &reader;
    const std::string_view call = a.size() > 1 ? a[1] : "";
    const auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string_view(); };
    const std::int64_t count = arg(2) == "n" ? n : number(arg(2));
    if (call == "ints") {
      const check::RunOrder order = orderOf(arg(6));
      std::vector<std::int64_t> run;
      if (bulk) {
        run = reader.readInts(count, arg(3), number(arg(4)), number(arg(5)), order);
      } else {
        run.resize(static_cast<std::size_t>(count));
        check::testing::readIntsOneByOne(reader, run, arg(3), number(arg(4)), number(arg(5)),
                                         order);
      }
      for (const std::int64_t value : run) put(value);
    }
    if (call == "reals") {
      std::vector<check::Decimal> run;
      if (bulk) {
        run = reader.readReals(count, arg(3), arg(4), arg(5));
      } else {
        for (std::int64_t i = 0; i < count; ++i) {
          if (i > 0 && reader.whitespace() == check::Whitespace::strict) reader.space();
          run.push_back(reader.readReal(arg(3), arg(4), arg(5)));
        }
      }
      for (const check::Decimal& value : run) put(value);
    }
    if (call == "int") put(n = reader.readInt(arg(2), number(arg(3)), number(arg(4))));
    if (call == "space") reader.space();
    if (call == "newline") reader.newline();
    if (call == "end") reader.end();
    if (call == "strict") reader.setWhitespace(check::Whitespace::strict);
    if (call == "lenient") reader.setWhitespace(check::Whitespace::lenient);
    if (call == "wrong") reader.wrongValue(arg(2));
  }
  const check::Position at = last->position();
  values.addAll(" at ", at.line, ":", at.column, ":", at.token);
  check::finishCheck(check::ResultOk, values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 100;
  bulk = std::string_view(argv[1]) == "bulk";
  const std::string_view protocol = argv[2];
  check::testing::setRefillSize(static_cast<std::size_t>(std::strtoul(argv[3], nullptr, 10)));
  argv[3] = argv[0];
  if (protocol == "input") check::runInputValidator(argc - 3, argv + 3, runScript);
  if (protocol == "live") {
    check::runIcpcCheck(argc - 3, argv + 3, {.check = runScript, .interactive = true});
  }
  check::runIcpcCheck(argc - 3, argv + 3, runScript);
}
