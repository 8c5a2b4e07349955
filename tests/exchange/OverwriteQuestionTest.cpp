// The four-answer overwrite question of both imports, answered on the real dialog by real keys
// and by its close box, over a file of one stored group and one new group.

#include "exchange/ColumnValue.h"
#include "exchange/frmImport.h"
#include "exchange/frmImportAscii.h"

#include "core/CsvFile.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "shell/LaunchTargets.h"
#include "support/CertifiedFiles.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// One way of answering the question, and what the run does with the stored group.
struct Answer {
    // Shown in the failure trace alone; the run is driven by `keys` and `closeBox`.
    const char* said;
    // Pressed in order, starting from the focus on "&No": one Tab reaches "Yes to &All", two "N&o
    // to All", three "&Yes", and Space then presses the button reached.
    QList<QKeyCombination> keys;
    bool closeBox;
    bool storedWritten;
    // False for "N&o to All" alone: the new group is never asked about, so only an answer that
    // covers the rest of the run can leave it out.
    bool newWritten;
};
// Esc, the close box and Enter answer as "&No", the cancel and default button, which has the
// focus as the question opens: the stored group alone is passed over. Only "N&o to All" leaves
// out the new group as well.
const Answer kAnswers[] = {
    {"Esc", {Qt::Key_Escape}, false, false, true},
    {"close box", {}, true, false, true},
    {"Enter", {Qt::Key_Return}, false, false, true},
    {"&No", {Qt::Key_Space}, false, false, true},
    {"Yes to &All", {Qt::Key_Tab, Qt::Key_Space}, false, true, true},
    {"N&o to All", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, false, false, false},
    {"&Yes", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, false, true, true},
};

// The operation log's last line.
QString lastLine(const QString& log)
{
    // Index -1 takes what follows the last line break. A log that ended in a line break would give
    // an empty text, so the tests also hold that nothing follows the closing line.
    return log.section(QStringLiteral("\r\n"), -1);
}

