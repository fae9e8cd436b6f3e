/*
 * Works out the worksheet's derived values in place. Nothing is recomputed on its own: the fees
 * must be updated before the financing total, and the six totals before the cash at closing.
 */
#include "closing/closing_values.h"

namespace quill {

double CashAtClosing(const ClosingCosts& c) {
  const auto& t = c.CategoryTotal;
  return t[1] + t[2] + t[3] + t[4] + t[5] - t[6];
}

void UpdateLoanFees(ClosingCosts& c, double loanAmount) {
  c.ClosingCostAmount = c.ClosingCostPercent * loanAmount / 100;
  c.LoanDiscountAmount = c.LoanDiscountPercent * loanAmount / 100;
}

void SumFinancingExpenses(ClosingCosts& c) {
  c.CategoryTotal[2] = c.ClosingCostAmount + c.LoanDiscountAmount + c.MortgageInsurancePremium +
                       c.TransferFees + c.IntangiblesTax + c.OtherFinancingExpenses;
}

void SumPrepaidItems(ClosingCosts& c) {
  c.CategoryTotal[3] = c.PrepaidPropertyTaxes + c.HazardInsurancePremium + c.InterestAdjustment +
                       c.AssumedLoanNextPayment + c.OtherPrepaidItems;
}

void SumEscrowItems(ClosingCosts& c) {
  c.CategoryTotal[4] =
      c.SellerEscrowValue + c.TaxEscrow + c.HazardInsuranceEscrow + c.PmiEscrow + c.OtherEscrow;
}

void SumMiscellaneous(ClosingCosts& c) {
  c.CategoryTotal[5] = c.PersonalPropertyPurchase + c.OtherMiscellaneous;
}

void SumCredits(ClosingCosts& c) {
  c.CategoryTotal[6] = c.EarnestMoneyDeposit + c.SellerTaxShare + c.SellerLoanInterest +
                       c.PrepaidRentShare + c.OtherCredits;
}

void PrepareWorksheet(ClosingCosts& c, double loanAmount) {
  const double financed = 1 - c.DownPaymentFraction;
  // With a loan of 90000, 10000 assumed and a fraction of 0.2 the price is 100000 / 0.8 = 125000;
  // a fraction of 1 would divide by zero.
  if (financed != 0) {
    c.PurchasePrice = (loanAmount + c.AssumedLoanAmount) / financed;
  }
  UpdateLoanFees(c, loanAmount);
  SumFinancingExpenses(c);
  // The remainder, 25000 in that example, so price = assumed + loan + down holds even when the old
  // price was kept.
  c.CategoryTotal[1] = c.PurchasePrice - c.AssumedLoanAmount - loanAmount;
  SumPrepaidItems(c);
  SumEscrowItems(c);
}

}  // namespace quill
