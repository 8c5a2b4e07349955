#pragma once

// The track roads every days-of-operation host shares (forms 41, 49 and 55), as one table of
// cases run on each host's real screen: each road is taken as the user takes it (a click, pick
// or key only where the page takes it) and ends with a Save or Cancel, after which a fresh copy
// of the screen, turned to the same page and track, must show what the page shows, and the page
// must show what is stored.
#include "core/PromptService.h"
#include "screens/charter/CharterFlags.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreen.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace trackroads {

// A host of the roads: its fixture stores the road's row and opens its screen, in P-2 with the
// cease answer Yes stored. Stored figures: Tracks holds track A (150 days, figure 1.5) and C (170
// days, 3.5) with the waiver ticked; SingleDays 175 single-track days; NoDays nothing.
class Host {
public:
    enum class Stored { Tracks, SingleDays, NoDays };
    virtual ~Host() = default;
    virtual void storeRoadRow(Stored kind) = 0;
    virtual tv::EntryScreen& openRoadScreen() = 0;
    // Another copy of the screen on the same context, shown.
    virtual std::unique_ptr<tv::EntryScreen> freshCopy() = 0;
    // The track figure the roads type (a box of the track page).
    virtual QString figure() const = 0;
    // A stored figure: track "" for the single-track days and the waiver ("CHECKSBEAppWa").
    virtual double storedFigure(const QString& track, const QString& member) = 0;
    virtual tvtest::ScriptedPrompts& roadPrompts() = 0;
};

using tvtest::settle;

inline tv::TrackChoice& choiceOf(tv::EntryScreen& screen) { return *screen.findChild<tv::TrackChoice*>(); }
inline tv::EntryPage& trackPageOf(tv::EntryScreen& screen)
{
    return *qobject_cast<tv::EntryPage*>(choiceOf(screen).parent());
}

// What the track page shows: the modes, the list, the waiver and every box, each with whether
// it takes input.
inline std::string pageState(tv::EntryScreen& screen)
{
    tv::TrackChoice& c = choiceOf(screen);
    tv::EntryPage& page = trackPageOf(screen);
    auto on = [](const QWidget* w) { return w->isEnabled() ? "" : " (closed)"; };
    QStringList parts;
    parts << QStringLiteral("single %1%2").arg(c.singleTrack()).arg(QLatin1String(on(c.Option1)))
          << QStringLiteral("multi %1%2").arg(c.multiTrack()).arg(QLatin1String(on(c.Option2)))
          << QStringLiteral("list \"%1\"%2").arg(c.selectedTrack(), QLatin1String(on(c.cboTrack)))
          << QStringLiteral("waiver %1%2").arg(c.waiver()).arg(QLatin1String(on(c.CHECKSBEAppWa)));
    for (const QString& column : page.columns())
        parts << QStringLiteral("%1 %2%3").arg(column).arg(page.value(column)).arg(QLatin1String(on(page.field(column))));
    return parts.join(QStringLiteral("; ")).toStdString();
}

// One road as it is taken on a host's screen.
class Road {
public:
    Road(Host& host, tv::EntryScreen& screen) : m_host(host), m_screen(screen) {}

    tv::EntryScreen& screen() { return m_screen; }
    tv::TrackChoice& choice() { return choiceOf(m_screen); }
    tv::EntryPage& page() { return trackPageOf(m_screen); }
    QString figure() const { return m_host.figure(); }
    bool changed() const { return m_screen.bChanged; }
    QStringList said() const
    {
        QStringList texts;
        for (const auto& asked : m_host.roadPrompts().asked)
            texts << asked.text;
        return texts;
    }

    void show(tv::EntryPage& on)
    {
        m_screen.tabStrip()->ShowPage(m_screen.pages().indexOf(&on) + 1);
        settle();
    }
    // A click on the button's page; a disabled button takes none.
    void click(QAbstractButton* button)
    {
        for (tv::EntryPage* p : m_screen.pages())
            if (p->isAncestorOf(button))
                show(*p);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        settle();
    }
    void single() { click(choice().Option1); }
    void multi() { click(choice().Option2); }
    void tickWaiver() { click(choice().CHECKSBEAppWa); }
    void ceaseYes() { click(m_screen.findChild<QRadioButton*>(QStringLiteral("OpDayYes"))); }
    void ceaseNo() { click(m_screen.findChild<QRadioButton*>(QStringLiteral("OpDayNo"))); }
    void save() { click(m_screen.cmdRecalculate); }
    // The answer to the next question asked.
    void answer(tv::PromptButton button) { m_host.roadPrompts().queue(button); }
    void cancel() { click(m_screen.cmdCancel); }
    // The user's pick in the list; a closed list takes none.
    void pick(const QString& track)
    {
        show(page());
        QComboBox* list = choice().cboTrack;
        if (!list->isEnabled())
            return;
        const int index = list->findText(track);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }
    // Typed into a box as the user types; a closed box takes nothing.
    void type(const QString& column, const QString& text)
    {
        show(page());
        if (!page().isFieldEnabled(column))
            return;
        tvtest::retype(page().numberBox(column), text);
        settle();
    }

