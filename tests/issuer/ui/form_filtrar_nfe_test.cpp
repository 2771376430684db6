// The main window's tool bar, keys, size and certificate check, and the column filter "Filtrar NFe"
// driven through the window and the dialog's controls.
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "issuer/ui/form_filtrar_nfe.h"
#include "issuer/ui/form_principal.h"
#include "platform/ui/image_button.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

// The QApplication is created on first use and never deleted, so it outlives each test and is not
// torn down among the static destructors. argc and argv are static too, because QApplication keeps
// references to them for its whole life.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// A falsy return from GravaParametro counts as success. ASSERT_FALSE returns from this helper
// only, so the calling SetUp goes on after a failure.
void parametro(const char *chave, const char *v)
{
    ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::fromUtf8(v),
                                               {}, 0, true));
}

// One call makes a sale and its NF-e record, both under the same id. dias counts back from the
// database's current date, so 0 means today and 40 is older than 10. The status is always 100,
// which keeps an older invoice out of the pending selection.
void nota(int id, int numero, const char *serie, int dias, int cliente)
{
    exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                        "DT_EMISSAO, ID_CLIENTE) values (%1, %2, '%3', '55', 'N', "
                        "dateadd(-%4 day to current_date), %5)")
             .arg(id)
             .arg(numero)
             .arg(QLatin1String(serie))
             .arg(dias)
             .arg(cliente));
    exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, AMBIENTE, TIPO) "
                        "values (%1, %1, '100', 'Autorizado', '2', '1')")
             .arg(id));
}

// Runs `acao` on the modal dialog once it is shown.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before acao runs, since acao may process events and a second tick would run it
        // again. deleteLater is used because the timer is still emitting its own signal here.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

// Reads column 0 from top to bottom, so comparing the result with a list checks the order of the
// rows as well as their content.
QList<int> numeros(QTableWidget *g)
{
    QList<int> r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text().toInt();
    return r;
}

// Each test starts from the same four authorised invoices and three customers, with messages
// recorded instead of shown and the certificate date supplied by the test.
class FiltroJanela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        auto &tdb = tavil::test::TestDatabase::instance();
        conexao();
        // The referencing tables are named ahead of those they point to: TB_NFE carries
        // ID_NFVENDA, and TB_NFVENDA carries ID_CLIENTE.
        tdb.emptyTables(
            {"TB_PARAMETRO", "TB_NFE", "TB_NFV_ITEM", "TB_NFVENDA", "TB_CLI_PJ", "TB_CLI_PF", "TB_CLIENTE"});
        hook = tavil::test::RecordingMessageHook::install();
        // Questions are answered No without anyone at the screen, so a test that provokes one does
        // not stop there.
        hook->defaultAnswer = tavil::platform::AnswerNo;
        anterior = tavil::shared::setSolicitacaoTermino([this] { ++termino; });
        // The reader looks up validade each time it is called, not when it is installed. A test
        // can therefore assign another function later and the next window it opens will use it.
        leitorAnterior = TFormPrincipal::DefineLeitorValidadeCertificado(
            [this](tavil::platform::db::Connection &) { return validade(); });
        parametro("NFE-NUMSERIE", "0A1B");
        parametro("NFV_NOTAS_PENDENTES", "x");
        parametro("NFE-AMBIENTE", "2");
        exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'MARIA SOUZA')"));
        exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, 'MARIANA LIMA')"));
        exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (3, 'PEDRO ALVES')"));
        // Number 15 exists in two series, 40 and 10 days old, so a number filter finds two rows
        // and a series filter can cut them to one. No invoice is dated today, which leaves the
        // pending selection empty at first.
        nota(1, 15, "1", 40, 1);
        nota(2, 15, "2", 10, 2);
        nota(3, 16, "1", 10, 3);
        nota(4, 17, "1", 2, 1);
    }
    void TearDown() override
    {
        // Both replacements capture this fixture object, which is destroyed after the test, so the
        // previous handlers must be put back here.
        tavil::shared::setSolicitacaoTermino(anterior);
        TFormPrincipal::DefineLeitorValidadeCertificado(leitorAnterior);
    }
    std::function<QDate()> validade = [] { return QDate::currentDate().addDays(300); };
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    int termino = 0;
    tavil::shared::SolicitacaoTermino anterior;
    TFormPrincipal::LeitorValidade leitorAnterior;
};

} // namespace

