/*
 * Checks the exchange voucher from its parameters to the printed text. A sale's items are mapped
 * into the voucher's own row set (CDSItens), rows are marked there, and the marks then go back to
 * the open sale, to the stored items of a recorded sale, or into the choice of what is printed.
 * The column names must be set before the mapping, and the mapping must come before any marking.
 * The first fixture needs only the test database; the second adds a CUPS test server, a station
 * ini file and an output sink that records jobs and previews instead of sending them to paper.
 */
#include "closing_fixture.h"

#include <QTemporaryDir>

#include <cups/cups.h>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "pos/sale/closing/exchange_voucher.h"
#include "standins/cups_server.h"

using namespace fechamento_teste;
using rotinas_teste::valor;

namespace {

// The same name is registered on the test server and written to the ini as the printer, so a
// recorded job proves that the ini entry chose the queue.
const QString kFila = QStringLiteral("TAVIL_TROCA");

void parametro(const QString &chave, const QString &v)
{
    // A true result from GravaParametro counts as a failure here. ASSERT leaves only this helper,
    // so after a failed write the calling test still runs on.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), chave, v, {}, 0, true));
}

// A recorded sale of the 1st of December with its items (three of product 501, one of 502).
void vendaGravada(int idVenda, const QString &status = QStringLiteral("F"))
{
    // The number is 1000 plus the id, so sale 7 is document 1007 on the voucher. IMP_COMP_TROCA of
    // the sale itself is not set, which lets the printing tests see whether printing wrote it.
    executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                           "DT_EMISSAO, ID_VENDEDOR) values (:I, :N, '1', '65', :S, '2026-12-01', 30)"),
            {idVenda, 1000 + idVenda, status});
    const int ids[] = {501, 501, 502, 501};
    // Item ids are ten times the sale id plus the index: sale 1 gets 10 to 13 and sale 2 gets 20
    // to 23, so several sales can be recorded in one test without clashing.
    for (int i = 0; i < 4; ++i)
        executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, "
                               "IMP_COMP_TROCA) values (:ID, :V, :P, :N, 'S')"),
                {idVenda * 10 + i, idVenda, ids[i], i + 1});
}

// The sale's items as the sale's recording holds them.
void itensDaVenda(tavil::pos::TGravacaoVenda &g)
{
    // Same products in the same order as in vendaGravada, so that item number n means the same
    // product in the open sale and in the database. Keep the two lists in step.
    const int ids[] = {501, 501, 502, 501};
    for (int i = 0; i < 4; ++i) {
        tavil::pos::TItemVendaPdv p;
        p.numero = i + 1;
        p.idIdentificador = ids[i];
        p.aberto.descricao = ids[i] == 501 ? QStringLiteral("CAMISETA") : QStringLiteral("BERMUDA");
        g.Aberta.itens.Acrescenta(p);
    }
}

// Names the columns the row set gets when it is built from an open sale. Call it before
// Mapear_ItensDoc; the tests then read the rows by these names.
void usaCamposDaGravacao(TComprovanteTroca &c)
{
    c.sCampoID = QStringLiteral("ID_IDENTIF");
    c.sCampoDescricao = QStringLiteral("PRODUTO");
    c.sCampoChecado = QStringLiteral("IMP_COMP_TROCA");
    c.sCampoNumItem = QStringLiteral("Num_Item");
}

