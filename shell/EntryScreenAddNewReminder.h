#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QWidget;

namespace tv {

// Part of the entry-screen host (EntryScreenDeclaration::remindWhileEmpty): a screen without a
// row says "Click Add New to add a new record" each time it becomes the active window again after
// another window of the program had it (a note, help or printer window), until Add New is pressed.
// Message boxes do not count, nor does a switch to another program.
class AddNewReminder : public QObject {
    Q_OBJECT

public:
    // `empty` tells whether the screen has no row now.
    AddNewReminder(QWidget* screen, std::function<bool()> empty);

    // Add New was pressed: no more reminders, whatever the dialog answered.
    void addNewPressed() { m_done = true; }

    // After the button's own command (Cancel, Delete) has left the screen without a row, say
    // how to begin again; a command that was refused or rolled back leaves rows and says nothing.
    void tellWhenEmptiedBy(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_screen;
    std::function<bool()> m_empty;
    bool m_done = false;
    bool m_awayInProgram = false;  // another window of the program had the focus since
};

} // namespace tv
