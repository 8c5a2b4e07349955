#pragma once

#include "screens/charter/AttCsRlPages.h"

class QButtonGroup;
class QRadioButton;

namespace tv {
class MaskDateBox;
}

// Page 1 of the charter county-program screen (instance ctlSciCs_11): the cease-operation and
// first-year questions, the start date and the county-program lines, Elementary
// then High School.
class ctlSciCs_1 : public AttCsRlQuestionPage {
    Q_OBJECT

public:
    explicit ctlSciCs_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The framework's word rule by the district type, then the date box by the first-year
    // answer; in Annual the cease answer is locked.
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
    QWidget* Frame1 = nullptr;
    QRadioButton* Opt1 = nullptr;
    QRadioButton* Opt2 = nullptr;
    QRadioButton* OpDayYes = nullptr;
    QRadioButton* OpDayNo = nullptr;

signals:
    void optionYesChosen();
    void optionNoChosen();

protected:
    // A-1 brings the page back to its top, the questions in view.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* makeOption(QWidget* parent, const QString& name, const QRect& twips, QButtonGroup* group);
    void setOption(QRadioButton* button, bool chosen);
    void reactTo(QRadioButton* button);

    QButtonGroup* m_firstYear = nullptr;
    QButtonGroup* m_cease = nullptr;
    bool m_codeWrite = false;
};
