// The import window's item rules on the real engine: buttons, linking and unlinking, the supplier-code
// parametrisation, registering products from the document and the colour/size split.
#include <gtest/gtest.h>

#include "acoes_xml_fixture.h"
#include "backoffice/documents/purchase/imports/cadastro_produto_xml.h"
#include "backoffice/documents/purchase/imports/grade_item_xml.h"
#include "backoffice/documents/purchase/imports/parametrizacao_xml.h"
#include "backoffice/documents/purchase/imports/vinculo_item_xml.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"

using namespace tavil::backoffice;
using namespace tavil::testes::importacao;
using tavil::platform::Currency;

namespace {

// Gives exact decimal amounts from text, such as "2.6"; whole amounts are written directly as
// Currency(10).
Currency dec(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// Each test starts from one document loaded against prepared registrations, giving three rows that
// the tests address by index: row 0 (C-01) is suggested for product 30, row 1 (B-02) has no
// product, and row 2 is already linked to product 10. The tests change these rows through the
// import functions, then compare the model, the tables and the messages recorded by the hook.
class AcoesItemXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registrations come before the load, because the load compares the document's items
        // with them to decide each row's SITUACAO.
        PreparaCadastros();
        // Installed before the load so that a message raised by it is recorded and can be printed
        // if the load fails.
        hook = tavil::test::RecordingMessageHook::install();
        ASSERT_TRUE(pasta.isValid());
        caminho = GravaDocumentoAcoes(pasta);
        ASSERT_EQ(CarregaDocumentoAcoes(caminho, modelo), TResultadoCargaXml::Carregado)
            << qPrintable(textos());
        // The tests index rows 0 to 2 without checking, so a different count stops here instead of
        // reading past the end.
        ASSERT_EQ(modelo.CDSITEM.size(), 3);
        // Drops what the load may have reported, so a test's counts cover only its own actions.
        hook->clear();
    }
    // Joins the recorded messages with a line feed. The messages themselves break lines with a
    // carriage return, so an expected text shows which breaks lie inside a message and which lie
    // between two.
    QString textos() const
    {
        QStringList l;
        for (const auto &e : hook->entries())
            l << e.text;
        return l.join(u'\n');
    }
    // A row of the document's kind built here (registration cases).
    TItemXmlCompra item(const QString &descricao, const QString &unidade)
    {
        TItemXmlCompra i;
        // The code is the prefix plus the first three letters: "BISCOITO RECHEADO" becomes N-BIS.
        i.CPROD = QStringLiteral("N-") + descricao.left(3);
        i.DESCRICAO_FORNECEDOR = descricao;
        i.UNI_MEDIDA = i.UNI_XML = unidade;
        i.QTD_ITEM = Currency(1);
        i.VLR_UNIT = i.VLR_TOTAL = Currency(10);
        // Both codes say that there is no GTIN, so a row built here cannot collide with a
        // registered bar code unless the test sets one.
        i.CEAN = i.CEAN_TRIB = QStringLiteral("SEM GTIN");
        i.NCM = QStringLiteral("19059090");
        i.CFOP = QStringLiteral("5102");
        i.CST = QStringLiteral("000");
        // Numbered after the rows present when the item is built, not when it is appended: items
        // built one after another before an append get the same number.
        i.NITEM_XML = int(modelo.CDSITEM.size()) + 1;
        return i;
    }
    // Appends a copy and returns its index. The append may move the rows in memory, so a reference
    // to a row taken earlier must not be used after this call; the index stays good.
    int novaLinha(const TItemXmlCompra &i)
    {
        modelo.CDSITEM.append(i);
        return int(modelo.CDSITEM.size()) - 1;
    }

    QTemporaryDir pasta;
    // Kept so that a test can load the same document a second time into another model.
    QString caminho;
    TModeloXmlCompra modelo;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

} // namespace

// SITUACAO is 1 for a row without a product, 2 for a suggested one and 3 for a confirmed one. The
// buttons follow from that state, and the import declaration flag then switches off those that
// need a supplier.
TEST_F(AcoesItemXml, LoadedSituationsAndButtons)
{
    EXPECT_EQ(modelo.CDSITEM[0].SITUACAO, 2);
    EXPECT_EQ(modelo.CDSITEM[0].GRADE_SERIE, u"G");
    EXPECT_EQ(modelo.CDSITEM[1].SITUACAO, 1);
    EXPECT_EQ(modelo.CDSITEM[2].SITUACAO, 3);
    // The result is a row index and the argument a situation. The rows hold 2, 1, 3 in that order,
    // so asking for 1, 2 and 3 gives 1, 0 and 2.
    EXPECT_EQ(PrimeiraLinhaSituacao(modelo, 1), 1);
    EXPECT_EQ(PrimeiraLinhaSituacao(modelo, 2), 0);
    EXPECT_EQ(PrimeiraLinhaSituacao(modelo, 3), 2);

    // Index -1 means no current row; all eight buttons are off, and no row may be read.
    const auto nada = EstadoBotoesItem(modelo, -1);
    EXPECT_FALSE(nada.localizar || nada.desvincular || nada.cadastrar || nada.editarProduto ||
                 nada.parametrizar || nada.grade || nada.fatorConversao || nada.editarFornecedor);
    const auto sugerido = EstadoBotoesItem(modelo, 0);
    EXPECT_TRUE(sugerido.localizar && sugerido.desvincular && sugerido.editarProduto &&
                sugerido.fatorConversao && sugerido.cadastrar && sugerido.editarFornecedor &&
                sugerido.parametrizar && sugerido.grade);
    const auto semProduto = EstadoBotoesItem(modelo, 1);
    EXPECT_TRUE(semProduto.localizar && semProduto.cadastrar);
    EXPECT_FALSE(semProduto.desvincular || semProduto.parametrizar || semProduto.grade ||
                 semProduto.editarFornecedor);
    const auto parametrizado = EstadoBotoesItem(modelo, 2);
    EXPECT_FALSE(parametrizado.cadastrar || parametrizado.parametrizar || parametrizado.grade);
    modelo.aDI = true; // an import declaration has no supplier
    // The same row had parametrizar and editarFornecedor on a moment ago, so the flag alone
    // accounts for the change.
    const auto declaracao = EstadoBotoesItem(modelo, 0);
    EXPECT_FALSE(declaracao.parametrizar || declaracao.editarFornecedor);
    EXPECT_TRUE(declaracao.desvincular);
}

