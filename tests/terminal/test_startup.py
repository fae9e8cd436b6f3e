"""Ways quill ends before the full screen starts: no terminal, a dumb terminal, --version, --help
and an unreadable configuration file. Each gives its exit code and at most one line on standard
error, and writes nothing to the terminal."""

import os
import pty
import select
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import tmux_pane as tp  # noqa: E402

RUN_SECONDS = 10


def environment(**changes):
    env = {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}
    env.update({"TERM": "xterm-256color", "LANG": "C.UTF-8"})
    env.update(changes)
    return env


def run(quill, args=(), stdin_tty=True, stdout_tty=True, env=None, cwd=None):
    """Runs quill with standard input and output on a pseudo-terminal or not; returns
    (exit code, bytes written to the terminal, stdout bytes when not a terminal, stderr text)."""
    master, slave = pty.openpty()
    try:
        stdin = slave if stdin_tty else subprocess.DEVNULL
        stdout = slave if stdout_tty else subprocess.PIPE
        process = subprocess.Popen([quill, *args], stdin=stdin, stdout=stdout,
                                   stderr=subprocess.PIPE, env=env or environment(), cwd=cwd,
                                   start_new_session=True)
        os.close(slave)
        slave = -1
        try:
            out, err = process.communicate(timeout=RUN_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise AssertionError(f"quill {' '.join(args)} did not end")
        # Everything the program wrote to the terminal is waiting on the master side.
        terminal = b""
        deadline = time.monotonic() + 0.2
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.05)
            if not ready:
                break
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the terminal has no writer left
                break
            if not chunk:
                break
            terminal += chunk
        return process.returncode, terminal, out or b"", err.decode("utf-8", "replace")
    finally:
        if slave >= 0:
            os.close(slave)
        os.close(master)


def main():
    quill = tp.quill_path()

    def not_a_terminal_exits_1():
        cases = [
            ("standard input /dev/null", dict(stdin_tty=False)),
            ("standard output a pipe", dict(stdout_tty=False)),
            ("TERM=dumb", dict(env=environment(TERM="dumb"))),
        ]
        for what, options in cases:
            with tempfile.TemporaryDirectory() as cwd:
                code, terminal, out, err = run(quill, cwd=cwd, **options)
                assert code == 1, f"{what}: exit code {code}"
                lines = err.splitlines()
                assert len(lines) == 1 and lines[0].startswith("quill: ") and err.endswith("\n"), \
                    f"{what}: one line on standard error, got {err!r}"
                assert terminal == b"" and out == b"", \
                    f"{what}: nothing on the terminal, got {terminal!r} {out!r}"
                assert os.listdir(cwd) == [], f"{what}: no files made: {os.listdir(cwd)}"

    def version_and_help():
        result = subprocess.run([quill, "--version"], capture_output=True, env=environment(),
                                stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)
        assert result.returncode == 0, result.returncode
        assert result.stdout == (tp.VERSION_LINE + "\n").encode(), result.stdout
        assert result.stderr == b"", result.stderr
        result = subprocess.run([quill, "--help"], capture_output=True, env=environment(),
                                stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)
        assert result.returncode == 0, result.returncode
        assert result.stdout.startswith(b"usage: quill"), result.stdout
        assert b"QUILL_PRINTER" in result.stdout, "the help names the printer variable"
        assert result.stderr == b"", result.stderr

    def malformed_configuration_exits_106():
        cases = [
            # (command-line arguments, file name, file text, the error line)
            ((), "quill.cfg", "7 x4 11 12\n",
             "quill: quill.cfg line 1: invalid numeric format ('x4')"),
            (("bank",), "bank.cfg", "7 14 11 12\r\n0 4 1 15\r\n7\r\n0.28 0.36 35OO 250\r\n",
             "quill: bank.cfg line 4: invalid numeric format ('35OO')"),
        ]
        for args, name, text, line in cases:
            with tempfile.TemporaryDirectory() as cwd:
                with open(os.path.join(cwd, name), "w") as f:
                    f.write(text)
                code, terminal, out, err = run(quill, args, cwd=cwd)
                assert code == 106, f"{name}: exit code {code}"
                assert err == line + "\n", f"{name}: standard error {err!r}"
                assert terminal == b"", f"{name}: nothing on the terminal, got {terminal!r}"
                assert sorted(os.listdir(cwd)) == [name], os.listdir(cwd)

    tp.run_checks([not_a_terminal_exits_1, version_and_help, malformed_configuration_exits_106])


if __name__ == "__main__":
    main()
