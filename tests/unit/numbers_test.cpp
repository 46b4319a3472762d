/*
 * Checks the conversions between numbers and text: the exact decimal digits of a binary value, the
 * plain and the picture form built for printing, and the reading of a number from the start of a
 * text. The last tests cover rounding to integers, floor, narrowing to single precision and
 * division. Most tests run a table of values and expected texts. Where a conversion must fail, the
 * call is wrapped in a lambda for failureOf, and the error code it gives back is compared.
 */
#include "console/numbers.h"
#include "console/picture.h"
#include "console/text_number.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "console/decimal.h"
#include "console/failure.h"
#include "support/failure_of.h"

namespace korvela {
namespace {

using testing::failureOf;

// The value is digits times ten to the exponent, with the sign held apart. For 0.1 there are 55
// digits and the exponent is -55, which puts the first digit right behind the point.
TEST(ExactDecimal, HoldsEveryDigitOfTheBinaryValue) {
  const Decimal tenth = exactDecimal(0.1);
  EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(tenth.exponent, -55);

  // The single nearest to a tenth is another binary value than the double, and the two agree only
  // in their first eight digits.
  const Decimal singleTenth = exactDecimal(0.1f);
  EXPECT_EQ(singleTenth.digits, "100000001490116119384765625");
  EXPECT_EQ(singleTenth.exponent, -27);

  // The smallest subnormal, 5^1074 × 10^-1074, has 751 significant digits.
  const Decimal tiny = exactDecimal(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiny.digits.size(), 751u);
  EXPECT_EQ(tiny.digits.substr(0, 10), "4940656458");
  EXPECT_EQ(tiny.exponent, -1074);

  // Zeros at the end go into the exponent: 1200 is 12 × 10^2.
  const Decimal hundred = exactDecimal(-1200.0);
  EXPECT_TRUE(hundred.negative);
  EXPECT_EQ(hundred.digits, "12");
  EXPECT_EQ(hundred.exponent, 2);
  // Negative zero compares equal to zero and counts as not negative, which is why no minus sign is
  // printed for it later.
  EXPECT_FALSE(exactDecimal(-0.0).negative);
}

// The expansion is asked for only as many digits as the value has: the same digits as a
// printing to 800 places, for values of every magnitude.
TEST(ExactDecimal, AsManyDigitsAsThePrintingToEveryPlace) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 random(866);
  auto reference = [](double v) {
    // Sign, first digit, point, 800 places and an exponent such as e-308 come to 808 characters at
    // most. The array starts out as zeros, so the text is terminated although to_chars writes no
    // final zero.
    std::array<char, 900> text{};
#if __cpp_lib_to_chars >= 201611L
    std::to_chars(text.data(), text.data() + text.size() - 1, v, std::chars_format::scientific,
                  800);
#else
    // A C++ library without the floating-point to_chars (emscripten's): its C library's printing,
    // exact at any precision there (musl's).
    std::snprintf(text.data(), text.size(), "%.800e", v);
#endif
    std::string digits;
    // Collects the digits alone: the sign is stepped over, the point is skipped and the exponent
    // ends the loop.
    for (const char* p = text.data() + (v < 0 ? 1 : 0); *p != 'e' && *p != '\0'; ++p)
      if (*p != '.') digits += *p;
    // Matches the form of exactDecimal, which keeps no zeros at the end. Zero itself never gets
    // here, so at least one digit remains.
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double v;
    // Random bits taken as a double spread the values over all exponents, where random numbers
    // from a range would bunch near its top. Infinities, NaNs and zeros also turn up this way and
    // are passed over.
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || v == 0) continue;
    // Dividing by the power of two leaves a magnitude from 1 up to 2, so every odd pass tests a
    // single of about 1000 to 2000. For example 12 / 8 is 1.5, which gives 1500.
    if (i % 2) v = static_cast<float>(v / std::pow(2.0, std::ilogb(v)) * 1e3);  // everyday singles
    ASSERT_EQ(exactDecimal(v).digits, reference(v)) << v;
  }
}

