/*
 * Ends the program by itself once a chosen window has been painted. armPaintedExit reads the
 * request from the environment and installs one PaintedExit object as an event filter on the whole
 * application. From then on paint events drive it: the logon window's paint either finishes the
 * run or starts openScreen, and an entry screen's paint finishes it. The follow-up work is posted
 * with zero timers so that it runs after the paint, and m_done turns the filter off once the
 * outcome is settled.
 */
#include "app/PaintedExit.h"

#include "shell/EntryScreen.h"
#include "shell/FormsGridModel.h"
#include "shell/GridView.h"
#include "shell/LeaGridModel.h"
#include "shell/MainGrids.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

class PaintedExit : public QObject {
public:
    PaintedExit(QString contact, QString lea, QString form)
        : m_contact(std::move(contact)), m_lea(std::move(lea)), m_form(std::move(form))
    {
    }

protected:
    // Returns false on every path, so each event still reaches its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets get paint events of their own; only a top-level window counts.
        if (!widget || !widget->isWindow())
            return false;
        // A message on the way (the first start after an upgrade names what it changed) is
        // painted, then answered as Return answers it, and the start goes on.
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            // The box may be gone when the timer fires, hence the guarded pointer.
            QPointer<QMessageBox> shown(box);
            QTimer::singleShot(0, this, [shown] {
                if (!shown)
                    return;
                if (QPushButton* button = shown->defaultButton() ? shown->defaultButton()
                                                                 : qobject_cast<QPushButton*>(shown->buttons().value(0)))
                    button->click();
                else
                    shown->done(0);
            });
            return false;
        }
        if (auto* logon = qobject_cast<frmLogon*>(widget)) {
            // No contact means that the logon window is itself the goal.
            if (m_contact.isEmpty()) {
                finishAfterPaint();
            } else if (!m_loggingOn) {
                // Set before the timer is posted: the logon window can be painted again meanwhile
                // and must not start a second logon.
                m_loggingOn = true;
                QPointer<frmLogon> target(logon);
                QTimer::singleShot(0, this, [this, target] {
                    if (target)
                        openScreen(*target);
                });
            }
        } else if (qobject_cast<tv::EntryScreen*>(widget)) {
            finishAfterPaint();
        }
        return false;
    }

private:
    // Runs once the paint has been delivered and the window flushed.
    void finishAfterPaint()
    {
        // Set at once, not in the timer, so that a further paint does not post a second exit.
        m_done = true;
        QTimer::singleShot(0, qApp, [] {
            std::printf("painted\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

    // Sets m_done as well, so a later paint cannot report success after the failure.
    void fail(const char* why)
    {
        m_done = true;
        std::printf("not painted: %s\n", why);
        std::fflush(stdout);
        QCoreApplication::exit(1);
    }

    void openScreen(frmLogon& logon)
    {
        logon.dcmUser()->lineEdit()->setText(m_contact);
        logon.cmdLogon()->click();
        frmMain* main = frmMain::instance();
        MainGrids* grids = main ? MainGrids::of(*main) : nullptr;
        if (!grids)
            return fail("no main window after the logon");
        const int nameColumn = grids->leaModel().column(QStringLiteral("DISTRICT_NAME"));
        int leaRow = -1;
        for (int r = 0; r < grids->leaModel().rowCount() && leaRow < 0; ++r)
            if (grids->leaModel().cellText(r, nameColumn) == m_lea)
                leaRow = r;
        if (leaRow < 0)
            return fail("no such LEA in the list");
        press(grids->leaGrid(), leaRow);
        int formRow = -1;
        for (int r = 0; r < grids->formsModel().rowCount() && formRow < 0; ++r)
            if (grids->formsModel().cellText(r, FormsGridModel::FORM_NAME) == m_form)
                formRow = r;
        if (formRow < 0)
            return fail("no such form in the list");
        // The screen opens modally here; the filter ends the program once it is painted.
        press(grids->formsGrid(), formRow);
        // press has returned, so a modal screen is closed again by now; m_done is still false if
        // no entry screen was painted meanwhile.
        if (!m_done)
            fail("the screen did not open");
    }

    // Enter on a row takes the row selector's path, as a user's press does.
    static void press(GridView& grid, int row)
    {
        grid.setCurrentRow(row);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&grid, &enter);
    }

    QString m_contact;
    QString m_lea;
    QString m_form;
    bool m_loggingOn = false;
    bool m_done = false;
};

} // namespace

void armPaintedExit()
{
    const QString mode = qEnvironmentVariable("TV_EXIT_AFTER_PAINT");
    if (mode.isEmpty())
        return;
    QStringList screen;
    if (mode.startsWith(QLatin1String("screen:"))) {
        // Seven is the length of "screen:". Empty parts are kept, so "screen:A||C" has three and
        // passes, while "screen:A|B" is ignored.
        screen = mode.mid(7).split(QLatin1Char('|'));
        if (screen.size() != 3)
            return;
    } else if (mode != QLatin1String("logon")) {
        return;
    }
    // In logon mode the list is empty and value() gives empty strings, which eventFilter takes as
    // the logon request.
    auto* filter = new PaintedExit(screen.value(0), screen.value(1), screen.value(2));
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}
