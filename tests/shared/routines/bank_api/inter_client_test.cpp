#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "foreign_authority.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/bank_api/inter_client.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using shared::TBancoInter;

namespace {

// Declaration order matters here: servidor is built from pki, so pki has to come first. The
// configurations handed out capture the fixture's address, which means that no client may outlive
// the test that made it.
class InterTest : public ::testing::Test
{
protected:
    test::TestPki pki;
    test::InterStandIn servidor{pki};
    QTemporaryDir pasta;
    // A fixed UTC start keeps the expiry sums exact. Tests assign a later time to this member, and
    // clients already built see it, because their configuration reads it through a lambda.
    QDateTime relogio = QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
    std::shared_ptr<test::RecordingMessageHook> mensagens = test::RecordingMessageHook::install();
    int popupsFechados = 0;
    // Holds the popup closer that was installed before the test, so that TearDown can put it back.
    // The one installed by SetUp captures this and must not remain once the fixture is gone.
    shared::FechamentoAguarde anterior;

    void SetUp() override
    {
        TBancoInter::LimpaCacheTokens();
        anterior = shared::setFechamentoAguardeBancos([this] { ++popupsFechados; });
        escreveCertificado(pki, pasta.path());
    }
    void TearDown() override
    {
        shared::setFechamentoAguardeBancos(anterior);
        TBancoInter::LimpaCacheTokens();
    }

    // Writes the certificate and key under the two file names the client looks for, overwriting
    // earlier copies. The ASSERT macros need a void function and leave just this helper: after a
    // failed write the calling test carries on.
    static void escreveCertificado(const test::TestPki &autoridade, const QString &destino)
    {
        const test::TestCertificate c = autoridade.client(QStringLiteral("12345678000199"));
        ASSERT_TRUE(test::TestPki::writeFile(c.certificatePEM,
                                             QDir(destino).filePath(shared::kArquivoCertificadoInter)));
        ASSERT_TRUE(test::TestPki::writeFile(c.keyPEM, QDir(destino).filePath(shared::kArquivoChaveInter)));
    }

    shared::ConfiguracaoInter configuracao(const QString &pastaArquivos = QString()) const
    {
        shared::ConfiguracaoInter c;
        c.endereco = servidor.baseUrl();
        c.pasta = pastaArquivos.isEmpty() ? pasta.path() : pastaArquivos;
        c.opcoesHttp.caBundle = servidor.caBundle();
        c.agora = [this] { return relogio; };
        return c;
    }

    // The id is both the client's identity and the tail of its secret. Two calls with the same id
    // therefore give separate objects that share a cached token, while another id has to ask for
    // its own.
    std::unique_ptr<TBancoInter> cliente(const QString &id = QStringLiteral("cliente-1")) const
    {
        auto b = std::make_unique<TBancoInter>(configuracao());
        b->ClientID = id;
        b->ClientSecret = QStringLiteral("segredo-") + id;
        return b;
    }

    QStringList textos() const { return mensagens->texts(); }
};

} // namespace

TEST_F(InterTest, FileChecksNameTheMissingFile)
{
    const QString cert = QDir(pasta.path()).filePath(shared::kArquivoCertificadoInter);
    const QString chave = QDir(pasta.path()).filePath(shared::kArquivoChaveInter);
    EXPECT_TRUE(cliente()->FazValidacoes());
    struct Caso
    {
        QString remover;
        QString arquivo;
    };
    // Both files are written again at the start of a round, so exactly one is missing when the
    // check runs. Without that, the second round would lack the certificate as well as the key,
    // and the message could name the wrong one.
    for (const Caso &caso :
         {Caso{cert, shared::kArquivoCertificadoInter}, Caso{chave, shared::kArquivoChaveInter}}) {
        escreveCertificado(pki, pasta.path());
        ASSERT_TRUE(QFile::remove(caso.remover));
        mensagens->clear();
        EXPECT_FALSE(cliente()->FazValidacoes());
        EXPECT_EQ(
            textos(),
            QStringList{"Para emitir/consultar boleto via API banco Inter, é necessário que o arquivo \"" +
                        caso.arquivo + "\" esteja na pasta do executável."});
    }
    // The counter is not reset between rounds: two failed checks close the popup twice, and the
    // successful check at the top adds nothing.
    EXPECT_EQ(popupsFechados, 2);
}

