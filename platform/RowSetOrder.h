#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QVariant>
#include <QVector>

namespace tv {

// The order a row set sorts rows in by ascending keys: `values` holds the rows one after the
// other, `stride` values each, the first `width` of them the keys. Answers the rows' indices;
// rows equal in every key keep the order they are given in.
QVector<int> rowSetOrder(const QVector<QVariant>& values, int stride, int width);

// Whether a row set's sort takes the text for a number (it then compares by value), and which.
bool sortNumber(QStringView text, double* out);
bool sortNumber(QLatin1StringView text, double* out);

} // namespace tv
