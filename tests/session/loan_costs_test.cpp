// The loan-costs window (F2 on the main menu): every figure with the start values, its three
// inputs, Esc back to the menu as it was, and the F1 printout byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace quill {
namespace {

// The interior is columns 3 to 78 and rows 4 to 22: window row r is screen row r + 3.
std::string WindowRow(const SessionRun& run, int row) { return run.Text(row + 3, 3, 78); }

std::string Padded(std::string text) {
  text.resize(76, ' ');
  return text;
}

// The start values: 95,000 at 10.5 % for 30 years (payment 869.01), points 2 % (1,900.00) and
// mortgage insurance 950.00 prepaid, price 100,000 (5 % down), qualifying taxes 1,000 and
// insurance 350 a year, income 3,500, debts 250, PMI 0.50 %, loan 2 at 9.5 % with 3 points.
// Total of payments: 359 x 869.01 + 866.70; PMI 95,000 x 0.5 % / 12 = 39.58 through payment
// 184, the first whose balance is at most 78,000 (173: 80,000), 184 x 39.58 = 7,282.72.
const std::vector<std::string> kStartRows = {
    "",
    " Loan Amount:    95,000.00 at  10.500 % for  30 years of  12 a year",
    "                                         Each Payment",
    " Prepaid Finance Charges:     2850.00    Principal & Interest:       869.01",
    "      PMI Rate, % a Year:       0.500          Property Taxes:        83.33",
    " Association Fee a Month:        0.00          Home Insurance:        29.17",
    "                                           Mortgage Insurance:        39.58",
    " Disclosure                                   Association Fee:         0.00",
    "        Amount Financed:    92,150.00           Total Payment:     1,021.09",
    "         Finance Charge:   220,674.34",
    "      Total of Payments:   312,824.34          PMI to Payment:          184",
    "                    APR:       10.877 %  PMI Cancelable after:          173",
    "                                                    Total PMI:     7,282.72",
    " Against Loan 2 at   9.500 % with  3.000 points:",
    "             Loan 2 APR:        9.977 %    Break-even Payment:           12",
    "",
    "          Largest Price:    95,478.45            Largest Loan:    90,704.53",
    "",
    " Esc to return to Main Menu.   F1 to Print.",
};

TEST(LoanCosts, EveryFigureWithTheStartValues) {
  auto run = RunSession("{F2}");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->Text(3, 2, 17), "╔[ Loan Costs ]═");
  EXPECT_EQ(run->Text(23, 2, 3), "╚═");
  for (int row = 1; row <= 19; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(WindowRow(*run, row), Padded(kStartRows[row - 1]));
  }
  EXPECT_EQ(run->Attr(4, 7), 0x47);    // labels NormalColor on red
  EXPECT_EQ(run->Attr(39, 7), 0x17);   // the field being edited NormalColor on blue
  EXPECT_EQ(run->Attr(39, 8), 0x17);   // the other fields too
  EXPECT_EQ(run->Attr(39, 12), 0x4B);  // figures LabelColor on red
  EXPECT_EQ(run->Attr(77, 12), 0x4B);
  EXPECT_EQ(run->Attr(4, 11), 0x4E);  // headings HeadingColor
  EXPECT_EQ(run->Attr(4, 22), 0x4E);  // "Esc "
  EXPECT_EQ(run->Attr(8, 22), 0x47);
  EXPECT_EQ(run->Attr(2, 3), 0x4E);  // frame
}

TEST(LoanCosts, TheThreeInputsAndARefusedValue) {
  // No prepaid charges: the APR is the note rate. No mortgage insurance, a fee of 25 a month:
  // 869.01 + 83.33 + 29.17 + 25.00, and the largest loan without insurance but with the fee.
  auto run = RunSession("{F2}0\r0\r25\r");
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(WindowRow(*run, 4),
            Padded(" Prepaid Finance Charges:        0.00    Principal & Interest:       869.01"));
  EXPECT_EQ(WindowRow(*run, 7),
            Padded("                                           Mortgage Insurance:         0.00"));
  EXPECT_EQ(WindowRow(*run, 9),
            Padded("        Amount Financed:    95,000.00           Total Payment:     1,006.51"));
  EXPECT_EQ(WindowRow(*run, 11),
            Padded("      Total of Payments:   312,824.34          PMI to Payment:         none"));
  EXPECT_EQ(WindowRow(*run, 12),
            Padded("                    APR:       10.500 %  PMI Cancelable after:         none"));
  EXPECT_EQ(WindowRow(*run, 17),
            Padded("          Largest Price:    96,950.25            Largest Loan:    92,102.74"));
  EXPECT_EQ(run->ws.costs.PrepaidFinanceCharges, 0.0);
  EXPECT_EQ(run->ws.costs.PmiRate, 0.0);
  EXPECT_EQ(run->ws.costs.AssociationFee, 25.0);

  // A negative amount rings, says so on the key line and keeps the value.
  auto refused = RunSession("{F2}-5\r");
  ASSERT_TRUE(refused->exhausted);
  EXPECT_EQ(refused->bells(), 1);
  EXPECT_EQ(WindowRow(*refused, 19), Padded(" Not below 0"));
  EXPECT_EQ(refused->Attr(4, 22), 0x4E + 128);
  EXPECT_EQ(WindowRow(*refused, 4).substr(0, 37), " Prepaid Finance Charges:     2850.00");
  EXPECT_FALSE(refused->ws.costs.PrepaidFinanceCharges.has_value());
}

