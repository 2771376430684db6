// The dispatcher, the transport and the log: the refusing bases, the log file's place, level, masking and
// permissions, the failures to reach a bank (untrusted server, no client certificate, no answer, the
// configured proxy) and the unpacking and decoding of answers.

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "backoffice/finance/boleto/engine/ws/boleto_ws_log.h"
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "platform/archive/zip_writer.h"
#include "platform/core/program_folder.h"
#include "ws_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

class BoletoWSGeral : public BoletoWSTeste
{
};

// A bank type with no web interface must end in a clear exception instead of a send that quietly
// does nothing.
TEST_F(BoletoWSGeral, BancoSemInterfaceRecusa)
{
    auto boleto = componente(TFscTipoCobranca::cobNenhum);
    TFscCedente &c = boleto->Cedente();
    c.Nome = QStringLiteral("Loja");
    c.SetAgencia(QStringLiteral("1"));
    c.AgenciaDigito = QStringLiteral("1");
    c.SetConta(QStringLiteral("1"));
    c.ContaDigito = QStringLiteral("1");
    boleto->CriarTituloNaLista();
    // The same reason comes out twice under different prefixes: the exception starts with "Erro: "
    // and the log line with "Falha Envio: ".
    EXPECT_EQ(ErroDe([&] { boleto->Enviar(); }),
              QStringLiteral("Erro: TBoletoWSClassMetodo Gerar Remessa nao Implementado "));
    EXPECT_TRUE(
        log().contains(QStringLiteral("Falha Envio: TBoletoWSClassMetodo Gerar Remessa nao Implementado ")));
}

TEST_F(BoletoWSGeral, PastaDoLogCriadaOuNenhumLog)
{
    auto boleto = sicredi();
    // Neither nova nor nova/pasta is created by the test, so opening the log further down proves
    // that the nested path was made on demand.
    boleto->Configuracoes().Arquivos.PathGravarRegistro = pasta.filePath(QStringLiteral("nova/pasta"));
    // With the name cleared, the default ArqBoletoWS.log has to be used inside the configured
    // folder.
    boleto->Configuracoes().Arquivos.NomeArquivoLog.clear();
    {
        TBoletoWS ws(*boleto, enderecos());
        EXPECT_EQ(ws.ArqLOG(), pasta.filePath(QStringLiteral("nova/pasta/ArqBoletoWS.log")));
        ws.DoLog(QStringLiteral("linha"), TNivelLog::logSimples);
        ws.DoLog(QStringLiteral("detalhe"), TNivelLog::logCompleto);
    }
    QFile f(pasta.filePath(QStringLiteral("nova/pasta/ArqBoletoWS.log")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the whole file proves two things at once: the line layout with its CRLF ending,
    // and that the logCompleto line was dropped at the level in force here.
    EXPECT_EQ(f.readAll(), QByteArray("05/03/25 14:30:15:000 - linha\r\n"));
    // Masking with the group and other read bits must leave nothing, because the log can hold
    // payer data and belongs to its owner alone.
    EXPECT_EQ(QFileInfo(f).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    auto semLog = sicredi();
    semLog->Configuracoes().Arquivos.LogNivel = TNivelLog::logNenhum;
    semLog->Configuracoes().Arquivos.PathGravarRegistro = pasta.filePath(QStringLiteral("outra"));
    semLog->Configuracoes().Arquivos.NomeArquivoLog.clear();
    TBoletoWS ws(*semLog, enderecos());
    // With logNenhum, building the object must not touch the disk, so the configured folder stays
    // absent and the name is reported without a folder.
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("outra"))).exists());
    EXPECT_EQ(ws.ArqLOG(), QStringLiteral("ArqBoletoWS.log"));

    // The hook takes a line the level would not write.
    bool viu = false;
    // The hook is set after ws was built and is still called, so the configuration has to be read
    // at the time of the call and not copied at construction. It receives the line already masked.
    semLog->Configuracoes().Arquivos.OnGravarLog = [&](const QString &linha, bool &) {
        viu = linha == QStringLiteral("Authorization: ***");
    };
    ws.DoLog(QStringLiteral("Authorization: Bearer segredo"), TNivelLog::logSimples);
    EXPECT_TRUE(viu);
}

