#include "shell/TrackChoice.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/AccessibleControls.h"
#include "platform/AccessibleNames.h"
#include "platform/Twips.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace tv {

const QStringList& TrackChoice::trackNames()
{
    static const QStringList names{QStringLiteral("Track A"), QStringLiteral("Track B"), QStringLiteral("Track C"),
                                   QStringLiteral("Track D"), QStringLiteral("Track E")};
    return names;
}

QWidget* TrackChoice::negativeDays(const EntryPage& page)
{
    for (const char* column : {"NumberOfSchDayST", "NumberOfSchDayMT"}) {
        const QString name = QLatin1String(column);
        if (page.field(name) && page.value(name) < 0)
            return page.field(name);
    }
    return nullptr;
}

QWidget* TrackChoice::missingDays(const EntryPage& page)
{
    const auto* choice = page.findChild<TrackChoice*>(QString(), Qt::FindDirectChildrenOnly);
    const bool multi = choice && choice->multiTrack();
    if (multi && choice->shownTrack().isEmpty() && choice->cboTrack && choice->cboTrack->isEnabled())
        return choice->cboTrack;
    return page.field(multi ? QStringLiteral("NumberOfSchDayMT") : QStringLiteral("NumberOfSchDayST"));
}

QString TrackChoice::pickRefusal(const QString& shown, const QString& picked)
{
    return QStringLiteral("The figures typed for %1 are not saved. Save them, or Cancel to drop them, "
                          "before you pick %2.")
        .arg(shown, picked);
}

namespace {

// The stop after the modes: Tab that reaches it comes into the page again through its start, as
// a Tab into the page from the buttons does; Shift+Tab passes it back to the modes. It is never
// seen, and a screen reader hears the box reached, not it.
class RoundStop : public QWidget {
public:
    RoundStop(EntryPage* page, QWidget* modes) : QWidget(page), m_page(page), m_modes(modes)
    {
        setObjectName(QStringLiteral("txtRoundToStart"));
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setGeometry(0, 0, 1, 1);
        lower();
        setAccessibleName(QStringLiteral("Round to the start of the page"));
        setProperty(kSilentFocusProperty, true);
        // A stop of the modes: greyed with them, so a page that takes nothing has none.
        setEnabled(modes->isEnabled());
        modes->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_modes && event->type() == QEvent::EnabledChange)
            setEnabled(m_modes->isEnabled());
        return QWidget::eventFilter(watched, event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        const bool back = event->reason() == Qt::BacktabFocusReason;
        QTimer::singleShot(0, this, [this, back] {
            if (QApplication::focusWidget() != this)
                return;
            if (!back) {
                // Only right after the modes: a page that orders them among its lines goes on.
                if (previousInFocusChain() == m_modes)
                    m_page->entrySentinel()->setFocus(Qt::TabFocusReason);
                else
                    focusNextChild();
                return;
            }
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
            QCoreApplication::sendEvent(this, &key);
        });
    }

private:
    EntryPage* m_page;
    QWidget* m_modes;
};

} // namespace