TEST_F(InterTest, WithoutTheClientCertificateTheHandshakeIsRefused)
{
    platform::net::HttpClientOptions opcoes;
    opcoes.caBundle = servidor.caBundle();
    platform::net::HttpClient semCertificado(opcoes);
    EXPECT_THROW(semCertificado.post(servidor.baseUrl() + "/oauth/v2/token", "grant_type=client_credentials"),
                 platform::net::HttpError);
    // A certificate of another authority is refused as well.
    test::TestPki outra(QStringLiteral("AC Alheia"));
    QTemporaryDir alheia;
    escreveCertificado(outra, alheia.path());
    TBancoInter b(configuracao(alheia.path()));
    b.ClientID = QStringLiteral("c");
    // GetToken does not throw when the connection fails. It leaves Token empty and shows one
    // message, and that is what a caller has to look at.
    b.GetToken();
    EXPECT_TRUE(b.Token.isEmpty());
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(
        textos()[0].startsWith("Erro ao gerar token: Não foi possível estabelecer uma conexão segura"))
        << textos()[0].toStdString();
    // The log is empty after both attempts: the refusal happens in the TLS handshake, before a
    // request with the client's secret could reach the server.
    EXPECT_TRUE(servidor.requests().empty());
    // With the account's certificate the token comes.
    auto c = cliente();
    c->GetToken();
    EXPECT_EQ(c->Token, "tok-inter-1");
}

TEST_F(InterTest, TokensAreCachedPerClientAndExpireAMinuteEarly)
{
    servidor.expiraEm = 3600;
    auto a = cliente("cliente-1");
    a->GetToken();
    EXPECT_EQ(a->Token, "tok-inter-1");
    // The client takes 60 seconds off the lifetime the bank states: 3600 - 60 = 3540 seconds from
    // the current clock.
    EXPECT_EQ(a->TokenTime, relogio.addSecs(3540));
    const auto pedidos = servidor.requests("/oauth/v2/token");
    ASSERT_EQ(pedidos.size(), 1u);
    QStringList nomes;
    // Just the names of the form fields are kept, the part before each equals sign, so the
    // comparison fixes their order without depending on how the values are encoded.
    for (const QByteArray &par : pedidos[0].body.split('&'))
        nomes << QString::fromLatin1(par.left(par.indexOf('=')));
    EXPECT_EQ(nomes, (QStringList{"client_id", "client_secret", "scope", "grant_type"}));
    EXPECT_TRUE(pedidos[0].body.endsWith("&grant_type=client_credentials"));
    EXPECT_TRUE(pedidos[0].header("Content-Type").startsWith("application/x-www-form-urlencoded"));

    auto b = cliente("cliente-1");
    // Ten minutes later 2940 seconds of the shortened lifetime remain. A second object with the
    // same id gets the first token, and the request count stays at one.
    relogio = relogio.addSecs(600);
    b->GetToken();
    EXPECT_EQ(b->Token, "tok-inter-1");
    EXPECT_EQ(servidor.requests("/oauth/v2/token").size(), 1u);

    auto outro = cliente("cliente-2");
    outro->GetToken();
    EXPECT_EQ(outro->Token, "tok-inter-2");
    EXPECT_EQ(servidor.requests("/oauth/v2/token").size(), 2u);

    // The clock already stands at +600, so adding 2940 brings it to +3540, exactly the stored
    // TokenTime. A third token being fetched shows that a token counts as expired at that instant,
    // not one second after it.
    relogio = relogio.addSecs(3540 - 600); // the first token's last minute
    auto c = cliente("cliente-1");
    c->GetToken();
    EXPECT_EQ(c->Token, "tok-inter-3");
    EXPECT_TRUE(textos().isEmpty());
}

