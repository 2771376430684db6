// The post-dated cheques' browse actions: the delete (Yes only, never for a deposited cheque, all or
// nothing with its audit row), the history with the payable a cheque paid, the "Arquivo" states and the
// situation filters.
#include "cheques_fixture.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/cheque_browse_rules.h"
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"
#include "forms_test_support.h"
#include "platform/ui/image_button.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

// Exercises the cheque browse window through its own delete button and menu actions, against the
// test database. The usual path is: insert cheques and movements by SQL, open the window with
// abre(), move cdsModulo to a cheque, fire the action, then compare the messages kept by hook and
// the rows left in the tables. The actions work on the current row, so locate() has to come before
// them. Rights and an empty audit table are prepared before each test.
class ChequeBrowseActions : public ChequesTest
{
protected:
    void SetUp() override
    {
        formsApp();
        ChequesTest::SetUp();
        shared::CodigoFuncionarioLogado = 3;
        // The "matching" clause makes this repeatable: a rights row already there for employee 3
        // and this module is overwritten instead of being inserted twice. The employee must be the
        // one abre() puts in the context.
        exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, "
                            "%1, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                 .arg(ModuloBrowsePorNome(QStringLiteral("CHEQUESPRE"))->numero));
        // The tests read this table without a condition, so rows from earlier work would spoil
        // both the text and the count they expect.
        exec(QStringLiteral("delete from TB_FUNC_AUDITORIA_SIS"));
        InstalaAcoesBrowseCheques();
    }

    // Gives a shown window with its filters cleared, so that the cheques a test has just inserted
    // can be located whatever their situation. The caller owns the window.
    std::unique_ptr<TFormBrowse> abre()
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 3;
        shared::ModuloAtual = QStringLiteral("CHEQUESPRE");
        auto janela = std::make_unique<TFormBrowse>(QStringLiteral("CHEQUESPRE"), c);
        janela->FormShow();
        janela->LimpaFiltros();
        return janela;
    }

    // The caller sets hook->answers first; clear() then drops the earlier messages, so
    // hook->texts() afterwards holds those of this deletion alone. A failed locate leaves only
    // this helper, and the calling test goes on.
    void exclui(TFormBrowse &janela, int id)
    {
        ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_CHEQUE"), id));
        hook->clear();
        janela.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"))->Click();
    }

    int existe(int id) { return numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE where ID_CHEQUE = %1").arg(id)); }
};

