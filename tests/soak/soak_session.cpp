/*
 * Runs the whole program against a console that supplies keys and checks the results, and turns
 * what happens into an outcome. RunOnce wires a new workspace, the console, the printer and the
 * screen into a Context and calls RunQuill. The program's calls to read_key and present then drive
 * everything: a read takes the next replayed or generated key, and a present checks the image and
 * the working values. Present also notes whether the menu is waiting, which decides the key table
 * for the next generated key. Failed checks leave as SoakFailure exceptions, which RunOnce
 * catches. KeyScript writes the keys of a run as replayable text.
 */
#include "soak_session.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/cp437.h"
#include "platform/headless_console.h"
#include "platform/printer.h"
#include "screen/screen.h"
#include "shell/configuration.h"
#include "shell/main_screen.h"
#include "shell/program.h"
#include "workspace/context.h"

namespace quill {
namespace {

// A run that reads this many keys without once coming back to the menu is stuck: the keys
// weigh Esc heavily enough to leave any screen within a few hundred.
constexpr long long kStuckKeys = 50000;
// Images shown without a key read in between: a loop that never waits for the user.
constexpr long long kPresentsWithoutKey = 200000;
// Width in columns of the menu's highlight bar. MenuWaiting expects the cursor in the column right
// after it.
constexpr int kCaptionWidth = 35;

// A key is drawn with a chance of its weight over the sum of the weights in its table.
struct Weighted {
  Key key;
  int weight;
};

// Outside the menu: the keys of fields, forms and schedules.
const std::vector<Weighted>& FieldKeys() {
  // Built once, on the first call. The weights add up to 9438, so Esc with 700 comes about once in
  // 13 keys, while Ctrl-End with 2 comes about once in 4700.
  static const std::vector<Weighted> keys = [] {
    std::vector<Weighted> k = {
        {{scan::Down, true}, 1000}, {{scan::Up, true}, 800},       {{scan::Left, true}, 400},
        {{scan::Right, true}, 400}, {{chr::Enter, false}, 1400},   {{chr::Esc, false}, 700},
        {{chr::Tab, false}, 400},   {{scan::ShiftTab, true}, 100}, {{scan::PgUp, true}, 400},
        {{scan::PgDn, true}, 500},  {{scan::F1, true}, 300},       {{scan::Home, true}, 100},
        {{scan::End, true}, 100},   {{'-', false}, 200},           {{'.', false}, 200},
        {{scan::Ins, true}, 100},   {{scan::Del, true}, 200},      {{chr::Backspace, false}, 300},
        {{scan::AltH, true}, 20},   {{scan::CtrlEnd, true}, 2},
    };
    for (std::uint8_t digit = '0'; digit <= '9'; ++digit) {
      k.push_back({{digit, false}, 160});
    }
    // Relies on the scan codes of F2 to F10 being consecutive.
    for (std::uint8_t f = scan::F2; f <= scan::F10; ++f) {
      k.push_back({{f, true}, 12});
    }
    for (const char c : std::string_view("YNynaz +,")) {
      k.push_back({{static_cast<std::uint8_t>(c), false}, 12});
    }
    return k;
  }();
  return keys;
}

// On the menu: move, run, ask for help, now and then end the program.
const std::vector<Weighted>& MenuKeys() {
  // These weights add up to 1000, so Enter is 35 % of the menu keys and Esc, the rare way out, 2
  // %.
  static const std::vector<Weighted> keys = {
      {{scan::Down, true}, 250}, {{scan::Up, true}, 150},    {{scan::Right, true}, 100},
      {{scan::Left, true}, 50},  {{chr::Enter, false}, 350}, {{scan::F1, true}, 60},
      {{scan::AltH, true}, 10},  {{chr::Esc, false}, 20},    {{'5', false}, 10},
  };
  return keys;
}

// Takes the roll modulo the total weight, then walks the table taking off weights until the rest
// falls inside an entry. With MenuKeys a roll of 1270 becomes 270; Down takes off 250, and the
// remaining 20 is below Up's 150, so Up is picked. The table must have a total above zero, or the
// modulo divides by zero.
Key Pick(const std::vector<Weighted>& table, std::uint64_t roll) {
  std::uint64_t total = 0;
  for (const Weighted& w : table) {
    total += static_cast<std::uint64_t>(w.weight);
  }
  roll %= total;
  for (const Weighted& w : table) {
    if (roll < static_cast<std::uint64_t>(w.weight)) {
      return w.key;
    }
    roll -= static_cast<std::uint64_t>(w.weight);
  }
  // Not reached while the total is the sum of the same weights, since the reduced roll is below
  // it; the function still has to return something here.
  return table.back().key;
}

// One step of the SplitMix64 generator, used as a hash without state. Neighbouring inputs give
// unrelated results, so SoakPrinter can feed it plain counters and still get the same answers when
// a seed is run again.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// "nan" or "inf" (any case) standing as a word of its own, so that "Financing" does not count.
std::optional<std::size_t> NotANumberWord(std::string_view text) {
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  auto letter = [&](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; };
  // Written as i + 3 <= size because size - 3 would wrap around for a text shorter than three
  // characters.
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char a = lower(text[i]);
    if (a != 'n' && a != 'i') {
      continue;
    }
    const char b = lower(text[i + 1]);
    const char c = lower(text[i + 2]);
    const bool word = (a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f');
    // Only letters join a word; digits, signs, blanks and the ends of the text bound it. So "-nan"
    // and "inf%" are found, while "info" and the "nan" inside "Financing" are not.
    if (word && (i == 0 || !letter(text[i - 1])) &&
        (i + 3 == text.size() || !letter(text[i + 3]))) {
      return i;
    }
  }
  return std::nullopt;
}

// A printer that is now and then not ready and fails some printouts part-way, in a pattern
// that follows from the seed alone; it keeps no bytes but looks at every one.
class SoakPrinter : public Printer {
 public:
  explicit SoakPrinter(std::uint64_t seed) : seed_(seed) {}
  std::string problem() override {
    // About one ask in eight gets the error text. The counter makes each ask a new draw, and the
    // constant differs from the one in open, so that the two sequences do not follow each other.
    return Mix(seed_ ^ (0xA0000000ull + ++readyAsks_)) % 8 != 0 ? ""
                                                                : "Cannot open the soak printer";
  }
  bool open(const StopWaiting&) override {
    const std::uint64_t roll = Mix(seed_ ^ (0xB0000000ull + ++opens_));
    // About one printout in six gets a byte limit below 4000; -1 means no limit. A roll of 12006
    // divides by 6 and leaves 6 modulo 4000, so that printout fails at the first write that would
    // pass 6 bytes.
    failAfter_ = roll % 6 == 0 ? static_cast<long long>(roll % 4000) : -1;
    written_ = 0;
    // Without this, the tail of the printout before would be joined to the start of the new one.
    carry_.clear();
    return true;
  }
  std::size_t write(std::string_view bytes, const StopWaiting&) override {
    // A write that would pass the limit is refused whole and leaves written_ as it was, so
    // repeating the same write fails again.
    if (failAfter_ >= 0 && written_ + static_cast<long long>(bytes.size()) > failAfter_) {
      return 0;
    }
    written_ += static_cast<long long>(bytes.size());
    // The last three bytes of the earlier output go in front, so a word split between two writes
    // is still seen: "= n" followed by "an" is searched as "= nan".
    std::string text = carry_ + std::string(bytes);
    if (const auto at = NotANumberWord(text)) {
      // The message quotes up to 90 bytes from the start of the line the word stands in, or from
      // the start of the text if no newline comes before it.
      throw SoakFailure{
          "printed \"" + text.substr(*at, 3) + "\" in: " +
          text.substr(text.rfind('\n', *at) == std::string::npos ? 0 : text.rfind('\n', *at) + 1,
                      90)};
    }
    carry_ = text.size() > 3 ? text.substr(text.size() - 3) : text;
    return bytes.size();
  }
  bool close(PrintoutEnd, const StopWaiting&) override { return true; }

