/*
 * Takes the stock inventory from options to output: a TOpcoesInventario picks the rows
 * CarregaInventario returns, and these, with a header from cabecalhoTeste, go to a report layout,
 * a CSV file or a PDF file. The results are held against totals worked out by hand and against
 * golden files. The tests share one database and change it, so those that read its stock begin by
 * loading the stock fixture again and then add the purchases, sales or inventory rows they need.
 * The list of products with negative stock and the history of quantity changes are covered at the
 * end.
 */
#include "backoffice/reports/stock/inventory_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "report_test_support.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;
namespace est = tavil::testes::estoque;
namespace rep = tavil::platform::report;

namespace {

using est::conexao;
using est::exec;

// Starts from the issuer's header in the database and then sets the book, date and masks here, so
// the expected texts do not depend on what is configured there. With these masks an amount comes
// out as "92.110,00". The book goes through NumeroLivroInventario, so "12" is printed as "0012".
TCabecalhoInventario cabecalhoTeste(const QString &livro = QStringLiteral("1"),
                                    QDate data = QDate(2024, 3, 10))
{
    testes::danfe::GaranteAplicacao();
    TCabecalhoInventario c = CabecalhoInventarioEmitente(conexao());
    c.numLivro = NumeroLivroInventario(livro);
    c.dataAtual = data;
    c.mascaraQuant = QStringLiteral("#,##0.000");
    c.mascaraPreco = QStringLiteral("#,##0.00");
    return c;
}

// The texts of the objects named `nome` on each sheet, and the numbers of the named objects of each sheet.
QStringList textosPorFolha(const rep::PreparedReport &p, const QString &nome)
{
    // Goes through pages, bands and objects in print order. An object printed twice on a sheet
    // gives two entries and a sheet without it gives none, so an index in this list is a sheet
    // number only when the object appears once on each sheet.
    QStringList textos;
    for (const auto &pagina : p.pages)
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.name == nome)
                    textos << o.text;
    return textos;
}

std::vector<double> somasPorFolha(const rep::PreparedReport &p, const QString &nome)
{
    // Adds one entry for each sheet, 0 when the object is not on it, so that here the index is
    // always the sheet's. The carried-over check needs that to compare two such lists side by
    // side.
    std::vector<double> somas;
    for (const auto &pagina : p.pages) {
        double s = 0;
        for (const auto &banda : pagina.bands)
            for (const auto &o : banda.objects)
                if (o.name == nome)
                    s += o.value.toDouble();
        somas.push_back(s);
    }
    return somas;
}

// Both modes must give the same 60 products and the same quantity, because with today as the base
// date the position is the current stock. Between the cases only the cost base changes the total,
// and UltimaCompra is tried in both modes with one expected value.
TEST(Inventario, ModosListamSoEstoquePositivoComTotaisPorBaseDeCusto)
{
    est::CarregaEstoque(conexao());
    struct Caso
    {
        TModoInventario modo;
        TBaseCustoInventario base;
        double total;
    };
    const Caso casos[] = {
        {TModoInventario::Padrao, TBaseCustoInventario::UltimaCompra, est::kTotalUltimaCompra},
        {TModoInventario::Padrao, TBaseCustoInventario::CustoMedio, est::kTotalCustoMedio},
        {TModoInventario::EstoqueAtual, TBaseCustoInventario::PrecoVenda, est::kTotalPrecoVenda},
        {TModoInventario::EstoqueAtual, TBaseCustoInventario::UltimaCompra, est::kTotalUltimaCompra},
    };
    for (const Caso &c : casos) {
        TOpcoesInventario o;
        o.modo = c.modo;
        o.base = c.base;
        o.dataBase = QDate::currentDate();
        const auto linhas = CarregaInventario(conexao(), o);
        // Stops the test here if the count differs, so first() below is not reached with an empty
        // list.
        ASSERT_EQ(linhas->rowCount(), 60);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "QTD_ATUAL"), est::kQuantidade);
        EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "CUSTO_TOTAL"), c.total);
        const QStringList nomes = rel::ValoresCampo(*linhas, "PROD_SERV");
        EXPECT_EQ(nomes.first(), QStringLiteral("PRODUTO 01"));
        // One product with no stock, one below zero and the municipal service: none of them
        // belongs in the register, though they are in the loaded data.
        for (const QString &fora : {QStringLiteral("PRODUTO ZERADO A"), QStringLiteral("PRODUTO NEGATIVO A"),
                                    ProdutoServicoMunicipal()})
            EXPECT_FALSE(nomes.contains(fora)) << fora.toStdString();
    }
}

