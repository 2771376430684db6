// "Importar Ret. API" without a screen: the API wallets, Banco Inter's paid list and Cresol's occurrences from
// their stand-ins entering the list, the history and the stored end date, and the failures that add nothing.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "contas_fixture.h"
#include "linha_fixa.h"

#include "backoffice/finance/receivables/retorno/pagos_api.h"
#include "shared/routines/text/stored_secret.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "standins/bank_standins.h"
#include "standins/boleto_bancos_standin.h"
#include "standins/test_pki.h"

namespace tavil::test {

using namespace backoffice::contas;
using namespace backoffice::retorno;

class PagosApiTest : public ContasTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables({"TB_CTAREC_AGRUPA_BOLETO", "TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA"});
        ContasTest::SetUp();
        // The wallet tables are emptied in the reverse of the order in which carteira() fills
        // them, dependent rows first. The stored end dates go too, since one left by another test
        // would change the start proposed and the row counts checked here.
        for (const char *sql : {"delete from TB_BANCO_CARTEIRA", "delete from TB_BANCO_CTA_CART",
                                "delete from TB_BANCO_CART_SIS", "delete from TB_BANCO_CTA", "delete from TB_BANCO_SIS",
                                "delete from TB_PARAMETRO where INFORMACAO starting with 'DATA_ULTIMO_RECEB_'"})
            exec(QString::fromLatin1(sql));
        lista.Limpa();
        contexto.conexao = &conexao();
        opcoes.idFuncionario = 4;
        // The start date proposed is recorded, and the answer is whatever periodo holds when the
        // callback runs. A test can therefore change the period, or reset it to act as a cancel,
        // after SetUp.
        opcoes.periodo = [this](const QDate &inicio) {
            propostos << inicio;
            return periodo;
        };
        opcoes.aguarde = [this](bool mostra, const QString &m) { esperas << (mostra ? m : QStringLiteral("-")); };
    }

    // A wallet of the bank on an account described `descricao`.
    void carteira(int id, const char *banco, const char *descricao, int tipoGeracao = 1, int ativo = 1)
    {
        // One id serves as the key of the bank, the account, the bank's wallet, the account's
        // wallet and the settings row. Each call in a test needs its own id, and later updates can
        // refer to any of these rows by it.
        exec(QStringLiteral("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (%1, '%2', 'BANCO %2')")
                 .arg(id)
                 .arg(QLatin1String(banco)));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO) values (%1, null, "
                            "'A', '%2', %1)")
                 .arg(id)
                 .arg(QLatin1String(descricao)));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA) values (%1, %1, '1')").arg(id));
        exec(QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)").arg(id));
        // The secret is stored in its protected form, so reading the wallet has to turn it back
        // into "seg-" and the id. The bearer is 5 for every wallet, which matters to the queries
        // that look for open titles by bearer.
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, ATIVO, TIPO_GERACAO, CLIENT_ID, "
                            "CLIENT_SECRET) values (%1, 5, %2, %3, 'cli-%1', '%4')")
                 .arg(id)
                 .arg(ativo)
                 .arg(tipoGeracao)
                 .arg(shared::ProtegeSegredo(QStringLiteral("seg-%1").arg(id))));
    }

    // Inserts an open receivable due today for customer 123 and returns its id, which callers need
    // to attach a boleto row. The id comes from the generator, so repeated calls cannot collide.
    // The amount is written with a decimal comma and converted to plain decimal text for the SQL.
    int receber(const char *documento, const char *valor)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                            "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (%1, '%2', 'Venda', current_date, current_date, "
                            "%3, 'D', 123)")
                 .arg(id)
                 .arg(QLatin1String(documento))
                 .arg(reais(valor).toPlainString()));
        return id;
    }

    // Reads the one wallet the test has set up. ASSERT cannot be used in a function that returns a
    // value, so the count is only an EXPECT, and the empty case returns a default wallet rather
    // than calling front() on an empty container.
    TCarteiraAPI unica()
    {
        const auto c = CarteirasAPI(conexao());
        EXPECT_EQ(c.size(), 1u);
        return c.empty() ? TCarteiraAPI{} : c.front();
    }

    TestPki pki;
    TListaRecebimento lista;
    TContextoRecebimento contexto;
    TOpcoesAPI opcoes;
    // The period the callback answers with by default. Its start is what the bank must be asked
    // for, and its end is what must be stored for the next run.
    std::optional<std::pair<QDate, QDate>> periodo = std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 19));
    QList<QDate> propostos;
    QStringList esperas;
    QTemporaryDir pasta;
};

