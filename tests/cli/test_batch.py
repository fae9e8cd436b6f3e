"""`quill batch` as a whole process: its answers are the subcommands' own answers, line by line,
for every command and modification, in both input forms and both output forms, on one thread and
on four; it streams, reports bad lines in place, keeps a progress count only on a terminal, and
splits across processes under GNU parallel with the same bytes as one process."""

import decimal
import json
import os
import pty
import random
import re
import select
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

RUN_SECONDS = 20
# The example configuration holds the built-in defaults (a named file must be readable).
NO_CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                         "quill.cfg")

# (command, options by column name): a flag is True, a repeatable option a list. None is a blank
# line. Bad lines sit among the good ones.
REQUESTS = [
    ("payment", {"amount": "100000", "rate": "7.5", "years": "30"}),
    ("payment", {"amount": "25000", "rate": "9", "years": "10", "per_year": "26"}),
    ("amount", {"payment": "699.22", "rate": "7.5", "years": "30"}),
    ("count", {"amount": "10000", "payment": "200", "rate": "6"}),
    ("count", {"amount": "10000", "payment": "10", "rate": "6"}),  # never pays off: exit 1
    ("balance", {"amount": "100000", "rate": "7.5", "years": "30", "after": "12"}),
    ("payment", {"amount": "100000", "rate": "x", "years": "30"}),  # not a number: exit 2
    ("rate", {"amount": "100000", "payment": "699.22", "years": "30"}),
    None,
    ("schedule", {"amount": "1000", "rate": "5", "years": "1"}),
    ("schedule", {"amount": "20000", "years": "3", "arm": "6,1,9"}),
    ("schedule", {"amount": "1000", "rate": "5", "years": "1", "extra": ["3=500", "5=300"]}),
    ("schedule", {"amount": "1000", "rate": "5", "years": "1", "set": ["2=200"]}),
    ("schedule", {"amount": "1000", "rate": "5", "years": "1", "increase": "100", "from": "2",
                  "to": "4"}),
    ("schedule", {"amount": "5000", "rate": "8", "years": "3", "accelerate": "1"}),
    ("schedule", {"amount": "5000", "rate": "8", "years": "2", "biweekly": True}),
    ("schedule", {"amount": "5000", "rate": "8", "years": "2", "savings": "50,3"}),
    ("schedule", {"amount": "5000", "rate": "8", "years": "3", "yearly": True}),
    ("schedule", {"amount": "5000", "rate": "8", "years": "3", "after": "2"}),  # not its option
    ("tax-year", {"amount": "5000", "rate": "8", "years": "2", "first_payment": "2027-03-01"}),
    ("closing", {"price": "200000", "down_percent": "10"}),
    ("qualify", {"income": "5000", "debts": "300"}),
    ("compare", {"rate": "7", "points": "1", "rate2": "6.5", "points2": "2"}),
    ("apr", {"amount": "100000", "rate": "7.5", "years": "30", "points": "1", "fees": "500"}),
    ("costs", {"amount": "100000", "rate": "7.5", "years": "30", "price": "110000", "hoa": "40"}),
    ("afford", {"income": "6000", "debts": "400", "down": "30000"}),
    ("bogus", {"amount": "1"}),
]
COLUMNS = sorted({name for request in REQUESTS if request for name in request[1]})
# Lines a subcommand never sees: what batch itself says about them.
BATCH_FAULTS = {"bogus": "quill batch: unknown command 'bogus'"}


def environment():
    env = {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}
    env["SOURCE_DATE_EPOCH"] = "1798761600"  # 2027-01-01: tax-year's default first payment
    return env


def run(quill, args, stdin=b"", cwd=None):
    return subprocess.run([quill, *args], input=stdin, capture_output=True, env=environment(),
                          cwd=cwd, timeout=RUN_SECONDS)


def words(command, options):
    out = [command]
    for name, value in options.items():
        option = "--" + name.replace("_", "-")
        if value is True:
            out.append(option)
        elif isinstance(value, list):
            for item in value:
                out += [option, item]
        else:
            out += [option, value]
    return out + ["--config", NO_CONFIG]


def csv_cell(text):
    return '"' + text.replace('"', '""') + '"' if any(c in text for c in ',"\n') else text


