// Pages "Formas de Pagamento" and "Caixas" of the settings window and the "Pagamentos" dialog, through the
// window on the script's payment forms.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "pos/settings/ui/payment_form_dialog.h"
#include "pos/settings/ui/settings_payment_forms_page.h"
#include "pos/settings/ui/settings_registers_page.h"
#include "pos/shift/ui/register_form.h"
#include "settings_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

// Gives the texts of column 0 from top to bottom, so comparing the result with a list checks the
// order of the rows as well as their content. Each row needs an item in column 0, as item() is
// null for a cell that was never filled. A grid without rows gives an empty list.
QStringList coluna0(QTableWidget *g)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text();
    return r;
}

// The ids in checkout order as the database holds them.
QList<int> ordemGravada()
{
    QList<int> r;
    // The id is the second sort key so that rows sharing a SEQUENCIA still come back in one fixed
    // order; without it two reads of the same data could differ and the before and after
    // comparisons would mean little.
    platform::db::Query q(conexao(), QStringLiteral("select ID_FMANFCE from TB_FORMA_PAGTO_NFCE order by SEQUENCIA, "
                                                    "ID_FMANFCE"));
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asInteger();
    return r;
}

// Common ground of the tests for the two list pages. Each test starts with the payment forms
// active, without a key and in id order, and may install one of the two failure triggers, which
// the tear-down removes. The helpers work on `grade`, so abreFormas() has to run before escolhe().
class PaginasDeListas : public JanelaConfiguracoes
{
protected:
    void SetUp() override
    {
        JanelaConfiguracoes::SetUp();
        // Setting SEQUENCIA to the id makes checkout order and id order the same, which the
        // expected lists rely on. Clearing ID_COMANDOS frees the keys: an F5 or F6 given in one
        // test would otherwise count as taken in the next.
        executa(QStringLiteral("update TB_FORMA_PAGTO_NFCE set SEQUENCIA = ID_FMANFCE, STATUS = 'A', "
                               "ID_COMANDOS = null"));
    }
    void TearDown() override
    {
        // Most tests create neither trigger, and dropping one that does not exist raises an error,
        // so that error is swallowed. The try sits inside the loop so that a failed first drop
        // does not skip the second. A trigger left behind would make updates in later tests fail.
        for (const char *t : {"TR_TESTE_FALHA_NFCE", "TR_TESTE_FALHA_SIS"})
            try {
                executa(QStringLiteral("drop trigger %1").arg(QString::fromLatin1(t)));
            } catch (...) {
            }
        JanelaConfiguracoes::TearDown();
    }
    // Opens the window on the page and points `grade` at the grid of that window. After
    // form.reset() it has to be called again before `grade` is used, since the pointer belongs to
    // the window opened last.
    TPaginaFormasPagamento *abreFormas()
    {
        abre(QStringLiteral("PANELFORMASPAGAMENTO"));
        grade = controle<QTableWidget>("dbgFormasPagamento");
        return static_cast<TPaginaFormasPagamento *>(form->PaginaPropria(QStringLiteral("PANELFORMASPAGAMENTO")));
    }
    // Makes the row with this description current, which is the row the buttons then act on. A
    // missing description gives -1 and fails the assertion, but in a helper ASSERT_GE leaves just
    // the helper: the test records the failure and goes on with the row that was current before.
    void escolhe(const QString &descricao)
    {
        const int linha = int(coluna0(grade).indexOf(descricao));
        ASSERT_GE(linha, 0) << descricao.toStdString();
        grade->setCurrentCell(linha, 0);
    }
    void clica(const char *botao) { controle<QPushButton>(botao)->click(); }
    // Null until abreFormas() runs; it points to the grid and does not own it.
    QTableWidget *grade = nullptr;
};

// The rows outside SaaS, in the order SetUp() gives them. The whole list is compared, so an extra
// row, a missing one or two rows swapped all fail.
const QStringList kListaPadrao{"Dinheiro",
                               "Cheque",
                               "Cartão",
                               "Prazo",
                               "Vale Alimentação",
                               "Depósito Bancário",
                               "Pagamento Instantâneo (PIX)",
                               "Transf. bancária, Carteira Digital",
                               "Fidelidade, Créd. Virtual",
                               "Cashback"};

} // namespace

