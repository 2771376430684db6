#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include "fiscal/webservices/nfe_status_servico.h"
#include "fixture_webservices.h"
#include "platform/xml/assinatura_xml.h"
#include "platform/xml/certificado_a1.h"
#include "standins/https_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;
using test::SefazAnswer;

TEST_F(WebServicesFixture, StatusOverMutualTlsGives107WithTMedFromASchemaValidOneLineRequest)
{
    SefazAnswer a;
    a.tMed = 3;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
    auto &status = nfe->WebServices().StatusServico;

    EXPECT_TRUE(status.Executar());

    EXPECT_EQ(status.cStat, 107);
    EXPECT_EQ(status.TMed, 3);
    EXPECT_EQ(status.xMotivo, QStringLiteral("Serviço em Operação"));
    EXPECT_EQ(status.cUF, 35);
    EXPECT_EQ(status.versao, QStringLiteral("4.00"));
    // The component must be back to idle once the call ends, so that the next service can start.
    EXPECT_EQ(nfe->Status(), fiscal::TStatusFscNFe::stIdle);
    const auto pedidos = sefaz.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto &p = pedidos.front();
    // Streams the validator's own message, which names the offending element when the request
    // stops matching the schema.
    EXPECT_TRUE(p.schemaValid) << p.schemaMessage.toStdString();
    EXPECT_TRUE(p.oneLine);
    EXPECT_FALSE(p.hasHeader);
    EXPECT_EQ(p.service, QStringLiteral("NFeStatusServico4"));
    EXPECT_EQ(p.messageRoot, QStringLiteral("consStatServ"));
    EXPECT_TRUE(p.contentType.startsWith("application/soap+xml; charset=utf-8"));
    // The quotation marks are part of the header value, not only of this literal.
    EXPECT_EQ(p.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\""));
    // The name is taken from the certificate the client presented in the handshake, so it proves
    // that the right certificate was used, not merely that a connection was made.
    EXPECT_EQ(p.clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_TRUE(p.body.contains("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"));
}

TEST_F(WebServicesFixture, StoppedServiceGivesFalseWithMsgAndFields)
{
    SefazAnswer a;
    a.cStat = 108;
    a.xMotivo = QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)");
    a.xObs = QStringLiteral("Manutenção");
    a.tMed = 9;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
    auto &status = nfe->WebServices().StatusServico;

    // A stopped service is a valid answer, so the result is false and not an exception, with the
    // fields filled in from the reply.
    EXPECT_FALSE(status.Executar());

    EXPECT_EQ(status.cStat, 108);
    EXPECT_EQ(status.TMed, 9);
    // Msg joins the reason and the observation with CR LF.
    EXPECT_EQ(status.Msg, a.xMotivo + QStringLiteral("\r\n") + a.xObs);
}

TEST_F(WebServicesFixture, AjustaAguardaConsultaRetTakesTMedTimesAThousand)
{
    SefazAnswer a;
    a.tMed = 3;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
    // A value that differs from 3 * 1000, so a change made while the switch is off would be
    // noticed.
    nfe->Config().WebServices.AguardarConsultaRet = 500;

    ASSERT_TRUE(nfe->WebServices().StatusServico.Executar());
    EXPECT_EQ(nfe->Config().WebServices.AguardarConsultaRet, 500u); // switch off: unchanged

    nfe->Config().WebServices.AjustaAguardaConsultaRet = true;
    ASSERT_TRUE(nfe->WebServices().StatusServico.Executar());
    // tMed is 3, so the wait becomes 3 * 1000 = 3000; it replaces the 500 instead of being added
    // to it. The scripted answer is still served on this second call.
    EXPECT_EQ(nfe->Config().WebServices.AguardarConsultaRet, 3000u);
}

