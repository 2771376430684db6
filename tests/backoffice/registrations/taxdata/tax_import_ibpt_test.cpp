/*
 * Tests three tax routines against the test database. TImportaTributacao first validates a file
 * separated by "|" and then applies it to the products; TAtualizaIBPT asks a local HTTPS server
 * for rates in batches and replaces the rate table; ConfereNCMIBPT reports which products and
 * services have a rate. The first two must write everything or nothing, so their failure tests
 * break the work halfway and look for the old data. Messages reach the tests through hook, and le
 * reads the stored result.
 */
#include <QFile>

#include "backoffice/registrations/taxdata/ibpt_update.h"
#include "backoffice/registrations/taxdata/ncm_ibpt_check.h"
#include "backoffice/registrations/taxdata/tax_import.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using backoffice::TImportaTributacao;

// A file line with the fields given by position (the others empty), ending with "|".
QString Linha(std::initializer_list<std::pair<int, QString>> campos)
{
    QStringList l;
    // The 19 fields match the 19 columns of cabecalho, so positions run from 0 to 18 and a higher
    // one would write outside the list. Setting 0 to "2", 1 to "Dois" and 5 to "12345678" gives a
    // line that starts "2|Dois||||12345678|".
    for (int i = 0; i < 19; ++i)
        l << QString();
    for (const auto &[i, v] : campos)
        l[i] = v;
    return l.join('|') + '|';
}

class ImportaTributacaoTest : public TaxDataTest
{
protected:
    // Each call overwrites the same file, so only the latest content can be loaded. The QFile is
    // closed as it goes out of scope, which flushes the text before the caller opens the path.
    // Lines are parted by CR LF, with none after the last.
    QString arquivo(const QStringList &linhas)
    {
        const QString caminho = m_pasta.path() + "/tributacao.csv";
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join("\r\n").toUtf8());
        return caminho;
    }
    static const QString cabecalho;
};

const QString ImportaTributacaoTest::cabecalho =
    "Identificador|Descricao|Codigo Barras|CFOP PDV| CFOP NFe| NCM|CEST| Taxa ICMS NFe/ECF|Taxa ICMS CFe|CST "
    "NFe|"
    "CSOSN NFe|CST CFe|CSOSN CFe|CST COFINS|Aliq. COFINS|CST PIS|Aliq. PIS| CST IPI| Aliq. IPI";

