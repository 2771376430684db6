#include "platform/device/dynamic_library.h"

#include <dlfcn.h>

#include <QFile>

namespace tavil::platform {

TBibliotecaDinamica::~TBibliotecaDinamica()
{
    Liberar();
}

bool TBibliotecaDinamica::Carregar(const QString &caminho, bool permanece)
{
    Liberar();
    m_erro.clear();
    m_handle = ::dlopen(QFile::encodeName(caminho).constData(),
                        RTLD_NOW | RTLD_LOCAL | (permanece ? RTLD_NODELETE : 0));
    if (!m_handle) {
        const char *erro = ::dlerror();
        m_erro = erro ? QString::fromLocal8Bit(erro) : QString();
        return false;
    }
    m_caminho = caminho;
    return true;
}

void *TBibliotecaDinamica::Funcao(const char *nome) const
{
    return m_handle ? ::dlsym(m_handle, nome) : nullptr;
}

void TBibliotecaDinamica::Liberar()
{
    if (m_handle)
        ::dlclose(m_handle);
    m_handle = nullptr;
    m_caminho.clear();
}

} // namespace tavil::platform
