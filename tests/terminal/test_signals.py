"""Signals and resizes while quill runs in a real terminal: SIGTERM, SIGINT (Ctrl-C) and SIGHUP end
it with 128 + the signal and give the terminal back; a terminal that goes away ends it; Ctrl-Z in
a schedule screen hands the terminal to the shell and `fg` brings the screen back; a resize below
80 x 24 inside a window and back leaves the window as it was.

quill runs as the only process of a job of an interactive sh (dash: it has no line editor of its
own, so a command line only works when quill has put the terminal's own modes back), and the
shell reports its exit code. Every pane is started at once, so that their title screens pass
together."""

import os
import re
import shlex
import signal
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402

PROMPT = "qsh$"


class Job:
    """quill started from an interactive shell in its own pane (after `prefix`, a command line
    of the shell's own that comes first)."""

    def __init__(self, server, quill, name, prefix=""):
        self.name = name
        env = tp.program_environment(PS1=PROMPT + " ",
                                     QUILL_PRINTER=os.path.join(server.dir, "printer.out"))
        self.pane = server.pane(f"{env} sh -i", 80, 25)
        self.lines = 0
        self.wait_prompt()
        self.pane.type(prefix + shlex.quote(quill))
        self.pane.send("Enter")
        self.pid = None

    def wait_prompt(self):
        def at_prompt(screen):
            rows = [r.rstrip() for r in screen.rows if r.strip()]
            return bool(rows) and rows[-1] == PROMPT
        return self.pane.wait_for(at_prompt, "the shell's prompt")

    def start(self):
        self.pane.wait_main_screen()

        def found():
            pids = [p for p, name in tp.descendants(self.pane.pid()) if name == "quill"]
            if pids:
                self.pid = pids[0]
            return bool(pids)
        tp.wait_until(found, "the quill process", tp.KEY_SECONDS)

    def assert_terminal_restored(self):
        """Checks that the normal screen and the cursor are back and that the shell takes a
        command line (the terminal echoes, ends lines and turns Enter into a line feed again);
        returns the status the shell got for quill ($?)."""
        tp.wait_until(lambda: not self.pane.alternate_on(), "the alternate screen to be left",
                      tp.KEY_SECONDS)
        assert self.pane.cursor_visible(), "the cursor is shown"
        self.wait_prompt()
        self.lines += 1
        tag = f"{self.name}{self.lines}-code-"
        self.pane.type(f"echo {tag}$?")
        self.pane.send("Enter")
        pattern = re.compile(re.escape(tag) + r"(\d+)")
        screen = self.pane.wait_for(lambda s: any(pattern.fullmatch(r.rstrip()) for r in s.rows),
                                    "the shell to run a command line")
        self.wait_prompt()
        return next(m.group(1) for m in map(pattern.fullmatch, (r.rstrip() for r in screen.rows))
                    if m)


def closing_pane(server, quill, ignore_hangup):
    prefix = "trap '' HUP; " if ignore_hangup else ""
    env = tp.program_environment(QUILL_PRINTER=os.path.join(server.dir, "printer.out"))
    return server.pane(f"{prefix}exec {env} {shlex.quote(quill)}", 80, 25)


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("signals") as server:
        stop = Job(server, quill, "stop")
        interrupt = Job(server, quill, "interrupt")
        hangup = Job(server, quill, "hangup")
        closed = closing_pane(server, quill, ignore_hangup=False)
        closed_ignoring = closing_pane(server, quill, ignore_hangup=True)

        def resize_inside_a_window_and_back():
            stop.start()
            pane = stop.pane
            for _ in range(3):
                pane.press("Down")
            window, _ = pane.press("Enter")  # item 4, the payment window
            assert not tp.is_main_text(window), "Enter opens item 4's window"
            pane.resize(70, 20)
            pane.wait_for(lambda s: any(r.strip().startswith("QUILL needs") for r in s.rows),
                          "the too-small notice")
            pane.resize(80, 25)
            pane.wait_for(lambda s: s == window, "the window exactly as before the resize")
            screen, _ = pane.press("Escape")
            assert tp.is_main_text(screen) and tp.highlighted_items(screen) == [4], \
                screen.dump()

        def ctrl_z_and_fg_in_a_schedule():
            pane = stop.pane
            for _ in range(4):
                pane.press("Down")
            payment, _ = pane.press("Enter")  # item 8: the payment window first
            schedule, _ = pane.press("Escape")  # then the schedule itself
            assert not tp.is_main_text(schedule) and schedule != payment, schedule.dump()
            cursor_before = pane.cursor_visible()
            pane.send("C-z")
            tp.wait_until(lambda: tp.process_state(stop.pid) == "T", "quill to stop",
                          tp.KEY_SECONDS)
            assert stop.assert_terminal_restored() == "148", "the shell saw a stop by SIGTSTP"
            assert any("Stopped" in r for r in pane.capture().rows), pane.last.dump()
            assert tp.process_state(stop.pid) == "T", "still stopped"
            pane.type("fg")
            pane.send("Enter")
            pane.wait_for(lambda s: s == schedule, "the schedule repainted after fg")
            assert pane.alternate_on(), "the alternate screen is taken again"
            assert pane.cursor_visible() == cursor_before, "the cursor as it was"
            screen, _ = pane.press("Escape")
            assert tp.is_main_text(screen) and tp.highlighted_items(screen) == [8], \
                screen.dump()

        def sigterm_exits_143():
            os.kill(stop.pid, signal.SIGTERM)
            code = stop.assert_terminal_restored()
            assert code == "143", f"exit code {code}"

        def ctrl_c_exits_130():
            interrupt.start()
            interrupt.pane.send("C-c")
            code = interrupt.assert_terminal_restored()
            assert code == "130", f"exit code {code}"

        def sighup_exits_129():
            hangup.start()
            os.kill(hangup.pid, signal.SIGHUP)
            code = hangup.assert_terminal_restored()
            assert code == "129", f"exit code {code}"

        def ctrl_z_without_job_control_carries_on():
            # quill is the pane's first process: its process group has no shell to stop for, so
            # the stop is discarded and the program goes on with its screen.
            menu = closed.wait_main_screen()
            pid = closed.pid()
            closed.send("C-z")
            screen, _ = closed.press("Down")
            assert tp.process_state(pid) != "T", "not stopped"
            assert closed.alternate_on() and not closed.cursor_visible()
            assert tp.is_main_text(screen) and tp.highlighted_items(screen) == [2], \
                f"before:\n{menu.dump()}\nafter:\n{screen.dump()}"

        def terminal_gone(pane, what):
            def check():
                pane.wait_main_screen()
                pid = pane.pid()
                assert tp.process_state(pid) not in (None, "Z"), "quill runs"
                server.tmux("kill-window", "-t", pane.target)
                # The program must end, not spin on a terminal that is gone.
                tp.wait_until(lambda: tp.process_state(pid) in (None, "Z"),
                              f"quill to end after {what}", 2.0)
            check.__name__ = f"terminal_closed_{what.replace(' ', '_')}"
            return check

        tp.run_checks([resize_inside_a_window_and_back, ctrl_z_and_fg_in_a_schedule,
                       sigterm_exits_143, ctrl_c_exits_130, sighup_exits_129,
                       ctrl_z_without_job_control_carries_on,
                       terminal_gone(closed, "hangup"),
                       terminal_gone(closed_ignoring, "hangup ignored")])


if __name__ == "__main__":
    main()