TEST_F(PagosApiTest, TheWalletsAreInterAndTheApiRegisteredOnesOfTheOtherBanks)
{
    // Each wallet tests one part of the rule. Inter counts even with generation type 0, Sicredi
    // counts with type 1, Sicoob with type 0 does not, an inactive wallet is left out whatever its
    // type, and bank 341 is left out although its type is 1.
    carteira(1, "077", "INTER", 0);
    carteira(2, "748", "SICREDI API", 1);
    carteira(3, "756", "SICOOB CNAB", 0);
    carteira(4, "133", "CRESOL INATIVA", 1, 0);
    carteira(5, "341", "ITAU", 1);
    const auto c = CarteirasAPI(conexao());
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].codBanco, "077");
    EXPECT_EQ(c[0].descConta, "INTER");
    EXPECT_EQ(c[0].clientSecret, "seg-1");
    EXPECT_EQ(c[1].codBanco, "748");
    // A stored date in day/month/year form is used as it is, and text that cannot be read as a
    // date falls back to the second argument.
    EXPECT_EQ(InicioProposto(QStringLiteral("05/12/2026"), QDate(2026, 12, 31)), QDate(2026, 12, 5));
    EXPECT_EQ(InicioProposto(QStringLiteral("lixo"), QDate(2026, 12, 31)), QDate(2026, 12, 31));
}

TEST_F(PagosApiTest, InterAddsThePaidTitleWithItsHistoryAndStoresTheEndDate)
{
    InterStandIn servidor(pki);
    shared::TBancoInter::LimpaCacheTokens();
    const auto certificado = pki.client(QStringLiteral("12345678000199"));
    // The certificate and its key are written under the names the Inter client uses, in the folder
    // that the configuration below hands over.
    ASSERT_TRUE(TestPki::writeFile(certificado.certificatePEM, QDir(pasta.path()).filePath(shared::kArquivoCertificadoInter)));
    ASSERT_TRUE(TestPki::writeFile(certificado.keyPEM, QDir(pasta.path()).filePath(shared::kArquivoChaveInter)));
    opcoes.configuracaoInter = [&] {
        shared::ConfiguracaoInter c;
        c.endereco = servidor.baseUrl();
        c.pasta = pasta.path();
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    };
    carteira(1, "077", "BANCO INTER");
    // The parameter belongs to employee 4, the same as opcoes.idFuncionario. Its date is the start
    // the period callback must be offered.
    exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (next value "
                        "for GEN_TB_PARAMETRO_ID, 'DATA_ULTIMO_RECEB_INTER', '20/11/2026', 4)"));
    receber("S1", "1,50");
    servidor.definePagos(2); // S0 (0,50, no receivable) and S1 (1,50)
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    EXPECT_EQ(propostos, QList<QDate>{QDate(2026, 11, 20)});
    EXPECT_TRUE(r.executarOK);
    EXPECT_EQ(lista.TotalItens(), 1);
    // The total covers only the title that matched a receivable: 1,50, not the 2,00 the bank
    // reported for S0 and S1 together.
    EXPECT_EQ(FormataValorVirgula(r.recebido), "1,50");
    EXPECT_EQ(r.formaPagamento, "BANCO INTER");
    EXPECT_EQ(r.historico, "Cred Cobrança Inter - S1 - MARIA DA SILVA");
    // What is stored is the end of the period chosen, in place of the 20/11/2026 inserted above.
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'DATA_ULTIMO_RECEB_INTER' and "
                                "ID_FUNCIONARIO = 4")),
              "19/12/2026");
    EXPECT_TRUE(contexto.calcularJurosAgrupada);
    EXPECT_EQ(esperas.first(), "Comunicando com a API...");
    EXPECT_EQ(esperas.last(), "-");
    const auto pedidos = servidor.requests("/cobranca/v2/boletos");
    ASSERT_FALSE(pedidos.empty());
    // The start chosen by the user goes to the bank in ISO form, not the earlier date that was
    // proposed.
    EXPECT_EQ(pedidos.front().queryValue("dataInicial"), "2026-12-01");

    // the token refused: "Erro ao obter token." and nothing added, no OK step
    shared::TBancoInter::LimpaCacheTokens();
    // This refusal is only met because the cache was cleared just before. With the token of the
    // first run still held, the client would have no need to ask for one.
    servidor.roteiro("/oauth/v2/token", {400, "{}"});
    lista.Limpa();
    hook->clear();
    const TResultadoAPI semToken = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    EXPECT_FALSE(semToken.executarOK);
    ASSERT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(mensagens().last(), "Erro ao obter token.");
    EXPECT_EQ(lista.TotalItens(), 0);
    EXPECT_EQ(esperas.last(), "-");

    // cancelled period: nothing asked of the bank
    const auto antes = servidor.requests().size();
    // An empty optional is the cancelled period. The total number of requests is compared with the
    // count taken before, so a token request would be noticed too.
    periodo.reset();
    EXPECT_FALSE(ConsultaPagamentosAPI(lista, contexto, unica(), opcoes).executarOK);
    EXPECT_EQ(servidor.requests().size(), antes);
}

