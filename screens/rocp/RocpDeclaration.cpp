/*
 * Turns a RocpScreenShape into the declaration the ROC/P entry screens start from: menus, button
 * bar, window behaviour and the keys taken from the add dialog. The shape decides what differs
 * between screens, such as bar width, button states and the school key. The caller fills in its
 * own table, pages and other settings on the returned value.
 */
#include "screens/rocp/RocpDeclaration.h"

#include "shell/frmNewRec.h"

namespace tv::rocp {

EntryScreenDeclaration rocpDeclaration(const RocpScreenShape& shape)
{
    using State = EntryButtonState;
    EntryScreenDeclaration d;
    QVector<EntryMenuItem> file{
        // The menu's Save serves a row being added; the button saves any time.
        fileSaveItem(shape.menuSave),
        // Shown, but the check, where the screen has one, runs from the button only.
        fileCheckSaveItem(true, State::Never),
    };
    file += printCloseItems(shape.firstSeparator);
    d.menus = {fileMenu(file), noteMenu(), helpMenu()};
    d.barTwips = {shape.barWidth, 495};
    d.panelTwips = {shape.barWidth - 75, 432};
    d.buttons = recordMoveButtons();
    const int checkWidth = shape.wideCheckSave ? 1392 : 1152;
    // Cancel has to start right of Check/Save: 5040 + 1392 = 6432 leaves a gap before 6540, and
    // 5040 + 1152 = 6192 one before 6240. Close follows 1260 further on.
    const int cancelLeft = shape.wideCheckSave ? 6540 : 6240;
    d.buttons += {
        barButton("cmdRecalculate", "&Save", {3780, 60, 1152, 312}),
        barButton("cmdEditCheck", "Chec&k/Save", {5040, 60, checkWidth, 312}, "", shape.checkSaveButton),
        barButton("cmdCancel", "&Cancel", {cancelLeft, 60, 1152, 312}),
        barButton("cmdClose", "Clos&e", {cancelLeft + 1260, 60, 1152, 312}),
    };
    d.fixedSize = true;
    d.multiRow = true;
    d.remindAddNew = true;
    d.rowPicker = EntryRowPicker::MoveButtons;
    d.positionTwips = QRect(720, 87, 795, 285);
    // Pairs a row's key column with the member of the dialog's answer that fills it.
    d.chosenKeys = {{QStringLiteral("ROP"), &NewRecKeys::countyId},
                    {QStringLiteral("ROP_DISTRICT"), &NewRecKeys::districtId}};
    if (shape.choosesSchool)
        d.chosenKeys.append({QStringLiteral("SCHOOL_ID"), &NewRecKeys::schoolId});
    return d;
}

} // namespace tv::rocp
