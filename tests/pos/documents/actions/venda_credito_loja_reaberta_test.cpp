// A till sale of 20,00 paid partly with the customer's store credit (the rest in cash, or by a PIX settled
// with the sale), recorded as the closing records it (the credit spent through the closing's own posting),
// then the reopening tried ("Alterar NFCe não transmitida") and the sale cancelled, on a register that posts
// its sales directly ("D") and on one that leaves them to its closing ("F"); and the credit of an advance
// spent at the till, the sale cancelled and the advance reversed; and sales reopened and recorded again
// with other payments (the change kept as store credit, a card, instalments, cash), which leave the books
// as one recording of the new payments does. Every balance (chart accounts,
// banks, receivables, the customer's store credit, cash-back) is compared with the one before, the books
// checked at each step.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "backoffice/registrations/prices/cashback_programmes.h"
#include "gravacao_apoio.h"
#include "linha_reabertura_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "pos/documents/actions/cancelamento.h"
#include "pos/documents/actions/cfe_cancelamento.h"
#include "pos/documents/actions/reabertura.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_reabertura.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/credito_cliente_gasto.h"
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

const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 0, 0));

constexpr int kCaixaF = 1;        // the store's register of regime "F", its movement open
constexpr int kCaixaD = 2;        // the store's register of regime "D"
constexpr int kBanco = 1;         // the bank account the PIX goes to
constexpr int kPlanoBanco = 10;   // its chart account
constexpr int kVenda = 2;         // CTA_VENDA_MERC
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO
constexpr int kAdiantamento = 23; // CTA_ADIANT_CLIENTE
constexpr int kCliente = 1;
constexpr int kCaixa = 3; // CTA_CAIXA

// The part of the sale not paid with the store credit.
enum class Resto { Dinheiro, Pix };

struct Caso
{
    Resto resto;
    int pdv;
};

std::string nome(const Caso &c)
{
    return std::string(c.resto == Resto::Pix ? "crédito loja e PIX" : "crédito loja e dinheiro") +
           (c.pdv == kCaixaD ? ", caixa D" : ", caixa F");
}

class VendaCreditoLojaTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        EnvioNFCeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(shared::GravaParametro(loja(), QStringLiteral("CTA_VENDA_CANCELAMENTO"),
                                            QString::number(kCancelamento), QString()));
        Executa(loja(),
                QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values "
                               "(%1, %2, 'A') matching (ID_CONTA)")
                    .arg(kBanco)
                    .arg(kPlanoBanco));
        Executa(loja(),
                QStringLiteral("merge into TB_CLIENTE using RDB$DATABASE on ID_CLIENTE = %1 when not "
                               "matched then insert (ID_CLIENTE, NOME, LIMITE) values (%1, 'Cliente', "
                               "0)")
                    .arg(kCliente));
    }

    // The credit `credita` gave taken back by the spend's writer: the test leaves the ledger's balance as it
    // found it.
    void TearDown() override
    {
        if (m_creditado > Currency()) {
            platform::db::Transaction t(loja());
            EXPECT_NE(shared::LancaCreditoClienteGasto(t, kCliente, 0, m_creditado,
                                                       QStringLiteral("Crédito anterior devolvido")),
                      shared::kRecusaCreditoCliente);
            t.commit();
        }
        if (m_comCashback)
            Executa(loja(), QStringLiteral("update TB_CLIENTE set ID_CIDADE = null, ID_CASHBACK = null where "
                                           "ID_CLIENTE = %1")
                                .arg(kCliente));
        EnvioNFCeTest::TearDown();
    }

    // The customer's store credit, given through the credit's writer.
    void credita(Currency valor)
    {
        m_creditado += valor;
        shared::TCredCliGravacao credito;
        credito.conection = &loja();
        credito.id_cliente = kCliente;
        credito.vlr_credito = valor;
        credito.obs = QStringLiteral("Crédito anterior");
        credito.NovaTransacao = true;
        credito.GravaDadosCredCli();
    }

    // The sale as the closing records it: 6,00 with the store credit, 14,00 in cash or by a PIX due today
    // (settled with the sale), the credit spent by the closing's posting. False when the recording failed
    // (its message in `erro`).
    bool grava(const Caso &caso, int &id, QString *erro)
    {
        try {
            TGravacaoVenda f(&loja());
            f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
            PreencheVenda(f, 2, caso.pdv);
            f.Aberta.cliente.idCliente = kCliente;
            Pagamento(f, 15, "6", QStringLiteral("Crédito Loja"), QStringLiteral("05"));
            TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.creditoLoja, QStringLiteral("1"), kAgora.date(),
                                        Currency(6), 2, 0, 0);
            if (caso.resto == Resto::Pix) {
                Pagamento(f, 17, "14", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
                f.Aberta.pagamentos.back().meio = QStringLiteral("17");
                TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), kAgora.date(),
                                            Currency(14), 2, 0, kBanco);
            } else {
                Pagamento(f, 1, "14", QStringLiteral("Dinheiro"), QStringLiteral("01"));
            }
            const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
            f.GravaFormaPagamento(nf.id_NFVenda);
            f.GravaFinanceiro(nf, false);
            pos::fechamento::GravaCreditoLoja(f, nf.id_NFVenda, false, Currency());
            f.Confirma();
            id = nf.id_NFVenda;
            return true;
        } catch (const std::exception &e) {
            *erro = QString::fromUtf8(e.what());
            return false;
        }
    }

    // A sale of 20,00 paid with 30,00 in cash, its change of 10,00 kept as the customer's store credit by the
    // closing's posting; on an existing sale `reaberta` (reopened) recorded again paid 20,00 in cash with no
    // change. False when the recording failed (its message in `erro`).
    bool gravaComTroco(int pdv, int &id, QString *erro, const pos::TVendaReaberta &reaberta = {})
    {
        try {
            TGravacaoVenda f(&loja());
            f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
            PreencheVenda(f, 2, pdv);
            f.Aberta.cliente.idCliente = kCliente;
            if (reaberta.ativa()) {
                f.Aberta.cabecalho.idNFVenda = reaberta.idNFVenda;
                f.DefineVendaReaberta(reaberta);
                Pagamento(f, 1, "20", QStringLiteral("Dinheiro"), QStringLiteral("01"));
            } else {
                f.Aberta.cabecalho.troco = Currency(10);
                Pagamento(f, 1, "30", QStringLiteral("Dinheiro"), QStringLiteral("01"));
            }
            const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
            f.GravaFormaPagamento(nf.id_NFVenda);
            f.GravaFinanceiro(nf, false);
            pos::fechamento::GravaCreditoLoja(f, nf.id_NFVenda, !reaberta.ativa(), Currency(10));
            f.Confirma();
            id = nf.id_NFVenda;
            return true;
        } catch (const std::exception &e) {
            *erro = QString::fromUtf8(e.what());
            return false;
        }
    }

    // A sale of 20,00 to the customer paid by `paga`, as the closing records it; on an existing sale
    // `reaberta` (reopened) the recording replaces its rows; with a cash-back programme `programa` of the
    // customer's, the cash-back spent debited and the one earned written. False when the recording failed
    // (its message in `erro`).
    bool gravaPaga(int pdv, const std::function<void(TGravacaoVenda &)> &paga, int &id, QString *erro,
                   const pos::TVendaReaberta &reaberta = {}, int programa = 0)
    {
        try {
            TGravacaoVenda f(&loja());
            f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
            PreencheVenda(f, 2, pdv);
            f.Aberta.cliente.idCliente = kCliente;
            if (programa > 0)
                f.Aberta.cliente.idCashback = programa;
            if (reaberta.ativa()) {
                f.Aberta.cabecalho.idNFVenda = reaberta.idNFVenda;
                f.DefineVendaReaberta(reaberta);
            }
            paga(f);
            const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
            f.GravaFormaPagamento(nf.id_NFVenda);
            f.GravaFinanceiro(nf, programa > 0);
            if (programa > 0)
                pos::fechamento::GeraCashbackVenda(f, nf, false, Currency());
            const Currency troco = f.Aberta.cabecalho.troco;
            pos::fechamento::GravaCreditoLoja(f, nf.id_NFVenda, troco > Currency(), troco);
            f.Confirma();
            id = nf.id_NFVenda;
            return true;
        } catch (const std::exception &e) {
            *erro = QString::fromUtf8(e.what());
            return false;
        }
    }

    // "Alterar NFCe não transmitida" of the sale; true when it was handed to the sale screen, which reads the
    // recorded sale's identity as the sale screen does when it opens it.
    bool reabre(int id, int pdv, pos::TVendaReaberta &reaberta, QStringList &mensagens)
    {
        auto hook = test::RecordingMessageHook::install();
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = pdv;
        ctx.criaNFCe = [this] { return nfce(); };
        pos::TOpcoesReabertura o;
        bool aberta = false;
        o.abreVenda = [&](const pos::TAberturaVenda &a) {
            aberta = a.idNFVenda == id;
            platform::db::Transaction t(loja(), platform::db::TransactionOptions::readOnlyCommitted());
            reaberta.idNFVenda = id;
            reaberta.retrato = pos::RetratoVendaGravada(loja(), t, id);
            t.commit();
        };
        pos::TLinhaReabertura linha = LinhaReabertura(loja(), id, pdv);
        linha.idCliente = kCliente;
        const bool r = pos::ReabreDocumento(linha, ctx, o);
        mensagens = hook->texts();
        return r && aberta;
    }

    // The settlements of the sale's receivables.
    QString baixas(int id)
    {
        return Valor(loja(), QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_NFV_CTAREC N on "
                                            "N.ID_CTAREC = B.ID_CTAREC where N.ID_NFVENDA = %1")
                                 .arg(id));
    }

    static bool cancela(int id)
    {
        platform::db::Transaction t(test::TestDatabase::instance().connection());
        if (!shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true,
                                       &test::TestDatabase::instance().connection(), &t))
            return false;
        t.commit();
        return true;
    }

    // Every balance that moved but the sales account and the cancellation account when they net to nothing
    // (checked), and the banks' real balances (an uncleared reversal's debit counts at once there, the
    // sale's uncleared credit only once cleared).
    static QStringList movidos(const test::SaldosContas &antes, const test::SaldosContas &depois)
    {
        const auto planos = test::DiferencasPlanos(antes, depois);
        const auto diferenca = [&](int conta) {
            const auto i = planos.find(conta);
            return i == planos.end() ? Currency() : i->second;
        };
        EXPECT_EQ(diferenca(kVenda) + diferenca(kCancelamento), Currency());
        QStringList linhas = test::DiferencasSaldos(test::SemSaldoReal(antes), test::SemSaldoReal(depois));
        linhas.removeIf([](const QString &l) {
            return l.startsWith(QStringLiteral("conta do plano %1:").arg(kVenda)) ||
                   l.startsWith(QStringLiteral("conta do plano %1:").arg(kCancelamento));
        });
        return linhas;
    }

    // A cash-back programme of 10 % in money given to the customer, whose city the NFC-e names; the
    // tear-down takes both away from the customer again.
    int programaCashback()
    {
        Executa(loja(),
                QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                               "(3550308, 'SAO PAULO', 'SP') matching (ID_CIDADE)"));
        backoffice::TCashbackCadastro cadastro;
        cadastro.DESCRICAO = QStringLiteral("Fidelidade do cancelamento");
        cadastro.FATOR = int(shared::tocash_Cashback);
        cadastro.BASE_CALC = 0;
        cadastro.PERC_CASHBACK = Currency(10);
        const int programa = backoffice::GravaCashback(loja(), cadastro);
        Executa(loja(), QStringLiteral("update TB_CLIENTE set ID_CIDADE = 3550308, ID_CASHBACK = %1 where "
                                       "ID_CLIENTE = %2")
                            .arg(programa)
                            .arg(kCliente));
        m_comCashback = true;
        return programa;
    }

    // A sale of 20,00 on the "D" register to the customer of programme `programa`, paid by `paga`, recorded
    // by gravaPaga (on an existing sale `reaberta` replacing its rows), the earning's notice shown once the
    // recording ended. Answers the sale.
    int vendeComCashback(int programa, const std::function<void(TGravacaoVenda &)> &paga,
                         const pos::TVendaReaberta &reaberta = {})
    {
        shared::TMensagensAdiadas adiadas;
        int id = 0;
        QString erro;
        EXPECT_TRUE(gravaPaga(kCaixaD, paga, id, &erro, reaberta, programa)) << erro.toStdString();
        adiadas.Mostra();
        return id;
    }

    // The refusal of an undo that would take back the 2,00 of cash-back a sale earned, the balance `saldo`.
    static QString recusaCashback(Currency saldo)
    {
        return QStringLiteral("O cashback que a venda deu ao cliente (2,00) já foi usado: o saldo disponível "
                              "é %1.\rCancele antes a venda em que esse cashback foi gasto.")
            .arg(platform::FormatFloat(QStringLiteral("#,##0.00"), saldo));
    }

    // The two payments of the cash-back sales: 20,00 in cash, and 18,00 in cash with 2,00 of cash-back.
    static void pagaVinteEmDinheiro(TGravacaoVenda &f)
    {
        Pagamento(f, 1, "20", QStringLiteral("Dinheiro"), QStringLiteral("01"));
    }
    static void pagaComCashback(TGravacaoVenda &f)
    {
        Pagamento(f, 1, "18", QStringLiteral("Dinheiro"), QStringLiteral("01"));
        Pagamento(f, 20, "2", QStringLiteral("Cashback"), QStringLiteral("19"));
    }

    Currency m_creditado;
    bool m_comCashback = false;
};

