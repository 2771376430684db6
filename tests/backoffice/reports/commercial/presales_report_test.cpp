/*
 * Covers the pre-sales report: its lists, groups, item rows, totals, the service-charge rule and
 * the printed pages. CarregaPreVendas fills different data sets of one TDadosPreVendas depending
 * on the options, and ConfiguraRelPreVendas later receives the same options together with that
 * data, so the two must match. The tests share one fixture month; the one that adds rows removes
 * them again. Layouts are checked by extracted PDF text, by the dump of the prepared report or
 * against golden files.
 */
#include "backoffice/reports/commercial/presales_report.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "commercial_fixtures.h"
#include "commercial_test_support.h"
#include "platform/report/prepared_report.h"
#include "pdf_ferramentas.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Only the month is set. With the other defaults the loads below return open and closed pre-sales
// alike and don't restrict the attendant.
TOpcoesPreVendas marco()
{
    TOpcoesPreVendas o;
    o.inicial = rel::kInicioMes;
    o.final = rel::kFimMes;
    return o;
}

// A data set that wasn't filled may be a null pointer; it gives an empty string, as one without
// rows does, so the comparison fails with a readable message instead of a crash.
QString coluna(const std::shared_ptr<platform::report::TableReportData> &d, const char *nome)
{
    QStringList r;
    for (int i = 0; d && i < d->rowCount(); ++i)
        r << rel::valor(*d, i, nome);
    return r.join(QLatin1Char(','));
}

// The month is loaded once for the suite, so ids such as 60 to 65 mean the same pre-sales in the
// tests below.
class RelPreVendas : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { rel::CarregaPreVendasMes(); }
};

// Each case checks ids and running numbers together, since a wrong group order could still return
// the right set of pre-sales. By day, "60,65,61,63" with "1,2,1,1" means three days: 60 and 65
// share the first, 61 and 63 have one each.
TEST_F(RelPreVendas, ListasPorSituacaoEGruposNaOrdemDaChave)
{
    struct Caso
    {
        const char *nome;
        SituacaoPreVendas situacao;
        bool porDia, porAtendente, porEntregador, adiantamentos;
        const char *atendente, *ids, *numeros;
    };
    const Caso casos[] = {
        // a total of 0 and a pre-sale without a seller are never listed
        {"todas", SituacaoPreVendas::Todas, false, false, false, false, "Todos", "60,61,63,65", "1,2,3,4"},
        {"abertas", SituacaoPreVendas::Abertas, false, false, false, false, "Todos", "60,63,65", "1,2,3"},
        {"fechadas", SituacaoPreVendas::Fechadas, false, false, false, false, "Todos", "61", "1"},
        // the groups' keys first, then the pre-sale; the running number restarts with each group
        {"por dia", SituacaoPreVendas::Todas, true, false, false, false, "Todos", "60,65,61,63", "1,2,1,1"},
        {"por atendente", SituacaoPreVendas::Todas, false, true, false, false, "Todos", "60,65,61,63",
         "1,2,1,2"},
        {"uma atendente", SituacaoPreVendas::Todas, false, true, false, false, "BRUNO ATENDENTE", "61,63",
         "1,2"},
        {"por entregador", SituacaoPreVendas::Todas, false, false, true, false, "Todos", "60,63,65,61",
         "1,2,3,1"},
        {"um entregador", SituacaoPreVendas::Todas, false, false, true, false, "DIANA ENTREGA", "61", "1"},
        // one row per advance payment; a pre-sale without any is left out
        {"adiantamentos", SituacaoPreVendas::Abertas, false, false, false, true, "Todos", "63,63", "1,2"},
    };
    for (const Caso &c : casos) {
        TOpcoesPreVendas o = marco();
        o.situacao = c.situacao;
        o.porDia = c.porDia;
        o.porAtendente = c.porAtendente;
        o.porEntregador = c.porEntregador;
        o.adiantamentos = c.adiantamentos;
        // One field carries the chosen name for both groupings: with porEntregador set it holds a
        // deliverer, as in the DIANA ENTREGA case.
        o.atendente = QString::fromUtf8(c.atendente);
        const TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
        EXPECT_EQ(coluna(d.preVendas, "ID_PREVENDA"), QLatin1String(c.ids)) << c.nome;
        EXPECT_EQ(coluna(d.preVendas, "NUM"), QLatin1String(c.numeros)) << c.nome;
        // The main row count is compared with the number of listed ids, so "63,63" counts as 2.
        // Splitting an empty string would still give one element, which is why this check needs
        // cases that list at least one row.
        EXPECT_EQ(d.linhasPrincipais(), coluna(d.preVendas, "ID_PREVENDA").split(QLatin1Char(',')).size())
            << c.nome;
    }
    TOpcoesPreVendas o = marco();
    o.adiantamentos = true;
    o.situacao = SituacaoPreVendas::Abertas;
    const TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    // Has to be an assertion that stops the test, because rows 0 and 1 are read right after it.
    ASSERT_EQ(d.preVendas->rowCount(), 2);
    EXPECT_DOUBLE_EQ(rel::numero(d.preVendas->value(0, rel::campo(*d.preVendas, "VLR_FORMAPGTO"))), 20.0);
    EXPECT_DOUBLE_EQ(rel::numero(d.preVendas->value(1, rel::campo(*d.preVendas, "VLR_FORMAPGTO"))), 10.0);
    EXPECT_EQ(coluna(d.preVendas, "DESCRICAO_FORMAPGTO"), QStringLiteral("DINHEIRO NFCE,DINHEIRO NFCE"));
    // the attendant's columns: service-charge share and the list's description
    o = marco();
    o.porAtendente = true;
    const TDadosPreVendas a = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(a.preVendas, "PERC_TAXA"), QStringLiteral("10,10,10,10"));
    // Pre-sale 60 has a description of its own; the others show their number in its place, in the
    // order of the attendant groups.
    EXPECT_EQ(coluna(a.preVendas, "DESCRICAOPV"), QStringLiteral("MESA 1,65,61,63"));
    // with the attendant's items: the chosen attendant's pre-sales' lines with each line's seller
    o.atendItemPorItem = true;
    o.atendente = QStringLiteral("BRUNO ATENDENTE");
    const TDadosPreVendas ai = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(ai.itens, "ID_PREVENDA"), QStringLiteral("61,63"));
    // The trailing comma is an empty second value: the line of pre-sale 63 has no seller, although
    // the pre-sale itself belongs to BRUNO ATENDENTE in the list checked below.
    EXPECT_EQ(coluna(ai.itens, "VENDEDOR"), QStringLiteral("BRUNO ATENDENTE,"));
    EXPECT_EQ(coluna(a.preVendas, "VENDEDOR"),
              QStringLiteral("ANA VENDEDORA,ANA VENDEDORA,BRUNO ATENDENTE,BRUNO ATENDENTE"));
}

