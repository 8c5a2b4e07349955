#pragma once

#include "screens/charter/AttCsRlPages.h"

class QButtonGroup;
class QRadioButton;

namespace tv {
class MaskDateBox;
}

// Page 1 of the charter revenue-limit screen (instance ctlATT_CS_RL_11, tab "Elementary and High
// School"): the cease-operation and first-year questions with the start date, the resident lines
// and the non-resident lines. Which boxes take entry is fixed by the
// table; the boxes' Tags are stored and read by nothing.
class ctlATT_CS_RL_1 : public AttCsRlQuestionPage {
    Q_OBJECT

public:
    explicit ctlATT_CS_RL_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The date box follows the first-year answer; in Annual the cease answer is fixed.
    void SetLEAType(const clsGlobalParam& context) override;

    QString Dater() const override;
    void setDater(const QString& text) override;
    bool OptionYes() const override;
    void setOptionYes(bool chosen) override;
    bool OptionNo() const override;
    void setOptionNo(bool chosen) override;
    bool OptionDayYes() const override;
    void setOptionDayYes(bool chosen) override;
    bool OptionDayNo() const override;
    void setOptionDayNo(bool chosen) override;

    tv::MaskDateBox* dateBox() const;
    QRadioButton* Opt1 = nullptr;
    QRadioButton* Opt2 = nullptr;
    QRadioButton* OpDayYes = nullptr;
    QRadioButton* OpDayNo = nullptr;

signals:
    // The first-year answers (the cease answers are the contract's optionDay...Chosen).
    void optionYesChosen();
    void optionNoChosen();

private:
    QRadioButton* makeOption(const QString& name, const QRect& twips, QButtonGroup* group);
    void setOption(QRadioButton* button, bool chosen);
    void reactTo(QRadioButton* button);

    QButtonGroup* m_firstYear = nullptr;
    QButtonGroup* m_cease = nullptr;
    bool m_codeWrite = false;
};
