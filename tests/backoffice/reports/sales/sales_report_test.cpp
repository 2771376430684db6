/*
 * Checks the sales report by comparing its loaded totals with sums worked out by hand, then its
 * printed pages. The fixture loads the month and fills the options with its dates and all the sale
 * natures; each test adjusts them and calls CarregaRelVendas, which returns the document or item
 * lines, the totals by nature and the optional totals by group, CFOP and CST. The page tests pass
 * that result to ConfiguraRelVendas, after PreparaBase and MontaRelVendas have set up the report.
 * Golden comparison and number masks are checked on the finished pages.
 */
#include "backoffice/reports/sales/sales_report.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../../../shared/routines/forms/printed_texts.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class RelVendas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rel::CarregaMesLoja(conexao());
        o.inicial = rel::kInicioMes;
        o.final = rel::kFimMes;
        // The natures have to be filled in, because an empty list matches no sale at all.
        o.naturezas =
            NaturezasVenda(conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    }
    static platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Looks the column up by name, so a test doesn't depend on the order of the fields.
    static double valor(const platform::report::TableReportData &d, int linha, const char *campo)
    {
        return d.value(linha, int(d.fieldNames().indexOf(QLatin1String(campo)))).toDouble();
    }
    // The natures' totals by description.
    static QMap<QString, double> porNatureza(const TDadosRelVendas &d, const char *campo = "TOTAL_PRODUTOS")
    {
        // Column 1 holds the description used as key. Two natures with the same description would
        // overwrite each other here, not add up.
        QMap<QString, double> r;
        for (int i = 0; i < d.operacoes->rowCount(); ++i)
            r[d.operacoes->value(i, 1).toString()] = valor(*d.operacoes, i, campo);
        return r;
    }
    static QList<int> numeros(const platform::report::TableReportData &d)
    {
        QList<int> r;
        for (int i = 0; i < d.rowCount(); ++i)
            r << d.value(i, int(d.fieldNames().indexOf(QStringLiteral("NF_NUMERO")))).toInt();
        return r;
    }
    TOpcoesRelVendas o;
};

TEST_F(RelVendas, NaturezasDeSaidaAtivasPorCfop)
{
    // The order is by CFOP: 5910 comes before 6102. No active nature of the month starts with 7,
    // so that prefix adds nothing.
    ASSERT_EQ(o.naturezas.size(), 3);
    EXPECT_EQ(o.naturezas[0].cfop, QStringLiteral("5102"));
    EXPECT_EQ(o.naturezas[1].cfop, QStringLiteral("5910"));
    EXPECT_EQ(o.naturezas[2].cfop, QStringLiteral("6102"));
}

TEST_F(RelVendas, TotaisPorNaturezaIgualamAsSomasAMao)
{
    const TDadosRelVendas d = CarregaRelVendas(conexao(), o);
    ASSERT_FALSE(d.vazio);
    // The list comparison also checks the order, which is not by number: 1004 comes after 3001.
    // The conditional NFC-e 2003 is absent.
    EXPECT_EQ(numeros(*d.vendas), (QList<int>{1001, 2001, 2002, 3001, 1004}));
    const auto n = porNatureza(d);
    EXPECT_DOUBLE_EQ(n.value(QStringLiteral("VENDA DE MERCADORIA")), rel::kNatureza1);
    EXPECT_DOUBLE_EQ(n.value(QStringLiteral("VENDA FORA DO ESTADO")), rel::kNatureza2);
    // a ticked nature without sales is listed with zeros
    ASSERT_TRUE(n.contains(QStringLiteral("REMESSA EM BONIFICACAO")));
    EXPECT_DOUBLE_EQ(n.value(QStringLiteral("REMESSA EM BONIFICACAO")), 0.0);
    EXPECT_DOUBLE_EQ(porNatureza(d, "TOTAL_NFS").value(QStringLiteral("VENDA DE MERCADORIA")),
                     rel::kNatureza1);
    EXPECT_DOUBLE_EQ(d.totalGeral, rel::kTotalMes);
    // the document layout's ticket average divides by its lines
    EXPECT_DOUBLE_EQ(d.ticketMedio, rel::kTotalMes / 5);
}

// A line's ICMS is read where the sale's save writes it, its ICMS row (18,00 on line 1); a line an earlier
// installation stored with its ICMS on itself, without that row, still counts it.
TEST_F(RelVendas, ICMSDaNaturezaLidoDaLinhaDeICMSDoItem)
{
    // Loads the report again at each call, so that it sees the changes made to the tables between
    // the two checks.
    const auto icms = [this] {
        double total = 0;
        for (double v : porNatureza(CarregaRelVendas(conexao(), o), "TOTAL_ICMS"))
            total += v;
        return total;
    };
    EXPECT_DOUBLE_EQ(icms(), 18.0);
    // First copies the 18,00 onto the item, then removes its ICMS row, leaving the item as the
    // sole source of the value.
    for (const char *sql : {"update TB_NFV_ITEM set CST_ICMS = '000', VLR_ICMS = 18 where ID_NFVITEM = 1",
                            "delete from TB_NFV_ITEM_ICMS where ID_NFVITEM = 1"}) {
        platform::db::Query q(conexao(), QString::fromLatin1(sql));
        q.execute();
    }
    EXPECT_DOUBLE_EQ(icms(), 18.0);
}

