/*
 * Lays out a chart model as a grid of character cells, each a glyph with a colour attribute.
 * LayoutScreenChart fixes the years span and both axis tops once, then the drawing steps write
 * into a shared Grid. Each cell holds a single glyph, so order matters: the balance goes over the
 * bars and replaces them where they meet. Bars and balance are sampled column by column at the
 * year in the column's middle, and Filled turns amounts into heights.
 */
#include "chart/screen_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/labels.h"
#include "platform/rounding.h"

namespace quill::chart {

namespace {

constexpr int kPlotColumns = kPlotRight - kPlotLeft;
constexpr int kMoneySteps = 5;
// The money labels' room: left of the left axis, and right of the right one to the screen's edge.
constexpr std::size_t kLabelWidth = kPlotLeft - 1;
// Both sides use kLabelWidth, so this stops the build if the layout constants ever give the
// right-hand labels a different room from the left-hand ones.
static_assert(kScreenChartWidth - kPlotRight - 1 == static_cast<int>(kLabelWidth));

std::uint8_t Attr(const ScreenChartColors& colors, std::uint8_t foreground) {
  // The background takes the high four bits and the foreground the low four: background 1 with
  // foreground 14 gives 30. A foreground above 15 would spill into the background.
  return static_cast<std::uint8_t>(colors.background * 16 + foreground);
}

class Grid {
 public:
  // Starts with a blank in every cell, so whatever no step draws on still has the chart's
  // background.
  explicit Grid(const ScreenChartColors& colors) : colors_(colors) {
    for (auto& row : cells_) {
      row.fill(ScreenCell{U' ', Attr(colors, colors.text)});
    }
  }
  // Cells outside the screen are dropped, so callers may write text that runs past an edge without
  // checking it.
  void Put(int column, int row, char32_t ch, std::uint8_t foreground) {
    if (column >= 0 && column < kScreenChartWidth && row >= 0 && row < kScreenChartHeight) {
      cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
          ScreenCell{ch, Attr(colors_, foreground)};
    }
  }
  // ASCII text from `column` on.
  void Text(int column, int row, const std::string& text, std::uint8_t foreground) {
    for (char c : text) {
      Put(column++, row, static_cast<char32_t>(static_cast<unsigned char>(c)), foreground);
    }
  }
  char32_t At(int column, int row) const {
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].ch;
  }
  const ScreenChartGrid& cells() const { return cells_; }