TEST_F(PaginasDeListas, FormasListadasSemTrocoSimplesCondicionalNemAFormaQuatro)
{
    abreFormas();
    EXPECT_EQ(coluna0(grade), kListaPadrao);
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("Ativa"));
    EXPECT_EQ(grade->item(0, 3)->text(), QStringLiteral("Sim"));
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_formas_pagamento"));
    // The SaaS editions list forms 14 and 15 too.
    form.reset();
    // Set while no window exists, so that the page opened next is built with the flag already in
    // place.
    campos.ehSaaS = true;
    abreFormas();
    const QStringList saas = coluna0(grade);
    EXPECT_TRUE(saas.contains(QStringLiteral("Sem Pagamento")));
    EXPECT_TRUE(saas.contains(QStringLiteral("Crédito Loja")));
    EXPECT_FALSE(saas.contains(QStringLiteral("Troco Simples")));
    EXPECT_FALSE(saas.contains(QStringLiteral("Condicional")));
}

TEST_F(PaginasDeListas, MovimentosGravamAOrdemLinhaALinha)
{
    abreFormas();
    // Taken after SetUp() has put the forms in id order, so it serves as the untouched state. Both
    // the table and the grid are compared below, as a move has to leave the two in agreement.
    const QList<int> antes = ordemGravada();
    // The first row up changes nothing.
    escolhe(QStringLiteral("Dinheiro"));
    clica("btnAcima");
    EXPECT_EQ(ordemGravada(), antes);
    EXPECT_EQ(coluna0(grade), kListaPadrao);
    // One down, then to the bottom: the last; to the top: the first; the current row follows it.
    clica("btnAbaixo");
    EXPECT_EQ(coluna0(grade).mid(0, 2), (QStringList{"Cheque", "Dinheiro"}));
    EXPECT_EQ(grade->item(grade->currentRow(), 0)->text(), QStringLiteral("Dinheiro"));
    escolhe(QStringLiteral("Cartão"));
    clica("btnFim");
    EXPECT_EQ(coluna0(grade).last(), QStringLiteral("Cartão"));
    // With the ten rows of the standard list the current row must now be 9, so a second click on a
    // button would act on the same form.
    EXPECT_EQ(grade->currentRow(), grade->rowCount() - 1);
    escolhe(QStringLiteral("Cashback"));
    clica("btnTopo");
    EXPECT_EQ(coluna0(grade).first(), QStringLiteral("Cashback"));
    // F3 is not pressed before the window goes, so the order read by the new window shows that
    // each click had already stored its move.
    form.reset();
    abreFormas();
    EXPECT_EQ(coluna0(grade).first(), QStringLiteral("Cashback"));
    EXPECT_EQ(coluna0(grade).last(), QStringLiteral("Cartão"));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PaginasDeListas, FalhaNoMeioDoMovimentoMantemAOrdemAnterior)
{
    abreFormas();
    const QList<int> antes = ordemGravada();
    // The exception is raised for form 17 alone, and just when its place really changes, so
    // updates of other rows can succeed before it; the move has to undo those too. "is distinct
    // from" also gives a plain true or false when one side is null. EX_UF_INVALIDA serves as an
    // exception that the database already knows.
    executa(QStringLiteral("create trigger TR_TESTE_FALHA_NFCE for TB_FORMA_PAGTO_NFCE before update as begin "
                           "if (new.ID_FMANFCE = 17 and new.SEQUENCIA is distinct from old.SEQUENCIA) then "
                           "exception EX_UF_INVALIDA; end"));
    escolhe(QStringLiteral("Dinheiro"));
    clica("btnFim");
    EXPECT_EQ(ordemGravada(), antes);
    // The grid must show the old order as well, or the next move would start from positions the
    // table does not have.
    EXPECT_EQ(coluna0(grade), kListaPadrao);
    EXPECT_FALSE(hook->texts().isEmpty());
}

