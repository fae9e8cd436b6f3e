/*
 * Loops over the keys of a schedule screen, handling paging, printing and Esc itself and leaving
 * the rest to the screen's hooks. The page number means only what the hooks make of it. Added keys
 * are tried before otherKey, and the loop returns only on Esc.
 */
#include "schedules/pager.h"

#include "printing/printer_prompt.h"
#include "schedules/schedule_chart_view.h"

namespace quill {

EditResult RunPager(Context& ctx, int firstPage, const PagerHooks& hooks) {
  int page = firstPage;
  while (true) {
    // Without drawEachPass the first page is not drawn here, so the caller has to show it before
    // the loop starts.
    if (hooks.drawEachPass) {
      hooks.showPage(page);
    }
    const Key key = hooks.readKey ? hooks.readKey(page) : ctx.screen.GetKey();
    if (!key.extended && key.code == chr::Esc) {
      EditResult end;
      end.key = key;
      return end;
    }
    if (key.extended && (key.code == scan::PgUp || key.code == scan::PgDn)) {
      page = key.code == scan::PgUp ? hooks.previousPage(page) : hooks.nextPage(page);
      if (!hooks.drawEachPass) {
        hooks.showPage(page);
      }
      continue;
    }
    if (key.extended && key.code == scan::F1) {
      // Esc at the prompt or while printing returns to the same page.
      PrintWhenReady(ctx, " Print Schedule ", ctx.ws.colors.PopupBackground, hooks.print);
      continue;
    }
    bool added = false;
    for (const auto& [addedKey, action] : hooks.addedKeys) {
      if (key == addedKey) {
        action();
        added = true;
        break;
      }
    }
    if (!added && hooks.otherKey) {
      hooks.otherKey(key, page);
    }
  }
}

std::pair<Key, std::function<void()>> ChartKey(Context& ctx) {
  // The action keeps a reference to ctx, which must outlive the hooks.
  return {Key{scan::F2, true}, [&ctx] { RunScheduleChart(ctx); }};
}

}  // namespace quill
