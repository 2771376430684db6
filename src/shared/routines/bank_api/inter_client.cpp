#include "shared/routines/bank_api/inter_client.h"

#include <map>
#include <mutex>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "platform/core/program_folder.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/bank_api/inter_json.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

const QString kServico = QStringLiteral("da API do banco Inter");
const QString kAviso429 = QStringLiteral(
    "O banco Inter suporta 120 consultas de título por minuto.\r\nAguarde 1 minuto e tente novamente.");
const QString kAviso401 = QStringLiteral("Acesso à API não autorizado, verifique se os arquivos \"Inter "
                                         "API_Certificado.crt\" e \"Inter API_Chave.key\" são desta conta.");
// Pages of the paid-boleto list: the size the bank is asked for and the most pages read.
constexpr int kItensPorPagina = 1000;
constexpr int kMaximoPaginas = 10000;

// The tokens of the process, per host, client id and scope.
struct TokenGuardado
{
    QString token;
    QDateTime validade;
};
using ChaveToken = std::tuple<QString, QString, QString>;

std::mutex &mutexTokens()
{
    static std::mutex m;
    return m;
}

std::map<ChaveToken, TokenGuardado> &tokens()
{
    static std::map<ChaveToken, TokenGuardado> t;
    return t;
}

void avisa(const QString &texto)
{
    FechaAguardeBancos();
    MostraMensagem(texto, platform::MessageKind::Information);
}

QByteArray campo(const char *nome, const QString &valor)
{
    return QByteArray(nome) + '=' + QUrl::toPercentEncoding(valor);
}

// The text of an HTTP error answer of the registration: its "detail", and the first violation's property
// and reason when the answer names them.
QString TextoErroRegistro(const platform::net::HttpResponse &r)
{
    json_campos::Json j;
    QString erro;
    if (!json_campos::leJson(r.body, j, erro) || !j.is_object()) {
        const QString corpo = QString::fromUtf8(r.body).trimmed();
        return corpo.isEmpty() ? TextoStatusHttp(r.status) : corpo;
    }
    QString texto = json_campos::texto(j, "detail");
    if (texto.isEmpty())
        texto = TextoStatusHttp(r.status);
    if (r.body.contains("propriedade") && r.body.contains("razao")) {
        const auto v = j.find("violacoes");
        if (v != j.end() && v->is_array() && !v->empty() && (*v)[0].is_object())
            texto += QStringLiteral("\r\n") + json_campos::texto((*v)[0], "propriedade") +
                     QStringLiteral(": ") + json_campos::texto((*v)[0], "razao");
    }
    return texto;
}

} // namespace

ConfiguracaoInter LeConfiguracaoInter()
{
    ConfiguracaoInter c;
    c.endereco = ComBarraFinal(LeEnderecoInstalacao(QStringLiteral("INTER"), QStringLiteral("ENDERECO")));
    c.pasta = platform::programFolder();
    c.opcoesHttp =
        OpcoesHttpBanco(LeEnderecoInstalacao(QStringLiteral("INTER"), QStringLiteral("CA_BUNDLE")));
    return c;
}

TBancoInter::TBancoInter(ConfiguracaoInter configuracao) : m_configuracao(std::move(configuracao))
{
    m_configuracao.endereco = ComBarraFinal(m_configuracao.endereco);
    CertFile = QDir(m_configuracao.pasta).filePath(kArquivoCertificadoInter);
    KeyFile = QDir(m_configuracao.pasta).filePath(kArquivoChaveInter);
}

void TBancoInter::LimpaCacheTokens()
{
    std::lock_guard lock(mutexTokens());
    tokens().clear();
}

QDateTime TBancoInter::agora() const
{
    return m_configuracao.agora ? m_configuracao.agora() : QDateTime::currentDateTimeUtc();
}

bool TBancoInter::tokenValido() const
{
    return !Token.isEmpty() && TokenTime.isValid() && agora() < TokenTime;
}

bool TBancoInter::FazValidacoes()
{
    const QString prefixo =
        QStringLiteral("Para emitir/consultar boleto via API banco Inter, é necessário que o "
                       "arquivo \"%1\" esteja na pasta do executável.");
    for (const QString &arquivo : {CertFile, KeyFile}) {
        if (!QFile::exists(arquivo)) {
            avisa(prefixo.arg(QFileInfo(arquivo).fileName()));
            return false;
        }
    }
    return true;
}

