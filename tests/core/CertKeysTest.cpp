#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modMain.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <QMap>
#include <gtest/gtest.h>

#include <numeric>
#include <optional>

namespace {

struct CrcCase {
    const char* text;
    quint32 hex;
    qint32 signedValue;
};

TEST(Crc32Test, KnownVectorsSkipTheFirstCharacter)
{
    const CrcCase cases[] = {
        {"", 0x00000000u, 0},
        {"1", 0x00000000u, 0},
        {"12", 0x1AD5BE0Du, 450215437},
        {"abc", 0xC2A92B38u, -1029100744},
        {"2003", 0xBBBC6B67u, -1145279641},
        {"x123456789", 0xCBF43926u, -873187034},
        {"y123456789", 0xCBF43926u, -873187034},
    };
    const clsMyCRC32 crc;
    for (const CrcCase& c : cases) {
        const qint32 value = crc.GetCRC32(QString::fromLatin1(c.text));
        EXPECT_EQ(value, c.signedValue) << c.text;
        EXPECT_EQ(static_cast<quint32>(value), c.hex) << c.text;
        // The register starts afresh on every call.
        EXPECT_EQ(crc.GetCRC32(QString::fromLatin1(c.text)), value) << c.text;
    }
    EXPECT_EQ(tv::certificateNumberText(crc.GetCRC32("abc")), "C2A92B38");
}

TEST(Crc32Test, CharactersBeyondAsciiUseTheWindowsCodePage)
{
    EXPECT_EQ(clsMyCRC32::keyBytes(QStringLiteral("a\u20AC\u00E9\u4E2D")), QByteArray("a\x80\xE9?"));
    const clsMyCRC32 crc;
    EXPECT_EQ(crc.GetCRC32(QStringLiteral("x\u00E9")), crc.GetCRC32(QStringLiteral("y\u00E9")));
    EXPECT_NE(crc.GetCRC32(QStringLiteral("x\u00E9")), crc.GetCRC32(QStringLiteral("xe")));
}

// A text handed over in pieces, each fed as text or by what it was worked out to do, checks to
// what the whole text checks to: pieces of every length the tables cover and beyond, empty
// pieces, a first piece whose first character is left out, characters beyond ASCII.
TEST(Crc32Test, PiecesWorkedOutOnceCheckAsTheWholeText)
{
    QStringList pieces;
    for (int length = 0; length <= 140; ++length) {
        QString piece;
        for (int i = 0; i < length; ++i)
            piece += QChar(u"0123456789-./ABCDEFGHIJKLMNOPQRSTUVWXYZ abc\u00E9\u20AC\u4E2D"[(length * 7 + i * 13) % 46]);
        pieces << piece;
    }
    const struct {
        const char* what;
        QStringList pieces;
    } cases[] = {
        {"every length", pieces},
        {"an empty first piece", QStringList{"", "2003", "3", "57"}},
        {"one character first", QStringList{"2", "003", "Harborlight Academy"}},
        {"repeated pieces", QStringList{"2003", "3", "2003", "3", "2003", "3"}},
        {"beyond ASCII", QStringList{"x", QStringLiteral("Caf\u00E9"), QStringLiteral("\u20AC \u201Cq\u201D"), QStringLiteral("\u4E2D")}},
    };
    const clsMyCRC32 whole;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 expected = whole.GetCRC32(c.pieces.join(QString()));
        clsMyCRC32::Running asText, asPieces, mixed;
        for (int i = 0; i < c.pieces.size(); ++i) {
            const clsMyCRC32::Piece piece(c.pieces[i]);
            asText.add(c.pieces[i]);
            asPieces.add(c.pieces[i], piece);
            if (i % 2)
                mixed.add(c.pieces[i], piece);
            else
                mixed.add(c.pieces[i]);
        }
        EXPECT_EQ(asText.result(), expected);
        EXPECT_EQ(asPieces.result(), expected);
        EXPECT_EQ(mixed.result(), expected);
    }
}

TEST(CertKeyDisplayTest, EightUpperCaseHexDigits)
{
    EXPECT_EQ(tv::certificateNumberText(0), "00000000");
    EXPECT_EQ(tv::certificateNumberText(1234), "000004D2");
    EXPECT_EQ(tv::certificateNumberText(-333610194), "EC1D832E");
    EXPECT_EQ(tv::certificateNumberText(956000756), "38FB69F4");

    QString key = "4D2";
    EXPECT_EQ(GetCertKeyFormatted(key), "000004D2");
    EXPECT_EQ(key, "000004D2");
    for (const QString& unchanged : {QString("EC1D832E"), QString(), QString("   ")}) {
        QString k = unchanged;
        EXPECT_EQ(GetCertKeyFormatted(k), unchanged);
        EXPECT_EQ(k, unchanged);
    }
}

class CertKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().executeScript(R"(
            CREATE TABLE KEYDEMO (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER,
                                  SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, CERT_KEY INTEGER, AMOUNT DOUBLE,
                                  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));
            INSERT INTO KEYDEMO VALUES (2003, 1, 1, 10, 1, NULL, NULL);
            INSERT INTO KEYDEMO VALUES (2003, 1, 1, 10, 0, NULL, 1234.5);
        )");
    }

    tv::Recordset demoRows() { return db.connection().query("SELECT * FROM KEYDEMO"); }

    tvtest::TestDatabase db;
};

TEST_F(CertKeysTest, WorkedExampleRowKeysAndCertificateNumber)
{
    tv::Recordset rs = demoRows();
    ASSERT_EQ(rs.recordCount(), 2);
    // Stored order puts school 1 first; the group key sorts by the key columns.
    EXPECT_EQ(fcnGetStringForCertKey("KEYDEMO", rs), "200311101");
    rs.moveNext();
    EXPECT_EQ(fcnGetStringForCertKey("KEYDEMO", rs), "2003111001234.5");

    SetCertKeysInRs("KEYDEMO", rs, false);
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), -1249514535);
    rs.moveNext();
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), -333610194);

    clsGlobalParam context;
    context.formname = "KEYDEMO";
    const QString order = GetSortOrder(context, QString());
    EXPECT_EQ(order, R"( Order by "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID")");
    const qint32 number = GetGroupCertKey(rs, order);
    EXPECT_EQ(number, 956000756);
    EXPECT_EQ(tv::certificateNumberText(number), "38FB69F4");
    EXPECT_TRUE(rs.eof());
    // The keys joined in stored order would give another number.
    EXPECT_EQ(clsMyCRC32().GetCRC32("-1249514535-333610194"), 374250530);
}

TEST_F(CertKeysTest, OnlyTheCurrentRowIsKeyedWhenAsked)
{
    tv::Recordset rs = demoRows();
    rs.moveNext();
    SetCertKeysInRs("KEYDEMO", rs, true);
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), -333610194);
    rs.moveFirst();
    EXPECT_FALSE(rs.value("CERT_KEY").isValid());
}

TEST_F(CertKeysTest, OnlyRowsEditedAfterTheMarkAreKeyed)
{
    tv::Recordset rs = demoRows();
    const quint64 mark = tv::Recordset::editMark();
    rs.moveNext();
    rs.setValue("AMOUNT", 1234.5);  // the value it had: set all the same
    SetCertKeysOfEditedRows("KEYDEMO", rs, mark);
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_TRUE(rs.value("CERT_KEY").isNull());
    rs.moveNext();
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), -333610194);

    // Rows read after the mark may have been written without their keys: each is keyed.
    const quint64 beforeReading = tv::Recordset::editMark();
    tv::Recordset again = demoRows();
    SetCertKeysOfEditedRows("KEYDEMO", again, beforeReading);
    again.moveFirst();
    EXPECT_EQ(again.value("CERT_KEY").toLongLong(), -1249514535);

    // A row whose key is right is left unchanged.
    rs.acceptChanges();
    const quint64 keyed = tv::Recordset::editMark();
    rs.setValue("AMOUNT", 1234.5);
    rs.acceptChanges();
    SetCertKeysOfEditedRows("KEYDEMO", rs, keyed);
    EXPECT_EQ(rs.pendingCount(), 0);

    // A CS_BA row's text reads the LEA table: every row is keyed, edited or not.
    tv::Connection& c = db.connection();
    c.execute("DELETE FROM CS_BA");
    c.execute("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
              "RES_SCHOOL_DISTRICT_ID, ADA_TOT) VALUES (2003, 1, 57, 72610, 5, 57, 72610, 2)");
    tv::Recordset charter = c.query("SELECT * FROM CS_BA");
    SetCertKeysOfEditedRows("CS_BA", charter, tv::Recordset::editMark());
    charter.moveFirst();
    EXPECT_EQ(charter.value("CERT_KEY").toLongLong(), clsMyCRC32().GetCRC32(fcnGetStringForCertKey("CS_BA", charter)));
}

