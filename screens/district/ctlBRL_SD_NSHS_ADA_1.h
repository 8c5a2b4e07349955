#pragma once

#include "screens/district/SmallSchoolPage.h"

// The page of the necessary small high schools screen (form 112): the school's FTE certificated
// employees and its high school ADA.
class ctlBRL_SD_NSHS_ADA_1 : public SmallSchoolPage {
    Q_OBJECT

public:
    explicit ctlBRL_SD_NSHS_ADA_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    double NumberOfTeacher() const { return value(QStringLiteral("NumberOfTeacher")); }
    double HIGH_ADA_GRADE9TO12() const { return value(QStringLiteral("HIGH_ADA_GRADE9TO12")); }
};