TEST_F(WebServicesFixture, SvrsClockCorrectionOnlyForTheSvrsAddress)
{
    SefazAnswer a;
    // The answer's clock runs one hour ahead of the real one, an offset large enough to tell
    // whether it was corrected.
    a.dhRecbtoMinutes = 60;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
    auto &status = nfe->WebServices().StatusServico;
    const platform::TDateTime agora = platform::TDateTime::now();
    // Fixes the component's clock, so both calls are measured against the same instant.
    status.Agora = [agora] { return agora; };
    const auto minutosDeAgora = [&] { return qRound((status.dhRecbto - agora) * 24 * 60); };

    nfe->Config().WebServices.HostSVRS = QStringLiteral("svrs.rs.gov.br");
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(minutosDeAgora(), 60);

    nfe->Config().WebServices.HostSVRS = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(minutosDeAgora(), 0);
}

TEST_F(WebServicesFixture, SavedFilesFollowTheirSwitches)
{
    struct Caso
    {
        bool geral;
        bool ws;
        QStringList sufixos;
    };
    // One switch saves the bare messages, the other the envelopes, and together they give all four
    // files. Suffixes are listed in sorted order, where "-ped-sta-soap" precedes "-ped-sta."
    // because the hyphen sorts before the dot.
    const Caso casos[] = {
        {false, false, {}},
        {true, false, {QStringLiteral("-ped-sta.xml"), QStringLiteral("-sta.xml")}},
        {false, true, {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-sta-soap.xml")}},
        {true,
         true,
         {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-ped-sta.xml"),
          QStringLiteral("-sta-soap.xml"), QStringLiteral("-sta.xml")}},
    };
    for (const Caso &c : casos) {
        // Empties the folder so that each case sees only the files of its own call.
        QDir(dir.filePath(QStringLiteral("docs"))).removeRecursively();
        nfe->Config().Geral.Salvar = c.geral;
        nfe->Config().WebServices.Salvar = c.ws;
        ASSERT_TRUE(nfe->WebServices().StatusServico.Executar());
        QStringList sufixos;
        for (const QString &nome : arquivosSalvos()) {
            // Names start with 14 digits and a hyphen. mid(14) cuts the digits but keeps the
            // hyphen, leaving for example "-ped-sta.xml".
            EXPECT_TRUE(nome.contains(QRegularExpression(QStringLiteral("^\\d{14}-")))) << nome.toStdString();
            sufixos << nome.mid(14);
        }
        sufixos.sort();
        EXPECT_EQ(sufixos, c.sufixos) << c.geral << c.ws;
    }
    // The saved request is the message itself; the envelope file holds the envelope.
    for (const QString &nome : arquivosSalvos()) {
        // These are the files of the last case, the one with both switches on, so all four kinds
        // get opened.
        QFile f(dir.filePath(QStringLiteral("docs/")) + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        // Lower-cased first, so the encoding may be written as UTF-8 or utf-8.
        EXPECT_TRUE(conteudo.toLower().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))
            << nome.toStdString();
        // Must be tested before "-sta.xml": a name ending in "-ped-sta.xml" also ends in
        // "-sta.xml", and the request would be checked as if it were the answer.
        if (nome.endsWith(QLatin1String("-ped-sta.xml"))) {
            EXPECT_TRUE(conteudo.contains("<consStatServ"));
        } else if (nome.endsWith(QLatin1String("-sta.xml"))) {
            EXPECT_TRUE(conteudo.contains("<retConsStatServ"));
        } else {
            EXPECT_TRUE(conteudo.contains("Envelope"));
        }
    }
}

// The texts of the transport failures, as the caller sees them.
struct FalhaTransporte
{
    const char *nome;
    // Receives the component's pointer by reference, so a case can either change its settings or
    // replace it with one built on another certificate. It returns void, which the ASSERT macros
    // used inside need; a failed one leaves only this function.
    std::function<void(WebServicesFixture &, std::unique_ptr<fiscal::TFscNFe> &)> prepara;
    // Each fragment must occur in the message; the varying parts, such as addresses, are left out.
    QStringList trechos;
    bool nadaEnviado;
};

class TransporteFixture : public WebServicesFixture
{
};

TEST_F(TransporteFixture, FailuresGiveTheirTexts)
{
    // The heading shared by the texts below: the service's name, then the general advice, then the
    // specific cause.
    const QString inicio =
        QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente "
                       "novamente.\r\n");
    const FalhaTransporte casos[] = {
        {"certificado vencido",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             // Valid from 30 days ago until 2 days ago, so the expected text shows the date of the
             // day before yesterday.
             const QString pfx = f.dir.filePath(QStringLiteral("vencido.pfx"));
             ASSERT_TRUE(test::TestPki::writePfx(f.pki.client(kCNPJ, -30, -2), kSenhaPFX, pfx));
             c = f.novoComponente(pfx);
         },
         {inicio + QStringLiteral("Data de Validade do Certificado já expirou: ") +
          QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"))},
         true},
        {"certificado de outra AC",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             test::TestPki outra(QStringLiteral("Outra AC"));
             const QString pfx = f.dir.filePath(QStringLiteral("outra.pfx"));
             ASSERT_TRUE(test::TestPki::writePfx(outra.client(kCNPJ), kSenhaPFX, pfx));
             c = f.novoComponente(pfx);
         },
         {inicio + QStringLiteral("Erro Interno: "), QStringLiteral("canais seguros")},
         true},
        {"servidor fora das autoridades confiáveis",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             // The reverse of the case before: now the client trusts only a foreign authority and
             // rejects the server.
             test::TestPki outra(QStringLiteral("Outra AC"));
             const QString ca = f.dir.filePath(QStringLiteral("outra-ca.pem"));
             ASSERT_TRUE(test::TestPki::writeFile(outra.authority().certificatePEM, ca));
             c->Config().WebServices.ArquivoCAs = ca;
         },
         {inicio + QStringLiteral("Erro Interno: 60\r\nErro HTTP: 0\r\nURL: "),
          QStringLiteral("canais seguros")},
         true},
        {"tempo limite",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             // The answer takes 1500 against a limit of 500, so the request has gone out by the
             // time the wait ends. That is why nadaEnviado is false.
             SefazAnswer a;
             a.delayMs = 1500;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
             c->Config().WebServices.TimeOut = 500;
         },
         {inicio + QStringLiteral("Erro Interno: 28\r\nErro HTTP: 0\r\n"),
          QStringLiteral("tempo limite da operação")},
         false},
        {"tempo limite por thread",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             // The same delay with the limit kept by a thread; the text gains a "Timeout - " line
             // ahead of the usual explanation.
             SefazAnswer a;
             a.delayMs = 1500;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
             c->Config().WebServices.TimeOut = 500;
             c->Config().WebServices.TimeOutPorThread = true;
         },
         {inicio + QStringLiteral("Erro Interno: 28\r\n"),
          QStringLiteral(
              "Timeout - Não foi possível obter a resposta do servidor\r\nO tempo limite da operação")},
         false},
        {"HTTP 500",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &) {
             // The body of the HTTP error is kept in the message, so the SOAP fault remains
             // visible to the caller.
             SefazAnswer a;
             a.kind = SefazAnswer::Kind::Http500Fault;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
         },
         {inicio + QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\n"), QStringLiteral("soap:Fault")},
         false},
        {"conexão derrubada",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &) {
             SefazAnswer a;
             a.kind = SefazAnswer::Kind::Dropped;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
         },
         {inicio + QStringLiteral("Erro Interno: ")},
         false},
        {"corpo vazio",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &) {
             // An empty body gives the general text about the answer, without the internal and
             // HTTP error lines.
             SefazAnswer a;
             a.kind = SefazAnswer::Kind::EmptyBody;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
         },
         {inicio + QStringLiteral("Erro ao obter resposta do webservice.")},
         false},
        {"XML malformado",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &) {
             // Here the text received is quoted after the message, which distinguishes it from the
             // empty body.
             SefazAnswer a;
             a.kind = SefazAnswer::Kind::Malformed;
             f.sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
         },
         {inicio + QStringLiteral("Erro ao obter resposta do webservice.\r\n<soap:Envelope>")},
         false},
        {"senha do PFX errada",
         [](WebServicesFixture &, std::unique_ptr<fiscal::TFscNFe> &c) {
             // The password is changed on the existing component, so the failure appears when the
             // certificate is opened, before any connection.
             c->Config().Dados.Certificados.Senha = QStringLiteral("outra senha");
         },
         {inicio + QStringLiteral("Senha informada está errada")},
         true},
        {"arquivo do certificado ausente",
         [](WebServicesFixture &f, std::unique_ptr<fiscal::TFscNFe> &c) {
             c->Config().Dados.Certificados.ArquivoPFX = f.dir.filePath(QStringLiteral("nao-existe.pfx"));
         },
         {inicio + QStringLiteral("Certificado Digital não encontrado!")},
         true},
    };
    for (const FalhaTransporte &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Restores a normal answer before each case, so that a delay or fault scripted by an
        // earlier one does not leak into the next. It precedes prepara, which may script its own.
        sefaz.script(QStringLiteral("NFeStatusServico4"), {SefazAnswer{}});
        // A new component per case keeps altered settings and certificates from reaching the next
        // one.
        std::unique_ptr<fiscal::TFscNFe> c = novoComponente(pfxValido);
        caso.prepara(*this, c);
        const size_t antes = sefaz.requests().size();
        QString mensagem;
        try {
            c->WebServices().StatusServico.Executar();
            // Records the failure without leaving the loop; the message stays empty and the
            // remaining cases still run.
            ADD_FAILURE() << "sem erro";
        } catch (const EFscException &e) {
            mensagem = e.mensagem();
        }
        for (const QString &t : caso.trechos)
            EXPECT_TRUE(mensagem.contains(t))
                << mensagem.toStdString() << "\n--- esperado: " << t.toStdString();
        EXPECT_FALSE(mensagem.contains(kSenhaPFX)) << "a senha nunca aparece";
        if (caso.nadaEnviado) {
            EXPECT_EQ(sefaz.requests().size(), antes) << "nada chega ao serviço";
        }
        // Leaving by an exception must also bring the component back to idle.
        EXPECT_EQ(c->Status(), fiscal::TStatusFscNFe::stIdle);
    }
}

