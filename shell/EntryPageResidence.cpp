#include "shell/EntryPage.h"

#include "core/clsDataAccess.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QToolTip>

// The residence pair the pages share, and the residence lines that show it.

namespace tv {

namespace {

int gResCountyId = 0;
int gResSchoolDistrictId = 0;

} // namespace

QString EntryPage::RES_COUNTY_ID()
{
    return QString::number(gResCountyId);
}

QString EntryPage::RES_SCHOOL_DISTRICT_ID()
{
    return QString::number(gResSchoolDistrictId);
}

void EntryPage::setResidence(int countyId, int schoolDistrictId)
{
    gResCountyId = countyId;
    gResSchoolDistrictId = schoolDistrictId;
}

void EntryPage::setResidenceLines(const QString& countyId, const QString& districtId, int reportYear)
{
    bool countyNumber = false;
    bool districtNumber = false;
    const int county = countyId.trimmed().toInt(&countyNumber);
    const int district = districtId.trimmed().toInt(&districtNumber);
    if (countyNumber)
        gResCountyId = county;
    if (districtNumber)
        gResSchoolDistrictId = district;
    auto* countyCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYID")));
    auto* countyName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESCOUNTYNAME")));
    auto* districtCode = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTID")));
    auto* districtName = qobject_cast<QLabel*>(control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    if (!countyCode && !districtCode)
        return;
    // The names of the report year: an older year may carry an older name. The county is named
    // by its own code, whether or not the residence district has an open row; a district code
    // is only unique within its county.
    QString county_name;
    QString district_name;
    if (countyNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT COUNTY_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND "
                           "COUNTY_ID = ? ORDER BY LEA_TYPE, SCHOOL_DISTRICT_ID, SCHOOL_ID LIMIT 1"),
            {reportYear, county});
        if (!names.eof())
            county_name = names.value(QStringLiteral("COUNTY_NAME")).toString();
    }
    if (countyNumber && districtNumber) {
        const Recordset names = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE = 3 AND "
                           "FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?"),
            {reportYear, county, district});
        if (!names.eof())
            district_name = names.value(QStringLiteral("SCHOOL_DISTRICT_NAME")).toString();
    }
    const auto show = [](QLabel* label, const QString& text) {
        if (!label)
            return;
        label->setText(text);
        label->adjustSize();
    };
    show(countyCode, countyNumber ? QStringLiteral("%1").arg(county, 2, 10, QLatin1Char('0')) : QString());
    show(districtCode, districtNumber ? QString::number(district) : QString());
    if (countyName)
        showName(countyName, county_name);
    if (districtName)
        showName(districtName, district_name);
}

void EntryPage::showName(QLabel* label, const QString& name)
{
    // What is stored comes from the row and the look-up, never from this label's text.
    if (!m_wholeNames.contains(label)) {
        // A cut name is a Tab stop after the page's boxes and answers (and the names before it),
        // before its end stop. The order is set while both take the focus; each name's own
        // policy is set as it is fitted.
        QWidget* before = m_lastName ? static_cast<QWidget*>(m_lastName) : m_lastBeforeExit;
        const Qt::FocusPolicy kept = before->focusPolicy();
        before->setFocusPolicy(Qt::TabFocus);
        label->setFocusPolicy(Qt::TabFocus);
        setTabOrder(before, label);
        before->setFocusPolicy(kept);
        m_lastName = label;
        label->installEventFilter(this);
    }
    m_wholeNames.insert(label, name);
    label->setToolTip(name);
    label->setAccessibleName(name);
    // The canvas widens for a longer name where the view has room; every name is fitted anew.
    layoutFrame();
}

int EntryPage::namesWidth() const
{
    // Where the residence lines' names end when whole, with the canvas's margin after them.
    int right = 0;
    for (auto named = m_wholeNames.cbegin(); named != m_wholeNames.cend(); ++named) {
        const QLabel* label = named.key();
        right = qMax(right, label->x() + QFontMetrics(label->font()).horizontalAdvance(named.value()) +
                                twips::toPixelsX(60, this) + 2 * label->margin() + 2 * label->frameWidth());
    }
    return right;
}

void EntryPage::fitName(QLabel* label)
{
    const QString name = m_wholeNames.value(label);
    const QFontMetrics metrics(label->font());
    const int room = m_picChild->width() - label->x() - twips::toPixelsX(60, this);
    const bool whole = room <= 0 || metrics.horizontalAdvance(name) <= room;
    label->setText(whole ? name : metrics.elidedText(name, Qt::ElideRight, room));
    label->adjustSize();
    // Only a cut name takes the focus: Tab reaches it, and its whole name shows beside it and is
    // what a screen reader hears.
    label->setFocusPolicy(whole ? Qt::NoFocus : Qt::TabFocus);
}

bool EntryPage::showsWholeName(QObject* watched, const QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label || !m_wholeNames.contains(label))
        return false;
    if (event->type() == QEvent::FocusIn) {
        scrollIntoView(label);
        // Once the focus change has settled: its own events would take the tip down at once.
        QTimer::singleShot(0, label, [this, label] {
            if (label->hasFocus())
                QToolTip::showText(label->mapToGlobal(QPoint(0, label->height())), m_wholeNames.value(label), label);
        });
    } else if (event->type() == QEvent::FocusOut) {
        QToolTip::hideText();
    }
    return true;
}

} // namespace tv
