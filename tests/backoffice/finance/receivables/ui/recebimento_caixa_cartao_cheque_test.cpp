// "Receber Contas" at the register by card and by post-dated cheque, with the card and cheque entries both
// programs install: the card terminal's data asked in "Recebimento - POS", and a cheque receipt refused
// before writing when no cheque entry is installed, driven offscreen on the test database. A cheque
// received there through its life: deposited, returned, its receipt reversed, its deposit's bank movement
// reversed, presented again, passed on to a supplier and back, every balance compared before and after; a
// cash-to-bank deposit reversed once whichever window asks.
#include "postagem_forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>

#include "backoffice/finance/bank/bank_movement_reversal.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "backoffice/finance/bank/cheques_deposito.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "backoffice/finance/bank/reconciliation.h"
#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/payables/estorno_pagamento.h"
#include "backoffice/finance/payables/pagamento_contas.h"
#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/dialogo_cartao_recebimento.h"
#include "platform/db/active_transactions.h"
#include "shared/payments/pos_terminals/ui/form_recebimento_cartao_pos.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/payables.h"
#include "support/account_balances.h"
#include "support/cheque_band.h"

namespace tavil::test {
namespace {

class RecebimentoCaixaCartaoCheque : public PostagemForms
{
protected:
    void SetUp() override
    {
        PostagemForms::SetUp();
        shared::ConexaoPrincipal = &conexao();
        TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE_CP", "TB_CTAREC_CHEQUE_MOVTO",
                                              "TB_CTAREC_CHEQUE", "TB_CARTAO_BANDEIRA",
                                              "TB_CARTAO_ADMINISTRADORA"});
        exec(QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (1, "
                            "'CIELO')"));
        exec(
            QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '341', "
                           "'Itaú Unibanco S.A.') matching (ID_BANCO)"));
        contas::InstalaDialogoCartaoRecebimento();
        InstalaDialogoChequeRecebimento();
    }

    // The window at the register with the document listed and the payment form chosen.
    std::unique_ptr<TFormReceberContas> noCaixa(const char *documento, const char *formaPagamento)
    {
        auto f = lista({documento}, nullptr);
        f->bNFCe = true;
        forma(*f, QString::fromUtf8(formaPagamento));
        return f;
    }

    // Runs `passo` on the modal window of class `T` once it is shown and active, so that keys typed reach it
    // (looked for over a bounded number of passes of the event loop); `abriu` tells whether it showed.
    template <class T> static void quandoAbrir(bool &abriu, std::function<void(T &)> passo, int passes = 500)
    {
        QTimer::singleShot(0, [&abriu, passo, passes] {
            auto *janela = dynamic_cast<T *>(QApplication::activeModalWidget());
            if (!janela || QApplication::activeWindow() != janela) {
                if (passes > 0)
                    quandoAbrir<T>(abriu, passo, passes - 1);
                return;
            }
            abriu = true;
            passo(*janela);
        });
    }
};