TEST_F(WebServicesFixture, PfxWithANonAsciiPasswordWorks)
{
    // Letters outside ASCII make the test depend on the password being encoded the same way when
    // the file is written and when it is opened.
    const QString senha = QStringLiteral("Ação-çertificado-ñ");
    const QString pfx = dir.filePath(QStringLiteral("acentuado.pfx"));
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), senha, pfx));
    auto c = novoComponente(pfx);
    // Set before the first call, since the certificate is opened with whatever password is
    // configured then.
    c->Config().Dados.Certificados.Senha = senha;
    EXPECT_TRUE(c->WebServices().StatusServico.Executar());
    EXPECT_EQ(sefaz.requests().back().clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    EXPECT_EQ(c->CNPJCertificadoCarregado(), kCNPJ);
}

TEST_F(WebServicesFixture, ExpiredCertificateIsSentWhenTheCheckIsOff)
{
    const QString pfx = dir.filePath(QStringLiteral("vencido.pfx"));
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ, -30, -2), kSenhaPFX, pfx));
    auto c = novoComponente(pfx);
    // With the check off, the expiry no longer stops the call on the client's side; the refusal
    // has to come from the other end.
    c->Config().Certificados.VerificarValidade = false;
    const size_t antes = sefaz.requests().size();
    // The authority refuses the expired certificate during the handshake.
    EXPECT_THROW(c->WebServices().StatusServico.Executar(), EFscException);
    EXPECT_LE(sefaz.requests().size(), antes + 1);
}

