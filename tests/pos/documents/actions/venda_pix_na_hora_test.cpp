// A till sale of 20,00 paid 12,00 by a PIX, a bank deposit or a transfer whose instalment is due the sale's
// day (settled in the recording) and 8,00 in cash, on a register that posts its sales directly ("D") and on
// one that leaves them to its closing ("F"): cancelled (at the till, in the caller's transaction, and from
// the back office) and reopened ("Alterar NFCe não transmitida", then recorded again), with every balance
// compared with the one before the sale and the books checked at each step.
//
// The instalment's money posting (a debit on the cash account, or on the bank account's chart entry with its
// bank movement) is not tied to the sale; what takes it back is the settlement's own reversal, which gives
// what the settlement received back to the account it went into: the cancellation's reversal of the sale's
// receipts, and the reopening's reversal of its PIX receipt (any other receipt of the sale refuses the
// reopening).
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "gravacao_apoio.h"
#include "linha_reabertura_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "pos/documents/actions/reabertura.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_reabertura.h"
#include "pos/shift/closing_process.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

const QDateTime kAgora(QDate(2026, 12, 17), QTime(10, 0, 0));

constexpr int kCaixaF = 1;        // the store's register of regime "F", its movement open
constexpr int kCaixaD = 2;        // the store's register of regime "D"
constexpr int kBanco = 1;         // the bank account
constexpr int kPlanoBanco = 10;   // its chart account
constexpr int kCaixa = 3;         // CTA_CAIXA
constexpr int kReceber = 1;       // CTA_CTAS_RECEBER
constexpr int kVenda = 2;         // CTA_VENDA_MERC
constexpr int kCancelamento = 22; // CTA_VENDA_CANCELAMENTO

struct Pagamento12
{
    const char *nome;
    int forma;         // the payment form (its NFC-e code is the same)
    const char *texto; // its description
    int conta;         // the instalment's bank account, 0 none (the money goes to the cash account)
};

const Pagamento12 kPix{"PIX no caixa", 17, "Pagamento Instantâneo (PIX)", 0};
const Pagamento12 kPixBanco{"PIX na conta bancária", 17, "Pagamento Instantâneo (PIX)", kBanco};
const Pagamento12 kDeposito{"depósito bancário", 16, "Depósito Bancário", kBanco};
const Pagamento12 kDepositoCaixa{"depósito no caixa", 16, "Depósito Bancário", 0};
const Pagamento12 kTransferencia{"transferência bancária", 18, "Transf. bancária, Carteira Digital", kBanco};

QString nomeCaixa(int pdv)
{
    return pdv == kCaixaD ? QStringLiteral("caixa D") : QStringLiteral("caixa F");
}

class VendaPixNaHoraTest : public EnvioNFCeTest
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
    }

    // The sale as the closing records it: 12,00 by `p` with its one instalment due today, 8,00 in cash. On an
    // existing sale `reaberta` (reopened) the recording replaces its rows.
    int grava(const Pagamento12 &p, int pdv, const pos::TVendaReaberta &reaberta = {})
    {
        TGravacaoVenda f(&loja());
        f.DefineRelogio([](platform::db::Transaction &) { return kAgora; });
        PreencheVenda(f, 2, pdv);
        if (reaberta.ativa()) {
            f.Aberta.cabecalho.idNFVenda = reaberta.idNFVenda;
            f.DefineVendaReaberta(reaberta);
        }
        const QString codigo = QString::number(p.forma);
        Pagamento(f, p.forma, "12", QString::fromUtf8(p.texto), codigo);
        f.Aberta.pagamentos.back().meio = codigo;
        pos::TParcelasAbertas &lista = p.forma == 17   ? f.Aberta.parcelas.pix
                                       : p.forma == 16 ? f.Aberta.parcelas.depositoBancario
                                                       : f.Aberta.parcelas.transferenciaCarteira;
        TGravacaoVenda::Add_Parcela(lista, QStringLiteral("1"), kAgora.date(), Currency(12), 2, 0, p.conta);
        Pagamento(f, 1, "8", QStringLiteral("Dinheiro"), QStringLiteral("01"));
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf, false);
        f.Confirma();
        return nf.id_NFVenda;
    }

    // The settlements of the sale's receivables.
    QString baixas(int id)
    {
        return Valor(loja(), QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_NFV_CTAREC N on "
                                            "N.ID_CTAREC = B.ID_CTAREC where N.ID_NFVENDA = %1")
                                 .arg(id));
    }

    // The balances that moved from `antes` to `depois` but the bank account's available balance: a reversal's
    // debit leaves it at once, while the sale's credit enters it only once the bank cleared it (both are
    // uncleared here), so it stays below the other balances until the statement is reconciled.
    static QStringList diferencas(const test::SaldosContas &antes, const test::SaldosContas &depois)
    {
        QStringList linhas = test::DiferencasSaldos(antes, depois);
        linhas.erase(
            std::remove_if(linhas.begin(), linhas.end(),
                           [](const QString &l) {
                               return l.startsWith(QStringLiteral("banco %1 real:").arg(kBanco)) ||
                                      l.startsWith(
                                          QStringLiteral("banco %1 movimentos do saldo real:").arg(kBanco));
                           }),
            linhas.end());
        return linhas;
    }

    // The same, but the sales account and the cancellation account, which a cancellation moves against each
    // other.
    static QStringList outrasDiferencas(const test::SaldosContas &antes, const test::SaldosContas &depois)
    {
        QStringList linhas = diferencas(antes, depois);
        linhas.erase(
            std::remove_if(linhas.begin(), linhas.end(),
                           [](const QString &l) {
                               return l.startsWith(QStringLiteral("conta do plano %1:").arg(kVenda)) ||
                                      l.startsWith(QStringLiteral("conta do plano %1:").arg(kCancelamento));
                           }),
            linhas.end());
        return linhas;
    }

    // The sale's revenue moved to the cancellation account and every other balance as before the sale.
    static void confereCancelada(const test::SaldosContas &antes, const test::SaldosContas &depois)
    {
        std::map<int, Currency> diferencas = test::DiferencasPlanos(antes, depois);
        EXPECT_EQ(diferencas[kVenda] + diferencas[kCancelamento], Currency());
        EXPECT_GT(diferencas[kCancelamento], Currency());
        EXPECT_EQ(outrasDiferencas(antes, depois), QStringList());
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
        const bool r = pos::ReabreDocumento(LinhaReabertura(loja(), id, pdv), ctx, o);
        mensagens = hook->texts();
        return r && aberta;
    }
};