// An amount beyond the money range makes the bank's answer invalid: nothing is offered, the period is not
// moved on, and the message names the service.
TEST_F(PagosApiTest, AnInterAmountOutOfRangeIsAnInvalidAnswerAndAddsNothing)
{
    InterStandIn servidor(pki);
    shared::TBancoInter::LimpaCacheTokens();
    const auto certificado = pki.client(QStringLiteral("12345678000199"));
    ASSERT_TRUE(TestPki::writeFile(certificado.certificatePEM,
                                   QDir(pasta.path()).filePath(shared::kArquivoCertificadoInter)));
    ASSERT_TRUE(
        TestPki::writeFile(certificado.keyPEM, QDir(pasta.path()).filePath(shared::kArquivoChaveInter)));
    opcoes.configuracaoInter = [&] {
        shared::ConfiguracaoInter c;
        c.endereco = servidor.baseUrl();
        c.pasta = pasta.path();
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    };
    carteira(1, "077", "BANCO INTER");
    receber("S1", "1,50");
    // Builds a one-page answer with a valid paid title first and the amount under test second. S1
    // has a receivable, so a row would appear if the good entry were taken before the bad one was
    // found. The value is pasted in as raw JSON, which lets a case be a number or a quoted string.
    const auto lote = [](const char *valor) {
        return QByteArray(
                   "{\"content\":[{\"situacao\":\"PAGO\",\"valorTotalRecebimento\":1.5,\"nossoNumero\":"
                   "\"N1\",\"seuNumero\":\"S1\"},{\"situacao\":\"PAGO\",\"valorTotalRecebimento\":") +
               valor + "," +
               "\"nossoNumero\":\"N2\",\"seuNumero\":\"S2\"}],\"first\":true,\"last\":true,"
               "\"numberOfElements\":2,\"size\":100,\"totalElements\":2,\"totalPages\":1}";
    };
    // The first two amounts are refused with the name of the field they came in. 1e300 is refused
    // with a message about the answer as a whole, without a field.
    struct Caso
    {
        const char *valor, *mensagem;
    } casos[] = {
        {"1e16",
         "Erro ao consultar boletos: a resposta do banco não pôde ser lida (valor fora do intervalo aceito "
         "(valorTotalRecebimento))."},
        {"\"nan\"",
         "Erro ao consultar boletos: a resposta do banco não pôde ser lida (valor fora do intervalo aceito "
         "(valorTotalRecebimento))."},
        {"1e300",
         "Erro ao consultar boletos: a resposta do banco não pôde ser lida (a resposta traz um número fora "
         "do intervalo aceito)."},
    };
    for (const Caso &c : casos) {
        // Names the amount in any failure below, since the checks are the same for each case.
        SCOPED_TRACE(c.valor);
        servidor.roteiro("/cobranca/v2/boletos", {200, lote(c.valor), "application/json"});
        lista.Limpa();
        hook->clear();
        const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
        EXPECT_FALSE(r.executarOK);
        EXPECT_EQ(lista.TotalItens(), 0);
        // The expected text may stand among other messages. When it is missing, the whole list is
        // printed to show what was said instead.
        EXPECT_TRUE(mensagens().contains(QString::fromUtf8(c.mensagem)))
            << mensagens().join("|").toStdString();
        // SetUp removed these rows, so a count of zero proves that a failed query did not store an
        // end date, which would make the next query start after titles never received.
        EXPECT_EQ(le(QStringLiteral(
                      "select count(*) from TB_PARAMETRO where INFORMACAO = 'DATA_ULTIMO_RECEB_INTER'")),
                  "0");
        EXPECT_TRUE(contexto.calcularJurosAgrupada);
    }
}

