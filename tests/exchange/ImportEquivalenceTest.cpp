// The certified import held against what it did before its checks were folded into its one pass
// over each file table: the county office's files of a county grown to many districts, as
// exported and damaged at random (rows doubled in tables without their key, moved to another LEA,
// year or period, their import or status rows gone, values unfit, keys changed), each imported by
// a county office or a district. For every file the golden file keeps its refusal, or what the
// import changed in the working database (every row of the tables the file reaches, but certification
// keys and certificate numbers, which other checks hold), as the import gave them before (the
// build before the one pass wrote it). The files the import now answers otherwise, because it
// refuses rows that were kept or dropped without a word, are listed beside it with their answers
// now, each under a line (# ...) that says why; TV_UPDATE_GOLDEN=1 writes that list anew, without
// the reasons, to be read in the diff.
#include "benchmarks/GrownCounty.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/FileRows.h"
#include "exchange/import/ImportWriter.h"
#include "support/ExchangeSetUp.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "core/modCOE.h"
#include "platform/PreparedStatement.h"
#include "platform/ValueBinding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QVarLengthArray>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <iterator>
#include <limits>
#include <functional>

namespace {

constexpr int kDistricts = 120;
constexpr int kFiles = 240;
const QString kPassword = QStringLiteral("WQX");
const ExchangeFile::KdfLimits kQuickKey{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};

// A generator of its own, so that the damage drawn is the same with every library.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : m_state(seed * 2654435761ULL + 1) {}
    std::uint32_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint32_t(n)); }
    template <typename T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

private:
    std::uint64_t m_state;
};

// A value of an LEA column among few LEAs, years and periods (other than the usual one one time
// in `rare`), of `spread` districts and schools; an invalid value for any other column.
QVariant drawnLeaValue(Draw& draw, const QString& column, int rare, int spread)
{
    const QString c = column.toUpper();
    if (c == "FISCAL_YEAR")
        return draw.below(rare) == 0 ? 2002 : 2003;
    if (c == "PERIOD_ID")
        return draw.below(rare) == 0 ? 1 : 2;
    if (c == "COUNTY_ID")
        return draw.below(rare) == 0 ? 8 : 7;
    if (c == "SCHOOL_DISTRICT_ID")
        return 61000 + draw.below(spread);
    if (c == "SCHOOL_ID")
        return draw.below(spread) == 0 ? 0 : 100 + draw.below(spread - 1);
    return {};
}

// A row of the table, drawn; 0 when it has none.
qint64 drawnRow(tv::Connection& f, const QString& table, Draw& draw)
{
    const int rows = f.scalar(QString("SELECT count(*) FROM %1").arg(tv::quoteIdentifier(table))).toInt();
    if (rows == 0)
        return 0;
    return f.scalar(QString("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?").arg(tv::quoteIdentifier(table)),
                    {draw.below(rows)})
        .toLongLong();
}

// The table made again without its key or any other constraint, its rows in their order.
void withoutKey(tv::Connection& f, const QString& table)
{
    const QString t = tv::quoteIdentifier(table);
    f.execute(QString("CREATE TABLE tv_loose AS SELECT * FROM %1 ORDER BY rowid").arg(t));
    f.execute(QString("DROP TABLE %1").arg(t));
    f.execute(QString("ALTER TABLE tv_loose RENAME TO %1").arg(t));
}

const QStringList kLeaColumns{"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"};

// One kind of damage done to the unsealed file.
using Damage = std::function<void(tv::Connection& f, Draw& draw)>;