class ComprovanteTroca : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hook = tavil::test::RecordingMessageHook::install();
        // TB_PARAMETRO is emptied too, because several tests count on the defaults: 15 days, one
        // voucher per document, no grouping.
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"), QStringLiteral("TB_PARAMETRO")});
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(ComprovanteTroca, ParametersAndTheirDescriptions)
{
    TComprovanteTroca padrao(conexao());
    EXPECT_FALSE(padrao.bComp_Troca());
    EXPECT_EQ(padrao.iDias_Troca(), 15);
    EXPECT_EQ(padrao.iTipoComp_Troca(), 0);
    parametro(TComprovanteTroca::PARAM_Imp_ValeTroca(), QStringLiteral("S"));
    // Not a number: the period must fall back to 15 days, not become 0.
    parametro(TComprovanteTroca::PARAM_Dias_ValeTroca(), QStringLiteral("x"));
    parametro(TComprovanteTroca::PARAM_TipoImp_ValeTroca(), QStringLiteral("1"));
    parametro(TComprovanteTroca::PARAM_Itens_ValeTroca(), QStringLiteral("S"));
    parametro(TComprovanteTroca::PARAM_Agrupar_ValeTroca(), QStringLiteral("S"));
    // Built after the writes, so the expectations hold whether the parameters are read on
    // construction or on each call.
    TComprovanteTroca c(conexao());
    EXPECT_TRUE(c.bComp_Troca());
    EXPECT_EQ(c.iDias_Troca(), 15);
    EXPECT_EQ(c.iTipoComp_Troca(), 1);
    EXPECT_TRUE(c.bSolicitar_Itens());
    EXPECT_TRUE(c.bAgrupar_Itens());
    EXPECT_EQ(TComprovanteTroca::Descr_PARAM_TipoImp_ValeTroca(),
              QStringLiteral("Tipo da impressão: 0 - por documento; 1 - por item"));
    EXPECT_EQ(TComprovanteTroca::Msg_DocCancelado(),
              QStringLiteral("O Comprovante de Troca não pode ser impresso para documento cancelado."));
}

TEST_F(ComprovanteTroca, TheExchangePeriodEndsAfterItsLastDay)
{
    TComprovanteTroca c(conexao());
    const QDate venda(2026, 12, 1);
    // 1 December plus 15 days is the 16th, and that whole day still counts: 23:59 is accepted, one
    // minute past the following midnight is not.
    c.agora = [] { return QDateTime(QDate(2026, 12, 16), QTime(23, 59)); };
    EXPECT_FALSE(c.Passou_DataTroca(venda));
    // A sale still within the period must not raise a message; the refusal further down must.
    EXPECT_TRUE(hook->texts().isEmpty());
    c.agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(0, 1)); };
    EXPECT_TRUE(c.Passou_DataTroca(venda));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O Comprovante não pode ser impresso.\r\nA data atual é maior que "
                                                   "a permitida para troca.\r\n"));
}

TEST_F(ComprovanteTroca, GroupedItemsAreOneRowAndMarkEveryItem)
{
    parametro(TComprovanteTroca::PARAM_Agrupar_ValeTroca(), QStringLiteral("S"));
    Fechamento f(C(10));
    itensDaVenda(*f.gravacao);
    TComprovanteTroca c(conexao());
    usaCamposDaGravacao(c);
    // The null goes to the overload that takes a data set pointer. It must throw rather than leave
    // an empty list that looks like a sale without items.
    EXPECT_THROW(c.Mapear_ItensDoc(nullptr), std::runtime_error);
    c.Mapear_ItensDoc(f.gravacao->Aberta.itens);
    // Four items, two products: 501 (items 1, 2 and 4) and 502 (item 3) give one row each.
    ASSERT_EQ(c.CDSItens.recordCount(), 2);
    EXPECT_FALSE(c.TemItem_Marcado());
    EXPECT_EQ(c.todosMarcados, 0);
    // AlternaMarca works on the current row, so the cursor is placed on the 501 row first.
    c.CDSItens.first();
    EXPECT_EQ(c.CDSItens.fieldByName(QStringLiteral("PRODUTO")).asString(), QStringLiteral("CAMISETA"));
    c.AlternaMarca();
    EXPECT_TRUE(c.TemItem_Marcado());
    // The one marked row spreads to all the items it groups: 1, 2 and 4 become S, while item 3,
    // whose row is unmarked, stays N.
    c.Atualizar_ItensVenda(f.gravacao->Aberta.itens, false);
    QStringList marcas;
    for (const tavil::pos::TItemVendaPdv &i : f.gravacao->Aberta.itens.linhas)
        marcas << (i.comprovanteTroca ? QStringLiteral("S") : QStringLiteral("N"));
    EXPECT_EQ(marcas, (QStringList{"S", "S", "N", "S"}));
    // With true the row marks no longer decide: item 3 is marked although its row is not.
    c.Atualizar_ItensVenda(f.gravacao->Aberta.itens, true);
    EXPECT_TRUE(f.gravacao->Aberta.itens.linhas.at(2).comprovanteTroca);
}

