#pragma once

#include "platform/MaskTextBox.h"

#include <QDate>
#include <QString>

namespace tv {

// The date box of the entry pages: typed into the mask "__/__/____" (month, day, year) and
// shown as "MM/dd/yyyy".
class MaskDateBox : public MaskTextBox {
    Q_OBJECT

public:
    static constexpr const char* kEmptyMask = "__/__/____";
    static constexpr const char* kDisplayFormat = "MM/dd/yyyy";

    explicit MaskDateBox(QWidget* parent = nullptr);

    // The text as shown, "__/__/____" when nothing is typed.
    QString dateText() const { return displayText(); }
    // No digit typed.
    bool isBlank() const;
    // The date shown, read as typedDate reads it; invalid when the box is blank, incomplete or
    // holds no real date.
    QDate date() const;

    // Code writes. setDateText reads "MM/dd/yyyy", "M/d/yyyy" (with or without a time),
    // ISO text, "" and the empty column text "  /  /    "; false for anything else.
    void setDate(const QDate& date);
    bool setDateText(const QString& text);
    void clearDate();

    // Reads a month-first or ISO date text the way the box does; invalid when it is none.
    static QDate parseDate(const QString& text);
    // Reads the box's text in the mask's places: month, day and a year of four digits, each its
    // digits with untyped places ("_" or blanks) on either side only ("6_/3_/1998" is 3 June
    // 1998), together a real date of the years 100 to 9999; invalid for anything else.
    static QDate typedDate(const QString& shown);

protected:
    // A typed "/" moves the caret on to the day or the year and is never typed itself.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where the caret went when a digit filled a part and the box stepped over the slash after
    // it: a "/" typed there closes that part and must not skip the next one.
    int m_steppedOverSlashTo = -1;
};

} // namespace tv