const QList<Damage>& damages()
{
    static const QList<Damage> list{
        // A row twice, in a table that no longer holds its key.
        [](tv::Connection& f, Draw& d) {
            const QString table = d.pick(f.tables());
            withoutKey(f, table);
            if (const qint64 row = drawnRow(f, table, d))
                f.execute(QString("INSERT INTO %1 SELECT * FROM %1 WHERE rowid = ?").arg(tv::quoteIdentifier(table)), {row});
        },
        // The same, doubled with a changed value beside the key.
        [](tv::Connection& f, Draw& d) {
            withoutKey(f, "ATT_SD");
            if (const qint64 row = drawnRow(f, "ATT_SD", d)) {
                f.execute("INSERT INTO ATT_SD SELECT * FROM ATT_SD WHERE rowid = ?", {row});
                f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ELEM_REGSCHL_KINDER + 1 WHERE rowid = "
                          "(SELECT max(rowid) FROM ATT_SD)");
            }
        },
        // A row of another LEA, year or period.
        [](tv::Connection& f, Draw& d) {
            const QStringList tables{"ATT_SD", "ATT_SD", "ATT_SD", "LEA_FORMS_STATUS", "EXPORT_FILE_INFO", "VelkLeaNotes",
                                     "ImportContactInfo"};
            const QString table = f.canonicalTable(d.pick(tables));
            if (table.isEmpty())
                return;
            const QString column = d.pick(kLeaColumns);
            const QVariantList values{57, 12, 10577, 80000 + kDistricts + 3, 99999, 0, 5730029, 2002, 2004, 1, 3};
            if (const qint64 row = drawnRow(f, table, d))
                f.execute(QString("UPDATE OR IGNORE %1 SET %2 = ? WHERE rowid = ?")
                              .arg(tv::quoteIdentifier(table), tv::quoteIdentifier(column)),
                          {values[d.below(int(values.size()))], row});
        },
        // A district's rows moved whole to another district, its import and status rows with them.
        [](tv::Connection& f, Draw& d) {
            const qint64 from = 80000 + d.below(kDistricts);
            const qint64 to = d.below(2) ? 80000 + kDistricts + d.below(5) : 80000 + d.below(kDistricts);
            for (const char* table : {"ATT_SD", "LEA_FORMS_STATUS", "EXPORT_FILE_INFO"})
                f.execute(QString("UPDATE OR IGNORE %1 SET SCHOOL_DISTRICT_ID = ? WHERE SCHOOL_DISTRICT_ID = ?")
                              .arg(QLatin1String(table)),
                          {to, from});
        },
        // An import or status row gone, or a form note added.
        [](tv::Connection& f, Draw& d) {
            const QString table = d.pick(QStringList{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS", "ATT_SD"});
            if (const qint64 row = drawnRow(f, table, d))
                f.execute(QString("DELETE FROM %1 WHERE rowid = ?").arg(table), {row});
        },
        [](tv::Connection& f, Draw& d) {
            if (f.canonicalTable("VELK_FORM_NOTES").isEmpty())
                f.execute("CREATE TABLE VELK_FORM_NOTES (FISCAL_YEAR SMALLINT, PERIOD_ID SMALLINT, COUNTY_ID SMALLINT, "
                          "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, FORM_NAME TEXT(50), NOTE TEXT, PRIMARY KEY "
                          "(FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME))");
            const QVariantList counties{57, 57, 12};
            f.execute("INSERT OR IGNORE INTO VELK_FORM_NOTES VALUES (2003, 2, ?, ?, 0, 'ATT_SD', 'drawn note')",
                      {counties[d.below(3)], 80000 + d.below(kDistricts + 4)});
        },
        // An import row of another group.
        [](tv::Connection& f, Draw& d) {
            const QStringList groups{"att_sd", "NOSUCHFORM", "ATT_SD_BS", "", "GATE"};
            if (const qint64 row = drawnRow(f, "EXPORT_FILE_INFO", d))
                f.execute("UPDATE OR IGNORE EXPORT_FILE_INFO SET FORM_GROUP_NAME = ? WHERE rowid = ?",
                          {d.pick(groups), row});
        },
        // A value unfit for its column, or empty.
        [](tv::Connection& f, Draw& d) {
            const QString table = d.pick(f.tables());
            const QVector<tv::ColumnInfo> columns = f.columns(table);
            if (columns.isEmpty())
                return;
            const QString column = columns[d.below(int(columns.size()))].name;
            const QVariantList values{QVariant(), QStringLiteral("x"), 1e300, -1, 123456789012LL, 2.5};
            if (const qint64 row = drawnRow(f, table, d))
                f.execute(QString("UPDATE OR IGNORE %1 SET %2 = ? WHERE rowid = ?")
                              .arg(tv::quoteIdentifier(table), tv::quoteIdentifier(column)),
                          {values[d.below(int(values.size()))], row});
        },
        // A row's certification key changed.
        [](tv::Connection& f, Draw& d) {
            if (const qint64 row = drawnRow(f, "ATT_SD", d))
                f.execute("UPDATE ATT_SD SET CERT_KEY = CERT_KEY + 1 WHERE rowid = ?", {row});
        },
    };
    return list;
}

// Certificate numbers and keys are left out of what is compared: other checks hold them.
QString masked(QString text)
{
    static const QRegularExpression certificate(QStringLiteral("\\b[0-9A-F]{8}\\b"));
    return text.replace(certificate, QStringLiteral("<certificate>"));
}

QString digest(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

const char* const kReached[] = {"ATT_SD", "LEA_FORMS_STATUS", "VELK_FORM_NOTES", "VelkLeaNotes", "ImportContactInfo"};

// Every row of a table a file reaches, as text, in the order of all their columns.
QStringList rowsOf(tv::Connection& db, const QString& name)
{
    const QString table = db.canonicalTable(name);
    QStringList kept;
    for (const tv::ColumnInfo& c : db.columns(table))
        if (c.name.compare("CERT_KEY", Qt::CaseInsensitive) != 0 && c.name.compare("CERTIFICATE_NUMBER", Qt::CaseInsensitive) != 0)
            kept << tv::quoteIdentifier(c.name);
    tv::Recordset rows = db.query(QString("SELECT %1 FROM %2 ORDER BY %1").arg(kept.join(','), tv::quoteIdentifier(table)));
    QStringList out;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QString text;
        for (int f = 0; f < rows.fieldCount(); ++f) {
            const QVariant v = tv::toStorage(rows.value(f));
            text += (v.isNull() ? QStringLiteral("<null>") : v.toString()) + '\t';
        }
        out << text;
    }
    std::sort(out.begin(), out.end());
    return out;
}

using Held = QMap<QString, QStringList>;

Held heldRows(tv::Connection& db)
{
    Held held;
    for (const char* name : kReached)
        held[QLatin1String(name)] = rowsOf(db, QLatin1String(name));
    return held;
}

// What an import changed in the tables a file reaches (so that the sample's own rows, which
// change between versions, and what earlier files did tell nothing): the rows added or changed
// and the rows gone, each counted and digested.
QString stored(tv::Connection& db, const Held& before)
{
    QStringList parts;
    for (const char* name : kReached) {
        const QStringList now = rowsOf(db, QLatin1String(name)), was = before.value(QLatin1String(name));
        QStringList added, gone;
        std::set_difference(now.begin(), now.end(), was.begin(), was.end(), std::back_inserter(added));
        std::set_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(gone));
        parts << QString("%1 +%2 %3 -%4 %5")
                     .arg(QLatin1String(name))
                     .arg(added.size())
                     .arg(digest(added.join('\n').toUtf8()))
                     .arg(gone.size())
                     .arg(digest(gone.join('\n').toUtf8()));
    }
    return parts.join("; ");
}

