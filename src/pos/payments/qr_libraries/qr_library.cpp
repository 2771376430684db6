/*
 * Gives both payment classes their access to the outside: loading a vendor library, finding its
 * functions, copying its texts and downloading the QR image. Failures are turned into
 * EPagamentoQr, so callers handle one kind of error.
 */
#include "pos/payments/qr_libraries/qr_library.h"

#include <QFileInfo>
#include <QUrl>

#include "shared/routines/desktop/launching.h"

namespace tavil::pos::qr {

void TBibliotecaQr::Carregar(const QString &arquivo, bool permanece)
{
    const QString falha = QStringLiteral("Não foi possível carregar a biblioteca %1: ").arg(arquivo);
    // A relative path would make the file checks below depend on the working directory. The checks
    // run in this order so that the message names the first reason that applies.
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isAbsolute())
        throw EPagamentoQr(falha + QStringLiteral("o caminho configurado não é absoluto"));
    if (!QFileInfo::exists(arquivo))
        throw EPagamentoQr(falha + QStringLiteral("arquivo não encontrado"));
    if (!shared::ArquivoInstalacaoConfiavel(arquivo, QFileInfo(arquivo).absolutePath(), false))
        throw EPagamentoQr(falha + QStringLiteral("arquivo não confiável (dono diferente ou gravável por "
                                                  "outros usuários)"));
    if (!m_lib.Carregar(arquivo, permanece))
        throw EPagamentoQr(falha + m_lib.Erro());
}

void *TBibliotecaQr::Funcao(const char *nome) const
{
    // The caller casts this pointer to a type from qr_library_api.h; nothing verifies the
    // signature, so the name and the type must be kept in step.
    void *f = m_lib.Funcao(nome);
    if (!f)
        throw EPagamentoQr(
            QStringLiteral("Função %1 não encontrada em %2").arg(QString::fromLatin1(nome), m_lib.Caminho()));
    return f;
}

QString TextoBiblioteca(const char *texto)
{
    // Null becomes empty text, which LeRespostaJson reports as an empty answer.
    return texto ? QString::fromUtf8(texto) : QString();
}

QByteArray BaixaImagemQr(const QString &endereco, const platform::net::HttpClientOptions &opcoes)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("https") && esquema != QLatin1String("http")))
        throw EPagamentoQr(QStringLiteral("Endereço do QR Code inválido: ") + endereco);
    platform::net::HttpClientOptions o = opcoes;
    // Set on a copy, so the caller's options keep their own limit; here it is 4,194,304 bytes.
    o.maxBodyBytes = 4LL * 1024 * 1024;
    try {
        platform::net::HttpClient cliente(o);
        const auto resposta = cliente.get(url.toString(QUrl::FullyEncoded));
        // This exception passes the handler below, which catches just HttpError, so its message is
        // not wrapped twice.
        if (resposta.status != 200)
            throw EPagamentoQr(
                QStringLiteral("Não foi possível carregar o QR Code (HTTP %1)").arg(resposta.status));
        return resposta.body;
    } catch (const platform::net::HttpError &e) {
        throw EPagamentoQr(QStringLiteral("Não foi possível carregar o QR Code: ") + e.message());
    }
}

} // namespace tavil::pos::qr
