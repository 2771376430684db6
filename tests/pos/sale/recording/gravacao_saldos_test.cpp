// Every payment kind of a point-of-sale sale, on a register that posts its sales directly ("D") and on one
// that leaves them to its closing ("F"): the sale is recorded, then cancelled, and every balance is where it
// was before (the revenue and the cancellation account net to nothing); a second cancellation is refused.
#include <functional>

#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

// The helpers, the recording and the cancellation work on this one connection; SetUp also stores
// it in shared::ConexaoPrincipal, because CancelaNotaFiscal is called without a connection
// argument.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// The recording gets this fixed clock through DefineRelogio, and parcela uses its date as the due
// date, so results do not depend on the day the test runs.
const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 0, 0));

constexpr int kBanco = 1;         // the bank account
constexpr int kPlanoBanco = 10;   // its chart account
constexpr int kVenda = 2;         // CTA_VENDA_MERC
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO
constexpr int kCliente = 1;
constexpr int kCaixaF = 7; // a register of regime "F" with its movement open

// What the balances are, beyond the chart accounts, banks and customers' credit: the receivables not yet
// settled.
QString recebiveisEmAberto()
{
    // Count and sum travel in one string, so a receivable left behind shows even if its value is
    // zero, and a changed value shows even if the count is the same. The coalesce keeps the text
    // from becoming null on an empty table. A receivable with at least one settlement row is left
    // out whole, whatever amount was settled.
    return Valor(conexao(), QStringLiteral("select count(*) || '/' || coalesce(sum(R.VLR_CTAREC), 0) from "
                                           "TB_CONTA_RECEBER R where not exists (select 1 from "
                                           "TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC)"));
}

// An account absent from the snapshot counts as zero, so a difference can be taken even when the
// sale is what first gives the account a balance.
Currency plano(const test::SaldosContas &s, int conta)
{
    const auto i = s.planos.find(conta);
    return i == s.planos.end() ? Currency() : i->second;
}

struct Caso
{
    // More than a label: the test looks for the prefix "crédito loja" here to decide whether a
    // store credit debit is expected. Renaming a case can change what is checked.
    const char *nome;
    // Runs after PreencheVenda and before GravaNFCe. The payments less the change must come to
    // 20,00.
    std::function<void(TGravacaoVenda &)> paga; // the payments of a sale of 20,00
    // The same amount is expected twice: in the movement of bank account kBanco and in that of its
    // chart account kPlanoBanco.
    Currency banco;                             // what the sale put in the bank account
};

// An account of 0 ties the instalment to no bank account. That is the whole difference between the
// two PIX cases: with kBanco the bank is expected to rise by 20, with 0 it stays as it was.
void parcela(pos::TParcelasAbertas &lista, Currency valor, int conta)
{
    TGravacaoVenda::Add_Parcela(lista, QStringLiteral("1"), kAgora.date(), valor, 2, 0, conta);
}

void troco(TGravacaoVenda &f, Currency valor)
{
    f.Aberta.cabecalho.troco = valor;
}

