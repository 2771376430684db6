// Through the receivables and bank-account browse windows: "Reenviar boleto" and "Não enviar boleto" of the
// marked receivables (one transaction, the lists of what was left with their reasons) and the wallet
// sub-menus built from the bank wallets when the "Arquivo" menu opens.
#include "../contas_fixture.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/ui/boletos_marcados_acoes.h"
#include "backoffice/finance/receivables/ui/exclusao_conta_receber_acoes.h"
#include "platform/ui/image_button.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// The tests store receivables, payables and bank wallets, open the browse window of a module and
// trigger its own actions, then compare the dialog texts and the rows left behind. Marks belong to
// an employee and a module, so the rows, the window and the shared logged-in employee all use this
// one number. Action handlers and form factories sit in registries that outlive a test; they are
// filled by the set-up or the test and emptied in TearDown. An answer has to be queued before its
// action is triggered, and a sub-menu must be rebuilt before its items are read.
constexpr int kFuncionario = 3;

// Prepares the tables, the employee's rights and the marked-boleto actions for each test, and
// offers helpers that go from stored row to triggered action. The cancelling of accounts is
// installed only by the two tests that need it, though TearDown clears its handlers after each
// test.
class BoletosMarcados : public ContasTest
{
protected:
    void SetUp() override
    {
        // The application comes before anything that could create a widget.
        formsApp();
        TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO"});
        ContasTest::SetUp();
        // Rows that refer to others are listed first: TB_BANCO_CARTEIRA points to
        // TB_BANCO_CTA_CART, which points to both a wallet and an account. Emptied in this order,
        // no row is left pointing to a deleted one.
        TestDatabase::instance().emptyTables({"TB_TEMP_MARCADO", "TB_BANCO_CARTEIRA", "TB_BANCO_CTA_CART",
                                              "TB_BANCO_CART_SIS", "TB_BANCO_CTA_MOVTO", "TB_BANCO_CTA"});
        // This is global state that the window shares; it must agree with the employee written in
        // the marks and in the rights below.
        shared::CodigoFuncionarioLogado = kFuncionario;
        for (const char *m : {"CTASRECEBER", "BANCOS", "CTASPAGAR"})
            exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                                "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                     .arg(kFuncionario)
                     .arg(modulo(m)));
        InstalaAcoesBoletosMarcados();
    }

    void TearDown() override
    {
        // Registering an empty handler under a name takes the place of the installed one, so the
        // next test starts without it. The names of the two "Excluir" handlers are cleared even
        // where they were never installed.
        for (const char *n : {"Reenviarboleto1Click", "Noenviarboleto1Click", "MenuItemExcluirCtasReceberClick",
                              "MenuItemExcluirCtasPagarClick"})
            RegistraManipuladorBrowse(QLatin1String(n), {});
        // The wallet test checks that items are disabled while their form is not registered, which
        // holds only if no factory stays behind.
        for (const char *n : {"TFormBoletoDeCobranca", "TFormConfBoletoDeCobranca"})
            shared::RegistraFormulario(QLatin1String(n), {});
        ContasTest::TearDown();
    }

    // The name must be that of a known browse module, as the result is used without a check.
    static int modulo(const char *nome) { return ModuloBrowsePorNome(QLatin1String(nome))->numero; }

    // A receivable of customer 123, marked or not, with a boleto in that state ("" none).
    static void conta(int id, const char *boleto, bool marcada = true)
    {
        // The id is repeated in the document, so account 3 is "DOC-3" in the messages the tests
        // compare.
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DOCUMENTO, TIP_CTAREC, VLR_CTAREC, "
                            "DT_EMISSAO, DT_VENCTO) values (%1, 123, 'DOC-%1', 'N', 10, current_date, current_date + 30)")
                 .arg(id));
        if (*boleto)
            exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, INV_TRANSMIT) values (%1, "
                                "'NN%1', '%2')")
                     .arg(id)
                     .arg(QLatin1String(boleto)));
        // The mark carries employee, module and record together; a mark under another module's
        // number would not count for the receivables window.
        if (marcada)
            exec(QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, %2, %3)")
                     .arg(id)
                     .arg(kFuncionario)
                     .arg(modulo("CTASRECEBER")));
    }

    // The inner select sorts by account before list() joins the rows, giving a fixed text such as
    // "1:R 2:N 4:S". An account with no boleto row is simply absent from it.
    static QString boletos()
    {
        return le(QStringLiteral("select list(ID_CTAREC || ':' || INV_TRANSMIT, ' ') from (select ID_CTAREC, "
                                 "INV_TRANSMIT from TB_CTAREC_BOLETO order by ID_CTAREC)"));
    }

    // The context is taken by value: the caller's callbacks are kept, while the connection and the
    // employee are set here for every window.
    std::unique_ptr<TFormBrowse> abre(const char *nome, ContextoBrowse c = {})
    {
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionario;
        // The current module is set before the window is built, so that both name the same one.
        shared::ModuloAtual = QLatin1String(nome);
        auto janela = std::make_unique<TFormBrowse>(QLatin1String(nome), c);
        janela->FormShow();
        // Filters are cleared after the opening so that none hides the rows the test has just
        // stored.
        janela->LimpaFiltros();
        return janela;
    }

    void aciona(TFormBrowse &janela, const char *item, bool sim = true)
    {
        // Old texts and answers are dropped first, so that hook->texts() afterwards holds just
        // what this action said.
        hook->clear();
        hook->answers = {sim ? platform::AnswerYes : platform::AnswerNo};
        QAction *a = janela.findChild<QAction *>(QLatin1String(item));
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and its own checks then fail as well.
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
    }

    // The items of a sub-menu after its "Arquivo" menu opened: "Tag text" each, "0 -" for a separator.
    static QStringList itens(TFormBrowse &janela, const char *submenu)
    {
        // The wallet items are built when "Arquivo" is about to open, so the signal is sent
        // directly and no menu has to pop up. Each call builds them afresh from the tables.
        Q_EMIT janela.MenuArquivo->aboutToShow();
        QStringList r;
        for (QAction *a : janela.findChild<QMenu *>(QLatin1String(submenu))->actions())
            r << QStringLiteral("%1 %2").arg(a->property("Tag").toLongLong()).arg(a->isSeparator() ? QStringLiteral("-") : a->text());
        return r;
    }
};