TEST_F(ComprovanteTroca, UnmarkingOnAReprintWritesThatItemOfThatSaleOnly)
{
    vendaGravada(1);
    // A second sale with the same products and item numbers. An update that matched on those
    // alone, without the sale id, would change it as well.
    vendaGravada(2);
    TComprovanteTroca c(conexao());
    // The issued-sales window's item list: the stored marks.
    ClientDataSet itens;
    itens.addField(QStringLiteral("ID_IDENTIFICADOR"), tavil::platform::ftInteger);
    itens.addField(QStringLiteral("PRODUTO"), tavil::platform::ftString, 40);
    itens.addField(QStringLiteral("IMP_COMP_TROCA"), tavil::platform::ftString, 1);
    itens.addField(QStringLiteral("NUM_ITEM"), tavil::platform::ftInteger);
    itens.createDataSet();
    for (int i = 1; i <= 4; ++i) {
        itens.append();
        // Product ids and marks repeat what vendaGravada stored for these item numbers, so right
        // after the mapping there is no difference to write.
        itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(i == 3 ? 502 : 501);
        itens.fieldByName(QStringLiteral("PRODUTO")).setAsString(QStringLiteral("P"));
        itens.fieldByName(QStringLiteral("IMP_COMP_TROCA")).setAsString(QStringLiteral("S"));
        itens.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(i);
        itens.post();
    }
    c.sCampoChecado = QStringLiteral("IMP_COMP_TROCA");
    c.Mapear_ItensDoc(&itens);
    EXPECT_EQ(c.todosMarcados, 1);
    // Returns whether anything was written; nothing has been toggled yet, so false.
    EXPECT_FALSE(c.Atualizar_BaseItensDoc(1));
    // Record 2 is item 2, one of three items of product 501. Grouping is off, so items 1 and 4
    // must keep their S although they share the product.
    c.CDSItens.setRecNo(2);
    c.AlternaMarca();
    EXPECT_TRUE(c.Atualizar_BaseItensDoc(1));
    // The inner select sorts by item number so that the joined letters can be read by position:
    // the N in second place is item 2.
    EXPECT_EQ(valor(QStringLiteral("select list(IMP_COMP_TROCA, '') from (select IMP_COMP_TROCA from TB_NFV_ITEM "
                                   "where ID_NFVENDA = 1 order by NUM_ITEM)")),
              QStringLiteral("SNSS"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = 2 and IMP_COMP_TROCA = 'S'")),
              QStringLiteral("4"));
    // Written once: the same marks again write nothing.
    EXPECT_FALSE(c.Atualizar_BaseItensDoc(1));
}

class ImpressaoTroca : public ComprovanteTroca
{
protected:
    static void SetUpTestSuite()
    {
        tavil::testes::danfe::GaranteAplicacao();
        // Returning here leaves s_ok false, but SetUp tests for the installation first, so the
        // tests are skipped and not failed. If the programs are present and the server or queue
        // fails, they do fail, with the server's error.
        if (!tavil::test::CupsTestServer::isInstalled())
            return;
        s_cups = std::make_unique<tavil::test::CupsTestServer>();
        s_ok = s_cups->start() && s_cups->addRawQueue(kFila);
    }
    static void TearDownTestSuite() { s_cups.reset(); }
    void SetUp() override
    {
        if (!tavil::test::CupsTestServer::isInstalled())
            GTEST_SKIP() << "cupsd or lpadmin is not installed: the voucher tests need a printer queue";
        ASSERT_TRUE(s_ok) << s_cups->error().toStdString();
        // Points the CUPS client library at the test server, so that the queue is looked up there
        // and not among the machine's own printers.
        cupsSetServer(s_cups->address().toUtf8().constData());
        ComprovanteTroca::SetUp();
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EMITENTE")});
        estacao_teste::empresaTeste(QStringLiteral("SC"), QStringLiteral("11222333000181"));
        // Update or insert, because this table is not emptied between tests and a plain insert
        // would meet the row of the test before. Employee 30 is the seller vendaGravada records.
        executa(QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values "
                               "(30, 'VENDEDORA', 'A') matching (ID_FUNCIONARIO)"));
        // The path must be set before the first call of estacao, which writes to it.
        ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        estacao(QStringLiteral("IMPRESSORA"), kFila);
        // The two callbacks keep printing and previewing apart: a job adds its queue to filas, a
        // preview its title to vistos. They capture this fixture, so TearDown has to replace them
        // before it is destroyed.
        tavil::fiscal::TSaidaDANFE saida;
        saida.imprimir = [this](const tavil::platform::report::PreparedReport &, const QString &fila, int) {
            filas << fila;
        };
        saida.visualizar = [this](const tavil::platform::report::PreparedReport &, const QString &titulo) {
            vistos << titulo;
        };
        tavil::fiscal::DefineSaidaDANFE(saida);
    }
    void TearDown() override { tavil::fiscal::DefineSaidaDANFE({}); }
    void estacao(const QString &chave, const QString &v)
    {
        tavil::platform::IniFile f(ini);
        ASSERT_TRUE(f.WriteString(QStringLiteral("NFCE"), chave, v));
    }
    std::unique_ptr<TComprovanteTroca> comprovante()
    {
        auto c = std::make_unique<TComprovanteTroca>(conexao());
        c->arquivoIni = ini;
        // The clock is fixed four days after the sale of vendaGravada, inside the 15 days, so the
        // result does not depend on the day the tests run.
        c->agora = [] { return QDateTime(QDate(2026, 12, 5), QTime(10, 30)); };
        return c;
    }
    QString pdf(const TComprovanteTroca &c, int i, const QString &nome)
    {
        const QString arquivo = pasta.filePath(nome);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. An index beyond the last printing makes at() throw.
        EXPECT_TRUE(tavil::platform::report::exportPdf(c.ultimosComprovantes.at(std::size_t(i))->prepared(), arquivo));
        return tavil::testes::danfe::Compacta(tavil::testes::danfe::TextoPdf(arquivo));
    }
    QTemporaryDir pasta;
    QString ini;
    QStringList filas, vistos;
    static inline std::unique_ptr<tavil::test::CupsTestServer> s_cups;
    static inline bool s_ok = false;
};

