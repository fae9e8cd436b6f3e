/*
 * Shows the loan costs in a popup form with three inputs, and gives the same figures as a printed
 * report and as CSV. Cells lays the texts out once as positioned cells; ShowResults writes them to
 * the screen and LoanCostRows sets them into plain rows for the report, so both share one layout.
 * LoanCostsCsv bypasses the cells and formats the figures itself. The form stores accepted input
 * in the workspace, and the figures are computed from there anew for each display.
 * RunLoanCostsWindow alternates between editing and printing until the form ends on a key that is
 * not extended.
 */
#include "calculators/loan_costs_window.h"

#include <array>
#include <utility>

#include "calculators/window_lines.h"
#include "printing/print_job.h"
#include "printing/printer_prompt.h"
#include "printing/printing_window.h"
#include "printing/report.h"
#include "screen/form.h"
#include "screen/format.h"

namespace quill {
namespace {

// The interior on the screen: 76 columns by 19 rows, the frame one cell outside.
constexpr int kLeft = 3, kTop = 4, kRight = 78, kBottom = 22;
// Both edges belong to the interior, hence the + 1: 78 - 3 + 1 = 76 columns, and 22 - 4 + 1 = 19
// rows below.
constexpr int kWidth = kRight - kLeft + 1;
constexpr int kRows = kBottom - kTop + 1;
// The last interior row. Refusals are written over it too, and the report stops short of it.
constexpr int kKeyLineRow = 19;
constexpr int kMoneyWidth = 12;

// The three inputs, in columns 27 to 37 of the window.
constexpr std::array<FormField, 3> kFields = {{{27, 4, 11, 2}, {27, 5, 11, 3}, {27, 6, 11, 2}}};

// Chooses the colours in ShowResults; the plain rows of LoanCostRows ignore it.
enum class Role { Label, Heading, Value, Field };

// One text at its place inside the window, with columns and rows counted from 1.
struct TextCell {
  int column;
  int row;
  Role role;
  std::string text;
};

// A figure in `width` cells: with separators when they fit, else without, else `#` across the
// width; never cut.
std::string FitMoney(double value, int width) {
  // In 12 cells 1,234,567.89 just fits. 12,345,678.90 needs 13, so it is shown as 12345678.90,
  // which needs 11.
  std::string text = FormatMoney(value, width, 2, false);
  if (static_cast<int>(text.size()) > width) {
    text = FormatFixed(value, width, 2);
  }
  return static_cast<int>(text.size()) > width ? std::string(width, '#') : text;
}

// Like FitMoney, but there are no separators to give up, so a number that is too wide turns into
// `#` at once.
std::string FitFixed(double value, int width, int decimals) {
  const std::string text = FormatFixed(value, width, decimals);
  return static_cast<int>(text.size()) > width ? std::string(width, '#') : text;
}

std::string RightAligned(const std::string& text, int width) {
  // The size test must come first: for a longer text the unsigned subtraction would wrap to a huge
  // count of spaces. Such a text is returned whole.
  return static_cast<int>(text.size()) >= width ? text
                                                : std::string(width - text.size(), ' ') + text;
}

// Pads the number and the word for a missing one to the same width, so that either fully covers
// the other when the window is redrawn.
std::string PaymentNumber(const std::optional<int>& n, const char* none) {
  return RightAligned(n ? std::to_string(*n) : none, kMoneyWidth);
}

std::string FieldValue(const Workspace& ws, int number) {
  switch (number) {
    case 1:
      // Until a sum is typed this shows the one derived from the worksheet, so the field follows
      // changes to the loan amount and the discount.
      return FormatFixed(PrepaidChargesOf(ws), kFields[0].width, 2);
    case 2:
      return FormatFixed(ws.costs.PmiRate, kFields[1].width, 3);
    default:
      return FormatFixed(ws.costs.AssociationFee, kFields[2].width, 2);
  }
}

// Every text of the window but its key line, at its place inside the window.
std::vector<TextCell> Cells(const Workspace& ws, const LoanCostFigures& f) {
  const FixedLoan& loan = ws.loan;
  std::vector<TextCell> cells;
  const auto label = [&](int column, int row, std::string text) {
    cells.push_back({column, row, Role::Label, std::move(text)});
  };
  const auto value = [&](int column, int row, std::string text) {
    cells.push_back({column, row, Role::Value, std::move(text)});
  };
  // Left: labels right-aligned to column 26, figures from 26 to 37; right: labels to column
  // 63, figures from 64 to 75.
  const auto left = [&](int row, const char* text, std::string figure) {
    label(2, row, RightAligned(text, 24));
    value(26, row, std::move(figure));
  };
  const auto right = [&](int row, const char* text, std::string figure) {
    label(42, row, RightAligned(text, 22));
    value(64, row, std::move(figure));
  };
  const auto money = [](double v) { return FitMoney(v, kMoneyWidth); };
  // Both forms take 14 cells: 5 + 7 + 2 for a rate, 12 + 2 for "none".
  const auto percent = [](const std::optional<double>& rate) {
    // As wide as a rate with its " %", so that "none" leaves no stale sign behind.
    return rate ? "     " + FitFixed(*rate, 7, 3) + " %" : RightAligned("none", kMoneyWidth) + "  ";
  };
  // A loan whose payment never pays it off has no schedule: its figures are blank, and the
  // message line says why.
  const std::string blank(kMoneyWidth, ' ');
  // Wrap each figure that depends on loan 1's schedule in this. Taxes, insurance, the association
  // fee and the affordability figures do not need the schedule and are passed on directly.
  const auto scheduled = [&](std::string figure) {
    return f.neverPaidOff || f.beyondRowLimit ? blank : std::move(figure);
  };

  // The pieces of this line adjoin: 13 cells from column 2 reach 15, the 12 of the amount reach
  // 27, the 4 of " at " reach 31. A changed width moves every column after it. Row 14 is built the
  // same way.
  label(2, 2, "Loan Amount: ");
  value(15, 2, money(loan.LoanAmount));
  label(27, 2, " at ");
  value(31, 2, FitFixed(loan.YearlyRate, 7, 3));
  label(38, 2, " % for ");
  value(45, 2, FitFixed(loan.TermYears, 3, 0));
  label(48, 2, " years of ");
  value(58, 2, FitFixed(loan.PaymentsPerYear, 3, 0));
  label(61, 2, " a year");

  label(2, 4, RightAligned("Prepaid Finance Charges: ", 25));
  label(2, 5, RightAligned("PMI Rate, % a Year: ", 25));
  label(2, 6, RightAligned("Association Fee a Month: ", 25));
  // The inputs are cells as well, so that the printed rows contain them.
  for (int n = 1; n <= 3; ++n) {
    const FormField& field = kFields[n - 1];
    cells.push_back({field.column, field.row, Role::Field, FieldValue(ws, n)});
  }

  cells.push_back({42, 3, Role::Heading, "Each Payment"});
  right(4, "Principal & Interest: ", scheduled(money(f.full.principalInterest)));
  right(5, "Property Taxes: ", money(f.full.taxes));
  right(6, "Home Insurance: ", money(f.full.insurance));
  right(7, "Mortgage Insurance: ", scheduled(money(f.full.pmi)));
  right(8, "Association Fee: ", money(f.full.associationFee));
  right(9, "Total Payment: ", scheduled(money(f.full.total)));

  cells.push_back({2, 8, Role::Heading, "Disclosure"});
  left(9, "Amount Financed: ", money(f.disclosure.amountFinanced));
  left(10, "Finance Charge: ", scheduled(money(f.disclosure.financeCharge)));
  left(11, "Total of Payments: ", scheduled(money(f.disclosure.totalOfPayments)));
  left(12, "APR: ", scheduled(percent(f.disclosure.apr)));

  // lastPayment is used only when mortgage insurance applies; otherwise the empty optional prints
  // as "none".
  const std::optional<int> pmiEnds =
      f.pmi.applies ? std::optional<int>(f.pmi.lastPayment) : std::nullopt;
  right(11, "PMI to Payment: ", scheduled(PaymentNumber(pmiEnds, "none")));
  right(12, "PMI Cancelable after: ", scheduled(PaymentNumber(f.pmi.cancellable, "none")));
  right(13, "Total PMI: ", scheduled(money(f.pmi.total)));

  label(2, 14, "Against Loan 2 at ");
  value(20, 14, FitFixed(ws.comparison.Loan2Rate, 7, 3));
  label(27, 14, " % with ");
  value(35, 14, FitFixed(ws.comparison.Loan2Points, 6, 3));
  label(41, 14, " points:");
  // Loan 2 has loan 1's term: past the row limit its APR would be of a part of it.
  left(15, "Loan 2 APR: ", f.beyondRowLimit ? blank + "  " : percent(f.apr2));
  // The break-even compares both loans, so it goes blank with loan 1's schedule. Loan 2's APR
  // above stays when it is only loan 1 that is never paid off.
  right(15, "Break-even Payment: ", scheduled(PaymentNumber(f.breakEven, "never")));

  // The longer message's width, so that either clears the other.
  std::string message = f.neverPaidOff     ? "Payment does not cover the interest: never paid off"
                        : f.beyondRowLimit ? MaxPaymentsMessage()
                                           : "";
  // With neither condition this makes 51 spaces, which wipe out a message from the display before.
  // If both hold, the unpaid interest is the one reported.
  message.resize(51, ' ');
  cells.push_back({2, 16, Role::Heading, std::move(message)});

  left(17, "Largest Price: ", money(f.afford.price));
  right(17, "Largest Loan: ", money(f.afford.loan));
  return cells;
}

// The key line: "Esc " and "F1 " in HeadingColor, what they do in NormalColor.
void WriteKeys(Screen& s, const Colors& c) {
  s.SetColors(c.HeadingColor, c.PopupBackground);
  s.GotoXY(2, kKeyLineRow);
  // Clears what is left of a refusal, which starts at the same column of this row.
  s.ClearToEndOfLine();
  s.WriteClipped("Esc ");
  s.TextColor(c.NormalColor);
  s.WriteClipped("to return to Main Menu.   ");
  s.TextColor(c.HeadingColor);
  s.WriteClipped("F1 ");
  s.TextColor(c.NormalColor);
  s.WriteClipped("to Print.");
}

// Ties the three input fields to the workspace: Store checks and saves a value, ShowResults
// recomputes and redraws everything from the saved ones, and lastField tells the window's loop
// where to resume after printing. It keeps a reference to the context, which must outlive it.
class LoanCostsForm : public FormWindow {
 public:
  explicit LoanCostsForm(Context& ctx) : ctx_(ctx) {}