// The position at a past date is worked backwards from the current stock: later entries are taken
// off, later exits are put back and cancelled documents are left alone. The unit cost is that of
// the last purchase up to the date, not the latest one on record.
TEST(Inventario, PosicaoNaDataDesfazOsMovimentosPosterioresECustoDaUltimaCompraAteEla)
{
    est::CarregaEstoqueDeInstalacaoAnterior(conexao());
    // product 1060 (60 in stock): 10 bought after the base date, 4 sold after it, and a cancelled purchase of
    // 100 after it; product 1058: bought at 99 before the base date, later at 120; product 1002 (2 in stock)
    // bought 5 after the base date: none at the date, so not listed
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (1, 1, 'F', "
        "'2024-01-10')"));
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (2, 2, 'C', "
        "'2024-01-11')"));
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (3, 3, 'F', "
        "'2023-11-05')"));
    exec(QStringLiteral(
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (4, 4, 'F', "
        "'2024-02-01')"));
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
        "values (1, 1, 1060, 10, 700)"));
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
        "values (2, 2, 1060, 100, 7000)"));
    // The unit cost comes from the line's total over its quantity: 198 / 2 = 99 here, and 120 / 1
    // = 120 for the later purchase.
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
        "values (3, 3, 1058, 2, 198)"));
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
        "values (4, 4, 1058, 1, 120)"));
    // This line shares purchase 4 with the one above, so the date 2024-02-01 puts both products'
    // entries after the base date.
    exec(QStringLiteral(
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
        "values (5, 4, 1002, 5, 60)"));
    exec(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, STATUS, ENT_SAI, DT_EMISSAO) "
        "values (1, 10, 'GR', 'F', 1, '2024-01-15')"));
    exec(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA) "
        "values (1, 1, 1060, 4, 'UN')"));
    TOpcoesInventario o;
    o.dataBase = QDate(2023, 12, 31);
    o.porCodigo = true;
    const auto linhas = CarregaInventario(conexao(), o);
    // One fewer than the 60 in stock now: 1002 comes to 2 - 5 = -3 at the date, and a position
    // that is not positive is left out.
    ASSERT_EQ(linhas->rowCount(), 59);
    const QStringList ids = rel::ValoresCampo(*linhas, "ID_IDENTIFICADOR");
    EXPECT_FALSE(ids.contains(QStringLiteral("1002")));
    EXPECT_EQ(ids.first(), QStringLiteral("1001")) << "ordered by code";
    // The columns are read as separate lists in the same row order, so an index found among the
    // codes also picks the product's quantity and costs.
    const int i1060 = int(ids.indexOf(QStringLiteral("1060")));
    const int i1058 = int(ids.indexOf(QStringLiteral("1058")));
    // 60 now, less the 10 bought later, plus the 4 sold later, gives 54. Had the cancelled
    // purchase counted, the result would be -46 and the product would not be listed.
    EXPECT_DOUBLE_EQ(rel::ValoresCampo(*linhas, "QTD_ATUAL")[i1060].toDouble(), 54.0);
    EXPECT_DOUBLE_EQ(rel::ValoresCampo(*linhas, "CUSTO_UNIT")[i1058].toDouble(), 99.0);
    // The quantity is undone as well as the cost: 58 in stock less the 1 bought in February leaves
    // 57, so the total is 99 * 57 = 5643.
    EXPECT_DOUBLE_EQ(rel::ValoresCampo(*linhas, "CUSTO_TOTAL")[i1058].toDouble(), 99.0 * 57);
    // at the current date nothing is undone and the latest purchase gives the cost
    o.dataBase = QDate(2024, 12, 31);
    const auto hoje = CarregaInventario(conexao(), o);
    // 1002 is listed again with its 2 in stock, since its purchase is now before the base date.
    ASSERT_EQ(hoje->rowCount(), 60);
    EXPECT_DOUBLE_EQ(
        rel::ValoresCampo(
            *hoje,
            "CUSTO_UNIT")[int(rel::ValoresCampo(*hoje, "ID_IDENTIFICADOR").indexOf(QStringLiteral("1058")))]
            .toDouble(),
        120.0);
}

