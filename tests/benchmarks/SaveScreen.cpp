// Saving form 101 (nonpublic placements) for LEAs that hold 3, 200 and 1,000 placements: each
// LEA's screen opened on its rows, one figure of one row retyped in its box, the Save button
// clicked and timed, as a user saves. The three LEAs share one database, their rows grown each
// with its real key and each status row carrying their certificate, and their screens stay open
// side by side: the saves take turns, size by size, round by round, so that the machine's changes
// of speed fall on every size alike. Against raw SQLite writing the same change: one prepared
// UPDATE of the row (its figure and key) and one of the status row (count, date, certificate) in
// one transaction, on a copy of the same database. Prints each size's median, the ratio to raw
// and the goals beside them: at most 20 ms at 1,000 rows, and the save flat in the rows held (the
// 1,000-row save less the 3-row save close to 0, in processor time, as the disk's waits vary with
// the machine's load). Fails when a save leaves the wrong row, key or certificate, or when a goal
// is missed.
#include "core/clsMyCRC32.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "shell/CertKeys.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kPeriod = 1;
constexpr int kRuns = 15;
constexpr double kGoalMs = 20.0;
constexpr double kFlatMs = 1.0;  // what "close to 0" allows between the largest and smallest screen

// The sample's districts that place pupils, grown to the sizes timed, smallest first.
struct Lea {
    int district;
    const char* name;
    int rows;
};
const Lea kLeas[] = {{72630, "Cedarbrook Joint Unified", 3},
                     {72610, "Larkspur Hollow Elementary", 200},
                     {72640, "Millrace Valley Unified", 1000}};

QString leaWhere(int district)
{
    return QStringLiteral("FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = %1 "
                          "AND SCHOOL_ID = 0")
        .arg(district);
}

struct Unexpected {
    QString why;
};

[[noreturn]] void fail(const QString& why)
{
    throw Unexpected{why};
}

// An LEA's placements made `rows` schools: the sample's schools stay, its agencies go, and grown
// schools follow them; the form's status row counts them. Keyed afterwards, all at once.
void grow(tv::Connection& db, const Lea& lea)
{
    const QString where = leaWhere(lea.district);
    db.execute(QStringLiteral("DELETE FROM SeNpsLci WHERE %1 AND NpsNpaTypeID = 1").arg(where));
    db.execute(QStringLiteral("CREATE TEMP TABLE grown_row AS SELECT * FROM SeNpsLci WHERE %1 LIMIT 1").arg(where));
    const int held = db.scalar(QStringLiteral("SELECT count(*) FROM SeNpsLci WHERE %1").arg(where)).toInt();
    for (int i = held; i < lea.rows; ++i) {
        db.execute(QStringLiteral("UPDATE grown_row SET Name = ?, Code = ?, ADA = ?, TuitionCosts = ?, PupilCount = ?"),
                   {QStringLiteral("Grown School %1").arg(i), QStringLiteral("NPS-%1").arg(10000 + i),
                    0.25 * (i % 40), 1000.0 + 17.5 * i, double(i % 9)});
        db.execute(QStringLiteral("INSERT INTO SeNpsLci SELECT * FROM grown_row"));
    }
    db.execute(QStringLiteral("DROP TABLE temp.grown_row"));
    db.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = ? WHERE %1 AND FORM_NO = 101").arg(where),
               {lea.rows});
}

QString placementOrder()
{
    return QStringLiteral(" Order by FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
                          "Code, LCILicenseNumber, SelpaLocation");
}

tv::Recordset placements(tv::Connection& db, int district)
{
    return db.query(QStringLiteral("SELECT * FROM SeNpsLci WHERE %1").arg(leaWhere(district)));
}

