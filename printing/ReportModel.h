#pragma once

#include "platform/Recordset.h"
#include "platform/ShapedRecordset.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tv::report {

class PageModel;

constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPoint = 20;

// Families the engine draws with, of the fonts the program ships. Every other family a layout
// names or inherits draws with one of them (tv::programFontFamily); "Courier New" in a
// declaration maps to the fixed-pitch one.
QString defaultFontFamily();     // "DejaVu Sans"
QString fixedPitchFontFamily();  // "DejaVu Sans Mono"

// Thrown for a section, control or field the report does not have, and for faults of a run.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class ControlKind { Label, Field, Line, Rect, Image };
// Computed over the rows of the section's scope: the group for group bands, all rows for the
// report bands, the row itself for the detail band.
enum class Aggregate { None, Sum, Count, Average, Minimum, Maximum };
enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class PageBreak { None, Before, After, BeforeAndAfter };

struct FontSpec {
    QString family;        // empty: the report's default family
    double pointSize = 0;  // 0: the report's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;  // draw with the fixed-pitch family whatever `family` says
};

// One control of a band. Geometry is in twips: left from the page's left margin, top from
// the band's top. A line runs from the rectangle's top-left to its bottom-right corner.
class ReportControl {
public:
    QString name;
    ControlKind kind = ControlKind::Label;
    QRect geometry;
    bool visible = true;

    QString caption;    // Label text; may hold "%p", "%P", "%d" and "%T"
    QString dataField;  // Field: the column it shows
    QString format;     // Field: a VB display format; empty gives VB's CStr text
    Aggregate aggregate = Aggregate::None;

    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool canGrow = false;  // the box grows downward to show all its text, pushing what lies below
    bool keepsWithNext = false;  // a heading: goes over a page break with the first text below it

    QColor foreColor = Qt::black;
    QColor backColor;    // invalid: transparent
    QColor borderColor;  // invalid: no border (a line or rectangle defaults to black)
    int borderWidth = 15;
    QImage image;

    // Run-time setters, as the print routines use them before a run.
    ReportControl& setCaption(const QString& text) { caption = text; return *this; }
    ReportControl& setVisible(bool on) { visible = on; return *this; }
    ReportControl& setDataField(const QString& field) { dataField = field; return *this; }
    ReportControl& setFormat(const QString& fmt) { format = fmt; return *this; }

    // Declaration helpers.
    ReportControl& bold(bool on = true) { font.bold = on; return *this; }
    ReportControl& italic(bool on = true) { font.italic = on; return *this; }
    ReportControl& underline(bool on = true) { font.underline = on; return *this; }
    ReportControl& size(double points) { font.pointSize = points; return *this; }
    ReportControl& family(const QString& name) { font.family = name; return *this; }
    ReportControl& fixedPitch(bool on = true) { font.fixedPitch = on; return *this; }
    ReportControl& align(Qt::Alignment a) { alignment = a; return *this; }
    ReportControl& right() { alignment = Qt::AlignRight | Qt::AlignTop; return *this; }
    ReportControl& center() { alignment = Qt::AlignHCenter | Qt::AlignTop; return *this; }
    ReportControl& grow(bool on = true) { canGrow = on; return *this; }
    ReportControl& keepWithNext(bool on = true) { keepsWithNext = on; return *this; }
    ReportControl& noWrap() { wordWrap = false; return *this; }
    ReportControl& fill(const QColor& color) { backColor = color; return *this; }
    ReportControl& border(const QColor& color, int width = 15) { borderColor = color; borderWidth = width; return *this; }
    ReportControl& color(const QColor& color) { foreColor = color; return *this; }
    ReportControl& sum() { aggregate = Aggregate::Sum; return *this; }
    ReportControl& aggregateBy(Aggregate a) { aggregate = a; return *this; }
};

// One band of the report.
class Section {
public:
    Section(SectionKind kind, const QString& name, int height);

