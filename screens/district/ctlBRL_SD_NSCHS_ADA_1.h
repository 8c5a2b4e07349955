#pragma once

#include "screens/district/SmallSchoolPage.h"

// The page of the new necessary small continuation high schools screen (form 110): the date the
// school was approved, its FTE certificated employees and its continuation
// education ADA.
class ctlBRL_SD_NSCHS_ADA_1 : public SmallSchoolPage {
    Q_OBJECT

public:
    explicit ctlBRL_SD_NSCHS_ADA_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The date box's text as shown, "__/__/____" when nothing is typed.
    QString DaterApproved() const { return fieldText(QStringLiteral("DATERAPPROVED")); }
    double NumberOfTeacher() const { return value(QStringLiteral("NumberOfTeacher")); }
    double HIGH_ADA() const { return value(QStringLiteral("HIGH_ADA")); }
};
