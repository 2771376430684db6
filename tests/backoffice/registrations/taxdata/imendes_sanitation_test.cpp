#include <QDir>
#include <QFile>
#include <QSet>

#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "backoffice/registrations/taxdata/imendes_writers.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using backoffice::TSaneamentoIMendes;

// Passed as a function, not as a connection, so that the code under test can ask for connections
// when it needs them. The caller owns each one through the returned pointer.
std::unique_ptr<platform::db::Connection> ConexaoDeTeste()
{
    return TestDatabase::instance().connect();
}

class IMendesSaneamentoTest : public TaxDataTest
{
protected:
    // Searches all the messages shown so far, for tests where the position of the wanted one
    // doesn't matter.
    bool mensagemContem(const QString &trecho) const
    {
        for (const QString &t : hook->texts())
            if (t.contains(trecho))
                return true;
        return false;
    }
};

// Builds a complete answer for one product. The CEST and the CFOP carry dots on purpose: the tests
// expect them stored as digits only, 0300700 and 5405.
QJsonObject Resposta(const QString &cst, const QString &cstSai, const QString &nri = QString())
{
    QJsonObject r{{"ncm", "22021000"}, {"cest", "03.007.00"}, {"cst", cst},        {"csosn", "102"},
                  {"pMVAST", 0},       {"codBenef", ""},      {"simbPDV", "T"},    {"pICMSPDV", 18},
                  {"pICMS", 18},       {"pRedBCICMS", 0},     {"pRedBCICMSST", 0}, {"pFCP", 0},
                  {"cstSai", cstSai},  {"aliqPIS", 0},        {"aliqCOFINS", 0},   {"cfopVenda", "5.405"}};
    // The key is left out entirely when there is no value, so that an answer without it can be
    // told from one that has it.
    if (!nri.isEmpty())
        r.insert("nri", nri);
    return r;
}

