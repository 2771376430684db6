/*
 * Drives the treasury registration windows through simulated clicks, keys and direct handler
 * calls, then checks the result in the widgets, in the messages caught by `hook` and in the rows
 * read back with `le`. Tests seed accounts with `conta` and other rows with `exec`, open a form on
 * the stack and, where a question's answer matters, queue it in `hook->answers` before the click
 * that asks it. Messages pile up in the hook, so a check reads `texts().last()` right after the
 * step that should have produced it. Steps within a test build on each other: a refused save is
 * followed by a correction in the same open window. The last test goes through the form registry
 * instead and creates each window by its class name.
 */
#include "treasury_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "backoffice/finance/bank/ui/bank_account_form.h"
#include "backoffice/finance/bank/ui/bearer_form.h"
#include "backoffice/finance/bank/ui/chart_forms.h"
#include "backoffice/finance/bank/ui/install_treasury_forms.h"
#include "forms_test_support.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class TreasuryFormsTest : public TreasuryTest
{
protected:
    // formsApp() comes before the base set-up because no widget can be built until the Qt
    // application exists.
    void SetUp() override
    {
        formsApp();
        TreasuryTest::SetUp();
    }

    // Selects, level by level, the nodes whose codes are given (each selection loads the children).
    static QTreeWidgetItem *seleciona(TFormCadPlanoContas &f, const QStringList &codigos)
    {
        // A null `no` stands for the root. The first code is therefore looked up among the
        // top-level items and each later one among the children of the node just found: "1" at the
        // top, "1.01" under it, and so on. An empty list returns null.
        QTreeWidgetItem *no = nullptr;
        for (const QString &codigo : codigos) {
            const int n = no ? no->childCount() : f.tv->topLevelItemCount();
            QTreeWidgetItem *achado = nullptr;
            for (int i = 0; i < n && !achado; ++i) {
                QTreeWidgetItem *c = no ? no->child(i) : f.tv->topLevelItem(i);
                // The node keeps its full code in this role, so callers pass "1.01.01" and not
                // just the last segment.
                if (c->data(0, Qt::UserRole + 1).toString() == codigo)
                    achado = c;
            }
            // The selection stays on the last ancestor found, so a caller that needs the node must
            // check the result before it clicks anything.
            if (!achado)
                return nullptr;
            // This has to happen before the next pass: childCount() of a node whose children are
            // not loaded yet would hide the code being looked for.
            f.tv->setCurrentItem(achado);
            no = achado;
        }
        return no;
    }

    // Path to the group that receives the bank accounts in these tests. Every ancestor is listed
    // because `seleciona` cannot skip a level.
    static const QStringList kBancos;
};

const QStringList TreasuryFormsTest::kBancos = {"1", "1.01", "1.01.01", "1.01.01.02"};