// Re-sending three marked receivables turns "S" into "R" and lists the "N" one and the one without a boleto
// with their reasons; an unmarked receivable is not touched.
TEST_F(BoletosMarcados, ReSendingTurnsSentBoletosIntoReSendAndListsTheRest)
{
    conta(1, "S");
    conta(2, "N");
    conta(3, "");
    conta(4, "S", false);
    auto janela = abre("CTASRECEBER");
    aciona(*janela, "Reenviarboleto1");
    // The whole list is compared, so both the question and the order of the reasons count:
    // accounts without a boleto come before those not yet sent.
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Tem certeza que deseja reenviar o boleto das contas marcadas?"),
                           QStringLiteral("Dados gravados com sucesso.\r\r\nAlguns boletos não foram reenviados.\r\r\n"
                                          "Documentos: DOC-3\r\nMotivo: Não possuem boletos gerados.\r\r\n"
                                          "Documentos: DOC-2\r\nMotivo: Boletos ainda não enviados em remessa.")}));
    // Account 1 went from "S" to "R", account 3 has no row to show, and account 4 kept its "S"
    // because it was not marked.
    EXPECT_EQ(boletos(), QStringLiteral("1:R 2:N 4:S"));
}

// Cancelling deletes the boleto rows of "N" and "R" boletos and refuses a transmitted one; a No changes
// nothing, and nothing marked says so.
TEST_F(BoletosMarcados, CancellingDeletesUnsentBoletosAndRefusesTransmittedOnes)
{
    conta(1, "S");
    conta(2, "N");
    conta(3, "R");
    auto janela = abre("CTASRECEBER");
    // The same three accounts are refused first and confirmed next, so the unchanged rows in
    // between are the work of the No alone.
    aciona(*janela, "Noenviarboleto1", false);
    EXPECT_EQ(boletos(), QStringLiteral("1:S 2:N 3:R"));
    aciona(*janela, "Noenviarboleto1");
    // Only the last text is compared, as the question comes before it.
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Dados gravados com sucesso.\r\r\nAlguns boletos não foram cancelados.\r\r\n"
                             "Documentos: DOC-1\r\nMotivo: Boletos já transmitidos."));
    EXPECT_EQ(boletos(), QStringLiteral("1:S"));
    exec(QStringLiteral("delete from TB_TEMP_MARCADO"));
    // The marks were deleted behind the open window's back, so it is made to read its rows again
    // before the action runs.
    janela->Filtra();
    aciona(*janela, "Noenviarboleto1");
    // This is the only text: with nothing marked, the action ends before asking its question.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhuma conta Marcada!")});
}