TEST_F(ImportaTributacaoTest, ThreeLinesWithANullAreAppliedAndTheFileIsKept)
{
    // Both rate codes used in the file must exist, since an unknown one stops the validation.
    taxa("FFF", "Substituicao", "0", "100", "0");
    taxa("018", "Trib. 18", "18", "100", "0");
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    produto(3, "Tres", "000");
    // Known starting values let the test tell a field that was kept from one that was overwritten
    // or cleared.
    exec("update TB_ESTOQUE set CFOP = '5102', PIS = 1.65 where ID_ESTOQUE in (1, 2, 3)");
    // The first product fills most columns. The second mixes empty fields with a "(null)" at
    // position 16, the PIS rate. The third gives the two CSOSN codes at positions 10 and 12 and no
    // CST.
    const QStringList linhas = {
        cabecalho,
        Linha({{0, "1"},
               {1, "Um"},
               {2, "789"},
               {3, "5405"},
               {4, "5405"},
               {5, "22021000"},
               {6, "0300700"},
               {7, "FFF"},
               {8, "FFF"},
               {9, "060"},
               {11, "060"},
               {13, "01"},
               {14, "7.60"},
               {15, "01"},
               {16, "1.65"}}),
        Linha({{0, "2"}, {1, "Dois"}, {5, "12345678"}, {7, "018"}, {8, "018"}, {16, "(null)"}}),
        Linha({{0, "3"}, {1, "Tres"}, {10, "102"}, {12, "102"}})};

    TImportaTributacao imp(conexao());
    ASSERT_TRUE(imp.ValidaArquivoTributacao(arquivo(linhas))) << imp.status.toStdString();
    EXPECT_EQ(imp.cor, TImportaTributacao::Cor::Verde);
    EXPECT_EQ(imp.linhas.size(), 3u);
    ASSERT_TRUE(imp.Aplica(7, "1.0.0")) << imp.status.toStdString();

    // Joined to text inside the SQL, the rate 7.60 shows the four decimals of its column, hence
    // 7.6000.
    EXPECT_EQ(le("select CFOP || '|' || CFOP_NF || '|' || ID_CTI || '|' || COFINS || '|' || CST_PIS from "
                 "TB_ESTOQUE "
                 "where ID_ESTOQUE = 1"),
              "5405|5405|FFF|7.6000|01");
    EXPECT_EQ(le("select COD_NCM || '|' || COD_CEST || '|' || CST || '|' || CST_CFE from TB_EST_PRODUTO "
                 "where ID_IDENTIFICADOR = 1"),
              "22021000|0300700|060|060");
    // Empty fields keep, "(null)" clears.
    EXPECT_EQ(le("select CFOP || '|' || ID_CTI_CFE || '|' || coalesce(PIS, -1) from TB_ESTOQUE where "
                 "ID_ESTOQUE = 2"),
              "5102|018|-1.0000");
    EXPECT_EQ(le("select CST || '|' || COD_NCM from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2"),
              "000|12345678");
    // The CSOSN codes arrive while the CST stays "000", because its column is empty in the file.
    EXPECT_EQ(
        le("select CSOSN || '|' || CSOSN_CFE || '|' || CST from TB_EST_PRODUTO where ID_IDENTIFICADOR = 3"),
        "102|102|000");
    EXPECT_EQ(le("select PIS from TB_ESTOQUE where ID_ESTOQUE = 3"), "1.65");
    // The file is stored as one row with its text, so the line of product 2 can be found in it as
    // it was written.
    EXPECT_EQ(le("select count(*) from TB_ARQUIVO_TRIBUTACAO"), "1");
    EXPECT_TRUE(le("select ARQUIVO from TB_ARQUIVO_TRIBUTACAO").contains("2|Dois||||12345678|"));
    EXPECT_EQ(le("select DESCRICAO from TB_FUNC_AUDITORIA_SIS"),
              "Alteração de tributação dos produtos por importação de arquivo");
    // A loaded file can be applied once; after success it has to be validated again.
    EXPECT_FALSE(imp.podeAplicar());
}

TEST_F(ImportaTributacaoTest, ABadLineStopsTheLoadingAtItsLineWithItsMessage)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    produto(1, "Um", "000");
    struct Caso
    {
        QString linha;
        QString status;
    };
    // Each case is the third line of the file, after the header and a valid product, hence "Linha:
    // 3" in each text. The sixth case cuts the last two separators, leaving 17 of the 19, so the
    // line fails on its shape before a field is read and the field name and value in its message
    // are empty.
    const std::vector<Caso> casos = {
        {Linha({{0, "1"}, {9, "999"}}),
         "Linha: 3 - Campo: CST NFe - Valor inválido: 999\rErro: CST NFe não encontrado na "
         "tabela de CSTs do sistema."},
        {Linha({{0, "1"}, {5, "1234567"}}),
         "Linha: 3 - Campo: NCM - Valor inválido: 1234567\rErro: Não foi possível validar "
         "o arquivo selecionado.\rAjuste o campo em que houve o problema e tente "
         "novamente."},
        {Linha({{0, "1"}, {14, "7,60"}}),
         "Linha: 3 - Campo: Aliq. COFINS - Valor inválido: 7,60\rErro: Não foi possível "
         "validar o arquivo selecionado.\rAjuste o campo em que houve o problema e tente "
         "novamente."},
        {Linha({{0, "1"}, {14, "7"}}),
         "Linha: 3 - Campo: Aliq. COFINS - Valor inválido: 7\rErro: Não foi possível validar "
         "o arquivo selecionado.\rAjuste o campo em que houve o problema e tente novamente."},
        {Linha({{0, "9"}}), "Linha: 3 - Campo: Identificador - Valor inválido: 9\rErro: Produto não "
                            "encontrado na tabela de produtos do sistema."},
        {QString(Linha({{0, "1"}})).left(Linha({{0, "1"}}).size() - 2),
         "Linha: 3 - Campo:  - Valor inválido: \rErro: Formatação de arquivo inválida.\r\rLinha 3 "
         "não está na formatação sugerida."},
        {Linha({{0, "1"}, {8, "XYZ"}}),
         "Linha: 3 - Campo: Taxa ICMS CFe - Valor inválido: XYZ\rErro: TAXA ICMS CFe não "
         "encontrada na tabela de TAXAS do sistema."},
    };
    for (const Caso &c : casos) {
        // Clearing the hook for each case makes the count of one message below hold for that case
        // alone.
        hook->clear();
        TImportaTributacao imp(conexao());
        EXPECT_FALSE(
            imp.ValidaArquivoTributacao(arquivo({cabecalho, Linha({{0, "1"}, {5, "00"}}), c.linha})));
        EXPECT_EQ(imp.status, c.status) << c.linha.toStdString();
        EXPECT_EQ(imp.cor, TImportaTributacao::Cor::Vermelho);
        // The lines read before the failure stay; a line of the wrong shape is not read at all.
        EXPECT_EQ(imp.linhas.size(), c.status.contains("Formatação") ? 1u : 2u);
        EXPECT_FALSE(imp.podeAplicar());
        // The message box repeats the status text behind a fixed heading. The count is asserted
        // first because the next line reads element 0.
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_EQ(hook->texts()[0], "Problema ao validar o arquivo.\r\r" + c.status);
    }
}

