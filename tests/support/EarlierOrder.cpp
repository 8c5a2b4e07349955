#include "support/EarlierOrder.h"

#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "platform/Recordset.h"

#include <algorithm>
#include <tuple>

namespace tvtest::earlier {

const QStringList kLea{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
const QString kSelpa = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                      "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0");
const QString kDistrict = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                         "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");

namespace {

// A text key as the earlier versions ordered it: a figure by its value before every other text,
// which compared without regard to case.
std::tuple<int, double, QString> earlierKey(const QString& text)
{
    bool figure = false;
    const double value = text.toDouble(&figure);
    return figure ? std::tuple(0, value, QString()) : std::tuple(1, 0.0, text.toLower());
}

// Keys every row of the table where `where` holds as a save does, and answers the certificate the
// earlier versions gave them: their keys in that order of the text key columns `textKeys`.
qint32 keyAndCertifyTheEarlierWay(tv::Connection& c, const QString& table, const QString& where,
                                  const QStringList& textKeys)
{
    tv::Recordset rows = c.query("SELECT rowid AS file_row, * FROM " + table + where);
    struct Row {
        QVector<std::tuple<int, double, QString>> keys;
        qint32 certKey;
    };
    QVector<Row> keyed;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const qint32 key = clsMyCRC32().GetCRC32(fcnGetStringForCertKey(c, table, rows, 57));
        c.execute("UPDATE " + table + " SET CERT_KEY = ? WHERE rowid = ?", {key, rows.value("file_row")});
        Row row{{}, key};
        for (const QString& column : textKeys)
            row.keys << earlierKey(rows.value(column).toString());
        keyed << row;
    }
    std::sort(keyed.begin(), keyed.end(), [](const Row& a, const Row& b) { return a.keys < b.keys; });
    QString text;
    for (const Row& row : keyed)
        text += QString::number(row.certKey);
    return clsMyCRC32().GetCRC32(text);
}


} // namespace

void certifyStatus(tv::Connection& c, const QString& where, int form, qint32 certificate, int rows)
{
    c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 0, "
              "LAST_EDIT_CHECK_DATE = '2003-11-21T10:00:00', LAST_MODIFIED_DATE = '2003-11-21T09:00:00'" +
                  where + " AND FORM_NO = ?",
              {certificate, rows, form});
}

Earlier writeAsTheEarlierVersionDid(tv::Connection& c)
{
    const char* const placements[][2] = {{"99", "LCI-1"}, {"100", "LCI-1"}, {"5", "1000"}, {"5", "999"},
                                         {"b", "LCI-1"},  {"A", "lci-2"},   {"1000", "x"}, {"999", "x"},
                                         {"4A", "LCI-1"}};
    const char* const students[] = {"99", "100", "1000", "AB12", "ab13", "7", "1.5", "-3", " 8", "2e2", "Zz", "éa"};
    Earlier earlier;
    tv::Transaction tx(c);
    c.execute("DELETE FROM SeNpsLci" + kSelpa);
    for (const auto& p : placements)
        c.execute("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
                  "Name, Code, LCILicenseNumber, SelpaLocation, ADA) VALUES (2003, 2, 57, 57500, 0, 1, 'Placement', ?, ?, "
                  "1, 1)",
                  {QString::fromLatin1(p[0]), QString::fromLatin1(p[1])});
    earlier.placements = keyAndCertifyTheEarlierWay(c, "SeNpsLci", kSelpa, {"Code", "LCILicenseNumber"});
    certifyStatus(c, kSelpa, 101, earlier.placements, int(std::size(placements)));
    c.execute("DELETE FROM SeCostPool" + kDistrict);
    for (const char* id : students)
        c.execute("INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, "
                  "Name, TOLMERAStudentID, TotalNonPubSinglePlace) VALUES (2003, 2, 57, 72630, 0, 57, 'Harborlight', ?, "
                  "1000)",
                  {QString::fromUtf8(id)});
    earlier.costPool = keyAndCertifyTheEarlierWay(c, "SeCostPool", kDistrict, {"TOLMERAStudentID"});
    certifyStatus(c, kDistrict, 100, earlier.costPool, int(std::size(students)));
    // The SELPA's infant funding, certified as any version certifies it.
    QString joined;
    int rows = 0;
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
        keyAndCertifyTheEarlierWay(c, t, kSelpa, {});
        const tv::StoredGroupKey key = tv::storedGroupCertKey(c, t, kLea, {2003, 2, 57, 57500, 0});
        if (key.key != 0)
            joined += QString::number(key.key);
        rows += key.rows;
    }
    certifyStatus(c, kSelpa, 102, clsMyCRC32().GetCRC32(joined), rows);
    c.execute("PRAGMA user_version = 0");
    tx.commit();
    return earlier;
}

qint64 certificateOf(tv::Connection& c, const QString& where, int form)
{
    return c.scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + where + " AND FORM_NO = ?", {form}).toLongLong();
}

} // namespace tvtest::earlier
