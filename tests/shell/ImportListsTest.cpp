#include "GridsTestSupport.h"

#include "core/CsvFile.h"
#include "core/modCOE.h"
#include "exchange/ColumnValue.h"
#include "exchange/frmImportAscii.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using shelltest::GridsTest;

class ImportListsTest : public GridsTest {};

// The main window's lists show what an import stored as soon as it has written it, beneath the
// import screen still open. The fault: the list of screens showed the old certificate until it was
// reloaded later.
TEST_F(ImportListsTest, TheListOfScreensShowsTheImportedCertificateAsSoonAsTheImportEnds)
{
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    ASSERT_GE(formRow("ATT_SD"), 0);
    const QString before = grids().formsModel().cellText(formRow("ATT_SD"), FormsGridModel::CERTIFICATE_NUMBER);

    // Form 21 of the logon's district for the period listed, as an ASCII file.
    tv::Connection& c = m_db->connection();
    const QHash<QString, QString> values{{"FISCAL_YEAR", "2003"},
                                         {"PERIOD_ID", QString::number(gGlobalParam.ReportPeriod)},
                                         {"COUNTY_ID", "57"},
                                         {"SCHOOL_DISTRICT_ID", "72630"},
                                         {"SCHOOL_ID", "0"},
                                         {"ELEM_REGSCHL_KINDER", "41.5"}};
    tv::csv::Writer w;
    for (const bool header : {true, false}) {
        w.field(QStringLiteral("ATT_SD"));
        for (const auto& col : tv::exchange::fileColumns(c, QStringLiteral("ATT_SD")))
            w.field(header ? col.name : values.value(col.name.toUpper()));
        w.endLine();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form21.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(w.take());
    file.close();

    // What the list shows when the log comes, the screen still open, and what is stored.
    QString shown, stored;
    const auto previous = tv::setTransferStatusHandler([&](const QString&) {
        shown = grids().formsModel().cellText(formRow("ATT_SD"), FormsGridModel::CERTIFICATE_NUMBER);
        stored = tv::certificateNumberText(qint32(
            c.scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND FISCAL_YEAR = 2003 AND "
                     "PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0",
                     {gGlobalParam.ReportPeriod})
                .toLongLong()));
    });
    prompts().queueDialog([&](QDialog& d) {
        auto& screen = dynamic_cast<frmImportAscii&>(d);
        prompts().queueDialog([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(path);
            return int(QDialog::Accepted);
        });
        screen.cmdAction->click();
        return int(QDialog::Accepted);
    });
    choose("mnuNew_ImportASCII");
    tv::setTransferStatusHandler(previous);
    ASSERT_FALSE(stored.isEmpty()) << "the import wrote nothing";
    EXPECT_NE(stored, before);
    EXPECT_EQ(shown.toStdString(), stored.toStdString());
    EXPECT_EQ(grids().formsModel().cellText(formRow("ATT_SD"), FormsGridModel::CERTIFICATE_NUMBER).toStdString(),
              stored.toStdString());
}

} // namespace