TEST(ImportEquivalence, EveryFileIsRefusedOrStoredAsTheImportDidBefore)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    bench::growCounty(db, kDistricts);
    QTemporaryDir files;
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    ExportRun exporter(db, bench::countyOffice(), folder, kPassword);
    exporter.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0, 0)); };
    exporter.kdfLimits = kQuickKey;
    const ExportRun::Result exported = exporter.run(bench::grownRequest(kDistricts));
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    const QString county = QDir(folder).filePath(exported.fileName);

    QStringList lines;
    for (int n = 0; n < kFiles; ++n) {
        Draw draw(n);
        QString file = county;
        QStringList done;
        if (n > 0) {
            // The first file is the county's as exported; the others are damaged one to three ways.
            const QString plain = files.filePath(QString("file%1.plain").arg(n));
            ExchangeFile::open(county, plain, kPassword);
            {
                tv::Connection f(plain);
                f.open();
                const int times = 1 + draw.below(3);
                for (int i = 0; i < times; ++i) {
                    const int kind = draw.below(int(damages().size()));
                    done << QString::number(kind);
                    damages()[kind](f, draw);
                }
                f.close();
            }
            file = files.filePath(QString("file%1").arg(n));
            ExchangeFile::seal(plain, file, kPassword, kQuickKey);
            QFile::remove(plain);
        }
        ImportRun::Context ctx;
        ctx.logonUserGroup = n % 4 == 3 ? 3 : 2;
        ctx.countyId = 57;
        ctx.districtId = n % 4 == 3 ? 80000 + draw.below(kDistricts) : 10577;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        const Held before = heldRows(db);
        ImportRun run(db, ctx, kPassword);
        run.ask = [](const QString&, const QString&) { return 1; };
        QString line = QString("file %1 (damage %2, group %3): ").arg(n).arg(done.join(',')).arg(ctx.logonUserGroup);
        if (!run.bDatabaseValid(file)) {
            line += "refused: " + masked(run.refusal());
        } else {
            QString log;
            if (run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0))))
                line += "stored " + stored(db, before) + "; log " + digest(masked(log).toUtf8());
            else
                line += "refused at the write: " + masked(run.refusal());
        }
        lines << line;
    }
    QFile goldenFile(tvtest::sourcePath("tests/exchange/golden/import_equivalence.txt"));
    ASSERT_TRUE(goldenFile.open(QIODevice::ReadOnly));
    const QStringList golden = QString::fromUtf8(goldenFile.readAll()).split('\n');
    const QString changesPath = tvtest::sourcePath("tests/exchange/golden/import_equivalence_changes.txt");
    QStringList changed;
    for (int n = 0; n < lines.size(); ++n)
        if (lines[n] != golden.value(n))
            changed << lines[n];
    if (qEnvironmentVariableIntValue("TV_UPDATE_GOLDEN") == 1) {
        QFile out(changesPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((changed.join('\n') + '\n').toUtf8());
        return;
    }
    QFile changesFile(changesPath);
    ASSERT_TRUE(changesFile.open(QIODevice::ReadOnly));
    QStringList listed;
    for (const QString& line : QString::fromUtf8(changesFile.readAll()).split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            listed << line;
    for (int i = 0; i < std::max(listed.size(), changed.size()); ++i)
        EXPECT_EQ(listed.value(i).toStdString(), changed.value(i).toStdString()) << "changed answer " << i + 1;
}

// A value of every kind SQLite stores, among those its comparisons tell apart by a hair.
tv::import::StoredCell drawnValue(Draw& draw)
{
    tv::import::StoredCell v;
    // NOCASE compares texts only up to a NUL byte of the first.
    const QList<QByteArray> texts{"ATT_SD", "att_sd", "ATT_SD  ", "Att_Sd", "GATE", "", " ", "b", "B", "\xc3\xa9",
                                  QByteArray("ab\0x", 4), QByteArray("AB\0y", 4), QByteArray("ab\0", 3),
                                  QByteArray("Ab\0 ", 4), "b  "};
    const QList<double> reals{0.0, -0.0, 1.0, 1.5, -2.5, 57.0, 9.2233720368547758e18, -9.2233720368547758e18,
                              1e300, 4503599627370497.0, 0.1};
    const QList<qint64> wholes{0, 1, -1, 57, 2, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                               4503599627370497LL, 9007199254740993LL};
    switch (draw.below(5)) {
    case 0: v.kind = SQLITE_NULL; break;
    case 1: v.kind = SQLITE_INTEGER; v.whole = draw.pick(wholes); break;
    case 2: v.kind = SQLITE_FLOAT; v.real = draw.pick(reals); break;
    case 3: v.kind = SQLITE_TEXT; v.bytes = draw.pick(texts); break;
    default: v.kind = SQLITE_BLOB; v.bytes = draw.pick(texts); break;
    }
    return v;
}

void bindStored(sqlite3_stmt* s, int at, const tv::import::StoredCell& v)
{
    switch (v.kind) {
    case SQLITE_INTEGER: sqlite3_bind_int64(s, at, v.whole); break;
    case SQLITE_FLOAT: sqlite3_bind_double(s, at, v.real); break;
    case SQLITE_TEXT: sqlite3_bind_text(s, at, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(s, at, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(s, at); break;
    }
}

// The pass tells keys, LEAs and the import rows' order apart as SQLite's own comparisons do:
// held against SQLite over drawn values of every kind, by each collation a file may name.
TEST(ImportEquivalence, ValuesCompareAndOrderAsSqliteDoes)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const char* collations[] = {"BINARY", "NOCASE", "RTRIM"};
    sqlite3_stmt* ask[3];
    for (int c = 0; c < 3; ++c) {
        const QByteArray sql = QByteArray("SELECT CASE WHEN a IS b THEN 0 WHEN a IS NULL THEN -1 WHEN b IS NULL THEN 1 "
                                          "WHEN a < b THEN -1 ELSE 1 END, a = b FROM (SELECT ?1 COLLATE ") +
                               collations[c] + " AS a, ?2 AS b)";
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &ask[c], nullptr), SQLITE_OK);
    }
    Draw draw(4660);
    for (int i = 0; i < 4000; ++i) {
        const tv::import::StoredCell a = drawnValue(draw), b = drawnValue(draw);
        const int c = draw.below(3);
        bindStored(ask[c], 1, a);
        bindStored(ask[c], 2, b);
        ASSERT_EQ(sqlite3_step(ask[c]), SQLITE_ROW);
        const int order = sqlite3_column_int(ask[c], 0);
        const bool numeric = (a.kind == SQLITE_INTEGER || a.kind == SQLITE_FLOAT) &&
                             (b.kind == SQLITE_INTEGER || b.kind == SQLITE_FLOAT);
        const bool equal = sqlite3_column_type(ask[c], 1) != SQLITE_NULL && sqlite3_column_int(ask[c], 1) != 0;
        sqlite3_reset(ask[c]);
        const int ours = tv::import::compareStored(a, b, c);
        EXPECT_EQ(ours < 0 ? -1 : ours > 0 ? 1 : 0, order) << "pair " << i << " by " << collations[c];
        if (numeric) {
            EXPECT_EQ(a.figure().equals(b.figure()), equal) << "pair " << i;
        }
    }
    for (sqlite3_stmt* s : ask)
        sqlite3_finalize(s);
    sqlite3_close(db);
}

// The date test takes a date as the program stores it without reckoning it: held against
// SQLite's reading of the day over every month and day around the calendar's edges, with each
// spelling of a time and its faults. Such a text is always the day SQLite reads, and every text
// SQLite reads as its own day in a stored spelling is one (the year 0 aside, which it leaves to
// the reckoning).
TEST(ImportEquivalence, APlainStoredDateIsTheDaySqliteReadsIt)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* day = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT date(?1, '+0 days') IS substr(?1, 1, 10)", -1, &day, nullptr), SQLITE_OK);
    const char* stored[] = {"", "T00:00:00", " 23:59:59", "T12:30", "T09:05:07"};
    const char* other[] = {"T24:00:00", "T23:60:00", "T23:59:60", "T9:00:00", "T09:00:00Z", "T09:00:00.5",
                           "X09:00:00", "T09:00:", " ", "T09:00:00 "};
    int plain = 0;
    for (const int year : {0, 1, 1600, 1700, 1900, 2000, 2003, 2004, 2100, 9999}) {
        for (int month = 0; month <= 13; ++month) {
            for (int d = 0; d <= 32; ++d) {
                const QByteArray date = QString::asprintf("%04d-%02d-%02d", year, month, d).toLatin1();
                QList<QByteArray> texts;
                for (const char* t : stored)
                    texts << date + t;
                for (const char* t : other)
                    texts << date + t;
                texts << QByteArray(date).replace('-', '/') << date.left(9) << date + "0";
                for (const QByteArray& text : texts) {
                    sqlite3_bind_text(day, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    ASSERT_EQ(sqlite3_step(day), SQLITE_ROW);
                    const bool sameDay = sqlite3_column_int(day, 0) != 0;
                    sqlite3_reset(day);
                    const bool ours = tv::import::plainStoredDate(text);
                    plain += ours ? 1 : 0;
                    if (ours) {
                        EXPECT_TRUE(sameDay) << text.constData();
                    }
                    const bool storedSpelling = texts.indexOf(text) < int(std::size(stored));
                    if (storedSpelling && year > 0) {
                        EXPECT_EQ(ours, sameDay) << text.constData();
                    }
                }
            }
        }
    }
    EXPECT_GT(plain, 10000);
    sqlite3_finalize(day);
    sqlite3_close(db);
}

