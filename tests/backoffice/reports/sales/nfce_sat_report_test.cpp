/*
 * Checks the report on consumer sales, NFC-e (model 65) and SAT (model 59), from the loaded rows
 * to the printed text. Each test starts from the month the fixture loads, changes fields of the
 * options and passes them to CarregaNFCeSat, whose result holds a table for the chosen view. The
 * printing tests then take a report through PreparaBase, MontaRelNFCeSat, ConfiguraRelNFCeSat and
 * GeraPdf in that order, each step working on what the one before left in it.
 */
#include "backoffice/reports/sales/nfce_sat_report.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

class RelNFCeSat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rel::CarregaMesLoja(conexao());
        o.inicial = rel::kInicioMes;
        o.final = rel::kFimMes;
    }
    static platform::db::Connection &conexao() { return test::TestDatabase::instance().connection(); }
    // Gives one number per row in row order, so a document with several items would appear several
    // times. The column is found by name, which keeps the tests independent of the field order.
    static QList<int> documentos(const platform::report::TableReportData &d)
    {
        QList<int> r;
        const int c = int(d.fieldNames().indexOf(QStringLiteral("NF_NUMERO")));
        for (int i = 0; i < d.rowCount(); ++i)
            r << d.value(i, c).toInt();
        return r;
    }
    // GoogleTest builds a new fixture object for each test, so options changed in one test don't
    // reach another. Within a test they accumulate: a filter stays on until it is set back.
    TOpcoesNFCeSat o;
};

TEST_F(RelNFCeSat, ModelosCaixaEResponsavel)
{
    // "NFCe" alone never shows SAT documents
    EXPECT_EQ(ModelosNFCeSat(TModeloConsumidor::NFCe), QStringLiteral("'65',''"));
    EXPECT_EQ(ModelosNFCeSat(TModeloConsumidor::SAT), QStringLiteral("'','59'"));
    // The model has not been set yet, so this also fixes the default choice: NFC-e documents
    // without the SAT one.
    EXPECT_EQ(documentos(*CarregaNFCeSat(conexao(), o).itens), (QList<int>{2001, 2002, 2003}));
    o.modelo = TModeloConsumidor::SAT;
    EXPECT_EQ(documentos(*CarregaNFCeSat(conexao(), o).itens), QList<int>{3001});
    o.modelo = TModeloConsumidor::NFCeSAT;
    EXPECT_EQ(CarregaNFCeSat(conexao(), o).itens->rowCount(), 4);
    // register 1234 is listed as 234; choosing it keeps the sale made there
    const auto caixas = CaixasPdv(conexao());
    // A fatal check, because the entries are read by index below.
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_EQ(caixas[0].caixa, QStringLiteral("Todos"));
    EXPECT_EQ(caixas[1].caixa, QStringLiteral("012"));
    EXPECT_EQ(caixas[2].caixa, QStringLiteral("234"));
    o.caixa = caixas[2];
    TDadosNFCeSat d = CarregaNFCeSat(conexao(), o);
    EXPECT_EQ(documentos(*d.itens), QList<int>{2001});
    EXPECT_EQ(d.filtro, QStringLiteral("Caixa: 234 / "));
    // only a responsible employee: the register's movement opened by them
    o.caixa = caixas[0];
    const auto responsaveis = ResponsaveisPdv(conexao());
    ASSERT_EQ(responsaveis.size(), 2);
    o.responsavel = responsaveis[1];
    d = CarregaNFCeSat(conexao(), o);
    EXPECT_EQ(documentos(*d.itens), QList<int>{2001});
    EXPECT_EQ(d.filtro, QStringLiteral("Responsável: ANA VENDEDORA / "));
}

TEST_F(RelNFCeSat, VisoesEAutorizacao)
{
    o.modelo = TModeloConsumidor::NFCeSAT;
    o.visao = TVisaoNFCeSat::FormasPagamento;
    TDadosNFCeSat d = CarregaNFCeSat(conexao(), o);
    ASSERT_NE(d.pagamentos, nullptr);
    EXPECT_EQ(d.filtro, QStringLiteral("Por forma de pagamento"));
    o.visao = TVisaoNFCeSat::ChaveAcesso;
    d = CarregaNFCeSat(conexao(), o);
    // Has to be fatal: the next check dereferences the table.
    ASSERT_NE(d.chaves, nullptr);
    // The four are the three NFC-e and the one SAT document, as both models are still selected
    // from the first step.
    EXPECT_EQ(d.chaves->rowCount(), 4);
    o.visao = TVisaoNFCeSat::Tributacao;
    EXPECT_NE(CarregaNFCeSat(conexao(), o).tributacao, nullptr);
    o.visao = TVisaoNFCeSat::Cancelados;
    EXPECT_TRUE(CarregaNFCeSat(conexao(), o).vazio);
    // by authorisation with "NFCe": the NF-e record's date (2002 has one, at status 999, and is kept)
    o.visao = TVisaoNFCeSat::Itens;
    o.modelo = TModeloConsumidor::NFCe;
    o.porAutorizacao = true;
    EXPECT_EQ(documentos(*CarregaNFCeSat(conexao(), o).itens), (QList<int>{2001, 2002, 2003}));
}

