#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace sample {

// One line of a form: its printed name, its Elementary and High School columns (empty when
// the form has no such column) and its printed caption, which findings on it carry.
struct Line {
    QString name;
    QString elementary;
    QString high;
    QString caption;
};

// A total line that the form defines as the sum of a run of lines (inclusive, in line order),
// or of the lines listed when its caption names alternate lines.
struct Sum {
    QString total;
    QString first;
    QString last;
    QStringList lines;
};

struct FormRules {
    QString table;
    int formNo = 0;
    QVector<Line> lines;
    QVector<Sum> sums;

    const Line* line(const QString& name) const;
    // The lines from `first` to `last`, in form order.
    QVector<const Line*> run(const QString& first, const QString& last) const;
    // The lines a total adds up: its listed lines, else its run.
    QVector<const Line*> parts(const Sum& sum) const;
};

// The rules of a form or calculation name (compared without regard to case); null for names
// this component does not know.
const FormRules* rulesFor(const QString& name);

// Whether the name is one of the revenue-limit batch's calculations (compared without case).
bool isBatchStep(const QString& name);

} // namespace sample
