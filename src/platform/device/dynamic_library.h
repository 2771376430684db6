#pragma once

#include <QString>

// A device maker's shared library loaded at run time: opened once by its path (or bare name, found by
// the system's library search), functions looked up by name, released on request or at destruction.
namespace tavil::platform {

class TBibliotecaDinamica
{
public:
    TBibliotecaDinamica() = default;
    ~TBibliotecaDinamica();
    TBibliotecaDinamica(const TBibliotecaDinamica &) = delete;
    TBibliotecaDinamica &operator=(const TBibliotecaDinamica &) = delete;

    // Opens the library with every symbol resolved at once; false (with the loader's text in Erro())
    // when it cannot be opened. An open library is released first. `permanece`: releasing it never takes
    // its code out of memory (for a library whose own threads may still be running when it is released).
    bool Carregar(const QString &caminho, bool permanece = false);
    bool Carregada() const { return m_handle != nullptr; }
    const QString &Caminho() const { return m_caminho; }
    const QString &Erro() const { return m_erro; }
    // The address of an exported function; null when the library lacks it or is not open.
    void *Funcao(const char *nome) const;
    void Liberar();

private:
    void *m_handle = nullptr;
    QString m_caminho;
    QString m_erro;
};

} // namespace tavil::platform
