"""Keys and signals in a real terminal, sent the way a user or another process sends them: F11,
F12 and Alt with a letter reach the program as the PC keyboard's extended keys; Ctrl-\\ ends it as Ctrl-C does (131); every signal whose default
action ends a process gives the terminal back first and ends with 128 + the signal; `bg` after
Ctrl-Z, and stops and continues sent from outside, leave the terminal to the shell until `fg`;
keys typed while the terminal is too small to show the screen do nothing.

quill runs as a job of an interactive sh, as in test_signals, with its default signal
dispositions: the keys reach it through tmux's pseudo-terminal, the other signals through
kill(2). Core dumps are off (`ulimit -c 0`): SIGTRAP's default action dumps core."""

import os
import signal
import sys
import time

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402
from test_signals import Job  # noqa: E402

NO_CORE = "ulimit -c 0; "

# Signals whose default action ends the process; each is sent from outside to a quill on its
# main screen.
ENDING_SIGNALS = [signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM,
                  signal.SIGPROF, signal.SIGIO, signal.SIGPWR, signal.SIGSTKFLT, signal.SIGTRAP,
                  signal.SIGQUIT, signal.SIGRTMIN, signal.SIGRTMIN + 5, signal.SIGRTMAX]


def wait_given_back(job):
    """Waits until quill has given the terminal back: the alternate screen left and the terminal
    in line mode again (both are the last steps of giving it back)."""
    tp.wait_until(lambda: not job.pane.alternate_on() and job.pane.in_line_mode(),
                  "quill to give the terminal back", tp.KEY_SECONDS)


def open_item_4(pane):
    for _ in range(3):
        pane.press("Down")
    window, _ = pane.press("Enter")  # the payment window, editing its first field
    assert not tp.is_main_text(window), window.dump()
    return window


def expect_exit(job, code):
    """The terminal is given back and the shell saw `code` as quill's exit status."""
    seen = job.assert_terminal_restored()
    assert seen == code, f"exit code {seen}, not {code}"


def wait_notice(pane):
    pane.wait_for(lambda s: any(r.strip().startswith("QUILL needs") for r in s.rows),
                  "the too-small notice")


def wait_state(pid, wanted, what):
    tp.wait_until(lambda: (tp.process_state(pid) == "T") == wanted, what, tp.KEY_SECONDS)


def write_blocked(pid):
    """Whether `pid` sleeps in a write to a full pseudo-terminal (the kernel's wait there)."""
    try:
        with open(f"/proc/{pid}/wchan") as f:
            return f.read().strip() in ("wait_woken", "n_tty_write", "tty_write")
    except OSError:
        return False