TEST(Inventario, LivroArquivoTextosEEmail)
{
    // Short numbers are filled with zeros on the left up to four digits, an empty one becomes all
    // zeros, and a longer one keeps its last four digits: "12345" gives "2345".
    const std::pair<const char *, const char *> livros[] = {
        {"1", "0001"}, {"12", "0012"}, {"1234", "1234"}, {"", "0000"}, {"12345", "2345"}};
    for (const auto &[livro, esperado] : livros)
        EXPECT_EQ(NumeroLivroInventario(QLatin1String(livro)), QLatin1String(esperado)) << livro;
    TOpcoesInventario o;
    o.dataBase = QDate(2024, 3, 7);
    // The name carries the day and month of the base date but not the year: 7 March 2024 gives
    // 0703. The same day of two years therefore gives the same name. A split adds its own word
    // before the date, and the extension is "pdf" in lower case but "CSV" in capitals.
    const struct
    {
        TSeparacaoInventario separacao;
        bool pdf;
        const char *nome;
    } arquivos[] = {{TSeparacaoInventario::Nenhuma, true, "inventario_automatico_0703.pdf"},
                    {TSeparacaoInventario::CST, false, "inventario_automatico_CST_0703.CSV"},
                    {TSeparacaoInventario::TipoProduto, true, "inventario_automatico_TIPO_0703.pdf"}};
    for (const auto &a : arquivos) {
        o.separacao = a.separacao;
        EXPECT_EQ(NomeArquivoInventario(o, a.pdf), QLatin1String(a.nome));
    }
    o.separacao = TSeparacaoInventario::Nenhuma;
    o.base = TBaseCustoInventario::CustoMedio;
    o.numLivro = QStringLiteral("12");
    // The address is given with spaces around it to show that they are trimmed. The book goes into
    // the body as typed, "12", without the zeros it has on the printed register.
    const shared::TEmailData e =
        EmailInventario(o, QStringLiteral(" contador@escritorio.test "), QStringLiteral("/x/a.pdf"));
    EXPECT_EQ(e.EMail, QStringLiteral("contador@escritorio.test"));
    EXPECT_EQ(e.Subject, QStringLiteral("Inventário - 07/03/2024"));
    EXPECT_EQ(e.Body, QStringLiteral("Livro nº: 12\r\nCálculo: Custo médio\r\nData base: 07/03/2024"));
    EXPECT_EQ(e.Attachment, QStringList{QStringLiteral("/x/a.pdf")});
    // In this mode the subject names the current stock instead of a date, even though dataBase is
    // still set in the options.
    o.modo = TModoInventario::EstoqueAtual;
    EXPECT_EQ(EmailInventario(o, QStringLiteral("a@b.test"), QString()).Subject,
              QStringLiteral("Inventário - Estoque Atual"));
}

