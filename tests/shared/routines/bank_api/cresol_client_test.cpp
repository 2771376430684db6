#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "foreign_authority.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "shared/routines/bank_api/cresol_client.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

using namespace tavil;
using shared::TClasseBancoCresol;
using test::CresolStandIn;

namespace {

// The '&' has to be percent-encoded in the token form; sent raw, it would split the password into
// two fields.
const QString kSegredoCarteira = QStringLiteral("carteira-S3gr3d0&x");
const QString kSegredoApi = QStringLiteral("api-Cl13nt-S3cr3t");

class CresolTest : public ::testing::Test
{
protected:
    // The order of these members matters: the server is built from pki, so pki must be constructed
    // before it and destroyed after it.
    test::TestPki pki;
    CresolStandIn servidor{pki};
    QTemporaryDir pasta;

    shared::ConfiguracaoCresol configuracao(bool log = false) const
    {
        shared::ConfiguracaoCresol c;
        c.baseUrl = servidor.apiUrl();
        c.urlAuth = servidor.authUrl();
        c.clientSecretApi = kSegredoApi;
        c.salvarLog = log;
        c.pastaLog = pasta.filePath(QStringLiteral("apiCresol"));
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    }

    // Gives a new client without a token on each call. The wallet's user and password are set on
    // the client itself, while the API secret travels in the configuration.
    std::unique_ptr<TClasseBancoCresol> cliente(bool log = false) const
    {
        auto c = std::make_unique<TClasseBancoCresol>(configuracao(log));
        c->username = QStringLiteral("cliente-carteira");
        c->password = kSegredoCarteira;
        return c;
    }
};

} // namespace

TEST_F(CresolTest, TokenFormCarriesTheSixFieldsInOrderAndNoAuthorization)
{
    ASSERT_TRUE(servidor.isRunning());
    auto c = cliente();
    ASSERT_TRUE(c->auth()) << c->responseError.toStdString();
    // The second call must send a new request rather than reuse the first token, which is why two
    // requests are expected below.
    ASSERT_TRUE(c->auth()) << c->responseError.toStdString();
    EXPECT_EQ(c->accessToken, QString::fromLatin1(CresolStandIn::kToken));
    EXPECT_EQ(c->refreshToken, QString::fromLatin1(CresolStandIn::kRefresh));
    const auto pedidos = servidor.requests("/auth/realms/cresol/protocol/openid-connect/token");
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto &p : pedidos) {
        EXPECT_EQ(p.method, "POST");
        EXPECT_TRUE(p.header("Authorization").isEmpty());
        EXPECT_TRUE(p.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QStringList nomes, valores;
        // The body is split at '&' before anything is decoded, so the encoded '&' of the password
        // stays inside its own field.
        for (const QByteArray &par : p.body.split('&')) {
            nomes << QString::fromLatin1(par.left(par.indexOf('=')));
            valores << QUrl::fromPercentEncoding(par.mid(par.indexOf('=') + 1));
        }
        EXPECT_EQ(nomes,
                  (QStringList{"username", "password", "grant_type", "client_id", "scope", "client_secret"}));
        EXPECT_EQ(valores, (QStringList{"cliente-carteira", kSegredoCarteira, "password", "cresolApi", "read",
                                        kSegredoApi}));
        EXPECT_TRUE(p.header("User-Agent").startsWith("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0)"));
    }
}

