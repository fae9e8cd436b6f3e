"""The built quill in an 80 x 25 tmux pane: the main screen, its colours, moving the highlight,
and Esc ending the program with the terminal given back and the version line on it."""

import os
import shlex
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("main-screen") as server:
        exit_file = os.path.join(server.dir, "exit-code")
        script = f"{shlex.quote(quill)}; echo \"$?\" > {shlex.quote(exit_file)}; read line"
        env = tp.program_environment(QUILL_PRINTER=os.path.join(server.dir, "printer.out"))
        pane = server.pane(f"{env} sh -c {shlex.quote(script)}", 80, 25)

        def main_screen_appears():
            screen = pane.wait_main_screen()
            for r in range(1, 26):
                assert screen.row(r) == tp.MAIN_SCREEN[r - 1], f"row {r}: {screen.row(r)!r}"
            assert pane.alternate_on(), "the program runs on the alternate screen"
            assert not pane.cursor_visible(), "the cursor is hidden on the menu"

        def colours_of_the_main_screen():
            screen = pane.wait_stable()
            assert tp.highlighted_items(screen) == [1], tp.highlighted_items(screen)
            for column, row in tp.caption_cells(1):
                cell = screen.cell(column, row)
                assert (cell.fg, cell.bg) == (0, 7), f"item 1 at column {column}: {cell}"
            for item in range(2, 17):
                for column, row in tp.caption_cells(item):
                    cell = screen.cell(column, row)
                    assert (cell.fg, cell.bg) == (7, 0), f"item {item}, column {column}: {cell}"
            # Heading yellow, boxes light cyan, version and key names light red, all on black.
            for column, row, fg, what in ((36, 1, 14, "the maker's name"),
                                          (1, 5, 11, "the top box's corner"),
                                          (24, 5, 14, "the first section caption"),
                                          (40, 3, 12, "the version number"),
                                          (3, 24, 12, "the left arrow of the key bar"),
                                          (12, 24, 7, "'= Select Item'"),
                                          (27, 24, 12, "'Enter'")):
                cell = screen.cell(column, row)
                assert (cell.fg, cell.bg) == (fg, 0), f"{what} at ({column}, {row}): {cell}"
            # The terminal's cursor follows the highlighted item (row 7 is y = 6).
            assert pane.display("#{cursor_y}") == "6", pane.display("#{cursor_x},#{cursor_y}")

        def down_moves_the_highlight():
            screen, _ = pane.press("Down")
            assert tp.highlighted_items(screen) == [2], tp.highlighted_items(screen)
            for column, row in tp.caption_cells(1):
                cell = screen.cell(column, row)
                assert (cell.fg, cell.bg) == (7, 0), f"item 1 back to normal at {column}: {cell}"
            assert tp.is_main_text(screen), "only colours change:\n" + screen.dump()
            assert pane.display("#{cursor_y}") == "7", pane.display("#{cursor_x},#{cursor_y}")

        def esc_ends_with_the_version_line():
            pane.send("Escape")
            tp.wait_until(lambda: os.path.exists(exit_file) and os.path.getsize(exit_file) > 0,
                          "the program to end", tp.KEY_SECONDS)
            with open(exit_file) as f:
                code = f.read().strip()
            assert code == "0", f"exit code {code}"
            screen = pane.wait_for(lambda s: s.row(1).rstrip() == tp.VERSION_LINE,
                                   "the version line on the normal screen")
            assert not pane.alternate_on(), "the alternate screen is left"
            assert pane.cursor_visible(), "the cursor is shown again"
            assert screen.row(1) == tp.VERSION_LINE.ljust(80), repr(screen.row(1))
            for r in range(2, 26):
                assert screen.row(r).strip() == "", f"row {r}: {screen.row(r)!r}"
            for column in range(1, len(tp.VERSION_LINE) + 1):
                cell = screen.cell(column, 1)
                assert cell.style() == (None, None, False, False, False), \
                    f"the version line is in the terminal's own colours: {cell}"

        tp.run_checks([main_screen_appears, colours_of_the_main_screen, down_moves_the_highlight,
                       esc_ends_with_the_version_line])


if __name__ == "__main__":
    main()
