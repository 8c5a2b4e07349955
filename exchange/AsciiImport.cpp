#include "exchange/AsciiImport.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/CsvFile.h"
#include "core/LeaListing.h"
#include "core/modCOE.h"
#include "exchange/AsciiImportShared.h"
#include "exchange/AsciiImportStage.h"
#include "exchange/ColumnValue.h"
#include "exchange/DependentFormResets.h"
#include "exchange/ImportCertified.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/CoveringGroups.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <sqlite3.h>

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <memory>

namespace tv::exchange {

namespace {

using asciiImport::childTables;

// The forms whose rows are read by school for the certificate and count of their status row.
const QList<int> kSchoolSelectionForms{41, 45, 48, 49, 50, 55, 100, 101, 102};
// The forms whose status row is kept by school, as their screens keep it. The small high school
// ROC/P form (95) keeps its rows by school but its status on the LEA's own row (school 0), which
// the forms grid lists and its screen writes.
const QList<int> kSchoolStatusForms{41, 45, 47, 48, 49, 50, 55, 100, 101, 102};

QString keyWhere(const QStringList& columns)
{
    QStringList terms;
    for (const QString& c : columns)
        terms << quoteIdentifier(c) + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

// The label of a key column in the question's key description, and whether its value is quoted.
QString keyLabel(const QString& column, bool* quoted)
{
    static const QHash<QString, QString> labels{
        {"FISCAL_YEAR", " FISCAL_YEAR="},
        {"PERIOD_ID", " PERIOD_ID="},
        {"COUNTY_ID", " COUNTY_ID="},
        {"SCHOOL_DISTRICT_ID", " SCHOOL_DISTRICT_ID="},
        {"SCHOOL_ID", " SCHOOL_ID = "},
        {"RES_SCHOOL_DISTRICT_ID", " RES_SCHOOL_DISTRICT_ID="},
        {"RES_COUNTY_ID", " RES_COUNTY_ID="},
        {"ROP", " ROP = "},
        {"ROP_DISTRICT", " ROP_DISTRICT  = "},
        {"TYPE", " TYPE  = "},
        {"FORM_NO", " form_no = "},
        {"SELPALOCATION", " SELPALOCATION = "},
        {"LCILICENSENUMBER", " LCILICENSENUMBER = '"},
        {"CODE", " CODE = '"},
        {"NPSNPATYPEID", " NPSNPATYPEID = "},
        {"LICENSENUMBER", " LICENSENUMBER = '"},
        {"GRADE", " GRADE = '"},
    };
    const QString upper = column.toUpper();
    const QString label = labels.value(upper, QLatin1Char(' ') + column + QStringLiteral(" = "));
    *quoted = label.endsWith(QLatin1Char('\''));
    return label;
}

} // namespace

QString leaKey(qint64 county, qint64 district, qint64 school)
{
    return QStringLiteral("%1/%2/%3").arg(county).arg(district).arg(school);
}

QSet<QString> leasOfLogon(Connection& connection, int logonUserGroup, const clsGlobalParam& logonContext,
                          const clsGlobalParam& context)
{
    QSet<QString> out;
    const Recordset leas = openLeasInLogonScope(connection, logonUserGroup, logonContext, context);
    const int county = leas.fieldIndex(QStringLiteral("COUNTY_ID"));
    const int district = leas.fieldIndex(QStringLiteral("SCHOOL_DISTRICT_ID"));
    const int school = leas.fieldIndex(QStringLiteral("SCHOOL_ID"));
    for (int r = 0; r < leas.storedRowCount(); ++r)
        out.insert(leaKey(leas.storedValue(r, county).toLongLong(), leas.storedValue(r, district).toLongLong(),
                          leas.storedValue(r, school).toLongLong()));
    return out;
}

AsciiImport::AsciiImport(Connection& connection, AsciiImportContext context)
    : m_c(connection), m_ctx(std::move(context))
{
}

QString AsciiImport::criteriaMessage() { return ImportRun::refusalText(); }

namespace {
QStringList recordFields(const QString& text)
{
    QStringList fields;
    if (text.trimmed().isEmpty())
        return fields;
    csv::Reader reader(text.toUtf8());
    if (!reader.next(fields) || reader.failed())
        return {};
    return fields;
}
} // namespace

int AsciiImport::CountColumns(const QString& text) { return int(recordFields(text).size()); }

QString AsciiImport::GetColValue(const QString& text, int position)
{
    const QStringList fields = recordFields(text);
    if (position < 1 || position > fields.size() || fields[position - 1].isEmpty())
        return {};
    return fields[position - 1];
}

QString AsciiImport::refusalText() const
{
    const QString where = QStringLiteral("Line %1: %2").arg(m_refusedLine).arg(m_reason);
    return m_changedMeanwhile ? where : criteriaMessage() + QStringLiteral("\r\n") + where;
}

bool AsciiImport::refuse(int line, const QString& reason)
{
    // The stage sets the flag after this for its own refusals.
    m_changedMeanwhile = false;
    m_refusedLine = line;
    m_reason = reason;
    return false;
}

void AsciiImport::stage(const QString& name) const
{
    if (faultHook)
        faultHook(name);
}

int AsciiImport::columnIndex(const Section& section, const QString& column) const
{
    // Asked for every row, so each name is looked for once.
    const auto known = section.positions.constFind(column);
    if (known != section.positions.cend())
        return known.value();
    int found = -1;
    for (int i = 0; i < section.columns.size() && found < 0; ++i)
        if (section.columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            found = i;
    section.positions.insert(column, found);
    return found;
}

int AsciiImport::columnIndex(const Section& section, const char* column) const
{
    const auto known = section.literalPositions.constFind(column);
    if (known != section.literalPositions.cend())
        return known.value();
    const int found = columnIndex(section, QString::fromLatin1(column));
    section.literalPositions.insert(column, found);
    return found;
}

QVariant AsciiImport::value(const Section& section, const Row& row, const QString& column) const
{
    const int i = columnIndex(section, column);
    return i < 0 ? QVariant() : row.values[i];
}

bool AsciiImport::check(const QByteArray& file)
{
    m_bytes = file;
    m_buffer.close();
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    return check(m_buffer);
}

bool AsciiImport::check(QIODevice& file)
{
    m_checked = pass(file, nullptr);
    return m_checked;
}

bool AsciiImport::pass(QIODevice& file, Stage* staged)
{
    m_checked = false;
    m_refusedLine = 0;
    m_reason.clear();
    m_changedMeanwhile = false;
    m_main = Section{};
    m_mainRows = 0;
    m_children.clear();
    m_lookUps.clear();
    m_recent.clear();
    m_leaPassed = {};
    m_costPoolPassed = {};
    m_applies.clear();
    m_mainLeas.clear();
    m_grades.clear();
    m_file = &file;
    csv::Reader reader(&file);
    reader.setRequireLineEnd(true);
    // One pass: each main row is checked (and written, when importing) as it is read and then
    // let go, so a long file is never held whole; only the child sections, which are short, are
    // kept.
    if (!readSections(reader, [this, staged](Row& row) {
            if (!checkRow(m_main, row, false))
                return false;
            noteTableRules(row);
            if (staged)
                staged->add(row);
            return true;
        }))
        return false;
    if (m_mainRows == 0)
        return refuse(1, QStringLiteral("The file holds no rows for %1.").arg(m_display));
    for (const Section& child : m_children)
        for (const Row& row : child.rows)
            if (!checkRow(child, row, true))
                return false;
    return checkTableRules();
}


namespace {

// A read of the database that keeps what it read consistent and lets the run's temporary tables
// fill quickly; it takes no write lock, and it ends before any question is asked.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& c) : m_c(c), m_own(sqlite3_get_autocommit(c.handle()) != 0)
    {
        if (m_own)
            m_c.execute(QStringLiteral("BEGIN"));
    }
    ~ReadTransaction()
    {
        if (m_own && !m_done) {
            try {
                m_c.execute(QStringLiteral("ROLLBACK"));
            } catch (const std::exception&) {
                // Rolled back with the connection.
            }
        }
    }
    void commit()
    {
        if (m_own && !m_done)
            m_c.execute(QStringLiteral("COMMIT"));
        m_done = true;
    }

private:
    Connection& m_c;
    bool m_own = false, m_done = false;
};

} // namespace

bool AsciiImport::importFile(QIODevice& file)
{
    enum Answer { Yes = 6, No = 7, YesToAll = 1, NoToAll = 2 };
    m_skipped = m_copied = m_overwritten = 0;
    m_group.clear();
    m_stopped = false;
    Stage staged(*this);
    QVector<Stage::Asked> asked;
    {
        ReadTransaction read(m_c);
        if (!pass(file, &staged))
            return false;
        asked = staged.readStored();
        // Every row the questions rest on: the form's and its child tables' rows of each LEA of
        // the file, as the certificate and count of its status row are made of them.
        staged.hold(m_main.table, kSchoolSelectionForms.contains(m_formNo));
        for (const QString& childName : childTables().value(m_upper))
            if (!m_c.canonicalTable(childName).isEmpty())
                staged.hold(m_c.canonicalTable(childName), true);
        read.commit();
    }
    const QString table = m_main.table;
    const QStringList keys = m_c.primaryKey(table);

    // The questions, in file order, while nothing is locked. A row whose key is stored, or was
    // written by an earlier row of the file, is asked about; "No to All" leaves out every later row.
    const QString caption = QStringLiteral("Importing ASCII File - ") + m_display;
    int answer = 0;
    const auto keyText = [](const QVariantList& key) {
        QStringList texts;
        for (const QVariant& v : key)
            texts << QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        return texts.join(QChar(0x1f));
    };
    // The question about a row of `keyColumns` whose key is stored, or given by an earlier line.
    const auto question = [&](const QStringList& keyColumns, const QVariantList& key, int earlierLine, int line) {
        if (answer == YesToAll || answer == NoToAll)
            return answer;
        QStringList parts;
        for (int k = 0; k < keyColumns.size(); ++k) {
            bool quoted = false;
            QString part = keyLabel(keyColumns[k], &quoted) + key.value(k).toString();
            if (quoted)
                part += QLatin1Char('\'');
            parts << part;
        }
        // A key an earlier line of the file writes is that line's row, stored or not.
        const QString where = earlierLine > 0 ? QStringLiteral(" is given on line %1 of the file and again on line %2.")
                                                    .arg(earlierLine)
                                                    .arg(line)
                                              : QStringLiteral(" already exists.");
        answer = ask ? ask(QStringLiteral("Record for ") + parts.join(QStringLiteral(" and ")) + where
                               + QStringLiteral(" Do you want to Overwrite?"),
                           caption)
                     : No;
        return answer;
    };
    qint64 cut = -1;
    struct Writer {
        qint64 seq = 0;
        int line = 0;
    };
    QHash<QString, Writer> writtenBy;  // the row of the file that writes a key asked about
    QVector<qint64> skip;
    QVector<QVariantList> replace;
    qint64 askedBeforeCut = 0;
    for (const Stage::Asked& a : asked) {
        if (cut >= 0) {
            ++m_skipped;
            continue;
        }
        const QString text = keyText(a.key);
        const auto earlier = writtenBy.constFind(text);
        const bool earlierWritten = earlier != writtenBy.cend();
        if (!a.stored && !earlierWritten) {
            ++m_copied;
            ++askedBeforeCut;
            writtenBy.insert(text, {a.seq, a.line});
            continue;
        }
        const int said = question(keys, a.key, earlierWritten ? earlier->line : 0, a.line);
        if (said == Yes || said == YesToAll) {
            // Each line counts once, by what it replaces: the stored row, or the earlier line's.
            ++m_overwritten;
            ++askedBeforeCut;
            if (earlierWritten)
                skip << earlier->seq;  // the later line replaces the earlier one
            else
                replace << a.key;
            writtenBy.insert(text, {a.seq, a.line});
            continue;
        }
        ++m_skipped;
        if (said == NoToAll) {
            cut = a.seq;
            continue;
        }
        ++askedBeforeCut;
        skip << a.seq;
    }
    // The rows asked about nothing: new rows, written unless they come after "No to All".
    const qint64 limit = cut >= 0 ? cut : staged.rows();
    m_copied += int(limit - askedBeforeCut);
    m_skipped += int(staged.rows() - limit - (cut >= 0 ? qint64(asked.size()) - askedBeforeCut : 0));
    staged.decide(skip, replace, limit);
    const QVector<Stage::Lea> leas = staged.writtenLeas();
    QSet<QString> leaSet;
    for (const Stage::Lea& lea : leas)
        leaSet.insert(leaKey(lea.county, lea.district, lea.school));

    // Child rows only of the LEAs whose form rows are written. A child key the section gives
    // again is asked about as a repeated form row's key is; a stored child row is replaced unasked.
    struct ChildPlan {
        QStringList keys;
        QVector<int> keyIndex;
        QVector<bool> written;  // each row of the section
    };
    QVector<ChildPlan> plans;
    for (const Section& child : m_children) {
        ChildPlan plan;
        plan.keys = m_c.primaryKey(child.table);
        for (const QString& k : plan.keys)
            plan.keyIndex << columnIndex(child, k);
        QHash<QString, int> lineOf;  // the line that writes a key of the section
        for (const Row& row : child.rows) {
            const QString lea = leaKey(value(child, row, QStringLiteral("COUNTY_ID")).toLongLong(),
                                       value(child, row, QStringLiteral("SCHOOL_DISTRICT_ID")).toLongLong(),
                                       value(child, row, QStringLiteral("SCHOOL_ID")).toLongLong());
            bool written = leaSet.contains(lea);
            if (written) {
                QVariantList kv;
                for (int k : plan.keyIndex)
                    kv << (k < 0 ? QVariant() : row.values[k]);
                const QString text = keyText(kv);
                if (const auto earlier = lineOf.constFind(text); earlier != lineOf.cend()) {
                    const int said = question(plan.keys, kv, *earlier, row.line);
                    written = said == Yes || said == YesToAll;
                }
                if (written)
                    lineOf.insert(text, row.line);
            }
            plan.written << written;
        }
        plans << plan;
    }

    if (beforeWrite && !beforeWrite()) {
        m_stopped = true;
        return false;
    }
    Transaction tx(m_c);
    if (!staged.unchangedSinceAsked() || !staged.heldUnchanged())
        return false;  // rolled back: nothing is written
    const bool schoolSelection = kSchoolSelectionForms.contains(m_formNo);
    const bool schoolStatus = kSchoolStatusForms.contains(m_formNo);
    // The status rows written, listed as the certified import lists its own, so that the groups
    // whose certificate covers their rows are found, and told, as that import does it.
    import::RunContext covers;
    covers.logonUserGroup = m_ctx.logonUserGroup;
    covers.countyId = m_ctx.countyId;
    covers.districtId = m_ctx.districtId;
    covers.reportYear = m_ctx.reportYear;
    covers.reportPeriod = m_ctx.reportPeriod;
    QVector<import::ImportRow> statusRows;
    QSet<QString> listed;
    for (const Stage::Lea& lea : leas) {
        const qint64 school = schoolStatus ? lea.school : 0;
        if (!listed.contains(leaKey(lea.county, lea.district, school))) {
            listed.insert(leaKey(lea.county, lea.district, school));
            statusRows.append({m_main.table, m_upper, m_main.table, m_formNo, lea.county, lea.district, school,
                               m_ctx.reportYear, m_ctx.reportPeriod, 0});
        }
    }
    import::makeImportRowList(m_c);
    import::listImportRows(m_c, covers, statusRows, 0, true);
    const import::Covering covering =
        statusRows.isEmpty() ? import::Covering()
                             : import::coveringGroups(m_c, covers, statusRows, 0, int(statusRows.size()), staged.rowsAsTable());
    staged.write();
    stage(QStringLiteral("row"));

    // Each child row counts by what it replaces: a stored row, or the row of an earlier line.
    for (int s = 0; s < m_children.size(); ++s) {
        const Section& child = m_children[s];
        const ChildPlan& plan = plans[s];
        QStringList columns;
        for (const FileColumn& col : child.columns)
            columns << quoteIdentifier(col.name);
        const int certIndex = columnIndex(child, QStringLiteral("CERT_KEY"));
        PreparedStatement exists(m_c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdentifier(child.table), keyWhere(plan.keys)));
        PreparedStatement remove(m_c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(child.table), keyWhere(plan.keys)));
        PreparedStatement insert(m_c, QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                          .arg(quoteIdentifier(child.table), columns.join(QStringLiteral(", ")),
                                               QStringLiteral(", ?").repeated(columns.size() - 1)));
        for (int r = 0; r < child.rows.size(); ++r) {
            const Row& row = child.rows[r];
            if (!plan.written[r]) {
                ++m_skipped;
                continue;
            }
            QVariantList kv;
            for (int k : plan.keyIndex)
                kv << (k < 0 ? QVariant() : row.values[k]);
            if (exists.hasRow(kv))
                ++m_overwritten;
            else
                ++m_copied;
            remove.execute(kv);
            QVariantList values = row.values;
            if (certIndex >= 0)
                values[certIndex] = certKey(child, row);
            insert.execute(values);
            stage(QStringLiteral("row"));
        }
    }

