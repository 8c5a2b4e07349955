#include "screens/district/frmATT_SD_BS.h"

#include "printing/modReports.h"
#include "screens/district/ctlATT_SD_BS_1.h"
#include "screens/district/ctlATT_SD_BS_2.h"
#include "screens/district/rptATT_SD_BS.h"
#include "shell/EntryScreens.h"

namespace {

template <class Page> tv::EntryPage* makePage(QWidget* parent)
{
    return new Page(parent);
}

tv::EntryButton barButton(const char* name, const char* caption, const QRect& twips, const char* tip,
                       tv::EntryButtonState state = tv::EntryButtonState::Standard)
{
    return {QLatin1String(name), QLatin1String(caption), twips, QLatin1String(tip), state};
}

} // namespace

const tv::EntryScreenDeclaration& frmATT_SD_BS::formDeclaration()
{
    static const tv::EntryScreenDeclaration declared = [] {
        using State = tv::EntryButtonState;
        tv::EntryScreenDeclaration d;
        d.module = QStringLiteral("frmATT_SD_BS");
        d.table = QStringLiteral("ATT_SD_BS");
        d.calculation = d.table;
        d.editCheck = d.table;
        d.printTable = d.table;
        d.pages = {
            {QStringLiteral("ctlATT_SD_BS_11"), QStringLiteral("Regular ADA"), 47, makePage<ctlATT_SD_BS_1>},
            {QStringLiteral("ctlATT_SD_BS_22"), QStringLiteral("ROC/P, Adult and Other ADA"), 48,
             makePage<ctlATT_SD_BS_2>},
        };
        d.barTwips = {9255, 495};
        d.panelTwips = {9180, 432};
        d.buttons = {
            barButton("cmdRecalculate", "&Save", {4020, 60, 1152, 312}, ""),
            barButton("cmdEditCheck", "Chec&k/Save", {5280, 60, 1152, 312}, ""),
            barButton("cmdCancel", "&Cancel", {6480, 60, 1152, 312}, ""),
            barButton("cmdClose", "Clos&e", {7740, 60, 1152, 312}, ""),
            barButton("cmdMoveFirst", "|<", {0, 117, 375, 255}, "Move First"),
            barButton("cmdMovePrevious", "<", {360, 117, 375, 255}, "Move Previous"),
            barButton("cmdMoveNext", ">", {1485, 117, 375, 255}, "Move Next"),
            barButton("cmdMoveLast", ">|", {1845, 117, 375, 255}, "Move Last"),
            // Adding or deleting waits until the entries of the row shown are saved or cancelled.
            barButton("cmdAddNew", "Add New", {2205, 117, 735, 255}, "Add New Record", State::Unchanged),
            barButton("cmdDelete", "Delete", {2925, 117, 735, 255}, "Delete Current Record", State::WithRowUnchanged),
        };
        d.fixedSize = true;
        d.multiRow = true;
        d.rowPicker = tv::EntryRowPicker::MoveButtons;
        d.positionTwips = QRect(720, 87, 795, 285);
        d.newRecord.table = d.table;
        d.chosenKeys = {{QStringLiteral("RES_COUNTY_ID"), &NewRecKeys::countyId},
                        {QStringLiteral("RES_SCHOOL_DISTRICT_ID"), &NewRecKeys::districtId}};
        d.residenceKeyed = true;
        return d;
    }();
    return declared;
}

void frmATT_SD_BS::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ATT_SD_BS"), tv::EntryScreen::opener<frmATT_SD_BS>());
    tv::report::registerReportDesigner(QStringLiteral("rptATT_SD_BS"),
                                       [] { return std::make_unique<rptATT_SD_BS>(); });
}

frmATT_SD_BS::frmATT_SD_BS(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsData(rows()),
      ctlATT_SD_BS_11(static_cast<ctlATT_SD_BS_1*>(page(0))), ctlATT_SD_BS_22(static_cast<ctlATT_SD_BS_2*>(page(1)))
{
    load();
}
