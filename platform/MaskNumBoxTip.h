#pragma once

#include <QLabel>
#include <QPointer>

namespace tv {

// The reason a box refused a figure, shown under the box as a tool tip is. A tool tip takes the
// click it lies under, closing itself and nothing more, so the box below it never got the focus
// the user aimed at it and what he typed next went on into the refused box. This tip lets every
// press through: it goes, and the press (with its release) reaches the control it covered.
class MaskNumBoxTip : public QLabel {
public:
    explicit MaskNumBoxTip(QWidget& box);

    // Shows the reason under the box (above it where the screen has no room below).
    void showReason(const QString& reason);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The control under the tip at that point of the screen.
    QWidget* coveredAt(const QPoint& global) const;
    void passOn(QMouseEvent& event);

    QPointer<QWidget> m_box;
    QPointer<QWidget> m_pressed;  // what the press went to: its release follows it
};

} // namespace tv
