/*
 * Writes lines to the final name plus ".tmp" and renames the file once complete; `m_nomeado` tells
 * the destructor and desfazNome which of the two names is theirs to clean up.
 */
#include "backoffice/finance/bankfiles/remittance/arquivo_temporario.h"

#include <stdexcept>

#include "platform/core/cp1252.h"

namespace tavil::backoffice::bankfiles {

namespace {

[[noreturn]] void Falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

} // namespace

TArquivoTemporario::TArquivoTemporario(const QString &caminhoFinal)
    : m_final(caminhoFinal), m_arquivo(caminhoFinal + QStringLiteral(".tmp"))
{
    // Truncate discards whatever an interrupted run left under the same temporary name.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Falha(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                  .arg(m_arquivo.fileName(), m_arquivo.errorString()));
}

TArquivoTemporario::~TArquivoTemporario()
{
    if (!m_nomeado) {
        m_arquivo.close();
        m_arquivo.remove();
    }
}

void TArquivoTemporario::escreve(const QStringList &linhas)
{
    for (const QString &l : linhas) {
        const QByteArray bytes = platform::toCp1252(l) + "\r\n";
        if (m_arquivo.write(bytes) != bytes.size())
            Falha(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                      .arg(m_arquivo.fileName(), m_arquivo.errorString()));
    }
}

void TArquivoTemporario::nomeia()
{
    // flush reports a failed write of buffered data, which close, returning nothing, would not.
    if (!m_arquivo.flush())
        Falha(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                  .arg(m_arquivo.fileName(), m_arquivo.errorString()));
    m_arquivo.close();
    // QFile::rename refuses an existing target; the flag is then still false, so the destructor
    // removes the temporary file.
    if (!QFile::rename(m_arquivo.fileName(), m_final))
        Falha(QStringLiteral("Não foi possível dar o nome %1 ao arquivo.").arg(m_final));
    m_nomeado = true;
}

void TArquivoTemporario::desfazNome()
{
    if (m_nomeado)
        QFile::remove(m_final);
}

} // namespace tavil::backoffice::bankfiles