// The first position is a blank or a minus sign, so the text of the lowest 16-bit value has no
// blank in front.
TEST(NumberText, WholeNumbersHaveASignPosition) {
  EXPECT_EQ(numberText(std::int16_t{5}), " 5");
  EXPECT_EQ(numberText(std::int16_t{0}), " 0");
  EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
  EXPECT_EQ(numberText(std::int32_t{52}), " 52");
  EXPECT_EQ(numberText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(NumberText, SinglePrecision) {
  struct Case {
    float value;
    const char* text;
  };
  // At most seven significant digits are kept, zeros at the end are dropped, and so is a zero
  // before the point. 1234567 fits as it is, while 12345678 would need eight digits before the
  // point and becomes 1.234568E+07.
  const Case cases[] = {
      {5.0f, " 5"},
      {-5.0f, "-5"},
      {12.5f, " 12.5"},
      {0.5f, " .5"},
      {-0.05f, "-.05"},
      {1.0f / 3.0f, " .3333333"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.00000001f, " 1E-08"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {9.9999999f, " 10"},
      {1234568.5f, " 1234569"},     // an exact half goes up in magnitude, not to the even 8
      {-1234568.5f, "-1234569"},    //
      {9.99999968e-23f, " 1E-22"},  // the rounding carries into a new digit and exponent
      {1e-7f, " .0000001"},         // e = -7 is still positional
      {1.5e-7f, " 1.5E-07"},        // 15 × 10^-8: e = -8 is not positional
      {123.456f, " 123.456"},
      {-9999999.0f, "-9999999"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(NumberText, DoublePrecision) {
  struct Case {
    double value;
    const char* text;
  };
  // The same form with 16 digits and D for the exponent: 1e15 has 16 digits and is written out,
  // 1e16 has 17 and is not. The double for 2/3 goes on as 0.66666666666666662..., so its sixteenth
  // digit stays 6 and does not round up to 7.
  const Case cases[] = {
      {1.0 / 3.0, " .3333333333333333"},
      {123456789.0, " 123456789"},
      {2.0 / 3.0, " .6666666666666666"},
      {0.1 + 0.2, " .3"},  // 0.30000000000000004 at 16 digits
      {1234567890123456.5, " 1234567890123457"},
      {1e15, " 1000000000000000"},
      {1e16, " 1D+16"},
      {-1e-300, "-1D-300"},
      {-2.5e-5, "-.000025"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

TEST(NumberText, NonFiniteValuesOverflow) {
  // An infinity or NaN has no text form; it raises the overflow error and no text comes back.
  EXPECT_EQ(failureOf([] { numberText(std::numeric_limits<float>::infinity()); }), error::overflow);
  EXPECT_EQ(failureOf([] { numberText(-std::numeric_limits<double>::infinity()); }),
            error::overflow);
  EXPECT_EQ(failureOf([] { numberText(std::numeric_limits<double>::quiet_NaN()); }),
            error::overflow);
}

// One row of the single-precision table. The value is a float, so what is printed is already
// rounded to single precision.
struct SinglePicture {
  const char* picture;
  float value;
  const char* text;
};

TEST(PictureText, SinglePrecision) {
  // Each # is one position, and a minus sign takes one too. Rounding comes before the fit is
  // judged: 99.5 becomes 100, which is too wide for "##" and is printed in full behind a %. Halves
  // go away from zero, so 2.5 gives 3 and -2.5 gives -3. The sign survives a value that rounds to
  // zero, as in "-0". A zero before the point appears only if the picture has a position for it.
  const SinglePicture cases[] = {
      {"##", 5.0f, " 5"},
      {"##", 6.5f, " 7"},
      {"##", 12.0f, "12"},
      {"##", 123.0f, "%123"},
      {"##", 8.571428f, " 9"},
      {"##", 59.5f, "60"},
      {"##", 2.5f, " 3"},
      {"##", -2.5f, "-3"},
      {"##", 0.4f, " 0"},
      {"##", -0.4f, "-0"},
      {"##", -12.0f, "%-12"},
      {"##", 99.5f, "%100"},
      {"##", 123456.0f, "%123456"},  // four beyond the field: still written out
      {"###.#", 41.666668f, " 41.7"},
      {"###.#", 0.25f, "  0.3"},
      {"###.#", 999.96f, "%1000.0"},
      {"###.#", 1234.5f, "%1234.5"},
      {"###.#", 27.777779f, " 27.8"},
      {"###.#", 0.99995f, "  1.0"},
      {"###.#", 1111.1f, "%1111.1"},
      {"###.#", 0.0f, "  0.0"},
      {"###.#", -0.5f, " -0.5"},
      {"###.#", -41.66f, "-41.7"},
      {"###.#", -999.96f, "%-1000.0"},
      {"####.#", 250.0f, " 250.0"},
      {"####.#", 12345.6f, "%12345.6"},
      {"#.##", 0.125f, "0.13"},
      {".#", 0.25f, ".3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureText(c.picture, c.value), c.text) << c.picture << ' ' << c.text;
}

// The width that counts is that of the rounded number with its sign, point and decimals. -1234567
// needs eight positions where "##" has two, six too many, so the exponent form is used behind the
// %.
TEST(PictureText, BeyondFourPositionsTheExponentFormFollows) {
  EXPECT_EQ(pictureText("##", 1234567890123.0f), "%1.234568E+12");
  EXPECT_EQ(pictureText("##", -1234567.0f), "%-1.234567E+06");
  EXPECT_EQ(pictureText("###.#", 100000000.0f), "%1E+08");
  EXPECT_EQ(pictureText("#########.######", 1e14), "%1D+14");
  EXPECT_EQ(pictureText("#########.######", -1e13), "%-1D+13");
  EXPECT_EQ(pictureText("#########.######", 99999999999999.0), "%9.9999999999999D+13");
  // This picture is 16 wide. Thirteen digits, the point and six decimals make 20, just four too
  // many, so the number is still written out; the fourteen nines above make 21. In the next line
  // the minus sign takes the place of the thirteenth digit.
  EXPECT_EQ(pictureText("#########.######", 9999999999999.0), "%9999999999999.000000");
  EXPECT_EQ(pictureText("#########.######", -999999999999.0), "%-999999999999.000000");
}

TEST(PictureText, CalculatorPicture) {
  struct Case {
    double value;
    const char* text;
  };
  // Nine positions before the point and six after it. 999999999.9999996 would fit as it stands,
  // but rounding to six decimals carries it to ten digits before the point, hence the %.
  const Case cases[] = {
      {2.5, "        2.500000"},
      {-3.0, "       -3.000000"},
      {7e10, "%70000000000.000000"},
      {1.0 / 3.0, "        0.333333"},
      {-2.0 / 3.0, "       -0.666667"},
      {999999999.9999996, "%1000000000.000000"},
      {123456789.123456789, "123456789.123457"},
      // 5e-7 is 4.99999999999999977e-7 in binary, 5.000000000000000e-7 at 16 digits.
      {5e-7, "        0.000001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureText("#########.######", c.value), c.text) << c.text;
  // Just below a quarter in binary, a quarter at 16 digits, so it rounds up.
  EXPECT_EQ(pictureText("###.#", std::nextafter(0.25, 0.0)), "  0.3");
}

TEST(PictureText, RefusesMalformedAndOversizedPictures) {
  // A picture needs at least one # and may have one point; other characters, blanks included, are
  // refused.
  for (const char* picture : {"", ".", "#.#.#", "#a", "#,#", " ##", "9"})
    EXPECT_EQ(failureOf([picture] { pictureText(picture, 1.0f); }), error::argumentOutOfRange)
        << '"' << picture << '"';
  EXPECT_EQ(failureOf([] { pictureText(std::string(25, '#'), 1.0); }), error::argumentOutOfRange);
  EXPECT_EQ(failureOf([] { pictureText("#############.############", 1.0); }),
            error::argumentOutOfRange);
  // Twenty-four # are the most that is accepted, and the point is not counted: twelve on each side
  // pass although the picture is 25 characters long.
  EXPECT_EQ(pictureText(std::string(24, '#'), 1.0), std::string(23, ' ') + "1");
  EXPECT_EQ(pictureText("############.############", 1.0),
            std::string(11, ' ') + "1." + std::string(12, '0'));
}

TEST(PictureText, NonFiniteValuesOverflow) {
  EXPECT_EQ(failureOf([] { pictureText("##", std::numeric_limits<float>::infinity()); }),
            error::overflow);
  EXPECT_EQ(
      failureOf([] { pictureText("#########.######", std::numeric_limits<double>::quiet_NaN()); }),
      error::overflow);
  // The picture is judged first: a bad one is out of range whatever the value.
  EXPECT_EQ(failureOf([] { pictureText("#a", std::numeric_limits<double>::infinity()); }),
            error::argumentOutOfRange);
  EXPECT_EQ(failureOf([] { pictureText("", std::numeric_limits<float>::quiet_NaN()); }),
            error::argumentOutOfRange);
}

TEST(TextNumber, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks, tabs and line ends are skipped even inside a number, so "\t1\r\n2 . 5 E 1" reads as
  // 12.5E1, which is 125. Reading stops at the first character that cannot continue the number,
  // and 0 is the result when there was none. An exponent without digits is dropped: "1e+" is 1. A
  // plain & means octal like &O, so "&18" stops before the 8 and gives 1. 9007199254740993 lies
  // halfway between two doubles and goes to the even one.
  const Case cases[] = {
      {" 12", 12},
      {"1 2", 12},
      {"12abc", 12},
      {"1,5", 1},
      {"1.5e2", 150},
      {"-3", -3},
      {"abc", 0},
      {"", 0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", 65535},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&8", 0},
      {"&H", 0},
      {"&X1", 0},
      {"1d2", 100},
      {"1.5D-3", 0.0015},
      {".5", 0.5},
      {"+7", 7},
      {"- 3", -3},
      {"\t1\r\n2 . 5 E 1", 125},
      {"5.", 5},
      {"1e", 1},
      {"1e+", 1},
      {"1e2e3", 100},
      {"1.5.2", 1.5},
      {"--3", 0},
      {"-", 0},
      {".", 0},
      {"e5", 0},
      {" &H1F", 0},  // the ampersand forms stand at the very start
      {"0.1", 0.1},  // correctly rounded
      {"9007199254740993", 9007199254740992.0},
      {"1e-400", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(textNumber(c.text), c.value) << '"' << c.text << '"';
  // The sign bit is tested because -0.0 == 0.0 holds, so a comparison in the table could not tell
  // them apart.
  EXPECT_FALSE(std::signbit(textNumber("-0")));
}

// A number too large for a double reads as an infinity with its sign, and one too small reads as
// 0; neither is an error here. 300 hex digits F come to about 2^1200, beyond the double range that
// ends below 2^1024.
TEST(TextNumber, LongAndHugeNumbersNeverFail) {
  EXPECT_EQ(textNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(textNumber("-1d400"), -HUGE_VAL);
  EXPECT_EQ(textNumber("&H" + std::string(300, 'F')), HUGE_VAL);
  // 2^64 - 1 in octal, correctly rounded to 2^64.
  EXPECT_EQ(textNumber("&O1777777777777777777777"), 18446744073709551616.0);
  // This is 2^53 - 1, which needs all 53 bits of a double's precision and must come through
  // without rounding.
  EXPECT_EQ(textNumber("&H1FFFFFFFFFFFFF"), 9007199254740991.0);
  EXPECT_EQ(textNumber(std::string(400, '9')), HUGE_VAL);
  EXPECT_EQ(textNumber("0." + std::string(500, '0') + "1"), 0.0);
}

TEST(TextNumber, ReadsBackThePlainForm) {
  // Texts are compared, not values: printing keeps 16 digits, so the number read back may be a
  // neighbouring double, but it has to print the same. It also shows that the leading blank and
  // the D exponent can be read.
  for (double value : {1.0 / 3.0, -2.5e-5, 123456789.0, 1e300, -7e-300})
    EXPECT_EQ(numberText(textNumber(numberText(value))), numberText(value));
}

TEST(WholeNumbers, ToIntegerRoundsHalvesToEven) {
  struct Case {
    double value;
    int result;
  };
  // Unlike printing, which sends halves away from zero, this sends them to the even neighbour, so
  // 2.5 gives 2. The range is judged after rounding: -32768.5 becomes -32768 and is accepted.
  const Case cases[] = {{2.5, 2}, {3.5, 4},         {-2.5, -2},         {-3.5, -4},
                        {0.4, 0}, {32767.4, 32767}, {-32768.5, -32768}, {1.5, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(toInteger(c.value), c.result) << c.value;
  // 32767.5 rounds to the even 32768, one above the 16-bit range, though 32767.4 still passed. NaN
  // fails in the same way.
  for (double value : {40000.0, 32767.5, -32769.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(failureOf([value] { toInteger(value); }), error::overflow) << value;
}

TEST(WholeNumbers, FloorStoreAndDivide) {
  // Floor goes down and not towards zero, so -0.5 gives -1.
  EXPECT_EQ(floorOf(-0.5f), -1.0f);
  EXPECT_EQ(floorOf(-0.5), -1.0);
  EXPECT_EQ(floorOf(2.0f), 2.0f);
  EXPECT_EQ(floorOf(2.999), 2.0);
  // The largest single is about 3.4e38: 3.0e38 is just rounded to single precision, while 1e39 of
  // either sign is an overflow and does not become an infinity.
  EXPECT_EQ(storeSingle(3.0e38), 3.0e38f);
  EXPECT_EQ(failureOf([] { storeSingle(1e39); }), error::overflow);
  EXPECT_EQ(failureOf([] { storeSingle(-1e39); }), error::overflow);
  EXPECT_EQ(divide(1.0, 4.0), 0.25);
  // A zero divisor raises its own error, where plain floating-point division would give an
  // infinity.
  EXPECT_EQ(failureOf([] { divide(1.0, 0.0); }), error::divisionByZero);
}

}  // namespace
}  // namespace korvela