TEST_F(AcoesItemXml, LocatingLinksKeepsTheUnitAndRecordsTheNcmDifference)
{
    // Emptied so that the single entry expected below is the one made by this link.
    modelo.cdsNCMAtualiza.clear();
    const auto arroz = LeProdutoVinculoXml(conexao(), 40);
    ASSERT_TRUE(arroz.has_value());
    EXPECT_EQ(arroz->unidade, u"PC");
    // Locating a product by hand confirms the row at once: it goes from 1 to 3 without passing
    // through the suggested state.
    VinculaProdutoLocalizado(conexao(), modelo, 1, *arroz);
    const auto &b = modelo.CDSITEM[1];
    EXPECT_EQ(b.SITUACAO, 3);
    EXPECT_EQ(b.ID_IDENTIFICADOR, 40);
    EXPECT_EQ(b.ID_ESTOQUE, 40);
    EXPECT_EQ(b.DESCRICAO_ESTOQUE, u"ARROZ AGULHINHA 5KG");
    EXPECT_EQ(b.UNI_MEDIDA, u"CX"); // the row had a unit
    // The row now shows the product's NCM, 10063021. The document's own, 22030000, is not lost: it
    // goes to cdsNCMAtualiza with the product's id.
    EXPECT_EQ(b.NCM, u"10063021");
    ASSERT_EQ(modelo.cdsNCMAtualiza.size(), 1);
    EXPECT_EQ(modelo.cdsNCMAtualiza[0].id_identificador, 40);
    EXPECT_EQ(modelo.cdsNCMAtualiza[0].ncm, u"22030000");

    // A row without a unit takes the product's; the grid levels go with the description.
    modelo.CDSITEM[0].UNI_MEDIDA.clear();
    // The result is dereferenced without a check, so product 31 has to exist in the prepared
    // registrations.
    VinculaProdutoLocalizado(conexao(), modelo, 0, *LeProdutoVinculoXml(conexao(), 31));
    EXPECT_EQ(modelo.CDSITEM[0].UNI_MEDIDA, u"UN");
    EXPECT_EQ(modelo.CDSITEM[0].DESCRICAO_ESTOQUE, u"CAMISETA POLO - VERDE / P");
    EXPECT_EQ(modelo.cdsNCMAtualiza.size(), 1); // the row already shows the product's NCM

    // A fuel row writes the identifier's fuel data.
    modelo.CDSITEM[2].desc_anp = QStringLiteral("GASOLINA C COMUM");
    // The filled desc_anp makes the row count as fuel. The data goes under the linked product's
    // identifier, 40, whatever that product is.
    VinculaProdutoLocalizado(conexao(), modelo, 2, *arroz);
    EXPECT_EQ(le(QStringLiteral(
                  "select DESCRICAO_ANP from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = 40")),
              u"GASOLINA C COMUM");
    EXPECT_FALSE(LeProdutoVinculoXml(conexao(), 999).has_value());
}

TEST_F(AcoesItemXml, UnlinkingRestoresTheLoadAndYesRemovesEverySuppliersLink)
{
    // Stays valid through DesvinculaItem, which changes the row in place and does not add or
    // remove rows.
    auto &c = modelo.CDSITEM[2];
    // Unit, NCM and IPI rate are spoiled on purpose. The values expected afterwards can then come
    // only from the loaded document.
    c.UNI_MEDIDA = QStringLiteral("PC");
    c.NCM = QStringLiteral("00000000");
    c.POR_IPI = Currency(9);
    hook->answers = {tavil::platform::AnswerYes};
    DesvinculaItem(conexao(), modelo, 2);
    EXPECT_EQ(c.SITUACAO, 1);
    EXPECT_EQ(c.ID_IDENTIFICADOR, 0);
    EXPECT_TRUE(c.DESCRICAO_ESTOQUE.isEmpty());
    EXPECT_TRUE(c.COD_NO_FORNECEDOR.isEmpty());
    EXPECT_EQ(c.UNI_MEDIDA, u"UN");
    EXPECT_EQ(c.NCM, u"22030000");
    EXPECT_EQ(c.POR_IPI, Currency());
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, kPerguntaDesvincularParametrizacao);
    EXPECT_EQ(hook->entries()[0].caption, u"Atenção");
    // The count has no supplier in its condition: a Yes removes the product's links for the other
    // suppliers too, not just for the one that issued this document.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_IDENTIFICADOR = 10")),
              0);

    // No keeps the links; a product without links asks nothing.
    executa(QStringLiteral("insert into TB_ESTOQUE_FORNECEDOR (ID_EST_FORNEC, ID_IDENTIFICADOR, ID_FORNEC, "
                           "COD_NO_FORNECEDOR) values (5, 30, 1, 'C-01')"));
    hook->clear();
    hook->answers = {tavil::platform::AnswerNo};
    // The answer decides only about the stored links. With No the row is still taken back to the
    // document's values, as the IPI and NCM checks below show.
    DesvinculaItem(conexao(), modelo, 0);
    EXPECT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_IDENTIFICADOR = 30")),
              1);
    EXPECT_EQ(modelo.CDSITEM[0].POR_IPI, Currency(5)); // the document's IPI
    EXPECT_EQ(modelo.CDSITEM[0].CST_IPI, u"50");
    EXPECT_EQ(modelo.CDSITEM[0].NCM, u"61091000");

    // An import declaration clears the link and keeps the rest.
    VinculaProdutoLocalizado(conexao(), modelo, 1, *LeProdutoVinculoXml(conexao(), 40));
    modelo.aDI = true;
    hook->clear();
    DesvinculaItem(conexao(), modelo, 1);
    EXPECT_EQ(modelo.CDSITEM[1].SITUACAO, 1);
    // 10063021 came from product 40. For an ordinary document the unlinking would have brought
    // back 22030000.
    EXPECT_EQ(modelo.CDSITEM[1].NCM, u"10063021");
    EXPECT_TRUE(hook->entries().empty());
}

