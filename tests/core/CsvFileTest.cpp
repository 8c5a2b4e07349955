/*
 * Checks the CSV reader and writer against each other and against byte strings typed out by hand.
 * Records are written or assembled in memory, then read back by calling next() until it returns
 * false. That result means either the end of the data or a refusal, so the loops are followed by a
 * look at failed(). Null and empty strings compare equal in Qt, so where the difference matters
 * isNull() is compared as well as the text.
 */
#include "core/CsvFile.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using tv::csv::Reader;
using tv::csv::Writer;

// Each value goes through the whole round trip: written as text, written again as UTF-8 bytes,
// then read back. It stands between two plain fields and is followed by a second record, so a
// wrongly placed quote or line break would also spoil its neighbours.
TEST(CsvFile, ValuesComeBackAsWrittenAndOnlyTheAwkwardOnesAreQuoted)
{
    struct Case {
        const char* name;
        QString value;
        // Compared byte for byte, so unneeded quotes fail the test even though the reader would
        // accept them.
        QByteArray written;  // the field as it stands in the file
        QString read;        // what the reader gives back
        // Needed beside the text because QString() == QString("") is true; comparing the text
        // alone could not tell a null from an empty value.
        bool readNull;
    };
    const QString longText(5000, QLatin1Char('x'));
    const Case cases[] = {
        {"bare text", QStringLiteral("ATT_SD"), "ATT_SD", QStringLiteral("ATT_SD"), false},
        {"number", QStringLiteral("-1234.5"), "-1234.5", QStringLiteral("-1234.5"), false},
        {"date", QStringLiteral("3/5/2004 2:07:09 PM"), "3/5/2004 2:07:09 PM", QStringLiteral("3/5/2004 2:07:09 PM"), false},
        {"comma", QStringLiteral("Fox Run, Upper"), "\"Fox Run, Upper\"", QStringLiteral("Fox Run, Upper"), false},
        {"quotes doubled", QStringLiteral("the \"new\" wing"), "\"the \"\"new\"\" wing\"",
         QStringLiteral("the \"new\" wing"), false},
        {"only a quote", QStringLiteral("\""), "\"\"\"\"", QStringLiteral("\""), false},
        {"embedded CRLF", QStringLiteral("first\r\nsecond"), "\"first\r\nsecond\"", QStringLiteral("first\r\nsecond"), false},
        {"lone LF", QStringLiteral("a\nb"), "\"a\nb\"", QStringLiteral("a\nb"), false},
        {"lone CR", QStringLiteral("a\rb"), "\"a\rb\"", QStringLiteral("a\rb"), false},
        // The layout has one empty field for both; the reader gives null.
        {"empty", QStringLiteral(""), "", QString(), true},
        {"null", QString(), "", QString(), true},
        {"blanks kept", QStringLiteral("  "), "  ", QStringLiteral("  "), false},
        {"blanks around", QStringLiteral(" Quail Hollow "), " Quail Hollow ", QStringLiteral(" Quail Hollow "), false},
        {"not ASCII", QStringLiteral("Año Escolar €"), QStringLiteral("Año Escolar €").toUtf8(), QStringLiteral("Año Escolar €"), false},
        {"long field", longText, longText.toUtf8(), longText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Writer writer;
        writer.fields({QStringLiteral("T"), c.value, QStringLiteral("end")});
        writer.endLine();
        writer.fields({QStringLiteral("T"), QStringLiteral("second")});
        writer.endLine();
        EXPECT_EQ(writer.data(), "T," + c.written + ",end\r\nT,second\r\n");
        // A value handed over as UTF-8 is written the same way.
        Writer bytes;
        bytes.fieldUtf8("T");
        bytes.fieldUtf8(c.value.toUtf8());
        bytes.fieldUtf8("end");
        bytes.endLine();
        EXPECT_EQ(bytes.data(), "T," + c.written + ",end\r\n");

        Reader reader(writer.data());
        QStringList fields;
        ASSERT_TRUE(reader.next(fields)) << reader.errorText().toStdString();
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[1], c.read);
        EXPECT_EQ(fields[1].isNull(), c.readNull);
        EXPECT_EQ(fields[2], QStringLiteral("end"));
        ASSERT_TRUE(reader.next(fields));
        // The same list held three fields a moment ago, so this also shows that next() leaves
        // nothing of the longer record behind.
        EXPECT_EQ(fields, (QStringList{"T", "second"}));
        EXPECT_FALSE(reader.next(fields));
        EXPECT_FALSE(reader.failed());
    }
}

