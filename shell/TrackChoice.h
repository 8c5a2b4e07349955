#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tv {

class EntryPage;

// The track choice of the days-of-operation pages (the charter revenue-limit, block-grant and
// county screens share it): "Single Track" with its day count, or "Multi Track" with a pick-only
// list "Track A" to "Track E", the "SBE Approved Waiver" box and one track's boxes. It holds no
// figures: the host loads a track's values into the page's boxes when it hears of a pick.
//
// The two modes are option fields of the page. Writes by code (the setters) run the same
// handling as the user's clicks and raise the same events, once, when the choice changes. A
// pick, or a mode click that takes no figure off the page, only changes what the page shows:
// it is no edit. A mode click that clears figures shown, and a click on the waiver, are
// (userEdited). Events are synchronous.
//
// The page owns its pick: it keeps the track whose figures its boxes show (shownTrack) and,
// while the host hears of a pick, takes that pick as shown. A pick over figures typed for the
// shown track since it was shown, not yet saved, is refused with a message that says how to go
// on; a host that refuses one by setting the refusal flag says why.
// Either way the list goes back to the track shown: a host's own write of the list during the
// pick changes nothing, so no handler runs inside itself. Leaving multi track empties the list.
// The waiver is the school's: a tick the user gave stays through a pick.
class TrackChoice : public QObject {
    Q_OBJECT

public:
    struct Places {  // twips on the page's canvas
        QRect single;
        QRect multi;
        QRect waiver;
        QRect list;
    };

    // singleColumn: the single-track day box; multiColumns: the boxes of one track.
    // refused: the hosts' shared refusal flag. The host sets it in its MultiTrackClicked
    // handler to refuse that pick; it stays set as the host left it.
    TrackChoice(EntryPage* page, const QString& singleColumn, const QStringList& multiColumns, const Places& places,
                bool* refused);

    static const QStringList& trackNames();
    // The day-count box (single track's or the track's, NumberOfSchDayST / NumberOfSchDayMT)
    // of a days-of-operation page that holds a negative count, or none. No save takes one: the
    // row keeps no negative days, and dropping the figure would leave it on show unstored.
    static QWidget* negativeDays(const EntryPage& page);
    static QString negativeDaysRefusal() { return QStringLiteral("Days of Operation cannot be negative"); }
    // Where the refusal for days of operation not reported leads on a days-of-operation page:
    // the chosen mode's day box, or under multi track with no track picked the track list, as
    // the track's day box opens only once a track is picked.
    static QWidget* missingDays(const EntryPage& page);
    // What a refused pick says: the figures it would hide and the ways on.
    static QString pickRefusal(const QString& shown, const QString& picked);

    bool singleTrack() const;
    void setSingleTrack(bool chosen);
    bool multiTrack() const;
    void setMultiTrack(bool chosen);
    // "" while no track is picked. A write of a track runs the pick's handling, as the user's
    // pick does (only under multi track does the list take a track); "" empties the list, with
    // no handling; a text that is no track leaves it as it is. While the host is hearing of a
    // pick a write changes nothing.
    QString selectedTrack() const;
    void setSelectedTrack(const QString& track);
    // The track whose figures the boxes show: the list's track, or while the host hears of a
    // pick the track shown before it. "" when none (no track picked, or single track chosen).
    QString shownTrack() const { return m_picking ? m_previous : m_shown; }
    // 0 clear, 1 ticked, 2 greyed; any other value leaves the box as it is.
    int waiver() const;
    void setWaiver(int value);

    // What the page holds, for the enabling rule.
    enum class Entries {
        SingleDays,  // single-track days above 0
        Track,       // a picked track (and no single-track days)
        Neither,
    };
    // The enabling rule's outcome: which controls take input. The track's boxes (multi) open
    // and close together; the list, the day boxes and the track's boxes are grey exactly when
    // days are not required outside Annual.
    struct Enabling {
        bool options;
        bool waiver;
        bool list;
        bool single;
        bool multi;
    };
    static Enabling enabling(bool annual, bool daysRequired, Entries entries);
    Entries entries() const;
    // Enabling, derived afresh from the period, whether days of operation are required and
    // what the page holds.
    void applyRule(bool annual, bool daysRequired);

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* cboTrack = nullptr;
    QCheckBox* CHECKSBEAppWa = nullptr;

signals:
    void SingleTrackCheck();
    void MultiTrackCheck();
    void MultiTrackClicked();
    void SBEChecked();
    void userEdited();

private:
    void chooseSingle();
    void chooseMulti();
    void trackChanged(bool byUser);
    // Figures typed for the track shown that no save or Cancel has taken since it was shown.
    bool typedSinceShown();
    // A clean screen has been shown afresh: nothing typed or ticked since.
    void forgetEditsOnceClean();
    // The access key of a mode or the waiver: the choice first, then the focus, so a screen
    // reader hears the control once, in its new state.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab from the list: on to the next control of the page's order, which goes on behind its
    // end stop when nothing after the list takes the focus; false when the Tab is Qt's to move.
    bool tabOnFromList();
    void refillTracks();
    // The page's figures of both modes, in a fixed order.
    QList<double> figures() const;
    // The list's accessible name after its choice.
    void nameList();
    void setMultiBoxesEnabled(bool enabled);
    // The list on a track (or none) without any handling.
    void putBack(const QString& track);

    EntryPage* m_page;
    QString m_single;
    QStringList m_multi;
    bool* m_refused;
    QString m_shown;
    QString m_previous;
    bool m_picking = false;
    bool m_typed = false;
    bool m_waiverTicked = false;  // by the user since the page was shown afresh
    bool m_clearedByMode = false;
};

} // namespace tv