// How the sale is cancelled, and where its register stands then.
enum class Cancelamento {
    CaixaNaTransacaoDoCaixa, // the till's cancellation, in the caller's transaction
    RetaguardaNaPropria,     // the back office's, in a transaction of its own and with its messages
};

struct CasoCancelamento
{
    const Pagamento12 *pagamento;
    int pdv;
    bool fechaCaixa; // the register closed before the cancellation
    Cancelamento como;
};

class VendaPixNaHoraCanceladaTest : public VendaPixNaHoraTest,
                                    public ::testing::WithParamInterface<CasoCancelamento>
{
};

} // namespace

TEST_P(VendaPixNaHoraCanceladaTest, TudoVoltaAosSaldosDeAntes)
{
    const CasoCancelamento &caso = GetParam();
    SCOPED_TRACE(std::string(caso.pagamento->nome) + ", " + nomeCaixa(caso.pdv).toStdString() +
                 (caso.fechaCaixa ? ", caixa fechado" : "") +
                 (caso.como == Cancelamento::RetaguardaNaPropria ? ", pela retaguarda" : ", pelo caixa"));
    const test::SaldosContas antes = test::FotografaSaldos(loja());

    const int id = grava(*caso.pagamento, caso.pdv);
    ASSERT_EQ(baixas(id), QStringLiteral("1")) << "the instalment is settled with the sale";
    const test::SaldosContas vendida = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    // the 12,00 went to the bank account or to the cash account
    std::map<int, Currency> venda = test::DiferencasPlanos(antes, vendida);
    if (caso.pagamento->conta > 0) {
        EXPECT_EQ(venda[kPlanoBanco], Currency(12));
        EXPECT_EQ(vendida.bancos.at(kBanco).soma - antes.bancos.at(kBanco).soma, Currency(12));
    } else {
        EXPECT_EQ(venda[kPlanoBanco], Currency());
    }
    if (caso.fechaCaixa) {
        const pos::TFechamentoGravado fechamento = pos::GravaFechamento(
            loja(), caso.pdv, 0, QStringLiteral("OPERADOR"), pos::TOpcoesFechamento::DosParametros(loja()));
        ASSERT_EQ(fechamento.resultado, pos::TResultadoFechamento::Fechado);
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    }
    const test::SaldosContas fechada = test::FotografaSaldos(loja());
    // with the cash in the drawer posted (by the sale or by the closing) the sale moved 20,00 of revenue
    if (caso.fechaCaixa || caso.pdv == kCaixaD) {
        EXPECT_EQ(test::DiferencasPlanos(antes, fechada)[kVenda], Currency(-20));
        EXPECT_EQ(test::DiferencasPlanos(antes, fechada)[kCaixa],
                  caso.pagamento->conta > 0 ? Currency(8) : Currency(20));
    }

    if (caso.como == Cancelamento::CaixaNaTransacaoDoCaixa) {
        platform::db::Transaction t(loja());
        ASSERT_TRUE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true, &loja(), &t));
        t.commit();
    } else {
        auto hook = test::RecordingMessageHook::install();
        ASSERT_TRUE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, true, true));
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nota Fiscal cancelada com sucesso.")});
    }
    const test::SaldosContas depois = test::FotografaSaldos(loja());
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    confereCancelada(antes, depois);

    // undone once: a second cancellation is refused and moves nothing
    EXPECT_FALSE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true));
    EXPECT_EQ(test::DiferencasSaldos(depois, test::FotografaSaldos(loja())), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    FormasECaixas, VendaPixNaHoraCanceladaTest,
    ::testing::Values(
        CasoCancelamento{&kPix, kCaixaD, false, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kPix, kCaixaF, false, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kPix, kCaixaF, true, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kPix, kCaixaD, false, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kPix, kCaixaF, true, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kPixBanco, kCaixaD, false, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kPixBanco, kCaixaF, true, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kDeposito, kCaixaD, false, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kDeposito, kCaixaF, false, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kDeposito, kCaixaF, true, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kDepositoCaixa, kCaixaD, false, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kDepositoCaixa, kCaixaF, false, Cancelamento::CaixaNaTransacaoDoCaixa},
        CasoCancelamento{&kTransferencia, kCaixaD, false, Cancelamento::RetaguardaNaPropria},
        CasoCancelamento{&kTransferencia, kCaixaF, true, Cancelamento::CaixaNaTransacaoDoCaixa}));

