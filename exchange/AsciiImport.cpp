#include "exchange/AsciiImport.h"

#include "core/CsvFile.h"
#include "core/DateOnly.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/AsciiExport.h"
#include "exchange/ImportCertified.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <sqlite3.h>
#include "shell/EntryBoxLimits.h"
#include "shell/EntryScreenGates.h"
#include "shell/FormListing.h"
#include "shell/LeaListing.h"
#include "shell/OpenEntryScreen.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace tv::exchange {

namespace {

const QStringList kRecordKeys{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};

// The child tables of the forms that have them, in the order their sections follow.
const QHash<QString, QStringList>& childTables()
{
    static const QHash<QString, QStringList> map{
        {"INFANTFUNDING", {"InfantFundingAllocation", "InfantFundingTransfer"}},
        {"ATTCSBGCOE", {"AttCsBgCoeAda"}},
        {"ATTCOE", {"AeCoe"}},
    };
    return map;
}

// Tables whose rows only ever come as the child section of their parent.
const QStringList kChildOnly{"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER", "ROCPSCHOOLADA", "ATTCSBGCOEADA",
                             "AECOE", "SCICSTRACK"};

// The form number of the parent of each child table, for the group certificate.
const QList<int> kSchoolSelectionForms{41, 45, 48, 49, 50, 55, 100, 101, 102};
const QList<int> kSchoolStatusForms{41, 45, 47, 48, 49, 50, 55, 95, 100, 101, 102};

// Date columns that may also hold the empty date mask.
bool dateRuleColumn(const QString& upperTable, const QString& column)
{
    const QString c = column.toUpper();
    if (upperTable == QLatin1String("ATT_CS_BG_U") || upperTable == QLatin1String("ATT_CS_RL")
        || upperTable == QLatin1String("ATTCSBGCOE"))
        return c == QLatin1String("DATER");
    if (upperTable == QLatin1String("SCICS"))
        return c == QLatin1String("DATER");
    if (upperTable == QLatin1String("BRL_SD_NSCHS_ADA"))
        return c == QLatin1String("DATERAPPROVED");
    if (upperTable == QLatin1String("SECOSTPOOL"))
        return c == QLatin1String("STUDENTBIRTHDATE") || c == QLatin1String("STUDENTPLACEMENTDATE");
    return false;
}

const QString kEmptyDateMask = QStringLiteral("__/__/____");

// Whether two values are the same value of the same kind; false for kinds not compared here.
// The rows read from a file hold no typed nulls.
inline bool sameKeyValue(const QVariant& last, const QVariant& v)
{
    const int type = v.typeId();
    if (last.typeId() != type)
        return false;
    switch (type) {
    case QMetaType::UnknownType:
        return true;  // no value: an empty text
    case QMetaType::QString: {
        const QString &x = *static_cast<const QString*>(last.constData()), &y = *static_cast<const QString*>(v.constData());
        // The reader shares a text that repeats the line before.
        return (x.constData() == y.constData() && x.size() == y.size()) || x == y;
    }
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(last.constData()) == *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Double:
        return std::bit_cast<quint64>(*static_cast<const double*>(last.constData()))
               == std::bit_cast<quint64>(*static_cast<const double*>(v.constData()));
    default:
        return false;
    }
}

bool hasNul(const QStringList& fields, const csv::Reader& reader)
{
    if (!reader.lastRecordHasNul())
        return false;
    for (const QString& f : fields)
        if (f.contains(QChar(0)))
            return true;
    return false;
}

// Shortest plain decimal text of a number, as the digit-count rules count it.
QString numberText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return QLocale::c().toString(v.toDouble(), 'g', 15);
    return v.toString();
}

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
    ask = [](const QString& message, const QString& caption) { return tv::MessageBox(message, caption); };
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
    return criteriaMessage() + QStringLiteral("\r\nLine %1: %2").arg(m_refusedLine).arg(m_reason);
}

