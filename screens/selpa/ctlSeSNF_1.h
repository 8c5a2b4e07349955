#pragma once

#include "shell/EntryPage.h"

class QLabel;
struct SnfFacility;

// The one page of the skilled nursing facility placements (table SeSNF): six read-only lines
// naming the facility, which the screen writes from the row or the facility just
// chosen, and the four figures typed for it, bound by their boxes' names. The
// boxes tagged "C" (ADA, special education costs) follow the placement type: open for type 0,
// closed for type 1, left as they are for any other.
class ctlSeSNF_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSeSNF_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    void SetLEAType(const clsGlobalParam& context) override;
    // The placement type SetLEAType switches the "C" boxes by.
    void setPlacementType(int type) { m_type = type; }

    QString SNFName() const;
    QString SNFAddress() const;
    QString SNFCity() const;
    QString SNFState() const;
    QString SNFZipCode() const;
    QString SNFLicense() const;
    // Writes the six facility lines; an empty facility blanks them.
    void showFacility(const SnfFacility& facility);

    QLabel* lblName = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* lblCity = nullptr;
    QLabel* lblState = nullptr;
    QLabel* lblZipCode = nullptr;
    QLabel* lblLicense = nullptr;

private:
    int m_type = 0;
};
