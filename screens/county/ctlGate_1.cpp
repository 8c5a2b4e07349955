/*
 * Lays out a single certification check box and exchanges its state as text. The getter and the
 * setter both look the box up by the name that layout() gives it, so that name has to stay the
 * same in all three places.
 */
#include "screens/county/ctlGate_1.h"

#include "platform/BoundCheckBox.h"

using tv::PageField;
using tv::PageLayout;

// The text is built once and lives until the program ends, so the returned reference stays valid.
// The label, its tip and the box's tip all draw on it.
const QString& ctlGate_1::certification()
{
    static const QString text = QStringLiteral(
        "By checking the box at A-1, the submitting LEA hereby certifies that its GATE plan has been approved by the "
        "State Board of Education and it is participating in the GATE program consistent with the approved plan");
    return text;
}

PageLayout ctlGate_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlGate_1");
    l.canvas = QSize(7800, 2220);
    l.rule = tv::LeaRule::None;
    l.fields = {
        PageField::label(QStringLiteral("lblFields"), certification(), {180, 540, 5445, 900}).tip(certification()),
        PageField::lineNumber(QStringLiteral("lblFields1"), QStringLiteral("A-1"), {6585, 540, 600, 300}),
        PageField::check(QStringLiteral("GateParticipation"), {7320, 540, 255, 255}, QString())
            .tip(certification() + QLatin1Char(':')),
    };
    return l;
}

ctlGate_1::ctlGate_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}

// A box that can't be found also reads as "0", the same as a clear one.
QString ctlGate_1::GateParticipation() const
{
    auto* box = qobject_cast<tv::BoundCheckBox*>(field(QStringLiteral("GateParticipation")));
    return box ? QString::number(box->value()) : QStringLiteral("0");
}

void ctlGate_1::setGateParticipation(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are accepted, so " 1 " sets 1, while empty text fails to convert and
    // leaves the box as it was.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    if (auto* box = qobject_cast<tv::BoundCheckBox*>(field(QStringLiteral("GateParticipation"))))
        box->setValue(value);
}
