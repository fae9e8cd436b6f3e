"""The built quill in an 80 x 25 tmux pane: the title screen and keys typed while it shows, the
main screen and its colours, moving the highlight, Esc ending the program with the terminal
given back and the version line on it; and the same screen in a non-UTF-8 locale, without colour
(NO_COLOR) and in 24-bit colour (COLORTERM=truecolor)."""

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
        # Started together, so that their title screens pass at the same time.
        typed_ahead = server.pane(f"{env} {shlex.quote(quill)}", 80, 25)
        variants = {
            name: server.pane(f"{tp.program_environment(**settings)} {shlex.quote(quill)}", 80, 25)
            for name, settings in (("ascii", {"LANG": "C"}), ("mono", {"NO_COLOR": "1"}),
                                   ("truecolor", {"COLORTERM": "truecolor"}))}

        def title_screen_and_keys_typed_meanwhile():
            screen = typed_ahead.wait_for(lambda s: any("▒" in r for r in s.rows),
                                          "the title screen")
            typed_ahead.send("Down", "Down")
            for r in range(1, 26):
                for c in range(1, 81):
                    cell = screen.cell(c, r)
                    assert cell.ch in " ▒█▄▀", f"title character {cell.ch!r} at ({c}, {r})"
                    if cell.ch != " ":
                        assert r <= 16 and cell.fg == 10, f"title cell ({c}, {r}): {cell}"
            # The two Down keys reach the menu once it starts: item 3 is highlighted.
            typed_ahead.wait_for(lambda s: tp.is_main_text(s) and tp.highlighted_items(s) == [3],
                                 "the main screen with item 3 highlighted", tp.STARTUP_SECONDS)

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

        def ascii_without_a_utf8_locale():
            ascii_screen = [r.translate(str.maketrans("┌┐└┘─│←↑↓→", "++++-|<^v>"))
                            for r in tp.MAIN_SCREEN]
            screen = variants["ascii"].wait_main_screen(rows=ascii_screen)
            for r in range(1, 26):
                assert screen.row(r).isascii(), f"row {r}: {screen.row(r)!r}"
            assert tp.highlighted_items(screen) == [1]

        def monochrome_with_no_color():
            screen = variants["mono"].wait_main_screen()
            for r in range(1, 26):
                for c in range(1, 81):
                    cell = screen.cell(c, r)
                    assert (cell.fg, cell.bg) == (None, None), f"colour at ({c}, {r}): {cell}"
                    highlighted = (c, r) in tp.caption_cells(1)
                    assert cell.reverse == highlighted, f"reverse video at ({c}, {r}): {cell}"
            # Bright colours are bold: the yellow heading; light grey captions are not.
            assert screen.cell(36, 1).bold and not screen.cell(4, 8).bold

        def truecolor_uses_the_vga_palette():
            screen = variants["truecolor"].wait_main_screen()
            for column, row, fg, bg in ((4, 7, (0, 0, 0), (170, 170, 170)),  # the highlight
                                        (4, 8, (170, 170, 170), (0, 0, 0)),  # a caption
                                        (36, 1, (255, 255, 85), (0, 0, 0)),  # the heading
                                        (1, 5, (85, 255, 255), (0, 0, 0))):  # a box
                cell = screen.cell(column, row)
                assert (cell.fg, cell.bg) == (("rgb",) + fg, ("rgb",) + bg), \
                    f"({column}, {row}): {cell}"

        tp.run_checks([title_screen_and_keys_typed_meanwhile, main_screen_appears,
                       colours_of_the_main_screen, down_moves_the_highlight,
                       esc_ends_with_the_version_line, ascii_without_a_utf8_locale,
                       monochrome_with_no_color, truecolor_uses_the_vga_palette])


if __name__ == "__main__":
    main()
