"""The real binary's command line as a borrower and a scripter meet it: the qualifying limit,
every field of a window as an option, --name=value, configuration names that cannot be read or
are a mistyped command, help and version that cannot be written, the limits of amounts and
rates, five-digit years and the payment a rounded rate gives."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RUN_SECONDS = 10


def run(quill, args, cwd, stdout=subprocess.PIPE):
    environment = {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}
    return subprocess.run([quill, *args], stdout=stdout, stderr=subprocess.PIPE, cwd=cwd,
                          env=environment, stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)


def answer(result):
    return (result.returncode, result.stdout, result.stderr)


def main():
    quill = tp.quill_path()

    def qualifying_uses_the_smaller_limit():
        with tempfile.TemporaryDirectory() as cwd:
            lines = run(quill, ["qualify"], cwd).stdout.decode().splitlines()
            assert lines == ["principal_interest: 867.50",
                             "principal_interest_tax_insurance: 980.00",
                             "max_debt: 897.50", "limit: 867.50",
                             "fixed_rate_loan: 94835.76", "adjustable_rate_loan: 130391.82"], lines
            # Debts of 400: the debt ratio is the tighter one, and the loans are what it carries.
            lines = run(quill, ["qualify", "--debts", "400"], cwd).stdout.decode().splitlines()
            assert lines[2:] == ["max_debt: 747.50", "limit: 747.50",
                                 "fixed_rate_loan: 81717.27", "adjustable_rate_loan: 112354.91"], lines
            # Debts that leave no room: no loan at all, not the housing ratio's 94,835.76.
            lines = run(quill, ["qualify", "--debts", "2000"], cwd).stdout.decode().splitlines()
            assert lines[2:] == ["max_debt: -852.50", "limit: -852.50",
                                 "fixed_rate_loan: 0.00", "adjustable_rate_loan: 0.00"], lines

    def every_window_field_is_an_option_and_an_input():
        with tempfile.TemporaryDirectory() as cwd:
            data = json.loads(run(quill, ["compare", "--amount", "280000", "--years", "15",
                                          "--per-year", "12", "--format", "json"], cwd).stdout)
            assert list(data["inputs"]) == ["amount", "rate", "points", "rate2", "points2", "years",
                                            "per_year", "spread_years"], data["inputs"]
            assert data["inputs"]["amount"] == 280000 and data["inputs"]["years"] == 15, data
            assert data["results"]["points_cost_1"] == 5600.0, data["results"]
            data = json.loads(run(quill, ["qualify", "--rate", "6.75", "--arm-rate", "5",
                                          "--housing-ratio", "0.3", "--debt-ratio", "0.4",
                                          "--years", "15", "--format", "json"], cwd).stdout)
            assert data["inputs"] == {"income": 3500.0, "debts": 250.0, "taxes": 1000.0,
                                      "insurance": 350.0, "years": 15, "per_year": 12,
                                      "rate": 6.75, "arm_rate": 5.0, "housing_ratio": 0.3,
                                      "debt_ratio": 0.4}, data["inputs"]
            # 3500 * 0.3 - 112.50 = 937.50 a month, under 3500 * 0.4 - 112.50 - 250 = 1037.50.
            assert data["results"]["limit"] == 937.5, data["results"]
            assert data["results"]["fixed_rate_loan"] == 105943.04, data["results"]
            # The worksheet: 3 points on the loan of 95,000 are 2,850.00; credits of 1,000 and
            # 250 take 1,250.00 off the cash at closing.
            data = json.loads(run(quill, ["closing", "--points", "3", "--earnest-money", "1000",
                                          "--other-credits=250", "--format", "json"], cwd).stdout)
            help_text = run(quill, ["closing", "--help"], cwd).stdout.decode()
            options = [line.split()[0][2:].replace("-", "_") for line in help_text.splitlines()
                       if line.startswith("  --") and not line.startswith(("  --format",
                                                                            "  --config"))]
            assert len(options) == 27 and sorted(data["inputs"]) == sorted(options), \
                (options, data["inputs"])
            assert (data["inputs"]["points"], data["inputs"]["earnest_money"],
                    data["inputs"]["new_loan"]) == (3.0, 1000.0, 95000.0), data["inputs"]
            assert {"section": "Financing Expenses", "item": "Loan Discount", "amount": 2850.0} in \
                data["rows"], data["rows"]
            assert (data["totals"]["financing_expenses"], data["totals"]["credits"],
                    data["totals"]["cash_at_closing"]) == (4750.0, 1250.0, 10900.0), data["totals"]
            # A new loan of 90,000 on the price of 100,000: 10,000 down, the points' 1,800.00.
            data = json.loads(run(quill, ["closing", "--new-loan", "90000", "--format", "json"],
                                  cwd).stdout)
            assert (data["totals"]["cash_down_payment"], data["totals"]["financing_expenses"],
                    data["inputs"]["down_percent"], data["inputs"]["new_loan"]) == \
                (10000.0, 900.0 + 1800.0 + 950.0, 5.0, 90000.0), (data["totals"], data["inputs"])
            refused = run(quill, ["closing", "--down-percent", "101"], cwd)
            assert answer(refused) == (2, b"", b"quill closing: --down-percent: must be from 0 to "
                                       b"100\n"), refused
            refused = run(quill, ["qualify", "--debt-ratio", "36"], cwd)
            assert answer(refused) == (2, b"", b"quill qualify: --debt-ratio: must be a fraction "
                                       b"from 0 to 1 (0.28 for 28 %)\n"), refused

    def name_equals_value_is_the_same_option():
        with tempfile.TemporaryDirectory() as cwd:
            assert answer(run(quill, ["payment", "--amount=200000"], cwd)) == \
                (0, b"1829.48\n", b"")
            assert run(quill, ["schedule", "--years=1", "--format=csv"], cwd).stdout == \
                run(quill, ["schedule", "--years", "1", "--format", "csv"], cwd).stdout
            for args, message in (
                    (["schedule", "--biweekly=yes"], b"quill schedule: --biweekly: takes no value\n"),
                    (["payment", "--amount="], b"quill payment: --amount: '' is not a number\n"),
                    (["payment", "--bogus=1"],
                     b"quill payment: unknown option --bogus (see quill payment --help)\n")):
                assert answer(run(quill, args, cwd)) == (2, b"", message), args

    def a_named_configuration_is_read_or_refused():
        with tempfile.TemporaryDirectory() as cwd:
            for name, file in (("home.cfg", "home.cfg"), ("typo", "typo.cfg"),
                               (cwd, cwd + ".cfg")):
                result = run(quill, ["payment", "--config", name], cwd)
                assert answer(result) == (2, b"", (f"quill payment: --config: cannot read the "
                                                   f"configuration file {file}\n").encode()), name
            shutil.copy(os.path.join(SOURCE, "examples", "quill.cfg"),
                        os.path.join(cwd, "home.cfg"))
            # A name ending in .cfg is the file itself; without it, .cfg is added.
            for name in ("home.cfg", "home"):
                assert answer(run(quill, ["payment", "--config", name], cwd)) == \
                    (0, b"869.01\n", b""), name

    def a_mistyped_command_is_refused():
        with tempfile.TemporaryDirectory() as cwd:
            for word, command in (("paymnt", "payment"), ("schedual", "schedule"),
                                  ("taxyear", "tax-year"), ("compar", "compare")):
                result = run(quill, [word], cwd)
                assert answer(result) == (2, b"", (f"quill: no configuration file {word}.cfg; did "
                                                   f"you mean '{command}'?\n").encode()), result
            # With the file there, or a name far from every command, it is a configuration name:
            # the screens would start (refused here only because this is no terminal).
            shutil.copy(os.path.join(SOURCE, "examples", "quill.cfg"),
                        os.path.join(cwd, "paymnt.cfg"))
            for word in ("paymnt", "mortgage"):
                result = run(quill, [word], cwd)
                assert result.returncode == 1 and b"did you mean" not in result.stderr, result

    def help_and_version_that_cannot_be_written_fail():
        with tempfile.TemporaryDirectory() as cwd:
            for args in (["--help"], ["--version"], ["-h"]):
                with open("/dev/full", "wb") as full:
                    result = run(quill, args, cwd, stdout=full)
                assert (result.returncode, result.stderr) == \
                    (1, b"quill: cannot write the answer to standard output\n"), args

    def help_fits_80_columns():
        with tempfile.TemporaryDirectory() as cwd:
            main_help = run(quill, ["--help"], cwd).stdout.decode()
            commands = [line.split()[0] for line in main_help.split("Commands")[1].splitlines()[1:]]
            assert "payment" in commands and "compare" in commands, commands
            for args in [["--help"]] + [[command, "--help"] for command in commands]:
                for line in run(quill, args, cwd).stdout.decode().splitlines():
                    assert len(line) <= 80, (args, len(line), line)

    def amounts_and_rates_have_a_limit():
        with tempfile.TemporaryDirectory() as cwd:
            for args, message in (
                    (["payment", "--amount", "1000000000000.01"],
                     b"quill payment: --amount: must be at most 1000000000000\n"),
                    (["count", "--payment", "2000000000000"],
                     b"quill count: --payment: must be at most 1000000000000\n"),
                    (["payment", "--rate", "1000.001"],
                     b"quill payment: --rate: must be at most 1000 (%)\n"),
                    (["compare", "--rate2", "1001"],
                     b"quill compare: --rate2: must be at most 1000 (%)\n")):
                assert answer(run(quill, args, cwd)) == (2, b"", message), args
            assert answer(run(quill, ["payment", "--amount", "1000000000000", "--rate", "1000"],
                              cwd)) == (0, b"833333333333.34\n", b"")

    def a_year_past_9999_keeps_its_digits():
        with tempfile.TemporaryDirectory() as cwd:
            rows = run(quill, ["tax-year", "--first-payment", "9999-12-01", "--years", "2",
                               "--format", "csv"], cwd).stdout.decode().splitlines()
            assert rows[1].endswith(",9999-12-01,9999") and rows[2].endswith(",10000-01-01,10000"), \
                rows[:3]

    def rate_says_the_payment_its_rounded_rate_gives():
        with tempfile.TemporaryDirectory() as cwd:
            args = ["rate", "--years", "49", "--payment", "7681.18"]
            assert answer(run(quill, args, cwd)) == (0, b"97.025\n", b"")
            data = json.loads(run(quill, args + ["--format", "json"], cwd).stdout)
            assert (data["rate"], data["payment_at_rate"]) == (97.025, 7681.15), data
            assert b"rounded to 0.001" in run(quill, ["rate", "--help"], cwd).stdout


    def text_is_the_printout_with_lf_and_printer_its_bytes():
        with tempfile.TemporaryDirectory() as cwd:
            for args in (["schedule", "--years", "6"], ["tax-year", "--years", "6"], ["closing"]):
                printer = run(quill, args + ["--format", "printer"], cwd).stdout
                text = answer(run(quill, args, cwd))
                assert b"\r\n" in printer and printer.endswith(b"\r\n\f"), (args, printer[-8:])
                assert text == (0, printer.replace(b"\r\n", b"\n").replace(b"\f", b"\n"), b""), \
                    args
                assert answer(run(quill, args + ["--format", "text"], cwd)) == text, args
                assert b"\r" not in text[1] and b"\f" not in text[1], args
            pages = run(quill, ["schedule", "--years", "6"], cwd).stdout.split(b"\n\nDate: ")
            assert len(pages) == 2, len(pages)  # 72 payments: two pages

    def exports_carry_tax_years_rates_and_totals():
        with tempfile.TemporaryDirectory() as cwd:
            data = json.loads(run(quill, ["tax-year", "--first-payment", "2027-02-01", "--years",
                                          "2", "--format", "json"], cwd).stdout)
            assert data["tax_years"] == [
                {"year": 2027, "payments": 11, "paid": 48463.03, "interest": 7377.58,
                 "principal": 41085.45, "balance": 53914.55},
                {"year": 2028, "payments": 12, "paid": 52868.76, "interest": 3321.57,
                 "principal": 49547.19, "balance": 4367.36},
                {"year": 2029, "payments": 1, "paid": 4405.57, "interest": 38.21,
                 "principal": 4367.36, "balance": 0.0}], data["tax_years"]
            rows = run(quill, ["tax-year", "--first-payment", "2027-02-01", "--years", "2",
                               "--yearly", "--format", "csv"], cwd).stdout.decode().splitlines()
            assert rows[:2] == ["year,payments,paid,interest,principal,balance",
                                "2027,11,48463.03,7377.58,41085.45,53914.55"], rows
            rows = run(quill, ["schedule", "--arm", "7,2,13", "--years", "3", "--format", "csv"],
                       cwd).stdout.decode().splitlines()
            assert rows[0].endswith(",balance,rate"), rows[0]
            assert [row.split(",")[-1] for row in (rows[12], rows[13], rows[25])] == \
                ["7.000", "9.000", "11.000"], rows
            data = json.loads(run(quill, ["schedule", "--arm", "7,2,13", "--years", "3",
                                          "--format", "json"], cwd).stdout)
            assert [row["rate"] for row in data["rows"][11:14]] == [7.0, 9.0, 9.0], data["rows"][11]
            rows = run(quill, ["closing", "--format", "csv"], cwd).stdout.decode().splitlines()
            assert rows[-7:] == ["totals,cash_down_payment,5000.00", "totals,financing_expenses,3800.00",
                                 "totals,prepaid_items,1200.00", "totals,escrow_items,1200.00",
                                 "totals,miscellaneous,0.00", "totals,credits,500.00",
                                 "totals,cash_at_closing,10700.00"], rows[-7:]

    def a_figure_too_large_to_compute_is_named():
        with tempfile.TemporaryDirectory() as cwd:
            # In a printout too, a figure too wide for its separators goes without them.
            lines = run(quill, ["schedule", "--amount", "9999999", "--rate", "13", "--years", "1"],
                        cwd).stdout.decode().splitlines()
            assert lines[8] == ("      1   893172.67  108333.32  784839.35        108,333.32"
                                "      9,215,159.65"), lines[8]
            with open(os.path.join(SOURCE, "examples", "quill.cfg")) as f:
                lines = f.read().splitlines(keepends=True)
            # A mortgage insurance premium and transfer fees near the largest double, whose sum,
            # the financing expenses, would be infinite, are refused where the file gives the
            # first of them, before any form of the worksheet is written.
            lines[10] = lines[10].replace("0 1 2 3 950 ", "0 1 2 3 1e308")
            lines[11] = lines[11].replace("0 0 1000 200  ", "1e308 0 1000 200")
            with open(os.path.join(cwd, "big.cfg"), "w") as f:
                f.write("".join(lines))
            for form in ("text", "printer", "csv", "json"):
                result = run(quill, ["closing", "--config", "big", "--format", form], cwd)
                assert answer(result) == (106, b"", b"quill: big.cfg line 11: 1e308 out of range "
                                          b"(-1000000000000 to 1000000000000)\n"), (form, result)

    def a_schedule_with_pmi_refuses_a_figure_too_large_as_any_schedule_does():
        with tempfile.TemporaryDirectory() as cwd:
            with open(os.path.join(SOURCE, "examples", "quill.cfg")) as f:
                lines = f.read().splitlines(keepends=True)
            # A price near the largest double, whose loan is finite but whose total paid would
            # not be, is refused where the file gives it, with a pmi column or without.
            lines[7] = lines[7].replace("100000 0.05 ", "1e308 0.05  ")
            with open(os.path.join(cwd, "big.cfg"), "w") as f:
                f.write("".join(lines))
            for form in ("text", "printer", "csv", "json"):
                for extra in ([], ["--pmi-rate", "0.5"]):
                    result = run(quill, ["schedule", "--config", "big", "--format", form, *extra],
                                 cwd)
                    assert answer(result) == (106, b"", b"quill: big.cfg line 8: 1e308 out of "
                                              b"range (-1000000000000 to 1000000000000)\n"), \
                        (form, result)

    tp.run_checks([text_is_the_printout_with_lf_and_printer_its_bytes,
                   exports_carry_tax_years_rates_and_totals,
                   a_figure_too_large_to_compute_is_named,
                   a_schedule_with_pmi_refuses_a_figure_too_large_as_any_schedule_does,
                   qualifying_uses_the_smaller_limit,
                   every_window_field_is_an_option_and_an_input,
                   name_equals_value_is_the_same_option,
                   a_named_configuration_is_read_or_refused,
                   a_mistyped_command_is_refused,
                   help_and_version_that_cannot_be_written_fail,
                   help_fits_80_columns,
                   amounts_and_rates_have_a_limit,
                   a_year_past_9999_keeps_its_digits,
                   rate_says_the_payment_its_rounded_rate_gives])


if __name__ == "__main__":
    main()
