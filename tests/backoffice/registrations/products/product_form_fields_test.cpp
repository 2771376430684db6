// The product form's remaining fields on the real engine: combo lists, the chart-of-accounts search, the MVA
// per state, the reference unit's checks and the conditions of "Consultar EAN".
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/main/reference_tables.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "product_fixture.h"
#include "shared/routines/taxes/tributos_estado.h"

namespace tavil::test {
namespace {

using namespace backoffice;
using platform::Currency;

// Checks the product form's look-ups and validations by calling them directly, with real rows
// behind them where they read the database. The set-up seeds four chart accounts, ids 9001 to
// 9004, that share the text "XPTO FRETES" and differ in status and leading digit, so one search
// shows which filters apply. It also empties the MVA table, because the MVA test begins with an
// identifier that has no row. The unit and EAN checks need no rows: each runs a table of cases in
// which a missing result means accepted.
class ProductFormFieldsTest : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_EST_MVA_UF"});
        // Clears the fixed ids before inserting them, so rows left by a run that never reached
        // TearDown can't be counted twice. The rest of the chart stays, since the search without a
        // text needs it.
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA >= 9000"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(9001, '4.09.01', 'XPTO FRETES PAGOS', 'A')"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(9002, '4.09.02', 'XPTO FRETES PAGOS A TERCEIROS', 'A')"));
        // This row and the next are the ones the search must drop: 9003 is inactive, and 9004 is
        // active but its code starts with 2.
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(9003, '4.09.03', 'XPTO FRETES ANTIGOS', 'I')"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values "
                            "(9004, '2.09.01', 'XPTO FRETES A PAGAR', 'A')"));
    }
    void TearDown() override
    {
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA >= 9000"));
        ProductTest::TearDown();
    }
};

TEST_F(ProductFormFieldsTest, CombosListTheTaxCatalogues)
{
    const auto cst = ListaCSTICMS(conexao());
    const auto csosn = ListaCSOSN(conexao());
    const auto ipi = ListaCSTIPI(conexao());
    // The list must have an entry before front() is read below; on an empty vector that call is
    // undefined.
    ASSERT_FALSE(cst.empty());
    ASSERT_FALSE(csosn.empty());
    ASSERT_FALSE(ipi.empty());
    EXPECT_EQ(ipi.front().codigo, QStringLiteral("00"));
    EXPECT_EQ(IndiceCodigo(ipi, QStringLiteral("00")), 0);
    // An empty code and an unknown one both give -1, so a caller can't use the result as an index
    // without checking it.
    EXPECT_EQ(IndiceCodigo(ipi, QString()), -1);
    EXPECT_EQ(IndiceCodigo(ipi, QStringLiteral("ZZ")), -1);
    // The service list as the set-up loads it from the reference file.
    QTemporaryDir referencia;
    {
        // The inner block closes the file when it ends. The loader opens it by path, and buffered
        // bytes might not be on disk before that.
        QFile servicos(referencia.filePath(QStringLiteral("servicos_lc116.csv")));
        ASSERT_TRUE(servicos.open(QIODevice::WriteOnly));
        servicos.write("item,descricao\n01.07,Suporte técnico em informática.\n");
    }
    CarregaTabelasReferencia(conexao(), referencia.path());
    const auto lst = ListaServicosLST(conexao());
    // The position depends on which other services the table holds, so the test only requires that
    // the code is found, that is, not -1.
    EXPECT_GE(IndiceCodigo(lst, QStringLiteral("01.07")), 0);
}

TEST_F(ProductFormFieldsTest, ChartOfAccountsSearchTakesAnExactDescription)
{
    // active revenue and expense accounts only, by code
    auto contas = PesquisaPlanoContas(conexao(), QStringLiteral("XPTO FRETES"));
    ASSERT_EQ(contas.size(), 2u);
    EXPECT_EQ(contas[0].idCtaPla, 9001);
    EXPECT_EQ(contas[1].codConta, QStringLiteral("4.09.02"));
    // The fallback account turns a missing match into a failed comparison with 9001 instead of a
    // read of an empty optional.
    EXPECT_EQ(ContaExata(contas, QStringLiteral("XPTO FRETES PAGOS")).value_or(TContaPlano{}).idCtaPla, 9001);
    // Two accounts contain this text, but neither description equals it, so nothing is picked on
    // the user's behalf.
    EXPECT_FALSE(ContaExata(contas, QStringLiteral("XPTO FRETES")).has_value());
    // a quote in the text is a value like any other
    EXPECT_TRUE(PesquisaPlanoContas(conexao(), QStringLiteral("XPTO FRETE'S")).empty());
    // without a text every revenue and expense account is listed
    const auto todas = PesquisaPlanoContas(conexao(), QString());
    // Needs active accounts beyond 9001 and 9002 in the chart; otherwise the loop below would only
    // see the seeded rows.
    EXPECT_GT(todas.size(), 2u);
    for (const auto &c : todas)
        EXPECT_TRUE(c.codConta.startsWith(QLatin1Char('3')) || c.codConta.startsWith(QLatin1Char('4')))
            << c.codConta.toStdString();
    EXPECT_EQ(DescricaoPlanoConta(conexao(), 9002), QStringLiteral("XPTO FRETES PAGOS A TERCEIROS"));
    EXPECT_TRUE(DescricaoPlanoConta(conexao(), 0).isEmpty());

    EXPECT_EQ(SaidaPlanoConta(QStringLiteral("  "), QString()).aviso,
              QStringLiteral("É necessário preencher o campo de Plano de Contas"));
    // Text that differs from the known description only in case starts no search, while the
    // shorter text below does.
    EXPECT_FALSE(
        SaidaPlanoConta(QStringLiteral("xpto fretes pagos"), QStringLiteral("XPTO FRETES PAGOS")).pesquisar);
    EXPECT_TRUE(
        SaidaPlanoConta(QStringLiteral("XPTO FRETES"), QStringLiteral("XPTO FRETES PAGOS")).pesquisar);
}

