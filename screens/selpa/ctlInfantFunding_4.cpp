#include "screens/selpa/ctlInfantFunding_4.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const char* const kCaption = "Justification for Redistribution of Units";
constexpr QRect kMemo(120, 720, 8055, 1155);

// The length as the stored text counts it: a line break is two characters.
int storedLength(const QString& text)
{
    return int(text.size() + text.count(QLatin1Char('\n')));
}

} // namespace

tv::PageLayout ctlInfantFunding_4::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlInfantFunding_4");
    l.canvas = QSize(8640, 3840);
    l.rule = tv::LeaRule::None;
    l.fields.append(tv::PageField::heading(QStringLiteral("lblFields(1001)"), QLatin1String(kCaption),
                                           {180, 300, 0, 0})
                        .tip(QLatin1String(kCaption) + QLatin1Char(':')));
    return l;
}

ctlInfantFunding_4::ctlInfantFunding_4(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    m_memo = new QPlainTextEdit(canvas());
    m_memo->setObjectName(QStringLiteral("txtJustification"));
    m_memo->setProperty("Tag", QStringLiteral("Z"));
    m_memo->setGeometry(tv::twips::toPixels(kMemo, this));
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setTabChangesFocus(true);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { memoEdited(); });
    m_memo->installEventFilter(this);
    exitSentinel()->installEventFilter(this);
}

QString ctlInfantFunding_4::Justification() const
{
    return m_memo->toPlainText();
}

void ctlInfantFunding_4::setJustification(const QString& text)
{
    m_loading = true;
    m_memo->setPlainText(text);
    m_shown = text;
    m_loading = false;
}

void ctlInfantFunding_4::memoEdited()
{
    if (m_loading)
        return;
    const QString text = m_memo->toPlainText();
    // A keystroke past the limit is refused; a stored text already longer may still be shortened.
    if (storedLength(text) > kMaxTyped && storedLength(text) > storedLength(m_shown)) {
        m_loading = true;
        const int position = std::max(0, int(m_memo->textCursor().position() - (text.size() - m_shown.size())));
        m_memo->setPlainText(m_shown);
        QTextCursor cursor = m_memo->textCursor();
        cursor.setPosition(std::min(position, int(m_shown.size())));
        m_memo->setTextCursor(cursor);
        m_loading = false;
        return;
    }
    m_shown = text;
    emit PropChanged();
}

bool ctlInfantFunding_4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn) {
        // Tab from the memo comes back to it; the host never moves on from this page.
        m_memo->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == m_memo && event->type() == QEvent::FocusIn) {
        scrollIntoView(m_memo);
        m_memo->selectAll();
    }
    return tv::EntryPage::eventFilter(watched, event);
}
