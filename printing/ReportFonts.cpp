// The fonts a report draws with, and how much of a text shows in its box.
#include "printing/ReportEngine.h"

#include "platform/ProgramFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <climits>
#include <cmath>

namespace tv::report {

FontSpec ReportEngine::resolve(const FontSpec& spec, const FontSpec& defaults)
{
    FontSpec f = spec;
    if (f.fixedPitch)
        f.family = fixedPitchFontFamily();
    else if (f.family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
             f.family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        f.family = fixedPitchFontFamily();
    else if (f.family.isEmpty())
        f.family = defaults.family.isEmpty() ? defaultFontFamily() : defaults.family;
    if (f.pointSize <= 0)
        f.pointSize = defaults.pointSize > 0 ? defaults.pointSize : 9;
    return f;
}

QFont ReportEngine::qfont(const FontSpec& resolved)
{
    // Every family, named by a control or inherited from the report, draws with one of the
    // program's own fonts, never with what the machine would substitute for it.
    const QString family = tv::programFontFamily(resolved.family, resolved.fixedPitch);
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(resolved.pointSize * kTwipsPerPoint))));
    font.setBold(resolved.bold);
    font.setItalic(resolved.italic);
    font.setUnderline(resolved.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    if (family == fixedPitchFontFamily())
        font.setFixedPitch(true);
    return font;
}

namespace {
// A paint device of 1440 dots per inch: one pixel is one twip, so metrics come out in twips.
QPaintDevice* twipDevice()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(kTwipsPerInch / 0.0254));
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &image;
}
} // namespace

int ReportEngine::textFlags(Qt::Alignment alignment, bool wordWrap)
{
    return int(alignment) | (wordWrap ? int(Qt::TextWordWrap) : 0);
}

int ReportEngine::textHeight(const QString& text, const FontSpec& resolved, int width, bool wordWrap)
{
    const QFontMetricsF metrics(qfont(resolved), twipDevice());
    if (text.isEmpty())
        return int(std::ceil(metrics.height()));
    const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1, width), INT_MAX / 4),
                                            textFlags(Qt::AlignLeft | Qt::AlignTop, wordWrap), text);
    return int(std::ceil(box.height()));
}

bool ReportEngine::fitsBox(const QString& text, const FontSpec& resolved, const QSize& box, bool wordWrap,
                           bool heightFits)
{
    if (text.trimmed().isEmpty())
        return true;
    const QFontMetricsF metrics(qfont(resolved), twipDevice());
    const double width = box.width() + 0.5;
    // Without kerning a shaped piece is no wider than its characters' advances added up, which
    // need no shaping; only a piece near the edge is shaped.
    const auto fitsWidth = [&](QStringView piece) {
        // Spaces at a line's end leave no ink; they neither widen a line nor make a word.
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        double sum = 0;
        for (const QChar c : piece)
            sum += metrics.horizontalAdvance(c);
        return sum <= width || metrics.horizontalAdvance(piece.toString()) <= width;
    };
    // Most texts are one line that fits, which a box always holds; in a box grown to its
    // wrapped text only its words can be too wide.
    if (!(wordWrap && heightFits) && !text.contains(QLatin1Char('\n')) && fitsWidth(text))
        return true;
    qsizetype lines = 0;
    if (wordWrap) {
        qsizetype from = 0;
        // Words as the line breaker sees them: between runs of plain white space.
        const auto blank = [&](qsizetype i) {
            const char16_t c = text.at(i).unicode();
            return c == u' ' || (c >= u'\t' && c <= u'\r');
        };
        while (from < text.size()) {
            while (from < text.size() && blank(from))
                ++from;
            qsizetype to = from;
            while (to < text.size() && !blank(to))
                ++to;
            if (to > from && !fitsWidth(QStringView(text).mid(from, to - from)))
                return false;
            from = to;
        }
    } else {
        for (const QStringView piece : QStringView(text).split(QLatin1Char('\n'))) {
            if (!fitsWidth(piece))
                return false;
            ++lines;
        }
    }
    if (heightFits)
        return true;
    const double need = wordWrap ? metrics.boundingRect(QRectF(0, 0, std::max(1, box.width()), INT_MAX / 4),
                                                        textFlags(Qt::AlignLeft | Qt::AlignTop, true), text).height()
                                 : metrics.height() * lines;
    return need <= std::max(double(box.height()), metrics.height()) + 0.5;
}

FontSpec ReportEngine::fittedFont(const QString& text, const FontSpec& resolved, const QSize& box, bool wordWrap,
                                  bool heightFits)
{
    if (fitsBox(text, resolved, box, wordWrap, heightFits))
        return resolved;
    FontSpec smaller = resolved;
    const double smallest = resolved.pointSize * 0.6;
    while (smaller.pointSize - 0.5 >= smallest) {
        smaller.pointSize -= 0.5;
        if (fitsBox(text, smaller, box, wordWrap, heightFits))
            return smaller;
    }
    return smaller;
}

} // namespace tv::report
