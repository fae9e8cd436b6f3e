/*
 * Draws a chart model with cairo as layers, where later ones cover earlier ones: white ground,
 * titles, grid and money labels, yearly bars, balance lines, then the year axis with the plot's
 * frame, and the legend. DrawChart builds one Scale from the model and hands it to the steps that
 * place years or money, so bars, lines and labels agree on positions. The helpers share the cairo
 * context's current colour, font, dash and line width, so each sets what it needs before it draws.
 */
#include "chart/draw_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/cairo_library.h"
#include "chart/fonts.h"
#include "chart/labels.h"
#include "platform/rounding.h"

namespace quill::chart {

namespace {

// The plot area inside the chart: room for the titles above, the money labels on both sides and
// the years and the legend below.
constexpr double kLeft = 100, kRight = kChartWidth - 100, kTop = 90, kBottom = kChartHeight - 110;
// Passed to AxisTop as the most steps allowed, and used again in DrawMoneyAxes as the number of
// equal parts between the grid lines.
constexpr int kMoneySteps = 5;

void SetColor(cairo_t* cr, const Rgb& color) {
  Cairo().cairo_set_source_rgb(cr, color.r, color.g, color.b);
}

enum class Align { Left, Centre, Right };

// `text` with its baseline at y, aligned at x.
void Text(cairo_t* cr, double x, double y, const std::string& text, Align align) {
  cairo_text_extents_t extents;
  Cairo().cairo_text_extents(cr, text.c_str(), &extents);
  // The advance, unlike the inked width, includes the space around the glyphs, and LegendEntry
  // moves on by the same measure.
  const double width = extents.x_advance;
  const double start = align == Align::Left     ? x
                       : align == Align::Centre ? x - width / 2
                                                : x - width;
  Cairo().cairo_move_to(cr, start, y);
  Cairo().cairo_show_text(cr, text.c_str());
}

// Maps the years and money of the model onto the plot area.
class Scale {
 public:
  // Both tops are above zero even when the model's highest value is 0, because AxisTop then
  // returns a step of 1, so BalanceY and PaidY can divide by them.
  explicit Scale(const ChartModel& model)
      : span_(YearsShown(model)), balanceTop_(AxisTop(HighestBalance(model), kMoneySteps)),
        paidTop_(AxisTop(HighestYearPaid(model), kMoneySteps)) {}
  double X(double year) const {
    // For a span of 0 to 30, year 15 lands at 100 + 0.5 * 760 = 480, the middle of the plot.
    return kLeft + (year - span_.first) / (span_.last - span_.first) * (kRight - kLeft);
  }
  // Cairo's y grows downwards, so an amount of 0 is at kBottom and the axis top is at kTop.
  double BalanceY(double amount) const { return kBottom - amount / balanceTop_ * (kBottom - kTop); }
  double PaidY(double amount) const { return kBottom - amount / paidTop_ * (kBottom - kTop); }
  const YearSpan& span() const { return span_; }
  double balanceTop() const { return balanceTop_; }
  double paidTop() const { return paidTop_; }