// A cheque through the windows and routines a store uses, its balances compared before and after.
class CicloCheque : public RecebimentoCaixaCartaoCheque
{
protected:
    // The receivable (made before) received at the receiving window with one post-dated cheque of its whole
    // value (number `numeroCheque`); answers the cheque.
    int recebeComCheque(const char *documento, const char *numeroCheque)
    {
        auto f = lista({documento}, nullptr);
        forma(*f, QStringLiteral("<Cheque Pré-Datado>"));
        const QString faixa = banda("341", "1234", "018", numeroCheque, "0000123456");
        bool abriu = false;
        quandoAbrir<TFormCadChequePre>(abriu, [&](TFormCadChequePre &d) {
            d.EditCMC7->setFocus();
            QTest::keyClicks(d.EditCMC7, QLatin1Char('<') + faixa + QLatin1Char('>'));
            QTest::keyClick(d.EditCMC7, Qt::Key_Return);
            d.EditBomPara->setFocus();
            d.EditBomPara->selectAll();
            QTest::keyClicks(d.EditBomPara, QStringLiteral("15/06/2030"));
            QTest::keyClick(d.EditBomPara, Qt::Key_Return);
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
        processa(*f);
        EXPECT_TRUE(abriu);
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        return numero(QStringLiteral("select ID_CHEQUE from TB_CTAREC_CHEQUE where CMC7 = '%1'").arg(faixa));
    }

    static TChequeLista chequeDaLista(int idCheque)
    {
        TChequeLista c;
        EXPECT_TRUE(LeChequePorBanda(
            conexao(),
            le(QStringLiteral("select CMC7 from TB_CTAREC_CHEQUE where ID_CHEQUE = %1").arg(idCheque)), c));
        return c;
    }

    // The deposit window's run over one cheque into bank account 7 (a deposit, a return).
    bool movimenta(int idCheque, TModoDeposito modo)
    {
        TDeposito d;
        d.modo = modo;
        d.idConta = modo == TModoDeposito::LiquidacaoCaixa ? 0 : 7;
        d.historico = QStringLiteral("Depósito cheques");
        d.idFuncionario = 1;
        hook->clear();
        return ProcessaDeposito(conexao(), d, {chequeDaLista(idCheque)});
    }

    bool estornaRecebimento(const char *documento)
    {
        contas::TDadosEstornoRecebimento d;
        d.idContaReceber =
            numero(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = '%1'")
                       .arg(QString::fromUtf8(documento)));
        d.documento = QString::fromUtf8(documento);
        d.destino = QStringLiteral("<Dinheiro>");
        d.idFuncionario = 1;
        hook->clear();
        return contas::EstornaRecebimento(conexao(), d);
    }

    static int estado(int idCheque)
    {
        return numero(
            QStringLiteral("select ID_STATUS from V_CHEQUESPRE_BROWSE where ID_CHEQUE = %1").arg(idCheque));
    }

    static int movimentoBancario(const char *tipoLancamento)
    {
        return numero(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO where TIPO_LACTO = '%1'")
                          .arg(QLatin1String(tipoLancamento)));
    }

    // The balances that moved, leaving out the cheques' own states. The available balance (SD_REAL) is
    // compared too: a deposit and its return or reversal, neither cleared, leave it where it was.
    static QStringList movidos(const SaldosContas &antes)
    {
        QStringList r;
        for (const QString &l : DiferencasSaldos(antes, FotografaSaldos(conexao())))
            if (!l.startsWith(QLatin1String("cheques no estado")))
                r << l;
        return r;
    }
};

TEST_F(CicloCheque, AReversedReceiptGivesItsChequeBackAndItIsNeitherOfferedNorDepositedAgain)
{
    receber("CH-1", "100");
    receber("CH-2", "100");
    const auto antes = FotografaSaldos(conexao());
    // reversed while in the store's hands: given back, no longer offered nor deposited
    const int a = recebeComCheque("CH-1", "000611");
    ASSERT_TRUE(estornaRecebimento("CH-1")) << hook->texts().join("|").toStdString();
    EXPECT_EQ(estado(a), 8);
    for (const auto &c : ChequesOferecidos(conexao()))
        EXPECT_NE(c.cheque.id, a);
    EXPECT_FALSE(movimenta(a, TModoDeposito::Deposito));
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("O cheque nº 611 está DEVOLVIDO AO CLIENTE e não pode ser depositado."));
    EXPECT_FALSE(movimenta(a, TModoDeposito::LiquidacaoCaixa));
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");

    // deposited: the reversal is refused naming what to do first; returned by the bank, the reversal gives it
    // back and the returned cheque is not deposited again
    const int b = recebeComCheque("CH-2", "000612");
    ASSERT_TRUE(movimenta(b, TModoDeposito::Deposito));
    EXPECT_FALSE(estornaRecebimento("CH-2"));
    EXPECT_TRUE(hook->texts().join("|").contains(QStringLiteral(
        "O cheque nº 612 está DEPOSITADO e não pode ser devolvido ao cliente. Registre antes a "
        "devolução do cheque pelo banco ou estorne o depósito no movimento bancário.")))
        << hook->texts().join("|").toStdString();
    ASSERT_TRUE(movimenta(b, TModoDeposito::Devolucao));
    ASSERT_TRUE(estornaRecebimento("CH-2")) << hook->texts().join("|").toStdString();
    EXPECT_EQ(estado(b), 8);
    EXPECT_FALSE(movimenta(b, TModoDeposito::Deposito));
    EXPECT_EQ(hook->texts().value(0),
              QStringLiteral("O cheque nº 612 está DEVOLVIDO AO CLIENTE e não pode ser depositado."));
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_STATUS, DESCRICAO from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1 "
                              "order by ID_MOVTO_CHEQUE")
                   .arg(b)),
        (QStringList{"2 Depósito", "4 Devolução", "8 Devolução ao cliente (estorno do recebimento)"}));
}

