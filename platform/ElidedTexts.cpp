/*
 * Shortens the chosen entry of a pick list to the width its style leaves for it. The installed
 * style does this while drawing, and shownText repeats the measurement without painting, so both
 * must keep using fitted to agree. Editable boxes keep their whole text on both paths.
 */
#include "platform/ElidedTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace tv {

namespace {

// The room of the chosen entry's text inside the edit field, as the style draws it.
QString fitted(const QStyleOptionComboBox& option, const QStyle& style, const QWidget* widget)
{
    QRect field = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget);
    // A field 100 wide with an icon 16 wide leaves 100 - 2 - 20 = 78 for the text. Room below zero
    // is raised to 0 before eliding.
    field.adjust(1, 0, -1, 0);
    int room = field.width();
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, std::max(0, room));
}

class ElidingStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ComboBoxLabel) {
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                if (!combo->editable) {
                    // The option handed in is const, so the shortened text goes into a copy.
                    QStyleOptionComboBox shown(*combo);
                    shown.currentText = fitted(*combo, *this, widget);
                    QProxyStyle::drawControl(element, &shown, painter, widget);
                    return;
                }
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void installElidedTexts()
{
    static bool installed = false;
    // Without an application object the flag stays false, so a later call can still install the
    // style.
    if (installed || !qApp)
        return;
    installed = true;
    // The application takes ownership of the style.
    QApplication::setStyle(new ElidingStyle);
}

QString shownText(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = box.currentText();
    option.currentIcon = box.itemIcon(box.currentIndex());
    option.iconSize = box.iconSize();
    option.subControls = QStyle::SC_All;
    // What the box's style draws: cut short only by the style that cuts it.
    const bool eliding = dynamic_cast<const ElidingStyle*>(box.style()) != nullptr;
    return option.editable || !eliding ? option.currentText : fitted(option, *box.style(), &box);
}

} // namespace tv