 private:
  std::uint64_t seed_;
  long long readyAsks_ = 0;
  long long opens_ = 0;
  long long failAfter_ = -1;
  long long written_ = 0;
  std::string carry_;
};

// The console the program runs on during a soak. It keeps the keys of the run in keys_, with next_
// marking the first one not yet read, and holds references to the setup, the progress and the
// workspace, which must outlive it.
class SoakConsole : public HeadlessConsole {
 public:
  SoakConsole(const RunSetup& setup, SoakProgress& progress, const Workspace& ws)
      : setup_(setup), progress_(progress), ws_(ws) {
    if (setup.replay != nullptr) {
      keys_ = *setup.replay;
    }
    // The watchdog thread prints this list when it finds a hang, so the pointer is published under
    // the mutex it also takes.
    std::lock_guard lock(progress_.keysMutex);
    progress_.currentKeys = &keys_;
  }

  ~SoakConsole() override {
    // Withdraws the pointer before keys_ is destroyed, so the watchdog cannot read a list that is
    // gone.
    std::lock_guard lock(progress_.keysMutex);
    progress_.currentKeys = nullptr;
  }
  // A copy's destructor would clear the published pointer while the original is still running.
  SoakConsole(const SoakConsole&) = delete;
  SoakConsole& operator=(const SoakConsole&) = delete;