// Where a unique index of the file keeps a table's key, grouping only the rows with an empty key
// value finds the same keys held more than once, counted and named by the same first row, as
// grouping every row: held over drawn rows of figures, texts in two cases and empty values.
TEST(ImportEquivalence, KeysAlikeAreTheSameWhereAUniqueIndexKeepsTheRest)
{
    tv::Connection db(QStringLiteral(":memory:"));
    db.open(true);
    Draw draw(977);
    for (const char* collation : {"BINARY", "NOCASE"}) {
        SCOPED_TRACE(collation);
        db.execute("DROP TABLE IF EXISTS t");
        db.execute(QString("CREATE TABLE t (a INTEGER, b TEXT COLLATE %1, c DOUBLE, v INTEGER, PRIMARY KEY (a, b, c))")
                       .arg(collation));
        const char* texts[] = {"x", "X", "y", "Y "};
        int held = 0;
        while (held < 400) {
            const QVariant a = draw.below(6) == 0 ? QVariant() : QVariant(qlonglong(draw.below(3)));
            const QVariant b = draw.below(6) == 0 ? QVariant() : QVariant(QString(texts[draw.below(4)]));
            const QVariant c = draw.below(6) == 0 ? QVariant() : QVariant(draw.below(2) + 0.5);
            try {
                db.execute("INSERT INTO t VALUES (?, ?, ?, ?)", {a, b, c, held});
                ++held;
            } catch (const std::exception&) {
                // the index keeps that key once
            }
        }
        const QString rows = "SELECT a, b, c, count(*), min(rowid) FROM t%1 GROUP BY a, b, c HAVING count(*) > 1";
        const auto keys = [&](const QString& sql) {
            QStringList found;
            tv::Recordset rs = db.query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                found << rs.value(0).toString() + '|' + rs.value(1).toString() + '|' + rs.value(2).toString() + '|' +
                             rs.value(3).toString() + '|' + rs.value(4).toString();
            return found;
        };
        const QStringList every = keys(rows.arg(QString()));
        EXPECT_FALSE(every.isEmpty());
        EXPECT_EQ(keys(rows.arg(" WHERE a IS NULL OR b IS NULL OR c IS NULL")), every);
    }
}

// A group's certificate takes each row's key as a row set reads it, whatever kind the file
// stores and whatever type it declares for the key: held against the keys read as whole rows of
// values, over drawn keys of every kind.
TEST(ImportEquivalence, CertificatesReadEachKeyAsARowOfValuesGivesIt)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const char* declared[] = {"INTEGER", "DOUBLE", "TEXT(10)", "CURRENCY", "YESNO", "DATETIME", ""};
    Draw draw(3113);
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        const QString type = QLatin1String(declared[draw.below(int(std::size(declared)))]);
        db.execute("DROP TABLE IF EXISTS temp.tv_keys");
        db.execute(QString("CREATE TEMP TABLE tv_keys (idx INTEGER, CERT_KEY %1)").arg(type));
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), "INSERT INTO temp.tv_keys VALUES (?, ?)", -1, &insert, nullptr), SQLITE_OK);
        const int rows = 1 + draw.below(12);
        for (int r = 0; r < rows; ++r) {
            sqlite3_bind_int(insert, 1, draw.below(3));
            bindStored(insert, 2, drawnValue(draw));
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        const QString sql = "SELECT idx, CERT_KEY FROM temp.tv_keys ORDER BY idx, rowid";
        tv::GroupCertificate byValues[3], byKeys[3];
        tv::PreparedStatement values(db, sql);
        values.forEachRow({}, [&](const QVariantList& v) { byValues[v[0].toInt()].add(v[1]); });
        tv::PreparedStatement keys(db, sql);
        keys.forEachStep({}, [&](sqlite3_stmt* row) {
            const char* decl = sqlite3_column_decltype(row, 1);
            byKeys[sqlite3_column_int(row, 0)].add(
                tv::readStoredInteger(row, 1, tv::fieldTypeFromDeclared(decl ? QString::fromUtf8(decl) : QString())));
        });
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(byKeys[i].result(), byValues[i].result()) << type.toStdString() << " group " << i;
            EXPECT_EQ(byKeys[i].rows(), byValues[i].rows());
        }
    }
}

