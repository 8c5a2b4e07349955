#pragma once

#include "support/TestSupport.h"

#include <QDialog>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// Steps a user takes on real widgets, shared by the GUI tests that walk through windows.
namespace tvtest {

// Lets queued events run, as the pause between a user's steps would.
void settle();

// Clicks `key` (or types `text`) on `target` and waits until Qt has handed on every release. With
// a screen reader's bus on, Qt keeps a copy of each key until the bus has answered for it, then
// hands the copy to its widget; a copy whose widget is gone by then, or still waiting when the
// program ends, is never freed. Without the bus the releases are handed on at once.
void clickThroughTheBus(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeThroughTheBus(QWidget* target, const QString& text);

// Presses Alt with `key` on `target` as the user does. A button's access key presses it a moment
// later, as the button is seen going down: this waits until no button is held down any more, so
// that the button's click has been handled.
void pressAccessKey(QWidget* target, Qt::Key key);

// Saves a picture of a window as <name>.png in the folder TV_SCREENSHOT_DIR names, for a look
// by eye; nothing without that folder.
void picture(QWidget& window, const QString& name);

// Checks a window as a user reads it, and pictures it as `name`: every shown control lies inside
// its parent, no one-line caption is cut off (labels, buttons, options, grid headers, tabs and
// list items, the lines of a text box as laid out; a push button's caption with the style's margin
// and frame), every tab lies wholly in view, no label's text runs into a control beside it, and no
// two push buttons on one parent overlap.
void expectReadable(QWidget& window, const QString& name);

// Checks that no two texts a window shows stand over each other, wherever their controls sit
// (on one parent or on two): the texts of labels, buttons, options, text boxes and pick lists,
// each where it is drawn and as far as it is in view.
void expectTextsClear(QWidget& window, const QString& name);

// Types into a box as the user does, replacing its contents (a masked box from its start), and
// leaves it with Tab. The box must be enabled.
void typeAndLeave(QLineEdit* box, const QString& text);

// Answers the next modal dialog when it is a `D`: shown, settled, then handled by `answer`,
// whose result ends the dialog; any other dialog is rejected.
template <class D>
void answerNext(ScriptedPrompts& prompts, std::function<int(D&)> answer)
{
    prompts.queueDialog([answer = std::move(answer)](QDialog& dialog) {
        auto* wanted = qobject_cast<D*>(&dialog);
        if (!wanted)
            return int(QDialog::Rejected);
        dialog.show();
        settle();
        return answer(*wanted);
    });
}

// Ends the next modal dialog as a user does: shown by the program's own prompt service, it gets
// the keys, in turn, on whichever of its controls has the focus (Tab moves on, Space presses a
// button, Esc, Enter), or, with `closeBox`, the close of its window that its close box sends. A
// dialog these leave open fails the test and is ended with the result -1.
void endNextDialog(ScriptedPrompts& prompts, const QList<QKeyCombination>& keys, bool closeBox = false);

// Answers the next file dialog with `path`, as the user typing it and pressing Save would.
void answerFileDialog(ScriptedPrompts& prompts, const QString& path);

// Looks at the next print preview: shown at a readable size, pictured as `shot`, closed;
// `shown` is set once it came.
void queuePreview(ScriptedPrompts& prompts, bool& shown, const QString& shot);

// Runs `print` and looks at the print preview it opens; whether one came.
bool previewOf(ScriptedPrompts& prompts, const std::function<void()>& print, const QString& shot);

} // namespace tvtest