  // The program's view state: the main screen it keeps to return to, checked whenever the menu
  // waits, and the menu's highlighted item.
  void Watch(const Context& program) { program_ = &program; }
  // Before Watch is called the answer is 1, which lies within the range CheckValues demands.
  int MenuItem() const { return program_ != nullptr ? program_->menuSelection : 1; }

  Key read_key() override {
    ++progress_.steps;
    // A key is generated only when the list is used up, so one that key_waiting has already made
    // is handed out first. ScriptExhausted is the normal end of a run whose keys are spent.
    if (next_ >= keys_.size() && !Generate(onMenu_)) {
      throw ScriptExhausted();
    }
    const Key key = keys_[next_++];
    presentsWithoutKey_ = 0;
    ++keysSinceMenu_;
    // Enter counts as entering the highlighted item only if the last image shown was the waiting
    // menu.
    if (onMenu_ && !key.extended && key.code == chr::Enter) {
      const int item = MenuItem();
      if (item >= 1 && item <= 16) {
        ++progress_.itemsEntered[static_cast<std::size_t>(item)];
      }
    }
    return key;
  }

  // Only a typed-ahead Esc counts as waiting (it stops a printout); any other key is left for
  // the next read, so a replay of the same keys takes the same turns.
  bool key_waiting() override {
    // Looks at the next key without moving next_. If one has to be made it comes from the field
    // keys, and it stays in the list for the next read_key.
    if (next_ >= keys_.size() && !Generate(false)) {
      return false;
    }
    const Key& key = keys_[next_];
    return !key.extended && key.code == chr::Esc;
  }

  void present(const ScreenImage& image, const CursorState& cursor) override {
    HeadlessConsole::present(image, cursor);
    ++progress_.steps;
    // The count goes back to zero in read_key, so only images shown between two reads add up.
    if (++presentsWithoutKey_ > kPresentsWithoutKey) {
      Fail("images shown again and again without a key read");
    }
    if (keysSinceMenu_ > kStuckKeys) {
      Fail("no way back to the menu in " + std::to_string(kStuckKeys) + " keys");
    }
    CheckImage(image);
    // Worked out anew for each image and kept until the next one, as read_key uses it to choose
    // the key table and to count entered items.
    onMenu_ = false;
    if (const std::optional<int> item = MenuWaiting(image, cursor)) {
      onMenu_ = true;
      keysSinceMenu_ = 0;
      CheckMenu(image, *item);
      ++progress_.menuChecks;
    }
    // Decides whether CheckValues also holds the schedule's row count to its range.
    const bool paging = SchedulePaging(image);
    progress_.scheduleChecks += paging ? 1 : 0;
    CheckValues(paging);
  }

  // Only the keys the program has read. One generated for key_waiting but not yet taken is left
  // out.
  std::vector<Key> ReadKeys() const {
    return std::vector<Key>(keys_.begin(), keys_.begin() + static_cast<long>(next_));
  }

 private:
  bool Generate(bool onMenu) {
    // A run without a generator ends with its given keys; otherwise maxKeys limits the length of
    // the list, read or not.
    if (setup_.generator == nullptr || static_cast<long long>(keys_.size()) >= setup_.maxKeys) {
      return false;
    }
    const Key key = setup_.generator->Next(onMenu);
    // The append may move the list's storage while the watchdog is reading it, hence the lock.
    // Reads on this thread need none, because only this thread changes the list.
    std::lock_guard lock(progress_.keysMutex);
    keys_.push_back(key);
    return true;
  }