  int FieldCount() const override { return static_cast<int>(kFields.size()); }
  FormField Field(int number) const override { return kFields[number - 1]; }
  std::string FieldText(int number) const override { return FieldValue(ctx_.ws, number); }

  void ShowResults() override {
    Screen& s = ctx_.screen;
    const Colors& c = ctx_.ws.colors;
    // Each display builds both loans' schedules again, as no figures are kept between calls. The
    // cells own their strings, so the temporary figures may go before the loop runs.
    for (const TextCell& cell : Cells(ctx_.ws, LoanCosts(ctx_.ws))) {
      switch (cell.role) {
        case Role::Label:
          s.SetColors(c.NormalColor, c.PopupBackground);
          break;
        case Role::Heading:
          s.SetColors(c.HeadingColor, c.PopupBackground);
          break;
        case Role::Value:
          s.SetColors(c.LabelColor, c.PopupBackground);
          break;
        case Role::Field:
          s.SetColors(c.NormalColor, c.WindowBackground);
          break;
      }
      s.WriteAt(cell.column, cell.row, cell.text);
    }
    // The cells leave varying colours behind; this returns to the field colours, as Store does
    // after accepting a value.
    s.SetColors(c.NormalColor, c.WindowBackground);
  }

  void AfterEdit(int number) override { lastField_ = number; }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    Workspace& ws = ctx_.ws;
    const Colors& c = ws.colors;
    if (value < 0) {
      ShowRefusal(ctx_.screen, c, 2, kKeyLineRow, c.HeadingColor + 128, "Not below 0");
      // Returning here leaves the workspace as it was, and the refusal stays on the key line.
      return;
    }
    // Charges of the whole loan or more leave nothing financed (no APR exists).
    if (number == 1 && value >= ws.loan.LoanAmount && value > 0) {
      // For a loan of 100000, charges of 100000 are refused and 99999.99 pass. A sum of 0 passes
      // even when the loan amount is 0.
      ShowRefusal(ctx_.screen, c, 2, kKeyLineRow, c.HeadingColor + 128,
                  "Below the loan amount only");
      return;
    }
    switch (number) {
      case 1:
        // The assignment fills the optional, and from then on PrepaidChargesOf returns this sum
        // whatever the worksheet holds.
        ws.costs.PrepaidFinanceCharges = value;
        break;
      case 2:
        ws.costs.PmiRate = value;
        break;
      default:
        ws.costs.AssociationFee = value;
        break;
    }
    // Puts the keys back over a refusal that may still stand there. WriteKeys changes the colours,
    // so the field colours are set again after it.
    WriteKeys(ctx_.screen, c);
    ctx_.screen.SetColors(c.NormalColor, c.WindowBackground);
  }

