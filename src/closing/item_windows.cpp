// The four category windows that are plain lists of amounts with their total: prepaid items,
// escrow items, miscellaneous and credits. Each window's items and labels are its category's in
// the closing-cost item list; the total is summed anew after every field.

#include "closing/category_form.h"
#include "closing/category_windows.h"
#include "closing/closing_values.h"
#include "screen/format.h"

namespace quill {
namespace {

struct ItemListWindow {
  const char* title;
  WindowRect rect;
  int column;  // of the amounts; the labels start in column 1, the fields on rows 2 onwards
  int category;
};

// Every list window ends with the same exit hint, two rows below its total.
constexpr const char* kExitHint = "                         Esc";

constexpr ItemListWindow kPrepaidItems = {" Prepaid Items Calculation ", {10, 12, 77, 21}, 56, 3};
constexpr ItemListWindow kEscrowItems = {" Escrow Calculation ", {15, 12, 77, 21}, 51, 4};
// Two fields: moving on and moving back both go to the other one.
constexpr ItemListWindow kMiscellaneous = {" Miscellaneous Calculation ", {23, 12, 77, 18}, 42, 5};
constexpr ItemListWindow kCredits = {" Credits Calculation ", {15, 12, 77, 21}, 51, 6};

class ItemListForm : public CategoryForm {
 public:
  ItemListForm(Context& ctx, const ItemListWindow& window)
      : CategoryForm(ctx), w_(window), items_(ItemsOf(window.category)) {}

  int FieldCount() const override { return static_cast<int>(items_.size()); }
  FormField Field(int number) const override { return {w_.column, number + 1, 10, 2}; }
  std::string FieldText(int number) const override { return FormatFixed(Item(number), 10, 2); }

  void ShowResults() override {
    for (int n = 1; n <= FieldCount(); ++n) {
      WriteItem(w_.column, n + 1, Item(n));
    }
    WriteTotal(w_.column, FieldCount() + 3, ctx_.ws.closing.CategoryTotal[w_.category]);
  }

  void Store(int number, double value, std::uint8_t /*lastKey*/) override {
    ctx_.ws.closing.*ItemAt(number).value = value;
    SumCategory(ctx_.ws.closing, w_.category);
  }

  void DrawLabels() override {
    Screen& s = ctx_.screen;
    const int width = w_.column - 1;
    const int count = FieldCount();
    for (int n = 1; n <= count; ++n) {
      s.WriteAt(1, n + 1, RightAlignedLabel(ItemAt(n).label, width));
    }
    WriteTotalRule(ctx_.screen, ctx_.ws.colors, w_.column, count + 2);
    s.WriteAt(1, count + 3, RightAlignedLabel(kClosingCategory[w_.category].totalLabel, width));
    WriteExitHint(ctx_.screen, ctx_.ws.colors, count + 5, kExitHint);
  }

 private:
  const ClosingItem& ItemAt(int number) const {
    return items_[static_cast<std::size_t>(number - 1)];
  }
  double Item(int number) const { return ctx_.ws.closing.*ItemAt(number).value; }

  const ItemListWindow& w_;
  std::span<const ClosingItem> items_;
};

void EditItemList(Context& ctx, const ItemListWindow& window) {
  ItemListForm form(ctx, window);
  RunCategoryWindow(ctx, window.rect, window.title, form);
}

}  // namespace

void EditPrepaidItems(Context& ctx) { EditItemList(ctx, kPrepaidItems); }
void EditEscrowItems(Context& ctx) { EditItemList(ctx, kEscrowItems); }
void EditMiscellaneous(Context& ctx) { EditItemList(ctx, kMiscellaneous); }
void EditCredits(Context& ctx) { EditItemList(ctx, kCredits); }

}  // namespace quill