TEST_F(TreasuryFormsTest, ChartIncluirProposesTheNextCodeAndSaves)
{
    conta(201, QStringLiteral("1.01.01.02.01"), QStringLiteral("BANCO A"));
    conta(202, QStringLiteral("1.01.01.02.02"), QStringLiteral("BANCO B"));
    // The gap after .02 is deliberate: the proposal must be the highest code plus one, .06, and
    // neither the first free code (.03) nor the number of children plus one (.04).
    conta(203, QStringLiteral("1.01.01.02.05"), QStringLiteral("BANCO C"));
    TFormCadPlanoContas f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.lblReferencialVazio->isVisible());
    QTreeWidgetItem *grupo = seleciona(f, kBancos);
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->childCount(), 3);
    // With a group selected, a new account can be started, but the group itself can be neither
    // deleted nor retyped.
    EXPECT_TRUE(f.btnIncluir->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.edtDescricao->isReadOnly());
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(f.edtCodigoConta->text(), QStringLiteral("1.01.01.02.06"));
    EXPECT_TRUE(f.chkAtivo->isChecked());
    // The description is still empty. The refused save keeps the proposed code in the window, so
    // filling in the description is enough for the second attempt.
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Campo Descrição deve ser preenchido."));
    f.edtDescricao->setText(QStringLiteral("CAIXA ECONÔMICA"));
    saveScreenshot(&f, QStringLiteral("TFormCadPlanoContas"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    // The parent code and the active status were never typed: the parent comes from the selected
    // group and "A" from the ticked box.
    EXPECT_EQ(
        le(QStringLiteral("select DESCRICAO || '|' || COD_PAI || '|' || STATUS from TB_PLANO_CONTAS where "
                          "COD_CONTA = '1.01.01.02.06'")),
        QStringLiteral("CAIXA ECONÔMICA|1.01.01.02|A"));
    EXPECT_EQ(f.tv->currentItem(), grupo); // the group selected again, its children reloaded
    // 3 seeded accounts plus the new one. Reading through `grupo` also relies on the reload
    // replacing only the children and leaving the group's own item alive.
    EXPECT_EQ(grupo->childCount(), 4);

    // An empty group proposes ".01".
    seleciona(f, {"4", "4.01", "4.01.01", "4.01.01.01"});
    // The walk through branch 4 moves the selection away first, so the proposal has to follow the
    // newly selected group and not the previous insertion.
    QTreeWidgetItem *vazio = seleciona(f, {"1", "1.01", "1.01.01", "1.01.01.07"});
    ASSERT_TRUE(vazio);
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    EXPECT_EQ(f.edtCodigoConta->text(), QStringLiteral("1.01.01.07.01"));
}

TEST_F(TreasuryFormsTest, ChartDeleteNamesTheSettingAndCostCentresAreLinkedOnce)
{
    TFormCadPlanoContas f;
    ASSERT_TRUE(showActive(&f));
    // This is account 5, the one the settings use as cash account. Being a fifth-level account, it
    // has deletion enabled, so the refusal has to come from the deletion itself and not from a
    // disabled button.
    QTreeWidgetItem *caixa = seleciona(f, {"1", "1.01", "1.01.01", "1.01.01.01", "1.01.01.01.01"});
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    f.tv->setFocus();
    QTest::keyClick(f.tv, Qt::Key_Delete);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não foi possível excluir.\r A conta está sendo utilizada como "
                             "parâmetro de configuração: Conta Caixa"));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS where ID_CTAPLA = 5")),
              QStringLiteral("1"));

    f.cbbCentroCusto->setCurrentIndex(f.cbbCentroCusto->findText(QStringLiteral("Vendas")));
    QTest::mouseClick(f.btnAdicionaCentroCusto, Qt::LeftButton);
    EXPECT_EQ(f.lstCentrosCusto->count(), 1);
    // The combo is not touched between the two clicks, so the same centre is offered twice; the
    // list must not gain a second line.
    QTest::mouseClick(f.btnAdicionaCentroCusto, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Centro de custos já associado a este plano de contas."));
    // Index 0 is the entry that means no choice, which is what the next message complains about.
    f.cbbCentroCusto->setCurrentIndex(0);
    QTest::mouseClick(f.btnAdicionaCentroCusto, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Selecione um Centro de custos."));
    f.lstCentrosCusto->setCurrentRow(0);
    f.lstCentrosCusto->setFocus();
    // Only the plain Delete key removes a link; with Ctrl held the list must stay at 1.
    QTest::keyClick(f.lstCentrosCusto, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.lstCentrosCusto->count(), 1);
    QTest::keyClick(f.lstCentrosCusto, Qt::Key_Delete);
    EXPECT_EQ(f.lstCentrosCusto->count(), 0);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));

    // An account of a bank account is refused; a free one is deleted after the question.
    conta(260, QStringLiteral("1.01.01.02.01"), QStringLiteral("USADA"));
    conta(261, QStringLiteral("1.01.01.02.02"), QStringLiteral("LIVRE"));
    // This row is what makes account 260 "in use": the bank account points to it through
    // ID_CTAPLA, while 261 has nothing pointing to it.
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO) values (1, 260, 'X')"));
    // Both accounts were written after the window opened. They can be found because selecting the
    // group reads its children at that moment.
    seleciona(f, {"1", "1.01", "1.01.01", "1.01.01.02", "1.01.01.02.01"});
    QTest::mouseClick(f.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral(
                  "Existem lançamentos referentes a este cadastro na tabela: Cadastro de conta bancária."));
    seleciona(f, {"1", "1.01", "1.01.01", "1.01.01.02", "1.01.01.02.02"});
    QTest::mouseClick(f.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Registro excluído com sucesso."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS where ID_CTAPLA = 261")),
              QStringLiteral("0"));
    // After the deletion the selection is on the group, where only the refused account 260 is
    // left: 2 - 1 = 1.
    EXPECT_EQ(f.tv->currentItem()->childCount(), 1);
}