  // Esc returns to the menu; F1 ends the edit so that the window can print.
  bool Finished(std::uint8_t lastKey, bool extended) const override {
    // Scan codes and characters share numbers, so the flag decides which of them `lastKey` is
    // compared with. RunLoanCostsWindow relies on F1 being the only extended key accepted.
    return extended ? lastKey == scan::F1 : lastKey == chr::Esc;
  }

  int lastField() const { return lastField_; }

 private:
  Context& ctx_;
  int lastField_ = 1;
};

// Draws just the frame and the key line; the labels and figures arrive with ShowResults. What the
// window covers goes into `under`, which CloseWindow needs at the end.
void DrawLoanCostsWindow(Context& ctx, SavedScreen& under) {
  Screen& s = ctx.screen;
  const Colors& c = ctx.ws.colors;
  s.OpenWindow(PopupWindow(c, c.HeadingColor, {kLeft, kTop, kRight, kBottom}, " Loan Costs "),
               under);
  WriteKeys(s, c);
  s.SetColors(c.NormalColor, c.WindowBackground);
}

}  // namespace

std::vector<std::string> LoanCostRows(const Workspace& ws, const LoanCostFigures& f) {
  std::vector<std::string> rows(kRows, std::string(kWidth, ' '));
  for (const TextCell& cell : Cells(ws, f)) {
    std::string& row = rows[static_cast<std::size_t>(cell.row - 1)];
    // Columns count from 1 and string positions from 0. A text running past the right edge would
    // lengthen the row, and the resize after it cuts the row back to 76.
    row.replace(static_cast<std::size_t>(cell.column - 1), cell.text.size(), cell.text);
    row.resize(kWidth, ' ');
  }
  return rows;
}

