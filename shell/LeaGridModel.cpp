/*
 * Supplies the LEA grid's number formats, row names and column widths. layout() joins the common
 * widths, the CORRECTED entry and one of two listing tables into one list, and applyLayout()
 * writes that list to a grid by column name. The widths depend on the user group and the
 * correction mode, so the layout has to be applied again when either changes.
 */
#include "shell/LeaGridModel.h"

#include "shell/GridView.h"

namespace {

// Hidden in every listing; CORRECTED follows the correction mode.
const LeaGridModel::Width kCommon[] = {{"FISCAL_YEAR", 0}, {"LOCATION_COUNTY_ID", 0}, {"LEA_TYPE", 0}};

const LeaGridModel::Width kSelpaListing[] = {
    {"HIGHEST_GRADE", 0}, {"LOWEST_GRADE", 0},    {"SELPA_AU_REGION", 0}, {"SELPA_ID", 2100},
    {"SELPA_COUNTY", 1500}, {"DISTRICT_TYPE", 0}, {"SCHOOL_NAME", 0},     {"SCHOOL_ID", 0},
    {"DISTRICT_NAME", 2500}, {"SELPA_NAME", 2500},
};

const LeaGridModel::Width kStandardListing[] = {
    {"HIGHEST_GRADE", 1700}, {"LOWEST_GRADE", 1500}, {"SELPA_AU_REGION", 0}, {"SELPA_ID", 0},
    {"DISTRICT_TYPE", 1500}, {"SCHOOL_NAME", 1500},  {"SCHOOL_ID", 1200},    {"DISTRICT_NAME", 2500},
};

} // namespace

LeaGridModel::LeaGridModel(QObject* parent) : RecordsetModel(parent)
{
    setNumberFormat(QStringLiteral("COUNTY_ID"), QStringLiteral("00"));
    setNumberFormat(QStringLiteral("SCHOOL_ID"), QStringLiteral("0000000"));
    setNumberFormat(QStringLiteral("SELPA_COUNTY"), QStringLiteral("00"));
}

QString LeaGridModel::rowName(int row) const
{
    // A school's row is the school's (a charter school), a district's the district's, a SELPA's
    // the SELPA's.
    for (const char* name : {"SCHOOL_NAME", "DISTRICT_NAME", "SELPA_NAME"}) {
        // A listing without this column gives a negative index, and the next name is tried. A
        // blank name is passed over the same way, so a row with a blank SCHOOL_NAME answers its
        // DISTRICT_NAME.
        const int c = column(QLatin1String(name));
        if (c >= 0) {
            const QString text = cellText(row, c).trimmed();
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

QList<LeaGridModel::Width> LeaGridModel::layout(int userGroup, bool correctionMode)
{
    QList<Width> widths(std::begin(kCommon), std::end(kCommon));
    widths.append({"CORRECTED", correctionMode ? 1100 : 0});
    if (userGroup == 5)
        widths.append(QList<Width>(std::begin(kSelpaListing), std::end(kSelpaListing)));
    else
        widths.append(QList<Width>(std::begin(kStandardListing), std::end(kStandardListing)));
    return widths;
}

void LeaGridModel::applyLayout(GridView& grid, int userGroup, bool correctionMode) const
{
    // The defaults come first because a layout names only some columns. SELPA_NAME is 2500 in the
    // SELPA listing and absent from the standard one; without this pass it would keep 2500 after a
    // switch.
    for (int c = 0; c < columnCount(); ++c)
        grid.setColumnWidthTwips(c, GridView::kDefaultWidth);
    for (const Width& w : layout(userGroup, correctionMode))
        grid.setColumnWidthTwips(column(QLatin1String(w.column)), w.twips);
}
