/*
 * Builds a report in memory as named bands holding controls, binds it to rows, and passes it on
 * for layout and output. Bands and groups are declared first, because binding parent/child or
 * shaped rows checks the groups already present. Binding flattens the levels of rows into print
 * rows, each a list of row indexes, one per level, and field lookups walk that list. PrintReport,
 * Show and ExportPdf each clear the last error, lay out the current state again and hand the
 * resulting pages to ReportOutput. Missing or duplicate names and unsuitable groups throw
 * ReportError, while failed output goes through an overridable error event.
 */
#include "printing/ReportModel.h"

#include "core/PromptService.h"
#include "platform/ProgramFonts.h"
#include "printing/ReportEngine.h"
#include "printing/ReportRenderer.h"

#include <algorithm>

namespace tv::report {

QString defaultFontFamily()
{
    return tv::programSansFamily();
}

QString fixedPitchFontFamily()
{
    return tv::programMonoFamily();
}

// The text is kept twice: as UTF-8 for what(), and as the QString that message() returns without
// converting back.
ReportError::ReportError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString noPrinterMessage()
{
    return QStringLiteral("Cannot print due to a problem with the current printer setup.\r\n"
                          "Try one or more of the following:\r\n"
                          "*Check the printer by printing a test page from the system's printer settings.\r\n"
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
    // An empty name skips the check, so a band can hold several unnamed lines or labels. The
    // lookup ignores letter case, so "Total" and "total" count as the same name.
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
    // Letter is 612 x 792 points, which at 20 twips a point gives 12240 x 15840. Landscape swaps
    // the two, so callers get the width as the page is read.
    const QSizeF points = size.size(QPageSize::Point);
    QSize twips(qRound(points.width() * kTwipsPerPoint), qRound(points.height() * kTwipsPerPoint));
    if (orientation == QPageLayout::Landscape)
        twips.transpose();
    return twips;
}

int PageSetup::printableWidth() const
{
    // Letter in portrait with the default margins of 720 leaves 12240 - 720 - 720 = 10800 twips.
    // Nothing is clamped, so margins wider than the paper give a negative width.
    return paperTwips().width() - leftMargin - rightMargin;
}

// ---- ReportData ----

ReportData::ReportData(const Recordset& rows) : m_shape(rows), m_bound(true)
{
    // With a single level each path holds just one index, so print row i is source row i and
    // always has a detail.
    for (int i = 0; i < m_shape.rowCount(0); ++i)
        m_rows.push_back({i});
}

ReportData::ReportData(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
                       const QStringList& childKeys)
    : m_bound(true)
{
    // Keys pair up by position, so the lists are compared before any rows are related.
    if (parentKeys.size() != childKeys.size())
        throw ReportError(QStringLiteral("The parent and child key lists differ in length."));
    try {
        m_shape = ShapedRecordset(parent).relate(ShapedRecordset(child), parentKeys, childKeys,
                                                 QStringLiteral("Command1"));
    } catch (const DbError& e) {
        // Database errors are turned into ReportError, so that callers binding data have one
        // exception type to catch.
        throw ReportError(e.message());
    }
    // One scratch path serves all top rows: buildRows takes off what it appended, so it is empty
    // again before the next row.
    QVector<int> path;
    for (int i = 0; i < m_shape.rowCount(0); ++i)
        buildRows(0, i, path);
}

ReportData::ReportData(const ShapedRecordset& shape) : m_shape(shape), m_bound(true)
{
    QVector<int> path;
    for (int i = 0; i < m_shape.rowCount(0); ++i)
        buildRows(0, i, path);
}

// Walks depth first and appends one print row for each path that ends. With three levels, if top
// row 0 has children 4 and 5, row 4 has children 7 and 8, and row 5 has none, the result is
// {0,4,7}, {0,4,8} and {0,5,-1}.
void ReportData::buildRows(int level, int row, QVector<int>& path)
{
    path.append(row);
    const QVector<int>& chapter = m_shape.children(level, row);
    if (level + 1 >= m_shape.depth() || chapter.isEmpty()) {
        // A row without children still prints its group bands.
        QVector<int> full = path;
        // Padding gives each path one entry per level. hasDetail, levelIndex and the value lookups
        // index by level without checking the path's length, so they depend on it.
        while (full.size() < m_shape.depth())
            full.append(-1);
        m_rows.push_back(std::move(full));
    } else {
        for (int c : chapter)
            buildRows(level + 1, c, path);
    }
    path.removeLast();
}

bool ReportData::hasDetail(int row) const
{
    // The last entry belongs to the deepest level, and -1 there marks a path that ended early.
    return row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].last() >= 0;
}

int ReportData::levelIndex(int row, int level) const
{
    if (row < 0 || row >= int(m_rows.size()) || level < 0 || level >= m_shape.depth())
        return -1;
    return m_rows[size_t(row)][level];
}

QVariant ReportData::valueFrom(int row, const QString& field, int level) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const int depth = m_shape.depth();
    // A level out of range moves to the nearest real one. With three levels, starting at level 1
    // searches in the order 1, 0, 2.
    level = std::clamp(level, 0, depth - 1);
    QVector<int> order;
    for (int l = level; l >= 0; --l)
        order.append(l);
    for (int l = level + 1; l < depth; ++l)
        order.append(l);
    const QVector<int>& path = m_rows[size_t(row)];
    for (int l : order) {
        // A path that ended early has no row here, so a column name shared by parent and child
        // then resolves to the parent's value.
        if (path[l] < 0)
            continue;
        // The first level that has the column decides the result, even when the value found there
        // is null. An empty result can therefore also mean that no level on the path has the
        // field.
        const int f = m_shape.fieldIndex(l, field);
        if (f >= 0)
            return m_shape.value(l, path[l], f);
    }
    return {};
}

