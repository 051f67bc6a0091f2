/*
 * Checks the console's number helpers against tables of cases: printing, comparing with a
 * tolerance, and strict reading of text. The cases share no state.
 */
#include "platform/console/console_values.h"

#include <gtest/gtest.h>

namespace {

using engine::CompareOp;

TEST(ConsoleValues, NumbersPrintInTheirShortestFloatForm) {
    // 0.1f widened to double is about 0.100000001, so "0.1" comes out only if the value is
    // shortened as a float. Negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {0.1f, "0.1"}, {2.0, "2"}, {-6.0, "-6"}, {1e-5f, "1e-05"}, {-0.0, "0"}, {123456.5, "123456.5"}, {0.1, "0.1"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::formatNumber(value), text) << value;
}

TEST(ConsoleValues, ComparisonsAllowTheTolerance) {
    struct Case {
        double actual;
        CompareOp op;
        double expected;
        bool holds;
    };
    // A gap of 0.00009 counts as equal and one of 0.0002 doesn't. The strict operators need more
    // than the tolerance, so 1.0 is not less than 1.00009 but is less than 1.001.
    const Case cases[] = {
        {1.0, CompareOp::Equal, 1.00009, true},       {1.0, CompareOp::Equal, 1.0002, false},
        {1.0, CompareOp::NotEqual, 1.00009, false},   {1.0, CompareOp::Less, 1.00009, false},
        {1.0, CompareOp::Less, 1.001, true},          {1.0, CompareOp::LessEqual, 0.99995, true},
        {1.0, CompareOp::LessEqual, 0.999, false},    {1.0, CompareOp::Greater, 0.99995, false},
        {1.0, CompareOp::Greater, 0.999, true},       {1.0, CompareOp::GreaterEqual, 1.00005, true},
        {1.0, CompareOp::GreaterEqual, 1.001, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::compareNumbers(c.actual, c.op, c.expected), c.holds)
            << c.actual << " " << engine::compareOpText(c.op) << " " << c.expected;
    }
}

TEST(ConsoleValues, OnlyWholeFiniteTextReadsAsANumber) {
    EXPECT_EQ(engine::parseInteger("+42"), 42);
    EXPECT_EQ(engine::parseInteger("-7"), -7);
    // Text that is only partly a number is refused whole: "4x" doesn't read as 4.
    for (const char* bad : {"", "4x", "1.0", "0x10", " 1"}) EXPECT_FALSE(engine::parseInteger(bad)) << bad;
    EXPECT_EQ(engine::parseNumber("-0.25"), -0.25);
    EXPECT_EQ(engine::parseNumber("1e3"), 1000.0);
    for (const char* bad : {"", "inf", "nan", "1,5", "--1"}) EXPECT_FALSE(engine::parseNumber(bad)) << bad;
}

}  // namespace
