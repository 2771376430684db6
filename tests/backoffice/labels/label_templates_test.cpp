// The report-template labels without the form: the models listed per mode, the standard models put in the
// folder at first use, the product rows per source (lots, purchase invoice) and the address data of a sale
// invoice's volumes on the test database.
#include "backoffice/labels/label_templates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_json.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

void Exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Looks the column up by its exact name and takes the first one that matches. This matters where a
// table carries the same name twice, as the recipient's address does in the Enderecamento tests.
QVariant Valor(const platform::report::TableReportData &t, int linha, const QString &campo)
{
    return t.value(linha, t.fieldNames().indexOf(campo));
}

// Replaces whatever the file held. The file is closed when the function returns, so the caller can
// read the content back at once. A failed open ends only this helper, not the test that called it.
void Grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Points the process-wide local folder at a temporary one, so that installing models does not
// touch the real folder. The old value is restored after the test, even a failed one, since later
// tests read the same variable.
class PastaModelos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_anterior = shared::PastaLocal;
        shared::PastaLocal = m_dir.path() + QLatin1Char('/');
    }
    void TearDown() override { shared::PastaLocal = m_anterior; }
    QTemporaryDir m_dir;
    QString m_anterior;
};

} // namespace

TEST(ModelosFast, QuaisArquivosCadaModoLista)
{
    struct Caso
    {
        const char *arquivo;
        // The two flags are separate because a file can belong to neither mode; they are not
        // opposites.
        bool produto, enderecamento;
    };
    // A name with "ENDERECAMENTO" belongs to the address mode and other names to the product mode,
    // except that "VORSEN" at the start of the file name removes it from both, even when the
    // address word follows.
    const Caso casos[] = {
        {"EtiquetasFR/Etiqueta_Produto_Kv.fr3", true, false},
        {"EtiquetasFR/Etiqueta_ENDERECAMENTO_Kv.fr3", false, true},
        {"EtiquetasFR/ENDERECAMENTO_Loja.fr3", false, true},
        {"EtiquetasFR/Enderecamento_minusculo.fr3", true, false}, // the word with its case
        {"EtiquetasFR/VORSEN_Gondola.fr3", false, false},
        {"EtiquetasFR/VORSEN_ENDERECAMENTO.fr3", false, false},
        {"ENDERECAMENTO/Gondola.fr3", true, false}, // the file name counts, not the folder
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ModeloDoModo(QString::fromLatin1(c.arquivo), false), c.produto) << c.arquivo;
        EXPECT_EQ(ModeloDoModo(QString::fromLatin1(c.arquivo), true), c.enderecamento) << c.arquivo;
    }
}

TEST_F(PastaModelos, ModelosPadraoPostosNoPrimeiroUsoSemSobrescrever)
{
    const QString pasta = PastaModelosEtiquetaFR();
    // PastaLocal ends with a slash, and the result must still hold a single one before
    // "EtiquetasFR".
    EXPECT_EQ(pasta, m_dir.path() + QStringLiteral("/EtiquetasFR"));
    // Has to run before the installation below, which puts the models into this folder.
    EXPECT_TRUE(CarregaModelosFast(false).empty()); // no folder: an empty list
    ASSERT_TRUE(InstalaModelosPadraoEtiqueta(pasta));
    const auto produto = CarregaModelosFast(false);
    ASSERT_EQ(produto.size(), 1u);
    EXPECT_EQ(produto[0].nome, QStringLiteral("Etiqueta de Produto"));
    EXPECT_TRUE(produto[0].padrao);
    const auto endereco = CarregaModelosFast(true);
    ASSERT_EQ(endereco.size(), 1u);
    EXPECT_EQ(endereco[0].nome, QStringLiteral("Etiqueta de Endereçamento"));
    // both are definitions the engine reads back
    platform::report::Report r;
    platform::report::loadReport(r, produto[0].arquivo);
    // Finding a named object shows that the content of the template was read, and not merely that
    // the file could be opened.
    EXPECT_NE(r.findObject(QStringLiteral("BarCode1")), nullptr);

    // a model changed by the store is kept as it is
    Grava(endereco[0].arquivo, "{\"name\": \"Meu endereço\"}");
    // Installing again over existing files counts as success, so it can be repeated; the
    // comparison below proves that the changed address model was not written over.
    ASSERT_TRUE(InstalaModelosPadraoEtiqueta(pasta));
    QFile f(endereco[0].arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"name\": \"Meu endereço\"}"));

    Grava(pasta + QStringLiteral("/VORSEN_Produto.fr3"), "{}");
    Grava(pasta + QStringLiteral("/Gondola.fr3"), "não é um modelo");
    const auto depois = CarregaModelosFast(false);
    // Three product files are in the folder now, but the one starting with "VORSEN" is not listed.
    // "Gondola" is listed although its content cannot be read as a model, so one broken file does
    // not hide the others.
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_EQ(depois[0].nome, QStringLiteral("Etiqueta de Produto"));
    EXPECT_EQ(depois[1].nome, QStringLiteral("Gondola")); // no definition: its file name
    EXPECT_FALSE(depois[1].padrao);
}

