/*
 * Builds the key columns, buttons and menus that an EntryScreenDeclaration starts with, and the
 * smaller pieces from which a screen can put together its own. The pieces are returned by value,
 * so a screen can change its copy without touching another's. Keys hold functions instead of
 * values, so they follow whatever context they are later given.
 */
#include "shell/EntryScreenDeclaration.h"

namespace tv {

// The base of the other two LEA keys, which append SCHOOL_ID to it; a column changed here changes
// in them too.
QVector<EntryKeyColumn> EntryScreenDeclaration::leaPeriodKey()
{
    return {
        {QStringLiteral("COUNTY_ID"), [](const clsGlobalParam& c) { return QVariant(c.CountyID); }},
        {QStringLiteral("SCHOOL_DISTRICT_ID"), [](const clsGlobalParam& c) { return QVariant(c.DistrictID); }},
        {QStringLiteral("FISCAL_YEAR"), [](const clsGlobalParam& c) { return QVariant(c.ReportYear); }},
        {QStringLiteral("PERIOD_ID"), [](const clsGlobalParam& c) { return QVariant(c.ReportPeriod); }},
    };
}

QVector<EntryKeyColumn> EntryScreenDeclaration::leaRecordKey()
{
    QVector<EntryKeyColumn> key = leaPeriodKey();
    key.append({QStringLiteral("SCHOOL_ID"), [](const clsGlobalParam& c) { return QVariant(c.SchoolId); }});
    return key;
}

// The last function ignores its context, so SCHOOL_ID is 0 even while a school is chosen there.
QVector<EntryKeyColumn> EntryScreenDeclaration::leaOwnKey()
{
    QVector<EntryKeyColumn> key = leaPeriodKey();
    key.append({QStringLiteral("SCHOOL_ID"), [](const clsGlobalParam&) { return QVariant(0); }});
    return key;
}

// Each column is paired with a pointer to a NewRecKeys member, so the value is read from whichever
// NewRecKeys object it is applied to.
QVector<EntryChosenKey> EntryScreenDeclaration::residenceChosenKeys()
{
    return {{QStringLiteral("RES_COUNTY_ID"), &NewRecKeys::countyId},
            {QStringLiteral("RES_SCHOOL_DISTRICT_ID"), &NewRecKeys::districtId}};
}

// The values are matched to EntryButton's fields by position, so the order here must follow the
// struct.
EntryButton barButton(const QString& name, const QString& caption, const QRect& twips, const QString& toolTip,
                      EntryButtonState state)
{
    return {name, caption, twips, toolTip, state};
}

// Offsets are from left, in twips. With left 0 the first two buttons cover 0 to 735, the stretch
// from 735 to 1485 stays free, and Delete ends at 3660. Neighbours overlap by 15 twips: the first
// ends at 375 and the second starts at 360.
QVector<EntryButton> recordMoveButtons(int left, int top)
{
    return {
        barButton(QStringLiteral("cmdMoveFirst"), QStringLiteral("|<"), {left, top, 375, 255}, QStringLiteral("Move First")),
        barButton(QStringLiteral("cmdMovePrevious"), QStringLiteral("<"), {left + 360, top, 375, 255},
                  QStringLiteral("Move Previous")),
        barButton(QStringLiteral("cmdMoveNext"), QStringLiteral(">"), {left + 1485, top, 375, 255},
                  QStringLiteral("Move Next")),
        barButton(QStringLiteral("cmdMoveLast"), QStringLiteral(">|"), {left + 1845, top, 375, 255},
                  QStringLiteral("Move Last")),
        // Adding or deleting waits until the entries of the row shown are saved or cancelled.
        barButton(QStringLiteral("cmdAddNew"), QStringLiteral("Add New"), {left + 2205, top, 735, 255},
                  QStringLiteral("Add New Record"), EntryButtonState::Unchanged),
        barButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), {left + 2925, top, 735, 255},
                  QStringLiteral("Delete Current Record"), EntryButtonState::WithRowUnchanged),
    };
}

EntryMenuItem fileSaveItem(EntryButtonState state)
{
    // The shown flag has to be spelled out because state comes after it in EntryMenuItem.
    return {QStringLiteral("mnuFile_Save"), QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), true, state};
}

