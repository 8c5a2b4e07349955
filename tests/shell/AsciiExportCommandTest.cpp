#include "GridsTestSupport.h"

#include "core/Utilities.h"
#include "exchange/AsciiExportCommand.h"
#include "shell/LeaGridModel.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

class AsciiExportCommandTest : public shelltest::RunLogTest {
protected:

    frmMain* mark(std::initializer_list<int> districts, std::initializer_list<const char*> forms)
    {
        frmMain* main = logOn("Avery Lindqvist");
        if (!main)
            return nullptr;
        choose("mnuLEA_SD_Attendance");
        markDistricts(districts);
        press(grids().leaGrid(), 0, -1);
        for (const char* form : forms)
            press(grids().formsGrid(), formRow(QLatin1String(form)), 0);
        // The sample's form 21 rows for these exports are of P-1.
        gGlobalParam.ReportPeriod = 1;
        return main;
    }

    // Answers the save dialog with `path` (or cancels for an empty one), checking what it proposes.
    void saveAs(const QString& path)
    {
        prompts().queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("dlgImportExport"));
            EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Text (*.txt)")});
            EXPECT_TRUE(files.selectedFiles().value(0).endsWith(QStringLiteral("/Attendance School District.txt")))
                << files.selectedFiles().value(0).toStdString();
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    }

};

TEST_F(AsciiExportCommandTest, TwoDistrictsOfForm21GoToTheChosenFileAndTheLog)
{
    frmMain* main = mark({72620, 72640}, {"ATT_SD"});
    ASSERT_NE(main, nullptr);
    // A name typed without its extension gets ".txt".
    const QString path = m_dir.filePath(QStringLiteral("form21.txt"));
    saveAs(m_dir.filePath(QStringLiteral("form21")));
    bool enabledUnderLog = true;
    const auto counting = tv::setTransferStatusHandler([&](const QString& log) {
        m_logs << log;
        enabledUnderLog = main->isEnabled();
    });

    tv::exchange::mnuNew_ExportASCII_Click(*main);

    tv::setTransferStatusHandler(counting);
    EXPECT_FALSE(enabledUnderLog) << "the main window stays disabled while the log is read";

    ASSERT_EQ(m_logs.size(), 1) << prompts().asked.size();
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("ASCII Data FileName: ") + path + QStringLiteral("\r\n")));
    // In the grid's order: Millrace Valley before Tallyvane Union High.
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("\tLEA: 72640 -- Number of Records Exported = 1\r\n"
                                                  "\tLEA: 72620 -- Number of Records Exported = 1\r\n"))) << m_logs[0].toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(written.count("\r\nATT_SD,2003,1,57,"), 2) << written.left(300).toStdString();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->cmdSelection(0)->isEnabled());
    EXPECT_FALSE(main->cmdSelection(1)->isEnabled());
}

TEST_F(AsciiExportCommandTest, RefusalsAndACancelledSaveWriteNothing)
{
    struct Case {
        const char* name;
        std::initializer_list<int> districts;
        std::initializer_list<const char*> forms;
        const char* message;  // empty: the save dialog is cancelled
    };
    const Case cases[] = {
        {"two forms", {72620}, {"ATT_SD", "GATE"}, "Only one program can be selected for export. Try again"},
        {"no form", {72620}, {}, shelltest::kSelectProgram},
        {"no LEA", {}, {"ATT_SD"}, "Select one or more LEA(s) and try again"},
        {"cancelled", {72620}, {"ATT_SD"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain* main = mark(c.districts, c.forms);
        ASSERT_NE(main, nullptr);
        prompts().asked.clear();
        if (!*c.message)
            saveAs(QString());
        tv::exchange::mnuNew_ExportASCII_Click(*main);
        if (*c.message) {
            ASSERT_EQ(prompts().asked.size(), 1);
            EXPECT_EQ(prompts().asked[0].text, QLatin1String(c.message));
        } else {
            EXPECT_TRUE(prompts().asked.isEmpty());
        }
        EXPECT_TRUE(m_logs.isEmpty());
        EXPECT_TRUE(main->isEnabled());
        logOut();
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QStringList{"form*"}, QDir::Files), QStringList());
}

} // namespace