TEST_F(CertKeysTest, KeyTextRules)
{
    clsGlobalParam context;
    tv::Recordset rs = demoRows();
    SetCertKeysInRs("KEYDEMO", rs, false);
    const qint32 before = GetGroupCertKey(rs, GetSortOrder(context, "KEYDEMO"));

    // The first character of a row's text never counts; a change anywhere else does.
    rs.moveFirst();
    rs.setValue("FISCAL_YEAR", 1003);
    SetCertKeysInRs("KEYDEMO", rs, true);
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), -1249514535);
    rs.setValue("FISCAL_YEAR", 2013);
    SetCertKeysInRs("KEYDEMO", rs, true);
    EXPECT_NE(rs.value("CERT_KEY").toLongLong(), -1249514535);
    EXPECT_NE(GetGroupCertKey(rs, GetSortOrder(context, "KEYDEMO")), before);

    // No rows: certificate number 0.
    tv::Recordset none = db.connection().query("SELECT * FROM KEYDEMO WHERE SCHOOL_ID = 99");
    EXPECT_EQ(GetGroupCertKey(none, GetSortOrder(context, "KEYDEMO")), 0);
}

TEST_F(CertKeysTest, ValueTextIsTheInvariantVbTextWhateverTheLocale)
{
    db.connection().executeScript(R"(
        CREATE TABLE KINDS (ID INTEGER, FLAG YESNO, MONEY CURRENCY, SEEN DATETIME, NOTE TEXT(10), RATIO DOUBLE,
                            CERT_KEY INTEGER);
        INSERT INTO KINDS VALUES (7, -1, 1.23456, '2003-07-01T00:00:00', '1234.50', 0.5, 42);
        INSERT INTO KINDS VALUES (8, 0, NULL, '2003-07-01T13:05:00', NULL, -1234.5, NULL);
        INSERT INTO KINDS VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    )");
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tv::Recordset rs = db.connection().query("SELECT * FROM KINDS");
    EXPECT_EQ(fcnGetStringForCertKey("KINDS", rs), "7True1.23467/1/20031234.500.5");
    rs.moveNext();
    EXPECT_EQ(fcnGetStringForCertKey("KINDS", rs), "8False7/1/2003 1:05:00 PM-1234.5");
    rs.moveNext();
    EXPECT_EQ(fcnGetStringForCertKey("KINDS", rs), "");
    SetCertKeysInRs("KINDS", rs, true);
    EXPECT_EQ(rs.value("CERT_KEY").toLongLong(), 0);
    QLocale::setDefault(previous);
}

TEST_F(CertKeysTest, CharterRowsFilledByTheirDistrictCarryTheCountyOfficeCode)
{
    tv::Connection& c = db.connection();
    const QVariant charterDistrict = c.scalar("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE LEA_TYPE = 4");
    ASSERT_TRUE(charterDistrict.isValid());
    const QVariant office = c.scalar("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE COUNTY_ID = 57 AND LEA_TYPE = 2");
    c.execute("DELETE FROM CS_BA");
    c.execute("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
              "RES_SCHOOL_DISTRICT_ID, ADA_TOT) VALUES (2003, 1, 57, ?, 5, 57, 72610, 2)",
              {charterDistrict});
    gGlobalParam.CountyID = 57;

    // Only the row's own SCHOOL_DISTRICT_ID is replaced, never the district of residence.
    tv::Recordset rs = c.query("SELECT * FROM CS_BA");
    const QString own = "20031" "57" + charterDistrict.toString() + "5" "57" "72610" "2";
    c.execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = 0 WHERE LEA_TYPE = 4");
    EXPECT_EQ(fcnGetStringForCertKey("CS_BA", rs), own);
    c.execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE LEA_TYPE = 4 AND SCHOOL_DISTRICT_ID = ?",
              {charterDistrict});
    EXPECT_EQ(fcnGetStringForCertKey("cs_ba", rs), "20031" "57" + office.toString() + "5" "57" "72610" "2");

    // No county office row: the key cannot be made, and that is an error rather than a guess.
    c.execute("DELETE FROM qor_leas WHERE LEA_TYPE = 2");
    EXPECT_THROW(fcnGetStringForCertKey("CS_BA", rs), tv::DbError);
    gGlobalParam = clsGlobalParam();
}

class TwoTableKeyTest : public CertKeysTest {
protected:
    void SetUp() override
    {
        CertKeysTest::SetUp();
        context.CountyID = 57;
        context.DistrictID = 10577;
        context.SchoolId = 0;
        context.ReportYear = 2003;
        context.ReportPeriod = 1;
    }

    // The form's row of the context's LEA (one per LEA and period).
    void insertMain(qint32 key)
    {
        db.connection().execute("INSERT INTO AttCsBgCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, CERT_KEY) VALUES (2003, 1, 57, 10577, 0, ?)",
                                {key});
    }

