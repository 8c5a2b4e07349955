#include "ScreenWalk.h"
#include "ScreenWalkFresh.h"
#include "ScreenWalkStore.h"
#include "ScreenWalkWire.h"

#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"
#include "support/UserSteps.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace walk {

QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString unescaped(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

void say(const QString& line)
{
    static const bool times = !qEnvironmentVariableIsEmpty("TV_WALK_TIMES");
    static QElapsedTimer clock;
    if (times && !clock.isValid())
        clock.start();
    const QString at = times ? QStringLiteral("%1 ms ").arg(clock.elapsed()) : QString();
    std::fputs((at + "TVWALK " + line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

QString Context::text() const
{
    QStringList fields{contact, period, list, QString::number(leaRow), QString::number(district), QString::number(school), form};
    if (!mode.isEmpty())
        fields << mode;
    return fields.join(QLatin1Char('|'));
}

Context Context::fromText(const QString& line)
{
    const QStringList p = line.trimmed().split(QLatin1Char('|'));
    Context c;
    if (p.size() < 7)
        return c;
    c.contact = p[0];
    c.period = p[1];
    c.list = p[2];
    c.leaRow = p[3].toInt();
    c.district = p[4].toInt();
    c.school = p[5].toInt();
    c.form = p[6];
    c.mode = p.value(7);
    return c;
}

QString screenInMode(const Context& context)
{
    return context.form.toUpper() + (context.mode.isEmpty() ? QString() : QStringLiteral(" in ") + context.mode);
}

QString Step::text() const
{
    return QStringList{kind, escaped(target), escaped(value), QString::number(sub)}.join(QLatin1Char('\t'));
}

Step Step::fromText(const QString& line)
{
    const QStringList p = line.split(QLatin1Char('\t'));
    Step s;
    s.kind = p.value(0).trimmed();
    s.target = unescaped(p.value(1));
    s.value = unescaped(p.value(2));
    s.sub = p.value(3).toUInt();
    return s;
}

QList<Step> Step::listFromText(const QString& lines)
{
    QList<Step> steps;
    for (const QString& line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        steps << fromText(line);
    return steps;
}

QString Outcome::signature() const
{
    switch (kind) {
    case Passed: return QStringLiteral("passed");
    case Crash: return QStringLiteral("crash");
    case Hang: return QStringLiteral("hang");
    case NotOpened: return QStringLiteral("not opened");
    case Fault: return QStringLiteral("fault: ") + message.section(QLatin1Char(':'), 0, 0);
    }
    return {};
}

QString Outcome::describe(const Context& context, quint32 seed) const
{
    QString text;
    QTextStream out(&text);
    out << "the walk of " << context.form << " (" << context.text() << ") with seed " << seed << ": ";
    switch (kind) {
    case Passed: out << "passed"; break;
    case Crash: out << "the program ended (" << message << ") at step " << step + 1; break;
    case Hang: out << "no return to the event loop at step " << step + 1 << " (" << message << ")"; break;
    case NotOpened: out << "the screen did not open: " << message; break;
    case Fault: out << "at step " << step + 1 << ": " << message; break;
    }
    out << "\nsteps:";
    for (int i = 0; i < steps.size(); ++i)
        out << "\n  " << i + 1 << "\t" << steps[i].text();
    return text;
}

// ---------------------------------------------------------------------------------------------
// The child's side.

namespace {

using Rng = std::mt19937;

int draw(Rng& rng, int count)
{
    return count <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, count - 1)(rng));
}

// The controls of a window as a user finds them there, named for a step: "<name>#<n>".
QString targetOf(QWidget* root, QWidget* w)
{
    const QString name = nameOf(w);
    int n = 0;
    for (QWidget* other : root->findChildren<QWidget*>()) {
        if (other == w)
            break;
        if (nameOf(other) == name && other->metaObject() == w->metaObject())
            ++n;
    }
    return name + QLatin1Char('#') + QString::number(n);
}

QWidget* findTarget(QWidget* root, const QString& target)
{
    const QString name = target.section(QLatin1Char('#'), 0, -2);
    const int wanted = target.section(QLatin1Char('#'), -1).toInt();
    QHash<const QMetaObject*, int> seen;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (nameOf(w) != name)
            continue;
        if (seen[w->metaObject()]++ == wanted)
            return w;
    }
    return nullptr;
}

bool offered(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled();
}

bool isTextBox(const QWidget* w)
{
    const auto* box = qobject_cast<const QLineEdit*>(w);
    return box && !box->isReadOnly() && !qobject_cast<const QComboBox*>(box->parentWidget());
}

bool isMemo(const QWidget* w)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return !rich->isReadOnly();
    return false;
}

// A figure or text as users type them: mostly ordinary, sometimes not.
QString figure(Rng& rng)
{
    const int kind = draw(rng, 100);
    if (kind < 45)
        return QString::number(draw(rng, 400));
    if (kind < 60)
        return QStringLiteral("%1.%2").arg(draw(rng, 5000)).arg(draw(rng, 100), 2, 10, QLatin1Char('0'));
    if (kind < 70)
        return QStringLiteral("0");
    if (kind < 78)
        return QStringLiteral("-%1").arg(1 + draw(rng, 200));
    if (kind < 83)
        return QStringLiteral("123456789012345678");
    if (kind < 92)
        return {};
    return QStringLiteral("abc");
}

QString words(Rng& rng)
{
    // What QTest types: plain ASCII.
    static const char* const kWords[] = {"Walk", "note", "Larch", "12", "river", "a", "O'Neil", "100%", "Nguyen-Ortiz"};
    const int kind = draw(rng, 10);
    if (kind == 0)
        return {};
    if (kind == 1)
        return QString(300, QLatin1Char('x'));
    QStringList parts;
    for (int i = 0, n = 1 + draw(rng, 4); i < n; ++i)
        parts << QString::fromUtf8(kWords[draw(rng, int(std::size(kWords)))]);
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Picks a list's item as a user does: the list opened, the item highlighted, Enter.
void pickItem(QComboBox* combo, int index)
{
    combo->setFocus();
    combo->showPopup();
    tvtest::settle();
    QAbstractItemView* view = combo->view();
    if (view && view->isVisible()) {
        view->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        // No list to open: the arrows step to it.
        const Qt::Key key = index < combo->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
        for (int guard = 0; combo->currentIndex() != index && guard < combo->count() + 1; ++guard)
            QTest::keyClick(combo, key);
    }
    tvtest::settle();
}

void clickButton(QAbstractButton* button)
{
    // Option and check boxes take the click on their mark.
    const QPoint at = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)
                          ? QPoint(std::min(8, button->width() / 2), button->height() / 2)
                          : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

namespace {

// The values of a screen as its pages show them, through the binding the screen saves with: the
// shown row with the pages written into it; every bound column of the row, and those of them
// whose box takes input now.
struct Shown {
    QVariantMap values;
    QSet<QString> enabled;
    QSet<QString> unreadable;  // boxes whose text the binding cannot take (the save must refuse them)
};

class Walker;
Walker* gWalker = nullptr;

// Answers every question and dialog of the walk at random, from the step's own draw.
class WalkPrompts : public tv::PromptService {
public:
    tv::PromptButton ask(const tv::PromptRequest& request) override;
    int execDialog(QDialog& dialog) override;
};

class Walker {
public:
    explicit Walker(const std::function<bool(const Context&, bool)>& open) : m_open(open) {}

    void run()
    {
        QFile job(qEnvironmentVariable(kJobVariable));
        if (!job.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("ERROR no job"));
            std::_Exit(4);
        }
        QList<Context> candidates;
        for (const QString& line : QString::fromUtf8(job.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("context ")))
                candidates << Context::fromText(line.mid(8));
            else if (line.startsWith(QLatin1String("seed ")))
                m_rng.seed(line.mid(5).toUInt());
            else if (line.startsWith(QLatin1String("steps ")))
                m_total = line.mid(6).toInt();
            else if (line.startsWith(QLatin1String("step ")))
                m_replay << Step::fromText(line.mid(5));
            else if (line.startsWith(QLatin1String("limit ")))
                m_limitSeconds = line.mid(6).toInt();
            else if (line == QLatin1String("strict"))
                m_strict = true;
        }
        if (!m_replay.isEmpty())
            m_total = int(m_replay.size());

        std::unique_ptr<tv::PromptService> previous = tv::PromptService::install(std::make_unique<WalkPrompts>());
        gWalker = this;
        // The first of the contexts whose screen opens (the others refuse it for their LEA).
        bool found = false;
        for (const Context& c : candidates) {
            m_opened = false;
            m_lastMessage.clear();
            m_context = c;
            if (!m_open(c, true)) {
                say(QStringLiteral("NOTLISTED ") + c.text());
                continue;
            }
            if (m_opened) {
                found = true;
                break;
            }
            say(QStringLiteral("REFUSED %1 %2").arg(c.text(), escaped(m_lastMessage)));
            // A screen the program does not have is told so for every LEA alike.
            if (m_lastMessage.contains(QLatin1String("is not available")) || m_lastMessage.contains(QLatin1String("is not part of this program")))
                break;
        }
        if (!found) {
            say(QStringLiteral("NOTOPENED"));
            std::_Exit(5);
        }
        while (m_index < m_total) {
            const int before = m_index;
            m_opened = false;
            if (!m_open(m_context, false) || !m_opened) {
                say(QStringLiteral("FAULT %1 %2").arg(m_index).arg(QStringLiteral("the screen did not open again")));
                std::_Exit(3);
            }
            // A screen that closes at once leaves nothing to walk.
            if (m_index == before)
                ++m_index;
        }
        gWalker = nullptr;
        tv::PromptService::install(std::move(previous));
        say(QStringLiteral("DONE"));
    }

    // The screen the walk is on, shown modally by the prompt service.
    int walkScreen(tv::EntryScreen& screen)
    {
        if (!m_opened)
            say(QStringLiteral("OPENED ") + m_context.text());
        m_opened = true;
        m_screen = &screen;
        screen.show();
        tvtest::settle();
        m_store.forget();
        m_lastStored = m_store.snapshot(screen);
        m_shownPages = {shownPage(screen)};
        while (m_index < m_total && screen.isVisible()) {
            Step step = m_replay.isEmpty() ? choose(screen) : m_replay[m_index];
            if (step.kind.isEmpty())
                break;
            say(QStringLiteral("STEP %1 %2").arg(m_index).arg(step.text()));
            m_stepClock.start();
            m_sub.seed(step.sub);
            m_askedInStep.clear();
            m_savedByQuestion = false;
            m_keyOn.clear();
            // What the page shows before the step is all that explains a figure the step stores.
            m_store.seePage(screen);
            const Before before = look(screen);
            const bool done = perform(screen, step);
            tvtest::settle();
            // The step's own time, whatever it asked or showed on the way.
            overdue(QStringLiteral("the end of the step"));
            bool read = false;
            const StoreWatch::Snapshot after = m_store.snapshotSince(screen, m_lastStored, &read);
            // A save by any command (a bar's, the menu's), or the save question's Yes (at the
            // close, at a row move), whether it wrote or not; a delete; any other step saves nothing.
            const Step pressed = m_keyOn.isEmpty() ? step : Step{QStringLiteral("click"), m_keyOn, {}, step.sub};
            const StepKind kind = isDelete(pressed) ? StepKind::Delete
                                  : isSave(pressed) || m_savedByQuestion ? StepKind::Save
                                                                         : StepKind::Other;
            if (read) {
                QStringList checked;
                if (const QString unseen = m_store.unexplained(screen, before.stored, after, kind, pressed.target, &checked); !unseen.isEmpty())
                    fault(QStringLiteral("a figure changed unseen: after %1 %2: %3").arg(step.kind, step.target, unseen));
                if (!checked.isEmpty())
                    say(QStringLiteral("WROTE ") + checked.join(QStringLiteral(", ")));
                if (const QStringList declared = m_store.takeDeclaredSeen(); !declared.isEmpty())
                    say(QStringLiteral("DECLARED ") + declared.join(QStringLiteral(", ")));
            }
            // A save that went through (the page left clean, or closed): every figure typed and
            // taken is stored as the page showed it, and no box refused its figure unsaid.
            const bool saving = kind == StepKind::Save && (!screen.isVisible() || !screen.bChanged) &&
                                (m_savedByQuestion || read || before.changed);
            if (saving) {
                if (const QString lost = m_store.unstored(screen, after); !lost.isEmpty())
                    fault(QStringLiteral("a typed figure was not stored as typed: after %1 %2: %3").arg(step.kind, step.target, lost));
                if (const QString refused = m_store.refusedUntold(); !refused.isEmpty() && (read || before.changed))
                    fault(QStringLiteral("a save went through over a figure its box refused, without a word: after %1 %2: %3")
                              .arg(step.kind, step.target, refused));
            }
            // A save refused by a message puts the focus on what it asks about (form 41's
            // "Days of Operation must be reported", "Please select a track"): the next step is
            // likely to answer it.
            m_refusedAt = kind == StepKind::Save && !read && !m_askedInStep.isEmpty() && screen.isVisible() ? screen.focusWidget() : nullptr;
            m_lastStored = after;
            if (screen.isVisible())
                m_shownPages.insert(shownPage(screen));
            if (done && screen.isVisible()) {
                check(screen, step, before);
                // A fresh opening looked at after the step is no step's.
                m_lastStored = m_store.snapshotSince(screen, m_lastStored, &read);
            }
            m_stepClock.invalidate();
            ++m_index;
        }
        m_screen = nullptr;
        if (m_index >= m_total) {
            // Walked to its end: nothing after it is the walk's (the main window's pause, the teardown).
            say(QStringLiteral("DONE"));
            std::_Exit(0);
        }
        if (screen.isVisible()) {
            // The walk has ended on an open screen: it is closed with no save.
            m_ending = true;
            screen.done(QDialog::Rejected);
        }
        return screen.result();
    }

    tv::PromptButton answer(const tv::PromptRequest& request)
    {
        overdue(request.text);
        if (m_ending || m_freshing)
            return request.buttons.contains(tv::PromptButton::No) ? tv::PromptButton::No : request.buttons.value(0, tv::PromptButton::Ok);
        const tv::PromptButton b = request.buttons.isEmpty() ? tv::PromptButton::Ok
                                                             : request.buttons[draw(m_sub, int(request.buttons.size()))];
        m_lastMessage = request.text;
        m_store.asked(request.text);
        if (request.text == QLatin1String("Do you want to save the data?") && b == tv::PromptButton::Yes)
            m_savedByQuestion = true;
        say(QStringLiteral("ASKED %1 -> %2").arg(escaped(request.text)).arg(int(b)));
        // However it is answered, a question that keeps coming back within one step is a hang.
        if (++m_askedInStep[request.text] > kAskedTimes)
            hang(QStringLiteral("step %1 asked \"%2\" %3 times").arg(m_index + 1).arg(request.text.simplified().left(200)).arg(kAskedTimes + 1));
        // The program's report of an error it caught: no step of a user's on the sample should end in one.
        if (request.text.startsWith(QLatin1String("Error No:")))
            fault(QStringLiteral("an error was reported: ") + request.text.simplified().left(300));
        return b;
    }

    int dialog(QDialog& dialog)
    {
        if (auto* screen = qobject_cast<tv::EntryScreen*>(&dialog); screen && !m_screen)
            return walkScreen(*screen);
        if (auto* screen = qobject_cast<tv::EntryScreen*>(&dialog); screen && m_freshOf && !m_freshing)
            return compareFresh(*screen);
        overdue(dialog.windowTitle());
        say(QStringLiteral("DIALOG %1 %2").arg(QString::fromLatin1(dialog.metaObject()->className()), escaped(dialog.windowTitle())));
        dialog.show();
        tvtest::settle();
        if (m_ending || m_freshing || qobject_cast<QFileDialog*>(&dialog) || qobject_cast<QPrintPreviewDialog*>(&dialog) ||
            qobject_cast<tv::EntryScreen*>(&dialog)) {
            // A preview is looked at and closed; no file is chosen; a screen opened from the screen is closed again.
            dialog.reject();
            tvtest::settle();
            return dialog.result();
        }
        // A few entries in the dialog, then one of its buttons (or its close).
        for (int i = 0, n = draw(m_sub, 4); i < n && dialog.isVisible(); ++i) {
            QList<QWidget*> inputs;
            for (QWidget* w : dialog.findChildren<QWidget*>())
                if (offered(w) && (isTextBox(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)))
                    inputs << w;
            if (inputs.isEmpty())
                break;
            QWidget* w = inputs[draw(m_sub, int(inputs.size()))];
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0)
                pickItem(combo, draw(m_sub, combo->count()));
            else if (auto* box = qobject_cast<QLineEdit*>(w))
                tvtest::retype(box, qobject_cast<tv::MaskNumBox*>(box) ? figure(m_sub) : words(m_sub));
            else if (auto* check = qobject_cast<QCheckBox*>(w))
                clickButton(check);
            tvtest::settle();
        }
        if (dialog.isVisible()) {
            QList<QPushButton*> buttons;
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (offered(b))
                    buttons << b;
            if (!buttons.isEmpty() && draw(m_sub, 4) != 0) {
                QPushButton* b = buttons[draw(m_sub, int(buttons.size()))];
                say(QStringLiteral("DIALOG-CLICK %1").arg(nameOf(b)));
                clickButton(b);
                tvtest::settle();
            }
        }
        if (dialog.isVisible()) {
            dialog.reject();
            tvtest::settle();
        }
        return dialog.result();
    }

private:
    struct Before {
        Shown shown;
        StoreWatch::Snapshot stored;
        bool changed = false;
        QVariantMap storedRow;
        qint64 writes = 0;
    };

    // ---- choosing a step from what the window offers now

    Step choose(tv::EntryScreen& screen)
    {
        // A kind of step first, then one of its controls: a page of forty boxes is not forty times
        // as likely to be typed in as its two options are to be clicked.
        QMap<QString, QList<Step>> kinds;
        const auto add = [&](const QString& category, const QString& kind, QWidget* w, const QString& value = {}) {
            kinds[category].append(Step{kind, w ? targetOf(&screen, w) : QString(), value, 0});
        };
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            if (!offered(w))
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (qobject_cast<QTabBar*>(b->parentWidget()))
                    continue;  // the strip's scroll arrows
                const QString name = b->objectName();
                if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
                    add(QStringLiteral("option"), QStringLiteral("click"), b);
                else if (name == QLatin1String("cmdClose"))
                    add(QStringLiteral("close"), QStringLiteral("click"), b);
                else if (screen.bChanged && isSave(Step{QStringLiteral("click"), targetOf(&screen, b), {}, 0}))
                    add(QStringLiteral("save"), QStringLiteral("click"), b);
                else if (screen.button(name) == b)
                    add(QStringLiteral("command"), QStringLiteral("click"), b);
                else
                    add(QStringLiteral("button"), QStringLiteral("click"), b);
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                if (combo->count() > 0)
                    add(QStringLiteral("pick"), QStringLiteral("pick"), combo);
            } else if (isTextBox(w) || isMemo(w)) {
                add(QStringLiteral("type"), QStringLiteral("type"), w);
            }
        }
        if (QTabBar* bar = screen.tabStrip() ? screen.tabStrip()->tabCtl() : nullptr; bar && offered(bar) && bar->count() > 1)
            add(QStringLiteral("tab"), QStringLiteral("tab"), nullptr);
        for (const char* key : {"Tab", "Tab", "Tab", "Backtab", "Enter", "Esc"})
            add(QStringLiteral("key"), QStringLiteral("key"), nullptr, QLatin1String(key));
        // What a refused save's message put the focus on, answered as a user answers the message:
        // the box typed in, one of the options beside the one focused ("Please select a track"
        // asks for single or multi track alike), the check box clicked, the list picked from.
        if (QWidget* asked = m_refusedAt.data(); asked && asked->window() == &screen && offered(asked)) {
            if (isTextBox(asked)) {
                add(QStringLiteral("answer"), QStringLiteral("type"), asked);
            } else if (qobject_cast<QRadioButton*>(asked)) {
                for (QRadioButton* option : asked->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    if (offered(option))
                        add(QStringLiteral("answer"), QStringLiteral("click"), option);
            } else if (qobject_cast<QCheckBox*>(asked)) {
                add(QStringLiteral("answer"), QStringLiteral("click"), asked);
            } else if (auto* combo = qobject_cast<QComboBox*>(asked); combo && combo->count() > 0) {
                add(QStringLiteral("answer"), QStringLiteral("pick"), asked);
            }
        }
        for (QAction* a : {screen.mnuFile_Save, screen.mnuFile_SaveAndCheck, screen.mnuFile_Print, screen.mnuNote_Add})
            if (a && a->isVisible() && a->isEnabled()) {
                const Step item{QStringLiteral("menu"), a->objectName(), {}, 0};
                kinds[screen.bChanged && isSave(item) ? QStringLiteral("save") : QStringLiteral("menu")].append(item);
            }

        static const QList<QPair<QString, double>> kWeights{
            {QStringLiteral("type"), 30},   {QStringLiteral("option"), 14}, {QStringLiteral("command"), 16},
            {QStringLiteral("button"), 4},  {QStringLiteral("pick"), 10},   {QStringLiteral("tab"), 8},
            {QStringLiteral("key"), 8},     {QStringLiteral("menu"), 4},    {QStringLiteral("close"), 1},
            // A page with a changed figure is saved often: every save command of the window, the
            // second bar's and the menu's alike, so that a walk's saves follow its typing.
            {QStringLiteral("save"), 14},
            // What a refused save's message asked about, as a user answers the message: most walks
            // go on so, or a save refused for a missing figure is seldom followed by one that
            // stores it.
            {QStringLiteral("answer"), 150}};
        // Once the message is answered the page is saved again more often than not, before another
        // step undoes the answer.
        const bool resave = std::exchange(m_answered, false);
        const auto weightOf = [&](const QString& category, double weight) {
            return resave && category == QLatin1String("save") ? 300.0 : weight;
        };
        // A walk's last step saves a page it leaves changed, where a save is offered: every walk
        // that typed a figure ends in a save of it.
        if (m_index + 1 == m_total && kinds.contains(QStringLiteral("save")))
            for (auto it = kinds.begin(); it != kinds.end();)
                it = it.key() == QLatin1String("save") ? std::next(it) : kinds.erase(it);
        double total = 0;
        for (const auto& [category, weight] : kWeights)
            if (kinds.contains(category))
                total += weightOf(category, weight);
        double at = std::uniform_real_distribution<double>(0, total)(m_rng);
        QString category = QStringLiteral("key");
        for (const auto& [c, weight] : kWeights) {
            if (!kinds.contains(c))
                continue;
            category = c;
            if ((at -= weightOf(c, weight)) <= 0)
                break;
        }
        const QList<Step>& choices = kinds[category];
        Step chosen = choices[draw(m_rng, int(choices.size()))];
        chosen.sub = quint32(m_rng());
        // What is typed or picked is drawn now, so that the printed step says it.
        Rng values(chosen.sub ^ 0x9e3779b9u);
        m_answered = category == QLatin1String("answer");
        if (chosen.kind == QLatin1String("type")) {
            QWidget* w = findTarget(&screen, chosen.target);
            // A figure the message asks for is given: above 0, as a count of days or pupils is.
            chosen.value = !qobject_cast<tv::MaskNumBox*>(w) ? words(values)
                           : m_answered                     ? QString::number(1 + draw(values, 399))
                                                            : figure(values);
        } else if (chosen.kind == QLatin1String("pick")) {
            auto* combo = qobject_cast<QComboBox*>(findTarget(&screen, chosen.target));
            chosen.value = combo->itemText(draw(values, combo->count()));
        } else if (chosen.kind == QLatin1String("tab")) {
            QTabBar* bar = screen.tabStrip()->tabCtl();
            chosen.value = bar->tabText(draw(values, bar->count()));
        }
        return chosen;
    }

    // ---- taking it; false when the window no longer offers it (a replay with steps left out)

    bool perform(tv::EntryScreen& screen, const Step& step)
    {
        const QString kind = step.kind;
        if (kind == QLatin1String("key")) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != &screen)
                focus = &screen;
            // Enter on a command presses it: the step is that command's.
            m_keyOn = step.value == QLatin1String("Enter") && qobject_cast<QPushButton*>(focus) ? targetOf(&screen, focus) : QString();
            const Qt::Key key = step.value == QLatin1String("Tab")       ? Qt::Key_Tab
                                : step.value == QLatin1String("Backtab") ? Qt::Key_Backtab
                                : step.value == QLatin1String("Enter")   ? Qt::Key_Return
                                                                         : Qt::Key_Escape;
            QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            return true;
        }
        if (kind == QLatin1String("menu")) {
            QAction* a = screen.menuItem(step.target);
            if (!a || !a->isEnabled() || !a->isVisible())
                return skipped();
            a->trigger();
            return true;
        }
        if (kind == QLatin1String("tab")) {
            QTabBar* bar = screen.tabStrip() ? screen.tabStrip()->tabCtl() : nullptr;
            if (!bar || !offered(bar))
                return skipped();
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == step.value && bar->isTabEnabled(i)) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    return true;
                }
            }
            return skipped();
        }
        QWidget* w = findTarget(&screen, step.target);
        if (!offered(w))
            return skipped();
        if (kind == QLatin1String("click")) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (!b)
                return skipped();
            if (qobject_cast<QCheckBox*>(b))
                touch(b);
            clickButton(b);
            if (qobject_cast<QCheckBox*>(b))
                took(b);
            return true;
        }
        if (kind == QLatin1String("pick")) {
            auto* combo = qobject_cast<QComboBox*>(w);
            const int index = combo ? combo->findText(step.value) : -1;
            if (index < 0)
                return skipped();
            touch(combo);
            pickItem(combo, index);
            return true;
        }
        if (kind == QLatin1String("type")) {
            touch(w);
            if (auto* box = qobject_cast<QLineEdit*>(w); box && isTextBox(box)) {
                tvtest::retype(box, step.value);
                took(box);
                return true;
            }
            if (isMemo(w)) {
                w->setFocus();
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Delete);
                QTest::keyClicks(w, step.value);
                return true;
            }
            return skipped();
        }
        return skipped();
    }

    bool skipped()
    {
        // A kept case is its steps: one that cannot be taken no longer walks the road it kept.
        if (m_strict && !m_replay.isEmpty())
            fault(QStringLiteral("a step cannot be taken: step %1 (%2) finds no control that offers it")
                      .arg(m_index + 1)
                      .arg(m_replay.value(m_index).text()));
        say(QStringLiteral("SKIPPED"));
        return false;
    }

    void touch(QWidget* w)
    {
        if (m_screen)
            m_store.typed(*m_screen, w);
    }
    void took(QWidget* w)
    {
        tvtest::settle();
        if (m_screen && w)
            m_store.took(*m_screen, w);
    }

    // ---- what must hold after each step

    static bool isSave(const Step& s)
    {
        // Every bar's Save and Check/Save (cmdRecalculate2 on a second bar; a body's own cmdSave,
        // cmdCheck, cmdSave2 and cmdCheckSave3), and the menu's.
        return (s.kind == QLatin1String("click") &&
                (s.target.startsWith(QLatin1String("cmdRecalculate")) || s.target.startsWith(QLatin1String("cmdEditCheck")) ||
                 s.target.startsWith(QLatin1String("cmdSave")) || s.target.startsWith(QLatin1String("cmdCheck")))) ||
               (s.kind == QLatin1String("menu") &&
                (s.target == QLatin1String("mnuFile_Save") || s.target == QLatin1String("mnuFile_SaveAndCheck")));
    }
    // Every bar's Delete: the host's, and the second and third bars' (forms 24 and 102).
    static bool isDelete(const Step& s)
    {
        static const QRegularExpression deleteButton(QStringLiteral("^cmdDelete[0-9]*#"));
        return s.kind == QLatin1String("click") && deleteButton.match(s.target).hasMatch();
    }
    static bool isCancel(const Step& s)
    {
        return s.kind == QLatin1String("click") && s.target.startsWith(QLatin1String("cmdCancel#"));
    }

    Shown shown(tv::EntryScreen& screen)
    {
        Shown s;
        if (screen.rows().eof() || screen.rows().bof())
            return s;  // no row shown
        // A column that boxes on two pages show is a screen's own second row set on one of them
        // (its own fill, not the host's): it is not read as the shown row.
        QMap<QString, int> pagesOf;
        for (tv::EntryPage* page : screen.pages()) {
            QSet<QString> here;
            if (page)
                for (QWidget* control : tv::boundControls(page->Controls()))
                    here.insert(tv::boundColumn(control).toUpper());
            for (const QString& c : here)
                ++pagesOf[c];
        }
        for (tv::EntryPage* page : screen.pages()) {
            if (!page)
                continue;
            const QList<QWidget*> controls = tv::boundControls(page->Controls());
            for (QWidget* control : controls) {
                const QString column = tv::boundColumn(control);
                if (!screen.rows().hasField(column) || tv::pairSide(control) == tv::PairSide::Original ||
                    pagesOf.value(column.toUpper()) > 1)
                    continue;
                tv::Recordset copy = screen.rows();
                try {
                    tv::SetValuesInRs(copy, QList<QWidget*>{control});
                    s.values.insert(column.toUpper(), copy.value(column));
                } catch (const tv::BindingError&) {
                    s.unreadable.insert(column.toUpper());
                }
                if (control->isEnabled())
                    s.enabled.insert(column.toUpper());
            }
        }
        return s;
    }

    // The stored row of the declared table that the screen shows, by its key and chosen keys.
    std::optional<QVariantMap> storedShownRow(tv::EntryScreen& screen, const StoreWatch::Snapshot& stored)
    {
        const tv::Recordset& rows = screen.rows();
        if (rows.eof() || rows.bof())
            return std::nullopt;
        const QString table = tv::sharedConnection().canonicalTable(screen.declaration().table);
        QStringList chosen;
        for (const tv::EntryChosenKey& k : screen.declaration().chosenKeys)
            chosen << k.column.toUpper();
        // The stored rows are read by the LEA's columns: a key column of a kind is matched here.
        for (const tv::EntryKeyColumn& k : screen.declaration().key)
            if (!isLeaColumn(k.column))
                chosen << k.column.toUpper();
        if (screen.declaration().multiRow && chosen.isEmpty())
            return std::nullopt;  // rows told apart by no key the walk can read
        std::optional<QVariantMap> found;
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            if (it.key().section(QLatin1Char('|'), 0, 0) != table || !m_store.ofWalkedLea(screen, it.value()))
                continue;
            bool match = true;
            for (const QString& c : chosen)
                match = match && rows.hasField(c) && keyText(it.value().value(c)) == keyText(rows.value(c));
            if (!match)
                continue;
            if (found)
                return std::nullopt;  // more than one: none is told for sure
            found = it.value();
        }
        return found;
    }

    Before look(tv::EntryScreen& screen)
    {
        Before b;
        b.shown = shown(screen);
        b.changed = screen.bChanged;
        b.writes = rowsWritten();
        b.stored = m_lastStored;
        if (auto row = storedShownRow(screen, b.stored))
            b.storedRow = *row;
        return b;
    }

    // Every row this process has written to the database so far.
    static qint64 rowsWritten()
    {
        return tv::sharedConnection().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    }

    void fault(const QString& text)
    {
        say(QStringLiteral("FAULT %1 %2").arg(m_index).arg(escaped(text)));
        std::_Exit(3);
    }

    // The page and the stored row agree on every bound column the table holds (only `columns`
    // when given).
    void expectShowsStored(const Shown& page, const QVariantMap& row, const QString& after,
                           const QSet<QString>& only = {})
    {
        for (auto it = page.values.begin(); it != page.values.end(); ++it) {
            if (!row.contains(it.key()) || (!only.isEmpty() && !only.contains(it.key())))
                continue;
            if (!sameValue(it.value(), row.value(it.key())))
                fault(QStringLiteral("%1: the page shows %2 = %3, the stored row holds %4").arg(after, it.key(), valueText(it.value()),
                                                                                             valueText(row.value(it.key()))));
        }
        for (const QString& c : page.unreadable)
            if (row.contains(c) && (only.isEmpty() || only.contains(c)))
                fault(QStringLiteral("%1: the box of %2 shows a figure it cannot hold, over a stored %3").arg(after, c, valueText(row.value(c))));
    }

    void check(tv::EntryScreen& screen, const Step& step, const Before& before)
    {
        if (isSave(step)) {
            const bool saved = !screen.bChanged;
            if (!saved) {
                expectWayOn(screen);
                return;
            }
            // A save from a clean screen that wrote nothing (refused, or an edit check alone)
            // leaves the store as it was, and the page as the user left it: a mode click alone
            // is no edit, so the page may show a choice the store never had.
            if (!before.changed && rowsWritten() == before.writes) {
                say(QStringLiteral("UNWRITTEN after Save"));
                return;
            }
            const std::optional<QVariantMap> row = storedShownRow(screen, m_lastStored);
            if (row) {
                // What the page showed before the save is what the row holds now, box by box that took
                // input (a clean page's too), and what the page shows now is the row.
                expectShowsStored(before.shown, *row, QStringLiteral("after Save (as shown before it)"), before.shown.enabled);
                expectShowsStored(shown(screen), *row, QStringLiteral("after Save"));
            }
            m_store.forget();
            freshCheck(screen, QStringLiteral("Save"));
        } else if (isCancel(step)) {
            if (const std::optional<QVariantMap> row = storedShownRow(screen, m_lastStored); row && !screen.bChanged)
                expectShowsStored(shown(screen), *row, QStringLiteral("after Cancel"));
            if (!screen.bChanged) {
                m_store.forget();
                freshCheck(screen, QStringLiteral("Cancel"));
            }
        } else if (isDelete(step)) {
            m_store.forget();
        }
    }

    // A refused save leaves the user a control to go on with on the page shown.
    void expectWayOn(tv::EntryScreen& screen)
    {
        const QList<tv::EntryPage*> pages = screen.pages();
        for (int i = 0; i < pages.size(); ++i) {
            if (!pages[i] || !pages[i]->isVisible())
                continue;
            for (QWidget* w : pages[i]->findChildren<QWidget*>()) {
                if (!w->isEnabled() || w->isHidden())
                    continue;
                if (isTextBox(w) || isMemo(w) || qobject_cast<QCheckBox*>(w))
                    return;
                if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0)
                    return;
                if (auto* option = qobject_cast<QRadioButton*>(w); option && !option->isChecked())
                    return;
            }
        }
        if (pages.isEmpty())
            return;  // a screen with a body of its own: not read here
        fault(QStringLiteral("a dead end: a refused save (\"%1\") leaves no enabled control on the page shown").arg(m_lastMessage.left(120)));
    }

    // After a Save or Cancel that left the screen clean: a fresh copy of the screen, opened on the
    // same context and turned to the same row, page and track, shows what the walked page shows.
    void freshCheck(tv::EntryScreen& screen, const QString& after)
    {
        if (screen.GParam.formname.isEmpty() || !tv::hasEntryScreen(screen.GParam.formname))
            return;
        m_freshOf = &screen;
        m_freshAfter = after;
        m_walkedView = pageView(screen, m_shownPages);
        clsGlobalParam context = screen.GParam;
        tv::openEntryScreen(screen.GParam.formname, context, nullptr);
        m_freshOf = nullptr;
        screen.activateWindow();
        tvtest::settle();
    }

    int compareFresh(tv::EntryScreen& fresh)
    {
        m_freshing = true;
        fresh.show();
        tvtest::settle();
        QString difference;
        // Only a copy turned to the walked row is compared, and only then is it said to be.
        if (turnLike(*m_freshOf, fresh, m_shownPages)) {
            difference = firstDifference(m_walkedView, pageView(fresh, m_shownPages));
            say(QStringLiteral("FRESH %1 controls compared after %2").arg(m_walkedView.size()).arg(m_freshAfter));
        } else {
            say(QStringLiteral("FRESH-UNTURNED after %1: the copy did not reach the walked row").arg(m_freshAfter));
        }
        // Closed as it stands: the copy is looked at, never saved.
        fresh.done(QDialog::Rejected);
        tvtest::settle();
        m_freshing = false;
        if (!difference.isEmpty())
            fault(QStringLiteral("a fresh opening shows otherwise: after %1: %2").arg(m_freshAfter, difference));
        return QDialog::Rejected;
    }

    // A step that has not come back within its limit is a hang, whatever it says meanwhile.
    void overdue(const QString& what)
    {
        if (!m_stepClock.isValid() || m_stepClock.elapsed() < qint64(m_limitSeconds) * 1000)
            return;
        hang(QStringLiteral("step %1 still running after %2 s (besides %3 s it stood waiting for a processor), at \"%4\"")
                 .arg(m_index + 1)
                 .arg(m_limitSeconds)
                 .arg(m_stepClock.waitedMs() / 1000)
                 .arg(what.simplified().left(200)));
    }

    void hang(const QString& text)
    {
        say(QStringLiteral("HANG %1 %2").arg(m_index).arg(escaped(text)));
        std::_Exit(6);
    }

    Context m_context;
    std::function<bool(const Context&, bool)> m_open;
    Rng m_rng{1};
    Rng m_sub{1};
    QList<Step> m_replay;
    int m_total = 0;
    int m_index = 0;
    bool m_opened = false;
    bool m_ending = false;
    tv::EntryScreen* m_screen = nullptr;
    StoreWatch m_store;
    StoreWatch::Snapshot m_lastStored;
    StepClock m_stepClock;  // the step's time, its wait for a processor left out
    int m_limitSeconds = kStepSeconds;
    bool m_strict = false;
    tv::EntryScreen* m_freshOf = nullptr;
    bool m_freshing = false;
    QString m_freshAfter;
    QMap<QString, QString> m_walkedView;
    QSet<QString> m_shownPages;  // the pages this opening has shown
    QString m_lastMessage;
    QHash<QString, int> m_askedInStep;  // each question's times in the step now taken
    QPointer<QWidget> m_refusedAt;      // what a refused save's message put the focus on
    bool m_answered = false;            // the step chosen last answered a refused save's message
    bool m_savedByQuestion = false;     // the step answered the save question Yes
    QString m_keyOn;                    // the command a key step's Enter pressed
    static constexpr int kAskedTimes = 50;
};

tv::PromptButton WalkPrompts::ask(const tv::PromptRequest& request)
{
    return gWalker ? gWalker->answer(request) : request.buttons.value(0, tv::PromptButton::Ok);
}

int WalkPrompts::execDialog(QDialog& dialog)
{
    if (!gWalker)
        return QDialog::Rejected;
    return gWalker->dialog(dialog);
}

} // namespace

bool isChild()
{
    return !qEnvironmentVariableIsEmpty(kJobVariable);
}

void runChild(const std::function<bool(const Context&, bool)>& openScreen)
{
    Walker walker(openScreen);
    walker.run();
}

} // namespace walk