TEST_F(AcoesItemXml, UnlinkingAfterASplitRestoresTheRowsOwnDocumentItem)
{
    // The first item spread over two combinations: both rows keep the first document item.
    QVector<TCombinacaoGradeXml> combinacoes(2);
    combinacoes[0] = {1, QStringLiteral("AZUL"), 1, QStringLiteral("P"), 1, Currency(4), 30};
    combinacoes[1] = {2, QStringLiteral("VERDE"), 1, QStringLiteral("P"), 1, Currency(6), 31};
    AplicaGradeItem(conexao(), modelo, 0, combinacoes, Currency(10));
    // The split turns row 0 into two rows, so the later ones move down by one: B-02 goes from
    // index 1 to 2 and the third item to index 3.
    ASSERT_EQ(modelo.CDSITEM.size(), 4);
    EXPECT_EQ(modelo.CDSITEM[2].CPROD, u"B-02");
    // Taken after AplicaGradeItem, since inserting a row can move the others and leave an older
    // reference dangling.
    auto &segunda = modelo.CDSITEM[1];
    segunda.NCM = QStringLiteral("61051000");
    segunda.UNI_MEDIDA = QStringLiteral("PC");
    hook->answers = {tavil::platform::AnswerNo};
    // Row 1 of the grid belongs to the document's first item. Restoring by grid position would
    // pick the second item, B-02, and bring 22030000 instead of the expected 61091000.
    DesvinculaItem(conexao(), modelo, 1);
    EXPECT_EQ(segunda.NCM, u"61091000");
    EXPECT_EQ(segunda.UNI_MEDIDA, u"UN");
    EXPECT_EQ(segunda.POR_IPI, Currency(5));

    DesvinculaTodos(conexao(), modelo);
    for (const auto &i : modelo.CDSITEM)
        EXPECT_EQ(i.SITUACAO, 1);
    // Index 3 is the document's third item after the shift, back to its own NCM.
    EXPECT_EQ(modelo.CDSITEM[3].NCM, u"22030000");
}

// A link is found by the supplier's CNPJ, the supplier's product code and the product. The test
// stores one, tries to store it twice, then loads the document again to see the stored values take
// effect.
TEST_F(AcoesItemXml, ParametrisingStoresTheLinkAndTheNextReadingFindsIt)
{
    auto &a = modelo.CDSITEM[0];
    EXPECT_FALSE(ItemParametrizado(conexao(), modelo.Tela.EditCnpj, a.CPROD, 30));
    // The values chosen in the grid go into the link as its CST and CFOP, and the next load brings
    // them back as the row's own.
    a.CST_PARAM_VALOR = QStringLiteral("060"); // chosen in the grid
    a.CFOP_PARAM_VALOR = QStringLiteral("1102");
    // The stored unit is in capitals and cut to three characters, so "caix" is kept as "CAI".
    a.UNI_MEDIDA = QStringLiteral("caix");
    a.POR_ICMS = Currency(18);
    ASSERT_TRUE(ParametrizaItem(conexao(), modelo, 0));
    EXPECT_EQ(a.SITUACAO, 3);
    EXPECT_EQ(a.COD_NO_FORNECEDOR, u"C-01");
    EXPECT_TRUE(ItemParametrizado(conexao(), modelo.Tela.EditCnpj, a.CPROD, 30));
    EXPECT_EQ(
        le(QStringLiteral("select CST || '|' || CFOP || '|' || UNI_MEDIDA || '|' || ID_FORNEC || '|' || "
                          "cast(ALIQ_ICMS as integer) from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = "
                          "'C-01'")),
        u"060|1102|CAI|1|18");

    // Twice: refused with the supplier's description.
    EXPECT_FALSE(ParametrizaItem(conexao(), modelo, 0));
    EXPECT_EQ(textos(), u"Produto já parametrizado para esse fornecedor.\rProduto: CAMISETA POLO MALHA");

    // "Parametrizar todos": the not located and the parametrised rows are skipped.
    hook->clear();
    // Nothing is left to do: rows 0 and 2 are confirmed and row 1 has no product. Skipped rows
    // raise no message, unlike the direct call on a linked row above.
    EXPECT_EQ(ParametrizaTodos(conexao(), modelo), 0);
    EXPECT_TRUE(hook->entries().empty());

    // Reading the same document again finds the item confirmed with the stored values.
    TModeloXmlCompra outra;
    // A fresh model over the same database and document: the differences from the first load come
    // from the stored link. Row 0 was merely suggested then and is confirmed now.
    ASSERT_EQ(CarregaDocumentoAcoes(caminho, outra), TResultadoCargaXml::Carregado);
    const auto &lido = outra.CDSITEM[0];
    EXPECT_EQ(lido.SITUACAO, 3);
    EXPECT_EQ(lido.ID_IDENTIFICADOR, 30);
    EXPECT_EQ(lido.CST, u"060");
    EXPECT_EQ(lido.CFOP, u"1102");
    EXPECT_EQ(lido.UNI_MEDIDA, u"CAI");
    EXPECT_TRUE(lido.CST_PARAM_VALOR.isEmpty()); // already parametrised: nothing proposed
}

