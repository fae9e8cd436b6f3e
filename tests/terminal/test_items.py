"""Every menu item, opened from the menu and left again, gives back the main screen intact: the
same text and colours in every cell, with only the highlight moved to the item that ran. Help
(F1, then any key) does the same for every item."""

import os
import shlex
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402

# Items the menu may refuse with the bell, depending on what ran before (an adjustable-rate
# schedule refuses 12, 14 and 15; a bi-weekly one leaves 14 refused).
MAY_BE_REFUSED = {12, 14, 15}
# No item needs more Esc presses than this to get back to the menu.
MAX_ESCAPES = 6


def expected_menu(baseline, item):
    """The cells of the main screen `baseline` (item 1 highlighted) with the highlight on `item`
    instead: same characters, the two captions' colours swapped."""
    expected = [list(row) for row in baseline.cells]
    if item != 1:
        first, other = tp.caption_cells(1), tp.caption_cells(item)
        for (c1, r1), (c2, r2) in zip(first, other):
            highlight, normal = baseline.cell(c1, r1).style(), baseline.cell(c2, r2).style()
            expected[r1 - 1][c1 - 1] = tp.Cell(baseline.cell(c1, r1).ch, normal)
            expected[r2 - 1][c2 - 1] = tp.Cell(baseline.cell(c2, r2).ch, highlight)
    return expected


def differences(screen, expected):
    found = []
    for r, row in enumerate(expected, start=1):
        for c, cell in enumerate(row, start=1):
            if screen.cell(c, r) != cell:
                found.append(f"({c}, {r}): {screen.cell(c, r)} instead of {cell}")
    return found


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("items") as server:
        env = tp.program_environment(QUILL_PRINTER=os.path.join(server.dir, "printer.out"))
        pane = server.pane(f"{env} {shlex.quote(quill)}", 80, 25)
        state = {}

        def main_screen_first():
            pane.wait_main_screen()
            state["baseline"] = pane.wait_stable()
            assert tp.highlighted_items(state["baseline"]) == [1]

        def assert_menu_intact(screen, item, after):
            wrong = differences(screen, expected_menu(state["baseline"], item))
            assert not wrong, (f"after {after} on item {item} the main screen differs in "
                               f"{len(wrong)} cells, first {wrong[:3]}:\n{screen.dump()}")

        def help_then_item(item):
            def check():
                # Start from the menu with the highlight on this item, whatever the item before
                # left behind.
                menu = pane.wait_stable()
                assert tp.is_main_text(menu), "the menu is not on the screen:\n" + menu.dump()
                for _ in range(16):
                    if tp.highlighted_items(menu) == [item]:
                        break
                    menu, _ = pane.press("Down")
                assert tp.highlighted_items(menu) == [item], tp.highlighted_items(menu)
                # Help: F1 opens a window, any key (here an arrow, which must not move the
                # highlight) closes it.
                screen, _ = pane.press("F1")
                assert not tp.is_main_text(screen), f"F1 on item {item} shows help"
                screen, _ = pane.press("Right")
                assert_menu_intact(screen, item, "help")
                # The item itself.
                screen, refused = pane.press("Enter", allow_bell=True)
                if refused:
                    assert item in MAY_BE_REFUSED, f"item {item} refused with the bell"
                    assert screen == menu, "a refused item changes nothing"
                    print(f"     item {item}: refused with the bell")
                else:
                    assert not tp.is_main_text(screen), f"Enter on item {item} opens it"
                    for escapes in range(1, MAX_ESCAPES + 1):
                        screen, _ = pane.press("Escape")
                        if tp.is_main_text(screen):
                            print(f"     item {item}: opened, closed by {escapes} Esc")
                            break
                    else:
                        raise AssertionError(f"item {item} still open after {MAX_ESCAPES} Esc:\n"
                                             + screen.dump())
                assert_menu_intact(screen, item, "Enter and Esc")
            check.__name__ = f"item_{item}"
            return check

        tp.run_checks([main_screen_first] + [help_then_item(item) for item in range(1, 17)])


if __name__ == "__main__":
    main()