TEST_F(RelPreVendas, ItensCanceladosAgrupadosEPorDia)
{
    TOpcoesPreVendas o = marco();
    o.itemPorItem = true;
    TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    // the items of a pre-sale of total 0 appear; the cancelled line does not
    EXPECT_EQ(coluna(d.itens, "ID_PREVENDA"), QStringLiteral("60,61,62,63,65"));
    // (total - surcharge + discount) / quantity; a quantity of 0 gives 0
    EXPECT_EQ(coluna(d.itens, "PRECO_UNIT"), QStringLiteral("50,30,0,0,20"));
    // Switching the item list off and the cancelled option on leaves only the cancelled line, the
    // BONE of pre-sale 60.
    o.itemPorItem = false;
    o.itemCancelado = true;
    d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(d.itens, "ID_PREVENDA"), QStringLiteral("60"));
    EXPECT_EQ(coluna(d.itens, "DESCRICAO"), QStringLiteral("BONE"));
    o = marco();
    o.porDia = o.agruparItem = true;
    d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(d.itens, "ID_PREVENDA"), QStringLiteral("60,62,65,61,63"));
    // The numbering follows the day: 60, 62 and 65 count 1 to 3 on the first one, then 61 and 63
    // each start again at 1.
    EXPECT_EQ(coluna(d.itens, "NUM"), QStringLiteral("1,2,3,1,1"));
}

