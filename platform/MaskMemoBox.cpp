#include "platform/MaskMemoBox.h"

#include "platform/TextRoom.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace tv {

MaskMemoBox::MaskMemoBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MaskMemoBox::edited);
}

int MaskMemoBox::storedLength(const QString& text)
{
    return int(text.size() + text.count(QLatin1Char('\n')));
}

void MaskMemoBox::setText(const QString& text)
{
    m_codeWrites = true;
    setPlainText(text);
    m_shown = text;
    m_codeWrites = false;
}

void MaskMemoBox::edited()
{
    if (m_codeWrites)
        return;
    const QString now = toPlainText();
    // A keystroke past the limit is refused; a longer text written by code may still be shortened.
    if (m_maxLength > 0 && storedLength(now) > m_maxLength && storedLength(now) > storedLength(m_shown)) {
        const int position = std::max(0, int(textCursor().position() - (now.size() - m_shown.size())));
        m_codeWrites = true;
        setPlainText(m_shown);
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(position, int(m_shown.size())));
        setTextCursor(cursor);
        m_codeWrites = false;
        return;
    }
    m_shown = now;
    emit userEdited();
}

void MaskMemoBox::insertFromMimeData(const QMimeData* source)
{
    if (m_maxLength <= 0 || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString selected = textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const int rest = storedLength(toPlainText()) - storedLength(selected);
    // What still fits; over a longer stored text, no more than the selection it replaces.
    const int room = std::max(m_maxLength - rest, storedLength(selected));
    const FittedText fitted = fitToRoom(text, room, true);
    if (!fitted.kept.isEmpty()) {
        QMimeData cut;
        cut.setText(fitted.kept);
        QPlainTextEdit::insertFromMimeData(&cut);
    }
    if (fitted.cut)
        emit textCut(m_maxLength, fitted.atWord);
}

void MaskMemoBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // As a text box does; after a click, once the click has placed the cursor.
    selectAll();
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    emit gotFocus();
}

} // namespace tv