EntryMenuItem fileCheckSaveItem(bool shown, EntryButtonState state)
{
    return {QStringLiteral("mnuFile_SaveAndCheck"), QStringLiteral("Chec&k/Save"), QKeySequence(Qt::CTRL | Qt::Key_K),
            shown, state};
}

// The second separator is always mnuSep2. A caller that passes that name for the first one gets
// two items named alike, and menuItem finds only the first of them.
QVector<EntryMenuItem> printCloseItems(const QString& firstSeparator)
{
    return {
        {firstSeparator, QStringLiteral("-"), {}},
        {QStringLiteral("mnuFile_Print"), QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer Set&up"), QKeySequence(Qt::CTRL | Qt::Key_U)},
        {QStringLiteral("mnuSep2"), QStringLiteral("-"), {}},
        {QStringLiteral("mnuFile_Close"), QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
}

EntryMenu fileMenu(const QVector<EntryMenuItem>& items)
{
    return {QStringLiteral("mnuFile"), QStringLiteral("&File"), items};
}

EntryMenu noteMenu()
{
    return {QStringLiteral("mnuNote"),
            QStringLiteral("&Note"),
            {{QStringLiteral("mnuNote_Add"), QStringLiteral("Add &Note"), QKeySequence(Qt::CTRL | Qt::Key_N)}}};
}

EntryMenu helpMenu()
{
    return {QStringLiteral("mnuHelp"),
            QStringLiteral("&Help"),
            {{QStringLiteral("mnuHelp_Help"), QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)}}};
}

// One row of equal buttons that just fits the default panel of 8700 by 432 twips: the last ends at
// 7380 + 1152 = 8532 and the bottom edge is 60 + 312 = 372. A button added to the right needs a
// wider panel.
QVector<EntryButton> EntryScreenDeclaration::standardButtons()
{
    return {
        barButton(QStringLiteral("cmdRecalculate"), QStringLiteral("&Save"), {2460, 60, 1152, 312}),
        barButton(QStringLiteral("cmdEditCheck"), QStringLiteral("Chec&k/Save"), {3720, 60, 1152, 312}),
        barButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), {4920, 60, 1152, 312}),
        barButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), {6120, 60, 1152, 312}),
        barButton(QStringLiteral("cmdClose"), QStringLiteral("Clos&e"), {7380, 60, 1152, 312}),
    };
}

QVector<EntryMenu> EntryScreenDeclaration::standardMenus(bool asciiShown)
{
    // The ASCII items and their separator are in the list even when hidden, so menuItem can find
    // them and a screen can show them later.
    QVector<EntryMenuItem> file{
        fileSaveItem(),
        fileCheckSaveItem(),
        {QStringLiteral("mnuSep0"), QStringLiteral("-"), {}, asciiShown},
        {QStringLiteral("mnuFile_ImportAscii"), QStringLiteral("&Import ASCII"), QKeySequence(Qt::CTRL | Qt::Key_I),
         asciiShown},
        {QStringLiteral("mnuFile_ExportAscii"), QStringLiteral("Expor&t ASCII"), QKeySequence(Qt::CTRL | Qt::Key_T),
         asciiShown},
    };
    file += printCloseItems();
    return {fileMenu(file), noteMenu(), helpMenu()};
}

// The pointer leads into this declaration's own menus, so a change through it takes effect at
// once. Use it before menus or its item lists are replaced, extended or copied: Qt's containers
// share their data between copies, and growth can move the items. With equal names the first in
// menu order is returned.
EntryMenuItem* EntryScreenDeclaration::menuItem(const QString& name)
{
    for (EntryMenu& menu : menus)
        for (EntryMenuItem& item : menu.items)
            if (item.name == name)
                return &item;
    return nullptr;
}

// The Close item is spelled out here because printCloseItems brings the print items with it.
QVector<EntryMenu> EntryScreenDeclaration::saveCloseMenus()
{
    return {
        fileMenu({
            fileSaveItem(),
            {QStringLiteral("mnuSep1"), QStringLiteral("-"), {}},
            {QStringLiteral("mnuFile_Close"), QStringLiteral("Clos&e"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        }),
        helpMenu(),
    };
}

} // namespace tv