// Pre-sales without a deliverer or a neighbourhood are not dropped from these totals but collected
// under "Sem entregador" and "Sem bairro".
TEST_F(RelPreVendas, BairrosOcupantesETaxa)
{
    TOpcoesPreVendas o = marco();
    o.situacao = SituacaoPreVendas::Abertas;
    o.porEntregador = o.totBairro = true;
    TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    // every status counts in the neighbourhood totals (61 is closed and has none)
    EXPECT_EQ(coluna(d.totEntregadorBairro, "ENTREGADOR"),
              QStringLiteral("CARLOS ENTREGA,CARLOS ENTREGA,DIANA ENTREGA,Sem entregador"));
    EXPECT_EQ(coluna(d.totBairro, "BAIRRO"), QStringLiteral("CENTRO,JARDIM,Sem bairro"));
    EXPECT_EQ(coluna(d.totBairro, "TOTAL"), QStringLiteral("13,2,5"));
    // the average ticket: the period's 240,00 over 2 + 1 occupants and one for each of the 5 other pre-sales
    o = marco();
    d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(rel::numero(d.totOcupantes->value(0, 0)), 3);
    EXPECT_NEAR(rel::numero(d.totOcupantes->value(0, 1)), 240.0 / 7, 0.0001);
    // with no occupants at all the ticket is the total
    o.situacao = SituacaoPreVendas::Fechadas;
    d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_DOUBLE_EQ(rel::numero(d.totOcupantes->value(0, 1)), 50.0);
    struct Taxa
    {
        const char *brask, *preVenda;
        double esperada;
    };
    // A blank first rate gives 0 even though the second is 10. A filled one wins, 12 over 10, but
    // "0" falls back to the second and gives 10. The decimal comma is accepted, so "8,5" is 8.5.
    for (const Taxa &t : {Taxa{"", "10", 0}, Taxa{"12", "10", 12}, Taxa{"0", "10", 10}, Taxa{"8,5", "", 8.5}})
        EXPECT_DOUBLE_EQ(TaxaServicoPreVenda(QLatin1String(t.brask), QLatin1String(t.preVenda)), t.esperada)
            << t.brask;
    // Text that is not a number raises an exception instead of counting as 0.
    EXPECT_THROW(TaxaServicoPreVenda(QStringLiteral("abc"), QString()), std::invalid_argument);
}

// The management status fills its own data set, gerencial, and the main row count has to follow
// it. The page has its own title and must not print the status label.
TEST_F(RelPreVendas, PreVendasGerenciais)
{
    // the month's management document (store month sale 5, model GR)
    TOpcoesPreVendas o = marco();
    o.situacao = SituacaoPreVendas::Gerencial;
    const TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(d.gerencial, "ID_NFVENDA"), QStringLiteral("5"));
    EXPECT_EQ(d.linhasPrincipais(), 1);
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelPreVendas(r);
    ConfiguraRelPreVendas(r, o, d);
    const QString t = rel::GeraPdf(r, QStringLiteral("prevendas_gerenciais"));
    EXPECT_NE(t.indexOf(QStringLiteral("Relatório de Pré Vendas Gerenciais")), -1) << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("Situação:")), -1);
    EXPECT_NE(t.indexOf(QStringLiteral("Total:")), -1);
}

