#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The program's help: one secondary window over the pages of the Help folder, opened at a topic,
// with Back, Contents and Find. Every help call of the program (F1, Help > Help) shows it; a
// second call reuses the window and moves it to the new topic.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // Makes the help calls show this window and F1 work in every window; the program does it
    // once at start.
    static void install();
    // Shows the one window at the address (a page of the Help folder and its topic anchor).
    static bool open(const QUrl& url);
    // The window once a help call has made it; null before.
    static HelpWindow* instance();

    QTextBrowser* browser() const { return m_browser; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HelpWindow();
    void showAt(const QUrl& url);
    // Beside the window that asked, narrower or with that window moved over where the desktop
    // has little room, else over the part of the screen away from the box that has the focus.
    void placeBeside(QWidget* asking);
    void showContents();
    void findNext();
    void findFromTop();
    // A window an entry screen has open modally blocks every window but its own: the help
    // window goes with the window that asked for it, and back on its own when that one closes.
    void followModalWindow();
    void modalWindowFinished(QDialog* owner);

    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_contents;
    QLineEdit* m_find;
    QPushButton* m_findNext;
    QLabel* m_findResult;
    bool m_open = false;  // shown and not closed by the user
    bool m_placed = false;
};