    // An allocation row of the context's LEA (or of another year or school), one per district of
    // residence.
    void insertAda(int residence, qint32 key, int year = 2003, int school = 0)
    {
        db.connection().execute("INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, CERT_KEY) VALUES (?, 1, 57, 10577, ?, "
                                "57, ?, ?)",
                                {year, school, residence, key});
    }

    clsGlobalParam context;
};

TEST_F(TwoTableKeyTest, MainPartComesFirstWhicheverTableTheCallerHolds)
{
    // The form's one row of the LEA, then its allocation rows in district-of-residence order.
    insertMain(-333610194);
    insertAda(72640, 34);
    insertAda(72610, 12);
    // Rows of another LEA or year stay out.
    insertAda(72610, 99, 2002);
    insertAda(72610, 98, 2003, 4);
    const qint32 mainKey = clsMyCRC32().GetCRC32("-333610194");
    const qint32 adaKey = clsMyCRC32().GetCRC32("1234");
    const qint32 expected = clsMyCRC32().GetCRC32(QString::number(mainKey) + QString::number(adaKey));
    context.formname = "ATT_SD";

    EXPECT_EQ(getAttCsBgCoeGroupCertKey(context, true), expected);
    EXPECT_EQ(context.NumRecord, 3);
    EXPECT_EQ(context.formname, "ATT_SD");

    context.NumRecord = 0;
    EXPECT_EQ(getAttCsBgCoeGroupCertKey(context, false), expected);
    EXPECT_EQ(context.NumRecord, 3);
}

TEST_F(TwoTableKeyTest, AnEmptySecondTableLeavesTheMainPartAlone)
{
    insertMain(-333610194);
    const QString mainPart = QString::number(clsMyCRC32().GetCRC32("-333610194"));
    EXPECT_EQ(getAttCsBgCoeGroupCertKey(context, true), clsMyCRC32().GetCRC32(mainPart));
    EXPECT_EQ(context.NumRecord, 1);

    EXPECT_EQ(getAttCsBgCoeGroupCertKey(context, false), clsMyCRC32().GetCRC32(mainPart));
}

TEST_F(TwoTableKeyTest, TrackRowsCountInTheKeyButNotInTheRecordCount)
{
    db.connection().execute("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "CERT_KEY) VALUES (2003, 1, 57, 10577, 0, 55)");
    db.connection().execute("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "TrackNumber, CERT_KEY) VALUES (2003, 1, 57, 10577, 0, 2, 22), (2003, 1, 57, 10577, 0, 1, 11)");
    const qint32 sciKey = clsMyCRC32().GetCRC32("55");
    const qint32 trackKey = clsMyCRC32().GetCRC32("1122");
    EXPECT_EQ(getSciCsGroupCertKey(context), clsMyCRC32().GetCRC32(QString::number(sciKey) + QString::number(trackKey)));
    EXPECT_EQ(context.NumRecord, 1);
}

} // namespace

// A row set holding `rs`'s rows in the order `order` gives (indices into its stored rows).
tv::Recordset reordered(const tv::Recordset& rs, const QVector<int>& order)
{
    tv::Recordset out(rs.fields());
    for (const int row : order) {
        QVector<QVariant> values;
        for (int field = 0; field < rs.fields().size(); ++field)
            values << rs.storedValue(row, field);
        out.appendStoredRow(values);
    }
    return out;
}