TEST_F(PagosApiTest, CresolFindsItsTitlesByTheBanksIdAndTheRestThroughTheApi)
{
    CresolStandIn servidor(pki);
    opcoes.configuracaoCresol = [&] {
        shared::ConfiguracaoCresol c;
        c.baseUrl = servidor.apiUrl();
        c.urlAuth = servidor.authUrl();
        c.clientSecretApi = QStringLiteral("api-segredo");
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    };
    carteira(1, "133", "CRESOL");
    const int id = receber("CR-1", "10");
    // The row ties CR-1 to the bank's id 501, so that occurrence can be resolved in the database.
    // DOC-502 gets no such row and has to be found through the title the API returns.
    exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT, ID_UNICO) values (%1, '111', "
                        "'S', '501')")
             .arg(id));
    receber("DOC-502", "20");
    // The first argument is the list of batches and the second gives the occurrences of each batch
    // by its number. Here batch 1 holds both titles, 10 and 20, which makes the 30,00 expected
    // below.
    servidor.defineLotes(R"([{"nrSequencial":1}])",
                         {{1, R"([{"codigoOcorrencia":6,"tipo":"C","idParcela":501,"valor":10},)"
                              R"({"codigoOcorrencia":6,"tipo":"C","idParcela":502,"valor":20}])"}});
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    EXPECT_TRUE(r.executarOK);
    EXPECT_EQ(lista.TotalItens(), 2);
    EXPECT_EQ(FormataValorVirgula(r.recebido), "30,00");
    // With two titles the history names the bank alone. The tests that receive a single title
    // expect its document and customer after the name.
    EXPECT_EQ(r.historico, "Cred Cobrança Cresol");
    EXPECT_EQ(servidor.requests("/api/titulos/502").size(), 1u);
    // No request for 501 shows that the stored id was enough. A lookup here would mean one
    // needless call for each title already known.
    EXPECT_TRUE(servidor.requests("/api/titulos/501").empty());
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'DATA_ULTIMO_RECEB_CRESOL'")),
              "19/12/2026");

    // none in the period
    lista.Limpa();
    hook->clear();
    // An empty list of batches is a valid answer, told by its own message and not treated as a
    // service failure.
    servidor.defineLotes("[]", {});
    EXPECT_FALSE(ConsultaPagamentosAPI(lista, contexto, unica(), opcoes).executarOK);
    EXPECT_EQ(mensagens(), QStringList{kNenhumaNoPeriodo});

    // garbage: the occurrences cannot be read
    hook->clear();
    // Status 200 with a page of HTML: the request succeeds and the failure lies in reading the
    // body. Only the fixed start of the message is compared, because the original error is
    // appended to it.
    servidor.rota("/api/ocorrencias/sequenciais",
                  [](const ReceivedRequest &) { return HttpsStandIn::Answer{200, "<html>manutencao</html>"}; });
    EXPECT_FALSE(ConsultaPagamentosAPI(lista, contexto, unica(), opcoes).executarOK);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().first().startsWith(
        QStringLiteral("Não foi possível consultar as ocorrências com a API Cresol.\r\rMensagem original: ")));
    EXPECT_EQ(esperas.last(), "-");
}

TEST_F(PagosApiTest, NothingPaidAmongTheTitlesFoundSaysSo)
{
    CresolStandIn servidor(pki);
    opcoes.configuracaoCresol = [&] {
        shared::ConfiguracaoCresol c;
        c.baseUrl = servidor.apiUrl();
        c.urlAuth = servidor.authUrl();
        c.opcoesHttp.caBundle = servidor.caBundle();
        return c;
    };
    carteira(1, "133", "CRESOL");
    // Occurrence 777 leads to document DOC-777, for which no receivable exists. The query itself
    // worked, so executarOK stays true, and the message about the missing title comes before the
    // one saying that nothing was paid.
    servidor.defineLotes(R"([{"nrSequencial":1}])", {{1, R"([{"codigoOcorrencia":6,"tipo":"C","idParcela":777,"valor":5}])"}});
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    EXPECT_TRUE(r.executarOK);
    EXPECT_EQ(mensagens(), (QStringList{"A conta DOC-777 não foi encontrada ou já foi recebida.", kNenhumaPaga}));
}