TEST(DadosEtiquetaFast, RelacionadosComDoisLotesDaoTresLinhas)
{
    TProdutoFonte lote;
    lote.identificador = 30;
    lote.produto = "Remédio - Caixa";
    lote.descricao = "Remédio";
    lote.quantidade = 3;
    lote.prcVenda = platform::Currency::fromDouble(10);
    TProdutoFonte simples;
    simples.identificador = 52;
    simples.produto = "Tênis";
    simples.quantidade = 0.4; // rounds to 0: no row
    const std::vector<TProdutoFonte> produtos{lote, simples};
    // The lines are tied to a product by its code, 30 here, and are already repeated per label: L1
    // twice and L2 once give that product its three rows.
    const std::vector<TLoteEtiqueta> lotes{{30, "L1", "01/02/2024", "01/02/2026"},
                                           {30, "L1", "01/02/2024", "01/02/2026"},
                                           {30, "L2", "05/03/2024", "05/03/2026"}};
    TFonteEtiquetaFast f;
    f.fonte = TFonteProdutos::Relacionar;
    // The source holds pointers to the lists, so both vectors must outlive its use.
    f.produtos = &produtos;
    f.lotes = &lotes;
    const auto d = PreparaDadosEtiquetaFast(f);
    // Compares the order of the columns as well as their names.
    EXPECT_EQ(d->fieldNames(), CamposEtiquetaFast());
    ASSERT_EQ(d->rowCount(), 3);
    const char *numeros[] = {"L1", "L1", "L2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Valor(*d, i, "numLote").toString(), QLatin1String(numeros[i]));
        EXPECT_EQ(Valor(*d, i, "Produto").toString(), QStringLiteral("Remédio - Caixa"));
        // Related products have no purchase invoice, so the number is 0 and the text below is
        // empty instead of the columns being absent.
        EXPECT_EQ(Valor(*d, i, "ID_NFCompra").toInt(), 0);
        EXPECT_TRUE(Valor(*d, i, "NumNF").toString().isEmpty());
    }
    EXPECT_EQ(Valor(*d, 2, "dataFabricacaoLote").toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(Valor(*d, 2, "dataValidadeLote").toString(), QStringLiteral("05/03/2026"));
}

TEST(DadosEtiquetaFast, NotaDeCompraEEstoque)
{
    TProdutoFonte p;
    p.identificador = 4521;
    p.produto = "Camiseta - Azul";
    p.descricao = "Camiseta";
    p.quantidade = 2;
    p.peso = 0.75;
    p.codBarra = "7891234567895";
    p.prcVenda = platform::Currency::fromDouble(20);
    p.unidadeMedidaRef = "KG";
    p.quantidadeRef = 0.5;
    const std::vector<TProdutoFonte> produtos{p};
    // The lot belongs to the very product used here, so the empty lot columns below come from the
    // choice of source and not from a code that fails to match.
    const std::vector<TLoteEtiqueta> lotes{{4521, "L9", "01/01/2024", "01/01/2025"}};
    TFonteEtiquetaFast f;
    f.fonte = TFonteProdutos::NotaCompra;
    f.produtos = &produtos;
    f.lotes = &lotes; // only related products take lots
    f.idNfCompra = 7;
    f.numeroNf = "77";
    auto d = PreparaDadosEtiquetaFast(f);
    // One row per unit of the item's quantity, 2.
    ASSERT_EQ(d->rowCount(), 2);
    // A purchase invoice prints the bare description here, where related products print the full
    // name with its variation.
    EXPECT_EQ(Valor(*d, 0, "Produto").toString(), QStringLiteral("Camiseta"));
    EXPECT_EQ(Valor(*d, 0, "ID_NFCompra").toInt(), 7);
    EXPECT_EQ(Valor(*d, 0, "NumNF").toString(), QStringLiteral("77"));
    EXPECT_EQ(Valor(*d, 0, "Peso").toInt(), 1);
    EXPECT_TRUE(Valor(*d, 0, "numLote").toString().isEmpty());
    EXPECT_EQ(Valor(*d, 0, "COD_Barra").toString(), QStringLiteral("7891234567895"));
    EXPECT_EQ(Valor(*d, 0, "PRC_Venda").value<platform::Currency>(), platform::Currency::fromDouble(20));
    // Checks only that the unit "KG" and the quantity 0.5 lead to some text, leaving its wording
    // open.
    EXPECT_FALSE(Valor(*d, 0, "QuantUnidEmbalagemRef").toString().isEmpty());

    // The invoice key and number set above stay in the struct on purpose for this part: the stock
    // source must ignore them, as the 0 and the empty text below show.
    f.fonte = TFonteProdutos::Estoque;
    f.umParaCada = 3;
    d = PreparaDadosEtiquetaFast(f);
    ASSERT_EQ(d->rowCount(), 3); // "1 para cada produto" with 3
    EXPECT_EQ(Valor(*d, 0, "ID_NFCompra").toInt(), 0);
    EXPECT_TRUE(Valor(*d, 0, "NumNF").toString().isEmpty());
    EXPECT_DOUBLE_EQ(Valor(*d, 0, "Peso").toDouble(), 0.75);
    EXPECT_TRUE(Valor(*d, 0, "numLote").toString().isEmpty());
    // The same product now gives 2 rows instead of 3, because its own quantity replaces the fixed
    // count.
    f.quantidadeEmEstoque = true;
    EXPECT_EQ(PreparaDadosEtiquetaFast(f)->rowCount(), 2); // the stock quantity
}

TEST(DadosEtiquetaFast, VariaveisComoValores)
{
    platform::report::Report r;
    // The quoted expressions have to be turned back into plain values: the text 2,5 'a.m.' goes in
    // with its quotes doubled and must come out as it was typed. The flag arrives as the word True
    // and becomes a real boolean.
    AplicaVariaveisEtiquetaFast(r, VariaveisRelatorioEtiqueta(true, "3", "2,5 'a.m.'"));
    EXPECT_EQ(r.variable("ImprimirParcelamento").toBool(), true);
    EXPECT_EQ(r.variable("Parcelas").toString(), QStringLiteral("3"));
    EXPECT_EQ(r.variable("Juro").toString(), QStringLiteral("2,5 'a.m.'"));
    // Applied to the same report, so the second call must overwrite the flag left by the first.
    AplicaVariaveisEtiquetaFast(r, VariaveisRelatorioEtiqueta(false, "", ""));
    EXPECT_EQ(r.variable("ImprimirParcelamento").toBool(), false);
}

// Three invoices cover the cases: the first has a carrier, 4 volumes and a customer with a
// delivery address; the second has no carrier, 1 volume and a customer whose extra address is of
// another type; the third has no volume count at all.
class Enderecamento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tables that refer to others are emptied first and the cities last, the reverse of the
        // inserts below.
        test::TestDatabase::instance().emptyTables({"TB_NFV_TRANSPORTADOR", "TB_NFVENDA", "TB_CLI_END_CMPL",
                                                    "TB_CLIENTE", "TB_EMITENTE", "TB_FORNECEDOR",
                                                    "TB_CIDADE_SIS"});
        // ID_TIPOEND tells the extra addresses apart: type 2, held by customer 5, is used as the
        // delivery address, while type 1, held by customer 6, is not. The delivery city also
        // differs from the customer's own, so a mix-up of the two would show.
        const char *linhas[] = {
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'Florianópolis', 'SC')",
            "insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (2, 'Joinville', 'SC')",
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, END_LOGRAD, ID_CIDADE) values (1, 'Loja Modelo', "
            "'Rua da Loja', 1)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, END_CEP, ID_CIDADE) values (5, 'Maria', "
            "'Rua do Cadastro', '88010-000', 1)",
            "insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, ID_CIDADE) values (6, 'João', 'Rua Só', "
            "2)",
            "insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_LOGRAD, END_CEP, "
            "ID_CIDADE) values (1, 5, 2, 'Rua da Entrega', '89201-000', 2)",
            "insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_LOGRAD, ID_CIDADE) "
            "values (2, 6, 1, 'Rua de Cobrança', 1)",
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (9, 'Transportes Rápidos')",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, QTD_VOLUME) values (1, "
            "123, "
            "'1', 5, 4)",
            "insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC) values (1, 9)",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, QTD_VOLUME) values (2, "
            "124, "
            "'1', 6, 1)",
            "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE) values (3, 125, '1', 5)",
        };
        for (const char *l : linhas)
            Exec(QString::fromUtf8(l));
    }
};