TEST_F(RelVendas, GerenciaisSoComACaixaMarcadaENumeroPeloId)
{
    o.gerenciais = true;
    const TDadosRelVendas d = CarregaRelVendas(conexao(), o);
    // the managerial document shows its id as number; the conditional sale 8 stays out
    EXPECT_EQ(numeros(*d.vendas), (QList<int>{1001, 2001, 2002, 3001, 5, 1004}));
    // The managerial document adds its 25,00 to this nature, as it takes the month from 385,00 to
    // 410,00.
    EXPECT_DOUBLE_EQ(porNatureza(d).value(QStringLiteral("VENDA DE MERCADORIA")),
                     rel::kNatureza1 + rel::kGerencial);
}

TEST_F(RelVendas, PorDataAutorizacaoDeixaForaNfceNaoAutorizada)
{
    // Managerial documents are switched on as well, to show that the authorisation date excludes
    // them even when they are asked for.
    o.porAutorizacao = true;
    o.gerenciais = true;
    const TDadosRelVendas d = CarregaRelVendas(conexao(), o);
    // NFC-e 2002 (status 999), the SAT without an NF-e record and the managerial document are left out
    EXPECT_EQ(numeros(*d.vendas), (QList<int>{1001, 2001, 1004}));
    // 130,00 of NF-e 1001 plus 50,00 of NFC-e 2001; the 100,00 of 1004 falls under the other
    // nature. The authorisation procedures reach 325,00 because they also count the SAT sale, by
    // its own record.
    EXPECT_DOUBLE_EQ(porNatureza(d).value(QStringLiteral("VENDA DE MERCADORIA")), 180.0);
}

TEST_F(RelVendas, LeiauteDeItensDivideOTicketPelosDocumentos)
{
    o.layout = TLayoutRelVendas::ItemPorItem;
    const TDadosRelVendas d = CarregaRelVendas(conexao(), o);
    // Five documents give six lines because 1001 has two items, 100,00 and 30,00. The average is
    // therefore 385 / 5 = 77,00 and not 385 / 6.
    ASSERT_EQ(d.itens->rowCount(), 6);
    EXPECT_EQ(d.qtdVendas, 5);
    EXPECT_DOUBLE_EQ(d.totalGeral, rel::kTotalMes);
    EXPECT_DOUBLE_EQ(d.ticketMedio, rel::kTotalMes / 5);
}

TEST_F(RelVendas, TotaisPorGrupoCfopECst)
{
    o.layout = TLayoutRelVendas::ItemPorItem;
    o.totalGrupo = o.totalCfop = o.totalCst = true;
    const TDadosRelVendas d = CarregaRelVendas(conexao(), o);
    ASSERT_EQ(d.grupos->rowCount(), 2);
    // "Sem Grupo" (the cap, 30 + 60) sorts before "VESTUARIO" (100 + 50 + ST 5 not counted for CST 060 + 45 +
    // 100)
    EXPECT_EQ(d.grupos->value(0, 1).toString(), QStringLiteral("Sem Grupo"));
    EXPECT_DOUBLE_EQ(valor(*d.grupos, 0, "TOT_NFS"), 90.0);
    EXPECT_DOUBLE_EQ(valor(*d.grupos, 1, "TOT_NFS"), 295.0);
    // A single CFOP row carries the whole month, although the sales fall under natures with two
    // different CFOPs.
    ASSERT_EQ(d.cfop->rowCount(), 1);
    EXPECT_DOUBLE_EQ(valor(*d.cfop, 0, "TOTAL_NFS"), rel::kTotalMes);
    // items without a code fall under "Em branco"
    QMap<QString, double> cst;
    // Codes are trimmed before use as keys, so padding in the column doesn't matter. The four sums
    // close the month: 245 + 60 + 50 + 30 = 385, where 245 is 100 of 1001, 45 of 3001 and 100 of
    // 1004.
    for (int i = 0; i < d.cst->rowCount(); ++i)
        cst[d.cst->value(i, 0).toString().trimmed()] = valor(*d.cst, i, "TOTAL_NFS");
    EXPECT_EQ(cst, (QMap<QString, double>{{QStringLiteral("000"), 245.0},
                                          {QStringLiteral("040"), 60.0},
                                          {QStringLiteral("060"), 50.0},
                                          {QStringLiteral("Em branco"), 30.0}}));
    // With this option the same table groups by CSOSN. No item of the month has one, so everything
    // gathers in the blank row.
    o.csosn = true;
    const TDadosRelVendas s = CarregaRelVendas(conexao(), o);
    ASSERT_EQ(s.cst->rowCount(), 1);
    EXPECT_EQ(s.cst->value(0, 0).toString(), QStringLiteral("Em branco"));
}

