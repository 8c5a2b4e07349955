/*
 * Lets the user choose which small schools of a district are excluded by moving them between an
 * available and a selected list. LoadSmallSchools fills both lists from the database; the move
 * methods shift list items and mark the form as changed until a save or reload clears that mark.
 * SaveSmallSchools reads the ids back out of the item texts and replaces the stored grade 'S' rows
 * with them. Until that write, a selection exists only in the two lists.
 */
#include "screens/district/frmBRL_SD_CSP_NEW.h"

#include "screens/district/BrlSdCspShared.h"

#include "core/ErrorReport.h"
#include "core/FormClose.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "core/modWinHelp.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "printing/mPrintForm.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QVBoxLayout>
#include <cmath>

using namespace tv::brlsdcsp;

namespace {

// SaveSmallSchools parses this text again, so the layout is fixed: the seven-digit code comes
// first, then five blanks. The first ten characters then hold the code and three blanks, and never
// a letter of the name.
QString schoolItem(const QString& code, const QString& name)
{
    return code + QStringLiteral("     ") + name;
}


// Moves the selected items to the end of the other list, from the last to the first.
bool moveSelected(QListWidget* from, QListWidget* to)
{
    if (from->selectedItems().isEmpty())
        return false;
    from->setUpdatesEnabled(false);
    to->setUpdatesEnabled(false);
    // Counts down because takeItem shifts the later rows up; counting up would skip the row after
    // each one taken. Selected rows 1 and 3 therefore arrive in the order 3, 1.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (from->item(i)->isSelected()) {
            // takeItem hands the item over to the caller, so it is deleted here once its text has
            // been copied.
            QListWidgetItem* item = from->takeItem(i);
            item->setSelected(false);
            to->addItem(item->text());
            delete item;
        }
    }
    from->clearSelection();
    from->setUpdatesEnabled(true);
    to->setUpdatesEnabled(true);
    return true;
}

bool moveAll(QListWidget* from, QListWidget* to)
{
    if (from->count() == 0)
        return false;
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        to->addItem(item->text());
        delete item;
    }
    return true;
}

} // namespace

// ---- excluded small schools

void frmBRL_SD_CSP_NEW::LoadSmallSchools()
{
    // The id is padded to seven digits, so 42 becomes 0000042. Both lists share this statement and
    // differ only in what replaces %1.
    const QString lists = QStringLiteral(
        "SELECT substr('0000000' || SCHOOL_ID, -7, 7) AS SCHOOL_ID, SCHOOL_NAME FROM qor_leas "
        "WHERE SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? "
        "AND DISTRICT_TYPE IN ('ELEMENTARY', 'UNIFIED') AND CHARTER_ID = 'N' AND STAT_TYPE = 'OPEN' "
        "AND SCHL_TYPE IN ('ELEMENTARY', 'MIDDLE') AND %1 SCHOOL_ID IN (SELECT SCHOOL_ID FROM BRL_SD_CSP_NEW "
        "WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?) ORDER BY SCHOOL_NAME");
    // Bound by position: three values for the outer select, then four for the inner one, which
    // asks for the period first and the district last.
    const QVariantList params{GParam.DistrictID, GParam.ReportYear,   GParam.CountyID,  GParam.ReportPeriod,
                              GParam.ReportYear, GParam.CountyID,     GParam.DistrictID};
    tv::Connection& c = tv::sharedConnection();
    const auto fill = [](QListWidget* list, tv::Recordset rows) {
        list->clear();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            list->addItem(schoolItem(rows.value(0).toString(), rows.value(1).toString()));
    };
    // Turns the test into NOT SCHOOL_ID IN, and the empty text below leaves it as IN, so no school
    // can appear in both lists.
    fill(lstAvailableSchools, c.query(lists.arg(QStringLiteral("SCHOOL_ID > 0 AND NOT")), params));
    fill(lstSelectedSchools, c.query(lists.arg(QString()), params));
    cmdCancel3->setEnabled(false);
    setChanged(false);
    EnableTabs();
}