TEST(LoanCosts, EscReturnsToTheMenuAsItWas) {
  auto menu = RunSession("");
  auto run = RunSession("{F2}5\r{Esc}");
  ASSERT_TRUE(run->exhausted);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run->Row(row), menu->Row(row)) << row;
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(run->Attr(column, row), menu->Attr(column, row)) << column << "," << row;
    }
  }
  // The window builds its schedules apart: the schedule screens have nothing to reuse.
  EXPECT_FALSE(run->ws.tables.ScheduleBuilt);
  EXPECT_TRUE(run->ws.tables.Last.empty());
  EXPECT_EQ(run->ws.loan.PaymentCount, menu->ws.loan.PaymentCount);
}

TEST(LoanCosts, F1PrintsTheWindowAndComesBackToTheField) {
  // F1 in the second field, any key at the prompt; then 1 typed goes into the second field.
  auto run = RunSession("{F2}\r{F1}x1\r");
  ASSERT_TRUE(run->exhausted);
  std::string expected = "Date: 03/05/1992              Loan Costs\r\n\r\n";
  for (int row = 1; row <= 18; ++row) {
    std::string line = kStartRows[row - 1];
    expected += line + "\r\n";
  }
  expected += "\f";
  EXPECT_EQ(run->printer.bytes(), expected);
  EXPECT_EQ(run->printer.opens, 1);
  EXPECT_EQ(run->ws.costs.PmiRate, 1.0);
  EXPECT_EQ(WindowRow(*run, 19), Padded(kStartRows[18]));
}

TEST(LoanCosts, APrinterThatTakesCsvGetsTheFiguresAsCsv) {
  auto run = PrepareSession("{F2}{F1}x");
  run->printer.takes_csv_form = true;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(run->printer.bytes(),
            "result,value\namount,95000.00\nrate,10.500\nyears,30\nper_year,12\n"
            "prepaid_finance_charges,2850.00\npmi_rate,0.500\nhoa,0.00\n"
            "amount_financed,92150.00\nfinance_charge,220674.34\ntotal_of_payments,312824.34\n"
            "apr,10.877\nprincipal_interest,869.01\ntaxes,83.33\ninsurance,29.17\npmi,39.58\n"
            "association_fee,0.00\ntotal_payment,1021.09\npmi_last_payment,184\n"
            "pmi_cancel_payment,173\npmi_total,7282.72\napr_2,9.977\nbreak_even_payment,12\n"
            "largest_price,95478.45\nlargest_loan,90704.53\n");
}

TEST(LoanCosts, FiguresTooWideForTheirCellLoseTheirSeparators) {
  auto run = PrepareSession("{F2}");
  // The start values derive the loan from the price: 5 % down leaves 9,999,999.99.
  run->ws.closing.PurchasePrice = 10526315.78;
  run->ws.loan.YearlyRate = 30;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  // 360 payments of some 250,000: 90 million does not fit 12 cells with separators.
  const std::string total = WindowRow(*run, 11).substr(25, 12);
  EXPECT_EQ(total, " 90011637.39");
  EXPECT_EQ(WindowRow(*run, 11).substr(37, 10), std::string(10, ' '));
}

TEST(LoanCosts, ATermWithoutPaymentsHasNoRate) {
  auto run = PrepareSession("{F2}");
  run->ws.loan.TermYears = 0;
  RunPrepared(*run);
  ASSERT_TRUE(run->exhausted);
  EXPECT_EQ(WindowRow(*run, 11),
            Padded("      Total of Payments:         0.00          PMI to Payment:         none"));
  EXPECT_EQ(WindowRow(*run, 12),
            Padded("                    APR:         none    PMI Cancelable after:         none"));
  EXPECT_EQ(WindowRow(*run, 15),
            Padded("             Loan 2 APR:         none      Break-even Payment:        never"));
  EXPECT_EQ(WindowRow(*run, 17),
            Padded("          Largest Price:         0.00            Largest Loan:         0.00"));
}

}  // namespace
}  // namespace quill
