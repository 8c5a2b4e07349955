#include "shell/EntryPage.h"

#include <QButtonGroup>
#include <QRadioButton>

// Option buttons: the groups' answers, read and chosen by the page's rules.

namespace tv {

QRadioButton* EntryPage::addOption(const PageField& field)
{
    Q_ASSERT(field.kind == FieldKind::Option);
    QWidget* control = createControl(field);
    m_addedOptions.append(control);
    setTabOrder(m_lastBeforeExit, control);
    m_lastBeforeExit = control;
    control->show();
    return qobject_cast<QRadioButton*>(control);
}

QRadioButton* EntryPage::option(const QString& name) const
{
    return qobject_cast<QRadioButton*>(control(name));
}

bool EntryPage::isOptionChosen(const QString& name) const
{
    const QRadioButton* button = option(name);
    return button && button->isChecked();
}

void EntryPage::setOptionChosen(const QString& name, bool chosen)
{
    QRadioButton* button = option(name);
    if (!button || button->isChecked() == chosen)
        return;
    m_codeWritesOption = true;
    if (chosen) {
        button->setChecked(true);
    } else {
        // An exclusive group keeps one button on; clearing it needs the group open.
        QButtonGroup* group = button->group();
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    }
    m_codeWritesOption = false;
}

} // namespace tv