bool AsciiImport::refuse(int line, const QString& reason)
{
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

bool AsciiImport::lookUp(const QString& where, const QVariantList& params)
{
    // The key holds the condition alone: the statement is made only when the answer is not known.
    const auto recent = m_recent.constFind(where.constData());
    if (recent != m_recent.cend() && recent->params == params && recent->text.constData() == where.constData())
        return recent->answer;
    const QVariantList all = QVariantList{m_ctx.reportYear} + params;
    auto known = m_lookUps.constFind(lookUpKey(where, all));
    if (known == m_lookUps.cend())
        known = m_lookUps.insert(m_lookUpKey,
                                 m_c.scalar(QStringLiteral("SELECT 1 FROM qor_leas WHERE FISCAL_YEAR = ? AND STAT_TYPE = 'OPEN' AND ")
                                                + where + QStringLiteral(" LIMIT 1"),
                                            all)
                                     .isValid());
    if (m_recent.size() > 64)
        m_recent.clear();  // texts made for one row do not come back
    m_recent.insert(where.constData(), Recent{where, params, known.value()});
    return known.value();
}

bool AsciiImport::listed(const QString& sql, const QVariantList& params)
{
    const auto recent = m_recent.constFind(sql.constData());
    if (recent != m_recent.cend() && recent->params == params && recent->text.constData() == sql.constData())
        return recent->answer;
    auto known = m_lookUps.constFind(lookUpKey(sql, params));
    if (known == m_lookUps.cend())
        known = m_lookUps.insert(m_lookUpKey, m_c.scalar(sql, params).isValid());
    if (m_recent.size() > 64)
        m_recent.clear();
    m_recent.insert(sql.constData(), Recent{sql, params, known.value()});
    return known.value();
}

const QString& AsciiImport::lookUpKey(const QString& text, const QVariantList& params)
{
    // The tables looked in are not written by the import, so an answer holds for the whole
    // import: many rows ask the same. The key is made in room kept from row to row.
    m_lookUpKey.resize(0);
    m_lookUpKey += text;
    for (const QVariant& p : params) {
        m_lookUpKey += QChar(0x1f);
        m_lookUpKey += QString::number(p.typeId());
        m_lookUpKey += QLatin1Char(':');
        m_lookUpKey += p.toString();
    }
    return m_lookUpKey;
}

// The main rows of a file being imported, held in a temporary table of this connection as the
// pass reads them (with their CERT_KEY), so that the questions can be asked about them after the
// whole file has passed, and before the write takes any lock; the write then copies the rows
// answered for into the table in one statement.
class AsciiImport::Stage {
public:
    explicit Stage(AsciiImport& run) : m_run(run) {}
    ~Stage()
    {
        // Outside every transaction: the temporary tables belong to this run alone.
        try {
            for (const char* table : {"tv_ascii_rows", "tv_ascii_seen", "tv_ascii_skip", "tv_ascii_replace"})
                m_run.m_c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(table)));
        } catch (const std::exception&) {
            // A connection that cannot drop its temporary tables drops them when it closes.
        }
    }

    void add(Row& row)
    {
        if (!m_insert)
            open();
        QVariantList& values = row.values;
        if (m_certIndex >= 0)
            values[m_certIndex] = m_run.certKey(m_run.m_main, row);
        m_params[0] = m_rows;
        m_params[1] = row.line;
        for (int i = 0; i < values.size(); ++i)
            m_params[i + 2] = values[i];
        m_insert->execute(m_params);
        noteLea(values);
        ++m_rows;
    }

    qint64 rows() const { return m_rows; }

    // After the whole file has passed: the stored rows of the file's keys are read and kept, to be
    // compared before the write; answers the rows the questions are about, in file order: those
    // whose key is stored or comes more than once in the file.
    struct Asked {
        qint64 seq = 0;
        QVariantList key;
        bool stored = false;
    };
    QVector<Asked> readStored()
    {
        QVector<Asked> out;
        if (!m_insert)
            return out;
        Connection& c = m_run.m_c;
        // The file's keys are sorted once; the stored rows are walked, each looked for among them.
        c.execute(QStringLiteral("CREATE INDEX temp.tv_ascii_rows_key ON tv_ascii_rows (%1)").arg(m_keyMarks.join(QStringLiteral(", "))));
        c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_seen AS SELECT DISTINCT m.* FROM main.%1 m CROSS JOIN "
                                 "temp.tv_ascii_rows r ON %2")
                      .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("r"))));
        c.execute(QStringLiteral("CREATE INDEX temp.tv_ascii_seen_key ON tv_ascii_seen (%1)").arg(m_keyColumns.join(QStringLiteral(", "))));
        const QString keys = prefixed(QStringLiteral("r"), m_keyMarks);
        PreparedStatement asked(
            c, QStringLiteral("SELECT r.seq, %1, 1 FROM temp.tv_ascii_seen s CROSS JOIN temp.tv_ascii_rows r ON %2 UNION "
                              "SELECT r.seq, %1, 0 FROM (SELECT %3 FROM temp.tv_ascii_rows GROUP BY %3 HAVING count(*) > 1) a "
                              "CROSS JOIN temp.tv_ascii_rows r ON %4 ORDER BY 1")
                   .arg(keys, keyJoin(QStringLiteral("s"), QStringLiteral("r")), m_keyMarks.join(QStringLiteral(", ")),
                        keyJoin(QStringLiteral("a"), QStringLiteral("r"))));
        asked.forEachRow({}, [&](const QVariantList& row) {
            const qint64 seq = row[0].toLongLong();
            const bool stored = row.last().toLongLong() != 0;
            // A row both stored and repeated comes twice: once is enough, as stored.
            if (!out.isEmpty() && out.last().seq == seq) {
                out.last().stored = out.last().stored || stored;
                return;
            }
            out << Asked{seq, row.mid(1, m_keyColumns.size()), stored};
        });
        return out;
    }

    // The file's rows that are left out (skipped, or replaced by a later row of the same key), and
    // the keys of the stored rows the file replaces; the rows from `limit` on are all left out.
    void decide(const QVector<qint64>& skip, const QVector<QVariantList>& replace, qint64 limit)
    {
        Connection& c = m_run.m_c;
        m_limit = limit;
        c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_skip (seq INTEGER PRIMARY KEY)"));
        PreparedStatement skipped(c, QStringLiteral("INSERT INTO temp.tv_ascii_skip VALUES (?)"));
        for (qint64 seq : skip)
            skipped.execute({seq});
        c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_replace (%1)").arg(m_keyMarks.join(QStringLiteral(", "))));
        PreparedStatement replaced(c, QStringLiteral("INSERT INTO temp.tv_ascii_replace VALUES (?%1)")
                                          .arg(QStringLiteral(", ?").repeated(m_keyMarks.size() - 1)));
        for (const QVariantList& key : replace)
            replaced.execute(key);
    }

    // Inside the write: refuses the file (false, with the line and reason) when a stored row read
    // before the questions changed or went, or a row the file adds as new is stored now.
    bool unchangedSinceAsked()
    {
        if (!m_insert)
            return true;
        Connection& c = m_run.m_c;
        QStringList same;
        for (const QString& column : m_allColumns)
            same << QStringLiteral("m.%1 IS s.%1").arg(column);
        const QVariant changed = c.scalar(
            QStringLiteral("SELECT r.line FROM temp.tv_ascii_seen s CROSS JOIN temp.tv_ascii_rows r ON %1 WHERE NOT EXISTS "
                           "(SELECT 1 FROM main.%2 m WHERE %3) ORDER BY r.seq LIMIT 1")
                .arg(keyJoin(QStringLiteral("s"), QStringLiteral("r")), m_table, same.join(QStringLiteral(" AND "))));
        if (changed.isValid())
            return m_run.refuse(changed.toInt(), QStringLiteral("The stored row of this line's key was changed by someone else "
                                                                "while the questions were asked; nothing was imported."));
        const QVariant appeared = c.scalar(
            QStringLiteral("SELECT r.line FROM main.%1 m CROSS JOIN temp.tv_ascii_rows r ON %2 WHERE r.seq < ? AND NOT EXISTS "
                           "(SELECT 1 FROM temp.tv_ascii_seen s WHERE %3) ORDER BY r.seq LIMIT 1")
                .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("r")), keyJoin(QStringLiteral("s"), QStringLiteral("r"))),
            {m_limit});
        if (appeared.isValid())
            return m_run.refuse(appeared.toInt(), QStringLiteral("A row of this line's key was stored by someone else while the "
                                                                 "questions were asked; nothing was imported."));
        return true;
    }

    // Replaces the stored rows answered for and adds the file's rows answered for.
    void write()
    {
        if (!m_insert)
            return;
        Connection& c = m_run.m_c;
        c.execute(QStringLiteral("DELETE FROM main.%1 WHERE rowid IN (SELECT m.rowid FROM temp.tv_ascii_replace a CROSS JOIN main.%1 m "
                                 "ON %2)")
                      .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("a"))));
        c.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.tv_ascii_rows WHERE seq < ? AND seq NOT IN (SELECT "
                                 "seq FROM temp.tv_ascii_skip) ORDER BY seq")
                      .arg(m_table, m_allColumns.join(QStringLiteral(", ")), m_marks.join(QStringLiteral(", "))),
                  {m_limit});
    }

    struct Lea {
        qint64 county = 0, district = 0, school = 0;
    };
    // The LEAs with rows written, in the order the file first names them.
    QVector<Lea> writtenLeas()
    {
        QVector<Lea> out;
        if (!m_insert)
            return out;
        QStringList lea;
        for (int i : m_leaColumns)
            lea << (i < 0 ? QStringLiteral("0") : m_marks[i]) + QStringLiteral(" = ?");
        // From the LEA's first row on: mostly that row itself is written.
        PreparedStatement written(m_run.m_c, QStringLiteral("SELECT 1 FROM temp.tv_ascii_rows WHERE seq >= ? AND seq < ? AND %1 AND "
                                                            "seq NOT IN (SELECT seq FROM temp.tv_ascii_skip) LIMIT 1")
                                                 .arg(lea.join(QStringLiteral(" AND "))));
        for (const FileLea& l : std::as_const(m_leas))
            if (written.hasRow({l.firstSeq, m_limit, l.lea.county, l.lea.district, l.lea.school}))
                out << l.lea;
        return out;
    }

