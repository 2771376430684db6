// The items of a recorded sale of several kinds (a lot, a serial, a service, a relieved line with
// substitution and a wholesale price, a promotion, a commission, an exchange voucher): the rows the
// recording writes, and the sale read back from them equal to the value it was written from.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "gravacao_golden.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

class GravacaoItensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables(TabelasDaVenda());
        PreparaLoja(conexao());
    }
};

Currency Dinheiro(const char *v)
{
    return tavil::test::nfce::Dinheiro(v);
}

// Pre-sale 72 with its items 92 and 93.
void PreVendaDeDoisItens()
{
    Executa(conexao(), QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO_CARTAO, SENHA, "
                                      "STATUS) values (72, 'P', 'PEDIDO 72', '0', 'A')"));
    for (const char *i : {"92, 72, 2, 1, 'N'", "93, 72, 2, 1, 'N'"})
        Executa(
            conexao(),
            QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, "
                           "ITEM_CANCEL) values (%1)")
                .arg(QString::fromLatin1(i)));
}

// A sale to a named consumer with a fixed note, of four items: 1 comes from an order's item and takes batch
// 1 with a promotion's discount and approximate taxes; 2 comes from two pre-sale items (one named twice, one
// that does not exist) and sells serial 1 with its own commission and an exchange voucher; 3 is a service
// order's service with ISS; 4 is relieved (CST 040, its own reason and note) with substitution's MVA and a
// wholesale price that replaced 12,00.
TDados_NF GravaVendaDeVariosTipos(TGravacaoVenda &f, const QString &documento = QStringLiteral("NFCE"))
{
    PreVendaDeDoisItens();
    PreencheVenda(f, 4, 1);
    f.Aberta.cliente.nome = QStringLiteral("MARIA DA SILVA");
    f.Aberta.cliente.cpfCnpj = QStringLiteral("12345678909");
    f.Aberta.cabecalho.informacaoFixa = QStringLiteral("Trocas em até 30 dias");
    Item(f, 1).idItemPedido = 501;
    Item(f, 2).aberto.itensPreVenda = QStringLiteral("93,92,93,99");
    Item(f, 3).idItemOs = 601;
    Item(f, 1).codigoPromocao = 77;
    Item(f, 1).descontoPromocao = Dinheiro("0.5");
    Item(f, 1).aberto.aliquotaTributos = Dinheiro("13.45");
    Item(f, 1).aberto.aliquotaFederal = Dinheiro("7.85");
    Item(f, 1).aberto.aliquotaEstadual = Dinheiro("5.6");
    Item(f, 2).aberto.comissao = Dinheiro("2.5");
    Item(f, 2).comprovanteTroca = true;
    Item(f, 2).referencia = QStringLiteral("REF-2");
    Item(f, 3).aberto.idTipoItem = 9;
    Item(f, 3).aberto.aliquotaIss = Dinheiro("5");
    Item(f, 3).aberto.baseIss = Dinheiro("100");
    Item(f, 3).aberto.cstPis = QStringLiteral("49");
    Item(f, 3).aberto.cstCofins = QStringLiteral("49");
    Item(f, 4).aberto.cst = QStringLiteral("040");
    Item(f, 4).aberto.motivoDesoneracao = 9;
    Item(f, 4).aberto.icmsDesonerado = Dinheiro("1.8");
    Item(f, 4).aberto.informacaoComplementar = QStringLiteral("Isenção do ICMS");
    Item(f, 4).aberto.mva = Dinheiro("40");
    Item(f, 4).quantidadeAtacado = Dinheiro("3");
    Item(f, 4).tipoPrecoAtacado = 1;
    Item(f, 4).aberto.precoOriginal = Dinheiro("12");
    Item(f, 4).aberto.descontoOriginal = Dinheiro("0.25");
    Lote(f, 1, 1, Currency(1));
    Serial(f, 1, 2);
    Pagamento(f, 1, "40");
    const TDados_NF nf = f.GravaNFCe(documento, false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf;
}

} // namespace

// The item rows, the batch's and serial's stock and every other row of the sale, as the store's recording
// writes them.
TEST_F(GravacaoItensTest, ItensDeVariosTiposGravamAsLinhasDeSempre)
{
    TGravacaoVenda f;
    const TDados_NF nf = GravaVendaDeVariosTipos(f);
    EXPECT_EQ(ConfereGolden(QStringLiteral("itens_de_varios_tipos"),
                            DumpDaVenda(conexao(), nf.id_NFVenda,
                                        {QStringLiteral("select (i.NUM_ITEM || '/' || m.ID_ITEMPREV) from "
                                                        "TB_PREVENDA_ITEM_IMPORTADO m join TB_NFV_ITEM i on "
                                                        "i.ID_NFVITEM = m.NUM_DOCTO and m.DOCUMENTO = 'N' "
                                                        "order by i.NUM_ITEM, m.ID_ITEMPREV")})),
              QString());
}

