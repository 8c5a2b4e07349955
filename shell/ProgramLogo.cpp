#include "shell/ProgramLogo.h"

#include "shell/modShell.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tv {

ProgramLogo::ProgramLogo(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(300, 260);

    // The year is that of the installation, not of the report year in use.
    const int year = 2003;
    m_lblFiscalYear = new QLabel(QString::number(year) + QStringLiteral(" - ") + QString::number(year + 1).right(2), this);
    m_lblFiscalYear->setObjectName(QStringLiteral("lblFiscalYear"));
    m_label7 = new QLabel(QStringLiteral("Tallyvane"), this);
    m_label7->setObjectName(QStringLiteral("Label7"));
    // Another mode follows the title after a run of blanks; it wraps onto the lines below.
    m_label7->setWordWrap(true);
    QFont titleFont = m_label7->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    m_label7->setFont(titleFont);
    m_label6 = new QLabel(QStringLiteral("School Apportionment Data Collection"), this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_lblVersion = new QLabel(QStringLiteral("Version ") + QString::number(year) + QLatin1Char('-') + shownVersionText(), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));

    // White on the painted sky; a palette, as a style sheet would cost the logon its first paint.
    for (QLabel* l : {m_lblFiscalYear, m_label7, m_label6, m_lblVersion}) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
    }
    QFont yearFont = m_lblFiscalYear->font();
    yearFont.setPointSize(12);
    yearFont.setBold(true);
    m_lblFiscalYear->setFont(yearFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_lblFiscalYear);
    layout->addStretch(2);
    layout->addWidget(m_label7);
    layout->addWidget(m_label6);
    layout->addStretch(1);
    layout->addWidget(m_lblVersion);
}

void ProgramLogo::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(rect().topLeft(), rect().bottomRight());
    sky.setColorAt(0, QColor(20, 52, 96));
    sky.setColorAt(1, QColor(46, 112, 150));
    p.fillRect(rect(), sky);

    // A weather vane: a mast, an arrow and a tally of four strokes and one across.
    const QPointF base(width() * 0.78, height() * 0.30);
    p.setPen(QPen(QColor(240, 200, 90), 3));
    p.drawLine(base + QPointF(0, 40), base + QPointF(0, -34));
    QPainterPath arrow;
    arrow.moveTo(base + QPointF(-38, -18));
    arrow.lineTo(base + QPointF(30, -18));
    arrow.moveTo(base + QPointF(30, -18));
    arrow.lineTo(base + QPointF(20, -26));
    arrow.moveTo(base + QPointF(30, -18));
    arrow.lineTo(base + QPointF(20, -10));
    p.drawPath(arrow);
    p.setPen(QPen(QColor(255, 255, 255, 170), 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(base + QPointF(-30 + i * 8, 4), base + QPointF(-30 + i * 8, 26));
    p.drawLine(base + QPointF(-34, 22), base + QPointF(0, 8));
    QFrame::paintEvent(event);
}

} // namespace tv