TEST_F(BoletoWSGeral, MascaraDosSegredos)
{
    struct Caso
    {
        const char *texto, *esperado;
    };
    // Each case keeps the field name and hides just the value: a header value runs to the end of
    // its line, a form or URL value to the next "&", a JSON value to its closing quote. In
    // password=a%26b the encoded "&" belongs to the secret and must go with it. Neighbours such as
    // username, scope and expires_in stay readable, and text without secrets comes back unchanged.
    for (const Caso &c : {
             Caso{"Header:Accept: a\r\nAuthorization: Basic Y2xpOmNsaQ==\r\nx-api-key: k1\r\ntoken: "
                  "t1\r\nclient_id: c1",
                  "Header:Accept: a\r\nAuthorization: ***\r\nx-api-key: ***\r\ntoken: ***\r\nclient_id: ***"},
             Caso{"Body Envio (Payload):username=u&password=a%26b&scope=s&grant_type=password",
                  "Body Envio (Payload):username=u&password=***&scope=s&grant_type=password"},
             Caso{"URL: [POST] https://h/t?client_id=abc&client_secret=def&scope=x",
                  "URL: [POST] https://h/t?client_id=***&client_secret=***&scope=x"},
             Caso{"Body Resposta (payload):{\"access_token\":\"tok-1\",\"expires_in\":300}",
                  "Body Resposta (payload):{\"access_token\":\"***\",\"expires_in\":300}"},
             Caso{"{\"chaveTransacao\":\"chave-1\"}", "{\"chaveTransacao\":\"***\"}"},
             Caso{"Autenticando Token... ", "Autenticando Token... "},
         })
        EXPECT_EQ(MascaraSegredosBoletoWS(QString::fromLatin1(c.texto)), QString::fromLatin1(c.esperado));
}

TEST_F(BoletoWSGeral, LogSemSegredosNemDocumentoDoPagador)
{
    // Secrets are listed in the shape they take on the wire, since a search for the plain value
    // alone would miss an encoded leak: "a&b=c+d" appears as a%26b%3Dc%2Bd in a form, and a Basic
    // header carries the base64 of "id:id".
    const QByteArray segredos[] = {
        BoletoBancosStandIn::kSicrediSenha,
        "a%26b%3Dc%2Bd",
        BoletoBancosStandIn::kSicrediApiKey,
        "tok-sicredi-1",
        BoletoBancosStandIn::kSicoobClientId,
        "tok-sicoob-1",
        BoletoBancosStandIn::kSicrediCodigoAcesso,
        "chave-ecomm-1",
        BoletoBancosStandIn::kSicoobTokenSandbox,
        QByteArray(BoletoBancosStandIn::kSicoobClientId + ':' + BoletoBancosStandIn::kSicoobClientId)
            .toBase64()};
    for (const TNivelLog nivel : {TNivelLog::logSimples, TNivelLog::logParanoico}) {
        // Starting from no file keeps the lines of the previous level out of this level's checks.
        QFile::remove(arquivoLog());
        auto v2 = sicredi();
        auto ecomm = sicredi(QStringLiteral("1.2"));
        auto prod = sicoob();
        auto sandbox = sicoob();
        // The sandbox uses a fixed token instead of asking for one, so it is a separate way for a
        // secret to reach the log.
        sandbox->Configuracoes().WebService.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
        for (TFscBoleto *b : {v2.get(), ecomm.get(), prod.get(), sandbox.get()}) {
            b->Configuracoes().Arquivos.LogNivel = nivel;
            titulo(*b, b == v2.get() || b == ecomm.get() ? QStringLiteral("2") : QStringLiteral("0000123"),
                   QStringLiteral("NF-1"));
            ASSERT_TRUE(b->Enviar());
        }
        const QString texto = log();
        // An empty log would pass every search below without proving anything.
        ASSERT_FALSE(texto.isEmpty());
        for (const QByteArray &s : segredos) {
            const qsizetype onde = texto.indexOf(QString::fromLatin1(s));
            // The failure message shows up to 160 characters around the leak, starting 80 before
            // it: a hit at 200 prints from 120. The max keeps the start from going negative when
            // the hit is near the beginning.
            EXPECT_LT(onde, 0) << s.constData() << " nível " << int(nivel) << ": "
                               << texto.mid(std::max<qsizetype>(0, onde - 80), 160).toStdString();
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("URL: [POST] ")));
        // The payer's document and address are personal data, not credentials: the simple level
        // leaves them out, while the paranoid level does write the document. The secrets above are
        // hidden at both.
        if (nivel == TNivelLog::logSimples) {
            EXPECT_FALSE(texto.contains(QStringLiteral("12345678909")));
            EXPECT_FALSE(texto.contains(QStringLiteral("Rua das Flores")));
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("12345678909")));
        }
    }
}

