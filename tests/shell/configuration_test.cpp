// The configuration reader: file name, defaults, number forms, short, malformed and
// out-of-range files.
#include "shell/configuration.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace quill {
namespace {

// Every value the file gives, in file order, with the line that holds it and its built-in
// default. TaxEscrow stands at line 13; line 15's fourth number sets it again.
using W = const Workspace&;
struct Entry {
  const char* name;
  int line;
  double fallback;
  std::function<double(W)> get;
};

const Entry kEntries[] = {
    {"NormalColor", 1, 7, [](W w) { return w.colors.NormalColor; }},
    {"HeadingColor", 1, 14, [](W w) { return w.colors.HeadingColor; }},
    {"LabelColor", 1, 11, [](W w) { return w.colors.LabelColor; }},
    {"KeyColor", 1, 12, [](W w) { return w.colors.KeyColor; }},
    {"ScreenBackground", 2, 0, [](W w) { return w.colors.ScreenBackground; }},
    {"PopupBackground", 2, 4, [](W w) { return w.colors.PopupBackground; }},
    {"WindowBackground", 2, 1, [](W w) { return w.colors.WindowBackground; }},
    {"WindowForeground", 2, 15, [](W w) { return w.colors.WindowForeground; }},
    {"MenuBarBackground", 3, 7, [](W w) { return w.colors.MenuBarBackground; }},
    {"HousingRatio", 4, 0.28, [](W w) { return w.qualifying.HousingRatio; }},
    {"DebtRatio", 4, 0.36, [](W w) { return w.qualifying.DebtRatio; }},
    {"MonthlyGrossIncome", 4, 3500, [](W w) { return w.qualifying.MonthlyGrossIncome; }},
    {"MonthlyDebtPayments", 4, 250, [](W w) { return w.qualifying.MonthlyDebtPayments; }},
    {"YearlyPropertyTaxes", 5, 1000, [](W w) { return w.qualifying.YearlyPropertyTaxes; }},
    {"YearlyHomeInsurance", 5, 350, [](W w) { return w.qualifying.YearlyHomeInsurance; }},
    {"PurchasePrice", 8, 100000, [](W w) { return w.closing.PurchasePrice; }},
    {"DownPaymentFraction", 8, 0.05, [](W w) { return w.closing.DownPaymentFraction; }},
    {"YearlyRate", 9, 10.5, [](W w) { return w.loan.YearlyRate; }},
    {"Loan2Rate", 9, 9.5, [](W w) { return w.comparison.Loan2Rate; }},
    {"SavingsRate", 9, 8.5, [](W w) { return w.savings.SavingsRate; }},
    {"ArmInitialRate", 10, 7, [](W w) { return w.arm.ArmInitialRate; }},
    {"ArmMaxIncrease", 10, 2, [](W w) { return w.arm.ArmMaxIncrease; }},
    {"ArmRateCap", 10, 13, [](W w) { return w.arm.ArmRateCap; }},
    {"AssumedLoanAmount", 11, 0, [](W w) { return w.closing.AssumedLoanAmount; }},
    {"ClosingCostPercent", 11, 1, [](W w) { return w.closing.ClosingCostPercent; }},
    {"LoanDiscountPercent", 11, 2, [](W w) { return w.closing.LoanDiscountPercent; }},
    {"Loan2Points", 11, 3, [](W w) { return w.comparison.Loan2Points; }},
    {"MortgageInsurancePremium", 11, 950, [](W w) { return w.closing.MortgageInsurancePremium; }},
    {"TransferFees", 12, 0, [](W w) { return w.closing.TransferFees; }},
    {"IntangiblesTax", 12, 0, [](W w) { return w.closing.IntangiblesTax; }},
    {"PrepaidPropertyTaxes", 12, 1000, [](W w) { return w.closing.PrepaidPropertyTaxes; }},
    {"HazardInsurancePremium", 12, 200, [](W w) { return w.closing.HazardInsurancePremium; }},
    {"InterestAdjustment", 13, 0, [](W w) { return w.closing.InterestAdjustment; }},
    {"AssumedLoanNextPayment", 13, 0, [](W w) { return w.closing.AssumedLoanNextPayment; }},
    {"SellerEscrowValue", 13, 0, [](W w) { return w.closing.SellerEscrowValue; }},
    {"TaxEscrow", 13, 1000, [](W w) { return w.closing.TaxEscrow; }},
    {"HazardInsuranceEscrow", 14, 200, [](W w) { return w.closing.HazardInsuranceEscrow; }},
    {"PmiEscrow", 14, 0, [](W w) { return w.closing.PmiEscrow; }},
    {"PersonalPropertyPurchase", 14, 0, [](W w) { return w.closing.PersonalPropertyPurchase; }},
    {"EarnestMoneyDeposit", 14, 500, [](W w) { return w.closing.EarnestMoneyDeposit; }},
    {"SellerTaxShare", 15, 0, [](W w) { return w.closing.SellerTaxShare; }},
    {"SellerLoanInterest", 15, 0, [](W w) { return w.closing.SellerLoanInterest; }},
    {"PrepaidRentShare", 15, 0, [](W w) { return w.closing.PrepaidRentShare; }},
    {"OtherFinancingExpenses", 16, 0, [](W w) { return w.closing.OtherFinancingExpenses; }},
    {"OtherPrepaidItems", 16, 0, [](W w) { return w.closing.OtherPrepaidItems; }},
    {"OtherEscrow", 16, 0, [](W w) { return w.closing.OtherEscrow; }},
    {"OtherMiscellaneous", 16, 0, [](W w) { return w.closing.OtherMiscellaneous; }},
    {"OtherCredits", 16, 0, [](W w) { return w.closing.OtherCredits; }},
    {"TermYears", 17, 30, [](W w) { return w.loan.TermYears; }},
    {"PaymentsPerYear", 17, 12, [](W w) { return w.loan.PaymentsPerYear; }},
    {"PaymentCount", 17, 360, [](W w) { return w.loan.PaymentCount; }},
    {"PointsSpreadYears", 17, 8, [](W w) { return w.comparison.PointsSpreadYears; }},
};

struct Expected {
  std::vector<double> values;  // in the order of kEntries
  std::string name1;
  std::string name2;
};

Expected Defaults() {
  Expected e{{}, "Corvandel", "Dorvanek"};
  for (const Entry& entry : kEntries) {
    e.values.push_back(entry.fallback);
  }
  return e;
}

// What a file that ends after `lines` complete default lines gives: the values of those lines,
// 0 for the rest, except PaymentsPerYear and PointsSpreadYears, which keep 12 and 8.
Expected AfterDefaultLines(int lines) {
  Expected e = Defaults();
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const std::string name = kEntries[i].name;
    if (kEntries[i].line > lines && name != "PaymentsPerYear" && name != "PointsSpreadYears") {
      e.values[i] = 0;
    }
  }
  if (lines < 6) {
    e.name1.clear();
  }
  if (lines < 7) {
    e.name2.clear();
  }
  return e;
}

