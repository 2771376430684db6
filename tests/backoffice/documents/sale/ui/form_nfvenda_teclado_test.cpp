// The sale invoice window as the sale browse's "Nova" opens it (its billing section and save wired in, shown
// modally, its line editor shown modally over it), driven from the keyboard alone: the item search's list
// picked with Enter, and Tab through the sections in the order they stand, the billing fields among them.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "platform/ui/db_grid.h"
#include "support/focus_chain.h"
#include "support/recording_message_hook.h"
#include "support/roteiro_janelas.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test::nfvenda;

namespace {

class NotaVendaPeloTeclado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_keyboard";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        InsereProduto(
            {603, 603, QStringLiteral("CAFE SOLUVEL 100G"), QStringLiteral("7891000100134"), 12, 50});
        hook = test::RecordingMessageHook::install();
        hook->defaultAnswer = platform::AnswerYes; // "Deseja fechar?" when the invoice is left
        sale::InstalaNotaFiscalVenda();
        roteiro.inicia();
        roteiro.relato = [this] { return hook->texts().join(u'|'); };
    }

    // The sale browse's "Nova", as its menu item runs it; returns when the invoice window closes.
    void Nova()
    {
        ContextoBrowse contexto;
        contexto.conexao = &test::TestDatabase::instance().connection();
        contexto.iFuncionarioLogado = 1;
        contexto.iContaIntegracaoCAIXA = 5;
        TFormBrowse janela(QStringLiteral("NFVENDA"), contexto);
        janela.FormShow();
        ASSERT_TRUE(ExecutaManipuladorBrowse(QStringLiteral("MenuItemNovaNFVClick"), janela));
        EXPECT_TRUE(roteiro.concluido()) << "parou em " << roteiro.pendente().toStdString() << ": "
                                         << hook->texts().join(u'|').toStdString();
    }

    // Types into the control with the focus, as a person does.
    static void Digita(const QString &texto)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        QTest::keyClicks(w, texto);
        QApplication::processEvents();
    }
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, tecla, mod);
        QApplication::processEvents(); // what the key queued runs before the next key
    }

    // The nature and the customer typed in the header and the recipient, each searched with Enter.
    static void Cabecalho(sale::TFormNFVenda &f)
    {
        f.natureza->EditNatOperacao->setFocus();
        Digita(QStringLiteral("5102"));
        Tecla(Qt::Key_Return);
        f.destinatario->EditCliente->setFocus();
        Digita(QStringLiteral("1"));
        Tecla(Qt::Key_Return);
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    test::Roteiro roteiro;
};

// "CAFE" and Enter list the two coffees and focus the list; Enter again takes the row under the cursor
// into the line and goes on to the quantity, which Enter confirms; the editor's OK writes the line.
TEST_F(NotaVendaPeloTeclado, EnterNaPesquisaComAListaEscolheOProdutoNaJanelaDoPrograma)
{
    int escolhido = 0;
    int linhas = -1;
    roteiro.passo("FormNFVenda", [&](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        Cabecalho(*f);
        f->produtos->BitBtnNovo->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Space);
        linhas = f->dados.cdsNFV_Item.recordCount();
        if (linhas == 1) {
            EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                      escolhido);
        }
        static_cast<QDialog *>(w)->reject();
    });
    roteiro.passo("FormCadItem", [&](QWidget *w) {
        auto *e = static_cast<items::TFormCadItem *>(w);
        auto *lista = w->findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>(QStringLiteral("EditProduto")));
        Digita(QStringLiteral("CAFE"));
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(lista->isVisible());
        ASSERT_EQ(e->cdsEstoque.recordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), lista) << "the list found takes the focus";
        escolhido = e->cdsEstoque.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(w->isVisible()) << hook->texts().join(u'|').toStdString();
        EXPECT_FALSE(lista->isVisible());
        auto *nota = qobject_cast<sale::TFormNFVenda *>(w->parentWidget());
        ASSERT_NE(nota, nullptr);
        EXPECT_EQ(nota->dados.cdsNFV_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                  escolhido);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget *>(QStringLiteral("KvDBEditQuantidade")));
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
        Digita(QStringLiteral("3"));
        Tecla(Qt::Key_Tab);
        w->findChild<QPushButton *>(QStringLiteral("BitBtnGravar"))->click();
        if (w->isVisible()) {
            ADD_FAILURE() << "o item não foi aceito: " << hook->texts().join(u'|').toStdString();
            e->reject();
        }
    });
    // the editor opens again for the next line; Esc ends the inclusions
    roteiro.passo("FormCadItem", [](QWidget *) { Tecla(Qt::Key_Escape); });
    Nova();
    EXPECT_TRUE(escolhido == 600 || escolhido == 603) << escolhido;
    EXPECT_EQ(linhas, 1) << hook->texts().join(u'|').toStdString();
}

} // namespace