// Here the rows come from positions stored in TB_INVENTARIO and not from the current stock, so
// product 1001 counts with the stored 7 units.
TEST(Inventario, TabelaInternaPorAnoEArquivoDoFimDoAno)
{
    est::CarregaEstoque(conexao());
    // The loaded fixture leaves the table empty, so the years listed below come from the three
    // inserts alone.
    EXPECT_TRUE(AnosInventario(conexao()).isEmpty());
    exec(QStringLiteral(
        "insert into TB_INVENTARIO (DATA_BASE, ID_IDENTIFICADOR, DESCRICAO, COD_NCM, QTD_ATUAL, "
        "UNI_MEDIDA, PRC_CUSTO, PRC_MEDIO, PRC_VENDA) values ('2023-12-31', 1001, 'PRODUTO 01', "
        "'61091001', 7, 'UN', 3, 2, 5)"));
    exec(QStringLiteral(
        "insert into TB_INVENTARIO (DATA_BASE, ID_IDENTIFICADOR, DESCRICAO, COD_NCM, QTD_ATUAL, "
        "UNI_MEDIDA, PRC_CUSTO, PRC_MEDIO, PRC_VENDA) values ('2023-06-30', 1002, 'PRODUTO 02', "
        "'61091002', 0, 'UN', 3, 2, 5)"));
    exec(QStringLiteral(
        "insert into TB_INVENTARIO (DATA_BASE, ID_IDENTIFICADOR, DESCRICAO, COD_NCM, QTD_ATUAL, "
        "UNI_MEDIDA, PRC_CUSTO, PRC_MEDIO, PRC_VENDA) values ('2022-12-31', 1003, 'PRODUTO 03', "
        "'61091003', 4, 'UN', 3, 2, 5)"));
    // a year with two base dates is listed twice, newest first
    EXPECT_EQ(AnosInventario(conexao()),
              (QStringList{QStringLiteral("2023"), QStringLiteral("2023"), QStringLiteral("2022")}));
    TOpcoesInventario o;
    o.modo = TModoInventario::TabelaInterna;
    o.ano = 2023;
    // The base date for a year is its last day, 31 December, as the file name's 3112 and the
    // printed heading below show.
    o.dataBase = DataBaseTabelaInterna(2023);
    const auto linhas = CarregaInventario(conexao(), o);
    // Of the three stored rows, 1002 has quantity 0 and 1003 belongs to 2022, which leaves 1001.
    ASSERT_EQ(linhas->rowCount(), 1);
    // 7 units at the stored PRC_CUSTO of 3 make 21. The average cost would give 14 and the sale
    // price 35, so the sum also shows which cost the default base takes.
    EXPECT_DOUBLE_EQ(rel::SomaCampo(*linhas, "CUSTO_TOTAL"), 21.0);
    // The insert above gives no CST, so this value is not from the stored row.
    EXPECT_EQ(rel::ValoresCampo(*linhas, "CST"), QStringList{QStringLiteral("020")});
    EXPECT_EQ(NomeArquivoInventario(o, false), QStringLiteral("inventario_automatico_3112.CSV"));
    rep::Report r;
    MontaRelInventario(r, o.separacao, cabecalhoTeste(QStringLiteral("1"), o.dataBase), linhas);
    r.prepare();
    EXPECT_NE(r.prepared().dump().indexOf(QStringLiteral("Estoque existente em 31/12/2023")), -1);
}