def csv_input():
    lines = ["command," + ",".join(COLUMNS)]
    for request in REQUESTS:
        if request is None:
            lines.append("")
            continue
        command, options = request
        cells = []
        for name in COLUMNS:
            value = options.get(name, "")
            value = "true" if value is True else ";".join(value) if isinstance(value, list) else value
            cells.append(csv_cell(value))
        lines.append(command + "," + ",".join(cells))
    return ("\n".join(lines) + "\n").encode()


def json_input():
    lines = []
    for request in REQUESTS:
        lines.append("" if request is None else json.dumps({"command": request[0], **request[1]}))
    return ("\n".join(lines) + "\n").encode()


def numbered(first_line):
    """The requests with their line numbers, blank lines left out."""
    return [(first_line + i, r) for i, r in enumerate(REQUESTS) if r is not None]


def parse_json(text):
    # Numbers kept as written, members in their order: "100000.00" must stay "100000.00".
    return json.loads(text, parse_float=str, parse_int=str, object_pairs_hook=list)


def expected_csv(quill, first_line):
    out, header = [], None
    for line, (command, options) in numbered(first_line):
        if command in BATCH_FAULTS:
            answer_header, rows = "line,status,error", [f"2,{csv_cell(BATCH_FAULTS[command])}"]
        else:
            result = run(quill, words(command, options) + ["--format", "csv"])
            if result.returncode == 0:
                header_line, *rows = result.stdout.decode().splitlines()
                answer_header = "line," + header_line
            else:
                reason = result.stderr.decode().rstrip("\n")
                answer_header, rows = "line,status,error", [f"{result.returncode},{csv_cell(reason)}"]
        if answer_header != header:
            out.append(answer_header)
            header = answer_header
        out += [f"{line},{row}" for row in rows]
    return ("\n".join(out) + "\n").encode()


def expected_jsonl(quill, first_line, totals=False):
    out = []
    for line, (command, options) in numbered(first_line):
        tag = [("line", str(line))]
        if command in BATCH_FAULTS:
            out.append(tag + [("status", "2"), ("error", BATCH_FAULTS[command])])
            continue
        result = run(quill, words(command, options) + ["--format", "json"])
        if result.returncode != 0:
            out.append(tag + [("status", str(result.returncode)),
                              ("error", result.stderr.decode().rstrip("\n"))])
            continue
        answer = parse_json(result.stdout)
        rows = [value for name, value in answer if name == "rows"]
        if rows and not totals:
            out += [tag + row for row in rows[0]]
        else:
            out.append(tag + [(name, value) for name, value in answer if name != "rows"])
    return out


def level_payment_in_decimals(amount, rate, years, per_year):
    """The level payment worked out apart from the program, in 60-digit decimals: the closed
    form, raised to the next cent as loan payments are (a fraction of a cent below 1e-7 is not
    raised); None when the figure lies so near that rule's edge that a double's rounding decides
    (a payment of whole cents, which the raise leaves a ten-millionth of a cent from it)."""
    with decimal.localcontext() as context:
        context.prec = 60
        principal, count = decimal.Decimal(amount), years * per_year
        i = decimal.Decimal(rate) / 100 / per_year
        raw = principal / count if i == 0 else principal * i / (1 - (1 + i) ** -count)
        raised = raw + decimal.Decimal("0.004999999")
        hundredths = raised * 100
        if abs(hundredths - hundredths.to_integral_value(decimal.ROUND_FLOOR) - decimal.Decimal(
                "0.5")) < decimal.Decimal("1e-6"):
            return None
        return str(raised.quantize(decimal.Decimal("0.01"), rounding=decimal.ROUND_HALF_UP))