void ExpectValues(const Workspace& ws, const Expected& expected) {
  ASSERT_EQ(expected.values.size(), std::size(kEntries));
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    EXPECT_EQ(kEntries[i].get(ws), expected.values[i]) << kEntries[i].name;
  }
  EXPECT_EQ(ws.config.NameLine1, expected.name1);
  EXPECT_EQ(ws.config.NameLine2, expected.name2);
}

// The default file without comments, one string per line.
const std::vector<std::string> kDefaultLines = {
    "7 14 11 12",  "0 4 1 15",     "7",           "0.28 0.36 3500 250", "1000 350",
    "Corvandel",   "Dorvanek",     "100000 0.05", "10.5 9.5 8.5",       "7 2 13",
    "0 1 2 3 950", "0 0 1000 200", "0 0 0 1000",  "200 0 0 500",        "0 0 0 1000",
    "0 0 0 0 0",   "30 12 360 8"};

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines) {
    text += line + end;
  }
  return text;
}

// The default file with line `number` (1-17) replaced.
std::string WithLine(int number, const std::string& text) {
  std::vector<std::string> lines = kDefaultLines;
  lines.at(static_cast<std::size_t>(number - 1)) = text;
  return Join(lines);
}

// A file whose every value differs from its default, with comments after the numbers.
const char kGoodFile[] = "1 2 3 4      colours: normal, heading, label, key\n"
                         "5 6 $0A 11\tbackgrounds and frames\n"
                         "   3   menu bar, after leading blanks\n"
                         "0.25 0.4 4200.50 310.25 qualifying\n"
                         "1800 420.75\n"
                         "Quillbank Mortgage Desk\n"
                         "  Branch 7 - 2nd floor  \n"
                         "200000 0.1 price, down payment\n"
                         "6 5.25 3.5E0 rates\n"
                         "4.5 1.5 9.75 adjustable\n"
                         "25000 1.5 2.5 0.75 1800 financing\n"
                         "100 50 2400 650\n"
                         "12.5 725.25 300 111 (tax escrow, replaced on line 15)\n"
                         "650 90 1500 2000\n"
                         "400 35.5 60 1200 seller shares, tax escrow\n"
                         "25 15 10 5 -100 others\n"
                         "15 12 180 5.5 term, per year, count, spread\n";

