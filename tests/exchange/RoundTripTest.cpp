#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/AsciiImportShared.h"
#include "exchange/ColumnValue.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/frmExport.h"
#include "exchange/ImportCertified.h"
#include "exchange/import/ImportRows.h"

#include "core/CsvFile.h"
#include "core/FormKinds.h"
#include "core/FormListing.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "shell/LogonService.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

const QString kPassword = QStringLiteral("WQX");

// The catalogue's forms whose entry table the database holds, with their tables (the form's own
// first, then its child tables), in form order.
struct Form {
    int number;
    QString name;   // as the catalogue spells it
    QString display;
    QString programType;
    QStringList tables;
};

// The ASCII export of form `f` in `period` into `path`, as File > Export > ASCII File runs it at
// one fixed moment, for the LEAs the caller adds.
tv::exchange::AsciiExportRun asciiRunOf(const Form& f, int period, const QString& path)
{
    tv::exchange::AsciiExportRun run;
    run.displayName = f.display;
    run.formName = f.name;
    run.formNo = f.number;
    run.year = 2003;
    run.period = period;
    run.path = path;
    run.started = run.finished = QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9));
    return run;
}

// An LEA of the county as the export's list hands it over.
tv::exchange::AsciiExportLea asciiLea(qint64 district, qint64 school)
{
    return {QString::number(district), QStringLiteral("%1").arg(school, 7, 10, QLatin1Char('0')), "57"};
}

QVector<Form> formsWithTables(tv::Connection& c)
{
    QVector<Form> out;
    tv::Recordset rs = c.query("SELECT FORM_NO, FORM_NAME, FORM_DISPLAY_NAME, PROGRAM_TYPE FROM ZAV_VELK_FORMS ORDER BY FORM_NO");
    for (int r = 0; r < rs.storedRowCount(); ++r) {
        const QString table = c.canonicalTable(rs.storedValue(r, 1).toString());
        if (table.isEmpty())
            continue;
        Form f{rs.storedValue(r, 0).toInt(), rs.storedValue(r, 1).toString(), rs.storedValue(r, 2).toString(),
               rs.storedValue(r, 3).toString(), {table}};
        for (const tv::import::ChildTable& child : tv::import::childTables(table.toUpper()))
            if (!c.canonicalTable(child.table).isEmpty())
                f.tables << c.canonicalTable(child.table);
        out << f;
    }
    return out;
}