// Failing to reach the bank is reported in the title's return entry: Enviar gives false, the HTTP
// code is 0 and there is one rejection with a text. Failing to get a token or to read the
// certificate file is thrown out of Enviar instead, as the end of the test shows.
TEST_F(BoletoWSGeral, FalhasDeComunicacaoDaoTextoSemTravar)
{
    test::TestPki outra(QStringLiteral("AC Estranha"));
    // Nothing listens on port 1 of this machine: a proxy there refuses the connection.
    const int portaFechada = 1;
    struct Caso
    {
        const char *nome;
        std::function<void(TFscBoleto &, TEnderecosBoletoWS &)> prepara;
    };
    const Caso casos[] = {
        {"servidor não confiável",
         [&](TFscBoleto &, TEnderecosBoletoWS &e) {
             e.CaBundle = pasta.filePath(QStringLiteral("outra.pem"));
             test::TestPki::writeFile(outra.authority().certificatePEM, e.CaBundle);
         }},
        {"sem certificado do cliente",
         [](TFscBoleto &b, TEnderecosBoletoWS &) {
             b.Configuracoes().WebService.ArquivoCRT.clear();
             b.Configuracoes().WebService.ArquivoKEY.clear();
         }},
        {"sem resposta",
         [this](TFscBoleto &b, TEnderecosBoletoWS &) {
             banco.setModo(test::RoteiroStandIn::Modo::Silencio, 1500);
             b.Configuracoes().WebService.TimeOut = 300;
         }},
        {"proxy",
         [portaFechada](TFscBoleto &b, TEnderecosBoletoWS &) {
             b.Configuracoes().WebService.ProxyHost = QStringLiteral("127.0.0.1");
             b.Configuracoes().WebService.ProxyPort = QString::number(portaFechada);
         }},
    };
    for (const Caso &c : casos) {
        // Undoes the silent mode of an earlier case, which would otherwise make the proxy case
        // fail for the wrong reason.
        banco.setModo(test::RoteiroStandIn::Modo::Normal);
        auto boleto = sicoob();
        // The sandbox sends no token request, so the failure hits the registration itself and
        // lands in the return entry instead of being thrown as an authentication error.
        boleto->Configuracoes().WebService.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
        TEnderecosBoletoWS e = enderecos();
        c.prepara(*boleto, e);
        // Must follow prepara, which may have changed the addresses being installed.
        InstalaBoletoWSBancos(e);
        titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
        EXPECT_FALSE(boleto->Enviar()) << c.nome;
        const TFscBoletoRetornoWS &r = boleto->GetListaRetornoWeb(0);
        EXPECT_EQ(r.HTTPResultCode, 0) << c.nome;
        ASSERT_EQ(r.ListaRejeicao.Count(), 1) << c.nome;
        EXPECT_FALSE(r.ListaRejeicao.GetObject(0)->Mensagem.isEmpty()) << c.nome;
        EXPECT_EQ(r.MsgRetorno, r.ListaRejeicao.GetObject(0)->Mensagem) << c.nome;
        // Without an answer nobody knows whether the bank registered the title, so the text has to
        // tell the user to query it before sending again and risking a duplicate.
        if (QByteArray(c.nome) == "sem resposta") {
            EXPECT_TRUE(r.MsgRetorno.contains(QStringLiteral("consulte-o antes de enviar de novo")));
        }
        if (QByteArray(c.nome) == "proxy") {
            EXPECT_TRUE(r.MsgRetorno.contains(QStringLiteral("Não foi possível conectar")))
                << r.MsgRetorno.toStdString();
        }
    }
    banco.setModo(test::RoteiroStandIn::Modo::Normal);

    // A token request that never completes ends the send with the authentication failure.
    InstalaBoletoWSBancos(enderecos());
    auto boleto = sicredi();
    boleto->Configuracoes().WebService.ArquivoCRT.clear();
    titulo(*boleto, QStringLiteral("2"), QStringLiteral("NF-1"));
    EXPECT_TRUE(
        ErroDe([&] { boleto->Enviar(); }).startsWith(QStringLiteral("Erro: Falha na Autenticação: ")));

    // A certificate file that cannot be read fails before anything is sent.
    auto semArquivo = sicoob();
    semArquivo->Configuracoes().WebService.ArquivoCRT = pasta.filePath(QStringLiteral("nao-existe.pem"));
    titulo(*semArquivo, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    EXPECT_TRUE(ErroDe([&] { semArquivo->Enviar(); }).contains(QStringLiteral("nao-existe.pem")));
}

// A plain http address of a bank is refused before anything is sent: the request with the token and the
// token request with the credentials alike.
TEST_F(BoletoWSGeral, EnderecoHttpRecusadoSemEnviarNada)
{
    TEnderecosBoletoWS e = enderecos();
    QString http = banco.baseUrl();
    http.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    // One address for every service leaves no https route that could hide a missing check.
    e.SicrediAPI = e.SicrediEcomm = e.SicoobProducao = e.SicoobSandbox = e.SicoobAutenticacao = http;
    InstalaBoletoWSBancos(e);
    // Both sends below must leave this count unchanged. The sandbox send covers the request that
    // carries a token, the Sicredi one the token request itself.
    const size_t antes = banco.requests().size();

    auto sandbox = sicoob();
    sandbox->Configuracoes().WebService.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    titulo(*sandbox, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    EXPECT_FALSE(sandbox->Enviar());
    const TFscBoletoRetornoWS &r = sandbox->GetListaRetornoWeb(0);
    EXPECT_EQ(r.HTTPResultCode, 0);
    EXPECT_TRUE(r.MsgRetorno.contains(QStringLiteral("não é https"))) << r.MsgRetorno.toStdString();
    EXPECT_TRUE(r.MsgRetorno.startsWith(QStringLiteral("O endereço http://"))) << r.MsgRetorno.toStdString();

    auto comToken = sicredi();
    titulo(*comToken, QStringLiteral("2"), QStringLiteral("NF-1"));
    const QString erro = ErroDe([&] { comToken->Enviar(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro: Falha na Autenticação: O endereço http://")))
        << erro.toStdString();
    EXPECT_EQ(banco.requests().size(), antes);
}

TEST_F(BoletoWSGeral, CertificadoComoTextoPEM)
{
    auto boleto = sicoob();
    QFile crt(arquivoCertificado()), key(arquivoChave());
    ASSERT_TRUE(crt.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    // The setters take the PEM contents, not a path to a file.
    boleto->Configuracoes().WebService.SetCertificado(crt.readAll());
    boleto->Configuracoes().WebService.SetChavePrivada(key.readAll());
    titulo(*boleto, QStringLiteral("0000123"), QStringLiteral("NF-1"));
    ASSERT_TRUE(boleto->Enviar());
    // The subject comes from the certificate presented in the TLS handshake, so a non-empty one
    // shows that the client did identify itself.
    EXPECT_FALSE(banco.requests().back().clientCertificateSubject.isEmpty());
}

TEST_F(BoletoWSGeral, RespostasCompactadasEDecodificadas)
{
    const QByteArray json = "{\"a\":\"ação\"}";
    // A zip of one entry.
    QTemporaryDir d;
    const QString zip = d.filePath(QStringLiteral("r.zip"));
    {
        platform::archive::ZipWriter w(zip);
        w.add(QStringLiteral("resposta.json"), json);
        // The archive must be closed before it is read back, because a zip's directory is written
        // at its end.
        w.close();
    }
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(DescompactaResposta(f.readAll()), json);
    EXPECT_EQ(DescompactaResposta("texto puro"), QByteArray("texto puro"));
    // These bytes start like gzip but do not decompress, and they must come back untouched. The
    // length of 11 is the three header bytes plus the eight of "quebrado".
    EXPECT_EQ(DescompactaResposta(QByteArray("\x1f\x8b\x08quebrado", 11)),
              QByteArray("\x1f\x8b\x08quebrado", 11));
    EXPECT_EQ(TextoDaResposta(json), QStringLiteral("{\"a\":\"ação\"}"));
    // E7 and E3 are "ç" and "ã" in Latin-1 and do not form valid UTF-8 here, so the decoder has to
    // fall back to the single-byte reading.
    EXPECT_EQ(TextoDaResposta(QByteArray("a\xe7\xe3o")), QStringLiteral("ação"));
    EXPECT_EQ(LinhaStatusHttp(404), QStringLiteral("HTTP/1.1 404 Not Found"));
    // A space becomes %20 and not "+", and a real plus sign becomes %2B, so the two cannot be
    // confused.
    EXPECT_EQ(CodificaValorFormulario(QStringLiteral("a&b=c+d e")), QStringLiteral("a%26b%3Dc%2Bd%20e"));
}

TEST_F(BoletoWSGeral, EnderecosDoTavilIni)
{
    QTemporaryDir instalacao;
    QFile ini(instalacao.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[BOLETO_WS]\nSICREDI_API=https://parceiro.exemplo/\nSICREDI_ECOMM=https://ecomm.exemplo\n"
        "SICOOB=https://sicoob.exemplo\nSICOOB_SANDBOX=https://sandbox.exemplo//\n"
        "SICOOB_AUTENTICACAO=https://auth.exemplo\nSICOOB_TOKEN_SANDBOX=1301865f\nCA_BUNDLE=/etc/ca.pem\n");
    // Closing flushes the text to disk before the settings are read by path.
    ini.close();
    platform::setProgramFolder(instalacao.path());
    const TEnderecosBoletoWS e = LeEnderecosBoletoWS();
    // The program folder is global to the process, so it is reset before the checks and a failure
    // here cannot affect other tests.
    platform::setProgramFolder(QString());
    EXPECT_EQ(e.SicrediAPI, QStringLiteral("https://parceiro.exemplo"));
    EXPECT_EQ(e.SicrediEcomm, QStringLiteral("https://ecomm.exemplo"));
    EXPECT_EQ(e.SicoobProducao, QStringLiteral("https://sicoob.exemplo"));
    // Trailing slashes are removed however many there are: the file has two here and one on
    // SICREDI_API. The request paths start with their own slash.
    EXPECT_EQ(e.SicoobSandbox, QStringLiteral("https://sandbox.exemplo"));
    EXPECT_EQ(e.SicoobAutenticacao, QStringLiteral("https://auth.exemplo"));
    EXPECT_EQ(e.SicoobTokenSandbox, QStringLiteral("1301865f"));
    EXPECT_EQ(e.CaBundle, QStringLiteral("/etc/ca.pem"));
}
