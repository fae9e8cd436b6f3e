"""What the real binary writes: each answer in one write (four runs appending to one file at once
never splice their answers into each other) and messages on standard error as one line whose
control bytes are shown as \\xNN, never sent to the terminal."""

import os
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RUN_SECONDS = 30
WRITERS = 4
ANSWERS_EACH = 200


def environment():
    return {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}


def run(quill, args, cwd):
    return subprocess.run([quill, *args], capture_output=True, cwd=cwd, env=environment(),
                          stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)


def main():
    quill = tp.quill_path()

    def parallel_appends_keep_every_answer_whole():
        with tempfile.TemporaryDirectory() as cwd:
            # A 30-year schedule as CSV: larger than the 4096 and 8192 bytes a buffered write
            # would split it at.
            answer = run(quill, ["schedule", "--format", "csv"], cwd).stdout
            assert len(answer) > 12288, len(answer)
            target = os.path.join(cwd, "par.csv")
            failures = []

            def writer():
                for _ in range(ANSWERS_EACH):
                    with open(target, "ab") as out:  # O_APPEND, as the shell's >>
                        code = subprocess.run([quill, "schedule", "--format", "csv"], stdout=out,
                                              stdin=subprocess.DEVNULL, cwd=cwd, env=environment(),
                                              timeout=RUN_SECONDS).returncode
                    if code != 0:
                        failures.append(code)

            threads = [threading.Thread(target=writer) for _ in range(WRITERS)]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
            assert failures == [], failures
            with open(target, "rb") as f:
                appended = f.read()
            count = WRITERS * ANSWERS_EACH
            assert len(appended) == count * len(answer), (len(appended), count * len(answer))
            torn = sum(1 for i in range(count)
                       if appended[i * len(answer):(i + 1) * len(answer)] != answer)
            assert torn == 0, f"{torn} of {count} answers spliced into others"

    def control_bytes_in_arguments_are_shown_on_standard_error():
        with tempfile.TemporaryDirectory() as cwd:
            cases = [
                (["payment", "--amount", "\x1b]0;PWNED\a\x1b[2J"], 2,
                 b"quill payment: --amount: '\\x1B]0;PWNED\\x07\\x1B[2J' is not a number\n"),
                (["payment", "--amount", "1\n2"], 2,
                 b"quill payment: --amount: '1\\x0A2' is not a number\n"),
                # --name=value: the name is what comes before the "=".
                (["payment", "--amo\tunt=5"], 2,
                 b"quill payment: unknown option --amo\\x09unt (see quill payment --help)\n"),
                (["--x\x7f\r"], 2, b"quill: unknown option --x\\x7F\\x0D (see quill --help)\n"),
                # Bytes above 127 (a UTF-8 name) stand as they are.
                (["payment", "--amount", "\u00e9"], 2,
                 "quill payment: --amount: '\u00e9' is not a number\n".encode()),
            ]
            for args, code, stderr in cases:
                result = run(quill, args, cwd)
                assert (result.returncode, result.stdout, result.stderr) == (code, b"", stderr), \
                    (args, result)

    def configuration_files_are_read_whole_or_refused():
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(SOURCE, "examples", "quill.cfg"), "rb") as f:
                example = f.read()
            with open(os.path.join(cwd, "mac.cfg"), "wb") as f:
                f.write(example.replace(b"\r\n", b"\n").replace(b"\n", b"\r"))
            assert run(quill, ["payment", "--config", "mac"], cwd).stdout == b"869.01\n"
            # A comment line of 2 MiB: refused with its line, not cut into a 0-year term.
            with open(os.path.join(cwd, "long.cfg"), "wb") as f:
                f.write(b"7 14 11 12 " + b"x" * (2 << 20) + b"\n")
            result = run(quill, ["payment", "--config", "long"], cwd)
            assert (result.returncode, result.stdout, result.stderr) == (
                106, b"", b"quill: long.cfg line 1: too long to read whole (the file passes "
                          b"1048576 bytes)\n"), result

    tp.run_checks([parallel_appends_keep_every_answer_whole,
                   control_bytes_in_arguments_are_shown_on_standard_error,
                   configuration_files_are_read_whole_or_refused])


if __name__ == "__main__":
    main()