TEST_F(Enderecamento, UmaLinhaPorVolumeEEnderecoDeEntrega)
{
    const TDadosEnderecamento d = PreparaDadosEnderecamento(test::TestDatabase::instance().connection(), 1);
    ASSERT_EQ(d.volumes->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Valor(*d.volumes, i, "TRANSPORTADORA").toString(), QStringLiteral("Transportes Rápidos"));
        EXPECT_EQ(Valor(*d.volumes, i, "NF_NUMERO").toInt(), 123);
        EXPECT_EQ(Valor(*d.volumes, i, "NF_SERIE").toString(), QStringLiteral("1"));
        EXPECT_EQ(Valor(*d.volumes, i, "QTD_VOLUME").toInt(), 4);
        // The volume number counts from 1, so together with QTD_VOLUME a label can read 1 of 4 up
        // to 4 of 4.
        EXPECT_EQ(Valor(*d.volumes, i, "VOLUME").toInt(), i + 1);
    }
    ASSERT_EQ(d.destinatario->rowCount(), 1);
    // the delivery address comes first; the customer's own columns follow
    EXPECT_EQ(Valor(*d.destinatario, 0, "END_LOGRAD").toString(), QStringLiteral("Rua da Entrega"));
    // The city follows the delivery address (city 2) and not the customer's record (city 1);
    // mixing them would print a street with the wrong town.
    EXPECT_EQ(Valor(*d.destinatario, 0, "CIDADE").toString(), QStringLiteral("Joinville"));
    // The delivery address row has no name set, so the customer's name must come from the
    // customer's own record.
    EXPECT_EQ(Valor(*d.destinatario, 0, "NOME").toString(), QStringLiteral("Maria"));
    ASSERT_EQ(d.remetente->rowCount(), 1);
    EXPECT_EQ(Valor(*d.remetente, 0, "NOME").toString(), QStringLiteral("Loja Modelo"));
}

