#include "shared/routines/messaging/sms_gateway.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "platform/device/gsm_modem.h"
#include "platform/net/http_client.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

namespace {

const QString kFalhaComunicacao = QStringLiteral("-3");

QString cortaUtf8(const QString &texto, int maximoBytes)
{
    QString r;
    int bytes = 0;
    for (int i = 0; i < texto.size();) {
        const int tamanho = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const int b = texto.mid(i, tamanho).toUtf8().size();
        if (bytes + b > maximoBytes)
            break;
        bytes += b;
        r += texto.mid(i, tamanho);
        i += tamanho;
    }
    return r;
}

// The first child of the document element with that name; empty when there is none or the reply is not XML.
QString elementoResposta(const QByteArray &corpo, const QString &nome, bool &achou)
{
    achou = false;
    QXmlStreamReader xml(corpo);
    int profundidade = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (profundidade == 2 && xml.name() == nome) {
                achou = true;
                return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --profundidade;
        }
    }
    return QString();
}

bool falhaRepetivel(const QString &texto)
{
    const QString t = texto.toLower();
    return texto.contains(QLatin1String("Socket Error")) || texto.contains(QLatin1String("Server Error")) ||
           t.contains(QLatin1String("host not found")) || t.contains(QLatin1String("404 not found")) ||
           t.contains(QLatin1String("connection timed out"));
}

// Three tries on the modem, re-initialised before the third; the answer of the last failure.
QString EnviaPeloModem(const QString &destino, const QString &mensagem, const TConfiguracaoGatewaySMS &c,
                       const QString &anterior)
{
    platform::device::TModemGSM modem(c.portaModem, c.velocidadeModem, c.timeoutModemMilissegundos);
    int resultado = 0;
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        if (tentativa == 3)
            modem.Inicializa();
        resultado = modem.EnviaSMS(destino.toLatin1(), TrocaAcentos(mensagem).toLatin1());
        if (resultado == platform::device::kModemOK)
            return QStringLiteral("OK");
    }
    switch (resultado) {
    case platform::device::kModemIlegivel:
        return QStringLiteral("[-3] - Modem retornou caractere(s) inválido(s)");
    case platform::device::kModemErro:
        return QStringLiteral("[-2] - Modem retornou erro");
    case platform::device::kModemSemResposta:
        return QStringLiteral("[-1] - Erro de comunicação serial");
    default:
        return anterior;
    }
}

} // namespace

