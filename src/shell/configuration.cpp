#include "shell/configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "closing/closing_values.h"
#include "loanmath/formulas.h"
#include "shell/config_lexer.h"

namespace quill {

namespace {

constexpr std::size_t kMaxNameLineLength = 30;
// A configuration file is a few hundred bytes; reading stops here so that a device or a runaway
// file named as the configuration cannot fill memory. Nothing past it is ever needed.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// How much of an offending number an error line shows.
constexpr std::size_t kShownTokenLength = 40;

// The values of line 17 that the rest of the program divides by or sizes its tables with.
struct WholeRange {
  int low;
  int high;
  const char* limits;
  // Taken when the file ends before the value: 0 where 0 is allowed, otherwise the built-in
  // default, so that a short file never leaves a zero divisor behind.
  std::int16_t missing;
};
constexpr WholeRange kTermYearsRange{0, 85, "0 to 85", 0};
constexpr WholeRange kPaymentsPerYearRange{1, 365, "1 to 365", 12};
constexpr WholeRange kPaymentCountRange{0, 1024, "0 to 1024", 0};
constexpr double kMissingPointsSpreadYears = 8;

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
      OutOfRange(*token, range.limits);
    }
    return value;
  }

  double Real(double missing = 0) {
    const std::optional<Token> token = NextToken();
    return token ? RealOf(*token) : missing;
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

  [[noreturn]] void OutOfRange(const Token& token, const char* limits) const {
    throw ConfigError(Where(token) + Shown(token.text, kShownTokenLength) + " out of range (" +
                      limits + ")");
  }

  ConfigLexer lexer_;
  const std::string& fileName_;
};

