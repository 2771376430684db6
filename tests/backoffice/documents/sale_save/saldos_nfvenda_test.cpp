// Every way a sale invoice is paid (instalments, cash at sight, store credit at sight): the invoice is saved,
// then cancelled, and every chart account, bank balance, customer credit and open receivable is where it
// was before (the revenue and the cancellation account netting to nothing); a second cancellation is
// refused and moves nothing.
#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"

namespace {

using namespace tavil::backoffice::sale_save;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;

using nfvenda_teste::R;
using nfvenda_teste::valor;

constexpr int kVenda = 7;         // the invoice's chart account
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO

struct Caso
{
    const char *nome;
    const char *forma; // the payment form's description ("" the fixture's boleto in three instalments)
    bool aVista;       // one receivable of 295,00 due today
};

const Caso kCasos[] = {
    {"boleto em três parcelas", "", false},
    {"dinheiro à vista", "Dinheiro", true},
    {"crédito loja à vista", "Crédito Loja", true},
};

// The receivables with no settlement (a cancelled one is settled "C"): "<count>/<sum>".
QString recebiveisEmAberto()
{
    return valor(
        QStringLiteral("select count(*) || '/' || coalesce(sum(R.VLR_CTAREC), 0) from TB_CONTA_RECEBER "
                       "R where not exists (select 1 from TB_CTAREC_BAIXA B where B.ID_CTAREC = "
                       "R.ID_CTAREC)"));
}

Currency plano(const tavil::test::SaldosContas &s, int conta)
{
    const auto i = s.planos.find(conta);
    return i == s.planos.end() ? Currency() : i->second;
}

class SaldosNFVendaTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        nfvenda_teste::EsvaziaGravacao(tdb);
        Connection &c = tdb.connection();
        tavil::shared::ConexaoPrincipal = &c;
        nfvenda_teste::GravaCadastros(c);
        tavil::shared::GravaParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"),
                                      QString::number(kCancelamento), QString());
        nfvenda_teste::SerieDeFormularioComEstoque(c, 100);
        hoje = QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        nfvenda_teste::CreditoAnterior(c, R("500"));
    }

    // Saves the invoice: its key, or 0 with the messages shown when it was not saved.
    int gravaNota(Connection &c, const tavil::test::RecordingMessageHook &hook)
    {
        if (!TGravacaoNFVenda(d, c, ctx).Grava()) {
            ADD_FAILURE() << qPrintable(hook.texts().join(QLatin1Char('|')));
            return 0;
        }
        return valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA")).toInt();
    }

    QDate hoje;
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
};

} // namespace

TEST_P(SaldosNFVendaTest, CadaFormaCanceladaVoltaAosSaldosDeAntes)
{
    const Caso &caso = kCasos[GetParam()];
    SCOPED_TRACE(caso.nome);
    Connection &c = tavil::test::TestDatabase::instance().connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    if (caso.aVista) {
        nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
        ctx.descricaoFormaPagamento = QString::fromUtf8(caso.forma);
    }
    const auto antes = tavil::test::FotografaSaldos(c);
    const QString abertosAntes = recebiveisEmAberto();

    const int id = gravaNota(c, *hook);
    ASSERT_GT(id, 0);
    const auto gravada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::ConfereLivros(c), QStringList());
    EXPECT_NE(gravada.planos, antes.planos);

    hook->clear();
    ASSERT_TRUE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto depois = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::ConfereLivros(c), QStringList());
    for (const auto &[conta, saldo] : depois.planos)
        if (conta != kVenda && conta != kCancelamento)
            EXPECT_EQ(saldo, plano(antes, conta)) << "conta " << conta;
    EXPECT_EQ(plano(depois, kVenda) + plano(depois, kCancelamento),
              plano(antes, kVenda) + plano(antes, kCancelamento));
    EXPECT_EQ(depois.clientes, antes.clientes);
    // the receivables the cancellation closed are owed by nobody, as before the sale
    QStringList aReceber;
    for (const QString &linha : tavil::test::DiferencasSaldos(antes, depois))
        if (linha.startsWith(QStringLiteral("a receber")))
            aReceber << linha;
    EXPECT_EQ(aReceber.join(QLatin1Char('|')).toStdString(), "");
    EXPECT_TRUE(depois.bancosConferem()) << qPrintable(depois.divergencias().join(QLatin1Char('\n')));
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);

    // cancelled once: a second cancellation is refused and moves nothing
    EXPECT_FALSE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true));
    const auto denovo = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(denovo.planos, depois.planos);
    EXPECT_EQ(denovo.clientes, depois.clientes);
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);
}

INSTANTIATE_TEST_SUITE_P(Formas, SaldosNFVendaTest, ::testing::Range(0, int(std::size(kCasos))));

namespace {

class AdiantamentoNFVendaTest : public SaldosNFVendaTest
{
};

} // namespace

