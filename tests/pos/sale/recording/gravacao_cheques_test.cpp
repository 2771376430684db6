// Pre-dated cheques of a recorded sale: the term instalment they settle, their rows, and what becomes of
// them when the settlement is reversed or the sale cancelled.
#include <gtest/gtest.h>

#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "gravacao_pagamentos_fixture.h"
#include "pos/sale_data/le_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "support/account_balances.h"
#include "support/recording_message_hook.h"

using namespace pagamentos_teste;

TEST_F(PagamentosNFCeTest, DoisChequesPreDatadosGuardamPlano24EBaixam)
{
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 2);
    Pagamento(f, 5, "20", QStringLiteral("A Prazo"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                Currency(20), 8, 0, 0);
    for (int i = 1; i <= 2; ++i)
        f.Aberta.cheques.push_back(cheque(3 - i, 100 + i, Currency(10), QDate(2027, 1, i)));
    const TDados_NF nf = grava(f);
    EXPECT_EQ(valor(QStringLiteral("select ID_PARCELA from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                        .arg(nf.id_NFVenda)),
              QStringLiteral("24"));
    EXPECT_EQ(linhas(QStringLiteral(
                  "select NUM_CHEQUE, VLR_CHEQUE, VALOR, BOM_PARA from TB_CTAREC_CHEQUE order by ID_CHEQUE")),
              (QStringList{QStringLiteral("102|10|10|02/01/2027"), QStringLiteral("101|10|10|01/01/2027")}));
    EXPECT_EQ(linhas(QStringLiteral("select TIP_RECBTO, VLR_RECEB from TB_CTAREC_BAIXA")),
              QStringList{QStringLiteral("T|20")});
    confereParesEquilibrados();
    // The cheques' customer owes the term instalment, settled by the cheques.
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    ASSERT_EQ(f.VendaGravada().parcelas.size(), 1u);
    EXPECT_TRUE(f.VendaGravada().parcelas[0].recebida);
    EXPECT_EQ(lida->parcelas, f.VendaGravada().parcelas);
}

// A term payment by a cheque beside a PIX payment: the cheque settles the term instalment only. The PIX
// instalment due today is the sale customer's and is settled once, as a PIX (not as a cheque, with the
// cheque written again on its receivable).
TEST_F(PagamentosNFCeTest, ChequeDoPrazoNaoBaixaAParcelaDoPix)
{
    TGravacaoVenda f;
    relogio(f);
    PreencheVenda(f, 2);
    Pagamento(f, 5, "12", QStringLiteral("A Prazo"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), kQuinta.date(), Currency(12), 8,
                                0, 0);
    f.Aberta.cheques.push_back(cheque(1, 101, Currency(12), QDate(2027, 1, 1)));
    f.Aberta.cheques.back().cheque.idCliente = 1;
    Pagamento(f, 8, "8", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
    TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.pix, QStringLiteral("1"), kQuinta.date(), Currency(8), 16,
                                0, 0);
    const TDados_NF nf = grava(f);
    const std::vector<pos::TParcelaVendaPdv> &parcelas = f.VendaGravada().parcelas;
    ASSERT_EQ(parcelas.size(), 2u);
    EXPECT_EQ(parcelas[0].idCliente, 1);
    EXPECT_EQ(parcelas[1].idCliente, 0);
    EXPECT_TRUE(parcelas[0].recebida);
    EXPECT_TRUE(parcelas[1].recebida);
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAREC, NUM_CHEQUE, VLR_CHEQUE from TB_CTAREC_CHEQUE")),
              QStringList{QStringLiteral("%1|101|12").arg(parcelas[0].id)});
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAREC, VLR_RECEB from TB_CTAREC_BAIXA order by ID_BAIXA")),
              (QStringList{QStringLiteral("%1|12").arg(parcelas[0].id),
                           QStringLiteral("%1|8").arg(parcelas[1].id)}));
    confereParesEquilibrados();
    const std::optional<pos::TDadosVendaPdv> lida = pos::LeVenda(conexao(), nf.id_NFVenda);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->parcelas, parcelas);
}

