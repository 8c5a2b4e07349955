/*
 * Turns the text of a masked box into a month-first date and back. The setters only replace the
 * text and no date is stored, so date() reads the shown characters afresh through typedDate.
 * parseDate tries that strict reading first, then looser forms. Key presses keep one piece of
 * state, the caret position after an automatic step over a slash.
 */
#include "platform/MaskDateBox.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QRegularExpression>

namespace tv {

MaskDateBox::MaskDateBox(QWidget* parent) : MaskTextBox(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    clearDate();
}

bool MaskDateBox::isBlank() const
{
    for (QChar c : displayText()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

QDate MaskDateBox::date() const
{
    return typedDate(displayText());
}

void MaskDateBox::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(QString::fromLatin1(kDisplayFormat)));
    else
        clearDate();
}

bool MaskDateBox::setDateText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("/  /") || text == QLatin1String(kEmptyMask)) {
        clearDate();
        return true;
    }
    const QDate parsed = parseDate(trimmed);
    // Refused text leaves the box's content as it was.
    if (!parsed.isValid())
        return false;
    setDate(parsed);
    return true;
}

void MaskDateBox::clearDate()
{
    setText(QString());
}

QDate MaskDateBox::parseDate(const QString& text)
{
    if (const QDate typed = typedDate(text); typed.isValid())
        return typed;
    static const QRegularExpression monthFirst(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+.*)?$"));
    const auto m = monthFirst.match(text);
    // This shape is settled here: "3/4/1998 10:30" gives 4 March 1998, and "13/1/1998" gives an
    // invalid date without being tried as ISO.
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QString t = text.trimmed();
    QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return iso.date();
    // Cutting to ten characters drops a tail the reading above refused, so a leading "1998-03-04"
    // still counts.
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QDate MaskDateBox::typedDate(const QString& shown)
{
    QString text = shown;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return {};
    // A part's number, -1 where it has fewer digits than it needs or anything but digits.
    const auto part = [&text](int from, int length, int needed) {
        const QString digits = text.mid(from, length).trimmed();
        // Trimming removes blanks only at the edges: a year "199_" is left with three digits and
        // fails here, while "1_98" keeps its gap and fails in the loop.
        if (digits.size() < needed)
            return -1;
        for (QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
        }
        return digits.toInt();
    };
    const int month = part(0, 2, 1);
    const int day = part(3, 2, 1);
    const int year = part(6, 4, 4);
    // A month above 12 or a day its month lacks makes no date: never read as another one.
    if (month < 1 || day < 1 || year < 100)
        return {};
    return QDate(year, month, day);
}

void MaskDateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == QLatin1String("/")) {
        // The month's digits sit at 0 and 1, the day's at 3 and 4, the year's from 6. A caret the
        // box moved past a slash still counts as standing before it.
        int caret = cursorPosition();
        if (caret == m_steppedOverSlashTo)
            --caret;
        m_steppedOverSlashTo = -1;
        if (caret < 3)
            setCursorPosition(3);
        else if (caret < 6)
            setCursorPosition(6);
        event->accept();
        return;
    }
    const int before = cursorPosition();
    MaskTextBox::keyPressEvent(event);
    const int after = cursorPosition();
    // The second digit of month 12 takes the caret from 1 to 3, so 3 is remembered. A "/" then
    // counts as typed at 2 and lands on 3 again; another one goes on to 6.
    m_steppedOverSlashTo = after == before + 2 && (after == 3 || after == 6) ? after : -1;
}

} // namespace tv
