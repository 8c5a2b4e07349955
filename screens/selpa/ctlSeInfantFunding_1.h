#pragma once

#include "shell/EntryPage.h"

// A reduced twin of the infant units page: allocated and operated units of SDC1, SDC2, RSP and
// DIS, and severe and non-severe units of the two special day class rows. No screen places it;
// its end stop raises OnReachEnd for a host to answer.
class ctlSeInfantFunding_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSeInfantFunding_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    // The twelve properties in tab order, and the units page's column of the same meaning.
    static QStringList properties();
    static QString unitsColumn(const QString& property);
};
