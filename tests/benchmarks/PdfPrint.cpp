// Printing to PDF, each figure the wall time a user waits for, against the raw work it stands for:
//  - a print run over 1,000 districts (a one-page letter each, laid out and printed as the run
//    does it) against plain QPdfWriter text of the same 1,000 pages: the same texts at the same
//    places, one font, no layout at all (and, for comparison, the laid-out pages painted as one
//    job by the program's painter);
//  - a 100-page report written with the engine (layout and painting) against plain QPdfWriter
//    text of its pages.
// Medians of several rounds, the sides taking turns at going first. Prints each ratio beside its
// goal (1.5x and 1.7x) and ends non-zero when one is missed.
#include "Goals.h"
#include "platform/ProgramFonts.h"
#include "printing/ReportEngine.h"
#include "printing/ReportModel.h"
#include "printing/ReportRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace tv::report;

namespace {

constexpr int kDistricts = 1000;
constexpr int kRepeats = 7;

tv::FieldInfo field(const char* name, tv::FieldType type)
{
    tv::FieldInfo f;
    f.name = QLatin1String(name);
    f.type = type;
    return f;
}

// A certification letter of one district: heading, codes, a statement block and a footer, in
// the two families and the bold and plain styles the letters use.
std::unique_ptr<Report> letter(int district)
{
    auto r = std::make_unique<Report>(QStringLiteral("rptCertPage"));
    r->defaultFont.family = QStringLiteral("Arial");
    Section& head = r->addSection(SectionKind::PageHeader, QStringLiteral("Section2"), 1800);
    head.addLabel(QStringLiteral("lblTitle"), {0, 0, 10800, 400}, QStringLiteral("Certification of Attendance")).bold().size(14).center();
    head.addLabel(QStringLiteral("lblCountyDist"), {0, 500, 6000, 260}, QStringLiteral("County: Larkspur"));
    head.addLabel(QStringLiteral("lblDistrict"), {0, 800, 6000, 260},
                  QStringLiteral("District: Cedarbrook Unified %1").arg(district));
    head.addLabel(QStringLiteral("lblCode"), {7000, 500, 3800, 260},
                  QStringLiteral("57-%1").arg(72000 + district, 5, 10, QLatin1Char('0')))
        .family(QStringLiteral("Courier New"))
        .right();
    head.addLine(QStringLiteral("ln1"), {0, 1200, 10800, 0});
    Section& body = r->addSection(SectionKind::Detail, QStringLiteral("Section1"), 700);
    body.addField(QStringLiteral("txtStatement"), {0, 0, 10800, 600}, QStringLiteral("STATEMENT")).grow();
    Section& foot = r->addSection(SectionKind::PageFooter, QStringLiteral("Section3"), 600);
    foot.addRect(QStringLiteral("shpBox"), {0, 0, 10800, 500});
    foot.addLabel(QStringLiteral("lblPage"), {100, 100, 4000, 250}, QStringLiteral("Page %p of %P")).size(8);
    foot.addLabel(QStringLiteral("lblDate"), {6700, 100, 4000, 250}, QStringLiteral("%d  %T")).size(8).right();

    tv::Recordset rows({field("STATEMENT", tv::FieldType::Text)});
    for (int i = 0; i < 12; ++i)
        rows.appendStoredRow({QStringLiteral("%1. The attendance reported for district %2 on this form is true and "
                                             "correct to the best of my knowledge, and was kept as the law requires.")
                                  .arg(i + 1)
                                  .arg(district)});
    r->setDataSource(rows);
    return r;
}

// A long report: a page header and a detail line of five figures a row.
std::unique_ptr<Report> longReport(int rows)
{
    auto r = std::make_unique<Report>(QStringLiteral("rptLong"));
    Section& head = r->addSection(SectionKind::PageHeader, QStringLiteral("Section1"), 600);
    head.addLabel(QStringLiteral("lblTitle"), {0, 0, 8000, 300}, QStringLiteral("Attendance by School")).bold();
    head.addLabel(QStringLiteral("lblPage"), {8000, 0, 2800, 300}, QStringLiteral("Page %p of %P")).right();
    Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 240);
    d.addField(QStringLiteral("txtName"), {0, 0, 3600, 220}, QStringLiteral("NAME")).noWrap();
    const char* const columns[] = {"A1", "A2", "A3", "A4", "A5"};
    for (int c = 0; c < 5; ++c)
        d.addField(QStringLiteral("txt%1").arg(QLatin1String(columns[c])), {3700 + c * 1400, 0, 1300, 220},
                   QLatin1String(columns[c]), QStringLiteral("#,##0.00"))
            .right()
            .noWrap();
    QVector<tv::FieldInfo> fields{field("NAME", tv::FieldType::Text)};
    for (const char* c : columns)
        fields.push_back(field(c, tv::FieldType::Double));
    tv::Recordset rs(fields);
    for (int i = 0; i < rows; ++i)
        rs.appendStoredRow({QStringLiteral("School %1").arg(i), i * 1.25, i * 2.5, i * 3.75, i * 5.0, i * 6.25});
    r->setDataSource(rs);
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median wall time of each side over kRepeats rounds; each round starts with the next side,
// so none always comes first.
std::vector<double> medians(const std::vector<std::function<void()>>& sides)
{
    std::vector<std::vector<double>> ms(sides.size());
    for (int i = 0; i < kRepeats; ++i)
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t side = (size_t(i) + k) % sides.size();
            QElapsedTimer t;
            t.start();
            sides[side]();
            ms[side].push_back(double(t.nsecsElapsed()) / 1e6);
        }
    std::vector<double> out;
    for (const std::vector<double>& m : ms)
        out.push_back(median(m));
    return out;
}