// The sale read back from the recorded rows is the value the recording wrote it from: header, document row,
// consumer and the items field by field.
TEST_F(GravacaoItensTest, VendaLidaDeVoltaEhOValorGravado)
{
    TGravacaoVenda f;
    const TDados_NF nf = GravaVendaDeVariosTipos(f);
    const std::vector<pos::TItemVendaPdv> &gravados = f.VendaGravada().itens;
    ASSERT_EQ(gravados.size(), 4u);

    // What the value says of each kind of item.
    EXPECT_EQ(gravados[0].lotes, (std::vector<pos::TLoteItemVendaPdv>{{1, Currency(1)}}));
    EXPECT_EQ(gravados[0].codigoPromocao, 77);
    EXPECT_EQ(gravados[0].DescontoTotal(), tavil::test::nfce::Dinheiro("0.5"));
    EXPECT_EQ(gravados[0].tributosAproximados, tavil::test::nfce::Dinheiro("1.345"));
    EXPECT_EQ(gravados[1].seriais, QList<int>{1});
    EXPECT_EQ(gravados[1].comissao, tavil::test::nfce::Dinheiro("2.5"));
    EXPECT_TRUE(gravados[1].comprovanteTroca);
    ASSERT_TRUE(gravados[2].iss.has_value());
    EXPECT_EQ(*gravados[2].iss,
              (pos::TIssItemVendaPdv{Currency(5), Currency(10), tavil::test::nfce::Dinheiro("0.5")}));
    EXPECT_FALSE(gravados[2].icms.has_value());
    EXPECT_EQ(gravados[2].cfop, QStringLiteral("5933"));
    EXPECT_EQ(gravados[0].idItemPedido, 501);
    EXPECT_EQ(gravados[1].itensPreVenda, (QList<int>{92, 93}));
    EXPECT_EQ(gravados[2].idItemOs, 601);
    EXPECT_EQ(gravados[3].motivoDesoneracao, 9);
    EXPECT_EQ(gravados[3].observacao, QStringLiteral("Isenção do ICMS"));
    ASSERT_TRUE(gravados[3].substituicao.has_value());
    EXPECT_EQ(gravados[3].substituicao->mva, Currency(40));
    EXPECT_EQ(gravados[3].quantidadeAtacado, Currency(3));
    ASSERT_TRUE(gravados[3].precoAtacado.has_value());
    EXPECT_EQ(gravados[3].precoAtacado->precoOriginal, Currency(12));

    const pos::TDadosVendaPdv &gravada = f.VendaGravada();
    EXPECT_EQ(gravada.cabecalho.numero, 101);
    EXPECT_EQ(gravada.cabecalho.idFormaPagamento, 2);
    EXPECT_EQ(gravada.cabecalho.informacaoFixa, QStringLiteral("Trocas em até 30 dias"));
    EXPECT_TRUE(gravada.cabecalho.emissao.isValid());
    EXPECT_EQ(gravada.documento.tipo, QStringLiteral("NFCE"));
    EXPECT_EQ(gravada.documento.chave.size(), 44);
    ASSERT_TRUE(gravada.consumidor.has_value());
    EXPECT_EQ(gravada.consumidor->nome, QStringLiteral("MARIA DA SILVA"));

    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->cabecalho, gravada.cabecalho);
    EXPECT_EQ(lida->documento, gravada.documento);
    EXPECT_EQ(lida->consumidor, gravada.consumidor);
    const std::vector<pos::TItemVendaPdv> itensLidos = ItensComoGravados(lida->itens);
    ASSERT_EQ(itensLidos.size(), gravados.size());
    for (size_t i = 0; i < gravados.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(itensLidos[i], gravados[i]);
    }
}

// The same sale through a CF-e station: model 59, the CF-e's row without a key until the device answers.
TEST_F(GravacaoItensTest, CFeLidoDeVoltaEhOValorGravado)
{
    TGravacaoVenda f;
    const TDados_NF nf = GravaVendaDeVariosTipos(f, QStringLiteral("SAT"));
    EXPECT_EQ(nf.NF_Modelo, QStringLiteral("59"));
    const pos::TDadosVendaPdv &gravada = f.VendaGravada();
    EXPECT_EQ(gravada.documento, (pos::TDocumentoVendaPdv{QStringLiteral("SAT"), QString(), QString()}));
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->cabecalho, gravada.cabecalho);
    EXPECT_EQ(lida->documento, gravada.documento);
    EXPECT_EQ(lida->consumidor, gravada.consumidor);
    EXPECT_EQ(ItensComoGravados(lida->itens), gravada.itens);
}
