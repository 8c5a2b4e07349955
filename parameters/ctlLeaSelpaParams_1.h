#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The one page of the SELPA parameters screen: rows of one SELPA district, each
// value beside its frozen original, under the district header. No enabling by the LEA: the
// Original Value boxes and the A-5 total are read-only, every other New Value box is open.
class ctlLeaSelpaParams_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlLeaSelpaParams_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The district header, as the host sets it for the row shown.
    void setAuCty(int county);  // "07"
    void setAuCtyName(const QString& name);
    void setDistid(int district);
    void setDistName(const QString& name);
    void setSELPAcodeId(const QString& region);
    QLabel* headerLabel(const QString& name) const;

    // The A-5 New Value box, written as code (no edit mark).
    void setInAllocTotal(double total);

private:
    void setCaption(const QString& label, const QString& text);
};
