#pragma once

#include "shell/EntryPage.h"

namespace tv {
class MaskMemoBox;
}

// Page 4 "Programmatic Justification" of form 102 (instance ctlInfantFunding_44): one memo, the
// justification for a redistribution of units (column Justification). Enter starts a new line;
// typing stops at 255 characters (a line break counts as two), while a longer stored text is
// shown and kept whole. The focus never leaves the page at its end.
class ctlInfantFunding_4 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlInfantFunding_4(QWidget* parent = nullptr);

    static tv::PageLayout layout();
    static constexpr int kMaxTyped = 255;

    tv::MaskMemoBox* txtJustification() const;
    QString Justification() const;
    // Written as code: no PropChanged.
    void setJustification(const QString& text);

    void ctlInfantFunding_4_Enable() { setEnabled(true); }
    void ctlInfantFunding_4_Disable() { setEnabled(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