TEST_F(CicloCheque, ADepositsBankMovementReversedTakesItsChequeBackAndTheBankCannotReturnItThen)
{
    receber("CH-3", "100");
    const int c = recebeComCheque("CH-3", "000613");
    const auto antes = FotografaSaldos(conexao());
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    const int deposito = movimentoBancario("D");
    const TEstornoMovimento r = EstornaMovimentoBancario(conexao(), deposito);
    ASSERT_TRUE(r.estornado) << r.mensagem.toStdString();
    EXPECT_EQ(estado(c), 1);
    EXPECT_FALSE(movimenta(c, TModoDeposito::Devolucao));
    EXPECT_EQ(hook->texts().value(0), kNaoDepositado);
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");

    // deposited and returned: the deposit's movement waits for the return's to be reversed first
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    const int segundo = movimentoBancario("D");
    ASSERT_TRUE(movimenta(c, TModoDeposito::Devolucao));
    const TEstornoMovimento recusado = EstornaMovimentoBancario(conexao(), segundo);
    EXPECT_FALSE(recusado.estornado);
    EXPECT_EQ(recusado.mensagem,
              QStringLiteral("O cheque nº 613 está DEVOLVIDO e não pode ter o depósito "
                             "estornado. Estorne antes a devolução no movimento bancário."));
    ASSERT_TRUE(EstornaMovimentoBancario(conexao(), movimentoBancario("S")).estornado);
    EXPECT_EQ(estado(c), 2);
    ASSERT_TRUE(EstornaMovimentoBancario(conexao(), segundo).estornado);
    EXPECT_EQ(estado(c), 1);
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");
    // presented again after a return, then returned once more
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    ASSERT_TRUE(movimenta(c, TModoDeposito::Devolucao));
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    EXPECT_EQ(estado(c), 7);
    ASSERT_TRUE(movimenta(c, TModoDeposito::Devolucao));
    EXPECT_EQ(estado(c), 4);
}

// The bank's return of a cheque takes out of the available balance only what its deposit put in: a deposit
// not cleared yet put nothing in, so its return takes nothing out (it lowered the balance by the cheque),
// and the reconciliation clearing both leaves them as nothing; a deposit already cleared is taken out again
// at once by its return.
TEST_F(CicloCheque, AReturnTakesFromTheAvailableBalanceOnlyWhatItsDepositPutIn)
{
    receber("CH-4", "100");
    receber("CH-5", "100");
    const int a = recebeComCheque("CH-4", "000614");
    const int b = recebeComCheque("CH-5", "000615");
    const auto banco = [](const SaldosContas &antes) {
        QStringList r;
        for (const QString &l : movidos(antes))
            if (l.startsWith(QLatin1String("banco 7 ")) && !l.contains(QLatin1String(" movimentos")))
                r << l;
        return r.join(QLatin1Char('|')).toStdString();
    };

    const auto antes = FotografaSaldos(conexao());
    ASSERT_TRUE(movimenta(a, TModoDeposito::Deposito));
    const int deposito = movimentoBancario("D");
    ASSERT_TRUE(movimenta(a, TModoDeposito::Devolucao));
    const int devolucao = movimentoBancario("S");
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");

    // the statement: the first deposit and its return, and a second deposit, all cleared
    ASSERT_TRUE(movimenta(b, TModoDeposito::Deposito));
    const int segundo = movimentoBancario("D");
    const QDate hoje = QDate::fromString(le(QStringLiteral("select current_date from rdb$database")),
                                         QStringLiteral("dd/MM/yyyy"));
    std::vector<TMovimentoConciliacao> marcados;
    for (TMovimentoConciliacao m : MovimentosAConciliar(conexao(), 7))
        if (m.idMovimento == deposito || m.idMovimento == devolucao || m.idMovimento == segundo) {
            m.compensacao = hoje;
            marcados.push_back(m);
        }
    ASSERT_EQ(marcados.size(), 3u);
    const TResultadoConciliacao r = GravaConciliacao(conexao(), 7, hoje, marcados);
    ASSERT_TRUE(r.gravado) << r.mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(banco(antes), "banco 7 talão: 0.0000 -> 100.0000 (+100.0000)|banco 7 banco: 0.0000 -> 100.0000 "
                            "(+100.0000)|banco 7 real: 0.0000 -> 100.0000 (+100.0000)");

    const auto compensado = FotografaSaldos(conexao());
    ASSERT_TRUE(movimenta(b, TModoDeposito::Devolucao));
    EXPECT_EQ(banco(compensado), "banco 7 talão: 100.0000 -> 0.0000 (-100.0000)|banco 7 real: 100.0000 -> "
                                 "0.0000 (-100.0000)");
}

