"""Drives the built quill binary inside tmux panes and reads back what the terminal shows.

Each test starts its own tmux server on a private socket (`tmux -L <unique name>`), so parallel
test runs never share one, and kills it when it ends, also on failure. Screens are read with
`capture-pane -p -e -N`: the text of every cell and the SGR colours tmux reports for it.

Python standard library only. Import from a test with the bytecode cache off, so that nothing is
written into the source tree:

    sys.dont_write_bytecode = True
    import tmux_pane
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import termios
import time
import traceback

# How long a screen must stay unchanged to count as drawn, and how often it is read meanwhile.
QUIET_SECONDS = 0.15
POLL_SECONDS = 0.03
# The title screen stays for 5 seconds before the main screen.
STARTUP_SECONDS = 15.0
# The longest any key may take to show its effect.
KEY_SECONDS = 5.0

VERSION_LINE = "QUILL Version  2.04"

# The environment quill runs in: a 256-colour terminal inside tmux, a UTF-8 locale, the 16
# standard colours (no COLORTERM, no NO_COLOR).
CLEARED_VARIABLES = ("COLORTERM", "NO_COLOR", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "ENV", "TMUX")
TERMINAL_TYPE = "screen-256color"


def quill_path():
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PATH-TO-QUILL")
    path = os.path.abspath(sys.argv[1])
    if not os.access(path, os.X_OK):
        sys.exit(f"{path}: not an executable")
    return path


def program_environment(**extra):
    """The environment for quill (or a shell that starts it), as an `env` command prefix."""
    parts = ["env"]
    for name in CLEARED_VARIABLES:
        parts += ["-u", name]
    settings = {"TERM": TERMINAL_TYPE, "LANG": "C.UTF-8"}
    settings.update(extra)
    parts += [f"{name}={value}" for name, value in settings.items()]
    return " ".join(shlex.quote(p) for p in parts)


# ---------------------------------------------------------------------------------------------
# The main screen as the program draws it: 25 rows of 80 characters.

MENU = [
    (3, 7, " Mortgage Qualifying Analysis"),
    (3, 8, " Estimated Closing Costs"),
    (3, 9, " Loan Comparisons"),
    (3, 15, " Fixed Rate Mortgage Payments"),
    (3, 16, " Number of Payments for Loan"),
    (3, 17, " Balance after Kth Payment"),
    (3, 18, " Loan Amount from Pmt, Int, Term"),
    (3, 19, " Amortization Schedule"),
    (43, 7, " Adjustable Rate Mortgage Payments"),
    (43, 8, " Adjustable Rate Amortization"),
    (43, 9, " Interest Paid in Tax Year"),
    (43, 15, " Accelerated Payment Schedule"),
    (43, 16, " Modify Individual Payments"),
    (43, 17, " Bi-Weekly Schedule"),
    (43, 18, " Increase Fixed Payments"),
    (43, 19, " Pay Extra into Savings for Payoff"),
]
CAPTION_WIDTH = 35

KEY_BAR = ("← ↑ ↓ →" + " = Select Item  " + "Enter" + " = Execute  " + "F1" + " = Help  " + "F2"
           + " = Costs  " + "Esc" + " = Exit")


def _main_screen():
    rows = [[" "] * 80 for _ in range(25)]

    def put(column, row, text):
        for i, ch in enumerate(text):
            rows[row - 1][column - 1 + i] = ch

    def box(left, top, right, bottom):
        put(left, top, "┌" + "─" * (right - left - 1) + "┐")
        for row in range(top + 1, bottom):
            put(left, row, "│")
            put(right, row, "│")
        put(left, bottom, "└" + "─" * (right - left - 1) + "┘")

    box(1, 5, 79, 11)
    box(1, 13, 39, 21)
    box(41, 13, 79, 21)
    box(1, 23, 79, 25)
    put(40 - len("Corvandel") // 2, 1, "Corvandel")
    put(40 - len("Amorzell") // 2, 2, "Amorzell")
    put(37, 3, " 2.04")
    for centre, row, caption in ((40, 5, " Miscellaneous Loan Calculations "),
                                 (20, 13, " Fixed Rate Loan Calculations "),
                                 (60, 13, " Amortization Modifications ")):
        put(centre - len(caption) // 2, row, caption)
    for column, row, caption in MENU:
        put(column, row, caption.ljust(CAPTION_WIDTH))
    put(3, 24, KEY_BAR)
    return ["".join(r) for r in rows]


MAIN_SCREEN = _main_screen()


def caption_cells(item):
    """The (column, row) cells of menu item `item` (1-16), 1-based screen positions."""
    column, row, _ = MENU[item - 1]
    return [(c, row) for c in range(column, column + CAPTION_WIDTH)]


# ---------------------------------------------------------------------------------------------
# Reading tmux's styled capture.

class Cell:
    __slots__ = ("ch", "fg", "bg", "bold", "blink", "reverse")

    def __init__(self, ch, pen):
        self.ch = ch
        self.fg, self.bg, self.bold, self.blink, self.reverse = pen

    def style(self):
        return (self.fg, self.bg, self.bold, self.blink, self.reverse)

    def __eq__(self, other):
        return self.ch == other.ch and self.style() == other.style()

    def __repr__(self):
        return f"Cell({self.ch!r}, fg={self.fg}, bg={self.bg}, bold={self.bold}, " \
               f"blink={self.blink}, reverse={self.reverse})"


_ESCAPE = re.compile(r"\x1b\[([0-9;:]*)([A-Za-z])|\x1b[()][0-9A-Za-z]|\x1b.")


# ANSI colour index -> DOS colour number (the program maps DOS 1 blue to ANSI 4, 4 red to 1, ...).
_ANSI_TO_DOS = [0, 4, 2, 6, 1, 5, 3, 7]


def _dos(ansi):
    return _ANSI_TO_DOS[ansi % 8] + (8 if ansi >= 8 else 0)


def _apply_sgr(pen, params):
    """The pen after one SGR sequence. Colours are kept as DOS colour numbers 0-15 (None: the
    terminal's default; ("rgb", r, g, b) for 24-bit colour)."""
    fg, bg, bold, blink, reverse = pen
    codes = [int(p) if p else 0 for p in params.replace(":", ";").split(";")] if params else [0]
    i = 0
    while i < len(codes):
        code = codes[i]
        if code == 0:
            fg, bg, bold, blink, reverse = None, None, False, False, False
        elif code == 1:
            bold = True
        elif code == 22:
            bold = False
        elif code in (5, 6):
            blink = True
        elif code == 25:
            blink = False
        elif code == 7:
            reverse = True
        elif code == 27:
            reverse = False
        elif 30 <= code <= 37:
            fg = _dos(code - 30)
        elif 90 <= code <= 97:
            fg = _dos(code - 90 + 8)
        elif code == 39:
            fg = None
        elif 40 <= code <= 47:
            bg = _dos(code - 40)
        elif 100 <= code <= 107:
            bg = _dos(code - 100 + 8)
        elif code == 49:
            bg = None
        elif code in (38, 48) and i + 1 < len(codes):
            if codes[i + 1] == 5 and i + 2 < len(codes):
                value = _dos(codes[i + 2]) if codes[i + 2] < 16 else ("index", codes[i + 2])
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                value = ("rgb",) + tuple(codes[i + 2:i + 5])
                i += 4
            else:
                value = None
                i += 1
            if code == 38:
                fg = value
            else:
                bg = value
        i += 1
    return (fg, bg, bold, blink, reverse)


def parse_styled(text, width, height):
    """Cells of a `capture-pane -p -e -N` capture: a list of rows, each a list of Cells."""
    pen = (None, None, False, False, False)
    grid = []
    for line in text.split("\n")[:height]:
        row = []
        pos = 0
        while pos < len(line):
            if line[pos] == "\x1b":
                m = _ESCAPE.match(line, pos)
                if m is None:
                    pos += 1
                    continue
                if m.group(2) == "m":
                    pen = _apply_sgr(pen, m.group(1))
                pos = m.end()
                continue
            row.append(Cell(line[pos], pen))
            pos += 1
        blank_pen = pen
        while len(row) < width:
            row.append(Cell(" ", blank_pen))
        grid.append(row[:width])
    while len(grid) < height:
        grid.append([Cell(" ", (None, None, False, False, False)) for _ in range(width)])
    return grid


class Screen:
    """One capture of a pane: text rows and cells, 1-based like the program's own positions."""

    def __init__(self, styled, width, height):
        self.width = width
        self.height = height
        self.cells = parse_styled(styled, width, height)
        self.rows = ["".join(c.ch for c in r) for r in self.cells]

    def row(self, r):
        return self.rows[r - 1]

    def cell(self, column, row):
        return self.cells[row - 1][column - 1]

    def key(self):
        return tuple((c.ch,) + c.style() for r in self.cells for c in r)

    def dump(self):
        return "\n".join(f"{i + 1:2}|{r}|" for i, r in enumerate(self.rows))

    def __eq__(self, other):
        return isinstance(other, Screen) and self.key() == other.key()


# ---------------------------------------------------------------------------------------------
# The tmux server and its panes.

class TmuxServer:
    """A private tmux server; use as a context manager so that it is always killed."""

    def __init__(self, name):
        self.socket = f"quill-{name}-{os.getpid()}-{int(time.time() * 1000) % 100000}"
        self.tempdir = tempfile.TemporaryDirectory(prefix=f"quill-{name}-")
        self.dir = self.tempdir.name
        self.env = {k: v for k, v in os.environ.items() if k not in CLEARED_VARIABLES}
        self.env.update({"TERM": "xterm-256color", "LANG": "C.UTF-8"})
        self.started = False
        self.socket_path = None
        self.sessions = 0

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        if self.started:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.started = False
        if self.socket_path:
            # tmux leaves the socket file behind when its server is killed.
            try:
                os.unlink(self.socket_path)
            except OSError:
                pass
        self.tempdir.cleanup()

    def tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", os.devnull, "-u"] + list(args),
                                env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise AssertionError(f"tmux {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def pane(self, command, width=80, height=25, cwd=None):
        """A new session running `command` (a shell command line) in a pane of the given size."""
        self.sessions += 1
        name = f"s{self.sessions}"
        self.started = True  # from here on there may be a server to kill
        # A second window, never shown, lets the bell flag of the first be cleared (see bell()).
        self.tmux("set-option", "-g", "default-terminal", TERMINAL_TYPE, ";",
                  "set-option", "-g", "default-shell", "/bin/sh", ";",
                  "set-option", "-g", "remain-on-exit", "on", ";",
                  "set-option", "-g", "monitor-bell", "on", ";",
                  "set-option", "-g", "history-limit", "200", ";",
                  "new-session", "-d", "-s", name, "-x", str(width), "-y", str(height),
                  "-c", cwd or self.dir, command, ";",
                  "new-window", "-d", "-t", f"{name}:1", "sleep 600")
        if self.socket_path is None:
            self.socket_path = self.tmux("display-message", "-p", "#{socket_path}").strip()
        return Pane(self, name)


class Pane:
    def __init__(self, server, session):
        self.server = server
        self.session = session
        self.target = f"{session}:0"
        self.last = None

    def display(self, fmt):
        return self.server.tmux("display-message", "-p", "-t", self.target, fmt).strip()

    def size(self):
        w, h = self.display("#{pane_width} #{pane_height}").split()
        return int(w), int(h)

    def pid(self):
        return int(self.display("#{pane_pid}"))

    def alternate_on(self):
        return self.display("#{alternate_on}") == "1"

    def cursor_visible(self):
        return self.display("#{cursor_flag}") == "1"

    def in_line_mode(self):
        """Whether the pane's terminal reads whole echoed lines again (ICANON and ECHO on), as the
        shell needs them: quill sets these last when it gives the terminal back."""
        fd = os.open(self.display("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            local_modes = termios.tcgetattr(fd)[3]
        finally:
            os.close(fd)
        return local_modes & termios.ICANON != 0 and local_modes & termios.ECHO != 0

    def dead(self):
        return self.display("#{pane_dead}") == "1"

    def capture(self):
        width, height = self.size()
        styled = self.server.tmux("capture-pane", "-p", "-e", "-N", "-t", self.target)
        self.last = Screen(styled, width, height)
        return self.last

    def send(self, *keys):
        self.server.tmux("send-keys", "-t", self.target, *keys)

    def type(self, text):
        self.server.tmux("send-keys", "-l", "-t", self.target, text)

    def resize(self, width, height):
        self.server.tmux("resize-window", "-t", self.target, "-x", str(width), "-y", str(height))
        deadline = time.monotonic() + KEY_SECONDS
        while self.size() != (width, height):
            if time.monotonic() > deadline:
                raise AssertionError(f"pane did not become {width}x{height}: {self.size()}")
            time.sleep(POLL_SECONDS)

    def bell(self):
        """Whether the bell rang since the last call; clears the flag."""
        rang = self.display("#{window_bell_flag}") == "1"
        if rang:
            self.server.tmux("select-window", "-t", f"{self.session}:1", ";",
                             "select-window", "-t", self.target)
        return rang

    def wait_for(self, predicate, what, timeout=KEY_SECONDS):
        """Polls the screen until predicate(screen) holds; fails with the last screen shown."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.capture()
            if predicate(screen):
                return screen
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; the pane shows:\n"
                                     + screen.dump())
            time.sleep(POLL_SECONDS)

    def wait_stable(self, timeout=KEY_SECONDS):
        """The screen once it has stayed the same for QUIET_SECONDS."""
        deadline = time.monotonic() + timeout
        screen = self.capture()
        since = time.monotonic()
        while True:
            time.sleep(POLL_SECONDS)
            now_screen = self.capture()
            now = time.monotonic()
            if now_screen != screen:
                screen, since = now_screen, now
            elif now - since >= QUIET_SECONDS:
                return screen
            if now > deadline:
                raise AssertionError("the screen did not settle; it shows:\n" + screen.dump())

    def wait_change(self, before, what, timeout=KEY_SECONDS, allow_bell=False):
        """After a key: waits until the screen differs from `before` and has settled. With
        `allow_bell`, a bell with no change also ends the wait; returns (screen, rang)."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.capture()
            if screen != before:
                return self.wait_stable(), False
            if allow_bell and self.bell():
                # The key was refused; make sure nothing else follows it.
                return self.wait_stable(), True
            if time.monotonic() > deadline:
                raise AssertionError(f"nothing changed after {what}; the pane shows:\n"
                                     + screen.dump())
            time.sleep(POLL_SECONDS)

    def press(self, key, allow_bell=False):
        """Sends one key (a tmux key name) and waits for its effect, as wait_change does."""
        before = self.capture()
        self.bell()
        self.send(key)
        return self.wait_change(before, f"the key {key}", allow_bell=allow_bell)

    def wait_main_screen(self, timeout=STARTUP_SECONDS, last_row=25, rows=None):
        """Waits for the main screen (any item highlighted) on an 80-column pane."""
        expected = rows or MAIN_SCREEN[:last_row]
        return self.wait_for(lambda s: s.rows[:len(expected)] == expected, "the main screen",
                             timeout)


def is_main_text(screen):
    return screen.rows[:25] == MAIN_SCREEN


def highlighted_items(screen, column_offset=0, row_offset=0):
    """The menu items whose caption is drawn black on light grey."""
    found = []
    for item in range(1, 17):
        cells = [screen.cell(c + column_offset, r + row_offset) for c, r in caption_cells(item)]
        if all(c.fg == 0 and c.bg == 7 for c in cells):
            found.append(item)
    return found


def process_state(pid):
    """The state letter of a process from /proc (R, S, T, Z, ...), or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            data = f.read()
    except OSError:
        return None
    return data[data.rindex(")") + 2]


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name (state, ppid, pgrp, session, tty_nr,
    tpgid, ...), or None when the process is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            data = f.read()
    except OSError:
        return None
    return data[data.rindex(")") + 2:].split()


def parent(pid):
    fields = _stat_fields(pid)
    return None if fields is None else int(fields[1])


def terminal_foreground(pid):
    """The foreground process group of the controlling terminal of `pid`, or None when the
    process is gone."""
    fields = _stat_fields(pid)
    return None if fields is None else int(fields[5])


def descendants(pid):
    """(pid, command name) of every process below `pid`, read from /proc."""
    parent_of = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                data = f.read()
        except OSError:
            continue
        name = data[data.index("(") + 1:data.rindex(")")]
        parent_of[int(entry)] = (int(data[data.rindex(")") + 2:].split()[1]), name)
    found, frontier = [], {pid}
    while frontier:
        below = [(p, name) for p, (parent, name) in parent_of.items() if parent in frontier]
        found += below
        frontier = {p for p, _ in below}
    return found


def wait_until(condition, what, timeout):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(POLL_SECONDS)


def run_checks(checks):
    """Runs named check functions in order and reports each; exits 1 if any failed."""
    failed = 0
    for check in checks:
        start = time.monotonic()
        try:
            check()
        except Exception as error:  # report every failure, then go on with the next check
            failed += 1
            print(f"FAIL {check.__name__} ({time.monotonic() - start:.1f} s): {error}")
            traceback.print_exc(file=sys.stdout)
        else:
            print(f"ok   {check.__name__} ({time.monotonic() - start:.1f} s)")
        sys.stdout.flush()
    sys.exit(1 if failed else 0)