TEST_F(AcoesItemXml, ParametrisingNeedsTheActiveSupplierAndACode)
{
    // Without the supplier's code there is nothing to file the link under; the call returns false
    // and says nothing.
    modelo.CDSITEM[0].CPROD.clear();
    EXPECT_FALSE(ParametrizaItem(conexao(), modelo, 0));
    EXPECT_TRUE(hook->entries().empty());
    modelo.CDSITEM[0].CPROD = QStringLiteral("C-01");
    // The supplier is still in the table, but an inactive one counts as not registered.
    executa(QStringLiteral("update TB_FORNECEDOR set STATUS = 'I' where ID_FORNEC = 1"));
    EXPECT_FALSE(ParametrizaItem(conexao(), modelo, 0));
    EXPECT_EQ(textos(), u"Fornecedor não cadastrado.\rPesquisa feita pelo CNPJ (arquivo XML).");
    // A refused call leaves the row suggested, so it can be tried again once the supplier is
    // active.
    EXPECT_EQ(modelo.CDSITEM[0].SITUACAO, 2);
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'C-01'")),
        0);
}

TEST_F(AcoesItemXml, ParametrisingEveryLinkedRow)
{
    hook->clear();
    // Set by hand, because VinculaProdutoLocalizado would make the row confirmed and
    // ParametrizaTodos would then skip it.
    modelo.CDSITEM[1].SITUACAO = 2; // as if suggested
    modelo.CDSITEM[1].ID_IDENTIFICADOR = 40;
    // Rows 0 and 1 are stored; row 2 is already confirmed and does not count. With the link
    // supplier 1 had before, that makes the three found at the end.
    EXPECT_EQ(ParametrizaTodos(conexao(), modelo), 2);
    EXPECT_EQ(modelo.CDSITEM[1].UNI_MEDIDA, u"CX");
    EXPECT_EQ(
        le(QStringLiteral("select UNI_MEDIDA from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'B-02'")),
        u"CX");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE_FORNECEDOR where ID_FORNEC = 1")), 3);
}

TEST_F(AcoesItemXml, RegisteringBoxesTakesTheTaxableCodeAndTheCfopRule)
{
    // This rule's NCM is the beginning of the row's: 2203 covers 22030000. The product registered
    // below shows its values: CFOP 5405, CST 060, rate code FF and MVA 35.
    executa(QStringLiteral(
        "insert into TB_CFOP_CST (ID, CFOP, CST, IGNORARPRICST, NCM, CFOP_NFE, CFOP_NFCE, CST_NFE, "
        "CST_NFCE, TAXA_ICMS_NFE, TAXA_ICMS_NFCE, CST_PIS, CST_COFINS, COFINS, CST_IPI, CENQ, MVA) "
        "values (1, '5102', '100', 'A', '2203', '5405', '5405', '060', '060', 'FF', 'FF', '04', "
        "'04', null, '99', '999', 35)"));
    // A second rule for the same CFOP with another CST. Its 9999 would show in the stored CFOP if
    // it were taken instead of the first.
    executa(QStringLiteral("insert into TB_CFOP_CST (ID, CFOP, CST, IGNORARPRICST, NCM, CFOP_NFE) "
                           "values (2, '5102', '020', 'I', null, '9999')"));
    bool flag = false;
    TOpcoesCadastroXml opcoes;
    // The options carry a pointer to a local variable, which has to outlive the calls. A
    // successful registration sets it to true; the failing case further down shows it left at
    // false.
    opcoes.produtosCadastrados = &flag;
    // A lot of the same supplier code, still without an identifier. Registering the product must
    // fill it in, or the lot would stay without a product.
    modelo.cdsLotes.append({QStringLiteral("L1"), Currency(2), {}, {}, QStringLiteral("B-02"), 0, 2});
    ASSERT_TRUE(CadastraProdutoXML(conexao(), modelo, 1, true, opcoes)) << qPrintable(textos());
    EXPECT_TRUE(flag);
    const auto &b = modelo.CDSITEM[1];
    EXPECT_EQ(b.SITUACAO, 3);
    EXPECT_EQ(b.DESCRICAO_ESTOQUE, u"CERVEJA LATA CAIXA");
    EXPECT_EQ(b.CONTROLA_LOCAIS, u"N");
    const QString id = QString::number(b.ID_IDENTIFICADOR);
    // Joining columns with || gives null as soon as one of them is null, hence the coalesce around
    // COFINS. The rule has none, and the product gets 0 rather than null. The unit is UN although
    // the document sells the item in boxes.
    EXPECT_EQ(le(QStringLiteral(
                     "select UNI_MEDIDA || '|' || ID_TIPOITEM || '|' || CFOP || '|' || CFOP_NF || '|' || "
                     "ID_CTI || '|' || CST_PIS || '|' || coalesce(cast(COFINS as integer), 'nulo') from "
                     "TB_ESTOQUE where ID_ESTOQUE = %1")
                     .arg(b.ID_ESTOQUE)),
              u"UN|0|5405|5405|FF|04|0");
    EXPECT_EQ(le(QStringLiteral(
                     "select COD_BARRA || '|' || COD_NCM || '|' || CST || '|' || CST_IPI || '|' || CENQ || "
                     "'|' || cast(MVA as integer) || '|' || CONTROLA_LOTE_VENDA from TB_EST_PRODUTO where "
                     "ID_IDENTIFICADOR = %1")
                     .arg(id)),
              kEanCervejaUnidade + QStringLiteral("|22030000|060|99|999|35|S"));
    EXPECT_EQ(le(QStringLiteral("select OBSERVACAO from TB_ESTOQUE where ID_ESTOQUE = %1").arg(b.ID_ESTOQUE)),
              u"Cadastro incluído automaticamente, através de arquivo XML (NFe). Nota fiscal/Série: 123/1");
    EXPECT_EQ(modelo.cdsLotes[0].ID_IDENTIFICADOR, b.ID_IDENTIFICADOR);
    EXPECT_TRUE(hook->entries().empty()) << qPrintable(textos());

    // The same code again: refused.
    TItemXmlCompra outro = item(QStringLiteral("CERVEJA LATA UNIDADE"), QStringLiteral("UN"));
    // Only CEAN is set. It equals the code the box row was registered with, so the refusal shows
    // that the code taken from the taxable field is compared like any other.
    outro.CEAN = kEanCervejaUnidade;
    const int linha = novaLinha(outro);
    EXPECT_FALSE(CadastraProdutoXML(conexao(), modelo, linha, false, opcoes));
    EXPECT_EQ(textos(), u"Código de barras já cadastrado para outro produto.");
    EXPECT_EQ(modelo.CDSITEM[linha].SITUACAO, 1);
}