TEST_F(CresolTest, RegistrationSendsOneTitleArrayAndReadsTheBanksAnswer)
{
    auto c = cliente();
    ASSERT_TRUE(c->auth());
    c->titulos.idEmissao = 2;
    c->titulos.status = QStringLiteral("EM_ABERTO");
    c->titulos.numeroDocumento = QStringLiteral("000123-1");
    c->titulos.dtVencimento = QStringLiteral("2026-12-30");
    c->titulos.valorNominal = 150;
    c->titulos.valorJuros = platform::Currency::fromRaw(25000);
    c->titulos.valorMulta = 0;
    c->titulos.pagadorNome = QStringLiteral("João da Silva");
    // Derives the charge types from the amounts, so it must run after they are set: the non-zero
    // interest gives VALOR_PERCENTUAL and the zero fine gives ISENTO.
    c->titulos.TiposJurosMulta();
    ASSERT_TRUE(c->postTitulos()) << c->responseError.toStdString();

    const auto pedidos = servidor.requests("/api/titulos");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer " + CresolStandIn::kToken);
    const QJsonArray enviado = QJsonDocument::fromJson(pedidos[0].body).array();
    ASSERT_EQ(enviado.size(), 1);
    const QJsonObject titulo = enviado[0].toObject();
    EXPECT_EQ(titulo.value("cdTipoJuros").toString(), "VALOR_PERCENTUAL");
    EXPECT_EQ(titulo.value("cdTipoMulta").toString(), "ISENTO");
    // A new title goes out with an empty id, still present as a key; the id comes back in the
    // bank's answer, checked at the end.
    EXPECT_EQ(titulo.value("id").toString(), "");
    EXPECT_EQ(titulo.value("idEmissao").toInt(), 2);
    EXPECT_EQ(titulo.value("pagadorNome").toString(), "João da Silva");
    EXPECT_TRUE(titulo.value("ocorrencias").isArray());
    const QStringList chaves = {"id",
                                "idEmissao",
                                "idEspecie",
                                "status",
                                "numeroDocumento",
                                "nossoNumero",
                                "dvNossoNumero",
                                "codigoBarras",
                                "linhaDigitavel",
                                "dtVencimento",
                                "dtDocumento",
                                "valorNominal",
                                "valorDesconto",
                                "cdTipoJuros",
                                "valorJuros",
                                "cdTipoMulta",
                                "valorMulta",
                                "nrProtestoDias",
                                "nrDiasNegativacaoSerasa",
                                "controleParticipante",
                                "tipoPagador",
                                "docPagador",
                                "pagadorNome",
                                "pagadorEndereco",
                                "pagadorEnderecoNumero",
                                "pagadorBairro",
                                "pagadorCep",
                                "pagadorCidade",
                                "pagadorUf",
                                "ocorrencias"};
    // The keys in the order written.
    QStringList ordem;
    // The order is checked on the raw body because QJsonObject does not keep the order in which
    // keys were written. Each search starts at the previous match, so a key written too early is
    // not found. The quotes and colon in the pattern keep "id" from matching "idEmissao".
    qsizetype desde = 0;
    for (const QString &chave : chaves) {
        const qsizetype em = pedidos[0].body.indexOf("\"" + chave.toUtf8() + "\":", desde);
        ASSERT_GE(em, 0) << chave.toStdString();
        desde = em;
        ordem << chave;
    }
    EXPECT_EQ(ordem, chaves);

    // These values were not set above; postTitulos() copied them from the answer into the same
    // title object that was sent.
    EXPECT_EQ(c->titulos.nossoNumero, 123456);
    EXPECT_EQ(c->titulos.codigoBarras, "13391000000001500000000000000000001234567890");
    EXPECT_EQ(c->titulos.linhaDigitavel, "13390.00009 00000.000001 23456.789012 1 10000000000150");
    EXPECT_EQ(c->titulos.id, "b7e1-0001");
}

TEST_F(CresolTest, Status400KeepsTheApisMessage)
{
    servidor.roteiro(
        "/api/titulos",
        {400,
         R"({"code":400,"date":"2026-12-19T10:00:00.000Z","message":"Título já registrado para este documento"})"});
    auto c = cliente();
    ASSERT_TRUE(c->auth());
    // The error text is the message of the JSON body, not the HTTP status line, and the code of
    // the body is kept in RetornoError.
    EXPECT_FALSE(c->postTitulos());
    EXPECT_EQ(c->ResponseCode, 400);
    EXPECT_EQ(c->responseError, "Título já registrado para este documento");
    EXPECT_EQ(c->RetornoError.code, 400);
}

TEST_F(CresolTest, AnErrorStatusWithoutBodyIsAFailure)
{
    servidor.roteiro("/api/titulos/77", {500, ""});
    auto c = cliente();
    ASSERT_TRUE(c->auth());
    EXPECT_FALSE(c->getTitulo(77));
    // With no body to take a message from, the status line becomes the error text.
    EXPECT_EQ(c->responseError, "HTTP/1.1 500 Internal Server Error");
}