platform::net::HttpClient TBancoInter::cliente(QString &erro) const
{
    platform::net::HttpClientOptions opcoes = m_configuracao.opcoesHttp;
    QFile certificado(CertFile);
    QFile chave(KeyFile);
    if (!certificado.open(QIODevice::ReadOnly) || !chave.open(QIODevice::ReadOnly))
        erro = QStringLiteral("não foi possível ler os arquivos \"%1\" e \"%2\".")
                   .arg(kArquivoCertificadoInter, kArquivoChaveInter);
    else {
        opcoes.clientCertificatePEM = certificado.readAll();
        opcoes.clientKeyPEM = chave.readAll();
    }
    if (m_configuracao.endereco.isEmpty())
        erro = QStringLiteral("o endereço da API do banco Inter não está configurado.");
    else if (const QString semHttps = RecusaEnderecoSemHttps(m_configuracao.endereco, QStringLiteral("INTER"),
                                                             QStringLiteral("ENDERECO"));
             !semHttps.isEmpty())
        erro = semHttps;
    return platform::net::HttpClient(std::move(opcoes));
}

platform::net::HttpHeaders TBancoInter::cabecalhos(bool json) const
{
    platform::net::HttpHeaders h = {{"User-Agent", kAgenteUsuarioBancos},
                                    {"Authorization", "Bearer " + Token.toUtf8()}};
    if (json)
        h.push_back({"Accept", "application/json"});
    return h;
}

void TBancoInter::GetToken()
{
    if (tokenValido())
        return;
    const ChaveToken chave{m_configuracao.endereco, ClientID, Scope};
    {
        std::lock_guard lock(mutexTokens());
        const auto it = tokens().find(chave);
        if (it != tokens().end() && agora() < it->second.validade) {
            Token = it->second.token;
            TokenTime = it->second.validade;
            return;
        }
    }
    QString erro;
    platform::net::HttpClient http = cliente(erro);
    if (!erro.isEmpty()) {
        avisa(QStringLiteral("Erro ao gerar token: ") + erro);
        return;
    }
    const QByteArray corpo = campo("client_id", ClientID) + '&' + campo("client_secret", ClientSecret) + '&' +
                             campo("scope", Scope) + "&grant_type=client_credentials";
    platform::net::HttpResponse r;
    try {
        r = http.post(m_configuracao.endereco + QStringLiteral("oauth/v2/token"), corpo,
                      {{"User-Agent", kAgenteUsuarioBancos},
                       {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}});
    } catch (const platform::net::HttpError &e) {
        avisa(QStringLiteral("Erro ao gerar token: ") + TextoFalhaComunicacao(e, kServico));
        return;
    }
    if (r.status == 200 && !r.body.isEmpty()) {
        json_campos::Json j;
        if (!json_campos::leJson(r.body, j, erro) || !j.is_object() ||
            json_campos::texto(j, "access_token").isEmpty()) {
            avisa(QStringLiteral("Erro ao gerar token: a resposta do banco não trouxe um token válido."));
            return;
        }
        const long long segundos = json_campos::inteiro(j, "expires_in");
        const QDateTime validade = agora().addSecs(std::max(0LL, segundos - 60));
        Token = json_campos::texto(j, "access_token");
        TokenTime = validade;
        std::lock_guard lock(mutexTokens());
        tokens()[chave] = {Token, validade};
        return;
    }
    if (r.status >= 400)
        avisa(QStringLiteral("Erro ao gerar token: ") + TextoStatusHttp(r.status));
    else
        avisa(QStringLiteral("Error: %1 - %2").arg(r.status).arg(QString::fromUtf8(r.body)));
}

void TBancoInter::PostBoleto()
{
    if (!tokenValido())
        throw platform::dataset::Abort();
    const QString aviso =
        QStringLiteral("\r\nO banco pode ter registrado o boleto: consulte-o antes de enviar de novo.");
    QString erro;
    platform::net::HttpClient http = cliente(erro);
    if (!erro.isEmpty()) {
        avisa(QStringLiteral("Erro ao enviar boleto: ") + erro);
        return;
    }
    platform::net::HttpHeaders h = cabecalhos(true);
    h.push_back({"Content-Type", "application/json; charset=UTF-8"});
    platform::net::HttpResponse r;
    try {
        r = http.post(m_configuracao.endereco + QStringLiteral("cobranca/v2/boletos"), CorpoBoleto(), h);
    } catch (const platform::net::HttpError &e) {
        avisa(QStringLiteral("Erro ao enviar boleto: ") + TextoFalhaComunicacao(e, kServico) +
              (FalhaPorTempoEsgotado(e) ? aviso : QString()));
        return;
    }
    if (r.status == 200) {
        json_campos::Json j;
        if (!json_campos::leJson(r.body, j, erro) || !j.is_object()) {
            avisa(QStringLiteral("Erro ao enviar boleto: a resposta do banco não pôde ser lida.") + aviso);
            return;
        }
        SeuNumero = json_campos::texto(j, "seuNumero");
        NossoNumero = json_campos::texto(j, "nossoNumero");
        CodigoBarras = json_campos::texto(j, "codigoBarras");
        LinhaDigitavel = json_campos::texto(j, "linhaDigitavel");
        return;
    }
    if (r.status >= 400)
        avisa(QStringLiteral("Erro ao enviar boleto: ") + TextoErroRegistro(r));
    else
        avisa(QStringLiteral("Error: %1 - %2").arg(r.status).arg(QString::fromUtf8(r.body)));
}