TEST_F(WebServicesFixture, RetryAskedTwiceSendsThreeTimes)
{
    SefazAnswer falha;
    falha.kind = SefazAnswer::Kind::Http500Fault;
    // The answers are served in order: two faults, then a normal one.
    sefaz.script(QStringLiteral("NFeStatusServico4"), {falha, falha, SefazAnswer{}});
    int chamadas = 0;
    std::vector<int> status;
    nfe->OnTransmitError = [&](int http, int, const QString &, const QString &, const QString &,
                               bool &retentar, bool &) {
        status.push_back(http);
        // The handler asks for a retry on its first and second calls. The third request succeeds,
        // so it is not called again: one original attempt plus two retries gives three requests.
        retentar = ++chamadas <= 2;
    };

    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());

    EXPECT_EQ(sefaz.requests().size(), 3u);
    EXPECT_EQ(status, (std::vector<int>{500, 500}));
}

TEST_F(WebServicesFixture, HandledTransportErrorEndsWithAnEmptyAnswer)
{
    SefazAnswer falha;
    falha.kind = SefazAnswer::Kind::Http500Fault;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {falha});
    // Marks the error as handled without asking for a retry. The transport error is silenced, but
    // there is still no answer to read, so the call ends with the text for an empty one.
    nfe->OnTransmitError = [](int, int, const QString &, const QString &, const QString &, bool &,
                              bool &tratado) { tratado = true; };
    try {
        nfe->WebServices().StatusServico.Executar();
        FAIL() << "sem erro";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Erro ao obter resposta do webservice.")));
    }
}

