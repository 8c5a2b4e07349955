#include "exchange/ColumnValue.h"

#include <QLocale>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using tv::FieldType;
using tv::exchange::FileColumn;

// A file's dates and whole numbers are read without the locale's parsers now, for speed; each
// form a file may carry must still give the stored text it gave, and a value that is none is
// still refused.
TEST(ColumnValue, DatesAndWholeNumbersReadAsStored)
{
    const FileColumn date{"D", FieldType::Date, 0, false};
    const FileColumn whole{"N", FieldType::Integer, 0, false};
    const FileColumn yesNo{"Y", FieldType::YesNo, 0, false};
    struct Case {
        const char* text;
        const FileColumn* column;
        QVariant stored;  // invalid: refused
    };
    const Case cases[] = {
        {"4/17/1991", &date, QStringLiteral("1991-04-17T00:00:00")},
        {"04/07/2003", &date, QStringLiteral("2003-04-07T00:00:00")},
        {" 12/31/2003 ", &date, QStringLiteral("2003-12-31T00:00:00")},
        {"2/29/2004", &date, QStringLiteral("2004-02-29T00:00:00")},
        {"8/25/2003 10:30:00 AM", &date, QStringLiteral("2003-08-25T10:30:00")},
        {"2003-08-25", &date, QStringLiteral("2003-08-25T00:00:00")},
        {"2/30/2003", &date, QVariant()},
        {"2/29/2003", &date, QVariant()},
        {"13/1/2003", &date, QVariant()},
        {"1/1/20030", &date, QVariant()},
        {"1//2003", &date, QVariant()},
        {"1/1/2003/1", &date, QVariant()},
        {"12", &whole, qint64(12)},
        {"-12", &whole, qint64(-12)},
        {"+7", &whole, qint64(7)},
        {"999999999999999999", &whole, qint64(999999999999999999)},
        {"1234567890123456789", &whole, QVariant()},
        {"1.5", &whole, QVariant()},
        {"-", &whole, QVariant()},
        {"\u0661\u0662", &whole, QVariant()},
        {"True", &yesNo, qint64(-1)},
        {"0", &yesNo, qint64(0)},
    };
    for (const Case& c : cases) {
        QString why;
        const QVariant v = tv::exchange::columnValue(QString::fromUtf8(c.text), *c.column, &why);
        if (!c.stored.isValid()) {
            EXPECT_FALSE(v.isValid()) << c.text << " read as " << v.toString().toStdString();
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.text).trimmed())) << c.text << ": " << why.toStdString();
        } else {
            EXPECT_EQ(v, c.stored) << c.text << ": " << why.toStdString();
        }
    }
}

// Plain figures are read without the locale's parser too: each must give the very double (bit
// for bit) the C locale gives, and what the C locale refuses stays refused.
TEST(ColumnValue, FiguresReadAsTheCLocaleReadsThem)
{
    const FileColumn figure{"F", FieldType::Double, 0, false};
    for (const char* text : {"98500.125", "0.1", "-12.50", "007.5", "-0", "0", "12345678901234567890", "2.2250738585072014e-308",
                             "0.30000000000000004", "93500.25", "1e3", "5.", ".5", "-.5", "1.2.3", "--1", "1-", "", "12a", "١٢"}) {
        QString why;
        const QVariant v = tv::exchange::columnValue(QString::fromUtf8(text), figure, &why);
        bool ok = false;
        const double expected = QLocale::c().toDouble(QString::fromUtf8(text).trimmed(), &ok);
        ASSERT_EQ(v.isValid(), ok) << text;
        if (ok) {
            const double got = v.toDouble();
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " against " << expected;
        }
    }
}

} // namespace
