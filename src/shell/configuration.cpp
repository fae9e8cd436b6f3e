#include "shell/configuration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "loanmath/formulas.h"

namespace quill {

namespace {

constexpr std::size_t kMaxFileNameLength = 80;
constexpr std::size_t kMaxNameLineLength = 30;
// A configuration file is a few hundred bytes; reading stops here so that a device or a runaway
// file named as the configuration cannot fill memory. Nothing past it is ever needed.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
// How much of an offending number an error line shows.
constexpr std::size_t kShownTokenLength = 40;
// DOS text files may end with Ctrl-Z; nothing after it belongs to the file.
constexpr char kDosEndOfFile = '\x1A';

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

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number: an optional sign and decimal digits, or '$' and hexadecimal digits. Only the
// low 16 bits count, so the value is kept modulo 2^16 digit by digit and never overflows.
std::optional<std::uint16_t> ParseWhole(std::string_view token) {
  std::uint32_t value = 0;
  if (!token.empty() && token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) {
      return std::nullopt;
    }
    for (const char c : token) {
      const int digit = HexDigit(c);
      if (digit < 0) {
        return std::nullopt;
      }
      value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
  }
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) {
    return std::nullopt;
  }
  for (const char c : token) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = (value * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFFu;
  }
  if (negative) {
    value = (0x10000u - value) & 0xFFFFu;
  }
  return static_cast<std::uint16_t>(value);
}

enum class RealStatus { kOk, kMalformed, kTooLarge };

struct RealParse {
  RealStatus status = RealStatus::kMalformed;
  double value = 0;
};

// Skips a run of decimal digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  return at > start;
}

// The decimal exponent of the number's first significant digit, roughly: enough to tell a
// value too large for a double from one too small (which counts as 0). Saturates far out.
long MagnitudeOf(std::string_view mantissa, long exponent) {
  long position = -1;  // of the first nonzero digit, counted from the decimal point
  long integerDigits = 0;
  bool inFraction = false;
  long fractionIndex = 0;
  for (const char c : mantissa) {
    if (c == '.') {
      inFraction = true;
      continue;
    }
    if (!IsDigit(c)) {
      continue;
    }
    if (inFraction) {
      ++fractionIndex;
    } else {
      ++integerDigits;
    }
    if (c != '0' && position == -1) {
      position = inFraction ? -fractionIndex : integerDigits;
    }
  }
  if (position == -1) {
    return std::numeric_limits<long>::min();  // zero
  }
  const long firstDigit = position > 0 ? integerDigits - position : position;
  return firstDigit + exponent;
}

// A real: an optional sign, digits, an optional point with digits, an optional exponent
// (E or e, an optional sign, digits). Converted without regard to the locale.
RealParse ParseReal(std::string_view token) {
  std::size_t at = 0;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    ++at;
  }
  const std::size_t mantissaStart = at;
  if (!SkipDigits(token, at)) {
    return {};
  }
  if (at < token.size() && token[at] == '.') {
    ++at;
    if (!SkipDigits(token, at)) {
      return {};
    }
  }
  const std::size_t mantissaEnd = at;
  long exponent = 0;
  if (at < token.size() && (token[at] == 'E' || token[at] == 'e')) {
    ++at;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
      negative = token[at] == '-';
      ++at;
    }
    const std::size_t digitsStart = at;
    if (!SkipDigits(token, at)) {
      return {};
    }
    for (std::size_t i = digitsStart; i < at && exponent < 1'000'000; ++i) {
      exponent = exponent * 10 + (token[i] - '0');
    }
    exponent = negative ? -exponent : exponent;
  }
  if (at != token.size()) {
    return {};
  }
  // from_chars takes no leading '+'.
  const std::size_t from = token.front() == '+' ? 1 : 0;
  double value = 0;
  const auto [end, ec] = std::from_chars(token.data() + from, token.data() + token.size(), value,
                                         std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    const long magnitude =
        MagnitudeOf(token.substr(mantissaStart, mantissaEnd - mantissaStart), exponent);
    if (magnitude >= 0) {
      return {RealStatus::kTooLarge, 0};
    }
    return {RealStatus::kOk, token.front() == '-' ? -0.0 : 0.0};
  }
  if (ec != std::errc{} || end != token.data() + token.size()) {
    return {};
  }
  return {RealStatus::kOk, value};
}

