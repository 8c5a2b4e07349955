// The README's first steps as a reader tries them: each sample contact reaches the forms its row
// names, with the sample data.
#include "GridsTestSupport.h"

#include "core/SettingsStore.h"
#include "core/modMain.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

using namespace shelltest;

struct SampleRow {
    QStringList contacts;
    QList<int> forms;
    QString line;
};

// The table under "First steps": its contacts (without the LEA in brackets) and the form
// numbers its "Try" column names.
QList<SampleRow> readmeRows()
{
    QFile file(tvtest::sourcePath(QStringLiteral("README.md")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SampleRow> rows;
    bool inTable = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("| User group | Sample contact |"))) {
            inTable = true;
            continue;
        }
        if (!inTable || line.startsWith(QLatin1String("|---")))
            continue;
        if (!line.startsWith(QLatin1Char('|')))
            break;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 4)
            continue;
        SampleRow row;
        row.line = line;
        QString contacts = cells[2];
        contacts.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        for (const QString& contact : contacts.split(QLatin1Char(','), Qt::SkipEmptyParts))
            row.contacts << contact.simplified();
        static const QRegularExpression number(QStringLiteral("\\b(\\d{2,3})\\b"));
        for (auto it = number.globalMatch(cells[3]); it.hasNext();)
            row.forms << it.next().captured(1).toInt();
        rows << row;
    }
    return rows;
}

class SampleUsers : public GridsTest {
protected:
    // The forms the logged-on contact finds listed: in every LEA list its menus offer, for every
    // LEA of the list, in each period.
    QSet<int> reachedForms()
    {
        QSet<int> reached;
        frmMain& main = *frmMain::instance();
        const QStringList lists{"mnuLEA_COE_Attendance",     "mnuLEA_COE_Revenue", "mnuLEA_SD_Attendance", "mnuLEA_SD_Revenue",
                                "mnuLEA_Charter_Attendance", "mnuTAX_SD",          "mnuSELPA"};
        for (const char* period : {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual"}) {
            QAction* periodItem = main.menus().item(QLatin1String(period));
            if (!periodItem || !offeredInMenus(QLatin1String(period)))
                continue;
            periodItem->trigger();
            tvtest::settle();
            for (const QString& list : lists) {
                QAction* item = main.menus().item(list);
                if (!item || !offeredInMenus(list))
                    continue;
                item->trigger();
                tvtest::settle();
                for (int row = 0; row < grids().leaCount(); ++row) {
                    press(grids().leaGrid(), row, -1);
                    tvtest::settle();
                    const FormsGridModel& forms = grids().formsModel();
                    for (int r = 0; r < forms.rowCount(); ++r)
                        reached.insert(forms.cellText(r, FormsGridModel::FORM_NO).toInt());
                }
            }
        }
        return reached;
    }
};

// The fault: the table said the county auditor fills form 30 in; with the sample data only the
// county office finds it listed.
TEST_F(SampleUsers, EachContactReachesTheFormsItsRowNames)
{
    const QList<SampleRow> rows = readmeRows();
    ASSERT_GE(rows.size(), 7) << "the README's table of sample contacts was not found";
    int contacts = 0;
    for (const SampleRow& row : rows) {
        for (const QString& contact : row.contacts) {
            ++contacts;
            frmMain* main = logOn(contact.toUtf8().constData());
            ASSERT_NE(main, nullptr) << contact.toStdString() << " cannot log on";
            const QSet<int> reached = reachedForms();
            for (int form : row.forms)
                EXPECT_TRUE(reached.contains(form))
                    << contact.toStdString() << " never finds form " << form << " listed: " << row.line.toStdString();
            logOut();
            // The periods chosen are not the next logon's.
            gGlobalParam.ReportPeriod = 1;
            gPeriodSetting = QStringLiteral("1");
            tv::SettingsStore::remove(QStringLiteral("Period"));
        }
    }
    EXPECT_GE(contacts, 8);
}

} // namespace
