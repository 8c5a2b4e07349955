/*
 * Collects the LEAs and forms a run works on as rows of text, refuses a run that lacks the marks
 * it needs, and puts both grids back on their saved rows. The list builders read stored rows by
 * index, from the grids or from a fresh query, so they leave the current row alone.
 * ValidateSelection and SyncRS2SavedValues, by contrast, may move the grids. Callers normally
 * validate first and then fetch the lists, whose sizes also go into the public counters. The saved
 * positions are globals that the menu commands write before they start work.
 */
#include "shell/Selection.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormListing.h"
#include "core/LeaListing.h"
#include "core/PromptService.h"
#include "platform/VbFormat.h"
#include "shell/FormsGridModel.h"
#include "shell/frmMain.h"
#include "shell/LeaGridModel.h"
#include "shell/MainGrids.h"

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kSelectLeas = QStringLiteral("Select one or more LEA(s) and try again");
const QString kWhereProgramsAreMarked = QStringLiteral(
    "\n\nMark a program in the Entry Screens list: click the first column (SELECTED) of its row or press "
    "the Space bar on it, or press Select All above the list.");
// While no LEA is chosen the Entry Screens list and its Select All are greyed: the LEA comes first.
const QString kChooseLeaFirst = QStringLiteral(
    "\n\nChoose the LEA first: click its name in the upper list or press Enter on its row, and its Entry "
    "Screens list becomes usable. Then mark a program there: click the first column (SELECTED) of its row or "
    "press the Space bar on it, or press Select All above the list.");

// Null and missing values both become an empty string, so a row keeps its full number of columns
// whatever the database holds.
QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

QString schoolCode(const QVariant& v)
{
    // The code is padded to seven digits, so 1234 becomes "0001234". A null stays empty instead of
    // turning into "0000000".
    return !v.isValid() || v.isNull() ? QString() : vb::Format(v, QStringLiteral("0000000"));
}

bool marked(const QVariant& mark)
{
    // The comparison ignores case: "Yes" and "yes" count as marked, while "No", an empty text and
    // a null do not.
    return text(mark).toUpper() == QLatin1String("YES");
}

// A column of a recordset by name, or nothing when the listing has no such column.
QVariant field(const tv::Recordset& rows, int row, const QString& name)
{
    // A negative index means the listing lacks the column. The empty value then passes through
    // text() as an empty string, so one missing column does not stop the list.
    const int at = rows.fieldIndex(name);
    return at < 0 ? QVariant() : rows.storedValue(row, at);
}

} // namespace

QString Selection::selectProgramsMessage(bool one, bool listUsable)
{
    // The two choices are independent: the first sets the wording for one or several programs, the
    // second the instructions after it. For example, one = true with listUsable = false asks for a
    // single program and then explains how to choose the LEA.
    return (one ? QStringLiteral("Select a program and try again") : QStringLiteral("Select one or more program(s) and try again")) +
           (listUsable ? kWhereProgramsAreMarked : kChooseLeaFirst);
}

bool Selection::formsListUsable() const
{
    // The list's own state, not its window's: a run may have disabled the main window meanwhile.
    const QWidget* list = m_grids.dgForms();
    // isEnabledTo leaves the window itself out of the test, so an enabled list in a disabled main
    // window still counts as usable. So does a list that does not exist.
    return !list || list->isEnabledTo(list->window());
}

Selection::Rows Selection::markedLeas()
{
    Rows rows;
    // Without a recordset there is nothing to walk, and rsDist() is not touched.
    if (!m_grids.leaModel().hasRecordset())
        return rows;
    const tv::Recordset& leas = m_grids.rsDist();
    // Only user group 5 has its county column read. Other groups get an empty text in position 8,
    // so a row has nine columns either way.
    const bool selpaListing = gGlobalParam.UserGroup == 5;
    // The walk reads the rows where they are; the grid and the current LEA stay as they were.
    for (int r = 0; r < leas.storedRowCount(); ++r) {
        if (!marked(field(leas, r, QStringLiteral("SELECTED"))))
            continue;
        // Callers read these texts by position, so the order must stay as declared in the header
        // and match GetSelected's fallback row and GetSelectedALL.
        rows.append({text(field(leas, r, QStringLiteral("DISTRICT_ID"))),
                     schoolCode(field(leas, r, QStringLiteral("SCHOOL_ID"))),
                     text(field(leas, r, QStringLiteral("DISTRICT_NAME"))),
                     text(field(leas, r, QStringLiteral("SCHOOL_NAME"))),
                     text(field(leas, r, QStringLiteral("COUNTY_ID"))),
                     text(field(leas, r, QStringLiteral("CORRECTED"))),
                     text(field(leas, r, QStringLiteral("LEA_TYPE"))),
                     text(field(leas, r, QStringLiteral("SELPA_ID"))),
                     selpaListing ? text(field(leas, r, QStringLiteral("SELPA_COUNTY"))) : QString()});
        // The count is added to, not restarted: two calls with three LEAs marked raise it by six.
        ++mintLEACount;
    }
    return rows;
}