// A file is refused for a key held twice exactly where its rows hold one: figures by value (a
// whole real is its whole number), an answer's kind without regard to case or to white space and
// NUL bytes after it (a NUL inside the word counts), whatever collation the file declares for it;
// a fraction in a key of whole numbers is refused for itself, and a kind the program does not
// make for itself. Drawn files of the grown county, each imported by the county office, against
// keys compared here.
TEST(ImportEquivalence, KeysHeldTwiceAreFoundAsTheirColumnsCompareThem)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    bench::growCounty(db, 2);
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    ExportRun exporter(db, bench::countyOffice(), folder, kPassword);
    exporter.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0, 0)); };
    exporter.kdfLimits = kQuickKey;
    const ExportRun::Result exported = exporter.run(bench::grownRequest(2));
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    const QString county = QDir(folder).filePath(exported.fileName);
    QTemporaryDir files;
    // Half the kinds drawn are the program's own words, half other spellings.
    const QList<QByteArray> made{"COUNTY", "DISTRICT", "CHARTER", "SELPA", "TAX"};
    const QList<QByteArray> spelt{"district", "DISTRICT ", "District  ", "DISTRICT\t", "DISTRICT\xc2\xa0",
                                  QByteArray("DISTRICT\0", 9), QByteArray("DIS\0TRICT", 9), QByteArray("dis\0trict", 9),
                                  QByteArray("DIS\0TRICT\t", 10), QByteArray(" DISTRICT"), "ATT"};
    const char* collations[] = {"BINARY", "NOCASE", "RTRIM"};
    Draw draw(5120);
    int twice = 0, fractions = 0, unknown = 0, taken = 0;
    for (int n = 0; n < 48; ++n) {
        SCOPED_TRACE(n);
        const QString plain = files.filePath(QString("keys%1.plain").arg(n));
        ExchangeFile::open(county, plain, kPassword);
        bool expectTwice = false, expectFraction = false, expectUnknown = false;
        {
            tv::Connection f(plain);
            f.open();
            // The answers table as the file may declare it: its kind of a drawn collation, no key.
            const int collationAt = draw.below(3);
            const QString collation = QLatin1String(collations[collationAt]);
            f.execute("DROP TABLE IF EXISTS VelkLeaNotes");
            f.execute("CREATE TABLE VelkLeaNotes (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                      "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, TYPE TEXT(10) COLLATE " + collation +
                      ", SCHOOL_DISTRICT_NAME TEXT(100), SCHOOL_NAME TEXT(100), Qn1 SMALLINT, Qn2 SMALLINT, Qn3 SMALLINT, "
                      "Qn4 SMALLINT, Qn1Comments MEMO, Qn2Comments MEMO, Qn3Comments MEMO, Qn4Comments MEMO)");
            sqlite3_stmt* insert = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(f.handle(), "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES (2003, 2, 57, 80000, "
                                                     "0, ?, 1)",
                                         -1, &insert, nullptr),
                      SQLITE_OK);
            // Kinds are one key as the column compares them, byte for byte unless the file declares
            // another collation.
            QList<tv::import::StoredCell> seen;
            const int rows = 1 + draw.below(3);
            for (int r = 0; r < rows; ++r) {
                const QByteArray kind = draw.below(2) ? draw.pick(made) : draw.pick(spelt);
                sqlite3_bind_text(insert, 1, kind.constData(), int(kind.size()), SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
                sqlite3_reset(insert);
                tv::import::StoredCell cell;
                cell.kind = SQLITE_TEXT;
                cell.bytes = kind;
                for (const tv::import::StoredCell& other : seen)
                    expectTwice = expectTwice || tv::import::compareStored(cell, other, collationAt) == 0;
                expectUnknown = expectUnknown || !made.contains(kind);
                seen << cell;
            }
            sqlite3_finalize(insert);
            // A district's attendance row again, its school a whole number of either kind or a fraction.
            if (draw.below(2)) {
                withoutKey(f, "ATT_SD");
                const QVariantList schools{0, 0.0, 0.5, 1};
                const QVariant school = schools[draw.below(int(schools.size()))];
                f.execute("INSERT INTO ATT_SD SELECT * FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 80001");
                f.execute("UPDATE ATT_SD SET SCHOOL_ID = ? WHERE rowid = (SELECT max(rowid) FROM ATT_SD)", {school});
                expectFraction = school.toDouble() == 0.5;
                expectTwice = expectTwice || school.toDouble() == 0;
            }
            f.close();
        }
        const QString file = files.filePath(QString("keys%1").arg(n));
        ExchangeFile::seal(plain, file, kPassword, kQuickKey);
        QFile::remove(plain);
        ImportRun run(db, tvtest::countyOffice(), kPassword);
        const bool valid = run.bDatabaseValid(file);
        const std::string refusal = run.refusal().toStdString();
        if (expectFraction) {
            ++fractions;
            EXPECT_TRUE(run.refusal().contains("is no whole number")) << refusal;
        } else if (expectTwice) {
            ++twice;
            EXPECT_TRUE(run.refusal().contains(" times")) << refusal;
        } else if (run.refusal().contains(" times") || run.refusal().contains("no whole number")) {
            ADD_FAILURE() << "no key is held twice: " << refusal;
        } else if (expectUnknown) {
            ++unknown;
            EXPECT_TRUE(run.refusal().contains("which the program does not make")) << refusal;
        } else if (run.refusal().contains("which the program does not make")) {
            ADD_FAILURE() << "every kind is one the program makes: " << refusal;
        } else {
            // The file's one other fault: a school 1 of a district's form names no import row.
            ++taken;
            EXPECT_TRUE(valid || run.refusal().contains("no import row names")) << refusal;
        }
    }
    // Each answer is drawn often.
    EXPECT_GT(twice, 4);
    EXPECT_GT(fractions, 4);
    EXPECT_GT(unknown, 4);
    EXPECT_GT(taken, 4);
}

} // namespace

// A status row takes a date of the file as it is where the file spells it as the database stores
// a moment, and reckons only the other spellings: held against strftime's reading of every value,
// over every month and day around the calendar's edges with each spelling of a time and its
// faults, and drawn values of every kind.
TEST(ImportEquivalence, AMomentSpeltAsStoredIsTheOneStrftimeMakes)
{
    tv::Connection db(QStringLiteral(":memory:"));
    db.open(true);
    tv::import::addStoredMomentFunction(db.handle());
    const QString now = tv::import::storedMomentSql(QStringLiteral("?1"));
    const QString before = QStringLiteral("coalesce(strftime('%Y-%m-%dT%H:%M:%S', ?1), ?1)");
    sqlite3_stmt* both = nullptr;
    const QByteArray sql = QStringLiteral("SELECT (%1) IS (%2) AND typeof(%1) = typeof(%2), tv_import_stored_moment(?1)")
                               .arg(now, before)
                               .toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &both, nullptr), SQLITE_OK);
    int taken = 0, held = 0;
    const auto hold = [&](const tv::import::StoredCell& v, const QByteArray& shown) {
        bindStored(both, 1, v);
        ASSERT_EQ(sqlite3_step(both), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(both, 0), 1) << shown.toStdString();
        taken += sqlite3_column_int(both, 1);
        ++held;
        sqlite3_reset(both);
    };
    const char* times[] = {"T00:00:00", "T23:59:59", "T12:30:00", "T09:05:07", "T24:00:00", "T23:60:00", "T23:59:60",
                           " 09:05:07", "T09:05", "T09:05:07Z", "T09:05:07.5", "T9:05:07", "t09:05:07", ""};
    for (const int year : {0, 1, 999, 1600, 1700, 1900, 2000, 2003, 2004, 2100, 9999}) {
        for (int month = 0; month <= 13; ++month) {
            for (int d = 0; d <= 32; ++d) {
                for (const char* t : times) {
                    tv::import::StoredCell v;
                    v.kind = SQLITE_TEXT;
                    v.bytes = QString::asprintf("%04d-%02d-%02d%s", year, month, d, t).toLatin1();
                    hold(v, v.bytes);
                    if (d == 15 && month == 6) {
                        v.kind = SQLITE_BLOB;
                        hold(v, "blob " + v.bytes);
                    }
                }
            }
        }
    }
    Draw draw(8125);
    for (int i = 0; i < 3000; ++i) {
        const tv::import::StoredCell v = drawnValue(draw);
        hold(v, "drawn " + QByteArray::number(i));
    }
    for (const double julian : {0.0, 2452964.0, 2452964.5, 5373484.5, -1.0})
        hold(tv::import::StoredCell{SQLITE_FLOAT, 0, julian, {}}, QByteArray::number(julian));
    sqlite3_finalize(both);
    EXPECT_GT(taken, 10000) << "of " << held;
}

