/*
 * Runs the HTTP exchange for the bank interfaces that derive from TBoletoWSREST and passes its
 * outcome to the title. GerarRemessa prepares headers and body; Enviar then completes
 * authorization, URL, content type, certificate and proxy before Executar makes the request.
 * Executar writes code, message and HTTP status directly into the dispatcher's reader, where
 * RetornoEnvio later finds them. Transport failures therefore travel as values in the reader,
 * while refused operations and unreadable credentials travel as exceptions.
 */
#include "backoffice/finance/boleto/engine/ws/boleto_ws_rest.h"

#include <QFile>

#include "backoffice/finance/boleto/engine/ws/resposta_http.h"

namespace tavil::backoffice::boleto {

namespace {

QByteArray LeArquivoCredencial(const QString &arquivo, const QString &oQue)
{
    QFile f(arquivo);
    // An unreadable file throws, so no request goes out without the credential the settings name.
    if (!f.open(QIODevice::ReadOnly))
        throw EFscBoletoWSException(
            QStringLiteral("Não foi possível ler %1 \"%2\": %3").arg(oQue, arquivo, f.errorString()));
    return f.readAll();
}

// Whether the failure was the time-out (the peer may have done the work all the same).
constexpr int kCurlTempoEsgotado = 28;

} // namespace

TBoletoWSREST::TBoletoWSREST(TBoletoWS &ABoletoWS) : TBoletoWSClass(ABoletoWS)
{
    FTipoRegistro = QStringLiteral("json");
    FHTTPSend.options().caBundle = ABoletoWS.Enderecos().CaBundle;
    DefinirCertificado();
    // Enviar repeats both calls, but only after DefinirAuthorization. FOAuth shares this HTTP
    // client, so a token requested before that point relies on the proxy and time-out set here.
    DefinirProxy();
}

TRetornoEnvioClass &TBoletoWSREST::Retorno() const
{
    // Valid only once DefinirBanco has loaded the reader. The sender is built before it, so
    // constructors must not call this.
    return *FBoletoWS.RetornoBanco();
}

TOperacao TBoletoWSREST::Operacao() const
{
    return FBoleto->Configuracoes().WebService.Operacao;
}

TFscCedente &TBoletoWSREST::Cedente() const
{
    return FBoleto->Cedente();
}

void TBoletoWSREST::DadosInclusaoOuConsulta(const std::function<QString()> &corpoInclusao)
{
    switch (Operacao()) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        // The body builder runs only for a registration; a detail query never evaluates it.
        FPDadosMsg = corpoInclusao();
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        // The object serves several titles, and an earlier body would otherwise go out with this
        // GET.
        FPDadosMsg.clear();
        break;
    default:
        // Changes, write-offs and list queries are requests this system never makes.
        throw EFscBoletoWSException(TextoOperacaoNaoImplementada(NomeClasse(), Operacao()));
    }
}

QString TBoletoWSREST::GerarRemessa()
{
    // Cleared for each title, so headers added for the previous one are not sent again.
    FPHeaders.clear();
    GerarHeader();
    GerarDados();
    return FPDadosMsg;
}

void TBoletoWSREST::DefinirAuthorization()
{
    Recusa(QStringLiteral("Authorization"));
}

void TBoletoWSREST::DefinirContentType()
{
    // Only a default: a type already set by a derived class stays.
    if (FPContentType.isEmpty())
        FPContentType = QStringLiteral("text/xml; charset=utf-8");
}

void TBoletoWSREST::DefinirURL()
{
    Recusa(QStringLiteral("DefinirURL"));
}

void TBoletoWSREST::GerarHeader()
{
    Recusa(QStringLiteral("GerarHeader"));
}

void TBoletoWSREST::GerarDados()
{
    Recusa(QStringLiteral("GerarDados"));
}

QString TBoletoWSREST::GerarTokenAutenticacao()
{
    if (!FOAuth)
        return QString();
    FBoletoWS.DoLog(QStringLiteral("Autenticando Token... "), TNivelLog::logSimples);
    DefinirParamOAuth();
    // The parameters must be handed over before GerarToken is called.
    FOAuth->ParamsOAuth = FParamsOAuth;
    if (FOAuth->GerarToken())
        return FOAuth->Token;
    FBoletoWS.DoLog(QStringLiteral("Erro ao gerar token de Autenticação: %1").arg(FOAuth->ErroComunicacao),
                    TNivelLog::logSimples);
    // A failed authentication does not throw: the caller sees an empty token, and the reason goes
    // to the log.
    return QString();
}

void TBoletoWSREST::DefinirParamOAuth()
{
    // The token request uses the same client, so the certificate must be current before it as
    // well.
    DefinirCertificado();
    FParamsOAuth =
        QStringLiteral("grant_type=") + FOAuth->GrantType() + QStringLiteral("&scope=") + FOAuth->Scope();
}