TEST_F(CicloCheque, ACashToBankDepositHasOneReversalWhicheverWindowAsks)
{
    const auto antes = FotografaSaldos(conexao());
    const auto deposita = [] {
        TMovimentoCaixa m;
        m.idContaEntrada = 130;
        m.idContaSaida = 5;
        m.historicoEntrada = QStringLiteral("Depósito do caixa");
        m.historicoSaida = QStringLiteral("Depósito do caixa");
        m.valor = reais("50");
        m.data = DataDoServidor(conexao());
        const TGravacaoMovimento g = GravaMovimentoCaixa(conexao(), m, 5);
        EXPECT_TRUE(g.gravado) << g.mensagens.join("|").toStdString();
        return g.movimentos.value(1); // the exit, linked to the entry
    };
    // the daily pair first: the bank movement's reversal names it and refuses
    const int saida = deposita();
    const int banco = movimentoBancario("D");
    ASSERT_GT(banco, 0);
    ASSERT_EQ(MotivoEstornoNaoPermitido(conexao(), saida), QString());
    ASSERT_TRUE(EstornaParMovimentoDiario(conexao(), saida));
    const int espelho = numero(
        QStringLiteral("select ID_MOVBCO_ESTORNO from TB_BANCO_CTA_MOVTO where ID_MOVBCO = %1").arg(banco));
    ASSERT_GT(espelho, 0);
    const QString hoje = DataDoServidor(conexao()).toString(QStringLiteral("dd/MM/yyyy"));
    const QString jaEstornado =
        QStringLiteral("Este lançamento já foi estornado pelo lançamento nº %1 de %2.")
            .arg(espelho)
            .arg(hoje);
    EXPECT_EQ(MovimentoJaEstornado(conexao(), nullptr, banco), jaEstornado);
    const TEstornoMovimento segundo = EstornaMovimentoBancario(conexao(), banco);
    EXPECT_FALSE(segundo.estornado);
    EXPECT_EQ(segundo.mensagem, jaEstornado);
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");

    // the bank movement first: the daily pair's reversal names it and refuses
    const int outra = deposita();
    const int outroBanco = movimentoBancario("D");
    const TEstornoMovimento primeiro = EstornaMovimentoBancario(conexao(), outroBanco);
    ASSERT_TRUE(primeiro.estornado) << primeiro.mensagem.toStdString();
    EXPECT_EQ(MotivoEstornoNaoPermitido(conexao(), outra),
              QStringLiteral("Este lançamento já foi estornado no movimento bancário (estorno nº %1 de %2).")
                  .arg(primeiro.idContra)
                  .arg(hoje));
    EXPECT_FALSE(EstornaParMovimentoDiario(conexao(), outra));
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");
}