class VendaCreditoLojaReabertaTest : public VendaCreditoLojaTest, public ::testing::WithParamInterface<Caso>
{
};

} // namespace

// A sale with a settled receivable other than one PIX is not reopened: the store credit's instalment is
// settled with the sale, so the reopening refuses with its message before anything is written, and no
// receivable or settlement is left for the recording of a reopened sale to delete. Every balance stays where
// the sale left it; the sale's cancellation then gives the credit back and brings every balance back to where
// it was before the sale.
TEST_P(VendaCreditoLojaReabertaTest, AReaberturaRecusaENadaSeMoveAteOCancelamento)
{
    const Caso &caso = GetParam();
    SCOPED_TRACE(nome(caso));
    credita(Currency(10));
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    int id = 0;
    QString erro;
    ASSERT_TRUE(grava(caso, id, &erro)) << erro.toStdString();
    const test::SaldosContas vendida = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_EQ(vendida.clientes.at(kCliente), Currency(4));
    const QString liquidadas = baixas(id);
    ASSERT_EQ(liquidadas, caso.resto == Resto::Pix ? QStringLiteral("2") : QStringLiteral("1"));

    pos::TVendaReaberta reaberta;
    QStringList mensagens;
    EXPECT_FALSE(reabre(id, caso.pdv, reaberta, mensagens));
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral(
                  "Esta nota fiscal de consumidor eletrônica já possui contas recebidas. Não é "
                  "possível alterá-la. Para gerar o cancelamento de uma nota não transmitida utilize "
                  "a opção \"Inutilizar Numeração de NFCe\".")});
    EXPECT_EQ(baixas(id), liquidadas);
    EXPECT_EQ(test::TextoDiferencas(vendida, test::FotografaSaldos(loja())), "");

    platform::db::Transaction t(loja());
    ASSERT_TRUE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true, &loja(), &t));
    t.commit();
    const test::SaldosContas depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(depois.clientes.at(kCliente), Currency(10));
    EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(CreditoLoja, VendaCreditoLojaReabertaTest,
                         ::testing::Values(Caso{Resto::Dinheiro, kCaixaD}, Caso{Resto::Dinheiro, kCaixaF},
                                           Caso{Resto::Pix, kCaixaD}, Caso{Resto::Pix, kCaixaF}),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.resto == Resto::Pix ? "Pix" : "Dinheiro") +
                                    (i.param.pdv == kCaixaD ? "CaixaD" : "CaixaF");
                         });

