/*
 * Tests three registration features below the window level: the download of purchase XML files,
 * stock movement in contingency and the declaration of contents. Most tests empty the tables they
 * use and insert a few known rows, then call the query function and check what it returns. For the
 * two printed reports the result is also laid out, rendered to PDF and searched as text. The
 * database is shared, so a test must clear what it depends on, with child tables named before
 * their parents.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/reports/registrations/content_declaration.h"
#include "backoffice/reports/registrations/contingency_report.h"
#include "backoffice/reports/registrations/purchase_xml_download.h"
#include "platform/db/query.h"
#include "report_test_support.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using tavil::testes::relatorios::Exec;
using tavil::testes::relatorios::GeraPdf;
using tavil::testes::relatorios::PreparaBase;

namespace {

// The connection belongs to the TestDatabase singleton; callers borrow the reference.
platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

// Both keys have 44 digits, the length SalvaXmlCompras requires before it uses a key as a file
// name.
const QString kChave1 = QStringLiteral("42240312345678000195550010000001231000001234");
const QString kChave2 = QStringLiteral("42240312345678000195550010000001241000001235");

// Five purchases with the same entry date, so the date cannot tell them apart. Purchases 1 and 2
// have status F and a stored file; 3 and 4 have a file but status C or X; 5 has status F and no
// file. Just the first two should be found.
class XmlCompras : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_ARQUIVOS", "TB_NFC_ITEM", "TB_NFCOMPRA", "TB_FORNECEDOR"});
        Exec(
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA) values (3, 'FERRAMENTAS SUL LTDA', '')");
        Exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA) values (4, 'ACO NORTE SA', 'ACO "
             "NORTE')");
        compra(1, 3, kChave1, "F");
        compra(2, 4, kChave2, "F");
        compra(3, 4, "42240312345678000195550010000001251000001236", "C");
        compra(4, 4, "42240312345678000195550010000001261000001237", "X");
        compra(5, 4, "42240312345678000195550010000001271000001238", "F"); // no stored file
        arquivo(1, kChave1, "<nfeProc>1</nfeProc>");
        arquivo(2, kChave2, "<nfeProc>2</nfeProc>");
        arquivo(3, "42240312345678000195550010000001251000001236", "<c/>");
        arquivo(4, "42240312345678000195550010000001261000001237", "<x/>");
    }
    // The entry date is fixed at 5 March 2024, which is why a March search finds rows and an April
    // one finds none.
    static void compra(int id, int fornec, const QString &chave, const char *status)
    {
        // The last two texts go into one arg call, which fills both places in a single pass, so
        // the key cannot be scanned again for place markers.
        Exec(QStringLiteral(
                 "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, NFE_ORIGEM, DT_ENTRADA, STATUS) values "
                 "(%1, %2, '%3', '2024-03-05', '%4')")
                 .arg(id)
                 .arg(fornec)
                 .arg(chave, QLatin1String(status)));
    }
    // The file is tied to its purchase by the access key in DESCRICAO, not by an id. The key
    // passed here must equal the one given to compra, or the purchase counts as having no file.
    static void arquivo(int id, const QString &chave, const char *xml)
    {
        platform::db::Query q(Conexao(),
                              "insert into TB_ARQUIVOS (ID_ARQUIVO, DESCRICAO, ARQUIVO) values (:I, :D, :A)");
        q.param("I").setInteger(id);
        q.param("D").setString(chave);
        // Bound as a blob so that the XML is stored as bytes, which the download test compares
        // unchanged.
        q.param("A").setBlob(QByteArray(xml));
        q.execute();
    }
};

TEST_F(XmlCompras, SoCompravalidasComArquivoESalvasPelaChave)
{
    auto linhas = PesquisaXmlCompras(Conexao(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(linhas.size(), 2u);
    // Rows are recognised by their key, so the test does not depend on their order. The loop takes
    // a non-const reference because marcado is then read by SalvaXmlCompras: the second purchase
    // is ticked and the first is not.
    for (auto &l : linhas) {
        EXPECT_TRUE(l.chave == kChave1 || l.chave == kChave2);
        // Supplier 3 is expected under NOME and supplier 4 under NOME_FANTA.
        EXPECT_EQ(l.fornecedor, l.chave == kChave1 ? "FERRAMENTAS SUL LTDA" : "ACO NORTE");
        l.marcado = l.chave == kChave2;
    }
    EXPECT_TRUE(PesquisaXmlCompras(Conexao(), QDate(2024, 4, 1), QDate(2024, 4, 30)).empty());
    QTemporaryDir dir;
    // Neither level of this path exists yet in the new temporary folder, so saving has to create
    // both.
    const QString pasta = dir.filePath("Compra/XML");
    const QStringList gravados = SalvaXmlCompras(linhas, pasta);
    ASSERT_EQ(gravados.size(), 1);
    QFile f(QDir(pasta).filePath(kChave2 + "-nfe.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nfeProc>2</nfeProc>"));
    // One file in the folder confirms that the unticked purchase was not written.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);
}

TEST(XmlComprasChaves, ChaveQueNaoTem44DigitosNaoViraNomeDeArquivo)
{
    QTemporaryDir dir;
    // All three rows are ticked, so the key alone decides. The first contains path separators and
    // would lead outside the folder, the second has 43 digits and the third has the full 44.
    std::vector<TXmlCompra> linhas = {{true, "../../etc/passwd", "X", {}, "a"},
                                      {true, "4224031234567800019555001000000123100000123", "X", {}, "b"},
                                      {true, kChave1, "X", {}, "c"}};
    // Optional output that collects what was not written. Here 1 saved and 2 ignored account for
    // the three rows; the test above leaves the argument out.
    QStringList ignoradas;
    const QStringList gravados = SalvaXmlCompras(linhas, dir.path(), &ignoradas);
    EXPECT_EQ(gravados.size(), 1);
    EXPECT_EQ(ignoradas.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kChave1 + "-nfe.xml"});
    EXPECT_EQ(MensagemXmlSalvos("/x/"), "Arquivos salvos em /x/");
}

// Starts each test with one product, identifier 11, holding 40 in stock and no sales. The tests
// add their contingency sales through nfce.
class Contingencia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_NFCE_NFVENDA_CONTING", "TB_NFE", "TB_NFV_ITEM",
                                                    "TB_NFVENDA", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                                                    "TB_ESTOQUE"});
        Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'CANETA AZUL')");
        Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)");
        Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, 40)");
    }
    // Adds one model 65 sale of product 11 in contingency. The same id serves the sale, its item
    // and the NFe record, so each call needs its own. A null statusNfe inserts no TB_NFE row,
    // which stands for a note that has no NFe record yet.
    static void nfce(int id, double qtd, const char *statusNfe)
    {
        Exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values (%1, '65', 'E')")
                 .arg(id));
        Exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM) "
                            "values (%1, %1, 11, %2)")
                 .arg(id)
                 .arg(qtd));
        Exec(QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, %1)")
                 .arg(id));
        if (statusNfe)
            Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, '%2')")
                     .arg(id)
                     .arg(QLatin1String(statusNfe)));
    }
};

TEST_F(Contingencia, DuasPendentesSomamNumaLinhaEAutorizadaNaoConta)
{
    // Runs before any sale exists: the product in stock is not enough to produce a row.
    EXPECT_TRUE(MovimentacaoContingencia(Conexao(), false).empty());
    EXPECT_EQ(MensagemSemDadosContingencia(), QStringLiteral("Não há dados para exibir."));
    nfce(1, 2, nullptr);
    nfce(2, 3, "");
    nfce(3, 7, "100");
    const auto linhas = MovimentacaoContingencia(Conexao(), true);
    ASSERT_EQ(linhas.size(), 1u);
    // The two pending sales add up, 2 + 3 = 5, while the 7 of the sale with status 100 is left
    // out.
    EXPECT_DOUBLE_EQ(linhas[0].QTD_ITEM, 5);
    // The stock is a property of the product and is not added up per sale: two pending sales still
    // give 40, not 80.
    EXPECT_DOUBLE_EQ(linhas[0].QTD_ATUAL, 40);
    platform::report::Report r;
    PreparaBase(r);
    MontaRelatorioContingencia(r, linhas);
    const QString texto = GeraPdf(r, "movimentacao_contingencia");
    EXPECT_TRUE(texto.contains(QStringLiteral("Movimentação em Contingência")));
    // The extracted text puts the cells of a row side by side, so this fragment checks the
    // identifier, description and stock together, in that order.
    EXPECT_TRUE(texto.contains(QStringLiteral("11 CANETA AZUL 40,000"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("5,000")));
    // the quantities follow the store's quantity decimals
    platform::report::Report duas;
    // The rows are the same as before; only the number formats passed to PreparaBase differ, so
    // any change in the printed decimals comes from them.
    PreparaBase(duas, {}, {}, QStringLiteral(",0.00"), QStringLiteral(",0.00"));
    MontaRelatorioContingencia(duas, linhas);
    const QString comDuas = GeraPdf(duas, "movimentacao_contingencia_duas_casas");
    // The trailing space matters: "40,00" is also the beginning of "40,000", so without it the
    // three-decimal output would pass.
    EXPECT_TRUE(comDuas.contains(QStringLiteral("11 CANETA AZUL 40,00 "))) << comDuas.toStdString();
    EXPECT_TRUE(comDuas.contains(QStringLiteral(" 5,00 ")));
    EXPECT_FALSE(comDuas.contains(QStringLiteral("40,000")));
}

TEST(Declaracao, EnderecoDivididoEMeses)
{
    // Fifty letters without a space, so the cut can only follow the given width: 38 leaves 12 for
    // the second line.
    const QString endereco = QString(50, QLatin1Char('A'));
    EXPECT_EQ(DivideEndereco(endereco, 38).first.size(), 38);
    EXPECT_EQ(DivideEndereco(endereco, 38).second.size(), 12);
    EXPECT_EQ(DivideEndereco(endereco, 36).first.size(), 36);
    EXPECT_EQ(MesPorExtenso(3), QStringLiteral("março"));
    EXPECT_EQ(MesPorExtenso(12), QStringLiteral("dezembro"));
}

TEST(Declaracao, TresLinhasImprimemTresCheiasEDozeVazias)
{
    auto &tdb = test::TestDatabase::instance();
    // The customer tables are emptied too, and the sale inserted below has no customer, so the
    // recipient can only come from TB_NFVENDA_NOME.
    tdb.emptyTables({"TB_NFVENDA_NOME", "TB_NFV_ITEM", "TB_NFVENDA", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR",
                     "TB_ESTOQUE", "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE"});
    Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'LIVRO DE RECEITAS')");
    Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)");
    Exec("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, PESO) values (11, 1.5)");
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values (70, '55', 'A')");
    Exec("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ) values (70, 'JOAO COMPRADOR', "
         "'123.456.789-09')");
    // The place marker %1 appears twice and both are replaced, so the loop number is the item id
    // as well as NUM_ITEM.
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral(
                 "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
                 "NUM_ITEM) values (%1, 70, 11, 2, 30, %1)")
                 .arg(i));
    const TDeclaracaoConteudo d = CarregaDeclaracao(Conexao(), 70, QDate(2024, 3, 10));
    // The list is filled up to 15 entries, so three real items leave twelve with vazio set, which
    // keep the printed table at its full height.
    ASSERT_EQ(d.itens.size(), 15u);
    int cheias = 0;
    for (const auto &i : d.itens)
        cheias += i.vazio ? 0 : 1;
    EXPECT_EQ(cheias, 3);
    // Weight is quantity times unit weight over the lines: 3 x 2 x 1.5 = 9.
    EXPECT_DOUBLE_EQ(d.PESOTOTALKG, 9);
    // VLR_TOTAL is already the value of a line, so it is not multiplied by the quantity: 3 x 30 =
    // 90.
    EXPECT_DOUBLE_EQ(d.totalValor(), 90);
    EXPECT_EQ(d.destinatario.NOME, "JOAO COMPRADOR");
    EXPECT_EQ(d.destinatario.CNPJ, "123.456.789-09");
    EXPECT_EQ(d.MES, QStringLiteral("março"));
    platform::report::Report r;
    testes::relatorios::PreparaBase(r);
    MontaRelatorioDeclaracao(r, d);
    const QString texto = GeraPdf(r, "declaracao_conteudo");
    EXPECT_TRUE(texto.contains(QStringLiteral("DECLARAÇÃO DE CONTEÚDO")));
    EXPECT_EQ(texto.count(QStringLiteral("LIVRO DE RECEITAS")), 3);
    // The totals line adds quantities as well as values: three lines of 2 give 6,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAIS 6,00 R$ 90,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PESO TOTAL (kg): 9,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("de março de 2024")));
}

TEST(Declaracao, ValoresImpressosNoFormatoDeMoeda)
{
    // a value typed on screen over a thousand prints with the thousands separator, like the total
    TDeclaracaoConteudo d;
    TItemDeclaracao item;
    item.NUM_ITEM = 1;
    item.DESCRICAO = QStringLiteral("BICICLETA ARO 29");
    item.QUANTIDADE = 1;
    item.VALOR = 1234.5;
    // The declaration is built by hand without the database and holds this one item, without the
    // padding that CarregaDeclaracao adds.
    d.itens.push_back(item);
    platform::report::Report r;
    testes::relatorios::PreparaBase(r);
    MontaRelatorioDeclaracao(r, d);
    const QString texto = GeraPdf(r, "declaracao_conteudo_moeda");
    // Found twice, once on the item's line and once in the total, so both must use the same
    // format.
    EXPECT_EQ(texto.count(QStringLiteral("R$ 1.234,50")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAIS 1,00 R$ 1.234,50"))) << texto.toStdString();
}

} // namespace