const Expected kGoodValues{{1,      2,      3,      4,             // line 1
                            5,      6,      10,     11,            // line 2
                            3,                                     // line 3
                            0.25,   0.4,    4200.5, 310.25,        // line 4
                            1800,   420.75,                        // line 5
                            200000, 0.1,                           // line 8
                            6,      5.25,   3.5,                   // line 9
                            4.5,    1.5,    9.75,                  // line 10
                            25000,  1.5,    2.5,    0.75,   1800,  // line 11
                            100,    50,     2400,   650,           // line 12
                            12.5,   725.25, 300,    1200,          // line 13, tax escrow from 15
                            650,    90,     1500,   2000,          // line 14
                            400,    35.5,   60,                    // line 15
                            25,     15,     10,     5,      -100,  // line 16
                            15,     12,     180,    5.5},          // line 17
                           "Quillbank Mortgage Desk",              // line 6
                           "  Branch 7 - 2nd floor  "};            // line 7

std::string MessageOf(const std::string& text) {
  Workspace ws;
  try {
    ReadConfigurationText(text, "t.cfg", ws);
  } catch (const ConfigError& error) {
    return error.what();
  }
  return "(no error)";
}

// The error reading the file at `path` gives, or "(no error)".
std::string FileMessageOf(const std::string& path) {
  Workspace ws;
  try {
    ReadConfigurationFile(path, ws);
  } catch (const ConfigError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(ConfigFileName, ArgumentIsTheBaseName) {
  const std::string longName(90, 'n');
  const struct {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "quill.cfg"},
      {{"mine"}, "mine.cfg"},
      {{"mine.cfg"}, "mine.cfg"},  // a name ending in .cfg is the file itself
      {{"first", "second"}, "first.cfg"},
      {{"dir/sub/mine"}, "dir/sub/mine.cfg"},
      {{longName}, longName + ".cfg"},  // used whole, whatever its length
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
    EXPECT_EQ(ConfigFileNameFor(c.args), c.expected);
  }
}

class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QUILL_TEST_TMP");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/quill-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& contents) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  // A workspace whose values all differ from the defaults.
  static Workspace Scrambled() {
    Workspace ws;
    ReadConfigurationText(kGoodFile, "good.cfg", ws);
    return ws;
  }

  std::string dir_;
};

TEST_F(ConfigFileTest, NoFileGivesTheDefaults) {
  ExpectValues(Workspace{}, Defaults());  // a fresh workspace starts from them too

  Workspace missing = Scrambled();
  ReadConfigurationFile(dir_ + "/absent.cfg", missing);
  ExpectValues(missing, Defaults());

  Workspace directory = Scrambled();  // opens, but cannot be read
  ReadConfigurationFile(dir_, directory);
  ExpectValues(directory, Defaults());

  Workspace device = Scrambled();  // reads as empty, but is no file of values
  ReadConfigurationFile("/dev/null", device);
  ExpectValues(device, Defaults());
}

