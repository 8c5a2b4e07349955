#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

#include <optional>

#include "core/clsMyCRC32.h"

class clsGlobalParam;

namespace tv {
class Connection;
class Recordset;
struct FieldInfo;

// The text a value adds to a certification-key text: VB's invariant CStr, with yes/no columns as
// True/False and currency rounded to four decimals; Null adds nothing.
QString certKeyValueText(const QVariant& value, const FieldInfo& field);

// Eight upper-case hexadecimal digits of the 32-bit pattern: -333610194 gives EC1D832E.
QString certificateNumberText(qint32 number);

// The count and certificate number of the rows a table holds whose `columns` hold `values`, one
// for one, read as they are stored now (inside the caller's transaction, after its writes):
// GetGroupCertKey over their CERT_KEYs in the table's key order. Only the key columns the
// selection leaves open and CERT_KEY are read.
struct StoredGroupKey {
    qint32 key = 0;
    int rows = 0;
};
StoredGroupKey storedGroupCertKey(Connection& c, const QString& table, const QStringList& columns,
                                  const QVariantList& values, const QString& schema = QStringLiteral("main"));

// The ORDER BY term that gives a table's rows (alias `alias`) in the order a certificate takes
// them by the key columns `keys`, as a row set's certificateRows does (see OrderKey.h): the one
// ordering every certificate of stored or imported rows takes.
QString certificateOrder(const QStringList& keys, const QString& alias = {});

// The certificate number of a group of rows, made while they come in certificateOrder: the
// CRC-32 of their CERT_KEY texts (an empty key adds nothing); 0 for no rows.
class GroupCertificate {
public:
    void add(const QVariant& certKey);
    void add(std::optional<qint64> certKey);
    qint32 result() const;
    int rows() const { return m_rows; }

private:
    clsMyCRC32::Running m_crc;
    int m_rows = 0;
};

// The certificate number over two tables of one screen: the group key text of the main table's
// rows of the LEA followed by that of the second table's rows (either part empty when its group
// key is 0), both read as stored for the context's county, district, year, period and school.
// NumRecord of the context becomes the row count of the screen's own table (the main one or the
// second, `callerHoldsMain`), plus the other table's when `countBoth` is set.
qint32 twoTableGroupCertKey(Connection& c, clsGlobalParam& context, const QString& mainTable,
                            const QString& secondTable, bool callerHoldsMain, bool countBoth);

// Keys every row of every table that carries CERT_KEY through `c`, and gives each status row
// whose record count is that of its form's rows of its LEA the certificate number of those rows
// (the forms kept in a parent and child tables over all of their tables; on a district's row, the
// rows of its schools when those give the count, and for GATE the county office's rows with the
// county's school rows); a status row counting other rows is left as it is. A CS_BA row is keyed
// as its own county keys it. Rows that already agree are not written. With `tables` given, only
// the rows of those tables are keyed.
void keyStoredRows(Connection& c, const QStringList& tables = {});

// The child tables of a form kept in a parent table and child tables, whose certificate joins
// the group keys of all, the parent's first; none for a form kept in one table.
QStringList formChildTables(const QString& table);

// Where the columns of a table's key text stand among the fields of its rows, placed once.
struct CertKeyPlan {
    QVector<int> fields;             // in the table's column order, CERT_KEY left out
    int csBaDistrict = -1;           // the field a district-filled CS_BA row gives another text
    int county = -1, district = -1;  // that row's LEA
};
} // namespace tv

// The certification keys read the table's columns through `c` (and the LEA table, for a CS_BA
// key); `county` is the logged-on county, whose office stands in a district-filled CS_BA row's
// key. shell/CertKeys.h gives the screens the same through the program's shared connection.

// The certification-key text of the current row of `rs`: the text of every column of the table,
// in column order, but CERT_KEY, without separators.
QString fcnGetStringForCertKey(tv::Connection& c, const QString& table, const tv::Recordset& rs, qint64 county);

// The key fcnGetStringForCertKey's text gives each row of `rs`, in row order (the recordset then
// stands at its end); the columns are placed once for all rows.
QVector<qint32> certKeysOfRows(tv::Connection& c, const QString& table, tv::Recordset& rs, qint64 county);

// certKeysOfRows for rows read one at a time rather than into a recordset (as
// tv::PreparedStatement::forEachRow hands them): `fields` name and type the values of each row,
// in order. The same text, and so the same key, as a recordset of those rows gives.
tv::CertKeyPlan certKeyPlan(tv::Connection& c, const QString& table, const QVector<tv::FieldInfo>& fields);
qint32 certKeyOfRow(tv::Connection& c, const tv::CertKeyPlan& plan, const QVector<tv::FieldInfo>& fields,
                    const QVariantList& row, qint64 county);

// Sets CERT_KEY of the current row (currentOnly) or of every row (the recordset then stands at
// its end) to the CRC-32 of its certification-key text. Nothing is written to the database.
void SetCertKeysInRs(tv::Connection& c, const QString& table, tv::Recordset& rs, bool currentOnly, qint64 county);

// Sets CERT_KEY of every row set, added or read after `mark` (tv::Recordset::editMark) or holding
// changes not yet written, whose values may not give the key they carry; the others keep theirs.
// A CS_BA recordset has every row keyed, as its key text reads the LEA table. Nothing is written
// to the database.
void SetCertKeysOfEditedRows(tv::Connection& c, const QString& table, tv::Recordset& rs, quint64 mark,
                             qint64 county);

// CRC-32 of the CERT_KEY texts of the rows in the certificate order (OrderKey.h) of the key
// columns named by `sortOrder` (as GetSortOrder gives it); 0 for no rows. The recordset is left
// at its end with its sort cleared. `tied`, when given, tells whether two rows are equal in
// every key column, so that the recordset's own order of the rows placed them: the number then
// holds only for rows in that order.
qint32 GetGroupCertKey(tv::Recordset& rs, const QString& sortOrder, bool* tied = nullptr);

// Certificate numbers of the screens that cover two tables, over the rows stored. `mainTable`
// says whether the screen is that of the main table (AttCsBgCoe, AttCoe) or of the second one
// (AttCsBgCoeAda, AeCoe), whose rows NumRecord counts first.
qint32 getAttCsBgCoeGroupCertKey(tv::Connection& c, clsGlobalParam& context, bool mainTable);
qint32 getAttCoeAeCoeGroupCertKey(tv::Connection& c, clsGlobalParam& context, bool mainTable);
// SciCs with its SciCsTrack rows, which are not counted in NumRecord.
qint32 getSciCsGroupCertKey(tv::Connection& c, clsGlobalParam& context);

// The key text left-padded with "0" to eight characters; a blank key comes back unchanged. The
// caller's variable receives the padded text as well.
QString GetCertKeyFormatted(QString& key);
