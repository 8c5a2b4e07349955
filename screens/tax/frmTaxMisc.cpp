/*
 * Declares the TaxMisc screen to the shared EntryScreen base and overrides only the steps where it
 * differs. The constructor loads the rows and notes whether there were none, and that note drives
 * the reminder on later activations. On a save, writeRows names the residence of a new row before
 * the base writes, and saved then reloads the rows and finds the saved one by its two residence
 * codes. A deletion takes one of two paths, depending on whether rows remain.
 */
#include "screens/tax/frmTaxMisc.h"

#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/modReports.h"
#include "screens/tax/TaxResidence.h"
#include "screens/tax/ctlTaxMisc_1.h"
#include "screens/tax/rptTaxMisc.h"
#include "shell/EntryScreens.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kTable = QStringLiteral("TaxMisc");

} // namespace

const tv::EntryScreenDeclaration& frmTaxMisc::formDeclaration()
{
    // The lambda runs once, on the first call; later calls return the same object, so a reference
    // to it stays good.
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmTaxMisc");
        d.table = kTable;
        d.calculation = kTable;
        d.printTable = kTable;
        d.noteForm = kTable;
        // The form has no edit check: a save records it checked.
        d.saveStampsCheck = true;
        // The constructor casts page(0) to ctlTaxMisc_1, so this page must stay first and keep
        // that type.
        d.pages = {{QStringLiteral("ctlTaxMisc_11"), QStringLiteral("Miscellaneous Funds"), 66,
                    tv::declaredPage<ctlTaxMisc_1>()}};
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5010, 60, 1152, 312}, "", State::Never),
            tv::barButton("cmdCancel", "&Cancel", {6270, 60, 1152, 312}),
            tv::barButton("cmdClose", "Clos&e", {7500, 60, 1152, 312}),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = kTable;
        d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
        d.residenceKeyed = true;
        d.residenceCountyName = QStringLiteral("ResCountyName");
        d.residenceDistrictName = QStringLiteral("ResSchoolDistName");
        return d;
    }();
    return declared;
}

void frmTaxMisc::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("TAXMISC"), tv::EntryScreen::opener<frmTaxMisc>());
    tv::report::registerReportDesigner(QStringLiteral("rptTaxMisc"), [] { return std::make_unique<rptTaxMisc>(); });
}

frmTaxMisc::frmTaxMisc(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), ctlTaxMisc_11(static_cast<ctlTaxMisc_1*>(page(0)))
{
    // The flag is set from what load() brought, so load() has to come first.
    load();
    m_startAddNew = !hasRow();
}

std::optional<NewRecKeys> frmTaxMisc::chooseNewKeys()
{
    // Cleared before the base asks for keys, so the reminder ends even when no keys come back.
    m_startAddNew = false;
    return EntryScreen::chooseNewKeys();
}

void frmTaxMisc::writeRows()
{
    // A residence whose district code begins with "10" is a county office.
    if (hasRow() && rows().rowState() == tv::Recordset::RowState::Added) {
        // Only an added row is named; a row being changed keeps the names it has. A code of
        // "10017" passes 2 and "64733" passes 3. This comes before the base call so that the names
        // are in the row when it is written.
        const QString code = rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toString();
        tv::tax::nameResidence(rows(), GParam.ReportYear, code.startsWith(QLatin1String("10")) ? 2 : 3);
    }
    EntryScreen::writeRows();
}

void frmTaxMisc::recordDeletion(bool rowsLeft)
{
    if (rowsLeft) {
        // The status keeps the change moment the screen holds: a delete is no save.
        setCertificate();
        tv::UpdateSetCOEFormsStatus(GParam, false);
        return;
    }
    // The count is zeroed first because the status call below is handed GParam.
    GParam.NumRecord = 0;
    tv::UpdateSetCOEFormsStatus(GParam, true);
    tv::ForgetFormStatus(GParam);
    tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, GParam.SchoolId, kTable,
                          GParam.ReportPeriod);
}

void frmTaxMisc::rowShown()
{
    // Without a row no field is read, and the page is given two empty codes.
    const bool row = hasRow();
    ctlTaxMisc_11->setResidence(row ? rows().value(QStringLiteral("RES_COUNTY_ID")).toString() : QString(),
                                row ? rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toString() : QString(),
                                GParam.ReportYear);
}

bool frmTaxMisc::event(QEvent* e)
{
    // The base handles the event first and its answer is returned unchanged, so the reminder never
    // swallows an event.
    const bool handled = EntryScreen::event(e);
    // The host tells how to begin when it is first shown; every later activation tells again
    // until Add New is clicked.
    if (e->type() == QEvent::WindowActivate && ++m_activations > 1 && m_startAddNew && !hasRow()) {
        // Waits until the activation has been dealt with. By then a row may exist or the window
        // may have lost focus, so the conditions are tested again. With this screen as its
        // context, the timer does not fire once the screen is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (!m_startAddNew || hasRow() || !isActiveWindow())
                return;
            tv::showMessage(QStringLiteral("Click Add New to add a new record"));
            if (cmdAddNew)
                cmdAddNew->setFocus();
        });
    }
    return handled;
}

void frmTaxMisc::saved()
{
    // A row added last takes its place in key order; the saved row stays shown.
    const QVariant county = rows().value(QStringLiteral("RES_COUNTY_ID"));
    // Both codes are copied before reload(), since the current row may be a different one
    // afterwards.
    const QVariant district = rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID"));
    reload();
    // Positions count from 1, so three rows are tried as 1, 2 and 3.
    for (int position = 1; position <= rows().recordCount(); ++position) {
        rows().setAbsolutePosition(position);
        if (rows().value(QStringLiteral("RES_COUNTY_ID")) == county &&
            rows().value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")) == district) {
            fillPages(false);
            return;
        }
    }
    // Reached only when no reloaded row carries both codes.
    rows().moveFirst();
}