// The installed example file gives every value as the program has it built in.
TEST(ExampleConfiguration, HoldsTheBuiltInValues) {
  std::ifstream file(QUILL_EXAMPLE_CONFIG, std::ios::binary);
  ASSERT_TRUE(file) << QUILL_EXAMPLE_CONFIG;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Workspace ws;
  ReadConfigurationText(kGoodFile, "good.cfg", ws);
  ReadConfigurationText(text, "quill.cfg", ws);
  ExpectValues(ws, Defaults());
}

// Reads `path` in a child process, so that a read that blocks fails the test instead of hanging
// it; true when the child finished within two seconds with the default rate read.
bool ReadsTheDefaultsAtOnce(const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    Workspace ws;
    ws.loan.YearlyRate = 1;
    ReadConfigurationFile(path, ws);
    _exit(ws.loan.YearlyRate == 10.5 ? 0 : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    usleep(10000);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ConfigFileTest, AFifoOrATerminalIsNotWaitedFor) {
  const std::string fifo = dir_ + "/quill.cfg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(ReadsTheDefaultsAtOnce(fifo)) << "a FIFO nobody writes to";

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  EXPECT_TRUE(ReadsTheDefaultsAtOnce(ptsname(master))) << "a terminal nobody types on";
  close(master);
}

TEST_F(ConfigFileTest, ALongPathIsUsedWhole) {
  // Longer than any cut a reader might make, wherever the test runs.
  const std::string deep = dir_ + "/" + std::string(100, 'd');
  ASSERT_TRUE(std::filesystem::create_directory(deep));
  Write(std::string(100, 'd') + "/mine.cfg", WithLine(9, "11 9.5 8.5"));
  Workspace ws;
  ReadConfigurationFile(ConfigFileNameFor({deep + "/mine"}), ws);
  EXPECT_EQ(ws.loan.YearlyRate, 11);
}

TEST_F(ConfigFileTest, ExampleFileReadsBackToTheDefaults) {
  const std::string example =
      (std::filesystem::path(__FILE__).parent_path() / "../../examples/quill.cfg").string();
  std::ifstream in(example, std::ios::binary);
  ASSERT_TRUE(in) << example;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 17u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 5 && i != 6) {
      EXPECT_NE(lines[i].find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
          << "line " << i + 1 << " has no comment: " << lines[i];
    }
  }

  Workspace ws = Scrambled();
  ReadConfigurationFile(example, ws);
  ExpectValues(ws, Defaults());
}