// A replaced form's question rests on the first import row whose LEA holds rows of the form's own
// table, as the look-up of the stored rows found them: held against the query that found it
// before, over drawn working rows and import rows of a form kept by school, one kept by district,
// GATE and a form with a child table.
TEST(ImportEquivalence, TheFirstStoredLeaIsTheOneTheQueryFoundBefore)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QStringList forms{"ATT_SD", "BRL_SD_CSP_NEW", "Gate", "SciCs"};
    Draw draw(3301);
    int stored = 0, none = 0;
    for (int n = 0; n < 160; ++n) {
        SCOPED_TRACE(n);
        const QString table = forms[n % forms.size()];
        const QString upper = table.toUpper();
        ASSERT_NE(tv::import::formClass(upper), 2);
        const QStringList keys = db.primaryKey(table);
        db.execute(QString("DELETE FROM %1").arg(tv::quoteIdentifier(table)));
        if (upper == "SCICS")
            db.execute("DELETE FROM SciCsTrack");
        // Working rows of a few LEAs, years and periods, of other schools and districts too.
        const auto lea = [&](const QString& column) -> QVariant {
            if (const QVariant v = drawnLeaValue(draw, column, 4, 3); v.isValid())
                return v;
            return draw.below(3);
        };
        for (int r = draw.below(16); r > 0; --r) {
            QVariantList values;
            for (const QString& k : keys)
                values << lea(k);
            db.execute(QString("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                           .arg(tv::quoteIdentifier(table), tv::import::keyList(keys),
                                QStringList(keys.size(), "?").join(", ")),
                       values);
        }
        // A child table's rows of LEAs without rows of their own, which the question does not rest on.
        if (upper == "SCICS")
            for (int r = draw.below(4); r > 0; --r)
                db.execute("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                           "TrackNumber) VALUES (?, ?, ?, ?, ?, ?)",
                           {lea("FISCAL_YEAR"), lea("PERIOD_ID"), lea("COUNTY_ID"), lea("SCHOOL_DISTRICT_ID"),
                            lea("SCHOOL_ID"), draw.below(6)});
        tv::import::makeImportRowList(db);
        QVector<tv::import::ImportRow> rows;
        for (int i = 0, count = 1 + draw.below(6); i < count; ++i) {
            tv::import::ImportRow row;
            row.group = table;
            row.upper = upper;
            row.table = table;
            row.county = lea("COUNTY_ID").toLongLong();
            row.district = lea("SCHOOL_DISTRICT_ID").toLongLong();
            row.school = lea("SCHOOL_ID").toLongLong();
            row.year = lea("FISCAL_YEAR").toInt();
            row.period = lea("PERIOD_ID").toInt();
            db.execute("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, period, gate_own, "
                       "form_no, has) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                       {i, row.group, row.upper, row.county, row.district, row.school, row.year, row.period,
                        draw.below(2), draw.below(4) != 0});
            rows << row;
        }
        tv::import::ImportGroup g;
        g.name = table;
        g.first = draw.below(2) == 0 ? 0 : draw.below(int(rows.size()));
        g.end = g.first + 1 + draw.below(int(rows.size()) - g.first);
        tv::import::lookUp(db, g, rows);
        const QVariant before = db.scalar(
            QString("SELECT idx FROM temp.tv_import_rows l WHERE idx >= ? AND idx < ? AND has AND EXISTS (SELECT 1 FROM "
                    "main.%1 w WHERE %2) ORDER BY idx LIMIT 1")
                .arg(tv::quoteIdentifier(table), tv::import::leaMatch(upper, "w", "l")),
            {g.first, g.end});
        EXPECT_EQ(g.stored, before.isValid() ? before.toInt() : -1) << table.toStdString();
        ++(g.stored >= 0 ? stored : none);
    }
    EXPECT_GT(stored, 40) << none;
    EXPECT_GT(none, 40) << stored;
}

// An import row's group is GATE as upper() finds it, for a value of every kind: NOCASE folds the
// same letters.
TEST(ImportEquivalence, AGroupIsGateAsUpperFindsIt)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* both = nullptr;
    const QByteArray sql = QStringLiteral("SELECT (upper(?1) = 'GATE') IS (%1), coalesce(upper(?1) = 'GATE', 0)")
                               .arg(tv::import::isGateSql(QStringLiteral("?1")))
                               .toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &both, nullptr), SQLITE_OK);
    int gate = 0;
    const auto hold = [&](const tv::import::StoredCell& v, const std::string& shown) {
        bindStored(both, 1, v);
        ASSERT_EQ(sqlite3_step(both), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(both, 0), 1) << shown;
        gate += sqlite3_column_int(both, 1);
        sqlite3_reset(both);
    };
    const QList<QByteArray> texts{"GATE", "gate", "Gate", "gAtE", "GATE ", " GATE", "GATEWAY", "GAT", "",
                                  "G\xc3\x80TE", "\xc4\x9d" "ate", QByteArray("GATE\0", 5), QByteArray("GA\0TE", 5),
                                  QByteArray("gate\0x", 6), "ATT_SD", "g4te"};
    for (const QByteArray& t : texts)
        for (const int kind : {SQLITE_TEXT, SQLITE_BLOB})
            hold(tv::import::StoredCell{kind, 0, 0, t}, (kind == SQLITE_TEXT ? "text " : "blob ") + t.toStdString());
    Draw draw(7331);
    for (int i = 0; i < 3000; ++i)
        hold(drawnValue(draw), "drawn " + std::to_string(i));
    sqlite3_finalize(both);
    sqlite3_close(db);
    EXPECT_GT(gate, 8);
}

