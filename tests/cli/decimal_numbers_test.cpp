// The plain decimal numbers every option value is read as: each written form the command line
// takes gives the double nearest to it (the one strtod gives), and every other form is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cli/arguments.h"

namespace quill {
namespace {

TEST(DecimalNumbers, EveryTakenFormGivesTheNearestDouble) {
  const char* const taken[] = {
      "0", "7", "-3", "7.5", ".5", "5.", "-.25", "0.1", "1000000000000", "95000.00", "123456.789",
      "0.0000001", "00012.50",
      // More digits than a double holds, and a halfway case: rounded to the nearest, ties to even.
      "0.30000000000000001665", "9007199254740993", "3.14159265358979323846264338327950288",
      "1234567890123456789012345678901234567890.5"};
  for (const char* text : taken) {
    SCOPED_TRACE(text);
    const std::optional<double> value = cli::ParseDecimal(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, std::strtod(text, nullptr));
  }
}

TEST(DecimalNumbers, NegativeZeroIsZeroAndOtherFormsAreRefused) {
  for (const char* zero : {"-0", "-0.000", "-.0"}) {
    SCOPED_TRACE(zero);
    const std::optional<double> value = cli::ParseDecimal(zero);
    ASSERT_TRUE(value.has_value());
    EXPECT_FALSE(std::signbit(*value));
  }
  const std::string pastDouble(400, '9');  // digits only, but beyond any finite double
  for (const char* refused : {"", "-", ".", "-.", "+5", " 5", "5 ", "1e5", "1E5", "0x10", "nan",
                              "inf", "-inf", "1.2.3", "--5", "5-", "1,5", pastDouble.c_str()}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(cli::ParseDecimal(refused).has_value());
  }
}

}  // namespace
}  // namespace quill