namespace {

struct CasoReabertura
{
    const Pagamento12 *pagamento;
    int pdv;
    bool gravaDeNovo; // the reopened sale recorded again; else the edit is left and the sale cancelled
};

class VendaPixNaHoraReabertaTest : public VendaPixNaHoraTest,
                                   public ::testing::WithParamInterface<CasoReabertura>
{
};

} // namespace

// The PIX settled with the sale is reversed when the sale is reopened; recorded again with the same payments
// the books are as after the first recording (nothing of the first one stays). Its cancellation, or the
// cancellation of the recorded sale whose edit was left, brings every balance back.
TEST_P(VendaPixNaHoraReabertaTest, OPixVoltaNaReaberturaENadaFicaEmDobro)
{
    const CasoReabertura &caso = GetParam();
    SCOPED_TRACE(std::string(caso.pagamento->nome) + ", " + nomeCaixa(caso.pdv).toStdString() +
                 (caso.gravaDeNovo ? ", gravada de novo" : ", edição deixada"));
    const test::SaldosContas antes = test::FotografaSaldos(loja());
    const int id = grava(*caso.pagamento, caso.pdv);
    const test::SaldosContas vendida = test::FotografaSaldos(loja());

    pos::TVendaReaberta reaberta;
    QStringList mensagens;
    ASSERT_TRUE(reabre(id, caso.pdv, reaberta, mensagens))
        << mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral("Essa NFCe possui um recebimento PIX, o valor será estornado "
                                         "para a NFCe ser reaberta.")});
    EXPECT_EQ(baixas(id), QStringLiteral("0"));
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    // the PIX's money left the account it went into; the sale's receivable is open again
    const test::SaldosContas reabertaSaldos = test::FotografaSaldos(loja());
    const int contaDoPix = caso.pagamento->conta > 0 ? kPlanoBanco : kCaixa;
    EXPECT_EQ(test::DiferencasPlanos(vendida, reabertaSaldos)[contaDoPix], Currency(-12));
    if (caso.pagamento->conta > 0) {
        EXPECT_EQ(reabertaSaldos.bancos.at(kBanco).soma, antes.bancos.at(kBanco).soma);
    }

    if (caso.gravaDeNovo) {
        ASSERT_EQ(grava(*caso.pagamento, caso.pdv, reaberta), id);
        EXPECT_EQ(baixas(id), QStringLiteral("1"));
        EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
        EXPECT_EQ(diferencas(vendida, test::FotografaSaldos(loja())), QStringList());
    }

    platform::db::Transaction t(loja());
    ASSERT_TRUE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true, &loja(), &t));
    t.commit();
    EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
    confereCancelada(antes, test::FotografaSaldos(loja()));
}

INSTANTIATE_TEST_SUITE_P(
    PixECaixas, VendaPixNaHoraReabertaTest,
    ::testing::Values(CasoReabertura{&kPix, kCaixaD, true}, CasoReabertura{&kPix, kCaixaF, true},
                      CasoReabertura{&kPixBanco, kCaixaD, true}, CasoReabertura{&kPixBanco, kCaixaF, true},
                      CasoReabertura{&kPix, kCaixaD, false}, CasoReabertura{&kPixBanco, kCaixaF, false}));