TEST_F(TreasuryFormsTest, InternalCodesThroughTheWindow)
{
    // One code is entered twice, first in lower case and then in upper case, to show that
    // uniqueness is judged on the stored upper-case form.
    TFormCadPlanoContasInterno f;
    f.show();
    QApplication::processEvents();
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    EXPECT_TRUE(f.PanelRegistro->isVisible());
    // Both fields are empty. The refusal leaves the panel open, and the entry goes on in it
    // without another click on the insert button.
    QTest::mouseClick(f.btnOKRegistro, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Os campos Descrição e Código devem ser preenchidos."));
    f.edtCodigo->setText(QStringLiteral("x1"));
    f.edtDescricao->setText(QStringLiteral("Receitas internas"));
    saveScreenshot(&f, QStringLiteral("TFormCadPlanoContasInterno"));
    QTest::mouseClick(f.btnOKRegistro, Qt::LeftButton);
    EXPECT_FALSE(f.PanelRegistro->isVisible());
    ASSERT_EQ(f.grdPlanos->rowCount(), 1);
    // "x1" was entered and "X1" is listed; the second entry below collides with this value.
    EXPECT_EQ(f.grdPlanos->item(0, 0)->text(), QStringLiteral("X1"));
    QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
    f.edtCodigo->setText(QStringLiteral("X1"));
    f.edtDescricao->setText(QStringLiteral("Outro"));
    QTest::mouseClick(f.btnOKRegistro, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Plano já cadastrado com esse Código."));
    // A refused duplicate keeps the panel open for correction, whereas the accepted entry above
    // closed it.
    EXPECT_TRUE(f.PanelRegistro->isVisible());
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_PLANO_CONTAS_INTERNO")), QStringLiteral("1"));
}

TEST_F(TreasuryFormsTest, NewBankAccountThroughTheWindow)
{
    conta(270, QStringLiteral("1.01.01.02.01"), QStringLiteral("ITAU"));
    conta(271, QStringLiteral("1.01.01.02.02"), QStringLiteral("BB"));
    // An existing account that occupies both the name 'BB CC' and chart account 271, so that each
    // duplicate check has something to hit. Chart account 270 stays free for the valid entry.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, ID_BANCO, AGENCIA, CONTA) values "
        "(1, 271, 'BB CC', 1, '1', '2')"));
    TFormCadBancos f;
    ASSERT_TRUE(showActive(&f));
    // Saving stays disabled until a valid chart account is chosen, near the end of the test.
    EXPECT_FALSE(f.btngravar->isEnabled());
    // The agent field appears only with the GERAR_REGISTRO_1601 setting, which a later test turns
    // on and removes again.
    EXPECT_FALSE(f.edtAgente->isVisible());
    EXPECT_EQ(f.edtSaldoTalao->text(), QStringLiteral("0,00"));
    f.edtDescricao->setFocus();
    QTest::keyClicks(f.edtDescricao, QStringLiteral("BB CC"));
    // The name is checked when the field loses focus, which is why the window has to be active. A
    // name already used is reported and the field emptied.
    f.edtBanco->setFocus();
    EXPECT_EQ(hook->texts().last(), kDescricaoJaUsada);
    EXPECT_TRUE(f.edtDescricao->text().isEmpty());
    f.edtDescricao->setText(QStringLiteral("ITAU CC"));
    // The number typed is the bank's code, not its key: Enter replaces it with the bank's name,
    // and the row saved below carries ID_BANCO 2.
    QTest::keyClicks(f.edtBanco, QStringLiteral("341"));
    QTest::keyClick(f.edtBanco, Qt::Key_Return);
    EXPECT_EQ(f.edtBanco->text(), QStringLiteral("Itaú Unibanco S.A."));
    EXPECT_TRUE(f.edtAgencia->hasFocus());
    f.edtAgencia->setText(QStringLiteral("0123"));
    f.edtConta->setText(QStringLiteral("4567-8"));
    f.cbbContaPlano->setCurrentIndex(f.cbbContaPlano->findData(271));
    // setCurrentIndex does not emit `activated`, the signal of a user's choice, so the handler is
    // called directly.
    f.cbbContaPlanoChange();
    EXPECT_EQ(hook->texts().last(), kContaPlanoJaUsada);
    // The refused account is dropped by going back to the first entry, which keeps the save button
    // disabled.
    EXPECT_EQ(f.cbbContaPlano->currentIndex(), 0);
    EXPECT_FALSE(f.btngravar->isEnabled());
    f.cbbContaPlano->setCurrentIndex(f.cbbContaPlano->findData(270));
    f.cbbContaPlanoChange();
    EXPECT_TRUE(f.btngravar->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormCadBancos"));
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(f.result(), platform::ui::mrOk);
    // The three balances and the status were not entered by the test: a new account starts at zero
    // and active.
    EXPECT_EQ(
        le(QStringLiteral("select ID_BANCO || '|' || SD_TALAO || '|' || SD_BANCO || '|' || SD_REAL || '|' || "
                          "STATUS from TB_BANCO_CTA where DESCRICAO = 'ITAU CC'")),
        QStringLiteral("2|0.0000|0.0000|0.0000|A"));
}

TEST_F(TreasuryFormsTest, BankSearchByNameWithTwoWordsAndAnUnknownName)
{
    TFormCadBancos f;
    ASSERT_TRUE(showActive(&f));
    f.DefineModoPesquisa(TModoPesquisa::Contendo);
    f.edtBanco->setFocus();
    // The words are in the opposite order to the name "Banco do Brasil S.A." and in lower case, so
    // each word has to be sought on its own and without regard to case.
    QTest::keyClicks(f.edtBanco, QStringLiteral("s.a. brasil"));
    QTest::keyClick(f.edtBanco, Qt::Key_Return);
    EXPECT_TRUE(f.grdBancos->isVisible());
    // Even a single match is listed and waits to be chosen; it is not taken at once.
    EXPECT_EQ(f.grdBancos->rowCount(), 1);
    saveScreenshot(&f, QStringLiteral("TFormCadBancos_pesquisa"));
    f.grdBancosEscolhe(0);
    EXPECT_EQ(f.edtBanco->text(), QStringLiteral("Banco do Brasil S.A."));
    f.edtBanco->setFocus();
    f.edtBanco->clear();
    QTest::keyClicks(f.edtBanco, QStringLiteral("inexistente"));
    // Leaving the field with unresolved text searches as Enter does. With no match the text is
    // cleared, so no unknown bank name remains in the entry.
    f.edtAgencia->setFocus();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Banco não encontrado"));
    EXPECT_TRUE(f.edtBanco->text().isEmpty());
}

TEST_F(TreasuryFormsTest, InactivatingWithPlansUnlinksOnlyWithTheSave)
{
    conta(280, QStringLiteral("1.01.01.02.01"), QStringLiteral("ITAU"));
    conta(281, QStringLiteral("1.01.01.02.02"), QStringLiteral("BB"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, STATUS, "
        "DT_ULTCONC) values (1, 280, 'ITAU CC', 2, '1', '2', 'A', '2026-01-01')"));
    // Account 2 is here only for its name, 'BB CC', which the failing save below tries to take.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, ID_BANCO, AGENCIA, CONTA, STATUS, "
        "DT_ULTCONC) values (2, 281, 'BB CC', 1, '1', '2', 'A', '2026-01-01')"));
    // The payment plan linked to account 1: its ID_CONTA shows whether the unlinking took place.
    exec(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_CONTA) values (1, '3X', 1)"));
    TFormCadBancos f;
    // With this tag the window opens on the account given in `idConta` instead of on a new one.
    // Both are set before it is shown, as its fields are already filled when first read.
    f.setProperty("Tag", 1);
    f.idConta = 1;
    int supervisor = 0;
    // Grants the supervisor's permission without a window and counts how often it is asked for.
    f.solicitaSupervisor = [&supervisor] {
        ++supervisor;
        return true;
    };
    ASSERT_TRUE(showActive(&f));
    EXPECT_EQ(f.edtBanco->text(), QStringLiteral("Itaú Unibanco S.A."));
    EXPECT_TRUE(f.edtUltimaConciliacao->isReadOnly());
    f.chkAtivo->setChecked(false);
    // No to the first question saves nothing.
    hook->answers = {platform::AnswerNo};
    // The box is already unticked in the window, but the row must still say "A": nothing is
    // written before the questions are answered.
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_BANCO_CTA where ID_CONTA = 1")), QStringLiteral("A"));
    // Yes, unlink: a save that fails (the name of the other account, typed past its check) keeps the plans
    // linked and the window open with the entry.
    f.edtDescricao->setText(QStringLiteral("BB CC"));
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    // One request after two attempts: answering No ended the first one before the supervisor was
    // called.
    EXPECT_EQ(supervisor, 1);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_TRUE(f.isVisible());
    // The unlinking had been confirmed, yet the plan still names account 1: it must take effect
    // together with the account's save or not at all.
    EXPECT_EQ(le(QStringLiteral("select ID_CONTA from TB_PARCELAMENTO where ID_PARCELA = 1")),
              QStringLiteral("1"));
    f.edtDescricao->setText(QStringLiteral("ITAU ANTIGA"));
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    QTest::mouseClick(f.btngravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    // This saved change ends with mrCancel, whereas the new account in the earlier test ends with
    // mrOk.
    EXPECT_EQ(f.result(), platform::ui::mrCancel);
    EXPECT_EQ(le(QStringLiteral("select coalesce(ID_CONTA, 0) from TB_PARCELAMENTO where ID_PARCELA = 1")),
              QStringLiteral("0"));
    // The two columns are joined without a separator: "I" for inactive, followed by "ITAU ANTIGA".
    EXPECT_EQ(le(QStringLiteral("select STATUS || DESCRICAO from TB_BANCO_CTA where ID_CONTA = 1")),
              QStringLiteral("IITAU ANTIGA"));
}