TEST_F(ImportaTributacaoTest, AFailingProductRollsTheWholeFileBack)
{
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    exec("create exception E_TESTE_IMPORTA 'produto bloqueado'");
    // The trigger refuses product 2 and lets product 1 pass, so an update made ahead of the
    // failure has something to be rolled back.
    exec("create trigger TB_EST_PRODUTO_TESTE_IMPORTA for TB_EST_PRODUTO before update as begin "
         "if (new.ID_IDENTIFICADOR = 2) then exception E_TESTE_IMPORTA; end");
    TImportaTributacao imp(conexao());
    ASSERT_TRUE(imp.ValidaArquivoTributacao(
        arquivo({cabecalho, Linha({{0, "1"}, {5, "00"}}), Linha({{0, "2"}, {5, "00"}})})));
    // The result is kept until the trigger and the exception are dropped, so that neither is left
    // to disturb other tests if a check fails.
    const bool ok = imp.Aplica(7, "1.0.0");
    exec("drop trigger TB_EST_PRODUTO_TESTE_IMPORTA");
    exec("drop exception E_TESTE_IMPORTA");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(imp.status.startsWith("Não foi possível gravar os dados.\r\r"));
    // The text of the database exception is passed on to the user behind the fixed heading.
    EXPECT_TRUE(imp.status.contains("produto bloqueado"));
    // Product 1 started without an NCM. The "-" stands for null and shows that its "00" was undone
    // together with the stored file.
    EXPECT_EQ(le("select coalesce(COD_NCM, '-') from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "-");
    EXPECT_EQ(le("select count(*) from TB_ARQUIVO_TRIBUTACAO"), "0");
}

TEST(AliquotaArquivoTributacao, OnlyAPointDecimalPasses)
{
    // A rate needs digits on both sides of a point: a comma, a whole number without a point and a
    // trailing letter are all refused.
    EXPECT_TRUE(backoffice::AliquotaArquivoValida("1.00"));
    EXPECT_TRUE(backoffice::AliquotaArquivoValida("7.50"));
    EXPECT_FALSE(backoffice::AliquotaArquivoValida("7,50"));
    EXPECT_FALSE(backoffice::AliquotaArquivoValida("7"));
    EXPECT_FALSE(backoffice::AliquotaArquivoValida("7.5a"));
}

// --- IBPT -----------------------------------------------------------------------------------------------

class AtualizaIBPTTest : public TaxDataTest
{
protected:
    // The server has to run before the configuration is filled, because its address and its
    // certificate bundle come from it. setConfigIBPT returns the previous settings, which are kept
    // for TearDown.
    void SetUp() override
    {
        TaxDataTest::SetUp();
        m_servidor = std::make_unique<HttpsStandIn>();
        backoffice::TConfigIBPT c;
        c.endereco = m_servidor->baseUrl() + "/api/ibpt";
        c.token = "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6";
        c.caBundle = m_servidor->caBundle();
        c.diagnostico = true;
        m_anterior = backoffice::setConfigIBPT(c);
        // The version is held twice, once bare and once with the state in front. The bare one goes
        // out as ultimaVersao in each request.
        parametro("VERSAO_ALIQUOTAS_IBPT_VIGENTE", "24.1.A");
        parametro("VERSAO_ALIQUOTAS_IBPT", "SP24.1.A");
    }
    void TearDown() override
    {
        // The old settings come back before the server stops, so the configuration never points at
        // a server that is gone.
        backoffice::setConfigIBPT(m_anterior);
        m_servidor.reset();
        TaxDataTest::TearDown();
    }
    // Answers each code with rates 13.45, 4.2 and 0 (national, state, municipal) and version 24.2.B.
    static HttpsStandIn::Answer Responde(const ReceivedRequest &r, int falhaNoLote, int &lote)
    {
        // Counts each request, even a refused one. The caller's counter starts at 0, so the first
        // batch is 1 and a falhaNoLote of 0 never matches.
        ++lote;
        if (r.header("tavil-authorization") != "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6")
            return {401, "{\"mensagem\": \"erro de autorizacao\"}"};
        if (lote == falhaNoLote)
            return {500, "{}"};
        QJsonArray ibpt;
        // Echoes the code and the exception of each requested pair, so the answer has exactly one
        // rate row per pair: 100 pairs in, 100 rows out.
        for (const QJsonValue &v : QJsonDocument::fromJson(r.body).object().value("ncm").toArray()) {
            const QJsonObject n = v.toObject();
            ibpt.append(QJsonObject{{"codigo", n.value("codigo")},
                                    {"tipo", 0},
                                    {"excecaoFiscal", n.value("excecaoFiscal")},
                                    {"nacional", 13.45},
                                    {"importado", 20},
                                    {"estadual", 4.2},
                                    {"municipal", 0},
                                    {"versao", "24.2.B"},
                                    {"chave", "ABC123"},
                                    {"fonte", "IBPT"}});
        }
        return {200, QJsonDocument(QJsonObject{{"ibpt", ibpt}}).toJson()};
    }

    std::unique_ptr<HttpsStandIn> m_servidor;

private:
    std::optional<backoffice::TConfigIBPT> m_anterior;
};

TEST_F(AtualizaIBPTTest, TwoHundredFiftyPairsGoInThreeBatchesAndReplaceTheTableAtOnce)
{
    produtos(1, 250);
    // Padding the id to eight digits gives each product its own NCM, 00000001 to 00000250, and so
    // 250 different pairs. Product 1 alone also has a TIPI exception.
    exec("update TB_EST_PRODUTO set COD_NCM = lpad(ID_IDENTIFICADOR, 8, '0'), "
         "EXTIPI = case when ID_IDENTIFICADOR = 1 then '3' else null end");
    // No product uses this code, so its absence afterwards proves that the old table was replaced
    // and not merely added to.
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC) values ('99999999', 0, 1)");
    int lote = 0;
    // The lambda holds lote by reference, so the counter has to live as long as requests can
    // arrive.
    m_servidor->setHandler([&](const ReceivedRequest &r) { return Responde(r, 0, lote); });

    backoffice::TAtualizaIBPT at(conexao());
    at.pastaDiagnostico = m_pasta.path();
    ASSERT_TRUE(at.Atualizar(7, "1.0.0"));

    const auto reqs = m_servidor->requests();
    ASSERT_EQ(reqs.size(), 3u);
    std::vector<int> tamanhos;
    for (const auto &r : reqs) {
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        tamanhos.push_back(o.value("ncm").toArray().size());
        EXPECT_EQ(o.value("uf").toString(), "SP");
        EXPECT_EQ(o.value("ultimaVersao").toString(), "24.1.A");
        EXPECT_EQ(r.header("tavil-authorization"), "A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6");
    }
    // 250 pairs in batches of at most 100 make 100, 100 and 50.
    EXPECT_EQ(tamanhos, (std::vector<int>{100, 100, 50}));
    EXPECT_EQ(le("select count(*) from TB_ALIQUOTAS_IBPT"), "250");
    EXPECT_EQ(le("select count(*) from TB_ALIQUOTAS_IBPT where CODIGO = '99999999'"), "0");
    // ALIQNAC holds the sum of the three parts, 13.45 + 4.2 + 0 = 17.65, while the columns ending
    // in _IBPT keep each part by itself.
    EXPECT_EQ(
        le("select EX || '|' || ALIQNAC || '|' || ALIQNAC_IBPT || '|' || ALIQEST_IBPT || '|' || ALIQMUN_IBPT "
           "from TB_ALIQUOTAS_IBPT where CODIGO = '00000001'"),
        "3|17.6500|13.4500|4.2000|0.0000");
    // Product 2 has no exception. The "-" proves that EX is null, as an empty text would come back
    // empty.
    EXPECT_EQ(le("select coalesce(EX, '-') from TB_ALIQUOTAS_IBPT where CODIGO = '00000002'"), "-");
    // The new version is stored in both forms, "SP24.2.B" with the state and "24.2.B" without.
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'"), "SP24.2.B");
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT_VIGENTE'"),
              "24.2.B");
    EXPECT_EQ(hook->texts().last(), "Tabelas de alíquotas atualizadas com sucesso!");
    // The diagnostic files never hold the token.
    QFile enviado(m_pasta.path() + "/JSONEnviadoIBPT_Lote 1.txt");
    // This must be an assertion: from a file that did not open, readAll returns nothing and the
    // token check would pass without having looked at anything.
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_FALSE(enviado.readAll().contains("A1b2C3d4"));
}