    SectionKind kind;
    QString name;
    int height;  // twips
    bool visible = true;
    bool keepTogether = false;
    PageBreak pageBreak = PageBreak::None;
    QColor backColor;  // invalid: none
    int groupLevel = -1;  // group bands: 0 is the outermost group

    // Found without regard to letter case; control() throws ReportError when there is none.
    ReportControl& control(const QString& controlName);
    const ReportControl& control(const QString& controlName) const;
    ReportControl* findControl(const QString& controlName);
    const ReportControl* findControl(const QString& controlName) const;
    const std::deque<ReportControl>& controls() const { return m_controls; }
    std::deque<ReportControl>& controls() { return m_controls; }

    ReportControl& addLabel(const QString& controlName, const QRect& geometry, const QString& caption);
    ReportControl& addField(const QString& controlName, const QRect& geometry, const QString& dataField,
                            const QString& format = {});
    ReportControl& addLine(const QString& controlName, const QRect& geometry, int width = 15,
                           const QColor& color = Qt::black);
    ReportControl& addRect(const QString& controlName, const QRect& geometry, const QColor& fill = {},
                           const QColor& border = Qt::black, int borderWidth = 15);
    ReportControl& addImage(const QString& controlName, const QRect& geometry, const QImage& image);

    Section& setVisible(bool on) { visible = on; return *this; }
    Section& setKeepTogether(bool on = true) { keepTogether = on; return *this; }
    Section& setPageBreak(PageBreak pb) { pageBreak = pb; return *this; }

private:
    ReportControl& add(ReportControl control);
    std::deque<ReportControl> m_controls;  // a deque keeps references stable as controls are added
};

// A grouping level: rows that agree in the key fields form one group. A level bound to a level
// of shaped rows has no key fields; each row of that level is a group.
struct GroupLevel {
    QStringList keyFields;
    Section* header = nullptr;
    Section* footer = nullptr;
};

struct PageSetup {
    QPageSize size = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int leftMargin = 720;
    int topMargin = 720;
    int rightMargin = 720;
    int bottomMargin = 720;

    QSize paperTwips() const;  // oriented
    int printableWidth() const;
};

// The rows a report prints: one recordset, or a shape whose levels above the deepest are the
// report's outer groups (group level l prints the rows of shape level l) and whose deepest level
// is the detail. A parent/child pair is the two-level case. A print row is one path from a top
// row down to a deepest row; a row with an empty chapter ends its path there and prints its
// group bands without a detail.
class ReportData {
public:
    ReportData() = default;
    explicit ReportData(const Recordset& rows);
    ReportData(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
               const QStringList& childKeys);
    explicit ReportData(const ShapedRecordset& shape);

    bool isBound() const { return m_bound; }
    bool isShaped() const { return m_shape.depth() > 1; }
    int levelCount() const { return m_shape.depth(); }
    int rowCount() const { return int(m_rows.size()); }
    // The print row reaches the deepest level.
    bool hasDetail(int row) const;
    // Index of the print row's row at a shape level; -1 where its path ended above that level.
    int levelIndex(int row, int level) const;
    int parentIndex(int row) const { return levelIndex(row, 0); }
    // A field of the print row, looked for at one level first: with parentFirst (the group and
    // report bands of shaped rows) the top level and on down, else the deepest level and on up.
    // "table.column" finds a column by its origin, for joined rows whose plain names repeat
    // (qor_leas.county_id).
    QVariant value(int row, const QString& field, bool parentFirst = false) const;
    // The same from a given level: that level, then the levels above it nearest first, then
    // the levels below it. A group band of level l reads its own rows first.
    QVariant valueFrom(int row, const QString& field, int level) const;
    bool hasField(const QString& field) const;
    QStringList fieldNames() const;
    // Rows of the report's data source, in print order.
    int sourceRowCount() const { return m_bound ? int(m_rows.size()) : 0; }

private:
    void buildRows(int level, int row, QVector<int>& path);

    ShapedRecordset m_shape;
    std::vector<QVector<int>> m_rows;  // per print row, its row index at each level (-1 below its end)
    bool m_bound = false;
};