QVariant ReportData::value(int row, const QString& field, bool parentFirst) const
{
    if (!parentFirst)
        return valueFrom(row, field, m_shape.depth() - 1);
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    const QVector<int>& path = m_rows[size_t(row)];
    // Top level first and on down, the same order valueFrom uses for level 0.
    for (int l = 0; l < m_shape.depth(); ++l) {
        if (path[l] < 0)
            continue;
        const int f = m_shape.fieldIndex(l, field);
        if (f >= 0)
            return m_shape.value(l, path[l], f);
    }
    return {};
}

bool ReportData::hasField(const QString& field) const
{
    // Asks the shape's columns and not the rows, so a bound source with no rows still reports its
    // fields.
    for (int l = 0; l < m_shape.depth(); ++l)
        if (m_shape.fieldIndex(l, field) >= 0)
            return true;
    return false;
}

QStringList ReportData::fieldNames() const
{
    QStringList names;
    // Deepest level first. A name that occurs at several levels is listed once for each.
    for (int l = m_shape.depth() - 1; l >= 0; --l)
        for (const FieldInfo& f : m_shape.fields(l))
            names << f.name;
    return names;
}

// ---- clock ----

namespace {
std::function<QDateTime()>& clockSlot()
{
    // Created on the first call, so a clock can be set during static initialisation without
    // depending on the order of source files.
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
    // An empty function means the system clock, so passing one to setReportClock undoes an earlier
    // setting.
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
    // Any value other than 2 gives portrait.
    m_page.orientation = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int Report::orientation() const
{
    return m_page.orientation == QPageLayout::Landscape ? 2 : 1;
}

Section& Report::addSection(SectionKind kind, const QString& sectionName, int height)
{
    // Unlike controls, bands are checked even when the name is empty, so a second unnamed band is
    // refused.
    if (findSection(sectionName))
        throw ReportError(QStringLiteral("The report %1 already has a section %2.").arg(m_name, sectionName));
    // A group band needs its groupLevel and a GroupLevel entry pointing at it, and addGroup sets
    // up both.
    if (kind == SectionKind::GroupHeader || kind == SectionKind::GroupFooter)
        throw ReportError(QStringLiteral("Group bands are declared with addGroup."));
    if (sectionOf(kind))
        throw ReportError(QStringLiteral("The report %1 has that band already.").arg(m_name));
    // Each band is allocated on its own, so references to it and the pointers in GroupLevel stay
    // valid when the vector grows.
    m_sections.push_back(std::make_unique<Section>(kind, sectionName, height));
    return *m_sections.back();
}

GroupLevel& Report::addGroup(const QStringList& keyFields, const QString& headerName, int headerHeight,
                             const QString& footerName, int footerHeight)
{
    GroupLevel level;
    level.keyFields = keyFields;
    // The level is the number of groups declared so far, so groups must be added from the
    // outermost inwards: the first gets 0, the next 1.
    const int index = int(m_groups.size());
    // An empty name means the group has no such band, and its pointer stays null.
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
    // This reference lasts only until the next addGroup, which may move the vector's elements. The
    // header and footer pointers copied from it stay good.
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
    // The pointers are borrowed: the report owns the bands, and they end with it.
    std::vector<Section*> all;
    for (const auto& s : m_sections)
        all.push_back(s.get());
    return all;
}

Section* Report::sectionOf(SectionKind kind) const
{
    // For group bands, which may occur several times, this finds the first one declared.
    for (const auto& s : m_sections)
        if (s->kind == kind)
            return s.get();
    return nullptr;
}

QString Report::unboundField() const
{
    if (!m_data.isBound())
        return {};
    // Hidden controls are passed over, so a field whose column is absent can be switched off
    // before the run. The visibility of the band itself is not considered.
    for (Section* s : sections())
        for (const ReportControl& c : s->controls())
            if (c.visible && c.kind == ControlKind::Field && !c.dataField.isEmpty() && !m_data.hasField(c.dataField))
                return s->name + QLatin1Char('.') + c.name + QStringLiteral(" (") + c.dataField + QLatin1Char(')');
    return {};
}

void Report::setDataSource(const Recordset& rows)
{
    m_data = ReportData(rows);
}

void Report::setDataSource(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
                           const QStringList& childKeys)
{
    // Only the outermost group is checked, since the parent rows drive that one. Groups further in
    // may have key fields and then group the child rows. A throw here or while relating the rows
    // leaves the earlier data source in place.
    if (m_groups.empty() || !m_groups.front().keyFields.isEmpty())
        throw ReportError(
            QStringLiteral("The report %1 needs an outer group without key fields for parent rows.").arg(m_name));
    m_data = ReportData(parent, child, parentKeys, childKeys);
}

void Report::setDataSource(const ShapedRecordset& shape)
{
    // The deepest level is the detail and needs no group: a shape of depth 3 needs two groups
    // without keys, and one of depth 1 needs none. Groups beyond these may have key fields.
    const int outer = shape.depth() - 1;
    if (int(m_groups.size()) < outer)
        throw ReportError(QStringLiteral("The report %1 needs %2 outer groups for its shaped rows.").arg(m_name).arg(outer));
    for (int l = 0; l < outer; ++l)
        if (!m_groups[size_t(l)].keyFields.isEmpty())
            throw ReportError(
                QStringLiteral("The report %1 needs outer groups without key fields for its shaped rows.").arg(m_name));
    m_data = ReportData(shape);
}

PageModel Report::layout(const LayoutOptions& options) const
{
    return ReportEngine::layout(*this, options);
}

bool Report::PrintReport()
{
    m_lastError.clear();
    const PageModel model = layout();
    // While a PrintRun is open this only queues the pages, so ok means accepted and not yet
    // printed. Otherwise it makes a run of this one report, which opens the preview when there is
    // no printer.
    const OutputResult result = ReportOutput::printDirect(model);
    if (!result.ok) {
        m_lastError = result.error;
        // The user cancelled the run's file: the run says so once, at its end.
        if (!result.cancelled)
            raiseOutputError(result.error, result.noPrinter);
    }
    return result.ok;
}

int Report::Show()
{
    m_lastError.clear();
    const PageModel model = layout();
    // Passing the report lets a print started from the preview send its failure through this
    // report's error event.
    return ReportOutput::showPreview(model, this);
}

bool Report::ExportPdf(const QString& path)
{
    m_lastError.clear();
    const PageModel model = layout();
    // Written at once, even while a PrintRun is open; the pages do not join that run. An empty
    // path comes back as a failure.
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
    // Other failures leave showError as it was, so raiseOutputError shows their text itself.
    if (noPrinter) {
        tv::showMessage(noPrinterMessage(), tv::PromptIcon::Information);
        showError = false;
    }
}

void Report::raiseOutputError(const QString& errorText, bool noPrinter)
{
    bool showError = true;
    // The call is virtual and takes showError by reference, so an override can report the failure
    // in its own way and suppress the message below.
    DataReport_Error(errorText, noPrinter, showError);
    if (showError)
        tv::showMessage(errorText, tv::PromptIcon::Critical);
}

} // namespace tv::report