// Each test loops over kAnswers and gives every answer a database of its own, so that what one
// answer wrote cannot turn the next one's new group into a stored one.
class OverwriteQuestionTest : public ::testing::Test {
protected:
    // Opens an import screen, presses its file button (`press`), picks `path` in the file dialog
    // and ends the question with `answer`. Answers the logs shown; counts the questions shown.
    QStringList importThroughTheScreen(const char* target, const std::function<void(QDialog&)>& press,
                                       const QString& path, const Answer& answer, QStringList& questions)
    {
        QStringList logs;
        const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
        tvtest::PromptScope prompts;
        // The screen runs its import inside `press`, so the answers to the dialogs it opens must
        // be queued before that call, in the order they appear: the file dialog first, then the
        // question.
        prompts->queueDialog([&](QDialog& d) {
            prompts->queueDialog([&](QDialog& files) {
                // The cast to a reference throws if some other dialog comes up here, so a wrong
                // order of dialogs cannot pass unnoticed.
                dynamic_cast<QFileDialog&>(files).selectFile(path);
                return int(QDialog::Accepted);
            });
            tvtest::endNextDialog(prompts.prompts(), answer.keys, answer.closeBox);
            press(d);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(tv::openLaunchTarget(QLatin1String(target), {&m_globe, QString(), nullptr}));
        // The handler holds a reference to the local `logs`, so it has to be put back before this
        // method returns. The check above is an EXPECT for that reason: a failure there still
        // reaches this line.
        tv::setTransferStatusHandler(previous);
        // The import screen and the file dialog are dialogs too; only the message box counts as
        // the question. The list is added to, not cleared, so callers pass an empty one.
        for (const QString& shown : prompts->dialogsShown)
            if (shown == QLatin1String("frmMessageBox"))
                questions << shown;
        // No plain prompt is expected in these runs: each one is reported as a failure with its
        // text.
        for (const auto& asked : prompts->asked)
            ADD_FAILURE() << asked.text.toStdString();
        return logs;
    }

    // A null and a missing row both come out as an empty text; a query that must tell them apart
    // has to do so in its SQL.
    QString scalar(const QString& sql) { return m_db->connection().scalar(sql).toString(); }

    // Declared first and so destroyed last, after the database and the parameters below.
    tvtest::GlobalContextGuard m_keep;
    clsGlobalParam m_globe;
    QTemporaryDir m_files;
    // Optional so that a test can replace it within its loop.
    std::optional<tvtest::TestDatabase> m_db;
};

// Millrace Valley Unified's forms 22 and 110 at the county office, which holds form 22 of the
// district already and not form 110.
TEST_F(OverwriteQuestionTest, TheCertifiedImportPassesOverTheStoredGroupOnEscAndTheCloseBox)
{
    const QString file = tvtest::millraceFile(m_files.filePath("TallyvaneV3_18_3_57_72640"), QStringLiteral("WQX"));
    const QString stored = "Import Group: Court-Ordered Voluntary Pupil Transfer\r\n";
    const QString fresh = "Import Group: New Necessary Small Continuation High School -ADA\r\n";
    // A group passed over still logs its two counts, both zero.
    const QString skipped = "\tProgram Skipped.\r\n\tNumber of Records Copied = 0\r\n\tNumber of Records Overwritten = 0\r\n\r\n";
    const QString storedWritten = "\tNumber of Records Copied = 0\r\n\tNumber of Records Overwritten = 1\r\n\r\n";
    const QString freshWritten = "\tNumber of Records Copied = 2\r\n\tNumber of Records Overwritten = 0\r\n\r\n";
    // Starts with a space and ends without one, so that it can follow a table name and be extended
    // with " AND FORM_NO = ...".
    const QString lea = " WHERE SCHOOL_DISTRICT_ID = 72640 AND FISCAL_YEAR = 2004 AND PERIOD_ID = 3";
    frmImport::registerScreen();
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(a.said);
        m_db.emplace();
        tv::Connection& c = m_db->connection();
        tvtest::knowMillraceIn2004(c);
        // Form 110 loses its rows and its status row, which makes it the new group. Form 22 keeps
        // its own and only has its import date emptied, so that a date found afterwards can only
        // come from this run.
        c.execute("DELETE FROM BRL_SD_NSCHS_ADA" + lea);
        c.execute("DELETE FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 110");
        c.execute("UPDATE LEA_FORMS_STATUS SET LAST_IMPORT_DATE = NULL" + lea + " AND FORM_NO = 22");
        gGlobalParam.LogonUserGroup = 2;
        gGlobalParam.ReportYear = 2004;
        gGlobalParam.ReportPeriod = 3;
        m_globe.CountyID = 57;
        m_globe.DistrictID = 10577;

        QStringList questions;
        const QStringList logs = importThroughTheScreen(
            "frmImport", [](QDialog& d) { dynamic_cast<frmImport&>(d).cmdfile->click(); }, file, a, questions);
        EXPECT_EQ(questions.size(), 1) << "form 110 is new: never asked about";
        ASSERT_EQ(logs.size(), 1);
        // The two groups must stand next to each other in this order. For Esc the text sought is
        // stored + skipped + fresh + freshWritten; for "N&o to All" both groups are followed by
        // `skipped`.
        EXPECT_TRUE(logs[0].contains(stored + (a.storedWritten ? storedWritten : skipped) + fresh +
                                     (a.newWritten ? freshWritten : skipped)))
            << logs[0].toStdString();
        EXPECT_EQ(lastLine(logs[0]), "Import Operation Completed.");
        // count() of a column leaves out nulls, so this gives 1 if the import dated the status row
        // and 0 if it left it alone.
        EXPECT_EQ(scalar("SELECT count(LAST_IMPORT_DATE) FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 22"),
                  a.storedWritten ? "1" : "0");
        EXPECT_EQ(scalar("SELECT count(*) FROM BRL_SD_NSCHS_ADA" + lea), a.newWritten ? "2" : "0");
        m_db.reset();
    }
}

// A form 21 file of two districts: Tallyvane Union High's row is stored, Cedarbrook's is new.
TEST_F(OverwriteQuestionTest, TheAsciiImportPassesOverTheStoredRowOnEscAndTheCloseBox)
{
    frmImportAscii::registerScreen();
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(a.said);
        m_db.emplace();
        tv::Connection& c = m_db->connection();
        // 'none' means the row is there without a figure, an empty text that there is no row.
        const QString kinder = "SELECT ifnull(ELEM_REGSCHL_KINDER, 'none') FROM ATT_SD WHERE PERIOD_ID = 2 AND "
                               "SCHOOL_DISTRICT_ID = ";
        ASSERT_EQ(scalar(kinder + "72620"), "none") << "stored, without kindergarten";
        ASSERT_EQ(scalar(kinder + "72630"), "");
        tv::csv::Writer w;
        // The same column list gives the heading line and the values below, which keeps each value
        // under its name.
        const auto columns = tv::exchange::fileColumns(c, "ATT_SD");
        w.field(u"ATT_SD");
        for (const auto& column : columns)
            w.field(column.name);
        w.endLine();
        for (const char* district : {"72620", "72630"}) {
            const QHash<QString, QString> values{{"FISCAL_YEAR", "2003"},        {"PERIOD_ID", "2"},
                                                 {"COUNTY_ID", "57"},            {"SCHOOL_DISTRICT_ID", district},
                                                 {"SCHOOL_ID", "0"},             {"ELEM_REGSCHL_KINDER", "41"},
                                                 {"HIGH_REGSCHL_KINDER", "3"}};
            w.field(u"ATT_SD");
            // A column not among the values gives an empty field, never a missing one, so later
            // fields keep their places.
            for (const auto& column : columns)
                w.field(values.value(column.name.toUpper()));
            w.endLine();
        }
        QFile f(m_files.filePath("form21.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.take());
        // Closed before the import opens it by name, so that the whole text is on disk.
        f.close();
        gGlobalParam.LogonUserGroup = 2;
        gGlobalParam.LogonCountyID = 57;
        gGlobalParam.LogonDistrictID = 10577;
        gGlobalParam.CountyID = 57;
        gGlobalParam.DistrictID = 72620;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;

        QStringList questions;
        const QStringList logs = importThroughTheScreen(
            "frmImportAscii", [](QDialog& d) { dynamic_cast<frmImportAscii&>(d).cmdAction->click(); }, f.fileName(), a,
            questions);
        EXPECT_EQ(questions.size(), 1) << "the new row is never asked about";
        ASSERT_EQ(logs.size(), 1);
        // Of the file's two rows, Esc skips one and copies one (1, 1, 0), "N&o to All" skips both
        // (2, 0, 0) and "&Yes" copies one and overwrites one (0, 1, 1).
        const int skipped = int(!a.storedWritten) + int(!a.newWritten);
        EXPECT_TRUE(logs[0].contains(QString("Import Group: Attendance School District\r\n"
                                             "\tNumber of Records Skipped     = %1\r\n"
                                             "\tNumber of Records Copied      = %2\r\n"
                                             "\tNumber of Records Overwritten = %3\r\n")
                                         .arg(skipped)
                                         .arg(int(a.newWritten))
                                         .arg(int(a.storedWritten))))
            << logs[0].toStdString();
        EXPECT_EQ(lastLine(logs[0]), "Import Operation Completed.");
        // Both rows of the file carry 41, so "none" here shows the stored row untouched, and an
        // empty text below that the new row was not added.
        EXPECT_EQ(scalar(kinder + "72620"), a.storedWritten ? "41" : "none");
        EXPECT_EQ(scalar(kinder + "72630"), a.newWritten ? "41" : "");
        m_db.reset();
    }
}

} // namespace
