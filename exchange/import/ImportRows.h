#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <stdexcept>

// What the rooms of the certified import share: the import rows, the forms' LEA selections and
// the refusal of a file.
namespace tv {
class Connection;
}

namespace tv::import {

// A file refused: the table (or group) and row it names, and why. The run puts the chosen
// file's name before it.
struct Refusal : std::runtime_error {
    // A NUL byte of a value the text names is shown, not taken for the end of the text.
    explicit Refusal(const QString& why)
        : std::runtime_error(QString(why).replace(QChar(0), QLatin1String("\\0")).toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};

// A file refused because a group's rows do not give the certificate they were sent with.
struct CertificateRefusal : Refusal {
    using Refusal::Refusal;
};

// Who imports, and into which LEA, year and period.
struct RunContext {
    int logonUserGroup = 0;  // 2 county office, 3 district, 4 charter school, 5 SELPA, 7 county auditor
    bool selpaAu = false;    // the logon LEA is a SELPA administrative unit
    QString auRegion;        // its SELPA region
    qint64 countyId = 0, districtId = 0, schoolId = 0;  // the current LEA of the screen's context
    int reportYear = 0, reportPeriod = 0;
    bool corrections = false;  // prior-year corrections mode
};

// One row of the file's EXPORT_FILE_INFO: a form and one LEA of the report year and period.
struct ImportRow {
    QString group;  // FORM_GROUP_NAME as stored
    QString upper;  // upper case
    QString table;  // the working table
    int formNo = 0;
    qint64 county = 0, district = 0, school = 0;
    int year = 0, period = 0;
    qint32 certificate = 0;  // as EXPORT_FILE_INFO records it
};

// The tables every file may hold beside its forms.
const QStringList& fixedTables();
// Forms kept for a whole district, whatever the school of their rows.
bool districtLevel(const QString& upper);

// A child table of a two-table form, copied and certified with its parent.
struct ChildTable {
    QString table;
    bool bySchool;  // selected by the school too (AECOE goes with the county office whatever its school)
    bool counted;   // counted in the group's log
};
QVector<ChildTable> childTables(const QString& parentUpper);
// The parent form of a child table, or empty.
QString parentOf(const QString& upper);

// How the form's rows (alias `r`) of an import row (alias `l` of the temporary table
// temp.tv_import_rows) are found: the LEA's own rows, the district's for district-level forms,
// and for GATE of the logon's own district also the school rows of the county's other districts.
QString leaMatch(const QString& upper, const QString& r, const QString& l);
// Whether the group `value` (SQL) is GATE as upper() finds it: NOCASE folds the same ASCII
// letters, without a copy of the text made.
QString isGateSql(const QString& value);
// The rows of a child table: as its parent's, or the district's where it is not kept by school;
// matchedAs names the form whose match it follows.
QString matchedAs(const QString& parentUpper, const ChildTable& child);
QString childMatch(const QString& parentUpper, const ChildTable& child, const QString& r, const QString& l);

// Whether `schema` ("main", or "tv_file" for the attached copy) holds the table, and the column
// where one is named (names without case).
bool schemaHolds(Connection& c, const QString& schema, const QString& table, const QString& column = {});

// The LEA code: district in five digits, a blank, school in seven.
QString cdsCode(qint64 district, qint64 school);
// "COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610" from the key columns and their values.
QString rowKeyText(const QStringList& keys, const QVariantList& values);
QString keyList(const QStringList& columns, const QString& alias = {});
// The same text built by a query of the row (alias `alias`); NULL where there are no keys.
QString rowKeySql(const QStringList& keys, const QString& alias = QStringLiteral("r"));

} // namespace tv::import
