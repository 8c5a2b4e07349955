#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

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
// handling as the user's clicks and raise the same events, once, when the choice changes; a
// user's click runs it on every click and is an edit (the page's PropChanged for the options,
// userEdited for the waiver). Events are synchronous: a handler may write the choice back.
class TrackChoice : public QObject {
    Q_OBJECT

public:
    struct Places {  // twips on the page's canvas
        QRect single;
        QRect multi;
        QRect waiver;
        QRect list;
    };

    // singleColumn: the single-track day box; multiColumns: the eleven boxes of one track.
    // refused: read right after MultiTrackClicked; true puts the previous track back.
    TrackChoice(EntryPage* page, const QString& singleColumn, const QStringList& multiColumns, const Places& places,
                std::function<bool()> refused);

    static const QStringList& trackNames();

    bool singleTrack() const;
    void setSingleTrack(bool chosen);
    bool multiTrack() const;
    void setMultiTrack(bool chosen);
    // "" while no track is picked; a text that is no track leaves the list as it is.
    QString selectedTrack() const;
    void setSelectedTrack(const QString& track);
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
    void trackChanged();
    void refillTracks();
    void setMultiBoxesEnabled(bool enabled);

    EntryPage* m_page;
    QString m_single;
    QStringList m_multi;
    std::function<bool()> m_refused;
    QString m_lastTrack;
};

} // namespace tv
