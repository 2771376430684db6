// What a sale moves for its customer beside the payments: the wallet charge that paid part of it, the change
// the customer kept in the wallet and the cash-back the sale earned, written by the recording and by the
// routines the closing calls, then read back with the sale as they were written.
#include <gtest/gtest.h>

#include "backoffice/registrations/prices/cashback_programmes.h"
#include "gravacao_apoio.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/grava_troco_carteira_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/messages/messages.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"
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

const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 0, 0));
const QString kCpf = QStringLiteral("12345678909");
constexpr int kCliente = 1;
constexpr int kCaixaCarteira = 3; // CTA_TROCO_SIMPLES and CTA_CAIXA in the store's set-up
constexpr int kVenda = 2;         // CTA_VENDA_MERC

Currency saldo(const std::map<int, Currency> &saldos, int chave)
{
    const auto i = saldos.find(chave);
    return i == saldos.end() ? Currency() : i->second;
}

class CarteiraCashbackVendaTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        PreparaLoja(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
    }

    // A cash-back programme of 10 % in money on the items, its customer 1.
    static int programaDoCliente()
    {
        backoffice::TCashbackCadastro programa;
        programa.DESCRICAO = QStringLiteral("Fidelidade da loja");
        programa.FATOR = int(shared::tocash_Cashback);
        programa.BASE_CALC = 0;
        programa.PERC_CASHBACK = Currency(10);
        const int id = backoffice::GravaCashback(conexao(), programa);
        Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CASHBACK) "
                                          "values (%1, 'CLIENTE DO CASHBACK', %2) matching (ID_CLIENTE)")
                               .arg(kCliente)
                               .arg(id));
        return id;
    }
};

} // namespace

// A sale of 20,00 on a register that leaves its postings to its closing ("F") and on one that posts them
// with the sale ("D"): 4,00 charged to the customer's wallet and 21,00 in cash, 5,00 of change deposited in
// the wallet; it earns 2,00 of cash-back. The wallet charge posts D on the wallet's account and C on sales,
// linked to the charge, and is no part of what the drawer took (a "D" register posted it twice, 24,00 of
// sales for 20,00 sold); the change deposited posts nothing here (the service holds it); the cash-back is
// the customer's, and its notice is shown once the recording is committed.
TEST_P(CarteiraCashbackVendaTest, TrocoNaCarteiraECashbackGanhoVoltamComoGravados)
{
    const int pdv = GetParam();
    const bool direto = pdv == 2;
    SCOPED_TRACE(direto ? "caixa D" : "caixa F");
    const int programa = programaDoCliente();
    const test::SaldosContas antes = test::FotografaSaldos(conexao());
    const auto mensagens = test::RecordingMessageHook::install();

    // the recording's notices kept until its commit, as the closing keeps them
    std::optional<shared::TMensagensAdiadas> adiadas(std::in_place);
    TGravacaoVenda f;
    f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
    PreencheVenda(f, 2, pdv);
    f.Aberta.cliente.idCliente = kCliente;
    f.Aberta.cliente.idCashback = programa;
    f.Aberta.cabecalho.troco = Currency(5);
    f.Aberta.cabecalho.trocoCarteira.cpf = kCpf;
    f.Aberta.cabecalho.trocoCarteira.valor = Currency(5);
    f.Aberta.cabecalho.cobrancaCarteira.cpf = kCpf;
    f.Aberta.cabecalho.cobrancaCarteira.valor = Currency(4);
    Pagamento(f, 11, "4", QStringLiteral("Troco Simples"), QStringLiteral("99"));
    Pagamento(f, 1, "21", QStringLiteral("Dinheiro"), QStringLiteral("01"));
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf, false);
    // the cash-back earned in the recording's transaction, every payment earning
    shared::TCashbackCliGravacao cashback(&conexao());
    cashback.Transacao = &f.TransactionGravacao();
    cashback.bFalhaLevantada = true;
    cashback.id_cashback = programa;
    cashback.id_cliente = kCliente;
    cashback.id_nfvenda = nf.id_NFVenda;
    cashback.obs = QStringLiteral("NFC-e da venda");
    cashback.Gera_CashbackCli_Venda(false, Currency(20), Currency(20),
                                    {{11, QString(), Currency(4), true}, {1, QString(), Currency(16), true}},
                                    Currency());
    f.Confirma();
    EXPECT_TRUE(mensagens->texts().isEmpty()) << mensagens->texts().join(QLatin1Char('|')).toStdString();
    adiadas->Mostra();
    adiadas.reset();
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts()[0].contains(QStringLiteral("O Cashback dessa compra é de R$ 2,00.")))
        << mensagens->texts()[0].toStdString();
    // the change deposited once the wallet's service took it
    {
        platform::db::Transaction t(conexao());
        pos::GravaTrocoCarteiraVenda(t, nf.id_NFVenda, {kCpf, Currency(5), QStringLiteral("D")});
        t.commit();
    }

    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->trocoCarteira,
              (std::vector<pos::TTrocoCarteiraVendaPdv>{{kCpf, Currency(4), QStringLiteral("C")},
                                                        {kCpf, Currency(5), QStringLiteral("D")}}));
    EXPECT_EQ(lida->cashback,
              (std::vector<pos::TCashbackVendaPdv>{{programa, kCliente, Currency(2), Currency()}}));
    ASSERT_EQ(lida->pagamentos.size(), 2u);
    EXPECT_EQ(lida->pagamentos[0].valor, Currency(4));
    EXPECT_EQ(lida->pagamentos[1].valor, Currency(16));
    EXPECT_EQ(lida->TotalPago(), Currency(20));

    EXPECT_EQ(
        Linhas(conexao(),
               QStringLiteral("select M.TIP_MOVTO || '|' || M.ID_CTAPLA || '|' || cast(M.VLR_MOVTO as "
                              "numeric(18,2)) from TB_NFVENDA_TROCO_SIMPLES_MOVTO L join TB_MOVDIARIO M "
                              "on M.ID_MOVTO = L.ID_MOVTO join TB_NFVENDA_TROCO_SIMPLES T on T.ID_TROCO "
                              "= L.ID_TROCO where T.ID_NFVENDA = %1 order by L.ID_MOVTO")
                   .arg(nf.id_NFVenda)),
        (QStringList{QStringLiteral("D|3|4.00"), QStringLiteral("C|2|4.00")}));

    const test::SaldosContas depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
    // the wallet's 4,00, and on a "D" register the drawer's 16,00 of cash with it: 20,00 of sales either way
    // on a "D" register, 4,00 on an "F" one (its closing posts the drawer)
    const Currency vendido = direto ? Currency(20) : Currency(4);
    for (const auto &[conta, valor] : depois.planos) {
        const Currency esperado = conta == kCaixaCarteira ? vendido
                                  : conta == kVenda       ? Currency() - vendido
                                                          : Currency();
        EXPECT_EQ(valor - saldo(antes.planos, conta), esperado) << "conta " << conta;
    }
    EXPECT_EQ(saldo(depois.cashback, kCliente) - saldo(antes.cashback, kCliente), Currency(2));
    EXPECT_EQ(depois.clientes, antes.clientes);
    EXPECT_EQ(depois.receber, antes.receber);
    EXPECT_EQ(depois.bancos.size(), antes.bancos.size());
}

INSTANTIATE_TEST_SUITE_P(Caixas, CarteiraCashbackVendaTest, ::testing::Values(1, 2));