TEST_F(FiltroJanela, ToolBarKeysAndSize)
{
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    ASSERT_EQ(janela.Botoes.size(), 10);
    for (tavil::platform::ui::TImageButton *b : janela.Botoes) {
        EXPECT_EQ(b->size(), QSize(96, 96)) << b->objectName().toStdString();
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(janela.Botao(QStringLiteral("ImageButtonGerar"))->accessibleName(),
              QStringLiteral("Gerar, assinar e transmitir  NFe"));
    // F4, F12 and Ctrl+Delete do nothing (F2 and F3 open the events window: tests/issuer/events)
    janela.DBGridNFe->setFocus();
    // The count is taken just before the keys are sent, so only messages caused by them would make
    // the later comparison fail.
    const int mensagens = int(hook->entries().size());
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_F12})
        QTest::keyClick(janela.DBGridNFe, k);
    QTest::keyClick(janela.DBGridNFe, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(int(hook->entries().size()), mensagens);
    EXPECT_EQ(janela.DBGridNFe->rowCount(), 0); // no NF-e pending nor of today
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // the pop-up menu: the list items, the selections' twins checked with the main menu's, "&Sair"
    QMenu *exibir = nullptr;
    QStringList textos;
    // Collects the texts in menu order and keeps the action that carries a submenu, which is the
    // selection list compared with the main menu below.
    for (QAction *a : janela.PopupMenu1->actions()) {
        textos << a->text();
        if (a->menu())
            exibir = a->menu();
    }
    EXPECT_EQ(textos.first(), QStringLiteral("F11 - &Gerar NFe e assinar"));
    EXPECT_EQ(textos.last(), QStringLiteral("&Sair"));
    ASSERT_NE(exibir, nullptr);
    ASSERT_EQ(exibir->actions().size(), 7);
    EXPECT_EQ(exibir->actions().at(2)->text(), QStringLiteral("NFe Cancelada - Status 101"));
    EXPECT_TRUE(exibir->actions().at(0)->isChecked());
    // The check mark is followed in both directions: entry 5 triggered in the pop-up must move the
    // mark in the main menu, then entry 1 triggered in the main menu must show in the pop-up.
    exibir->actions().at(5)->trigger();
    EXPECT_TRUE(janela.mnuExibir->actions().at(5)->isChecked());
    EXPECT_FALSE(janela.mnuExibir->actions().at(0)->isChecked());
    janela.mnuExibir->actions().at(1)->trigger();
    EXPECT_TRUE(exibir->actions().at(1)->isChecked());
    // the document-archive resend only after its terms were accepted
    EXPECT_FALSE(janela.mniReenviarNotelio->isVisible());
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = 'S'"));
    {
        // This window is built after the update, so it starts with the terms already accepted. The
        // braces destroy it before the flag is cleared again.
        TFormPrincipal aceito(conexao(), {}, QStringLiteral("2024.1.50.0"));
        EXPECT_TRUE(aceito.mniReenviarNotelio->isVisible());
        EXPECT_TRUE(aceito.mniReenviarNotelioPopup->isVisible());
        EXPECT_TRUE(aceito.mniReenviarNotelio->isEnabled());
    }
    // Cleared by hand because RDB$SUP is not among the tables SetUp empties, and the value would
    // otherwise carry over into later tests.
    exec(QStringLiteral("update RDB$SUP set NOTELIO_ACEITE = null"));
    // a click on the window's own background opens the voiding (F6), a click on a button of its bar does not:
    // each point found on the window as it is laid out, whatever the screen
    QStringList abertas;
    janela.AoAbrirJanela = [&abertas](QDialog &d) {
        abertas << d.windowTitle();
        // The Escape is queued, not sent at once, so that it arrives when the dialog's event loop
        // is running. Passing the dialog as context drops the call if the dialog is gone by then.
        QTimer::singleShot(0, &d, [&d] { QTest::keyClick(&d, Qt::Key_Escape); });
    };
    tavil::platform::ui::TImageButton *ultimo = janela.Botoes.last();
    // The click is sent to the window and not to the button, so the button's centre has to be
    // expressed in window coordinates.
    const QPoint noBotao = ultimo->mapTo(&janela, ultimo->rect().center());
    QTest::mouseClick(&janela, Qt::LeftButton, {}, noBotao);
    EXPECT_EQ(abertas, QStringList());
    // the background's point: the first one from the bar's right end that no control covers (the buttons
    // may fill all but the bar's last pixels when the window is no wider than they are)
    const auto fundoLivre = [&janela](const QPoint &p) {
        // childAt gives the deepest visible child at the point, or null where there is none. Only
        // null, the central widget and the bar's own panel count as background; a button or any
        // other control does not.
        const QWidget *w = janela.childAt(p);
        return !w || w == janela.centralWidget() || w == janela.pnlBotoes;
    };
    QPoint fundo;
    for (int x = janela.centralWidget()->width() - 1; x >= 0 && fundo.isNull(); --x) {
        const QPoint p = janela.centralWidget()->mapTo(&janela, QPoint(x, 2));
        if (fundoLivre(p))
            fundo = p;
    }
    ASSERT_FALSE(fundo.isNull()) << "no background is left beside the bar's buttons";
    QTest::mouseClick(&janela, Qt::LeftButton, {}, fundo);
    EXPECT_EQ(abertas.size(), 1) << abertas.join(u'|').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The callback holds a reference to abertas, which is destroyed before janela because it was
    // declared later, so the callback is taken off first.
    janela.AoAbrirJanela = {};

    // the window on a 1366 x 768 screen
    EXPECT_EQ(GeometriaJanelaPrincipal(QSize(1366, 768)), QRect(2, 2, 1360, 723));
    janela.setGeometry(GeometriaJanelaPrincipal(QSize(1366, 768)));
    QApplication::processEvents();
    EXPECT_LE(janela.frameGeometry().width(), 1366);
    EXPECT_GE(janela.DBGridNFe->geometry().top(), 96);
    // "Atualizar relação": the pending selection, on its last row
    janela.Seleciona(TSelecaoNFe::Todas);
    // Dated today, so it is the one invoice the pending selection takes. It is added while all
    // invoices are selected, so the button must both change the selection and read the database
    // again.
    nota(5, 18, "1", 0, 3);
    janela.Botao(QStringLiteral("ImageButtonAtualizar"))->Click();
    EXPECT_TRUE(janela.mnuExibir->actions().at(0)->isChecked());
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{18}));
    EXPECT_EQ(janela.DBGridNFe->currentRow(), 0);
}