// Input the round trip above does not produce, such as quoted empties, mixed line ends or a
// missing last line break. No line end is required here, so "a,b" on its own is a complete record.
TEST(CsvFile, ReaderTakesTheBareLayoutAndRfcFieldsAlike)
{
    struct Case {
        const char* name;
        QByteArray data;
        QVector<QStringList> records;
    };
    // A separator always opens another field: "End," gives "End" and a null. By the same rule an
    // empty line is not skipped but is a record of one null field. Quotes around nothing give an
    // empty string that is not null.
    const Case cases[] = {
        {"null first and last", "T,,a,\r\n", {{"T", QString(), "a", QString()}}},
        {"quote inside a bare field stays", "T,5\" pipe,x\r\n", {{"T", "5\" pipe", "x"}}},
        {"quoted empty is not null", "T,\"\",x\r\n", {{"T", "", "x"}}},
        {"LF and CR line ends", "a,b\nc\rd\r\n", {{"a", "b"}, {"c"}, {"d"}}},
        {"empty line", "a\r\n\r\nEnd,\r\n", {{"a"}, {QString()}, {"End", QString()}}},
        {"no final line end", "a,b", {{"a", "b"}}},
        {"byte order mark dropped", "\xEF\xBB\xBFT,1\r\n", {{"T", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(c.data);
        QVector<QStringList> records;
        QStringList fields;
        while (reader.next(fields))
            records.append(fields);
        EXPECT_FALSE(reader.failed()) << reader.errorText().toStdString();
        EXPECT_EQ(records, c.records);
        // The vectors' equality above passes when a null stands where an empty string is expected,
        // so each field is checked again. qMin keeps the indexes in range when the sizes already
        // differ.
        for (int r = 0; r < qMin(records.size(), c.records.size()); ++r)
            for (int f = 0; f < qMin(records[r].size(), c.records[r].size()); ++f)
                EXPECT_EQ(records[r][f].isNull(), c.records[r][f].isNull()) << r << "," << f;
    }
}

TEST(CsvFile, ReaderRefusesBadTextNamingTheLineItStartsOn)
{
    struct Case {
        const char* name;
        QByteArray data;
        int line;
        const char* reason;
    };
    // The cap is 10 characters: 12345678901 has 11, and the quoted value has 12 once its doubled
    // quote counts as one. The unclosed field also runs past 10 characters before the data ends,
    // yet the missing quote is the reason expected for it.
    const Case cases[] = {
        // Line 2 holds a quoted line break, so the third record starts on line 4.
        {"last line cut short", "a\r\n\"x\r\ny\",b\r\nc,12", 4, "the line ends without a line break: the file is cut short"},
        {"unclosed quote", "a\r\nT,\"open,b\r\nmore\r\n", 2, "a quoted field is not closed"},
        {"text after a closing quote", "T,\"a\"b,c\r\n", 1, "text follows a closing quote"},
        {"field over the cap", "T,12345678901\r\n", 1, "a field is longer than 10 characters"},
        {"quoted field over the cap", "T,\"123456\"\"78901\"\r\n", 1, "a field is longer than 10 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(c.data, 10);
        // Without this a last line that lacks its break is accepted, as "a,b" is in the test
        // above, and the cut-short case would not be refused.
        reader.setRequireLineEnd(true);
        QStringList fields;
        while (reader.next(fields)) {
        }
        ASSERT_TRUE(reader.failed());
        EXPECT_EQ(reader.line(), c.line);
        EXPECT_EQ(reader.error(), QLatin1String(c.reason));
        EXPECT_EQ(reader.errorText(), QStringLiteral("Line %1: %2").arg(c.line).arg(QLatin1String(c.reason)));
        // A refused reader stays refused.
        EXPECT_FALSE(reader.next(fields));
    }
}

// The fault: a line that was not UTF-8 refused the whole file; files of the old program are in the
// Windows code page, so each line is read as UTF-8 where it is valid and as Windows-1252 where not.
TEST(CsvFile, EachLineIsUtf8OrElseWindows1252)
{
    struct Case {
        const char* name;
        QByteArray data;
        QVector<QStringList> records;
        // One flag for each record, not for each line: the quoted value that spans two lines has a
        // single entry.
        QVector<bool> windows1252;
    };
    // In the cut sequence, C3 is followed by a carriage return instead of a continuation byte. C0
    // AF is a two-byte form of a character that fits in one byte, which UTF-8 forbids. Both lines
    // are therefore read as Windows-1252, one character for each byte.
    const Case cases[] = {
        {"UTF-8 accents", QStringLiteral("T,Año Escolar,€\r\n").toUtf8(), {{"T", "Año Escolar", "€"}}, {false}},
        {"Windows-1252 accents", "T,A\xF1o Escolar,\x80 \x93q\x94\r\n",
         {{"T", "Año Escolar", QString::fromUtf8("€ “q”")}}, {true}},
        {"mixed lines", "T,Caf\xE9\r\n" + QStringLiteral("T,Café\r\n").toUtf8() + "T,plain\r\n",
         {{"T", "Café"}, {"T", "Café"}, {"T", "plain"}}, {true, false, false}},
        {"cut UTF-8 sequence", "T,\xC3\r\n", {{"T", QString::fromUtf8("Ã")}}, {true}},
        {"overlong UTF-8 form", "T,\xC0\xAF\r\n", {{"T", QString::fromUtf8("À¯")}}, {true}},
        {"four-byte UTF-8", QStringLiteral("T,𝄞\r\n").toUtf8(), {{"T", QStringLiteral("𝄞")}}, {false}},
        {"quoted line break in Windows-1252", "T,\"Caf\xE9\r\nbar\",x\r\nT,y\r\n",
         {{"T", "Café\r\nbar", "x"}, {"T", "y"}}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reader reader(c.data);
        QVector<QStringList> records;
        QVector<bool> windows1252;
        QStringList fields;
        while (reader.next(fields)) {
            records.append(fields);
            // Taken before the next call to next(), since the flag describes just the record read
            // last.
            windows1252.append(reader.lastRecordWindows1252());
        }
        EXPECT_FALSE(reader.failed()) << reader.errorText().toStdString();
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(windows1252, c.windows1252);
    }
}

// A device is read a piece at a time: records across the pieces' seams come back whole, lines
// are counted, and the bytes read grow to the file's size.
TEST(CsvFile, DeviceIsReadInPiecesWithTheSameRecords)
{
    // The byte order mark must not end up in the first field, which has to read as plain "H", but
    // its three bytes still count in bytesRead().
    QByteArray data = "\xEF\xBB\xBFH,a,b\r\n";
    const QByteArray row = "T,\"quoted, with comma\",Caf\xE9,12345.5\r\n";
    // A row is 37 bytes, so 3145728 / 37 gives 85019 rows. As the row length is no power of two,
    // block boundaries fall at varying places within the rows, inside quotes and line breaks too.
    const int rows = 3 * (1 << 20) / int(row.size());
    for (int i = 0; i < rows; ++i)
        data += row;
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    Reader reader(&buffer);
    reader.setRequireLineEnd(true);
    QStringList fields;
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(fields, (QStringList{"H", "a", "b"}));
    int read = 0;
    while (reader.next(fields)) {
        ++read;
        // An ASSERT, so that the first wrong row ends the test instead of tens of thousands of
        // them being printed.
        ASSERT_EQ(fields, (QStringList{"T", "quoted, with comma", QStringLiteral("Café"), "12345.5"})) << read;
    }
    EXPECT_FALSE(reader.failed()) << reader.errorText().toStdString();
    EXPECT_EQ(read, rows);
    EXPECT_EQ(reader.line(), rows + 1);
    EXPECT_EQ(reader.bytesRead(), data.size());
}

} // namespace

// Lines of plain ASCII are split as bytes, and a value that repeats the line before is shared
// with it: values that change, repeat, fall empty or hold a NUL come back as written across the
// device's pieces, among quoted and Windows-1252 lines, whether the caller hands the reader the
// same list each time or a fresh one.
TEST(CsvFile, PlainLinesComeBackAsWrittenWhereValuesRepeatAndChange)
{
    QByteArray data;
    QVector<QStringList> written;
    QVector<bool> nul;
    // Fields change at different rhythms, so a line repeats some values of the line before and not
    // others. For i = 21 the line is "T,3,same,21," and for i = 22 it is "T,3,same,12,x".
    for (int i = 0; data.size() < 3 * (1 << 20); ++i) {
        QStringList fields{"T", QString::number(i / 7), i % 5 == 0 ? QString() : QStringLiteral("same"),
                           QString::number(i % 3 == 0 ? i : 12), i % 11 == 0 ? QStringLiteral("x") : QString()};
        // The rarer changes follow, and their order matters where they meet. At i = 0 all of them
        // apply: the NUL value replaces the quoted one and the last field goes, leaving T, Café,
        // the NUL value and 0.
        if (i % 997 == 0)
            fields[2] = QStringLiteral("a, quoted one");
        if (i % 1009 == 0)
            fields[1] = QString::fromUtf8("Caf\xC3\xA9");
        if (i % 1013 == 0)
            fields[2] = QStringLiteral("nul") + QChar(0) + QStringLiteral("here");
        // A record of four fields among records of five, so the number of fields shrinks and grows
        // again between neighbouring lines.
        if (i % 1019 == 0)
            fields.removeLast();
        written.append(fields);
        // Worked out from the finished fields, after all the replacements, so it holds for what is
        // really written.
        nul.append(fields.join(QString()).contains(QChar(0)));
        for (int f = 0; f < fields.size(); ++f) {
            if (f > 0)
                data += ',';
            // Quotes are put on by hand without doubling, which is enough because no value here
            // contains a quote.
            if (fields[f].contains(QLatin1Char(',')))
                data += '"' + fields[f].toLatin1() + '"';
            else
                data += fields[f].toLatin1();  // Windows-1252 for the accented line
        }
        data += "\r\n";
    }
    for (const bool freshList : {false, true}) {
        SCOPED_TRACE(freshList ? "a fresh list each time" : "the same list each time");
        // A new buffer for each pass, so that the second one reads from the start again; it refers
        // to data, which has to outlive it.
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        Reader reader(&buffer);
        reader.setRequireLineEnd(true);
        QStringList fields;
        int r = 0;
        for (;; ++r) {
            if (freshList)
                fields = QStringList();
            if (!reader.next(fields))
                break;
            // Stops the test before written[r] is indexed past its end, should the reader return
            // more records than were written.
            ASSERT_LT(r, written.size());
            ASSERT_EQ(fields, written[r]) << "line " << r + 1;
            for (int f = 0; f < fields.size(); ++f)
                ASSERT_EQ(fields[f].isNull(), written[r][f].isNull()) << "line " << r + 1 << ", field " << f;
            ASSERT_EQ(reader.lastRecordHasNul(), nul[r]) << "line " << r + 1;
            // Holds because no value contains a line break, so record r always stands on line r +
            // 1.
            ASSERT_EQ(reader.line(), r + 1);
        }
        EXPECT_FALSE(reader.failed()) << reader.errorText().toStdString();
        // The break skips the loop's increment, so r is the number of records read; fewer than
        // written would show here.
        EXPECT_EQ(r, written.size());
        EXPECT_EQ(reader.bytesRead(), data.size());
    }
}