TEST_F(ProductFormFieldsTest, MvaPerStateOfAnIdentifier)
{
    // without a row: only the issuer's state, with the product's MVA
    MVAPorEstado m = MVAParaEdicao(conexao(), 7, Currency(35), QStringLiteral("SC"));
    EXPECT_EQ(m.idIdentificador, 7);
    ASSERT_EQ(m.mva.size(), 1);
    // A missing state would become zero here and fail against 35.
    EXPECT_EQ(m.mva.value(QStringLiteral("SC")).value_or(Currency()), Currency(35));
    EXPECT_FALSE(shared::MVADoEstado(conexao(), 7, QStringLiteral("SC")).has_value());

    exec(QStringLiteral("insert into TB_EST_MVA_UF (ID_IDENTIFICADOR, UF_SC, UF_PR) values (7, 40, 12.5)"));
    // The same 35 is passed again, but the stored row now wins: SC gives 40.
    m = MVAParaEdicao(conexao(), 7, Currency(35), QStringLiteral("SC"));
    // With a row there is one entry per state, even for columns left null: SP is among the 27 keys
    // and holds an empty value, which differs from an MVA of zero.
    EXPECT_EQ(m.mva.size(), 27);
    EXPECT_EQ(m.mva.value(QStringLiteral("SC")).value_or(Currency()), Currency(40));
    EXPECT_EQ(m.mva.value(QStringLiteral("PR")).value_or(Currency()), Currency::fromDouble(12.5));
    EXPECT_FALSE(m.mva.value(QStringLiteral("SP")).has_value());
    EXPECT_EQ(shared::MVADoEstado(conexao(), 7, QStringLiteral("PR")).value_or(Currency()),
              Currency::fromDouble(12.5));
    // a state outside the list names no column
    EXPECT_FALSE(shared::MVADoEstado(conexao(), 7, QStringLiteral("SC from RDB$DATABASE --")).has_value());
}

TEST_F(ProductFormFieldsTest, ReferenceUnitChecks)
{
    // A null message marks an accepted pair. Otherwise the message and the name of the field that
    // takes the focus must both match.
    struct Caso
    {
        double quantidade;
        int unidade;
        const char *mensagem, *foco;
    };
    // Quantity and unit go together: both zero or both filled pass. With 2 and no unit the focus
    // goes to the unit; with unit 5 and no quantity it goes to the quantity.
    const Caso casos[] = {
        {0, 0, nullptr, nullptr},
        {500, 4, nullptr, nullptr},
        {-1, 2, "Quantidade não pode ser negativa.", "edtQuantidade"},
        {2, 0, "Se informar a quantidade é obrigatório informar a unidade de medida.", "cbUnidade"},
        {0, 5, "Se informar a unidade de medida é obrigatório informar a quantidade.", "edtQuantidade"},
    };
    for (const auto &c : casos) {
        const auto r = ValidaUnidadeReferencia(Currency::fromDouble(c.quantidade), c.unidade);
        ASSERT_EQ(r.has_value(), c.mensagem != nullptr) << c.quantidade << " " << c.unidade;
        if (r) {
            EXPECT_EQ(r->first, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(r->second, QLatin1String(c.foco));
        }
    }
}

TEST_F(ProductFormFieldsTest, ConsultarEanConditions)
{
    TItemProduto item;
    item.consultarImendes = QStringLiteral("S");
    item.codBarra = QStringLiteral("7891000100103");
    const QString faixa = QStringLiteral("3");
    // The base item passes every condition, so each refusal below comes from the one value its row
    // spoils.
    EXPECT_FALSE(ImpedimentoConsultaEAN(item, faixa).has_value());
    struct Caso
    {
        QString consultar, codigo, faixa, inicio;
    };
    // Two of the messages open with the same words, so the expected beginnings run on to "que" and
    // "configurar", where they part.
    const Caso casos[] = {
        {QStringLiteral("N"), item.codBarra, faixa,
         QStringLiteral("Para retornar a tributação, é necessário que")},
        {QStringLiteral("S"), QStringLiteral("  "), faixa, QStringLiteral("Preencha o Código de Barras")},
        {QStringLiteral("S"), item.codBarra, QString(),
         QStringLiteral("Para retornar a tributação, é necessário configurar")},
        {QStringLiteral("S"), QStringLiteral("2001230"), faixa,
         QStringLiteral("Este produto possui código de barras de produto pesado")},
    };
    for (const auto &c : casos) {
        // Works on a copy, so one row's change doesn't reach the next.
        TItemProduto i = item;
        i.consultarImendes = c.consultar;
        i.codBarra = c.codigo;
        const auto r = ImpedimentoConsultaEAN(i, c.faixa);
        ASSERT_TRUE(r.has_value()) << c.codigo.toStdString();
        EXPECT_TRUE(r->startsWith(c.inicio)) << r->toStdString();
    }
    // a weighed code of eight characters is sent
    item.codBarra = QStringLiteral("21234560");
    EXPECT_FALSE(ImpedimentoConsultaEAN(item, faixa).has_value());
}

} // namespace
} // namespace tavil::test
