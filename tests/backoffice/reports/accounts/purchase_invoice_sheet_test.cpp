/*
 * Prints the sheet of one purchase invoice under different options and checks which sections and
 * item details appear. A shared helper prepares the report, loads the purchase, builds the sheet
 * with the given options and returns the printed text. Counting occurrences matters as much as
 * finding texts here, since an item with several serials must not be printed several times. Two
 * tests do without the fixture: the freight type texts, and a key that matches no purchase.
 */
#include "backoffice/reports/accounts/purchase_invoice_sheet.h"

#include <gtest/gtest.h>

#include "accounts_fixtures.h"
#include "commercial_test_support.h"
#include "report_test_support.h"
#include "store_month_fixture.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

// Purchase 70 of the sheet fixture (accounts_fixtures.h).
class FichaNFCompra : public ::testing::Test
{
protected:
    // The purchase is loaded once for the suite and removed after its last test, so the tests may
    // read it but must leave it unchanged.
    static void SetUpTestSuite() { rel::CarregaFichaNFCompra(rel::conexao()); }
    static void TearDownTestSuite() { rel::LimpaFichaNFCompra(rel::conexao()); }

    // The report belongs to the caller, who can still compare it with the golden copy after the
    // text has been returned. It should be a new one for each call, because the layout is built
    // into it here. Data and options go into the build call together, with no separate binding
    // step.
    static QString gera(const TOpcoesFichaNFCompra &o, const QString &caso, platform::report::Report &r)
    {
        rel::PreparaBase(r);
        MontaRelatorioFichaNFCompra(r, CarregaFichaNFCompra(rel::conexao(), 70), o);
        return rel::GeraPdf(r, caso);
    }
};

int ocorrencias(const QString &t, const QString &s)
{
    return int(t.count(s));
}

} // namespace

TEST_F(FichaNFCompra, TodasAsSecoesComSeriaisLotesEFatura)
{
    platform::report::Report r;
    // Default options print all sections with full item details. The two instalments of 40,00 add
    // up to the invoice total of 80,00 and fall due 30 and 60 days after the entry date,
    // 10/01/2023.
    const QString t = gera({}, QStringLiteral("ficha_nfcompra"), r);
    for (const char *e :
         {"NF de Compra Nº 4455 Série: 1 Modelo: 55", "Nat. Operação Principal:", "COMPRA PARA REVENDA",
          "Comprador:", "ANA VENDEDORA", "Valor Total da NF:", "80,00", "Data Emissão:", "09/01/2023",
          "Data Entrada:", "10/01/2023", "42230111111111000191550010000044551000044550", "FORNECEDOR UM",
          "11.111.111/0001-91", "Dados dos Produtos/Serviços", "CAMISETA", "BONE", "CST / CSOSN:", "000",
          "Vlr.Custo:", "20,00", "Lotes", "L-90", "30/06/2025", "Cálculo dos Impostos", "13,60",
          "Transportador / Volumes Transportados", "TRANSPORTES SUL", "1-Dest/Rem", "ABC1D23", "CAIXA",
          "Fatura", "2X 30/60", "4455/1", "09/02/2023", "4455/2", "11/03/2023", "40,00", "Dados Adicionais",
          "PEDIDO 321", "ENTREGA NO DEPOSITO"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e << "\n" << t.toStdString();
    // the item with three serials prints its block once and three serial lines
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Serial:")), 3) << t.toStdString();
    for (const char *s : {"SN-C1", "SN-C2", "SN-C3"})
        EXPECT_EQ(ocorrencias(t, QLatin1String(s)), 1) << s;
    // An item block repeated for each serial would make this count 3, which a plain search for the
    // name would not notice.
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CAMISETA")), 1);
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_nfcompra"), r);
}

TEST_F(FichaNFCompra, ResumirItensUmaLinhaPorItemSemSeriaisNemLotes)
{
    TOpcoesFichaNFCompra o;
    // The summary keeps the product section and each item's line, but drops the details below it:
    // serials, lots and cost.
    o.itemResumo = true;
    platform::report::Report r;
    const QString t = gera(o, QStringLiteral("ficha_nfcompra_resumo"), r);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("Serial:")), 0) << t.toStdString();
    EXPECT_EQ(t.indexOf(QStringLiteral("L-90")), -1);
    EXPECT_EQ(t.indexOf(QStringLiteral("Vlr.Custo:")), -1);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("CAMISETA")), 1);
    EXPECT_EQ(ocorrencias(t, QStringLiteral("BONE")), 1);
    EXPECT_NE(t.indexOf(QStringLiteral("Dados dos Produtos/Serviços")), -1);
}