struct Token {
  std::string_view text;
  int line = 0;
};

// Reads the file's values in order. Numbers are read one after another across line ends; a
// number is the run of characters up to the next blank, tab or line end. `EndLine` skips what
// is left of the line that holds the last number read, so text after the numbers is a comment.
// A value the file does not reach reads as 0, a text line as empty.
class ConfigReader {
 public:
  ConfigReader(std::string_view text, const std::string& fileName)
      : text_(text.substr(0, text.find(kDosEndOfFile))), fileName_(fileName) {}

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
  std::string TextLine() {
    const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
    std::string_view line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    EndLine();
    return std::string(line.substr(0, kMaxNameLineLength));
  }

  void EndLine() {
    while (pos_ < text_.size()) {
      if (text_[pos_++] == '\n') {
        ++line_;
        return;
      }
    }
  }

 private:
  std::optional<Token> NextToken() {
    while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
      if (text_[pos_] == '\n') {
        ++line_;
      }
      ++pos_;
    }
    if (pos_ >= text_.size()) {
      return std::nullopt;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSeparator(text_[pos_])) {
      ++pos_;
    }
    return Token{text_.substr(start, pos_ - start), line_};
  }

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

  std::string_view text_;
  const std::string& fileName_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// Everything the file holds, or nothing when it cannot be read.
std::optional<std::string> ReadFileContents(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  std::string contents(kMaxFileBytes, '\0');
  const std::size_t got = std::fread(contents.data(), 1, contents.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return std::nullopt;  // a directory, say: as unreadable as a file that is not there
  }
  contents.resize(got);
  return contents;
}

}  // namespace

std::string ConfigFileNameFor(const std::vector<std::string>& args) {
  if (args.empty()) {
    return "quill.cfg";
  }
  std::string name = args.front() + ".cfg";
  if (name.size() > kMaxFileNameLength) {
    name.resize(kMaxFileNameLength);
  }
  return name;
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

void ReadConfigurationFile(const std::string& fileName, Workspace& ws) {
  const std::optional<std::string> contents = ReadFileContents(fileName);
  if (!contents) {
    ApplyConfigurationDefaults(ws);
    return;
  }
  ReadConfigurationText(*contents, fileName, ws);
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
  std::array<double, 7>& total = k.CategoryTotal;
  total[1] = k.PurchasePrice * k.DownPaymentFraction;
  ws.loan.LoanAmount = k.PurchasePrice - total[1];
  ws.arm.ArmLoanAmount = ws.loan.LoanAmount;
  k.ClosingCostAmount = ws.loan.LoanAmount * k.ClosingCostPercent / 100;
  k.LoanDiscountAmount = ws.loan.LoanAmount * k.LoanDiscountPercent / 100;
  total[2] = k.ClosingCostAmount + k.LoanDiscountAmount + k.MortgageInsurancePremium +
             k.TransferFees + k.IntangiblesTax + k.OtherFinancingExpenses;
  total[3] = k.PrepaidPropertyTaxes + k.HazardInsurancePremium + k.InterestAdjustment +
             k.AssumedLoanNextPayment + k.OtherPrepaidItems;
  total[4] =
      k.SellerEscrowValue + k.TaxEscrow + k.HazardInsuranceEscrow + k.PmiEscrow + k.OtherEscrow;
  total[5] = k.PersonalPropertyPurchase + k.OtherMiscellaneous;
  total[6] = k.EarnestMoneyDeposit + k.SellerTaxShare + k.SellerLoanInterest + k.PrepaidRentShare +
             k.OtherCredits;

  FixedLoan& loan = ws.loan;
  loan.PeriodRate = PeriodRateFor(loan.YearlyRate, loan.PaymentsPerYear);
  ws.dates.PaymentIndex = 1;
  // A count below 1 (a file that gives none) yields a payment of 0; nothing is on the screen
  // yet to ring a bell for it.
  loan.RegularPayment = LoanPayment(loan.LoanAmount, loan.PeriodRate, loan.PaymentCount).value_or(0);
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
