#include "export/schedule_table.h"

#include <algorithm>
#include <string>

#include "loanmath/taxyear.h"
#include "screen/format.h"

namespace quill {

namespace {

std::vector<ReportValue> PaymentColumns(const Workspace& ws, int n) {
  const ScheduleRow& row = ws.tables.Schedule[n];
  return {ReportValue::Whole(n),
          ReportValue::Money(row.Payment),
          ReportValue::Money(row.Interest),
          ReportValue::Money(row.Principal),
          ReportValue::Money(row.InterestToDate),
          ReportValue::Money(row.Balance)};
}

}  // namespace

std::string IsoDate(const PaymentDate& date) {
  // Four digits at least; a year past 9999 keeps every digit rather than lose the first.
  const std::string year = std::to_string(date.Year);
  return (year.size() < 4 ? FormatZeroPadded(date.Year, 4) : year) + "-" +
         FormatZeroPadded(date.Month, 2) + "-" + FormatZeroPadded(date.Day, 2);
}

ReportTable ScheduleTable(const Workspace& ws, ScheduleExport kind, ReportFields inputs) {
  const ScheduleTables& t = ws.tables;
  ReportTable table;
  table.inputs = std::move(inputs);
  table.columns = {"payment_number", "payment",          "interest",
                   "principal",      "interest_to_date", "balance"};
  if (kind.extra == ExtraColumns::Savings) {
    table.columns.insert(table.columns.end(), {"to_savings", "savings_balance"});
  } else if (kind.extra == ExtraColumns::TaxYear) {
    table.columns.insert(table.columns.end(), {"date", "tax_year"});
  }

  const Dates& d = ws.dates;
  const int perYear = t.Loan.PaymentsPerYear;
  PaymentDate date{d.FirstPaymentMonth, d.FirstPaymentDay, d.FirstPaymentYear};
  const int daysPerPayment = FirstFullTaxYear(date, perYear).DaysPerPayment;
  const int last = std::clamp<int>(t.ScheduleRows, 0, kMaxScheduleRows);
  for (int n = 1; n <= last; ++n) {
    std::vector<ReportValue> row = PaymentColumns(ws, n);
    if (kind.extra == ExtraColumns::Savings) {
      row.push_back(ReportValue::Money(t.SavingsTable[n].ToSavings));
      row.push_back(ReportValue::Money(t.SavingsTable[n].SavingsBalance));
    } else if (kind.extra == ExtraColumns::TaxYear) {
      row.push_back(ReportValue::Text(IsoDate(date)));
      row.push_back(ReportValue::Whole(date.Year));
      date = NextPaymentDate(date, perYear, daysPerPayment);
    }
    table.rows.push_back(std::move(row));
  }

  // What was paid: the principal the schedule started from and all of its interest. Counted
  // here because the accelerated, bi-weekly and raised-payment schedules leave the table's
  // total payout at the plain schedule's, as their screens (which do not show it) need.
  const double paid = last > 0 ? t.ScheduleTotalInterest + t.Loan.Principal : 0.0;
  table.totals = {{"payments", ReportValue::Whole(last)},
                  {"total_interest", ReportValue::Money(t.ScheduleTotalInterest)},
                  {"total_paid", ReportValue::Money(paid)}};
  if (kind.interestSaved) {
    table.totals.emplace_back("interest_saved", ReportValue::Money(t.InterestSaved));
  }
  if (kind.extra == ExtraColumns::Savings) {
    table.totals.emplace_back("savings_interest", ReportValue::Money(ws.savings.SavingsInterest));
  }
  return table;
}

ReportTable ClosingCostTable(const Workspace& ws, double cashAtClosing, ReportFields inputs) {
  const ClosingCosts& c = ws.closing;
  ReportTable table;
  table.inputs = std::move(inputs);
  table.columns = {"section", "item", "amount"};
  const auto add = [&](const char* section, const char* item, double amount) {
    table.rows.push_back(
        {ReportValue::Text(section), ReportValue::Text(item), ReportValue::Money(amount)});
  };
  add("Down Payment", "Purchase Price", c.PurchasePrice);
  add("Down Payment", "Amount of Loans Assumed", c.AssumedLoanAmount);
  add("Down Payment", "Amount of New Loan", ws.loan.LoanAmount);
  add("Down Payment", "Cash Down Payment", c.CategoryTotal[1]);
  add("Financing Expenses", "Closing Costs or Attorney's Fees", c.ClosingCostAmount);
  add("Financing Expenses", "Loan Discount", c.LoanDiscountAmount);
  add("Financing Expenses", "Mortgage Insurance Premium Paid at Closing",
      c.MortgageInsurancePremium);
  add("Financing Expenses", "Transfer Fees on Loan Assumption", c.TransferFees);
  add("Financing Expenses", "Intangibles Tax", c.IntangiblesTax);
  add("Financing Expenses", "Other Financing Expenses", c.OtherFinancingExpenses);
  add("Prepaid Items", "Purchaser's Prorata Share of Prepaid Property Taxes",
      c.PrepaidPropertyTaxes);
  add("Prepaid Items", "Cost of Hazard Insurance for One Year", c.HazardInsurancePremium);
  add("Prepaid Items", "Interest Adjustment on New Loan", c.InterestAdjustment);
  add("Prepaid Items", "Next Payment Due on Loan Assumed", c.AssumedLoanNextPayment);
  add("Prepaid Items", "Other Prepaid Items", c.OtherPrepaidItems);
  add("Escrow Items", "Dollar Value of Seller's Escrow", c.SellerEscrowValue);
  add("Escrow Items", "Tax Escrow on New Loan", c.TaxEscrow);
  add("Escrow Items", "Hazard Insurance Escrow for New Loan", c.HazardInsuranceEscrow);
  add("Escrow Items", "PMI Escrow", c.PmiEscrow);
  add("Escrow Items", "Other", c.OtherEscrow);
  add("Miscellaneous", "Personal Property Purchase", c.PersonalPropertyPurchase);
  add("Miscellaneous", "Other", c.OtherMiscellaneous);
  add("Credits", "Earnest Money Deposit", c.EarnestMoneyDeposit);
  add("Credits", "Seller's Prorata Share of Unpaid Property Taxes", c.SellerTaxShare);
  add("Credits", "Accrued Interest on Seller's Loan", c.SellerLoanInterest);
  add("Credits", "Purchaser's Prorata Share of Prepaid Rent", c.PrepaidRentShare);
  add("Credits", "Other", c.OtherCredits);
  table.totals = {{"cash_down_payment", ReportValue::Money(c.CategoryTotal[1])},
                  {"financing_expenses", ReportValue::Money(c.CategoryTotal[2])},
                  {"prepaid_items", ReportValue::Money(c.CategoryTotal[3])},
                  {"escrow_items", ReportValue::Money(c.CategoryTotal[4])},
                  {"miscellaneous", ReportValue::Money(c.CategoryTotal[5])},
                  {"credits", ReportValue::Money(c.CategoryTotal[6])},
                  {"cash_at_closing", ReportValue::Money(cashAtClosing)}};
  return table;
}

}  // namespace quill