    // The imported form's own check goes with the rows it read: each status row that had one is
    // named, read from the statement that clears it.
    const QString cleared = clearedChecks(
        m_c,
        QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL WHERE LAST_EDIT_CHECK_DATE IS NOT NULL "
                       "AND rowid IN (SELECT s.rowid FROM temp.tv_import_rows l JOIN main.LEA_FORMS_STATUS s ON "
                       "s.FISCAL_YEAR = l.year AND s.PERIOD_ID = l.period AND s.COUNTY_ID = l.county AND "
                       "s.SCHOOL_DISTRICT_ID = l.district AND s.SCHOOL_ID = l.school AND s.FORM_NO = l.form_no WHERE l.has) "
                       "RETURNING SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, FORM_NO"),
        {}, QStringLiteral("this import wrote its rows, so its edit check was cleared: no check has read them."));

    // Each LEA: its certificate number and record count over the form's tables and its status row.
    const QString now = isoDateText(QDateTime::currentDateTime());
    QStringList leaColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                           QStringLiteral("SCHOOL_DISTRICT_ID")};
    if (schoolSelection)
        leaColumns << QStringLiteral("SCHOOL_ID");
    const QStringList childLeaColumns = QStringList(leaColumns.mid(0, 4)) << QStringLiteral("SCHOOL_ID");
    for (const Stage::Lea& lea : leas) {
        QVariantList params{m_ctx.reportYear, m_ctx.reportPeriod, lea.county, lea.district};
        if (schoolSelection)
            params << lea.school;
        const StoredGroupKey own = storedGroupCertKey(m_c, table, leaColumns, params);
        qint64 count = own.rows;
        QVector<qint32> certificates{own.key};
        for (const QString& childName : childTables().value(m_upper)) {
            const StoredGroupKey child = storedGroupCertKey(
                m_c, childName, childLeaColumns, {m_ctx.reportYear, m_ctx.reportPeriod, lea.county, lea.district, lea.school});
            count += child.rows;
            certificates << child.key;
        }
        const qint32 certificate = certificates.size() == 1 ? certificates[0] : ImportRun::joinedCertificate(certificates);
        const QVariantList statusKey{m_ctx.reportYear, m_ctx.reportPeriod, lea.county, lea.district,
                                     schoolStatus ? lea.school : 0, m_formNo};
        m_c.execute(QStringLiteral("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                   "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 0, 'No')"),
                    statusKey);
        m_c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 0, "
                                   "NUM_WARNING = 0, LAST_MODIFIED_DATE = ?, LAST_EDIT_CHECK_DATE = NULL WHERE "
                                   "FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                   "SCHOOL_ID = ? AND FORM_NO = ?"),
                    QVariantList{certificate, count, now} + statusKey);
        stage(QStringLiteral("status"));
    }
    // The forms computed from the imported one lose their check, as a save of the form voids it,
    // the error and warning counts with it; each is named, as the certified import names it.
    const QString dependents = clearDependentChecks(m_c, m_upper, m_display, QStringLiteral("l.has"), {},
                                                    QStringLiteral("NUM_ERROR = 0, NUM_WARNING = 0"));
    const QString stale = import::staleCoveringGroups(m_c, covers, covering, m_display);
    m_c.execute(QStringLiteral("DROP TABLE temp.tv_import_rows"));
    stage(QStringLiteral("commit"));
    tx.commit();
    m_group = QStringLiteral("Import Group: ") + m_display + QStringLiteral("\r\n\tNumber of Records Skipped     = ")
              + QString::number(m_skipped) + QStringLiteral("\r\n\tNumber of Records Copied      = ")
              + QString::number(m_copied) + QStringLiteral("\r\n\tNumber of Records Overwritten = ")
              + QString::number(m_overwritten) + QStringLiteral("\r\n") + stale + cleared + dependents
              + QStringLiteral("\r\n");
    return true;
}

QString AsciiImport::importRows()
{
    if (!m_checked)
        throw std::logic_error("importRows without an accepted file");
    QIODevice* file = m_file;
    if (!file || !file->seek(0))
        throw std::runtime_error("The import file changed after it was checked.");
    if (!importFile(*file)) {
        if (m_changedMeanwhile)
            throw std::runtime_error(refusalText().toStdString());
        throw std::runtime_error("The import file changed after it was checked.");
    }
    return m_group;
}

} // namespace tv::exchange
