/*
 * Runs the two yes/no questions and the start date that the charter attendance pages share, and
 * holds the column names of one track. A page puts the rows from questionOptions into its layout,
 * the constructor finds the finished buttons by those names, and a chosen answer comes back
 * through optionChosen to answerChosen, which adjusts the date box and raises the matching signal.
 * applyQuestionRules sets the same enabled states again without raising anything.
 */
#include "screens/charter/AttCsRlPages.h"

#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskDateBox.h"

#include <QRadioButton>

AttCsRlQuestionPage::AttCsRlQuestionPage(const tv::PageLayout& layout, QWidget* parent) : tv::EntryPage(layout, parent)
{
    Opt1 = option(QStringLiteral("Opt1"));
    Opt2 = option(QStringLiteral("Opt2"));
    OpDayYes = option(QStringLiteral("OpDayYes"));
    OpDayNo = option(QStringLiteral("OpDayNo"));
    connect(this, &tv::EntryPage::optionChosen, this, &AttCsRlQuestionPage::answerChosen);
}

QVector<tv::PageField> AttCsRlQuestionPage::questionOptions(const QRect& ceaseYes, const QRect& ceaseNo,
                                                             const QRect& firstYes, const QRect& firstNo, bool bold)
{
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    const QString cease = QStringLiteral("Cease"), firstYear = QStringLiteral("FirstYear");
    // The object names must match those the constructor and answerChosen use. Each pair shares its
    // own last argument, which keeps the two questions apart.
    QVector<tv::PageField> rows{
        tv::PageField::option(QStringLiteral("OpDayYes"), yes, ceaseYes, cease),
        tv::PageField::option(QStringLiteral("OpDayNo"), no, ceaseNo, cease),
        tv::PageField::option(QStringLiteral("Opt1"), yes, firstYes, firstYear),
        tv::PageField::option(QStringLiteral("Opt2"), no, firstNo, firstYear),
    };
    if (bold) {
        for (tv::PageField& row : rows)
            row.boldText();
    }
    return rows;
}

void AttCsRlQuestionPage::answerChosen(const QString& name)
{
    if (name == QLatin1String("Opt1")) {
        EnableControl(dateBox());
        emit optionYesChosen();
    } else if (name == QLatin1String("Opt2")) {
        // The date is emptied before the signal goes out, so a slot connected directly to it
        // already reads an empty date.
        DisableControl(dateBox());
        dateBox()->clearDate();
        emit optionNoChosen();
    } else if (name == QLatin1String("OpDayYes")) {
        emit optionDayYesChosen();
    } else if (name == QLatin1String("OpDayNo")) {
        emit optionDayNoChosen();
    }
}

// Unlike answerChosen, this neither clears the date nor raises a signal, so it can run again on
// the same answers without changing them.
void AttCsRlQuestionPage::applyQuestionRules(const clsGlobalParam& context)
{
    if (OptionYes())
        EnableControl(dateBox());
    else if (OptionNo())
        DisableControl(dateBox());
    const bool annual = context.ReportPeriod == 3;
    for (QRadioButton* answer : {OpDayYes, OpDayNo}) {
        if (answer)
            answer->setEnabled(!annual);
    }
}

tv::MaskDateBox* AttCsRlQuestionPage::dateBox() const
{
    // The layout has to declare a date field named Dater, because the other methods use this box
    // directly.
    return qobject_cast<tv::MaskDateBox*>(field(QStringLiteral("Dater")));
}

QString AttCsRlQuestionPage::Dater() const
{
    return dateBox()->dateText();
}

void AttCsRlQuestionPage::setDater(const QString& text)
{
    // Strips the mask from a copy: "__/__/____" becomes empty and clears the box, while
    // "07/__/____" leaves "07" and goes on to setDateText, where a refusal clears the box as well.
    if (QString(text).remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed().isEmpty())
        dateBox()->clearDate();
    else if (!dateBox()->setDateText(text))
        dateBox()->clearDate();
}

// Yes and No are read separately because both are false while a question is unanswered.
bool AttCsRlQuestionPage::OptionYes() const { return isOptionChosen(QStringLiteral("Opt1")); }
void AttCsRlQuestionPage::setOptionYes(bool chosen) { setOptionChosen(QStringLiteral("Opt1"), chosen); }
bool AttCsRlQuestionPage::OptionNo() const { return isOptionChosen(QStringLiteral("Opt2")); }
void AttCsRlQuestionPage::setOptionNo(bool chosen) { setOptionChosen(QStringLiteral("Opt2"), chosen); }
bool AttCsRlQuestionPage::OptionDayYes() const { return isOptionChosen(QStringLiteral("OpDayYes")); }
void AttCsRlQuestionPage::setOptionDayYes(bool chosen) { setOptionChosen(QStringLiteral("OpDayYes"), chosen); }
bool AttCsRlQuestionPage::OptionDayNo() const { return isOptionChosen(QStringLiteral("OpDayNo")); }
void AttCsRlQuestionPage::setOptionDayNo(bool chosen) { setOptionChosen(QStringLiteral("OpDayNo"), chosen); }

const QStringList& AttCsRlTrackPage::trackMembers()
{
    // Built once, so the returned reference stays valid. A track letter goes in front to form a
    // column: "A" and "KADA" give "AKADA".
    static const QStringList members{
        QStringLiteral("G1to3ADA"),  QStringLiteral("G1to3ClassADA"),  QStringLiteral("G4to6ADA"),
        QStringLiteral("G4to6ClassADA"), QStringLiteral("G7to8ADA"), QStringLiteral("G7to8ClassADA"),
        QStringLiteral("G9to12ADA"), QStringLiteral("G9to12ClassADA"), QStringLiteral("KADA"),
        QStringLiteral("KClassADA"), QStringLiteral("NumberOfSchDayMT")};
    return members;
}
