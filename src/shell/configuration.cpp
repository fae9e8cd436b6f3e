#include "shell/configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "closing/closing_values.h"
#include "loanmath/formulas.h"
#include "loanmath/limits.h"
#include "shell/config_lexer.h"

namespace quill {

namespace {

constexpr std::size_t kMaxNameLineLength = 30;
// A configuration file is a few hundred bytes; a longer one than this is refused (never cut), so
// that a runaway file named as the configuration cannot fill memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// How much of an offending number an error line shows.
constexpr std::size_t kShownTokenLength = 40;

// The values of line 17 that the rest of the program divides by or sizes its tables with.
struct WholeRange {
  int low;
  int high;
  // Taken when the file ends before the value: 0 where 0 is allowed, otherwise the built-in
  // default, so that a short file never leaves a zero divisor behind.
  std::int16_t missing;
};
constexpr WholeRange kTermYearsRange{0, kMaxTermYears, 0};
constexpr WholeRange kPaymentsPerYearRange{1, 365, 12};
constexpr WholeRange kPaymentCountRange{0, kMaxScheduleRows, 0};
constexpr double kMissingPointsSpreadYears = 8;

// The colours of lines 1 to 3, in their order on each line.
constexpr std::uint8_t Colors::*kColorLines[3][4] = {
    {&Colors::NormalColor, &Colors::HeadingColor, &Colors::LabelColor, &Colors::KeyColor},
    {&Colors::ScreenBackground, &Colors::PopupBackground, &Colors::WindowBackground,
     &Colors::WindowForeground},
    {&Colors::MenuBarBackground, nullptr, nullptr, nullptr},
};

// The lines of real values: 4 and 5, 8 to 16. The closing-cost items name their own places.
constexpr int kRealLines[] = {4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// What a real value of the file is, which sets how large it may be: the command line's limits,
// on either side of zero (a fraction is a share in percent divided by 100).
enum class RealKind { kAmount, kPercent, kFraction };

double LargestOf(RealKind kind) {
  switch (kind) {
    case RealKind::kAmount:
      return kMaxAmount;
    case RealKind::kPercent:
      return kMaxPercent;
    case RealKind::kFraction:
      return kMaxPercent / 100;
  }
  return 0;
}

// The range of a kind as an error line gives it: "-1000 to 1000".
std::string RangeText(RealKind kind) {
  const std::string largest = LimitText(LargestOf(kind));
  return "-" + largest + " to " + largest;
}

struct RealSetting {
  ConfigPlace place;
  RealKind kind;
  double& (*value)(Workspace&);
};

constexpr RealSetting kRealSettings[] = {
    {{4, 1},
     RealKind::kFraction,
     [](Workspace& w) -> double& { return w.qualifying.HousingRatio; }},
    {{4, 2}, RealKind::kFraction, [](Workspace& w) -> double& { return w.qualifying.DebtRatio; }},
    {{4, 3},
     RealKind::kAmount,
     [](Workspace& w) -> double& { return w.qualifying.MonthlyGrossIncome; }},
    {{4, 4},
     RealKind::kAmount,
     [](Workspace& w) -> double& { return w.qualifying.MonthlyDebtPayments; }},
    {{5, 1},
     RealKind::kAmount,
     [](Workspace& w) -> double& { return w.qualifying.YearlyPropertyTaxes; }},
    {{5, 2},
     RealKind::kAmount,
     [](Workspace& w) -> double& { return w.qualifying.YearlyHomeInsurance; }},
    {{9, 1}, RealKind::kPercent, [](Workspace& w) -> double& { return w.loan.YearlyRate; }},
    {{9, 2}, RealKind::kPercent, [](Workspace& w) -> double& { return w.comparison.Loan2Rate; }},
    {{9, 3}, RealKind::kPercent, [](Workspace& w) -> double& { return w.savings.SavingsRate; }},
    {{10, 1}, RealKind::kPercent, [](Workspace& w) -> double& { return w.arm.ArmInitialRate; }},
    {{10, 2}, RealKind::kPercent, [](Workspace& w) -> double& { return w.arm.ArmMaxIncrease; }},
    {{10, 3}, RealKind::kPercent, [](Workspace& w) -> double& { return w.arm.ArmRateCap; }},
    {{11, 4}, RealKind::kPercent, [](Workspace& w) -> double& { return w.comparison.Loan2Points; }},
};

RealKind KindOf(const ClosingItem& item) {
  switch (item.kind) {
    case ItemKind::kPercent:
      return RealKind::kPercent;
    case ItemKind::kFraction:
      return RealKind::kFraction;
    default:
      return RealKind::kAmount;
  }
}

constexpr bool operator==(ConfigPlace a, ConfigPlace b) {
  return a.line == b.line && a.position == b.position;
}

// The real value at `place`, or nullptr when the line holds no more; `again` is set when the
// place gives a value a second time, `kind` to what the value is.
double* RealAt(Workspace& ws, ConfigPlace place, bool& again, RealKind* kind = nullptr) {
  for (const RealSetting& setting : kRealSettings) {
    if (setting.place == place) {
      again = false;
      if (kind != nullptr) {
        *kind = setting.kind;
      }
      return &setting.value(ws);
    }
  }
  for (const ClosingItem& item : kClosingItems) {
    if (item.config == place || item.configAgain == place) {
      again = item.configAgain == place;
      if (kind != nullptr) {
        *kind = KindOf(item);
      }
      return &(ws.closing.*item.value);
    }
  }
  return nullptr;
}

// Text from the file or the command line as it may appear in an error line: printable ASCII as
// it stands, every other byte as \xNN, so that nothing in the file can act on the terminal;
// longer than `limit` (when given), the first `limit` characters and "...".
std::string Shown(std::string_view text, std::size_t limit = std::string_view::npos) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  const bool cut = text.size() > limit;
  for (const char ch : cut ? text.substr(0, limit) : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  if (cut) {
    out += "...";
  }
  return out;
}

// Reads the file's values in order (see ConfigLexer for how the text is cut). A value the file
// does not reach reads as 0, a text line as empty.
class ConfigReader {
 public:
  ConfigReader(std::string_view text, const std::string& fileName)
      : lexer_(text), fileName_(fileName) {}

  std::uint8_t Color() {
    const std::optional<Token> token = NextToken();
    if (!token) {
      return 0;
    }
    return static_cast<std::uint8_t>(WholeOf(*token) & 0xFFu);
  }

  std::int16_t Whole(const WholeRange& range) {
    const std::optional<Token> token = NextToken();
    if (!token) {
      return range.missing;
    }
    const auto value = static_cast<std::int16_t>(WholeOf(*token));
    if (value < range.low || value > range.high) {
      OutOfRange(*token, std::to_string(range.low) + " to " + std::to_string(range.high));
    }
    return value;
  }

  // A real of `kind`, refused beyond the largest such value the program takes; `missing` when
  // the file ends before it.
  double Real(RealKind kind, double missing = 0) {
    const std::optional<Token> token = NextToken();
    if (!token) {
      return missing;
    }
    const double value = RealOf(*token);
    if (std::fabs(value) > LargestOf(kind)) {
      OutOfRange(*token, RangeText(kind));
    }
    return value;
  }

  // A real that must be above zero; `missing` when the file ends before it.
  double PositiveReal(double missing) {
    const std::optional<Token> token = NextToken();
    if (!token) {
      return missing;
    }
    const double value = RealOf(*token);
    if (!(value > 0)) {
      OutOfRange(*token, "greater than 0");
    }
    return value;
  }

  // The rest of the current line, without its line end, cut to `kMaxNameLineLength`.
  std::string TextLine() { return std::string(lexer_.RestOfLine().substr(0, kMaxNameLineLength)); }

  void EndLine() { lexer_.EndLine(); }

 private:
  std::optional<Token> NextToken() { return lexer_.NextToken(); }

  std::uint16_t WholeOf(const Token& token) const {
    const std::optional<std::uint16_t> value = ParseWhole(token.text);
    if (!value) {
      Malformed(token);
    }
    return *value;
  }

  double RealOf(const Token& token) const {
    const RealParse parsed = ParseReal(token.text);
    if (parsed.status == RealStatus::kMalformed) {
      Malformed(token);
    }
    if (parsed.status == RealStatus::kTooLarge) {
      OutOfRange(token, "-1.7E308 to 1.7E308");
    }
    return parsed.value;
  }

  std::string Where(const Token& token) const {
    return "quill: " + Shown(fileName_) + " line " + std::to_string(token.line) + ": ";
  }

  [[noreturn]] void Malformed(const Token& token) const {
    throw ConfigError(Where(token) + "invalid numeric format ('" +
                      Shown(token.text, kShownTokenLength) + "')");
  }

  [[noreturn]] void OutOfRange(const Token& token, const std::string& limits) const {
    throw ConfigError(Where(token) + Shown(token.text, kShownTokenLength) + " out of range (" +
                      limits + ")");
  }

  ConfigLexer lexer_;
  const std::string& fileName_;
};

// What a regular file holds, read to its end (one byte past kMaxFileBytes at most, which tells
// a file too long to read whole); nothing for anything else (a FIFO, a terminal, a device or a
// directory would block the start, or never end) or when a read fails. The room taken is the
// size the file has (one byte more, so that reaching the end is seen at once), grown only for a
// file that is longer than it says (one still being written, or one of /proc, which says 0).
std::optional<std::string> ReadRegularFile(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
  std::string contents(std::min(size, kMaxFileBytes) + 1, '\0');
  std::size_t got = 0;
  while (true) {
    if (got == contents.size()) {
      if (got > kMaxFileBytes) {
        break;
      }
      contents.resize(std::min(2 * got, kMaxFileBytes + 1));
    }
    const ssize_t n = read(fd, contents.data() + got, contents.size() - got);
    if (n == 0) {
      break;
    }
    if (n < 0 && errno != EINTR) {
      return std::nullopt;
    }
    got += n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  contents.resize(got);
  return contents;
}

// Everything the file holds, or nothing when it cannot be read. Opening does not wait for the
// writer of a FIFO, nor make a terminal the controlling one.
std::optional<std::string> ReadFileContents(const std::string& fileName) {
  const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<std::string> contents = ReadRegularFile(fd);
  close(fd);
  return contents;
}

}  // namespace

std::string ConfigFileName(const std::string& name) {
  return name.ends_with(".cfg") ? name : name + ".cfg";
}

std::string ConfigFileNameFor(const std::vector<std::string>& args) {
  if (args.empty()) {
    return "quill.cfg";
  }
  return ConfigFileName(args.front());
}

void ForEachConfigReal(Workspace& ws, const std::function<void(double&)>& visit) {
  for (const int line : kRealLines) {
    bool again = false;
    for (ConfigPlace place{line, 1}; double* value = RealAt(ws, place, again); ++place.position) {
      if (!again) {
        visit(*value);
      }
    }
  }
  visit(ws.comparison.PointsSpreadYears);
}

void ApplyConfigurationDefaults(Workspace& ws) {
  const auto start = std::make_unique<Workspace>();  // the built-in start values
  for (const auto& line : kColorLines) {
    for (std::uint8_t Colors::*color : line) {
      if (color != nullptr) {
        ws.colors.*color = start->colors.*color;
      }
    }
  }
  ws.config.NameLine1 = start->config.NameLine1;
  ws.config.NameLine2 = start->config.NameLine2;
  for (const RealSetting& setting : kRealSettings) {
    setting.value(ws) = setting.value(*start);
  }
  for (const ClosingItem& item : kClosingItems) {
    if (item.config.line != 0) {
      ws.closing.*item.value = start->closing.*item.value;
    }
  }
  ws.comparison.PointsSpreadYears = start->comparison.PointsSpreadYears;
  ws.loan.TermYears = start->loan.TermYears;
  ws.loan.PaymentsPerYear = start->loan.PaymentsPerYear;
  ws.loan.PaymentCount = start->loan.PaymentCount;
}

bool ReadConfigurationFile(const std::string& fileName, Workspace& ws) {
  return ApplyConfigurationContents(ReadConfigurationContents(fileName), fileName, ws);
}

std::optional<std::string> ReadConfigurationContents(const std::string& fileName) {
  return ReadFileContents(fileName);
}

bool ApplyConfigurationContents(const std::optional<std::string>& contents,
                                const std::string& fileName, Workspace& ws) {
  if (contents && contents->size() > kMaxFileBytes &&
      std::string_view(*contents).substr(0, kMaxFileBytes).find('\x1A') == std::string::npos) {
    // The line the limit falls in, counted as the reader counts lines.
    const std::string read = WithLineFeeds(std::string_view(*contents).substr(0, kMaxFileBytes));
    const auto line = 1 + std::count(read.begin(), read.end(), '\n');
    throw ConfigError("quill: " + Shown(fileName) + " line " + std::to_string(line) +
                      ": too long to read whole (the file passes " + std::to_string(kMaxFileBytes) +
                      " bytes)");
  }
  if (!contents) {
    ApplyConfigurationDefaults(ws);
    return false;
  }
  ReadConfigurationText(*contents, fileName, ws);
  return true;
}

void ReadConfigurationText(std::string_view text, const std::string& fileName, Workspace& ws) {
  ConfigReader in(text, fileName);
  for (const auto& line : kColorLines) {  // lines 1 to 3
    for (std::uint8_t Colors::*color : line) {
      if (color != nullptr) {
        ws.colors.*color = in.Color();
      }
    }
    in.EndLine();
  }
  for (const int line : kRealLines) {
    if (line == 8) {
      ws.config.NameLine1 = in.TextLine();  // lines 6 and 7
      ws.config.NameLine2 = in.TextLine();
    }
    bool again = false;
    RealKind kind = RealKind::kAmount;
    for (ConfigPlace place{line, 1}; double* value = RealAt(ws, place, again, &kind);
         ++place.position) {
      // A value given again keeps the first one's when the file ends before it.
      *value = again ? in.Real(kind, *value) : in.Real(kind);
    }
    in.EndLine();
  }
  ws.loan.TermYears = in.Whole(kTermYearsRange);  // line 17
  ws.loan.PaymentsPerYear = in.Whole(kPaymentsPerYearRange);
  ws.loan.PaymentCount = in.Whole(kPaymentCountRange);
  ws.comparison.PointsSpreadYears = in.PositiveReal(kMissingPointsSpreadYears);
}

void ComputeStartValues(Workspace& ws) {
  ws.colors.FrameStyle = 2;
  ws.savings.MonthlySavings = 0;

  ClosingCosts& k = ws.closing;
  k.CategoryTotal[1] = k.PurchasePrice * k.DownPaymentFraction;
  ws.loan.LoanAmount = k.PurchasePrice - k.CategoryTotal[1];
  ws.arm.ArmLoanAmount = ws.loan.LoanAmount;
  UpdateLoanFees(k, ws.loan.LoanAmount);
  for (int category = 2; category <= kClosingCategories; ++category) {
    SumCategory(k, category);
  }

  FixedLoan& loan = ws.loan;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  ws.dates.PaymentIndex = 1;
  // A count below 1 (a file that gives none) yields a payment of 0; nothing is on the screen
  // yet to ring a bell for it.
  loan.RegularPayment =
      LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount).value_or(0);
  ws.arm.ArmFirstPayment =
      LoanPayment(ws.arm.ArmLoanAmount, loan.PeriodRate, loan.PaymentCount).value_or(0);

  Dates& d = ws.dates;
  d.FirstPaymentDay = 1;
  d.FirstPaymentMonth = d.TodayMonth;
  d.FirstPaymentYear = d.TodayYear;

  // No schedule is built yet: the schedule screens start from the loan.
  ws.tables = ScheduleTables{};
}

void StartValues(Workspace& ws, const Date& today) {
  ws.dates.TodayYear = today.year;
  ws.dates.TodayMonth = today.month;
  ws.dates.TodayDay = today.day;
  ws.dates.TodayWeekday = today.weekday;
  ComputeStartValues(ws);
}

}  // namespace quill
