#pragma once

#include <QApplication>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

// What the parts of the entry-screen host share.
namespace tv::entryScreen {

// Every entry screen opens at 740 x 520 pixels with its frame.
constexpr QSize kWindowSize(740, 520);

// The screen takes no input while a command runs: its own controls are disabled (not the
// window, so that the command's message boxes stay usable) and the pointer is the hourglass.
class BusyScope {
public:
    explicit BusyScope(std::function<void(bool)> set) : m_set(std::move(set)), m_focus(QApplication::focusWidget())
    {
        m_set(true);
    }
    ~BusyScope()
    {
        m_set(false);
        if (m_focus && m_focus->isEnabled() && m_focus->isVisible())
            m_focus->setFocus();
    }

private:
    std::function<void(bool)> m_set;
    QPointer<QWidget> m_focus;
};

} // namespace tv::entryScreen
