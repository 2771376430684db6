/*
 * Asks the update service about a newer program and extracts a package name from its answer. The
 * settings give the address, ConsultaAtualizacao posts the digits of the CNPJ to it, and
 * PacoteDaResposta checks the text that comes back. Failures on the way end as an empty value, not
 * as an exception.
 */
#include "backoffice/main/program_updates.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include "shared/routines/settings/system_settings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

QString EnderecoServicoAtualizacao()
{
    const QString endereco =
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QStringLiteral("ENDERECO_ATUALIZACAO"))
            .trimmed();
    const QUrl url(endereco, QUrl::StrictMode);
    if (endereco.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https") ||
        url.host().isEmpty() || !url.path().endsWith(QLatin1String("/api/up1/")))
        return QString();
    return endereco;
}

QByteArray CorpoConsultaAtualizacao(const QString &cnpj)
{
    QJsonObject corpo;
    corpo.insert(QStringLiteral("cliente "), shared::ApenasNumeros(cnpj));
    return QJsonDocument(corpo).toJson(QJsonDocument::Compact);
}

std::optional<QString> ConsultaAtualizacao(const QString &endereco, const QString &cnpj,
                                           platform::net::HttpClientOptions opcoes)
{
    if (endereco.isEmpty())
        return std::nullopt;
    // 10 s to answer once connected.
    opcoes.timeoutMilliseconds = 0;
    // The limit covers connecting as well, hence the sum: a connect timeout of 5 s gives 15 s in
    // all.
    opcoes.timeoutSeconds = opcoes.connectTimeoutSeconds + 10;
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse resposta = cliente.post(
            endereco, CorpoConsultaAtualizacao(cnpj),
            {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Encoding", "utf-8"}});
        // A redirect status counts as no answer too.
        if (resposta.status < 200 || resposta.status > 299)
            return std::nullopt;
        return QString::fromUtf8(resposta.body).trimmed();
    } catch (const std::exception &erro) {
        // Being offline is an ordinary case, so the error is only logged.
        qInfo().noquote() << "Verificação de atualização:" << erro.what();
        return std::nullopt;
    }
}

QString PacoteDaResposta(const QString &resposta)
{
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // Skips two characters and takes up to 15: "1;setup-2.exe" gives "setup-2.exe", and a longer
    // name is cut.
    const QString pacote = resposta.mid(2, 15);
    // The pattern alone would let "a..b" through, so the double point is refused separately.
    if (pacote.isEmpty() || !nomeSimples.match(pacote).hasMatch() || pacote.contains(QLatin1String("..")))
        return QString();
    return pacote;
}

} // namespace tavil::backoffice
