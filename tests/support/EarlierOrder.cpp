/*
 * Fills two forms' rows for one LEA each and stamps them with row keys, group certificates and
 * status rows, the certificates taken over an order worked out here in code rather than by an SQL
 * sort. Control runs in a fixed order: rows are inserted, each gets its CERT_KEY, the keys are
 * added up in sorted order, and the status row takes the result. The certificates read the stored
 * CERT_KEY values, so keying must come first. The rest reads a stored certificate back, or exports
 * the SELPA's forms under a fixed clock.
 */
#include "support/EarlierOrder.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Recordset.h"
#include "support/ExchangeSetUp.h"

#include <algorithm>
#include <tuple>

namespace tvtest::earlier {

// Its order is shared: kLeaRows binds its five marks in this order and the value lists below
// follow it, so all of them change together.
const QStringList kLea{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
const QString kSelpa = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                      "SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0");
const QString kDistrict = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57 AND "
                                         "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");
// The same two LEAs as the conditions above, as bound values. If the two spellings part, rows are
// keyed for one LEA and the status row of another is updated.
const QVariantList kSelpaLea{2003, 2, 57, 57500, 0};
const QVariantList kDistrictLea{2003, 3, 57, 72630, 0};

namespace {

// The LEA's rows, read as the earlier versions read them.
const QString kLeaRows = QStringLiteral(
    " WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");

// A key value's place: its kind (NULL, number, text), the number, and the text compared.
using Place = std::tuple<int, double, QString, QByteArray>;

// Kinds compare first, so NULL comes before numbers and numbers before text. With `figures`, text
// that reads as a number is placed among the numbers, 99 before 1000, and other text ignores case;
// without it text compares by its bytes, "1000" before "99".
Place placeOf(const QString& type, const QString& text, bool figures)
{
    if (type == QLatin1String("null"))
        return {0, 0, {}, {}};
    if (type == QLatin1String("integer") || type == QLatin1String("real"))
        return {1, text.toDouble(), {}, {}};
    double figure = 0;
    if (!figures)
        return {2, 0, {}, text.toUtf8()};
    if (tv::sortReadsAsNumber(text, &figure))
        return {1, figure, {}, {}};
    return {2, 0, text.toCaseFolded(), {}};
}

// A column counts as text unless its declared type is a number, yes/no or date; one the table
// lacks counts as text too.
bool textColumn(tv::Connection& c, const QString& table, const QString& column)
{
    for (const tv::ColumnInfo& col : c.columns(table))
        if (col.name.compare(column, Qt::CaseInsensitive) == 0) {
            const tv::FieldType type = tv::fieldTypeFromDeclared(col.declaredType);
            return !(type == tv::FieldType::Integer || type == tv::FieldType::Double || type == tv::FieldType::Currency
                     || type == tv::FieldType::YesNo || type == tv::FieldType::Date);
        }
    return true;
}

qint32 certificateOfKeys(tv::Recordset& rows, const char* field)
{
    tv::GroupCertificate certificate;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        certificate.add(rows.value(QLatin1String(field)));
    return certificate.result();
}

} // namespace

// Opens no transaction of its own. The row number is read under another name beside the columns,
// so that each update hits just the row its key was computed from.
void keyRows(tv::Connection& c, const QString& table, const QVariantList& lea)
{
    tv::Recordset rows = c.query("SELECT rowid AS file_row, * FROM " + table + kLeaRows, lea);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        c.execute("UPDATE " + table + " SET CERT_KEY = ? WHERE rowid = ?",
                  {clsMyCRC32().GetCRC32(fcnGetStringForCertKey(c, table, rows, 57)), rows.value("file_row")});
}

// Sorts the rows by the primary key columns beyond the LEA's, then adds their stored keys in that
// order.
qint32 earlierSaveCertificate(tv::Connection& c, const QString& table, const QVariantList& lea)
{
    QStringList keys = c.primaryKey(table);
    // The LEA's columns hold one value in all the rows read, so they can't affect the order.
    keys.removeIf([](const QString& key) { return kLea.contains(key, Qt::CaseInsensitive); });
    QString read = QStringLiteral("SELECT CERT_KEY");
    for (const QString& key : keys)
        read += QStringLiteral(", typeof(%1), CAST(%1 AS TEXT)").arg(tv::quoteIdentifier(key));
    tv::Recordset rows = c.query(read + " FROM " + table + kLeaRows, lea);
    struct Row {
        QVector<Place> places;
        QVariant certKey;
    };
    QVector<Row> placed;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        Row row{{}, rows.value(0)};
        QVector<Place> ties;
        // Column 0 is CERT_KEY and each key column adds a pair, type then text: columns 1 and 2
        // for the first, 3 and 4 for the second.
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const QString type = rows.value(int(1 + 2 * k)).toString();
            const QString text = rows.value(int(2 + 2 * k)).toString();
            const bool texts = textColumn(c, table, keys[k]);
            row.places << placeOf(type, text, texts);
            if (texts)
                ties << placeOf(type, text, false);
        }
        // Exact bytes go after the places of all the key columns, so they decide only between rows
        // equal in every one: "A" and "a" fold alike, and then "A" comes first.
        row.places << ties;
        placed << row;
    }
    std::sort(placed.begin(), placed.end(), [](const Row& a, const Row& b) { return a.places < b.places; });
    tv::GroupCertificate certificate;
    for (const Row& row : placed)
        certificate.add(row.certKey);
    return certificate.result();
}

