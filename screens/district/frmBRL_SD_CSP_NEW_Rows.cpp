/*
 * Loads, shows, searches and saves the class rows of the K-3 and 4-8 pages. LoadCspRows fills
 * m_browse for the current page and its choices, and browsing, Find and the saves all work on that
 * set by position. A save checks the boxes, writes through runWrite together with the status, and
 * then loads the rows again, so the screen shows what is stored. On K-3 a row is known by its size
 * and fraction, which is why duplicates are refused and updates are matched by the old values; the
 * 4-8 page keeps a single 'F' row.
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

using tv::MaskNumBox;
using namespace tv::brlsdcsp;

namespace {

// Sizes are whole numbers and fractions carry two decimals: equal as the boxes show them.
bool sameFigure(double a, double b, int decimals)
{
    // Both sides are rounded before comparing, so a stored 0.333 and an entered 0.33 are the same
    // fraction at two decimals.
    return tv::RoundHalfUp(a, decimals) == tv::RoundHalfUp(b, decimals);
}

} // namespace

// ---- loading and browsing

void frmBRL_SD_CSP_NEW::LoadCspRows(bool moveLast, int position)
{
    // Fills m_browse for the current page and resets the add, search and change marks. A valid
    // position wins over moveLast: (true, 0) shows the last row, (false, 3) the third and (false,
    // 0) the first. On the schools page, or while a K-3 list has no choice, it returns early and
    // leaves the old rows and marks in place.
    QString sql = QStringLiteral("SELECT * FROM BRL_SD_CSP_NEW") + kDistrictWhere +
                  QStringLiteral(" AND SCHOOL_ID = ? AND GRADE = ? AND FULL_PERIOD = ?");
    QVariantList params = leaKey(GParam);
    const int tab = currentTab();
    if (tab == Grades4to8) {
        // The 4-8 row is stored under grade 'F' and period 0, the values cmdSave2_Click inserts.
        params << QStringLiteral("F") << 0;
    } else if (tab == GradesKto3) {
        if (cboGrade->currentIndex() < 0 || cboFullPeriod->currentIndex() < 0)
            return;
        // The period is stored as 0 for a full second period and 1 for less than full.
        params << gradeLetter() << (fullPeriod() ? 0 : 1);
    } else {
        return;
    }
    // The order the rows were entered in: an added row comes last.
    m_browse = tv::sharedConnection().query(sql + QStringLiteral(" ORDER BY rowid"), params);
    if (tab == Grades4to8) {
        if (!m_browse.isEmpty())
            m_browse.moveFirst();
        showFigures(g48Boxes(), m_browse.isEmpty());
        cmdDelete2->setEnabled(!m_browse.isEmpty());
    } else {
        ClearCspFields();
        if (m_browse.isEmpty()) {
            txtAVG_CLASS_ENROLL_SIZE->setEnabled(false);
            txt_NO_CLASSES_SIZE->setEnabled(false);
            setFraction(false);
            EnableCspFind(false);
            EnableNavButtons(false);
            Text2->setText(QStringLiteral("0 of 0"));
            cmdDelete->setEnabled(false);
            cmdSave->setEnabled(false);
            mnuFile_Save->setEnabled(false);
            tv::showMessage(kAddNewHint);
        } else {
            m_browse.moveFirst();
            if (moveLast)
                m_browse.moveLast();
            // A position past the end is ignored, and the first or last row chosen above stays.
            if (position > 0 && position <= m_browse.recordCount())
                m_browse.setAbsolutePosition(position);
            ShowCspRow();
            txtAVG_CLASS_ENROLL_SIZE->setEnabled(true);
            txt_NO_CLASSES_SIZE->setEnabled(true);
            // The fraction can be entered only for less than a full period; for a full one
            // cmdSave_Click stores 1.
            setFraction(lessThanFull());
            UpdateNavigator();
            EnableCspFind(true);
            cmdDelete->setEnabled(true);
        }
        cmdAddNew->setEnabled(true);
    }
    m_adding = false;
    m_matchFound = false;
    m_searchStarted = false;
    setChanged(false);
}

// Leaves the boxes untouched when m_browse stands before the first or after the last row, where
// there are no values to read.
void frmBRL_SD_CSP_NEW::ShowCspRow()
{
    if (m_browse.eof() || m_browse.bof())
        return;
    showFigures(k3Boxes(), false);
}

// Pairs each K-3 box with its column; showFigures fills the boxes from these pairs.
QList<tv::EntryScreen::BodyBox> frmBRL_SD_CSP_NEW::k3Boxes() const
{
    return {{txtAVG_CLASS_ENROLL_SIZE, QStringLiteral("AVG_CLASS_ENROLL_SIZE")},
            {txt_NO_CLASSES_SIZE, QStringLiteral("NO_CLASSES_SIZE")},
            {txt_FRACTION, QStringLiteral("FRACTION_IN_SESSION")}};
}

// The 4-8 page borrows two class columns: pupils go in the size column and teachers in the
// fraction column.
QList<tv::EntryScreen::BodyBox> frmBRL_SD_CSP_NEW::g48Boxes() const
{
    return {{txt_NO_PUPILS_ENROLL, QStringLiteral("AVG_CLASS_ENROLL_SIZE")},
            {txt_NO_FULLTIME_TEACHERS, QStringLiteral("FRACTION_IN_SESSION")}};
}

// Two columns appear twice in this joined list, once for each page, so it names the boxes of the
// form and is not the layout of one row.
QList<tv::EntryScreen::BodyBox> frmBRL_SD_CSP_NEW::bodyBoxes() const
{
    return k3Boxes() + g48Boxes();
}

// With clear set, the boxes get 0 and m_browse is not read, which lets callers use it when there
// are no rows. Each box passed in must be a MaskNumBox, as the cast is unchecked.
void frmBRL_SD_CSP_NEW::showFigures(const QList<BodyBox>& boxes, bool clear)
{
    for (const BodyBox& b : boxes) {
        const double stored = clear ? 0.0 : m_browse.value(b.column).toDouble();
        // A class row's fraction is shown to its two decimals, as it is saved.
        static_cast<MaskNumBox*>(b.box)->setValue(b.box == txt_FRACTION ? tv::RoundHalfUp(stored, 2) : stored);
    }
}

// On row 1 of 5 only Next and Last are enabled, on row 3 all four, and on row 5 only First and
// Previous.
void frmBRL_SD_CSP_NEW::UpdateNavigator()
{
    const int position = m_browse.absolutePosition();
    const int count = m_browse.recordCount();
    Text2->setText(QStringLiteral("%1 of %2").arg(position).arg(count));
    if (count == 1 && position == 1) {
        EnableNavButtons(false);
        return;
    }
    cmdMoveFirst->setEnabled(position > 1);
    cmdMovePrevious->setEnabled(position > 1);
    cmdMoveNext->setEnabled(position < count);
    cmdMoveLast->setEnabled(position < count);
}

// Positions count from 1, and one outside the rows changes nothing. Moving by hand also ends a
// running search, so the next Find starts again at row 1 and not after the row now shown.
void frmBRL_SD_CSP_NEW::moveTo(int position)
{
    if (position < 1 || position > m_browse.recordCount())
        return;
    m_browse.setAbsolutePosition(position);
    UpdateNavigator();
    ShowCspRow();
    m_searchStarted = false;
    m_matchFound = false;
}

// Finds the next row whose class size equals the search value. With sizes 20, 25 and 20, looking
// for 20 stops at row 1 and then at row 3; the third Find starts at 4, finds nothing, reports the
// search completed and stays on row 3. The Find after that begins at row 1.
void frmBRL_SD_CSP_NEW::cmdFIND_Click()
{
    if (m_browse.isEmpty())
        return;
    const int remembered = m_browse.absolutePosition();
    int from = 1;
    if (!m_searchStarted) {
        m_searchStarted = true;
    } else {
        from = remembered + 1;
    }
    // A changed search value overrides the running search and starts from the top.
    if (m_searchChanged) {
        from = 1;
        m_searchChanged = false;
    }
    const double wanted = txtFIND->value();
    int found = 0;
    for (int position = from; found == 0 && position <= m_browse.recordCount(); ++position) {
        m_browse.setAbsolutePosition(position);
        if (m_browse.value(QStringLiteral("AVG_CLASS_ENROLL_SIZE")).toDouble() == wanted)
            found = position;
    }
    if (found > 0) {
        m_browse.setAbsolutePosition(found);
        m_matchFound = true;
        ShowCspRow();
        UpdateNavigator();
        return;
    }
    tv::showMessage(m_matchFound ? QStringLiteral("Average Class Enrollment Size search completed")
                                 : QStringLiteral("Average Class Enrollment Size was not found"));
    // The loop has moved m_browse along, so the row shown before the search is put back. Clearing
    // both marks makes the next Find a new search.
    m_browse.setAbsolutePosition(remembered);
    m_matchFound = false;
    m_searchStarted = false;
    ShowCspRow();
    UpdateNavigator();
}

// ---- entry and save of class rows

void frmBRL_SD_CSP_NEW::cmdAddNew_Click()
{
    // Nothing is stored yet: m_adding only makes cmdSave_Click insert a row instead of updating
    // the one shown.
    m_adding = true;
    // Kept for cmdCancel_Click; 0 stands for no rows, as real positions start at 1.
    m_rememberedPosition = m_browse.isEmpty() ? 0 : m_browse.absolutePosition();
    Text2->setText(QStringLiteral("New"));
    txtAVG_CLASS_ENROLL_SIZE->setEnabled(true);
    txt_NO_CLASSES_SIZE->setEnabled(true);
    if (lessThanFull())
        setFraction(true);
    else if (fullPeriod())
        setFraction(false);
    ClearCspFields();
    BeginCspEdit();
}

// The first rule broken gives the message, and the later ones are not tried. The length limits
// count the characters of the edit text: a size of 99 passes and 100 is refused. The fraction
// matters only for less than a full period, where 0.5 passes and both 0 and 1 are refused.
bool frmBRL_SD_CSP_NEW::CheckCspInputs()
{
    const double size = txtAVG_CLASS_ENROLL_SIZE->value();
    const double count = txt_NO_CLASSES_SIZE->value();
    QString refusal;
    if (size == 0 || count == 0)
        refusal = QStringLiteral("Invalid data. Cannot save");
    else if (txtAVG_CLASS_ENROLL_SIZE->editText().size() > 2)
        refusal = QStringLiteral("Average Class Enrollment Size cannot have more than two digits");
    else if (txt_NO_CLASSES_SIZE->editText().size() > 4)
        refusal = QStringLiteral("Number of Classes of this Size cannot have more than four digits");
    else if (lessThanFull() && !(txt_FRACTION->value() > 0 && txt_FRACTION->value() < 1))
        refusal = QStringLiteral("Fraction of period in session for less than full second period should be greater "
                                 "than 0 and less than 1");
    if (refusal.isEmpty())
        return true;
    tv::showMessage(refusal);
    return false;
}

// Called inside the writes of both saves, after the row itself, so an error raised by the row's
// statement leaves the status untouched. A save sets the error and warning counts to 0, which
// deleteShown does not do.
void frmBRL_SD_CSP_NEW::writeStatus()
{
    GParam.LastModifiedDate = wholeSecondsNow();
    GParam.EditCheckDate = GParam.LastModifiedDate;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::OnFormClose(GParam);
}

// Saves the shown or new K-3 row. Each way out sets m_k3Saved, false on a refusal or failure and
// true at the end, so the flag tells how the last try went.
void frmBRL_SD_CSP_NEW::cmdSave_Click()
{
    if (!figuresTaken() || !CheckCspInputs()) {
        m_k3Saved = false;
        return;
    }
    const double size = txtAVG_CLASS_ENROLL_SIZE->value();
    const double count = txt_NO_CLASSES_SIZE->value();
    // A full period is stored as 1 whatever the fraction box holds.
    const double fraction = fullPeriod() ? 1.0 : txt_FRACTION->value();
    // The same size and fraction on another row of the selection; the shown row itself is no
    // duplicate of its own values, so saving it unchanged is no refusal.
    const int shown = m_adding ? 0 : m_browse.absolutePosition();
    bool duplicate = false;
    for (int position = 1; !duplicate && position <= m_browse.recordCount(); ++position) {
        if (position == shown)
            continue;
        m_browse.setAbsolutePosition(position);
        // The number of classes is not compared. With 20 and 0.50 stored, a second row of 20 and
        // 0.50 is refused even if its count differs; the way to change the count is to edit the
        // first row.
        duplicate = sameFigure(m_browse.value(QStringLiteral("AVG_CLASS_ENROLL_SIZE")).toDouble(), size, 0) &&
                    sameFigure(m_browse.value(QStringLiteral("FRACTION_IN_SESSION")).toDouble(), fraction, 2);
    }
    // The loop has moved m_browse, and the old values read below must come from the shown row.
    if (shown > 0)
        m_browse.setAbsolutePosition(shown);
    if (duplicate) {
        tv::showMessage(m_adding ? QStringLiteral("Record already exists. Cannot save")
                                 : QStringLiteral("Record already exists. Cannot update"));
        m_k3Saved = false;
        return;
    }
    const QVariantList key = leaKey(GParam);
    const QString grade = gradeLetter();
    const int period = fullPeriod() ? 0 : 1;
    const bool adding = m_adding;
    // The old size and fraction find the row to update, since the user may have changed both.
    // Turning 20 into 22 sets 22 where the size is still 20.
    const QVariant oldSize = adding ? QVariant() : m_browse.value(QStringLiteral("AVG_CLASS_ENROLL_SIZE"));
    const QVariant oldFraction = adding ? QVariant() : m_browse.value(QStringLiteral("FRACTION_IN_SESSION"));
    const bool saved = runWrite(QStringLiteral("cmdSave_Click"), QStringLiteral("Saving form 24 failed."), [&] {
        tv::Connection& c = tv::sharedConnection();
        if (adding) {
            c.execute(QStringLiteral("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, "
                                     "NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      key + QVariantList{grade, period, size, count, fraction});
        } else {
            const int changed = c.execute(
                QStringLiteral("UPDATE BRL_SD_CSP_NEW SET AVG_CLASS_ENROLL_SIZE = ?, NO_CLASSES_SIZE = ?, "
                               "FRACTION_IN_SESSION = ?") +
                    kDistrictWhere +
                    QStringLiteral(" AND SCHOOL_ID = ? AND GRADE = ? AND FULL_PERIOD = ? AND AVG_CLASS_ENROLL_SIZE = ? "
                                   "AND FRACTION_IN_SESSION = ?"),
                QVariantList{size, count, fraction} + key + QVariantList{grade, period, oldSize, oldFraction});
            // No match means the stored row has changed or gone; more than one match is refused in
            // the same way.
            if (changed != 1)
                throw tv::DbError(QStringLiteral("The row shown is no longer stored."));
        }
        writeStatus();
    });
    if (!saved) {
        m_k3Saved = false;
        return;
    }
    // An added row has the highest position in rowid order, so the last row is shown. An update
    // keeps its rowid and so its place, and the same position shows it again.
    LoadCspRows(adding, adding ? 0 : shown);
    cmdCancel->setEnabled(false);
    cmdSave->setEnabled(false);
    mnuFile_Save->setEnabled(false);
    EnableTabs();
    setPickerEnabled(true);
    cboGrade->setEnabled(true);
    cboFullPeriod->setEnabled(true);
    setPrintMenus(true);
    m_k3Saved = true;
    m_searchStarted = false;
    cmdAddNew->setFocus();
    tv::SetPriorYearMode();
    // Once set, the mark stays set: a later save outside prior-year mode does not take it off.
    m_correctionDue = m_correctionDue || gPriorYearMode;
}

// There is no add mode on this page. The save tries an update first and inserts the row only when
// none was there, so the first save and later ones take the same path. m_48Refused is true after a
// refusal or failure and false after a save.
void frmBRL_SD_CSP_NEW::cmdSave2_Click()
{
    if (!figuresTaken()) {
        m_48Refused = true;
        return;
    }
    const double pupils = txt_NO_PUPILS_ENROLL->value();
    const double teachers = txt_NO_FULLTIME_TEACHERS->value();
    // Both figures are required, so a 0 in either box is refused before anything is written.
    if (pupils == 0 || teachers == 0) {
        tv::showMessage(QStringLiteral("Invalid data. Cannot save"));
        m_48Refused = true;
        return;
    }
    const QVariantList key = leaKey(GParam);
    const bool saved = runWrite(QStringLiteral("cmdSave2_Click"), QStringLiteral("Saving form 24 failed."), [&] {
        tv::Connection& c = tv::sharedConnection();
        const QString where = kDistrictWhere + QStringLiteral(" AND SCHOOL_ID = ? AND GRADE = 'F'");
        const int changed = c.execute(QStringLiteral("UPDATE BRL_SD_CSP_NEW SET AVG_CLASS_ENROLL_SIZE = ?, "
                                                     "NO_CLASSES_SIZE = 0, FRACTION_IN_SESSION = ?") +
                                          where,
                                      QVariantList{pupils, teachers} + key);
        // A count of 0 means no 'F' row is stored yet. NO_CLASSES_SIZE has no use on this page and
        // is written as 0 in both statements.
        if (changed == 0)
            c.execute(QStringLiteral("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, "
                                     "NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES (?, ?, ?, ?, ?, 'F', 0, ?, 0, ?)"),
                      key + QVariantList{pupils, teachers});
        writeStatus();
    });
    if (!saved) {
        m_48Refused = true;
        return;
    }
    // Reading the row back also enables Delete, which was off if this was the first save.
    LoadCspRows(false, 0);
    EnableTabs();
    setPickerEnabled(true);
    cmdCancel2->setEnabled(false);
    setPrintMenus(true);
    setChanged(false);
    m_48Refused = false;
    tv::SetPriorYearMode();
    m_correctionDue = m_correctionDue || gPriorYearMode;
}