TEST_F(TreasuryFormsTest, BearersThroughTheWindow)
{
    TformCadPortador f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.cdsCadastro.recordCount(), 7);
    // These two payment forms must not be offered for a bearer, wherever they would fall in the
    // list.
    for (int i = 0; i < f.dblFormaPagamento->count(); ++i) {
        EXPECT_NE(f.dblFormaPagamento->itemText(i), QStringLiteral("Crédito Loja"));
        EXPECT_NE(f.dblFormaPagamento->itemText(i), QStringLiteral("Cashback"));
    }
    f.BitBtnIncluirClick();
    // "Visa" is already one of the seven bearers. The refusal leaves the record in edition, so the
    // next lines only correct it and confirm again.
    f.KvDBEditDescricao->setText(QStringLiteral("Visa"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Portador já cadastrado"));
    f.KvDBEditDescricao->setText(QStringLiteral("Cobrança"));
    f.dblFormaPagamento->setCurrentIndex(f.dblFormaPagamento->findText(QStringLiteral("Boleto")));
    saveScreenshot(&f, QStringLiteral("TformCadPortador"));
    f.BitBtnOKFichaClick();
    EXPECT_EQ(f.cdsCadastro.recordCount(), 8);
    EXPECT_EQ(le(QStringLiteral("select ID_FMAPGTO from TB_CONTA_PORTADOR where DESCRICAO = 'Cobrança'")),
              QStringLiteral("3"));
    // The key is generated by the save, so it is read back before a bill can be tied to the new
    // bearer.
    const QString id =
        le(QStringLiteral("select ID_PORTADOR from TB_CONTA_PORTADOR where DESCRICAO = 'Cobrança'"));
    exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_PORTADOR) values (1, %1)").arg(id));
    // The deletion acts on the dataset's current record, so the cursor must be on the bearer that
    // the bill uses.
    ASSERT_TRUE(f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Cobrança")));
    f.BitBtnExcluirClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Contas a Pagar."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_CONTA_PORTADOR")), QStringLiteral("8"));
}