  // Adds the console's dump to the message and throws out through the program's own calls to
  // RunOnce.
  [[noreturn]] void Fail(const std::string& message) const {
    throw SoakFailure{message + "\n" + Dump()};
  }

  // A schedule screen paging its rows: its loan line in row 4, its key bar in row 24 and no
  // window over it. The table's ScheduleRows is then the number of rows of the schedule built
  // last (the builders stop at 1024), and the rows shown are payments of it. PaymentCount is
  // the count the current loan values give: the payment, loan-amount and number-of-payments
  // windows show any 16-bit count their values make.
  bool SchedulePaging(const ScreenImage& image) const {
    // The texts are exactly as long as the column ranges, 18 characters for 5 to 22 and 9 for 3 to
    // 11, so the blanks have to match too.
    if (Text(4, 5, 22) != "  Amount of Loan: " || Text(24, 3, 11) != "F1 = Prin") {
      return false;
    }
    for (const Cell& cell : image) {
      if (cell.ch == 201) {  // the top-left corner of a window frame
        return false;
      }
    }
    return true;
  }

  void CheckValues(bool countInUse) const {
    const Workspace& ws = ws_;
    const int rows = ws.tables.Last.size();
    if (countInUse && (rows < 0 || rows > kMaxScheduleRows)) {
      Fail("ScheduleRows " + std::to_string(rows) + " outside 0-1024 on a schedule screen");
    }
    if (MenuItem() < 1 || MenuItem() > 16) {
      Fail("menuSelection " + std::to_string(MenuItem()));
    }
    // Checked after each image whatever screen is up, so a NaN or an infinity is caught even if it
    // is not shown. The names serve the failure message.
    const struct {
      const char* name;
      double value;
    } values[] = {
        {"LoanAmount", ws.loan.LoanAmount},
        {"YearlyRate", ws.loan.YearlyRate},
        {"PeriodRate", ws.loan.PeriodRate},
        {"RegularPayment", ws.loan.RegularPayment},
        {"ArmLoanAmount", ws.arm.ArmLoanAmount},
        {"ArmInitialRate", ws.arm.ArmInitialRate},
        {"ArmMaxIncrease", ws.arm.ArmMaxIncrease},
        {"ArmRateCap", ws.arm.ArmRateCap},
        {"ArmFirstPayment", ws.arm.ArmFirstPayment},
        {"Loan2Rate", ws.comparison.Loan2Rate},
        {"Loan2Points", ws.comparison.Loan2Points},
        {"PointsSpreadYears", ws.comparison.PointsSpreadYears},
        {"Loan2Payment", ws.comparison.Loan2Payment},
        {"MonthlyGrossIncome", ws.qualifying.MonthlyGrossIncome},
        {"MonthlyDebtPayments", ws.qualifying.MonthlyDebtPayments},
        {"YearlyPropertyTaxes", ws.qualifying.YearlyPropertyTaxes},
        {"YearlyHomeInsurance", ws.qualifying.YearlyHomeInsurance},
        {"HousingRatio", ws.qualifying.HousingRatio},
        {"DebtRatio", ws.qualifying.DebtRatio},
        {"MaxPrincipalInterest", ws.qualifying.MaxPrincipalInterest},
        {"MaxDebtPayment", ws.qualifying.MaxDebtPayment},
        {"MonthlySavings", ws.savings.MonthlySavings},
        {"SavingsRate", ws.savings.SavingsRate},
        {"SavingsPeriodRate", ws.savings.SavingsPeriodRate},
        {"SavingsInterest", ws.savings.SavingsInterest},
        {"ScheduleTotalInterest", ws.tables.Last.TotalInterest()},
        {"ScheduleTotalPaid", ws.tables.Last.TotalPaid()},
        {"InterestSaved", ws.tables.Last.InterestSaved()},
        {"schedule's Principal", ws.tables.Last.Loan().Principal},
        {"schedule's Payment", ws.tables.Last.Loan().Payment},
        {"schedule's YearlyRate", ws.tables.Last.Loan().YearlyRate},
        {"schedule's PeriodRate", ws.tables.Last.Loan().PeriodRate},
    };
    for (const auto& v : values) {
      if (!std::isfinite(v.value)) {
        Fail(std::string(v.name) + " is " + std::to_string(v.value));
      }
    }
    // Every closing-cost item and category total.
    const ClosingCosts& k = ws.closing;
    for (const ClosingItem& item : kClosingItems) {
      const double value = ItemValue(item, k, ws.loan.LoanAmount);
      if (!std::isfinite(value)) {
        Fail(std::string(kClosingCategory[static_cast<std::size_t>(item.category)].heading) + ": " +
             item.label + " is " + std::to_string(value));
      }
    }
    // Categories count from 1, so the last one is included and element 0 is not looked at.
    for (int category = 1; category <= kClosingCategories; ++category) {
      if (!std::isfinite(k.CategoryTotal[category])) {
        Fail("CategoryTotal[" + std::to_string(category) + "] is " +
             std::to_string(k.CategoryTotal[category]));
      }
    }
  }