TEST_F(IMendesSaneamentoTest, ThreeProductsSanitisedWithRatesCreatedAndUnusedCodesRemoved)
{
    emitente(true);
    parametro("IMENDES_MANTER_CST_PIS_COFINS", "S");
    parametro("IMENDES_REGIME_ESPECIAL", "N");
    taxa("018", "Trib. 18", "18", "100", "0");
    // Three codes show what the clean-up removes: C05 is automatic and unused and goes, C07 is
    // automatic but held by product 4 and stays, and COM is unused but not automatic and stays
    // too.
    taxa("C05", "Automatica sem uso", "5", "100", "0");
    taxa("C07", "Automatica em uso", "7", "50", "0");
    taxa("COM", "Comercial", "4", "100", "0");
    taxa("PAR", "Parametrizada", "12", "100", "0");
    produto(1, "Açúcar 1kg/un", "200", "7891000100103");
    produto(2, "Refrigerante lata", QString(), "2000123");
    produto(3, "Cerveja long neck", "000");
    produto(4, "Fora do serviço");
    // Product 4 is excluded from the query, so three products are sent out of four. It exists to
    // hold C07, which keeps that code in use and makes the next new code C08.
    exec("update TB_EST_PRODUTO set CONSULTAR_IMENDES = 'N' where ID_IDENTIFICADOR = 4");
    exec("update TB_ESTOQUE set ID_CTI = 'C07' where ID_ESTOQUE = 4");

    // The answer is chosen by "cod", which carries the product's identifier, so the outcome
    // doesn't depend on the order in which products are sent.
    standIn().setRespostaProduto([](const QJsonObject &p) {
        const QString cod = p.value("cod").toString();
        if (cod == "1")
            return Resposta("060", "06");
        if (cod == "2")
            return Resposta("060", "06", "918");
        return Resposta("000", "01");
    });

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Saneamento("Total");

    ASSERT_TRUE(r.concluido);
    // The error log must be absent after a run without errors, not just empty.
    EXPECT_FALSE(QFile::exists(m_pasta.path() + "/sLogErro.txt"));
    EXPECT_EQ(standIn().recusadas(), 0);
    const auto enviados = standIn().saneamentos();
    ASSERT_EQ(enviados.size(), 1u);
    const QJsonObject cab = enviados[0].value("cabecalho").toObject();
    EXPECT_EQ(cab.value("cnpj").toString(), "11222333000181");
    EXPECT_EQ(cab.value("uf").toString(), "SP");
    EXPECT_EQ(cab.value("crt").toString(), "3");
    EXPECT_EQ(cab.value("cnae").toString(), "4711302");
    EXPECT_EQ(cab.value("codFaixa").toString(), "2");
    // The parameter was set to N, which leaves the key out of the header.
    EXPECT_FALSE(cab.contains("regimeEspecial"));
    EXPECT_EQ(cab.value("amb").toString(), "2");
    EXPECT_EQ(cab.value("ver").toString(), "2.0");
    const QJsonArray produtos = enviados[0].value("produto").toArray();
    ASSERT_EQ(produtos.size(), 3);
    EXPECT_EQ(produtos[0].toObject().value("descricao").toString(), "Acar 1kgun");
    EXPECT_EQ(produtos[0].toObject().value("ean").toString(), "7891000100103");
    // In a batch the scale code is blanked but the product still goes, identified by its other
    // fields. The single-product query sends nothing for such a code.
    EXPECT_EQ(produtos[1].toObject().value("ean").toString(), "") << "scale code not sent";

    // The stored first digit is kept, so 200 with 060 becomes 260. Product 2 had no CST, so it
    // takes the answered 060 as it is.
    EXPECT_EQ(le("select CST || '|' || CST_CFE from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "260|060");
    EXPECT_EQ(le("select CST from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2"), "060");
    // Products 1 and 2 are both answered with 06. Only product 2 also gets the revenue code 918,
    // and only there does 06 remain; product 1 ends with 49, as does product 3, which was answered
    // with 01.
    EXPECT_EQ(le("select CST_PIS || '|' || CST_COFINS from TB_ESTOQUE where ID_ESTOQUE = 1"), "49|49");
    EXPECT_EQ(le("select CST_PIS || '|' || NAT_RECEITA from TB_ESTOQUE where ID_ESTOQUE = 2"), "06|918");
    EXPECT_EQ(le("select CST_PIS from TB_ESTOQUE where ID_ESTOQUE = 3"), "49");
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where STATUS_IMENDES = 'C'"), "3");
    EXPECT_EQ(le("select COD_CEST || '|' || COD_NCM from TB_EST_PRODUTO where ID_IDENTIFICADOR = 3"),
              "0300700|22021000");
    EXPECT_EQ(le("select CFOP || '|' || CFOP_NF from TB_ESTOQUE where ID_ESTOQUE = 3"), "5405|5405");

    // A Simples Nacional issuer's point-of-sale rate has no ICMS base: C08 follows C07. The contributor rate
    // of a CST 060 has no base either; that of a CST 000 is the full-base 18.
    EXPECT_EQ(le("select ID_CTI_CFE || '|' || ID_CTI from TB_ESTOQUE where ID_ESTOQUE = 1"), "C08|C08");
    EXPECT_EQ(le("select ID_CTI_CFE || '|' || ID_CTI from TB_ESTOQUE where ID_ESTOQUE = 3"), "C08|018");
    // All three products need the same rate and base, so the code created for the first is reused
    // and not created again for the others.
    EXPECT_EQ(le("select count(*) from TB_ESTOQUE where ID_CTI_CFE = 'C08'"), "3");
    EXPECT_EQ(le("select DESCRICAO from TB_TAXA_UF where ID_CTI = 'C08'"),
              "Trib. Alíq. 18% / BC ICMS Red. 0 / BC ICMS ST Red. 0 (CI)");
    EXPECT_EQ(le("select count(*) from TB_TAXA_UF where ID_CTI = 'C05'"), "0")
        << "unused automatic code removed";
    EXPECT_EQ(le("select count(*) from TB_TAXA_UF where ID_CTI in ('C07', 'COM')"), "2");

    QFile taxas(m_pasta.path() + "/Taxas_Não_Encontradas.txt");
    ASSERT_TRUE(taxas.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(taxas.readAll());
    EXPECT_TRUE(texto.contains("Cod. Taxa = C08-> Taxa = 18 Base ICMS = 0 Base ICMS ST = 0"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Por favor, verifique as taxas cadastradas"));
    // The run lists the files it wrote by full path, and the text has to match this path exactly.
    EXPECT_TRUE(r.arquivos.contains(taxas.fileName()));
    EXPECT_EQ(hook->texts().last(), "Saneamento dos produtos concluído com sucesso!");
}

TEST_F(IMendesSaneamentoTest, BatchesSendEveryProductOnceAndAFailedWriterIsReportedAfterAllEnded)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    produtos(1, 2500);
    // 2500 products in batches of 1000 give three requests, the last one with 500.
    parametro("IMENDES_QTD_LOTE", "1000");
    standIn().setRespostaProduto([](const QJsonObject &) { return Resposta("000", "01"); });
    exec("create exception E_TESTE_IMENDES 'gravacao recusada'");
    // The trigger refuses only the change of product 1500 to C. Marking it P before sending still
    // passes, so the failure falls on the writing of the answer.
    exec("create trigger TB_EST_PRODUTO_TESTE_IMENDES for TB_EST_PRODUTO before update as begin "
         "if (new.ID_IDENTIFICADOR = 1500 and new.STATUS_IMENDES = 'C') then exception E_TESTE_IMENDES; end");

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Saneamento("Total");

    // The trigger goes first, because Firebird won't drop an exception that a trigger still uses.
    // Both go before the checks, so that a failing ASSERT can't leave them in the database.
    exec("drop trigger TB_EST_PRODUTO_TESTE_IMENDES");
    exec("drop exception E_TESTE_IMENDES");

    const auto enviados = standIn().saneamentos();
    ASSERT_EQ(enviados.size(), 3u);
    EXPECT_EQ(r.requisicoes, 3);
    QSet<QString> codigos;
    int total = 0;
    for (const QJsonObject &req : enviados)
        for (const QJsonValue &v : req.value("produto").toArray()) {
            codigos.insert(v.toObject().value("cod").toString());
            ++total;
        }
    // The two counts work together: 2500 sent in all and 2500 different codes mean that no product
    // was left out and none was sent twice.
    EXPECT_EQ(total, 2500);
    EXPECT_EQ(codigos.size(), 2500);
    EXPECT_EQ(enviados[2].value("produto").toArray().size(), 500);

    // The refused row keeps the P it got before sending, so a later run over pending products can
    // pick it up.
    EXPECT_EQ(le("select STATUS_IMENDES from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1500"), "P");
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where STATUS_IMENDES = 'C'"), "2499");
    // All 2500 masters have the new rate, including that of product 1500: a refused goods row
    // doesn't hold back the write to its master.
    EXPECT_EQ(le("select count(*) from TB_ESTOQUE where ID_CTI = '018'"), "2500");
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(
        hook->texts().last().startsWith("Não foi possível realizar o saneamento de alguns produtos."));
    QFile log(m_pasta.path() + "/sLogErro.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains("Erro ao gravar alteração na tabela TB_EST_PRODUTO."));
    EXPECT_TRUE(texto.contains("gravacao recusada"));
    EXPECT_TRUE(texto.contains("ID_IDENTIFICADOR = 1500"));
}

TEST_F(IMendesSaneamentoTest, ChangedProductsAnswerWithAnInjectedCodeChangesNothing)
{
    produto(1, "Produto um", "000");
    produto(2, "Produto dois", "000");
    // The code is neither a bar code nor an identifier. Placed as text in a condition it would
    // match every row, so it must be refused and named in a message before any product is
    // selected.
    standIn().setRespostaServico("ALTERADOS", R"({"cabecalho": {"mensagem": "OK", "produtosRetornados": 1},
                                                  "produto": [{"codigo": "1 or 1=1"}]})");
    // The answer differs from the stored 000, so a product sanitised by mistake would show up in
    // the count below.
    standIn().setRespostaProduto([](const QJsonObject &) { return Resposta("060", "01"); });

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    run.Sincroniza("18/12/2026");

    EXPECT_TRUE(standIn().saneamentos().empty());
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where STATUS_IMENDES is not null or CST <> '000'"),
              "0");
    EXPECT_TRUE(mensagemContem("1 or 1=1"));
    EXPECT_TRUE(mensagemContem("recusada"));
}

TEST_F(IMendesSaneamentoTest, SynchronisationSanitisesTheChangedBarCodeAndIdentifier)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    produto(1, "Produto um", "000", "7891000100103");
    produto(2, "Produto dois", "000");
    produto(123, "Produto tres", "000");
    // One code is matched as a bar code and finds product 1, the other as an identifier and finds
    // product 123. Product 2 matches neither and must not be sent.
    standIn().setRespostaServico("ALTERADOS", R"({"cabecalho": {"mensagem": "OK", "produtosRetornados": 2},
                                                  "produto": [{"codigo": "7891000100103"}, {"codigo": "123"}]})");
    standIn().setRespostaProduto([](const QJsonObject &) { return Resposta("060", "01"); });

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Sincroniza("18/12/2026");

    ASSERT_EQ(standIn().saneamentos().size(), 1u);
    QStringList enviados;
    for (const QJsonValue &v : standIn().saneamentos()[0].value("produto").toArray())
        enviados << v.toObject().value("cod").toString();
    EXPECT_EQ(enviados, (QStringList{"1", "123"}));
    EXPECT_EQ(le("select list(ID_IDENTIFICADOR) from TB_EST_PRODUTO where STATUS_IMENDES = 'C'"), "1,123");
    // The date given to the call is stored in the parameter.
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'IMENDES_SINCRONIZAR'"), "18/12/2026");
    EXPECT_TRUE(mensagemContem("Sincronização dos produtos pendentes"));
    EXPECT_TRUE(r.concluido);
}

TEST_F(IMendesSaneamentoTest, ReturnedProductsAreListedRemovedAndUnmarked)
{
    produto(1, "Coisa", "000");
    exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'P' where ID_IDENTIFICADOR = 1");
    // The service's own id (77) and the store's code (1) differ on purpose. The removal has to
    // send the first, while the list file and the status change use the second.
    standIn().setRespostaServico("HISTORICOACESSO", R"({"resumo": {"produtosPendentes_Devolvidos": 1},
        "prodDevolvidos": [{"id": 77, "codigo": "1", "descricao": "Coisa", "dtinclusao": "2026-12-01T10:00:00",
                            "dtdevolucao": "2026-12-02", "motivodevolucao": "D01"}]})");
    standIn().setRespostaServico("REMOVEDEVOLVIDOS", R"({"sucesso": true})");

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Historico();

    EXPECT_TRUE(r.concluido);
    // The mark is cleared to null, which coalesce turns into "-"; an empty text would not give
    // that result.
    EXPECT_EQ(le("select coalesce(STATUS_IMENDES, '-') from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "-");
    QFile lista(m_pasta.path() + "/ProdutosDevolvidos.txt");
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(lista.readAll()).contains("1 - Coisa"));
    QByteArray remocao;
    for (const auto &req : standIn().servidor().requests())
        if (req.body.contains("REMOVEDEVOLVIDOS"))
            remocao = req.body;
    // The "dados" field is itself a JSON document held in a string, so it needs a second parse
    // before the id can be read.
    const QString dados = QJsonDocument::fromJson(remocao).object().value("dados").toString();
    EXPECT_EQ(QJsonDocument::fromJson(dados.toUtf8())
                  .object()
                  .value("produtos")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("id")
                  .toInt(),
              77);
}

TEST_F(IMendesSaneamentoTest, AServiceRefusalStopsTheRunWithItsMessage)
{
    produto(1, "Produto um", "000");
    standIn().setStatusSaneamento(502);

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Saneamento("Total");

    EXPECT_FALSE(r.concluido);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith("Ocorreu erro na conexão com o servidor, tenta novamente.\r\r"))
        << hook->texts()[0].toStdString();
    // Products are marked pending before the request goes out, so after a refusal they stay P and
    // are not lost from the pending selection.
    EXPECT_EQ(le("select STATUS_IMENDES from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "P");
}

TEST_F(IMendesSaneamentoTest, WrongCredentialsAreRefusedByTheService)
{
    produto(1, "Produto um", "000");
    backoffice::TConfigIMendes config = backoffice::ConfigIMendes();
    // This changes a local copy; it takes effect only when it is set on the next line.
    config.senha = "errada";
    backoffice::setConfigIMendes(config);

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    const auto r = run.Saneamento("Total");

    EXPECT_FALSE(r.concluido);
    // A count of one shows that the refused login is not tried again.
    EXPECT_EQ(standIn().recusadas(), 1);
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts()[0].startsWith("Erro ao consultar tributação do(s) produto(s).\r\r"));
}

TEST_F(IMendesSaneamentoTest, SelectionFilters)
{
    EXPECT_EQ(backoffice::FiltroSelecaoIMendes("Total"), "");
    // The text starts with " and", so it can be added to an existing where clause. It is compared
    // exactly, spaces included.
    EXPECT_EQ(backoffice::FiltroSelecaoIMendes("Pendentes"), " and ( (tep.status_imendes = 'P') )");
    // Choices are separated by a bar. The empty part before a leading bar adds no condition.
    EXPECT_EQ(backoffice::FiltroSelecaoIMendes("|Alterados pelo Usuário"),
              " and ( (tep.status_imendes = 'A') )");
    // Several choices are joined with "or" inside one pair of brackets, so they can't loosen the
    // conditions before them. A null status counts as not consulted.
    EXPECT_EQ(backoffice::FiltroSelecaoIMendes("Pendentes|Não Consultados"),
              " and ( (tep.status_imendes = 'P')  or (coalesce(tep.status_imendes, 'N') = 'N') )");
}

TEST_F(IMendesSaneamentoTest, PendingSelectionSendsOnlyPendingProducts)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    produto(1, "Produto um", "000");
    produto(2, "Produto dois", "000");
    produto(3, "Produto tres", "000");
    exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'P' where ID_IDENTIFICADOR in (1, 3)");
    exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'C' where ID_IDENTIFICADOR = 2");
    standIn().setRespostaProduto([](const QJsonObject &) { return Resposta("000", "01"); });

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    run.Saneamento("Pendentes");

    ASSERT_EQ(standIn().saneamentos().size(), 1u);
    EXPECT_EQ(standIn().saneamentos()[0].value("produto").toArray().size(), 2);
}

