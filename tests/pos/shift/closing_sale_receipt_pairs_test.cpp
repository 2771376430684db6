// A till term sale of two instalments of 10,00 whose first instalment the back office received in another
// way than in cash (into the bank, with the customer's store credit, in part), or received and then reversed
// at the receipt-reversal window (to the cash it came into, or from the bank to the cash), then the sale
// cancelled at the till, on a direct-posting till and on a register after its closing: the receipt's undo is
// the one every road calls, so the books end as the accountant expects, compared balance by balance with the
// ledger check judging each step.
#include "closing_pairs_fixture.h"

#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "shared/routines/finance/credito_cliente_gasto.h"

using namespace tavil;
using namespace tavil::test::caixa;

namespace {

// How the back office took the first instalment, and where the reversal window sent it back (none: not
// reversed before the cancellation).
struct Recebimento
{
    const char *nome;
    Currency recebido; // of the instalment's 10,00
    const char *forma;
    const char *codigo;
    const char *estornoPara;
};

const Recebimento kRecebimentos[] = {
    {"no banco", Currency(10), "BANCO DO PIX", "1", nullptr},
    {"com o crédito do cliente", Currency(10), "<Adiantamento Cliente>", "998", nullptr},
    {"em parte no dinheiro, o complemento em aberto", Currency(6), "<Dinheiro/Cheque>", "0", nullptr},
    {"no dinheiro e estornado para o caixa", Currency(10), "<Dinheiro/Cheque>", "0", "<Dinheiro/Cheque>"},
    {"no banco e estornado para o caixa", Currency(10), "BANCO DO PIX", "1", "<Dinheiro/Cheque>"},
};

} // namespace

// Every receipt leaves with the sale: the bank gives back what it took, the store credit spent comes back, a
// part receipt's open complement leaves with its instalment; a receipt the window already reversed is not
// undone twice. Every balance is where it was before the sale, but for the receipt reversed from the bank to
// the cash: the bank keeps the 10,00 and the cash paid them back to the customer.
TEST_F(ParesCaixaTest, PrazoComAParcelaRecebidaNaRetaguardaDeOutroModoECanceladaNoCaixa)
{
    for (const Recebimento &r : kRecebimentos) {
        for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
            SCOPED_TRACE(std::string(r.nome) + ", " + nomeMomento(momento));
            abre();
            const bool comCredito = QLatin1String(r.codigo) == QLatin1String("998");
            if (comCredito)
                creditoAnterior(Currency(10));
            const auto hook = test::RecordingMessageHook::install();
            const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
            const test::SaldosContas antes = test::FotografaSaldos(conexao());
            const int venda = vende(kPrazo, pdv);
            if (momento == Momento::DepoisDoFechamento)
                fecha(pdv);

            const QString documento = documentoDaParcela(venda);
            ASSERT_FALSE(documento.isEmpty());
            backoffice::contas::TDadosProcessar dados;
            dados.total = r.recebido;
            dados.formaPagamento = QString::fromUtf8(r.forma);
            dados.codigoFormaPagamento = QString::fromLatin1(r.codigo);
            if (comCredito)
                dados.creditoCliente = Currency(10);
            ASSERT_TRUE(recebe(documento, r.recebido, Currency(), dados));
            EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
            const test::SaldosContas recebida = test::FotografaSaldos(conexao());
            auto aReceberAntes = antes.receber;
            EXPECT_EQ(recebida.receber.at(kCliente) - aReceberAntes[kCliente], Currency(20) - r.recebido);

            if (r.estornoPara) {
                backoffice::contas::TDadosEstornoRecebimento e;
                e.idContaReceber =
                    Valor(conexao(), QStringLiteral("select first 1 R.ID_CTAREC from "
                                                    "TB_CONTA_RECEBER R join TB_CTAREC_BAIXA B on "
                                                    "B.ID_CTAREC = R.ID_CTAREC where R.DOCUMENTO "
                                                    "= '%1'")
                                         .arg(documento))
                        .toInt();
                ASSERT_GT(e.idContaReceber, 0);
                e.documento = documento;
                e.destino = QString::fromUtf8(r.estornoPara);
                e.idFuncionario = 1;
                ASSERT_TRUE(backoffice::contas::EstornaRecebimento(conexao(), e))
                    << hook->texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
                auto aReceber = test::FotografaSaldos(conexao()).receber;
                EXPECT_EQ(aReceber[kCliente] - aReceberAntes[kCliente], Currency(20));
            }

            ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
            const test::SaldosContas depois = test::FotografaSaldos(conexao());
            EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
            EXPECT_TRUE(depois.bancosConferem())
                << depois.divergencias().join(QLatin1Char('\n')).toStdString();
            test::SaldosContas esperado = antes;
            if (r.estornoPara && QLatin1String(r.codigo) == QLatin1String("1")) {
                esperado.planos[3] -= Currency(10);
                esperado.planos[kPlanoBanco] += Currency(10);
                EXPECT_EQ(depois.bancos.at(kBanco).soma - esperado.bancos[kBanco].soma, Currency(10));
                esperado.bancos[kBanco] = depois.bancos.at(kBanco);
            }
            EXPECT_EQ(movidos(esperado, depois).join(QLatin1Char('\n')).toStdString(), "");
            EXPECT_FALSE(cancela(venda));
            EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");

            // the credit given for the case taken back by the spend's writer
            if (comCredito) {
                platform::db::Transaction t(conexao());
                EXPECT_NE(shared::LancaCreditoClienteGasto(t, kCliente, 0, Currency(10),
                                                           QStringLiteral("Crédito anterior devolvido")),
                          shared::kRecusaCreditoCliente);
                t.commit();
            }
        }
    }
}