// What a regular file holds, read to its end (or to kMaxFileBytes); nothing for anything else
// (a FIFO, a terminal, a device or a directory would block the start, or never end) or when a
// read fails.
std::optional<std::string> ReadRegularFile(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  std::string contents(kMaxFileBytes, '\0');
  std::size_t got = 0;
  while (got < contents.size()) {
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

void ApplyConfigurationDefaults(Workspace& ws) {
  Colors& c = ws.colors;
  c.NormalColor = 7;
  c.HeadingColor = 14;
  c.LabelColor = 11;
  c.KeyColor = 12;
  c.ScreenBackground = 0;
  c.PopupBackground = 4;
  c.WindowBackground = 1;
  c.WindowForeground = 15;
  c.MenuBarBackground = 7;

  QualifyingValues& q = ws.qualifying;
  q.HousingRatio = 0.28;
  q.DebtRatio = 0.36;
  q.MonthlyGrossIncome = 3500;
  q.MonthlyDebtPayments = 250;
  q.YearlyPropertyTaxes = 1000;
  q.YearlyHomeInsurance = 350;

  ws.config.NameLine1 = "Corvandel";
  ws.config.NameLine2 = "Dorvanek";

  ClosingCosts& k = ws.closing;
  k.PurchasePrice = 100000;
  k.DownPaymentFraction = 0.05;

  ws.loan.YearlyRate = 10.5;
  ws.comparison.Loan2Rate = ws.loan.YearlyRate - 1;
  ws.savings.SavingsRate = ws.loan.YearlyRate - 2;
  ws.arm.ArmInitialRate = ws.loan.YearlyRate - 3.5;
  ws.arm.ArmMaxIncrease = 2;
  ws.arm.ArmRateCap = ws.arm.ArmInitialRate + 3 * ws.arm.ArmMaxIncrease;

  k.AssumedLoanAmount = 0;
  k.ClosingCostPercent = 1;
  k.LoanDiscountPercent = 2;
  ws.comparison.Loan2Points = k.LoanDiscountPercent + 1;
  // 1 % of the loan amount the start values will derive from these defaults.
  k.MortgageInsurancePremium = 0.01 * (k.PurchasePrice - k.PurchasePrice * k.DownPaymentFraction);

  k.TransferFees = 0;
  k.IntangiblesTax = 0;
  k.PrepaidPropertyTaxes = 0.01 * k.PurchasePrice;
  k.HazardInsurancePremium = 200;

  k.InterestAdjustment = 0;
  k.AssumedLoanNextPayment = 0;
  k.SellerEscrowValue = 0;
  k.TaxEscrow = k.PrepaidPropertyTaxes;

  k.HazardInsuranceEscrow = k.HazardInsurancePremium;
  k.PmiEscrow = 0;
  k.PersonalPropertyPurchase = 0;
  k.EarnestMoneyDeposit = 500;

  k.SellerTaxShare = 0;
  k.SellerLoanInterest = 0;
  k.PrepaidRentShare = 0;

  k.OtherFinancingExpenses = 0;
  k.OtherPrepaidItems = 0;
  k.OtherEscrow = 0;
  k.OtherMiscellaneous = 0;
  k.OtherCredits = 0;

  ws.loan.TermYears = 30;
  ws.loan.PaymentsPerYear = 12;
  ws.loan.PaymentCount = 360;
  ws.comparison.PointsSpreadYears = 8;
}

bool ReadConfigurationFile(const std::string& fileName, Workspace& ws) {
  const std::optional<std::string> contents = ReadFileContents(fileName);
  if (!contents) {
    ApplyConfigurationDefaults(ws);
    return false;
  }
  ReadConfigurationText(*contents, fileName, ws);
  return true;
}

void ReadConfigurationText(std::string_view text, const std::string& fileName, Workspace& ws) {
  ConfigReader in(text, fileName);
  Colors& c = ws.colors;
  QualifyingValues& q = ws.qualifying;
  ClosingCosts& k = ws.closing;

  c.NormalColor = in.Color();  // line 1
  c.HeadingColor = in.Color();
  c.LabelColor = in.Color();
  c.KeyColor = in.Color();
  in.EndLine();
  c.ScreenBackground = in.Color();  // line 2
  c.PopupBackground = in.Color();
  c.WindowBackground = in.Color();
  c.WindowForeground = in.Color();
  in.EndLine();
  c.MenuBarBackground = in.Color();  // line 3
  in.EndLine();
  q.HousingRatio = in.Real();  // line 4
  q.DebtRatio = in.Real();
  q.MonthlyGrossIncome = in.Real();
  q.MonthlyDebtPayments = in.Real();
  in.EndLine();
  q.YearlyPropertyTaxes = in.Real();  // line 5
  q.YearlyHomeInsurance = in.Real();
  in.EndLine();
  ws.config.NameLine1 = in.TextLine();  // line 6
  ws.config.NameLine2 = in.TextLine();  // line 7
  k.PurchasePrice = in.Real();          // line 8
  k.DownPaymentFraction = in.Real();
  in.EndLine();
  ws.loan.YearlyRate = in.Real();  // line 9
  ws.comparison.Loan2Rate = in.Real();
  ws.savings.SavingsRate = in.Real();
  in.EndLine();
  ws.arm.ArmInitialRate = in.Real();  // line 10
  ws.arm.ArmMaxIncrease = in.Real();
  ws.arm.ArmRateCap = in.Real();
  in.EndLine();
  k.AssumedLoanAmount = in.Real();  // line 11
  k.ClosingCostPercent = in.Real();
  k.LoanDiscountPercent = in.Real();
  ws.comparison.Loan2Points = in.Real();
  k.MortgageInsurancePremium = in.Real();
  in.EndLine();
  k.TransferFees = in.Real();  // line 12
  k.IntangiblesTax = in.Real();
  k.PrepaidPropertyTaxes = in.Real();
  k.HazardInsurancePremium = in.Real();
  in.EndLine();
  k.InterestAdjustment = in.Real();  // line 13
  k.AssumedLoanNextPayment = in.Real();
  k.SellerEscrowValue = in.Real();
  k.TaxEscrow = in.Real();
  in.EndLine();
  k.HazardInsuranceEscrow = in.Real();  // line 14
  k.PmiEscrow = in.Real();
  k.PersonalPropertyPurchase = in.Real();
  k.EarnestMoneyDeposit = in.Real();
  in.EndLine();
  k.SellerTaxShare = in.Real();  // line 15
  k.SellerLoanInterest = in.Real();
  k.PrepaidRentShare = in.Real();
  // Line 15's tax escrow replaces line 13's; a file that ends before it keeps line 13's.
  k.TaxEscrow = in.Real(k.TaxEscrow);
  in.EndLine();
  k.OtherFinancingExpenses = in.Real();  // line 16
  k.OtherPrepaidItems = in.Real();
  k.OtherEscrow = in.Real();
  k.OtherMiscellaneous = in.Real();
  k.OtherCredits = in.Real();
  in.EndLine();
  ws.loan.TermYears = in.Whole(kTermYearsRange);  // line 17
  ws.loan.PaymentsPerYear = in.Whole(kPaymentsPerYearRange);
  ws.loan.PaymentCount = in.Whole(kPaymentCountRange);
  ws.comparison.PointsSpreadYears = in.PositiveReal(kMissingPointsSpreadYears);
}

void ComputeStartValues(Workspace& ws) {
  ws.colors.FrameStyle = 2;
  ws.savings.MonthlySavings = 0;
  const int entries = std::min<int>(ws.loan.PaymentCount, decltype(ws.tables.SavingsTable)::kSize);
  for (int i = 1; i <= entries; ++i) {
    ws.tables.SavingsTable[i] = SavingsEntry{ws.savings.MonthlySavings, 0};
  }

  ClosingCosts& k = ws.closing;
  k.CategoryTotal[1] = k.PurchasePrice * k.DownPaymentFraction;
  ws.loan.LoanAmount = k.PurchasePrice - k.CategoryTotal[1];
  ws.arm.ArmLoanAmount = ws.loan.LoanAmount;
  UpdateLoanFees(k, ws.loan.LoanAmount);
  SumFinancingExpenses(k);
  SumPrepaidItems(k);
  SumEscrowItems(k);
  SumMiscellaneous(k);
  SumCredits(k);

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
  // February is set for the year being worked on by the screens that need it.
  constexpr std::array<int, 13> kDaysInMonth{0, 31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    if (month != 2) {
      d.DaysInMonth[static_cast<std::size_t>(month)] =
          kDaysInMonth[static_cast<std::size_t>(month)];
    }
  }

  ws.tables.ScheduleBuilt = false;
  ws.tables.ScheduleModified = false;
  ws.tables.ModifyMode = false;
  ws.tables.ScheduleIsArm = false;
}

}  // namespace quill