    // The page on a track (or none: no track's figures, its boxes closed) with its days and the
    // road's figure.
    void shows(const char* track, double days, double figure)
    {
        const bool multi = *track;
        EXPECT_EQ(choice().selectedTrack(), QLatin1String(track));
        if (multi) {
            EXPECT_TRUE(choice().multiTrack());
        }
        EXPECT_EQ(page().value(QStringLiteral("NumberOfSchDayMT")), multi ? days : 0.0);
        EXPECT_EQ(page().value(m_host.figure()), figure);
        EXPECT_EQ(page().isFieldEnabled(m_host.figure()), multi);
    }
    double stored(const QString& track, const QString& member) { return m_host.storedFigure(track, member); }

private:
    Host& m_host;
    tv::EntryScreen& m_screen;
};

struct Case {
    const char* name;
    Host::Stored stored;
    std::function<void(Road&)> take;
};

inline const QString kA = QStringLiteral("Track A");
inline const QString kC = QStringLiteral("Track C");

// The roads. Each ends with a Save or Cancel.
inline const std::vector<Case>& cases()
{
    static const std::vector<Case> table{
        // Before: after the mode clicks (edits) the second pick was put back without a word,
        // the waiver single track had cleared came back ticked and only Cancel led on.
        {"picks after the mode clicks show the stored tracks", Host::Stored::Tracks,
         [](Road& r) {
             r.single();
             EXPECT_EQ(r.choice().waiver(), 0);
             r.multi();
             r.shows("", 0, 0);
             r.pick(kA);
             r.shows("Track A", 150, 1.5);
             r.pick(kC);
             r.shows("Track C", 170, 3.5);
             EXPECT_EQ(r.choice().waiver(), 1);
             EXPECT_TRUE(r.said().isEmpty()) << r.said().join(QLatin1Char('|')).toStdString();
             r.cancel();
         }},
        // Before: a pick over typed figures went back to the track shown without a word.
        {"a pick over a typed figure is refused and says how to go on", Host::Stored::Tracks,
         [](Road& r) {
             r.pick(kA);
             r.type(r.figure(), QStringLiteral("7"));
             r.pick(kC);
             r.shows("Track A", 150, 7);
             EXPECT_TRUE(r.said().contains(tv::TrackChoice::pickRefusal(kA, kC)))
                 << r.said().join(QLatin1Char('|')).toStdString();
             r.save();
             EXPECT_EQ(r.stored(kA, r.figure()), 7);
             EXPECT_EQ(r.stored(kC, r.figure()), 3.5);
             r.pick(kC);
             r.shows("Track C", 170, 3.5);
             r.cancel();
         }},
        // Before: the waiver stayed open under single track; a tick was stored on a
        // single-track row that a fresh opening showed unticked.
        {"single track clears and closes the waiver, also after Cancel", Host::Stored::SingleDays,
         [](Road& r) {
             r.multi();
             r.cancel();
             EXPECT_TRUE(r.choice().singleTrack());
             EXPECT_FALSE(r.choice().CHECKSBEAppWa->isEnabled());
             r.tickWaiver();
             r.type(QStringLiteral("NumberOfSchDayST"), QStringLiteral("5"));
             r.save();
             EXPECT_EQ(r.stored(QString(), QStringLiteral("NumberOfSchDayST")), 5);
             EXPECT_EQ(r.stored(QString(), QStringLiteral("CHECKSBEAppWa")), 0);
         }},
        {"single track on a multi-track row stores no waiver", Host::Stored::Tracks,
         [](Road& r) {
             r.single();
             EXPECT_EQ(r.choice().waiver(), 0);
             EXPECT_FALSE(r.choice().CHECKSBEAppWa->isEnabled());
             r.type(QStringLiteral("NumberOfSchDayST"), QStringLiteral("180"));
             r.save();
             EXPECT_FALSE(r.changed()) << r.said().join(QLatin1Char('|')).toStdString();
             EXPECT_EQ(r.stored(QString(), QStringLiteral("NumberOfSchDayST")), 180);
             EXPECT_EQ(r.stored(QString(), QStringLiteral("CHECKSBEAppWa")), 0);
         }},
        // Before: cease No cleared both modes but the list kept "Track A" over zeros with its
        // boxes open, and a figure typed there was replaced at the Multi Track click.
        {"cease No empties the list; Yes then opens no box before a pick", Host::Stored::Tracks,
         [](Road& r) {
             r.pick(kA);
             r.ceaseNo();
             r.shows("", 0, 0);
             EXPECT_FALSE(r.choice().singleTrack());
             r.ceaseYes();
             r.shows("", 0, 0);
             r.type(r.figure(), QStringLiteral("9"));
             r.multi();
             r.shows("", 0, 0);
             r.cancel();
         }},
        // Before: the save stored track A's columns under an answer No that empties the page; and
        // then it deleted track C, which the page never showed, without a word.
        {"cease No asks before Save deletes the stored tracks, and then stores no track", Host::Stored::Tracks,
         [](Road& r) {
             const QString question = charterdays::ceaseNoQuestion({kA, kC});
             r.pick(kA);
             r.ceaseNo();
             r.answer(tv::PromptButton::No);
             r.save();
             EXPECT_TRUE(r.said().contains(question)) << r.said().join(QLatin1Char('|')).toStdString();
             EXPECT_TRUE(r.changed()) << "answered No, the save stored nothing";
             EXPECT_EQ(r.stored(kA, QStringLiteral("NumberOfSchDayMT")), 150);
             EXPECT_EQ(r.stored(kC, r.figure()), 3.5);
             r.answer(tv::PromptButton::Yes);
             r.save();
             EXPECT_FALSE(r.changed()) << r.said().join(QLatin1Char('|')).toStdString();
             EXPECT_EQ(r.stored(kC, r.figure()), 0);
             r.shows("", 0, 0);
         }},
        // Before: a waiver clicked on a shown track refused the next pick, "The figures typed for
        // Track A are not saved", though no figure was typed.
        {"a waiver clicked alone refuses no pick", Host::Stored::Tracks,
         [](Road& r) {
             r.pick(kA);
             r.tickWaiver();
             EXPECT_EQ(r.choice().waiver(), 0);
             r.pick(kC);
             EXPECT_TRUE(r.said().isEmpty()) << r.said().join(QLatin1Char('|')).toStdString();
             r.shows("Track C", 170, 3.5);
             EXPECT_EQ(r.choice().waiver(), 0) << "the user's click stays through the pick";
             r.cancel();
         }},
        // The waiver is the school's, not a track's: ticked before the first pick, it stays.
        {"a waiver ticked before the first pick stays through it and is stored", Host::Stored::NoDays,
         [](Road& r) {
             r.multi();
             r.tickWaiver();
             EXPECT_EQ(r.choice().waiver(), 1);
             r.pick(kA);
             EXPECT_EQ(r.choice().waiver(), 1) << r.said().join(QLatin1Char('|')).toStdString();
             r.type(QStringLiteral("NumberOfSchDayMT"), QStringLiteral("160"));
             r.type(r.figure(), QStringLiteral("5"));
             r.save();
             EXPECT_EQ(r.stored(kA, r.figure()), 5) << r.said().join(QLatin1Char('|')).toStdString();
             EXPECT_EQ(r.stored(QString(), QStringLiteral("CHECKSBEAppWa")), 1) << r.said().join(QLatin1Char('|')).toStdString();
         }},
        // Before: Cancel turned the page to single track, a mode the stored row does not carry.
        {"Cancel on a row without days shows no mode", Host::Stored::NoDays,
         [](Road& r) {
             r.multi();
             EXPECT_FALSE(r.changed()) << "a mode that takes no figure off the page is no edit";
             r.pick(kA);
             EXPECT_FALSE(r.changed()) << "a pick is no edit";
             r.type(r.figure(), QStringLiteral("5"));
             r.cancel();
             EXPECT_FALSE(r.choice().singleTrack());
             r.shows("", 0, 0);
         }},
    };
    return table;
}