// One failing statement rolls the whole batch back.
TEST_F(BoletosMarcados, OneFailingStatementRollsTheBatchBack)
{
    conta(1, "S");
    conta(2, "S");
    auto janela = abre("CTASRECEBER");
    exec(QStringLiteral("create exception EX_TESTE_BOLETO 'falha injetada'"));
    // The trigger fails only for account 2, so an update of account 1 can succeed within the same
    // batch and has to be undone. Were each account committed by itself, the result could read
    // "1:R 2:S".
    exec(QStringLiteral("create trigger TG_TESTE_BOLETO for TB_CTAREC_BOLETO before update as begin if "
                        "(new.ID_CTAREC = 2) then exception EX_TESTE_BOLETO; end"));
    aciona(*janela, "Reenviarboleto1");
    // The trigger goes before the exception it uses, since Firebird will not drop an exception
    // that something still depends on. Both must go, because the schema is shared with the tests
    // that follow.
    exec(QStringLiteral("drop trigger TG_TESTE_BOLETO"));
    exec(QStringLiteral("drop exception EX_TESTE_BOLETO"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível reenviar o(s) boleto(s)."));
    EXPECT_EQ(boletos(), QStringLiteral("1:S 2:S"));
}

// A bank with wallets 1, 2 and 3 of which 2 is set up for the account lists it (inactive all the same), a
// separator and the wallets to create with Tags -91 and -93; the receivables list only active wallets. The
// items wait for the form they open and hand their Tag to the main window.
TEST_F(BoletosMarcados, WalletMenusListTheAccountsWalletsAndTheOnesToCreate)
{
    exec(QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (7, '001', 'Banco do "
                        "Brasil') matching (ID_BANCO)"));
    for (int c : {1, 2, 3})
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA) values (%1, 7, '1%1')").arg(c));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO, AGENCIA, CONTA) "
                        "values (1, 40, 'A', 'BB Centro', 7, '1234', '99-1')"));
    // Wallet 2 is joined to account 1 under the id 20, which becomes the Tag of its menu item.
    exec(QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (20, 2, 1)"));
    // ATIVO 0 makes the difference between the two windows: the accounts window lists this wallet,
    // the receivables window leaves it out.
    exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, FORM_PAPEL, ATIVO) values (20, 'A', 0)"));

    QStringList escolhas;
    ContextoBrowse c;
    // The callbacks stand in for the main window and only note what they are given, so no form has
    // to open.
    c.escolheConfBoleto = [&escolhas](const QString &legenda, int carteira, int conta) {
        escolhas << QStringLiteral("%1 %2 %3").arg(legenda).arg(carteira).arg(conta);
    };
    c.escolheOBoleto = [&escolhas](const QString &legenda, int carteira, platform::dataset::ClientDataSet *) {
        escolhas << QStringLiteral("%1 %2").arg(legenda).arg(carteira);
    };
    auto bancos = abre("BANCOS", c);
    // The menu is built for the account under the cursor, so the cursor is put on account 1 first.
    ASSERT_TRUE(bancos->cdsModulo.locate(QStringLiteral("ID_CONTA"), 1));
    EXPECT_EQ(itens(*bancos, "MenuItemConfBoletoCob"),
              (QStringList{QStringLiteral("20 BB Centro Carteira: 12"), QStringLiteral("0 -"),
                           QStringLiteral("-91  Criar a Carteira: 11"), QStringLiteral("-93  Criar a Carteira: 13")}));
    QList<QAction *> acoes = bancos->findChild<QMenu *>(QStringLiteral("MenuItemConfBoletoCob"))->actions();
    EXPECT_FALSE(acoes.last()->isEnabled());
    EXPECT_EQ(acoes.last()->toolTip(), shared::kTextoNaoDisponivel);
    // A factory that returns nothing is enough: the item asks only whether the form is registered,
    // and choosing it goes to the callback.
    shared::RegistraFormulario(QStringLiteral("TFormConfBoletoDeCobranca"), [](QWidget *) { return nullptr; });
    itens(*bancos, "MenuItemConfBoletoCob");
    // The actions are fetched again because the menu was rebuilt, and pointers taken before that
    // no longer belong to it.
    acoes = bancos->findChild<QMenu *>(QStringLiteral("MenuItemConfBoletoCob"))->actions();
    ASSERT_TRUE(acoes.last()->isEnabled());
    acoes.last()->trigger();
    // The noted text is caption, Tag and account: wallet 13 is passed on as -93, for account 1.
    EXPECT_EQ(escolhas, QStringList{QStringLiteral(" Criar a Carteira: 13 -93 1")});

    auto receber = abre("CTASRECEBER", c);
    // The context is the same but the wallet is still inactive, so the sub-menu has no items at
    // all.
    EXPECT_TRUE(itens(*receber, "BoletoDeCobranca").isEmpty());
    exec(QStringLiteral("update TB_BANCO_CARTEIRA set ATIVO = 1"));
    // The open window needs no reload: the next build of the menu already sees the wallet as
    // active.
    EXPECT_EQ(itens(*receber, "BoletoDeCobranca"), QStringList{QStringLiteral("20 BB Centro Carteira: 12")});
    shared::RegistraFormulario(QStringLiteral("TFormBoletoDeCobranca"), [](QWidget *) { return nullptr; });
    // The menu is built again after the form is registered, since an item's enabled state is
    // settled when it is built.
    itens(*receber, "BoletoDeCobranca");
    receber->findChild<QMenu *>(QStringLiteral("BoletoDeCobranca"))->actions().first()->trigger();
    EXPECT_EQ(escolhas.last(), QStringLiteral("BB Centro Carteira: 12 20"));
}