TEST_F(WebServicesFixture, OnTransmitReplacesTheTransport)
{
    QString envelope;
    QString acao;
    // With a handler assigned, the envelope goes to it instead of the network, and the handler has
    // to supply both the answer and the HTTP status.
    nfe->OnTransmit = [&](const QString &dados, const QString &, const QString &soapAction, const QString &,
                          QString &resposta, int &http, int &) {
        envelope = dados;
        acao = soapAction;
        http = 200;
        // The prefixes s, r and n and the namespace "y" are unlike the real service's, so the
        // reading cannot depend on them.
        resposta =
            QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>"
                           "<r:nfeResultMsg xmlns:r=\"x\"><n:retConsStatServ versao=\"4.00\" xmlns:n=\"y\">"
                           "<n:cStat>107</n:cStat><n:tMed>2</n:tMed></n:retConsStatServ></r:nfeResultMsg>"
                           "</s:Body></s:Envelope>");
    };
    auto &status = nfe->WebServices().StatusServico;
    EXPECT_TRUE(status.Executar());
    EXPECT_EQ(status.TMed, 2);
    EXPECT_TRUE(
        envelope.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope ")));
    EXPECT_FALSE(envelope.contains(QStringLiteral("Header")));
    // Confirms that the handler took the place of the connection and did not merely run beside it.
    EXPECT_EQ(sefaz.requests().size(), 0u);

    // Sets nothing but a non-zero internal error, which is enough to make the call fail even with
    // no HTTP status or text.
    nfe->OnTransmit = [](const QString &, const QString &, const QString &, const QString &, QString &, int &,
                         int &interno) { interno = 12029; };
    try {
        status.Executar();
        FAIL() << "sem erro";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("Erro ao Transmitir")));
    }
}

TEST_F(WebServicesFixture, CallRunsOffTheCallersThreadWhileItsEventLoopKeepsRunning)
{
    // QCoreApplication keeps references to argc and argv, so these variables are declared before
    // app and outlive it.
    int argc = 1;
    char nome[] = "teste";
    char *argv[] = {nome, nullptr};
    QCoreApplication app(argc, argv);
    SefazAnswer a;
    a.holdUntilReleased = true; // the answer only comes when the caller's event loop runs
    sefaz.script(QStringLiteral("NFeStatusServico4"), {a});
    bool rodou = false;
    // A zero timer fires only when events are processed, and nothing but Executar can do that
    // here. If the call blocked this thread, the timer would never run and the held answer would
    // never be released.
    QTimer::singleShot(0, &app, [&] {
        rodou = true;
        sefaz.releaseHeld();
    });

    EXPECT_TRUE(nfe->WebServices().StatusServico.Executar());
    // Shows that the loop ran during the call, not only that an answer arrived.
    EXPECT_TRUE(rodou);
}