// A pre-dated-cheque sale is settled by the till at once (its cash entry linked with the settlement). Undoing
// the settlement takes the 20,00 out of the cash once, whether the back office reverses the receipt or the
// sale is cancelled: the cash account is back to its balance before the sale, the receivables account holds
// the reopened receivable or, after the cancellation, nothing.
TEST_F(PagamentosNFCeTest, ChequePreDatadoSaiDoCaixaUmaVezAoDesfazerABaixa)
{
    const auto hook = test::RecordingMessageHook::install();
    for (const bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "cancelamento da venda" : "estorno do recebimento");
        test::TestDatabase::instance().emptyTables(TabelasDaVenda());
        PreparaLoja(conexao());
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        TGravacaoVenda f;
        vendaAPrazoComUmCheque(f);
        const TDados_NF nf = grava(f);
        const auto saldo = [](const test::SaldosContas &s, int conta) {
            const auto i = s.planos.find(conta);
            return i == s.planos.end() ? Currency() : i->second;
        };
        ASSERT_EQ(saldo(test::FotografaSaldos(conexao()), 3) - saldo(antes, 3), Currency(20));

        if (cancela) {
            ASSERT_TRUE(shared::CancelaNotaFiscal(nf.id_NFVenda, QStringLiteral("NFVENDA"), 0, false, true));
        } else {
            backoffice::contas::TDadosEstornoRecebimento d;
            d.idContaReceber = valor(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER")).toInt();
            d.documento = valor(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER"));
            d.destino = QStringLiteral("<Dinheiro/Cheque>");
            d.idFuncionario = 1;
            ASSERT_TRUE(backoffice::contas::EstornaRecebimento(conexao(), d));
        }

        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(saldo(depois, 3), saldo(antes, 3));
        EXPECT_EQ(saldo(depois, 1) - saldo(antes, 1), cancela ? Currency() : Currency(20));
        confereParesEquilibrados();
    }
}

// The till's pre-dated cheque follows what it paid: the receipt reversed gives it back to the customer (and
// the sale's cancellation afterwards leaves it so), the sale cancelled cancels it; neither is offered for a
// deposit again, and every balance is back where it was before the sale.
TEST_F(PagamentosNFCeTest, OChequeDaVendaNaoSobreviveAoEstornoNemAoCancelamento)
{
    const auto hook = test::RecordingMessageHook::install();
    for (const bool estorna : {true, false}) {
        SCOPED_TRACE(estorna ? "estorno do recebimento e cancelamento da venda" : "cancelamento da venda");
        test::TestDatabase::instance().emptyTables(TabelasDaVenda());
        test::TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE_MOVTO", "TB_CTAREC_CHEQUE"});
        PreparaLoja(conexao());
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        TGravacaoVenda f;
        vendaAPrazoComUmCheque(f);
        const TDados_NF nf = grava(f);
        ASSERT_EQ(valor(QStringLiteral("select ID_STATUS from V_CHEQUESPRE_BROWSE")), QStringLiteral("1"));
        if (estorna) {
            backoffice::contas::TDadosEstornoRecebimento d;
            d.idContaReceber = valor(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER")).toInt();
            d.documento = valor(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER"));
            d.destino = QStringLiteral("<Dinheiro/Cheque>");
            d.idFuncionario = 1;
            ASSERT_TRUE(backoffice::contas::EstornaRecebimento(conexao(), d));
            EXPECT_EQ(valor(QStringLiteral("select ID_STATUS || ' ' || STATUS from V_CHEQUESPRE_BROWSE")),
                      QStringLiteral("8 DEVOLVIDO AO CLIENTE"));
        }
        ASSERT_TRUE(shared::CancelaNotaFiscal(nf.id_NFVenda, QStringLiteral("NFVENDA"), 0, false, true));
        EXPECT_EQ(valor(QStringLiteral("select ID_STATUS || ' ' || STATUS from V_CHEQUESPRE_BROWSE")),
                  estorna ? QStringLiteral("8 DEVOLVIDO AO CLIENTE") : QStringLiteral("9 CANCELADO"));
        // what the deposit and the cash settlement offer: none
        EXPECT_EQ(valor(QStringLiteral("select count(*) from V_CHEQUESPRE_BROWSE where ID_STATUS in (1, 4)")),
                  QStringLiteral("0"));
        // the money the cheque moved: the cash (3), the receivables (1), the banks and the customer's credit
        // (what the cancellation posts on the sale's own accounts is checked with the cancellation)
        QStringList movidos;
        for (const QString &l : test::DiferencasSaldos(antes, test::FotografaSaldos(conexao())))
            for (const char *saldo :
                 {"conta do plano 3:", "conta do plano 1:", "banco ", "crédito do cliente"})
                if (l.startsWith(QString::fromUtf8(saldo)))
                    movidos << l;
        EXPECT_EQ(movidos.join(QLatin1Char('|')).toStdString(), "");
        confereParesEquilibrados();
    }
}

// The sale's cancellation records what the authority accepted, whatever became of its cheque: a cheque
// already deposited stays deposited (the bank holds it and it follows its own life) and the receipt's
// reversal gives the 20,00 back out of the cash that took it in. Before, the cancellation was refused while
// the cheque was in the bank, and the authority's cancellation never reached the books.
TEST_F(PagamentosNFCeTest, UmaVendaComOChequeDepositadoECanceladaEOChequeFicaNoBanco)
{
    const auto hook = test::RecordingMessageHook::install();
    test::TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE_MOVTO", "TB_CTAREC_CHEQUE"});
    shared::GravaParametro(conexao(), QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("22"),
                           QString());
    Executa(conexao(), QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, "
                                      "DESCRICAO) values (7, 40, 'A', 'BANCO') matching (ID_CONTA)"));
    TGravacaoVenda f;
    vendaAPrazoComUmCheque(f);
    const TDados_NF nf = grava(f);
    backoffice::TChequeLista cheque;
    cheque.id = valor(QStringLiteral("select ID_CHEQUE from TB_CTAREC_CHEQUE")).toInt();
    cheque.numero = 101;
    cheque.valor = Currency(20);
    backoffice::TDeposito deposito;
    deposito.idConta = 7;
    deposito.historico = QStringLiteral("Depósito cheques");
    deposito.idFuncionario = 1;
    ASSERT_TRUE(backoffice::ProcessaDeposito(conexao(), deposito, {cheque}))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const test::SaldosContas depositado = test::FotografaSaldos(conexao());

    hook->clear();
    ASSERT_TRUE(shared::CancelaNotaFiscal(nf.id_NFVenda, QStringLiteral("NFVENDA"), 0, false, true))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select ID_STATUS || ' ' || STATUS from V_CHEQUESPRE_BROWSE")),
              QStringLiteral("2 DEPOSITADO"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
              QStringLiteral("C"));
    // the cash (3) gives the 20,00 back against the cancellation account; the bank (40) keeps the deposit,
    // the cheque stays deposited, the receivables account (1) holds nothing and nobody owes the cancelled
    // receivable
    QStringList movidos;
    for (const QString &l : test::DiferencasSaldos(depositado, test::FotografaSaldos(conexao())))
        for (const char *saldo :
             {"conta do plano ", "banco ", "cheques no estado", "crédito do cliente", "a receber do cliente"})
            if (l.startsWith(QString::fromUtf8(saldo)))
                movidos << l;
    EXPECT_EQ(
        movidos.join(QLatin1Char('|')).toStdString(),
        "conta do plano 3: 0.0000 -> -20.0000 (-20.0000)|conta do plano 22: 0.0000 -> 20.0000 (+20.0000)");
    confereParesEquilibrados();
}