TEST_F(AtualizaIBPTTest, AFailingSecondBatchLeavesTheOldTableWhole)
{
    // 150 pairs make a batch of 100 and one of 50. The first is answered with rates and the second
    // with status 500.
    produtos(1, 150);
    exec("update TB_EST_PRODUTO set COD_NCM = lpad(ID_IDENTIFICADOR, 8, '0')");
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC) values ('99999999', 0, 1)");
    int lote = 0;
    m_servidor->setHandler([&](const ReceivedRequest &r) { return Responde(r, 2, lote); });

    backoffice::TAtualizaIBPT at(conexao());
    at.pastaDiagnostico = m_pasta.path();
    EXPECT_FALSE(at.Atualizar(7, "1.0.0"));

    // The 100 rates already received must not reach the table, and the version must stay, or the
    // next run would report a version that was never stored.
    EXPECT_EQ(le("select count(*) from TB_ALIQUOTAS_IBPT"), "1");
    EXPECT_EQ(le("select CODIGO from TB_ALIQUOTAS_IBPT"), "99999999");
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT_VIGENTE'"),
              "24.1.A");
    // Guards the call to last(), which needs a list that is not empty.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith("Ocorreu erro ao consultar as alíquotas IBPT.\r\r"));
}

TEST_F(AtualizaIBPTTest, AnAnswerWithoutRatesKeepsTheTableAndEmptiesTheVersionTexts)
{
    produto(1, "Com NCM");
    exec("update TB_EST_PRODUTO set COD_NCM = '22021000'");
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC) values ('99999999', 0, 1)");
    // Gives the source text a value, so that its emptying can be seen.
    parametro("FONTE_ALIQUOTAS_IBPT", "IBPT");
    // The return type is spelled out because a lambda cannot deduce it from a braced list.
    m_servidor->setHandler([](const ReceivedRequest &) -> HttpsStandIn::Answer {
        return {200, "{\"ibpt\": []}"};
    });
    backoffice::TAtualizaIBPT at(conexao());
    at.pastaDiagnostico = m_pasta.path();
    // An answer with no rates counts as success, yet the table is not emptied for it.
    EXPECT_TRUE(at.Atualizar(7, "1.0.0"));
    EXPECT_EQ(m_servidor->requests().size(), 1u);
    EXPECT_EQ(le("select CODIGO from TB_ALIQUOTAS_IBPT"), "99999999");
    // With no version in the answer, just the state prefix remains.
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT'"), "SP");
    EXPECT_EQ(le("select coalesce(CONTEUDO, '') from TB_PARAMETRO "
                 "where INFORMACAO = 'VERSAO_ALIQUOTAS_IBPT_VIGENTE'"),
              "");
    EXPECT_EQ(le("select coalesce(CONTEUDO, '') from TB_PARAMETRO where INFORMACAO = 'FONTE_ALIQUOTAS_IBPT'"),
              "");
    // a key without rows stays absent
    EXPECT_EQ(le("select count(*) from TB_PARAMETRO where INFORMACAO = 'CHAVE_ALIQUOTAS_IBPT'"), "0");
}