namespace {

// From the customer, Tab walks the sections top to bottom: the billing section's payment form, plan and chart
// account come right after its button, the section closed (entering it opens it) or open, and from its
// instalments Tab goes on to the complementary information of the additional data.
TEST_F(NotaVendaPeloTeclado, TabPassaPelosCamposDoFaturamentoNaOrdemDasSecoes)
{
    for (const bool aberta : {false, true}) {
        SCOPED_TRACE(aberta ? "faturamento aberto" : "faturamento fechado");
        QStringList ordem;
        bool abriu = false;
        roteiro.passo("FormNFVenda", [&](QWidget *w) {
            auto *f = static_cast<sale::TFormNFVenda *>(w);
            Cabecalho(*f);
            if (aberta)
                f->PanelFatura->botao->click();
            f->destinatario->EditCliente->setFocus();
            QApplication::processEvents();
            for (int i = 0; i < 60; ++i) {
                QWidget *foco = QApplication::focusWidget();
                if (!foco || (i > 0 && foco == f->destinatario->EditCliente))
                    break;
                ordem << foco->objectName();
                if (foco->objectName() == QLatin1String("dblFormaPagtoSis"))
                    abriu = f->PanelFatura->aberta();
                Tecla(Qt::Key_Tab);
            }
            static_cast<QDialog *>(w)->reject();
        });
        Nova();
        const qsizetype botao = ordem.indexOf(QStringLiteral("BitBtnFatura"));
        ASSERT_GE(botao, 0) << ordem.join(u' ').toStdString();
        EXPECT_EQ(ordem.mid(botao, 5),
                  (QStringList{QStringLiteral("BitBtnFatura"), QStringLiteral("dblFormaPagtoSis"),
                               QStringLiteral("dblParcelamento"), QStringLiteral("dblPlanoContas"),
                               QStringLiteral("BitBtnFormasPagamento")}))
            << ordem.join(u' ').toStdString();
        const qsizetype parcelas = ordem.indexOf(QStringLiteral("DBGridFatura"));
        EXPECT_GT(parcelas, botao) << ordem.join(u' ').toStdString();
        EXPECT_EQ(ordem.value(parcelas + 1), QStringLiteral("dbredtINF_COMP_EDIT"))
            << ordem.join(u' ').toStdString();
        // the item list is no stop of Tab
        EXPECT_FALSE(ordem.contains(QStringLiteral("DBGridItens"))) << ordem.join(u' ').toStdString();
        EXPECT_GT(ordem.indexOf(QStringLiteral("BitBtnFatura")), ordem.indexOf(QStringLiteral("BitBtnNovo")));
        EXPECT_TRUE(abriu);
    }
}

} // namespace

namespace {

// In the customer search: Down goes into the list of the customers found, on its next row, and without a
// list to the next field; F7 closes the recipient section as its button does.
TEST_F(NotaVendaPeloTeclado, SetaParaBaixoEF7NaPesquisaDoCliente)
{
    roteiro.passo("FormNFVenda", [&](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        // the window closes whatever the checks found
        const std::shared_ptr<void> fecha(nullptr, [w](void *) { static_cast<QDialog *>(w)->reject(); });
        auto *edit = f->destinatario->EditCliente;
        auto *lista = f->destinatario->DBGridCliente;
        edit->setFocus();
        Digita(QStringLiteral("CO"));
        Tecla(Qt::Key_Return);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_EQ(f->destinatario->cdsCliente.recordCount(), 2);
        edit->setFocus();
        QApplication::processEvents();
        f->destinatario->cdsCliente.first();
        Tecla(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), lista);
        EXPECT_EQ(f->destinatario->cdsCliente.recNo(), 2);

        lista->hide();
        edit->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_Down);
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_NE(QApplication::focusWidget(), lista);

        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(f->PanelDestinatario->aberta());
        Tecla(Qt::Key_F7);
        EXPECT_FALSE(f->PanelDestinatario->aberta());
        f->PanelDestinatario->botao->click();
        ASSERT_TRUE(f->PanelDestinatario->aberta());
        edit->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_F7);
        EXPECT_FALSE(f->PanelDestinatario->aberta());
    });
    Nova();
}

} // namespace