TEST_F(IMendesSaneamentoTest, ElementsOfOneMasterWriteItOnceAndAServiceCodeReachesEveryHolder)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    // Products 1 and 2 share master 10, and products 1 and 3 share the service code 4711. Product
    // 3 isn't sent itself, so any change to it has to come through the code.
    produto(1, "Grade A", "000", QString(), "4711", 10);
    produto(2, "Grade B", "000", QString(), QString(), 10);
    produto(3, "Outro com o codigo", "000", QString(), "4711", 30);
    exec("update TB_EST_PRODUTO set CONSULTAR_IMENDES = 'N' where ID_IDENTIFICADOR = 3");
    standIn().setRespostaProduto([](const QJsonObject &p) {
        QJsonObject r = Resposta("060", "01");
        // Only product 1 is answered with 5102. The CFOP found in a master therefore shows which
        // answer wrote it.
        if (p.value("cod").toString() == "1")
            r.insert("cfopVenda", "5102");
        return r;
    });

    TSaneamentoIMendes run(conexao(), ConexaoDeTeste);
    run.Saneamento("Total");

    const QJsonArray enviados = standIn().saneamentos().at(0).value("produto").toArray();
    // The batch sends the service code as a JSON number, since toInt() would give 0 for a string.
    // A product without a code has no such key.
    EXPECT_EQ(enviados[0].toObject().value("codIMendes").toInt(), 4711);
    EXPECT_FALSE(enviados[1].toObject().contains("codIMendes"));
    // The second element of master 10 does not write it again: the first one's CFOP stays.
    EXPECT_EQ(le("select CFOP from TB_ESTOQUE where ID_ESTOQUE = 10"), "5102");
    // Identifier 3 holds the service code 4711: its goods row and its master follow.
    EXPECT_EQ(le("select CST || STATUS_IMENDES from TB_EST_PRODUTO where ID_IDENTIFICADOR = 3"), "060C");
    EXPECT_EQ(le("select CFOP from TB_ESTOQUE where ID_ESTOQUE = 30"), "5102");
}

