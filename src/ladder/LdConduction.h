#pragma once

struct LdElement;

// Whether a contact or coil conducts in online mode, from the values the
// online display put into its operands (value 1 of operands 0 and 1).
bool IsConducting(const LdElement& element);
