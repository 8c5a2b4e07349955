/*
 * Pins the exact text of export file names, log stamps and phone and fax pieces by comparing
 * ExportFileName's results with literal strings.
 */
#include "exchange/ExportFileName.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kAfternoon(QDate(2026, 12, 16), QTime(17, 8, 25));
// Single-digit day, hour, minute and second, so that lost zero padding would show.
const QDateTime kMorning(QDate(2026, 3, 4), QTime(9, 5, 3));

TEST(ExportFileNameTest, NamesByKindOfLogon)
{
    struct Case {
        const char* name;
        ExportFileName::Inputs in;
        const char* expected;
    };
    // District and school are filled in for every case, so a name without them shows that the
    // logon group left them out: group 2 stops at county 19, group 3 adds 12345, group 4 also adds
    // 1234567.
    auto in = [](int group, qint64 county, bool selpa, bool corr, const QDateTime& at, int major = 3, int minor = 1,
                 int rev = 8) {
        ExportFileName::Inputs i;
        i.major = major;
        i.minor = minor;
        i.revision = rev;
        i.logonUserGroup = group;
        i.countyId = county;
        i.selpaExport = selpa;
        i.corrections = corr;
        i.reportPeriod = 2;
        i.districtId = 12345;
        i.schoolId = 1234567;
        i.start = at;
        return i;
    };
    // Minor and revision join without a separator: 1 and 8 give "18", 12 and 0 give "120". The
    // county is padded to two digits, so 7 becomes "07" while 123 stays whole.
    const Case cases[] = {
        {"county office", in(2, 19, false, false, kAfternoon), "TallyvaneV3_18_2_19_Dec_16_2026_17_08_25"},
        {"auditor like the county office", in(7, 19, false, false, kAfternoon), "TallyvaneV3_18_2_19_Dec_16_2026_17_08_25"},
        {"SELPA", in(5, 19, true, false, kAfternoon), "TallyvaneV3_18SELPA_2_19_12345_Dec_16_2026_17_08_25"},
        {"charter corrections", in(4, 19, false, true, kAfternoon), "TallyvaneV3_18_2C_19_12345_1234567_Dec_16_2026_17_08_25"},
        {"district, county 7, morning", in(3, 7, false, false, kMorning), "TallyvaneV3_18_2_07_12345_Mar_04_2026_09_05_03"},
        {"county 123", in(2, 123, false, false, kMorning), "TallyvaneV3_18_2_123_Mar_04_2026_09_05_03"},
        {"version 3.12.0", in(2, 19, false, false, kMorning, 3, 12, 0), "TallyvaneV3_120_2_19_Mar_04_2026_09_05_03"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportFileName::build(c.in), QString::fromLatin1(c.expected)) << c.name;
    EXPECT_EQ(ExportFileName::logStamp(kMorning), "Mar-04-2026  09:05:03");
}

TEST(ExportFileNameTest, PhoneAndFaxPieces)
{
    // The punctuation stays even when there are no digits, unlike the fax piece, which is empty
    // for blank input.
    EXPECT_EQ(ExportFileName::phone(""), "()- * ");
    EXPECT_EQ(ExportFileName::phone("5551234567"), "(555)123-4567 * ");
    EXPECT_EQ(ExportFileName::phone("55512345671234"), "(555)123-4567 * 1234");
    // Digits fill from the left, so a short number leaves its later parts empty.
    EXPECT_EQ(ExportFileName::phone("5551"), "(555)1- * ");
    EXPECT_EQ(ExportFileName::fax("   "), "");
    EXPECT_EQ(ExportFileName::fax(""), "");
    EXPECT_EQ(ExportFileName::fax("5559876543"), "(555)987-6543");
}

}  // namespace
