"""Printouts from item 8's schedule screen to targets that a person at a real terminal might
name: the terminal itself (the report lands on the screen, which is then painted again), a FIFO
whose reader never reads (Esc ends the printout at once), a file that cannot be opened (the
prompt says why) and a command that runs on after its printout failed (reaped when it ends)."""

import fcntl
import os
import shlex
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402

PROMPT_ROW = 15


def schedule_screen(pane):
    """From the main screen to item 8's schedule: Down to the item, Enter, Esc past its window."""
    pane.wait_main_screen()
    pane.wait_stable()
    for _ in range(7):
        pane.press("Down")
    pane.press("Enter")
    screen, _ = pane.press("Escape")
    assert "Amortization Schedule" in screen.row(1), screen.dump()
    return screen


def start(server, printer):
    env = tp.program_environment(QUILL_PRINTER=printer)
    return server.pane(f"{env} {shlex.quote(tp.quill_path())}", 80, 25)


def main():
    with tp.TmuxServer("printer") as server:

        def printout_to_the_terminal_is_painted_over():
            for printer in ("/dev/tty", "|cat >/dev/tty"):
                pane = start(server, printer)
                before = schedule_screen(pane)
                pane.press("F1")
                pane.send("x")
                screen = pane.wait_for(lambda s: s == before,
                                       f"the schedule screen painted again after {printer}")
                assert screen.row(1) == before.row(1)

        def esc_ends_a_printout_that_the_fifo_does_not_take():
            fifo = os.path.join(server.dir, "fifo")
            os.mkfifo(fifo)
            reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            try:
                fcntl.fcntl(reader, fcntl.F_SETPIPE_SZ, 4096)  # far less than the printout
                pane = start(server, fifo)
                before = schedule_screen(pane)
                pane.press("F1")
                pane.send("x")
                pane.wait_for(lambda s: "Printing" in s.row(PROMPT_ROW - 1),
                              "the printing window")
                pane.wait_stable()
                pane.send("Escape")
                pane.wait_for(lambda s: s == before, "the schedule screen after Esc")
                # The screen goes on: PgDn shows the next twelve payments.
                screen, _ = pane.press("PageDown")
                assert screen.row(11).startswith("    13"), screen.dump()
            finally:
                os.close(reader)

        def prompt_says_why_the_printer_is_not_ready():
            pane = start(server, "/nonexistent/x.prn")
            before = schedule_screen(pane)
            pane.press("F1")
            screen, _ = pane.press("x", allow_bell=True)
            want = " Cannot open /nonexistent/x.prn: No such file or directory"
            assert screen.row(PROMPT_ROW)[9:9 + len(want)] == want, screen.dump()
            # The prompt still waits: Esc gives up and the schedule is back.
            pane.send("Escape")
            pane.wait_for(lambda s: s == before, "the schedule screen after Esc")

        def a_printer_command_left_running_is_reaped_when_it_ends():
            # The command closes the pipe at once and runs on: the printout fails and says why,
            # and the shell, which nothing waits for any more, is reaped as soon as it ends, with
            # no key pressed and no next printout, instead of staying a zombie.
            pane = start(server, "|exec 0<&-; sleep 1")
            schedule_screen(pane)
            pane.press("F1")
            pane.send("x")
            screen = pane.wait_for(
                lambda s: "printer command did not read the report" in s.row(PROMPT_ROW),
                "the reason in the prompt's line")
            quill = next(pid for pid, name in tp.descendants(pane.pid()) if name == "quill")
            tp.wait_until(lambda: not tp.descendants(quill), "the printer shell reaped",
                          tp.STARTUP_SECONDS)
            assert tp.process_state(quill) in ("S", "R"), tp.process_state(quill)
            assert pane.capture() == screen, pane.capture().dump()

        tp.run_checks([printout_to_the_terminal_is_painted_over,
                       esc_ends_a_printout_that_the_fifo_does_not_take,
                       prompt_says_why_the_printer_is_not_ready,
                       a_printer_command_left_running_is_reaped_when_it_ends])


if __name__ == "__main__":
    main()
