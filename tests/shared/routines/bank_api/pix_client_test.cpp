#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "foreign_authority.h"
#include "shared/routines/bank_api/pix_client.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

using namespace tavil;

namespace {

class PixTest : public ::testing::Test
{
protected:
    test::TestPki pki;
    test::PixStandIn servidor{pki};
    int leituras = 0; // of the installation identifier

    // The identifier is returned with spaces around it on purpose, since the requests are expected
    // to carry it trimmed. The lambda counts its calls in the fixture, so a configuration must not
    // be used after the test ends.
    shared::ConfiguracaoPix configuracao()
    {
        shared::ConfiguracaoPix c;
        c.endereco = servidor.baseUrl();
        c.identificadorInstalacao = [this] {
            ++leituras;
            return QStringLiteral(" NSE-0042 ");
        };
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    }
};

} // namespace

TEST_F(PixTest, TheBankListWithAndWithoutTheSicoobParameter)
{
    struct Caso
    {
        QString parametro;
        QByteArray consulta;
        size_t bancos;
    };
    // The parameter is trimmed first: two spaces count as none and send no query, while a padded
    // number is sent without its padding and brings a second bank.
    for (const Caso &caso :
         {Caso{"", "", 1}, Caso{"  ", "", 1}, Caso{" 12345678000199 ", "cnpj=12345678000199", 2}}) {
        SCOPED_TRACE(caso.parametro.toStdString());
        shared::TBancosQRCodePIXItens bancos;
        const QString resposta = bancos.GetBancos(configuracao(), caso.parametro);
        ASSERT_TRUE(bancos.LeJson(resposta)) << bancos.responseError.toStdString();
        EXPECT_EQ(bancos.Items.size(), caso.bancos);
        EXPECT_EQ(bancos.Items[0].description, "Banco do Brasil");
        EXPECT_EQ(bancos.Items[0].created_At, QDateTime(QDate(2024, 1, 2), QTime(10, 0), Qt::UTC));
        const auto pedido = servidor.requests().back();
        EXPECT_EQ(pedido.method, "GET");
        EXPECT_EQ(pedido.path, "/api/pix/bank");
        EXPECT_EQ(pedido.query, caso.consulta);
        EXPECT_TRUE(pedido.header("token").isEmpty());
        EXPECT_EQ(pedido.header("Accept"), "application/json");
    }
    // Listing banks needs no token, so the identifier was not read in any of the three rounds.
    EXPECT_EQ(leituras, 0);
    // A failed list is empty.
    servidor.roteiro("/api/pix/bank", {500, R"({"status":500,"message":"falhou"})"});
    shared::TBancosQRCodePIXItens bancos;
    // For this list a failed status gives an empty text and the status line in responseError. The
    // POST calls tested further down return the body of an error answer instead.
    EXPECT_TRUE(bancos.GetBancos(configuracao(), QString()).isEmpty());
    EXPECT_TRUE(bancos.responseError.startsWith("HTTP/1.1 500")) << bancos.responseError.toStdString();
}