void frmBRL_SD_CSP_NEW::MoveSchoolsRight()
{
    // Tested before the move, because afterwards nothing is selected in this list any more.
    if (!lstAvailableSchools->selectedItems().isEmpty()) {
        DisableTabOptions();
        cmdCancel3->setEnabled(true);
        setChanged(true);
    }
    moveSelected(lstAvailableSchools, lstSelectedSchools);
}

void frmBRL_SD_CSP_NEW::MoveSchoolsLeft()
{
    if (!lstSelectedSchools->selectedItems().isEmpty()) {
        DisableTabOptions();
        cmdCancel3->setEnabled(true);
        setChanged(true);
    }
    moveSelected(lstSelectedSchools, lstAvailableSchools);
}

void frmBRL_SD_CSP_NEW::MoveAllSchoolsRight()
{
    // The count has to be read first, since moveAll leaves this list empty.
    if (lstAvailableSchools->count() > 0) {
        cmdCancel3->setEnabled(true);
        setChanged(true);
        DisableTabOptions();
    }
    moveAll(lstAvailableSchools, lstSelectedSchools);
}

void frmBRL_SD_CSP_NEW::MoveAllSchoolsLeft()
{
    if (lstSelectedSchools->count() > 0) {
        cmdCancel3->setEnabled(true);
        setChanged(true);
        DisableTabOptions();
    }
    moveAll(lstSelectedSchools, lstAvailableSchools);
}

bool frmBRL_SD_CSP_NEW::SaveSmallSchools()
{
    if (!figuresTaken())
        return false;
    tv::Connection& c = tv::sharedConnection();
    const int rows =
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW") + kDistrictWhere, districtKey(GParam)).toInt();
    if (rows == 0 && !GParam.SmallDistrict) {
        tv::showMessage(QStringLiteral("Records not saved for Class Size Penalties.\r\nCannot perform this operation now"));
        // MoveAllSchoolsLeft marks the form as changed and calls DisableTabOptions when it has
        // something to move, so the two calls that undo this must follow it.
        MoveAllSchoolsLeft();
        EnableTabs();
        setChanged(false);
        return false;
    }
    QList<int> codes;
    // Takes the padded code off the item text: "0000042     Name" gives "0000042   ", trimmed and
    // converted to 42.
    for (int i = 0; i < lstSelectedSchools->count(); ++i)
        codes << lstSelectedSchools->item(i)->text().left(10).trimmed().toInt();
    // The old rows go only together with the new ones being written.
    const bool saved = runWrite(QStringLiteral("SaveSmallSchools"), QStringLiteral("Saving the excluded schools failed."), [&] {
        // Limited to grade 'S', so the district's other rows in this table stay. With no school
        // selected, the delete still runs and nothing is inserted.
        c.execute(QStringLiteral("DELETE FROM BRL_SD_CSP_NEW") + kDistrictWhere + QStringLiteral(" AND GRADE = 'S'"),
                  districtKey(GParam));
        for (int code : codes)
            c.execute(QStringLiteral("INSERT INTO BRL_SD_CSP_NEW (SCHOOL_DISTRICT_ID, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, "
                                     "FRACTION_IN_SESSION) VALUES (?, ?, ?, ?, ?, 'S', 0, 0, 0, 0)"),
                      {GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, code});
    });
    if (!saved)
        return false;
    // An empty selection alone still counts as saved, since it clears earlier exclusions; only two
    // empty lists mean there was nothing to save.
    if (lstSelectedSchools->count() == 0 && lstAvailableSchools->count() == 0)
        tv::showMessage(QStringLiteral("No record(s) to save"));
    else
        tv::showMessage(QStringLiteral("Record(s) saved"));
    setChanged(false);
    cmdCancel3->setEnabled(false);
    EnableTabs();
    GParam.LastModifiedDate = wholeSecondsNow();
    GParam.EditCheckDate = GParam.LastModifiedDate;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    return true;
}

void frmBRL_SD_CSP_NEW::cmdSave3_Click()
{
    // The result is not looked at: the reload follows in each case, so the lists end up showing
    // what is stored.
    SaveSmallSchools();
    LoadSmallSchools();
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::SetPriorYearMode();
    // Once set, the flag stays set here, even if a later save finds gPriorYearMode false.
    m_correctionDue = m_correctionDue || gPriorYearMode;
}