// "Excluir": a receivable of a fiscal document is refused; the question deletes only on Yes (a closed question
// keeps it); a Yes cancels it through SP_EXCLUI_CR.
TEST_F(BoletosMarcados, AReceivableIsCancelledOnlyOnYesAndNeverForAFiscalDocument)
{
    // Both accounts are stored unmarked, because "Excluir" acts on the current row and not on the
    // marks.
    conta(1, "", false);
    conta(2, "", false);
    // A filled reference is what ties account 1 to a fiscal document.
    exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = 'N000000771001' where ID_CTAREC = 1"));
    InstalaExclusaoContaReceber();
    auto janela = abre("CTASRECEBER");
    auto *excluir = janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"));
    ASSERT_NE(excluir, nullptr);
    const auto exclui = [&](int id, int resposta) {
        // The row has to be current before the click; the answer is queued last, after the hook is
        // cleared, or clear() could take it away.
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAREC"), id));
        hook->clear();
        hook->answers = {resposta};
        ASSERT_TRUE(excluir->isEnabled());
        excluir->Click();
    };
    const QString cancelada = QStringLiteral("select count(*) from TB_CTAREC_BAIXA where TIP_RECBTO = 'C' and ID_CTAREC = %1");
    // A Yes is waiting although no question is expected: if one were asked, it would appear in the
    // texts and break the comparison.
    exclui(1, platform::AnswerYes);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Esta conta possui vínculo com documento fiscal e não pode ser excluída.")});
    EXPECT_EQ(numero(cancelada.arg(1)), 0);
    // Closing the question counts as Cancel and must behave like No; the account is still there
    // for the Yes that follows.
    for (int resposta : {platform::AnswerNo, platform::AnswerCancel}) {
        exclui(2, resposta);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma o cancelamento da conta DOC-2?")});
        EXPECT_EQ(numero(cancelada.arg(2)), 0);
    }
    exclui(2, platform::AnswerYes);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    // The cancellation is a write-off row of type "C", and exactly one exists after three
    // attempts.
    EXPECT_EQ(numero(cancelada.arg(2)), 1);
}

