#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace tv {
class EntryScreen;
}

// A seeded walk of random steps over an entry screen, as a user would take them: each step is
// drawn from what the window offers at that moment, and after each one the screen must hold what
// every screen holds (see ScreenWalkTest.cpp). Each walk runs in a child process of the test
// program, so that a crash or a hang is told with its seed and step instead of ending the run.
namespace walk {

// Where a screen is opened: the sample contact that logs on, the period and LEA list chosen in the
// main window's menus, the LEA grid's row pressed and the form's catalogue name in the forms grid;
// and the Tools menu item of the work mode entered first, where it is not certification.
struct Context {
    QString contact;
    QString period;  // menu item, e.g. "mnuPeriod_P2"
    QString list;    // menu item, e.g. "mnuLEA_Charter_Attendance"
    int leaRow = 0;
    int district = 0;
    int school = 0;
    QString form;
    QString mode;    // "mnuReconciliation", "mnuFY0", or empty

    QString text() const;  // one line, as printed and as read back (the mode last, where there is one)
    static Context fromText(const QString& line);
};

// One step, as printed: "<kind>\t<target>\t<value>\t<sub-seed>". The sub-seed draws everything
// random inside the step (the answers to its questions, the steps in the dialogs it opens), so a
// replayed step takes the same turns as long as the same questions come.
struct Step {
    QString kind;    // type, pick, click, tab, key, menu
    QString target;  // "<objectName>#<n>": the n-th control of that name (and class) in the window
    QString value;
    quint32 sub = 0;

    QString text() const;
    static Step fromText(const QString& line);
    // Steps one a line, as a kept case writes them.
    static QList<Step> listFromText(const QString& lines);
};

// What a walk in a child process came to.
struct Outcome {
    enum Kind { Passed, Fault, Crash, Hang, NotOpened } kind = Passed;
    // Hang: told by the child at a question or dialog of the overdue step, or found silent.
    int step = -1;         // the step at which it happened (from 0); -1: before any step
    QString message;       // the fault's text, the signal, or the hang's
    QList<Step> steps;     // the steps taken, up to and including the failing one
    QString log;           // the child's own lines
    Context context;       // the context whose screen opened
    bool opened = false;

    bool failed() const { return kind != Passed; }
    // "fault", "crash", "hang": a shrunk list must come to the same kind (and a fault to the same check).
    QString signature() const;
    QString describe(const Context& context, quint32 seed) const;
};

// How a walk's child runs: the test that runs it (another one walks a screen of its own), a
// step's limit in seconds (0: the usual one), whether a replayed step that cannot be taken is a
// fault (a kept case), and lines of its own for the child's job.
struct Options {
    QString childTest = QStringLiteral("ScreenWalkChild.Walk");
    int stepSeconds = 0;
    bool strict = false;
    QString jobLines;
};

// Runs a walk of `steps` random steps drawn from `seed` in a child process, on the first of the
// contexts whose screen opens (a screen may refuse an LEA it does not apply to).
Outcome runSeed(const QList<Context>& contexts, quint32 seed, int steps, const Options& options = {});
// Several walks, `atOnce` children at a time (a child mostly waits: the main window pauses after
// a screen closes); the outcomes in the walks' order.
struct Walk {
    QList<Context> contexts;
    quint32 seed = 0;
    int steps = 0;
    Options options = {};
};
// A walk that fails is printed with its seed and steps as soon as it ends (unless `tell` is false:
// walks meant to fail).
QList<Outcome> runSeeds(const QList<Walk>& walks, int atOnce, bool tell = true);
// Replays the steps given in a child process (a step its control no longer offers is passed
// over, unless `options` are strict).
Outcome replay(const Context& context, const QList<Step>& steps, const Options& options = {});
// The shortest step list found (by removing steps and replaying) that still comes to the same
// outcome as `found`; `progress` hears of each replay.
QList<Step> shrink(const Context& context, const Outcome& found, const std::function<void(const QString&)>& progress = {});

// A screen as the walks' report names it: its catalogue name in upper case, then " in <mode>"
// where it is walked in another work mode.
QString screenInMode(const Context& context);
// The screens (as screenInMode names them) where a kept road or seed of the comparisons
// (shell_walk_compares) stores a typed figure; that entry fails where one no longer does.
QSet<QString> keptSaves();

// The child's side: set when the test program was started as a walk's child.
bool isChild();
// Runs the walk the child was started for; `openScreen` opens the screen through the main window
// (logged on first where it is not, and with the context's period and list chosen when `fresh`)
// and answers whether the form was listed to open. Answers only when
// the walk passed: a fault ends the process.
void runChild(const std::function<bool(const Context&, bool fresh)>& openScreen);

} // namespace walk
