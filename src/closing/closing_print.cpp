/*
 * Lays the closing-cost worksheet out as fixed-width text and sends it to the printer.
 * ClosingCostLines formats the values, ClosingCostReport feeds those lines to a report builder,
 * and PrintClosingCosts hands the report over together with a function that yields the worksheet
 * as CSV. The category totals are printed as stored, not summed here, so they must be up to date
 * before the call; the cash at closing is computed from them.
 */
#include "closing/closing_print.h"

#include <utility>

#include "closing/closing_values.h"
#include "export/schedule_table.h"
#include "printing/print_job.h"
#include "screen/format.h"

namespace quill {

std::vector<std::string> ClosingCostLines(const Workspace& ws) {
  const ClosingCosts& c = ws.closing;
  const Dates& d = ws.dates;
  // A label that stands alone is padded to 55 characters, so that the 12-character amount starts
  // in column 56; a new label needs the same length.
  const auto item = [](const char* label, double value) {
    return std::string(label) + FormatMoney(value, 12, 2, false);
  };
  // Total labels are 65 characters long, which sets their amounts ten columns to the right of the
  // items; the last argument asks for the dollar sign.
  const auto total = [](const char* label, double value) {
    return std::string(label) + FormatMoney(value, 12, 2, true);
  };
  // Spacer lines hold one space rather than being empty.
  const std::string blank = " ";
  // The order here is the order on paper. A date such as 03/07/2024 ends in column 16, and 1 + 13
  // blanks put the title in column 31. The two percentage lines are pieced together to the same 55
  // columns, 20 + 4 + 31 and 39 + 4 + 12, so a percentage wider than 4 characters would push its
  // amount to the right.
  return {
      "Date: " + FormatZeroPadded(d.TodayMonth, 2) + "/" + FormatZeroPadded(d.TodayDay, 2) + "/" +
          FormatInteger(d.TodayYear, 4) + " " + std::string(13, ' ') + "Estimated Closing Costs",
      blank,
      blank,
      " Down Payment: ",
      blank,
      item("                                       Purchase Price: ", c.PurchasePrice),
      item("                              Amount of Loans Assumed: ", c.AssumedLoanAmount),
      item("                                   Amount of New Loan: ", ws.loan.LoanAmount),
      total("                                    Cash Down Payment:           ",
            c.CategoryTotal[1]),
      blank,
      " Financing Expenses: ",
      blank,
      "       Closing Cost " + FormatFixed(c.ClosingCostPercent, 4, 1) +
          item(" % of Loan or Attorney's Fees: ", c.ClosingCostAmount),
      "                         Loan Discount " + FormatFixed(c.LoanDiscountPercent, 4, 1) +
          item(" % of Loan: ", c.LoanDiscountAmount),
      item("           Mortgage Insurance Premium Paid at Closing: ", c.MortgageInsurancePremium),
      item("                     Transfer Fees on Loan Assumption: ", c.TransferFees),
      item("            Intangibles Tax (if not in Closing Costs): ", c.IntangiblesTax),
      item("                             Other Financing Expenses: ", c.OtherFinancingExpenses),
      total("                   Total Estimated Financing Expenses:           ",
            c.CategoryTotal[2]),
      blank,
      " Prepaid Items: ",
      blank,
      item("  Purchaser's Prorata Share of Prepaid Property Taxes: ", c.PrepaidPropertyTaxes),
      item("                Cost of Hazard Insurance for One Year: ", c.HazardInsurancePremium),
      item("                      Interest Adjustment on New Loan: ", c.InterestAdjustment),
      item("                     Next Payment Due on Loan Assumed: ", c.AssumedLoanNextPayment),
      item("                                  Other Prepaid Items: ", c.OtherPrepaidItems),
      total("                        Total Estimated Prepaid Items:           ",
            c.CategoryTotal[3]),
      blank,
      " Escrow Items: ",
      blank,
      item("       Dollar Value of Seller's Escrow (if Purchased): ", c.SellerEscrowValue),
      item("                               Tax Escrow on New Loan: ", c.TaxEscrow),
      item("                 Hazard Insurance Escrow for New Loan: ", c.HazardInsuranceEscrow),
      item("      PMI Escrow (if Full Payment NOT Paid at Closing: ", c.PmiEscrow),
      item("                                                Other: ", c.OtherEscrow),
      total("                               Total Estimated Escrow:           ",
            c.CategoryTotal[4]),
      blank,
      " Miscellaneous: ",
      blank,
      item("                           Personal Property Purchase: ", c.PersonalPropertyPurchase),
      item("                                                Other: ", c.OtherMiscellaneous),
      total("               Total Estimated Miscellaneous Expenses:           ",
            c.CategoryTotal[5]),
      blank,
      " Credits: ",
      blank,
      item("                                Earnest Money Deposit: ", c.EarnestMoneyDeposit),
      item("      Seller's Prorata Share of Unpaid Property Taxes: ", c.SellerTaxShare),
      item("                    Accrued Interest on Seller's Loan: ", c.SellerLoanInterest),
      item("            Purchaser's Prorata Share of Prepaid Rent: ", c.PrepaidRentShare),
      item("                                                Other: ", c.OtherCredits),
      total("                              Total Estimated Credits:           ",
            c.CategoryTotal[6]),
      blank,
      blank,
      total("             Total Estimated Cash Required at Closing:           ", CashAtClosing(c)),
  };
}

Report ClosingCostReport(const Workspace& ws) {
  ReportBuilder out;
  for (const std::string& line : ClosingCostLines(ws)) {
    out.Line(line);
  }
  // Finish is called on the moved builder, so the lines must all be in by now.
  return std::move(out).Finish();
}

void PrintClosingCosts(Context& ctx) {
  const Workspace& ws = ctx.ws;
  // The report is built before the call, the CSV when the function passed here is called. That
  // function holds the workspace by reference and must not outlive it.
  PrintReport(ctx, ClosingCostReport(ws),
              [&ws] { return Csv(ClosingCostTable(ws, CashAtClosing(ws.closing), {})); });
}

}  // namespace quill