TEST_F(CertKeysTest, StoredRowsAreCertifiedInTheOrderTheRowSetSortsThem)
{
    // The stored certificate is made while the rows are read, never held: it takes the one order
    // of certificates, texts as texts case aside (then by case), never the key index's order of
    // bytes nor figures by value; the row set takes the same, whatever order its rows come in.
    auto& c = db.connection();
    c.executeScript(R"(
        CREATE TABLE CODEDEMO (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,
                               SCHOOL_ID INTEGER, Code TEXT(9), Track INTEGER, CERT_KEY INTEGER,
                               PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Code, Track));
    )");
    const QStringList lea{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    struct Case {
        const char* name;
        QStringList codes;  // in the order they are stored
        QStringList order;  // in the order a certificate takes them
        QList<qint64> tracks = {2, 1};
    };
    constexpr qint64 k2p53 = qint64(1) << 53;
    const Case cases[] = {
        {"letters of either case", {"b", "A", "C", "a", "NPS-2", "nps-10"}, {"A", "a", "b", "C", "nps-10", "NPS-2"}},
        {"figures of different lengths, as texts", {"10", "9", "100", "09", "1"}, {"09", "1", "10", "100", "9"}},
        {"beyond ASCII", {"\u00e9cole", "Ecole", "\u00c9cole", "zeta"}, {"Ecole", "zeta", "\u00c9cole", "\u00e9cole"}},
        {"figures beside letters",
         {"b", "10", "A", "2.5", "9", "-3", "a_", "A-"},
         {"-3", "10", "2.5", "9", "A", "A-", "a_", "b"}},
        {"characters of one, two and three bytes, and control characters",
         {"\u4e2d", "z", "\u20ac", "\u00e9", "a\u0001", "a", "a\u0002b", "\uff21", "\u07ff", "\u0800", "\u007f"},
         {"a", "a\u0001", "a\u0002b", "z", "\u007f", "\u00e9", "\u07ff", "\u0800", "\u20ac", "\u4e2d", "\uff21"}},
        {"whole numbers a double does not hold", {"x"}, {"x"}, {k2p53 + 1, k2p53, -k2p53 - 1, -k2p53, 5, -5, 0}},
        // A figure beside a code is a text beside a text. The fault: the stored rows took every figure
        // before every text while the row set compared a figure with a code as texts: these groups
        // had two certificates, and the row set's of the last one depended on its rows' order.
        {"a figure and a code led by one", {"5", "4A"}, {"4A", "5"}},
        {"a figure and a sign", {"5", "#1"}, {"#1", "5"}},
        {"a figure and a space", {"7", " x"}, {" x", "7"}},
        {"an exponent and a code", {"1e5", "1A"}, {"1A", "1e5"}},
        {"inf beside a figure and a letter", {"inf", "1", "b"}, {"1", "b", "inf"}},
        {"NaN beside a figure and a letter", {"NaN", "1", "b"}, {"1", "b", "NaN"}},
        {"figures and codes of different lengths", {"12345", "1234-A", "99", "100A"}, {"100A", "1234-A", "12345", "99"}},
        {"a hexadecimal figure", {"0x10", "9", "10"}, {"0x10", "10", "9"}},
        {"figures and a code that went round", {"40", "4A", "5"}, {"40", "4A", "5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.execute("DELETE FROM CODEDEMO");
        int key = 0;
        QHash<QString, QMap<qint64, int>> keys;
        for (const QString& code : k.codes)
            for (qint64 track : k.tracks) {
                keys[code][track] = 1000 + ++key;
                c.execute("INSERT INTO CODEDEMO VALUES (2003, 1, 1, 10, 0, ?, ?, ?)", {code, track, 1000 + key});
            }
        // Codes alike case aside are one code to the order: the track places their rows first,
        // then the code as it is.
        tv::GroupCertificate expected;
        for (qsizetype first = 0, end = 0; first < k.order.size(); first = end) {
            end = first + 1;
            while (end < k.order.size() && k.order[end].toCaseFolded() == k.order[first].toCaseFolded())
                ++end;
            for (const qint64 track : keys.value(k.order[first]).keys())
                for (qsizetype i = first; i < end; ++i)
                    expected.add(std::optional<qint64>(keys.value(k.order[i]).value(track)));
        }
        const tv::StoredGroupKey stored = tv::storedGroupCertKey(c, "CODEDEMO", lea, {2003, 1, 1, 10, 0});
        EXPECT_EQ(stored.rows, key);
        EXPECT_EQ(tv::certificateNumberText(stored.key), tv::certificateNumberText(expected.result()));
        // As a screen reads them, in the order of the key, and in two other orders.
        const tv::Recordset read = c.query("SELECT * FROM CODEDEMO ORDER BY FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                           "SCHOOL_DISTRICT_ID, SCHOOL_ID, Code, Track");
        QVector<int> inOrder(read.storedRowCount());
        std::iota(inOrder.begin(), inOrder.end(), 0);
        QVector<int> reversed(inOrder.rbegin(), inOrder.rend());
        QVector<int> middleOut;
        for (int i = 0; i < inOrder.size(); ++i)
            middleOut << inOrder[(inOrder.size() / 2 + (i % 2 ? -1 : 1) * ((i + 1) / 2) + inOrder.size()) % inOrder.size()];
        for (const QVector<int>& order : {inOrder, reversed, middleOut}) {
            tv::Recordset rs = reordered(read, order);
            clsGlobalParam context;
            const qint32 rowSet = GetGroupCertKey(rs, GetSortOrder(context, "CODEDEMO", &c));
            EXPECT_EQ(tv::certificateNumberText(rowSet), tv::certificateNumberText(expected.result()));
        }
    }
}
