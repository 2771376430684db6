#include "shared/payments/pos_terminals/daxo_instalador.h"

#include <QFile>
#include <QSaveFile>

#include "platform/core/format.h"
#include "platform/net/http_client.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared::pos {

namespace {

const QString kSecao = QStringLiteral("DAXO");
// The largest installer taken (the transfer stops past it).
constexpr qint64 kLimiteInstalador = 2LL * 1024 * 1024 * 1024;
// The whole exchange: long enough for a big installer on a slow network.
constexpr int kTempoLimiteSegundos = 30 * 60;

} // namespace

TConfigInstaladorDaxo ConfigInstaladorDaxo()
{
    TConfigInstaladorDaxo c;
    c.host = LeConfiguracaoInstalacao(kSecao, QStringLiteral("INSTALADOR_HOST")).trimmed();
    c.caBundle = LeConfiguracaoInstalacao(kSecao, QStringLiteral("CA_BUNDLE")).trimmed();
    return c;
}

QString URL_InstaladorDaxo(const QString &host)
{
    return QStringLiteral("https://") + host +
           QStringLiteral("/Prod/?channel=latest&path=uploads/daxo&exe=exe-server&os=win32");
}

QString NomeInstaladorDaxo()
{
    return QStringLiteral("Instalador_Daxo.exe");
}

QString TextoProgressoDownload(qint64 recebidos, qint64 total)
{
    const double kb = double(recebidos) / 1024.0;
    QString tamanho;
    if (kb < 1024.0)
        tamanho = platform::FormatFloat(QStringLiteral("0.000"), kb) + QStringLiteral(" KBs");
    else if (kb / 1024.0 < 1024.0)
        tamanho = platform::FormatFloat(QStringLiteral("0.000"), kb / 1024.0) + QStringLiteral(" MBs");
    else
        tamanho =
            platform::FormatFloat(QStringLiteral("0.000"), kb / 1024.0 / 1024.0) + QStringLiteral(" GBs");
    const double percentual = total > 0 ? double(recebidos) * 100.0 / double(total) : 0.0;
    return QStringLiteral("Baixando o instalador do Daxo (") + tamanho + QStringLiteral(" | ") +
           platform::FormatFloat(QStringLiteral("0.00"), percentual) + QStringLiteral("%)");
}

QString BaixaInstaladorDaxo(const TConfigInstaladorDaxo &config, const QString &destino,
                            const TProgressoDownload &progresso)
{
    QSaveFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") +
               arquivo.errorString();
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = config.caBundle;
    opcoes.minimumTlsVersion = 12;
    opcoes.maxRedirects = 10;
    opcoes.decodeContentEncoding = true; // Accept-Encoding with what can be decoded here
    opcoes.maxBodyBytes = kLimiteInstalador;
    opcoes.timeoutSeconds = kTempoLimiteSegundos;
    opcoes.bodySink = [&arquivo](const char *dados, qint64 tamanho) {
        return arquivo.write(dados, tamanho) == tamanho;
    };
    bool anunciado = false;
    opcoes.progress = [&](qint64 total, qint64 recebidos) {
        if (!anunciado && total > 0) {
            anunciado = true;
            if (progresso.inicio)
                progresso.inicio(total);
        }
        if (recebidos > 0 && progresso.andamento)
            progresso.andamento(recebidos);
        return true;
    };
    QString erro;
    try {
        platform::net::HttpClient cliente(opcoes);
        const auto resposta =
            cliente.get(URL_InstaladorDaxo(config.host), {{"Accept", "*/*"}, {"Connection", "keep-alive"}});
        if (resposta.status < 200 || resposta.status >= 300)
            erro = resposta.statusLine.isEmpty() ? QStringLiteral("HTTP ") + QString::number(resposta.status)
                                                 : QString::fromUtf8(resposta.statusLine);
    } catch (const platform::net::HttpError &e) {
        erro = e.message();
    }
    if (progresso.fim)
        progresso.fim();
    if (!erro.isEmpty()) {
        arquivo.cancelWriting();
        return erro;
    }
    if (!arquivo.commit())
        return QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") +
               arquivo.errorString();
    return {};
}

} // namespace tavil::shared::pos