Selection::Rows Selection::GetSelected()
{
    // The result is never empty. Three marked LEAs give three rows, and no marks give one row
    // built from the global context, which is counted as one LEA.
    Rows rows = markedLeas();
    if (rows.isEmpty()) {
        const clsGlobalParam& g = gGlobalParam;
        // Only positions 0, 1 and 4 carry codes; the rest are empty placeholders that keep the
        // nine columns. Logon group 4 supplies its school, and the other groups use "0".
        rows.append({QString::number(g.DistrictID),
                     g.LogonUserGroup == 4 ? QString::number(g.SchoolId) : QStringLiteral("0"), QString(), QString(),
                     QString::number(g.CountyID), QString(), QString(), QString(), QString()});
        ++mintLEACount;
    }
    return rows;
}

Selection::Rows Selection::GetExportSelected()
{
    // There is no fallback to the current LEA here, so the caller can tell that nothing was
    // marked.
    return markedLeas();
}

Selection::Rows Selection::GetSelectedALL()
{
    Rows rows;
    tv::runAction(kModule, QStringLiteral("GetSelectedALL"), [&] {
        // Clearing inside the action means that running it again starts from an empty list and
        // cannot add the same LEAs twice.
        rows.clear();
        const tv::Recordset leas = tv::openLeasInLogonScope(tv::sharedConnection(), gGlobalParam.LogonUserGroup,
                                                            m_grids.window().GParam, gGlobalParam);
        for (int r = 0; r < leas.storedRowCount(); ++r) {
            // This query names its columns differently from the grid's listing, but they land in
            // the same nine positions.
            rows.append({text(field(leas, r, QStringLiteral("SCHOOL_DISTRICT_ID"))),
                         schoolCode(field(leas, r, QStringLiteral("SCHOOL_ID"))),
                         text(field(leas, r, QStringLiteral("SCHOOL_DISTRICT_NAME"))),
                         text(field(leas, r, QStringLiteral("SCHOOL_NAME"))),
                         text(field(leas, r, QStringLiteral("COUNTY_ID"))),
                         text(field(leas, r, QStringLiteral("PY_LEA_CORRECTED"))),
                         text(field(leas, r, QStringLiteral("LEA_TYPE"))),
                         text(field(leas, r, QStringLiteral("SELPA_DISTRICTREGION"))),
                         text(field(leas, r, QStringLiteral("AU_COUNTY")))});
        }
    });
    // Counted from the finished list, outside the action, so each returned row is counted once.
    mintLEACount += int(rows.size());
    return rows;
}

Selection::Rows Selection::GetSelectedProgram()
{
    // Restarted before the recordset test, so the count is 0 even when no form list is loaded.
    mintProgramCount = 0;
    Rows rows;
    if (m_grids.formsModel().hasRecordset()) {
        const tv::Recordset& forms = m_grids.rsForm();
        for (int r = 0; r < forms.storedRowCount(); ++r) {
            if (!marked(forms.storedValue(r, FormsGridModel::SELECTED)))
                continue;
            rows.append({text(forms.storedValue(r, FormsGridModel::FORM_DISPLAY_NAME)),
                         text(forms.storedValue(r, FormsGridModel::FORM_NO)),
                         text(forms.storedValue(r, FormsGridModel::FORM_NAME)),
                         text(forms.storedValue(r, FormsGridModel::CORRECTED)),
                         text(forms.storedValue(r, FormsGridModel::PROGRAM_TYPE))});
            ++mintProgramCount;
        }
    }
    // Written on each call, also when no form is marked.
    m_grids.window().mblnLEABathMode = false;
    return rows;
}