TEST_F(PixTest, AccountRegistrationSendsTheFilePartOnlyWithAClientId)
{
    QTemporaryDir pasta;
    const QString certificado = pasta.filePath(QStringLiteral("conta.pfx"));
    // The two control bytes at the end make the content more than plain text, so the later
    // comparison shows that the file travels byte for byte.
    ASSERT_TRUE(test::TestPki::writeFile("PFX-BYTES\x01\x02", certificado));
    // These are the text parts in the order they are sent. The round with a file puts one more
    // part in front of them.
    const QList<QByteArray> campos = {
        "name",          "identifier",          "token",           "idBank",         "description",
        "pixKey",        "pixMerchantName",     "pixMerchantCity", "apiPixClientId", "apiPixClientSecret",
        "idBankAccount", "apiPixPwdCertificate"};
    struct Caso
    {
        QString clientId;
        bool arquivo;
    };
    // The certificate path is passed in both rounds. The client id alone decides whether the file
    // is attached: with an empty id the path is ignored.
    for (const Caso &caso : {Caso{"", false}, Caso{"client-77", true}}) {
        SCOPED_TRACE(caso.clientId.toStdString());
        shared::TcadastroBancoPIX cadastro;
        // Set back in every round, because the count below is per call and the fixture's counter
        // would otherwise reach 2.
        leituras = 0;
        const QString resposta = cadastro.post_bancos(
            configuracao(), "12345678000199", "Chapecó", "Loja Exemplo", "1", "Conta PIX",
            "chave@exemplo.com", caso.clientId, "segredo-api", certificado, "", "senha-pfx");
        ASSERT_TRUE(cadastro.LeJson(resposta)) << cadastro.responseError.toStdString();
        ASSERT_EQ(cadastro.Items.size(), 1u);
        EXPECT_EQ(cadastro.Items[0].idBankAccount, 41);
        EXPECT_EQ(cadastro.Items[0].pixMerchantName, "Loja Exemplo");
        const auto pedido = servidor.requests("/api/pix/bank-account").back();
        EXPECT_EQ(pedido.header("token"), "NSE-0042");
        EXPECT_EQ(leituras, 1); // one read of the identifier per call
        EXPECT_TRUE(pedido.header("Content-Type").startsWith("multipart/form-data"));
        QList<QByteArray> nomes;
        for (const auto &p : pedido.parts)
            nomes << p.name;
        QList<QByteArray> esperados = campos;
        if (caso.arquivo)
            esperados.prepend("apiPixCertificate");
        EXPECT_EQ(nomes, esperados);
        if (caso.arquivo) {
            EXPECT_EQ(pedido.parts[0].fileName, "conta.pfx");
            EXPECT_EQ(pedido.parts[0].data, QByteArray("PFX-BYTES\x01\x02"));
        }
        const auto &ultimo = pedido.parts.back();
        EXPECT_EQ(ultimo.data, "senha-pfx");
        // The parts are found by name because the file part, when present, moves the others along
        // by one.
        EXPECT_EQ(pedido.parts[size_t(esperados.indexOf("token"))].data, "NSE-0042");
        EXPECT_EQ(pedido.parts[size_t(esperados.indexOf("pixMerchantCity"))].data, "Chapecó");
    }
    // A certificate that cannot be read stops before sending.
    shared::TcadastroBancoPIX cadastro;
    // The next call gives a non-empty client id, without which the file would not be needed, and a
    // path that was never created. An unchanged request count proves that the account is not
    // registered without its certificate.
    const size_t antes = servidor.requests().size();
    EXPECT_TRUE(cadastro
                    .post_bancos(configuracao(), "1", "c", "n", "1", "d", "k", "id", "s",
                                 pasta.filePath("falta.pfx"), "", "p")
                    .isEmpty());
    EXPECT_TRUE(cadastro.responseError.startsWith("Não foi possível ler o arquivo do certificado"));
    EXPECT_EQ(servidor.requests().size(), antes);
}

// The number goes out in its shortest form, 10.5 and 100, with a point and no padded decimals.
// Accents are kept and quotes escaped, so the body is compared byte for byte.
TEST_F(PixTest, AChargeSendsTheValueWithAPoint)
{
    shared::TQRCodePix cobranca;
    cobranca.description = QStringLiteral("Parcela 1 \"A\"");
    cobranca.daysToExpire = 3;
    cobranca.debtorName = QStringLiteral("Ana Conceição");
    cobranca.debtorIdentifier = QStringLiteral("12345678909");
    cobranca.idBankAccount = 41;
    cobranca.value = 10.5;
    const QString resposta = cobranca.PostQRCode(configuracao());
    const auto pedido = servidor.requests("/api/pix/generate").back();
    EXPECT_EQ(pedido.body,
              QByteArray(R"({"description":"Parcela 1 \"A\"","daysToExpire":3,"debtorName":"Ana Conceição",)"
                         R"("debtorIdentifier":"12345678909","idBankAccount":41,"value":10.5})"));
    EXPECT_EQ(pedido.header("token"), "NSE-0042");
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/json"));
    ASSERT_TRUE(cobranca.LeJson(resposta)) << cobranca.responseError.toStdString();
    EXPECT_EQ(cobranca.txId, "tx-90");
    EXPECT_FALSE(cobranca.payloadQrCode.isEmpty());
    EXPECT_FALSE(cobranca.status);
    // Creating the charge and reading its answer take one read of the identifier in total.
    EXPECT_EQ(leituras, 1);
    cobranca.value = 100;
    EXPECT_TRUE(cobranca.CorpoRequisicao().endsWith(R"("value":100})"));
}

TEST_F(PixTest, AQuerySendsTheChargesWithoutSpaces)
{
    shared::TConsultaQRCodeALL consulta;
    // The third value, paidOut, is a result: the request carries the account and the txId and
    // leaves it out. The quote in the last txId checks the escaping.
    consulta.Items = {{1, "a", false}, {2, "b", false}, {3, "c\"d", false}};
    const QString resposta = consulta.ConsultaQrCode(configuracao());
    const auto pedido = servidor.requests("/api/pix/get/all").back();
    EXPECT_EQ(
        pedido.body,
        QByteArray(
            R"([{"idBankAccount":1,"txId":"a"},{"idBankAccount":2,"txId":"b"},{"idBankAccount":3,"txId":"c\"d"}])"));
    EXPECT_EQ(pedido.header("token"), "NSE-0042");
    ASSERT_TRUE(consulta.LeJson(resposta)) << consulta.responseError.toStdString();
    ASSERT_EQ(consulta.Items.size(), 3u);
    // The first charge was sent with paidOut false and is true after LeJson, so reading the answer
    // overwrites the items that formed the query. Code that still needs the sent list has to copy
    // it first.
    EXPECT_TRUE(consulta.Items[0].paidOut);
    EXPECT_FALSE(consulta.Items[1].paidOut);
    shared::TConsultaQRCodeALL vazia;
    // An empty query gives an empty JSON list, not an empty body.
    EXPECT_EQ(vazia.CorpoRequisicao(), "[]");
}