// The narrow check page and the A4 page belong to the same report, and the conferencia option
// decides which is printed. The prepared dump is used first because it holds object names such as
// Page2 and PHCabecalho, which show the layout that was chosen.
TEST_F(RelPreVendas, PaginaDeConferenciaEm80mm)
{
    TOpcoesPreVendas o = marco();
    o.porDia = true;
    o.conferencia = true;
    const TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelPreVendas(r);
    ConfiguraRelPreVendas(r, o, d);
    ASSERT_TRUE(r.prepare());
    const QString t = r.prepared().dump();
    EXPECT_EQ(t.count(QStringLiteral("page ")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Page2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totalizado Por Dia")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totais:")));
    // the A4 layout of the same run is not printed
    EXPECT_FALSE(t.contains(QStringLiteral("PHCabecalho")));
    // one page of the roll's width: 80 mm are 226,77 points (pdfinfo rounds them)
    rel::GeraPdf(r, QStringLiteral("prevendas_conferencia"));
    // The file checked here is the one the preceding GeraPdf call produced, so that call has to
    // come first and use the same name.
    const QString pdf = QStringLiteral(TAVIL_SCREENSHOT_DIR "/prevendas_conferencia.pdf");
    EXPECT_EQ(tavil::testes::danfe::PaginasPdf(pdf), 1);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Needs the pdfinfo program on the machine; if it can't be started or takes over 30 seconds,
    // the test stops here, before its output is read.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("Page size:\\s+(227|226\\.\\d+) x")))) << saida.toStdString();
    // The same report object is configured a second time, so switching back must undo the narrow
    // layout and not just leave it as set.
    o.conferencia = false;
    ConfiguraRelPreVendas(r, o, d);
    ASSERT_TRUE(r.prepare());
    EXPECT_FALSE(r.prepared().dump().contains(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE")));
}

// Invoice 1 gets a second NF-e record, 71 with status 110. The invoice must still appear once, so
// that its 130,00 isn't added twice, and it shows the status of that added record.
TEST_F(RelPreVendas, DocumentosEmitidosDasPreVendasGerenciais)
{
    // NF-e 1001 (130,00, two NF-e records) and NFC-e 2001 (50,00) came from management pre-sales; the
    // management document itself (model GR) and April's NF-e 1005 are not listed
    for (const char *s : {"insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (1)",
                          "insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (2)",
                          "insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (5)",
                          "insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (10)",
                          "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (71, 1, '110', "
                          "'2024-03-05')"})
        rel::Exec(QLatin1String(s));
    // The cleanup sits in a destructor so that it also runs when a check ends the test early;
    // otherwise the added rows would stay in the month the other tests use. TB_GR_CONVERTIDO is
    // emptied whole, while in TB_NFE only record 71 goes.
    struct Limpa
    {
        ~Limpa()
        {
            rel::Exec(QStringLiteral("delete from TB_NFE where ID_REGISTRO = 71"));
            rel::Exec(QStringLiteral("delete from TB_GR_CONVERTIDO"));
        }
    } limpa;
    TOpcoesPreVendas o = marco();
    o.situacao = SituacaoPreVendas::Gerencial;
    // Together with the management status this switches from the management documents to the
    // fiscal ones issued from them, which arrive in the emitidas data set.
    o.emitidas = true;
    const TDadosPreVendas d = CarregaPreVendas(rel::conexao(), o);
    EXPECT_EQ(coluna(d.emitidas, "ID_NFVENDA"), QStringLiteral("1,2"));
    EXPECT_EQ(coluna(d.emitidas, "TIPO_DOC"), QStringLiteral("NF-e,NFC-e"));
    EXPECT_EQ(coluna(d.emitidas, "NF_NUMERO"), QStringLiteral("1001,2001"));
    EXPECT_EQ(coluna(d.emitidas, "STATUS_NFE"), QStringLiteral("110,100"));
    EXPECT_EQ(d.linhasPrincipais(), 2);
    platform::report::Report r;
    rel::PreparaBase(r, o.inicial, o.final);
    MontaRelPreVendas(r);
    ConfiguraRelPreVendas(r, o, d);
    // 130,00 + 50,00 = 180,00. The variable is read right after configuration, before any page is
    // made, and the same sum is looked for later in the printed text.
    EXPECT_DOUBLE_EQ(r.variable(QStringLiteral("TotEmitidas")).toDouble(), 180.0);
    const QString t = rel::GeraPdf(r, QStringLiteral("prevendas_gerenciais_emitidas"));
    EXPECT_NE(t.indexOf(QStringLiteral("Relatório de Pré Vendas Gerenciais - Emitidas")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf(QStringLiteral("Nº Doc. Fiscal")), -1);
    EXPECT_NE(t.indexOf(QStringLiteral("180,00")), -1);
}

TEST_F(RelPreVendas, PaginasDosLeiautes)
{
    struct Caso
    {
        const char *nome;
        SituacaoPreVendas situacao;
        bool itemPorItem, porDia, porAtendente, porEntregador, totBairro, ocupantes;
        const char *esperados;
    };
    // The expected texts are joined with "|" and split again in the loop, so none of them may
    // contain that character. The case name also serves as the name of the PDF and of the golden
    // comparison, so renaming a case affects both.
    const Caso casos[] = {
        {"prevendas_todas", SituacaoPreVendas::Todas, false, false, false, false, false, true,
         "Situação: Todas|MESA 1|200,00|Totalizador ocupantes"},
        {"prevendas_itens", SituacaoPreVendas::Todas, true, false, false, false, false, false,
         "Item Por Item|CAMISETA|50,00|200,00"},
        {"prevendas_dia", SituacaoPreVendas::Abertas, false, true, false, false, false, false,
         "Totalizado Por Dia|Data: 05/03/2024|Situação: Abertas"},
        {"prevendas_atendente", SituacaoPreVendas::Todas, false, false, true, false, false, false,
         "Totalizado Por Atendente: Todos|Atendente: ANA VENDEDORA|Comissão R$"},
        {"prevendas_entregador", SituacaoPreVendas::Todas, false, false, false, true, true, false,
         "Entregador: CARLOS ENTREGA|Totalizador por bairro|Sem bairro"},
    };
    for (const Caso &c : casos) {
        TOpcoesPreVendas o = marco();
        o.situacao = c.situacao;
        o.itemPorItem = c.itemPorItem;
        o.porDia = c.porDia;
        o.porAtendente = c.porAtendente;
        o.porEntregador = c.porEntregador;
        o.totBairro = c.totBairro;
        o.totOcupantes = c.ocupantes;
        // A new report for each case keeps visibility and titles set for one layout from reaching
        // the next.
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelPreVendas(r);
        ConfiguraRelPreVendas(r, o, CarregaPreVendas(rel::conexao(), o));
        const QString t = rel::GeraPdf(r, QLatin1String(c.nome));
        for (const QString &esperado : QString::fromUtf8(c.esperados).split(QLatin1Char('|')))
            EXPECT_NE(t.indexOf(esperado), -1) << c.nome << ": " << esperado.toStdString() << "\n"
                                               << t.toStdString();
        rel::ComparaGolden(QStringLiteral(TAVIL_COMMERCIAL_GOLDEN), QLatin1String(c.nome), r);
    }
}

} // namespace