 private:
  YearSpan span_;
  double balanceTop_;
  double paidTop_;
};

void DrawTitles(cairo_t* cr, const ChartModel& model) {
  Cairo().cairo_set_source_rgb(cr, 0, 0, 0);
  UseFont(cr, Font::SansBold, 20);
  Text(cr, kChartWidth / 2, 36, model.title, Align::Centre);
  UseFont(cr, Font::Sans, 15);
  Text(cr, kChartWidth / 2, 62, model.subtitle, Align::Centre);
}

// The money axes' labels and the grid of the balance axis.
void DrawMoneyAxes(cairo_t* cr, const Scale& scale) {
  UseFont(cr, Font::Sans, 12);
  for (int i = 0; i <= kMoneySteps; ++i) {
    // The grid divides the axis top into equal parts: a top of 100,000 gives lines at 0, 20,000,
    // 40,000 and so on. The paid labels use the same fractions of their own top, which is why one
    // set of lines serves both axes.
    const double balance = scale.balanceTop() * i / kMoneySteps;
    const double y = scale.BalanceY(balance);
    Cairo().cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    Cairo().cairo_set_line_width(cr, 1);
    Cairo().cairo_move_to(cr, kLeft, y);
    Cairo().cairo_line_to(cr, kRight, y);
    Cairo().cairo_stroke(cr);
    SetColor(cr, kBalanceColor);
    Text(cr, kLeft - 8, y + 4, WholeDollars(balance), Align::Right);
    SetColor(cr, kInterestColor);
    Text(cr, kRight + 8, y + 4, WholeDollars(scale.paidTop() * i / kMoneySteps), Align::Left);
  }
  UseFont(cr, Font::SansBold, 13);
  SetColor(cr, kBalanceColor);
  Text(cr, kLeft - 8, kTop - 14, "Balance", Align::Right);
  SetColor(cr, kInterestColor);
  // Aligned to the right near the chart's edge, so that a long heading grows inwards over the plot
  // rather than off the picture.
  Text(cr, kChartWidth - 8, kTop - 14, "Paid in the year", Align::Right);
}

// The years below the plot: every year when they fit, else every 2nd, 5th, 10th ...
void DrawYearAxis(cairo_t* cr, const ChartModel& model, const Scale& scale) {
  const YearSpan& span = scale.span();
  double step = 1;
  // Widens the step until at most 15 intervals remain. A span of 30 years stops at step 2, as 30 /
  // 2 is not above 15, and a span of 40 goes on to step 5.
  for (int i = 0; (span.last - span.first) / step > 15; ++i) {
    step *= i % 2 == 0 ? 2 : 2.5;  // 1, 2, 5, 10, 20, 50 ...
  }
  Cairo().cairo_set_source_rgb(cr, 0, 0, 0);
  UseFont(cr, Font::Sans, 12);
  // Labels fall on multiples of the step, not on steps counted from the first year: with a span
  // from 2023 and a step of 5 the first label is 2025.
  const double first = std::ceil(span.first / step) * step;
  // The small allowance keeps the last year's label when the division or the additions leave a
  // tiny rounding error.
  for (double year = first; year <= span.last + 1e-9; year += step) {
    const double x = scale.X(year);
    Cairo().cairo_set_line_width(cr, 1);
    Cairo().cairo_move_to(cr, x, kBottom);
    Cairo().cairo_line_to(cr, x, kBottom + 5);
    Cairo().cairo_stroke(cr);
    Text(cr, x, kBottom + 20, std::to_string(RoundToWhole(year)), Align::Centre);
  }
  UseFont(cr, Font::SansBold, 13);
  Text(cr, (kLeft + kRight) / 2, kBottom + 42, model.calendarYears ? "Tax year" : "Year",
       Align::Centre);
  Cairo().cairo_set_line_width(cr, 1.5);
  // The frame is stroked after the bars and lines, so it stays whole where they touch the plot's
  // edge.
  Cairo().cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop);
  Cairo().cairo_stroke(cr);
}

void DrawYearBars(cairo_t* cr, const ChartModel& model, const Scale& scale) {
  for (const YearSummary& year : model.years) {
    const double start = BarStart(model, year);
    const double left = scale.X(start), right = scale.X(start + 1);
    // The gap is taken from both sides, and the cap of a sixth leaves a bar at least two thirds of
    // its year's width. At 40 years a year is 19 units wide and the gap is about 3.2.
    const double gap = std::min(4.0, (right - left) / 6);
    const double interestTop = scale.PaidY(year.Interest);
    // Principal is stacked on interest, so its top is placed by the sum, and its rectangle reaches
    // down to interestTop instead of the axis.
    const double principalTop = scale.PaidY(year.Interest + year.Principal);
    SetColor(cr, kInterestColor);
    Cairo().cairo_rectangle(cr, left + gap, interestTop, right - left - 2 * gap,
                            kBottom - interestTop);
    Cairo().cairo_fill(cr);
    SetColor(cr, kPrincipalColor);
    Cairo().cairo_rectangle(cr, left + gap, principalTop, right - left - 2 * gap,
                            interestTop - principalTop);
    Cairo().cairo_fill(cr);
  }
}

// The balance from the principal at the start to the balance after the last payment.
void DrawBalanceLine(cairo_t* cr, const ChartModel& model, const Scale& scale,
                     const std::vector<double>& balances) {
  // The colour, width and dash must already be set by the caller; this builds a single path, and
  // the stroke at the end uses and clears it.
  Cairo().cairo_move_to(cr, scale.X(YearOfPayment(model, 0)), scale.BalanceY(model.principal));
  for (std::size_t i = 0; i < balances.size(); ++i) {
    Cairo().cairo_line_to(cr, scale.X(YearOfPayment(model, static_cast<int>(i + 1))),
                          scale.BalanceY(balances[i]));
  }
  Cairo().cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Cairo().cairo_stroke(cr);
}

void DrawLines(cairo_t* cr, const ChartModel& model, const Scale& scale) {
  Cairo().cairo_save(cr);
  // The clip extends 2 units above and below the plot, so a 3 unit wide line lying on the axis or
  // at the top keeps its full width.
  Cairo().cairo_rectangle(cr, kLeft, kTop - 2, kRight - kLeft, kBottom - kTop + 4);
  Cairo().cairo_clip(cr);
  // The plain balance goes first, so the schedule's own line covers it where the two coincide.
  if (!model.plainBalances.empty()) {
    const double dashes[] = {8, 5};
    Cairo().cairo_set_dash(cr, dashes, 2, 0);
    Cairo().cairo_set_line_width(cr, 2);
    SetColor(cr, kPlainBalanceColor);
    DrawBalanceLine(cr, model, scale, model.plainBalances);
    // A count of 0 turns dashing off; otherwise the main balance line would be dashed too.
    Cairo().cairo_set_dash(cr, nullptr, 0, 0);
  }
  Cairo().cairo_set_line_width(cr, 3);
  SetColor(cr, kBalanceColor);
  DrawBalanceLine(cr, model, scale, model.balances);
  Cairo().cairo_restore(cr);
}

// One entry of the legend at x: a swatch (a line when `line`, else a block) and its name;
// returns where the next entry starts.
double LegendEntry(cairo_t* cr, double x, const Rgb& color, bool line, bool dashed,
                   const std::string& name) {
  const double y = kChartHeight - 30;
  SetColor(cr, color);
  if (line) {
    const double dashes[] = {8, 5};
    // This pattern and these widths match those in DrawLines, so a swatch looks like the line it
    // names.
    Cairo().cairo_set_dash(cr, dashes, dashed ? 2 : 0, 0);
    Cairo().cairo_set_line_width(cr, dashed ? 2 : 3);
    Cairo().cairo_move_to(cr, x, y - 5);
    Cairo().cairo_line_to(cr, x + 30, y - 5);
    Cairo().cairo_stroke(cr);
    Cairo().cairo_set_dash(cr, nullptr, 0, 0);
  } else {
    Cairo().cairo_rectangle(cr, x + 8, y - 12, 14, 14);
    Cairo().cairo_fill(cr);
  }
  Cairo().cairo_set_source_rgb(cr, 0, 0, 0);
  UseFont(cr, Font::Sans, 13);
  cairo_text_extents_t extents;
  Cairo().cairo_text_extents(cr, name.c_str(), &extents);
  Text(cr, x + 38, y, name, Align::Left);
  // The name starts 38 units after x, and another 28 separate its end from the next swatch. The
  // extents were measured in the font that draws the name, so the font must be selected before
  // them.
  return x + 38 + extents.x_advance + 28;
}

void DrawLegend(cairo_t* cr, const ChartModel& model) {
  double x = kLeft;
  x = LegendEntry(cr, x, kBalanceColor, true, false, "Balance");
  if (!model.plainBalances.empty()) {
    x = LegendEntry(cr, x, kPlainBalanceColor, true, true, "Balance without the change");
  }
  x = LegendEntry(cr, x, kInterestColor, false, false, "Interest paid in the year");
  LegendEntry(cr, x, kPrincipalColor, false, false, "Principal paid in the year");
}

}  // namespace

void DrawChart(cairo_t* cr, const ChartModel& model) {
  Cairo().cairo_save(cr);
  Cairo().cairo_set_source_rgb(cr, 1, 1, 1);
  // Paints the ground explicitly because a new RGB24 image starts out black.
  Cairo().cairo_paint(cr);
  DrawTitles(cr, model);
  // Must come before the Scale and the axes, which have nothing to show without payments. This
  // path has its own restore to balance the save above.
  if (model.balances.empty()) {
    Cairo().cairo_set_source_rgb(cr, 0, 0, 0);
    UseFont(cr, Font::Sans, 18);
    Text(cr, kChartWidth / 2, (kTop + kBottom) / 2, std::string(kNoPaymentsToDraw), Align::Centre);
    Cairo().cairo_restore(cr);
    return;
  }
  const Scale scale(model);
  DrawMoneyAxes(cr, scale);
  DrawYearBars(cr, model, scale);
  DrawLines(cr, model, scale);
  DrawYearAxis(cr, model, scale);
  DrawLegend(cr, model);
  Cairo().cairo_restore(cr);
}

}  // namespace quill::chart