// The customer's advance of 10,00 paid into the cash at the store-credit window, 6,00 of it spent at the
// till (the rest of the sale in cash), then the sale cancelled at the till: the credit spent comes back, and
// the advance's reversal then takes the 10,00 out of the cash and the credit away, every balance as before
// the advance.
TEST_F(VendaCreditoLojaTest, UmAdiantamentoGastoNoCaixaComAVendaCanceladaEDepoisEstornado)
{
    for (const int pdv : {kCaixaD, kCaixaF}) {
        SCOPED_TRACE(pdv == kCaixaD ? "caixa D" : "caixa F");
        const test::SaldosContas antes = test::FotografaSaldos(loja());
        shared::AdiantamentoCliente a;
        a.idCliente = kCliente;
        a.cliente = QStringLiteral("Cliente");
        a.valor = Currency(10);
        a.obs = QStringLiteral("Adiantamento no balcão");
        const int adiantamento = shared::GravaAdiantamentoCliente(loja(), a);
        ASSERT_GT(adiantamento, 0);
        const test::SaldosContas adiantado = test::FotografaSaldos(loja());
        EXPECT_EQ(adiantado.clientes.at(kCliente), Currency(10));
        int id = 0;
        QString erro;
        ASSERT_TRUE(grava(Caso{Resto::Dinheiro, pdv}, id, &erro)) << erro.toStdString();
        EXPECT_EQ(test::FotografaSaldos(loja()).clientes.at(kCliente), Currency(4));
        {
            platform::db::Transaction t(loja());
            ASSERT_TRUE(
                shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true, &loja(), &t));
            t.commit();
        }
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
        EXPECT_EQ(movidos(adiantado, test::FotografaSaldos(loja())).join(QLatin1Char('\n')).toStdString(),
                  "");
        auto hook = test::RecordingMessageHook::install();
        hook->answers = {platform::AnswerYes};
        ASSERT_TRUE(shared::EstornaCreditoCliente(loja(), adiantamento, [] { return true; }))
            << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas depois = test::FotografaSaldos(loja());
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// A sale whose change of 10,00 the customer kept as store credit, 6,00 of that credit spent on the next sale,
// then the first sale reopened and recorded again without the change: the earlier recording's change would
// leave the credit below zero, so the recording is refused with the balance and nothing of it is written.
// Both sales cancelled, every balance is where it was before the first.
TEST_F(VendaCreditoLojaTest, UmTrocoDeixadoComoCreditoEGastoRecusaAVendaReabertaSemEle)
{
    for (const int pdv : {kCaixaD, kCaixaF}) {
        SCOPED_TRACE(pdv == kCaixaD ? "caixa D" : "caixa F");
        const test::SaldosContas antes = test::FotografaSaldos(loja());
        int primeira = 0, segunda = 0;
        QString erro;
        ASSERT_TRUE(gravaComTroco(pdv, primeira, &erro)) << erro.toStdString();
        ASSERT_EQ(test::FotografaSaldos(loja()).clientes.at(kCliente), Currency(10));
        ASSERT_TRUE(grava(Caso{Resto::Dinheiro, pdv}, segunda, &erro)) << erro.toStdString();
        const test::SaldosContas gasto = test::FotografaSaldos(loja());
        ASSERT_EQ(gasto.clientes.at(kCliente), Currency(4));

        pos::TVendaReaberta reaberta;
        QStringList mensagens;
        ASSERT_TRUE(reabre(primeira, pdv, reaberta, mensagens))
            << mensagens.join(QLatin1Char('|')).toStdString();
        int denovo = 0;
        erro.clear();
        EXPECT_FALSE(gravaComTroco(pdv, denovo, &erro, reaberta));
        EXPECT_EQ(erro.toStdString(),
                  "O troco da venda deixado como crédito do cliente (10,00) já foi usado: o "
                  "saldo disponível é 4,00.[n]Estorne antes o que foi pago com esse crédito.");
        EXPECT_EQ(test::TextoDiferencas(gasto, test::FotografaSaldos(loja())), "");

        ASSERT_TRUE(cancela(segunda));
        ASSERT_TRUE(cancela(primeira));
        const test::SaldosContas depois = test::FotografaSaldos(loja());
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
        EXPECT_EQ(depois.clientes.at(kCliente), Currency());
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
    }
}

namespace {

// The payments of a sale of 20,00.
struct Pagamentos
{
    const char *nome;
    std::function<void(TGravacaoVenda &)> paga;
};

const Pagamentos kTrocoComoCredito{"30,00 em dinheiro, troco de 10,00 como crédito", [](TGravacaoVenda &f) {
                                       f.Aberta.cabecalho.troco = Currency(10);
                                       Pagamento(f, 1, "30", QStringLiteral("Dinheiro"),
                                                 QStringLiteral("01"));
                                   }};
const Pagamentos kCartao{"cartão de crédito em duas parcelas", [](TGravacaoVenda &f) {
                             Pagamento(f, 3, "20", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"),
                                       2);
                         }};
const Pagamentos kAPrazo{
    "entrada em dinheiro e duas parcelas a prazo", [](TGravacaoVenda &f) {
        Pagamento(f, 1, "5", QStringLiteral("Dinheiro"), QStringLiteral("01"));
        Pagamento(f, 5, "15", QStringLiteral("A Prazo"), QStringLiteral("05"));
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                    Currency::fromDouble(7.5), 8, 0, 0);
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("2"), QDate(2027, 2, 16),
                                    Currency::fromDouble(7.5), 8, 0, 0);
    }};
