/*
 * Tests TDadosNFCompra, the model that holds a purchase's datasets and form state, without a
 * window. Items are typed in through the same calls a form would use, and the tests then check
 * numbering, record status, the conversion to plain structures and the write-back of computed
 * results. Each test starts with NovaNota, which opens the datasets; nothing can be read or
 * appended before it. The later tests use the model as host for the payment dialogs and the item
 * editor, which work directly on its datasets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/payments/pagamentos_compra.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "impostos_compra_fixture.h"
#include "shared/routines/business/stock_locations.h"
#include "support/test_database.h"

namespace {

using namespace tavil::test::compra;
using tavil::backoffice::purchase::CamposCabecalhoNFCompra;
using tavil::backoffice::purchase::CamposItemNFCompra;
using tavil::backoffice::purchase::TCalculoImpostosNFCompra;
using tavil::backoffice::purchase::TDadosNFCompra;
using tavil::platform::dataset::ClientDataSet;
using tavil::platform::dataset::DataSetState;

// The model needs a connection to be built. The tests below run no SQL of their own, so they need
// no fixture to prepare rows.
tavil::platform::db::Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// A null field and an empty text both come back empty, so a check through this helper cannot tell
// them apart.
QString texto(const ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? QString() : f.asString();
}

// An item typed in the form: quantity × unit price, goods, CST 000 at 18 %.
void novoItem(TDadosNFCompra &d, int identificador, const char *qtd, const char *unit)
{
    // NovaLinha appends the row and gives it its item number; the identifier set below is the
    // product and need not match that number. The row stays in edit until post(), which runs the
    // dataset's beforePost rule and so settles STATUSGRAVACAO.
    d.NovaLinha();
    auto &i = d.cdsNFC_Item;
    i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(identificador);
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R(qtd));
    i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R(unit));
    const Currency total = R(qtd).multiplied(R(unit));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(total);
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(total);
    i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
    i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
    i.fieldByName(QStringLiteral("POR_ICMS")).setAsCurrency(Currency(18));
    i.post();
}

// Makes the items look loaded from a recorded purchase ("X"), as the opening does (without the status
// rule of a post).
void marcaGravados(TDadosNFCompra &d)
{
    // The status rule is set aside because it would overwrite the "X" on post. The explicit
    // nullptr is needed, as a moved-from callable is not guaranteed to be empty.
    auto regra = std::move(d.cdsNFC_Item.beforePost);
    d.cdsNFC_Item.beforePost = nullptr;
    // Only the rows the filter lets through are visited, and the cursor ends after the last one.
    // The tests go back with first() when they need a given item.
    for (d.cdsNFC_Item.first(); !d.cdsNFC_Item.eof(); d.cdsNFC_Item.next()) {
        d.cdsNFC_Item.edit();
        d.cdsNFC_Item.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("X"));
        d.cdsNFC_Item.post();
    }
    // Without the rule put back, a later change to a recorded item would stay "X" instead of
    // becoming "U".
    d.cdsNFC_Item.beforePost = std::move(regra);
}

TEST(DadosNFCompra, NovaNotaAbreTudoVazioComOCabecalhoPadrao)
{
    TDadosNFCompra d(conexao());
    // Both values are set before NovaNota so that the checks below show a reset and not just
    // untouched defaults.
    d.estado.Tag = 1;
    d.estado.sDescItemAlterado = QStringLiteral("S");
    d.NovaNota();
    for (const char *nome :
         {"CDSNFCOMPRA", "cdsNFC_Item", "CDSCONTA_PAGAR", "CDSCONTA_PAGAR_OLD", "cdsPagarTotal",
          "cdsPagarTotalold", "cdsPagamentos", "cdsChequePre", "cdsCC", "CDSNFC_SERIAL", "CDSLOTE",
          "cdsDeclaracaoImportacao", "cdsSerialNFVenda", "memNFVItemNFC"}) {
        SCOPED_TRACE(nome);
        // Datasets are found by name, and an unknown name gives a null pointer, checked after the
        // loop. The header is the one dataset that starts with a record; the others are open and
        // empty.
        ClientDataSet *ds = d.DataSet(QString::fromLatin1(nome));
        ASSERT_NE(ds, nullptr);
        EXPECT_TRUE(ds->active());
        EXPECT_EQ(ds->recordCount(), QString::fromLatin1(nome) == QLatin1String("CDSNFCOMPRA") ? 1 : 0);
    }
    EXPECT_EQ(d.DataSet(QStringLiteral("cdsNaoExiste")), nullptr);
    EXPECT_EQ(d.Tag(), 0);
    EXPECT_TRUE(d.estado.sDescItemAlterado.isEmpty());
    // The header stays in edit state while the form is open, with its zero defaults.
    EXPECT_EQ(d.CDSNFCOMPRA().state(), DataSetState::Edit);
    for (const char *campo : {"VLR_DESC", "VLR_DESP", "VLR_IPI", "VLR_BC_FRETE", "VLR_BC_SEGURO"})
        EXPECT_EQ(d.CDSNFCOMPRA().fieldByName(QString::fromLatin1(campo)).asCurrency(), Currency()) << campo;
    const auto cab = d.CabecalhoCompra();
    EXPECT_EQ(cab.TIPO_FRETE, QStringLiteral("0"));
    EXPECT_EQ(cab.SUBTRAI_ICMS_DESON, QStringLiteral("S"));
    EXPECT_EQ(d.SOMAPRODUTOS(), Currency());
    EXPECT_EQ(d.NumItemAtual(), 0);
    // Every field the form names is there.
    EXPECT_TRUE(CamposCabecalhoNFCompra().contains(QStringLiteral("INFFISCO_ID_NFCCOMPL")));
    EXPECT_TRUE(CamposItemNFCompra().contains(QStringLiteral("ARMA_NUMERO_SERIE")));
    // Equal counts mean the item dataset has neither a field missing from the list nor one beyond
    // it, so a new field has to be added to CamposItemNFCompra as well.
    EXPECT_EQ(d.cdsNFC_Item.fieldCount(), CamposItemNFCompra().size());
}

// The window's parts read and write the header's fields through the model: a null field reads empty, a
// write on a posted header puts it in edit first and keeps the value.
TEST(DadosNFCompra, CamposDoCabecalhoLidosEGravados)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    EXPECT_TRUE(d.CampoCabecalho("NFE_ORIGEM").isEmpty());
    // The header normally sits in edit state after NovaNota. It is posted here on purpose, to
    // reach the case in which GravaCampoCabecalho has to call edit itself.
    d.CDSNFCOMPRA().post();
    ASSERT_EQ(d.CDSNFCOMPRA().state(), DataSetState::Browse);
    d.GravaCampoCabecalho("NF_SERIE", QStringLiteral("7"));
    EXPECT_EQ(d.CDSNFCOMPRA().state(), DataSetState::Edit);
    EXPECT_EQ(d.CampoCabecalho("NF_SERIE"), QStringLiteral("7"));
    d.GravaCampoCabecalho("ID_FORNEC", 42);
    EXPECT_EQ(d.CampoCabecalho("ID_FORNEC"), QStringLiteral("42"));
    // A null QVariant clears the field instead of storing a zero, so the reading gives an empty
    // text and not "0".
    d.GravaCampoCabecalho("ID_FORNEC", QVariant());
    EXPECT_TRUE(d.CampoCabecalho("ID_FORNEC").isEmpty());
}

TEST(DadosNFCompra, ItensNumeradosExcluidosEStatusDeGravacao)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    // Three goods lines of 100,00, 10,00 and 30,00, which make the 140,00 checked below. The
    // cursor stays on the last one, so the first ExcluiLinha removes item 3.
    novoItem(d, 1, "10", "10");
    novoItem(d, 2, "2", "5");
    novoItem(d, 3, "1", "30");
    EXPECT_EQ(d.NumItemAtual(), 3);
    EXPECT_EQ(d.SOMAPRODUTOS(), Currency(140));
    // A new item has the full bases, a one-to-one converter and a computed ICMS base.
    const auto linhas = d.LinhasCompra();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].POR_BC_ICMS, Currency(100));
    EXPECT_EQ(linhas[0].POR_BC_PIS, Currency(100));
    EXPECT_EQ(linhas[0].CONVERSOR, Currency(1));
    EXPECT_EQ(linhas[0].VLR_BC_ICMS_DG, QStringLiteral("N"));
    EXPECT_EQ(texto(d.cdsNFC_Item, "STATUSGRAVACAO"), QStringLiteral("I"));

    // A new item is removed; a recorded one stays hidden as "D".
    d.ExcluiLinha();
    EXPECT_EQ(d.cdsNFC_Item.recordCount(), 2);
    marcaGravados(d);
    d.cdsNFC_Item.first();
    d.ExcluiLinha();
    EXPECT_EQ(d.cdsNFC_Item.recordCount(), 1);
    // Item 1 is now marked as deleted, so the sum covers item 2 alone: 2 × 5,00. Rows hidden by
    // the filter do not count towards it.
    EXPECT_EQ(d.SOMAPRODUTOS(), Currency(10));
    d.cdsNFC_Item.setFiltered(false);
    // With the filter off the deleted row shows up again. It has to stay in the dataset, since it
    // is the only record that a stored item must be removed when the purchase is saved.
    EXPECT_EQ(d.cdsNFC_Item.recordCount(), 2);
    d.cdsNFC_Item.setFiltered(true);
    // A changed recorded item goes back as "U"; the next new item takes the next number.
    d.cdsNFC_Item.first();
    d.cdsNFC_Item.edit();
    d.cdsNFC_Item.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency(3));
    d.cdsNFC_Item.post();
    EXPECT_EQ(texto(d.cdsNFC_Item, "STATUSGRAVACAO"), QStringLiteral("U"));
    novoItem(d, 4, "1", "1");
    // Item 3 was removed outright and only 1 and 2 are left in the dataset, yet the new item gets
    // 4: a number once given is not used again.
    EXPECT_EQ(d.NumItemAtual(), 4);
}

// Three lines of 10,00 share a freight of 10,00. The computation works on copies of the lines and
// header, and nothing reaches the datasets until AplicaResultado.
TEST(DadosNFCompra, CalculoEscritoDeVoltaSoOndeMudou)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    for (int i = 1; i <= 3; ++i)
        novoItem(d, i, "1", "10");
    d.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_FRETE")).setAsCurrency(Currency(10));
    d.estado.EditCFOP = QStringLiteral("1102");
    d.estado.sEstado = QStringLiteral("SP");
    d.estado.FTipoFrete_Orig = QStringLiteral("0");
    // The cursor is put on the middle item, as a write-back that lost its place would most likely
    // end on the first or the last.
    d.cdsNFC_Item.setRecNo(2);

    const TContextoCompra ctx = contexto();
    const auto r = TCalculoImpostosNFCompra(ctx).CalculaImpostos(d.LinhasCompra(), d.CabecalhoCompra(),
                                                                 d.EstadoCompra(), d.NumItemAtual());
    d.AplicaResultado(r);

    EXPECT_EQ(d.NumItemAtual(), 2); // the current item is kept
    EXPECT_EQ(d.CDSNFCOMPRA().state(), DataSetState::Edit);
    const auto linhas = d.LinhasCompra();
    // 10,00 divided by 3 is 3,33, which leaves 0,01 over. Adding it to one line keeps the sum of
    // the lines equal to the header's freight.
    EXPECT_EQ(linhas[0].VLR_FRETE, R("3,34")); // the cent left over goes to the first line
    EXPECT_EQ(linhas[1].VLR_FRETE, R("3,33"));
    EXPECT_EQ(linhas[2].VLR_FRETE, R("3,33"));
    EXPECT_EQ(linhas[0].VLR_ICMS, R("1,8")); // the "Frete" box unticked: 10,00 × 18 %
    const auto cab = d.CabecalhoCompra();
    // 30,00 of goods plus 10,00 of freight. The ICMS of 5,40 is three times 1,80, so the freight
    // raises the total but not the tax.
    EXPECT_EQ(cab.VLR_TOTAL, Currency(40));
    EXPECT_EQ(cab.VLR_ICMS, R("5,4"));
    EXPECT_EQ(cab.VLR_TOTPROD, Currency(30));

    // A second run changes nothing, so a loaded item stays "X".
    marcaGravados(d);
    const auto r2 = TCalculoImpostosNFCompra(ctx).CalculaImpostos(d.LinhasCompra(), d.CabecalhoCompra(),
                                                                  d.EstadoCompra(), d.NumItemAtual());
    d.AplicaResultado(r2);
    d.cdsNFC_Item.first();
    // Writing a field, even with the same value, would mean an edit and a post, and the status
    // rule would turn "X" into "U". The write-back therefore compares first and skips lines
    // without a difference.
    EXPECT_EQ(texto(d.cdsNFC_Item, "STATUSGRAVACAO"), QStringLiteral("X"));
    EXPECT_EQ(d.LinhasCompra(), linhas);
}

TEST(DadosNFCompra, EstadoDoCalculoVemDosCamposDoFormulario)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    // Tag 0, the value after NovaNota, stands for a new document; 1 makes it one being edited, and
    // the two flags below are derived from it.
    d.estado.Tag = 1;
    d.estado.dblTransportadora = QStringLiteral("TRANSPORTES LTDA");
    d.estado.cVlr_FreteOrig = Currency(7);
    d.estado.dblPlanoContas = 12;
    d.estado.importacaoXmlAberta = true;
    d.estado.cValorNF_XML = Currency(99);
    const auto e = d.EstadoCompra();
    EXPECT_FALSE(e.documentoNovo);
    EXPECT_TRUE(e.documentoEmEdicao);
    EXPECT_TRUE(e.transportadoraEscolhida);
    EXPECT_EQ(e.cVlr_FreteOrig, Currency(7));
    EXPECT_EQ(e.chavePlanoContas, 12);
    EXPECT_TRUE(e.importacaoXmlAberta);
    EXPECT_EQ(e.cValorNF_XML, Currency(99));
    // A name of blanks only counts as no carrier, so the text is judged after trimming and not by
    // its length.
    d.estado.dblTransportadora = QStringLiteral("  ");
    EXPECT_FALSE(d.EstadoCompra().transportadoraEscolhida);
}

TEST(DadosNFCompra, DeclaracoesDeImportacaoPorItem)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    EXPECT_TRUE(d.Declaracoes().empty());
    auto &di = d.cdsDeclaracaoImportacao;
    di.append();
    di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(2);
    di.fieldByName(QStringLiteral("VLR_IMPIMP")).setAsCurrency(R("12,5"));
    di.post();
    // The map is keyed by the ID_NFCITEM of the declaration, here 2, and not by the row's
    // position. An amount that was not filled in, such as VLR_DESPAD, reads as zero.
    const auto m = d.Declaracoes();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m.at(2).VLR_IMPIMP, R("12,5"));
    EXPECT_EQ(m.at(2).VLR_DESPAD, Currency());
}

TEST(DadosNFCompra, HospedaOsDialogosDePagamento)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    d.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("150,5"));
    d.CDSNFCOMPRA().fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(Currency(150));
    EXPECT_EQ(d.NovoNumeroPagamento(), 1);
    d.cdsPagamentos().append();
    d.cdsPagamentos().fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(4);
    d.cdsPagamentos().post();
    // The next number follows the one already used (4 gives 5); it is not the record count plus
    // one, which would be 2. An empty dataset starts at 1.
    EXPECT_EQ(d.NovoNumeroPagamento(), 5);

    // The payment dialog takes the model as its host and reads its totals from the header, so the
    // header's values have to be set before it is built.
    tavil::backoffice::payments::TFormaPagamentoCompra formas(d, conexao());
    EXPECT_EQ(formas.TOTAL, R("150,5"));
    EXPECT_EQ(formas.cTotalProdutos, Currency(150));
    // The payables carry the instalment fields the dialogs write.
    for (const char *campo : {"ID_FMANFCE", "ID_NUMPAG", "N_PARCELAS", "ID_CONTA", "DESCCONTA_PORTADOR"})
        EXPECT_NE(d.CDSCONTA_PAGAR().findField(QString::fromLatin1(campo)), nullptr) << campo;
    EXPECT_NE(d.cdsPagarTotal().findField(QStringLiteral("ID_CONTA")), nullptr);
    // The two totals datasets differ in this field: the current one carries ID_CONTA, the old one
    // does not. Code that handles both must look the field up with findField and allow for null.
    EXPECT_EQ(d.cdsPagarTotalold.findField(QStringLiteral("ID_CONTA")), nullptr);
    EXPECT_NE(d.cdsChequePre().findField(QStringLiteral("CONFIRMADO")), nullptr);
}

TEST(DadosNFCompra, HospedaOEditorDeItens)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    d.estado.EditCFOP = QStringLiteral("1102");
    // The model is used through the interface the item editor knows. Comparing addresses proves
    // that the editor gets the model's own datasets, so its changes need no copying back.
    tavil::backoffice::items::IHospedeItem &h = d;
    EXPECT_EQ(&h.Linhas(), &d.cdsNFC_Item);
    EXPECT_EQ(&h.Cabecalho(), &d.CDSNFCOMPRA());
    EXPECT_EQ(h.CFOPPrincipal(), QStringLiteral("1102"));
    EXPECT_EQ(h.LotesCompra(), &d.CDSLOTE);
    EXPECT_EQ(h.Seriais(), &d.CDSNFC_SERIAL);
    // A purchase has no sales lots and says so with a null pointer, which an editor shared with
    // other documents has to test for.
    EXPECT_EQ(h.LotesVenda(), nullptr);
    EXPECT_NE(h.LocaisEditor(), nullptr);

    // The lots go to the editor's working copy and back.
    d.CDSLOTE.append();
    d.CDSLOTE.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    d.CDSLOTE.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QStringLiteral("L-77"));
    d.CDSLOTE.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(Currency(5));
    d.CDSLOTE.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    d.CDSLOTE.post();
    ClientDataSet copia;
    // The copy needs its fields defined before lots can be put into it. The source comes first in
    // the synchronising call and the working copy second.
    tavil::backoffice::items::CriaCDSLOTE(copia);
    tavil::backoffice::items::SincronizaCDSLOTE(d.CDSLOTE, copia);
    ASSERT_EQ(copia.recordCount(), 1);
    EXPECT_EQ(texto(copia, "NUM_LOTE"), QStringLiteral("L-77"));
}

TEST(DadosNFCompra, ExcluirItemMarcaSeusLocais)
{
    TDadosNFCompra d(conexao());
    d.NovaNota();
    novoItem(d, 1, "1", "1");
    novoItem(d, 2, "1", "1");
    for (int item : {1, 2}) {
        auto p = std::make_shared<tavil::shared::TProdutoLocal>();
        // This number ties a stock location to its item: it holds the item number, and ExcluiLinha
        // uses it to find the locations that go with the deleted line.
        p->idVinculoAlteracao = item;
        d.prodLocaisDoc().produtoLocais.push_back(p);
    }
    d.cdsNFC_Item.first(); // item 1
    d.ExcluiLinha();
    const auto &l = d.prodLocaisDoc().produtoLocais;
    // The location is kept in the list and marked "S", and its link is set to -1 so that it
    // matches no item number any more. The location of item 2 is left as it was.
    EXPECT_EQ(l[0]->excluido, QStringLiteral("S"));
    EXPECT_EQ(l[0]->idVinculoAlteracao, -1);
    EXPECT_EQ(l[1]->excluido, QStringLiteral("N"));
    // After the deletion the cursor stands on the remaining item, which keeps its number 2; items
    // are not renumbered, or the links of their locations would point to the wrong line.
    EXPECT_EQ(d.NumItemAtual(), 2);
}

} // namespace
