#pragma once

#include "shell/RecordsetModel.h"

#include <QList>

class GridView;

// The entry-screen grid's rows (rsForm): the forms that apply to the current LEA with their
// status. The layout addresses columns by position, as the listing fixes their order.
class FormsGridModel : public RecordsetModel {
    Q_OBJECT

public:
    explicit FormsGridModel(QObject* parent = nullptr);

    // Column positions of the listing.
    enum Column {
        SELECTED = 0,
        FORM_DISPLAY_NAME = 1,
        CORRECTED = 2,
        REASON_CODE = 3,
        FORM_TITLE1 = 4,
        FORM_NAME = 5,
        FORM_NO = 6,
        CERTIFICATE_NUMBER = 7,
        PY_CORRECTION_NOTE = 15,
        PY_REASON_CODE = 16,
        PROGRAM_TYPE = 17,
    };

    struct Width {
        int column;
        int twips;  // 0 hides the column
    };
    static QList<Width> layout(bool correctionMode);

    // Binds and lays out: widths, hidden columns and the caption "ENTRY SCREEN NAME".
    void applyLayout(GridView& grid, bool correctionMode);

protected:
    // A reason is shown only beside a correction: a form read as no correction ("No") has none,
    // whatever code its status row keeps.
    bool shownBlank(int row, int column) const override;
};