// The fresh copy on the page and track of the screen: the same modes, list, waiver and boxes;
// and the page shows the stored figures of its track.
inline void comparedWithAFreshOpening(Host& host, tv::EntryScreen& screen)
{
    tv::TrackChoice& c = choiceOf(screen);
    const QString track = c.selectedTrack();
    if (c.multiTrack() && !track.isEmpty()) {
        EXPECT_EQ(trackPageOf(screen).value(QStringLiteral("NumberOfSchDayMT")), host.storedFigure(track, QStringLiteral("NumberOfSchDayMT")));
        EXPECT_EQ(trackPageOf(screen).value(host.figure()), host.storedFigure(track, host.figure()));
        EXPECT_EQ(c.waiver(), host.storedFigure(QString(), QStringLiteral("CHECKSBEAppWa")));
    } else if (c.singleTrack()) {
        EXPECT_EQ(trackPageOf(screen).value(QStringLiteral("NumberOfSchDayST")), host.storedFigure(QString(), QStringLiteral("NumberOfSchDayST")));
        EXPECT_EQ(host.storedFigure(QString(), QStringLiteral("CHECKSBEAppWa")), 0) << "a single-track row keeps no waiver";
    }
    const std::string shown = pageState(screen);
    std::unique_ptr<tv::EntryScreen> copy = host.freshCopy();
    settle();
    Road fresh(host, *copy);
    fresh.show(fresh.page());
    if (!track.isEmpty() && fresh.choice().selectedTrack() != track)
        fresh.pick(track);
    EXPECT_EQ(pageState(*copy), shown);
}

inline void takeEveryRoad(Host& host)
{
    for (const Case& road : cases()) {
        SCOPED_TRACE(road.name);
        host.storeRoadRow(road.stored);
        tv::EntryScreen& screen = host.openRoadScreen();
        host.roadPrompts().asked.clear();
        Road r(host, screen);
        road.take(r);
        EXPECT_FALSE(screen.bChanged) << "the road ends saved or cancelled";
        comparedWithAFreshOpening(host, screen);
    }
}

} // namespace trackroads