TEST_F(RelNFCeSat, DescontosDesligadoEscondeAsColunasDeDesconto)
{
    for (bool descontos : {false, true}) {
        o.descontos = descontos;
        // Each pass needs its own report, since the visibility set for one value of the option
        // would otherwise carry over to the next.
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelNFCeSat(r);
        ConfiguraRelNFCeSat(r, o, CarregaNFCeSat(conexao(), o));
        EXPECT_EQ(r.findText(QStringLiteral("MMColItens5"))->visible, descontos);
        EXPECT_EQ(r.findText(QStringLiteral("MMItensVLR_DESC"))->visible, descontos);
        const QString nome = descontos ? QStringLiteral("nfce_sat_descontos") : QStringLiteral("nfce_sat");
        const QString texto = rel::GeraPdf(r, nome);
        // Comparing the search result with the flag tests both directions: the word must be
        // printed with discounts on and must be absent with them off.
        EXPECT_EQ(texto.indexOf(QStringLiteral("Desconto")) != -1, descontos);
        EXPECT_NE(texto.indexOf(QStringLiteral("Relatório de Vendas NFCe")), -1);
        rel::ComparaGolden(QStringLiteral(TAVIL_SALES_GOLDEN), nome, r);
    }
}

TEST_F(RelNFCeSat, ListagemAgrupaPorDocumentoComTotaisDeCadaUmEDoPeriodo)
{
    struct Caso
    {
        TModeloConsumidor modelo;
        TVisaoNFCeSat visao;
        const char *nome;
    };
    for (const Caso &c :
         {Caso{TModeloConsumidor::NFCe, TVisaoNFCeSat::Itens, "nfce_sat_documentos"},
          Caso{TModeloConsumidor::NFCeSAT, TVisaoNFCeSat::Itens, "nfce_sat_documentos_sat"},
          Caso{TModeloConsumidor::NFCeSAT, TVisaoNFCeSat::Tributacao, "nfce_sat_aliquotas"}}) {
        SCOPED_TRACE(c.nome);
        o.modelo = c.modelo;
        o.visao = c.visao;
        // Discounts are on in every case because the labels checked below include the discount
        // totals.
        o.descontos = true;
        const TDadosNFCeSat d = CarregaNFCeSat(conexao(), o);
        platform::report::Report r;
        rel::PreparaBase(r, o.inicial, o.final);
        MontaRelNFCeSat(r);
        ConfiguraRelNFCeSat(r, o, d);
        const QString texto = rel::GeraPdf(r, QLatin1String(c.nome));
        // This is the expected value of most checks below: the per-document view must print the
        // headings and totals, and the rate view must print none of them.
        const bool porDocumento = c.visao == TVisaoNFCeSat::Itens;
        // each document under its own heading, with its customer, and its totals under its items
        for (int numero : documentos(*d.itens))
            EXPECT_EQ(texto.contains(QStringLiteral("Documento: %1").arg(numero)), porDocumento) << numero;
        // The singular labels belong to a document and the plural ones to the period. The colon
        // keeps them apart: "Total de custo:" is not found inside "Total de custos:", so one
        // cannot stand in for the other.
        for (const char *rotulo :
             {"Total de custo:", "Total de desconto:", "Total da venda:", "Total de custos:",
              "Total de descontos:", "Total das vendas:", "Cliente: ", "Data - Hora: "})
            EXPECT_EQ(texto.contains(QLatin1String(rotulo)), porDocumento) << rotulo;
        const QList<int> numeros = documentos(*d.itens);
        // Repeated numbers collapse here, so a document with two items still counts for one
        // footer. With both models the month gives 2001, 2002, 2003 and 3001, hence four footers.
        const auto distintos = int(QSet<int>(numeros.begin(), numeros.end()).size());
        EXPECT_EQ(texto.count(QStringLiteral("Total da venda:")), porDocumento ? distintos : 0)
            << "one footer per document";
        // the CF-e number only on SAT documents
        EXPECT_EQ(texto.contains(QStringLiteral("Nº CFE:")),
                  porDocumento && c.modelo != TModeloConsumidor::NFCe);
        // the ICMS-rate view lists every item with its rate and customer
        EXPECT_EQ(texto.contains(QStringLiteral("Alíquota ICMS")), !porDocumento);
    }
}

} // namespace
