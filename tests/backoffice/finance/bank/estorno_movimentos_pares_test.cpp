// Bank and cash movements and their reversals, each pair through the routines the windows call: a transfer
// between two bank accounts reversed from either leg at the bank movements' "Excluir", a deposit and a
// cheque of one account reversed there, and the cash's deposit into a bank account reversed at the daily
// movement's "Excluir". Every balance (each chart account, each bank account's stored balances and the sums
// behind them) is where it was before the movement, the books agree, and a second reversal is refused and
// moves nothing.
#include "treasury_fixture.h"

#include <functional>

#include "backoffice/finance/bank/bank_movement_reversal.h"
#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class EstornoMovimentosPares : public TreasuryMovementsTest
{
public:
    using TreasuryMovementsTest::depositoDoCaixa;
    using TreasuryMovementsTest::entrada;
};

// The movement written, and the reversal the window runs on it: true when it reversed, with its message.
struct Par
{
    const char *nome;
    std::function<int(EstornoMovimentosPares &)> grava; // answers the row the window's reversal is run on
    std::function<bool(int, QString &)> estorna;
};

bool estornoBancario(int id, QString &mensagem)
{
    const TEstornoMovimento e = EstornaMovimentoBancario(*shared::ConexaoPrincipal, id);
    mensagem = e.mensagem;
    return e.estornado;
}

bool estornoDiario(int id, QString &mensagem)
{
    mensagem = MotivoEstornoNaoPermitido(*shared::ConexaoPrincipal, id);
    return mensagem.isEmpty() && EstornaParMovimentoDiario(*shared::ConexaoPrincipal, id);
}

} // namespace

TEST_F(EstornoMovimentosPares, CadaMovimentoEstornadoVoltaAosSaldosDeAntes)
{
    const auto transferencia = [](EstornoMovimentosPares &t, int perna) {
        const TGravacaoMovimento r = GravaTransferencia(
            conexao(), t.entrada(QStringLiteral("reserva"), "500", 1, 2), 1, 2, reais("500"));
        EXPECT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
        return r.movimentos.size() == 2 ? r.movimentos[perna] : 0;
    };
    const auto doBanco = [](EstornoMovimentosPares &t, TTipoMovimento tipo, const char *valor, int destino) {
        const TMovimentoBancario m = t.entrada(QStringLiteral("lançado"), valor, 1, destino);
        const TGravacaoMovimento r =
            GravaMovimentoBancario(conexao(), m, m.idConta, m.idContaDestino, TipoLancamentoDoMovimento(tipo),
                                   ValorDoMovimento(tipo, m.valor));
        EXPECT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
        return r.movimentos.empty() ? 0 : r.movimentos[0];
    };
    const Par pares[] = {
        {"transferência estornada pela perna que saiu",
         [&](EstornoMovimentosPares &t) { return transferencia(t, 0); }, estornoBancario},
        {"transferência estornada pela perna que entrou",
         [&](EstornoMovimentosPares &t) { return transferencia(t, 1); }, estornoBancario},
        {"depósito no banco",
         [&](EstornoMovimentosPares &t) { return doBanco(t, TTipoMovimento::Deposito, "320,40", 302); },
         estornoBancario},
        {"cheque emitido",
         [&](EstornoMovimentosPares &t) { return doBanco(t, TTipoMovimento::Cheque, "75,10", 301); },
         estornoBancario},
        {"depósito do caixa no banco, estornado no movimento diário",
         [](EstornoMovimentosPares &t) {
             const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), t.depositoDoCaixa("50"), 5);
             EXPECT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
             return r.movimentos.empty() ? 0 : r.movimentos.back();
         },
         estornoDiario},
    };
    for (const Par &par : pares) {
        SCOPED_TRACE(par.nome);
        const SaldosContas antes = FotografaSaldos(conexao());
        const int id = par.grava(*this);
        ASSERT_GT(id, 0);
        const SaldosContas lancado = FotografaSaldos(conexao());
        ASSERT_NE(TextoDiferencas(antes, lancado), "");
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());

        QString mensagem;
        ASSERT_TRUE(par.estorna(id, mensagem)) << mensagem.toStdString();
        const SaldosContas depois = FotografaSaldos(conexao());
        EXPECT_EQ(TextoDiferencas(antes, depois), "");
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(' ').toStdString();
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());

        // a second reversal finds the first and moves nothing
        EXPECT_FALSE(par.estorna(id, mensagem));
        EXPECT_FALSE(mensagem.isEmpty());
        EXPECT_EQ(TextoDiferencas(depois, FotografaSaldos(conexao())), "");
    }
}

} // namespace tavil::test
