/*
 * Checks that a recorded purchase opens in the window's datasets with the values it was stored
 * with, and that a refused opening leaves those datasets as they were. SetUp has the fixture write
 * purchase 50 into the test database; a test then creates TDadosNFCompra, starts it with NovaNota
 * and hands it to AbreNFCompraGravada, which fills the datasets and returns a summary of names,
 * flags and message. The numbers expected here are those GravaCompraTresItens writes, so the two
 * must change together. The last test also checks the rule that turns inactive parties into a
 * refusal message.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase_form/compra_form_fixture.h"
#include "platform/dataset/field.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;
using platform::Currency;

namespace {

// Parses an expected amount. A bad literal is reported with EXPECT_TRUE because googletest's
// ASSERT macros cannot stand in a function that returns a value, so the comparison still goes on
// afterwards.
Currency M(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

class AberturaNFCompra : public ::testing::Test
{
protected:
    // The suppliers come first: the purchase names supplier 123 and carrier 34, and
    // PreparaFornecedores empties the purchase table. A fatal failure inside either helper ends
    // only that helper, but googletest then skips the test body.
    void SetUp() override
    {
        PreparaFornecedores();
        GravaCompraTresItens();
    }

    // A null field reads as empty text, so a comparison with a non-empty text fails on null, while
    // one with an empty text could not tell the two apart.
    static QString Texto(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        const auto &f = ds.fieldByName(QString::fromLatin1(campo));
        return f.isNull() ? QString() : f.asString();
    }
    static Currency Moeda(platform::dataset::ClientDataSet &ds, const char *campo)
    {
        return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
    }
};

} // namespace

TEST_F(AberturaNFCompra, RecordedPurchaseOpensWithWhatWasStored)
{
    backoffice::purchase::TDadosNFCompra dados(Conexao());
    dados.NovaNota();
    const TAberturaNFCompra r = AbreNFCompraGravada(dados, Conexao(), 50);
    ASSERT_TRUE(r.aberta) << r.mensagem.toStdString();
    EXPECT_EQ(r.descricaoNatureza, QStringLiteral("COMPRA PARA REVENDA"));
    EXPECT_EQ(r.idFornecedor, 123);
    EXPECT_EQ(r.nomeFornecedor, QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_TRUE(r.fornecedorAtivo);
    EXPECT_EQ(r.idTransportadora, 34);
    EXPECT_EQ(r.nomeTransportadora, QStringLiteral("TRANSPORTES GAMA"));
    EXPECT_TRUE(r.transportadoraAtiva);
    // False because SetUp records payment form 3 with use "N"; use "M" is tried in the next test.
    EXPECT_FALSE(r.pagamentosMultiplos);

    auto &h = dados.CDSNFCOMPRA();
    EXPECT_EQ(Texto(h, "ID_NFCOMPRA"), QStringLiteral("50"));
    EXPECT_EQ(Texto(h, "NF_NUMERO"), QStringLiteral("4567"));
    EXPECT_EQ(Texto(h, "NF_MODELO"), QStringLiteral("55"));
    EXPECT_EQ(Texto(h, "ESPECIE"), QStringLiteral("CAIXA"));
    EXPECT_EQ(Texto(h, "MARCA"), QStringLiteral("ALFA"));
    EXPECT_EQ(Moeda(h, "QTD_VOLUM"), Currency(3)); // stored as QTD_VOLUME
    EXPECT_EQ(Texto(h, "IND_PRES"), QStringLiteral("2"));
    EXPECT_EQ(Texto(h, "TIPO_FRETE"), QStringLiteral("0"));
    EXPECT_EQ(h.fieldByName(QStringLiteral("DT_EMISSAO")).asDateTime().date(), QDate(2026, 12, 1));
    EXPECT_EQ(h.fieldByName(QStringLiteral("HR_ENTRADA")).value().toTime(), QTime(8, 15));
    EXPECT_EQ(Texto(h, "ID_TRANSPORTA"), QStringLiteral("34"));
    EXPECT_EQ(Texto(h, "PLA_VEICULO"), QStringLiteral("ABC1D23"));
    EXPECT_EQ(Texto(h, "UF_VEICULO"), QStringLiteral("SC"));
    EXPECT_EQ(Texto(h, "PR_NF_NUMERO"), QStringLiteral("789"));
    EXPECT_EQ(Texto(h, "PR_ANO_MES"), QStringLiteral("11/2026"));
    // freight, insurance, expenses and discount of the header are the items' sums
    EXPECT_EQ(Moeda(h, "VLR_FRETE"), M("14.5"));
    EXPECT_EQ(Moeda(h, "VLR_SEGURO"), Currency(3));
    EXPECT_EQ(Moeda(h, "VLR_DESP"), M("1.5"));
    EXPECT_EQ(Moeda(h, "VLR_DESC"), M("6.25"));
    EXPECT_EQ(dados.estado.Tag, 1);
    EXPECT_EQ(dados.estado.CFOPAntigo, QStringLiteral("1102"));
    EXPECT_EQ(dados.estado.wnum_item, 3);
    EXPECT_EQ(dados.estado.cVlr_FreteOrig, M("14.5"));
    EXPECT_EQ(dados.estado.FTipoFrete_Orig, QStringLiteral("0"));

    // items: the stored total net of its discount; products or services by the product's type
    auto &l = dados.cdsNFC_Item;
    // The walk below pairs rows with expectations by position, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(l.recordCount(), 3);
    struct Esperado
    {
        const char *descricao, *total, *produtos, *servicos;
    };
    // PARAFUSO is 2 x 30 = 60 gross and 55 after its discount of 5; MONTAGEM is 20 - 1.25 = 18.75
    // and counts as a service because the fixture gives its stock record item type 9.
    const Esperado esperados[] = {
        {"PARAFUSO", "55", "60", "0"}, {"FURADEIRA", "120", "120", "0"}, {"MONTAGEM", "18.75", "0", "20"}};
    l.first();
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.descricao);
        EXPECT_EQ(Texto(l, "DESCRICAO"), QString::fromLatin1(e.descricao));
        EXPECT_EQ(Moeda(l, "VLR_TOTAL"), M(e.total));
        EXPECT_EQ(Moeda(l, "VLR_TOTPROD"), M(e.produtos));
        EXPECT_EQ(Moeda(l, "VLR_TOTSERV"), M(e.servicos));
        // a recorded item stays unchanged ("X") until it is edited
        EXPECT_EQ(Texto(l, "STATUSGRAVACAO"), QStringLiteral("X"));
        l.next();
    }
    l.first();
    EXPECT_EQ(Texto(l, "ID_ESTOQUE"), QStringLiteral("1001"));
    // the unit's converter, for the stock quantity a change reverses
    EXPECT_EQ(Moeda(l, "CONVERSOR"), Currency(12));
    EXPECT_EQ(Texto(l, "OPERACAO"), QStringLiteral("1"));
    EXPECT_EQ(Moeda(l, "POR_ICMS"), Currency(12)); // ICMS copied: a value was stored
    EXPECT_EQ(Moeda(l, "VLR_ICMS"), M("7.2"));
    l.next();
    // FURADEIRA was recorded without ICMS, which must come back as null and not as a zero rate.
    EXPECT_TRUE(l.fieldByName(QStringLiteral("POR_ICMS")).isNull());

    // the lot in the stock unit as stored and as the lot editor keeps it (2 boxes of 12 entered as 24
    // units), the serial, the declaration by number
    ASSERT_EQ(dados.CDSLOTE.recordCount(), 1);
    dados.CDSLOTE.first();
    EXPECT_EQ(Texto(dados.CDSLOTE, "NUM_LOTE"), QStringLiteral("L-2026"));
    EXPECT_EQ(Moeda(dados.CDSLOTE, "QTD_ENTRADA"), Currency(24));
    EXPECT_EQ(Texto(dados.CDSLOTE, "NUM_ITEM"), QStringLiteral("1"));
    EXPECT_EQ(Texto(dados.CDSLOTE, "STATUSGRAVACAO"), QStringLiteral("X"));
    ASSERT_EQ(dados.CDSNFC_SERIAL.recordCount(), 1);
    dados.CDSNFC_SERIAL.first();
    EXPECT_EQ(Texto(dados.CDSNFC_SERIAL, "NUM_SERIAL"), QStringLiteral("SN-001"));
    EXPECT_EQ(Texto(dados.CDSNFC_SERIAL, "NUM_ITEM"), QStringLiteral("2"));
    ASSERT_EQ(dados.cdsDeclaracaoImportacao.recordCount(), 1);
    dados.cdsDeclaracaoImportacao.first();
    // The declaration points to its line by the number 3, not by the line's key 503.
    EXPECT_EQ(Texto(dados.cdsDeclaracaoImportacao, "ID_NFCITEM"), QStringLiteral("3"));
    EXPECT_EQ(Texto(dados.cdsDeclaracaoImportacao, "NUM_DECL"), QStringLiteral("DI-123"));

    // payables and the copy kept of them, payments, cost centres
    ASSERT_EQ(dados.CDSCONTA_PAGAR().recordCount(), 2);
    dados.CDSCONTA_PAGAR().first();
    EXPECT_EQ(Texto(dados.CDSCONTA_PAGAR(), "ID_CTAPAG"), QStringLiteral("71"));
    EXPECT_EQ(Texto(dados.CDSCONTA_PAGAR(), "DOCUMENTO"), QStringLiteral("4567/1"));
    EXPECT_EQ(Texto(dados.CDSCONTA_PAGAR(), "DESCCONTA_PORTADOR"), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(Moeda(dados.CDSCONTA_PAGAR(), "VLR_CTAPAG"), Currency(100));
    EXPECT_EQ(dados.CDSCONTA_PAGAR_OLD.recordCount(), 2);
    // The payables per payment stay empty for this form; the next test has two rows here.
    EXPECT_EQ(dados.cdsPagarTotal().recordCount(), 0);
    ASSERT_EQ(dados.cdsPagamentos().recordCount(), 1);
    dados.cdsPagamentos().first();
    EXPECT_EQ(Texto(dados.cdsPagamentos(), "DESC_FORMAPAGAMENTO"), QStringLiteral("Boleto Bancário"));
    EXPECT_EQ(Moeda(dados.cdsPagamentos(), "VLR_PAGTO"), Currency(200));
    ASSERT_EQ(dados.cdsCC.recordCount(), 1);
    dados.cdsCC.first();
    EXPECT_EQ(Texto(dados.cdsCC, "Descricao"), QStringLiteral("ADMINISTRATIVO"));
    EXPECT_EQ(Moeda(dados.cdsCC, "Percentual"), Currency(100));
}

TEST_F(AberturaNFCompra, PaymentFormOfSeveralFormsLoadsThePayablesPerPayment)
{
    // Replaces the purchase SetUp wrote: the helper empties the tables and restarts the sequences,
    // so the new one has id 50 again.
    GravaCompraTresItens(QStringLiteral("M"));
    backoffice::purchase::TDadosNFCompra dados(Conexao());
    dados.NovaNota();
    const TAberturaNFCompra r = AbreNFCompraGravada(dados, Conexao(), 50);
    ASSERT_TRUE(r.aberta);
    EXPECT_TRUE(r.pagamentosMultiplos);
    // Both payables, 71 and 72, are linked to payment 1, hence two rows for a single payment.
    ASSERT_EQ(dados.cdsPagarTotal().recordCount(), 2);
    dados.cdsPagarTotal().first();
    EXPECT_EQ(Texto(dados.cdsPagarTotal(), "ID_NUMPAG"), QStringLiteral("1"));
    EXPECT_EQ(Texto(dados.cdsPagarTotal(), "ID_FMANFCE"), QStringLiteral("1"));
    EXPECT_EQ(dados.cdsPagarTotalold.recordCount(), 2);
}

TEST_F(AberturaNFCompra, RefusedWithNothingTouched)
{
    struct Caso
    {
        const char *nome;
        int id;
        const char *antes; // statement run first
        const char *mensagem;
    };
    const Caso casos[] = {
        {"not found", 999, nullptr, "Nota fiscal de compra não encontrada."},
        {"deleted product", 50, "delete from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = 2002",
         "A nota fiscal de compra não pode ser aberta: os itens a seguir se referem a produtos que não "
         "existem "
         "mais no cadastro.\ritem 2 (produto 2002)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Written anew for each case, since a case may delete a product that another one needs.
        GravaCompraTresItens();
        if (c.antes) {
            Executa(Conexao(), QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 2002"));
            Executa(Conexao(), QString::fromLatin1(c.antes));
        }
        backoffice::purchase::TDadosNFCompra dados(Conexao());
        dados.NovaNota();
        // A row with a number the purchase does not have serves as a marker: were the items
        // cleared or loaded before the refusal, the count below would not be 1.
        dados.cdsNFC_Item.append();
        dados.cdsNFC_Item.fieldByName(QStringLiteral("NUM_ITEM")).setValue(9);
        dados.cdsNFC_Item.post();
        const TAberturaNFCompra r = AbreNFCompraGravada(dados, Conexao(), c.id);
        EXPECT_FALSE(r.aberta);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dados.estado.Tag, 0);
        EXPECT_EQ(dados.cdsNFC_Item.recordCount(), 1);
        EXPECT_EQ(Texto(dados.CDSNFCOMPRA(), "NF_NUMERO"), QStringLiteral("0"));
    }
    // Relies on the last case having left product 2002 deleted; the text is the one that ends the
    // refusal's message.
    EXPECT_EQ(ItensSemProduto(Conexao(), 50), QStringList{QStringLiteral("item 2 (produto 2002)")});
}

TEST_F(AberturaNFCompra, ActivationRefusesAnInactiveSupplierOrCarrier)
{
    struct Caso
    {
        bool fornecedor;
        int transportadora;
        bool transportadoraAtiva;
        const char *mensagem;
    };
    // An empty message means the change is allowed. With carrier 0 the carrier's flag does not
    // count, and with both inactive the supplier's message wins.
    const Caso casos[] = {
        {true, 0, false, ""},
        {true, 34, true, ""},
        {false, 34, true, "Fornecedor inativo, essa NF não pode ser alterada."},
        {false, 34, false, "Fornecedor inativo, essa NF não pode ser alterada."},
        {true, 34, false, "Transportador inativo, essa NF não pode ser alterada.: TRANSPORTES GAMA"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RecusaAtivacaoNFCompra(c.fornecedor, c.transportadora, c.transportadoraAtiva,
                                         QStringLiteral("TRANSPORTES GAMA")),
                  QString::fromUtf8(c.mensagem));
    // a supplier or a carrier made inactive since the purchase was recorded
    Executa(Conexao(), QStringLiteral("update TB_FORNECEDOR set STATUS = 'I' where ID_FORNEC in (123, 34)"));
    backoffice::purchase::TDadosNFCompra dados(Conexao());
    dados.NovaNota();
    const TAberturaNFCompra r = AbreNFCompraGravada(dados, Conexao(), 50);
    // Inactive parties do not stop the opening; they only clear the flags, of the kind
    // RecusaAtivacaoNFCompra takes as arguments.
    ASSERT_TRUE(r.aberta);
    EXPECT_FALSE(r.fornecedorAtivo);
    EXPECT_FALSE(r.transportadoraAtiva);
}
