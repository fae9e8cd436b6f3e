"""The screen on terminals of other sizes: 80 x 24 shows rows 1 to 24; a smaller terminal shows
one centred notice until it grows; a larger one shows the 80 x 25 screen centred."""

import os
import shlex
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402

NOTICE = "QUILL needs a terminal of at least 80 x 24 (this one is {} x {})"


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("sizes") as server:
        env = tp.program_environment(QUILL_PRINTER=os.path.join(server.dir, "printer.out"))
        pane = server.pane(f"{env} {shlex.quote(quill)}", 80, 24)

        def eighty_by_twenty_four_shows_rows_1_to_24():
            screen = pane.wait_main_screen(last_row=24)
            assert screen.height == 24
            for r in range(1, 25):
                assert screen.row(r) == tp.MAIN_SCREEN[r - 1], f"row {r}: {screen.row(r)!r}"
            assert screen.row(24).startswith("│ ← ↑ ↓ →"), "the key bar is the last row"
            assert tp.highlighted_items(screen) == [1]

        def smaller_shows_the_notice():
            for width, height in ((70, 20), (80, 23), (79, 24)):
                pane.resize(width, height)
                text = NOTICE.format(width, height)
                screen = pane.wait_for(lambda s: any(r.strip() == text for r in s.rows),
                                       f"the notice at {width} x {height}")
                rows = [r for r in range(1, height + 1) if screen.row(r).strip()]
                assert len(rows) == 1, f"only the notice is shown:\n{screen.dump()}"
                row = rows[0]
                assert abs(row - (height + 1) / 2) <= 1, f"notice on row {row} of {height}"
                left = len(screen.row(row)) - len(screen.row(row).lstrip())
                assert left in ((width - len(text)) // 2, (width - len(text) + 1) // 2), \
                    f"notice starts at column {left + 1}: {screen.row(row)!r}"

        def larger_shows_the_screen_centred():
            pane.resize(100, 30)
            top, left = 2, 10  # (30 - 25) // 2 rows and (100 - 80) // 2 columns around it

            def centred(s):
                return all(s.row(top + r)[left:left + 80] == tp.MAIN_SCREEN[r - 1]
                           for r in range(1, 26))
            screen = pane.wait_for(centred, "the main screen centred on 100 x 30")
            for r in range(1, 31):
                outside = screen.row(r) if not top < r <= top + 25 else \
                    screen.row(r)[:left] + screen.row(r)[left + 80:]
                assert outside.strip() == "", f"row {r} outside the screen: {screen.row(r)!r}"
            assert tp.highlighted_items(screen, left, top) == [1]

        def keys_work_after_the_resizes():
            screen, _ = pane.press("Down")
            assert tp.highlighted_items(screen, 10, 2) == [2]
            pane.resize(80, 25)
            screen = pane.wait_main_screen()
            assert tp.highlighted_items(screen) == [2]

        tp.run_checks([eighty_by_twenty_four_shows_rows_1_to_24, smaller_shows_the_notice,
                       larger_shows_the_screen_centred, keys_work_after_the_resizes])


if __name__ == "__main__":
    main()