TEST_F(ImpressaoTroca, OneVoucherPerMarkedItemOnEitherRoll)
{
    parametro(TComprovanteTroca::PARAM_Itens_ValeTroca(), QStringLiteral("S"));
    parametro(TComprovanteTroca::PARAM_TipoImp_ValeTroca(), QStringLiteral("1"));
    vendaGravada(7);
    Fechamento f(C(10));
    itensDaVenda(*f.gravacao);
    auto c = comprovante();
    usaCamposDaGravacao(*c);
    c->Mapear_ItensDoc(f.gravacao->Aberta.itens);
    // Without grouping a row is an item: row 1 is the 501 CAMISETA, row 3 the 502 BERMUDA.
    for (int linha : {1, 3}) {
        c->CDSItens.setRecNo(linha);
        c->AlternaMarca();
    }
    estacao(QStringLiteral("MINIIMPRESSORA58MM"), QStringLiteral("N"));
    c->Imprime_comprovante_Troca(7);
    EXPECT_EQ(filas, QStringList(2, kFila));
    ASSERT_EQ(c->ultimosComprovantes.size(), 2u);
    const QString oitenta = pdf(*c, 0, QStringLiteral("troca80.pdf"));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("COMPROVANTE DE TROCA"))) << oitenta.toStdString();
    // 01/12 plus the default 15 days.
    EXPECT_TRUE(oitenta.contains(QStringLiteral("Troca até o dia 16/12/2026")));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("** NÃO É DOCUMENTO FISCAL **")));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("000501 CAMISETA")));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("Número documento: 1007")));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("Vendedor: VENDEDORA")));
    EXPECT_TRUE(oitenta.contains(QStringLiteral("LOJA MODELO LTDA")));
    // One voucher per item: the other marked product belongs on the second voucher alone.
    EXPECT_FALSE(oitenta.contains(QStringLiteral("BERMUDA")));
    EXPECT_TRUE(pdf(*c, 1, QStringLiteral("troca80b.pdf")).contains(QStringLiteral("000502 BERMUDA")));
    EXPECT_EQ(valor(QStringLiteral("select IMP_COMP_TROCA from TB_NFVENDA where ID_NFVENDA = 7")), QStringLiteral("S"));

    estacao(QStringLiteral("MINIIMPRESSORA58MM"), QStringLiteral("S"));
    c->Imprime_comprovante_Troca(7);
    // Still two after a second printing: the list holds the vouchers of the latest call and does
    // not grow.
    ASSERT_EQ(c->ultimosComprovantes.size(), 2u);
    const auto &pagina = c->ultimosComprovantes[0]->prepared();
    // The narrow roll uses a page of its own in the report, chosen by the ini entry just changed,
    // with the same voucher object.
    EXPECT_EQ(pagina.pages.front().pageName, QStringLiteral("Page2"));
    const QString cinquenta = pdf(*c, 0, QStringLiteral("troca58.pdf"));
    EXPECT_TRUE(cinquenta.contains(QStringLiteral("Troca até o dia 16/12/2026")));
    EXPECT_TRUE(cinquenta.contains(QStringLiteral("** NÃO É DOCUMENTO FISCAL **")));
}