namespace {

// In the list of the customers found: the search shows the row the arrows reach, Esc goes back to the search
// (the invoice stays open), and a click takes the clicked customer into the invoice.
TEST_F(NotaVendaPeloTeclado, ListaDeClientesSegueAsSetasEEscVoltaParaAPesquisa)
{
    bool aberta = false;
    roteiro.passo("FormNFVenda", [&](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        const std::shared_ptr<void> fecha(nullptr, [w](void *) { static_cast<QDialog *>(w)->reject(); });
        auto *edit = f->destinatario->EditCliente;
        auto *lista = f->destinatario->DBGridCliente;
        auto &clientes = f->destinatario->cdsCliente;
        edit->setFocus();
        Digita(QStringLiteral("CO"));
        Tecla(Qt::Key_Return);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_EQ(clientes.recordCount(), 2);
        lista->setFocus();
        QApplication::processEvents();
        clientes.first();
        Tecla(Qt::Key_Down);
        EXPECT_EQ(edit->text(), clientes.fieldByName(QStringLiteral("NOME")).asString());
        EXPECT_EQ(clientes.recNo(), 2);
        Tecla(Qt::Key_Escape);
        aberta = w->isVisible();
        EXPECT_EQ(QApplication::focusWidget(), edit);

        lista->show();
        clientes.first();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lista->visualRect(lista->model()->index(1, 0)).center());
        QApplication::processEvents();
        EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger(),
                  clientes.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        EXPECT_EQ(edit->text(), clientes.fieldByName(QStringLiteral("NOME")).asString());
    });
    Nova();
    EXPECT_TRUE(aberta);
}

} // namespace

namespace {

// A customer found reads in red while it has open receivables; a key typed in the search lets go of it and
// the text reads in the plain colour again.
TEST_F(NotaVendaPeloTeclado, TeclaNaPesquisaDoClienteVoltaACorComum)
{
    roteiro.passo("FormNFVenda", [&](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        const std::shared_ptr<void> fecha(nullptr, [w](void *) { static_cast<QDialog *>(w)->reject(); });
        auto *edit = f->destinatario->EditCliente;
        edit->setFocus();
        Digita(QStringLiteral("1"));
        Tecla(Qt::Key_Return);
        // as the search leaves a customer with open receivables
        QPalette vermelho = edit->palette();
        vermelho.setColor(QPalette::Text, QColor(238, 17, 72));
        edit->setPalette(vermelho);
        edit->setFocus();
        QApplication::processEvents();
        Tecla(Qt::Key_End);
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(238, 17, 72)) << "a key that types nothing";
        QTest::keyClicks(edit, QStringLiteral("X"));
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(6, 6, 6));
        EXPECT_EQ(edit->property("Tag").toInt(), 0);
    });
    Nova();
}

} // namespace

namespace {

// In the list of the natures found: Esc goes back to the search (the invoice and its header stay open),
// Delete and Ctrl remove nothing and leave the focus in the list.
TEST_F(NotaVendaPeloTeclado, EscNaListaDeNaturezasVoltaParaAPesquisa)
{
    bool aberta = false;
    roteiro.passo("FormNFVenda", [&](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        const std::shared_ptr<void> fecha(nullptr, [w](void *) { static_cast<QDialog *>(w)->reject(); });
        auto *edit = f->natureza->EditNatOperacao;
        auto *lista = f->natureza->DBGridNatOperacao;
        auto &naturezas = f->natureza->cdsNat_Operacao;
        edit->setFocus();
        Digita(QStringLiteral("VENDA"));
        Tecla(Qt::Key_Return);
        ASSERT_TRUE(lista->isVisible());
        ASSERT_EQ(naturezas.recordCount(), 2);
        ASSERT_EQ(QApplication::focusWidget(), lista);
        Tecla(Qt::Key_Delete);
        Tecla(Qt::Key_Control);
        EXPECT_EQ(naturezas.recordCount(), 2);
        EXPECT_EQ(QApplication::focusWidget(), lista);
        Tecla(Qt::Key_Escape);
        aberta = w->isVisible();
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), QStringLiteral("VENDA"));
    });
    Nova();
    EXPECT_TRUE(aberta);
}

} // namespace
