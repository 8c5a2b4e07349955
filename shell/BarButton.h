#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace tv {

// A button of an entry screen's bar: the bar's small font, its tip shown, and named by that tip
// for a screen reader where its caption is signs or an icon alone ("|<", "\u25BE"). Neither Enter
// nor Esc presses it.
QPushButton* makeBarButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent);

} // namespace tv
