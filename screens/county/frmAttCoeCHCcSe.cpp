/*
 * Declares a charter school attendance screen with one page and several rows, one per district of
 * residence, and leaves its behaviour to the shared entry screen. No base method is overridden:
 * the declaration alone chooses the calculation, edit check, printing and row stepping. The
 * constructor first copies the chosen district and school into the global context, then builds the
 * base screen and loads the rows.
 */
#include "screens/county/frmAttCoeCHCcSe.h"

#include "printing/modReports.h"
#include "screens/county/ctlAttCoeCHCcSe_1.h"
#include "screens/county/rptAttCoeCHCcSe.h"
#include "shell/EntryScreens.h"

#include <QPushButton>

namespace {

// The screen works on the LEA row chosen in the main window; the global context keeps it too.
const clsGlobalParam& withGridLea(const clsGlobalParam& context)
{
    // Called while the base constructor's arguments are evaluated, so the global context already
    // names this district and school when the base class starts its work. Only these two fields
    // are copied; county, year and period stay as they are. The context itself is passed on
    // unchanged.
    gGlobalParam.DistrictID = context.DistrictID;
    gGlobalParam.SchoolId = context.SchoolId;
    return context;
}

} // namespace

const tv::EntryScreenDeclaration& frmAttCoeCHCcSe::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("AttCoeCHCcSe");
        d.captionNamesSchool = true;
        // Set before the lines below, which copy d.table into the calculation, edit check and
        // print names.
        d.table = QStringLiteral("AttCoeCHCcSe");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        // A charter school's form: its notes are the school's.
        d.notesBySchool = true;
        d.pages = {{QStringLiteral("ctlAttCoeCHCcSe_11"), QStringLiteral("ADA"), 144,
                    tv::declaredPage<ctlAttCoeCHCcSe_1>()}};
        // The move buttons are assigned first and the others appended; the other way round, the
        // assignment would drop them.
        d.buttons = tv::recordMoveButtons();
        d.buttons += {
            tv::barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
            tv::barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, 1152, 312}),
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

void frmAttCoeCHCcSe::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATTCOECHCCSE"), tv::EntryScreen::opener<frmAttCoeCHCcSe>());
    tv::report::registerReportDesigner(QStringLiteral("rptAttCoeCHCcSe"),
                                       [] { return std::make_unique<rptAttCoeCHCcSe>(); });
}

frmAttCoeCHCcSe::frmAttCoeCHCcSe(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), withGridLea(context), parent), rsForm(rows()),
      ctlAttCoeCHCcSe_11(static_cast<ctlAttCoeCHCcSe_1*>(page(0)))
{
    // Comes last, once rsForm is bound to the base class's rows and the page pointer is set.
    load();
}