// A cheque deposited, returned by the bank and deposited again: while it is with the bank its receipt's
// reversal is refused and writes nothing; returned once more, the reversal gives it back to the customer and
// every balance is where it was before the receipt.
TEST_F(CicloCheque, AChequePresentedAgainWaitsForTheBankBeforeItsReceiptIsReversed)
{
    receber("CH-6", "100");
    const auto antes = FotografaSaldos(conexao());
    const int c = recebeComCheque("CH-6", "000616");
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    ASSERT_TRUE(movimenta(c, TModoDeposito::Devolucao));
    ASSERT_TRUE(movimenta(c, TModoDeposito::Deposito));
    ASSERT_EQ(estado(c), 7);
    const auto reapresentado = FotografaSaldos(conexao());
    EXPECT_FALSE(estornaRecebimento("CH-6"));
    EXPECT_TRUE(hook->texts().join("|").contains(QStringLiteral("O cheque nº 616 está REAPRESENTADO")))
        << hook->texts().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(reapresentado, FotografaSaldos(conexao())), "");
    ASSERT_TRUE(movimenta(c, TModoDeposito::Devolucao));
    ASSERT_TRUE(estornaRecebimento("CH-6")) << hook->texts().join("|").toStdString();
    EXPECT_EQ(estado(c), 8);
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");
}

// A customer's cheque passed on to pay a supplier's payable: while it is with the supplier the customer's
// receipt cannot be reversed; the payment reversed at its window brings the cheque back into the cash, and
// then the receipt's reversal gives it back to the customer. Every balance is where it was before the
// receipt, the payable open as it was.
TEST_F(CicloCheque, AChequePassedOnToASupplierComesBackBeforeItsReceiptIsReversed)
{
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 505"));
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (505, "
                        "'2.01.01.01.001', 'FORNECEDORES', 'A')"));
    parametro("CTA_CTAS_PAGAR", "505");
    exec(QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (77, 'FORNECEDOR') "
                        "matching (ID_FORNEC)"));
    receber("CH-7", "100");
    int idConta = 0;
    {
        platform::db::Transaction t(conexao());
        idConta = shared::GravaContaPagar(t, 77, 1, 0, QStringLiteral("P-7"),
                                          QStringLiteral("Compra de mercadorias"), QStringLiteral("N"),
                                          hoje.addDays(-3), hoje.addDays(20), reais("100"), 0, QString());
        t.commit();
    }
    ASSERT_GT(idConta, 0);
    const auto antes = FotografaSaldos(conexao());
    const int c = recebeComCheque("CH-7", "000617");

    pagar::TContaAPagar conta;
    conta.idContaPagar = idConta;
    conta.documento = QStringLiteral("P-7");
    conta.idFornecedor = 77;
    conta.fornecedor = QStringLiteral("FORNECEDOR");
    conta.dataBaixa = hoje;
    conta.valor = conta.pago = reais("100");
    pagar::TDadosPagamento d;
    d.contas = {conta};
    d.total = reais("100");
    d.formaPagamento = QStringLiteral("<Cheque(s)>");
    d.historico = QStringLiteral("Pagamento");
    d.idFuncionario = 1;
    pagar::TRespostasPagamento r;
    r.cheques = [&](platform::db::Transaction &t, int idBaixa, Currency) {
        GravaEscolhaCheques(t, {c}, idBaixa, hoje, 1);
        return true;
    };
    pagar::TResultadoPagamento resultado;
    ASSERT_TRUE(pagar::ProcessaPagamento(conexao(), d, r, resultado))
        << hook->texts().join("|").toStdString();
    ASSERT_EQ(estado(c), 3);
    const auto repassado = FotografaSaldos(conexao());
    EXPECT_FALSE(estornaRecebimento("CH-7"));
    EXPECT_TRUE(hook->texts().join("|").contains(QStringLiteral("O cheque nº 617 está LIQUIDADO EM CAIXA")))
        << hook->texts().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(repassado, FotografaSaldos(conexao())), "");

    pagar::TDadosEstornoPagamento e;
    e.idContaPagar = idConta;
    e.documento = conta.documento;
    e.destino = QStringLiteral("<Dinheiro/Cheque>");
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(pagar::EstornaPagamento(conexao(), e)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(estado(c), 1);
    ASSERT_TRUE(estornaRecebimento("CH-7")) << hook->texts().join("|").toStdString();
    EXPECT_EQ(estado(c), 8);
    EXPECT_EQ(movidos(antes).join(QLatin1Char('|')).toStdString(), "");
}