TEST_F(TreasuryFormsTest, BankGridKeysAgentSearchAndTheSavedSearchMode)
{
    // the employee's saved mode of the module in use comes before the setting
    exec(QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 77"));
    // The saved mode is looked up by module and employee. The value '2' is the one that opens the
    // window in the `Contendo` mode, as checked below.
    exec(QStringLiteral(
             "insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_MODULO, ID_FUNCIONARIO, TIPO_PESQUISA) values "
             "(%1, 77, '2')")
             .arg(shared::NumeroModulo(QStringLiteral("BANCOS"))));
    // Turns on the setting that makes the financial agent field visible.
    exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, DESCRICAO, "
                        "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), 'GERAR_REGISTRO_1601', 'S', "
                        "'1601', 0) matching (INFORMACAO, ID_FUNCIONARIO)"));
    exec(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE = 9101"));
    exec(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (9101, 9102)"));
    exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (9101, 'AGENTE UM', 'A')"));
    exec(QStringLiteral(
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (9102, 'AGENTE DOIS', 'A')"));
    // Both values are global to the process. They are kept here for restoring, and must be changed
    // before the form is built because it picks its search mode from them.
    const QString moduloAntes = shared::ModuloAtual;
    const qint16 funcionarioAntes = shared::CodigoFuncionarioLogado;
    shared::ModuloAtual = QStringLiteral("BANCOS");
    shared::CodigoFuncionarioLogado = 77;
    // Records what would be opened on the desktop, so that the F1 check can read the help page's
    // name.
    const auto abertos = recordDesktopOpens();
    {
        // The inner block destroys the form before the globals go back and its rows are deleted.
        TFormCadBancos f;
        ASSERT_TRUE(showActive(&f));
        EXPECT_EQ(f.ModoPesquisa(), TModoPesquisa::Contendo);
        // Enter in the bank grid: "Campo inteiro", the bank taken and searched again
        f.edtBanco->setFocus();
        QTest::keyClicks(f.edtBanco, QStringLiteral("banco"));
        QTest::keyClick(f.edtBanco, Qt::Key_Return);
        ASSERT_TRUE(f.grdBancos->isVisible());
        QTest::keyClick(f.edtBanco, Qt::Key_Down);
        ASSERT_TRUE(f.grdBancos->hasFocus());
        QTest::keyClick(f.grdBancos, Qt::Key_Delete); // ignored
        EXPECT_TRUE(f.grdBancos->isVisible());
        QTest::keyClick(f.grdBancos, Qt::Key_Escape);
        EXPECT_TRUE(f.edtBanco->hasFocus());
        // Enter searches again with nothing retyped: Escape closed the list but kept the typed
        // text.
        QTest::keyClick(f.edtBanco, Qt::Key_Return);
        QTest::keyClick(f.edtBanco, Qt::Key_Down);
        f.grdBancos->selectRow(1);
        // Read before Enter, because choosing a bank hides the grid. The second row is used so
        // that a choice that ignored the selection would show.
        const QString segundo = f.grdBancos->item(1, 0)->text();
        QTest::keyClick(f.grdBancos, Qt::Key_Return);
        // Taking a bank from the list switches the mode from `Contendo` to whole field, so the
        // full name now in the edit finds that one bank.
        EXPECT_EQ(f.ModoPesquisa(), TModoPesquisa::CampoInteiro);
        EXPECT_EQ(f.edtBanco->text(), segundo);
        EXPECT_FALSE(f.grdBancos->isVisible());

        // the financial agent: quotes are refused, a part of the name lists, Enter takes one
        ASSERT_TRUE(f.edtAgente->isVisible());
        f.edtAgente->setFocus();
        QTest::keyClicks(f.edtAgente, QStringLiteral("agen'te"));
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é permitido digitar aspas"));
        // Only the quote is dropped; the letters typed before and after it stay, so "agen'te"
        // becomes "agente".
        EXPECT_EQ(f.edtAgente->text(), QStringLiteral("agente"));
        QTest::keyClick(f.edtAgente, Qt::Key_Return);
        ASSERT_TRUE(f.grdAgentes->isVisible());
        EXPECT_EQ(f.grdAgentes->rowCount(), 2);
        // The agents' list takes the focus by itself, unlike the banks' list, which needed the
        // Down key.
        ASSERT_TRUE(f.grdAgentes->hasFocus());
        QTest::keyClick(f.grdAgentes, Qt::Key_Return);
        // The first row is agent 9102: the list goes by name, with "DOIS" before "UM", and not by
        // key.
        EXPECT_EQ(f.edtAgente->text(), QStringLiteral("AGENTE DOIS"));
        EXPECT_EQ(f.ContaDosControles().idAgenteFinanceiro, 9102);
        // by the id it is taken at once
        f.edtAgente->clear();
        f.edtAgente->setFocus();
        // Digits are read as the client's key, so one agent is found directly and no list opens.
        QTest::keyClicks(f.edtAgente, QStringLiteral("9101"));
        QTest::keyClick(f.edtAgente, Qt::Key_Return);
        EXPECT_EQ(f.edtAgente->text(), QStringLiteral("AGENTE UM"));
        EXPECT_FALSE(f.grdAgentes->isVisible());
        f.edtDescricao->setFocus();
        QTest::keyClick(f.edtDescricao, Qt::Key_F1);
        EXPECT_TRUE(abertos->targets.join(QLatin1Char(' ')).contains(QStringLiteral("bancos.htm")))
            << abertos->targets.join(QLatin1Char(' ')).toStdString();
    }
    shared::ModuloAtual = moduloAntes;
    shared::CodigoFuncionarioLogado = funcionarioAntes;
    exec(QStringLiteral("delete from TB_FUNC_MOD_PARAMETRO_SIS where ID_FUNCIONARIO = 77"));
    // Without this the agent field would also appear in the test that expects it hidden.
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'GERAR_REGISTRO_1601'"));
    exec(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (9101, 9102)"));
}

TEST_F(TreasuryFormsTest, TheFormsAreInstalledUnderTheirClassNames)
{
    // The names must be registered before the loop, which looks each one up and then builds it
    // through the registry as the program would.
    InstalaFormulariosTesouraria();
    for (const char *classe :
         {"TFormCadPlanoContas", "TFormCadPlanoContasInterno", "TFormCadBancos", "TformCadPortador",
          "TFormCadMovimento", "TFormCadMovBancario", "TFormConciliacao"}) {
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(classe))) << classe;
        // Created without a parent, so the pointer owns the window and destroys it at the end of
        // each turn.
        std::unique_ptr<QWidget> w(shared::CriaFormulario(QString::fromLatin1(classe), nullptr));
        ASSERT_TRUE(w);
        // The object name has to match the registered name exactly, including the lower-case "f"
        // of "TformCadPortador".
        EXPECT_EQ(w->objectName(), QString::fromLatin1(classe));
    }
}

} // namespace
} // namespace tavil::test
