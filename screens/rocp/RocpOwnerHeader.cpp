#include "screens/rocp/RocpOwnerHeader.h"

#include "core/clsDataAccess.h"

#include <QFontMetrics>
#include <QLabel>

namespace tv::rocp {

QString ownerCode(OwnerKind kind, const QString& code)
{
    const QString trimmed = code.trimmed();
    bool numeric = false;
    const qlonglong value = trimmed.toLongLong(&numeric);
    if (trimmed.isEmpty() || !numeric || kind == OwnerKind::District)
        return trimmed.isEmpty() ? QString() : code;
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
        if (!districtNumeric)
            return {};
        sql = QStringLiteral("SELECT school_name AS name FROM qor_leas WHERE lea_type = 4 AND stat_type = 'OPEN' "
                             "AND COALESCE(charter_id, 'N') <> 'Y' "
                             "AND school_id = ? AND school_district_id = ?");
        values = {id, district};
        break;
    }
    }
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

// Whether a label may grow down to `bottom` without running into another control on its parent.
bool roomBelow(const QLabel* label, int bottom)
{
    const QRect grown(label->x(), label->y(), label->width(), bottom - label->y() + 1);
    for (const QObject* child : label->parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (other && other != label && !other->isHidden() && other->geometry().intersects(grown))
            return false;
    }
    return true;
}

// A name longer than its line wraps onto the lines below where nothing stands there; otherwise it
// shows its start and an ellipsis, never a silent cut, with the whole name as the line's tip.
void showName(QLabel* label, const QString& name)
{
    // The designed height of one line, kept across names.
    if (!label->property("oneLineHeight").isValid())
        label->setProperty("oneLineHeight", label->height());
    const int oneLine = label->property("oneLineHeight").toInt();
    const QFontMetrics metrics(label->font());
    label->setWordWrap(false);
    label->resize(label->width(), oneLine);
    if (metrics.horizontalAdvance(name) > label->contentsRect().width()) {
        label->setText(name);
        label->setWordWrap(true);
        const int wrapped = label->heightForWidth(label->width());
        if (roomBelow(label, label->y() + wrapped - 1)) {
            label->resize(label->width(), wrapped);
            label->setToolTip(QString());
            return;
        }
        label->setWordWrap(false);
    }
    const QString shown = metrics.elidedText(name, Qt::ElideRight, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == name ? QString() : name);
}

} // namespace

std::optional<QString> showOwner(QLabel* codeLabel, QLabel* nameLabel, OwnerKind kind, const QString& code,
                                 int reportYear, const QString& districtCode)
{
    if (codeLabel)
        codeLabel->setText(ownerCode(kind, code));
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
    } catch (const DbError&) {
        // The name shown stays; the code is already right.
        return std::nullopt;
    }
}

} // namespace tv::rocp