// A copied table's counts (rows added, rows written over) are those the count of every file row
// of the group gave before, where the file's keys are whole and held once as its checks leave
// them: held over drawn working rows (some with an empty key value), file rows and import rows of
// forms kept by school and by district, a merged form, GATE, a child table, a table of keys alone
// and one without a key. Where the file holds no row of the group, nothing is added or changed.
TEST(ImportEquivalence, ACopiedTableCountsWhatTheCountOfEveryFileRowCountedBefore)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    QTemporaryDir dir;
    db.execute("ATTACH DATABASE ? AS tv_file", {dir.filePath("file.db")});
    const QString lea = "FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID "
                        "INTEGER";
    const QString leaKey = "PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)";
    db.execute(QString("CREATE TABLE main.TV_KEYS_ONLY (%1, %2)").arg(lea, leaKey));
    db.execute(QString("CREATE TABLE main.TV_NO_KEY (%1, V DOUBLE)").arg(lea));
    struct Table {
        const char* name;
        const char* form;  // the form whose import rows it is matched by
        bool child;
    };
    const Table tables[] = {{"ATT_SD", "ATT_SD", false},       {"ATT_SD_BS", "ATT_SD_BS", false},
                            {"Gate", "GATE", false},           {"BRL_SD_CSP_NEW", "BRL_SD_CSP_NEW", false},
                            {"SciCsTrack", "SCICS", true},     {"TV_KEYS_ONLY", "TV_KEYS_ONLY", false},
                            {"TV_NO_KEY", "TV_NO_KEY", false}};
    // The file's tables as the working ones are made.
    for (const Table& t : tables) {
        QString sql = db.scalar("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                {QString(t.name)})
                          .toString();
        ASSERT_FALSE(sql.isEmpty()) << t.name;
        db.execute(sql.replace(QRegularExpression("^CREATE TABLE "), "CREATE TABLE tv_file."));
    }
    Draw draw(6029);
    const auto value = [&](const tv::ColumnInfo& c, bool mayBeEmpty) -> QVariant {
        if (mayBeEmpty && draw.below(8) == 0)
            return QVariant();
        if (const QVariant v = drawnLeaValue(draw, c.name, 8, 2); v.isValid())
            return v;
        if (c.declaredType.startsWith("TEXT", Qt::CaseInsensitive))
            return QString("K12").mid(draw.below(3), 1);
        if (c.declaredType.startsWith("DOUBLE", Qt::CaseInsensitive))
            return draw.below(2) + 0.5;
        return draw.below(3);
    };
    int overwritten = 0, added = 0, none = 0, outside = 0;
    for (int n = 0; n < 280; ++n) {
        SCOPED_TRACE(n);
        const Table& t = tables[n % std::size(tables)];
        const QString table = db.canonicalTable(t.name);
        const QString quoted = tv::quoteIdentifier(table);
        const QStringList keys = db.primaryKey(table);
        const QVector<tv::ColumnInfo> columns = db.columns(table);
        db.execute(QString("DELETE FROM main.%1").arg(quoted));
        db.execute(QString("DELETE FROM tv_file.%1").arg(quoted));
        // Rows of the working table (a key value empty now and then, as a write from outside
        // leaves it) and of the file (whole keys, each once), among few keys, with a value beside.
        for (const QString schema : {"main", "tv_file"}) {
            const bool file = schema == "tv_file";
            for (int r = draw.below(14); r > 0; --r) {
                QStringList names, marks;
                QVariantList values;
                // Half the file's rows take the key of a working row.
                tv::Recordset held;
                const qint64 like = file && draw.below(2) ? drawnRow(db, table, draw) : 0;
                if (like)
                    held = db.query(QString("SELECT * FROM main.%1 WHERE rowid = ?").arg(quoted), {like});
                held.moveFirst();
                for (const tv::ColumnInfo& c : columns) {
                    const bool key = keys.contains(c.name, Qt::CaseInsensitive);
                    if (!key && c.name.compare("CERT_KEY", Qt::CaseInsensitive) == 0)
                        continue;
                    names << tv::quoteIdentifier(c.name);
                    marks << "?";
                    if (key || keys.isEmpty()) {
                        const QVariant v = like ? held.value(c.name) : QVariant();
                        values << (v.isNull() ? value(c, !file) : v);
                    } else {
                        values << draw.below(5);
                    }
                }
                db.execute(QString("INSERT OR IGNORE INTO %1.%2 (%3) VALUES (%4)")
                               .arg(schema, quoted, names.join(", "), marks.join(", ")),
                           values);
            }
        }
        tv::import::makeImportRowList(db);
        const int count = 1 + draw.below(6);
        for (int i = 0; i < count; ++i) {
            const auto lea = [&](const char* column) { return drawnLeaValue(draw, column, 8, 2); };
            db.execute("INSERT INTO temp.tv_import_rows (idx, grp, upper, county, district, school, year, period, gate_own, "
                       "form_no, has) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                       {i, QString(t.form), QString(t.form), lea("COUNTY_ID"), lea("SCHOOL_DISTRICT_ID"), lea("SCHOOL_ID"),
                        lea("FISCAL_YEAR"), lea("PERIOD_ID"), draw.below(2), draw.below(4) != 0});
        }
        tv::import::ImportGroup g;
        g.first = draw.below(2) == 0 ? 0 : draw.below(count);
        g.end = g.first + 1 + draw.below(count - g.first);
        const QString upper = QString(t.form);
        const auto match = [&](const QString& r) {
            if (!t.child)
                return tv::import::leaMatch(upper, r, "l");
            return tv::import::childMatch(upper, tv::import::childTables(upper).first(), r, "l");
        };
        // What the count of every file row of the group gave before.
        QStringList same;
        for (const QString& k : keys)
            same << QString("w.%1 IS f.%1").arg(tv::quoteIdentifier(k));
        const QString ofGroup = QString("EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE l.idx >= ?1 AND l.idx < ?2 AND "
                                        "l.has AND %1)")
                                    .arg(match("f"));
        tv::Recordset before = db.query(
            QString("SELECT count(*), %1 FROM tv_file.%2 f WHERE %3")
                .arg(keys.isEmpty() ? QString("0")
                                    : QString("coalesce(sum(EXISTS (SELECT 1 FROM main.%1 w WHERE %2)), 0)")
                                          .arg(quoted, same.join(" AND ")),
                     quoted, ofGroup),
            {g.first, g.end});
        before.moveFirst();
        const int total = before.value(0).toInt(), stored = before.value(1).toInt();
        const QStringList rowsBefore = rowsOf(db, table);
        // Rows of the file outside the group whose key is held here, which neither count takes.
        if (!keys.isEmpty()
            && db.scalar(QString("SELECT count(*) FROM tv_file.%1 f WHERE NOT %2 AND EXISTS (SELECT 1 FROM main.%1 w WHERE %3)")
                             .arg(quoted, ofGroup, same.join(" AND ")),
                         {g.first, g.end})
                       .toInt()
                   > 0)
            ++outside;
        int copied = 0, over = 0;
        QStringList removed;
        tv::import::copyTable(db, table, match, draw.below(2) == 0, g, copied, over, removed);
        EXPECT_EQ(copied, total - stored) << table.toStdString();
        EXPECT_EQ(over, stored) << table.toStdString();
        if (total == 0) {
            // Only the rows the file lacks have gone.
            const QStringList after = rowsOf(db, table);
            EXPECT_EQ(after.size() + removed.size(), rowsBefore.size()) << table.toStdString();
            for (const QString& row : after)
                EXPECT_TRUE(rowsBefore.contains(row)) << table.toStdString() << " " << row.toStdString();
        }
        ++(stored > 0 ? overwritten : total > stored ? added : none);
    }
    EXPECT_GT(overwritten, 40) << added << " " << none << " " << outside;
    EXPECT_GT(added, 40);
    EXPECT_GT(none, 20);
    EXPECT_GT(outside, 20);
}

