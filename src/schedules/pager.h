// The one paging loop of the schedule screens (schedule, tax year, modify, adjustable rate): a
// pass reads the key that ends it, then PgUp and PgDn move the page, F1 asks for the printer and
// prints, Esc ends the paging; every other key is the screen's. Each screen gives its own
// hooks: how a page is drawn, how a pass reads its key (a key, or the end of an edit on the
// page), where PgUp and PgDn lead, what F1 prints, and keys it adds (F2 for the chart).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "screen/field_editor.h"
#include "workspace/context.h"

namespace quill {

struct PagerHooks {
  // Draws the page at `page` (a payment number or a year, as the screen counts its pages):
  // after every PgUp and PgDn, and before every pass as well when `drawEachPass` is set.
  std::function<void(int page)> showPage;
  bool drawEachPass = false;
  // The key that ends a pass on `page`; the next key from the keyboard when not given.
  std::function<Key(int page)> readKey;
  // The pages PgUp and PgDn lead to from `page`.
  std::function<int(int page)> previousPage;
  std::function<int(int page)> nextPage;
  // F1, once the printer is ready.
  std::function<void()> print;
  // Keys the screen adds to the pager, each with what it does.
  std::vector<std::pair<Key, std::function<void()>>> addedKeys;
  // Every other key but Esc, with the page it was typed on.
  std::function<void(const Key& key, int page)> otherKey;
};

// Pages from `firstPage` until Esc and returns how the paging ended (that key).
EditResult RunPager(Context& ctx, int firstPage, const PagerHooks& hooks);

// F2 on every schedule screen: the chart of the schedule, until F2 or Esc.
std::pair<Key, std::function<void()>> ChartKey(Context& ctx);

}  // namespace quill
