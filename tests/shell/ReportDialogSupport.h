#pragma once

#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A report dialog's tests: the sample database, settings of their own, the logs its runs show,
// and the context a dialog opens with for a logon.
template <class Base = ::testing::Test>
class ReportDialogFixture : public Base {
protected:
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        tv::SettingsStore::useFile(QDir(m_settings.path()).filePath("settings.ini"));
        m_previousStatus = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousStatus);
        tv::SettingsStore::useFile(QString());
    }

    clsGlobalParam context(int group, int district) const
    {
        return tvtest::sampleReportContext(m_db->connection(), group, district);
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::PromptScope m_prompts;
    QTemporaryDir m_settings;
    QStringList m_logs;
    tv::TransferStatusHandler m_previousStatus;
};
