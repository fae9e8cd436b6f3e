"""The array-library side of bench/batch.sh: the same answers as `quill batch` from one numpy
process. `payments`: the level payment of every request (amount,rate,years; 12 a year) by the
closed form, vectorised, raised to the next cent as quill does, written as CSV. `schedules`: the
rows of every request's schedule by the recurrence (interest to the cent, the final-payment rule),
one loop over the payments across all loans at once, written as CSV."""
import sys

import numpy as np


def read_requests(path):
    data = np.loadtxt(path, delimiter=",", skiprows=1, usecols=(1, 2, 3), ndmin=2)
    return data[:, 0], data[:, 1], data[:, 2].astype(np.int64)


def round_cents(x):
    # Halves away from zero, as quill rounds.
    return np.sign(x) * np.floor(np.abs(x) * 100.0 + 0.5) / 100.0


def level_payment(amount, rate, count):
    i = rate / 1200.0
    with np.errstate(divide="ignore", invalid="ignore"):
        raw = np.where(i > 0, i / (1.0 - (1.0 + i) ** (-count)) * amount, amount / count)
    return round_cents(raw + 0.004999999)


def payments(path, out):
    amount, rate, years = read_requests(path)
    payment = level_payment(amount, rate, years * 12)
    lines = np.arange(2, len(amount) + 2)
    np.savetxt(out, np.column_stack((lines, payment)), fmt=["%d", "%.2f"], delimiter=",",
               header="line,payment", comments="")


def schedules(path, out):
    amount, rate, years = read_requests(path)
    count = years * 12
    i = rate / 1200.0
    payment = level_payment(amount, rate, count)
    n = int(count.max())
    loans = len(amount)
    balance = amount.copy()
    to_date = np.zeros(loans)
    columns = np.zeros((n, loans, 6))
    rows = np.zeros(loans, dtype=np.int64)
    for k in range(n):
        owing = balance >= 0.005
        interest = round_cents(balance * i)
        pay = np.where(payment < balance, payment, balance + interest)
        principal = pay - interest
        balance = np.where(owing, balance - principal, balance)
        to_date = np.where(owing, to_date + interest, to_date)
        # A residue below half a cent is shown as 0.00, never -0.00, as quill shows it.
        shown = round_cents(balance) + 0.0
        columns[k] = np.column_stack((np.full(loans, k + 1), pay, interest, principal, to_date,
                                      shown))
        rows += owing
    out.write("line,payment_number,payment,interest,principal,interest_to_date,balance\n")
    for loan in range(loans):
        block = columns[: rows[loan], loan, :]
        table = np.column_stack((np.full(len(block), loan + 2), block))
        np.savetxt(out, table, fmt=["%d", "%d", "%.2f", "%.2f", "%.2f", "%.2f", "%.2f"],
                   delimiter=",")


if __name__ == "__main__":
    {"payments": payments, "schedules": schedules}[sys.argv[1]](sys.argv[2], sys.stdout)