// The test picks a case by its position, and the suite's range follows the array's size, so a case
// added at the end is run on both registers without further changes.
const Caso kCasos[] = {
    {"dinheiro com troco",
     [](TGravacaoVenda &f) {
         // 25 paid less 5 of change leaves the 20 of the sale.
         troco(f, Currency(5));
         Pagamento(f, 1, "25", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency()},
    {"dinheiro e cashback",
     [](TGravacaoVenda &f) {
         Pagamento(f, 1, "15", QStringLiteral("Dinheiro"), QStringLiteral("01"));
         Pagamento(f, 20, "5", QStringLiteral("Cashback"), QStringLiteral("19"));
     },
     Currency()},
    {"dinheiro e vale alimentação",
     [](TGravacaoVenda &f) {
         Pagamento(f, 1, "12", QStringLiteral("Dinheiro"), QStringLiteral("01"));
         Pagamento(f, 10, "8", QStringLiteral("Vale Alimentação"), QStringLiteral("10"));
     },
     Currency()},
    {"PIX na conta bancária",
     [](TGravacaoVenda &f) {
         Pagamento(f, 17, "20", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
         parcela(f.Aberta.parcelas.pix, Currency(20), kBanco);
     },
     Currency(20)},
    {"PIX no caixa",
     [](TGravacaoVenda &f) {
         Pagamento(f, 17, "20", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
         parcela(f.Aberta.parcelas.pix, Currency(20), 0);
     },
     Currency()},
    {"depósito bancário e dinheiro",
     [](TGravacaoVenda &f) {
         Pagamento(f, 16, "12", QStringLiteral("Depósito Bancário"), QStringLiteral("16"));
         parcela(f.Aberta.parcelas.depositoBancario, Currency(12), kBanco);
         Pagamento(f, 1, "8", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency(12)},
    {"transferência bancária",
     [](TGravacaoVenda &f) {
         Pagamento(f, 18, "20", QStringLiteral("Transf. bancária, Carteira Digital"), QStringLiteral("18"));
         parcela(f.Aberta.parcelas.transferenciaCarteira, Currency(20), kBanco);
     },
     Currency(20)},
    {"Conexão Itaú (PIX)",
     [](TGravacaoVenda &f) {
         Pagamento(f, 22, "20", QStringLiteral("Conexão Itaú (PIX)"), QStringLiteral("99"));
         parcela(f.Aberta.parcelas.pix, Currency(20), kBanco);
     },
     Currency(20)},
    {"crédito loja",
     [](TGravacaoVenda &f) {
         Pagamento(f, 15, "20", QStringLiteral("Crédito Loja"), QStringLiteral("05"));
         parcela(f.Aberta.parcelas.creditoLoja, Currency(20), 0);
     },
     Currency()},
    {"crédito loja e dinheiro",
     [](TGravacaoVenda &f) {
         // The 5 of credit and the 15 in cash make up the 20. Here the debit must follow the
         // credit instalment and not the sale's total.
         Pagamento(f, 15, "5", QStringLiteral("Crédito Loja"), QStringLiteral("05"));
         parcela(f.Aberta.parcelas.creditoLoja, Currency(5), 0);
         Pagamento(f, 1, "15", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency()},
    {"carteira e dinheiro",
     [](TGravacaoVenda &f) {
         // The amount charged to the wallet is held in the header as well as in the payment, so
         // the two 4s must agree; with the 16 in cash they close the 20.
         f.Aberta.cabecalho.cobrancaCarteira.cpf = QStringLiteral("12345678909");
         f.Aberta.cabecalho.cobrancaCarteira.valor = Currency(4);
         Pagamento(f, 11, "4", QStringLiteral("Troco Simples"), QStringLiteral("99"));
         Pagamento(f, 1, "16", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     },
     Currency()},
    {"a prazo",
     [](TGravacaoVenda &f) {
         Pagamento(f, 5, "20", QStringLiteral("A Prazo"), QStringLiteral("05"));
         // Falls due 30 days after kAgora, unlike the instalments made by parcela, which fall due
         // on the day of the sale.
         TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                     Currency(20), 8, 0, 0);
     },
     Currency()},
    {"cartão de crédito e débito",
     [](TGravacaoVenda &f) {
         Pagamento(f, 3, "12", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 1);
         Pagamento(f, 4, "8", QStringLiteral("Cartão de débito"), QStringLiteral("04"), 1);
     },
     Currency()},
};

// The parameter packs two choices: the quotient by 2 is the case, the remainder the register.
// SetUp rebuilds the shop, the bank account and the customer's credit before each one, so no
// combination starts from the balances of another.
class SaldosVendaTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        // The bank account is inserted below under a fixed id and the credit of 100 is granted
        // anew in each SetUp, so both tables are emptied along with the sale's own; leftovers
        // would collide or pile up.
        test::TestDatabase::instance().emptyTables(
            TabelasDaVenda() + QStringList{QStringLiteral("TB_CRED_CLI"), QStringLiteral("TB_BANCO_CTA")});
        PreparaLoja(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
        // The matching clause updates the row if it is already there, so this can run before every
        // parameter.
        Executa(conexao(),
                QStringLiteral("update or insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) "
                               "values (%1, 0, 'A', 'F') matching (ID_PDV)")
                    .arg(kCaixaF));
        // The movement takes the register's number as its own id, since both %1 marks are filled
        // by the one arg. The null closing time is what keeps it open.
        Executa(conexao(),
                QStringLiteral("update or insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, "
                               "VLR_ABERTURA, DT_HR_FECHAMENTO) values (%1, %1, current_timestamp, 0, "
                               "null) matching (ID_PDV_MOV)")
                    .arg(kCaixaF));
        Executa(conexao(), QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, "
                                          "DESCRICAO, STATUS) values (22, '99', 'Conexão Itaú (PIX)', 'A') "
                                          "matching (ID_FMANFCE)"));
        Executa(conexao(), QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values "
                                          "(%1, %2, 'A')")
                               .arg(kBanco)
                               .arg(kPlanoBanco));
        Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (%1, "
                                          "'CLIENTE DO CRÉDITO') matching (ID_CLIENTE)")
                               .arg(kCliente));
        // The final comparison sets this account against the revenue account and leaves both out
        // of the one-by-one check, so the parameter has to name the account held in kCancelamento.
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CTA_VENDA_CANCELAMENTO"),
                                            QString::number(kCancelamento), QString()));
        // the customer's store credit before the sale
        shared::TCredCliGravacao credito;
        credito.conection = &conexao();
        credito.id_cliente = kCliente;
        // Well above the 20 that the largest credit case spends, so the debit is covered.
        credito.vlr_credito = Currency(100);
        credito.obs = QStringLiteral("Crédito anterior");
        credito.NovaTransacao = true;
        credito.GravaDadosCredCli();
    }

    // The sale recorded as the closing records it, with the store credit it spent debited; `gravada` takes
    // the value the recording wrote.
    static TDados_NF grava(const Caso &caso, int pdv, pos::TDadosVendaPdv &gravada)
    {
        TGravacaoVenda f;
        f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
        PreencheVenda(f, 2, pdv);
        f.Aberta.cliente.idCliente = kCliente;
        caso.paga(f);
        // The order is fixed: GravaNFCe yields the invoice id that the payment and financial steps
        // need, and Confirma comes last, once the credit has been debited too.
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf, false);
        const auto &credito = f.Aberta.parcelas.creditoLoja;
        // The debit goes into the recording's own transaction, before Confirma, so it is committed
        // together with the sale. It names the receivable of the first credit instalment, read
        // after GravaFinanceiro has run; the cases here have at most one such instalment.
        if (!credito.empty())
            EXPECT_NE(shared::LancaCreditoClienteGasto(
                          f.TransactionGravacao(), kCliente, credito.front().idContaReceber,
                          credito.front().valor, QStringLiteral("Venda CFe pag. com crédito do cliente")),
                      shared::kRecusaCreditoCliente);
        f.Confirma();
        gravada = f.VendaGravada();
        return nf;
    }
};

} // namespace