const Pagamentos kDinheiro{"20,00 em dinheiro", [](TGravacaoVenda &f) {
                               Pagamento(f, 1, "20", QStringLiteral("Dinheiro"), QStringLiteral("01"));
                           }};

struct CasoRegravacao
{
    const Pagamentos *primeira; // the payments of the first recording
    const Pagamentos *segunda;  // those of the reopened sale recorded again
    int pdv;
};

class VendaReabertaGravadaDeNovoTest : public VendaCreditoLojaTest,
                                       public ::testing::WithParamInterface<CasoRegravacao>
{
protected:
    // What moved from `antes` to `depois`, without the balances themselves: each chart account, bank,
    // customer's receivables, store credit and cash-back that moved with how much, and how many daily
    // movements and receivables were added.
    QStringList movimento(const test::SaldosContas &antes, const test::SaldosContas &depois,
                          const QString &linhasAntes, const QString &linhasDepois)
    {
        QStringList r;
        for (const auto &[conta, valor] : test::DiferencasPlanos(antes, depois))
            if (valor != Currency())
                r << QStringLiteral("conta do plano %1: %2").arg(conta).arg(valor.toDouble(), 0, 'f', 2);
        const auto cada = [&r](const char *nome, const std::map<int, Currency> &a,
                               const std::map<int, Currency> &d) {
            std::map<int, Currency> m;
            for (const auto &[k, v] : d)
                m[k] += v;
            for (const auto &[k, v] : a)
                m[k] -= v;
            for (const auto &[k, v] : m)
                if (v != Currency())
                    r << QStringLiteral("%1 %2: %3")
                             .arg(QLatin1String(nome))
                             .arg(k)
                             .arg(v.toDouble(), 0, 'f', 2);
        };
        cada("a receber do cliente", antes.receber, depois.receber);
        cada("crédito do cliente", antes.clientes, depois.clientes);
        cada("cashback do cliente", antes.cashback, depois.cashback);
        cada("estoque do produto", antes.estoque, depois.estoque);
        std::map<int, Currency> bancosAntes, bancosDepois;
        for (const auto &[k, v] : antes.bancos)
            bancosAntes[k] = v.soma;
        for (const auto &[k, v] : depois.bancos)
            bancosDepois[k] = v.soma;
        cada("banco", bancosAntes, bancosDepois);
        const QStringList a = linhasAntes.split(QLatin1Char('|')), d = linhasDepois.split(QLatin1Char('|'));
        r << QStringLiteral("movimentos diários: +%1").arg(d.at(0).toInt() - a.at(0).toInt())
          << QStringLiteral("contas a receber: +%1").arg(d.at(1).toInt() - a.at(1).toInt());
        return r;
    }

    // How many daily movements and receivables the books hold ("movimentos|contas").
    QString linhas()
    {
        return Valor(loja(), QStringLiteral("select (select count(*) from TB_MOVDIARIO) || '|' || (select "
                                            "count(*) from TB_CONTA_RECEBER) from RDB$DATABASE"));
    }
};

