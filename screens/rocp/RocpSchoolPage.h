#pragma once

#include "shell/EntryPage.h"

class QLabel;

// The page of a small high school ROC/P row (forms ctlRocpSchool_1 and ctlRocpLocalSchool_1):
// the ROC/P, the participating district and the small high school of the row shown, each as a
// code and its name, and the four figures the service allocation rests on, A-1 to A-4.
class RocpSchoolPage : public tv::EntryPage {
    Q_OBJECT

public:
    static const QString kPriorYear;
    static const QString kGrades9to12;
    static const QString kConcurrent;
    static const QString kCertificated;

    // Where a page's boxes stand (their left edge and how far below their captions' tops) and
    // whether the hover texts are the rows' texts or the texts with a colon the local form keeps.
    struct BoxPlace {
        int left = 6825;
        int drop = 0;
        bool colonTips = false;
    };
    // The page as both screens lay it out, under the page's own name.
    static tv::PageLayout schoolLayout(const QString& name, BoxPlace boxes);

    // The owners, set in this order: ROC/P ("00"), district (as it is), school ("00"; its name
    // is looked up inside the district set last). An empty code blanks its line.
    void setROP(const QString& code);
    void setROP_DISTRICT(const QString& code);
    void setROPSchool(const QString& code);
    void setReportYear(int year) { m_reportYear = year; }

    // The whole names of the owners shown, as looked up (empty where none was found or the look-up
    // failed); a new row looks its names up again as it is saved.
    QString RopName() const;
    QString SDName() const;
    QString SchoolName() const;

    QLabel* lblROP = nullptr;
    QLabel* lblROPName = nullptr;
    QLabel* lblSD = nullptr;
    QLabel* lblSDName = nullptr;
    QLabel* lblSchool = nullptr;
    QLabel* lblSchoolName = nullptr;

protected:
    RocpSchoolPage(const tv::PageLayout& layout, QWidget* parent);

private:
    int m_reportYear = 0;
    QString m_district;
    QString m_ropName;
    QString m_districtName;
    QString m_schoolName;
};
