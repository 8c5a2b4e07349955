#pragma once

#include "screens/rocp/RocpSchoolPage.h"

// The one page of the small high school ROC/P screen (form 95, table RocpSchool).
class ctlRocpSchool_1 : public RocpSchoolPage {
    Q_OBJECT

public:
    explicit ctlRocpSchool_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
};
