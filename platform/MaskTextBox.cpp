#include "platform/MaskTextBox.h"

#include "platform/AccessibleControls.h"
#include "platform/SelectOnFocus.h"
#include "platform/TextRoom.h"

#include <algorithm>

namespace tv {

MaskTextBox::MaskTextBox(QWidget* parent) : QLineEdit(parent)
{
    // A user's edit is told (textEdited) before the change (textChanged), which may then name a
    // text that an edit cut has already replaced: the box's own text is what it shows.
    connect(this, &QLineEdit::textChanged, this, [this] { m_shown = text(); });
    connect(this, &QLineEdit::textEdited, this, &MaskTextBox::edited);
}

void MaskTextBox::edited(const QString& now)
{
    const QString before = m_shown;
    if (m_limit <= 0 || now.size() <= m_limit || now.size() <= before.size()) {
        emit userEdited();
        return;
    }
    // What the edit put in: the text between what it left alone at the start and at the end.
    qsizetype start = 0;
    while (start < now.size() && start < before.size() && now.at(start) == before.at(start))
        ++start;
    qsizetype end = 0;
    while (end < now.size() - start && end < before.size() - start &&
           now.at(now.size() - 1 - end) == before.at(before.size() - 1 - end))
        ++end;
    const QString put = now.mid(start, now.size() - start - end);
    const qsizetype replaced = before.size() - start - end;
    // What still fits; over a longer text written by code, no more than the text it replaces.
    const int room = int(std::max(m_limit - (now.size() - put.size()), replaced));
    const FittedText fitted = fitToRoom(put, room);
    const QString result = now.left(start) + fitted.kept + now.right(end);
    setText(result);
    setCursorPosition(int(start + fitted.kept.size()));
    if (result != before)
        emit userEdited();
    // A keystroke past the limit is only refused; a text of more than one character is told.
    if (put.size() > 1)
        emit textCut(m_limit, fitted.atWord);
}

void MaskTextBox::focusInEvent(QFocusEvent* event)
{
    // The selections of taking the focus are told with the focus (see selectAllOnFocus).
    withoutTellingSelection([&] {
        QLineEdit::focusInEvent(event);
        selectAllOnFocus(*this, *event);
    });
    emit gotFocus();
}

} // namespace tv