TEST_F(AcoesItemXml, RegisteringTable)
{
    // nome identifies the case in a failure, item is the row to register, and confere receives
    // that row after registration, when it holds the new ids needed to query the tables.
    struct Caso
    {
        const char *nome;
        TItemXmlCompra item;
        std::function<void(const TItemXmlCompra &)> confere;
    };
    // Turns on id ranges. The ranges for weighed goods (5000 and 7000) do not overlap the ordinary
    // ones (2000 and 3000), so an id alone tells which range it was taken from.
    executa(QStringLiteral(
        "insert into TB_MULTI_CONFIG (CNPJ, UTILIZA_MULTI_EMPRESA, BASE_PRINCIPAL, USE_RANGE_ID) "
        "values (1, 1, 0, 1)"));
    executa(QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                           "('99.888.777/0001-00', 'pesado', 5000, 5999)"));
    executa(QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                           "('99.888.777/0001-00', 'pesado_identificador', 7000, 7999)"));
    executa(QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                           "('99.888.777/0001-00', 'tb_estoque', 2000, 2999)"));
    executa(QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                           "('99.888.777/0001-00', 'tb_est_identificador', 3000, 3999)"));
    executa(QStringLiteral("insert into TB_RANGE (CNPJ, TABLE_NAME, START_ID, END_ID) values "
                           "('99.888.777/0001-00', 'tb_est_prc_venda_historico', 1, 999999)"));
    TItemXmlCompra semGtin = item(QStringLiteral("BISCOITO RECHEADO"), QStringLiteral("UN"));
    TItemXmlCompra pesado = item(QStringLiteral("QUEIJO MUSSARELA"), QStringLiteral("KG"));
    TItemXmlCompra servico = item(QStringLiteral("INSTALACAO DE SOFTWARE"), QString());
    // The service code makes the row a service: it gets a row in TB_EST_SERVICO and none in
    // TB_EST_PRODUTO. Its empty unit is stored as UN.
    servico.LIST_SERV = QStringLiteral("01.07");
    servico.ALIQ_ISS = Currency(5);
    TItemXmlCompra longo =
        item(QStringLiteral("PARAFUSO SEXTAVADO ACO INOX 304 COM ROSCA INTEIRA M8 X 40MM CAIXA C100"),
             QStringLiteral("XYZ"));
    // The expected texts depend on this length. The first 50 characters end in the space after
    // INTEIRA, which is not stored, and the remaining 20 are "M8 X 40MM CAIXA C100".
    ASSERT_EQ(longo.DESCRICAO_FORNECEDOR.size(), 70);
    TItemXmlCompra importado = item(QStringLiteral("AZEITE PORTUGUES"), QStringLiteral("UN"));
    // The first digit of a three-digit CST is the origin of the goods: 200 must give ORIGEM 2 even
    // with no tax rule to supply a CST.
    importado.CST = QStringLiteral("200");
    // A Simples supplier's line: no CST, its origin beside the CSOSN.
    TItemXmlCompra simples = item(QStringLiteral("VINHO CHILENO"), QStringLiteral("UN"));
    // With the CST empty its first digit cannot supply the origin, so the 1 expected in the table
    // has to come from ORIGEM.
    simples.CST.clear();
    simples.CSOSN = QStringLiteral("102");
    simples.ORIGEM = QStringLiteral("1");
    const Caso casos[] = {
        {"fornecedor do Simples: a origem ao lado do CSOSN", simples,
         [](const TItemXmlCompra &i) {
             // The dash stands for a null CST. Without the coalesce the whole joined text would be
             // null and the origin could not be read.
             EXPECT_EQ(
                 le(QStringLiteral("select ORIGEM || '|' || coalesce(CST, '-') from TB_EST_PRODUTO where "
                                   "ID_IDENTIFICADOR = %1")
                        .arg(i.ID_IDENTIFICADOR)),
                 u"1|-");
         }},
        {"sem regra de CST: a origem declarada pelo fornecedor", importado,
         [](const TItemXmlCompra &i) {
             EXPECT_EQ(
                 le(QStringLiteral("select ORIGEM || '|' || coalesce(CST, '-') from TB_EST_PRODUTO where "
                                   "ID_IDENTIFICADOR = %1")
                        .arg(i.ID_IDENTIFICADOR)),
                 u"2|-");
         }},
        {"SEM GTIN nos dois códigos: sem código de barras", semGtin,
         [](const TItemXmlCompra &i) {
             EXPECT_TRUE(le(QStringLiteral("select COD_BARRA from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                                .arg(i.ID_IDENTIFICADOR))
                             .isEmpty());
         }},
        {"KG: ids da faixa de pesados", pesado,
         [](const TItemXmlCompra &i) {
             // Both ids are checked because the product and its identifier draw on separate
             // ranges.
             EXPECT_GE(i.ID_ESTOQUE, 5000);
             EXPECT_LE(i.ID_ESTOQUE, 5999);
             EXPECT_GE(i.ID_IDENTIFICADOR, 7000);
             EXPECT_LE(i.ID_IDENTIFICADOR, 7999);
         }},
        {"serviço: tipo 9, sem TB_EST_PRODUTO", servico,
         [](const TItemXmlCompra &i) {
             EXPECT_EQ(le(QStringLiteral(
                              "select ID_TIPOITEM || '|' || UNI_MEDIDA from TB_ESTOQUE where ID_ESTOQUE = %1")
                              .arg(i.ID_ESTOQUE)),
                       u"9|UN");
             EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                                 .arg(i.ID_IDENTIFICADOR)),
                       0);
             EXPECT_EQ(
                 le(QStringLiteral("select COD_LST || '|' || cast(ISS_ALIQ as integer) from TB_EST_SERVICO "
                                   "where ID_IDENTIFICADOR = %1")
                        .arg(i.ID_IDENTIFICADOR)),
                 u"01.07|5");
         }},
        {"70 caracteres: 50 + 20, unidade desconhecida vira UN", longo,
         [](const TItemXmlCompra &i) {
             // XYZ is not a known unit, and the row itself is changed to UN, not just the product.
             EXPECT_EQ(i.UNI_MEDIDA, u"UN");
             EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_ESTOQUE where ID_ESTOQUE = %1")
                              .arg(i.ID_ESTOQUE)),
                       u"PARAFUSO SEXTAVADO ACO INOX 304 COM ROSCA INTEIRA");
             EXPECT_EQ(le(QStringLiteral("select DESC_CMPL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                              .arg(i.ID_IDENTIFICADOR)),
                       u"M8 X 40MM CAIXA C100");
         }},
    };
    // The cases share the model and the database, so rows and products pile up. Each case
    // therefore uses the index of its own row and a cleared hook.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        hook->clear();
        const int linha = novaLinha(caso.item);
        // A failure ends the whole test, not just this case, because confere would go on to query
        // with ids that were never assigned.
        ASSERT_TRUE(CadastraProdutoXML(conexao(), modelo, linha, false, {})) << qPrintable(textos());
        EXPECT_EQ(modelo.CDSITEM[linha].SITUACAO, 3);
        caso.confere(modelo.CDSITEM[linha]);
    }
}