// 60 products on sheets of 150 mm (so that they run over three): each sheet's number, "de transporte" 0 on
// the first and on each later one the sum of the lines of the sheets before; book "12" as "0012".
TEST(Inventario, FolhasNumeradasComTotalDeTransporte)
{
    est::CarregaEstoque(conexao());
    TOpcoesInventario o;
    o.modo = TModoInventario::EstoqueAtual;
    const auto linhas = CarregaInventario(conexao(), o);
    rep::Report r;
    MontaRelInventario(r, o.separacao, cabecalhoTeste(QStringLiteral("12")), linhas);
    // Set after the layout has created the page and before GeraPdf prepares the report. The lower
    // height is what makes 60 lines run over three sheets.
    r.pages[0]->paperHeight = 150;
    // A constant clock keeps what the report prints from it equal on every run, as the comparison
    // with the golden file requires.
    r.setClock([] { return platform::TDateTime::fromDateTime(QDate(2024, 3, 10), QTime(14, 5, 30)); });
    const QString texto = rel::GeraPdf(r, QStringLiteral("inventario"));
    const rep::PreparedReport &p = r.prepared();
    // Must hold before the loop below, which reads both lists of sums by sheet index.
    ASSERT_EQ(p.pages.size(), 3u);
    // The numbering begins at 002 on the first printed sheet, so three sheets end at 004.
    EXPECT_EQ(textosPorFolha(p, QStringLiteral("MMFolha")),
              (QStringList{QStringLiteral("Folha.: 002"), QStringLiteral("Folha.: 003"),
                           QStringLiteral("Folha.: 004")}));
    const std::vector<double> linhasFolha = somasPorFolha(p, QStringLiteral("MMCUSTO_TOTAL"));
    const std::vector<double> transporte = somasPorFolha(p, QStringLiteral("MMTransporte"));
    double anteriores = 0;
    for (std::size_t i = 0; i < p.pages.size(); ++i) {
        // Compared before this sheet's lines are added, because the amount carried over covers the
        // earlier sheets and not the one it is printed on.
        EXPECT_DOUBLE_EQ(transporte[i], anteriores) << "sheet " << i + 1;
        anteriores += linhasFolha[i];
    }
    EXPECT_DOUBLE_EQ(anteriores, est::kTotalUltimaCompra);
    // Makes sure an amount really was carried to the second sheet. If the line sums were all zero,
    // the comparisons in the loop would hold without showing anything.
    EXPECT_GT(transporte[1], 0.0);
    EXPECT_EQ(textosPorFolha(p, QStringLiteral("MMTotal")), QStringList{QStringLiteral("92.110,00")});
    EXPECT_NE(texto.indexOf(QStringLiteral("Livro.: 0012")), -1);
    EXPECT_NE(texto.indexOf(QStringLiteral("LOJA MODELO LTDA")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("inventario"), r);
}

// The split is given both to the load and to the layout, and each has its own golden file. The
// partial totals are checked with their labels, in the order in which the groups are printed.
TEST(Inventario, LeiautesSeparadosPorCSTEPorTipo)
{
    est::CarregaEstoque(conexao());
    for (TSeparacaoInventario s : {TSeparacaoInventario::CST, TSeparacaoInventario::TipoProduto}) {
        TOpcoesInventario o;
        o.modo = TModoInventario::EstoqueAtual;
        o.separacao = s;
        const auto linhas = CarregaInventario(conexao(), o);
        rep::Report r;
        MontaRelInventario(r, s, cabecalhoTeste(), linhas);
        const bool cst = s == TSeparacaoInventario::CST;
        const QString nome = cst ? QStringLiteral("inventario_cst") : QStringLiteral("inventario_tipo");
        const QString texto = rel::GeraPdf(r, nome);
        const QStringList parciais = textosPorFolha(r.prepared(), QStringLiteral("MMTotalParcialRotulo"));
        if (cst) {
            EXPECT_EQ(parciais, (QStringList{QStringLiteral("Total parcial CST: 000"),
                                             QStringLiteral("Total parcial CST: 020"),
                                             QStringLiteral("Total parcial CST: 060")}));
            // by hand: CST 000 (i = 3, 6, ..., 60), 020 (i % 3 == 1), 060 (i % 3 == 2)
            EXPECT_EQ(textosPorFolha(r.prepared(), QStringLiteral("MMTotalParcial")),
                      (QStringList{QStringLiteral("32.130,00"), QStringLiteral("29.290,00"),
                                   QStringLiteral("30.690,00")}));
        } else {
            // The two groups add up to the grand total, 44.990 + 47.120 = 92.110, as the three CST
            // groups do with 32.130 + 29.290 + 30.690.
            EXPECT_EQ(parciais,
                      (QStringList{QStringLiteral("Total parcial Tipo: 00 - MERCADORIA PARA REVENDA ...."),
                                   QStringLiteral("Total parcial Tipo: 04 - PRODUTO ACABADO ....")}));
            // odd i and even i
            EXPECT_EQ(textosPorFolha(r.prepared(), QStringLiteral("MMTotalParcial")),
                      (QStringList{QStringLiteral("44.990,00"), QStringLiteral("47.120,00")}));
        }
        EXPECT_NE(texto.indexOf(QStringLiteral("Total Geral")), -1);
        EXPECT_EQ(textosPorFolha(r.prepared(), QStringLiteral("MMTotal")),
                  QStringList{QStringLiteral("92.110,00")});
        rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), nome, r);
    }
}