TrackChoice::TrackChoice(EntryPage* page, const QString& singleColumn, const QStringList& multiColumns,
                         const Places& places, bool* refused)
    : QObject(page), m_page(page), m_single(singleColumn), m_multi(multiColumns), m_refused(refused)
{
    QWidget* canvas = page->canvas();
    auto place = [page](QWidget* w, const QRect& twips) {
        QRect r = twips::toPixels(twips, page);
        r.setWidth(qMax(r.width(), w->sizeHint().width()));
        r.setHeight(qMax(r.height(), w->sizeHint().height()));
        w->setGeometry(r);
        w->show();
    };
    // The two modes are option fields of the page, one group of their own. A mode alone is no
    // edit: it shows the page's figures one way or the other, and only what is typed then is.
    const QString group = QStringLiteral("TrackChoice");
    Option1 = page->addOption(PageField::option(QStringLiteral("Option1"), QString(), places.single, group)
                                  .withTag(QStringLiteral("A"))
                                  .notAnEdit());
    Option2 = page->addOption(PageField::option(QStringLiteral("Option2"), QString(), places.multi, group)
                                  .withTag(QStringLiteral("A"))
                                  .notAnEdit());
    CHECKSBEAppWa = new QCheckBox(canvas);
    CHECKSBEAppWa->setObjectName(QStringLiteral("CHECKSBEAppWa"));
    cboTrack = new QComboBox(canvas);  // not editable: tracks are picked, never typed
    cboTrack->setObjectName(QStringLiteral("cboTrack"));
    cboTrack->setProperty(kNamedByEntryProperty, true);
    for (QWidget* w : {static_cast<QWidget*>(CHECKSBEAppWa), static_cast<QWidget*>(cboTrack)})
        w->setProperty("Tag", QStringLiteral("AM"));
    place(CHECKSBEAppWa, places.waiver);
    place(cboTrack, places.list);
    refillTracks();

    // The list comes right after the single-track days; the options and the waiver lie behind
    // the end stop, so Tab never reaches them.
    if (QWidget* days = page->field(m_single))
        QWidget::setTabOrder(days, cboTrack);
    QWidget::setTabOrder(page->exitSentinel(), CHECKSBEAppWa);
    QWidget::setTabOrder(CHECKSBEAppWa, Option1);
    QWidget::setTabOrder(Option1, Option2);
    // Behind the end stop the modes are the page's last stop, and Tab from them comes round to its
    // first, as the page's own order runs: the days a mode just enabled are one Tab away.
    QWidget::setTabOrder(Option2, new RoundStop(page, Option2));
    // Behind the end stop, Tab from the lines never reaches the modes and the waiver (only
    // Shift+Tab back past the buttons and the tab strip does): they answer to the access keys
    // shown on their captions.
    const std::pair<const char*, QWidget*> keyed[] = {{"Sin&gle Track", Option1},
                                                      {"M&ulti Track", Option2},
                                                      {"SBE Approved &Waiver", CHECKSBEAppWa}};
    for (QLabel* label : canvas->findChildren<QLabel*>()) {
        for (const auto& [caption, control] : keyed) {
            if (label->text() != QString::fromLatin1(caption).remove(QLatin1Char('&')))
                continue;
            label->setText(QString::fromLatin1(caption));
            label->setBuddy(control);
            label->installEventFilter(this);
        }
        // The list is named by its caption and the track it shows; the caption is no buddy of
        // it, or a reader would say the caption alone as its label (see nameList).
    }

    // The handling runs when the mode changes, by a click or by a write.
    connect(page, &EntryPage::optionChosen, this, [this](const QString& name) {
        if (name == QLatin1String("Option1"))
            chooseSingle();
        else if (name == QLatin1String("Option2"))
            chooseMulti();
    });
    // A mode the user chooses is an edit when it took figures off the page (the page no longer
    // shows its stored row); one that clears nothing only shows the page another way.
    for (QRadioButton* mode : {Option1, Option2}) {
        connect(mode, &QRadioButton::clicked, this, [this] {
            if (m_clearedByMode)
                emit userEdited();
            m_clearedByMode = false;
        });
    }
    // The waiver is the school's: a pick keeps the tick, so a tick alone refuses no pick.
    connect(CHECKSBEAppWa, &QCheckBox::clicked, this, [this] {
        m_waiverTicked = true;
        emit userEdited();
        emit SBEChecked();
    });
    connect(cboTrack, &QComboBox::activated, this, [this] { trackChanged(true); });
    cboTrack->installEventFilter(this);
    connect(page, &EntryPage::fieldEdited, this, [this](const QString& column) {
        if (m_multi.contains(column, Qt::CaseInsensitive))
            m_typed = true;
    });
}

