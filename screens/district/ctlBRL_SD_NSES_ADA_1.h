#pragma once

#include "screens/district/SmallSchoolPage.h"

// The page of the necessary small elementary schools screen (form 111): the school's FTE
// certificated teachers and its elementary ADA.
class ctlBRL_SD_NSES_ADA_1 : public SmallSchoolPage {
    Q_OBJECT

public:
    explicit ctlBRL_SD_NSES_ADA_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    double NumberOfTeacher() const { return value(QStringLiteral("NumberOfTeacher")); }
    double ELEM_ADA_GRADEK8() const { return value(QStringLiteral("ELEM_ADA_GRADEK8")); }
};