namespace {

// Drives the "Pagamentos" dialog the page opens: the key, status and cash-back chosen, then F3.
struct Escolhas
{
    QString tecla; // "" keeps; "-" the empty item
    QString status;
    QString cashback;
    // This field and the two after it are filled in by the dialog hook for the test to check; the
    // three above are what the test asks for.
    QString descricaoVista;
    bool cashbackHabilitado = true;
    // Neither Accepted (1) nor Rejected (0), so a value still at -1 tells that the dialog was not
    // opened at all.
    int resultado = -1;
};

// Builds the function the page calls in place of running the dialog. It keeps a reference to `e`,
// so the Escolhas must live as long as the hook may be called. One hook can serve several clicks;
// each run overwrites the results of the one before.
std::function<int(QDialog &)> pagamentos(Escolhas &e)
{
    return [&e](QDialog &d) {
        // Shown without exec(), so there is no modal loop to wait in and the lines below drive the
        // dialog directly.
        d.show();
        auto *c = d.findChild<QComboBox *>(QStringLiteral("cbComandos"));
        // Description and cash-back state are read before anything is chosen, so they tell how the
        // dialog was loaded and not what the choices did to it.
        e.descricaoVista = d.findChild<QLineEdit *>(QStringLiteral("edtDescricao"))->text();
        e.cashbackHabilitado = d.findChild<QComboBox *>(QStringLiteral("cbbCashback"))->isEnabled();
        if (e.tecla == QLatin1String("-"))
            c->setCurrentIndex(0);
        else if (!e.tecla.isEmpty())
            c->setCurrentIndex(c->findText(e.tecla));
        if (!e.status.isEmpty())
            d.findChild<QComboBox *>(QStringLiteral("cbxStatus"))->setCurrentText(e.status);
        if (!e.cashback.isEmpty())
            d.findChild<QComboBox *>(QStringLiteral("cbbCashback"))->setCurrentText(e.cashback);
        // keyClick() delivers the key before it returns, so the result on the next line is already
        // that of the save. If the save is refused the dialog stays open and its result is not
        // Accepted.
        QTest::keyClick(&d, Qt::Key_F3);
        e.resultado = d.result();
        return d.result();
    };
}

QString linha(const QString &sql)
{
    return coluna(sql);
}

} // namespace

