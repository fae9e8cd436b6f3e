// The texts of the help windows, one array per menu item. Each menu item's row names its own.
#pragma once

#include <string_view>

namespace quill {

// The text of each window, one string per row, from the window's first row; the first row is
// always empty. Every non-empty row starts with two blanks and is shorter than the window's
// interior, so nothing wraps and the window never scrolls.
inline constexpr std::string_view kQualifyingHelp[] = {
    "",
    "  Lenders decide whether you can carry a loan from your gross",
    "  monthly income (before taxes) and the monthly payments you",
    "  already owe on other debts, such as car loans. The payment on the",
    "  new loan may not exceed a certain percentage of your gross",
    "  income, less the payments on your other debts. This item shows",
    "  the largest payment your income allows.",
};

// The thirteen rows here pair with Y2 = 18 in the menu table: interior rows 5 to 18 are fourteen,
// one more than the text. A row added or removed has to move Y2 by one as well. Rows stay below 62
// characters, as this window is narrower than the others (columns 5 to 66).
inline constexpr std::string_view kClosingCostsHelp[] = {
    "",
    "  The money a buyer needs at closing is the sum of the totals",
    "  of six categories of costs; enter the items of each",
    "  category and the totals follow at once:",
    "",
    "                   1. Down Payment",
    "                   2. Financing Expenses",
    "                   3. Prepaid Items",
    "                   4. Escrow Items",
    "                   5. Miscellaneous",
    "                   6. Credits",
    "",
    "  Each category has its own items, entered in its own window.",
};

// The last paragraph describes F2, which the key handler of the main menu binds to the Loan Costs
// window; that window has no menu row and no help entry of its own, so a change to the key must be
// repeated here. The window title speaks of discount points, unlike the caption " Loan
// Comparisons".
inline constexpr std::string_view kComparisonHelp[] = {
    "",
    "  Points are an up-front payment of a percentage of the loan amount",
    "  (one point is one percent of the loan). They are a kind of",
    "  prepaid interest that a lender takes in return for a lower",
    "  interest rate. Lenders often offer several combinations of rate",
    "  and points for the same loan, and the lowest rate is not always",
    "  the best deal. This item compares two offers on a fixed rate loan",
    "  by the points paid up front plus the interest paid over the whole",
    "  life of the loan, and shows the total of each, so you can see",
    "  which of the two costs you less.",
    "",
    "  F2 on the main menu opens Loan Costs: the APR of each offer, the",
    "  payment from which the lower rate has paid for its points, the",
    "  full payment with taxes, insurance and PMI, and how much house",
    "  your income carries.",
};

// Worked example of the formula: 100,000 at 12 % over 30 years gives i = .01 and n = 360, so the
// payment is 1,000 / (1 - 1.01^(-360)) = 1,028.613, raised to 1,028.62. Each payment then covers
// slightly more than needed, which is what makes the last one smaller.
inline constexpr std::string_view kPaymentHelp[] = {
    "",
    "  The payment of a fixed rate loan follows from the loan amount,",
    "  the interest rate per payment period and the number of payments.",
    "  You enter the rate per year and the term in years; they are",
    "  converted to a monthly rate and a number of monthly payments:",
    "",
    "          Payment = TotalLoan * i / (1 - (1 + i)^(-n))",
    "",
    "  where i is the interest rate per period as a decimal (10 % = .1,",
    "  divided by 12 for a monthly rate) and n is the number of",
    "  payments. The payment is raised to the next cent, so the last",
    "  payment of the loan is usually a little smaller than the others.",
    "  Taxes and insurance are not included.",
};

// Example for the refused case: 100,000 at i = .01 costs 1,000 interest per period. A payment of
// 900 makes the first logarithm's argument 1 - 1.111 = -0.111; at exactly 1,000 it is 0, which has
// no logarithm either, hence "more than" in the text. This is the tallest help window, with
// eighteen text rows and an interior down to row 23.
inline constexpr std::string_view kNumberOfPaymentsHelp[] = {
    "",
    "  This item finds the term of a loan: from the amount you borrow,",
    "  the yearly interest rate and the payment you can make, it works",
    "  out the number of payments needed to pay the loan off:",
    "",
    "           n = -ln(1 - TotalLoan * (i / Payment)) / ln(1 + i)",
    "",
    "  where ln is the natural logarithm (the logarithm to the base e,",
    "  about 2.718), i is the interest rate per payment period as a",
    "  decimal and n is the number of payments. The payment must be more",
    "  than the interest of one period, or the loan would never be paid",
    "  off: the expression inside the first logarithm would then become",
    "  negative, and the logarithm of a negative number does not exist.",
    "  Some combinations of inputs are therefore refused by the field",
    "  input with a beep. This can usually be avoided by entering the",
    "  values in another order, for example the payment first and then",
    "  the loan amount, so that no step on the way asks for a loan that",
    "  the payment cannot carry.",
};

// K stays below n because at K = n the exponent K - n is 0, the power is 1 and the difference from
// 1 vanishes, which agrees with the closing sentence that nothing is owed then. Eleven rows, so Y2
// is 16.
inline constexpr std::string_view kBalanceHelp[] = {
    "",
    "  This item shows what is still owed after K payments of a fixed",
    "  rate loan without building a whole schedule, for example the",
    "  payoff amount when you sell or refinance:",
    "",
    "           Balance = Payment * ((1 - (1 + i)^(K - n)) / i",
    "",
    "  where i is the interest rate per period as a decimal, n the",
    "  number of payments of the loan and Payment the regular payment. K",
    "  is the number of payments made so far and must be less than n:",
    "  after the last payment nothing is owed.",
};

// The payment formula turned round: with a payment of 1,000, i = .01 and n = 360 the loan is 1,000
// * (1 - 1.01^(-360)) / .01, about 97,218. The yearly rate and the term in years are what the user
// enters, so the text names those and not i and n.
inline constexpr std::string_view kLoanAmountHelp[] = {
    "",
    "  For when you know the interest rate, the payment you can afford",
    "  and the term, but not how much you can borrow. The payment",
    "  formula of a fixed rate loan is solved for the loan amount: enter",
    "  the yearly rate, the term in years and the monthly payment, and",
    "  the item shows the largest loan that this payment pays off over",
    "  the term.",
};

// The payment comes from the payment window and is not asked for here, so this text depends on
// that menu item. Interest dominates early because it is charged on the whole balance: at 100,000
// and .01 per period the first payment of 1,028.62 holds 1,000 interest and 28.62 principal.
inline constexpr std::string_view kScheduleHelp[] = {
    "",
    "  Builds the schedule of a fixed rate loan for its whole term, with",
    "  the payment of the payment window. For each payment it shows how",
    "  much of it is interest and how much goes to principal, the",
    "  interest paid so far and the principal that remains to be paid.",
    "  Early in the loan most of each payment is interest. Page through",
    "  the schedule twelve payments at a time with PgDn and PgUp; F1",
    "  prints the whole schedule.",
};

// The cap is a rate in itself, not a rise above the starting rate. With a start of 5 %, an
// increase of 2 and a cap of 11 % the worst case runs 5, 7, 9, 11, so the largest payment is the
// one that starts in the fourth year.
inline constexpr std::string_view kArmPaymentsHelp[] = {
    "",
    "  An adjustable rate mortgage has a starting rate for the first",
    "  year, a maximum increase of the rate per year (usually about two",
    "  percent) and a lifetime cap, the highest rate the loan may ever",
    "  reach. The starting rate is often lower than that of a fixed rate",
    "  loan, but the payment can rise from year to year. From the loan",
    "  amount, the starting rate, the yearly increase, the cap and the",
    "  term, this item shows the payment of the first year, the payment",
    "  of the second year if the rate rises by the full increase, and",
    "  the largest payment, the one due once the rate has reached the",
    "  cap.",
};

// The schedule builds on the loan of the item above it in the menu, which the first sentence names
// by its caption without " Payments" being dropped; renaming that caption means editing this row.
// Refiguring runs forward only: changing year 3 leaves years 1 and 2 as they were.
inline constexpr std::string_view kArmScheduleHelp[] = {
    "",
    "  Amortizes the loan of the Adjustable Rate Mortgage Payments item",
    "  year by year. It assumes the worst case: each year the rate rises",
    "  by the maximum yearly increase until it reaches the cap, and it",
    "  keeps the cap for the rest of the loan. Each year the payment is",
    "  figured anew, so that the remaining balance is paid off over the",
    "  remaining term at that year's rate. The rate and the payment of",
    "  any year can be changed, for example when the rate rises less",
    "  than it could, and the schedule is refigured from that year on.",
    "  So you can see what a rise of the rate does to your payments and",
    "  to the interest you pay over the life of the loan. Page with PgDn",
    "  and PgUp; F1 prints the whole schedule, headed by the first-year",
    "  rate, the largest yearly increase and the cap.",
};

// Paging is by calendar year and not by twelve payments, so the first page can be short: a loan
// whose first payment falls in October has three monthly payments in its first tax year. Six rows,
// so Y2 is 11.
inline constexpr std::string_view kTaxYearHelp[] = {
    "",
    "  Shows the schedule by calendar year, with the interest paid in",
    "  each tax year from the first payment on. Mortgage interest is",
    "  often tax deductible, so this is the figure for your tax return.",
    "  Page from year to year with PgUp and PgDn; F1 prints the whole",
    "  schedule with the interest of every year.",
};

// Each accelerated payment stands for itself and the twelve after it, because paying their
// principal parts in advance skips them and their interest. Removing 3 years from 360 payments
// therefore takes 3 such payments in place of 39, which leaves 360 - 36 = 324.
inline constexpr std::string_view kAcceleratedHelp[] = {
    "",
    "  An accelerated schedule pays, each month for a chosen number of",
    "  months at the start of the loan, the regular payment plus the",
    "  principal parts of the next twelve payments. Early in a loan the",
    "  principal parts are small, as most of each payment is interest,",
    "  so such a payment costs little more than a regular one. Yet each",
    "  of them takes the place of thirteen payments and shortens the",
    "  loan by one year. Enter the number of years to remove from the",
    "  loan: the schedule shows the shorter loan, its total interest and",
    "  the interest saved against the regular schedule. Page with PgDn",
    "  and PgUp; F1 prints it.",
};

// The promise that an adjustable rate schedule can be changed here holds because this item's menu
// row sets no refusal, unlike the accelerated and increased items beside it. Giving the row one
// would make this text untrue.
inline constexpr std::string_view kModifyHelp[] = {
    "",
    "  Walk through the whole schedule and change any payments, for",
    "  example to put a yearly bonus or a tax refund towards principal.",
    "  Move to a payment and type the new amount: the rest of the",
    "  schedule is refigured at once, and the total interest and the",
    "  interest saved show immediately. Schedules already changed by the",
    "  other items of this box, and the adjustable rate schedule, can be",
    "  changed further here. A payment can only be raised. Page with",
    "  PgDn and PgUp; F1 prints the changed schedule.",
};

// The arithmetic is 26 / 2 = 13 monthly payments a year against 12. The last sentence matches the
// menu row's refusal test, which looks at the payments per year: once they are 26 they are no
// longer monthly, and Enter on the item rings the bell.
inline constexpr std::string_view kBiweeklyHelp[] = {
    "",
    "  Instead of one monthly payment, pay half of it every two weeks. A",
    "  year has 52 weeks, so this makes 26 half payments a year, as much",
    "  as thirteen monthly payments instead of twelve: one extra monthly",
    "  payment every year, paid in small amounts that you hardly notice.",
    "  The schedule shows the loan paid this way, a half payment with",
    "  its interest every two weeks, until the loan is paid off, and the",
    "  interest saved against the monthly schedule. Page with PgDn and",
    "  PgUp; F1 prints the schedule. From then on every calculation and",
    "  schedule of this session works with 26 payments a year and the",
    "  shorter term, so this item can be chosen only once.",
};

// The increase covers a range of payments, not necessarily the whole loan, so the text asks for
// the first and the last one. Six rows put Y2 at 11, the lowest value in the table.
inline constexpr std::string_view kIncreasedHelp[] = {
    "",
    "  Shows what a higher payment saves in interest, for example your",
    "  payment rounded up to the next hundred dollars. Enter the",
    "  increased payment and the first and last payment that get it: the",
    "  schedule shows how much sooner the loan is paid off and the",
    "  interest saved.",
};

// The loan keeps its regular schedule here until the savings catch up with its falling balance, so
// the gain has two parts, interest no longer owed and interest earned; the text names both and
// their sum. Eight rows, so Y2 is 13.
inline constexpr std::string_view kSavingsHelp[] = {
    "",
    "  Instead of paying extra to the lender, put a fixed amount into an",
    "  interest-bearing savings account with every payment, and pay the",
    "  loan off from the savings as soon as their balance equals the",
    "  balance of the loan. This item shows when that happens, the",
    "  interest saved on the loan, the interest earned on the savings",
    "  and the two together, so you can compare this with paying extra",
    "  to the lender.",
};

}  // namespace quill
