// The sale screen's routines on the open sale of the sale's recording: the customer loaded from the
// registry, the advances of imported pre-sales against the subtotal and the station message.
#include <gtest/gtest.h>

#include "../../station/station_fixture.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/sale_recording_helpers.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

namespace {

using namespace tavil;
using namespace tavil::pos;
using namespace estacao_teste;

// Each test gets an emptied advances table, a message hook and a fresh recording whose open sale
// has a subtotal of 50. The routines under test are free functions that take the recording by
// reference and write into its Aberta part, so the checks read their results there. A refusal
// shows in two places: the return value and the last text the hook caught.
class VendaAberta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The global main connection and the recording's own connection are set to the same
        // object, so a routine using either one works on the rows the test inserted.
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables({"TB_PREVENDA_ADIANTAMENTO"});
        hook = test::RecordingMessageHook::install();
        g = std::make_unique<TGravacaoVenda>(&conexao());
        g->Aberta.cabecalho.subtotal = platform::Currency::fromDouble(50);
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<TGravacaoVenda> g;
};

TEST_F(VendaAberta, ClienteDoCadastro)
{
    // SetUp does not empty the customer table, so the row is removed first; a leftover 9101 would
    // collide with the insert.
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 9101"));
    executa(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, EMAIL_NFE, PERFIL_DE_RISCO, ID_CASHBACK) "
                       "values (9101, 'MARIA DA SILVA', 'maria@exemplo.com.br', 'B', 3)"));
    // Id 0 leaves the customer equal to a default-constructed one instead of raising an error.
    CarregaClienteVenda(*g, 0);
    EXPECT_EQ(g->Aberta.cliente, tavil::pos::TClienteAberto{});
    CarregaClienteVenda(*g, 9101);
    const tavil::pos::TClienteAberto &c = g->Aberta.cliente;
    EXPECT_EQ(c.idCliente, 9101);
    EXPECT_EQ(c.nome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(c.email, QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(c.perfilDeRisco, QStringLiteral("B"));
    EXPECT_EQ(c.idCashback, 3);
}

TEST_F(VendaAberta, AdiantamentosIguaisAoSubtotalParamAVenda)
{
    // With no imported pre-sale there is nothing to compare, so the sale may go on.
    EXPECT_TRUE(VerificaAdiantamentos(*g));
    executa(QStringLiteral(
        "insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE) "
        "values (1, 700, 30, 1)"));
    executa(QStringLiteral(
        "insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE) "
        "values (2, 700, 20, 1)"));
    g->Aberta.importados.preVendas.push_back({700, QString(), 0});
    // 30 + 20 = 50 equals the subtotal, and equality already refuses the sale. The advances stay
    // in the list after the refusal.
    EXPECT_FALSE(VerificaAdiantamentos(*g));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral(
                  "O valor do(s) adiantamento(s) é superior ao total da venda, verifique os adiantamentos!"));
    EXPECT_EQ(g->Aberta.adiantamentos.size(), 2u);
    // One cent more is enough: 50.00 is below 50.01 and the same advances pass.
    g->Aberta.cabecalho.subtotal = platform::Currency::fromDouble(50.01);
    EXPECT_TRUE(VerificaAdiantamentos(*g));
    EXPECT_EQ(g->Aberta.adiantamentos.size(), 2u); // emptied first, not doubled
}

TEST_F(VendaAberta, MensagemDaEstacao)
{
    auto infcpl = [&] { return g->Aberta.cabecalho.informacaoComplementar; };
    AcrescentaMensagemCaixa(*g, QStringLiteral("Obrigado"));
    EXPECT_EQ(infcpl(), QStringLiteral("Obrigado"));
    AcrescentaMensagemCaixa(*g, QStringLiteral("Obrigado"));
    EXPECT_EQ(infcpl(), QStringLiteral("Obrigado")); // once only
    // With a line break: the parts joined by CR LF; the test looks for them run together, so a second
    // finishing appends again.
    g->Aberta.cabecalho.informacaoComplementar = QString();
    // The two bars mark the line break inside the configured message.
    AcrescentaMensagemCaixa(*g, QStringLiteral("Volte||Sempre"));
    EXPECT_EQ(infcpl(), QStringLiteral("Volte\r\nSempre"));
    AcrescentaMensagemCaixa(*g, QStringLiteral("Volte||Sempre"));
    EXPECT_EQ(infcpl(), QStringLiteral("Volte\r\nSempre Volte\r\nSempre"));
    // Run together, the message reads VolteSempre, which is already there, so nothing is appended.
    g->Aberta.cabecalho.informacaoComplementar = QStringLiteral("VolteSempre");
    AcrescentaMensagemCaixa(*g, QStringLiteral("Volte||Sempre"));
    EXPECT_EQ(infcpl(), QStringLiteral("VolteSempre"));
    AcrescentaMensagemCaixa(*g, QString());
    EXPECT_EQ(infcpl(), QStringLiteral("VolteSempre"));
}

} // namespace
