#pragma once

#include "platform/Connection.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace tv {

// Why a database file could not be copied.
class DatabaseCopyError : public std::runtime_error {
public:
    enum class Stage {
        Copy,     // the source could not be read (missing, locked by another process, not a database)
        Replace,  // the finished copy could not take the target's place
    };
    DatabaseCopyError(Stage stage, const QString& reason);
    Stage stage() const { return m_stage; }
    QString reason() const { return m_reason; }

private:
    Stage m_stage;
    QString m_reason;
};

// Copies the database file `source` to `target`. The copy is made in a temporary file beside the
// target; `prepare`, when given, runs on the copy inside one transaction; only then does the copy
// replace the target, in one step. Until that step the target is left as it was, so a refused or
// failed copy never loses it. Throws DatabaseCopyError, or what `prepare` throws.
void copyDatabaseFile(const QString& source, const QString& target,
                      const std::function<void(Connection& copy)>& prepare = {});

// True when the file cannot be read because another connection holds it locked; also true when
// it cannot be opened at all (missing, not a database).
bool isDatabaseLocked(const QString& path);

} // namespace tv
