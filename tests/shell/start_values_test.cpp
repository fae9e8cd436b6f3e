// The values that follow from the configuration at start: loan amount, closing-cost totals,
// period rate, payments, first payment date and flags.
#include <gtest/gtest.h>

#include <array>

#include "shell/configuration.h"

namespace quill {
namespace {

// A file away from the defaults in everything the start values derive from.
const char kOwnFile[] = "7 14 11 12\n"
                        "0 4 1 15\n"
                        "7\n"
                        "0.28 0.36 3500 250\n"
                        "1000 350\n"
                        "Corvandel\n"
                        "Dorvanek\n"
                        "200000 0.1          price, down payment\n"
                        "6 5.25 3.5          rates\n"
                        "4.5 1.5 9.75\n"
                        "25000 1.5 2.5 0.75 1800\n"
                        "100 50 2400 650\n"
                        "12.5 725.25 300 111\n"
                        "650 90 1500 2000\n"
                        "400 35.5 60 1200\n"
                        "25 15 10 5 -100\n"
                        "15 12 180 5.5\n";

class StartValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leftovers that the start values must replace.
    // A schedule left from earlier: adjustable-rate, with savings entries.
    ws.tables.Last = Schedule(ScheduleLoan{});
    ws.tables.Last.SetArmYears(std::vector<ArmYearEntry>(30));
    for (int n = 1; n <= 400; ++n) {
      ws.tables.Last.Append(ScheduleRow{5, 5, 5, 5, 5});
      ws.tables.Last.AppendSavings(SavingsEntry{5, 5});
    }
    ws.tables.ScheduleBuilt = true;
    ws.tables.ScheduleModified = ws.tables.ModifyMode = true;
    ws.savings.MonthlySavings = 25;
    ws.dates.PaymentIndex = 7;
    ws.dates.FirstPaymentDay = 15;
    ws.dates.TodayYear = 2024;
    ws.dates.TodayMonth = 7;
    ws.colors.FrameStyle = 1;
  }

  void ExpectCommonStartValues() const {
    EXPECT_EQ(ws.savings.MonthlySavings, 0);
    EXPECT_EQ(ws.dates.PaymentIndex, 1);
    EXPECT_EQ(ws.dates.FirstPaymentDay, 1);
    EXPECT_EQ(ws.dates.FirstPaymentMonth, 7);
    EXPECT_EQ(ws.dates.FirstPaymentYear, 2024);
    EXPECT_FALSE(ws.tables.ScheduleBuilt);
    EXPECT_FALSE(ws.tables.Last.IsArm());
    // No schedule and no savings entries are left from before.
    EXPECT_EQ(ws.tables.Last.size(), 0);
    EXPECT_FALSE(ws.tables.Last.HasSavings());
    EXPECT_FALSE(ws.tables.ScheduleModified);
    EXPECT_FALSE(ws.tables.ModifyMode);
    EXPECT_EQ(ws.colors.FrameStyle, 2);
  }

  Workspace ws;
};

TEST_F(StartValuesTest, FromTheDefaults) {
  ComputeStartValues(ws);
  const std::array<double, 7> totals{0, 5000, 3800, 1200, 1200, 0, 500};
  EXPECT_EQ(ws.closing.CategoryTotal, totals);
  EXPECT_EQ(ws.loan.LoanAmount, 95000);
  EXPECT_EQ(ws.arm.ArmLoanAmount, 95000);
  EXPECT_EQ(ws.closing.ClosingCostAmount, 950);
  EXPECT_EQ(ws.closing.LoanDiscountAmount, 1900);
  EXPECT_EQ(ws.loan.PeriodRate, 0.00875);
  EXPECT_EQ(ws.loan.RegularPayment, 869.01);  // exact annuity 869.0023, raised to the cent
  EXPECT_EQ(ws.arm.ArmFirstPayment, 869.01);  // same amount and period rate
  ExpectCommonStartValues();
}

TEST_F(StartValuesTest, FromAFile) {
  ReadConfigurationText(kOwnFile, "own.cfg", ws);
  ComputeStartValues(ws);
  // Price 200000 with 10 % down; 1.5 % closing costs, 2.5 points, premium 1800 and fees 100,
  // 50 and 25; prepaid 2400 + 650 + 12.5 + 725.25 + 15; escrow 300 + 1200 + 650 + 90 + 10;
  // miscellaneous 1500 + 5; credits 2000 + 400 + 35.5 + 60 - 100.
  const std::array<double, 7> totals{0, 20000, 9175, 3802.75, 2250, 1505, 2395.5};
  EXPECT_EQ(ws.closing.CategoryTotal, totals);
  EXPECT_EQ(ws.loan.LoanAmount, 180000);
  EXPECT_EQ(ws.closing.ClosingCostAmount, 2700);
  EXPECT_EQ(ws.closing.LoanDiscountAmount, 4500);
  EXPECT_EQ(ws.loan.PeriodRate, 0.005);
  // 180000 at 6 % over 180 monthly payments: exact annuity 1518.9423, raised to the cent.
  EXPECT_EQ(ws.loan.RegularPayment, 1518.95);
  EXPECT_EQ(ws.arm.ArmFirstPayment, 1518.95);
  ExpectCommonStartValues();
}

TEST_F(StartValuesTest, FromAShortFile) {
  ReadConfigurationText("7 14 11 12\n0 4 1 15\n7\n", "short.cfg", ws);
  ComputeStartValues(ws);
  EXPECT_EQ(ws.closing.CategoryTotal, (std::array<double, 7>{}));
  EXPECT_EQ(ws.loan.LoanAmount, 0);
  EXPECT_EQ(ws.loan.PeriodRate, 0);
  EXPECT_EQ(ws.loan.PaymentCount, 0);
  EXPECT_EQ(ws.loan.RegularPayment, 0);  // no payments: 0
  EXPECT_EQ(ws.arm.ArmFirstPayment, 0);
  ExpectCommonStartValues();
}

}  // namespace
}  // namespace quill