TEST_F(WebServicesFixture, StandInVerifiesSignaturesWithThePresentedCertificate)
{
    const QString documento =
        QStringLiteral("<envTeste xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                       "<infTeste Id=\"ID1\"><tpAmb>2</tpAmb></infTeste></envTeste>");
    const auto envia = [&](const QString &pfx) {
        auto &envio = nfe->WebServices().EnvioWebService;
        envio.XMLEnvio = platform::AssinaXml(documento, QStringLiteral("infTeste"),
                                             platform::CertificadoA1::CarregaPFX(pfx, kSenhaPFX));
        envio.URLEnvio = sefaz.url(QStringLiteral("Teste"));
        envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Teste");
        EXPECT_TRUE(envio.Executar());
        // The version is taken from the versao attribute of the document being sent.
        EXPECT_EQ(envio.Versao(), QStringLiteral("1.00"));
        EXPECT_TRUE(envio.RetWS.contains(QStringLiteral("nfeResultMsg")));
        return sefaz.requests().back();
    };
    // The same certificate as the TLS client's.
    const auto proprio = envia(pfxValido);
    EXPECT_TRUE(proprio.signed_);
    EXPECT_EQ(proprio.signatureMessage, QString());
    EXPECT_EQ(proprio.service, QStringLiteral("Teste"));

    const QString pfxOutro = dir.filePath(QStringLiteral("assinante.pfx"));
    // Issued by the same authority but to another CNPJ: the signature itself is good, and the only
    // thing wrong is that it is not the connection's certificate.
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(QStringLiteral("99888777000100")), kSenhaPFX, pfxOutro));
    const auto outro = envia(pfxOutro);
    EXPECT_TRUE(outro.signed_);
    EXPECT_EQ(outro.signatureMessage, QStringLiteral("assinado com outro certificado"));
}

TEST_F(WebServicesFixture, AnswersWithADtdAreRefused)
{
    nfe->OnTransmit = [](const QString &, const QString &, const QString &, const QString &,
                         QString &resposta, int &, int &) {
        // If the entity were expanded, cStat would read 107 and the service would appear to be
        // running. The answer must instead be treated as no answer at all.
        resposta = QStringLiteral("<!DOCTYPE e [<!ENTITY x \"107\">]><e><Body><nfeResultMsg><retConsStatServ>"
                                  "<cStat>&x;</cStat></retConsStatServ></nfeResultMsg></Body></e>");
    };
    try {
        nfe->WebServices().StatusServico.Executar();
        FAIL() << "sem erro";
    } catch (const EFscException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Erro ao obter resposta do webservice.")));
    }
    // No field may have been filled from the refused text.
    EXPECT_EQ(nfe->WebServices().StatusServico.cStat, 0);
}

TEST_F(WebServicesFixture, HandledErrorMakesExecutarFalse)
{
    SefazAnswer falha;
    falha.kind = SefazAnswer::Kind::EmptyBody;
    sefaz.script(QStringLiteral("NFeStatusServico4"), {falha});
    QStringList log;
    nfe->OnGerarLog = [&](const QString &linha, bool &tratado) {
        log << linha;
        // Only the error line is marked as handled; the other lines are merely collected. That
        // turns the exception into a false result.
        tratado = linha.startsWith(QStringLiteral("ERRO: "));
    };
    EXPECT_FALSE(nfe->WebServices().StatusServico.Executar());
    ASSERT_FALSE(log.isEmpty());
    // The log opens with the class name of the service and closes with the error, under the same
    // heading the exception would carry.
    EXPECT_EQ(log.front(), QStringLiteral("Inicio TNFeStatusServico"));
    EXPECT_TRUE(log.back().startsWith(QStringLiteral("ERRO: WebService Consulta Status serviço:")));
}

} // namespace
} // namespace tavil::testes