// Sicredi and Sicoob are asked title by title through the boleto web-service client.
class PagosWsTest : public PagosApiTest
{
protected:
    BoletoBancosStandIn banco{pki};

    void SetUp() override
    {
        // The base set-up runs first because it empties the tables and sets the options that the
        // rest of this method adds to.
        PagosApiTest::SetUp();
        const auto cert = pki.client(QStringLiteral("11222333000181"));
        // One client certificate and key serve both banks, written under the file names that each
        // bank's client looks for in pastaArquivos.
        for (const char *nome : {"SicrediCertificado.pem", "SicoobCertificado.pem"})
            ASSERT_TRUE(TestPki::writeFile(cert.certificatePEM, pasta.filePath(QLatin1String(nome))));
        for (const char *nome : {"SicrediChavePrivada.key", "SicoobChavePrivada.key"})
            ASSERT_TRUE(TestPki::writeFile(cert.keyPEM, pasta.filePath(QLatin1String(nome))));
        exec(QStringLiteral("delete from TB_EMITENTE"));
        // The issuer has the same CNPJ as the client certificate created above.
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, "
                            "END_NUMERO, END_BAIRRO, END_CEP) values (1, 'Mercado Modelo Ltda', 'Mercado Modelo', "
                            "'11222333000181', 'Rua', 'Sete', '77', 'Centro', '90010-000')"));
        opcoes.configuraWS = [this](backoffice::TBoletoWS &ws) {
            ws.pastaArquivos = pasta.path();
            ws.hoje = [] { return QDate(2025, 3, 5); };
            ws.enderecos.SicrediAPI = ws.enderecos.SicrediEcomm = ws.enderecos.SicoobProducao =
                ws.enderecos.SicoobSandbox = ws.enderecos.SicoobAutenticacao = banco.baseUrl();
            ws.enderecos.CaBundle = banco.caBundle();
        };
    }

    // Wallet 2 of Sicoob with the stand-in's client id.
    void carteiraSicoob()
    {
        carteira(2, "756", "SICOOB COBRANCA");
        // This update and the next have no where clause and touch every account and wallet, so the
        // helper suits tests with a single wallet. The client id replaced here is the "cli-2" that
        // carteira() had written.
        exec(QStringLiteral("update TB_BANCO_CTA set AGENCIA = '4321-0', CONTA = '12.345-6'"));
        platform::db::Query q(conexao(), QStringLiteral("update TB_BANCO_CARTEIRA set CLIENT_ID = :U, COD_CEDENTE = "
                                                        "'9876'"));
        q.param(QStringLiteral("U")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicoobClientId));
        q.execute();
    }

    // Creates an open title of 99,90 with a registered boleto. The bearer 5 is the one carteira()
    // gives its wallets, and `carteira` must be the id of the wallet made before. The due date is
    // counted in days from today, which lets a test decide which titles fall due first.
    void boleto(const char *documento, const char *nosso, int carteira, int diasVencimento)
    {
        const int id = receber(documento, "99,90");
        exec(QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = 5, DT_VENCTO = current_date + %1 where "
                            "ID_CTAREC = %2")
                 .arg(diasVencimento)
                 .arg(id));
        exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART, INV_TRANSMIT, "
                            "LINHA_DIGITAVEL) values (%1, '%2', %3, 'S', '7489')")
                 .arg(id)
                 .arg(QLatin1String(nosso))
                 .arg(carteira));
    }
};

