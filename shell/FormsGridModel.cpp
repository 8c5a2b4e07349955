/*
 * Supplies the form list's column widths and caption to a GridView, and blanks reason codes in
 * rows that are not corrections.
 */
#include "shell/FormsGridModel.h"

#include "core/FormStatus.h"
#include "shell/GridView.h"

FormsGridModel::FormsGridModel(QObject* parent) : RecordsetModel(parent)
{
    setRowNameColumn(FORM_DISPLAY_NAME);
}

QList<FormsGridModel::Width> FormsGridModel::layout(bool correctionMode)
{
    return {
        {FORM_DISPLAY_NAME, 5000},
        {CORRECTED, correctionMode ? 1100 : 0},
        {REASON_CODE, correctionMode ? 2000 : 0},
        {FORM_TITLE1, 0},
        {FORM_NAME, 0},
        {FORM_NO, 0},
        {PY_CORRECTION_NOTE, 0},
        {PY_REASON_CODE, 0},
        {PROGRAM_TYPE, 0},
    };
}

void FormsGridModel::applyLayout(GridView& grid, bool correctionMode)
{
    setCaption(FORM_DISPLAY_NAME, QStringLiteral("ENTRY SCREEN NAME"));
    // Every column goes back to its default first: those the layout does not name, such as
    // SELECTED, stay visible at fitted width, and switching correction mode leaves no earlier
    // width behind.
    for (int c = 0; c < columnCount(); ++c)
        grid.setColumnWidthTwips(c, GridView::kDefaultWidth);
    for (const Width& w : layout(correctionMode))
        grid.setColumnWidthTwips(w.column, w.twips);
}

bool FormsGridModel::shownBlank(int row, int column) const
{
    // Tests the stored CORRECTED value of the same row, not its displayed text.
    return column == REASON_CODE && !tv::isCorrection(recordset().storedValue(row, CORRECTED));
}