private:
    void open()
    {
        const Section& s = m_run.m_main;
        Connection& c = m_run.m_c;
        m_table = quoteIdentifier(s.table);
        for (int i = 0; i < s.columns.size(); ++i) {
            m_allColumns << quoteIdentifier(s.columns[i].name);
            m_marks << QStringLiteral("v%1").arg(i);
        }
        for (const QString& k : c.primaryKey(s.table)) {
            m_keyColumns << quoteIdentifier(k);
            m_keyMarks << m_marks[m_run.columnIndex(s, k)];
        }
        m_certIndex = m_run.columnIndex(s, QStringLiteral("CERT_KEY"));
        for (const char* column : {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
            m_leaColumns << m_run.columnIndex(s, QLatin1String(column));
        // Each column as the table declares it, so that values compare as the table's do.
        QStringList declared;
        const QVector<ColumnInfo> info = c.columns(s.table);
        for (int i = 0; i < m_marks.size(); ++i)
            declared << m_marks[i] + QLatin1Char(' ') + (i < info.size() ? info[i].declaredType : QString());
        c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_ascii_rows"));
        c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_rows (seq INTEGER PRIMARY KEY, line, %1)").arg(declared.join(QStringLiteral(", "))));
        m_insert = std::make_unique<PreparedStatement>(
            c, QStringLiteral("INSERT INTO temp.tv_ascii_rows VALUES (?, ?%1)").arg(QStringLiteral(", ?").repeated(m_marks.size())));
        m_params.resize(m_marks.size() + 2);
    }

    // The key columns of `left` equal to those of `right`; the staged rows ("r") and keys taken
    // from them ("a") name their columns by position, the table and its stored rows ("m", "s") by name.
    QString keyJoin(const QString& left, const QString& right) const
    {
        const auto staged = [](const QString& alias) { return alias == QLatin1String("r") || alias == QLatin1String("a"); };
        QStringList terms;
        for (int k = 0; k < m_keyColumns.size(); ++k)
            terms << QStringLiteral("%1.%2 = %3.%4")
                         .arg(left, staged(left) ? m_keyMarks[k] : m_keyColumns[k], right,
                              staged(right) ? m_keyMarks[k] : m_keyColumns[k]);
        return terms.join(QStringLiteral(" AND "));
    }
    static QString prefixed(const QString& alias, const QStringList& columns)
    {
        QStringList out;
        for (const QString& c : columns)
            out << alias + QLatin1Char('.') + c;
        return out.join(QStringLiteral(", "));
    }

    void noteLea(const QVariantList& values)
    {
        const auto at = [&](int i) { return i < 0 ? qint64(0) : values[i].toLongLong(); };
        const Lea lea{at(m_leaColumns[0]), at(m_leaColumns[1]), at(m_leaColumns[2])};
        // A file mostly holds its LEAs' rows one after the other.
        if (!m_leas.isEmpty()) {
            const Lea& last = m_leas.last().lea;
            if (last.county == lea.county && last.district == lea.district && last.school == lea.school)
                return;
        }
        const QString key = leaKey(lea.county, lea.district, lea.school);
        if (!m_leaIndex.contains(key)) {
            m_leaIndex.insert(key);
            m_leas << FileLea{lea, m_rows};
        }
    }

    struct FileLea {
        Lea lea;
        qint64 firstSeq = 0;
    };
    AsciiImport& m_run;
    QVector<int> m_leaColumns;
    QVector<FileLea> m_leas;  // in the order the file first names them
    QSet<QString> m_leaIndex;
    QString m_table;
    QStringList m_allColumns, m_marks, m_keyColumns, m_keyMarks;
    int m_certIndex = -1;
    std::unique_ptr<PreparedStatement> m_insert;
    QVariantList m_params;
    qint64 m_rows = 0;
    qint64 m_limit = 0;
};

bool AsciiImport::check(const QByteArray& file)
{
    m_bytes = file;
    m_buffer.close();
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    return check(m_buffer);
}

bool AsciiImport::check(QIODevice& file, const std::function<void(qint64 bytesRead)>& progress)
{
    m_checked = pass(file, progress, nullptr);
    return m_checked;
}

bool AsciiImport::pass(QIODevice& file, const std::function<void(qint64)>& progress, Stage* staged)
{
    m_checked = false;
    m_refusedLine = 0;
    m_reason.clear();
    m_main = Section{};
    m_mainRows = 0;
    m_children.clear();
    m_lookUps.clear();
    m_recent.clear();
    m_leaPassed = {};
    m_costPoolPassed = {};
    m_applies.clear();
    m_grades.clear();
    m_progress = progress;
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

void AsciiImport::noteTableRules(const Row& row)
{
    if (m_upper != QLatin1String("BRL_SD_CSP_NEW"))
        return;
    const qint64 d = value(m_main, row, QStringLiteral("SCHOOL_DISTRICT_ID")).toLongLong();
    const QString g = value(m_main, row, QStringLiteral("GRADE")).toString();
    Grades& grades = m_grades[d];
    if (grades.firstLine == 0)
        grades.firstLine = row.line;
    if (g == QLatin1String("S"))
        ++grades.s;
    else if (!g.isEmpty())
        ++grades.other;
}

bool AsciiImport::convertRow(const Section& section, const QStringList& f, int line, Row& row)
{
    row.line = line;
    const qsizetype count = section.columns.size();
    // A row filled again (the main section's, row after row) keeps the value of the row before
    // where its column's text is the same; any other row is filled afresh.
    if (row.values.size() != count) {
        row.values.clear();
        row.values.resize(count);
        for (const Section::Rule& rule : section.rules)
            rule.held = false;
    }
    QVariant* values = row.values.data();
    for (qsizetype i = 0; i < count; ++i) {
        const FileColumn& col = section.columns[i];
        const Section::Rule& rule = section.rules[i];
        const QString& label = section.labels[i];
        const QString& text = f.at(i + 1);
        // A column mostly repeats its value from row to row: a text taken in the row before is
        // taken again as it was. The reader shares a text that repeats the line before.
        if (!rule.took.isNull()
            && ((text.constData() == rule.took.constData() && text.size() == rule.took.size()) || text == rule.took)) {
            if (!rule.held) {
                values[i] = rule.tookValue;
                rule.held = true;
            }
            continue;
        }
        rule.held = false;
        if (text.trimmed().isEmpty()) {
            if (rule.recordKey)
                return refuse(line, QStringLiteral("The key column %1 is empty.").arg(label));
            values[i] = QVariant();
            continue;
        }
        if (rule.certKey) {
            values[i] = QVariant();
            continue;
        }
        if (rule.dateMask) {
            if (text.trimmed() == kEmptyDateMask) {
                values[i] = QVariant();
                continue;
            }
            QString why;
            FileColumn asDate = col;
            asDate.type = FieldType::Date;
            if (!columnValue(text, asDate, &why).isValid())
                return refuse(line, QStringLiteral("%1 for column %2.").arg(why, label));
            // A date-only column keeps the day alone, however the file spells it.
            if (rule.dayOnly) {
                const QDate day = readDay(text);
                if (!day.isValid())
                    return refuse(line, QStringLiteral("\"%1\" is no date (yyyy-MM-dd or MM/dd/yyyy) for column %2.")
                                            .arg(text, label));
                values[i] = dayText(day);
                rule.took = text;
                rule.tookValue = values[i];
                rule.held = true;
                continue;
            }
        }
        QString why;
        QVariant v = columnValue(text, col, &why);
        if (!v.isValid())
            return refuse(line, QStringLiteral("%1 for column %2.").arg(why, label));
        if (rule.hasBox) {
            const QString boxWhy = entryBoxRefusal(rule.box, text);
            if (!boxWhy.isEmpty())
                return refuse(line, QStringLiteral("%1 for column %2.").arg(boxWhy, label));
        }
        if ((col.type == FieldType::Integer || col.type == FieldType::YesNo)
            && (v.toLongLong() > std::numeric_limits<qint32>::max()
                || v.toLongLong() < std::numeric_limits<qint32>::min()))
            return refuse(line, QStringLiteral("\"%1\" does not fit in 32 bits for column %2.").arg(text, label));
        rule.took = text;
        rule.tookValue = v;
        values[i] = std::move(v);
        rule.held = true;
    }
    return true;
}

bool AsciiImport::readHeader(Section& section, const QStringList& f, int line)
{
    QStringList names;
    for (const FileColumn& c : section.columns)
        names << c.name;
    const QStringList labels = asciiHeaderLabels(m_c, m_formNo, names);
    // The export writes the form's labels; a file that names the columns themselves is taken too.
    for (int i = 0; i < section.columns.size(); ++i) {
        const QString given = f.value(i + 1).trimmed();
        if (given.compare(labels[i], Qt::CaseInsensitive) != 0 && given.compare(names[i], Qt::CaseInsensitive) != 0)
            return refuse(line, QStringLiteral("The line is not the header line of %1: its field %2 is \"%3\" where the "
                                               "label \"%4\" belongs.")
                                    .arg(section.table)
                                    .arg(i + 2)
                                    .arg(f.value(i + 1), labels[i]));
    }
    if (f.size() - 1 != section.columns.size())
        return refuse(line, QStringLiteral("The header line has %1 labels for the %2 columns of %3.")
                                .arg(f.size() - 1)
                                .arg(section.columns.size())
                                .arg(section.table));
    section.labels = f.mid(1);
    for (QString& label : section.labels)
        label = label.trimmed();
    const QString upper = section.table.toUpper();
    const QHash<QString, EntryBoxLimit> childBoxes = &section == &m_main ? QHash<QString, EntryBoxLimit>() : entryBoxLimits(upper);
    section.rules.clear();
    for (const FileColumn& col : section.columns) {
        Section::Rule rule;
        const QString name = col.name.toUpper();
        rule.recordKey = col.key || kRecordKeys.contains(name);
        rule.certKey = name == QLatin1String("CERT_KEY");
        rule.dateMask = dateRuleColumn(upper, col.name);
        rule.dayOnly = rule.dateMask && col.type != FieldType::Date
                       && isDateOnlyColumn(col.name, QStringLiteral("TEXT"));
        // A figure the form's box would refuse is refused here too, in a child section as in the
        // main one: the child table's box, else the form's box of that column, else a figure of
        // seven digits before the point at most.
        if (col.type != FieldType::YesNo) {
            const auto box = childBoxes.constFind(name);
            const auto formBox = m_boxes.constFind(name);
            if (box != childBoxes.cend()) {
                rule.hasBox = true;
                rule.box = box.value();
            } else if (formBox != m_boxes.cend()) {
                rule.hasBox = true;
                rule.box = formBox.value();
            } else if (&section != &m_main && (col.type == FieldType::Double || col.type == FieldType::Currency)) {
                rule.hasBox = true;
                rule.box = EntryBoxLimit{7, 2, true, false};
            }
        }
        section.rules << rule;
    }
    return true;
}

bool AsciiImport::readSections(csv::Reader& reader, const std::function<bool(Row&)>& mainRow)
{
    QStringList f;
    if (!reader.next(f))
        return refuse(reader.failed() ? reader.line() : 1, reader.failed() ? reader.error() : QStringLiteral("The file is empty."));
    if (hasNul(f, reader))
        return refuse(reader.line(), QStringLiteral("The line holds a NUL character."));
    const QString name = f.value(0);
    if (f.size() < 2 || name.trimmed().isEmpty())
        return refuse(1, QStringLiteral("The first line does not name a table and its columns."));
    m_upper = name.toUpper();
    if (kChildOnly.contains(m_upper))
        return refuse(1, QStringLiteral("%1 is a child table: its rows come only after the rows of its form.").arg(name));
    // Only the entry table of a form that some kind of LEA enters.
    Recordset form = m_c.query(QStringLiteral("SELECT FORM_NO, FORM_NAME, FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE "
                                              "FORM_NAME = ? COLLATE NOCASE AND (COE = 'Y' OR SCHD = 'Y' OR CHARTER = 'Y' "
                                              "OR SELPA = 'Y')"),
                               {name});
    const QString table = form.isEmpty() ? QString() : m_c.canonicalTable(form.storedValue(0, 1).toString());
    if (table.isEmpty())
        return refuse(1, QStringLiteral("%1 is not the table of a form entered here.").arg(name));
    m_formNo = form.storedValue(0, 0).toInt();
    m_display = form.storedValue(0, 2).toString();
    m_main.table = table;
    m_main.columns = fileColumns(m_c, table);
    m_main.headerLine = 1;
    m_boxes = entryBoxLimits(m_upper);
    if (!readHeader(m_main, f, 1))
        return false;

    const QStringList expected = childTables().value(m_upper);
    Row mainRowValues;
    int nextChild = 0;
    Section* current = &m_main;
    bool wantHeader = false;
    bool ended = false;  // an end line after which no further section is expected
    while (reader.next(f)) {
        const int line = reader.line();
        if (m_progress && (line & 0x3ff) == 0)
            m_progress(reader.bytesRead());
        if (hasNul(f, reader))
            return refuse(line, QStringLiteral("The line holds a NUL character."));
        if (f.size() == 1 && f[0] == QLatin1String("End")) {
            if (current != &m_main && current->rows.isEmpty())
                return refuse(line, QStringLiteral("The section of %1 has no data lines.").arg(current->table));
            if (wantHeader)
                return refuse(line, QStringLiteral("An end line follows an end line."));
            wantHeader = true;
            continue;
        }
        if (f.size() == 1 && f[0].trimmed().isEmpty())
            return refuse(line, QStringLiteral("The line is empty."));
        if (ended)
            return refuse(line, QStringLiteral("Text follows the last section."));
        if (wantHeader) {
            int k = -1;
            for (int i = nextChild; i < expected.size(); ++i) {
                // The writer leaves out a child table without rows, so a later one may come first.
                if (f[0].compare(expected[i], Qt::CaseInsensitive) == 0) {
                    k = i;
                    break;
                }
            }
            if (k < 0)
                return refuse(line, expected.isEmpty() || nextChild >= expected.size()
                                        ? QStringLiteral("%1 has no further section; the line names %2.").arg(m_main.table, f[0])
                                        : QStringLiteral("%1 is not a child table of %2 expected here.").arg(f[0], m_main.table));
            const QString child = m_c.canonicalTable(expected[k]);
            if (child.isEmpty())
                return refuse(line, QStringLiteral("The database has no table %1.").arg(expected[k]));
            nextChild = k + 1;
            Section section;
            section.table = child;
            section.columns = fileColumns(m_c, child);
            section.headerLine = line;
            m_children.append(section);
            current = &m_children.last();
            if (!readHeader(*current, f, line))
                return false;
            wantHeader = false;
            continue;
        }
        if (f[0].compare(current->table, Qt::CaseInsensitive) != 0)
            return refuse(line, QStringLiteral("The line names table %1 among the rows of %2.").arg(f[0], current->table));
        if (f.size() - 1 != current->columns.size())
            return refuse(line, QStringLiteral("The line has %1 values for the %2 columns of %3.")
                                    .arg(f.size() - 1)
                                    .arg(current->columns.size())
                                    .arg(current->table));
        if (current == &m_main) {
            // One row filled again and again: it keeps what repeats.
            if (!convertRow(m_main, f, line, mainRowValues))
                return false;
            ++m_mainRows;
            if (mainRow && !mainRow(mainRowValues))
                return false;
            continue;
        }
        Row row;
        if (!convertRow(*current, f, line, row))
            return false;
        current->rows << row;
    }
    if (reader.failed())
        return refuse(reader.line(), reader.error());
    if (current != &m_main && current->rows.isEmpty())
        return refuse(current->headerLine, QStringLiteral("The section of %1 has no data lines.").arg(current->table));
    return true;
}

bool AsciiImport::formAppliesTo(qint64 county, qint64 district, qint64 school)
{
    const QString key = leaKey(county, district, school);
    const auto known = m_applies.constFind(key);
    if (known != m_applies.cend())
        return known.value();
    // As the main window would open the form for the LEA: listed for the LEA's kind in the
    // catalogue, and let in by the screen's gate. An LEA may be listed as more than one kind.
    const Recordset leas = m_c.query(QStringLiteral("SELECT * FROM qor_leas WHERE FISCAL_YEAR = ? AND STAT_TYPE = 'OPEN' "
                                                    "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                                     {m_ctx.reportYear, county, district, school});
    const Recordset form = m_c.query(QStringLiteral("SELECT * FROM ZAV_VELK_FORMS WHERE FORM_NO = ?"), {m_formNo});
    bool applies = false;
    const auto cell = [&](int r, const char* column) {
        const int f = leas.fieldIndex(QLatin1String(column));
        return f < 0 ? QVariant() : leas.storedValue(r, f);
    };
    for (int r = 0; r < leas.storedRowCount() && !applies; ++r) {
        // The kinds of LEA list that show an LEA of this type: the SELPA list shows the districts
        // and county offices of its region too, the county auditor's the county office.
        const int type = cell(r, "LEA_TYPE").toInt();
        QList<int> kinds;
        if (type == 2)
            kinds = {2, 7, 5};
        else if (type == 3)
            kinds = {3, 5};
        else if (type == 4 || type == 5)
            kinds = {type};
        for (int kind : kinds) {
            const Applicability listed = applicabilityFor(kind, m_ctx.logonUserGroup, int(district));
            const int column = form.fieldIndex(listed.column);
            if (form.isEmpty() || column < 0 || form.storedValue(0, column).toString().trimmed() != QLatin1String("Y"))
                continue;
            clsGlobalParam g;
            g.LogonUserGroup = m_ctx.logonUserGroup;
            g.UserGroup = kind;
            g.ReportYear = m_ctx.reportYear;
            g.ReportPeriod = m_ctx.reportPeriod;
            g.CountyID = int(county);
            g.DistrictID = int(district);
            g.SchoolId = int(school);
            const QString districtType = cell(r, "DISTRICT_TYPE").toString();
            g.DistrictType = kind == 3 ? districtType.left(4) : districtType;
            readLeaAttributes(m_c, g);
            QVariantMap leaRow;
            leaRow.insert(QStringLiteral("district_id"), district);
            leaRow.insert(QStringLiteral("school_id"), school);
            leaRow.insert(QStringLiteral("selpa_id"), cell(r, "SELPA_DISTRICTREGION"));
            leaRow.insert(QStringLiteral("selpa_au_region"), cell(r, "SELPA_AU_REGION"));
            leaRow.insert(QStringLiteral("district_name"), cell(r, "SCHOOL_DISTRICT_NAME"));
            leaRow.insert(QStringLiteral("school_name"), cell(r, "SCHOOL_NAME"));
            const GateOutcome outcome = decideEntryScreen(m_upper, g, leaRow, m_c);
            if (outcome != GateOutcome::Refused) {
                applies = true;
                break;
            }
        }
    }
    m_applies.insert(key, applies);
    return applies;
}

bool AsciiImport::checkRow(const Section& s, const Row& row, bool child)
{
    const int line = row.line;
    // Which of the lists below the table is on, settled with its first row.
    enum Kind { DistrictLevel = 1, ChartersByDistrictAllowed = 2, Residence = 4, ResidenceNames = 8 };
    if (s.kinds < 0) {
        s.upper = &s == &m_main ? m_upper : s.table.toUpper();
        // Forms kept by the district carry its schools as rows.
        static const QStringList districtLevel{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                              "GATE_ALL",       "GATE",             "ROCPSCHOOL",      "SELPAADAALLOC",
                                              "SPEDTAXALLOC"};
        // Forms a district that fills its charter schools' forms itself still takes.
        static const QStringList chartersByDistrictAllowed{"ATT_SD",           "CS_BA",           "BRL_SD_CSP_NEW",
                                                           "SE_ROZER_ROCPH",   "GATE_ALL",        "BRL_SD_NSCHS_ADA",
                                                           "BRL_SD_NSES_ADA",  "BRL_SD_NSHS_ADA", "SENPSLCI",
                                                           "SECOSTPOOL",       "INFANTFUNDING"};
        // Tables with a district and county of residence, and those with their names too.
        static const QStringList residenceTables{"AECOE",        "ATT_CS_BG_U", "BASICAID",    "TAXMISC", "TAX",
                                                 "ATTCOECCSE",   "ATTCOECHCCSE", "ATT_SD_BS",  "ATT_SD_SUPP",
                                                 "CS_BA",        "ATTCSBGCOEADA"};
        static const QStringList residenceNameTables{"AECOE",     "TAXMISC",     "TAX",  "ATTCOECCSE", "ATTCOECHCCSE",
                                                     "ATT_SD_BS", "ATT_SD_SUPP", "CS_BA"};
        s.kinds = (districtLevel.contains(s.upper) ? DistrictLevel : 0)
                  | (chartersByDistrictAllowed.contains(s.upper) ? ChartersByDistrictAllowed : 0)
                  | (residenceTables.contains(s.upper) ? Residence : 0)
                  | (residenceNameTables.contains(s.upper) ? ResidenceNames : 0);
    }
    const QString& upper = s.upper;
    static const QVariant none;
    const auto val = [&](const char* column) -> const QVariant& {
        const int i = columnIndex(s, column);
        return i < 0 ? none : row.values[i];
    };
    const auto has = [&](const char* column) { return columnIndex(s, column) >= 0; };
    const qint64 year = val("FISCAL_YEAR").toLongLong(), period = val("PERIOD_ID").toLongLong();
    const qint64 county = val("COUNTY_ID").toLongLong(), district = val("SCHOOL_DISTRICT_ID").toLongLong();
    const qint64 school = val("SCHOOL_ID").toLongLong();
    if (year != m_ctx.reportYear || period != m_ctx.reportPeriod)
        return refuse(line, QStringLiteral("The row is of fiscal year %1, period %2; the current ones are %3, period %4.")
                                .arg(year)
                                .arg(period)
                                .arg(m_ctx.reportYear)
                                .arg(m_ctx.reportPeriod));
    if (county != m_ctx.countyId)
        return refuse(line, QStringLiteral("The row is of county %1, not of the logon county %2.").arg(county).arg(m_ctx.countyId));
    // Forms kept by the district carry its schools as rows: the district is the LEA, and the
    // school must be one of the district's of the kind the form is about.
    const bool byDistrict = !child && (s.kinds & DistrictLevel);
    const qint64 leaSchool = byDistrict ? 0 : school;
    // A file mostly holds an LEA's rows one after the other: its LEA is checked once.
    if (child || m_leaPassed.county != county || m_leaPassed.district != district || m_leaPassed.school != leaSchool) {
        if (!m_ctx.leas.contains(leaKey(county, district, leaSchool)))
            return refuse(line, QStringLiteral("District %1, school %2 is not one of the LEAs of the logon's list.")
                                    .arg(district)
                                    .arg(leaSchool));
        if (!child && !formAppliesTo(county, district, leaSchool))
            return refuse(line, QStringLiteral("District %1, school %2 is not a kind of LEA that %3 is entered for.")
                                    .arg(district)
                                    .arg(leaSchool)
                                    .arg(m_display));
        if (!child)
            m_leaPassed = {county, district, leaSchool};
    }
    if (byDistrict && school != 0) {
        QString kind;
        if (upper == QLatin1String("BRL_SD_NSES_ADA") || upper == QLatin1String("BRL_SD_NSHS_ADA"))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'N' AND EXCEPTION_SD_SCH_2501 = -1");
        else if (upper == QLatin1String("BRL_SD_NSCHS_ADA"))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'N'");
        else if (upper.startsWith(QLatin1String("GATE")))
            kind = QStringLiteral(" AND LEA_TYPE = 4 AND CHARTER_ID = 'Y'");
        if (!lookUp(QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?") + kind, {county, district, school}))
            return refuse(line, QStringLiteral("School %1 is not an open school of district %2 that %3 takes.")
                                    .arg(school)
                                    .arg(district)
                                    .arg(s.table));
    }

    // The district's own conditions for some forms.
    if (!child && !(s.kinds & ChartersByDistrictAllowed)
        && lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND CS_BA_CHARTER_FILL_BY_DIST = -1"),
                  {district, county}))
        return refuse(line, QStringLiteral("District %1 fills its charter schools' forms itself; %2 takes no rows of it.")
                                .arg(district)
                                .arg(s.table));
    if (upper == QLatin1String("ATT_SD_BS")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND IS_BASIC_AID_CHOICE = -1"), {district, county}))
        return refuse(line, QStringLiteral("District %1 is not a basic aid choice district.").arg(district));
    if (upper == QLatin1String("ATT_SD_SUPP")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND EXCEPTION_ATT_SUPP = -1"), {district, county}))
        return refuse(line, QStringLiteral("District %1 has no attendance supplement exception.").arg(district));

    // District and county of residence, and their names.
    const bool supp = upper == QLatin1String("ATT_SD_SUPP");
    const QString suppList = supp ? QStringLiteral(" AND EXCEPTION_ATT_SUPP_LIST = -1") : QString();
    const bool selpaAllocation = upper == QLatin1String("SPEDTAXALLOC") || upper == QLatin1String("SELPAADAALLOC");
    if (selpaAllocation && !val("RES_SCHOOL_DISTRICT_ID").isNull()
        && !lookUp(QStringLiteral("LEA_TYPE = 5 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                   {m_ctx.countyId, val("RES_SCHOOL_DISTRICT_ID")}))
        return refuse(line, QStringLiteral("%1 is not an open SELPA of the county.").arg(val("RES_SCHOOL_DISTRICT_ID").toString()));
    if (s.kinds & Residence) {
        const QVariant resCounty = val("RES_COUNTY_ID"), resDistrict = val("RES_SCHOOL_DISTRICT_ID");
        if (!resCounty.isNull() && !lookUp(QStringLiteral("COUNTY_ID = ?") + suppList, {resCounty}))
            return refuse(line, QStringLiteral("County of residence %1 has no open LEA.").arg(resCounty.toString()));
        if (!resDistrict.isNull()
            && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?") + suppList,
                       {resCounty, resDistrict}))
            return refuse(line, QStringLiteral("District of residence %1 is not an open district of county %2.")
                                    .arg(resDistrict.toString(), resCounty.toString()));
        if (s.kinds & ResidenceNames) {
            for (const char* nameColumn : {"RES_COUNTY_NAME", "RESCOUNTYNAME"}) {
                const QVariant n = val(nameColumn);
                if (has(nameColumn) && !n.isNull()
                    && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND COUNTY_ID = ? AND COUNTY_NAME = ?") + suppList,
                               {resCounty, n.toString().trimmed()}))
                    return refuse(line, QStringLiteral("\"%1\" is not the name of county %2.").arg(n.toString(), resCounty.toString()));
            }
            for (const char* nameColumn : {"RES_SCHOOL_DISTRICT_NAME", "RESSCHOOLDISTNAME"}) {
                const QVariant n = val(nameColumn);
                if (has(nameColumn) && !n.isNull()
                    && !lookUp(QStringLiteral("SCHOOL_ID = 0 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_DISTRICT_NAME = ?")
                                   + suppList,
                               {resDistrict, n.toString().trimmed()}))
                    return refuse(line,
                                  QStringLiteral("\"%1\" is not the name of district %2.").arg(n.toString(), resDistrict.toString()));
            }
        }
    }

    if (child) {
        if (upper == QLatin1String("INFANTFUNDINGTRANSFER")) {
            const qint64 type = val("TrType").toLongLong();
            if (type != 1 && type != 2)
                return refuse(line, QStringLiteral("The transfer type is %1; it must be 1 (in) or 2 (out).").arg(type));
            if (!lookUp(QStringLiteral("LEA_TYPE = 5 AND SCHOOL_DISTRICT_NAME = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                        {val("SelpaAuName").toString().trimmed(), val("SelpaAuSchoolId"), val("SelpaAU")}))
                return refuse(line, QStringLiteral("SELPA administrative unit %1 \"%2\" is not open.")
                                        .arg(val("SelpaAU").toString(), val("SelpaAuName").toString()));
            if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_NAME = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
                        {val("SelpaDistrictName").toString().trimmed(), val("SelpaDistSchoolId"), val("SelpaDist")}))
                return refuse(line, QStringLiteral("SELPA district %1 \"%2\" is not open.")
                                        .arg(val("SelpaDist").toString(), val("SelpaDistrictName").toString()));
        }
        if (upper == QLatin1String("INFANTFUNDINGALLOCATION")
            && !lookUp(QStringLiteral("SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ? AND ALLOCATIONPROGRAM = -1"),
                       {val("SelpaAUDistSchoolId"), val("SelpaAUDist")}))
            return refuse(line, QStringLiteral("District %1 is not an open district of an allocation programme.")
                                    .arg(val("SelpaAUDist").toString()));
        return true;
    }

    // Rules of single forms.
    const auto over0 = [&](const char* column) { return !val(column).isNull() && val(column).toDouble() > 0; };
    if (upper == QLatin1String("INFANTFUNDING")
        && !lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND LEA_TYPE = 5 AND "
                                  "INFANTPROGRAM = -1"),
                   {district, school, county}))
        return refuse(line, QStringLiteral("District %1 is not a SELPA of the infant programme.").arg(district));
    if (upper == QLatin1String("TAX") && has("TAXTYPE") && !val("TAXTYPE").isNull()) {
        const qint64 type = val("TAXTYPE").toLongLong();
        if (type != 0 && type != 1)
            return refuse(line, QStringLiteral("The tax type is %1; it must be 0 or 1.").arg(type));
        const bool county10 = val("RES_SCHOOL_DISTRICT_ID").toString().left(2) == QLatin1String("10");
        if (!val("RES_SCHOOL_DISTRICT_ID").isNull() && (type == 1) == county10)
            return refuse(line, QStringLiteral("Tax type %1 does not fit the district of residence %2.")
                                    .arg(type)
                                    .arg(val("RES_SCHOOL_DISTRICT_ID").toString()));
    }
    if (upper == QLatin1String("ATT_CS_BG_U")) {
        const QVariant type = val("TYPE"), formNo = val("FORM_NO");
        if (!type.isNull() && !QList<qint64>{1, 2, 11}.contains(type.toLongLong()))
            return refuse(line, QStringLiteral("The row type is %1; it must be 1, 2 or 11.").arg(type.toString()));
        if (!formNo.isNull() && formNo.toLongLong() != 43 && formNo.toLongLong() != 45)
            return refuse(line, QStringLiteral("The form number is %1; it must be 43 or 45.").arg(formNo.toString()));
    }
    if (upper == QLatin1String("EDS_CS") && period != 1 && period != 2)
        return refuse(line, QStringLiteral("The form is entered for P-1 and P-2 only."));
    if (upper == QLatin1String("TAXMISC") && period != 3)
        return refuse(line, QStringLiteral("The form is entered for the Annual period only."));
    if (upper == QLatin1String("GATE_ALL") && (val("SCHOOL_ID").isNull() || school > 0)
        && (over0("NO_PUPILS_ONE_SEMESTER") || over0("NO_PUPILS_TWO_SEMESTER") || over0("TOT")))
        return refuse(line, QStringLiteral("A school row of GATE takes no pupil counts."));
    if (upper == QLatin1String("BRL_SD_CSP_NEW")) {
        const QString grade = val("GRADE").toString();
        if (!grade.isEmpty() && !QStringList{"O", "K", "F", "S"}.contains(grade))
            return refuse(line, QStringLiteral("The grade is \"%1\"; it must be O, K, F or S.").arg(grade));
        const QVariant full = val("FULL_PERIOD");
        if (!full.isNull() && full.toLongLong() != 0 && full.toLongLong() != 1)
            return refuse(line, QStringLiteral("The full-period mark is %1; it must be 0 or 1.").arg(full.toString()));
        if (grade != QLatin1String("S") && school > 0)
            return refuse(line, QStringLiteral("Only rows of grade S name a school."));
        if (period != 2)
            return refuse(line, QStringLiteral("Class size penalties are entered for P-2 only."));
    }
    if (upper == QLatin1String("SECOSTPOOL")) {
        // A district's claims mostly name its SELPA location and the school of the row before:
        // the answers for the values that passed then are not asked for again.
        const QVariant &location = val("SELPALOCATION"), &licence = val("LICENSENUMBER"), &name = val("NAME");
        CostPoolPassed& passed = m_costPoolPassed;
        if (!passed.valid || passed.district != district || passed.school != school || passed.county != county
            || !sameKeyValue(passed.location, location) || !sameKeyValue(passed.licence, licence)
            || !sameKeyValue(passed.name, name)) {
            passed.valid = false;
            if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND AU_COUNTY = ?"),
                        {district, school, county, location}))
                return refuse(line, QStringLiteral("District %1 is not an open LEA of SELPA location %2.")
                                        .arg(district)
                                        .arg(location.toString()));
            if (!listed(QStringLiteral("SELECT 1 FROM QorNps WHERE NPSCODE = ? AND NPSNAME = ? LIMIT 1"),
                        {licence.toString().trimmed(), name.toString().trimmed()}))
                return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic school of the list.")
                                        .arg(name.toString(), licence.toString()));
            passed = {true, county, district, school, location, licence, name};
        }
        if (val("USERADDED").isNull() || val("USERADDED").toLongLong() != 0)
            return refuse(line, QStringLiteral("A cost pool row must not be marked as added by the user."));
    }
    if (upper == QLatin1String("SENPSLCI")) {
        if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ? AND AU_COUNTY = ?"),
                    {district, school, county, val("SELPALOCATION")}))
            return refuse(line, QStringLiteral("District %1 is not an open LEA of SELPA location %2.")
                                    .arg(district)
                                    .arg(val("SELPALOCATION").toString()));
        // Type 0 names a nonpublic school, type 1 an agency and the institution the pupils live in;
        // other types are looked up no further.
        const QVariant type = val("NPSNPATYPEID");
        const QString code = val("CODE").toString().trimmed(), name = val("NAME").toString().trimmed();
        const auto listed = [&](const char* sql, const QVariantList& params) {
            return this->listed(QLatin1String(sql), params);
        };
        if (!type.isNull() && type.toLongLong() == 0
            && !listed("SELECT 1 FROM QorNps WHERE NpsCode = ? AND NpsName = ? LIMIT 1", {code, name}))
            return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic school of the list.").arg(name, code));
        if (!type.isNull() && type.toLongLong() == 1) {
            if (!listed("SELECT 1 FROM QorNpa WHERE NpaCode = ? AND NpaName = ? LIMIT 1", {code, name}))
                return refuse(line, QStringLiteral("\"%1\" %2 is not a nonpublic agency of the list.").arg(name, code));
            const QString licence = val("LCILICENSENUMBER").toString().trimmed(), lci = val("LCINAME").toString().trimmed();
            if (!listed("SELECT 1 FROM QorLci WHERE LciLicenseNumber = ? AND LciName = ? LIMIT 1", {licence, lci}))
                return refuse(line,
                              QStringLiteral("\"%1\" %2 is not a licensed children's institution of the list.").arg(lci, licence));
        }
    }
    if (upper == QLatin1String("ROCPDISTRICT")) {
        if (!lookUp(QStringLiteral("LEA_TYPE = 6 AND SCHOOL_DISTRICT_NAME = ? AND SCHOOL_DISTRICT_ID = ?"),
                    {val("ROPNAME").toString().trimmed(), val("ROP")}))
            return refuse(line, QStringLiteral("ROC/P %1 \"%2\" is not an open ROC/P.").arg(val("ROP").toString(), val("ROPNAME").toString()));
        if (!lookUp(QStringLiteral("SCHOOL_DISTRICT_NAME = ? AND SCHOOL_DISTRICT_ID = ? AND ROCP = ?"),
                    {val("ROPDISTNAME").toString().trimmed(), val("ROP_DISTRICT"), val("ROP")}))
            return refuse(line, QStringLiteral("District %1 \"%2\" is not an open member district of ROC/P %3.")
                                    .arg(val("ROP_DISTRICT").toString(), val("ROPDISTNAME").toString(), val("ROP").toString()));
    }
    if (selpaAllocation) {
        if (upper == QLatin1String("SPEDTAXALLOC") && m_ctx.logonUserGroup == 7)
            return refuse(line, QStringLiteral("A county auditor imports no tax allocation."));
        if (!lookUp(QStringLiteral("LEA_TYPE = 5 AND SCHOOL_DISTRICT_NAME = ? AND COUNTY_ID = ? AND SCHOOL_ID = ? AND "
                                   "SCHOOL_DISTRICT_ID = ?"),
                    {val("RESSCHOOLDISTNAME").toString().trimmed(), county, school, val("RES_SCHOOL_DISTRICT_ID")}))
            return refuse(line, QStringLiteral("SELPA %1 \"%2\" is not an open SELPA of the county.")
                                    .arg(val("RES_SCHOOL_DISTRICT_ID").toString(), val("RESSCHOOLDISTNAME").toString()));
    }
    if (upper == QLatin1String("BRL_SD_CSP_NEW")) {
        // Column formats: sizes as the form's boxes take them.
        const QString grade = val("GRADE").toString();
        const bool firstGrade = grade.isEmpty() || grade == QLatin1String("F");
        const auto text = [&](const char* column) { return numberText(val(column)).trimmed(); };
        if (!val("AVG_CLASS_ENROLL_SIZE").isNull() && text("AVG_CLASS_ENROLL_SIZE").size() > (firstGrade ? 7 : 2))
            return refuse(line, QStringLiteral("The average class enrollment %1 is too long for grade %2.")
                                    .arg(text("AVG_CLASS_ENROLL_SIZE"), grade));
        if (!val("NO_CLASSES_SIZE").isNull() && text("NO_CLASSES_SIZE").size() > 4)
            return refuse(line, QStringLiteral("The number of classes %1 is longer than four digits.").arg(text("NO_CLASSES_SIZE")));
        const QVariant fraction = val("FRACTION_IN_SESSION");
        if (!fraction.isNull()) {
            const QString t = text("FRACTION_IN_SESSION");
            const bool point = t.contains(QLatin1Char('.'));
            const double whole = t.section(QLatin1Char('.'), 0, 0).toDouble();
            const double part = point ? t.section(QLatin1Char('.'), 1).toDouble() : 0;
            const QVariant full = val("FULL_PERIOD");
            bool bad = false;
            if (firstGrade)
                bad = t.section(QLatin1Char('.'), 0, 0).size() > 7;
            else if (!full.isNull() && full.toLongLong() == 1)
                bad = point && whole > 0;
            else if (!full.isNull() && full.toLongLong() == 0)
                bad = point ? (whole > 1 || part > 0) : fraction.toDouble() > 1;
            if (bad)
                return refuse(line, QStringLiteral("The fraction in session %1 does not fit the full-period mark.").arg(t));
        }
    }
    return true;
}

bool AsciiImport::checkTableRules()
{
    if (m_upper == QLatin1String("BRL_SD_CSP_NEW")) {
        // A district with rows of grade S alone must be an open small district.
        for (auto it = m_grades.cbegin(); it != m_grades.cend(); ++it)
            if (it.value().s > 0 && it.value().other == 0
                && !lookUp(QStringLiteral("LEA_TYPE = 3 AND SMALL_DISTRICT = -1 AND SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ?"),
                           {it.key(), m_ctx.countyId}))
                return refuse(it.value().firstLine,
                              QStringLiteral("District %1 has rows of grade S only but is not a small district.").arg(it.key()));
    }
    return true;
}

qint64 AsciiImport::certKey(const Section& s, const Row& row)
{
    KeyPlan* plan = m_lastKeyPlan;
    if (!plan || plan->table != s.table) {
        auto found = m_keyPlans.find(s.table);
        if (found == m_keyPlans.end()) {
            KeyPlan p;
            p.table = s.table;
            p.viaRecordset = s.table.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0;
            for (int i = 0; i < s.columns.size(); ++i) {
                if (s.columns[i].name == QLatin1String("CERT_KEY"))
                    continue;
                FieldInfo field;
                field.name = s.columns[i].name;
                field.type = s.columns[i].type;
                p.columns << i;
                p.fields << field;
            }
            p.state.resize(p.columns.size());
            found = m_keyPlans.insert(s.table, p);
        }
        plan = m_lastKeyPlan = &found.value();
    }
    if (plan->viaRecordset) {
        // Its key text looks rows up: made by the routine the screens use, on a row set of one row.
        Recordset one = m_c.query(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(quoteIdentifier(s.table)));
        one.addNew();
        for (int i = 0; i < s.columns.size(); ++i)
            one.setValue(s.columns[i].name, row.values[i]);
        SetCertKeysInRs(s.table, one, true);
        return one.value(QStringLiteral("CERT_KEY")).toLongLong();
    }
    // The text of each value as a row set reads it back: a date column hands back a date.
    clsMyCRC32::Running crc;
    // A key text met before: what it does to the checksum is worked out the first time.
    const auto feedAgain = [&crc](KeyText& known) {
        if (known.piece.isNull())
            known.piece = clsMyCRC32::Piece(known.text);
        crc.add(known.text, known.piece);
    };
    const int* columns = plan->columns.constData();
    const FieldInfo* fields = plan->fields.constData();
    KeyPlan::Column* state = plan->state.data();
    for (qsizetype k = 0, n = plan->columns.size(); k < n; ++k) {
        const QVariant& v = row.values[columns[k]];
        const FieldInfo& field = fields[k];
        KeyPlan::Column& column = state[k];
        // The value of the row before, mostly: its text is kept.
        if (sameKeyValue(column.lastValue, v)) {
            feedAgain(column.last);
            continue;
        }
        const int type = v.typeId();
        column.lastValue = v;
        if (field.type == FieldType::Date && type == QMetaType::QString) {
            const QString stored = v.toString();
            auto known = m_dateKeyTexts.find(stored);
            if (known == m_dateKeyTexts.end()) {
                if (m_dateKeyTexts.size() > 4096)
                    m_dateKeyTexts.clear();
                const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
                column.last = KeyText{certKeyValueText(when.isValid() ? QVariant(when) : v, field), {}};
                m_dateKeyTexts.insert(stored, column.last);
                crc.add(column.last.text);
                continue;
            }
            feedAgain(known.value());
            column.last = known.value();
        } else if (type == QMetaType::LongLong || type == QMetaType::Double) {
            const quint64 bits = type == QMetaType::Double ? std::bit_cast<quint64>(*static_cast<const double*>(v.constData()))
                                                           : quint64(*static_cast<const qlonglong*>(v.constData()));
            auto known = column.numberTexts.find(bits);
            if (known == column.numberTexts.end()) {
                if (column.numberTexts.size() > 4096)
                    column.numberTexts.clear();
                column.last = KeyText{certKeyValueText(v, field), {}};
                column.numberTexts.insert(bits, column.last);
                crc.add(column.last.text);
                continue;
            }
            feedAgain(known.value());
            column.last = known.value();
        } else {
            column.last = KeyText{certKeyValueText(v, field), {}};
            crc.add(column.last.text);
        }
    }
    return crc.result();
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

bool AsciiImport::importFile(QIODevice& file, const std::function<void(qint64)>& progress)
{
    enum Answer { Yes = 6, No = 7, YesToAll = 1, NoToAll = 2 };
    m_skipped = m_copied = m_overwritten = 0;
    m_group.clear();
    Stage staged(*this);
    QVector<Stage::Asked> asked;
    {
        ReadTransaction read(m_c);
        if (!pass(file, progress, &staged))
            return false;
        asked = staged.readStored();
        read.commit();
    }
    const QString table = m_main.table;
    const QStringList keys = m_c.primaryKey(table);

    // The questions, in file order, while nothing is locked. A row whose key is stored, or was
    // written by an earlier row of the file, is asked about; "No to All" leaves out every later row.
    const QString caption = QStringLiteral("Importing ASCII File - ") + m_display;
    int answer = 0;
    qint64 cut = -1;
    QHash<QString, qint64> writtenBy;  // the row of the file that writes a key asked about
    QVector<qint64> skip;
    QVector<QVariantList> replace;
    qint64 askedBeforeCut = 0;
    for (const Stage::Asked& a : asked) {
        if (cut >= 0) {
            ++m_skipped;
            continue;
        }
        QStringList texts;
        for (const QVariant& v : a.key)
            texts << QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        const QString keyText = texts.join(QChar(0x1f));
        const auto earlier = writtenBy.constFind(keyText);
        const bool earlierWritten = earlier != writtenBy.cend();
        if (!a.stored && !earlierWritten) {
            ++m_copied;
            ++askedBeforeCut;
            writtenBy.insert(keyText, a.seq);
            continue;
        }
        if (answer != YesToAll && answer != NoToAll) {
            QStringList parts;
            for (int k = 0; k < keys.size(); ++k) {
                bool quoted = false;
                QString part = keyLabel(keys[k], &quoted) + a.key.value(k).toString();
                if (quoted)
                    part += QLatin1Char('\'');
                parts << part;
            }
            tv::ScreenMouseEnabled(true);
            answer = ask(QStringLiteral("Record for ") + parts.join(QStringLiteral(" and "))
                             + QStringLiteral(" already exists. Do you want to Overwrite?"),
                         caption);
            tv::ScreenMouseEnabled(false);
        }
        if (answer == Yes || answer == YesToAll) {
            ++m_overwritten;
            ++askedBeforeCut;
            if (earlierWritten)
                skip << earlier.value();  // the second row replaces the first
            else
                replace << a.key;
            writtenBy.insert(keyText, a.seq);
            continue;
        }
        ++m_skipped;
        if (answer == NoToAll) {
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

    Transaction tx(m_c);
    staged.decide(skip, replace, limit);
    if (!staged.unchangedSinceAsked())
        return false;  // rolled back: nothing is written
    staged.write();
    stage(QStringLiteral("row"));
    const QVector<Stage::Lea> leas = staged.writtenLeas();
    QSet<QString> leaSet;
    for (const Stage::Lea& lea : leas)
        leaSet.insert(leaKey(lea.county, lea.district, lea.school));

    // Child rows only of the LEAs whose form rows were written; no question is asked for them.
    for (const Section& child : m_children) {
        const QStringList childKeys = m_c.primaryKey(child.table);
        QVector<int> keyIndex;
        for (const QString& k : childKeys)
            keyIndex << columnIndex(child, k);
        QStringList columns;
        for (const FileColumn& col : child.columns)
            columns << quoteIdentifier(col.name);
        const int certIndex = columnIndex(child, QStringLiteral("CERT_KEY"));
        PreparedStatement exists(m_c, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quoteIdentifier(child.table), keyWhere(childKeys)));
        PreparedStatement remove(m_c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(child.table), keyWhere(childKeys)));
        PreparedStatement insert(m_c, QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                                          .arg(quoteIdentifier(child.table), columns.join(QStringLiteral(", ")),
                                               QStringLiteral(", ?").repeated(columns.size() - 1)));
        for (const Row& row : child.rows) {
            const QString lea = leaKey(value(child, row, QStringLiteral("COUNTY_ID")).toLongLong(),
                                       value(child, row, QStringLiteral("SCHOOL_DISTRICT_ID")).toLongLong(),
                                       value(child, row, QStringLiteral("SCHOOL_ID")).toLongLong());
            if (!leaSet.contains(lea)) {
                ++m_skipped;
                continue;
            }
            QVariantList kv;
            for (int k : keyIndex)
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

    // Each LEA: its certificate number and record count over the form's tables, its status row,
    // and the check status of the forms computed from it.
    const clsGlobalParam sortContext;
    const bool schoolSelection = kSchoolSelectionForms.contains(m_formNo);
    const bool schoolStatus = kSchoolStatusForms.contains(m_formNo);
    const QString now = isoDateText(QDateTime::currentDateTime());
    // The certificate number is the CERT_KEYs in key order; the keys the query fixes (year,
    // period, county, district, and the school where the form keeps one per school) leave the
    // order as it is, so only the other keys are read and sorted by.
    QStringList sortKeys;
    for (const QString& k : keys)
        if (!QStringList{"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID"}.contains(k.toUpper())
            && !(schoolSelection && k.toUpper() == QLatin1String("SCHOOL_ID")))
            sortKeys << quoteIdentifier(k);
    const QString sortOrder = sortKeys.isEmpty() ? QString() : QStringLiteral(" Order by ") + sortKeys.join(QStringLiteral(", "));
    const int certColumn = columnIndex(m_main, QStringLiteral("CERT_KEY"));
    QStringList certColumnList = sortKeys;
    if (certColumn >= 0)
        certColumnList << quoteIdentifier(m_main.columns[certColumn].name);
    if (certColumnList.isEmpty())
        certColumnList << quoteIdentifier(keys.value(0));
    const QString certColumns = certColumnList.join(QStringLiteral(", "));
    QString where = QStringLiteral("FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?");
    if (schoolSelection)
        where += QStringLiteral(" AND SCHOOL_ID = ?");
    // The table's key index gives the rows in key order, read one at a time; should the order the
    // row sets sort by differ (a text key of digits, keys equal but for their letter case), the
    // LEA's rows are sorted as a row set sorts them.
    PreparedStatement ordered(m_c, QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                                       .arg(certColumns, quoteIdentifier(table), where,
                                            sortKeys.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + sortKeys.join(QStringLiteral(", "))));
    const int sortWidth = int(sortKeys.size());
    for (const Stage::Lea& lea : leas) {
        QVariantList params{m_ctx.reportYear, m_ctx.reportPeriod, lea.county, lea.district};
        if (schoolSelection)
            params << lea.school;
        clsMyCRC32::Running crc;
        bool inOrder = true;
        // The sort keys of the row before, held apart from the row the scan reads into, which
        // is then filled again in place.
        QVariantList previous(sortWidth);
        bool first = true;
        // A text key as a row set compares it: as a number when both texts are numbers, else
        // without regard to letter case; each text is read as a number once.
        struct Number {
            bool is = false;
            double value = 0;
        };
        QVector<Number> previousNumbers(sortWidth), numbers(sortWidth);
        qint64 count = ordered.forEachRow(params, [&](const QVariantList& row) {
            if (!inOrder)
                return;
            for (int k = 0; k < sortWidth; ++k)
                if (row[k].typeId() == QMetaType::QString) {
                    const QStringView text = QStringView(*static_cast<const QString*>(row[k].constData())).trimmed();
                    numbers[k].is = readPlainFigure(text, &numbers[k].value);
                    if (!numbers[k].is)
                        numbers[k].value = text.toString().toDouble(&numbers[k].is);
                }
            if (!first) {
                int c = 0;
                for (int k = 0; k < sortWidth && c == 0; ++k) {
                    const QVariant &a = previous[k], &b = row[k];
                    if (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString)
                        c = compareValues(a, b);
                    else if (previousNumbers[k].is && numbers[k].is)
                        c = previousNumbers[k].value < numbers[k].value ? -1 : (numbers[k].value < previousNumbers[k].value ? 1 : 0);
                    else
                        c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
                }
                if (c >= 0 && sortWidth > 0) {
                    inOrder = false;
                    return;
                }
            }
            first = false;
            for (int k = 0; k < sortWidth; ++k)
                previous[k] = row[k];
            std::swap(previousNumbers, numbers);
            if (certColumn >= 0 && !row[sortWidth].isNull()) {
                // The key's decimal text, made without a text of its own.
                char digits[24];
                const auto written = std::to_chars(digits, digits + sizeof digits, row[sortWidth].toLongLong());
                char16_t text[24];
                const qsizetype length = written.ptr - digits;
                for (qsizetype i = 0; i < length; ++i)
                    text[i] = char16_t(digits[i]);
                crc.add(QStringView(text, length));
            }
        });
        qint32 own = count > 0 && certColumn >= 0 ? crc.result() : 0;
        if (count > 0 && (!inOrder || certColumn < 0)) {
            Recordset rows = m_c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(certColumns, quoteIdentifier(table), where), params);
            own = GetGroupCertKey(rows, sortOrder);
        }
        QVector<qint32> certificates{own};
        for (const QString& childName : childTables().value(m_upper)) {
            const QString child = m_c.canonicalTable(childName);
            Recordset childRows = m_c.query(QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
                                                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                                                .arg(quoteIdentifier(child)),
                                            {m_ctx.reportYear, m_ctx.reportPeriod, lea.county, lea.district, lea.school});
            count += childRows.recordCount();
            certificates << (childRows.isEmpty() ? 0 : GetGroupCertKey(childRows, GetSortOrder(sortContext, child)));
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

        const QString reset = QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, "
                                             "LAST_EDIT_CHECK_DATE = NULL WHERE NUM_RECORD > 0 AND FISCAL_YEAR = ? AND "
                                             "COUNTY_ID = ? AND FORM_NO = ? AND SCHOOL_DISTRICT_ID = ? AND PERIOD_ID = ?");
        const auto resetSchool = [&](int form, int period) {
            m_c.execute(reset + QStringLiteral(" AND SCHOOL_ID = ?"), {m_ctx.reportYear, lea.county, form, lea.district, period, lea.school});
        };
        const auto resetDistrict = [&](int form) {
            m_c.execute(reset, {m_ctx.reportYear, lea.county, form, lea.district, m_ctx.reportPeriod});
        };
        const int period = m_ctx.reportPeriod;
        if (QList<int>{41, 45, 49, 102}.contains(m_formNo) && period == 2)
            resetSchool(m_formNo, 3);
        if (m_formNo == 102 && period == 1) {
            resetSchool(102, 2);
            resetSchool(102, 3);
        }
        if (m_formNo == 45)
            resetSchool(50, period);
        if (m_formNo == 21)
            for (int form : {110, 111, 112, 95})
                resetDistrict(form);
        if (m_formNo == 26)
            resetDistrict(95);
        stage(QStringLiteral("status"));
    }
    stage(QStringLiteral("commit"));
    tx.commit();
    m_group = QStringLiteral("Import Group: ") + m_display + QStringLiteral("\r\n\tNumber of Records Skipped     = ")
              + QString::number(m_skipped) + QStringLiteral("\r\n\tNumber of Records Copied      = ")
              + QString::number(m_copied) + QStringLiteral("\r\n\tNumber of Records Overwritten = ")
              + QString::number(m_overwritten) + QStringLiteral("\r\n\r\n");
    return true;
}

QString AsciiImport::importRows()
{
    if (!m_checked)
        throw std::logic_error("importRows without an accepted file");
    QIODevice* file = m_file;
    if (!file || !file->seek(0) || !importFile(*file, m_progress))
        throw std::runtime_error("The import file changed after it was checked.");
    return m_group;
}

} // namespace tv::exchange
