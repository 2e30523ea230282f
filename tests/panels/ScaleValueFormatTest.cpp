// Stored label formats: only literal text and one floating conversion reach the formatter.
#include <gtest/gtest.h>

#include "gemdi/panels/ScaleValueFormat.h"

// Runs FormatScaleValue over a table of formats: one plain floating conversion is used with its
// surrounding text, and any other format falls back to the bare number.
TEST(ScaleValueFormat, StoredFormatsTable)
{
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%.0f", 50.0, "50"},         {"%.1f", 2.25, "2.2"},          {"%5.2f V", 3.0, " 3.00 V"},
        {"%g%%", 12.5, "12.5%"},      {"%+08.3e", 1.0, "+1.000e+00"}, {"%.1lf", 7.0, "7.0"},
        {"abc", 50.0, "50"},          {"%s", 50.0, "50"},             {"%s%n", 50.0, "50"},
        {"%n", 1.0, "1"},             {"%d", 4.0, "4"},               {"%f %f", 4.0, "4"},
        {"%123f", 4.0, "4"},          {"%.123f", 4.0, "4"},           {"%*f", 4.0, "4"},
        {"%", 4.0, "4"},              {"%Lf", 4.0, "4"},              {"", 4.0, "4"},
        {"Value: %.0F!", 9.0, "Value: 9!"},
    };
    // 2.25 is exact in binary, so one decimal is a true tie and rounds to even, 2.2. A failing row
    // prints its format.
    for (const auto& c : cases)
        EXPECT_EQ(FormatScaleValue(QString::fromLatin1(c.format), c.value).toStdString(), c.text) << c.format;
}
