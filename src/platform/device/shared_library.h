#pragma once

#include <QString>

// The loader of outside shared objects (vendor libraries of devices and payment networks): opens one file
// by its full name, finds functions by name, closes it. The caller decides which file may be loaded (see
// shared::ArquivoInstalacaoConfiavel); the loader only opens what it is given.
namespace tavil::platform::device {

class SharedLibrary
{
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Opens the file (all symbols resolved now, kept local). True when open; an open library is kept.
    bool open(const QString &fileName);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    const QString &fileName() const { return m_fileName; }
    // The address of an exported name, or null (also while closed).
    void *symbol(const char *name) const;
    // The loader's text for the last failure (empty after a success).
    const QString &lastError() const { return m_lastError; }

private:
    void *m_handle = nullptr;
    QString m_fileName;
    mutable QString m_lastError;
};

} // namespace tavil::platform::device