// The limit is asked by POST with no body and no token header, and the identifier is not read at
// all.
TEST_F(PixTest, TheLimitAsksNoToken)
{
    shared::TQRCodeLimiteEnvioConsulta limite;
    const QString resposta = limite.buscaLimite(configuracao());
    ASSERT_TRUE(limite.LeJson(resposta)) << limite.responseError.toStdString();
    EXPECT_EQ(limite.limit, 50);
    const auto pedido = servidor.requests("/api/pix/get/limit").back();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_TRUE(pedido.body.isEmpty());
    EXPECT_TRUE(pedido.header("token").isEmpty());
    EXPECT_EQ(leituras, 0);
}

TEST_F(PixTest, AnErrorAnswerComesBackAsTheResult)
{
    // An error can carry status true and a data block. LeJson accepts it, so success here does not
    // mean that a charge exists: the caller has to look at data.mensagem and at the empty
    // payloadQrCode.
    const QByteArray erro =
        R"({"status":true,"message":"Conta bancária não encontrada","data":{"mensagem":"Chave PIX inválida","nome":""}})";
    servidor.roteiro("/api/pix/generate", {400, erro});
    shared::TQRCodePix cobranca;
    const QString resposta = cobranca.PostQRCode(configuracao());
    EXPECT_EQ(resposta, QString::fromUtf8(erro));
    EXPECT_TRUE(cobranca.responseError.isEmpty());
    ASSERT_TRUE(cobranca.LeJson(resposta));
    EXPECT_TRUE(cobranca.status);
    EXPECT_EQ(cobranca.data.mensagem, "Chave PIX inválida");
    EXPECT_TRUE(cobranca.payloadQrCode.isEmpty());

    // This error has a numeric status and a message but no data block. LeJson returns false for it
    // and puts the service's words in both message and responseError.
    servidor.roteiro("/api/pix/bank-account", {422, R"({"status":422,"message":"Chave PIX já cadastrada"})"});
    shared::TcadastroBancoPIX cadastro;
    const QString r2 = cadastro.post_bancos(configuracao(), "1", "c", "n", "1", "d", "k", "", "", "", "", "");
    EXPECT_FALSE(cadastro.LeJson(r2));
    EXPECT_EQ(cadastro.message, "Chave PIX já cadastrada");
    EXPECT_EQ(cadastro.responseError, "Chave PIX já cadastrada");
}

TEST_F(PixTest, AnHtmlPageSilenceOrAnUntrustedServerGiveReadableFailures)
{
    servidor.setModo(test::RoteiroStandIn::Modo::Html);
    shared::TQRCodePix cobranca;
    // The page comes back unchanged as the result of the request. LeJson is what recognises it and
    // replaces the markup with a readable sentence.
    const QString html = cobranca.PostQRCode(configuracao());
    EXPECT_TRUE(html.startsWith("<html>"));
    EXPECT_FALSE(cobranca.LeJson(html));
    EXPECT_EQ(cobranca.responseError, "O serviço PIX respondeu com uma página em vez dos dados esperados.");

    servidor.setModo(test::RoteiroStandIn::Modo::Silencio, 1500);
    auto config = configuracao();
    config.opcoesHttp.timeoutMilliseconds = 300;
    shared::TQRCodeLimiteEnvioConsulta limite;
    EXPECT_TRUE(limite.buscaLimite(config).isEmpty());
    EXPECT_TRUE(limite.responseError.startsWith("Tempo esgotado aguardando a resposta do serviço PIX"))
        << limite.responseError.toStdString();

    servidor.setModo(test::RoteiroStandIn::Modo::Normal);
    QTemporaryDir pasta;
    const QString ca = test::AutoridadeEstranha(pasta);
    ASSERT_FALSE(ca.isEmpty());
    // Building the configuration anew also drops the 300 ms limit, which could end a slow
    // handshake as a timeout.
    config = configuracao();
    config.opcoesHttp.caBundle = ca;
    const size_t antes = servidor.requests().size();
    shared::TBancosQRCodePIXItens bancos;
    EXPECT_TRUE(bancos.GetBancos(config, QString()).isEmpty());
    EXPECT_TRUE(bancos.responseError.startsWith("Não foi possível estabelecer uma conexão segura"))
        << bancos.responseError.toStdString();
    shared::TConsultaQRCodeALL consulta;
    EXPECT_TRUE(consulta.ConsultaQrCode(config).isEmpty());
    EXPECT_FALSE(consulta.responseError.isEmpty());
    // Neither call reached the request log, so no query or token is sent to a server whose
    // certificate fails the check.
    EXPECT_EQ(servidor.requests().size(), antes);
}