Report LoanCostsReport(const Workspace& ws) {
  const Dates& d = ws.dates;
  ReportBuilder out;
  out.Line("Date: " + FormatZeroPadded(d.TodayMonth, 2) + "/" + FormatZeroPadded(d.TodayDay, 2) +
           "/" + FormatInteger(d.TodayYear, 4) + std::string(14, ' ') + "Loan Costs");
  out.Line("");
  const std::vector<std::string> rows = LoanCostRows(ws, LoanCosts(ws));
  // Takes rows 1 to 18 and leaves out the key line, which means nothing on paper.
  for (int row = 1; row < kKeyLineRow; ++row) {
    std::string line = rows[static_cast<std::size_t>(row - 1)];
    // In a row of spaces only, nothing is found and npos + 1 wraps to 0, so the whole row is
    // erased and an empty line is printed.
    line.erase(line.find_last_not_of(' ') + 1);
    out.Line(line);
  }
  return std::move(out).Finish();
}

std::string LoanCostsCsv(const Workspace& ws) {
  const LoanCostFigures f = LoanCosts(ws);
  std::string csv = "result,value\n";
  // Nothing is quoted, so neither a name nor a value may contain a comma or a line break.
  const auto add = [&csv](const char* name, const std::string& value) {
    csv += std::string(name) + "," + value + "\n";
  };
  // Uses FormatFixed where the window uses FitMoney, because a thousands separator would split the
  // value into two CSV columns.
  const auto money = [](double v) { return FormatFixed(v, 0, 2); };
  const auto rate = [](const std::optional<double>& r) {
    return r ? FormatFixed(*r, 0, 3) : std::string("none");
  };
  // The value column can thus hold "none" or "never" in place of a number, and a program reading
  // it has to accept both.
  const auto payment = [](const std::optional<int>& n, const char* none) {
    return n ? std::to_string(*n) : std::string(none);
  };
  add("amount", money(ws.loan.LoanAmount));
  add("rate", FormatFixed(ws.loan.YearlyRate, 0, 3));
  add("years", std::to_string(ws.loan.TermYears));
  add("per_year", std::to_string(ws.loan.PaymentsPerYear));
  add("prepaid_finance_charges", money(f.prepaid));
  add("pmi_rate", FormatFixed(ws.costs.PmiRate, 0, 3));
  add("hoa", money(ws.costs.AssociationFee));
  add("amount_financed", money(f.disclosure.amountFinanced));
  add("finance_charge", money(f.disclosure.financeCharge));
  add("total_of_payments", money(f.disclosure.totalOfPayments));
  add("apr", rate(f.disclosure.apr));
  add("principal_interest", money(f.full.principalInterest));
  add("taxes", money(f.full.taxes));
  add("insurance", money(f.full.insurance));
  add("pmi", money(f.full.pmi));
  add("association_fee", money(f.full.associationFee));
  add("total_payment", money(f.full.total));
  add("pmi_last_payment",
      payment(f.pmi.applies ? std::optional<int>(f.pmi.lastPayment) : std::nullopt, "none"));
  add("pmi_cancel_payment", payment(f.pmi.cancellable, "none"));
  add("pmi_total", money(f.pmi.total));
  add("apr_2", rate(f.apr2));
  add("break_even_payment", payment(f.breakEven, "never"));
  add("largest_price", money(f.afford.price));
  add("largest_loan", money(f.afford.loan));
  return csv;
}

void RunLoanCostsWindow(Context& ctx) {
  SavedScreen under;  // the main screen
  DrawLoanCostsWindow(ctx, under);
  LoanCostsForm form(ctx);
  Screen& s = ctx.screen;
  int field = 1;
  while (true) {
    const Key key = RunForm(s, EditedField(ctx.ws.colors), form, field).key;
    // A plain key that ends the form is Esc; F1 is extended and goes on to printing.
    if (!key.extended) {
      break;
    }
    // Editing resumes in the field that was left with F1, not in the first.
    field = form.lastField();
    // The report and the CSV are made inside the callbacks, from the workspace as it stands when
    // each one runs.
    PrintWhenReady(ctx, " Print Loan Costs ", ctx.ws.colors.PopupBackground, [&ctx] {
      PrintUnderWindow(ctx, LoanCostsReport(ctx.ws), [&ctx] { return LoanCostsCsv(ctx.ws); });
    });
    // The prompt leaves the whole screen as the active region: the window's again.
    s.Window(kLeft, kTop, kRight, kBottom);
    // Must follow the Window call, since the key line is placed by coordinates inside the window.
    WriteKeys(s, ctx.ws.colors);
  }
  s.CloseWindow(under);
}

}  // namespace quill