// The raw baseline of a run: laid-out pages painted on one writer, one page after another.
void paintAsOneJob(const std::vector<PageModel>& models, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(ReportRenderer::pageLayout(models.front()));
    QPainter painter(&writer);
    bool first = true;
    for (const PageModel& m : models)
        for (int p = 0; p < m.pageCount(); ++p) {
            if (!first)
                writer.newPage();
            first = false;
            painter.save();
            painter.scale(writer.logicalDpiX() / double(kTwipsPerInch), writer.logicalDpiY() / double(kTwipsPerInch));
            ReportRenderer::paintPage(painter, m, p);
            painter.restore();
        }
}

// Plain QPdfWriter text: the same texts at the same places, one font set once, nothing else.
void plainText(const std::vector<const PageModel*>& models, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(ReportRenderer::pageLayout(*models.front()));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / double(kTwipsPerInch), writer.logicalDpiY() / double(kTwipsPerInch));
    FontSpec spec;
    spec.family = defaultFontFamily();
    spec.pointSize = 9;
    painter.setFont(ReportEngine::qfont(spec));
    bool first = true;
    for (const PageModel* model : models)
        for (int p = 0; p < model->pageCount(); ++p) {
            if (!first)
                writer.newPage();
            first = false;
            for (const DrawnItem& it : model->pages[size_t(p)].items)
                if (it.kind == DrawnItem::Kind::Text)
                    painter.drawText(it.rect, ReportEngine::textFlags(it.alignment, it.wordWrap), it.text);
        }
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString binaryDir = qEnvironmentVariable("TV_BINARY_DIR");
    tv::registerProgramFonts(QDir(binaryDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..")
                                                      : binaryDir)
                                 .filePath(QStringLiteral("fonts")));
    setReportClock([] { return QDateTime(QDate(2004, 1, 15), QTime(14, 5, 9)); });
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return QDir(dir.path()).filePath(QLatin1String(name)); };
    ReportOutput::PrinterHooks noPrinter;
    noPrinter.available = [] { return false; };
    ReportOutput::setPrinterHooks(noPrinter);

    std::printf("PDF output, wall time, medians of %d rounds\n\n", kRepeats);
    bench::Goals goals;

    // The run as the program does it: each district's letter built, laid out and printed into
    // the run's one job; against plain text of the same pages, laid out beforehand.
    std::vector<PageModel> laidOut;
    for (int d = 0; d < kDistricts; ++d)
        laidOut.push_back(letter(d)->layout());
    std::vector<const PageModel*> letters;
    for (const PageModel& m : laidOut)
        letters.push_back(&m);
    const std::vector<double> runSides = medians({
        [&] { plainText(letters, path("plainrun.pdf")); },
        [&] { paintAsOneJob(laidOut, path("onejob.pdf")); },
        [&] {
            PrintRun printRun(QStringLiteral("Certification Letters"), path("run.pdf"));
            for (int d = 0; d < kDistricts; ++d)
                letter(d)->PrintReport();
            printRun.finish();
        },
    });
    const double plainRun = runSides[0], oneJob = runSides[1], run = runSides[2];
    // A job per district, as runs printed before, over a tenth of the districts: for comparison.
    constexpr int kSample = kDistricts / 10;
    QElapsedTimer perDistrictTimer;
    perDistrictTimer.start();
    for (int d = 0; d < kSample; ++d)
        letter(d)->ExportPdf(path("district.pdf"));
    const double perDistrict = double(perDistrictTimer.nsecsElapsed()) / 1e6 / kSample;
    std::printf("a run over %d districts, one letter page each, against plain QPdfWriter text of the same %d pages "
                "(goal 1.5x or better)\n",
                kDistricts, kDistricts);
    std::printf("  plain QPdfWriter text        %9.1f ms  %8.1f KB\n", plainRun, fileSize(path("plainrun.pdf")) / 1024.0);
    std::printf("  the run, layout and printing %9.1f ms  %8.1f KB  ratio %.2fx (goal: at most 1.5x; %s)\n", run,
                fileSize(path("run.pdf")) / 1024.0, run / plainRun, goals.check(run / plainRun <= 1.5));
    std::printf("  the pages painted as one job %9.1f ms  %8.1f KB  ratio %.2fx (painting alone, no goal)\n", oneJob,
                fileSize(path("onejob.pdf")) / 1024.0, oneJob / plainRun);
    std::printf("  a job per district (before)  %9.2f ms  %8.1f KB a district; %.2fx for the run (no goal)\n\n",
                perDistrict, fileSize(path("district.pdf")) / 1024.0, perDistrict * kDistricts / plainRun);

    // A 100-page report.
    int rows = 40;
    for (; rows < 20000; rows += 40)
        if (longReport(rows)->layout().pageCount() >= 100)
            break;
    const PageModel model = longReport(rows)->layout();
    const std::vector<double> reportSides = medians({
        [&] { plainText({&model}, path("plain.pdf")); },
        [&] { ReportOutput::writePdf(model, path("paint.pdf")); },
        [&] { longReport(rows)->ExportPdf(path("engine.pdf")); },
    });
    const double baseline = reportSides[0], painted = reportSides[1], engine = reportSides[2];
    std::printf("%d pages with layout (positions, fonts, styles, figures formatted) against plain QPdfWriter text "
                "of the same items (goal 1.7x or better)\n",
                model.pageCount());
    std::printf("  plain QPdfWriter text        %9.1f ms  %8.1f KB\n", baseline, fileSize(path("plain.pdf")) / 1024.0);
    std::printf("  the laid-out pages painted   %9.1f ms  %8.1f KB  ratio %.2fx (painting alone, no goal)\n", painted,
                fileSize(path("paint.pdf")) / 1024.0, painted / baseline);
    std::printf("  layout and painting          %9.1f ms  %8.1f KB  ratio %.2fx (goal: at most 1.7x; %s)\n", engine,
                fileSize(path("engine.pdf")) / 1024.0, engine / baseline, goals.check(engine / baseline <= 1.7));
    ReportOutput::resetPrinterHooks();
    return goals.exitCode();
}
