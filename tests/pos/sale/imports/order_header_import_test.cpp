// An order's header brought into the open sale on the test database: the sale's order list and total,
// the plan of a term order, the observation appended after "; ", the unregistered buyer's name, CPF and
// e-mail, a registered customer handed to the sale's loader, and a consigned order without the default
// plan refused with the sale left as it was (an order imported before stays).
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/sale/imports/order_header_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::pos;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::pos::TGravacaoVenda;

Connection &conexao()
{
    return tavil::test::TestDatabase::instance().connection();
}

// Reads the statement as UTF-8, so the accented observation of order 123 arrives as written. There
// are no bound values: the seed rows carry theirs in the text.
void Exec(const char *sql)
{
    Query q(conexao(), QString::fromUtf8(sql));
    q.execute();
}

// Tests start from the same three orders: 123 with an observation and an unregistered buyer, 124
// for customer 8, and 125 consigned. The sale is a bare TGravacaoVenda, so the header import runs
// without a grid or item lines.
class CabecalhoDav : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hook = tavil::test::RecordingMessageHook::install();
        tavil::test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA", "TB_PED_VENDA_NOME",
                                                           "TB_PED_VENDA_CADASTRO"});
        // The consigned test stores 7 in this parameter, so it is emptied before a test starts; a
        // plan left there would let order 125 through. A false result counts as written.
        ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"),
                                                   QString(), {}, 0, true));
        for (const char *sql : {
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "ID_FORMA_PAGTO, ID_PARCELAMENTO, OBSERVACAO) values (123, 4, 0, 4, 1, '2026-12-10', 3, 5, "
                 "'Entregar à tarde')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO) "
                 "values (124, 4, 8, 4, 1, '2026-12-10')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, DT_PEDIDO, "
                 "OBSERVACAO) values (125, 4, 0, 4, 16, '2026-12-10', 'Consignado')",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (1, 123, 100, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (2, 123, 50, 10)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (3, 124, 30, 0)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC) values (4, 125, 20, 0)",
                 "insert into TB_PED_VENDA_NOME (ID_PEDIDO, NOME, CPF_CNPJ) values (123, ' CARLOS SOUZA ', "
                 "'123.456.789-09')",
                 "insert into TB_PED_VENDA_CADASTRO (ID_PEDIDO, E_MAIL) values (123, 'carlos@exemplo.com.br')"})
            Exec(sql);
        // The new sale already has an observation, so an import has something to append to and a
        // refusal has something it must leave alone.
        gravacao = std::make_unique<TGravacaoVenda>(&conexao());
        gravacao->Aberta.cabecalho.informacaoComplementar = QStringLiteral("Troca de mercadoria");
    }
    const tavil::pos::TCabecalhoVendaAberta &nota() const { return gravacao->Aberta.cabecalho; }
    const tavil::pos::TClienteAberto &cliente() const { return gravacao->Aberta.cliente; }
    // The loader just notes the customer id in carregados, which shows whether, and for whom, the
    // import called it.
    ResultadoCabecalhoPedido importa(int id, bool obs)
    {
        return ImportaCabecalhoPedido(conexao(), *gravacao, id, obs, [this](int c) { carregados << c; });
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    std::unique_ptr<TGravacaoVenda> gravacao;
    QList<int> carregados;
};

TEST_F(CabecalhoDav, OrderWithObservationAndUnregisteredBuyer)
{
    TCabecalhoPedido c;
    // Called directly rather than through importa, to read the header back in c. The loader can be
    // empty: the order has customer 0, and its buyer comes from the order's own name and e-mail
    // rows.
    ASSERT_EQ(ImportaCabecalhoPedido(conexao(), *gravacao, 123, true, {}, &c), ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(c.idVendedor, 4);
    const auto &pedidos = gravacao->Aberta.importados.pedidos;
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].id, 123);
    // 100 + 50, less the discount of 10 on the second item.
    EXPECT_EQ(pedidos[0].total, Currency(140));
    EXPECT_EQ(gravacao->iIDPedVenda, 123);
    EXPECT_EQ(nota().idParcelaPrazo, 5); // a term order's plan
    EXPECT_EQ(nota().informacaoComplementar, QStringLiteral("Troca de mercadoria; Entregar à tarde"));
    // Stored with a space at both ends, which the import trims; the CPF keeps its dots and dash.
    EXPECT_EQ(cliente().nome, QStringLiteral("CARLOS SOUZA"));
    EXPECT_EQ(cliente().cpfCnpj, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(cliente().email, QStringLiteral("carlos@exemplo.com.br"));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(CabecalhoDav, ObservationLeftOutAndRegisteredCustomerLoaded)
{
    ASSERT_EQ(importa(124, true), ResultadoCabecalhoPedido::Importado); // no observation of its own
    ASSERT_EQ(importa(123, false), ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(nota().informacaoComplementar, QStringLiteral("Troca de mercadoria"));
    // One entry from two imports: 124 names customer 8, while 123 has customer 0 and does not
    // reach the loader.
    EXPECT_EQ(carregados, QList<int>{8});
    EXPECT_EQ(gravacao->Aberta.importados.pedidos.size(), 2u);
    // No order 999 is seeded; the outcome is a result value, and the order list keeps its two
    // entries.
    EXPECT_EQ(importa(999, true), ResultadoCabecalhoPedido::NaoEncontrado);
    EXPECT_EQ(gravacao->Aberta.importados.pedidos.size(), 2u);
}

TEST_F(CabecalhoDav, ConsignedWithoutDefaultPlanRefusedAndTheSaleKept)
{
    ASSERT_EQ(importa(124, true), ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(importa(125, true), ResultadoCabecalhoPedido::ConsignadoSemPlano);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts()[0], QString::fromUtf8(kMsgConsignadoSemPlano));
    EXPECT_EQ(gravacao->Aberta.importados.pedidos.size(), 1u); // the order imported before stays
    EXPECT_EQ(nota().informacaoComplementar, QStringLiteral("Troca de mercadoria"));
    // After the refusal the consigned id is still 0 and the current order still 124, so neither
    // field shows a trace of 125.
    EXPECT_EQ(gravacao->iID_PEDVenda_Consignado, 0);
    EXPECT_EQ(gravacao->iIDPedVenda, 124);

    // With a default plan of 7 the same call goes through on the same sale, so the refusal leaves
    // nothing that blocks a second try. Order 125 has no plan of its own; the 7 checked below
    // comes from this parameter.
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"),
                                               QStringLiteral("7"), {}, 0, true));
    ASSERT_EQ(importa(125, true), ResultadoCabecalhoPedido::Importado);
    EXPECT_EQ(nota().idParcelaPrazo, 7);
    EXPECT_EQ(gravacao->iID_PEDVenda_Consignado, 125);
    EXPECT_EQ(nota().informacaoComplementar, QStringLiteral("Troca de mercadoria; Consignado"));
}

} // namespace