TEST_F(IMendesSaneamentoTest, WritesWaitForTheirAnswerAndGoInOnePreparedBatch)
{
    produtos(1, 4);
    backoffice::TGravadoresIMendes gravadores(ConexaoDeTeste, 2);
    // Each turn builds a new write, because the finished one is moved into the writers. The three
    // share the same SQL text and differ only in their bound values, which lets one prepared
    // statement serve them.
    for (int id = 1; id <= 3; ++id) {
        backoffice::TGravacaoIMendes g;
        g.idEstoque = id;
        g.idIdentificador = id;
        g.produto.sql = "update TB_EST_PRODUTO set COD_NCM = :COD_NCM where ID_IDENTIFICADOR = :ID";
        g.produto.define("COD_NCM", backoffice::TValorSql::deTexto("2202100" + QString::number(id)));
        g.produto.define("ID", backoffice::TValorSql::deInteiro(id));
        gravadores.adiciona(std::move(g));
    }
    // Held until the answer is released: nothing written yet.
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where COD_NCM is not null"), "0");
    // Releases the held writes and waits for them to finish, so the database and the error list
    // are read only after this call.
    gravadores.aguarda();
    // The inner select sorts by identifier before the values are joined; product 4 has no write
    // queued and so doesn't appear.
    EXPECT_EQ(le("select list(COD_NCM, ' ') from (select COD_NCM from TB_EST_PRODUTO where COD_NCM is not "
                 "null order by ID_IDENTIFICADOR)"),
              "22021001 22021002 22021003");
    EXPECT_TRUE(gravadores.errosProduto().isEmpty());
    // Ids 1 to 3 lie in one run of consecutive masters: one writer took them all.
    EXPECT_EQ(gravadores.gravadoresIniciados(), 1);

    // Embedded engine: two writers; a Firebird server: eight.
    platform::db::Connection local(platform::db::ConnectionParams{"/dados/tavil.fdb"});
    // The host name before the path is what makes this a server connection; the one above has a
    // bare path.
    platform::db::Connection servidor(platform::db::ConnectionParams{"loja:/dados/tavil.fdb"});
    EXPECT_EQ(backoffice::GravadoresIMendes(local), 2);
    EXPECT_EQ(backoffice::GravadoresIMendes(servidor), 8);
}

} // namespace
} // namespace tavil::test