def main():
    quill = tp.quill_path()
    with tp.TmuxServer("jobs") as server:
        quit_menu = Job(server, quill, "quitmenu", NO_CORE)
        quit_field = Job(server, quill, "quitfield", NO_CORE)
        background = Job(server, quill, "bg", NO_CORE)
        outside = Job(server, quill, "outside", NO_CORE)
        cut = Job(server, quill, "cut", NO_CORE)
        small = Job(server, quill, "small", NO_CORE)
        keys = Job(server, quill, "keys", NO_CORE)
        ending = [(number, Job(server, quill, f"sig{int(number)}", NO_CORE))
                  for number in ENDING_SIGNALS]

        def ctrl_backslash_on_the_menu_exits_131():
            quit_menu.start()
            quit_menu.pane.send("C-\\")
            expect_exit(quit_menu, "131")
            assert tp.process_state(quit_menu.pid) in (None, "Z"), "quill has ended"

        def ctrl_backslash_in_a_field_exits_131():
            quit_field.start()
            open_item_4(quit_field.pane)
            quit_field.pane.send("C-\\")
            expect_exit(quit_field, "131")

        def back_on_the_menu(job):
            """`fg` brings the main screen back, keys work, and Esc ends quill normally."""
            pane = job.pane
            pane.type("fg")
            pane.send("Enter")
            pane.wait_main_screen()
            assert pane.alternate_on(), "the alternate screen is taken again"
            screen, _ = pane.press("Down")
            assert tp.highlighted_items(screen) == [2], screen.dump()
            pane.send("Escape")
            expect_exit(job, "0")

        def bg_after_ctrl_z_leaves_the_terminal_to_the_shell():
            background.start()
            pane = background.pane
            pane.send("C-z")
            wait_state(background.pid, True, "quill to stop")
            expect_exit(background, "148")
            pane.type("bg")
            pane.send("Enter")
            wait_state(background.pid, False, "quill to run in the background")
            time.sleep(0.5)  # time enough to paint over the shell, were it to take the terminal
            assert not pane.alternate_on(), "the alternate screen stays off:\n" + \
                pane.capture().dump()
            # The shell reads a command line: echo, line ends and Enter are the terminal's again.
            expect_exit(background, "0")  # the status of `bg`
            assert tp.process_state(background.pid) in ("S", "R"), \
                "quill waits in the background without reading the terminal"
            back_on_the_menu(background)

        def three_hundred_stops_and_continues_from_outside():
            outside.start()
            shell_group = os.getpgid(tp.parent(outside.pid))  # the interactive sh
            for round_number in range(300):
                # SIGSTOP cannot be caught; SIGTSTP is the one Ctrl-Z sends.
                stop = signal.SIGSTOP if round_number % 2 == 0 else signal.SIGTSTP
                os.kill(outside.pid, stop)
                wait_state(outside.pid, True, f"stop {round_number + 1}")
                # The shell takes the terminal once it has seen the stop. A continue sent before
                # that finds quill still in the foreground (the shell never learns of the stop),
                # and quill rightly takes the terminal again.
                tp.wait_until(lambda: tp.terminal_foreground(outside.pid) == shell_group,
                              f"the shell to take the terminal after stop {round_number + 1}",
                              tp.KEY_SECONDS)
                os.kill(outside.pid, signal.SIGCONT)
                wait_state(outside.pid, False, f"continue {round_number + 1}")
            time.sleep(0.5)
            assert not outside.pane.alternate_on(), outside.pane.capture().dump()
            wait_given_back(outside)
            # The shell's notices of the SIGSTOPs went to the program's screen (a SIGSTOP cannot
            # be caught, so the terminal was still the program's); an empty line shows a prompt.
            outside.pane.send("Enter")
            outside.assert_terminal_restored()
            back_on_the_menu(outside)

        def a_frame_cut_by_a_stop_is_not_finished_over_the_shell():
            cut.start()
            # tmux stops reading the pane: repaints (one per resize) fill the pseudo-terminal
            # until quill's write of a frame blocks.
            tmux_pid = int(server.tmux("display-message", "-p", "#{pid}").strip())
            os.kill(tmux_pid, signal.SIGSTOP)
            try:
                def blocked_in_a_write():
                    os.kill(cut.pid, signal.SIGWINCH)
                    return write_blocked(cut.pid)
                tp.wait_until(blocked_in_a_write, "a blocked write of a frame", tp.KEY_SECONDS)
                os.kill(cut.pid, signal.SIGSTOP)
                wait_state(cut.pid, True, "quill to stop")
                shell_group = os.getpgid(tp.parent(cut.pid))
                tp.wait_until(lambda: tp.terminal_foreground(cut.pid) == shell_group,
                              "the shell to take the terminal", tp.KEY_SECONDS)
                os.kill(cut.pid, signal.SIGCONT)
            finally:
                os.kill(tmux_pid, signal.SIGCONT)
            # Continued in the background, quill gives the terminal back and writes no more of
            # the frame: the shell's screen holds nothing of quill's. An Enter typed before the
            # terminal is the shell's again would reach it in raw mode, as a carriage return.
            wait_given_back(cut)
            cut.pane.send("Enter")
            cut.assert_terminal_restored()
            screen = cut.pane.capture()
            assert not any(mark in row for row in screen.rows for mark in ("│", "─", "Exit")), \
                screen.dump()
            back_on_the_menu(cut)

        def keys_typed_while_too_small_do_nothing():
            small.start()
            pane = small.pane
            window = open_item_4(pane)
            pane.resize(60, 20)
            wait_notice(pane)
            pane.type("7")
            pane.send("Enter")
            pane.send("Escape")
            time.sleep(0.5)
            pane.resize(80, 25)
            pane.wait_for(lambda s: s == window, "the window as it was before the resize")
            assert tp.process_state(small.pid) not in (None, "Z")
            # Ctrl-C still ends the program while the notice is shown.
            pane.resize(70, 20)
            wait_notice(pane)
            pane.send("C-c")
            expect_exit(small, "130")

        def f11_f12_and_alt_letters_reach_the_program():
            keys.start()
            pane = keys.pane
            # Any key closes the help window of the menu, an extended one included.
            for key in ("F11", "F12", "M-x", "M-Q"):
                help_window, _ = pane.press("F1")
                assert not tp.is_main_text(help_window), f"F1 shows the help ({key})"
                screen, _ = pane.press(key)
                assert tp.is_main_text(screen) and tp.highlighted_items(screen) == [1], \
                    f"{key} closes the help window:\n{screen.dump()}"
            # In a field, an extended key that is not a field key rings the bell and does
            # nothing else.
            window = open_item_4(pane)
            for key in ("F11", "F12", "M-x"):
                screen, rang = pane.press(key, allow_bell=True)
                assert rang and screen == window, f"{key} in a field:\n{screen.dump()}"

        def ending_signal(number, job):
            def check():
                job.start()
                os.kill(job.pid, number)
                expect_exit(job, str(128 + number))
            check.__name__ = f"signal_{int(number)}_restores_and_exits_{128 + int(number)}"
            return check

        tp.run_checks([ctrl_backslash_on_the_menu_exits_131, ctrl_backslash_in_a_field_exits_131,
                       bg_after_ctrl_z_leaves_the_terminal_to_the_shell,
                       three_hundred_stops_and_continues_from_outside,
                       a_frame_cut_by_a_stop_is_not_finished_over_the_shell,
                       keys_typed_while_too_small_do_nothing,
                       f11_f12_and_alt_letters_reach_the_program]
                      + [ending_signal(number, job) for number, job in ending])


if __name__ == "__main__":
    main()