TEST_F(ConfigFileTest, ArgumentMineReadsMineCfg) {
  Write("mine.cfg", WithLine(9, "11 9.5 8.5"));
  Write("mine.cfg.cfg", WithLine(9, "12 9.5 8.5"));
  const struct {
    std::string arg;
    double rate;
  } cases[] = {{"mine", 11}, {"mine.cfg", 11}, {"mine.cfg.cfg", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    Workspace ws;
    ReadConfigurationFile(ConfigFileNameFor({dir_ + "/" + c.arg}), ws);
    EXPECT_EQ(ws.loan.YearlyRate, c.rate);
  }
}

TEST_F(ConfigFileTest, ErrorNamesTheFileAsGiven) {
  const std::string path = Write("bad.cfg", WithLine(4, "0.28 0.36 3500 25O"));
  EXPECT_EQ(FileMessageOf(path), "quill: " + path + " line 4: invalid numeric format ('25O')");
}

TEST(ConfigText, GoodFileWithComments) {
  Workspace ws;
  ReadConfigurationText(kGoodFile, "good.cfg", ws);
  ExpectValues(ws, kGoodValues);  // TaxEscrow 1200 from line 15, not 111 from line 13
}

TEST(ConfigText, AByteOrderMarkAtTheStartIsSkipped) {
  Workspace ws;
  ReadConfigurationText(std::string("\xEF\xBB\xBF") + kGoodFile, "bom.cfg", ws);
  ExpectValues(ws, kGoodValues);
}

TEST(ConfigText, DosLineEndsReadLikeUnixOnes) {
  Workspace ws;
  ReadConfigurationText(Join(kDefaultLines, "\r\n"), "dos.cfg", ws);
  ExpectValues(ws, Defaults());  // the names carry no carriage return

  std::string good = kGoodFile;
  for (std::size_t at = 0; (at = good.find('\n', at)) != std::string::npos; at += 2) {
    good.insert(at, "\r");
  }
  Workspace goodWs;
  ReadConfigurationText(good, "dos.cfg", goodWs);
  ExpectValues(goodWs, kGoodValues);
}

// Old Macintosh files end their lines in CR alone: each is a line of its own, for the values,
// the name lines and the line an error names.
TEST(ConfigText, CarriageReturnLineEndsReadLikeTheOthers) {
  std::string good = kGoodFile;
  std::replace(good.begin(), good.end(), '\n', '\r');
  Workspace ws;
  ReadConfigurationText(good, "mac.cfg", ws);
  ExpectValues(ws, kGoodValues);
  std::string bad = WithLine(4, "0.28 0.36 3500 25O");
  std::replace(bad.begin(), bad.end(), '\n', '\r');
  EXPECT_EQ(MessageOf(bad), "quill: t.cfg line 4: invalid numeric format ('25O')");
}

// A file too long to read whole is refused with the line the limit falls in, never cut (a cut
// file would read its later lines as 0 and start with a term of 0 years).
TEST_F(ConfigFileTest, FileTooLongToReadWholeIsAnError) {
  const std::string comment(std::size_t{2} << 20, 'x');
  const struct {
    std::string name;
    std::string text;
    int line;
  } cases[] = {
      {"long-line.cfg", WithLine(1, kDefaultLines[0] + " " + comment), 1},
      // 17 lines, then empty ones past the limit.
      {"long-file.cfg", Join(kDefaultLines) + std::string(std::size_t{1} << 20, '\n'),
       static_cast<int>(1 + 17 + (std::size_t{1} << 20) - Join(kDefaultLines).size())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.text);
    EXPECT_EQ(FileMessageOf(path), "quill: " + path + " line " + std::to_string(c.line) +
                                       ": too long to read whole (the file passes 1048576 bytes)");
  }
}

// The file is read whole whatever size it says it has: up to the limit exactly, and a file of
// /proc, which says 0 bytes and holds more.
TEST_F(ConfigFileTest, FileIsReadWholeUpToTheLimit) {
  const std::string values = Join(kDefaultLines);
  const std::string atLimit = values + std::string((std::size_t{1} << 20) - values.size(), '\n');
  Workspace ws = Scrambled();
  EXPECT_TRUE(ReadConfigurationFile(Write("limit.cfg", atLimit), ws));
  ExpectValues(ws, Defaults());
  EXPECT_EQ(ReadConfigurationContents(dir_ + "/limit.cfg"), atLimit);

  std::ifstream in("/proc/self/status", std::ios::binary);
  const std::string status{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(status.size(), 64u);
  const std::optional<std::string> read = ReadConfigurationContents("/proc/self/status");
  ASSERT_TRUE(read);
  // The counters further down change between two reads; the first line names the process.
  EXPECT_EQ(read->substr(0, read->find('\n')), status.substr(0, status.find('\n')));
  EXPECT_GT(read->size(), 64u);
}

TEST(ConfigText, OnlyTheDefaultsDeriveFromEachOther) {
  std::vector<std::string> lines = kDefaultLines;
  lines[7] = "200000 0.1";     // price and down payment: premium and taxes stay as given
  lines[8] = "12 9.5 8.5";     // yearly rate: loan 2 and savings rates stay
  lines[9] = "7 3 13";         // largest increase: the cap stays
  lines[10] = "0 1 4 3 950";   // discount points: loan 2 points stay
  lines[11] = "0 0 1000 300";  // hazard premium: its escrow stays
  Workspace ws;
  ReadConfigurationText(Join(lines), "t.cfg", ws);
  EXPECT_EQ(ws.loan.YearlyRate, 12);
  EXPECT_EQ(ws.comparison.Loan2Rate, 9.5);
  EXPECT_EQ(ws.savings.SavingsRate, 8.5);
  EXPECT_EQ(ws.arm.ArmInitialRate, 7);
  EXPECT_EQ(ws.arm.ArmRateCap, 13);
  EXPECT_EQ(ws.comparison.Loan2Points, 3);
  EXPECT_EQ(ws.closing.MortgageInsurancePremium, 950);
  EXPECT_EQ(ws.closing.PrepaidPropertyTaxes, 1000);
  EXPECT_EQ(ws.closing.TaxEscrow, 1000);
  EXPECT_EQ(ws.closing.HazardInsuranceEscrow, 200);
}

TEST(ConfigText, NumberForms) {
  const struct {
    int line;
    std::string text;
    const char* name;
    double expected;
  } cases[] = {
      {1, "$1F 14 11 12", "NormalColor", 31},
      {1, "7 $e 11 12", "HeadingColor", 14},
      {1, "7 14 263 12", "LabelColor", 7},  // colours keep the low 8 bits
      {1, "7 14 11 -1", "KeyColor", 255},
      {1, "7 14 11 +12", "KeyColor", 12},
      {17, "65537 12 360 8", "TermYears", 1},  // whole numbers keep the low 16 bits
      {17, "$1E 12 360 8", "TermYears", 30},
      {17, "30 65548 360 8", "PaymentsPerYear", 12},  // 65536 + 12: checked after the cut
      {17, "30 12 $168 8", "PaymentCount", 360},
      {17, "30 12 00360 8", "PaymentCount", 360},
      {17, "30 12 360 8e0", "PointsSpreadYears", 8},
      {9, "1.05E1 9.5 8.5", "YearlyRate", 10.5},
      {9, "105e-1 9.5 8.5", "YearlyRate", 10.5},
      {9, "+10.5 9.5 8.5", "YearlyRate", 10.5},
      {9, "10.5\t9.5\t-8.5", "SavingsRate", -8.5},
      {9, "1e-400 9.5 8.5", "YearlyRate", 0},  // too small for a double: 0
      {11, "0 1 2 3 9.5E+2", "MortgageInsurancePremium", 950},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Workspace ws;
    ReadConfigurationText(WithLine(c.line, c.text), "t.cfg", ws);
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries) {
      if (std::string(e.name) == c.name) {
        entry = &e;
      }
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get(ws), c.expected);
  }
}

TEST(ConfigText, ShortLineTakesTheRestFromTheNextLine) {
  // Line 1 has three numbers: the fourth is the first of the next line, whose rest is skipped.
  std::vector<std::string> lines = kDefaultLines;
  lines[0] = "7 14 11";
  lines.insert(lines.begin() + 1, "12 and the rest of this line is skipped");
  Workspace ws;
  ReadConfigurationText(Join(lines), "t.cfg", ws);
  ExpectValues(ws, Defaults());

  // Blank lines between numbers are crossed like blanks.
  lines = kDefaultLines;
  lines[16] = "30\n\n  12\n360 8";
  Workspace spread;
  ReadConfigurationText(Join(lines), "t.cfg", spread);
  ExpectValues(spread, Defaults());
}

TEST(ConfigText, ShortFileReadsZerosAndEmptyTexts) {
  const std::vector<std::string> all = kDefaultLines;
  const auto firstLines = [&all](int n) {
    return Join(std::vector<std::string>(all.begin(), all.begin() + n));
  };
  const struct {
    const char* what;
    std::string text;
    int lines;
  } cases[] = {
      {"empty", "", 0},
      {"blank lines", "\n\n\r\n", 0},
      {"five lines", firstLines(5), 5},
      {"name line without line end", firstLines(5) + "Corvandel", 6},
      {"up to line 14", firstLines(14), 14},  // line 15's tax escrow missing: line 13's stays
      {"up to line 16", firstLines(16), 16},
      {"Ctrl-Z ends the file", firstLines(16) + "\x1A" + "30 12 360 8\n", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Workspace ws;
    ReadConfigurationText(c.text, "t.cfg", ws);
    ExpectValues(ws, AfterDefaultLines(c.lines));
  }

  Workspace ws;
  ReadConfigurationText(firstLines(16) + "30", "t.cfg", ws);
  EXPECT_EQ(ws.loan.TermYears, 30);
  EXPECT_EQ(ws.loan.PaymentsPerYear, 12);
  EXPECT_EQ(ws.loan.PaymentCount, 0);
  EXPECT_EQ(ws.comparison.PointsSpreadYears, 8);
}

TEST(ConfigText, NameLinesKeepThirtyCharacters) {
  const struct {
    std::string line6;
    std::string line7;
    std::string name1;
    std::string name2;
  } cases[] = {
      {"Quillbank Savings and Loan of the Northern Counties", "x", "Quillbank Savings and Loan of ",
       "x"},
      {std::string(30, 'a') + "\r", "", std::string(30, 'a'), ""},
      {"  blanks  kept  ", "7 14 11 12", "  blanks  kept  ", "7 14 11 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line6);
    std::vector<std::string> lines = kDefaultLines;
    lines[5] = c.line6;
    lines[6] = c.line7;
    Workspace ws;
    ReadConfigurationText(Join(lines), "t.cfg", ws);
    EXPECT_EQ(ws.config.NameLine1, c.name1);
    EXPECT_EQ(ws.config.NameLine2, c.name2);
    EXPECT_EQ(ws.closing.PurchasePrice, 100000);  // line 8 is read after them
  }
}

TEST(ConfigText, MalformedNumberStopsWithItsLine) {
  const struct {
    int line;
    std::string text;
    std::string message;
  } cases[] = {
      {4, "0.2.8 0.36 3500 250", "quill: t.cfg line 4: invalid numeric format ('0.2.8')"},
      {8, "100000 0.0.5", "quill: t.cfg line 8: invalid numeric format ('0.0.5')"},
      {4, "0.28 0.36 35OO 250", "quill: t.cfg line 4: invalid numeric format ('35OO')"},
      {1, "7 14 eleven 12", "quill: t.cfg line 1: invalid numeric format ('eleven')"},
      {1, "7 14 11 # colours", "quill: t.cfg line 1: invalid numeric format ('#')"},
      {17, "30.0 12 360 8", "quill: t.cfg line 17: invalid numeric format ('30.0')"},
      {17, "30 12 360 8,5", "quill: t.cfg line 17: invalid numeric format ('8,5')"},
      {1, "$ 14 11 12", "quill: t.cfg line 1: invalid numeric format ('$')"},
      {1, "-$1F 14 11 12", "quill: t.cfg line 1: invalid numeric format ('-$1F')"},
      {1, "$1G 14 11 12", "quill: t.cfg line 1: invalid numeric format ('$1G')"},
      {1, "+ 14 11 12", "quill: t.cfg line 1: invalid numeric format ('+')"},
      {9, "$A 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('$A')"},
      {9, ".5 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('.5')"},
      {9, "10. 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('10.')"},
      {9, "1e 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('1e')"},
      {9, "10.5% 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('10.5%')"},
      // Line 1 is one short: its fourth number comes from line 2, line 2's from lines 3 and 4,
      // where a real stands in the place of a colour.
      {1, "7 14 11", "quill: t.cfg line 4: invalid numeric format ('0.28')"},
      // What the file holds reaches the error line only as printable text, cut at 40.
      {9, "\x1B[2J 9.5 8.5", "quill: t.cfg line 9: invalid numeric format ('\\x1B[2J')"},
      {9, std::string(50, 'x') + " 9.5 8.5",
       "quill: t.cfg line 9: invalid numeric format ('" + std::string(40, 'x') + "...')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MessageOf(WithLine(c.line, c.text)), c.message);
  }
}

TEST(ConfigText, ValueOutOfRangeStops) {
  const struct {
    std::string line17;
    std::string message;
  } cases[] = {
      {"30 0 360 8", "quill: t.cfg line 17: 0 out of range (1 to 365)"},
      {"30 366 360 8", "quill: t.cfg line 17: 366 out of range (1 to 365)"},
      {"30 -12 360 8", "quill: t.cfg line 17: -12 out of range (1 to 365)"},
      {"30 12 1025 8", "quill: t.cfg line 17: 1025 out of range (0 to 1024)"},
      {"30 12 $FFFF 8", "quill: t.cfg line 17: $FFFF out of range (0 to 1024)"},
      {"86 12 360 8", "quill: t.cfg line 17: 86 out of range (0 to 85)"},
      {"-1 12 360 8", "quill: t.cfg line 17: -1 out of range (0 to 85)"},
      {"30 12 360 0", "quill: t.cfg line 17: 0 out of range (greater than 0)"},
      {"30 12 360 -8", "quill: t.cfg line 17: -8 out of range (greater than 0)"},
      {"30 12\n360 0.0", "quill: t.cfg line 18: 0.0 out of range (greater than 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line17);
    EXPECT_EQ(MessageOf(WithLine(17, c.line17)), c.message);
  }
  EXPECT_EQ(MessageOf(WithLine(9, "1E400 9.5 8.5")),
            "quill: t.cfg line 9: 1E400 out of range (-1.7E308 to 1.7E308)");

  const struct {
    std::string line17;
    int years, perYear, count;
    double spread;
  } edges[] = {{"0 1 0 0.001", 0, 1, 0, 0.001}, {"85 365 1024 8", 85, 365, 1024, 8}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.line17);
    Workspace ws;
    ReadConfigurationText(WithLine(17, e.line17), "t.cfg", ws);
    EXPECT_EQ(ws.loan.TermYears, e.years);
    EXPECT_EQ(ws.loan.PaymentsPerYear, e.perYear);
    EXPECT_EQ(ws.loan.PaymentCount, e.count);
    EXPECT_EQ(ws.comparison.PointsSpreadYears, e.spread);
  }
}

// An amount, a rate and a fraction each go as far as the command line's options take them, on
// either side of zero; one step past is refused with the range, wherever its place is.
TEST(ConfigText, RealBeyondWhatTheProgramTakesStops) {
  const struct {
    int line;
    std::string text;
    std::string message;
  } refused[] = {
      {8, "1e308 0.05",
       "quill: t.cfg line 8: 1e308 out of range (-1000000000000 to 1000000000000)"},
      {4, "0.28 0.36 3500 -1000000000000.01",
       "quill: t.cfg line 4: -1000000000000.01 out of range (-1000000000000 to 1000000000000)"},
      {15, "0 0 0 2E12",
       "quill: t.cfg line 15: 2E12 out of range (-1000000000000 to 1000000000000)"},
      {9, "1000.001 9.5 8.5", "quill: t.cfg line 9: 1000.001 out of range (-1000 to 1000)"},
      {10, "7 2 -1001", "quill: t.cfg line 10: -1001 out of range (-1000 to 1000)"},
      {11, "0 1 2 3E3 950", "quill: t.cfg line 11: 3E3 out of range (-1000 to 1000)"},
      {8, "100000 10.5", "quill: t.cfg line 8: 10.5 out of range (-10 to 10)"},
      {4, "-11 0.36 3500 250", "quill: t.cfg line 4: -11 out of range (-10 to 10)"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MessageOf(WithLine(c.line, c.text)), c.message);
  }

  std::vector<std::string> lines = kDefaultLines;
  lines[3] = "10 -10 -1000000000000 1000000000000";
  lines[7] = "1000000000000 -10";
  lines[8] = "1000 -1000 8.5";
  Workspace ws;
  ReadConfigurationText(Join(lines), "t.cfg", ws);
  EXPECT_EQ(ws.closing.PurchasePrice, 1e12);
  EXPECT_EQ(ws.closing.DownPaymentFraction, -10);
  EXPECT_EQ(ws.qualifying.HousingRatio, 10);
  EXPECT_EQ(ws.qualifying.DebtRatio, -10);
  EXPECT_EQ(ws.qualifying.MonthlyGrossIncome, -1e12);
  EXPECT_EQ(ws.loan.YearlyRate, 1000);
  EXPECT_EQ(ws.comparison.Loan2Rate, -1000);
}

}  // namespace
}  // namespace quill