// Here the record set does the sorting. setSort gets the bare column list, so the leading keywords
// are cut from the clause.
qint32 earlierRowSetCertificate(tv::Connection& c, const QString& table, const QVariantList& lea)
{
    tv::Recordset rows = c.query("SELECT * FROM " + table + kLeaRows, lea);
    QString sort = GetSortOrder(clsGlobalParam(), table, &c);
    rows.setSort(sort.remove("Order by").trimmed());
    return certificateOfKeys(rows, "CERT_KEY");
}

// Only updates: the form's status row must already exist. `where` has to begin with its own WHERE,
// as the form number is appended with AND. The check is stamped an hour after the last change.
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
    // Figures of differing length, signs, a leading space, an exponent and mixed case, where
    // number order and text order part. The "é" is why these go in through fromUtf8.
    const char* const students[] = {"99", "100", "1000", "AB12", "ab13", "7", "1.5", "-3", " 8", "2e2", "Zz", "éa"};
    Earlier earlier;
    tv::Transaction tx(c);
    c.execute("DELETE FROM SeNpsLci" + kSelpa);
    for (const auto& p : placements)
        c.execute("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
                  "Name, Code, LCILicenseNumber, SelpaLocation, ADA) VALUES (2003, 2, 57, 57500, 0, 1, 'Placement', ?, ?, "
                  "1, 1)",
                  {QString::fromLatin1(p[0]), QString::fromLatin1(p[1])});
    keyRows(c, "SeNpsLci", kSelpaLea);
    earlier.placements = earlierSaveCertificate(c, "SeNpsLci", kSelpaLea);
    certifyStatus(c, kSelpa, 101, earlier.placements, int(std::size(placements)));
    c.execute("DELETE FROM SeCostPool" + kDistrict);
    for (const char* id : students)
        c.execute("INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, "
                  "Name, TOLMERAStudentID, TotalNonPubSinglePlace) VALUES (2003, 3, 57, 72630, 0, 57, 'Harborlight', ?, "
                  "1000)",
                  {QString::fromUtf8(id)});
    keyRows(c, "SeCostPool", kDistrictLea);
    earlier.costPool = earlierSaveCertificate(c, "SeCostPool", kDistrictLea);
    certifyStatus(c, kDistrict, 100, earlier.costPool, int(std::size(students)));
    // The SELPA's infant funding, certified as any version certifies it.
    QString joined;
    int rows = 0;
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
        keyRows(c, t, kSelpaLea);
        const tv::StoredGroupKey key = tv::storedGroupCertKey(c, t, kLea, kSelpaLea);
        // A zero key adds no digits, though its table's rows still count: keys 12, 0 and 34 join
        // as "1234", whose CRC is the certificate.
        if (key.key != 0)
            joined += QString::number(key.key);
        rows += key.rows;
    }
    certifyStatus(c, kSelpa, 102, clsMyCRC32().GetCRC32(joined), rows);
    // SQLite keeps this number in the file's header, so it is committed together with the rows.
    c.execute("PRAGMA user_version = 0");
    tx.commit();
    return earlier;
}

// A NULL certificate reads as 0.
qint64 certificateOf(tv::Connection& c, const QString& where, int form)
{
    return c.scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + where + " AND FORM_NO = ?", {form}).toLongLong();
}

const ExportSelection::SelectedProgram kPlacements{
    "Nonpublic School and Licensed Children's Institution Placements", "101", "SeNpsLci", "5"};
const ExportSelection::SelectedProgram kInfants{"Infant Funding", "102", "InfantFunding", "5"};
const QString kPassword = QStringLiteral("WQX");

// `programs` must not be empty: the first one shapes the request, then the full list replaces its
// programs. The clock stands a day after the status rows' dates.
ExportRun::Result exportSelpa(tv::Connection& c, const QString& folder,
                              const QVector<ExportSelection::SelectedProgram>& programs)
{
    ExportRun run(c, tvtest::selpaLogon(), folder, kPassword);
    run.clock = [] { return QDateTime(QDate(2003, 11, 22), QTime(9, 5, 3)); };
    ExportRun::Request request = tvtest::selpaExportOf(programs.first());
    request.programs = programs;
    return run.run(request);
}

} // namespace tvtest::earlier