std::string nomeRegravacao(const CasoRegravacao &c)
{
    return std::string(c.primeira->nome) + " -> " + c.segunda->nome +
           (c.pdv == kCaixaD ? ", caixa D" : ", caixa F");
}

} // namespace

// A sale not transmitted, reopened and recorded again with other payments: the earlier recording's rows
// leave with it (its cash, its receivables with their pair, the change it kept as the customer's store
// credit), so the books move exactly as one recording of the new payments moves them: the same balances,
// as many daily movements and receivables, nothing on the cancellation account. Both sales cancelled, every
// balance is where it was before the first.
TEST_P(VendaReabertaGravadaDeNovoTest, OsLivrosFicamComoOsDeUmaGravacaoSo)
{
    const CasoRegravacao &caso = GetParam();
    SCOPED_TRACE(nomeRegravacao(caso));
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    const QString linhasAntes = linhas();
    int id = 0;
    QString erro;
    ASSERT_TRUE(gravaPaga(caso.pdv, caso.primeira->paga, id, &erro)) << erro.toStdString();
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());

    pos::TVendaReaberta reaberta;
    QStringList mensagens;
    ASSERT_TRUE(reabre(id, caso.pdv, reaberta, mensagens)) << mensagens.join(QLatin1Char('|')).toStdString();
    int denovo = 0;
    ASSERT_TRUE(gravaPaga(caso.pdv, caso.segunda->paga, denovo, &erro, reaberta)) << erro.toStdString();
    ASSERT_EQ(denovo, id);
    const test::SaldosContas regravada = test::FotografaSaldos(loja());
    const QString linhasRegravada = linhas();
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_TRUE(regravada.bancosConferem()) << regravada.divergencias().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(test::DiferencasPlanos(antes, regravada)[kCancelamento], Currency());

    // the same payments recorded once, on a sale of their own
    int unica = 0;
    ASSERT_TRUE(gravaPaga(caso.pdv, caso.segunda->paga, unica, &erro)) << erro.toStdString();
    const test::SaldosContas umaSo = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    const QStringList esperado = movimento(regravada, umaSo, linhasRegravada, linhas());
    EXPECT_EQ(movimento(antes, regravada, linhasAntes, linhasRegravada), esperado);
    if (caso.pdv == kCaixaD) {
        // the cash holds what the new payments brought into it (the change kept as credit with it)
        const Currency gaveta = caso.segunda == &kAPrazo             ? Currency(5)
                                : caso.segunda == &kCartao           ? Currency()
                                : caso.segunda == &kTrocoComoCredito ? Currency(30)
                                                                     : Currency(20);
        EXPECT_EQ(test::DiferencasPlanos(antes, regravada)[kCaixa], gaveta);
    }

    ASSERT_TRUE(cancela(unica));
    ASSERT_TRUE(cancela(id));
    const test::SaldosContas depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_EQ(depois.clientes.count(kCliente) ? depois.clientes.at(kCliente) : Currency(), Currency());
    EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Pagamentos, VendaReabertaGravadaDeNovoTest,
                         ::testing::Values(CasoRegravacao{&kTrocoComoCredito, &kDinheiro, kCaixaD},
                                           CasoRegravacao{&kTrocoComoCredito, &kDinheiro, kCaixaF},
                                           CasoRegravacao{&kCartao, &kDinheiro, kCaixaD},
                                           CasoRegravacao{&kCartao, &kDinheiro, kCaixaF},
                                           CasoRegravacao{&kAPrazo, &kCartao, kCaixaD},
                                           CasoRegravacao{&kAPrazo, &kCartao, kCaixaF},
                                           CasoRegravacao{&kDinheiro, &kAPrazo, kCaixaD},
                                           CasoRegravacao{&kDinheiro, &kAPrazo, kCaixaF},
                                           CasoRegravacao{&kDinheiro, &kTrocoComoCredito, kCaixaD},
                                           CasoRegravacao{&kDinheiro, &kTrocoComoCredito, kCaixaF}),
                         [](const ::testing::TestParamInfo<CasoRegravacao> &i) {
                             const auto curto = [](const Pagamentos *p) {
                                 return p == &kTrocoComoCredito ? "TrocoCredito"
                                        : p == &kCartao         ? "Cartao"
                                        : p == &kAPrazo         ? "APrazo"
                                                                : "Dinheiro";
                             };
                             return std::string(curto(i.param.primeira)) + "Para" + curto(i.param.segunda) +
                                    (i.param.pdv == kCaixaD ? "CaixaD" : "CaixaF");
                         });