// Follows the list through one window: the number filter gives two rows, the series filter one, a
// refused entry leaves that one, and clearing brings back all four.
TEST_F(FiltroJanela, NumberTwiceKeepsOneConditionAndClearingShowsEveryNFe)
{
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    auto filtraNumero = [&](const char *numero, bool foto) {
        // The column of the current cell decides what the dialog asks for: 0 is the number, 1 the
        // series, 3 the date and 4 the customer.
        janela.DBGridNFe->setCurrentCell(0, 0);
        quandoModal([numero, foto](QWidget *d) {
            auto *dialogo = qobject_cast<TfrmFiltrarNfe *>(d);
            ASSERT_NE(dialogo, nullptr);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Filtrar NFe"));
            EXPECT_EQ(dialogo->lbFiltro->text(),
                      QStringLiteral("Informe o(a) Número da NFe que pretende filtrar:"));
            EXPECT_TRUE(dialogo->edFiltro->isVisible());
            EXPECT_FALSE(dialogo->pnlDataPeriodo->isVisible());
            EXPECT_FALSE(dialogo->PanelCliente->isVisible());
            // digits only
            dialogo->edFiltro->clear();
            QTest::keyClicks(dialogo->edFiltro, QStringLiteral("a1' x"));
            EXPECT_EQ(dialogo->edFiltro->text(), QStringLiteral("1"));
            // Without this the digit left from the check above would stay in front and 15 would
            // become 115.
            dialogo->edFiltro->clear();
            QTest::keyClicks(dialogo->edFiltro, QString::fromLatin1(numero));
            if (foto) {
                QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
                dialogo->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/issuer_filtrar_nfe.png"));
            }
            QTest::keyClick(dialogo, Qt::Key_F3);
        });
        janela.Botao(QStringLiteral("ImageButtonFiltrar"))->Click();
    };
    // The pending selection is empty at this point, yet invoices of 40 and 10 days ago are found,
    // so a number filter is not confined to it.
    filtraNumero("15", true);
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{15, 15}));
    filtraNumero("15", false);
    // Filtering the same column again replaces its condition; a second entry here would mean that
    // they pile up.
    EXPECT_EQ(janela.Lista().CondicoesColunas().size(), 1);
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{15, 15}));

    // the series column adds its condition
    janela.DBGridNFe->setCurrentCell(0, 1);
    quandoModal([](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        dialogo->edFiltro->setText(QStringLiteral("2"));
        dialogo->btnFiltrar->click();
    });
    janela.FiltrarClick();
    // Conditions on different columns apply together: number 15 gives two rows, and series 2
    // leaves only the one issued ten days ago.
    EXPECT_EQ(janela.Lista().CondicoesColunas().size(), 2);
    ASSERT_EQ(janela.DBGridNFe->rowCount(), 1);
    EXPECT_EQ(janela.DBGridNFe->item(0, 1)->text(), QStringLiteral("2"));

    // an empty value is refused in the dialog; Esc leaves the list as it was
    quandoModal([this](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        dialogo->edFiltro->clear();
        QTest::keyClick(dialogo, Qt::Key_F3);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe o que deseja filtrar."));
        QTest::keyClick(dialogo, Qt::Key_Escape);
    });
    janela.FiltrarClick();
    EXPECT_EQ(janela.DBGridNFe->rowCount(), 1);

    // "Limpar Filtro": the selection "Todas NFe"
    quandoModal([](QWidget *d) { static_cast<TfrmFiltrarNfe *>(d)->btnLimpar->click(); });
    janela.FiltrarClick();
    EXPECT_TRUE(janela.Lista().CondicoesColunas().isEmpty());
    EXPECT_EQ(janela.Lista().Selecao(), TSelecaoNFe::Todas);
    // The enum value serves as the menu index, so the entries of mnuExibir must stay in the order
    // of TSelecaoNFe.
    EXPECT_TRUE(janela.mnuExibir->actions().at(int(TSelecaoNFe::Todas))->isChecked());
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{17, 16, 15, 15}));
}