TEST_F(AtualizaIBPTTest, NoProductWithNcmSendsNothing)
{
    produto(1, "Sem NCM");
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC) values ('99999999', 0, 1)");
    backoffice::TAtualizaIBPT at(conexao());
    // With no pair to ask for, the update succeeds at once. No handler is set on the server, since
    // no request may arrive.
    EXPECT_TRUE(at.Atualizar(7, "1.0.0"));
    EXPECT_TRUE(m_servidor->requests().empty());
    EXPECT_EQ(le("select count(*) from TB_ALIQUOTAS_IBPT"), "1");
}

// --- NCM/IBPT check ---------------------------------------------------------------------------------------

TEST_F(TaxDataTest, NcmIbptCheckFindsCodesByTheirKind)
{
    produto(1, "Com NCM");
    produto(2, "Sem NCM");
    exec("update TB_EST_PRODUTO set COD_NCM = '22021000', EXTIPI = '01' where ID_IDENTIFICADOR = 1");
    exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) values (3, 'Servico', 9, 'A')");
    exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (3, 3)");
    // The delete makes room for the insert in case a row for id 3 is already there; the last line
    // of the test removes it again.
    exec("delete from TB_EST_SERVICO where ID_IDENTIFICADOR = 3");
    exec("insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_NBS) values (3, '115011000')");
    exec(
        "insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC, ALIQIMP) values ('22021000', 0, 13.45, 20)");
    exec("insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC, ALIQIMP) values ('115011000', 0, 5, 5)");

    // With false as the last argument each id gives a row, in the order passed: the product with a
    // rate, the product without an NCM, the service.
    const auto todos = backoffice::ConfereNCMIBPT(conexao(), {1, 2, 3}, false);
    ASSERT_EQ(todos.size(), 3u);
    EXPECT_EQ(todos[0].aliqEncont, "S");
    // The rate is returned as display text with a decimal comma, and the same function gives a
    // sentence in its place when no rate was found.
    EXPECT_EQ(backoffice::AliquotaNacionalConferenciaIBPT(todos[0]), "13,45");
    EXPECT_EQ(todos[0].exTipi, "01");
    EXPECT_EQ(backoffice::CodigoConferenciaIBPT(todos[1]), "Não Cadastrado");
    EXPECT_EQ(backoffice::AliquotaNacionalConferenciaIBPT(todos[1]), "Não encontrada na tabela do IBPT");
    // The NBS is held only under the NCM table: not found for a service.
    EXPECT_EQ(todos[2].tipo, 1);
    EXPECT_EQ(backoffice::TipoConferenciaIBPT(todos[2]), "Serviço");
    EXPECT_EQ(todos[2].aliqEncont, "N");

    // With true the rows that have a rate are left out: product 1 goes, while product 2, without a
    // code, and service 3, without a match, remain.
    const auto faltando = backoffice::ConfereNCMIBPT(conexao(), {1, 2, 3}, true);
    ASSERT_EQ(faltando.size(), 2u);
    EXPECT_EQ(faltando[0].codigo, 2);
    EXPECT_EQ(faltando[1].codigo, 3);
    exec("delete from TB_EST_SERVICO where ID_IDENTIFICADOR = 3");
}

} // namespace
} // namespace tavil::test