// The customer's advance of 300,00 paid into the cash at the store-credit window, an invoice of 295,00 paid
// at sight with the customer's store credit, the invoice cancelled, then the advance reversed at its window:
// the cancellation gives the credit back (every balance where the advance left it, the revenue and the
// cancellation account netting to nothing) and the reversal takes the money out of the cash and the credit
// away, every balance where it was before the advance.
TEST_F(AdiantamentoNFVendaTest, UmAdiantamentoGastoNaNotaComANotaCanceladaEDepoisEstornado)
{
    Connection &c = tavil::test::TestDatabase::instance().connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    const auto antes = tavil::test::FotografaSaldos(c);
    tavil::shared::AdiantamentoCliente a;
    a.idCliente = 1;
    a.cliente = QStringLiteral("Cliente");
    a.idConta = 0;
    a.valor = R("300");
    a.obs = QStringLiteral("Adiantamento no balcão");
    const int adiantamento = tavil::shared::GravaAdiantamentoCliente(c, a);
    ASSERT_GT(adiantamento, 0) << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto adiantado = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(adiantado.clientes.at(1) - antes.clientes.at(1), R("300"));

    nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
    ctx.descricaoFormaPagamento = QStringLiteral("Crédito Loja");
    const int id = gravaNota(c, *hook);
    ASSERT_GT(id, 0);
    EXPECT_EQ(tavil::test::FotografaSaldos(c).clientes.at(1), adiantado.clientes.at(1) - R("295"));
    EXPECT_EQ(tavil::test::ConfereLivros(c), QStringList());

    hook->clear();
    ASSERT_TRUE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(tavil::test::ConfereLivros(c), QStringList());
    // the books where the advance left them, but the revenue and the cancellation account netting
    const auto semVenda = [](tavil::test::SaldosContas s) {
        s.planos[kVenda] += s.planos[kCancelamento];
        s.planos.erase(kCancelamento);
        if (s.planos[kVenda] == Currency())
            s.planos.erase(kVenda);
        return s;
    };
    EXPECT_EQ(tavil::test::TextoDiferencas(semVenda(adiantado), semVenda(tavil::test::FotografaSaldos(c))),
              "");

    hook->clear();
    hook->answers = {tavil::platform::AnswerYes};
    ASSERT_TRUE(tavil::shared::EstornaCreditoCliente(c, adiantamento, [] { return true; }))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto depois = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::ConfereLivros(c), QStringList());
    EXPECT_TRUE(depois.bancosConferem()) << qPrintable(depois.divergencias().join(QLatin1Char('\n')));
    EXPECT_EQ(tavil::test::TextoDiferencas(semVenda(antes), semVenda(depois)), "");
}

namespace {

constexpr int kReceber = 30; // CTA_CTAS_RECEBER

// The customer in a cash-back programme (money, no earning) with 500,00 of cash-back to spend.
class SaldosCashbackNFVendaTest : public SaldosNFVendaTest
{
protected:
    void SetUp() override
    {
        SaldosNFVendaTest::SetUp();
        auto &tdb = tavil::test::TestDatabase::instance();
        tdb.emptyTables({QStringLiteral("TB_CASHBACK_CLI")});
        Connection &c = tdb.connection();
        nfvenda_teste::executa(
            c, QStringLiteral("update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, "
                              "BASE_CALC, DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, 0, 30, 0) "
                              "matching (ID_CASHBACK)"));
        nfvenda_teste::executa(c,
                               QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
        tavil::shared::TCashbackCliGravacao saldo(&c);
        saldo.id_cliente = 1;
        saldo.id_cashback = 1;
        saldo.vlr_Cred_Cash = R("500");
        saldo.Dias_Validade = 30;
        saldo.obs = QStringLiteral("anterior");
        saldo.GravaDadosCashbackCli();
    }

    void TearDown() override
    {
        Connection &c = tavil::test::TestDatabase::instance().connection();
        nfvenda_teste::executa(
            c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 1"));
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("TB_CASHBACK")});
    }
};

} // namespace

// An invoice of 295,00 paid at sight wholly with the customer's cash-back: the cash-back is the customer's
// own balance, so the invoice leaves the receivables account as it found it (nobody owes the 295,00) and
// books no revenue the store did not receive, as the till books it; its cancellation gives the cash-back
// back and leaves every balance as before.
TEST_F(SaldosCashbackNFVendaTest, UmaNotaPagaComCashbackNaoDeixaNadaAReceber)
{
    Connection &c = tavil::test::TestDatabase::instance().connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
    ctx.descricaoFormaPagamento = QStringLiteral("Cashback");
    const auto antes = tavil::test::FotografaSaldos(c);
    const QString abertosAntes = recebiveisEmAberto();

    const int id = gravaNota(c, *hook);
    ASSERT_GT(id, 0);
    const auto gravada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::TextoDiferencas(antes, gravada),
              "cashback do cliente 1: 500.0000 -> 205.0000 (-295.0000)");
    EXPECT_EQ(plano(gravada, kReceber), plano(antes, kReceber));
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);

    hook->clear();
    ASSERT_TRUE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto depois = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(tavil::test::TextoDiferencas(antes, depois), "");
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);
}
