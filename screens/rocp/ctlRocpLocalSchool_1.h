#pragma once

#include "screens/rocp/RocpSchoolPage.h"

// The one page of the local small high school ROC/P screen (table RocpLocalSchool): the
// small high school page at the local form's own positions and hover texts.
class ctlRocpLocalSchool_1 : public RocpSchoolPage {
    Q_OBJECT

public:
    explicit ctlRocpLocalSchool_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