Selection::Rows Selection::GetSelectedProgramALL()
{
    Rows rows;
    tv::runAction(kModule, QStringLiteral("GetSelectedProgramALL"), [&] {
        rows.clear();
        const tv::Recordset forms =
            tv::openFormsInLogonScope(tv::sharedConnection(), gGlobalParam.LogonUserGroup, gGlobalParam.ReportYear);
        // The correction flag in position 3 is the fixed text "No"; it is not read from the
        // catalogue listing.
        for (int r = 0; r < forms.storedRowCount(); ++r)
            rows.append({text(field(forms, r, QStringLiteral("FORM_DISPLAY_NAME"))),
                         text(field(forms, r, QStringLiteral("FORM_NO"))),
                         text(field(forms, r, QStringLiteral("FORM_NAME"))), QStringLiteral("No"),
                         text(field(forms, r, QStringLiteral("PROGRAM_TYPE")))});
    });
    // Unlike GetSelectedProgram, this adds to the count: 2 marked forms followed by 10 catalogue
    // forms leave 12.
    mintProgramCount += int(rows.size());
    m_grids.window().mblnLEABathMode = false;
    return rows;
}

bool Selection::ValidateSelection(bool needsLea, bool needsProgram, Run run)
{
    auto anyMarked = [](const tv::Recordset& rows, int column) {
        for (int r = 0; r < rows.storedRowCount(); ++r)
            if (marked(rows.storedValue(r, column)))
                return true;
        return false;
    };
    bool leaMarked = false;
    bool programMarked = false;
    // The LEA part comes before the forms part because moving to an LEA reloads the entry-screen
    // grid; the form marks are therefore read after that move.
    if (needsLea && m_grids.leaModel().hasRecordset()) {
        leaMarked = anyMarked(m_grids.rsDist(), m_grids.rsDist().fieldIndex(QStringLiteral("SELECTED")));
        // Positions count from 1, so a value below 1 means no current row. The first row is then
        // made current, whether or not an LEA is marked.
        if (m_grids.leaCount() > 0 && m_grids.leaPosition() < 1)
            m_grids.moveLeaTo(1);
    }
    if (needsProgram && m_grids.formsModel().hasRecordset()) {
        programMarked = anyMarked(m_grids.rsForm(), FormsGridModel::SELECTED);
        if (m_grids.formCount() > 0 && m_grids.formPosition() < 1)
            m_grids.moveFormsToFirst();
    }

    const bool blankRun = run == Run::BlankReports || run == Run::BlankCertification;
    QString refusal;
    if (needsLea && !leaMarked && needsProgram && programMarked && blankRun) {
        // Tells the run to go ahead without an LEA. It is set only when a blank run has a marked
        // program but no marked LEA.
        mintBlankWithoutLEA = 1;
        return true;
    }
    // Blank reports need only a program, so with nothing marked they ask for that. A blank
    // certification in the same state falls to the next branch and asks for LEAs. When a run lacks
    // both, one refusal is shown, not two.
    if (needsLea && !leaMarked && needsProgram && !programMarked && run == Run::BlankReports)
        refusal = selectProgramsMessage(false, formsListUsable());
    else if (needsLea && !leaMarked)
        refusal = kSelectLeas;
    else if (needsProgram && !programMarked)
        refusal = selectProgramsMessage(run == Run::AsciiExport, formsListUsable());
    if (refusal.isEmpty())
        return true;
    tv::showMessage(refusal);
    return false;
}

bool Selection::SyncRS2SavedValues()
{
    QString message;
    // A negative position means none was remembered. Position 0 gives no message here but is
    // turned away by the range check below.
    if (SavedLeaPosition < 0)
        message = kSelectLeas;
    // A missing form position is a problem only when the form list is empty; otherwise the first
    // row is taken. If both are missing, the two texts are joined into one message.
    if (SavedFormPosition < 0) {
        if (m_grids.formCount() == 0)
            message += (message.isEmpty() ? QString() : QStringLiteral("\r")) + selectProgramsMessage();
        else
            SavedFormPosition = 1;
    }
    if (!message.isEmpty()) {
        tv::showMessage(message, tv::PromptIcon::Warning);
        return false;
    }
    // A position the lists do not have is not taken.
    if (SavedLeaPosition < 1 || SavedLeaPosition > m_grids.leaCount())
        return false;
    // The LEA first: making it current reloads the entry-screen grid, which then takes its row.
    m_grids.moveLeaTo(SavedLeaPosition);
    // Checked only now because the LEA move may have changed the number of forms. When this fails,
    // the LEA grid has already moved.
    if (SavedFormPosition < 1 || SavedFormPosition > m_grids.formCount())
        return false;
    m_grids.moveFormsTo(SavedFormPosition);
    return true;
}