// The PIX settled with the sale reversed at the back office's "Estorno de Recebimento" (to the account it
// went into) takes the money out again and leaves the receivable open (on the receivables account too); the
// sale's cancellation then brings every balance back.
TEST_F(VendaPixNaHoraTest, OEstornoDaRetaguardaDevolveOPixEACanceladaVoltaAoDeAntes)
{
    for (const Pagamento12 *p : {&kPix, &kPixBanco}) {
        for (const int pdv : {kCaixaD, kCaixaF}) {
            SCOPED_TRACE(std::string(p->nome) + ", " + nomeCaixa(pdv).toStdString());
            const test::SaldosContas antes = test::FotografaSaldos(loja());
            const int id = grava(*p, pdv);
            const test::SaldosContas vendida = test::FotografaSaldos(loja());
            backoffice::contas::TDadosEstornoRecebimento dados;
            dados.idContaReceber =
                Valor(loja(),
                      QStringLiteral("select N.ID_CTAREC from TB_NFV_CTAREC N join TB_CTAREC_BAIXA B on "
                                     "B.ID_CTAREC = N.ID_CTAREC where N.ID_NFVENDA = %1")
                          .arg(id))
                    .toInt();
            ASSERT_GT(dados.idContaReceber, 0);
            dados.documento = Valor(loja(), QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER where "
                                                           "ID_CTAREC = %1")
                                                .arg(dados.idContaReceber))
                                  .trimmed();
            dados.destino = p->conta > 0 ? QStringLiteral("BANCO") : QStringLiteral("<Dinheiro/Cheque>");
            dados.idContaBancaria = p->conta;
            {
                auto hook = test::RecordingMessageHook::install();
                ASSERT_TRUE(backoffice::contas::EstornaRecebimento(loja(), dados))
                    << hook->texts().join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_EQ(baixas(id), QStringLiteral("0"));
            EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
            const test::SaldosContas estornada = test::FotografaSaldos(loja());
            // the money left the account it went into and the receivable is open again; nothing else moved
            std::map<int, Currency> planos = test::DiferencasPlanos(vendida, estornada);
            const int contaDoPix = p->conta > 0 ? kPlanoBanco : kCaixa;
            EXPECT_EQ(planos[contaDoPix], Currency(-12));
            EXPECT_EQ(planos[kReceber], Currency(12));
            planos.erase(contaDoPix);
            planos.erase(kReceber);
            for (const auto &[conta, diferenca] : planos)
                EXPECT_EQ(diferenca, Currency()) << "conta do plano " << conta;
            Currency aberto;
            for (const auto &[cliente, valor] : estornada.receber)
                aberto +=
                    valor - (vendida.receber.contains(cliente) ? vendida.receber.at(cliente) : Currency());
            EXPECT_EQ(aberto, Currency(12));
            test::SaldosContas resto = estornada;
            resto.planos = vendida.planos;
            resto.receber = vendida.receber;
            if (p->conta > 0) {
                EXPECT_EQ(estornada.bancos.at(kBanco).soma, antes.bancos.at(kBanco).soma);
                resto.bancos = vendida.bancos;
            }
            EXPECT_EQ(diferencas(vendida, resto), QStringList());

            ASSERT_TRUE(shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, true, true));
            EXPECT_EQ(test::ConfereLivros(loja()), QStringList());
            confereCancelada(antes, test::FotografaSaldos(loja()));
        }
    }
}

// A deposit settled with the sale is not reversed by the reopening: the sale is not reopened and nothing
// moves.
TEST_F(VendaPixNaHoraTest, UmDepositoRecebidoNaoReabreENadaSeMove)
{
    for (const Pagamento12 *p : {&kDeposito, &kDepositoCaixa}) {
        for (const int pdv : {kCaixaD, kCaixaF}) {
            SCOPED_TRACE(std::string(p->nome) + ", " + nomeCaixa(pdv).toStdString());
            const int id = grava(*p, pdv);
            const test::SaldosContas vendida = test::FotografaSaldos(loja());
            pos::TVendaReaberta reaberta;
            QStringList mensagens;
            EXPECT_FALSE(reabre(id, pdv, reaberta, mensagens));
            ASSERT_FALSE(mensagens.isEmpty());
            EXPECT_TRUE(mensagens.last().startsWith(
                QStringLiteral("Esta nota fiscal de consumidor eletrônica já possui contas recebidas.")))
                << mensagens.last().toStdString();
            EXPECT_EQ(baixas(id), QStringLiteral("1"));
            EXPECT_EQ(test::DiferencasSaldos(vendida, test::FotografaSaldos(loja())), QStringList());
        }
    }
}
