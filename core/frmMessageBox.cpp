#include "core/frmMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessageBox"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_lblMessage = new QLabel(this);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setMinimumWidth(360);
    layout->addWidget(m_lblMessage);

    struct Choice {
        const char* caption;
        int answer;
    };
    static const Choice choices[4] = {{"&Yes", kYes}, {"&No", kNo}, {"Yes to &All", kYesToAll}, {"N&o to All", kNoToAll}};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(choices[i].caption), this);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        button->setAutoDefault(false);
        const int answer = choices[i].answer;
        connect(button, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            done(answer);
        });
        m_buttons[i] = button;
        row->addWidget(button);
    }
    // Yes overwrites a stored group: Return, as Esc, passes it over.
    m_buttons[1]->setDefault(true);
    layout->addLayout(row);
}

void frmMessageBox::setMessage(const QString& text)
{
    m_lblMessage->setText(text);
}

QString frmMessageBox::message() const
{
    return m_lblMessage->text();
}

QPushButton* frmMessageBox::cmdAction(int index) const
{
    return index >= 0 && index < 4 ? m_buttons[index] : nullptr;
}

void frmMessageBox::reject()
{
    m_answer = kNo;
    done(kNo);
}
