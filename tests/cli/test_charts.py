"""Charts and yearly summaries of `quill schedule` and `quill tax-year`, read back with the
tools a user opens them with: the SVG parsed as XML and rendered by rsvg-convert, the PNG's size
and pixels, the PDF through pdfinfo and pdftotext; and the yearly rows in text, CSV and JSON."""

import csv
import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
import tmux_pane as tp  # noqa: E402

RUN_SECONDS = 20

# Where the chart draws (src/chart/draw_chart.cpp): the plot area of a 960 x 600 chart.
LEFT, RIGHT, TOP, BOTTOM = 100, 860, 90, 490
BALANCE = (26, 64, 191)
INTEREST = (230, 115, 38)
PRINCIPAL = (77, 166, 64)
WHITE = (255, 255, 255)


def run(quill, args, cwd, **env):
    environment = {k: v for k, v in os.environ.items() if k not in tp.CLEARED_VARIABLES}
    environment.update(env)
    return subprocess.run([quill, *args], capture_output=True, cwd=cwd, env=environment,
                          stdin=subprocess.DEVNULL, timeout=RUN_SECONDS)


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def near(pixel, colour, tolerance=12):
    return all(abs(p - c) <= tolerance for p, c in zip(pixel, colour))


def balance_line(rows):
    """The mean height of the balance line's pixels in each 76-pixel band of the plot, left to
    right."""
    bands = []
    for band in range(10):
        ys = [y for y in range(TOP + 2, BOTTOM - 2)
              for x in range(LEFT + 2 + band * 76, LEFT + (band + 1) * 76 - 2)
              if near(rows[y][x], BALANCE, 40)]
        bands.append(sum(ys) / len(ys) if ys else None)
    return bands