// A file that cannot be opened gives empty bytes and no failure of its own. An absent golden file
// therefore shows up as a difference from the written content.
QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Inventario, CsvComSeparadorIgualAoGoldenEQuotaOCampoComOSeparador)
{
    est::CarregaEstoque(conexao());
    QTemporaryDir pasta;
    TOpcoesInventario o;
    o.modo = TModoInventario::EstoqueAtual;
    o.dataBase = QDate(2024, 3, 10);
    const auto linhas = CarregaInventario(conexao(), o);
    // The Exportacao folder is not created by the test, so the writer has to create it inside the
    // temporary folder, which is removed with its content when the test ends.
    const QString arquivo = GravaInventarioCsv(
        o, cabecalhoTeste(), linhas, pasta.path() + QStringLiteral("/Exportacao/"), QStringLiteral(";"));
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("inventario_automatico_1003.CSV"));
    // Read before the next write, which uses the same options and folder and differs only in the
    // separator.
    const QByteArray bytes = leArquivo(arquivo);
    const QString golden = QStringLiteral(TAVIL_STOCK_GOLDEN "/inventario_csv/inventario.csv");
    // With TAVIL_UPDATE_GOLDEN set to 1 the golden file is rewritten first, so the comparison that
    // follows matches by construction. The checks on particular rows further down still test the
    // content in that run.
    if (qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    EXPECT_EQ(bytes, leArquivo(golden));
    // In CP1252 the accented A is the single byte C1, where UTF-8 would take two. The escape ends
    // at the R, which is not a hexadecimal digit.
    EXPECT_TRUE(bytes.contains("REGISTRO DE INVENT\xc1RIO Livro.: 0001")) << "CP1252";
    // Four empty columns come before the label, which places the amount in the sixth column, and
    // each row ends with CR LF.
    EXPECT_TRUE(bytes.contains(";;;;Total:;92.110,00\r\n"));
    EXPECT_TRUE(bytes.contains(";;;;de transporte:;0,00\r\n"));
    // with "," the amounts hold the separator: quoted
    const QString virgula = GravaInventarioCsv(
        o, cabecalhoTeste(), linhas, pasta.path() + QStringLiteral("/Exportacao/"), QStringLiteral(","));
    // The decimal comma would otherwise split the amount into two fields. Only the field that
    // holds the separator is quoted: the label "Total:" stays bare.
    EXPECT_TRUE(leArquivo(virgula).contains(",,,,Total:,\"92.110,00\"\r\n"));
    // the CST split: a row before and a partial row after each group
    o.separacao = TSeparacaoInventario::CST;
    // The rows are loaded again with the split set, rather than reusing the list read without it,
    // so that rows and options agree on the grouping.
    const QByteArray cst = leArquivo(GravaInventarioCsv(o, cabecalhoTeste(), CarregaInventario(conexao(), o),
                                                        pasta.path(), QStringLiteral(";")));
    EXPECT_TRUE(cst.contains("\r\nCST: 020\r\n"));
    EXPECT_TRUE(cst.contains(";;;;Total parcial CST: 020;"));
    // With a split the last row's label is "Total Geral" instead of "Total:", which tells it apart
    // from the partial totals.
    EXPECT_TRUE(cst.contains(";;;;Total Geral;92.110,00\r\n"));
}

// The inventory file as the window writes it: every word of each page of the PDF at the place it is drawn
// (its box in points, to a hundredth), as the golden file holds them, for the plain register and the one
// split by CST (headings, repeated and unique texts, totals).
TEST(Inventario, PdfComAsPalavrasNosLugaresDoGolden)
{
    est::CarregaEstoque(conexao());
    QTemporaryDir pasta;
    for (TSeparacaoInventario s : {TSeparacaoInventario::Nenhuma, TSeparacaoInventario::CST}) {
        TOpcoesInventario o;
        o.modo = TModoInventario::EstoqueAtual;
        o.dataBase = QDate(2024, 3, 10);
        o.separacao = s;
        const QString arquivo = GravaInventarioPdf(o, cabecalhoTeste(), CarregaInventario(conexao(), o),
                                                   pasta.path() + QStringLiteral("/Exportacao/"));
        ASSERT_FALSE(arquivo.isEmpty());
        const int paginas = testes::danfe::PaginasPdf(arquivo);
        ASSERT_GE(paginas, 1);
        QString texto;
        for (int pagina = 1; pagina <= paginas; ++pagina) {
            texto += QStringLiteral("página %1\n").arg(pagina);
            // The word itself is the last argument. Each arg() fills the lowest marker left in the
            // string, so a word holding a percent sign and a digit could be taken for a marker if
            // it were put in earlier.
            for (const auto &w : testes::danfe::PalavrasPdf(arquivo, pagina))
                texto += QStringLiteral("%1 %2 %3 %4 %5\n")
                             .arg(w.caixa.left(), 0, 'f', 2)
                             .arg(w.caixa.top(), 0, 'f', 2)
                             .arg(w.caixa.right(), 0, 'f', 2)
                             .arg(w.caixa.bottom(), 0, 'f', 2)
                             .arg(w.texto);
        }
        // The space before and the line break after require the total to be one whole word of the
        // PDF and not a piece of a longer one.
        EXPECT_NE(texto.indexOf(QStringLiteral(" 92.110,00\n")), -1);
        const QString golden = QStringLiteral(TAVIL_STOCK_GOLDEN "/inventario_pdf/") +
                               (s == TSeparacaoInventario::CST ? QStringLiteral("palavras_cst.txt")
                                                               : QStringLiteral("palavras.txt"));
        if (qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(QFileInfo(golden).path());
            QFile g(golden);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(texto.toUtf8());
        }
        // Both sides are turned into std::string so that a failure prints the text in readable
        // form.
        EXPECT_EQ(QString::fromUtf8(leArquivo(golden)).toStdString(), texto.toStdString())
            << golden.toStdString();
    }
}