void TBancoInter::ConsultaBoleto(const QString &sNossoNum)
{
    ValorPago = platform::Currency();
    QString erro;
    platform::net::HttpClient http = cliente(erro);
    if (!erro.isEmpty()) {
        avisa(QStringLiteral("Erro ao consultar boleto: ") + erro);
        return;
    }
    platform::net::HttpResponse r;
    try {
        r = http.get(m_configuracao.endereco + QStringLiteral("cobranca/v2/boletos/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(sNossoNum)),
                     cabecalhos(true));
    } catch (const platform::net::HttpError &e) {
        avisa(QStringLiteral("Erro ao consultar boleto: ") + TextoFalhaComunicacao(e, kServico));
        return;
    }
    if (r.status == 429 || r.status == 401) {
        avisa(r.status == 429 ? kAviso429 : kAviso401);
        throw platform::dataset::Abort();
    }
    if (r.status == 200) {
        json_campos::Json j;
        if (!json_campos::leJson(r.body, j, erro) || !j.is_object()) {
            avisa(QStringLiteral("Erro ao consultar boleto: a resposta do banco não pôde ser lida."));
            return;
        }
        // In the order of the answer: the amount counts once the state read is "PAGO".
        const bool lido = json_campos::leValores(erro, [&] {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "situacao")
                    Situacao = json_campos::texto(j, "situacao");
                else if (it.key() == "valorTotalRecebimento" && Situacao == QLatin1String("PAGO"))
                    ValorPago = json_campos::moeda(j, "valorTotalRecebimento");
            }
        });
        if (!lido) {
            ValorPago = platform::Currency();
            avisa(QStringLiteral("Erro ao consultar boleto: resposta inválida do banco (%1).").arg(erro));
        }
        return;
    }
    if (r.status >= 400)
        avisa(QStringLiteral("Erro ao consultar boleto: ") + TextoStatusHttp(r.status));
    else
        avisa(QStringLiteral("Erro: %1 - %2").arg(r.status).arg(QString::fromUtf8(r.body)));
}

void TBancoInter::ConsultaLote(const QString &ADataInicio, const QString &ADataFim)
{
    QString erro;
    platform::net::HttpClient http = cliente(erro);
    if (!erro.isEmpty()) {
        avisa(QStringLiteral("Erro ao consultar boletos: ") + erro);
        throw platform::dataset::Abort();
    }
    const QString consulta =
        m_configuracao.endereco + QStringLiteral("cobranca/v2/boletos?dataInicial=") +
        QString::fromLatin1(QUrl::toPercentEncoding(ADataInicio)) + QStringLiteral("&dataFinal=") +
        QString::fromLatin1(QUrl::toPercentEncoding(ADataFim)) +
        QStringLiteral("&filtrarDataPor=SITUACAO&situacao=PAGO&itensPorPagina=%1").arg(kItensPorPagina);
    std::vector<TBoletoInterPago> pagos;
    for (int pagina = 0; pagina < kMaximoPaginas; ++pagina) {
        platform::net::HttpResponse r;
        try {
            r = http.get(consulta + (pagina > 0 ? QStringLiteral("&paginaAtual=%1").arg(pagina) : QString()),
                         cabecalhos(true));
        } catch (const platform::net::HttpError &e) {
            avisa(QStringLiteral("Erro ao consultar boletos: ") + TextoFalhaComunicacao(e, kServico));
            throw platform::dataset::Abort();
        }
        if (r.status == 429 || r.status == 401) {
            avisa(r.status == 429 ? kAviso429 : kAviso401);
            throw platform::dataset::Abort();
        }
        if (r.status >= 400) {
            avisa(QStringLiteral("Erro ao consultar boletos: ") + TextoStatusHttp(r.status));
            throw platform::dataset::Abort();
        }
        if (r.status != 200) {
            avisa(QStringLiteral("Erro: %1 - %2").arg(r.status).arg(QString::fromUtf8(r.body)));
            return;
        }
        inter_json::TInterJson lista;
        if (!lista.LeJson(r.body, erro)) {
            avisa(QStringLiteral("Erro ao consultar boletos: a resposta do banco não pôde ser lida (%1).")
                      .arg(erro));
            throw platform::dataset::Abort();
        }
        for (const inter_json::TContent &c : lista.content)
            pagos.push_back({c.valorTotalRecebimento, c.situacao, c.nossoNumero, c.seuNumero});
        if (lista.last || lista.content.empty() || (lista.totalPages > 0 && pagina + 1 >= lista.totalPages))
            break;
    }
    loteBoletos = std::move(pagos);
}

} // namespace tavil::shared