namespace tavil::testes {
namespace {

// A file that cannot be opened gives an empty array and no error, so a wrong path shows up only
// later, when the content is used.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kDocumentoTeste =
    QStringLiteral("<envTeste xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
                   "<infTeste Id=\"ID1\"><tpAmb>2</tpAmb></infTeste></envTeste>");

// A status call and a signature checked by the stand-in against the TLS client's certificate.
void statusEAssinatura(fiscal::TFscNFe &c, test::SefazStandIn &sefaz)
{
    // ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(c.WebServices().StatusServico.Executar());
    EXPECT_EQ(sefaz.requests().back().clientCommonName, QStringLiteral("EMPRESA TESTE:") + kCNPJ);
    auto &envio = c.WebServices().EnvioWebService;
    // Signs through the component's own SSL object, so the certificate must have been loaded from
    // the source under test and not from a file named here.
    envio.XMLEnvio = c.SSL->Assinar(kDocumentoTeste, QStringLiteral("envTeste"), QStringLiteral("infTeste"));
    envio.URLEnvio = sefaz.url(QStringLiteral("Teste"));
    envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Teste");
    ASSERT_TRUE(envio.Executar());
    EXPECT_TRUE(sefaz.requests().back().signed_);
    EXPECT_EQ(sefaz.requests().back().signatureMessage, QString());
}

TEST_F(WebServicesFixture, PfxContentInMemorySignsAndOpensTheTlsSession)
{
    // Created without a certificate path, so the bytes assigned next are the only source.
    auto c = novoComponente(QString());
    c->Config().Certificados.DadosPFX = conteudo(pfxValido);
    statusEAssinatura(*c, sefaz);
}

class URLPFXFixture : public WebServicesFixture
{
public:
    void SetUp() override
    {
        WebServicesFixture::SetUp();
        // A fatal failure here keeps the test body from running against a server that never
        // started.
        ASSERT_TRUE(https.isRunning());
        // The bytes are captured by value, so the handler does not read the file again or depend
        // on the fixture's members.
        https.setHandler([pfx = conteudo(pfxValido)](const test::ReceivedRequest &r) {
            test::HttpsStandIn::Answer a;
            if (r.path == "/certificados/empresa.pfx") {
                a.body = pfx;
                a.contentType = "application/x-pkcs12";
            } else {
                // Any other path answers 404, which the case with a wrong address relies on.
                a.status = 404;
                a.body = "nao encontrado";
            }
            return a;
        });
        // Both peers' authorities are trusted.
        cas = dir.filePath(QStringLiteral("cas.pem"));
        // The component has a single ArquivoCAs setting for both the download and the service
        // call, so the two authorities are joined in one file.
        ASSERT_TRUE(test::TestPki::writeFile(conteudo(sefaz.caFile()) + conteudo(https.caBundle()), cas));
    }

    // Leaves the component without a local file, so the certificate can only come from the
    // address. The caller chooses which authorities to trust, which lets a test leave out the
    // download server's.
    std::unique_ptr<fiscal::TFscNFe> comURL(const QString &url, const QString &arquivoCAs)
    {
        auto c = novoComponente(QString());
        c->Config().Certificados.URLPFX = url;
        c->Config().WebServices.ArquivoCAs = arquivoCAs;
        return c;
    }