// "Excluir" of the payables: fixed, fiscal and paid payables refused; a kind "A" is marked "E" and a kind "D"
// cancelled, each only on Yes, with its audit row.
TEST_F(BoletosMarcados, APayableIsCancelledByItsKindOnlyOnYes)
{
    // One payable for each way out: 1 is fixed, 2 fiscal, 3 paid, and 4 and 5 are of the two kinds
    // that can be cancelled.
    const struct
    {
        int id;
        const char *tipo;
        bool paga;
    } contas[] = {{1, "F", false}, {2, "N", false}, {3, "A", true}, {4, "A", false}, {5, "D", false}};
    for (const auto &c : contas) {
        exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DOCUMENTO, TIP_CTAPAG, VLR_CTAPAG, "
                            "DT_EMISSAO, DT_VENCTO) values (%1, 7, 'CP-%1', '%2', 10, current_date, current_date + 5)")
                 .arg(c.id)
                 .arg(QLatin1String(c.tipo)));
        // Account 3 has the same kind "A" as account 4, so its write-off row is the only thing
        // that can bring the refusal.
        if (c.paga)
            exec(QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
                                "(%1, current_date, 10, %1, 'T')")
                     .arg(c.id));
    }
    InstalaExclusaoContaReceber();
    auto janela = abre("CTASPAGAR");
    auto *excluir = janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"));
    ASSERT_NE(excluir, nullptr);
    const auto exclui = [&](int id, int resposta) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAPAG"), id)) << id;
        hook->clear();
        hook->answers = {resposta};
        ASSERT_TRUE(excluir->isEnabled());
        excluir->Click();
    };
    exclui(1, platform::AnswerYes);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta conta é fixa e não pode ser excluída.\rSe necessário "
                                                        "altere a configuração de contas fixas através do menu editar.")});
    exclui(2, platform::AnswerYes);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Esta conta possui vínculo com documento fiscal e não pode ser excluída.")});
    exclui(3, platform::AnswerYes);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta conta já foi paga e não pode ser excluída.")});
    exclui(4, platform::AnswerCancel);
    // The closed question leaves the kind at "A", so the "E" read after the Yes comes from that
    // second click.
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = 4")), QStringLiteral("A"));
    exclui(4, platform::AnswerYes);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = 4")), QStringLiteral("E"));
    exclui(5, platform::AnswerYes);
    // Kind "D" is cancelled by a write-off row of type "C", whereas kind "A" is changed in the
    // payable's own row.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 5 and TIP_PAGTO = 'C'")), 1);
    // Two rows are expected, for accounts 4 and 5: the three refusals and the closed question
    // leave no audit.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with "
                                    "'Cadastro de Contas a Pagar'")),
              2);
}

} // namespace
} // namespace tavil::test
