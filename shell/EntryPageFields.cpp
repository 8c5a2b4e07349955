/*
 * Turns short calls into rows of a page's field table; no control is created here. The bound-field
 * builders start from text() and the caption and option builders from label(), each then setting
 * its own kind and extras, so a change to either base reaches the builders on it.
 * PairRow::fields() uses them to expand one parameter into its caption, row label, optional "$"
 * mark and two number boxes.
 */
#include "shell/EntryPage.h"

#include "platform/MaskNumBox.h"

// The declared fields of a page: PageField's builders and the paired rows that expand to them.

namespace tv {

PageField PageField::number(const QString& column, const QRect& twips, const QString& tag, const QString& format,
                            int decimals, int integerDigits)
{
    // The tag is passed on even when empty, which keeps text()'s default "Z" off a number box.
    PageField f = text(column, twips, tag);
    f.kind = FieldKind::Number;
    f.format = format;
    // Only kFormatDecimals takes the count from the format; kCountFormat given without a decimals
    // argument still gets the default of 2.
    f.decimals = decimals == kFormatDecimals ? MaskNumBox::formatDecimals(format) : decimals;
    f.integerDigits = integerDigits;
    return f;
}

PageField PageField::text(const QString& column, const QRect& twips, const QString& tag)
{
    PageField f;
    f.kind = FieldKind::Text;
    f.name = column;
    f.rect = twips;
    f.tag = tag;
    return f;
}

PageField PageField::date(const QString& column, const QRect& twips, const QString& tag)
{
    PageField f = text(column, twips, tag);
    f.kind = FieldKind::Date;
    return f;
}

PageField PageField::combo(const QString& column, const QRect& twips, const QStringList& items, const QString& tag)
{
    PageField f = text(column, twips, tag);
    f.kind = FieldKind::Combo;
    f.items = items;
    return f;
}

PageField PageField::check(const QString& column, const QRect& twips, const QString& caption, const QString& tag)
{
    PageField f = text(column, twips, tag);
    f.kind = FieldKind::Check;
    f.caption = caption;
    return f;
}

PageField PageField::memo(const QString& column, const QRect& twips, int maxLength, const QString& tag)
{
    PageField f = text(column, twips, tag);
    f.kind = FieldKind::Memo;
    f.maxLength = maxLength;
    return f;
}

PageField PageField::label(const QString& name, const QString& caption, const QRect& twips)
{
    PageField f;
    f.kind = FieldKind::Caption;
    f.name = name;
    f.caption = caption;
    f.rect = twips;
    return f;
}

// Built on label(), so it carries no tag, and its kind comes after Memo in FieldKind, so isBound()
// is false.
PageField PageField::option(const QString& name, const QString& caption, const QRect& twips, const QString& group)
{
    PageField f = label(name, caption, twips);
    f.kind = FieldKind::Option;
    f.group = group;
    return f;
}

PageField PageField::lineNumber(const QString& name, const QString& caption, const QRect& twips)
{
    PageField f = label(name, caption, twips);
    f.kind = FieldKind::LineNumber;
    return f;
}

PageField PageField::heading(const QString& name, const QString& caption, const QRect& twips)
{
    PageField f = label(name, caption, twips);
    f.kind = FieldKind::Heading;
    return f;
}

PageField PageField::columnHeading(const QString& name, const QString& caption, const QRect& twips)
{
    PageField f = label(name, caption, twips);
    f.kind = FieldKind::ColumnHeading;
    return f;
}

QVector<PageField> PairRow::fields() const
{
    const int rowTop = labelTop >= 0 ? labelTop : top;
    const auto tipOr = [this](const QString& tip) { return tip.isEmpty() ? caption : tip; };
    // A caption sized to its text keeps clear of the row label: a long one wraps instead.
    QSize size = captionSize;
    // Without a width the whole captionSize is dropped, its height too. With the default labelLeft
    // the caption gets 6100 - 180 - 60 = 5860 twips, and the height of 0 lets it grow with its
    // text.
    if (size.width() <= 0)
        size = QSize(labelLeft - kCaptionLeft - kCaptionGap, 0);
    QVector<PageField> out;
    out << PageField::label(QStringLiteral("lblFields_") + column, caption, {QPoint(kCaptionLeft, rowTop), size})
               .tip(tipOr(captionTip));
    out << PageField::lineNumber(QStringLiteral("lblFields1_") + column, label, {labelLeft, rowTop, 600, 300});
    if (!dollar.isEmpty())
        out << PageField::lineNumber(QStringLiteral("lblDollar_") + column, QStringLiteral("$"),
                                     {dollar.left(), rowTop, dollar.width(), dollar.height()});
    const int places = decimals < 0 ? MaskNumBox::formatDecimals(format) : decimals;
    // A double holds 15 significant digits: the digits allowed before the point leave room for
    // the decimals.
    const int digits = integerDigits > 0 ? integerDigits : qBound(1, 15 - places, 9);
    // Cleared by disabled() as well as tagged, so the box is designed disabled even in a layout
    // whose tagDisables is false.
    PageField original = PageField::number(column + QStringLiteral("Actual"), {originalLeft, top, kBoxWidth, kBoxHeight},
                                           QStringLiteral("elem;disabled"), format, places, digits)
                             .tip(tipOr(originalTip))
                             .disabled();
    PageField edited = PageField::number(column, {newLeft, top, kBoxWidth, kBoxHeight}, QStringLiteral("high"), format,
                                         places, digits)
                           .tip(tipOr(newTip))
                           .tabAt(tabIndex);
    // A format without a section for negatives shows figures that are never below zero.
    if (!format.contains(QLatin1Char(';'))) {
        // For example "0.00" bars negatives in both boxes, while kAmountFormat, with its ";",
        // leaves them allowed.
        original.noNegative();
        edited.noNegative();
    }
    out << original << edited;
    return out;
}

// The positions are fixed to suit the default originalLeft and newLeft; rows that move their boxes
// do not move these headings.
QVector<PageField> PairRow::headings()
{
    return {
        PageField::columnHeading(QStringLiteral("lblFields(0)"), QStringLiteral("Original Value"), {6948, 120, 1380, 300}),
        PageField::columnHeading(QStringLiteral("lblFields(1)"), QStringLiteral("New Value"), {8688, 120, 1005, 300}),
    };
}

} // namespace tv
