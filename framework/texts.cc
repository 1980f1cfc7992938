/*
 * Keeps only a pointer, so a table given to `useTexts` must outlive its use.
 */
#include "framework/texts.h"

namespace check {
namespace {
const Texts* active = &russianTexts;
}  // namespace

const Texts& activeTexts() { return *active; }

void useTexts(const Texts& texts) { active = &texts; }

}  // namespace check