// A deposited cheque is not deleted; an open one is deleted with its movements on Yes only (closing the
// question deletes nothing), and its audit row says so.
TEST_F(ChequeBrowseActions, OnlyAChequeThatMayChangeIsDeletedAndOnlyOnYes)
{
    const int aberto = cheque("000861", "300");
    const int depositado = cheque("000862", "200");
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)").arg(depositado));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 1, %1, 'Cadastro', null)").arg(aberto));
    auto janela = abre();
    hook->answers = {platform::AnswerYes};
    exclui(*janela, depositado);
    // The question comes first and the refusal follows the Yes, so a deposited cheque still gives
    // two messages, in this order.
    EXPECT_EQ(hook->texts(), (QStringList{kConfirmaExclusaoCheque, kChequeNaoExcluivel}));
    EXPECT_EQ(existe(depositado), 1);

    // Cancel is the answer that stands for closing the question. In both cases the question is the
    // only message and the row stays.
    for (int resposta : {platform::AnswerNo, platform::AnswerCancel}) {
        hook->answers = {resposta};
        exclui(*janela, aberto);
        EXPECT_EQ(hook->texts(), QStringList{kConfirmaExclusaoCheque});
        EXPECT_EQ(existe(aberto), 1);
    }
    hook->answers = {platform::AnswerYes};
    exclui(*janela, aberto);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(existe(aberto), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1").arg(aberto)), 0);
    // The description ends with the cheque's id and the audit type follows it: for id 5 the text
    // would be "Cadastro de cheques pré 5 12". Reading without a condition relies on this deletion
    // having written the row found.
    EXPECT_EQ(le(QStringLiteral("select cast(DESCRICAO as varchar(200)) || ' ' || ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("Cadastro de cheques pré %1 12").arg(aberto));
}

// A failing statement of the delete keeps the cheque, its movements and writes no audit row.
TEST_F(ChequeBrowseActions, AFailedDeleteKeepsEverything)
{
    const int aberto = cheque("000871", "300");
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 1, %1, 'Cadastro', null)").arg(aberto));
    exec(QStringLiteral("create exception EX_TESTE_CHEQUE 'falha injetada'"));
    // The trigger fails the removal of the cheque row itself, so the movements can only survive if
    // their removal belongs to the same transaction. The exception has to exist before the trigger
    // that raises it, and is dropped after it.
    exec(QStringLiteral("create trigger TESTE_FALHA_CHEQUE for TB_CTAREC_CHEQUE before delete as begin exception "
                        "EX_TESTE_CHEQUE; end"));
    // Called directly, without window or question. The result is checked only after the trigger
    // and the exception are dropped, so no expectation stands between the call and the clean-up.
    const TExclusaoCheque r = ExcluiCheque(conexao(), aberto, 3, QStringLiteral("1"));
    exec(QStringLiteral("drop trigger TESTE_FALHA_CHEQUE"));
    exec(QStringLiteral("drop exception EX_TESTE_CHEQUE"));
    EXPECT_FALSE(r.excluido);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(existe(aberto), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE_MOVTO where ID_CHEQUE = %1").arg(aberto)), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
}

// The history lists the movements by date, the one that paid a supplier with the payable's document and the
// supplier's name; the "Arquivo" entries follow the cheque's state.
TEST_F(ChequeBrowseActions, HistoryAndMenuStatesFollowTheCheque)
{
    const int passado = cheque("000881", "300");
    const int aberto = cheque("000882", "100");
    exec(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (77, 'DISTRIBUIDORA SUL')"));
    exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, ID_FORNEC) values (700, 'NF 4455', 77)"));
    exec(QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO) values (701, 700, "
                        "'2026-12-10', 300)"));
    // This row links the cheque to settlement 701, which leads to payable 700 and from there to
    // supplier 77. The history line needs that whole chain.
    exec(QStringLiteral("insert into TB_CTAREC_CHEQUE_CP (ID_CHEQUE, ID_BAIXA) values (%1, 701)").arg(passado));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE ('2026-12-01', 1, %1, 'Cadastro', null)").arg(passado));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE ('2026-12-10', 3, %1, 'Repasse', null)").arg(passado));
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE ('2026-12-02', 1, %1, 'Cadastro', null)").arg(aberto));
    auto janela = abre();
    QAction *historico = janela->ItensMenu.value(QStringLiteral("MenuItemHistoricoDoCheque"));
    ASSERT_NE(historico, nullptr);
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CHEQUE"), passado));
    hook->clear();
    QStringList usos; // the history counts one use of its feature in the cheques' module
    // The previous recorder is returned and put back right after the trigger, because the lambda
    // refers to the local usos and must not outlive it.
    const auto anterior = shared::setRegistroUsoRecurso([&usos](int modulo, int recurso, int quantidade) {
        usos << QStringLiteral("%1/%2/%3").arg(modulo).arg(recurso).arg(quantidade);
    });
    historico->trigger();
    shared::setRegistroUsoRecurso(anterior);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("01/12/2026 | Cadastro\n10/12/2026 | Repasse | NF 4455 | "
                                                        "DISTRIBUIDORA SUL\n")});
    EXPECT_EQ(usos, QStringList{QStringLiteral("25/97/1")});

    // The states are worked out when the menu is about to show, so the signal is emitted before
    // each reading. The digits stand for deposit, return and cash settlement, in that order.
    const auto estados = [&] {
        Q_EMIT janela->MenuArquivo->aboutToShow();
        QString s;
        for (const char *n : {"MenuItemDeposito", "MenuItemDevolucao", "mniChequeLiquidaoemCaixa"})
            s += janela->ItensMenu.value(QLatin1String(n))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    // The handlers do nothing because only the enabled states are read here. They are registered
    // by name and not per window, so they are removed further down to keep them from later tests.
    RegistraManipuladorBrowse(QStringLiteral("MenuItemDepositoClick"), [](TFormBrowse &) {});
    for (const char *n : {"MenuItemDevolucaoClick", "mniChequeLiquidaoemCaixaClick"})
        RegistraManipuladorBrowse(QLatin1String(n), [](TFormBrowse &) {});
    EXPECT_EQ(estados(), QStringLiteral("000")); // passed on: nothing
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CHEQUE"), aberto));
    EXPECT_EQ(estados(), QStringLiteral("101")); // open: deposit and settlement
    exec(QStringLiteral("execute procedure SP_GERA_MOV_CHEQUE (current_date, 2, %1, 'Depósito', 10)").arg(aberto));
    // The movement was written by SQL behind the window's back; the list is reloaded and the
    // cheque located again so that the states come from fresh data.
    janela->menuContexto->AtualizaListaMantendoPosicao();
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CHEQUE"), aberto));
    EXPECT_EQ(estados(), QStringLiteral("010")); // deposited: return only
    for (const char *n : {"MenuItemDepositoClick", "MenuItemDevolucaoClick", "mniChequeLiquidaoemCaixaClick"})
        RemoveManipuladorBrowse(QLatin1String(n));

    // the situation filters: the deposited ones
    janela->ItensMenu.value(QStringLiteral("MenuItemChequesPreDepositados"))->trigger();
    janela->cdsModulo.fetchAll();
    // Both cheques count: the one just deposited and the one passed on to the supplier. That is
    // why the opposite filter below finds none.
    EXPECT_EQ(janela->cdsModulo.recordCount(), 2);
    janela->ItensMenu.value(QStringLiteral("MenuItemChequesPreNaoDepositados"))->trigger();
    janela->cdsModulo.fetchAll();
    EXPECT_EQ(janela->cdsModulo.recordCount(), 0);
}

} // namespace
} // namespace tavil::test