TEST_F(AcoesItemXml, ASimilarProductAsksFirstAndNoStops)
{
    // Same description as product 40, but with another unit, another NCM and no bar code: the
    // description is enough to raise the question.
    TItemXmlCompra arroz = item(QStringLiteral("ARROZ AGULHINHA 5KG"), QStringLiteral("UN"));
    const int linha = novaLinha(arroz);
    hook->answers = {tavil::platform::AnswerNo};
    EXPECT_FALSE(CadastraProdutoXML(conexao(), modelo, linha, true, {}));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_TRUE(hook->entries()[0].question);
    // The text describes the product already registered, with PC and 10063021, and not the row
    // being imported, which has UN and 19059090.
    EXPECT_EQ(
        hook->entries()[0].text,
        QStringLiteral("Já existe um produto semelhante cadastrado: \rARROZ AGULHINHA 5KG\rNCM: 10063021\r"
                       "Unidade Medida: PC\rCódigo de barras: ") +
            Ean13(QStringLiteral("789400000040")) + QStringLiteral("\r\rDeseja incluir mesmo assim?"));
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARROZ AGULHINHA 5KG'")), 1);
    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    // The same row is used again: a No leaves it fit for another try. With Yes the second product
    // is stored under the same description, so the count goes from 1 to 2.
    EXPECT_TRUE(CadastraProdutoXML(conexao(), modelo, linha, true, {}));
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_ESTOQUE where DESCRICAO = 'ARROZ AGULHINHA 5KG'")), 2);

    // Refused characters in the description stop before anything is written.
    TItemXmlCompra invalido = item(QStringLiteral("CAFE & CIA"), QStringLiteral("UN"));
    hook->clear();
    // The ampersand is what is refused here. The call ends with a notice instead of a question.
    EXPECT_FALSE(CadastraProdutoXML(conexao(), modelo, novaLinha(invalido), false, {}));
    EXPECT_EQ(textos(), u"Caracteres inválidos encontrados.\rVerifique.");
}