// Every row of a table, in key order, each value with its kind, as text: an empty text is not
// taken for no value.
QStringList rowsOf(tv::Connection& c, const QString& table, const QString& where = QString(), const QVariantList& params = {})
{
    const QStringList keys = c.primaryKey(table);
    QStringList order;
    for (const QString& k : keys)
        order << tv::quoteIdentifier(k);
    tv::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 %2 ORDER BY %3")
                                   .arg(tv::quoteIdentifier(table), where, order.isEmpty() ? QStringLiteral("rowid") : order.join(", ")),
                               params);
    QStringList rows;
    for (int r = 0; r < rs.storedRowCount(); ++r) {
        QStringList values;
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant v = rs.storedValue(r, f);
            values << (v.isNull() ? QStringLiteral("<null>") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList queried(tv::Connection& c, const QString& sql, const QVariantList& params)
{
    tv::Recordset rs = c.query(sql, params);
    QStringList rows;
    for (int r = 0; r < rs.storedRowCount(); ++r) {
        QStringList values;
        for (int f = 0; f < rs.fieldCount(); ++f)
            values << rs.storedValue(r, f).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The sample database holds only what its boxes take: every figure of every form's tables is one
// the rule of every way in (typed, certified import, ASCII import) takes, so that each can be
// exported and taken back.
TEST(SampleFigures, EveryStoredFigureIsOneTheFormsBoxesTake)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    QStringList faults;
    for (const Form& form : formsWithTables(c)) {
        for (const QString& table : form.tables) {
            const QVector<tv::exchange::FileColumn> columns = tv::exchange::fileColumns(c, table);
            const QHash<QString, tv::exchange::FigureRule> rules =
                tv::exchange::figureRules(form.tables.first().toUpper(), table, columns);
            for (const tv::exchange::FileColumn& col : columns) {
                const auto rule = rules.constFind(col.name.toUpper());
                if (rule == rules.cend())
                    continue;
                // As stored: + hides the column's declared type from the reading.
                tv::Recordset rs = c.query(QStringLiteral("SELECT rowid, typeof(%1), +%1 FROM %2 WHERE %1 IS NOT NULL")
                                               .arg(tv::quoteIdentifier(col.name), tv::quoteIdentifier(table)));
                for (int r = 0; r < rs.storedRowCount(); ++r) {
                    const QString kind = rs.storedValue(r, 1).toString();
                    const QVariant v = rs.storedValue(r, 2);
                    QString why;
                    if (kind == QLatin1String("integer"))
                        why = tv::exchange::figureRefusal(*rule, qint64(v.toLongLong()), v.toString());
                    else if (kind == QLatin1String("real"))
                        why = tv::exchange::figureRefusal(*rule, v.toDouble(), tv::exchange::exactFigureText(v.toDouble()));
                    else
                        why = QStringLiteral("holds the %1 \"%2\"").arg(kind, v.toString());
                    if (!why.isEmpty())
                        faults << QStringLiteral("%1 row %2 %3: %4").arg(table, rs.storedValue(r, 0).toString(), col.name, why);
                }
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// Each status row of the county's forms in the period stamped as checked and free of errors, as
// a certification leaves it, so that every form of every LEA goes into the export.
void certifyEveryForm(tv::Connection& c, int period)
{
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = coalesce(LAST_MODIFIED_DATE, "
              "'2003-11-01T09:00:00'), LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND "
              "PERIOD_ID = ? AND COUNTY_ID = 57 AND NUM_RECORD > 0",
              {period});
    c.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-11-01T09:00:00' WHERE FISCAL_YEAR = 2003 AND "
              "PERIOD_ID = ? AND COUNTY_ID = 57 AND NUM_RECORD > 0 AND LAST_MODIFIED_DATE > LAST_EDIT_CHECK_DATE",
              {period});
}

// Every form of every LEA of the sample county, exported certified as the county office exports
// it and imported into a fresh installation that holds none of the county's form rows of the
// period: no refusal, and every row (its key included) as it was stored.
TEST(CertifiedRoundTrip, EveryFormOfEveryLeaComesBackAsStored)
{
    for (const int period : {1, 2, 3}) {
        SCOPED_TRACE(period);
        std::optional<tvtest::TestDatabase> source;
        source.emplace();
        tv::Connection& from = source->connection();
        certifyEveryForm(from, period);
        const QVector<Form> forms = formsWithTables(from);

        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, period);
        ctx.username = "Rowan Ames";
        ctx.userGroup = 2;  // the county office's own list: its GATE carries the county's charter rows
        // One file per kind of form: its forms, and every LEA with a status row of one of them,
        // listed as of that kind.
        QMap<QString, QVector<ExportSelection::SelectedProgram>> programs;
        QMap<QString, QVector<ExportSelection::LeaRow>> leas;
        QSet<int> exported;
        for (const Form& f : forms) {
            if (tv::formsKeptAtOffice().contains(f.number))
                continue;  // "Not applicable for Export."
            tv::Recordset status = from.query("SELECT DISTINCT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM LEA_FORMS_STATUS WHERE "
                                              "FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND FORM_NO = ? AND "
                                              "NUM_RECORD > 0",
                                              {period, f.number});
            if (status.storedRowCount() == 0)
                continue;
            exported.insert(f.number);
            programs[f.programType].append({f.display, QString::number(f.number), f.name, f.programType});
            for (int r = 0; r < status.storedRowCount(); ++r) {
                const ExportSelection::LeaRow row{status.storedValue(r, 0).toString(),
                                                  QStringLiteral("%1").arg(status.storedValue(r, 1).toLongLong(), 7, 10,
                                                                           QLatin1Char('0')),
                                                  "", "", "57", "NO", f.programType, "", "", "1"};
                if (!leas[f.programType].contains(row))
                    leas[f.programType].append(row);
            }
        }
        ASSERT_FALSE(exported.isEmpty());
        QStringList files;
        QString logs;  // what the runs said, for a failure
        for (auto it = programs.cbegin(); it != programs.cend(); ++it) {
            // A folder of each file's own: files made within one second share their name.
            const QString folder = source->folder() + "/Export" + it.key();
            QDir().mkpath(folder);
            ExportRun run(from, ctx, folder, kPassword);
            run.kdfLimits = {1, 8192};  // the least derivation: the files stay in the test
            ExportRun::Request request;
            request.leas = leas.value(it.key());
            request.programs = it.value();
            request.partial = true;
            request.programExportType = 3;
            const ExportRun::Result result = run.run(request);
            ASSERT_TRUE(result.exported) << result.log.toStdString();
            logs += result.log;
            files << QDir(folder).filePath(result.fileName);
        }

        // What the source holds, read before the fresh installation takes the shared connection.
        const QString where = "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57";
        // The status rows the import writes: the count and certificate of the rows stored, as the
        // source's status rows of those LEAs have them.
        const QString status = "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, NUM_RECORD, CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS "
                               "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND FORM_NO = ? ORDER BY 1, 2";
        QHash<QString, QStringList> stored;
        for (const Form& f : forms) {
            if (!exported.contains(f.number))
                continue;
            for (const QString& table : f.tables)
                stored.insert(table, rowsOf(from, table, where, {period}));
            stored.insert(QString::number(f.number), queried(from, status, {period, f.number}));
        }
        QTemporaryDir kept;
        QStringList chosen;
        for (const QString& file : files) {
            chosen << QDir(kept.path()).filePath(QString::number(chosen.size()) + QFileInfo(file).fileName());
            ASSERT_TRUE(QFile::copy(file, chosen.last()));
        }
        source.reset();

        tvtest::TestDatabase fresh;
        tv::Connection& to = fresh.connection();
        for (const Form& f : forms) {
            if (!exported.contains(f.number))
                continue;
            for (const QString& table : f.tables)
                to.execute(QStringLiteral("DELETE FROM %1 %2").arg(tv::quoteIdentifier(table), where), {period});
            to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                       "FORM_NO = ?",
                       {period, f.number});
        }
        const ImportRun::Context importer = tvtest::countyOffice(2003, period);
        for (const QString& file : chosen) {
            ImportRun run(to, importer, kPassword);
            ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
            QString log;
            ASSERT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << run.refusal().toStdString();
            logs += log;
        }
        for (const Form& f : forms) {
            if (!exported.contains(f.number))
                continue;
            for (const QString& table : f.tables)
                EXPECT_EQ(rowsOf(to, table, where, {period}).join("\n").toStdString(), stored.value(table).join("\n").toStdString())
                    << table.toStdString() << "\n" << logs.toStdString();
            const QStringList source = stored.value(QString::number(f.number));
            for (const QString& written : queried(to, status, {period, f.number}))
                EXPECT_TRUE(source.contains(written)) << f.name.toStdString() << ": " << written.toStdString() << " among "
                                                      << source.join(", ").toStdString();
        }
    }
}

// Every sample contact, in every period, exports every LEA and form its export screen lists (the
// whole tree, and its SELPA branch apart): each file is taken by a fresh copy of the sample
// logged on as the county office, no group is left out on either side, and every row arrives as
// the file carries it. The fault: a district's GATE lost its charter schools' rows on the way, and
// a group with no rows was sent and skipped without a word.
TEST(CertifiedRoundTrip, EveryContactsWholeExportIsTakenBackWhole)
{
    tvtest::GlobalContextGuard context;
    tvtest::PromptScope prompts;
    const QString where = "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57";
    for (const int period : {1, 2, 3}) {
        SCOPED_TRACE(period);
        struct Exported {
            QString contact;
            QStringList files;  // opened, unsealed
            QString log;
        };
        QVector<Exported> exports;
        QTemporaryDir kept;
        int made = 0;
        {
            tvtest::TestDatabase source;
            tv::Recordset contacts = tv::getContactList();
            ASSERT_GE(contacts.recordCount(), 8);
            for (contacts.moveFirst(); !contacts.eof(); contacts.moveNext()) {
                gGlobalParam.ReportYear = 2003;
                gGlobalParam.ReportPeriod = period;
                gPeriodSetting = QString::number(period);
                tv::LogOnContact(contacts);
                Exported exported{gGlobalParam.Username, {}, {}};
                SCOPED_TRACE(exported.contact.toStdString());
                for (const bool selpa : {false, true}) {
                    frmExport screen(gGlobalParam);
                    if (selpa) {
                        const int leas = screen.leaTree().find("SELPA(s)"), programs = screen.programTree().find("SELPA");
                        if (leas < 0 || programs < 0)
                            continue;
                        screen.clickNode(screen.tvwLEA, leas, true);
                        screen.clickNode(screen.tvwProgram, programs, true);
                    } else {
                        screen.clickNode(screen.tvwLEA, 0, true);
                        screen.clickNode(screen.tvwProgram, 0, true);
                    }
                    if (screen.leaTree().node(0).image == "None" || screen.programTree().node(0).image == "None")
                        continue;
                    const QString folder = QDir(kept.path()).filePath(QStringLiteral("Export%1").arg(++made));
                    ExportRun run(source.connection(), screen.runContext(), folder, kPassword);
                    run.kdfLimits = {1, 8192};
                    const ExportRun::Result result = run.run(screen.chosenExport());
                    exported.log += result.log;
                    // Every status row of the sample counts the rows stored for it: no group stays home.
                    for (const QString& line : result.log.split("\r\n"))
                        EXPECT_FALSE(line.contains("Not Exported")) << line.toStdString();
                    if (!result.exported)
                        continue;
                    const QString opened = QDir(kept.path()).filePath(QStringLiteral("opened%1.db").arg(made));
                    ExchangeFile::open(QDir(folder).filePath(result.fileName), opened, kPassword);
                    exported.files << QDir(folder).filePath(result.fileName) << opened;
                }
                exports << exported;
            }
        }
        for (const Exported& exported : exports) {
            SCOPED_TRACE(exported.contact.toStdString());
            if (exported.files.isEmpty())
                continue;
            tvtest::TestDatabase fresh;
            tv::Connection& to = fresh.connection();
            // The rows each file carries, of every form table in it; none of them stays in the copy.
            QMap<QString, QStringList> carried;
            for (int f = 1; f < exported.files.size(); f += 2) {
                tv::Connection file(exported.files[f]);
                file.open();
                for (const QString& table : file.tables()) {
                    if (tv::import::fixedTables().contains(table.toUpper()))
                        continue;
                    carried[table] += rowsOf(file, table);
                    to.execute(QStringLiteral("DELETE FROM %1 %2").arg(tv::quoteIdentifier(table), where), {period});
                }
                tv::Recordset forms = file.query("SELECT DISTINCT FORM_NO FROM LEA_FORMS_STATUS");
                for (int r = 0; r < forms.storedRowCount(); ++r)
                    to.execute("DELETE FROM LEA_FORMS_STATUS " + where + " AND FORM_NO = ?", {period, forms.storedValue(r, 0)});
            }
            for (int f = 0; f < exported.files.size(); f += 2) {
                ImportRun run(to, tvtest::countyOffice(2003, period), kPassword);
                ASSERT_TRUE(run.bDatabaseValid(exported.files[f])) << run.refusal().toStdString() << "\n"
                                                                   << exported.log.toStdString();
                QString log;
                ASSERT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30))))
                    << run.refusal().toStdString();
                EXPECT_FALSE(log.contains("Program Skipped.")) << log.toStdString() << "\n" << exported.log.toStdString();
            }
            for (auto it = carried.begin(); it != carried.end(); ++it) {
                it->sort();
                it->removeDuplicates();
                QStringList stored = rowsOf(to, it.key(), where, {period});
                stored.sort();
                EXPECT_EQ(stored.join("\n").toStdString(), it->join("\n").toStdString()) << it.key().toStdString();
            }
        }
    }
}

