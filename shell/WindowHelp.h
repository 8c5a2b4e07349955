#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

// F1 in every window of the program. A window that has its own F1 (the main window's and the
// entry screens' Help item) keeps it; in any other window F1 opens the help at the window's topic
// from the table below, found by the window's object name or class. A window without an entry
// takes its owner's topic (a file or message dialog over a run window gets the run window's), and
// a window with neither gets the contents: F1 never does nothing.
namespace tv {

struct WindowHelpTopic {
    const char* window;  // object name or class name of the top-level window
    const char* anchor;  // the topic's anchor in the help file
};

// The declared table.
const std::vector<WindowHelpTopic>& windowHelpTopics();

// Shows the help for the window as F1 there does.
void showWindowHelp(QWidget* window);

// Makes F1 work in every window; the program does it once at start, with its help window.
void installWindowHelpKey();

// While a window opens (made, not yet shown), a question it asks stands over the window it opens
// from: F1 there opens the opening window's topic, as F1 in the window itself will, not its
// owner's or the contents.
class OpeningWindowScope {
public:
    explicit OpeningWindowScope(QWidget& window);
    ~OpeningWindowScope();
    OpeningWindowScope(const OpeningWindowScope&) = delete;
    OpeningWindowScope& operator=(const OpeningWindowScope&) = delete;

private:
    QPointer<QWidget> m_previous;
};

} // namespace tv