    test::HttpsStandIn https;
    // Filled in by SetUp, so it is usable from the test bodies on.
    QString cas;
};

TEST_F(URLPFXFixture, PfxFetchedOverVerifiedHttpsSignsAndOpensTheTlsSession)
{
    auto c = comURL(https.baseUrl() + QStringLiteral("/certificados/empresa.pfx"), cas);
    statusEAssinatura(*c, sefaz);
    ASSERT_EQ(https.requests().size(), 1u) << "baixado uma vez para a chamada e a assinatura";
    // Fetched with a plain GET; together with the count above, it shows that the downloaded
    // certificate is kept between the call and the signature.
    EXPECT_EQ(https.requests().front().method, QByteArray("GET"));
}

TEST_F(URLPFXFixture, PfxThatCannotBeFetchedIsNotFound)
{
    struct Caso
    {
        const char *nome;
        QString url;
        bool confiaNoServidor;
        QStringList trechos;
        // How many requests the download server should record: none when the handshake fails or
        // the address is refused beforehand, one when the path is merely wrong.
        size_t pedidos;
    };
    // In the plain http row the path is correct and the server exists, so the refusal comes from
    // the scheme alone.
    const Caso casos[] = {
        {"servidor fora das autoridades",
         https.baseUrl() + QStringLiteral("/certificados/empresa.pfx"),
         false,
         {QStringLiteral("Certificado Digital não encontrado!\r\n"), QStringLiteral("canais seguros")},
         0},
        {"endereço inexistente",
         https.baseUrl() + QStringLiteral("/outro.pfx"),
         true,
         {QStringLiteral("Certificado Digital não encontrado!\r\nO endereço ") + https.baseUrl() +
          QStringLiteral("/outro.pfx respondeu com o status HTTP 404.")},
         1},
        {"http sem TLS",
         QStringLiteral("http://127.0.0.1:%1/certificados/empresa.pfx").arg(https.port()),
         true,
         {QStringLiteral("Certificado Digital não encontrado!\r\nURLPFX aceita apenas endereços https ou "
                         "caminhos de arquivos locais: http://")},
         0},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const size_t antes = https.requests().size();
        const size_t antesSefaz = sefaz.requests().size();
        // sefaz.caFile() holds the service's authority but not the download server's, which is
        // what makes the first case fail.
        auto c = comURL(caso.url, caso.confiaNoServidor ? cas : sefaz.caFile());
        QString mensagem;
        try {
            c->Transporte().Certificado();
        } catch (const EFscException &e) {
            mensagem = e.mensagem();
        }
        for (const QString &t : caso.trechos)
            EXPECT_TRUE(mensagem.contains(t)) << mensagem.toStdString();
        EXPECT_EQ(https.requests().size(), antes + caso.pedidos);
        EXPECT_EQ(sefaz.requests().size(), antesSefaz);
    }
}

TEST_F(WebServicesFixture, CertificateIsReadAgainOnlyWhenItsSettingsChange)
{
    // The serial number identifies which certificate is loaded and is compared after each change.
    const QString serieValido = nfe->Transporte().Certificado().numeroSerie();
    // The file is replaced on disk: writing the same password changes nothing, so nothing is read.
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(QStringLiteral("99888777000100")), kSenhaPFX, pfxValido));
    nfe->Config().Dados.Certificados.Senha = kSenhaPFX;
    // Still the old serial although the file now holds another certificate: what triggers a new
    // reading is a changed setting, not a changed file.
    EXPECT_EQ(nfe->Transporte().Certificado().numeroSerie(), serieValido);
    // A new password is passed on: the file is read again with it.
    nfe->Config().Dados.Certificados.Senha = QStringLiteral("outra senha");
    QString mensagem;
    try {
        nfe->Transporte().Certificado();
    } catch (const EFscException &e) {
        mensagem = e.mensagem();
    }
    // The text comes without the service heading because no service was called.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Senha informada está errada"))) << mensagem.toStdString();
    // Going back to the right password is a change as well, so the file is read once more, and
    // this time the replaced certificate is found. The failure in between does not stick.
    nfe->Config().Dados.Certificados.Senha = kSenhaPFX;
    EXPECT_NE(nfe->Transporte().Certificado().numeroSerie(), serieValido);
    EXPECT_EQ(nfe->CNPJCertificadoCarregado(), QStringLiteral("99888777000100"));
}

} // namespace
} // namespace tavil::testes