tv::Recordset statusRow(tv::Connection& db, int district)
{
    return db.query(QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE %1 AND FORM_NO = 101").arg(leaWhere(district)));
}

// What a save must leave: the figure typed in its row with that row's key, every key that of its
// row, and the status row counting the rows with their certificate.
void checkSaved(tv::Connection& db, int district, const QString& code, double ada, int rows)
{
    tv::Recordset all = placements(db, district);
    if (all.recordCount() != rows)
        fail(QStringLiteral("%1 rows after the save, not %2").arg(all.recordCount()).arg(rows));
    const QVector<qint32> keys = certKeysOfRows(QStringLiteral("SeNpsLci"), all);
    int i = 0;
    bool found = false;
    for (all.moveFirst(); !all.eof(); all.moveNext(), ++i) {
        if (all.value(QStringLiteral("CERT_KEY")).toLongLong() != keys.at(i))
            fail(QStringLiteral("the key of %1 is not that of its values").arg(all.value(QStringLiteral("Code")).toString()));
        if (all.value(QStringLiteral("Code")).toString() == code) {
            found = true;
            if (all.value(QStringLiteral("ADA")).toDouble() != ada)
                fail(QStringLiteral("ADA %1 stored, %2 typed").arg(all.value(QStringLiteral("ADA")).toDouble()).arg(ada));
        }
    }
    if (!found)
        fail(QStringLiteral("the row %1 is gone").arg(code));
    const qint32 certificate = GetGroupCertKey(all, placementOrder());
    const tv::Recordset status = statusRow(db, district);
    if (status.eof() || status.value(QStringLiteral("NUM_RECORD")).toInt() != rows ||
        status.value(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong() != certificate)
        fail(QStringLiteral("the status row does not count and certify the %1 rows").arg(rows));
}

// One timed save: elapsed time, and the thread's own processor time, which other programs on a
// busy machine do not inflate (waits for the disk are in the first only).
struct Run {
    double wall = 0;
    double cpu = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <class Work>
Run timed(const Work& work)
{
    QElapsedTimer t;
    const double cpu = threadCpuMs();
    t.start();
    work();
    return {double(t.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
}

double median(const std::vector<Run>& runs, double Run::*figure)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(r.*figure);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One LEA's screen, open on its placements of schools.
struct Screen {
    Lea lea;
    clsGlobalParam context;
    std::unique_ptr<frmSeNpsLci> form;
    tv::MaskNumBox* ada = nullptr;
    QString code;
    std::vector<Run> runs;
};

void activate(Screen& screen)
{
    gGlobalParam = screen.context;
    screen.form->raise();
    screen.form->activateWindow();
    if (!QTest::qWaitForWindowActive(screen.form.get()))
        fail(QStringLiteral("the screen of %1 did not become active").arg(QLatin1String(screen.lea.name)));
    tvtest::settle();
}

void open(Screen& screen)
{
    screen.context = tvtest::sampleFormContext(
        {screen.lea.district, QString::fromLatin1(screen.lea.name), kPeriod, 101, QStringLiteral("SeNpsLci"),
         QStringLiteral("Nonpublic School and Licensed Children's Institution Placements"), QString()});
    gGlobalParam = screen.context;
    screen.form = std::make_unique<frmSeNpsLci>(gGlobalParam);
    screen.form->show();
    activate(screen);
    QComboBox* type = screen.form->kindList();
    type->setCurrentIndex(type->findText(QStringLiteral("NPS")));
    emit type->activated(type->currentIndex());
    tvtest::settle();
    if (screen.form->lblPosition->text().trimmed() != QStringLiteral("1 of %1").arg(screen.lea.rows))
        fail(QStringLiteral("the screen shows \"%1\" of %2 rows").arg(screen.form->lblPosition->text()).arg(screen.lea.rows));
    screen.ada = screen.form->ctlSeNpsLci_11->numberBox(QStringLiteral("ADA"));
    screen.code = screen.form->ctlSeNpsLci_11->NpsCode();
}

// One save of a screen: the first row's ADA retyped to the run's value, Save clicked.
void save(tv::Connection& db, Screen& screen, int run, tvtest::PromptScope& prompts)
{
    activate(screen);
    const double value = 3.0 + 0.25 * run;
    tvtest::retype(screen.ada, QString::number(value, 'f', 2));
    tvtest::settle();
    if (!screen.form->bChanged || !screen.form->cmdRecalculate->isEnabled())
        fail(QStringLiteral("the retyped figure left nothing to save"));
    const Run saved = timed([&] { screen.form->cmdRecalculate->click(); });
    tvtest::settle();
    if (screen.form->bChanged || !prompts->asked.isEmpty())
        fail(QStringLiteral("the save did not end cleanly%1")
                 .arg(prompts->asked.isEmpty() ? QString() : QStringLiteral(": ") + prompts->asked.last().text));
    checkSaved(db, screen.lea.district, screen.code, value, screen.lea.rows);
    if (run > 0)  // the first save warms the caches
        screen.runs.push_back(saved);
}

// Every screen's saves, taking turns; each round starts at another screen, so none is always first.
void screenSaves(tv::Connection& db, std::vector<Screen>& screens)
{
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    ComponentStatus(2003, kPeriod);
    for (Screen& screen : screens)
        open(screen);
    for (int run = 0; run <= kRuns; ++run)
        for (size_t i = 0; i < screens.size(); ++i)
            save(db, screens[(size_t(run) + i) % screens.size()], run, prompts);
    for (Screen& screen : screens)
        screen.form.reset();
}

void exec(sqlite3* h, const char* sql)
{
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("raw %1: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(h))));
}

// The same change written raw on a copy of the database: the row's figure and key, then the
// status row, in one transaction.
std::vector<Run> rawSaves(tv::Connection& db, const QString& folder)
{
    const QString copy = QDir(folder).filePath(QStringLiteral("raw.db"));
    db.execute(QStringLiteral("VACUUM INTO ?"), {copy});
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("the copy cannot be opened"));
    const char* row = "UPDATE SeNpsLci SET ADA = ?1, CERT_KEY = ?2 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                      "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0 AND NpsNpaTypeID = 0 AND "
                      "Code = 'NPS-6120' AND LCILicenseNumber = 'LCI-570031' AND SelpaLocation = 57";
    const char* status = "UPDATE LEA_FORMS_STATUS SET NUM_RECORD = ?1, LAST_MODIFIED_DATE = ?2, "
                         "CERTIFICATE_NUMBER = ?3 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 AND "
                         "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0 AND FORM_NO = 101";
    const QByteArray date = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
    std::vector<Run> runs;
    for (int run = 0; run <= kRuns; ++run) {
        bool rowWritten = false;
        bool statusWritten = false;
        const Run written = timed([&] {
            exec(h, "BEGIN IMMEDIATE");
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(h, row, -1, &s, nullptr);
            sqlite3_bind_double(s, 1, 3.0 + 0.25 * run);
            sqlite3_bind_int64(s, 2, 1000 + run);
            rowWritten = sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(h) == 1;
            sqlite3_finalize(s);
            sqlite3_prepare_v2(h, status, -1, &s, nullptr);
            sqlite3_bind_int(s, 1, 1000);
            sqlite3_bind_text(s, 2, date.constData(), int(date.size()), SQLITE_STATIC);
            sqlite3_bind_int64(s, 3, 2000 + run);
            statusWritten = sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(h) == 1;
            sqlite3_finalize(s);
            exec(h, "COMMIT");
        });
        if (!rowWritten || !statusWritten)
            fail(QStringLiteral("raw wrote no row"));
        if (run > 0)
            runs.push_back(written);
    }
    sqlite3_close(h);
    return runs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<Screen> screens;
    std::vector<Run> raw;
    try {
        tvtest::TestDatabase database;
        tv::Connection& db = database.connection();
        {
            tv::Transaction tx(db);
            for (const Lea& lea : kLeas)
                grow(db, lea);
            tv::keyStoredRows(db, {QStringLiteral("SeNpsLci")});
            tx.commit();
        }
        raw = rawSaves(db, database.folder());
        for (const Lea& lea : kLeas)
            screens.push_back(Screen{lea, {}, {}, nullptr, {}, {}});
        screenSaves(db, screens);
    } catch (const Unexpected& e) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(e.why));
        return 2;
    }
    const double rawWall = median(raw, &Run::wall);
    std::printf("Saving form 101 after one figure of one row changed, median of %d saves taking turns with the other "
                "sizes (processor time in brackets); raw SQLite: the row's and the status row's UPDATE in one "
                "transaction, %.2f ms (%.2f)\n",
                kRuns, rawWall, median(raw, &Run::cpu));
    for (const Screen& s : screens) {
        const double save = median(s.runs, &Run::wall);
        std::printf("  %5d rows: save %6.2f ms (%5.2f), ratio %6.2fx%s\n", s.lea.rows, save, median(s.runs, &Run::cpu),
                    save / rawWall,
                    s.lea.rows == 1000 ? (save <= kGoalMs ? "  (goal: at most 20 ms at 1,000 rows; within)"
                                                          : "  (goal: at most 20 ms at 1,000 rows; over)")
                                       : "");
    }
    const double largest = median(screens.back().runs, &Run::wall);
    const double flat = largest - median(screens.front().runs, &Run::wall);
    const double flatCpu = median(screens.back().runs, &Run::cpu) - median(screens.front().runs, &Run::cpu);
    // Judged on processor time: the disk's waits at commit come and go with the machine's load.
    std::printf("  1,000-row save less the 3-row save: %.2f ms (%.2f) (goal: close to 0, flat in the rows held; at "
                "most %.0f ms of processor time: %s)\n",
                flat, flatCpu, kFlatMs, flatCpu <= kFlatMs ? "within" : "MISSED");
    return largest <= kGoalMs && flatCpu <= kFlatMs ? 0 : 1;
}