// What one run exports, sealed and kept apart from the source database, which goes before the file
// is imported elsewhere.
struct OneExport {
    ExportRun::Result result;
    QString file;
};

OneExport exportOnce(tvtest::TestDatabase& source, const QTemporaryDir& kept, const ExportRun::Context& ctx,
                     const ExportRun::Request& request)
{
    const QString folder = source.folder() + "/Export";
    QDir().mkpath(folder);
    ExportRun run(source.connection(), ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    OneExport out{run.run(request), {}};
    if (out.result.exported) {
        out.file = QDir(kept.path()).filePath(out.result.fileName);
        QFile::copy(QDir(folder).filePath(out.result.fileName), out.file);
    }
    return out;
}

// A GATE certificate covers the rows of its district's charter schools, and the county office's
// those of every charter school of its county: they travel with it from every list the exporter
// can choose, and a fresh installation takes them. The fault: a district's file cut its charter
// schools' rows and the group was left out ("Save the form again" mended nothing), and so was the
// county office's from a part of the list.
TEST(CertifiedRoundTrip, GateTravelsWithEveryRowItsCertificateCovers)
{
    const struct {
        const char* name;
        int period, logonGroup, listed;
        qint64 district;
        int leaType;
        bool partial;
        const char* arrives;  // the Gate rows of the period the county office then holds
    } cases[] = {
        {"district, Annual, every LEA and program", 3, 3, 3, 72610, 3, false, "72610-0 72610-5730029"},
        {"district, Annual, its district list", 3, 3, 3, 72610, 3, true, "72610-0 72610-5730029"},
        {"county office, P-1, district list", 1, 2, 3, 10577, 2, true, "10577-5730037"},
        {"county office, P-1, charter list", 1, 2, 4, 10577, 2, true, "10577-5730037"},
        {"county office, P-2, district list", 2, 2, 3, 10577, 2, true, "10577-0 72610-5730029 72630-5730011"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir kept;
        OneExport exported;
        {
            tvtest::TestDatabase source;
            certifyEveryForm(source.connection(), k.period);
            ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, k.period);
            ctx.logonUserGroup = k.logonGroup;
            ctx.userGroup = k.listed;
            ctx.districtId = ctx.logonDistrictId = k.district;
            ExportRun::Request request;
            request.leas = {{QString::number(k.district), "0000000", "", "", "57", "NO", QString::number(k.leaType), "", "",
                             "1"}};
            request.programs = {{"Gifted and Talented Education", "28", "GATE", "3"}};
            request.partial = k.partial;
            request.programExportType = 3;
            exported = exportOnce(source, kept, ctx, request);
            ASSERT_TRUE(exported.result.exported) << exported.result.log.toStdString();
            const int rows = int(QString(k.arrives).count(' ')) + 1;
            EXPECT_TRUE(exported.result.log.endsWith(
                QStringLiteral("-- Number of Records Exported = %1\r\n\r\n\r\nExport Operation Completed.").arg(rows)))
                << exported.result.log.toStdString();
        }
        tvtest::TestDatabase fresh;
        tv::Connection& to = fresh.connection();
        to.execute("DELETE FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ?", {k.period});
        to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND FORM_NO = 28", {k.period});
        ImportRun run(to, tvtest::countyOffice(2003, k.period), kPassword);
        ASSERT_TRUE(run.bDatabaseValid(exported.file)) << run.refusal().toStdString();
        QString log;
        ASSERT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << run.refusal().toStdString();
        EXPECT_EQ(to.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID, ' ') FROM (SELECT * FROM Gate WHERE "
                            "FISCAL_YEAR = 2003 AND PERIOD_ID = ? ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID)",
                            {k.period})
                      .toString(),
                  k.arrives)
            << log.toStdString();
        // The import still takes no row the group's certificate does not cover: another district's
        // charter school's row added to a district's file refuses it whole.
        if (k.logonGroup != 3)
            continue;
        const QString plain = QDir(kept.path()).filePath("plain.db"), widened = QDir(kept.path()).filePath("widened");
        ExchangeFile::open(exported.file, plain, kPassword);
        {
            tv::Connection file(plain);
            file.open();
            file.execute("INSERT INTO Gate (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GateParticipation) "
                         "VALUES (2003, ?, 57, 72630, 5730011, 1)",
                         {k.period});
        }
        ExchangeFile::seal(plain, widened, kPassword, {1, 8192});
        ImportRun refused(to, tvtest::countyOffice(2003, k.period), kPassword);
        EXPECT_FALSE(refused.bDatabaseValid(widened));
        EXPECT_TRUE(refused.refusal().contains("SCHOOL_DISTRICT_ID 72630, SCHOOL_ID 5730011")
                    && refused.refusal().endsWith("a row of an LEA no import row names"))
            << refused.refusal().toStdString();
    }
}