TEST_F(FichaNFCompra, NenhumaSecaoSoOCabecalhoDaNota)
{
    TOpcoesFichaNFCompra o;
    // One flag for each of the six optional sections. The number and the total of the invoice are
    // outside their control and still print. Serials and lots disappear along with the items they
    // belong to.
    o.secoes = {false, false, false, false, false, false};
    platform::report::Report r;
    const QString t = gera(o, QStringLiteral("ficha_nfcompra_nenhuma"), r);
    EXPECT_NE(t.indexOf(QStringLiteral("NF de Compra Nº 4455")), -1);
    EXPECT_NE(t.indexOf(QStringLiteral("Valor Total da NF:")), -1);
    for (const char *n : {"FORNECEDOR UM", "CAMISETA", "Cálculo dos Impostos", "TRANSPORTES SUL", "4455/1",
                          "PEDIDO 321", "Serial:", "L-90"})
        EXPECT_EQ(t.indexOf(QString::fromUtf8(n)), -1) << n << "\n" << t.toStdString();
    rel::ComparaGolden(QStringLiteral(TAVIL_ACCOUNTS_GOLDEN), QStringLiteral("ficha_nfcompra_nenhuma"), r);
}

TEST_F(FichaNFCompra, SimplesNacionalMostraCSOSNEZeraICMS)
{
    TOpcoesFichaNFCompra o;
    // The option changes how the same stored purchase is shown: the tax code prints as 102 where
    // the full sheet has 000, and both the ICMS base and its value print as zero.
    o.simples = true;
    platform::report::Report r;
    const QString t = gera(o, QStringLiteral("ficha_nfcompra_simples"), r);
    EXPECT_NE(t.indexOf(QStringLiteral("CST / CSOSN: 102")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf(QStringLiteral("BC.ICMS: 0,00 Vlr.ICMS: 0,00")), -1) << t.toStdString();
}

TEST(FretePorContaNFCompra, TiposConhecidosEOutros)
{
    // Types without a text, such as 3, and a null value both give an empty string, so the sheet
    // leaves the field blank instead of showing a bare code.
    const struct
    {
        QVariant tipo;
        const char *texto;
    } casos[] = {{QStringLiteral("0"), "0-Emitente"}, {QStringLiteral("1"), "1-Dest/Rem"},
                 {QStringLiteral("2"), "2-Terceiros"}, {QStringLiteral("9"), "9-Sem frete"},
                 {QStringLiteral("3"), ""},          {QVariant(), ""}};
    for (const auto &c : casos)
        EXPECT_EQ(FretePorContaNFCompra(c.tipo), QLatin1String(c.texto)) << c.tipo.toString().toStdString();
}

TEST(FichaNFCompraVazia, ChaveDesconhecidaNenhumaLinha)
{
    rel::CarregaPlanoContasMes(rel::conexao());
    // The three steps must also work when nothing is found: the invoice and item tables exist with
    // zero rows, and the sheet is generated without any item detail.
    const TDadosFichaNFCompra d = CarregaFichaNFCompra(rel::conexao(), 99999);
    EXPECT_EQ(d.nota->rowCount(), 0);
    EXPECT_EQ(d.itens->rowCount(), 0);
    platform::report::Report r;
    rel::PreparaBase(r);
    MontaRelatorioFichaNFCompra(r, d, {});
    EXPECT_EQ(rel::GeraPdf(r, QStringLiteral("ficha_nfcompra_vazia")).indexOf(QStringLiteral("Serial:")), -1);
}
