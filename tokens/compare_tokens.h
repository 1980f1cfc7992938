// compareTokens: the checking body that compares the output with the answer token by
// token, under the flags that tokens/validator_flags.h reads.
//
// Tokens are the runs of bytes between whitespace (space, form feed, line feed,
// carriage return, tab, vertical tab); every other byte, NUL and bytes from 128 up
// included, belongs to a token. Both files must hold the same number of tokens, each
// equal to its partner: as strings (ASCII letters folded unless case_sensitive) or,
// when a tolerance is set and the answer's token is a float, as numbers within it.
// With space_change_sensitive every run of whitespace, leading and trailing ones
// included, must equal the answer's byte for byte. The first difference ends the check
// with a wrong answer and a comment from tokens/token_messages.h.
//
// Tokens are compared as they stream through the two buffers, never copied: a token of
// any length costs constant memory. The body passes the output's whitespace up to its
// end, so no byte of it is left for the framework's own end-of-output rule.
#pragma once

#include "framework/run_check.h"
#include "tokens/validator_flags.h"

namespace check {

/// Compares the output with the answer under validatorFlags; returns when they match.
void compareTokens();

/// The token validator: its arguments, then its comparison.
inline constexpr BodyWithArguments tokenValidator{takeValidatorArguments, compareTokens};

}  // namespace check