def main():
    quill = tp.quill_path()
    common = ["--config", NO_CONFIG]

    def every_command_of_the_program_is_in_the_table():
        listed = run(quill, ["--help"]).stdout.decode().split("Commands")[1].splitlines()[1:]
        commands = {line.split()[0] for line in listed if line.strip()} - {"batch"}
        assert commands <= {r[0] for r in REQUESTS if r}, commands - {r[0] for r in REQUESTS if r}

    def csv_answers_are_the_subcommands_answers():
        expected = expected_csv(quill, 2)
        for jobs in ("1", "4"):
            result = run(quill, ["batch", "--jobs", jobs, *common], csv_input())
            assert result.returncode == 1, result  # some lines failed
            assert result.stderr == b"", result.stderr
            assert result.stdout == expected, (jobs, result.stdout.decode(), expected.decode())

    def json_answers_are_the_subcommands_answers_in_both_input_forms():
        expected = expected_jsonl(quill, 2)
        runs = {}
        for jobs in ("1", "4"):
            # JSON lines have no header: numbered from 2 they match the CSV input's lines.
            runs["csv", jobs] = run(quill, ["batch", "--format", "jsonl", "--jobs", jobs, *common],
                                    csv_input())
            runs["json", jobs] = run(quill, ["batch", "--input", "jsonl", "--format", "jsonl",
                                             "--first-line", "2", "--jobs", jobs, *common],
                                     json_input())
        for key, result in runs.items():
            assert result.returncode == 1 and result.stderr == b"", (key, result)
            got = [parse_json(line) for line in result.stdout.decode().splitlines()]
            assert got == expected, (key, got, expected)
            assert result.stdout == runs["csv", "1"].stdout, key

    def totals_replace_a_schedules_rows():
        expected = expected_jsonl(quill, 2, totals=True)
        result = run(quill, ["batch", "--format", "jsonl", "--totals", *common], csv_input())
        got = [parse_json(line) for line in result.stdout.decode().splitlines()]
        assert got == expected, (got, expected)
        request = b"command,amount,rate,years\nschedule,1000,5,1\npayment,1000,5,1\n"
        result = run(quill, ["batch", "--totals", *common], request)
        assert result.stdout == (b"line,payments,total_interest,total_paid\n2,12,27.30,1027.30\n"
                                 b"line,payment\n3,85.61\n"), result.stdout
        assert result.returncode == 0, result

    def bad_headers_and_options_stop_before_any_answer():
        for stdin, args, message in (
                (b"command,amount,colour\npayment,1,2\n", [],
                 b"quill batch: line 1: 'colour' names no option of any command\n"),
                (b"amount,rate\n1,2\n", [], b"quill batch: line 1: no column 'command'\n"),
                (b"command,format\npayment,csv\n", [],
                 b"quill batch: line 1: the answers' format is quill batch's --format, not a column\n"),
                (b"", ["--jobs", "0"], b"quill batch: --jobs: must be a whole number from 1 to 256\n"),
                (b"", ["--format", "text"], b"quill batch: --format: unknown format 'text' (csv or jsonl)\n")):
            result = run(quill, ["batch", *args, *common], stdin)
            assert (result.returncode, result.stdout, result.stderr) == (2, b"", message), result

    def cells_and_json_lines_that_are_no_request_answer_in_place():
        request = (b"command,amount,rate,years,biweekly\n"
                   b"payment,\"1,000\",5,1,\n"
                   b"payment,1000,5\n"
                   b"schedule,1000,5,1,maybe\n"
                   b"payment,1000,5,1,\n")
        result = run(quill, ["batch", *common], request)
        assert result.stdout == (
            b"line,status,error\n"
            b"2,2,\"quill payment: --amount: '1,000' is not a number\"\n"
            b"3,2,quill batch: 3 cells where the header names 5\n"
            b"4,2,quill schedule: --biweekly: takes true or false\n"
            b"line,payment\n5,85.61\n"), result.stdout
        lines = b'{"command": "payment", "amount": 1000, "rate": 5, "years": 1}\n[1]\n{"amount": 1}\n'
        result = run(quill, ["batch", "--input", "jsonl", "--format", "jsonl", *common], lines)
        assert result.stdout == (
            b'{"line": 1, "inputs": {"amount": 1000.00, "rate": 5.000, "years": 1, "per_year": 12}, '
            b'"payment": 85.61}\n'
            b'{"line": 2, "status": 2, "error": "quill batch: not a JSON object"}\n'
            b'{"line": 3, "status": 2, "error": "quill batch: no command"}\n'), result.stdout
        assert result.returncode == 1, result
        # A line too long to be a request is skipped to its end, not kept whole.
        endless = b"command\npayment" + b" " * 200000 + b"\npayment\n"
        result = run(quill, ["batch", *common], endless)
        assert result.stdout == (b"line,status,error\n2,2,quill batch: the line passes 65536 bytes\n"
                                 b"line,payment\n3,869.01\n"), result.stdout
        good = run(quill, ["batch", *common], b"command\npayment\n")
        assert (good.returncode, good.stdout) == (0, b"line,payment\n2,869.01\n"), good

    def each_request_reads_its_own_configuration():
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(cwd, "bad.cfg"), "w") as f:
                f.write("7 x4 11 12\n")
            alone = run(quill, ["payment", "--config", "bad"], cwd=cwd)
            assert alone.returncode == 106, alone
            reason = alone.stderr.decode().rstrip("\n")
            request = b"command,config,amount\npayment,bad,1000\npayment,,1000\npayment,bad,5\n"
            for jobs in ("1", "4"):
                result = run(quill, ["batch", "--jobs", jobs, *common], request, cwd=cwd)
                assert result.stdout == (f"line,status,error\n2,106,{reason}\nline,payment\n3,9.15\n"
                                         f"line,status,error\n4,106,{reason}\n").encode(), result

    def the_first_answer_comes_before_the_input_ends():
        process = subprocess.Popen([quill, "batch", *common], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, env=environment())
        try:
            process.stdin.write(b"command,amount\npayment,1000\n")
            process.stdin.flush()
            ready, _, _ = select.select([process.stdout], [], [], RUN_SECONDS)
            assert ready, "no answer while the input is still open"
            assert os.read(process.stdout.fileno(), 4096) == b"line,payment\n2,9.15\n"
        finally:
            process.stdin.close()
            process.wait(RUN_SECONDS)

    def progress_is_kept_on_a_terminal_only():
        request = b"command\npayment\n"
        assert run(quill, ["batch", *common], request).stderr == b""
        master, slave = pty.openpty()
        result = subprocess.run([quill, "batch", *common], input=request, stdout=subprocess.PIPE,
                                stderr=slave, env=environment(), timeout=RUN_SECONDS)
        os.close(slave)
        shown = b""
        while select.select([master], [], [], 0.5)[0]:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(master)
        assert result.stdout == b"line,payment\n2,869.01\n", result
        assert re.fullmatch(rb"\r1 answered, \d+ a second\x1b\[K\r\x1b\[K", shown), shown

    def parts_under_gnu_parallel_give_one_process_bytes():
        lines = b"".join(json.dumps({"command": "schedule", "amount": 1000 + i, "rate": 5,
                                     "years": 1 + i % 3}).encode() + b"\n" for i in range(60))
        lines += b'{"command": "payment", "rate": "x"}\n' + lines
        one = run(quill, ["batch", "--input", "jsonl", "--format", "jsonl", *common], lines)
        with tempfile.TemporaryDirectory() as home:
            split = subprocess.run(
                ["parallel", "--will-cite", "--pipe", "-N", "10", "-k", "-j", "4",
                 f"{quill} batch --input jsonl --format jsonl --config {NO_CONFIG} "
                 "--first-line $(( ({#} - 1) * 10 + 1 ))"],
                input=lines, capture_output=True, env={**environment(), "HOME": home},
                timeout=RUN_SECONDS * 3)
        assert one.returncode == 1 and one.stdout.count(b"\n") > 121, one
        assert split.stdout == one.stdout, (split.stderr, split.stdout[:300])

    def lines_are_numbered_and_cut_wherever_the_input_breaks_them():
        # Blank lines keep their numbers, a CRLF end is one end, the last line needs none; a line
        # of 65536 bytes is a request and one byte more is not, wherever they fall.
        kept = b"payment," + b" " * (65536 - len(b"payment,1000")) + b"1000"
        rows = [b"payment,%d" % (1000 + i) for i in range(3000)]
        request = (b"command,amount\r\n\npayment,1000\r\n" + b"\n".join(rows[:1500]) + b"\n" +
                   kept + b"\n" + kept + b"0\n\n" + b"\n".join(rows[1500:]) + b"\npayment,7")
        def figures(lines, first):  # the payments of `lines`, asked alone, numbered from `first`
            alone = run(quill, ["batch", *common], b"command,amount\n" + b"\n".join(lines))
            return b"".join(b"%d,%s\n" % (first + i, row.split(b",")[1])
                            for i, row in enumerate(alone.stdout.split(b"\n")[1:-1]))
        expected = (b"line,payment\n3,9.15\n" + figures(rows[:1500], 4) + b"1504,9.15\n"
                    b"line,status,error\n1505,2,quill batch: the line passes 65536 bytes\n"
                    b"line,payment\n" + figures(rows[1500:] + [b"payment,7"], 1507))
        assert len(kept) == 65536
        for jobs in ("1", "4"):
            whole = run(quill, ["batch", "--jobs", jobs, *common], request)
            assert whole.stdout == expected, whole.stdout[-300:]
            assert whole.returncode == 1, whole
            # The same bytes given a few at a time, in pieces that cut lines anywhere.
            process = subprocess.Popen([quill, "batch", "--jobs", jobs, *common],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       env=environment())
            for at in range(0, len(request), 7919):
                process.stdin.write(request[at:at + 7919])
                process.stdin.flush()
            process.stdin.close()
            assert process.stdout.read() == whole.stdout
            assert process.wait(RUN_SECONDS) == 1

    def plain_payments_agree_with_the_closed_form_worked_apart():
        # Requests the quick payment path answers (loan cells only) and, past them, one it leaves
        # to the command (a quoted cell): both must give the payment computed here.
        draw = random.Random(21)
        loans = [("95000", "10.5", 30, 12), ("8000", "0", 3, 12), ("1000000000000", "1000", 1, 1)]
        for _ in range(400):
            loans.append(("%d.%02d" % (draw.randint(0, 9_999_999), draw.randint(0, 99)),
                          "%.3f" % (draw.randint(0, 25_000) / 1000), draw.randint(1, 40),
                          draw.choice([1, 2, 4, 12, 24, 26, 52, 365])))
        lines = b"command,amount,rate,years,per_year\n" + b"".join(
            b"payment,%s,%s,%d,%d\n" % (a.encode(), r.encode(), y, n) for a, r, y, n in loans)
        lines += b'payment,"95000",10.5,30,12\n'
        loans.append(loans[0])
        expected = [level_payment_in_decimals(*loan) for loan in loans]
        assert expected[0] == "869.01" and expected[1] == "222.23", expected[:2]
        for jobs in ("1", "4"):
            result = run(quill, ["batch", "--jobs", jobs, *common], lines)
            assert result.returncode == 0 and result.stderr == b"", result
            rows = result.stdout.decode().splitlines()
            assert rows[0] == "line,payment", rows[0]
            assert len(rows) == len(expected) + 1, len(rows)
            for number, (row, payment) in enumerate(zip(rows[1:], expected), start=2):
                if payment is not None:
                    assert row == f"{number},{payment}", (row, payment, loans[number - 2])

    def answers_reach_a_slow_reader_whole_and_a_full_output_fails():
        # Rounds of schedules pass a pipe's room: a non-blocking pipe read a little at a time
        # takes each write in parts, and must still get every byte once, in order.
        lines = b"command,amount,rate,years\n" + b"".join(
            b"schedule,%d,5,%d\n" % (1000 + i, 1 + i % 30) for i in range(200))
        for jobs in ("1", "4"):
            args = [quill, "batch", "--jobs", jobs, *common]
            whole = run(quill, args[1:], lines)
            assert whole.returncode == 0 and len(whole.stdout) > 1_000_000, whole.stderr
            reader, writer = os.pipe()
            os.set_blocking(writer, False)
            process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=writer,
                                       env=environment())
            os.close(writer)
            process.stdin.write(lines)
            process.stdin.close()
            got = bytearray()
            while chunk := os.read(reader, 1000):
                got += chunk
            os.close(reader)
            assert process.wait(RUN_SECONDS) == 0
            assert bytes(got) == whole.stdout, (len(got), len(whole.stdout))
            with open("/dev/full", "wb") as full:
                failed = subprocess.run(args, input=lines, stdout=full, stderr=subprocess.PIPE,
                                        env=environment(), timeout=RUN_SECONDS)
            assert failed.returncode == 1, failed
            assert failed.stderr == b"quill batch: cannot write the answers to standard output\n"

    tests = [every_command_of_the_program_is_in_the_table,
             plain_payments_agree_with_the_closed_form_worked_apart,
             csv_answers_are_the_subcommands_answers,
             json_answers_are_the_subcommands_answers_in_both_input_forms,
             totals_replace_a_schedules_rows,
             bad_headers_and_options_stop_before_any_answer,
             cells_and_json_lines_that_are_no_request_answer_in_place,
             each_request_reads_its_own_configuration,
             the_first_answer_comes_before_the_input_ends,
             answers_reach_a_slow_reader_whole_and_a_full_output_fails,
             progress_is_kept_on_a_terminal_only,
             lines_are_numbered_and_cut_wherever_the_input_breaks_them,
             parts_under_gnu_parallel_give_one_process_bytes]
    failed = 0
    for test in tests:
        try:
            test()
            print(f"ok   {test.__name__}")
        except AssertionError as error:
            failed += 1
            print(f"FAIL {test.__name__}: {error}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
