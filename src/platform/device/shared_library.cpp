#include "platform/device/shared_library.h"

#include <dlfcn.h>

#include <QFile>

namespace tavil::platform::device {

SharedLibrary::~SharedLibrary()
{
    close();
}

bool SharedLibrary::open(const QString &fileName)
{
    if (m_handle)
        return true;
    m_lastError.clear();
    m_handle = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *erro = ::dlerror();
        m_lastError = erro ? QString::fromLocal8Bit(erro) : QStringLiteral("dlopen");
        return false;
    }
    m_fileName = fileName;
    return true;
}

void SharedLibrary::close()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
    m_fileName.clear();
}

void *SharedLibrary::symbol(const char *name) const
{
    if (!m_handle)
        return nullptr;
    ::dlerror();
    void *f = ::dlsym(m_handle, name);
    if (!f) {
        const char *erro = ::dlerror();
        m_lastError = erro ? QString::fromLocal8Bit(erro) : QString::fromLatin1(name);
    }
    return f;
}

} // namespace tavil::platform::device
