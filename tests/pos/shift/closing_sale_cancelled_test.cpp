// A till sale whose change went to the customer's wallet, on a register that leaves its postings to its
// closing ("F"): the sale is recorded, the change deposited, the register closed and then the sale cancelled,
// and every balance is compared with the one before the sale.
//
// The deposit is the wallet service's: it credited the customer's wallet and the store owes it that amount,
// which nothing takes back (the cancellation does not call the service). The cancellation gives back what the
// sale took from the customer (its payments, net of the change), so the drawer keeps the deposit's cash and
// the wallet's account keeps the debt: the closing's deposit pair stays, and everything else is back.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "../nfce/gravacao_apoio.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/grava_troco_carteira_venda.h"
#include "pos/shift/closing_process.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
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

constexpr int kCaixaF = 1;        // the store's register of regime "F", its movement open
constexpr int kCaixa = 3;         // CTA_CAIXA
constexpr int kVenda = 2;         // CTA_VENDA_MERC
constexpr int kCarteira = 15;     // CTA_TROCO_SIMPLES: what the store and the wallet service owe each other
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO

struct Caso
{
    const char *nome;
    std::function<void(TGravacaoVenda &)> paga;   // the change and payments of a sale of 20,00
    Currency deposito;                            // the change the wallet service took
};

void troco(TGravacaoVenda &f, Currency valor, Currency naCarteira)
{
    f.Aberta.cabecalho.troco = valor;
    if (naCarteira > Currency())
        f.Aberta.cabecalho.trocoCarteira = {kCpf, naCarteira};
}

const Caso kCasos[] = {
    {"dinheiro, troco em moedas",
     [](TGravacaoVenda &f) {
         troco(f, Currency(5), Currency());
         Pagamento(f, 1, "25", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency()},
    {"dinheiro, troco na carteira",
     [](TGravacaoVenda &f) {
         troco(f, Currency(5), Currency(5));
         Pagamento(f, 1, "25", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency(5)},
    {"carteira e dinheiro, troco na carteira",
     [](TGravacaoVenda &f) {
         troco(f, Currency(5), Currency(5));
         f.Aberta.cabecalho.cobrancaCarteira = {kCpf, Currency(4)};
         Pagamento(f, 11, "4", QStringLiteral("Troco Simples"), QStringLiteral("99"));
         Pagamento(f, 1, "21", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency(5)},
};

class VendaCanceladaAposFechamentoTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        PreparaLoja(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
        for (const auto &[chave, conta] :
             {std::pair{"CTA_TROCO_SIMPLES", kCarteira}, std::pair{"CTA_VENDA_CANCELAMENTO", kCancelamento}})
            ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::number(conta),
                                                QString()));
    }

    // The sale recorded as the closing records it and, when the service took it, its change deposited.
    static int vende(const Caso &caso)
    {
        TGravacaoVenda f;
        f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
        PreencheVenda(f, 2, kCaixaF);
        caso.paga(f);
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf, false);
        f.Confirma();
        if (caso.deposito > Currency()) {
            platform::db::Transaction t(conexao());
            pos::GravaTrocoCarteiraVenda(t, nf.id_NFVenda, {kCpf, caso.deposito, QStringLiteral("D")});
            t.commit();
        }
        return nf.id_NFVenda;
    }
};

} // namespace

TEST_P(VendaCanceladaAposFechamentoTest, ODepositoNaCarteiraFicaEOMaisVoltaAosSaldosDeAntes)
{
    const Caso &caso = kCasos[GetParam()];
    SCOPED_TRACE(caso.nome);
    const test::SaldosContas antes = test::FotografaSaldos(conexao());

    const int venda = vende(caso);
    const pos::TFechamentoGravado fechamento = pos::GravaFechamento(
        conexao(), kCaixaF, 0, QStringLiteral("OPERADOR"), pos::TOpcoesFechamento::DosParametros(conexao()));
    ASSERT_EQ(fechamento.resultado, pos::TResultadoFechamento::Fechado);
    ASSERT_EQ(pos::TPdv::CaixaAberto(kCaixaF, &conexao()), 0);
    EXPECT_EQ(fechamento.totais.cTotalDepositoTrocoSimples, caso.deposito);
    // the closing posted the deposit on the wallet's account, linked to its movement
    Currency depositado;
    ASSERT_TRUE(Currency::tryParse(
        Valor(conexao(),
              QStringLiteral("select coalesce(sum(M.VLR_MOVTO), 0) from TB_PDV_MOV_MOVDIARIO L join "
                             "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_PDV_MOV = %1 and "
                             "M.ID_CTAPLA = %2 and M.TIP_MOVTO = 'C'")
                  .arg(fechamento.movimento)
                  .arg(kCarteira)),
        &depositado));
    EXPECT_EQ(depositado, caso.deposito);
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());

    ASSERT_TRUE(shared::CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true));
    const test::SaldosContas depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
    // the sale's revenue went to the cancellation account; the deposit stays in the drawer and on the
    // wallet's account; nothing else moved
    std::map<int, Currency> diferencas = test::DiferencasPlanos(antes, depois);
    EXPECT_EQ(diferencas[kVenda], Currency(-20));
    EXPECT_EQ(diferencas[kCancelamento], Currency(20));
    EXPECT_EQ(diferencas[kCaixa], caso.deposito);
    EXPECT_EQ(diferencas[kCarteira], Currency() - caso.deposito);
    for (const auto &[conta, valor] : diferencas) {
        if (conta != kVenda && conta != kCancelamento && conta != kCaixa && conta != kCarteira) {
            EXPECT_EQ(valor, Currency()) << "conta " << conta;
        }
    }
    QStringList outros = test::DiferencasSaldos(antes, depois);
    outros.erase(
        std::remove_if(outros.begin(), outros.end(),
                       [](const QString &l) { return l.startsWith(QLatin1String("conta do plano")); }),
        outros.end());
    EXPECT_EQ(outros, QStringList());
    // the wallet's row of the deposit stays with the cancelled sale
    EXPECT_EQ(Valor(conexao(), QStringLiteral("select count(*) from TB_NFVENDA_TROCO_SIMPLES where "
                                              "ID_NFVENDA = %1 and TIPO_OPERACAO = 'D'")
                                   .arg(venda)),
              caso.deposito > Currency() ? QStringLiteral("1") : QStringLiteral("0"));

    // undone once: a second cancellation is refused and moves nothing
    EXPECT_FALSE(shared::CancelaNotaFiscal(venda, QStringLiteral("NFVENDA"), 0, false, true));
    EXPECT_EQ(test::FotografaSaldos(conexao()).planos, depois.planos);
}

INSTANTIATE_TEST_SUITE_P(Pagamentos, VendaCanceladaAposFechamentoTest,
                         ::testing::Range(0, int(std::size(kCasos))));
