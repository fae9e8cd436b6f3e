"""The real binary's command line: -h, refused options, a configuration named like a command,
subcommands as whole processes, the bash completion in a plain bash, and the date and CSV of
the screens' printouts in a real terminal (tmux)."""

import csv
import io
import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RUN_SECONDS = 10


def run(quill, args, cwd, **env):
    environment = {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}
    environment.update(env)
    return subprocess.run([quill, *args], capture_output=True, cwd=cwd, env=environment,
                          stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)


def main():
    quill = tp.quill_path()

    def dash_h_is_help_and_other_dashes_are_refused():
        with tempfile.TemporaryDirectory() as cwd:
            short = run(quill, ["-h"], cwd)
            long = run(quill, ["--help"], cwd)
            assert short.returncode == 0 and short.stdout == long.stdout, short
            assert b"payment" in short.stdout and b"schedule" in short.stdout, short.stdout
            for args, named in ((["--bogus"], "--bogus"), (["-x"], "-x"), (["mine", "-v"], "-v")):
                result = run(quill, args, cwd)
                assert result.returncode == 2, (args, result.returncode)
                assert result.stdout == b"", result.stdout
                assert result.stderr == f"quill: unknown option {named} (see quill --help)\n".encode(), \
                    result.stderr
            assert os.listdir(cwd) == [], "no configuration file was read or made"

    def a_configuration_named_like_a_command_is_opened_with_a_path():
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, "payment.cfg"), "w") as f:
                f.write("7 x4 11 12\n")
            opened = run(quill, ["./payment"], cwd)
            assert opened.returncode == 106, opened
            assert opened.stderr == b"quill: ./payment.cfg line 1: invalid numeric format ('x4')\n", \
                opened.stderr
            # The bare word is the command, which reads quill.cfg (absent here): the defaults.
            answered = run(quill, ["payment"], cwd)
            assert (answered.returncode, answered.stdout, answered.stderr) == (0, b"869.01\n", b""), \
                answered

    def commands_read_quill_cfg_and_config_names():
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(SOURCE, "examples", "quill.cfg")) as f:
                text = f.read()
            with open(os.path.join(cwd, "quill.cfg"), "w") as f:
                f.write(text.replace("10.5 9.5 8.5", "6 5 4"))
            with open(os.path.join(cwd, "bank.cfg"), "w") as f:
                f.write(text.replace("30 12 360 8", "15 12 180 8"))
            assert run(quill, ["payment"], cwd).stdout == b"569.58\n"
            assert run(quill, ["payment", "--config", "bank"], cwd).stdout == b"1050.13\n"
            assert run(quill, ["count", "--config", "bank", "--payment", "1050.13"], cwd).stdout \
                == b"180\n"

    def printouts_carry_source_date_epoch():
        with tempfile.TemporaryDirectory() as cwd:
            out = run(quill, ["schedule", "--years", "1"], cwd, SOURCE_DATE_EPOCH="86400").stdout
            assert out.startswith(b"Date: 01/02/1970 "), out[:40]
            closing = run(quill, ["closing"], cwd, SOURCE_DATE_EPOCH="1000000000").stdout
            assert closing.startswith(b"Date: 09/09/2001 "), closing[:40]

    def json_parses_and_has_the_csv_columns_as_keys():
        with tempfile.TemporaryDirectory() as cwd:
            for args in (["schedule"], ["schedule", "--savings", "100,5"],
                         ["tax-year", "--first-payment", "2027-02-01"], ["closing"]):
                data = json.loads(run(quill, args + ["--format", "json"], cwd).stdout)
                table = list(csv.reader(io.StringIO(
                    run(quill, args + ["--format", "csv"], cwd).stdout.decode())))
                sections = ["tax_years"] if args[0] == "tax-year" else []
                assert sorted(data) == sorted(["inputs", "rows", "totals", *sections]), \
                    (args, sorted(data))
                # The worksheet's CSV ends with its totals as rows.
                totals = len(data["totals"]) if args[0] == "closing" else 0
                assert len(data["rows"]) + totals == len(table) - 1, args
                assert all(list(row) == table[0] for row in data["rows"]), args
            totals = json.loads(run(quill, ["schedule", "--biweekly", "--format", "json"],
                                    cwd).stdout)["totals"]
            assert list(totals) == ["payments", "total_interest", "total_paid", "interest_saved"], \
                totals
            for command, keys in (("payment", ["payment"]), ("rate", ["rate", "payment_at_rate"]),
                                  ("count", ["count"]), ("amount", ["amount"]),
                                  ("balance", ["balance"])):
                data = json.loads(run(quill, [command, "--format", "json"], cwd).stdout)
                assert sorted(data) == sorted(["inputs", *keys]), data
            for command in ("qualify", "compare"):
                data = json.loads(run(quill, [command, "--format", "json"], cwd).stdout)
                assert sorted(data) == ["inputs", "results"], data

    def an_answer_that_cannot_be_written_is_a_failure():
        with open("/dev/full", "wb") as full:
            result = subprocess.run([quill, "schedule"],
                                    stdout=full, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                    timeout=RUN_SECONDS)
        assert result.returncode == 1, result.returncode
        assert result.stderr == b"quill: cannot write the answer to standard output\n", result.stderr

    def modifications_and_long_terms_as_a_process_answers_them():
        # In an empty directory: no quill.cfg, the built-in start values.
        with tempfile.TemporaryDirectory() as cwd:
            cases = [
                (["schedule", "--extra", "1=100000", "--extra", "5=1000"], 2, b"",
                 b"quill schedule: --extra: payment 5 is not a payment of the schedule (1 to 1)\n"),
                (["schedule", "--amount", "16.66", "--rate", "100", "--increase", "2.26", "--to",
                  "1"], 2, b"", b"quill schedule: --to: the schedule has no payments\n"),
                (["schedule", "--per-year", "26", "--arm", "7,1,12"], 2, b"",
                 b"quill schedule: --arm: the adjustable-rate schedule needs 12 payments a year\n"),
                (["compare", "--rate", "100", "--points", "100", "--rate2", "100", "--points2",
                  "100"], 1, b"", b"quill compare: loan 1's payment of 7916.67 never pays off the "
                 b"loan\n"),
                (["count", "--amount", "100000", "--payment", "3.05", "--rate", "0"], 0,
                 b"32787\n", b""),
                (["payment", "--years", "30", "--per-year", "52"], 0, b"200.45\n", b""),
            ]
            for args, code, out, err in cases:
                result = run(quill, args, cwd)
                assert (result.returncode, result.stdout, result.stderr) == (code, out, err), \
                    (args, result)
            added = run(quill, ["schedule", "--amount", "280000", "--rate", "6.75", "--extra",
                                "12=1000", "--format", "csv"], cwd)
            made = run(quill, ["schedule", "--amount", "280000", "--rate", "6.75", "--set",
                               "12=2816.08", "--format", "csv"], cwd)
            assert added.returncode == 0 and added.stdout == made.stdout, (added, made)
            assert added.stdout.splitlines()[12] == b"12,2816.08,1559.66,1256.42,18808.81,276015.85"

    def plain_bash_completes_commands_options_and_formats():
        script = (
            f"source {shlex.quote(os.path.join(SOURCE, 'completion', 'quill.bash'))}\n"
            "ask() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _quill; echo \"${COMPREPLY[*]}\"; }\n"
            "ask quill sch\n"
            "ask quill schedule --acc\n"
            "ask quill payment --format j\n"
            "ask quill rate --amount ''\n"
            "ask quill aff\n"
            "ask quill costs --pmi\n"
            "complete -p quill\n")
        result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script],
                                capture_output=True, text=True, timeout=RUN_SECONDS)
        assert result.returncode == 0 and result.stderr == "", result
        assert result.stdout.splitlines() == [
            "schedule", "--accelerate", "json", "", "afford", "--pmi-rate",
            "complete -F _quill quill"], result.stdout

    def screens_print_with_the_date_and_as_csv():
        with tp.TmuxServer("cli") as server:
            for printer in ("out.prn", "out.csv"):
                target = os.path.join(server.dir, printer)
                env = tp.program_environment(QUILL_PRINTER=target, SOURCE_DATE_EPOCH="86400")
                pane = server.pane(f"cd {shlex.quote(server.dir)} && {env} {shlex.quote(quill)}",
                                   80, 25)
                pane.wait_main_screen()
                for _ in range(7):
                    pane.press("Down")
                pane.press("Enter")   # item 8: the payment window
                pane.press("Escape")  # the schedule
                pane.press("F1")      # the printer prompt
                pane.send("Enter")
                deadline = time.monotonic() + tp.KEY_SECONDS
                expected = run(quill, ["schedule", "--format",
                                       "csv" if printer.endswith(".csv") else "printer"],
                               server.dir, SOURCE_DATE_EPOCH="86400").stdout
                while time.monotonic() < deadline:
                    if os.path.exists(target) and os.path.getsize(target) >= len(expected):
                        break
                    time.sleep(tp.POLL_SECONDS)
                time.sleep(tp.QUIET_SECONDS)
                with open(target, "rb") as f:
                    printed = f.read()
                assert printed == expected, (printer, printed[:200], expected[:200])
                pane.send("Escape")
                pane.send("Escape")

    tp.run_checks([dash_h_is_help_and_other_dashes_are_refused,
                   a_configuration_named_like_a_command_is_opened_with_a_path,
                   commands_read_quill_cfg_and_config_names,
                   printouts_carry_source_date_epoch,
                   json_parses_and_has_the_csv_columns_as_keys,
                   an_answer_that_cannot_be_written_is_a_failure,
                   modifications_and_long_terms_as_a_process_answers_them,
                   plain_bash_completes_commands_options_and_formats,
                   screens_print_with_the_date_and_as_csv])


if __name__ == "__main__":
    main()