// What a run of the engine may be told from outside.
struct LayoutOptions {
    QDateTime printedAt;  // "%d" and "%T"; invalid: the report clock
};

// The clock that stamps "%d" and "%T"; tests fix it.
void setReportClock(std::function<QDateTime()> clock);
QDateTime reportNow();

// A report declared as data: page set-up, bands with controls, groups and a data source.
// Instances are made for one run and released after it.
class Report {
public:
    explicit Report(const QString& designerName);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name() const { return m_name; }
    // The preview window's title.
    QString caption() const { return m_caption; }
    void setCaption(const QString& text) { m_caption = text; }
    // The preview window's size in pixels; empty: the platform's choice.
    QSize windowSize() const { return m_windowSize; }
    void setWindowSize(const QSize& pixels) { m_windowSize = pixels; }

    PageSetup& page() { return m_page; }
    const PageSetup& page() const { return m_page; }
    // VB numbering: 1 portrait, 2 landscape.
    void setOrientation(int orientation);
    int orientation() const;

    FontSpec defaultFont;  // family and size used where a control names none

    // Declaration. Bands print in this order: report header, page header, group headers
    // (outer to inner), detail, group footers (inner to outer), page footer, report footer.
    Section& addSection(SectionKind kind, const QString& sectionName, int height);
    GroupLevel& addGroup(const QStringList& keyFields, const QString& headerName, int headerHeight,
                         const QString& footerName, int footerHeight);

    // Found without regard to letter case; section()/control() throw ReportError when missing.
    Section& section(const QString& sectionName);
    const Section& section(const QString& sectionName) const;
    Section* findSection(const QString& sectionName);
    const Section* findSection(const QString& sectionName) const;
    ReportControl& control(const QString& sectionName, const QString& controlName);
    // The first control of that name in any band, or nullptr.
    ReportControl* findControl(const QString& controlName);
    std::vector<Section*> sections() const;  // in declaration order
    Section* sectionOf(SectionKind kind) const;
    const std::vector<GroupLevel>& groups() const { return m_groups; }

    // Data.
    void setDataSource(const Recordset& rows);
    void setDataSource(const Recordset& parent, const Recordset& child, const QStringList& parentKeys,
                       const QStringList& childKeys);
    // A shape: its levels above the deepest need as many outer groups without key fields.
    void setDataSource(const ShapedRecordset& shape);
    void clearDataSource() { m_data = ReportData(); }
    const ReportData& data() const { return m_data; }
    // The first shown field whose column the bound rows lack, as "Section.control (column)";
    // empty when every one is there (or nothing is bound). Such a report cannot be laid out.
    QString unboundField() const;

    // Lays the report out: every page with what it draws, "%P" filled.
    PageModel layout(const LayoutOptions& options = {}) const;

    // Output. Each lays the report out afresh. Failures go to DataReport_Error.
    // Prints every page on the default printer without a dialog; true when it printed.
    bool PrintReport();
    // Shows the modal print preview (through the prompt service); answers the dialog's result.
    int Show();
    // Writes the pages to a PDF file; true when it was written.
    bool ExportPdf(const QString& path);

    // The report's error event for a failed output. `showError` starts true; a handler that
    // tells the user itself sets it false so that the run time's own message is not shown.
    // The default shows the printer message when no printer is installed.
    virtual void DataReport_Error(const QString& errorText, bool noPrinter, bool& showError);

    // Why the last output call failed; empty when it did not.
    QString lastError() const { return m_lastError; }

    // Runs the error event and, when it leaves showError set, the run time's own message.
    void raiseOutputError(const QString& errorText, bool noPrinter);

private:
    QString m_name;
    QString m_caption;
    QSize m_windowSize;
    PageSetup m_page;
    std::vector<std::unique_ptr<Section>> m_sections;
    std::vector<GroupLevel> m_groups;
    ReportData m_data;
    QString m_lastError;
};

// The printer message of the report designers' error events.
QString noPrinterMessage();

} // namespace tv::report