  void CheckImage(const ScreenImage& image) const {
    // Letters are the same in code page 437 and ASCII: the row's bytes are searched as they are.
    std::array<char, kScreenColumns> text{};
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const std::uint8_t ch = image[CellIndex(column, row)].ch;
        if (ch == 0) {
          Fail("a NUL character at column " + std::to_string(column) + ", row " +
               std::to_string(row));
        }
        text[static_cast<std::size_t>(column - 1)] = static_cast<char>(ch);
      }
      // Each row is searched by itself, so letters at the end of one row and the start of the next
      // do not form a word.
      if (const auto at = NotANumberWord(std::string_view(text.data(), text.size()))) {
        Fail("row " + std::to_string(row) + " shows \"" + std::string(text.data() + *at, 3) + "\"");
      }
    }
  }

  // The item whose caption is highlighted with the cursor hidden just past it: the menu loop
  // waiting for its next key.
  std::optional<int> MenuWaiting(const ScreenImage& image, const CursorState& cursor) const {
    const int item = MenuItem();
    // The range test also protects the MenuTable index below, since CheckValues looks at the item
    // only later in present.
    if (cursor.shape != CursorShape::Hidden || item < 1 || item > 16) {
      return std::nullopt;
    }
    const MenuEntry& entry = MenuTable()[static_cast<std::size_t>(item - 1)];
    // For a caption starting in column 3 the bar covers columns 3 to 37 and the cursor must be in
    // column 38.
    if (cursor.column != entry.column + kCaptionWidth || cursor.row != entry.row) {
      return std::nullopt;
    }
    for (int column = entry.column; column < entry.column + kCaptionWidth; ++column) {
      if (image[CellIndex(column, entry.row)].attr != Highlight()) {
        return std::nullopt;
      }
    }
    return item;
  }

  std::uint8_t Highlight() const {
    // A text-mode attribute has its background in bits 4 to 6 and its foreground in the low four
    // bits. The result is black on the bar colour with the top bit clear: background 3 gives 0x30.
    return static_cast<std::uint8_t>((ws_.colors.MenuBarBackground & 0x07) << 4);
  }

  void CheckMenu(const ScreenImage& image, int item) {
    if (program_ == nullptr || !program_->mainScreen) {
      Fail("back on the menu without a saved main screen");
    }
    // The first menu of the run sets the reference; later ones are compared with it, so a screen
    // that writes over the saved copy is noticed on return.
    if (!mainScreen_) {
      mainScreen_ = *program_->mainScreen;
    }
    if (*program_->mainScreen != *mainScreen_) {
      Fail("the saved main screen has changed");
    }
    // The expected image is the main screen with only the colours of the highlighted caption
    // changed. Comparing all cells finds remains of a window anywhere on the screen.
    ScreenImage expected = *mainScreen_;
    const MenuEntry& entry = MenuTable()[static_cast<std::size_t>(item - 1)];
    for (int column = entry.column; column < entry.column + kCaptionWidth; ++column) {
      expected[CellIndex(column, entry.row)].attr = Highlight();
    }
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell got = image[CellIndex(column, row)];
        const Cell want = expected[CellIndex(column, row)];
        if (got != want) {
          Fail("on the menu (item " + std::to_string(item) + ") column " + std::to_string(column) +
               ", row " + std::to_string(row) + " holds code " + std::to_string(got.ch) +
               " in colour " + std::to_string(got.attr) + ", the main screen code " +
               std::to_string(want.ch) + " in colour " + std::to_string(want.attr));
        }
      }
    }
  }

  const RunSetup& setup_;
  SoakProgress& progress_;
  const Workspace& ws_;
  const Context* program_ = nullptr;  // the program's own view state: main screen, menu item
  std::vector<Key> keys_;
  std::size_t next_ = 0;
  bool onMenu_ = false;
  long long keysSinceMenu_ = 0;
  long long presentsWithoutKey_ = 0;
  std::optional<ScreenImage> mainScreen_;
};

}  // namespace