void TBoletoWSREST::DefinirCertificado()
{
    const TFscWebService &ws = FBoleto->Configuracoes().WebService;
    platform::net::HttpClientOptions &o = FHTTPSend.options();
    // Key text in the settings wins over the key file. With neither, the option is cleared so that
    // an earlier key does not linger. The certificate below follows the same order, independently
    // of the key.
    if (!ws.ChavePrivada().isEmpty())
        o.clientKeyPEM = ws.ChavePrivada();
    else if (!ws.ArquivoKEY.isEmpty())
        o.clientKeyPEM = LeArquivoCredencial(ws.ArquivoKEY, QStringLiteral("a chave privada do certificado"));
    else
        o.clientKeyPEM.clear();
    if (!ws.Certificado().isEmpty())
        o.clientCertificatePEM = ws.Certificado();
    else if (!ws.ArquivoCRT.isEmpty())
        o.clientCertificatePEM =
            LeArquivoCredencial(ws.ArquivoCRT, QStringLiteral("o certificado do cliente"));
    else
        o.clientCertificatePEM.clear();
}

void TBoletoWSREST::DefinirProxy()
{
    const TFscWebService &ws = FBoleto->Configuracoes().WebService;
    platform::net::HttpClientOptions &o = FHTTPSend.options();
    // Host "proxy" and port "8080" give "proxy:8080"; a blank host means no proxy even when a port
    // is set.
    o.proxy = ws.ProxyHost.trimmed().isEmpty()
                  ? QString()
                  : ws.ProxyHost.trimmed() +
                        (ws.ProxyPort.trimmed().isEmpty() ? QString() : u':' + ws.ProxyPort.trimmed());
    o.proxyUser = ws.ProxyUser;
    o.proxyPassword = ws.ProxyPass;
    // Zero or a negative value leaves the client's present time-out as it is.
    if (ws.TimeOut > 0)
        o.timeoutMilliseconds = ws.TimeOut;
}