namespace {

// The road the cashier cancels an authorised sale by.
enum class Via { NFCe, CFe };

} // namespace

// A sale whose change of 10,00 the customer kept as store credit, authorised, 6,00 of that credit spent on
// the next sale, then the first sale's cancellation asked at the till (the NFC-e's, or the CF-e's through the
// device): once the authority or the device accepts, the books must record it, and taking the change back
// would leave the credit below zero, so the cancellation is refused before anything is sent, with the
// amounts, and nothing moves. With the next sale cancelled (its credit given back) the first one is
// cancelled, every balance where it was before the first sale.
TEST_F(VendaCreditoLojaTest, UmTrocoDeixadoComoCreditoEGastoRecusaOCancelamentoAntesDoPedido)
{
    // the customer named on the NFC-e has the city its registration gives
    Executa(loja(), QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                                   "(3550308, 'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    Executa(loja(),
            QStringLiteral("update TB_CLIENTE set ID_CIDADE = 3550308 where ID_CLIENTE = %1").arg(kCliente));
    for (const Via via : {Via::NFCe, Via::CFe}) {
        SCOPED_TRACE(via == Via::NFCe ? "NFC-e" : "CF-e");
        const test::SaldosContas antes = test::FotografaSaldos(loja());
        const size_t eventos = sefaz->eventLog().size();
        int primeira = 0, segunda = 0;
        QString erro;
        ASSERT_TRUE(gravaComTroco(kCaixaD, primeira, &erro)) << erro.toStdString();
        if (via == Via::NFCe) {
            ASSERT_TRUE(nfce()->EnviarNFCe(primeira));
            ASSERT_EQ(status(primeira), QStringLiteral("100"));
        }
        ASSERT_TRUE(grava(Caso{Resto::Dinheiro, kCaixaD}, segunda, &erro)) << erro.toStdString();
        const test::SaldosContas gasto = test::FotografaSaldos(loja());
        ASSERT_EQ(gasto.clientes.at(kCliente), Currency(4));

        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = kCaixaD;
        ctx.criaNFCe = [this] { return nfce(); };
        int pedidosAoAparelho = 0;
        // the device's cancellation: what its answer records
        ctx.cancelaCFe = [&](int id) {
            ++pedidosAoAparelho;
            return cancela(id);
        };
        const auto pede = [&] {
            if (via == Via::NFCe)
                return pos::CancelaNFCe({primeira, QStringLiteral("Cliente desistiu agora"), QString()}, ctx);
            pos::TLinhaDocumento l;
            l.idNFVenda = primeira;
            l.modelo = QStringLiteral("59");
            l.status = QStringLiteral("06000");
            return pos::CancelaCFe(l, ctx);
        };
        {
            auto hook = test::RecordingMessageHook::install();
            EXPECT_FALSE(pede());
            EXPECT_EQ(hook->texts(),
                      QStringList{QStringLiteral(
                          "O troco da venda deixado como crédito do cliente (10,00) já foi usado: o saldo "
                          "disponível é 4,00.\rEstorne antes o que foi pago com esse crédito.")});
        }
        EXPECT_EQ(sefaz->eventLog().size(), eventos);
        EXPECT_EQ(pedidosAoAparelho, 0);
        EXPECT_EQ(test::TextoDiferencas(gasto, test::FotografaSaldos(loja())), "");
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());

        ASSERT_TRUE(cancela(segunda));
        {
            auto hook = test::RecordingMessageHook::install();
            EXPECT_TRUE(pede()) << hook->texts().join(QLatin1Char('|')).toStdString();
        }
        if (via == Via::NFCe)
            EXPECT_EQ(status(primeira), QStringLiteral("135"));
        else
            EXPECT_EQ(pedidosAoAparelho, 1);
        const test::SaldosContas depois = test::FotografaSaldos(loja());
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(depois.clientes.at(kCliente), Currency());
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
    }
    Executa(loja(),
            QStringLiteral("update TB_CLIENTE set ID_CIDADE = null where ID_CLIENTE = %1").arg(kCliente));
}