TEST_F(RelVendas, SemNaturezaMarcadaNadaEncontra)
{
    o.naturezas.clear();
    // The two layouts load different tables, so the empty selection is tried on both.
    for (TLayoutRelVendas l : {TLayoutRelVendas::ICMS, TLayoutRelVendas::ItemPorItem}) {
        o.layout = l;
        EXPECT_TRUE(CarregaRelVendas(conexao(), o).vazio);
    }
    // An empty selection becomes a condition that is never true. Leaving the condition out would
    // list every nature instead.
    EXPECT_NE(SqlVendasDocumentos(o).indexOf(QStringLiteral(" and 1 = 2 ")), -1);
}

TEST_F(RelVendas, ModeloESerieDigitadosSaoValores)
{
    // The quotes must reach the database as part of the value. Joined into the statement, this
    // text would make the condition true and list sales, where a search for a model of that name
    // finds none.
    o.modelo = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(CarregaRelVendas(conexao(), o).vazio);
    platform::db::Query q(conexao(), QStringLiteral("select count(*) from TB_NFVENDA"));
    q.open();
    // All ten sales of the month are still in the table, so the empty result came from the filter.
    EXPECT_EQ(q.field(0).asInteger(), 10);
    o.modelo = QStringLiteral("65");
    o.serie = QStringLiteral("2");
    EXPECT_EQ(numeros(*CarregaRelVendas(conexao(), o).vendas), (QList<int>{2001, 2002}));
}

TEST_F(RelVendas, PaginasDosLeiautes)
{
    struct Caso
    {
        const char *nome;
        TLayoutRelVendas layout;
        bool totais, referencia, gerenciais;
    };
    const Caso casos[] = {{"documentos_icms", TLayoutRelVendas::ICMS, false, false, true},
                          {"documentos_pis_cofins", TLayoutRelVendas::PisCofins, false, false, false},
                          {"itens_com_totais", TLayoutRelVendas::ItemPorItem, true, true, false}};
    for (const Caso &c : casos) {
        // Works on a copy, so the options of one case don't remain for the next.
        TOpcoesRelVendas op = o;
        op.layout = c.layout;
        op.totalGrupo = op.totalCfop = c.totais;
        op.imprimeReferencia = c.referencia;
        op.gerenciais = c.gerenciais;
        platform::report::Report r;
        rel::PreparaBase(r, op.inicial, op.final);
        MontaRelVendas(r);
        r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas");
        ConfiguraRelVendas(r, op, CarregaRelVendas(conexao(), op));
        const QString texto = rel::GeraPdf(r, QLatin1String(c.nome));
        EXPECT_NE(texto.indexOf(QStringLiteral("Total por natureza das Notas")), -1) << c.nome;
        // the month's total (with the managerial document when it is taken)
        EXPECT_NE(texto.indexOf(c.gerenciais ? QStringLiteral("410,00") : QStringLiteral("385,00")), -1)
            << c.nome;
        // The case name serves both the PDF and its golden file, so it must differ from case to
        // case.
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), QLatin1String(c.nome), r);
    }
}

// Every amount of both layouts prints in the program's price mask and every quantity in its quantity mask:
// the lines, "Totais:" and the average ticket.
TEST_F(RelVendas, ValoresEQuantidadesNasMascarasDoPrograma)
{
    // The two patterns differ in the number of decimals, so a field printed with the other's mask
    // fails: "385,000" is a price and "6,0000" a quantity.
    const QRegularExpression preco(QStringLiteral("^-?[0-9.]+,[0-9]{3}$"));
    const QRegularExpression quantidade(QStringLiteral("^-?[0-9.]+,[0-9]{4}$"));
    struct Caso
    {
        TLayoutRelVendas layout;
        // Holds pointers to the two expressions above, which therefore must outlive the table of
        // cases.
        std::vector<std::pair<QString, const QRegularExpression *>> textos;
    };
    const Caso casos[] = {
        {TLayoutRelVendas::ICMS,
         {{"MMVendasTOTALNF", &preco},
          {"MMVendasTOT_ICMS", &preco},
          {"MMTotVendasV0", &preco},
          {"MMTotVendasV1", &preco},
          {"MMTicketVendasV0", &preco},
          {"MMOperacoesTOTAL_NFS", &preco}}},
        {TLayoutRelVendas::ItemPorItem,
         {{"MMItensQTD_ITEM", &quantidade},
          {"MMItensVLR_VENDIDO", &preco},
          {"MMTotItensV0", &preco},
          {"MMTicketItensV0", &preco}}},
    };
    for (const Caso &c : casos) {
        TOpcoesRelVendas op = o;
        op.layout = c.layout;
        platform::report::Report r;
        // The masks are given explicitly, with three and four decimals. Amounts printed with a
        // fixed two-decimal format, such as "385,00", would not match the price pattern.
        rel::PreparaBase(r, op.inicial, op.final, QStringLiteral(",0.000"), QStringLiteral(",0.0000"));
        MontaRelVendas(r);
        ConfiguraRelVendas(r, op, CarregaRelVendas(conexao(), op));
        test::ConfereTextosImpressos(r, c.textos);
    }
}

} // namespace
