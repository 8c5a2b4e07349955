#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tv {

ProgramModule::ProgramModule(const char* name) : m_name(name) {}

// Deleting a QLibrary leaves the library loaded, as objects made by it may outlive this one.
ProgramModule::~ProgramModule() = default;

void* ProgramModule::resolve(const char* symbol)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_library) {
        // By its path beside the program only, never one of that name elsewhere on the search path.
        m_library = std::make_unique<QLibrary>(
            QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(m_name)));
    }
    if (!m_library->isLoaded() && !m_library->load()) {
        m_error = m_library->errorString();
        return nullptr;
    }
    void* entry = reinterpret_cast<void*>(m_library->resolve(symbol));
    m_error = entry ? QString() : m_library->errorString();
    return entry;
}

QString ProgramModule::error() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

}  // namespace tv
