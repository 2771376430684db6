#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// A bank or notary file written under a temporary name beside its final one (Windows-1252, each line ended
// by CR LF). It gets its final name only when asked, never over an existing file; a file that was not
// named is removed when the object ends (the run rolled back).
namespace tavil::backoffice::bankfiles {

class TArquivoTemporario
{
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TArquivoTemporario(const QString &caminhoFinal);
    ~TArquivoTemporario();
    TArquivoTemporario(const TArquivoTemporario &) = delete;
    TArquivoTemporario &operator=(const TArquivoTemporario &) = delete;

    void escreve(const QStringList &linhas);
    // Closes the file and gives it its final name; throws when that fails.
    void nomeia();
    // After a commit that failed: the named file is removed.
    void desfazNome();

private:
    QString m_final;
    QFile m_arquivo;
    bool m_nomeado = false;
};

} // namespace tavil::backoffice::bankfiles