// The body is compared as text because a parsed object would hide what matters here: the order of
// the members, 150.00 as opposed to 150, and the line end after the closing brace.
TEST_F(InterTest, RegistrationBodyFollowsTheBanksLayout)
{
    auto b = cliente();
    b->GetToken();
    b->SeuNumero = QStringLiteral("000123-1");
    b->ValorNominal = 150;
    b->DataVencimento = QDate(2026, 12, 30);
    b->CpfCnpj = QStringLiteral("12345678909");
    b->TipoPessoa = QStringLiteral("FISICA");
    b->Nome = QStringLiteral("José Conceição Müller");
    b->Endereco = QStringLiteral("Rua \"Grande\"");
    b->Cidade = QStringLiteral("São Paulo");
    b->UF = QStringLiteral("SP");
    b->CEP = QStringLiteral("01001000");
    b->Linha1 = QStringLiteral("Não receber após o vencimento");
    // A zero rate selects the "none" form of a block: discount 0 gives NAOTEMDESCONTO with an
    // empty date, and interest 0 gives ISENTO with no date member. The fine of 2 is above zero, so
    // it becomes PERCENTUAL with its date and the rate written as 2.00.
    b->TaxaDesconto = 0;
    b->DtMulta = QDate(2026, 12, 31);
    b->TaxaMulta = 2;
    b->TaxaMora = 0;
    b->PostBoleto();
    EXPECT_TRUE(textos().isEmpty()) << textos().join('|').toStdString();
    EXPECT_EQ(b->NossoNumero, "00612345678");
    EXPECT_EQ(b->CodigoBarras, "07790000000000000000000000000000000000000000");
    EXPECT_FALSE(b->LinhaDigitavel.isEmpty());
    EXPECT_EQ(b->SeuNumero, "000123-1");

    const auto pedidos = servidor.requests("/cobranca/v2/boletos");
    ASSERT_EQ(pedidos.size(), 1u);
    const QByteArray corpo = pedidos[0].body;
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer tok-inter-1");
    EXPECT_TRUE(pedidos[0].header("Content-Type").startsWith("application/json"));
    EXPECT_TRUE(corpo.endsWith("}\r\n"));
    EXPECT_TRUE(corpo.startsWith(
        R"({"seuNumero":"000123-1","valorNominal":150.00,"valorAbatimento":0,)"
        R"("dataVencimento":"2026-12-30","numDiasAgenda":60,"pagador":{"cpfCnpj":"12345678909",)"))
        << corpo.toStdString();
    // Accents are removed from the texts sent to this bank, while quotes are kept and escaped, as
    // the street in the next check shows.
    EXPECT_TRUE(corpo.contains(R"("nome":"Jose Conceicao Muller")")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(R"("endereco":"Rua \"Grande\"")"));
    EXPECT_TRUE(
        corpo.contains(R"("mensagem":{"linha1":"Nao receber apos o vencimento","linha2":"","linha3":""})"));
    EXPECT_TRUE(
        corpo.contains(R"("desconto1":{"codigoDesconto":"NAOTEMDESCONTO","data":"","taxa":0,"valor":0})"));
    EXPECT_TRUE(
        corpo.contains(R"("multa":{"codigoMulta":"PERCENTUAL","data":"2026-12-31","valor":0,"taxa":2.00})"));
    EXPECT_TRUE(corpo.contains(R"("mora":{"codigoMora":"ISENTO","valor":0,"taxa":0})"));
    const QJsonObject lido = QJsonDocument::fromJson(corpo).object();
    // Parsing confirms that the hand-checked text is valid JSON, since a broken body would give an
    // object with no keys. The ten are the six names at the start of the body, from seuNumero to
    // pagador, plus mensagem, desconto1, multa and mora.
    EXPECT_EQ(lido.keys().size(), 10);
}

// The body is built from the fields alone, so this client needs neither credentials nor a token.
// The interest block takes its date from DtMulta even when the fine is zero and its own block
// carries no date.
TEST_F(InterTest, MoraAboveZeroIsMonthlyWithTheFinesDate)
{
    TBancoInter b(configuracao());
    b.DtMulta = QDate(2027, 1, 5);
    b.TaxaMulta = 0;
    b.TaxaMora = 1.5;
    const QByteArray corpo = b.CorpoBoleto();
    EXPECT_TRUE(corpo.contains(R"("multa":{"codigoMulta":"NAOTEMMULTA","valor":0,"taxa":0})"))
        << corpo.toStdString();
    EXPECT_TRUE(
        corpo.contains(R"("mora":{"codigoMora":"TAXAMENSAL","data":"2027-01-05","valor":0,"taxa":1.50})"));
}

TEST_F(InterTest, ARefusedRegistrationTellsTheDetailAndTheViolation)
{
    servidor.roteiro(
        "/cobranca/v2/boletos",
        {400,
         R"({"title":"Bad Request","detail":"Existem campos inválidos.","violacoes":[{"razao":"deve ter 8 dígitos","propriedade":"pagador.cep","valor":"123"}]})"});
    auto b = cliente();
    b->GetToken();
    // A refusal by the bank does not throw: PostBoleto returns with NossoNumero empty, and callers
    // have to test that field.
    b->PostBoleto();
    EXPECT_TRUE(b->NossoNumero.isEmpty());
    EXPECT_EQ(
        textos(),
        QStringList{"Erro ao enviar boleto: Existem campos inválidos.\r\npagador.cep: deve ter 8 dígitos"});
    EXPECT_EQ(popupsFechados, 1);
}

// Two states count as no valid token: none at all, and one whose time passed a second ago. Both
// raise Abort before a request is sent and without a message, so the caller must obtain a token
// first.
TEST_F(InterTest, WithoutAValidTokenTheRegistrationAbortsSilently)
{
    TBancoInter b(configuracao());
    EXPECT_THROW(b.PostBoleto(), platform::dataset::Abort);
    b.Token = QStringLiteral("velho");
    b.TokenTime = relogio.addSecs(-1);
    EXPECT_THROW(b.PostBoleto(), platform::dataset::Abort);
    EXPECT_TRUE(servidor.requests().empty());
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(InterTest, QueriesTellTooManyRequestsAndUnauthorizedThenAbort)
{
    struct Caso
    {
        int status;
        QString texto;
    };
    const Caso casos[] = {
        {429,
         "O banco Inter suporta 120 consultas de título por minuto.\r\nAguarde 1 minuto e tente novamente."},
        {401, "Acesso à API não autorizado, verifique se os arquivos \"Inter API_Certificado.crt\" e \"Inter "
              "API_Chave.key\" são desta conta."}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.status);
        mensagens->clear();
        // The single query and the batch query use different paths, so both are scripted. The
        // token path keeps its normal answer, which lets GetToken succeed and leaves the status to
        // be met by the queries.
        servidor.roteiro("/cobranca/v2/boletos/N1", {caso.status, "{}"});
        servidor.roteiro("/cobranca/v2/boletos", {caso.status, "{}"});
        auto b = cliente();
        b->GetToken();
        EXPECT_THROW(b->ConsultaBoleto(QStringLiteral("N1")), platform::dataset::Abort);
        EXPECT_THROW(b->ConsultaLote(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-19")),
                     platform::dataset::Abort);
        // The same text twice means one message per query. It is shown before Abort is raised, so
        // code that catches the exception need not report it again.
        EXPECT_EQ(textos(), (QStringList{caso.texto, caso.texto}));
        EXPECT_TRUE(b->loteBoletos.empty());
    }
}

TEST_F(InterTest, AQueryReadsTheAmountOfAPaidBoleto)
{
    auto b = cliente();
    b->GetToken();
    b->ConsultaBoleto(QStringLiteral("00612345678"));
    EXPECT_EQ(b->Situacao, "PAGO");
    // Raw currency units are ten-thousandths, so 1512500 stands for 151.25.
    EXPECT_EQ(b->ValorPago, platform::Currency::fromRaw(1512500));
    // The amount counts only after the state: an answer with the amount first leaves it at zero.
    servidor.roteiro("/cobranca/v2/boletos/X", {200, R"({"valorTotalRecebimento":10,"situacao":"PAGO"})"});
    auto c = cliente();
    c->GetToken();
    c->ConsultaBoleto(QStringLiteral("X"));
    EXPECT_EQ(c->Situacao, "PAGO");
    EXPECT_EQ(c->ValorPago, platform::Currency());
    // An amount money cannot hold is refused, never read as some other value.
    servidor.roteiro("/cobranca/v2/boletos/Y",
                     {200, R"({"situacao":"PAGO","valorTotalRecebimento":"1e300"})"});
    auto d = cliente();
    d->GetToken();
    // Unlike a 401 or 429 status, an unreadable amount does not raise Abort here: the call
    // returns, the amount stays zero and the message names the member at fault.
    d->ConsultaBoleto(QStringLiteral("Y"));
    EXPECT_EQ(d->ValorPago, platform::Currency());
    EXPECT_TRUE(textos().contains("Erro ao consultar boleto: resposta inválida do banco (valor fora do "
                                  "intervalo aceito (valorTotalRecebimento))."))
        << textos().join("|").toStdString();
}

TEST_F(InterTest, PaidBoletosArriveOverEveryPage)
{
    struct Caso
    {
        int pagos;
        size_t paginas;
    };
    // With 1000 items a page, 2500 boletos need three requests and 3 need one. Zero still costs
    // one request, because the client learns that the list is empty from the answer.
    for (const Caso &caso : {Caso{2500, 3}, Caso{3, 1}, Caso{0, 1}}) {
        SCOPED_TRACE(caso.pagos);
        const size_t antes = servidor.requests("/cobranca/v2/boletos").size();
        servidor.definePagos(caso.pagos);
        auto b = cliente();
        b->GetToken();
        b->ConsultaLote(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-19"));
        ASSERT_EQ(b->loteBoletos.size(), size_t(caso.pagos));
        if (caso.pagos > 0) {
            EXPECT_EQ(b->loteBoletos.front().SeuNumero, "S0");
            EXPECT_EQ(b->loteBoletos.back().NossoNumero, QStringLiteral("N%1").arg(caso.pagos - 1));
            // Raw 5000 is 0.50, so the last of 2500 boletos is expected at 2499.50. Checking the
            // last entry proves that the final, partly filled page was read too.
            EXPECT_EQ(b->loteBoletos.back().ValorPago,
                      platform::Currency(caso.pagos) - platform::Currency::fromRaw(5000));
            EXPECT_EQ(b->loteBoletos.back().Situacao, "PAGO");
        }
        const auto pedidos = servidor.requests("/cobranca/v2/boletos");
        ASSERT_EQ(pedidos.size() - antes, caso.paginas);
        // The first request carries no page number and the following ones count from 1, so the
        // bank's first page is page zero.
        EXPECT_EQ(pedidos[antes].query, "dataInicial=2026-12-01&dataFinal=2026-12-19&filtrarDataPor=SITUACAO&"
                                        "situacao=PAGO&itensPorPagina=1000");
        for (size_t i = 1; i < caso.paginas; ++i)
            EXPECT_EQ(pedidos[antes + i].queryValue("paginaAtual"), QByteArray::number(qulonglong(i)));
    }
    EXPECT_TRUE(textos().isEmpty());
}

TEST_F(InterTest, AnHtmlPageOrSilenceGivesAReadableFailure)
{
    servidor.setModo(test::RoteiroStandIn::Modo::Html);
    auto b = cliente();
    b->GetToken();
    EXPECT_TRUE(b->Token.isEmpty());
    // GetToken has just failed on the HTML page, so a token valid for 60 more seconds is set by
    // hand. Without it the next two calls would abort at the token check and never meet the
    // unreadable answer.
    b->Token = QStringLiteral("t");
    b->TokenTime = relogio.addSecs(60);
    b->PostBoleto();
    EXPECT_TRUE(b->NossoNumero.isEmpty());
    EXPECT_THROW(b->ConsultaLote(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-19")),
                 platform::dataset::Abort);
    // The three calls fail differently: the token request and the registration return, the batch
    // query aborts. The registration's text adds a warning because the bank may have accepted the
    // boleto although its answer was lost, and sending again could create a duplicate.
    EXPECT_EQ(
        textos(),
        (QStringList{"Erro ao gerar token: a resposta do banco não trouxe um token válido.",
                     "Erro ao enviar boleto: a resposta do banco não pôde ser lida.\r\nO banco pode ter "
                     "registrado o boleto: consulte-o antes de enviar de novo.",
                     "Erro ao consultar boletos: a resposta do banco não pôde ser lida (a resposta não é "
                     "um JSON válido)."}));

    mensagens->clear();
    servidor.setModo(test::RoteiroStandIn::Modo::Silencio, 1500);
    auto config = configuracao();
    config.opcoesHttp.timeoutMilliseconds = 300;
    TBancoInter lento(config);
    lento.Token = QStringLiteral("t");
    lento.TokenTime = relogio.addSecs(60);
    lento.PostBoleto();
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith(
        "Erro ao enviar boleto: Tempo esgotado aguardando a resposta da API do banco Inter"))
        << textos()[0].toStdString();
    EXPECT_TRUE(
        textos()[0].endsWith("O banco pode ter registrado o boleto: consulte-o antes de enviar de novo."));
}

TEST_F(InterTest, AnUntrustedServerCertificateIsRefused)
{
    const QString ca = test::AutoridadeEstranha(pasta);
    ASSERT_FALSE(ca.isEmpty());
    // The client's own certificate is still the right one; the trusted bundle alone changes. The
    // failure therefore comes from the client's check of the server.
    auto config = configuracao();
    config.opcoesHttp.caBundle = ca;
    TBancoInter b(config);
    b.GetToken();
    EXPECT_TRUE(b.Token.isEmpty());
    ASSERT_EQ(textos().size(), 1);
    EXPECT_TRUE(textos()[0].startsWith("Erro ao gerar token: Não foi possível estabelecer uma conexão segura "
                                       "com o servidor da API do banco Inter"));
}