TEST_F(ImpressaoTroca, ByDocumentOneVoucherAndTheDiagnosticPreview)
{
    vendaGravada(8);
    Fechamento f(C(10));
    itensDaVenda(*f.gravacao);
    auto c = comprovante();
    usaCamposDaGravacao(*c);
    c->Mapear_ItensDoc(f.gravacao->Aberta.itens);
    // Diagnostic mode sends the voucher to the preview, so no job may reach the queue.
    estacao(QStringLiteral("DIAGNOSTICO"), QStringLiteral("S"));
    c->Imprime_comprovante_Troca(8);
    EXPECT_TRUE(filas.isEmpty());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Comprovante de Troca")});
    ASSERT_EQ(c->ultimosComprovantes.size(), 1u);
    const QString texto = pdf(*c, 0, QStringLiteral("troca_doc.pdf"));
    // No row was marked, yet all four items appear, because the parameter that asks for a
    // selection is not set. Without grouping, product 501 is listed three times.
    EXPECT_EQ(texto.count(QStringLiteral("CAMISETA")), 3);
    EXPECT_EQ(texto.count(QStringLiteral("BERMUDA")), 1);
}

TEST_F(ImpressaoTroca, NothingIsPrintedOutOfThePeriodOrWithoutItems)
{
    parametro(TComprovanteTroca::PARAM_Itens_ValeTroca(), QStringLiteral("S"));
    vendaGravada(9);
    Fechamento f(C(10));
    itensDaVenda(*f.gravacao);
    auto c = comprovante();
    usaCamposDaGravacao(*c);
    c->Mapear_ItensDoc(f.gravacao->Aberta.itens);
    c->Imprime_comprovante_Troca(9);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum item selecionado para imprimir o Comprovante de Troca."));
    // Removes whatever filter the refused printing left on the rows, so that first() reaches an
    // unmarked row.
    c->CDSItens.setFiltered(false);
    c->CDSItens.first();
    c->AlternaMarca();
    // One row is now marked, so the refusal that follows can only come from the date, one day past
    // the period.
    c->agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(8, 0)); };
    c->Imprime_comprovante_Troca(9);
    EXPECT_TRUE(filas.isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("O Comprovante não pode ser impresso.")));
    // Neither refusal may mark the sale as having had its voucher printed.
    EXPECT_TRUE(valor(QStringLiteral("select IMP_COMP_TROCA from TB_NFVENDA where ID_NFVENDA = 9")).isEmpty());
}

} // namespace