TEST_F(PagosWsTest, SicrediOffersTheLiquidatedTitlesWithTheirPaidValue)
{
    carteira(1, "748", "SICREDI COBRANCA");
    exec(QStringLiteral("update TB_BANCO_CTA set AGENCIA = '0100', CONTA = '54321-0'"));
    {
        platform::db::Query q(conexao(), QStringLiteral("update TB_BANCO_CARTEIRA set CLIENT_ID = :U, CLIENT_SECRET = "
                                                        ":S, DEVELOPER_KEY = :K, POSTO_BENEFICIARIO = '02', COD_CEDENTE "
                                                        "= '12345'"));
        q.param(QStringLiteral("U")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediUsuario));
        q.param(QStringLiteral("S")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediSenha));
        q.param(QStringLiteral("K")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediApiKey));
        q.execute();
    }
    exec(QStringLiteral("update TB_BANCO_CTA_CART set ID_CONTA = 1"));
    boleto("500-01", "252000157", 1, 5);
    boleto("500-02", "252000165", 1, 6);
    // The scripted answer names the first title and gives a paid value, 101.5, that differs from
    // the nominal 99.9. The total below must follow the paid value.
    banco.roteiro("/cobranca/boleto/v1/boletos",
                  {200, QJsonDocument(QJsonObject{{"nossoNumero", "252000157"},
                                                  {"situacao", "Liquidado"},
                                                  {"valorNominal", 99.9},
                                                  {"dadosLiquidacao", QJsonObject{{"valor", 101.5}, {"data", "2025-03-04"}}}})
                            .toJson(QJsonDocument::Compact)});
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    EXPECT_TRUE(r.executarOK);
    // Two titles are asked about, but only the liquidated one enters the list.
    EXPECT_EQ(lista.TotalItens(), 1);
    EXPECT_EQ(FormataValorVirgula(r.recebido), "101,50");
    EXPECT_EQ(r.historico, "Cred Cobrança Sicredi - 500-01 - MARIA DA SILVA");
    const auto pedidos = banco.requests("/cobranca/boleto/v1/boletos");
    EXPECT_EQ(pedidos.size(), 2u); // one per open title
    EXPECT_TRUE(propostos.isEmpty()); // no period for these banks

    // no open title of the bearer
    exec(QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = 6"));
    lista.Limpa();
    hook->clear();
    // The receivables now have bearer 6 while the wallet still has 5, so there is nothing to ask
    // the bank and the query ends with executarOK false.
    EXPECT_FALSE(ConsultaPagamentosAPI(lista, contexto, unica(), opcoes).executarOK);
    EXPECT_EQ(mensagens(), QStringList{"Não há contas a receber em aberto para consulta pagamento deste portador."});
}

TEST_F(PagosWsTest, SicoobWithThreeHundredOpenTitlesQueriesTheOneHundredTwentyDueFirst)
{
    carteiraSicoob();
    // Title i falls due in 400 - i days, so insertion order and due order are opposite: title 299
    // is due first, in 101 days, and title 0 last, in 400. Taking rows as inserted would fail the
    // checks on the first and last request.
    for (int i = 0; i < 300; ++i) {
        const QByteArray doc = "S-" + QByteArray::number(i);
        // Keeping the text in a named QByteArray keeps the pointer from constData() valid during
        // the call to boleto(). Title 299 gets the number 1002997.
        const QByteArray nosso = QByteArray::number(100000 + i) + "7";
        // the later rows fall due first
        boleto(doc.constData(), nosso.constData(), 2, 400 - i);
    }
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    const auto pedidos = banco.requests("/cobranca-bancaria/v2/boletos");
    ASSERT_EQ(pedidos.size(), 120u);
    // the one due first is the last inserted (the client completes the number it is given)
    EXPECT_TRUE(pedidos.front().queryValue("nossoNumero").startsWith("100299"));
    // 120 titles counted down from 299 end at 180, since 299 - 119 = 180.
    EXPECT_TRUE(pedidos.back().queryValue("nossoNumero").startsWith("100180"));
    EXPECT_TRUE(r.executarOK);
}

TEST_F(PagosWsTest, ASicoobAnsweringGarbageKeepsTheRowsTellsAndClosesTheWait)
{
    carteiraSicoob();
    boleto("S-1", "1000017", 2, 5);
    receber("TIPADO-1", "5");
    // Puts a row in the list before the query, as if the user had typed it. It is the only row
    // that may remain after the failure.
    IncluiDocumentoRecebimento(lista, contexto, QStringLiteral("TIPADO-1"), QString(), reais("5"), false,
                               platform::Currency(), QString());
    hook->clear();
    banco.setModo(RoteiroStandIn::Modo::Html);
    const TResultadoAPI r = ConsultaPagamentosAPI(lista, contexto, unica(), opcoes);
    // A title that could not be read is told by a message but does not make the whole query fail,
    // so executarOK is still true and the typed row is kept.
    EXPECT_TRUE(r.executarOK);
    EXPECT_EQ(lista.TotalItens(), 1);
    EXPECT_FALSE(mensagens().isEmpty());
    EXPECT_EQ(esperas.last(), "-");
}

} // namespace tavil::test
