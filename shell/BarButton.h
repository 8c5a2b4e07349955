#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace tv {

// A button of an entry screen's bar: the bar's small font, its tip shown, and named by that tip
// for a screen reader where its caption is signs or an icon alone ("|<", "\u25BE"). Neither Enter
// nor Esc presses it. It is never narrower than its caption with the style's margin and frame.
QPushButton* makeBarButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent);

// Moves the shown controls of a bar, placed as declared (a button widened to its caption), right
// off any control left of them on the same row, so that no two overlap, and back left where the
// row would run past the end of the bar (their parent); a bar too narrow for them side by side
// takes them in rows and grows to hold them. Hidden controls take no part.
void fitBarRow(const QList<QWidget*>& controls);

} // namespace tv
