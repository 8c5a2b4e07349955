// The certified import held against what it did before its checks were folded into its one pass
// over each file table: the county office's files of a county grown to many districts, as
// exported and damaged at random (rows doubled in tables without their key, moved to another LEA,
// year or period, their import or status rows gone, values unfit, keys changed), each imported by
// a county office or a district. For every file the golden file keeps its refusal, or what the
// working database holds afterwards (every row of the tables the file reaches, but certification
// keys and certificate numbers, which other checks hold), as the import gave them before.
// TV_UPDATE_GOLDEN=1 writes the golden file anew.
#include "benchmarks/GrownCounty.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "exchange/import/FileRows.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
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

// Every row of the tables a file reaches, in the order of all their columns.
QString stored(tv::Connection& db)
{
    QStringList parts;
    for (const char* name : {"ATT_SD", "LEA_FORMS_STATUS", "VELK_FORM_NOTES", "VelkLeaNotes", "ImportContactInfo"}) {
        const QString table = db.canonicalTable(QLatin1String(name));
        const QVector<tv::ColumnInfo> columns = db.columns(table);
        QStringList kept;
        for (const tv::ColumnInfo& c : columns)
            if (c.name.compare("CERT_KEY", Qt::CaseInsensitive) != 0 &&
                c.name.compare("CERTIFICATE_NUMBER", Qt::CaseInsensitive) != 0)
                kept << tv::quoteIdentifier(c.name);
        tv::Recordset rows = db.query(QString("SELECT %1 FROM %2 ORDER BY %1").arg(kept.join(','), tv::quoteIdentifier(table)));
        QByteArray text;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            for (int f = 0; f < rows.fieldCount(); ++f) {
                const QVariant v = tv::toStorage(rows.value(f));
                text += (v.isNull() ? QByteArray("<null>") : v.toString().toUtf8()) + '\t';
            }
            text += '\n';
        }
        parts << QString("%1 %2 %3").arg(table).arg(rows.recordCount()).arg(digest(text));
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
        ImportRun run(db, ctx, kPassword);
        run.ask = [](const QString&, const QString&) { return 1; };
        QString line = QString("file %1 (damage %2, group %3): ").arg(n).arg(done.join(',')).arg(ctx.logonUserGroup);
        if (!run.bDatabaseValid(file)) {
            line += "refused: " + masked(run.refusal());
        } else {
            QString log;
            if (run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0))))
                line += "stored " + stored(db) + "; log " + digest(masked(log).toUtf8());
            else
                line += "refused at the write: " + masked(run.refusal());
        }
        lines << line;
    }
    const QString actual = lines.join('\n') + '\n';
    const QString path = tvtest::sourcePath("tests/exchange/golden/import_equivalence.txt");
    tvtest::expectGoldenLines(path, actual);
}

// A value of every kind SQLite stores, among those its comparisons tell apart by a hair.
tv::import::StoredCell drawnValue(Draw& draw)
{
    tv::import::StoredCell v;
    const QList<QByteArray> texts{"ATT_SD", "att_sd", "ATT_SD  ", "Att_Sd", "GATE", "", " ", "b", "B", "\xc3\xa9"};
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

// The pass finds a key held twice exactly where GROUP BY does: drawn tables of a few rows, their
// two key columns each of a drawn collation, and a collation only the file names left to the query.
TEST(ImportEquivalence, KeysHeldTwiceAreFoundAsGroupByFindsThem)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "ATTACH ':memory:' AS tv_file", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_create_collation(db, "REVERSED", SQLITE_UTF8, nullptr,
                             [](void*, int a, const void* pa, int b, const void* pb) {
                                 return -std::memcmp(pa, pb, size_t(std::min(a, b)));
                             });
    const char* collations[] = {"BINARY", "NOCASE", "RTRIM", "REVERSED"};
    Draw draw(5120);
    int twice = 0;
    for (int t = 0; t < 600; ++t) {
        const char* first = collations[draw.below(3)];
        const char* second = collations[draw.below(t % 10 == 9 ? 4 : 3)];
        const QByteArray make = QByteArray("DROP TABLE IF EXISTS tv_file.k; CREATE TABLE tv_file.k (a COLLATE ") + first +
                                ", b COLLATE " + second + ", c)";
        ASSERT_EQ(sqlite3_exec(db, make.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO tv_file.k VALUES (?, ?, 0)", -1, &insert, nullptr), SQLITE_OK);
        // A few values and their near twins for many rows, so that keys meet often: a text in
        // another case or with trailing blanks, a figure of the other kind, a blob of a text's bytes.
        QList<tv::import::StoredCell> pool;
        for (int v = 0; v < 3; ++v) {
            const tv::import::StoredCell value = drawnValue(draw);
            tv::import::StoredCell twin = value;
            if (value.kind == SQLITE_TEXT) {
                const int how = draw.below(3);
                twin.bytes = how == 0 ? value.bytes.toLower() : how == 1 ? value.bytes.toUpper() : value.bytes + "  ";
            } else if (value.kind == SQLITE_INTEGER) {
                twin.kind = SQLITE_FLOAT;
                twin.real = double(value.whole);
            } else if (value.kind == SQLITE_FLOAT && std::trunc(value.real) == value.real && std::fabs(value.real) < 9e18) {
                twin.kind = SQLITE_INTEGER;
                twin.whole = qint64(value.real);
            } else if (value.kind == SQLITE_BLOB) {
                twin.kind = SQLITE_TEXT;
            }
            pool << value << twin;
        }
        const int rows = 2 + draw.below(5);
        for (int r = 0; r < rows; ++r) {
            bindStored(insert, 1, draw.pick(pool));
            bindStored(insert, 2, draw.pick(pool));
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_stmt* group = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT 1 FROM tv_file.k GROUP BY a, b HAVING count(*) > 1", -1, &group, nullptr),
                  SQLITE_OK);
        const bool grouped = sqlite3_step(group) == SQLITE_ROW;
        sqlite3_finalize(group);
        sqlite3_stmt* read = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rowid, a, b, c FROM tv_file.k", -1, &read, nullptr), SQLITE_OK);
        tv::import::KeysSeen seen(db, "k", {"a", "b", "c"}, {"A", "B"});
        while (sqlite3_step(read) == SQLITE_ROW) {
            int kinds[4];
            for (int c = 0; c < 4; ++c)
                kinds[c] = sqlite3_column_type(read, c);
            seen.take(read, kinds);
        }
        sqlite3_finalize(read);
        twice += grouped;
        if (std::strcmp(second, "REVERSED") == 0)
            EXPECT_TRUE(seen.maybeTwice()) << "table " << t << ": a collation only the file names is left to the query";
        else
            EXPECT_EQ(seen.maybeTwice(), grouped) << "table " << t << " by " << first << ", " << second;
    }
    // Both answers are drawn often.
    EXPECT_GT(twice, 60) << "tables with a key twice";
    EXPECT_LT(twice, 540) << "tables with a key twice";
    sqlite3_close(db);
}

} // namespace
