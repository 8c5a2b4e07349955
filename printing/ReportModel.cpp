#include "printing/ReportModel.h"

#include "core/PromptService.h"
#include "printing/ReportEngine.h"
#include "printing/ReportRenderer.h"

#include <algorithm>

namespace tv::report {

QString defaultFontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QString fixedPitchFontFamily()
{
    return QStringLiteral("DejaVu Sans Mono");
}

ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString noPrinterMessage()
{
    return QStringLiteral("Cannot print due to a problem with the current printer setup.\r\n"
                          "Try one or more of the following:\r\n"
                          "*Check the printer by printing a test page from Windows.\r\n"
                          "*Make sure the printer is turned on and online.\r\n"
                          "*Reinstall the printer driver.");
}

// ---- Section ----

Section::Section(SectionKind k, const QString& n, int h) : kind(k), name(n), height(h) {}

ReportControl* Section::findControl(const QString& controlName)
{
    for (ReportControl& c : m_controls)
        if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportControl* Section::findControl(const QString& controlName) const
{
    return const_cast<Section*>(this)->findControl(controlName);
}

ReportControl& Section::control(const QString& controlName)
{
    if (ReportControl* c = findControl(controlName))
        return *c;
    throw ReportError(QStringLiteral("The section %1 has no control %2.").arg(name, controlName));
}

const ReportControl& Section::control(const QString& controlName) const
{
    return const_cast<Section*>(this)->control(controlName);
}

ReportControl& Section::add(ReportControl control)
{
    if (!control.name.isEmpty() && findControl(control.name))
        throw ReportError(QStringLiteral("The section %1 already has a control %2.").arg(name, control.name));
    m_controls.push_back(std::move(control));
    return m_controls.back();
}

ReportControl& Section::addLabel(const QString& controlName, const QRect& geometry, const QString& caption)
{
    ReportControl c;
    c.name = controlName;
    c.kind = ControlKind::Label;
    c.geometry = geometry;
    c.caption = caption;
    return add(std::move(c));
}

ReportControl& Section::addField(const QString& controlName, const QRect& geometry, const QString& dataField,
                                 const QString& format)
{
    ReportControl c;
    c.name = controlName;
    c.kind = ControlKind::Field;
    c.geometry = geometry;
    c.dataField = dataField;
    c.format = format;
    return add(std::move(c));
}

ReportControl& Section::addLine(const QString& controlName, const QRect& geometry, int width, const QColor& color)
{
    ReportControl c;
    c.name = controlName;
    c.kind = ControlKind::Line;
    c.geometry = geometry;
    c.borderWidth = width;
    c.borderColor = color;
    return add(std::move(c));
}

ReportControl& Section::addRect(const QString& controlName, const QRect& geometry, const QColor& fill,
                                const QColor& border, int borderWidth)
{
    ReportControl c;
    c.name = controlName;
    c.kind = ControlKind::Rect;
    c.geometry = geometry;
    c.backColor = fill;
    c.borderColor = border;
    c.borderWidth = borderWidth;
    return add(std::move(c));
}

ReportControl& Section::addImage(const QString& controlName, const QRect& geometry, const QImage& image)
{
    ReportControl c;
    c.name = controlName;
    c.kind = ControlKind::Image;
    c.geometry = geometry;
    c.image = image;
    return add(std::move(c));
}

// ---- PageSetup ----

QSize PageSetup::paperTwips() const
{
    const QSizeF points = size.size(QPageSize::Point);
    QSize twips(qRound(points.width() * kTwipsPerPoint), qRound(points.height() * kTwipsPerPoint));
    if (orientation == QPageLayout::Landscape)
        twips.transpose();
    return twips;
}

int PageSetup::printableWidth() const
{
    return paperTwips().width() - leftMargin - rightMargin;
}

// ---- ReportData ----

int ReportData::Table::find(const QString& field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString table = field.left(dot);
        const QString column = field.mid(dot + 1);
        for (int i = 0; i < fields.size(); ++i) {
            const FieldInfo& f = fields[i];
            const QString col = f.baseColumn.isEmpty() ? f.name : f.baseColumn;
            if (f.baseTable.compare(table, Qt::CaseInsensitive) == 0 &&
                col.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

ReportData::Table ReportData::snapshot(const Recordset& source)
{
    Table t;
    t.fields = source.fields();
    Recordset rs = source;  // a copy, so the caller's position stays where it was
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVector<QVariant> values;
        values.reserve(t.fields.size());
        for (int i = 0; i < t.fields.size(); ++i)
            values.append(rs.value(i));
        t.rows.append(values);
    }
    return t;
}

ReportData::ReportData(const Recordset& rows) : m_child(snapshot(rows)), m_bound(true)
{
    for (int i = 0; i < m_child.rows.size(); ++i)
        m_rows.push_back({-1, i});
}

ReportData::ReportData(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
                       const QStringList& childKeys)
    : m_parent(snapshot(parent)), m_child(snapshot(child)), m_bound(true), m_shaped(true)
{
    if (parentKeys.size() != childKeys.size())
        throw ReportError(QStringLiteral("The parent and child key lists differ in length."));
    QVector<int> pk, ck;
    for (const QString& k : parentKeys) {
        const int i = m_parent.find(k);
        if (i < 0)
            throw ReportError(QStringLiteral("The field %1 is not in the parent rows.").arg(k));
        pk.append(i);
    }
    for (const QString& k : childKeys) {
        const int i = m_child.find(k);
        if (i < 0)
            throw ReportError(QStringLiteral("The field %1 is not in the child rows.").arg(k));
        ck.append(i);
    }
    for (int p = 0; p < m_parent.rows.size(); ++p) {
        bool any = false;
        for (int c = 0; c < m_child.rows.size(); ++c) {
            bool match = true;
            for (int k = 0; k < pk.size() && match; ++k)
                match = compareValues(m_parent.rows[p][pk[k]], m_child.rows[c][ck[k]]) == 0;
            if (match) {
                m_rows.push_back({p, c});
                any = true;
            }
        }
        // A parent without children still prints its group bands.
        if (!any)
            m_rows.push_back({p, -1});
    }
}

QVariant ReportData::value(int row, const QString& field, bool parentFirst) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const RowRef& r = m_rows[row];
    const int ci = m_child.find(field);
    const int pi = m_shaped ? m_parent.find(field) : -1;
    if (parentFirst && pi >= 0 && r.parent >= 0)
        return m_parent.rows[r.parent][pi];
    if (ci >= 0 && r.child >= 0)
        return m_child.rows[r.child][ci];
    // A parent without children still shows its own fields, also those named like a child's.
    if (pi >= 0 && r.parent >= 0)
        return m_parent.rows[r.parent][pi];
    return {};
}

bool ReportData::hasField(const QString& field) const
{
    return m_child.find(field) >= 0 || (m_shaped && m_parent.find(field) >= 0);
}

QStringList ReportData::fieldNames() const
{
    QStringList names;
    for (const FieldInfo& f : m_child.fields)
        names << f.name;
    for (const FieldInfo& f : m_parent.fields)
        names << f.name;
    return names;
}

// ---- clock ----

namespace {
std::function<QDateTime()>& clockSlot()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

void setReportClock(std::function<QDateTime()> clock)
{
    clockSlot() = std::move(clock);
}

QDateTime reportNow()
{
    return clockSlot() ? clockSlot()() : QDateTime::currentDateTime();
}

// ---- Report ----

Report::Report(const QString& designerName) : m_name(designerName)
{
    defaultFont.family = defaultFontFamily();
    defaultFont.pointSize = 9;
}

Report::~Report() = default;

void Report::setOrientation(int orientation)
{
    m_page.orientation = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int Report::orientation() const
{
    return m_page.orientation == QPageLayout::Landscape ? 2 : 1;
}

Section& Report::addSection(SectionKind kind, const QString& sectionName, int height)
{
    if (findSection(sectionName))
        throw ReportError(QStringLiteral("The report %1 already has a section %2.").arg(m_name, sectionName));
    if (kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter)
        throw ReportError(QStringLiteral("Group bands are declared with addGroup."));
    if (sectionOf(kind))
        throw ReportError(QStringLiteral("The report %1 has that band already.").arg(m_name));
    m_sections.push_back(std::make_unique<Section>(kind, sectionName, height));
    return *m_sections.back();
}

GroupLevel& Report::addGroup(const QStringList& keyFields, const QString& headerName, int headerHeight,
                             const QString& footerName, int footerHeight)
{
    GroupLevel level;
    level.keyFields = keyFields;
    const int index = int(m_groups.size());
    if (!headerName.isEmpty()) {
        if (findSection(headerName))
            throw ReportError(QStringLiteral("The report %1 already has a section %2.").arg(m_name, headerName));
        m_sections.push_back(std::make_unique<Section>(SectionKind::GroupHeader, headerName, headerHeight));
        level.header = m_sections.back().get();
        level.header->groupLevel = index;
    }
    if (!footerName.isEmpty()) {
        if (findSection(footerName))
            throw ReportError(QStringLiteral("The report %1 already has a section %2.").arg(m_name, footerName));
        m_sections.push_back(std::make_unique<Section>(SectionKind::GroupFooter, footerName, footerHeight));
        level.footer = m_sections.back().get();
        level.footer->groupLevel = index;
    }
    m_groups.push_back(level);
    return m_groups.back();
}

Section* Report::findSection(const QString& sectionName)
{
    for (const auto& s : m_sections)
        if (s->name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

const Section* Report::findSection(const QString& sectionName) const
{
    return const_cast<Report*>(this)->findSection(sectionName);
}

Section& Report::section(const QString& sectionName)
{
    if (Section* s = findSection(sectionName))
        return *s;
    throw ReportError(QStringLiteral("The report %1 has no section %2.").arg(m_name, sectionName));
}

const Section& Report::section(const QString& sectionName) const
{
    return const_cast<Report*>(this)->section(sectionName);
}

ReportControl& Report::control(const QString& sectionName, const QString& controlName)
{
    return section(sectionName).control(controlName);
}

ReportControl* Report::findControl(const QString& controlName)
{
    for (const auto& s : m_sections)
        if (ReportControl* c = s->findControl(controlName))
            return c;
    return nullptr;
}

std::vector<Section*> Report::sections() const
{
    std::vector<Section*> all;
    for (const auto& s : m_sections)
        all.push_back(s.get());
    return all;
}

Section* Report::sectionOf(SectionKind kind) const
{
    for (const auto& s : m_sections)
        if (s->kind == kind)
            return s.get();
    return nullptr;
}

void Report::setDataSource(const Recordset& rows)
{
    m_data = ReportData(rows);
}

void Report::setDataSource(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
                           const QStringList& childKeys)
{
    if (m_groups.empty() || !m_groups.front().keyFields.isEmpty())
        throw ReportError(
            QStringLiteral("The report %1 needs an outer group without key fields for parent rows.").arg(m_name));
    m_data = ReportData(parent, child, parentKeys, childKeys);
}

PageModel Report::layout(const LayoutOptions& options) const
{
    return ReportEngine::layout(*this, options);
}

bool Report::PrintReport()
{
    m_lastError.clear();
    const PageModel model = layout();
    const OutputResult result = ReportOutput::printDirect(model);
    if (!result.ok) {
        m_lastError = result.error;
        raiseOutputError(result.error, result.noPrinter);
    }
    return result.ok;
}

int Report::Show()
{
    m_lastError.clear();
    const PageModel model = layout();
    return ReportOutput::showPreview(model, this);
}

bool Report::ExportPdf(const QString& path)
{
    m_lastError.clear();
    const PageModel model = layout();
    const OutputResult result = ReportOutput::writePdf(model, path);
    if (!result.ok) {
        m_lastError = result.error;
        raiseOutputError(result.error, result.noPrinter);
    }
    return result.ok;
}

void Report::DataReport_Error(const QString& errorText, bool noPrinter, bool& showError)
{
    Q_UNUSED(errorText);
    if (noPrinter) {
        tv::showMessage(noPrinterMessage(), tv::PromptIcon::Information);
        showError = false;
    }
}

void Report::raiseOutputError(const QString& errorText, bool noPrinter)
{
    bool showError = true;
    DataReport_Error(errorText, noPrinter, showError);
    if (showError)
        tv::showMessage(errorText, tv::PromptIcon::Critical);
}

} // namespace tv::report
