// The schedule page drawn directly: the interest of the year it starts (for the tax-year screen)
// and the editable payment column of the modify screen.
#include "schedules/schedule_screen.h"

#include <gtest/gtest.h>

#include "platform/headless_console.h"
#include "support/memory_printer.h"

namespace quill {
namespace {

class PageFixture : public ::testing::Test {
 protected:
  PageFixture() {
    for (int n = 1; n <= 40; ++n) {
      ws.tables.Last.Append(ScheduleRow{1234.5, static_cast<double>(n), 1234.5 - n, 0, 0});
    }
  }
  std::string Row(int row) {
    screen.Present();
    return console.Text(row, 1, 80);
  }

  HeadlessConsole console;
  MemoryPrinter printer;
  Workspace ws;
  Screen screen{console};
  Context ctx{screen, printer, ws};
};

TEST_F(PageFixture, YearInterestCoversOneYearOfPaymentsFromThePageStart) {
  // Payment n pays interest n.
  struct {
    int paymentsPerYear;
    int start;
    double interest;
  } const cases[] = {
      {12, 1, 78},    // 1 + ... + 12
      {12, 37, 154},  // 37 + ... + 40: only the payments that exist
      {12, -6, 15},   // 1 + ... + 5
      {26, 13, 663},  // 13 + ... + 38, beyond the twelve lines shown
      {12, -11, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    ScheduleLoan loan = ws.tables.Last.Loan();
    loan.PaymentsPerYear = c.paymentsPerYear;
    ws.tables.Last.SetLoan(loan);
    EXPECT_DOUBLE_EQ(ShowSchedulePage(ctx, c.start), c.interest);
  }
}

TEST_F(PageFixture, PaymentColumnInModifyMode) {
  screen.SetColors(14, 0);
  ShowSchedulePage(ctx, 1);
  EXPECT_EQ(Row(11),
            "     1    1,234.50       1.00   1,233.50              0.00              0.00    ");
  ws.tables.ModifyMode = true;
  ShowSchedulePage(ctx, 1);
  EXPECT_EQ(Row(11),
            "     1     1234.50       1.00   1,233.50              0.00              0.00    ");
  EXPECT_EQ(console.AttrAt(10, 11), 0x0E);
}

// A principal of 148,427.77 is wider than its column with its separators: it goes without them,
// in its column, and the line keeps its length. The line of the next page in that row leaves
// nothing of it behind.
TEST_F(PageFixture, ALongerLineLeavesNothingBehindOnAnotherPage) {
  ws.tables.Last.RowAt(1) = ScheduleRow{150000, 1572.23, 148427.77, 36203.23, 1572.23};
  ShowSchedulePage(ctx, 1);
  EXPECT_EQ(Row(11),
            "     1  150,000.00   1,572.23  148427.77          1,572.23         36,203.23    ");
  ShowSchedulePage(ctx, 13);
  EXPECT_EQ(Row(11),
            "    13    1,234.50      13.00   1,221.50              0.00              0.00    ");
}

}  // namespace
}  // namespace quill