int LeConfiguracaoModem()
{
    try {
        const TConfiguracaoGatewaySMS c = LeConfiguracaoGatewaySMS();
        platform::device::TModemGSM modem(c.portaModem, c.velocidadeModem, c.timeoutModemMilissegundos);
        return modem.Responde() == platform::device::kModemOK ? 1 : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

TConfiguracaoGatewaySMS LeConfiguracaoGatewaySMS()
{
    TConfiguracaoGatewaySMS c;
    c.endereco = LeConfiguracaoInstalacao(QStringLiteral("SMS"), QStringLiteral("GATEWAY")).trimmed();
    c.caBundle = LeConfiguracaoInstalacao(QStringLiteral("SMS"), QStringLiteral("CA_GATEWAY")).trimmed();
    c.prefixoToken = LeConfiguracaoInstalacao(QStringLiteral("SMS"), QStringLiteral("PREFIXO_TOKEN"));
    c.portaModem = LeParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("PortaModem"),
                                  platform::ftString, c.portaModem)
                       .toString()
                       .trimmed();
    c.velocidadeModem =
        LeParametroIni(ArquivoIniLocal, QStringLiteral("SMS"), QStringLiteral("VelocidadeModem"),
                       platform::ftInteger, c.velocidadeModem)
            .toInt();
    return c;
}

QString TokenGatewaySMS(const QString &prefixo, const QString &serial, const QString &cnpj)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((prefixo + serial + cnpj).toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray CorpoMensagemSMS(const QString &origem, const QString &destino, const QString &mensagem)
{
    auto cdata = [](QString s) { return s.replace(QLatin1String("]]>"), QLatin1String("]] >")); };
    auto escapa = [](const QString &s) { return s.toHtmlEscaped(); };
    const QString texto = cortaUtf8(cdata(TrocaSimbolosPorPonto(mensagem)), 254);
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><mensagem>   <numero_origem>") +
            escapa(TrocaAcentos(TrocaSimbolosPorPonto(origem))) +
            QStringLiteral("</numero_origem>   <numero_destino>") + escapa(destino) +
            QStringLiteral("</numero_destino>   <titulo><![CDATA[]]>SMS</titulo>   <texto><![CDATA[") +
            texto + QStringLiteral("]]></texto></mensagem>"))
        .toUtf8();
}

TRespostaSMS DisparaSMS(const QString &origem, const QString &destino, const QString &mensagem,
                        const QString &serial, const QString &cnpj, int servidor,
                        const TConfiguracaoGatewaySMS &configuracao)
{
    TRespostaSMS r;
    r.resposta = QStringLiteral("00");
    if (servidor != 0) {
        if (mensagem.isEmpty())
            r.resposta = QStringLiteral("0");
        else
            r.resposta = EnviaPeloModem(destino, mensagem, configuracao, r.resposta);
        return r;
    }
    if (configuracao.endereco.isEmpty()) {
        r.resposta = kFalhaComunicacao;
        r.aviso = QStringLiteral("Endereço do servidor de SMS não configurado.");
        return r;
    }
    // the serial and the token travel in the address's query
    if (const QString recusa = RecusaSemHttps(configuracao.endereco, QStringLiteral("ao serviço de SMS"));
        !recusa.isEmpty()) {
        r.resposta = kFalhaComunicacao;
        r.aviso = recusa;
        return r;
    }
    const bool consultaCredito = mensagem.isEmpty();
    QUrl url(configuracao.endereco +
             (consultaCredito ? QStringLiteral("/v1/creditos.xml") : QStringLiteral("/v1/mensagens.xml")));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("serial"), QString::fromLatin1(QUrl::toPercentEncoding(serial)));
    consulta.addQueryItem(QStringLiteral("cnpj"), QString::fromLatin1(QUrl::toPercentEncoding(cnpj)));
    consulta.addQueryItem(QStringLiteral("token"), TokenGatewaySMS(configuracao.prefixoToken, serial, cnpj));
    url.setQuery(consulta.query(QUrl::FullyEncoded), QUrl::StrictMode);

    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = configuracao.caBundle;
    opcoes.timeoutSeconds = configuracao.timeoutSegundos;
    platform::net::HttpClient cliente(opcoes);
    const platform::net::HttpHeaders cabecalhos{{"Content-Type", "application/xml; charset=utf-8"}};
    platform::net::HttpResponse resposta;
    for (int tentativa = 1;; ++tentativa) {
        QString erro;
        try {
            resposta = consultaCredito
                           ? cliente.get(url.toString(QUrl::FullyEncoded), cabecalhos)
                           : cliente.post(url.toString(QUrl::FullyEncoded),
                                          CorpoMensagemSMS(origem, destino, mensagem), cabecalhos);
            if (resposta.status == 401)
                erro = QStringLiteral("HTTP/1.1 401 Unauthorized");
            else if (resposta.status == 404)
                erro = QStringLiteral("HTTP/1.1 404 Not Found");
            else if (resposta.status >= 500)
                erro = QStringLiteral("HTTP/1.1 %1 Internal Server Error").arg(resposta.status);
            else if (resposta.status >= 300)
                erro = QStringLiteral("HTTP/1.1 %1").arg(resposta.status);
        } catch (const platform::net::HttpError &e) {
            erro = QStringLiteral("Socket Error: ") + e.message();
        }
        if (erro.isEmpty())
            break;
        r.resposta = kFalhaComunicacao;
        if (falhaRepetivel(erro)) {
            if (tentativa < configuracao.tentativas)
                continue;
            r.aviso =
                QStringLiteral("Erro de comunicação com o servidor.\nVerifique sua conexão com a "
                               "internet.\nFeche o sistema e inicialize novamente, depois\nverifique as "
                               "mensagens no histórico. É possível\nque há mensagens não enviadas.");
        } else if (erro.contains(QLatin1String("Unauthorized"))) {
            r.aviso = QStringLiteral("Serial não autorizado.\nEntre em contato com o suporte técnico Morvane "
                                     "Software e Sistemas.");
        } else {
            r.aviso = QStringLiteral("EIdHTTPProtocolException:") + erro;
        }
        return r;
    }
    bool achou = false;
    const QString valor = elementoResposta(
        resposta.body, consultaCredito ? QStringLiteral("saldo") : QStringLiteral("status"), achou);
    if (achou)
        r.resposta = valor;
    return r;
}

TRespostaSMS DisparaSMS(const QString &origem, const QString &destino, const QString &mensagem,
                        const QString &serial, const QString &cnpj, int servidor)
{
    return DisparaSMS(origem, destino, mensagem, serial, cnpj, servidor, LeConfiguracaoGatewaySMS());
}

QString TDisparadorSMSGateway::DisparaSMS(const QString &remetente, const QString &destino,
                                          const QString &mensagem, int rota, const QString &cnpj,
                                          const QString &serial)
{
    return shared::DisparaSMS(remetente, destino, mensagem, serial, cnpj, rota, m_configuracao).resposta;
}

} // namespace tavil::shared
