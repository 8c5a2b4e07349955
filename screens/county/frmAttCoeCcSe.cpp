/*
 * Declares an attendance screen with one row per district of residence and adds three behaviours
 * to the shared entry screen. Each row shown closes the grade columns its district does not serve,
 * going by the grade span in qor_leas. The status of form 88 is reset through an override. A small
 * focus tracker, fed by the application's focus signal, tells the user to click Add New when they
 * come back to a screen that is still empty.
 */
#include "screens/county/frmAttCoeCcSe.h"

#include "core/PromptService.h"
#include "core/clsDataAccess.h"
#include "printing/modReports.h"
#include "screens/county/ctlAttCoeCcSe_1.h"
#include "screens/county/rptAttCoeCcSe.h"
#include "shell/EntryScreens.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// The SELPA ADA allocation, computed from this form's rows.
constexpr int kSelpaAdaAllocation = 88;

} // namespace

const tv::EntryScreenDeclaration& frmAttCoeCcSe::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("AttCoeCcSe");
        d.table = QStringLiteral("AttCoeCcSe");
        d.calculation = d.table;
        d.printTable = d.table;
        // No edit check of its own: a save records the form checked, without errors.
        d.saveStampsCheck = true;
        d.pages = {{QStringLiteral("ctlAttCoeCcSe_11"), QStringLiteral("ADA"), 79,
                    tv::declaredPage<ctlAttCoeCcSe_1>()}};
        d.buttons = tv::recordMoveButtons();
        // These are appended to the move buttons assigned above. Check/Save is declared with
        // State::Never, in line with the missing d.editCheck.
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1152, 312}, "", State::Never),
            tv::barButton("cmdCancel", "&Cancel", {6240, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7500, 60, 1152, 312}),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.residenceKeyed = true;
        d.residenceCountyName = QStringLiteral("ResCountyName");
        d.residenceDistrictName = QStringLiteral("ResSchoolDistName");
        return d;
    }();
    return declared;
}

void frmAttCoeCcSe::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATTCOECCSE"), tv::EntryScreen::opener<frmAttCoeCcSe>());
    tv::report::registerReportDesigner(QStringLiteral("rptAttCoeCcSe"), [] { return std::make_unique<rptAttCoeCcSe>(); });
}

frmAttCoeCcSe::frmAttCoeCcSe(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsAttCoeCcSe(rows()),
      ctlAttCoeCcSe_11(static_cast<ctlAttCoeCcSe_1*>(page(0)))
{
    load();
    // Connected after load, so focus changes while the rows are being read do not reach the
    // tracker. Qt drops the connection when the screen is destroyed.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmAttCoeCcSe::focusWindowChanged);
}

std::optional<NewRecKeys> frmAttCoeCcSe::chooseNewKeys()
{
    // Set before the dialog opens, so even a cancelled Add New counts and the hint does not come
    // again.
    m_addNewPressed = true;
    return tv::EntryScreen::chooseNewKeys();
}

// Works in two steps: losing focus to another window of the program stores that window in m_away,
// and getting it back uses up the stored value and may show the hint.
void frmAttCoeCcSe::focusWindowChanged(QWindow* window)
{
    if (!window)
        return;  // another program: coming back from it is no return from a window of ours
    if (window != windowHandle()) {
        // A message box, the screen's own telling among them, is no window to come back from.
        bool message = false;
        // The signal gives only a QWindow, so the top-level widgets are searched for the one that
        // owns it, to learn whether it is a message box.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window && qobject_cast<QMessageBox*>(w))
                message = true;
        m_away = message ? nullptr : window;
        return;
    }
    // m_away is a QPointer and turns null when its window is destroyed, so only a window that
    // still exists counts as a return. It is cleared at once, so one absence gives one hint at
    // most.
    const bool returning = !m_away.isNull();
    m_away = nullptr;
    if (!returning || m_addNewPressed || hasRow())
        return;
    // Waits for the next turn of the event loop, so the message does not open inside the focus
    // signal. By then a row may exist or the focus may have moved on, hence the second test. With
    // this as context, the call is dropped if the screen is gone.
    QTimer::singleShot(0, this, [this] {
        if (!m_addNewPressed && !hasRow() && isActiveWindow())
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
    });
}

std::optional<std::pair<int, int>> frmAttCoeCcSe::residenceGradeSpan(int reportYear, int countyId, int districtId)
{
    if (countyId <= 0 || districtId <= 0)
        return std::nullopt;
    // The district's row of the report year: another year may serve other grades.
    const tv::Recordset span = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LOWEST_GRADE, HIGHEST_GRADE FROM qor_leas WHERE COUNTY_ID = ? AND LEA_TYPE = 3 AND "
                       "SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? ORDER BY STAT_TYPE = 'OPEN' DESC"),
        {countyId, districtId, reportYear});
    // A district without a row gives 0 and 0, which SetGradeSpanBlocking turns into an open
    // elementary and a closed high school column. When there are several rows, the sort puts an
    // OPEN one first and only the first is read.
    if (span.eof())
        return std::make_pair(0, 0);
    const QVariant low = span.value(QStringLiteral("LOWEST_GRADE"));
    const QVariant high = span.value(QStringLiteral("HIGHEST_GRADE"));
    // Blank text counts as missing too; without this test toInt would make a blank highest grade 0
    // instead of 12 and close the high school column.
    const auto missing = [](const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    return std::make_pair(missing(low) ? 0 : low.toInt(), missing(high) ? 12 : high.toInt());
}

void frmAttCoeCcSe::SetGradeSpanBlocking(int countyId, int districtId)
{
    const auto span = residenceGradeSpan(GParam.ReportYear, countyId, districtId);
    // Without usable keys both columns keep the state they had before.
    if (!span)
        return;
    // Grade 8 is the last elementary grade and 9 the first of high school. A span of 0 to 8 closes
    // only high school, 9 to 12 only elementary, and 0 to 12 neither.
    ctlAttCoeCcSe_11->setElementaryBlocked(span->first > 8);
    ctlAttCoeCcSe_11->setHighSchoolBlocked(span->second < 9);
}

void frmAttCoeCcSe::rowShown()
{
    if (!hasRow())
        return;
    // A Null key reads as 0, for which residenceGradeSpan returns nullopt, so such a row leaves
    // the columns as they were.
    SetGradeSpanBlocking(rsAttCoeCcSe.value(QStringLiteral("RES_COUNTY_ID")).toInt(),
                         rsAttCoeCcSe.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toInt());
}

void frmAttCoeCcSe::resetDependentForms()
{
    // Form 88 of any school of the LEA: a form with rows waits for a new check, one without
    // rows has no check at all.
    const QVariantList key{GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, kSelpaAdaAllocation,
                           GParam.DistrictID};
    // Both updates bind the same list, so their placeholders must keep the order year, period,
    // county, form, district. Neither changes NUM_RECORD, so a row handled by the first is not
    // picked up by the second.
    clsDataAccess().ExecuteQuery(
        QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = NULL "
                       "WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND FORM_NO = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND NUM_RECORD > 0"),
        key);
    clsDataAccess().ExecuteQuery(
        QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = NULL, NUM_WARNING = NULL, LAST_EDIT_CHECK_DATE = NULL "
                       "WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND FORM_NO = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND (NUM_RECORD = 0 OR NUM_RECORD IS NULL)"),
        key);
}