TEST_F(CresolTest, Status200WithEmptyBodySucceeds)
{
    // An empty answer to the batch query must count as no batches, so consultaOcorrencias() below
    // succeeds with an empty list.
    servidor.roteiro("/api/ocorrencias/sequenciais", {200, ""});
    auto c = cliente();
    ASSERT_TRUE(c->auth());
    servidor.roteiro("/api/qualquer", {200, ""});
    EXPECT_TRUE(
        c->executaRequisicao(TClasseBancoCresol::TipoRequisicao::Get, servidor.apiUrl() + "qualquer"));
    EXPECT_EQ(c->ResponseCode, 200);
    EXPECT_TRUE(c->response.isEmpty());
    c->dataInicio = QStringLiteral("2026-12-01");
    c->dataFim = QStringLiteral("2026-12-19");
    EXPECT_TRUE(c->consultaOcorrencias()) << c->responseError.toStdString();
    EXPECT_TRUE(c->titulosRet.empty());
}

TEST_F(CresolTest, OnlyLiquidationCreditsAreKeptInBatchOrder)
{
    struct Caso
    {
        const char *nome;
        QByteArray lotes;
        std::map<int, QByteArray> ocorrencias;
        std::vector<long long> parcelas;
    };
    // An occurrence is kept only when its code is 6 and its type is C. In the first case,
    // instalment 11 fails on the code and 13 on the type, which leaves 12. In the second, the
    // results follow the order of the batches, 8 and then 9, giving 81 and 91.
    const Caso casos[] = {
        {"one batch of three",
         R"([{"nrSequencial":5,"dtOcorrenciaInicial":"2026-12-01T00:00:00.000Z","dtOcorrenciaFinal":"2026-12-02T00:00:00.000Z"}])",
         {{5, R"([{"codigoOcorrencia":2,"tipo":"C","idParcela":11,"valor":10},
                  {"codigoOcorrencia":6,"tipo":"C","idParcela":12,"valor":20.5,"descricaoOcorrencia":"Liquidação"},
                  {"codigoOcorrencia":6,"tipo":"D","idParcela":13,"valor":30}])"}},
         {12}},
        {"two batches",
         R"([{"nrSequencial":8},{"nrSequencial":9}])",
         {{8, R"([{"codigoOcorrencia":6,"tipo":"C","idParcela":81,"valor":1}])"},
          {9, R"([{"codigoOcorrencia":6,"tipo":"C","idParcela":91,"valor":2}])"}},
         {81, 91}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        servidor.defineLotes(caso.lotes, caso.ocorrencias);
        auto c = cliente();
        ASSERT_TRUE(c->auth());
        c->dataInicio = QStringLiteral("2026-12-01");
        c->dataFim = QStringLiteral("2026-12-19");
        ASSERT_TRUE(c->consultaOcorrencias()) << c->responseError.toStdString();
        std::vector<long long> parcelas;
        for (const auto &o : c->titulosRet) {
            parcelas.push_back(o.idParcela);
            EXPECT_EQ(o.codigoOcorrencia, 6);
            EXPECT_EQ(o.tipo, "C");
            EXPECT_TRUE(o.descricaoOcorrencia.isEmpty()); // only the four members are copied
        }
        EXPECT_EQ(parcelas, caso.parcelas);
    }
    // The server's record grows over both cases, so the last entry belongs to the second one. The
    // dates go into the query string as they were set.
    const auto consulta = servidor.requests("/api/ocorrencias/sequenciais").back();
    EXPECT_EQ(consulta.query, "dateStart=2026-12-01&dateEnd=2026-12-19");
    EXPECT_EQ(consulta.header("Authorization"), "Bearer " + CresolStandIn::kToken);
}

TEST_F(CresolTest, AFailedBatchEndsTheQueryKeepingWhatWasGathered)
{
    // Batch 2 is announced but has no occurrences defined, so the server answers 404 for it after
    // batch 1 has been read. The call reports failure, yet the instalment from batch 1 stays in
    // titulosRet, so a caller must check the result before taking the list as complete.
    servidor.defineLotes(R"([{"nrSequencial":1},{"nrSequencial":2}])",
                         {{1, R"([{"codigoOcorrencia":6,"tipo":"C","idParcela":5,"valor":3}])"}});
    auto c = cliente();
    ASSERT_TRUE(c->auth());
    EXPECT_FALSE(c->consultaOcorrencias());
    ASSERT_EQ(c->titulosRet.size(), 1u);
    EXPECT_EQ(c->titulosRet[0].idParcela, 5);
    EXPECT_EQ(c->ResponseCode, 404);
}

TEST_F(CresolTest, TheLogKeepsAddressesButNoSecretOrToken)
{
    // The refused registration puts an error entry in the log, while the later query for title
    // 4242 succeeds, so both outcomes are covered.
    servidor.roteiro("/api/titulos", {400, R"({"code":400,"message":"Recusado"})"});
    {
        auto c = cliente(true);
        ASSERT_TRUE(c->auth());
        EXPECT_FALSE(c->postTitulos());
        EXPECT_TRUE(c->getTitulo(4242));
    }
    const QString pastaLog = pasta.filePath(QStringLiteral("apiCresol"));
    const QString arquivo =
        QDir(pastaLog).filePath("logCresol" + QDate::currentDate().toString("dd.MM.yyyy") + ".txt");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains(">>>URL: " + servidor.authUrl().toUtf8()));
    EXPECT_TRUE(log.contains(">>>URL: " + servidor.apiUrl().toUtf8() + "titulos"));
    EXPECT_TRUE(log.contains(">>>URL: " + servidor.apiUrl().toUtf8() + "titulos/4242"));
    EXPECT_TRUE(log.contains(">>>Response Code: 400"));
    EXPECT_TRUE(log.contains(">>>Error: Recusado"));
    EXPECT_TRUE(log.contains("password=***"));
    EXPECT_TRUE(log.contains("\"access_token\":\"***\""));
    EXPECT_TRUE(log.contains(QByteArray(70, '-')));
    // The wallet password is looked for both as plain text and percent-encoded, since the form
    // body carries the encoded version, where '&' is %26. The API secret has only letters, digits
    // and hyphens, so its two forms are the same.
    for (const QByteArray &segredo : {kSegredoCarteira.toUtf8(), QUrl::toPercentEncoding(kSegredoCarteira),
                                      kSegredoApi.toUtf8(), CresolStandIn::kToken, CresolStandIn::kRefresh})
        EXPECT_FALSE(log.contains(segredo)) << segredo.toStdString();
    EXPECT_EQ(QFile::permissions(arquivo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The folder is checked as well as the file, because a readable folder would still show the
    // names of the logs.
    EXPECT_EQ(QFile::permissions(pastaLog) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(CresolTest, WithoutTheLogNoFolderIsCreated)
{
    auto c = cliente(false);
    ASSERT_TRUE(c->auth());
    EXPECT_TRUE(c->getTitulo(1));
    EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("apiCresol"))).exists());
}

// A web page in place of JSON must fail with a message for the user at each step: token,
// registration and query.
TEST_F(CresolTest, AnHtmlPageGivesAReadableFailure)
{
    servidor.setModo(test::RoteiroStandIn::Modo::Html);
    auto c = cliente();
    EXPECT_FALSE(c->auth());
    EXPECT_TRUE(c->responseError.startsWith("A API Cresol não devolveu um token válido"))
        << c->responseError.toStdString();
    // The failed auth() gave no usable token, so one is set by hand to take the test on to the
    // registration.
    c->accessToken = QStringLiteral("qualquer");
    EXPECT_FALSE(c->postTitulos());
    EXPECT_TRUE(
        c->responseError.startsWith("A API Cresol aceitou o título mas a resposta não pôde ser lida"));
    // The request did reach the server, so an unreadable answer leaves the outcome unknown, and
    // the message has to say so or the user might register the title twice.
    EXPECT_TRUE(c->responseError.contains("O banco pode ter registrado o título"));
    c->dataInicio = c->dataFim = QStringLiteral("2026-12-01");
    EXPECT_FALSE(c->consultaOcorrencias());
    EXPECT_TRUE(c->responseError.contains("não pôde ser lida")) << c->responseError.toStdString();
}

TEST_F(CresolTest, ATimeOutOfTheRegistrationSaysTheBankMayHaveRegisteredIt)
{
    // The server stays silent for 1500 ms and the client gives up after 300 ms, so the time-out
    // happens on the client's side.
    servidor.setModo(test::RoteiroStandIn::Modo::Silencio, 1500);
    auto config = configuracao();
    config.opcoesHttp.timeoutMilliseconds = 300;
    TClasseBancoCresol c(config);
    // Set by hand because auth() would time out against the silent server too.
    c.accessToken = QStringLiteral("t");
    EXPECT_FALSE(c.postTitulos());
    EXPECT_TRUE(c.responseError.startsWith("Tempo esgotado aguardando a resposta da API Cresol"))
        << c.responseError.toStdString();
    EXPECT_TRUE(c.responseError.contains("O banco pode ter registrado o título"));
    EXPECT_FALSE(c.auth());
    // A token request registers nothing, so its time-out must not carry the warning about a
    // registered title.
    EXPECT_FALSE(c.responseError.contains("registrado"));
    // Sending the title again after a time-out could register it twice.
    EXPECT_EQ(servidor.requests("/api/titulos").size(), 1u); // never retried
}

TEST_F(CresolTest, AnUntrustedServerCertificateIsRefused)
{
    const QString ca = test::AutoridadeEstranha(pasta);
    ASSERT_FALSE(ca.isEmpty());
    auto config = configuracao();
    // Replaces the authority that signed the server's certificate with an unrelated one; the rest
    // of the configuration stays valid, so trust is the only possible reason for the refusal.
    config.opcoesHttp.caBundle = ca;
    TClasseBancoCresol c(config);
    EXPECT_FALSE(c.auth());
    EXPECT_TRUE(c.responseError.startsWith(
        "Não foi possível estabelecer uma conexão segura com o servidor da API Cresol"))
        << c.responseError.toStdString();
    // The connection ends during the TLS handshake, before any HTTP request, so neither password
    // nor secret was sent.
    EXPECT_TRUE(servidor.requests().empty());
}

TEST(CresolConfiguracao, HostsAndSecretComeFromTavilIni)
{
    QTemporaryDir pasta;
    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The production addresses have no final slash and the homologation ones do; both forms must
    // give the same kind of result, with a single slash before whatever is appended.
    ini.write("[CRESOL]\nENDERECO=https://api.exemplo/cobranca\nENDERECO_AUTENTICACAO=https://auth.exemplo\n"
              "ENDERECO_HOMOLOGACAO=https://api-h.exemplo/cobranca/"
              "\nENDERECO_AUTENTICACAO_HOMOLOGACAO=https://auth-h.exemplo/\n"
              "CLIENT_SECRET=" +
              platform::EmbaralhaTexto(QStringLiteral("segredo-api")).toUtf8() + "\n");
    ini.close();
    platform::setProgramFolder(pasta.path());
    // The first flag selects the homologation addresses and the second turns the log on. Both
    // calls read the same CLIENT_SECRET entry.
    const auto producao = shared::LeConfiguracaoCresol(false, false);
    const auto homologacao = shared::LeConfiguracaoCresol(true, true);
    // The program folder is shared by the whole process, so it is reset as soon as both readings
    // are done and later tests do not look in this temporary folder.
    platform::setProgramFolder(QString());
    EXPECT_EQ(producao.baseUrl, "https://api.exemplo/cobranca/");
    EXPECT_EQ(producao.urlAuth, "https://auth.exemplo/auth/realms/cresol/protocol/openid-connect/token");
    EXPECT_EQ(producao.clientSecretApi, "segredo-api");
    EXPECT_FALSE(producao.salvarLog);
    EXPECT_EQ(homologacao.baseUrl, "https://api-h.exemplo/cobranca/");
    EXPECT_EQ(homologacao.urlAuth, "https://auth-h.exemplo/auth/realms/cresol/protocol/openid-connect/token");
    EXPECT_TRUE(homologacao.salvarLog);
    EXPECT_EQ(homologacao.pastaLog, pasta.path() + "/apiCresol");
    // the scrambled secret of the earlier installation was read once and left in the protected form
    EXPECT_EQ(homologacao.clientSecretApi, "segredo-api");
    // The file is opened again from disk to see what the readings left there: the new prefix must
    // be present and the old scrambled text gone.
    QFile depois(pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    const QByteArray texto = depois.readAll();
    EXPECT_TRUE(texto.contains("CLIENT_SECRET=#GCM#"));
    EXPECT_FALSE(texto.contains(platform::EmbaralhaTexto(QStringLiteral("segredo-api")).toUtf8()));
}
