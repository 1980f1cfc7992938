// The token validator's rules as tables of cases: an answer, an output, the flags and the
// verdict they must give. Each table is run through the model of the rules and through
// the built program.
#pragma once

#include <string>
#include <vector>

#include "fuzz/icpc_model.h"

namespace check::testing {

struct IcpcRuleCase {
  const char* name;
  std::string answer;
  std::string output;
  std::vector<std::string> flags;
  fuzz::IcpcVerdict verdict;
};

std::vector<IcpcRuleCase> whitespaceCases();
std::vector<IcpcRuleCase> caseFoldingCases();
std::vector<IcpcRuleCase> spaceChangeCases();
std::vector<IcpcRuleCase> grammarCases();
std::vector<IcpcRuleCase> toleranceCases();
std::vector<IcpcRuleCase> roundingCases();
std::vector<IcpcRuleCase> exponentCases();
std::vector<IcpcRuleCase> countCases();
std::vector<IcpcRuleCase> flagCases();

}  // namespace check::testing
