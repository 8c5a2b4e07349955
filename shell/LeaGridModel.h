#pragma once

#include "shell/RecordsetModel.h"

#include <QList>

class GridView;

// The LEA grid's rows (rsDist): the LEA listing of the kind shown, with the county code shown as
// "00", the school code as "0000000" and, in the SELPA listing, the administrative unit's county
// as "00". Its layout is a table of widths by column name for the listed kind.
class LeaGridModel : public RecordsetModel {
    Q_OBJECT

public:
    explicit LeaGridModel(QObject* parent = nullptr);

    struct Width {
        const char* column;
        int twips;  // 0 hides the column
    };
    // Widths of the listing of a kind, with the correction column shown in prior-year correction
    // mode. Columns not named keep the grid's default width.
    static QList<Width> layout(int userGroup, bool correctionMode);

    // Applies the layout to a grid showing this model.
    void applyLayout(GridView& grid, int userGroup, bool correctionMode) const;

protected:
    QString rowName(int row) const override;
};
