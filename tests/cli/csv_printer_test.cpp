// A printer target named *.csv: every printout of the screens arrives as the CSV that the
// command line gives for the same schedule or worksheet, header included, without form feeds.
#include <gtest/gtest.h>

#include <functional>

#include "cli_fixture.h"
#include "platform/target_printer.h"

namespace quill {
namespace {

using cli::RunSubcommand;

// Runs `after_close` as a printout ends: the keys typed after it.
class CsvMemoryPrinter : public MemoryPrinter {
 public:
  CsvMemoryPrinter() { takes_csv_form = true; }
  bool close(PrintoutEnd end, const StopWaiting& stop) override {
    if (after_close) {
      after_close();
    }
    return MemoryPrinter::close(end, stop);
  }
  std::function<void()> after_close;
};

// The whole program on the headless console with a printer that takes CSV. The print loop reads
// the keys typed while it prints, so `afterPrintout` is typed only once the first printout ends.
std::string CsvPrinted(const std::string& keys, std::string afterPrintout = "") {
  HeadlessConsole console(keys);
  console.set_date(Date{1992, 3, 5, 4});
  CsvMemoryPrinter printer;
  printer.after_close = [&] {
    console.Type(afterPrintout);
    afterPrintout.clear();
  };
  auto ws = std::make_unique<Workspace>();
  Screen screen(console);
  Context ctx{screen, printer, *ws};
  EXPECT_THROW(RunQuill(ctx), ScriptExhausted);
  return printer.bytes();
}

std::string CliOut(std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "csv", "--config", kDefaultsConfig});
  const cli::CommandResult result = RunSubcommand(args);
  EXPECT_EQ(result.code, 0) << result.err;
  return result.out;
}

TEST(CsvPrinter, TargetsNamedCsvTakeCsv) {
  EXPECT_TRUE(TargetPrinter("/tmp/loans.csv").takes_csv());
  EXPECT_FALSE(TargetPrinter("/tmp/loans.prn").takes_csv());
  EXPECT_FALSE(TargetPrinter("").takes_csv());
  EXPECT_FALSE(TargetPrinter("|cat > loans.csv").takes_csv());  // a command gets the pages
}

TEST(CsvPrinter, EachScreenPrintsTheCommandLinesCsv) {
  const LoanCase loan{120000, 7.25, 15, 12};
  const std::string start = TypedLoan(loan) + "{Esc}";
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> args;
  };
  const std::vector<std::string> loanArgs = {"--amount", "120000",  "--rate",
                                             "7.25",     "--years", "15"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.begin() + 1, loanArgs.begin(), loanArgs.end());
    return args;
  };
  const Case cases[] = {
      {"plain", OpenItem(8) + start + "{F1}\r", with({"schedule"})},
      {"accelerated", OpenItem(12) + start + "3\r{F1}\r", with({"schedule", "--accelerate", "3"})},
      {"savings", OpenItem(16) + start + "250\r4.5{Esc}{F1}\r",
       with({"schedule", "--savings", "250,4.5"})},
      {"tax year", OpenItem(8) + start + "{Esc}{Down}{Down}{Down}\r" + "0215" + "1994{Esc}{F1}\r",
       with({"tax-year", "--first-payment", "1994-02-15"})},
      {"closing costs", OpenItem(2) + "{F1}\r", {"closing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string printed = CsvPrinted(c.keys);
    const std::string expected = CliOut(c.args);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(printed.find('\f'), std::string::npos);
    EXPECT_EQ(printed.find('\r'), std::string::npos);
  }
  // The header names the columns; a row of the plain schedule.
  const std::string plain = CliOut(with({"schedule"}));
  EXPECT_EQ(plain.substr(0, plain.find('\n', plain.find('\n') + 1) + 1),
            "payment_number,payment,interest,principal,interest_to_date,balance\n"
            "1,1095.44,725.00,370.44,725.00,119629.56\n");
}

TEST(CsvPrinter, TwoPrintoutsAreTwoWholeCsvs) {
  const LoanCase loan{120000, 7.25, 15, 12};
  const std::string printed = CsvPrinted(OpenItem(8) + TypedLoan(loan) + "{Esc}{F1}\r", "{F1}\r");
  const std::string once =
      CliOut({"schedule", "--amount", "120000", "--rate", "7.25", "--years", "15"});
  EXPECT_EQ(printed, once + once);
}

}  // namespace
}  // namespace quill