TEST_F(FiltroJanela, DateColumnShowsThePeriodWithTheCellsDay)
{
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    janela.mnuExibir->actions().at(int(TSelecaoNFe::Todas))->trigger();
    // The full list runs 17, 16, 15, 15, which puts number 16 on row 1.
    janela.DBGridNFe->setCurrentCell(1, 3); // number 16, ten days ago
    const QDate dia = QDate::currentDate().addDays(-10);
    quandoModal([dia](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        EXPECT_TRUE(dialogo->pnlDataPeriodo->isVisible());
        EXPECT_FALSE(dialogo->edFiltro->isVisible());
        EXPECT_EQ(dialogo->dtInicial->date(), dia);
        EXPECT_EQ(dialogo->dtFinal->date(), dia);
        // Widens the period from a single day to ten days ago until today. That takes in 16, 17
        // and the 15 of series 2, and leaves out the 15 of 40 days ago.
        dialogo->dtFinal->setDate(QDate::currentDate());
        QTest::keyClick(dialogo, Qt::Key_F3);
    });
    janela.FiltrarClick();
    // The filtered period comes in ascending order, unlike the full list, which starts with the
    // highest number.
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{15, 16, 17}));
}

TEST_F(FiltroJanela, CustomerColumnSearchesTheRegister)
{
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    janela.mnuExibir->actions().at(int(TSelecaoNFe::Todas))->trigger();
    // Row 0 is invoice 17, which belongs to customer 1, so the dialog must open with that
    // customer's name already filled in.
    janela.DBGridNFe->setCurrentCell(0, 4);
    quandoModal([this](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        EXPECT_TRUE(dialogo->PanelCliente->isVisible());
        EXPECT_EQ(dialogo->EditCliente->text(), QStringLiteral("MARIA SOUZA"));
        // a typed quote is refused and dropped
        dialogo->EditCliente->clear();
        QTest::keyClicks(dialogo->EditCliente, QStringLiteral("mar'"));
        EXPECT_EQ(dialogo->EditCliente->text(), QStringLiteral("mar"));
        EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é permitido digitar aspas"));
        // two customers start with the text: the result grid, Enter takes the row
        QTest::keyClick(dialogo->EditCliente, Qt::Key_Return);
        EXPECT_TRUE(dialogo->DBGridCliente->isVisible());
        EXPECT_EQ(dialogo->DBGridCliente->rowCount(), 2);
        EXPECT_EQ(dialogo->PanelCliente->height(), dialogo->EditCliente->height() + 65);
        QTest::keyClick(dialogo->EditCliente, Qt::Key_Down);
        QTest::keyClick(dialogo->DBGridCliente, Qt::Key_Return);
        EXPECT_FALSE(dialogo->DBGridCliente->isVisible());
        EXPECT_EQ(dialogo->EditCliente->text(), QStringLiteral("MARIANA LIMA"));
        QTest::keyClick(dialogo, Qt::Key_F3);
    });
    janela.FiltrarClick();
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{15}));
    // a code settles the search at once
    janela.Seleciona(TSelecaoNFe::Todas);
    janela.DBGridNFe->setCurrentCell(0, 4);
    quandoModal([](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        dialogo->EditCliente->setText(QStringLiteral("3"));
        QTest::keyClick(dialogo->EditCliente, Qt::Key_Return);
        EXPECT_EQ(dialogo->EditCliente->text(), QStringLiteral("PEDRO ALVES"));
        // The dialog's focusWidget is asked, not the button's hasFocus, because it also answers
        // when the window is not the active one.
        EXPECT_EQ(dialogo->focusWidget(), dialogo->btnFiltrar);
        dialogo->btnFiltrar->click();
    });
    janela.FiltrarClick();
    EXPECT_EQ(numeros(janela.DBGridNFe), (QList<int>{16}));
    // a typed SQL text finds nothing and raises nothing
    janela.Seleciona(TSelecaoNFe::Todas);
    janela.DBGridNFe->setCurrentCell(0, 4);
    quandoModal([](QWidget *d) {
        auto *dialogo = static_cast<TfrmFiltrarNfe *>(d);
        // setText bypasses the handling of single keys, so the whole text reaches the search. Run
        // as SQL, its condition would match every customer; here the filter must end with no rows.
        dialogo->EditCliente->setText(QStringLiteral("x or 1=1"));
        QTest::keyClick(dialogo->EditCliente, Qt::Key_Return);
        EXPECT_FALSE(dialogo->DBGridCliente->isVisible());
        dialogo->btnFiltrar->click();
    });
    janela.FiltrarClick();
    EXPECT_EQ(janela.DBGridNFe->rowCount(), 0);
}