TEST_F(RecebimentoCaixaCartaoCheque, ADialogShownInsideAWriteTransactionFailsTheTest)
{
    ::testing::TestPartResultArray falhas;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &falhas);
        platform::db::Transaction t(conexao());
        QDialog d;
        d.setObjectName(QStringLiteral("DialogoTeste"));
        d.show();
        d.hide();
        // a modal one, closed as soon as it runs
        QDialog modal;
        modal.setObjectName(QStringLiteral("DialogoModal"));
        QTimer::singleShot(0, &modal, &QDialog::reject);
        modal.exec();
        t.rollback();
        QDialog depois;
        depois.show();
        depois.hide();
    }
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_TRUE(
        QString::fromUtf8(falhas.GetTestPartResult(1).message()).contains(QStringLiteral("(DialogoModal)")))
        << falhas.GetTestPartResult(1).message();
    EXPECT_TRUE(
        QString::fromUtf8(falhas.GetTestPartResult(0).message())
            .contains(QStringLiteral("Janela aberta com transação de escrita ativa nesta thread: \"QDialog "
                                     "\"\" (DialogoTeste)\"")))
        << falhas.GetTestPartResult(0).message();
}

TEST_F(RecebimentoCaixaCartaoCheque, ACardReceiptAsksTheTerminalDataAndRecordsThem)
{
    const int id = receber("K-1", "100");
    auto f = noCaixa("K-1", "<Cartão> BANCO DO POVO");
    bool abriu = false;
    QString titulo, valor;
    quandoAbrir<shared::pos::TFormRecebimentoCartaoPOS>(
        abriu, [&](shared::pos::TFormRecebimentoCartaoPOS &d) {
            titulo = d.windowTitle();
            valor = d.lbCartaoValor->text();
            d.cbOperacao->setCurrentIndex(d.cbOperacao->findText(QStringLiteral("Débito")));
            d.cbBandeira->setCurrentIndex(d.cbBandeira->findText(QStringLiteral("VISA")));
            d.cbAdministradora->setCurrentIndex(0);
            d.edtNumAut->setText(QStringLiteral("004512"));
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
    processa(*f);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(titulo, QStringLiteral("Recebimento - POS"));
    EXPECT_EQ(valor, QStringLiteral("100,00"));
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral("select B.DESCRICAO, C.NUM_AUT from TB_CTAREC_BANDEIRA C join "
                              "TB_CARTAO_BANDEIRA B on B.ID_BANDEIRA = C.ID_BANDEIRA where C.ID_CTAREC = %1")
                   .arg(id)),
        QStringList{"VISA 004512"});
    EXPECT_EQ(linhas(QStringLiteral("select TIP_MOVTO, VALOR, HISTORICO from TB_BANCO_CTA_MOVTO")),
              QStringList{"C 100 Cartão Déb. - Rec. Contas - K-1 - MARIA DA SILVA"});

    // the terminal's data window cancelled: nothing is written and the list stays
    receber("K-2", "50");
    auto g = noCaixa("K-2", "<Cartão> BANCO DO POVO");
    abriu = false;
    quandoAbrir<shared::pos::TFormRecebimentoCartaoPOS>(abriu, [](shared::pos::TFormRecebimentoCartaoPOS &d) {
        QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
    });
    processa(*g);
    ASSERT_TRUE(abriu);
    EXPECT_NE(g->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(g->lista().TotalItens(), 1);
}

// A debit card receipt at the register (the terminal's data typed in its window), then reversed as the
// reversal window does to the bank account it went into: the money leaves the bank again and every balance
// (the bank's stored and summed ones, the ledger, the receivables) is where it was before the receipt.
TEST_F(RecebimentoCaixaCartaoCheque, ACardReceiptAtTheRegisterReversedLeavesEveryBalanceAsBefore)
{
    const int id = receber("K-1", "100");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = noCaixa("K-1", "<Cartão> BANCO DO POVO");
        bool abriu = false;
        quandoAbrir<shared::pos::TFormRecebimentoCartaoPOS>(
            abriu, [&](shared::pos::TFormRecebimentoCartaoPOS &d) {
                d.cbOperacao->setCurrentIndex(d.cbOperacao->findText(QStringLiteral("Débito")));
                d.cbBandeira->setCurrentIndex(d.cbBandeira->findText(QStringLiteral("VISA")));
                d.cbAdministradora->setCurrentIndex(0);
                d.edtNumAut->setText(QStringLiteral("004512"));
                QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
            });
        processa(*f);
        ASSERT_TRUE(abriu);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const SaldosContas recebido = FotografaSaldos(conexao());
    ASSERT_EQ(recebido.bancos.at(7).soma - antes.bancos.at(7).soma, reais("100"));

    const auto recebidas = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("K-1"));
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), recebidas.front()), QString());
    contas::TDadosEstornoRecebimento e;
    e.idContaReceber = id;
    e.documento = QStringLiteral("K-1");
    e.destino = QStringLiteral("BANCO DO POVO");
    e.idContaBancaria = 7;
    e.diferenca = contas::DiferencaDoRecebimento(conexao(), recebidas.front());
    e.idFuncionario = 1;
    hook->clear();
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), e)) << hook->texts().join("|").toStdString();
    const SaldosContas depois = FotografaSaldos(conexao());
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join("\n").toStdString();
    EXPECT_EQ(TextoDiferencas(SemSaldoReal(antes), SemSaldoReal(depois)), "");
    EXPECT_EQ(baixas(), 0);
}

