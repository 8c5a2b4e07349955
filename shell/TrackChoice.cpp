#include "shell/TrackChoice.h"

#include "core/Utilities.h"
#include "platform/Twips.h"
#include "shell/EntryPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace tv {

const QStringList& TrackChoice::trackNames()
{
    static const QStringList names{QStringLiteral("Track A"), QStringLiteral("Track B"), QStringLiteral("Track C"),
                                   QStringLiteral("Track D"), QStringLiteral("Track E")};
    return names;
}

TrackChoice::TrackChoice(EntryPage* page, const QString& singleColumn, const QStringList& multiColumns,
                         const Places& places, std::function<bool()> refused)
    : QObject(page), m_page(page), m_single(singleColumn), m_multi(multiColumns), m_refused(std::move(refused))
{
    QWidget* canvas = page->canvas();
    auto place = [page](QWidget* w, const QRect& twips) {
        QRect r = twips::toPixels(twips, page);
        r.setWidth(qMax(r.width(), w->sizeHint().width()));
        r.setHeight(qMax(r.height(), w->sizeHint().height()));
        w->setGeometry(r);
        w->show();
    };
    auto* group = new QButtonGroup(this);
    Option1 = new QRadioButton(canvas);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(canvas);
    Option2->setObjectName(QStringLiteral("Option2"));
    group->addButton(Option1);
    group->addButton(Option2);
    CHECKSBEAppWa = new QCheckBox(canvas);
    CHECKSBEAppWa->setObjectName(QStringLiteral("CHECKSBEAppWa"));
    cboTrack = new QComboBox(canvas);  // not editable: tracks are picked, never typed
    cboTrack->setObjectName(QStringLiteral("cboTrack"));
    for (QWidget* w : {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2),
                       static_cast<QWidget*>(CHECKSBEAppWa), static_cast<QWidget*>(cboTrack)})
        w->setProperty("Tag", w == cboTrack || w == CHECKSBEAppWa ? QStringLiteral("AM") : QStringLiteral("A"));
    place(Option1, places.single);
    place(Option2, places.multi);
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

    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        if (!m_codeWrite)
            emit userEdited();
        chooseSingle();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        if (!m_codeWrite)
            emit userEdited();
        chooseMulti();
    });
    connect(CHECKSBEAppWa, &QCheckBox::clicked, this, [this] {
        emit userEdited();
        emit SBEChecked();
    });
    connect(cboTrack, &QComboBox::activated, this, [this] { trackChanged(); });
}

void TrackChoice::refillTracks()
{
    cboTrack->clear();
    cboTrack->addItems(trackNames());
    cboTrack->setCurrentIndex(-1);
}

void TrackChoice::setMultiBoxesEnabled(bool enabled)
{
    for (const QString& column : m_multi)
        if (QWidget* box = m_page->field(column))
            box->setEnabled(enabled);
}

void TrackChoice::chooseSingle()
{
    refillTracks();
    m_lastTrack.clear();
    CHECKSBEAppWa->setCheckState(Qt::Unchecked);
    CHECKSBEAppWa->setEnabled(false);
    cboTrack->setEnabled(false);
    setMultiBoxesEnabled(false);
    if (QWidget* days = m_page->field(m_single))
        days->setEnabled(true);
    emit SingleTrackCheck();
}

void TrackChoice::chooseMulti()
{
    CHECKSBEAppWa->setEnabled(true);
    cboTrack->setEnabled(true);
    setMultiBoxesEnabled(!cboTrack->currentText().isEmpty());
    if (QWidget* days = m_page->field(m_single))
        days->setEnabled(false);
    emit MultiTrackCheck();
}

void TrackChoice::trackChanged()
{
    const QString text = cboTrack->currentText();
    if (text == m_lastTrack)
        return;
    if (Option2->isChecked() && !text.isEmpty()) {
        setMultiBoxesEnabled(true);
        const QString previous = m_lastTrack;
        emit MultiTrackClicked();
        // A refused change shows the previous track again, written back by the host or not.
        if (m_refused && m_refused() && !previous.isEmpty())
            cboTrack->setCurrentIndex(cboTrack->findText(previous));
    } else {
        setMultiBoxesEnabled(false);
    }
    m_lastTrack = cboTrack->currentText();
}

void TrackChoice::setOption(QRadioButton* button, bool chosen)
{
    if (button->isChecked() == chosen)
        return;
    m_codeWrite = true;
    if (chosen) {
        button->setChecked(true);
    } else {
        QButtonGroup* group = button->group();
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    }
    m_codeWrite = false;
}

bool TrackChoice::singleTrack() const { return Option1->isChecked(); }
void TrackChoice::setSingleTrack(bool chosen) { setOption(Option1, chosen); }
bool TrackChoice::multiTrack() const { return Option2->isChecked(); }
void TrackChoice::setMultiTrack(bool chosen) { setOption(Option2, chosen); }
QString TrackChoice::selectedTrack() const { return cboTrack->currentText(); }

void TrackChoice::setSelectedTrack(const QString& track)
{
    const int index = track.isEmpty() ? -1 : cboTrack->findText(track);
    if (index < 0)
        return;
    cboTrack->setCurrentIndex(index);
    trackChanged();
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
    CHECKSBEAppWa->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TrackChoice::applyRule(bool annual, bool daysRequired)
{
    QWidget* days = m_page->field(m_single);
    QList<QWidget*> tagged{cboTrack};
    if (days)
        tagged << days;
    for (const QString& column : m_multi)
        if (QWidget* box = m_page->field(column))
            tagged << box;
    // The options and the waiver take their enabled state only; the boxes and the list their
    // colour too.
    if (annual) {
        Option1->setEnabled(true);
        Option2->setEnabled(true);
        CHECKSBEAppWa->setEnabled(true);
    }
    for (QWidget* w : tagged) {
        if (annual || daysRequired)
            EnableControl(w);
        else
            DisableControl(w);
    }

    const bool singleDays = days && m_page->value(m_single) > 0;
    if (singleDays) {
        CHECKSBEAppWa->setEnabled(false);
        cboTrack->setEnabled(false);
        setMultiBoxesEnabled(false);
        days->setEnabled(true);
    } else if (!cboTrack->currentText().isEmpty()) {
        if (!annual && daysRequired) {
            CHECKSBEAppWa->setEnabled(true);
            cboTrack->setEnabled(true);
            setMultiBoxesEnabled(true);
            if (days)
                days->setEnabled(false);
        }
    } else {
        CHECKSBEAppWa->setEnabled(false);
        cboTrack->setEnabled(false);
        setMultiBoxesEnabled(false);
        if (days)
            days->setEnabled(false);
    }

    if (annual)
        return;
    Option1->setEnabled(daysRequired);
    Option2->setEnabled(daysRequired);
    CHECKSBEAppWa->setEnabled(daysRequired);
}

} // namespace tv
