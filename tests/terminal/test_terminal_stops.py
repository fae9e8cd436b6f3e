"""SIGTTIN and SIGTTOU sent from outside stop quill as Ctrl-Z does: the terminal is given back
first (the normal screen, the cursor, the shell's modes), so the shell's prompt is not drawn over
the program's screen and a job killed while stopped leaves a working terminal; `fg` takes the
terminal back and paints the screen again.

quill runs as a job of an interactive sh, as in test_signals."""

import os
import signal
import sys

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402
from test_signals import Job  # noqa: E402
from test_job_control import expect_exit, wait_state  # noqa: E402

STOP_SIGNALS = [signal.SIGTTIN, signal.SIGTTOU]


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("stops") as server:
        resumed = {number: Job(server, quill, f"fg{int(number)}") for number in STOP_SIGNALS}
        killed = {number: Job(server, quill, f"kill{int(number)}") for number in STOP_SIGNALS}

        def stop_then_fg(number, job):
            def check():
                job.start()
                before = job.pane.capture()
                os.kill(job.pid, number)
                wait_state(job.pid, True, "quill to stop")
                expect_exit(job, str(128 + number))  # the terminal is the shell's, as it was
                job.pane.type("fg")
                job.pane.send("Enter")
                job.pane.wait_main_screen()
                assert job.pane.alternate_on(), "the alternate screen is taken again"
                screen = job.pane.wait_for(lambda s: s == before, "the main screen as it was")
                screen, _ = job.pane.press("Down")
                assert tp.highlighted_items(screen) == [2], screen.dump()
                job.pane.send("Escape")
                expect_exit(job, "0")
            check.__name__ = f"signal_{int(number)}_gives_the_terminal_back_until_fg"
            return check

        def stop_then_kill(number, job):
            def check():
                job.start()
                os.kill(job.pid, number)
                wait_state(job.pid, True, "quill to stop")
                expect_exit(job, str(128 + number))
                os.kill(job.pid, signal.SIGKILL)
                tp.wait_until(lambda: tp.process_state(job.pid) in (None, "Z"), "quill to end",
                              tp.KEY_SECONDS)
                # The shell still reads command lines on a terminal that echoes and ends lines.
                job.assert_terminal_restored()
            check.__name__ = f"signal_{int(number)}_then_kill_leaves_a_working_terminal"
            return check

        tp.run_checks([stop_then_fg(number, job) for number, job in resumed.items()]
                      + [stop_then_kill(number, job) for number, job in killed.items()])


if __name__ == "__main__":
    main()