TEST_F(AcoesItemXml, AFailingGoodsRowLeavesNothingOfTheProduct)
{
    // The exception is created first because the trigger names it. The trigger refuses just this
    // NCM, so the failure comes from the database in the middle of the registration.
    executa(QStringLiteral("create exception E_TESTE_IMPORTACAO 'produto recusado'"));
    executa(QStringLiteral("create trigger TB_EST_PRODUTO_TESTE for TB_EST_PRODUTO before insert as begin "
                           "if (new.COD_NCM = '99999999') then exception E_TESTE_IMPORTACAO; end"));
    TItemXmlCompra recusado = item(QStringLiteral("PRODUTO RECUSADO"), QStringLiteral("UN"));
    recusado.NCM = QStringLiteral("99999999");
    const int linha = novaLinha(recusado);
    // Counted beforehand so that the comparison afterwards shows whether a product or identifier
    // row was left behind by the failed attempt.
    const int produtos = conta(QStringLiteral("select count(*) from TB_ESTOQUE"));
    const int identificadores = conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR"));
    bool flag = false;
    TOpcoesCadastroXml opcoes;
    opcoes.produtosCadastrados = &flag;
    QStringList relatorios;
    // The lambda holds a reference to the local relatorios. The previous sender is put back right
    // after the call and before an ASSERT can leave the test, otherwise later reports would write
    // to a list that no longer exists.
    const auto envioAnterior = tavil::shared::setEnvioRelatorioErro(
        [&](const QString &texto, const QString &nivel, tavil::platform::db::Connection *) {
            relatorios << nivel + QLatin1Char('|') + texto;
        });
    EXPECT_FALSE(CadastraProdutoXML(conexao(), modelo, linha, false, opcoes));
    tavil::shared::setEnvioRelatorioErro(envioAnterior);
    // The refused row reaches the error reports too.
    ASSERT_EQ(relatorios.size(), 1) << qPrintable(relatorios.join(u'\n'));
    // The part before the bar is the level joined on by the lambda; the rest is the report's text.
    EXPECT_TRUE(relatorios[0].startsWith(u"error|Ocorreu uma situação inesperada ao incluir o produto"));
    EXPECT_TRUE(relatorios[0].contains(u"produto recusado"));
    // Dropped in the reverse order of creation, since the trigger depends on the exception.
    executa(QStringLiteral("drop trigger TB_EST_PRODUTO_TESTE"));
    executa(QStringLiteral("drop exception E_TESTE_IMPORTACAO"));
    // The flag reports products really registered, so a failed attempt must not set it.
    EXPECT_FALSE(flag);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_ESTOQUE")), produtos);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_EST_IDENTIFICADOR")), identificadores);
    EXPECT_EQ(modelo.CDSITEM[linha].SITUACAO, 1);
    EXPECT_EQ(modelo.CDSITEM[linha].ID_IDENTIFICADOR, 0);
    // Two messages for one failure: the first carries the database's own text, the second is the
    // general notice that nothing was saved.
    ASSERT_EQ(hook->entries().size(), 2u) << qPrintable(textos());
    EXPECT_TRUE(hook->entries()[0].text.startsWith(
        u"Ocorreu uma situação inesperada ao incluir o produto \rMensagem do sistema: \r"));
    EXPECT_TRUE(hook->entries()[0].text.contains(u"produto recusado"));
    EXPECT_EQ(hook->entries()[1].text,
              u"Não foi possível gravar os dados.\rEntre em contato com o suporte técnico.");
}

TEST_F(AcoesItemXml, RegisteringEveryRowNotConfirmed)
{
    // The suggested row's GTIN belongs to the product it was found by.
    EXPECT_EQ(CadastraTodosProdutosXML(conexao(), modelo, {}), 1);
    // The count of 1 is row 1. Row 0 was tried and refused, and row 2 was already confirmed and so
    // not tried; a refusal does not stop the run.
    EXPECT_EQ(textos(), u"Código de barras já cadastrado para outro produto.");
    EXPECT_EQ(modelo.CDSITEM[0].SITUACAO, 2);
    TOpcoesCadastroXml semEan;
    // Without the bar code check row 0 can be registered too. It is the only row left, so the
    // second run also returns 1.
    semEan.desconsiderarEAN = true;
    EXPECT_EQ(CadastraTodosProdutosXML(conexao(), modelo, semEan), 1) << qPrintable(textos());
    for (const auto &i : modelo.CDSITEM)
        EXPECT_EQ(i.SITUACAO, 3);
    EXPECT_NE(modelo.CDSITEM[0].ID_IDENTIFICADOR, 30); // a new product for the suggested row too
    // The confirmed row keeps the product it had through both runs.
    EXPECT_EQ(modelo.CDSITEM[2].ID_IDENTIFICADOR, 10);
}

