#pragma once

#include <QVariant>
#include <deque>

namespace tv {

// The order every certificate takes a group's rows in, defined once as bytes: a row's key is
// written by writeOrderKey, and keys compared as bytes (a key before a longer key it begins)
// order the rows. Each key column ascending:
//  - NULL first (a NaN, which SQLite keeps as NULL, with it);
//  - then values held as numbers, by value (integers and doubles exactly, minus zero as zero);
//  - then texts as texts, never read as figures, without regard to case: by their case-folded
//    UTF-16 units ("40" < "4A" < "5", "a" and "A" alike);
//  - then blobs, by their bytes.
// Rows alike in every column case aside are then told by their texts as they are, column by
// column, by UTF-16 units ("A" before "a"), so the order is total: only rows equal in every key
// tie, and no two rows of one table's key are. The stored rows' ORDER BY (tv_order_key) and the
// row set's certificate order both write their keys here.
struct OrderValue {
    enum Kind : char { Null, Integer, Real, Text, Blob };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    // A text's UTF-16 units, or a text of ASCII characters only by its bytes; a blob's bytes.
    const char16_t* units = nullptr;
    const char* bytes = nullptr;
    qsizetype size = 0;
};

// The most bytes writeOrderKey writes for these values.
qsizetype mostOrderKeyBytes(const OrderValue* values, qsizetype n);

// Writes at `at` the key of a row whose key columns hold `values`, in that order, and answers
// where it ends.
char* writeOrderKey(char* at, const OrderValue* values, qsizetype n);

// A value as a row set holds it: numbers and texts as they are, a date as its ISO text (kept in
// `texts`, which must outlive the answer, as must `v`).
OrderValue orderValueOf(const QVariant& v, std::deque<QString>& texts);

} // namespace tv