def main():
    quill = tp.quill_path()

    def svg_is_xml_and_renders_a_falling_balance():
        with tempfile.TemporaryDirectory() as cwd:
            result = run(quill, ["schedule", "--chart", "-"], cwd)
            assert result.returncode == 0 and result.stderr == b"", result
            root = ET.fromstring(result.stdout)
            assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
            assert (root.get("width"), root.get("height")) == ("960px", "600px"), root.attrib
            assert os.listdir(cwd) == [], "standard output only"
            svg = os.path.join(cwd, "chart.svg")
            with open(svg, "wb") as f:
                f.write(result.stdout)
            png = os.path.join(cwd, "rendered.png")
            subprocess.run(["rsvg-convert", svg, "-o", png], check=True, timeout=RUN_SECONDS)
            with open(png, "rb") as f:
                width, height, rows = read_png(f.read())
            assert (width, height) == (960, 600), (width, height)
            bands = balance_line(rows)
            assert None not in bands, bands
            # From the principal at the top left down to nothing at the bottom right.
            assert bands[0] < TOP + 40 and bands[-1] > BOTTOM - 120, bands
            assert all(a <= b for a, b in zip(bands, bands[1:])), bands

    def png_has_its_size_and_the_colours_where_they_belong():
        with tempfile.TemporaryDirectory() as cwd:
            result = run(quill, ["schedule", "--chart", "loan.PNG"], cwd)
            assert (result.returncode, result.stdout, result.stderr) == (0, b"", b""), result
            with open(os.path.join(cwd, "loan.PNG"), "rb") as f:
                width, height, rows = read_png(f.read())
            assert (width, height) == (960, 600), (width, height)
            assert rows[5][5] == WHITE, rows[5][5]
            # $95,000 owed at the start: 95 % of the way up an axis to $100,000.
            assert near(rows[110][LEFT + 3], BALANCE, 40), rows[110][LEFT + 3]
            # Year 1's bar is mostly interest; year 30's mostly principal (right axis $12,500).
            assert near(rows[BOTTOM - 10][113], INTEREST), rows[BOTTOM - 10][113]
            assert near(rows[300][847], PRINCIPAL), rows[300][847]
            assert near(rows[BOTTOM - 5][847], INTEREST), rows[BOTTOM - 5][847]

    def pdf_is_one_page_with_the_title():
        with tempfile.TemporaryDirectory() as cwd:
            result = run(quill, ["schedule", "--set", "12=5000", "--chart", "loan.pdf"], cwd)
            assert (result.returncode, result.stdout, result.stderr) == (0, b"", b""), result
            pdf = os.path.join(cwd, "loan.pdf")
            info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True,
                                  timeout=RUN_SECONDS).stdout.decode()
            assert "\nPages:           1\n" in info, info
            assert "Page size:       960 x 600 pts" in info, info
            text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                                  check=True, timeout=RUN_SECONDS).stdout.decode()
            assert "Loan of $95,000.00 at 10.500% for 30 years, 12 payments a year" in text, text
            saved = json.loads(run(quill, ["schedule", "--set", "12=5000", "--format", "json"],
                                   cwd).stdout)["totals"]["interest_saved"]
            assert ("Modified Payment Schedule: payment 12 raised to $5,000.00; interest saved $"
                    f"{saved:,.2f}") in text, (saved, text)
            assert "Balance without the change" in text, text

    def a_schedule_without_payments_says_so_and_has_no_scale():
        # A loan of 0 has no rows: the titles, one line saying there is nothing to draw, and no
        # axes whose dollars and years would be made up.
        with tempfile.TemporaryDirectory() as cwd:
            for command in (["schedule"], ["tax-year", "--first-payment", "1994-07-01"]):
                result = run(quill, [*command, "--amount", "0", "--chart", "none.pdf"], cwd)
                assert (result.returncode, result.stdout, result.stderr) == (0, b"", b""), result
                text = subprocess.run(["pdftotext", "-layout", os.path.join(cwd, "none.pdf"),
                                       "-"], capture_output=True, check=True,
                                      timeout=RUN_SECONDS).stdout.decode()
                words = text.split()
                assert words[:12] == ["Loan", "of", "$0.00", "at", "10.500%", "for", "30",
                                      "years,", "12", "payments", "a", "year"], text
                assert words[-7:] == ["The", "schedule", "has", "no", "payments", "to", "draw"], \
                    text
                assert "Balance" not in text and "Year" not in text and "$1" not in text, text

    def titles_name_each_modification_and_ignore_the_locale():
        cases = [
            (["--biweekly"], "Loan of $95,000.00 at 10.500% for 30 years, 12 payments a year",
             "Bi-Weekly Payment Schedule: half the payment every two weeks; interest saved $"),
            (["--accelerate", "5"], None, "Accelerated Payment Schedule: 5 years sooner"),
            (["--increase", "1000", "--from", "13"], None,
             "Increased Payment Schedule: $1,000.00 from payment 13 on; interest saved $"),
            (["--savings", "100,8.5"], None, "$100.00 a payment saved at 8.500%"),
            (["--arm", "7,2,13"], "Loan of $95,000.00 at an adjustable rate for 30 years",
             "Adjustable Rate Amortization: 7.000% rising 2.000% a year to at most 13.000%"),
        ]
        with tempfile.TemporaryDirectory() as cwd:
            for args, title, subtitle in cases:
                result = run(quill, ["schedule", *args, "--chart", "c.pdf"], cwd,
                             LC_ALL="de_DE.UTF-8", LC_NUMERIC="de_DE.UTF-8")
                assert result.returncode == 0, (args, result)
                text = subprocess.run(["pdftotext", "-layout", os.path.join(cwd, "c.pdf"), "-"],
                                      capture_output=True, check=True).stdout.decode()
                assert title is None or title in text, (args, text)
                assert subtitle in text, (args, text)
                assert ("Balance without the change" in text) != (args[0] == "--arm"), (args, text)
            result = run(quill, ["tax-year", "--first-payment", "1994-07-01", "--chart", "t.svg"],
                         cwd)
            assert result.returncode == 0, result
            with open(os.path.join(cwd, "t.svg"), "rb") as f:
                ET.fromstring(f.read())

    def chart_faults_are_one_line_and_no_file():
        with tempfile.TemporaryDirectory() as cwd:
            cases = [
                (["schedule", "--chart", "loan.txt"], 2,
                 "quill schedule: --chart: 'loan.txt' does not end in .svg, .png or .pdf\n"),
                (["schedule", "--chart", "a.svg", "--yearly"], 2,
                 "quill schedule: --chart and --yearly: one at a time\n"),
                (["tax-year", "--chart", "a.svg", "--format", "csv"], 2,
                 "quill tax-year: --chart: takes its format from the file's name, not --format\n"),
                (["schedule", "--chart", "no/such/dir/a.svg"], 1,
                 "quill schedule: cannot write no/such/dir/a.svg: No such file or directory\n"),
                (["schedule", "--chart"], 2, "quill schedule: --chart: needs a value (FILE)\n"),
            ]
            for args, code, err in cases:
                result = run(quill, args, cwd)
                assert (result.returncode, result.stdout, result.stderr.decode()) == \
                    (code, b"", err), (args, result)
            assert os.listdir(cwd) == [], os.listdir(cwd)

    def yearly_rows_in_text_csv_and_json():
        with tempfile.TemporaryDirectory() as cwd:
            text = run(quill, ["schedule", "--yearly"], cwd).stdout.decode().splitlines()
            # Default loan: year 1 is payments 1 to 12 of the plain schedule.
            assert text[0] == ("  Year  Payments           Paid       Interest      Principal"
                               "        Balance"), text[0]
            assert text[1] == ("     1        12      10,428.12       9,952.54         475.58"
                               "      94,524.42"), text[1]
            assert len(text) == 32, len(text)
            assert text[-1] == " Total       360     312,824.34     217,824.34      95,000.00", \
                text[-1]
            rows = list(csv.reader(io.StringIO(
                run(quill, ["schedule", "--yearly", "--format", "csv"], cwd).stdout.decode())))
            assert rows[0] == ["year", "payments", "paid", "interest", "principal", "balance"]
            assert rows[1] == ["1", "12", "10428.12", "9952.54", "475.58", "94524.42"], rows[1]
            assert rows[30][:2] == ["30", "12"] and rows[30][5] == "0.00", rows[30]
            # Bi-weekly: 26 payments a year, fewer years.
            data = json.loads(run(quill, ["schedule", "--biweekly", "--yearly", "--format", "json"],
                                  cwd).stdout)
            assert data["rows"][0]["payments"] == 26, data["rows"][0]
            assert len(data["rows"]) < 30 and data["rows"][-1]["balance"] == 0, data["rows"][-1]
            assert data["inputs"]["biweekly"] is True, data["inputs"]
            # Tax years: six payments in the first calendar year from July.
            taxed = list(csv.reader(io.StringIO(run(
                quill, ["tax-year", "--first-payment", "1994-07-01", "--yearly", "--format", "csv"],
                cwd).stdout.decode())))
            assert taxed[1][:2] == ["1994", "6"] and taxed[2][:2] == ["1995", "12"], taxed[:3]
            assert taxed[-1][0] == "2024" and taxed[-1][1] == "6", taxed[-1]
            # Mortgage insurance on a 100,000 price (95 %, 0.5 % a year: 39.58 a payment) is paid
            # through payment 184: twelve payments a year, then four in year 16, then none.
            insured = list(csv.reader(io.StringIO(run(
                quill, ["schedule", "--yearly", "--price", "100000", "--format", "csv"],
                cwd).stdout.decode())))
            assert insured[0][-1] == "pmi", insured[0]
            assert [row[-1] for row in insured[1:][14:17]] == ["474.96", "158.32", "0.00"], \
                insured[15:18]
            text = run(quill, ["schedule", "--yearly", "--price", "100000"], cwd).stdout.decode()
            lines = text.splitlines()
            assert lines[0].endswith("        Balance            PMI"), lines[0]
            assert lines[-1] == (" Total       360     312,824.34     217,824.34      95,000.00"
                                 "                      7,282.72"), lines[-1]
            data = json.loads(run(quill, ["schedule", "--yearly", "--price", "100000", "--format",
                                          "json"], cwd).stdout)
            assert data["totals"]["pmi"] == 7282.72 and data["inputs"]["price"] == 100000, data

    tp.run_checks([svg_is_xml_and_renders_a_falling_balance,
                   png_has_its_size_and_the_colours_where_they_belong,
                   pdf_is_one_page_with_the_title,
                   a_schedule_without_payments_says_so_and_has_no_scale,
                   titles_name_each_modification_and_ignore_the_locale,
                   chart_faults_are_one_line_and_no_file,
                   yearly_rows_in_text_csv_and_json])


if __name__ == "__main__":
    main()