 private:
  ScreenChartColors colors_;
  ScreenChartGrid cells_;
};

// The year at the middle of plot column j.
double ColumnYear(const YearSpan& span, int j) {
  // The added 0.5 samples the middle of the column, which keeps samples strictly inside the span
  // and off its two ends.
  return span.first + (j + 0.5) * (span.last - span.first) / kPlotColumns;
}

// The balance owed at `year` on the axis: after the payment made by then.
double BalanceAt(const ChartModel& model, double year) {
  const double start = model.calendarYears ? model.startYear : 0;
  const auto count = static_cast<long>(model.balances.size());
  // Rounds to the nearest payment and keeps within the schedule. At 12 payments a year, 2.5 years
  // after the start gives n = 30, whose balance is at index 29 because index 0 holds the balance
  // after payment 1.
  const long n = std::clamp(static_cast<long>(RoundToWhole((year - start) * model.paymentsPerYear)),
                            0L, count);
  return n == 0 ? model.principal : model.balances[static_cast<std::size_t>(n - 1)];
}

// The year's summary that plot column j falls in; nullptr past the schedule.
const YearSummary* YearOfColumn(const ChartModel& model, const YearSpan& span, int j) {
  const double year = ColumnYear(span, j);
  for (const YearSummary& summary : model.years) {
    const double start = BarStart(model, summary);
    // The range excludes its end, so a column exactly on a year boundary belongs to the later year
    // alone.
    if (year >= start && year < start + 1) {
      return &summary;
    }
  }
  return nullptr;
}

// Cells from the bottom of the plot that `amount` of `top` fills, in `units` per cell.
int Filled(double amount, double top, int units) {
  // Written with negations so that NaN also counts as nothing to fill, and a top of 0 is never
  // divided by.
  if (!(top > 0) || !(amount > 0)) {
    return 0;
  }
  // With `units` 1 the result counts whole cells, with 2 half cells: half of `top` fills kPlotRows
  // / 2 cells or kPlotRows half cells.
  return std::clamp(static_cast<int>(RoundToWhole(amount / top * kPlotRows * units)), 0,
                    kPlotRows * units);
}

void DrawBars(Grid& grid, const ChartModel& model, const YearSpan& span, double paidTop,
              const ScreenChartColors& colors) {
  for (int j = 0; j < kPlotColumns; ++j) {
    const YearSummary* year = YearOfColumn(model, span, j);
    if (year == nullptr) {
      continue;
    }
    const int interest = Filled(year->Interest, paidTop, 1);
    // Paid is rounded as a sum, not as interest plus a separately rounded principal, so the bar's
    // total height is right to the nearest cell.
    const int paid = std::max(interest, Filled(year->Interest + year->Principal, paidTop, 1));
    // Counts cells upwards from the axis. With interest 3 and paid 5, k from 0 to 2 shows interest
    // and k of 3 and 4 shows principal.
    for (int k = 0; k < paid; ++k) {
      const bool isInterest = k < interest;
      grid.Put(kPlotLeft + j, kPlotTop + kPlotRows - 1 - k,
               isInterest ? kInterestBlock : kPrincipalBlock,
               isInterest ? colors.interest : colors.principal);
    }
  }
}

// The balance as half blocks: half-cell heights 1 to 20 in every column, joined to the column
// before by a run down to it, so that a steep fall leaves no gaps.
void DrawBalance(Grid& grid, const ChartModel& model, const YearSpan& span, double balanceTop,
                 const ScreenChartColors& colors) {
  std::array<std::array<std::uint8_t, kPlotColumns>, kPlotRows> halves{};  // 1 lower, 2 upper
  // Height of the column before in half cells; -1 means that there is none yet.
  int before = -1;
  const double end = YearOfPayment(model, static_cast<int>(model.balances.size()));
  for (int j = 0; j < kPlotColumns; ++j) {
    // The line ends with the last payment, though the axis may run on. The first column is exempt,
    // so even a very short schedule shows a mark.
    if (ColumnYear(span, j) > end + 1e-9 && j > 0) {
      break;
    }
    const int height = Filled(BalanceAt(model, ColumnYear(span, j)), balanceTop, 2);
    if (height == 0 && before <= 0) {
      before = height;
      continue;  // paid off: the line has reached the axis
    }
    // A balance that has just dropped to 0 still marks the lowest half cell, so the line is seen
    // to reach the axis.
    const int low = std::max(1, height);
    // The run stops one below the previous height, which that column already shows: falling from 9
    // to 5 fills 5 to 8. A level or rising balance gets a single half cell.
    const int high = before > low ? before - 1 : low;
    for (int h = low; h <= std::max(low, high); ++h) {
      // Heights count from 1, two to a cell: 5 is the lower half of row 2 and 6 its upper half,
      // with rows counted from 0 at the bottom.
      const int k = (h - 1) / 2;
      halves[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] |= (h - 1) % 2 == 0 ? 1 : 2;
    }
    before = height;
  }
  for (int k = 0; k < kPlotRows; ++k) {
    for (int j = 0; j < kPlotColumns; ++j) {
      // The two bits are gathered over the whole plot before anything is put, so a cell with both
      // halves set becomes one full block.
      const int mask = halves[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
      if (mask != 0) {
        grid.Put(kPlotLeft + j, kPlotTop + kPlotRows - 1 - k,
                 mask == 3   ? U'█'
                 : mask == 2 ? U'▀'
                             : U'▄',
                 colors.balance);
      }
    }
  }
}

std::string RightAligned(const std::string& text, std::size_t width) {
  // Text that already fills the width is returned uncut.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void DrawAxes(Grid& grid, const YearSpan& span, double balanceTop, double paidTop,
              const ScreenChartColors& colors) {
  for (int row = kPlotTop; row < kPlotTop + kPlotRows; ++row) {
    grid.Put(kPlotLeft - 1, row, U'│', colors.axis);
    grid.Put(kPlotRight, row, U'│', colors.axis);
  }
  // Labels at the top of rows 1 and 6 (the whole and half of each axis) and $0 at the bottom.
  const struct {
    int row;
    double share;
  } labels[] = {{kPlotTop, 1.0}, {kPlotTop + kPlotRows / 2, 0.5}, {kPlotTop + kPlotRows - 1, 0}};
  for (const auto& label : labels) {
    grid.Text(0, label.row,
              RightAligned(WholeDollarsWithin(balanceTop * label.share, kLabelWidth), kLabelWidth),
              colors.balance);
    grid.Text(kPlotRight + 1, label.row, WholeDollarsWithin(paidTop * label.share, kLabelWidth),
              colors.interest);
  }
  const int axisRow = kPlotTop + kPlotRows;
  grid.Put(kPlotLeft - 1, axisRow, U'└', colors.axis);
  for (int column = kPlotLeft; column < kPlotRight; ++column) {
    grid.Put(column, axisRow, U'─', colors.axis);
  }
  grid.Put(kPlotRight, axisRow, U'┘', colors.axis);
  // Years every 1, 2, 5, 10, 20 ... so that their labels (up to four digits) have room.
  const double years = span.last - span.first;
  double step = 1;
  // A span of 30 years goes from step 1 to 2 and then to 5, where 6 intervals are within the limit
  // of 10.
  for (int i = 0; years / step > 10; ++i) {
    step *= i % 3 == 1 ? 2.5 : 2;
  }
  int free = 0;  // the first column a label may use
  for (double year = std::ceil(span.first / step) * step; year <= span.last + 1e-9; year += step) {
    // The scale runs from the left axis column to the right one, kPlotColumns + 1 columns apart,
    // so the first year sits on one corner and the last on the other.
    const int column =
        kPlotLeft - 1 +
        static_cast<int>(RoundToWhole((year - span.first) / years * (kPlotColumns + 1)));
    // Ticks are left out at both ends, where they would overwrite the corner glyphs.
    if (column > kPlotLeft - 1 && column < kPlotRight) {
      grid.Put(column, axisRow, U'┬', colors.axis);
    }
    const std::string text = std::to_string(RoundToWhole(year));
    // Centres the label under its tick, then shifts it inwards if it would cross the screen's
    // edge.
    const int at = std::clamp(column - static_cast<int>(text.size()) / 2, 0,
                              kScreenChartWidth - static_cast<int>(text.size()));
    // A label that would touch the one before is skipped, while its tick stays. Moving `free` one
    // past the label's end keeps a blank between neighbours.
    if (at >= free) {
      grid.Text(at, axisRow + 1, text, colors.axis);
      free = at + static_cast<int>(text.size()) + 1;
    }
  }
}

void DrawLegend(Grid& grid, const ScreenChartColors& colors) {
  int column = 1;
  const auto entry = [&](char32_t glyph, std::uint8_t color, const std::string& name) {
    grid.Put(column, 0, glyph, color);
    grid.Text(column + 2, 0, name, colors.text);
    // Counts the glyph and a blank, the name, and three blanks before the next entry: the 14
    // letters of the first name move column 1 to 20.
    column += 2 + static_cast<int>(name.size()) + 3;
  };
  entry(U'▀', colors.balance, "Balance (left)");
  entry(kInterestBlock, colors.interest, "Interest");
  entry(kPrincipalBlock, colors.principal, "Principal paid in the year (right)");
}

}  // namespace

ScreenChartGrid LayoutScreenChart(const ChartModel& model, const ScreenChartColors& colors) {
  Grid grid(colors);
  // Returns before any axis is worked out, leaving only the message, centred across the screen.
  if (model.balances.empty()) {
    const std::string text(kNoPaymentsToDraw);
    grid.Text((kScreenChartWidth - static_cast<int>(text.size())) / 2, kPlotTop + kPlotRows / 2,
              text, colors.text);
    return grid.cells();
  }
  // The span and the balance top also take in the model's plain balances, while DrawBalance plots
  // only `balances`.
  const YearSpan span = YearsShown(model);
  const double balanceTop = AxisTop(HighestBalance(model), kMoneySteps);
  const double paidTop = AxisTop(HighestYearPaid(model), kMoneySteps);
  DrawLegend(grid, colors);
  DrawBars(grid, model, span, paidTop, colors);
  DrawBalance(grid, model, span, balanceTop, colors);
  DrawAxes(grid, span, balanceTop, paidTop, colors);
  return grid.cells();
}

}  // namespace quill::chart