// Cash-back of 10 % earned on an authorised sale of 20,00 paid in cash, spent on the customer's next sale,
// then the first sale's NFC-e cancellation asked: taking back what it earned would leave the customer's
// cash-back below zero, so the cancellation is refused before anything is sent, with the amounts, and nothing
// moves. With the next sale cancelled (its cash-back given back and what it earned taken back) the first one
// is cancelled, every balance where it was before the first sale.
TEST_F(VendaCreditoLojaTest, UmCashbackGastoRecusaOCancelamentoDaVendaQueOGerouAntesDoPedido)
{
    const int programa = programaCashback();
    ASSERT_GT(programa, 0);
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    const size_t eventos = sefaz->eventLog().size();
    const int primeira = vendeComCashback(programa, pagaVinteEmDinheiro);
    ASSERT_TRUE(nfce()->EnviarNFCe(primeira));
    ASSERT_EQ(status(primeira), QStringLiteral("100"));
    auto cashbackAntes = antes.cashback;
    ASSERT_EQ(test::FotografaSaldos(loja()).cashback.at(kCliente) - cashbackAntes[kCliente], Currency(2));
    const int segunda = vendeComCashback(programa, pagaComCashback);
    const test::SaldosContas gasto = test::FotografaSaldos(loja());
    const Currency saldo = gasto.cashback.at(kCliente);
    ASSERT_LT(saldo, Currency(2));

    pos::TContextoAcoes ctx(loja());
    ctx.idPdvTela = kCaixaD;
    ctx.criaNFCe = [this] { return nfce(); };
    {
        auto hook = test::RecordingMessageHook::install();
        EXPECT_FALSE(pos::CancelaNFCe({primeira, QStringLiteral("Cliente desistiu agora"), QString()}, ctx));
        EXPECT_EQ(hook->texts(), QStringList{recusaCashback(saldo)});
    }
    EXPECT_EQ(sefaz->eventLog().size(), eventos);
    EXPECT_EQ(status(primeira), QStringLiteral("100"));
    EXPECT_EQ(test::TextoDiferencas(gasto, test::FotografaSaldos(loja())), "");

    ASSERT_TRUE(cancela(segunda));
    {
        auto hook = test::RecordingMessageHook::install();
        EXPECT_TRUE(pos::CancelaNFCe({primeira, QStringLiteral("Cliente desistiu agora"), QString()}, ctx))
            << hook->texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(status(primeira), QStringLiteral("135"));
    const test::SaldosContas depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
}

// Cash-back of 10 % earned on a sale of 20,00 paid in cash and not yet sent, spent on the customer's next
// sale, then the first sale reopened ("Alterar NFCe não transmitida"): the reopening takes back what the sale
// earned, which would leave the customer's cash-back below zero, so it is refused with the amounts before
// anything is written and the sale is not handed to the sale screen; every balance stays where it was. With
// the next sale cancelled the reopening goes through, taking the cash-back back; the reopened sale recorded
// again earns it anew, and its cancellation brings every balance back to where it was before the first sale.
TEST_F(VendaCreditoLojaTest, UmCashbackGastoRecusaAReaberturaDaVendaQueOGerou)
{
    const int programa = programaCashback();
    ASSERT_GT(programa, 0);
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    const int primeira = vendeComCashback(programa, pagaVinteEmDinheiro);
    const int segunda = vendeComCashback(programa, pagaComCashback);
    const test::SaldosContas gasto = test::FotografaSaldos(loja());
    const Currency saldo = gasto.cashback.at(kCliente);
    ASSERT_LT(saldo, Currency(2));
    ASSERT_GE(saldo, Currency());

    pos::TVendaReaberta reaberta;
    QStringList mensagens;
    EXPECT_FALSE(reabre(primeira, kCaixaD, reaberta, mensagens));
    EXPECT_EQ(mensagens, QStringList{recusaCashback(saldo)});
    EXPECT_EQ(reaberta.idNFVenda, 0);
    EXPECT_EQ(test::TextoDiferencas(gasto, test::FotografaSaldos(loja())), "");
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());

    ASSERT_TRUE(cancela(segunda));
    const test::SaldosContas devolvido = test::FotografaSaldos(loja());
    ASSERT_TRUE(reabre(primeira, kCaixaD, reaberta, mensagens))
        << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::FotografaSaldos(loja()).cashback.at(kCliente),
              devolvido.cashback.at(kCliente) - Currency(2));
    EXPECT_EQ(vendeComCashback(programa, pagaVinteEmDinheiro, reaberta), primeira);
    EXPECT_EQ(test::FotografaSaldos(loja()).cashback.at(kCliente), devolvido.cashback.at(kCliente));
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    ASSERT_TRUE(cancela(primeira));
    const test::SaldosContas depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
}