bool TBoletoWSREST::Enviar()
{
    // The reader is shared by all titles, so the previous outcome is wiped first. If a step before
    // the request throws, the dispatcher then finds no code or message and logs only the exception
    // text.
    Retorno().FCodRetorno = 0;
    Retorno().FMsg.clear();
    DefinirAuthorization();
    DefinirURL();
    DefinirContentType();
    DefinirCertificado();
    DefinirProxy();
    FBoletoWS.DoLog(QStringLiteral("Comando Enviar: ") + NomeClasse(), TNivelLog::logSimples);
    // The body carries the payer's document and address: written from the complete level up.
    FBoletoWS.DoLog(QStringLiteral("Comando Enviar: ") + FPDadosMsg, TNivelLog::logCompleto);
    bool resultado = false;
    // Captures `resultado` by reference, so it logs the value current at the call: false after an
    // exception, the real outcome otherwise.
    auto registraResultado = [&]() {
        const int status = m_resposta.status;
        FBoletoWS.DoLog(QStringLiteral("Retorno Envio: ") + NomeClasse(), TNivelLog::logSimples);
        FBoletoWS.DoLog(
            QStringLiteral("Código do Envio: %1 HTTP/1.1 %2").arg(status).arg(RazaoStatusHttp(status)),
            TNivelLog::logSimples);
        if (resultado)
            FBoletoWS.DoLog(QStringLiteral("Retorno Envio: ") + FRetornoWS, TNivelLog::logParanoico);
        else
            FBoletoWS.DoLog(QStringLiteral("Retorno Envio: ") +
                                (Retorno().CodRetorno() > 0
                                     ? QStringLiteral("\r\nErrorCode=%1").arg(Retorno().CodRetorno())
                                     : QString()) +
                                QStringLiteral("\r\nResult=") + FRetornoWS,
                            TNivelLog::logParanoico);
        QStringList cookies;
        for (const auto &[nome, valor] : m_resposta.headers) {
            if (nome.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                cookies.append(QString::fromUtf8(valor));
        }
        const TFscWebService &ws = FBoleto->Configuracoes().WebService;
        FBoletoWS.DoLog(QStringLiteral("Cookies:") + cookies.join(QStringLiteral("\r\n")),
                        TNivelLog::logParanoico);
        // Only the paths of the certificate and key files are logged, not their contents.
        FBoletoWS.DoLog(ws.ArquivoCRT, TNivelLog::logParanoico);
        FBoletoWS.DoLog(ws.ArquivoKEY, TNivelLog::logParanoico);
        FBoletoWS.DoLog(QStringLiteral("Header:") + LinhasDosCabecalhos(m_resposta.headers),
                        TNivelLog::logParanoico);
    };
    try {
        Executar();
    } catch (...) {
        // HttpError is handled inside Executar; other exceptions are logged here and passed on.
        registraResultado();
        throw;
    }
    // 201 and 207 count as success; 208 and redirects such as 302 do not.
    resultado = m_resposta.status >= 200 && m_resposta.status <= 207;
    registraResultado();
    return resultado;
}

void TBoletoWSREST::Executar()
{
    // Answer and text are reset first, so a failed request cannot report those of the previous
    // title.
    m_resposta = platform::net::HttpResponse();
    FRetornoWS.clear();
    QStringList linhas;
    if (!FPAccept.isEmpty())
        linhas.append(QStringLiteral("Accept: ") + FPAccept);
    // These fields hold whole "Name: value" lines, unlike FPAccept and FPContentType, which hold
    // only the value.
    for (const QString *linha : {&FPAuthorization, &FPKeyUser, &FPIdentificador}) {
        if (!linha->isEmpty())
            linhas.append(*linha);
    }
    linhas.append(FPHeaders);
    platform::net::HttpHeaders cabecalhos = CabecalhosDasLinhas(linhas);
    if (!FPContentType.isEmpty())
        cabecalhos.emplace_back("Content-Type", FPContentType.toUtf8());
    const QByteArray metodo = MetodoHTTPToTexto(FMetodoHTTP).toLatin1();
    FBoletoWS.DoLog(QStringLiteral("URL: [%1] %2").arg(QString::fromLatin1(metodo), FPURL),
                    TNivelLog::logSimples);
    FBoletoWS.DoLog(QStringLiteral("Header:") + LinhasDosCabecalhos(cabecalhos), TNivelLog::logParanoico);
    TRetornoEnvioClass &retorno = Retorno();
    if (const QString recusa = RecusaSemHttps(FPURL); !recusa.isEmpty()) {
        // The request is not made. Code -1 with status 0 is the pair RetornoEnvio recognises as
        // never having reached the bank.
        retorno.FCodRetorno = -1;
        retorno.FHTTPResultCode = 0;
        retorno.FMsg = recusa;
        return;
    }
    try {
        m_resposta = FHTTPSend.request(metodo, FPURL, FPDadosMsg.toUtf8(), cabecalhos);
    } catch (const platform::net::HttpError &erro) {
        // An error without a code becomes -1, because 0 would read as no failure in RetornoEnvio.
        retorno.FCodRetorno = erro.code() != 0 ? erro.code() : -1;
        retorno.FHTTPResultCode = 0;
        retorno.FMsg = TextoFalhaBanco(erro);
        // After a time-out the title may already exist at the bank, so a registration carries a
        // warning against sending it again; a query does not need one.
        if (erro.code() == kCurlTempoEsgotado && Operacao() == TOperacao::tpInclui)
            retorno.FMsg +=
                QStringLiteral(" O banco pode ter registrado o título: consulte-o antes de enviar de "
                               "novo.");
        return;
    }
    if (!m_resposta.body.isEmpty())
        FRetornoWS = TextoDaResposta(DescompactaResposta(m_resposta.body));
    // Zero means an answer arrived, whatever its status: a 400 also gives code 0 and is told apart
    // by FHTTPResultCode.
    retorno.FCodRetorno = 0;
    retorno.FMsg = (QStringLiteral("HTTP_Code=%1 ").arg(m_resposta.status) +
                    RazaoStatusHttp(m_resposta.status) + u' ' + FRetornoWS)
                       .trimmed();
    retorno.FHTTPResultCode = m_resposta.status;
}

bool TRetornoEnvioREST::RetornoEnvio(int AIndex)
{
    TListadeBoletos &titulos = FFscBoleto.ListadeBoletos();
    // List answers belong to no single title, so AIndex is not used on this path.
    if (titulos.Count() == 0 || FFscBoleto.Configuracoes().WebService.Operacao == TOperacao::tpConsulta)
        return LerListaRetorno();
    TFscTitulo &titulo = *titulos.GetObject(AIndex);
    TFscBoletoRetornoWS &resultado = titulo.RetornoWeb();
    // Runs even when no answer came, and before the block below, so that the failure text is what
    // remains in MsgRetorno.
    const bool lido = LerRetorno(resultado);
    // A request that never reached the bank: the title carries the reason, so it never looks registered
    // without a word.
    if (FHTTPResultCode == 0 && FCodRetorno != 0) {
        resultado.MsgRetorno = FMsg;
        TFscBoletoRejeicao *rejeicao = resultado.CriarRejeicaoLista();
        // A time-out gives the rejection code "28", a refused address "-1". An HTTP error such as
        // 400 has a nonzero status and is left to LerRetorno.
        rejeicao->Codigo = QString::number(FCodRetorno);
        rejeicao->Mensagem = FMsg;
    }
    titulo.QrCode();
    return lido;
}

} // namespace tavil::backoffice::boleto