TEST_F(Enderecamento, SemEnderecoDeEntregaOCadastroESemVolumesNada)
{
    auto &c = test::TestDatabase::instance().connection();
    const TDadosEnderecamento d = PreparaDadosEnderecamento(c, 2);
    ASSERT_EQ(d.destinatario->rowCount(), 1);
    // The billing address of customer 6 is passed over, and the street comes from the customer's
    // own record.
    EXPECT_EQ(Valor(*d.destinatario, 0, "END_LOGRAD").toString(), QStringLiteral("Rua Só"));
    EXPECT_EQ(Valor(*d.destinatario, 0, "CIDADE").toString(), QStringLiteral("Joinville"));
    // The missing carrier leaves the column empty but does not drop the row: the invoice's one
    // volume still gets its label.
    EXPECT_TRUE(Valor(*d.volumes, 0, "TRANSPORTADORA").toString().isEmpty());
    // QTD_VOLUME was left out of the insert for this invoice, and a missing count gives no rows.
    EXPECT_EQ(PreparaDadosEnderecamento(c, 3).volumes->rowCount(), 0);  // no volumes
    // An unknown invoice gives an empty table that can still be read, not a null one or an error.
    EXPECT_EQ(PreparaDadosEnderecamento(c, 99).volumes->rowCount(), 0); // no invoice
}
