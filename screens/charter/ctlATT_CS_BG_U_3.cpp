#include "screens/charter/ctlATT_CS_BG_U_3.h"

#include "core/BlockGrantRows.h"
#include "core/Utilities.h"
#include "screens/charter/CharterFlags.h"
#include "shell/TrackChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QRadioButton>

tv::PageLayout ctlATT_CS_BG_U_3::layout()
{
    // Form 41's fields, Tags, formats and tab order; this form numbers the lines D-1 to D-12 and
    // places the last two lower.
    tv::PageLayout l = ctlATT_CS_RL_3::layout();
    l.name = QStringLiteral("ctlATT_CS_BG_U_3");
    l.canvas = {10560, 6960};
    l.frameTop = 120;
    for (tv::PageField& f : l.fields) {
        if (f.name.contains(QLatin1String("_C-"))) {
            f.name.replace(QLatin1String("_C-"), QLatin1String("_D-"));
            if (f.kind == tv::FieldKind::LineNumber)
                f.caption.replace(0, 1, QLatin1Char('D'));
        }
        const QString& n = f.name;
        if (n == QLatin1String("G9to12ADA") || n.endsWith(QLatin1String("_D-11")))
            f.rect.moveTop(6120);
        else if (n == QLatin1String("G9to12ClassADA") || n == QLatin1String("lblFields1_D-12"))
            f.rect.moveTop(6480);
        else if (n == QLatin1String("lblFields_D-12"))
            f.rect.moveTop(6510);
        else if (n == QLatin1String("KClassADA"))
            f.rect = {8460, 3240, 1500, 300};
    }
    return l;
}

ctlATT_CS_BG_U_3::ctlATT_CS_BG_U_3(QWidget* parent) : ctlATT_CS_RL_3(layout(), parent)
{
    // Installed after the page's own filter, so it sees the end stop's focus first.
    exitSentinel()->installEventFilter(this);
}

bool ctlATT_CS_BG_U_3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == exitSentinel() && event->type() == QEvent::FocusIn &&
        !(gRecordType == tv::blockgrant::kHoursAndDays && (SingleTrack() || MultiTrack())))
        return true;  // the focus stays on the end stop; the strip does not turn
    return ctlATT_CS_RL_3::eventFilter(watched, event);
}

void ctlATT_CS_BG_U_3::SetLEAType(const clsGlobalParam& context)
{
    if (gRecordType == tv::blockgrant::kHoursAndDays) {
        ctlATT_CS_RL_3::SetLEAType(context);
        return;
    }
    tv::TrackChoice* c = choice();
    setSingleTrack(false);
    setMultiTrack(false);
    for (QWidget* w : {static_cast<QWidget*>(c->Option1), static_cast<QWidget*>(c->Option2),
                       static_cast<QWidget*>(c->CHECKSBEAppWa)})
        w->setEnabled(false);
    QList<QWidget*> closed{c->cboTrack};
    for (const QString& column : columns())
        closed << field(column);
    for (QWidget* w : closed) {
        if (gbOptionDayYes)
            tv::EnableControl(w);
        else
            tv::DisableControl(w);
    }
}
