#pragma once
// Results held against a golden file of the source tree; TV_UPDATE_GOLDEN=1 writes the file anew
// instead, to be read in the diff before it is committed.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace tvtest {

// The golden file's text, or nothing when this run writes `actual` there instead (or cannot read it).
inline std::optional<QString> goldenOrUpdate(const QString& path, const QString& actual)
{
    if (qEnvironmentVariableIntValue("TV_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(actual.toUtf8());
        return std::nullopt;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << path.toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(in.readAll());
}

// Compares line by line, so that a failure names the lines that differ.
inline void expectGoldenLines(const QString& path, const QString& actual)
{
    const std::optional<QString> golden = goldenOrUpdate(path, actual);
    if (!golden)
        return;
    const QStringList expected = golden->split('\n');
    const QStringList got = actual.split('\n');
    for (int i = 0; i < std::max(expected.size(), got.size()); ++i)
        EXPECT_EQ(expected.value(i).toStdString(), got.value(i).toStdString()) << "line " << i + 1;
}

inline void expectGoldenText(const QString& path, const QString& actual)
{
    if (const std::optional<QString> golden = goldenOrUpdate(path, actual)) {
        EXPECT_EQ(golden->toStdString(), actual.toStdString()) << path.toStdString();
    }
}

} // namespace tvtest
