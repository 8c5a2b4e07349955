/*
 * Finds the names of ROC/P owners in qor_leas and shows them in a page's labels. showOwner formats
 * the code, looks the name up through ownerName and hands it to showName, which fits the label to
 * the text and moves the controls below it. The layout state lives in dynamic properties on the
 * label and in a NameLines object owned by the page, which repeats the fit when the page's width
 * changes. ownerName lets a DbError through; showOwner turns it into text in the name line, while
 * nameNewPair passes it on to its caller.
 */
#include "screens/rocp/RocpOwnerHeader.h"

#include "core/clsDataAccess.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

namespace tv::rocp {

QString ownerCode(OwnerKind kind, const QString& code)
{
    const QString trimmed = code.trimmed();
    bool numeric = false;
    const qlonglong value = trimmed.toLongLong(&numeric);
    // A district code goes back untrimmed, just as it came; a code of blanks counts as empty for
    // every kind.
    if (trimmed.isEmpty() || !numeric || kind == OwnerKind::District)
        return trimmed.isEmpty() ? QString() : code;
    // Two is a minimum width: "7" becomes "07", "007" also becomes "07", and "123" stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString ownerName(OwnerKind kind, const QString& code, int reportYear, const QString& districtCode)
{
    bool numeric = false;
    const qlonglong id = code.trimmed().toLongLong(&numeric);
    if (!numeric)
        return {};
    QString sql;
    QVariantList values;
    switch (kind) {
    case OwnerKind::Rocp:
        sql = QStringLiteral("SELECT school_district_name AS name FROM qor_leas WHERE lea_type = 6 "
                             "AND stat_type = 'OPEN' AND school_district_id = ?");
        values = {id};
        break;
    case OwnerKind::District:
        sql = QStringLiteral("SELECT school_district_name AS name FROM qor_leas WHERE lea_type IN (3, 2) "
                             "AND stat_type = 'OPEN' AND school_district_id = ?");
        values = {id};
        break;
    case OwnerKind::School: {
        bool districtNumeric = false;
        const qlonglong district = districtCode.trimmed().toLongLong(&districtNumeric);
        // A school is looked up within its district, so without a numeric district code there is
        // no query and no name.
        if (!districtNumeric)
            return {};
        sql = QStringLiteral("SELECT school_name AS name FROM qor_leas WHERE lea_type = 4 AND stat_type = 'OPEN' "
                             "AND COALESCE(charter_id, 'N') <> 'Y' "
                             "AND school_id = ? AND school_district_id = ?");
        values = {id, district};
        break;
    }
    }
    // The comparison sorts true first, so the report year's row wins, then the newest. For report
    // year 2020 with rows of 2019 and 2021, the 2021 name is taken. The year's placeholder comes
    // last in the SQL, so its value must be appended last.
    sql += QStringLiteral(" ORDER BY (fiscal_year = ?) DESC, fiscal_year DESC LIMIT 1");
    values << reportYear;
    const Recordset names = clsDataAccess().GetRecordset(sql, values);
    return names.eof() ? QString() : names.value(QStringLiteral("name")).toString();
}

void nameNewPair(Recordset& rows, int reportYear)
{
    const QString rocp = ownerName(OwnerKind::Rocp, rows.value(QStringLiteral("ROP")).toString(), reportYear);
    const QString district =
        ownerName(OwnerKind::District, rows.value(QStringLiteral("ROP_DISTRICT")).toString(), reportYear);
    if (!rocp.isEmpty())
        rows.setValue(QStringLiteral("ROPNAME"), rocp);
    if (!district.isEmpty())
        rows.setValue(QStringLiteral("ROPDISTNAME"), district);
}

namespace {

constexpr char kOneLineHeight[] = "tvOneLineHeight";
constexpr char kDesignedWidth[] = "tvDesignedWidth";
constexpr char kPushed[] = "tvPushed";
constexpr char kNameLines[] = "tvNameLines";

// Lays a name line out for its whole name: as wide as the page has room for (to its right edge),
// on as many lines as the name needs there, the controls below it moved down by the lines it
// takes beyond its first, and back up when a shorter name comes.
void fitName(QLabel* label)
{
    QWidget* page = label->parentWidget();
    // The designed size is saved at the first fit, before the label is resized. Later fits measure
    // from it; otherwise a label once grown to three lines would count that as its single line.
    if (!label->property(kOneLineHeight).isValid()) {
        label->setProperty(kOneLineHeight, label->height());
        label->setProperty(kDesignedWidth, label->width());
    }
    const int oneLine = label->property(kOneLineHeight).toInt();
    const int right = page->width() - twips::toPixelsX(60, page);
    const int width = std::max(label->property(kDesignedWidth).toInt(), right - label->x());
    label->setWordWrap(true);
    const int height = std::max(oneLine, label->heightForWidth(width));
    const int pushed = height - oneLine;
    // Only the difference from the last push is applied. With a 15 pixel line, a three-line name
    // pushes by 30; a two-line name after it needs 15, so by is -15 and the controls move back up.
    const int by = pushed - label->property(kPushed).toInt();
    if (by != 0) {
        const int below = label->y() + oneLine;
        // Controls beginning above the bottom of the first line, such as the code beside the name,
        // stay where they are. Child windows are left out because their position is not relative
        // to the page.
        for (QObject* child : page->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w != label && !w->isWindow() && w->y() >= below)
                w->move(w->x(), w->y() + by);
        page->setFixedHeight(page->height() + by);
        label->setProperty(kPushed, pushed);
    }
    label->resize(width, height);
}

// Fits the page's name lines again whenever the page's width changes.
class NameLines : public QObject {
public:
    // Being a child of the page, the object is deleted with it; its object name is how showName
    // finds it again.
    explicit NameLines(QWidget* page) : QObject(page)
    {
        setObjectName(QLatin1String(kNameLines));
        page->installEventFilter(this);
    }
    void add(QLabel* label)
    {
        if (!m_labels.contains(label))
            m_labels << label;
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Changes of height alone are ignored: fitName itself sets the page's height, and reacting
        // to that would start the fit again from inside.
        if (event->type() == QEvent::Resize &&
            static_cast<QResizeEvent*>(event)->size().width() != static_cast<QResizeEvent*>(event)->oldSize().width())
            for (QLabel* label : std::as_const(m_labels))
                if (label)
                    fitName(label);
        return false;
    }

private:
    // Guarded pointers turn null when a label is deleted, which the loop above checks before using
    // one.
    QList<QPointer<QLabel>> m_labels;
};

// Shows the whole name, never cut: a screen reader reads it whole too.
void showName(QLabel* label, const QString& name)
{
    label->setText(name);
    label->setAccessibleName(name);
    label->setToolTip(QString());
    QWidget* page = label->parentWidget();
    if (!page)
        return;
    // NameLines has no Q_OBJECT macro, so it is searched for by object name as a plain QObject and
    // then cast. The cast relies on no other direct child of the page bearing that name.
    auto* lines = static_cast<NameLines*>(page->findChild<QObject*>(kNameLines, Qt::FindDirectChildrenOnly));
    if (!lines)
        lines = new NameLines(page);
    lines->add(label);
    fitName(label);
}

} // namespace

QString showOwner(QLabel* codeLabel, QLabel* nameLabel, OwnerKind kind, const QString& code, int reportYear,
                  const QString& districtCode)
{
    if (codeLabel)
        codeLabel->setText(ownerCode(kind, code));
    // An empty code clears the name without a query, so a screen with no row shown does not touch
    // the database here.
    if (code.trimmed().isEmpty()) {
        if (nameLabel)
            showName(nameLabel, QString());
        return QString();
    }
    try {
        const QString name = ownerName(kind, code, reportYear, districtCode);
        if (nameLabel)
            showName(nameLabel, name);
        return name;
    } catch (const DbError& e) {
        // Never the name of the row shown before: a new row would keep it.
        if (nameLabel)
            showName(nameLabel, QStringLiteral("The name could not be read: %1").arg(e.reasonText()));
        return QString();
    }
}

} // namespace tv::rocp