// The quick check for negative stock and the list must agree: both products below zero are listed
// in name order, and the check turns false once none is left.
TEST(Inventario, EstoqueNegativoListado)
{
    est::CarregaEstoque(conexao());
    EXPECT_TRUE(ExisteEstoqueNegativo(conexao()));
    const auto linhas = CarregaEstoqueNegativo(conexao());
    EXPECT_EQ(rel::ValoresCampo(*linhas, "DESCRICAO"),
              (QStringList{QStringLiteral("PRODUTO NEGATIVO A"), QStringLiteral("PRODUTO NEGATIVO B")}));
    rep::Report r;
    rel::PreparaBase(r);
    MontaRelEstoqueNegativo(r);
    // The rows are bound under the name of the data set the layout refers to, before GeraPdf
    // prepares the report.
    r.setDataSet(QStringLiteral("frxDBDSEstoqueNegativo"), linhas);
    const QString texto = rel::GeraPdf(r, QStringLiteral("estoque_negativo"));
    EXPECT_NE(texto.indexOf(QStringLiteral("Itens com Estoque Negativo")), -1);
    rel::ComparaGolden(QStringLiteral(TAVIL_STOCK_GOLDEN), QStringLiteral("estoque_negativo"), r);
    // Raises the negative quantities to exactly 0, which shows that zero does not count as
    // negative.
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0 where QTD_ATUAL < 0"));
    EXPECT_FALSE(ExisteEstoqueNegativo(conexao()));
}

// The test does nothing but run SQL updates on the product, so the history rows have to be written
// by the database itself.
TEST(HistoricoQuantidade, CadaMudancaDaQuantidadeGravaUmaLinha)
{
    est::CarregaEstoque(conexao());
    // Leaves the history empty, so the rows read below can come only from the updates that follow.
    exec(QStringLiteral("delete from TB_EST_QTD_HISTORICO"));
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 7 where ID_IDENTIFICADOR = 1001"));
    exec(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 4 where ID_IDENTIFICADOR = 1001"));
    // Changes the product's row but not its quantity, and so must add nothing to the history.
    exec(QStringLiteral("update TB_EST_PRODUTO set COD_NCM = '61091099' where ID_IDENTIFICADOR = 1001"));
    platform::db::Query q(conexao(), QStringLiteral("select QTD_ANTERIOR, QTD_NOVA from TB_EST_QTD_HISTORICO "
                                                    "where ID_IDENTIF = 1001 order by ID"));
    q.open();
    QStringList mudancas;
    for (; !q.eof(); q.next())
        mudancas << QStringLiteral("%1>%2").arg(q.field(0).asDouble()).arg(q.field(1).asDouble());
    // Each row holds the quantity before and after, and each change starts where the last one
    // ended: from the fixture's 1 to 7, then from 7 to 4. The third update leaves no entry.
    EXPECT_EQ(mudancas, (QStringList{QStringLiteral("1>7"), QStringLiteral("7>4")}));
}

} // namespace