TEST_P(SaldosVendaTest, CadaFormaDesfeitaVoltaAosSaldosDeAntes)
{
    // Parameter 3, for example, gives 3 / 2 = 1, cash and cashback, and an odd remainder, so
    // register 7; parameter 2 is the same case on register 2.
    const Caso &caso = kCasos[GetParam() / 2];
    const int pdv = GetParam() % 2 == 0 ? 2 : kCaixaF;
    SCOPED_TRACE(std::string(caso.nome) + (pdv == 2 ? ", caixa D" : ", caixa F"));
    // Taken after SetUp, so the customer's 100 of earlier credit is already part of the balances
    // to return to.
    const test::SaldosContas antes = test::FotografaSaldos(conexao());
    const QString abertosAntes = recebiveisEmAberto();

    pos::TDadosVendaPdv gravada;
    const TDados_NF nf = grava(caso, pdv, gravada);
    const test::SaldosContas vendida = test::FotografaSaldos(conexao());
    // The sale read back as the recording wrote it; the store credit spent is found through its instalment.
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->parcelas, gravada.parcelas);
    EXPECT_EQ(ItensComoGravados(lida->itens), gravada.itens);
    EXPECT_EQ(lida->cabecalho, gravada.cabecalho);
    // A match at position 0 means the name begins with the text: it holds for both store credit
    // cases and not for "cartão de crédito e débito".
    const bool creditoLoja = std::string(caso.nome).rfind("crédito loja", 0) == 0;
    ASSERT_EQ(lida->creditos.size(), creditoLoja ? 1u : 0u);
    if (creditoLoja) {
        EXPECT_EQ(lida->creditos[0].idCliente, kCliente);
        EXPECT_GT(lida->creditos[0].debito, Currency());
        EXPECT_FALSE(lida->creditos[0].trocoDaVenda);
    }
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
    // Differences are compared, not absolute balances, so whatever the shop's setup left in the
    // accounts does not matter.
    EXPECT_EQ(vendida.bancos.at(kBanco).soma - antes.bancos.at(kBanco).soma, caso.banco);
    EXPECT_EQ(plano(vendida, kPlanoBanco) - plano(antes, kPlanoBanco), caso.banco);
    // A sale lowers the revenue account, by no more than its total of 20. Zero is accepted too,
    // because a register of regime "F" leaves its posting to the closing.
    EXPECT_LE(plano(vendida, kVenda) - plano(antes, kVenda), Currency());
    EXPECT_GE(plano(vendida, kVenda) - plano(antes, kVenda), Currency(-20));

    ASSERT_TRUE(shared::CancelaNotaFiscal(nf.id_NFVenda, QStringLiteral("NFVENDA"), 0, false, true));
    const test::SaldosContas depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
    // Walks the accounts as they stand after the cancellation, so one that first appears during
    // the test is compared with zero. Revenue and cancellation are skipped because the
    // cancellation need not restore each of them.
    for (const auto &[conta, saldo] : depois.planos)
        if (conta != kVenda && conta != kCancelamento)
            EXPECT_EQ(saldo, plano(antes, conta)) << "conta " << conta;
    // If the sale took 20 from revenue and the cancellation put 20 in its own account, each has
    // moved but their sum has not.
    EXPECT_EQ(plano(depois, kVenda) + plano(depois, kCancelamento),
              plano(antes, kVenda) + plano(antes, kCancelamento));
    EXPECT_EQ(depois.bancos.at(kBanco).talao, antes.bancos.at(kBanco).talao);
    EXPECT_EQ(depois.bancos.at(kBanco).soma, antes.bancos.at(kBanco).soma);
    EXPECT_EQ(depois.clientes, antes.clientes);
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);

    // undone once: a second cancellation is refused and moves nothing
    EXPECT_FALSE(shared::CancelaNotaFiscal(nf.id_NFVenda, QStringLiteral("NFVENDA"), 0, false, true));
    const test::SaldosContas denovo = test::FotografaSaldos(conexao());
    // Compared with the state after the first cancellation, not with the one before the sale,
    // since revenue and cancellation may each differ from that.
    EXPECT_EQ(denovo.planos, depois.planos);
    EXPECT_EQ(denovo.clientes, depois.clientes);
    EXPECT_EQ(recebiveisEmAberto(), abertosAntes);
}

// The range excludes its end: 13 cases give parameters 0 to 25, and the last one is case 12 on
// register 7.
INSTANTIATE_TEST_SUITE_P(FormasECaixas, SaldosVendaTest, ::testing::Range(0, int(2 * std::size(kCasos))));