TEST_F(FiltroJanela, CertificateExpiryIsStoredAndFailuresAsk)
{
    TFormPrincipal janela(conexao(), {}, QStringLiteral("2024.1.50.0"));
    janela.show();
    QApplication::processEvents();
    // Opening the window is enough to store the expiry date, as dd/MM/yyyy text and without any
    // message.
    EXPECT_EQ(valor(QStringLiteral("VALIDADE_CERTIFICADO_NFE")),
              QDate::currentDate().addDays(300).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(hook->texts().isEmpty());

    // Pairs the error text thrown by the reader with the complete list of messages expected; an
    // empty list means the failure passes silently.
    struct Caso
    {
        const char *erro;
        QStringList perguntas;
    };
    const Caso casos[] = {
        {"Senha informada está errada",
         {QStringLiteral("Senha informada está errada\rInformar nova senha?")}},
        {"Certificado Digital não encontrado!",
         {QStringLiteral("Certificado Digital não encontrado!\rSelecionar o certificado?")}},
        {"Falha qualquer", {}},
    };
    for (const Caso &k : casos) {
        // The old recorder is released before the new one is installed; a plain assignment would
        // do it the other way round. The new one starts with no texts, so its default answer has
        // to be set again.
        hook.reset();
        hook = tavil::test::RecordingMessageHook::install();
        hook->defaultAnswer = tavil::platform::AnswerNo;
        const QString erro = QString::fromUtf8(k.erro);
        // erro is captured by copy because validade lives longer than this pass of the loop. The
        // return type is spelled out since a body that only throws would be deduced as void, which
        // does not fit a function returning QDate.
        validade = [erro]() -> QDate { throw std::runtime_error(erro.toStdString()); };
        TFormPrincipal outra(conexao(), {}, QStringLiteral("2024.1.50.0"));
        outra.show();
        QApplication::processEvents();
        EXPECT_EQ(hook->texts(), k.perguntas) << k.erro;
        // the start-up went on: the pending selection was loaded
        EXPECT_TRUE(outra.mnuExibir->actions().at(0)->isChecked()) << k.erro;
    }
}