TEST_F(RecebimentoCaixaCartaoCheque, AChequeReceiptTypedInTheChequeWindowIsRecordedWithThePosting)
{
    exec(QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, ID_CIDADE) values (1, 'LOJA "
                        "MODELO LTDA', 1) matching (ID_EMITENTE)"));
    const int id = receber("Q-5", "300");
    auto f = noCaixa("Q-5", "<Cheque Pré-Datado>");
    const QString faixa = banda("341", "1234", "018", "000321", "0000123456");
    bool abriu = false;
    QString documento, valor;
    QString foco;
    bool okAntes = true, okDepois = false;
    bool semTransacao = false;
    quandoAbrir<TFormCadChequePre>(abriu, [&](TFormCadChequePre &d) {
        // asked before the posting's transaction: nothing is held while the window is open
        semTransacao = platform::db::ActiveWriteTransactionsOfThisThread().empty();
        documento = d.EditDocumento->text();
        valor = d.EditValor->text();
        okAntes = d.BitBtnOK->isEnabled();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // the band read into its field, Enter to the next ones, the good-for date typed
        QTest::keyClicks(QApplication::focusWidget(), QLatin1Char('<') + faixa + QLatin1Char('>'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        d.EditBomPara->setFocus();
        d.EditBomPara->selectAll();
        QTest::keyClicks(d.EditBomPara, QStringLiteral("15/06/2030"));
        QTest::keyClick(d.EditBomPara, Qt::Key_Return);
        okDepois = d.BitBtnOK->isEnabled();
        if (okDepois)
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        else
            d.reject();
    });
    processa(*f);
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(semTransacao);
    EXPECT_EQ(documento, QStringLiteral("Q-5"));
    EXPECT_EQ(valor, QStringLiteral("300,00"));
    EXPECT_FALSE(okAntes);
    EXPECT_EQ(foco, QStringLiteral("EditCMC7"));
    ASSERT_TRUE(okDepois) << hook->texts().join("|").toStdString();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select CMC7, VALOR, BOM_PARA, ID_CTAREC from TB_CTAREC_CHEQUE")),
              QStringList{faixa + QStringLiteral(" 300 15/06/2030 %1").arg(id)});
    EXPECT_EQ(baixas(), 1);

    // the cheque window cancelled: the posting is undone and the account stays listed
    receber("Q-6", "80");
    auto g = noCaixa("Q-6", "<Cheque Pré-Datado>");
    abriu = false;
    quandoAbrir<TFormCadChequePre>(abriu, [](TFormCadChequePre &d) { d.reject(); });
    processa(*g);
    ASSERT_TRUE(abriu);
    EXPECT_NE(g->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE")), 1);
    EXPECT_EQ(g->lista().TotalItens(), 1);
}

TEST_F(RecebimentoCaixaCartaoCheque, WithoutAChequeEntryTheChequeReceiptIsRefusedBeforeWriting)
{
    contas::InstalaDialogoCheque({});
    receber("Q-8", "300");
    auto f = noCaixa("Q-8", "<Cheque Pré-Datado>");
    hook->clear();
    processa(*f);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts(), QStringList{"Ainda não disponível nesta versão"});
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(f->lista().TotalItens(), 1);
}

} // namespace
} // namespace tavil::test