// Follows a split from start to end: each combination is confirmed, which finds or creates its
// product, then the sum is checked against the item, and finally the rows are written.
TEST_F(AcoesItemXml, SplittingTenUnitsIntoFourAndSix)
{
    EXPECT_EQ(QuantidadeGradeItem(modelo.CDSITEM[0]), Currency(10));
    // The last value, the identifier, starts at 0 and is filled in by ConfirmaCombinacaoGrade;
    // AplicaGradeItem later links the row through it.
    TCombinacaoGradeXml azul{1, QStringLiteral("AZUL"), 1, QStringLiteral("P"), 1, Currency(4), 0};
    ASSERT_EQ(ConfirmaCombinacaoGrade(conexao(), 30, azul), TFalhaCombinacao::Nenhuma);
    EXPECT_EQ(azul.ID_IDENTIFICADOR, 30);
    // Only a colour: the first combination of that colour, whatever its size.
    TCombinacaoGradeXml verde{2, QStringLiteral("VERDE"), 0, QString(), 1, Currency(6), 0};
    ASSERT_EQ(ConfirmaCombinacaoGrade(conexao(), 30, verde), TFalhaCombinacao::Nenhuma);
    EXPECT_EQ(verde.ID_IDENTIFICADOR, 31);
    // A missing combination is created, with the goods' origin of the product it splits.
    executa(QStringLiteral("update TB_EST_PRODUTO set ORIGEM = '1' where ID_IDENTIFICADOR in (30, 31)"));
    TCombinacaoGradeXml verdeM{2, QStringLiteral("VERDE"), 2, QStringLiteral("M"), 1, Currency(3), 0};
    ASSERT_EQ(ConfirmaCombinacaoGrade(conexao(), 30, verdeM), TFalhaCombinacao::Nenhuma);
    // Identifiers from 1000 up are newly generated ones, so this one is not an existing
    // combination such as 30 or 31.
    EXPECT_GE(verdeM.ID_IDENTIFICADOR, 1000);
    // The new combination hangs on product 30 with colour 2 and size 2. The 3 units are recorded
    // as its initial quantity, while the current quantity stays 0.
    EXPECT_EQ(le(QStringLiteral(
                     "select EID.ID_ESTOQUE || '|' || cast(TEP.QTD_ATUAL as integer) || '|' || "
                     "cast(TEP.QTD_INICIO as integer) || '|' || TEP.ID_NIVEL1 || '|' || TEP.ID_NIVEL2 from "
                     "TB_EST_IDENTIFICADOR EID join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = "
                     "EID.ID_IDENTIFICADOR where EID.ID_IDENTIFICADOR = %1")
                     .arg(verdeM.ID_IDENTIFICADOR)),
              u"30|0|3|2|2");
    EXPECT_EQ(le(QStringLiteral("select ORIGEM from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                     .arg(verdeM.ID_IDENTIFICADOR)),
              u"1");

    // Checks of the entry and of the sum.
    TCombinacaoGradeXml vazia;
    // The quantity is filled in so that the missing colour and size are the only reason left for a
    // refusal.
    vazia.QTD_ITEM = Currency(1);
    EXPECT_EQ(ConfirmaCombinacaoGrade(conexao(), 30, vazia), TFalhaCombinacao::SemNivel);
    TCombinacaoGradeXml semQtd{1, QStringLiteral("AZUL"), 0, QString(), 1, Currency(), 0};
    EXPECT_EQ(ConfirmaCombinacaoGrade(conexao(), 30, semQtd), TFalhaCombinacao::SemQuantidade);
    EXPECT_EQ(textos(), u"É necessário preencher pelo menos um dos campos (cor ou tamanho)\n"
                        u"Campo Quantidade deve ser preenchido.");
    hook->clear();
    // 4 + 3 is 7 and not 10, so the split is refused; 4 + 6 below matches the item exactly.
    EXPECT_FALSE(ConfereTotalGrade({azul, verdeM}, Currency(10)));
    EXPECT_EQ(textos(), u"Quantidade difere do total de itens de grade informado para o item. ");
    EXPECT_TRUE(ConfereTotalGrade({azul, verde}, Currency(10)));

    AplicaGradeItem(conexao(), modelo, 0, {azul, verde}, Currency(10));
    ASSERT_EQ(modelo.CDSITEM.size(), 4);
    EXPECT_FALSE(modelo.FImportando);
    // References are taken after the split, when the number of rows no longer changes.
    const auto &r1 = modelo.CDSITEM[0];
    const auto &r2 = modelo.CDSITEM[1];
    // The unit price is the same on both rows, and the total is divided by quantity: 4 x 10 = 40
    // and 6 x 10 = 60, together the item's 100.
    EXPECT_EQ(r1.VLR_UNIT, dec("10.0000"));
    EXPECT_EQ(r2.VLR_UNIT, dec("10.0000"));
    EXPECT_EQ(r1.VLR_TOTAL, Currency(40));
    EXPECT_EQ(r2.VLR_TOTAL, Currency(60));
    EXPECT_EQ(r1.QTD_TOTAL_GRADE, Currency(10));
    EXPECT_EQ(r2.QTD_TOTAL_GRADE, Currency(10));
    EXPECT_EQ(r1.GRADE_SERIE, u"X");
    EXPECT_EQ(r2.GRADE_SERIE, u"X");
    EXPECT_EQ(r1.DESCRICAO_ESTOQUE, u"CAMISETA POLO - AZUL / P");
    // The description repeats the levels as entered. No size was given, so it ends after the
    // slash, although the product found, 31, has size P.
    EXPECT_EQ(r2.DESCRICAO_ESTOQUE, u"CAMISETA POLO - VERDE / ");
    EXPECT_EQ(r2.ID_IDENTIFICADOR, 31);
    // Both rows keep the number and code of the document item they came from; unlinking one of
    // them later depends on that to restore the right values.
    EXPECT_EQ(r2.NITEM_XML, 1);
    EXPECT_EQ(r2.CPROD, u"C-01");
}

TEST_F(AcoesItemXml, AFractionalQuantityIsSpreadAgainstItsWholeValue)
{
    modelo.CDSITEM[0].QTD_ITEM = dec("2.6");
    // 2.6 gives 3 and not 2, so the fraction is not simply cut off. Combinations of whole pieces
    // can then add up to the quantity they are checked against.
    EXPECT_EQ(QuantidadeGradeItem(modelo.CDSITEM[0]), Currency(3));
}