bool TrackChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboTrack && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            return tabOnFromList();
        return false;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || event->type() != QEvent::Shortcut)
        return QObject::eventFilter(watched, event);
    auto* button = qobject_cast<QAbstractButton*>(label->buddy());
    if (!button || !button->isEnabled())
        return QObject::eventFilter(watched, event);
    // Chosen before it takes the focus: the focus then announces the new state, once.
    button->click();
    button->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool TrackChoice::tabOnFromList()
{
    // A box after the list on the page takes the Tab as the page's order runs.
    for (QWidget* w = cboTrack->nextInFocusChain(); w && w != m_page->exitSentinel() && w != cboTrack;
         w = w->nextInFocusChain()) {
        if (m_page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(m_page) && (w->focusPolicy() & Qt::TabFocus))
            return false;
    }
    // None does (no track picked greys the track's boxes): the order goes on behind the page's end
    // stop, to the waiver, then the mode chosen, where the end stop took the focus to another page.
    QRadioButton* mode = Option1->isChecked() ? Option1 : Option2;
    for (QWidget* next : {static_cast<QWidget*>(CHECKSBEAppWa), static_cast<QWidget*>(mode)}) {
        if (next->isEnabled() && next->isVisibleTo(m_page)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TrackChoice::forgetEditsOnceClean()
{
    // A save or Cancel has shown the page afresh once the screen is clean again.
    const auto* screen = qobject_cast<const EntryScreen*>(m_page->window());
    if (screen && !screen->bChanged) {
        m_typed = false;
        m_waiverTicked = false;
    }
}

bool TrackChoice::typedSinceShown()
{
    forgetEditsOnceClean();
    return m_typed && !m_shown.isEmpty();
}

void TrackChoice::refillTracks()
{
    cboTrack->clear();
    cboTrack->addItems(trackNames());
    cboTrack->setCurrentIndex(-1);
    nameList();
}

void TrackChoice::nameList()
{
    // A reader hears the list by its name: its caption and the track whose figures are shown.
    // Orca drops a pick list's name changes and finds no entry chosen in a Qt list; the list tells
    // every pick as a change of its value, which Orca speaks with the name (see
    // kNamedByEntryProperty), and on arriving Orca says the name.
    const QString track = cboTrack->currentText();
    const QString name = track.isEmpty() ? QStringLiteral("Select Track") : QStringLiteral("Select Track, ") + track;
    setAccessibleNameOnce(cboTrack, name);
}

void TrackChoice::setMultiBoxesEnabled(bool enabled)
{
    for (const QString& column : m_multi)
        if (QWidget* box = m_page->field(column))
            box->setEnabled(enabled);
}

void TrackChoice::putBack(const QString& track)
{
    const QSignalBlocker quiet(cboTrack);
    cboTrack->setCurrentIndex(track.isEmpty() ? -1 : cboTrack->findText(track));
    m_shown = cboTrack->currentText();
    if (m_shown.isEmpty())
        m_typed = false;  // no track's figures are on show
    nameList();
    setMultiBoxesEnabled(Option2->isChecked() && !m_shown.isEmpty());
}

QList<double> TrackChoice::figures() const
{
    QStringList columns = m_multi;
    columns << m_single;
    QList<double> shown;
    for (const QString& column : columns)
        shown << (m_page->field(column) ? m_page->value(column) : 0.0);
    return shown;
}

void TrackChoice::chooseSingle()
{
    const QList<double> before = figures();
    refillTracks();
    m_shown.clear();
    m_typed = false;
    m_waiverTicked = false;
    setWaiver(0);
    CHECKSBEAppWa->setEnabled(false);
    cboTrack->setEnabled(false);
    setMultiBoxesEnabled(false);
    if (QWidget* days = m_page->field(m_single))
        days->setEnabled(true);
    emit SingleTrackCheck();
    m_clearedByMode = figures() != before;
}

void TrackChoice::chooseMulti()
{
    const QList<double> before = figures();
    CHECKSBEAppWa->setEnabled(true);
    cboTrack->setEnabled(true);
    setMultiBoxesEnabled(!cboTrack->currentText().isEmpty());
    if (QWidget* days = m_page->field(m_single))
        days->setEnabled(false);
    emit MultiTrackCheck();
    m_clearedByMode = figures() != before;
}

void TrackChoice::trackChanged(bool byUser)
{
    // The host's own write of the list while it hears of a pick: what the list shows after the
    // pick is decided below, once the host has answered.
    if (m_picking)
        return;
    const QString text = cboTrack->currentText();
    if (text == m_shown)
        return;
    if (!Option2->isChecked() || text.isEmpty()) {
        // No mode to show a track's figures in: the list stays on what the boxes show.
        putBack(m_shown);
        return;
    }
    // Another track's figures would take the place of unsaved ones: refused, and said.
    if (byUser && typedSinceShown()) {
        if (m_refused)
            *m_refused = true;
        const QString shown = m_shown;
        putBack(shown);
        showMessage(pickRefusal(shown, text));
        return;
    }
    // The pick is the track shown while the host hears of it; a refusal puts back the one before.
    m_previous = m_shown;
    m_shown = text;
    setMultiBoxesEnabled(true);
    const bool refusedBefore = m_refused && *m_refused;
    if (m_refused)
        *m_refused = false;
    // The waiver is the school's, not a track's: the user's tick stays as the host shows the
    // picked track's stored figures.
    forgetEditsOnceClean();
    const int ticked = m_waiverTicked ? waiver() : -1;
    m_picking = true;
    emit MultiTrackClicked();
    m_picking = false;
    const bool refused = m_refused && *m_refused;
    if (m_refused)
        *m_refused = refusedBefore || refused;
    putBack(refused ? m_previous : m_shown);
    if (!refused) {
        m_typed = false;  // the boxes show the picked track's stored figures
        if (ticked >= 0)
            setWaiver(ticked);
    }
}

bool TrackChoice::singleTrack() const { return Option1->isChecked(); }
void TrackChoice::setSingleTrack(bool chosen)
{
    m_page->setOptionChosen(QStringLiteral("Option1"), chosen);
    m_clearedByMode = false;  // a write by code is no edit
}
bool TrackChoice::multiTrack() const { return Option2->isChecked(); }
void TrackChoice::setMultiTrack(bool chosen)
{
    const bool leaving = !chosen && multiTrack();
    m_page->setOptionChosen(QStringLiteral("Option2"), chosen);
    m_clearedByMode = false;  // a write by code is no edit
    // Without multi track no track is shown: the list names none, as a fresh opening shows it.
    if (leaving && !m_picking)
        putBack(QString());
}
QString TrackChoice::selectedTrack() const { return cboTrack->currentText(); }

void TrackChoice::setSelectedTrack(const QString& track)
{
    if (m_picking)
        return;
    if (track.isEmpty()) {
        putBack(QString());
        return;
    }
    const int index = cboTrack->findText(track);
    if (index < 0)
        return;
    {
        const QSignalBlocker quiet(cboTrack);
        cboTrack->setCurrentIndex(index);
    }
    trackChanged(false);
}

int TrackChoice::waiver() const
{
    return CHECKSBEAppWa->checkState() == Qt::Checked ? 1 : CHECKSBEAppWa->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void TrackChoice::setWaiver(int value)
{
    if (value < 0 || value > 2)
        return;
    if (value == 2)
        CHECKSBEAppWa->setTristate(true);
    const int before = waiver();
    CHECKSBEAppWa->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    // As a click would: a write that changes the box raises SBEChecked.
    if (waiver() != before)
        emit SBEChecked();
}

TrackChoice::Enabling TrackChoice::enabling(bool annual, bool daysRequired, Entries entries)
{
    // Options, waiver, list, single-track days, the track's boxes. Without days required outside
    // Annual nothing takes input but single-track days already entered, as designed. A track
    // picked closes the single-track days, as the click on multi track does.
    struct Row {
        bool annual;
        bool daysRequired;
        Entries entries;
        Enabling outcome;
    };
    static const Row rows[] = {
        {true, true, Entries::SingleDays, {true, false, false, true, false}},
        {true, true, Entries::Track, {true, true, true, false, true}},
        {true, true, Entries::Neither, {true, false, false, false, false}},
        {false, true, Entries::SingleDays, {true, true, false, true, false}},
        {false, true, Entries::Track, {true, true, true, false, true}},
        {false, true, Entries::Neither, {true, true, false, false, false}},
        {false, false, Entries::SingleDays, {false, false, false, true, false}},
        {false, false, Entries::Track, {false, false, false, false, false}},
        {false, false, Entries::Neither, {false, false, false, false, false}},
    };
    // In Annual the flag plays no part.
    for (const Row& row : rows)
        if (row.annual == annual && (annual || row.daysRequired == daysRequired) && row.entries == entries)
            return row.outcome;
    return {};
}

TrackChoice::Entries TrackChoice::entries() const
{
    if (m_page->field(m_single) && m_page->value(m_single) > 0)
        return Entries::SingleDays;
    return cboTrack->currentText().isEmpty() ? Entries::Neither : Entries::Track;
}

void TrackChoice::applyRule(bool annual, bool daysRequired)
{
    Enabling e = enabling(annual, daysRequired, entries());
    // Where the modes take a click, the chosen mode's entry is open as its click leaves it: a
    // click on the chosen mode changes nothing, so a closed entry there would be a dead end.
    if (e.options && singleTrack()) {
        // Single track keeps no waiver: it is a multi-track school's.
        e.single = true;
        e.waiver = false;
        e.list = false;
        e.multi = false;
    } else if (e.options && multiTrack()) {
        e.waiver = true;
        e.list = true;
        e.single = false;
        e.multi = !cboTrack->currentText().isEmpty();
    }
    const bool grey = !annual && !daysRequired;
    // The options and the waiver take their enabled state only; the boxes and the list their
    // colour too.
    auto set = [grey](QWidget* w, bool enabled) {
        if (!w)
            return;
        if (grey)
            DisableControl(w);
        else
            EnableControl(w);
        w->setEnabled(enabled);
    };
    Option1->setEnabled(e.options);
    Option2->setEnabled(e.options);
    CHECKSBEAppWa->setEnabled(e.waiver);
    set(cboTrack, e.list);
    set(m_page->field(m_single), e.single);
    for (const QString& column : m_multi)
        set(m_page->field(column), e.multi);
}

} // namespace tv