TEST_F(PaginasDeListas, DialogoDoCartaoGravaAsDuasLinhasEAsDoRetaguarda)
{
    // Starts the back-office row at 'S' so that the 'N' found at the end can come just from the
    // dialog's save.
    executa(QStringLiteral("update TB_FORMA_PAGTO_SIS set STATUS = 'A', GERA_CASHBACK = 'S' where DESCRICAO = 'Cartão'"));
    TPaginaFormasPagamento *pagina = abreFormas();
    Escolhas e{QStringLiteral("F5"), QString(), QStringLiteral("Não")};
    pagina->exibeDialogo = pagamentos(e);
    escolhe(QStringLiteral("Cartão"));
    clica("btnAlterarFormaPagamento");
    EXPECT_EQ(e.descricaoVista, QStringLiteral("Cartão"));
    EXPECT_EQ(e.resultado, QDialog::Accepted);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
    // The card is one row in the list but two in the table, ids 3 and 4, and one save has to give
    // both the same key and cash-back. The form holds the id of a TB_COMANDOS row, so the join is
    // needed to reach the key's code, 116 for F5.
    for (int id : {3, 4}) {
        EXPECT_EQ(
            linha(QStringLiteral("select C.COMANDO from TB_FORMA_PAGTO_NFCE F join TB_COMANDOS C on C.ID = "
                                 "F.ID_COMANDOS where F.ID_FMANFCE = %1")
                      .arg(id)),
            QStringLiteral("116"));
        EXPECT_EQ(linha(QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = %1").arg(id)),
                  QStringLiteral("N"));
    }
    EXPECT_EQ(linha(QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_SIS where DESCRICAO = 'Cartão'")),
              QStringLiteral("N"));
    // The list shows the key; saving the card again with its key is no conflict with its sibling row.
    EXPECT_EQ(grade->item(grade->currentRow(), 2)->text(), QStringLiteral("F5"));
    hook->clear();
    Escolhas mesma{QStringLiteral("F5")};
    pagina->exibeDialogo = pagamentos(mesma);
    clica("btnAlterarFormaPagamento");
    EXPECT_EQ(mesma.resultado, QDialog::Accepted);
    // The empty item clears the key.
    Escolhas vazia{QStringLiteral("-")};
    pagina->exibeDialogo = pagamentos(vazia);
    clica("btnAlterarFormaPagamento");
    // A cleared key is null in the table; coalesce turns it into a text that can be compared.
    EXPECT_EQ(linha(QStringLiteral("select coalesce(ID_COMANDOS, -1) from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 4")),
              QStringLiteral("-1"));
}

// A new database lists the keys the closing can look up: the function keys the closing leaves free, each
// with Shift, and each with Alt but F4; the dialog offers them in that order after its empty item.
TEST_F(PaginasDeListas, DialogoOfereceAsTeclasDeUmBancoNovo)
{
    TPaginaFormasPagamento *pagina = abreFormas();
    QStringList oferecidas;
    pagina->exibeDialogo = [&oferecidas](QDialog &d) {
        d.show();
        auto *c = d.findChild<QComboBox *>(QStringLiteral("cbComandos"));
        for (int i = 0; i < c->count(); ++i)
            oferecidas << c->itemText(i);
        // Rejected is returned after the items are read, so the page is told that nothing was
        // saved.
        return int(QDialog::Rejected);
    };
    escolhe(QStringLiteral("Prazo"));
    clica("btnAlterarFormaPagamento");
    // The expected list has 1 empty item, 7 plain keys, 12 with Shift and 11 with Alt, 31 in all,
    // and the comparison covers their order too.
    QStringList esperadas{QString()};
    for (int f : {1, 4, 5, 6, 7, 11, 12})
        esperadas << QStringLiteral("F%1").arg(f);
    for (int f = 1; f <= 12; ++f)
        esperadas << QStringLiteral("Shift F%1").arg(f);
    for (int f = 1; f <= 12; ++f)
        if (f != 4)
            esperadas << QStringLiteral("Alt F%1").arg(f);
    EXPECT_EQ(oferecidas, esperadas);
}

TEST_F(PaginasDeListas, DialogoRecusaTeclaDeOutraFormaEDesativarTodas)
{
    TPaginaFormasPagamento *pagina = abreFormas();
    Escolhas dinheiro{QStringLiteral("F6")};
    pagina->exibeDialogo = pagamentos(dinheiro);
    escolhe(QStringLiteral("Dinheiro"));
    clica("btnAlterarFormaPagamento");
    // The refusal below depends on F6 being stored for Dinheiro, so the test stops here if it is
    // not.
    ASSERT_EQ(dinheiro.resultado, QDialog::Accepted);
    hook->clear();
    Escolhas e{QStringLiteral("F6")};
    pagina->exibeDialogo = pagamentos(e);
    escolhe(QStringLiteral("Cheque"));
    clica("btnAlterarFormaPagamento");
    EXPECT_NE(e.resultado, QDialog::Accepted);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A tecla de comando já foi utilizada, favor informar outra.")});
    EXPECT_EQ(linha(QStringLiteral("select coalesce(ID_COMANDOS, 0) from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 2")),
              QStringLiteral("0"));

    // Written straight to the table behind the open page, leaving Cheque (id 2) as the one active
    // form; it is also still the current row, so the button opens it again.
    executa(QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = 'I' where ID_FMANFCE <> 2"));
    hook->clear();
    Escolhas inativa{QString(), QStringLiteral("Inativa")};
    pagina->exibeDialogo = pagamentos(inativa);
    clica("btnAlterarFormaPagamento");
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não é possível desativar todas as formas de pagamento.")});
    EXPECT_EQ(linha(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 2")), QStringLiteral("A"));
    // With another form active the same deactivation is saved.
    executa(QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = 'A' where ID_FMANFCE = 1"));
    hook->clear();
    // The same hook and the same Escolhas are used again, so `inativa.resultado` now holds the
    // outcome of this second attempt.
    clica("btnAlterarFormaPagamento");
    EXPECT_EQ(inativa.resultado, QDialog::Accepted);
    EXPECT_EQ(linha(QStringLiteral("select STATUS from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 2")), QStringLiteral("I"));
    EXPECT_EQ(grade->item(grade->currentRow(), 1)->text(), QStringLiteral("Inativa"));
}

TEST_F(PaginasDeListas, CreditoLojaSemCashbackEFalhaDaSegundaAtualizacaoDeixaAsDuas)
{
    campos.ehSaaS = true;
    TPaginaFormasPagamento *pagina = abreFormas();
    // Asks for "Sim" although the combo is disabled: that stops the user, not setCurrentText().
    // The 'N' in the table is therefore checked apart from the disabled state.
    Escolhas e{QString(), QString(), QStringLiteral("Sim")};
    pagina->exibeDialogo = pagamentos(e);
    escolhe(QStringLiteral("Crédito Loja"));
    clica("btnAlterarFormaPagamento");
    EXPECT_FALSE(e.cashbackHabilitado);
    EXPECT_EQ(linha(QStringLiteral("select GERA_CASHBACK from TB_FORMA_PAGTO_NFCE where ID_FMANFCE = 15")),
              QStringLiteral("N"));

    // Each update of the back-office table now fails while the till's own table can still be
    // written, which is the case where half a change could remain.
    executa(QStringLiteral("create trigger TR_TESTE_FALHA_SIS for TB_FORMA_PAGTO_SIS before update as begin "
                           "exception EX_UF_INVALIDA; end"));
    hook->clear();
    Escolhas falha{QStringLiteral("F6"), QStringLiteral("Inativa")};
    pagina->exibeDialogo = pagamentos(falha);
    escolhe(QStringLiteral("Cheque"));
    clica("btnAlterarFormaPagamento");
    EXPECT_NE(falha.resultado, QDialog::Accepted);
    EXPECT_FALSE(hook->texts().isEmpty());
    // Status and key are read as one text: "A0" is active without a key, the state before the
    // dialog. Had the first update been kept, the text would begin with "I".
    EXPECT_EQ(linha(QStringLiteral("select STATUS || coalesce(ID_COMANDOS, 0) from TB_FORMA_PAGTO_NFCE where "
                                   "ID_FMANFCE = 2")),
              QStringLiteral("A0"));
}

TEST_F(PaginasDeListas, CaixasListadosEAbertosNoFormularioDoCaixa)
{
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_PDV")});
    executa(QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (31, "
                           "'ANA CAIXA', 'A')"));
    executa(QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (1, 31, 'A', 'F')"));
    executa(QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (2, 31, 'I', 'F')"));
    // The third register differs from the first in its REGIME 'C' and must not be listed, so two
    // rows are expected. The ids of the other two are shown with three digits, 1 as "001".
    executa(QStringLiteral("insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (3, 31, 'A', 'C')"));
    abre(QStringLiteral("PANELCAIXAS"));
    auto *g = controle<QTableWidget>("dbgCaixas");
    EXPECT_EQ(coluna0(g), (QStringList{"001", "002"}));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("ANA CAIXA"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("Inativo"));
    EXPECT_EQ(g->currentRow(), 1);
    auto *pagina = static_cast<TPaginaCaixas *>(form->PaginaPropria(QStringLiteral("PANELCAIXAS")));
    QList<int> abertos;
    // Notes which register the form was opened for: 0 for a new one, the id for an existing one.
    // Rejecting leaves the list as it is, so the second click still finds row 1 current and opens
    // register 2.
    pagina->exibeDialogo = [&abertos](QDialog &d) {
        abertos << static_cast<TFormCadCaixa &>(d).iIDCaixa;
        return int(QDialog::Rejected);
    };
    controle<QPushButton>("btnIncluirCaixa")->click();
    controle<QPushButton>("btnAlterarCaixa")->click();
    EXPECT_EQ(abertos, (QList<int>{0, 2}));
    // Ctrl+Delete does nothing on the grid.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(g->rowCount(), 2);
}