// Takes one value from random_ per key, so the keys depend on the seed and on the order of menu
// and field requests.
Key KeyGenerator::Next(bool onMenu) { return Pick(onMenu ? MenuKeys() : FieldKeys(), random_()); }

RunOutcome RunOnce(const RunSetup& setup, SoakProgress& progress) {
  RunOutcome outcome;
  // A new workspace for each run, so nothing carries over and a replay begins from the same
  // values.
  auto ws = std::make_unique<Workspace>();
  if (setup.config != nullptr) {
    ReadConfigurationText(setup.config, "soak.cfg", *ws);
  }
  // Each object refers to ones declared before it, and destruction in reverse order keeps those
  // alive long enough.
  SoakConsole console(setup, progress, *ws);
  SoakPrinter printer(setup.seed);
  Screen screen(console);
  Context ctx{screen, printer, *ws};
  // Must come before RunQuill: without the program's view state the first waiting menu would fail
  // CheckMenu.
  console.Watch(ctx);
  // Three ways to stop: RunQuill returns and ended is set; the keys run out, which is neither an
  // end nor a failure; or a failure is recorded. The two specific handlers come before the
  // std::exception one so that they are tried first.
  try {
    RunQuill(ctx);
    outcome.ended = true;
  } catch (const ScriptExhausted&) {
  } catch (const SoakFailure& failure) {
    outcome.failure = failure;
  } catch (const std::exception& error) {
    outcome.failure = SoakFailure{std::string("exception out of the program: ") + error.what() +
                                  "\n" + console.Dump()};
  }
  // Taken after the handlers, so a failed run also hands back the keys that led to it.
  outcome.keys = console.ReadKeys();
  return outcome;
}

// Writes keys as text that can be pasted into a C string literal: extended keys as names in
// braces, plain ones as characters or escapes. Down, an opening brace and Enter become {Down}{{\r.
std::string KeyScript(const std::vector<Key>& keys) {
  static const std::pair<std::uint8_t, const char*> kNames[] = {
      {scan::Down, "Down"},
      {scan::Up, "Up"},
      {scan::Left, "Left"},
      {scan::Right, "Right"},
      {scan::Home, "Home"},
      {scan::End, "End"},
      {scan::PgUp, "PgUp"},
      {scan::PgDn, "PgDn"},
      {scan::Ins, "Ins"},
      {scan::Del, "Del"},
      {scan::ShiftTab, "ShiftTab"},
      {scan::CtrlEnd, "CtrlEnd"},
      {scan::AltH, "AltH"},
      {scan::F1, "F1"},
      {scan::F2, "F2"},
      {scan::F3, "F3"},
      {scan::F4, "F4"},
      {scan::F5, "F5"},
      {scan::F6, "F6"},
      {scan::F7, "F7"},
      {scan::F8, "F8"},
      {scan::F9, "F9"},
      {scan::F10, "F10"},
  };
  std::string script;
  for (const Key& key : keys) {
    if (key.extended) {
      const char* name = nullptr;
      for (const auto& [code, text] : kNames) {
        if (code == key.code) {
          name = text;
        }
      }
      // A scan code without a name is written by its decimal number, so the key still shows in the
      // script.
      script += name != nullptr ? std::string("{") + name + "}"
                                : "{scan " + std::to_string(key.code) + "}";
      continue;
    }
    switch (key.code) {
      case chr::Enter:
        script += "\\r";
        break;
      case chr::Tab:
        script += "\\t";
        break;
      case chr::Esc:
        script += "{Esc}";
        break;
      case chr::Backspace:
        script += "{BS}";
        break;
      // Doubled, because a single brace opens a key name.
      case '{':
        script += "{{";
        break;
      case '"':
        script += "\\\"";
        break;
      case '\\':
        script += "\\\\";
        break;
      default:
        script.push_back(static_cast<char>(key.code));
        break;
    }
  }
  return script;
}

}  // namespace quill