// The status statements read what the write made of each import row from the function that
// replaced the list of it: held against the list's rows as the loop that filled it made them,
// value and kind, over drawn certificates (of either sign, with and without rows), counts and
// LEAs that held rows of the form when they were looked up, or held none.
TEST(ImportEquivalence, WhatTheWriteMadeOfEachImportRowIsWhatItsListHeld)
{
    tv::Connection db(QStringLiteral(":memory:"));
    db.open(true);
    Draw draw(1741);
    const QList<qint32> certificates{0, 1, -1, 57, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(),
                                     -1234567890};
    int checked = 0;
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        tv::import::makeImportRowList(db);
        const int count = 1 + draw.below(12);
        for (int i = 0; i < count; ++i)
            db.execute("INSERT INTO temp.tv_import_rows (idx, has) VALUES (?, 1)", {i});
        tv::import::ImportGroup g;
        g.first = draw.below(count);
        g.end = g.first + 1 + draw.below(count - g.first);
        QHash<int, tv::import::Certified> made;
        for (int i = 0; i < count; ++i) {
            if (draw.below(4) == 0)
                continue;  // an LEA holding no rows now
            made.insert(i, {draw.pick(certificates), draw.below(3) == 0 ? 0 : 1 + draw.below(40)});
            if (draw.below(3) != 0)
                g.asked.insert(i, {draw.below(3), draw.below(3), draw.next()});
        }
        // The list as the write filled it before.
        db.execute("DROP TABLE IF EXISTS temp.tv_listed");
        db.execute("CREATE TEMP TABLE tv_listed (idx INTEGER PRIMARY KEY, certificate INTEGER, count INTEGER, prior INTEGER)");
        tv::PreparedStatement list(db, "INSERT INTO temp.tv_listed (idx, certificate, count, prior) VALUES (?, ?, ?, ?)");
        for (int i = g.first; i < g.end; ++i) {
            const tv::import::Certified c = made.value(i);
            list.execute({i, c.count > 0 ? c.certificate : 0, c.count, g.asked.value(i).own > 0 ? 1 : 0});
        }
        const tv::import::MadeRows rows(db, g, made);
        tv::Recordset both = db.query(
            "SELECT l.idx, c.idx IS NOT NULL, tv_import_made(l.idx, 0) IS c.certificate AND typeof(tv_import_made(l.idx, 0)) "
            "= typeof(c.certificate), tv_import_made(l.idx, 1) IS c.count AND typeof(tv_import_made(l.idx, 1)) = "
            "typeof(c.count), tv_import_made(l.idx, 2) IS c.prior AND typeof(tv_import_made(l.idx, 2)) = typeof(c.prior) "
            "FROM temp.tv_import_rows l LEFT JOIN temp.tv_listed c ON c.idx = l.idx WHERE l.idx >= ? AND l.idx < ?",
            {g.first, g.end});
        for (both.moveFirst(); !both.eof(); both.moveNext()) {
            const int idx = both.value(0).toInt();
            EXPECT_EQ(both.value(1).toInt(), 1) << "import row " << idx;
            EXPECT_EQ(both.value(2).toInt(), 1) << "certificate of import row " << idx;
            EXPECT_EQ(both.value(3).toInt(), 1) << "count of import row " << idx;
            EXPECT_EQ(both.value(4).toInt(), 1) << "prior rows of import row " << idx;
            ++checked;
        }
    }
    EXPECT_GT(checked, 400);
}

// An import row's codes (county, district, school, the certificate it records) are read from the
// file as a row of values reads them, as whole numbers: held against the value a row set makes of
// each, over drawn values of every kind under every declared type a file may give the columns.
TEST(ImportEquivalence, AnImportRowsCodesAreTheWholeNumbersARowOfValuesGivesThem)
{
    tv::Connection db(QStringLiteral(":memory:"));
    db.open(true);
    const char* declared[] = {"INTEGER", "SMALLINT", "DOUBLE", "TEXT(10)", "CURRENCY", "YESNO", "DATETIME", "NUMERIC", ""};
    const QStringList columns{"FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID",
                              "CERTIFICATE"};
    const QList<QByteArray> numberTexts{"57", " 57", "5.7e1", "-80001", "9223372036854775807", "1e300", "12abc",
                                        "2003-11-20T09:00:00"};
    Draw draw(2207);
    int read = 0;
    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(n);
        QStringList made;
        for (const QString& c : columns)
            made << c + ' ' + QLatin1String(declared[draw.below(int(std::size(declared)))]);
        db.execute("DROP TABLE IF EXISTS temp.tv_info");
        db.execute(QString("CREATE TEMP TABLE tv_info (%1)").arg(made.join(", ")));
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db.handle(), "INSERT INTO temp.tv_info VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr),
                  SQLITE_OK);
        for (int r = 1 + draw.below(6); r > 0; --r) {
            for (int c = 1; c <= int(columns.size()); ++c) {
                tv::import::StoredCell v = drawnValue(draw);
                if (draw.below(4) == 0) {
                    v.kind = SQLITE_TEXT;
                    v.bytes = draw.pick(numberTexts);
                }
                bindStored(insert, c, v);
            }
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        tv::import::TableRows rows("EXPORT_FILE_INFO", columns);
        tv::import::RowRead statement(db, "SELECT rowid, " + columns.join(", ") + " FROM temp.tv_info ORDER BY rowid");
        sqlite3_stmt* row = statement.statement();
        const int count = sqlite3_column_count(row);
        QVarLengthArray<int, 16> kinds(count);
        QVarLengthArray<sqlite3_value*, 16> values(count);
        QVector<QVariantList> expected;
        while (statement.next()) {
            for (int i = 0; i < count; ++i) {
                values[i] = sqlite3_column_value(row, i);
                kinds[i] = sqlite3_value_type(values[i]);
            }
            // As a row set reads each value of its declared type, before the codes were read whole.
            QVariantList codes;
            for (const int at : {4, 5, 6, 7}) {
                const char* type = sqlite3_column_decltype(row, at);
                codes << tv::readStoredValue(row, at, tv::fieldTypeFromDeclared(type ? QString::fromUtf8(type) : QString()))
                             .toLongLong();
            }
            expected << codes;
            rows.take(row, kinds.data(), values.data());
        }
        ASSERT_EQ(rows.info.size(), expected.size());
        for (int r = 0; r < rows.info.size(); ++r) {
            const tv::import::ImportRow& got = rows.info[r].row;
            EXPECT_EQ(got.county, expected[r][0].toLongLong()) << "row " << r;
            EXPECT_EQ(got.district, expected[r][1].toLongLong()) << "row " << r;
            EXPECT_EQ(got.school, expected[r][2].toLongLong()) << "row " << r;
            EXPECT_EQ(got.certificate, qint32(expected[r][3].toLongLong())) << "row " << r;
            ++read;
        }
    }
    EXPECT_GT(read, 300);
}