// A row whose figures were changed outside the program, its key left as it was, keeps its group
// home with a line that names the LEA, the form and the row and says what to do; the file's other
// groups travel and are imported. The fault: the row was written and the import refused the whole
// file.
TEST(CertifiedRoundTrip, ARowChangedOutsideTheProgramKeepsItsGroupHomeAndTheRestTravels)
{
    QTemporaryDir kept;
    OneExport exported;
    QString before;
    {
        tvtest::TestDatabase source;
        tv::Connection& from = source.connection();
        certifyEveryForm(from, 2);
        before = queried(from, "SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620",
                         {})
                     .join("\n");
        from.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = coalesce(ELEM_REGSCHL_KINDER, 0) + 1 WHERE FISCAL_YEAR = 2003 "
                     "AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620");
        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
        ctx.userGroup = 3;
        ExportRun::Request request;
        for (const char* district : {"72620", "72630"})
            request.leas << ExportSelection::LeaRow{district, "0000000", "", "", "57", "NO", "3", "", "", "1"};
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                            {"Gifted and Talented Education", "28", "GATE", "3"}};
        request.partial = true;
        request.programExportType = 3;
        exported = exportOnce(source, kept, ctx, request);
        ASSERT_TRUE(exported.result.exported) << exported.result.log.toStdString();
        const QString& log = exported.result.log;
        EXPECT_TRUE(log.contains(QRegularExpression(
            "\t\tLEA: 72620\t\t-- Not Exported: the import would refuse Attendance School District of this LEA "
            "\\(ATT_SD, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72620, SCHOOL_ID 0: the row's key "
            "is [0-9A-F]{8}, but its values give [0-9A-F]{8}\\)\\. A value of it was changed outside the program: open the "
            "form, look at the row named \\(a greyed box included\\) and Check/Save it, then export it\\.\r\n")))
            << log.toStdString();
        EXPECT_TRUE(log.contains("Export Group: Gifted and Talented Education\r\n\t\tLEA: 72620\t\t-- No Records to Export.\r\n"
                                 "\t\tLEA: 72630\t\t-- Number of Records Exported = 1\r\n"))
            << log.toStdString();
        EXPECT_FALSE(from.scalar("SELECT LAST_EXPORT_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                 "AND SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21")
                         .toDateTime()
                         .isValid())
            << "a group left home gets no export date";
    }
    tvtest::TestDatabase fresh;
    tv::Connection& to = fresh.connection();
    to.execute("DELETE FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
    ImportRun run(to, tvtest::countyOffice(2003, 2), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(exported.file)) << run.refusal().toStdString();
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << run.refusal().toStdString();
    EXPECT_EQ(to.scalar("SELECT group_concat(SCHOOL_ID) FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                        "SCHOOL_DISTRICT_ID = 72630")
                  .toString(),
              "5730011");
    EXPECT_EQ(queried(to, "SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620", {})
                  .join("\n"),
              before);
}

// A refusal quotes a stored figure as it is: every digit of a whole number, a double in the
// shortest text that reads back as it.
TEST(FigureRule, StoredFiguresAreQuotedExactly)
{
    const struct {
        QVariant value;
        const char* quoted;
    } cases[] = {
        {QVariant(qint64(9223372036854775807LL)), "9223372036854775807"},
        {QVariant(qint64(-9223372036854775807LL - 1)), "-9223372036854775808"},
        {QVariant(999999999999999.875), "999999999999999.9"},
        {QVariant(5e-324), "5e-324"},
        {QVariant(-0.0), "-0"},
        {QVariant(1.79e308), "1.79e+308"},
        {QVariant(0.1), "0.1"},
        {QVariant(QStringLiteral("999999999999999.99")), "999999999999999.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tv::exchange::exactFigureText(c.value).toStdString(), c.quoted);
}

// One rule on every way in: a whole-number column holds 32 bits, a figure without a box stays
// short of 1e15, a box its own limits; the reason quotes the figure as given.
TEST(FigureRule, EveryWayInHoldsAFigureToTheSameLimits)
{
    using tv::exchange::FigureRule;
    const FigureRule count{false, {}, true};
    const FigureRule figure{false, {}, false};
    const FigureRule dollars{true, tv::EntryBoxLimit{9, 0, true, true}, false};
    const FigureRule positive{true, tv::EntryBoxLimit{7, 2, false, true}, false};
    const FigureRule filled{true, tv::EntryBoxLimit{10, 2, true, false}, false};
    const struct {
        const FigureRule* rule;
        double real;
        const char* refusal;  // a part of it; empty: taken
    } cases[] = {
        {&count, 2147483647, ""},
        {&count, 2147483648.0, "(whole numbers of 32 bits)"},
        {&count, -2147483649.0, "(whole numbers of 32 bits)"},
        {&figure, 999999999999999.875, ""},
        {&figure, 1e15, "outside the range of figures the program keeps"},
        {&figure, std::numeric_limits<double>::quiet_NaN(), "outside the range"},
        {&dollars, 0.5, "more than the 0 decimals"},
        {&dollars, 2500, ""},
        {&dollars, 1e9, "more than the 9 digits before the point"},
        {&positive, -0.0, ""},
        {&positive, -0.01, "is negative"},
        {&positive, 9999999.99, ""},
        {&positive, 9999999.995, "more than the 2 decimals"},
        {&filled, 1234.5678, ""},
    };
    for (const auto& c : cases) {
        const QString why = tv::exchange::figureRefusal(*c.rule, c.real, QStringLiteral("<figure>"));
        EXPECT_EQ(tv::exchange::figureTaken(*c.rule, c.real), why.isEmpty()) << c.real;
        if (!*c.refusal)
            EXPECT_TRUE(why.isEmpty()) << c.real << ": " << why.toStdString();
        else
            EXPECT_TRUE(why.contains(QLatin1String(c.refusal)) && why.contains(QLatin1String("\"<figure>\"")))
                << c.real << ": " << why.toStdString();
    }
    EXPECT_FALSE(tv::exchange::figureTaken(count, qint64(1) << 40));
    EXPECT_TRUE(tv::exchange::figureRefusal(dollars, qint64(1234567890), "1234567890").contains("9 digits"));
}

// Rows of an LEA the installation's LEA list does not hold are refused naming the LEA: stored,
// they would be shown by no list and no screen.
TEST(CertifiedRoundTrip, RowsOfAnLeaTheListLacksAreRefusedNamingIt)
{
    QTemporaryDir kept;
    QString file;
    {
        tvtest::TestDatabase source;
        tv::Connection& from = source.connection();
        certifyEveryForm(from, 2);
        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
        ctx.userGroup = 3;
        const QString folder = source.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(from, ctx, folder, kPassword);
        run.kdfLimits = {1, 8192};
        ExportRun::Request request;
        request.leas = {{"72620", "0000000", "", "", "57", "NO", "3", "", "", "1"}};
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        request.partial = true;
        request.programExportType = 3;
        const ExportRun::Result result = run.run(request);
        ASSERT_TRUE(result.exported) << result.log.toStdString();
        file = QDir(kept.path()).filePath(result.fileName);
        ASSERT_TRUE(QFile::copy(QDir(folder).filePath(result.fileName), file));
    }
    for (const char* lacking : {"DELETE FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0",
                                "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0"}) {
        SCOPED_TRACE(lacking);
        tvtest::TestDatabase working;
        working.connection().execute(QString::fromLatin1(lacking));
        const QString before = queried(working.connection(), "SELECT * FROM ATT_SD ORDER BY 1, 2, 3, 4, 5", {}).join("\n");
        const ImportRun::Context importer = tvtest::countyOffice(2003, 2);
        ImportRun run(working.connection(), importer, kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        EXPECT_TRUE(run.refusal().contains("The LEA of county 57, district 72620, school 0 is not an open LEA of 2003 in "
                                           "the LEA list; no screen would show its rows. Nothing of the file was imported."))
            << run.refusal().toStdString();
        EXPECT_EQ(queried(working.connection(), "SELECT * FROM ATT_SD ORDER BY 1, 2, 3, 4, 5", {}).join("\n"), before);
    }
}

// The same through ASCII: every form the main window offers, in every period, exported for every
// LEA of the county whose
// status row counts its rows and imported into a fresh installation without them, comes back row
// for row as stored (an empty text apart from no value), its keys made again as the rows give
// them. A form the import takes in other periods only is not written, and the log says so.
TEST(AsciiRoundTrip, EveryFormOfEveryPeriodComesBackAsStored)
{
    for (const int period : {1, 2, 3}) {
        SCOPED_TRACE(period);
        QTemporaryDir kept;
        QVector<QPair<Form, QString>> files;
        QHash<QString, QStringList> stored;
        const QString where = "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57";
        int refused = 0;
        {
            tvtest::TestDatabase source;
            tv::Connection& from = source.connection();
            for (const Form& f : formsWithTables(from)) {
                // The forms the main window lists for some kind of LEA, and so offers to export.
                if (!from.scalar("SELECT 1 FROM ZAV_VELK_FORMS WHERE FORM_NO = ? AND 'Y' IN (COE, SCHD, CHARTER, SELPA)",
                                 {f.number})
                         .isValid())
                    continue;
                SCOPED_TRACE(f.name.toStdString());
                // The tables the format carries: the form's, and the child tables whose sections follow it.
                Form carried = f;
                carried.tables = QStringList{f.tables.first()};
                for (const QString& child : tv::exchange::asciiImport::childTables().value(f.tables.first().toUpper()))
                    carried.tables << from.canonicalTable(child);
                QStringList rows;
                for (const QString& table : carried.tables)
                    rows += rowsOf(from, table, where, {period});

                tv::Recordset leas = from.query("SELECT DISTINCT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM LEA_FORMS_STATUS WHERE "
                                                "FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND FORM_NO = ? AND "
                                                "NUM_RECORD > 0",
                                                {period, f.number});
                tv::exchange::AsciiExportRun run =
                    asciiRunOf(f, period, QDir(kept.path()).filePath(QStringLiteral("form%1.txt").arg(f.number)));
                for (int r = 0; r < leas.storedRowCount(); ++r)
                    run.leas.append(asciiLea(leas.storedValue(r, 0).toLongLong(), leas.storedValue(r, 1).toLongLong()));
                const QString refusal = tv::exchange::asciiExportRefusal(f.name, f.number, period);
                const tv::exchange::AsciiExportResult result = tv::exchange::ExportAsciiFile(from, run);
                ASSERT_TRUE(result.ok) << result.error.toStdString();
                if (!refusal.isEmpty()) {
                    // Its rows travel certified; as ASCII the import would refuse them.
                    ++refused;
                    EXPECT_FALSE(result.rowsExported);
                    EXPECT_FALSE(QFileInfo::exists(run.path));
                    EXPECT_TRUE(result.log.contains(QStringLiteral("No file was written: ") + refusal + QLatin1Char('.')))
                        << result.log.toStdString();
                    continue;
                }
                if (!result.rowsExported) {
                    // No LEA's status row counts rows of the form: the sample holds none. Form 96
                    // keeps its rows by the small high school under the district's status row, so
                    // the district's selection reaches none of them, as its certified export
                    // carries none ("Not applicable for Export.").
                    if (f.number != 96) {
                        EXPECT_TRUE(rows.isEmpty()) << rows.join("\n").toStdString();
                    }
                    continue;
                }
                files.append({carried, run.path});
                for (const QString& table : carried.tables)
                    stored.insert(table, rowsOf(from, table, where, {period}));
            }
        }
        ASSERT_FALSE(files.isEmpty());
        EXPECT_GE(refused, 1);  // form 30 in P-1 and P-2, forms 24 and 48 in the Annual period
        tvtest::TestDatabase fresh;
        tv::Connection& to = fresh.connection();
        for (const auto& [f, path] : files) {
            for (const QString& table : f.tables)
                to.execute(QStringLiteral("DELETE FROM %1 %2").arg(tv::quoteIdentifier(table), where), {period});
            to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                       "FORM_NO = ?",
                       {period, f.number});
        }
        const tv::exchange::AsciiImportContext ctx = tvtest::asciiCountyOffice(to, 2003, period);
        for (const auto& [f, path] : files) {
            SCOPED_TRACE(f.name.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            tv::exchange::AsciiImport run(to, ctx);
            QStringList asked;
            run.ask = [&asked](const QString& question, const QString&) {
                asked << question;
                return 1;  // Yes to All
            };
            ASSERT_TRUE(run.importFile(file)) << run.refusalText().toStdString();
            // A file the program wrote repeats no key and meets none stored.
            EXPECT_TRUE(asked.isEmpty()) << asked.join("\n").toStdString();
            EXPECT_EQ(run.skipped() + run.overwritten(), 0);
            for (const QString& table : f.tables)
                EXPECT_EQ(rowsOf(to, table, where, {period}).join("\n").toStdString(),
                          stored.value(table).join("\n").toStdString())
                    << table.toStdString();
        }
    }
}

// The status row an ASCII import writes is the one the forms grid lists for the LEA the file was
// exported for, and so the one its screen reads and writes. The fault: form 95's import added a
// row at the small high school beside the form's own row at the county office's, which kept its
// old certificate and record count. Every form the export writes, for every LEA whose kind has
// the form, in every period: the import rewrites that row and adds no other.
TEST(AsciiRoundTrip, TheImportWritesTheStatusRowTheFormsGridListsForTheLea)
{
    int cases = 0;
    QSet<int> formsSeen;
    for (const int period : {1, 2, 3}) {
        SCOPED_TRACE(period);
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        const tv::exchange::AsciiImportContext ctx = tvtest::asciiCountyOffice(c, 2003, period);
        QTemporaryDir dir;
        const tv::Recordset leas = c.query("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE FROM qor_leas WHERE "
                                           "FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND STAT_TYPE = 'OPEN' ORDER BY 1, 2");
        const QString statusOfForm = "FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                                     "AND FORM_NO = ?";
        for (const Form& f : formsWithTables(c)) {
            if (!c.scalar("SELECT 1 FROM ZAV_VELK_FORMS WHERE FORM_NO = ? AND 'Y' IN (COE, SCHD, CHARTER, SELPA)", {f.number})
                     .isValid()
                || !tv::exchange::asciiExportRefusal(f.name, f.number, period).isEmpty())
                continue;
            for (int l = 0; l < leas.storedRowCount(); ++l) {
                const qint64 district = leas.storedValue(l, 0).toLongLong();
                const qint64 school = leas.storedValue(l, 1).toLongLong();
                if (!tv::formOfLeaKind(f.number, f.programType.toInt(), leas.storedValue(l, 2).toInt()))
                    continue;
                tv::exchange::AsciiExportRun run = asciiRunOf(
                    f, period,
                    QDir(dir.path()).filePath(QStringLiteral("form%1-%2-%3.txt").arg(f.number).arg(district).arg(school)));
                run.leas = {asciiLea(district, school)};
                const tv::exchange::AsciiExportResult exported = tv::exchange::ExportAsciiFile(c, run);
                ASSERT_TRUE(exported.ok) << exported.error.toStdString();
                if (!exported.rowsExported)
                    continue;
                const std::string name = QStringLiteral("form %1 of %2-%3").arg(f.number).arg(district).arg(school).toStdString();
                SCOPED_TRACE(name);
                ++cases;
                formsSeen.insert(f.number);
                QFile file(run.path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // The file's rows: every record but the header lines and the "End" before each.
                int rows = 0;
                {
                    tv::csv::Reader reader(file.readAll());
                    QStringList fields;
                    bool header = true;
                    while (reader.next(fields)) {
                        if (fields.value(0) == QLatin1String("End"))
                            header = true;
                        else if (header)
                            header = false;
                        else
                            ++rows;
                    }
                    ASSERT_FALSE(reader.failed());
                }
                // The grid's row, spoilt as a stale status would be; the import must bring it up to date.
                c.execute("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                          "SCHOOL_ID, FORM_NO, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES (2003, ?, 57, ?, ?, ?, 'No', 0)",
                          {period, district, school, f.number});
                c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = 1, NUM_RECORD = 9999, NUM_ERROR = 4, "
                          "LAST_EDIT_CHECK_DATE = '2003-01-02T00:00:00', LAST_MODIFIED_DATE = '2003-01-01T00:00:00' WHERE "
                          "FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND "
                          "SCHOOL_ID = ? AND FORM_NO = ?",
                          {period, district, school, f.number});
                const auto statusRows = [&] {
                    return queried(c, "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID " + statusOfForm + " ORDER BY 1, 2", {period, f.number})
                        .join(", ")
                        .toStdString();
                };
                const std::string before = statusRows();
                ASSERT_TRUE(file.seek(0));
                tv::exchange::AsciiImport import(c, ctx);
                import.ask = [](const QString&, const QString&) { return 1; };  // Yes to All
                ASSERT_TRUE(import.importFile(file)) << import.refusalText().toStdString();
                EXPECT_EQ(statusRows(), before);
                tv::FormListingScope scope;
                scope.countyId = 57;
                scope.districtId = int(district);
                scope.schoolId = int(school);
                scope.reportYear = 2003;
                scope.reportPeriod = period;
                scope.periodText = period == 1 ? "P-1" : period == 2 ? "P-2" : "Annual";
                tv::Recordset listed = tv::openFormListing(c, scope, f.number, QString());
                ASSERT_EQ(listed.recordCount(), 1);
                listed.moveFirst();
                EXPECT_EQ(listed.value("NUM_RECORD").toInt(), rows);
                EXPECT_NE(listed.value("CERTIFICATE_NUMBER").toString().toStdString(), "00000001");
                EXPECT_EQ(listed.value("NUM_ERROR").toInt(), 0);
                EXPECT_TRUE(listed.value("LAST_EDIT_CHECK_DATE").isNull());
                EXPECT_NE(listed.value("LAST_MODIFIED_DATE").toString().left(10).toStdString(), "2003-01-01");
            }
        }
    }
    // Form 95 among them, exported for the county office, whose small high school rows it carries.
    EXPECT_TRUE(formsSeen.contains(95));
    EXPECT_GE(cases, 20);
}

} // namespace
