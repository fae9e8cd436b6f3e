// The entry windows of the six closing-cost categories, opened from the worksheet with Enter.
// Each runs its form until Esc, keeps every value typed (also the one left with Esc), brings
// the dependent values and its category's total up to date, and closes with the worksheet
// underneath as it was. The down-payment window also sets the loan amount that every
// calculator and schedule uses.
#pragma once

#include "workspace/context.h"

namespace quill {

void EditDownPayment(Context& ctx);
void EditFinancingExpenses(Context& ctx);
void EditPrepaidItems(Context& ctx);
void EditEscrowItems(Context& ctx);
void EditMiscellaneous(Context& ctx);
void EditCredits(Context& ctx);

}  // namespace quill
