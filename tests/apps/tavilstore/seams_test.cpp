// TavilStore's windows reached from their menus, through the main window with what the program installs:
// the statement import and matching from the bank movements, a cash entry typed in the cash module, the
// card sales report from the sale invoices, the credit-bureau query from the main menu, the purchase-return
// invoice from the sale invoices and the discounts' "Alterar".
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include "../../backoffice/finance/bankfiles/ofx_fixture.h"
#include "apps/tavilstore/installed_forms.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/finance/bank/ui/cash_movement_form.h"
#include "backoffice/finance/bankfiles/ui/statement_import_form.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/main_window.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/ui_hooks.h"
#include "startup_test_support.h"
#include "support/menu_census.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Goes through the shared test connection, not the one the windows use, and gives nothing back.
// The tests seed their rows with it and delete rows or parameters that would otherwise stay in the
// database for the next test.
void exec(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.execute();
}

// Gives the first column of the first row as text. An empty result comes back as "<nenhum>", so a
// missing row cannot pass for an empty field in a comparison; through toInt() it becomes 0.
QString le(const QString &sql)
{
    platform::db::Query q(test::TestDatabase::instance().connection(), sql);
    q.open();
    return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
}

// Runs `acao` on each modal window that opens (its object name and the window), until `acao` answers
// false; the windows it leaves open are rejected.
class Modais
{
public:
    // The tests keep a Modais on the stack around a trigger(). A modal window holds the trigger
    // inside its own event loop, and the timer keeps firing there, which is how the window gets
    // driven while the test's own line is blocked. The timer is a member, so the lambda's `this`
    // cannot outlive the object.
    explicit Modais(std::function<bool(const QString &, QWidget *)> acao) : m_acao(std::move(acao))
    {
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            // The timer ticks many times while one window stays open; the list of windows already
            // seen keeps `acao` from running twice on the same one.
            if (!w || !w->isVisible() || m_vistas.contains(w))
                return;
            m_vistas << w;
            // The name is recorded before `acao` is consulted, so a window that opens after `acao`
            // has answered false is listed too. That is why the tests can compare `abertas` with
            // an exact list and catch an unexpected extra window.
            abertas << w->objectName();
            // `acao` may close the window and have it destroyed; the QPointer then turns null and
            // the check below does not touch a dead object.
            QPointer<QWidget> vivo(w);
            // Once `acao` answers false it is not called again, but later windows are still
            // recorded and rejected, so a dialog nobody expected does not hold the test.
            if (m_continua)
                m_continua = m_acao(w->objectName(), w);
            // Rejecting ends the dialog's event loop and lets the blocked trigger() go on. A modal
            // widget that is not a QDialog is left as it is.
            if (vivo && vivo->isVisible())
                if (auto *d = qobject_cast<QDialog *>(vivo.data()))
                    d->reject();
        });
        m_vigia.start(10);
    }
    QStringList abertas;

private:
    std::function<bool(const QString &, QWidget *)> m_acao;
    QTimer m_vigia;
    // QPointers rather than plain pointers: the entry of a destroyed window becomes null, so a new
    // window created at the same address is not mistaken for one already handled.
    QList<QPointer<QWidget>> m_vistas;
    bool m_continua = true;
};

// Each test gets its own folder, message hook, data module and main window, but the database is
// shared by them all. Seeded rows therefore use high ids such as 9101 or 9301, and what a test
// counts is compared with the count taken before.
class JanelasAlcancadas : public ::testing::Test
{
protected:
    // Done once for the suite, since the hooks and the installed forms are not tied to one window.
    // The application comes first because no QWidget can be created without it.
    static void SetUpTestSuite()
    {
        test::formsApp();
        shared::InstalaGanchosInterface();
        InstalaFormulariosTavilStore();
    }

    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        mundo = std::make_unique<test::StartupWorld>(tdb.connection(), pasta.path());
        // A question that a test does not prepare for is answered "no", so a window's follow-up
        // question cannot set off an action the test did not ask for.
        mundo->hook->defaultAnswer = platform::AnswerNo;
        // The slash is added by hand because QTemporaryDir::path() has none and the file name is
        // simply appended: a folder "/tmp/x" gives "/tmp/x/tavil_local.ini". The local settings
        // thus stay in the test's folder instead of the machine's.
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
        shared::ArquivoIniLocal = shared::PastaLocal + QStringLiteral("tavil_local.ini");
        iFuncionarioLogado = 0;
        exec(QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, SIMPLES) values (1, "
                            "'LOJA DE TESTE LTDA', '11222333000181', 'N') matching (ID_EMITENTE)"));
        // The data module opens a connection of its own with the test database's parameters.
        // exec() and le() work on another one, so the two sides see each other's changes through
        // the database and not through a common transaction.
        dm = std::make_unique<shared::TDM>();
        dm->SQLConnPrincipal.params() = tdb.params();
        dm->SQLConnPrincipal.open();
        principal = std::make_unique<TForm_Principal>(*dm);
        principal->sAtual = pasta.path();
        LigaJanelaPrincipal(*principal);
        // Set before the options are enabled and before a module opens. The purchase-return test
        // puts 0 here to get the refusal and then goes back to 5.
        principal->Parametros.iContaIntegracaoCAIXA = 5;
        principal->HabilitarOpcoesPermitidasUsuario();
        principal->resize(1366, 728);
        principal->show();
    }

    void TearDown() override
    {
        // The order matters: the module's window goes first, then the main window, and the data
        // module last, because the main window was built on a reference to it.
        principal->DefineFormBrowse(QString());
        principal->FormClose();
        principal->close();
        principal.reset();
        // Windows without a parent are not destroyed along with the main window. They are marked
        // with deleteLater(), and the explicit sendPostedEvents() carries the deletions out here,
        // since no event loop is running that would do it before the next test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parent())
                w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Jobs still in the thread pool get up to 30 seconds to finish before the data module and
        // its connection are destroyed.
        QThreadPool::globalInstance()->waitForDone(30000);
        dm.reset();
        mundo.reset();
        // The global is pointed at a connection that outlives the fixture, so code that reads it
        // between tests does not reach the data module destroyed above.
        shared::ConexaoPrincipal = &test::TestDatabase::instance().connection();
    }

    // Switches the main window to the module and returns its window, or nullptr when the current
    // module is not a TFormBrowse. An empty name closes the module. The window before it is
    // replaced, so a pointer from an earlier call must not be used afterwards.
    TFormBrowse *modulo(const QString &nome)
    {
        principal->DefineFormBrowse(nome);
        return qobject_cast<TFormBrowse *>(principal->FormBrowse());
    }

    // An item of the window's menu bar by its object name or its caption.
    static QAction *item(TFormBrowse *janela, const QString &nome)
    {
        QList<QAction *> itens;
        for (QAction *a : janela->menuBar()->actions())
            if (a->menu())
                test::ItensMenu(a->menu(), itens);
        // The first match wins. The caption is copied before the "&" of the shortcut is removed,
        // so "&Novo" is found as "Novo" and the item itself keeps its text. With no match the
        // result is nullptr.
        for (QAction *a : itens)
            if (a->objectName() == nome || QString(a->text()).remove(QLatin1Char('&')) == nome)
                return a;
        return nullptr;
    }

    // The present text is selected first, so what is typed replaces it instead of being added to
    // it. A combo box must be editable here, because lineEdit() is null otherwise.
    static void digita(QWidget *w, const QString &texto)
    {
        w->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, texto);
    }

    // The messages the hook has caught since this test's SetUp. The tests look at last() for the
    // answer to the latest action and use contains() where other messages may come after.
    QStringList mensagens() const { return mundo->hook->texts(); }

    QTemporaryDir pasta;
    std::unique_ptr<test::StartupWorld> mundo;
    // Declared before `principal`, which refers to it: members are destroyed in reverse order, so
    // the window also goes first without TearDown's resets.
    std::unique_ptr<shared::TDM> dm;
    std::unique_ptr<TForm_Principal> principal;
};

} // namespace

TEST_F(JanelasAlcancadas, OExtratoImportadoPelaMovimentacaoDaContaConciliaOsLancamentos)
{
    exec(QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (9341, '341', "
                        "'Itaú Unibanco S.A.') matching (ID_BANCO)"));
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, DESCRICAO, AGENCIA, CONTA, STATUS) values "
        "(9101, 9341, 'ITAU EXTRATO', '0001', '12345-6', 'A')"));
    // The movement is two days old and the statement's entry is from yesterday, both with a credit
    // of 500. On the 10th, the movement is of the 8th and the statement of the 9th; after
    // matching, DT_COMPENS must hold the 9th, the statement's date and not the movement's.
    exec(QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO, "
                        "HISTORICO) values (9101, 9101, current_date - 2, 500, 'C', 'DEPOSITO')"));
    const QDate ontem = QDate::currentDate().addDays(-1);
    const QString ofx = pasta.filePath(QStringLiteral("extrato.ofx"));
    {
        // The block closes the file, which flushes it to disk, before the import window reads it.
        QFile f(ofx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::ExtratoOfx({{"500.00", "DEPOSITO"}}, ontem, QStringLiteral("500.00")));
    }

    // without an account in use the movements of every account are listed: refused
    TFormBrowse *todos = modulo(QStringLiteral("MOVBANCOS"));
    ASSERT_TRUE(todos);
    QAction *importar = item(todos, QStringLiteral("ConciliaoImportar1"));
    ASSERT_TRUE(importar);
    EXPECT_EQ(importar->text(), QStringLiteral("Conciliação - Importar"));
    ASSERT_TRUE(importar->isEnabled());
    importar->trigger();
    EXPECT_EQ(
        mensagens().last(),
        QStringLiteral("Para fazer a conciliação é necessário escolher o movimento de apenas uma conta."));

    // the account's movements, from the bank accounts' "Movimento desta conta"
    TFormBrowse *bancos = modulo(QStringLiteral("BANCOS"));
    ASSERT_TRUE(bancos);
    // The menu item works on the dataset's current row, so the account has to be located before
    // the item is triggered.
    ASSERT_TRUE(bancos->cdsModulo.locate(QStringLiteral("ID_CONTA"), 9101));
    item(bancos, QStringLiteral("MenuItemMovimentoDestaCta"))->trigger();
    // the movements' window takes the accounts' place once the item has returned
    QCoreApplication::processEvents();
    // This test already opened a MOVBANCOS window for every account, so the module's name is not
    // enough to tell the new one; being visible is required too, and ContaEmUso() below confirms
    // the account.
    TFormBrowse *movimento = nullptr;
    for (auto *b : principal->findChildren<TFormBrowse *>())
        if (b->sModulo == QLatin1String("MOVBANCOS") && b->isVisible())
            movimento = b;
    ASSERT_TRUE(movimento);
    ASSERT_EQ(movimento->ContaEmUso(), 9101);
    Modais modais([&](const QString &nome, QWidget *w) {
        auto *f = qobject_cast<TFormConciliacao_Importar *>(w);
        if (nome != QLatin1String("TFormConciliacao_Importar") || !f)
            return true;
        // Stands in for the file picker, so the import button takes the prepared statement without
        // opening a dialog.
        f->escolheArquivo = [&] { return ofx; };
        QTest::mouseClick(f->btnImportar, Qt::LeftButton);
        EXPECT_EQ(f->grdImportados->rowCount(), 1);
        digita(f->edtDataExtrato, ontem.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(f->edtDataExtrato, Qt::Key_Return);
        digita(f->edtSaldoFinal, QStringLiteral("500"));
        QTest::keyClick(f->edtSaldoFinal, Qt::Key_Return);
        // The statement has one credit of 500,00 and the final balance typed is 500, so nothing is
        // left over when "Processar" is clicked.
        EXPECT_EQ(f->LabelDiferenca->text(), QStringLiteral("Diferença: R$ 0,00"));
        QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
        return false;
    });
    item(movimento, QStringLiteral("ConciliaoImportar1"))->trigger();
    EXPECT_EQ(modais.abertas, QStringList{QStringLiteral("TFormConciliacao_Importar")});
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Dados gravados com sucesso.")))
        << mensagens().join('|').toStdString();
    EXPECT_EQ(le(QStringLiteral("select DT_COMPENS from TB_BANCO_CTA_MOVTO where ID_MOVBCO = 9101")),
              ontem.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(JanelasAlcancadas, OMovimentoDaContaTomaOLugarDasContasEOProximoModuloOSeu)
{
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, DESCRICAO, AGENCIA, CONTA, STATUS) values "
                        "(9102, 'CONTA DO MODULO', '0002', '555-1', 'A')"));
    TFormBrowse *bancos = modulo(QStringLiteral("BANCOS"));
    ASSERT_TRUE(bancos);
    ASSERT_TRUE(bancos->cdsModulo.locate(QStringLiteral("ID_CONTA"), 9102));
    item(bancos, QStringLiteral("MenuItemMovimentoDestaCta"))->trigger();
    QCoreApplication::processEvents();
    // Lists the browse windows that are direct children of the module area, hidden ones included,
    // so a replaced window that was merely hidden would show up as a second name.
    const auto janelasNaArea = [this] {
        QStringList nomes;
        auto *area = principal->findChild<QWidget *>(QStringLiteral("PanelModulo"));
        for (auto *b : area->findChildren<TFormBrowse *>(QString(), Qt::FindDirectChildrenOnly))
            nomes << b->sModulo;
        return nomes;
    };
    // the movements are the main window's module now, on the chosen account
    auto *movimento = qobject_cast<TFormBrowse *>(principal->FormBrowse());
    ASSERT_TRUE(movimento);
    EXPECT_EQ(movimento->sModulo, QStringLiteral("MOVBANCOS"));
    EXPECT_EQ(movimento->ContaEmUso(), 9102);
    EXPECT_EQ(movimento->windowTitle(),
              QStringLiteral("Controle Bancário - Movimento da conta:  CONTA DO MODULO ag.0002 cta. 555-1"));
    EXPECT_EQ(janelasNaArea(), QStringList{QStringLiteral("MOVBANCOS")});
    // the next module from the main menu replaces them: no window of the one before is left in the area
    principal->findChild<QAction *>(QStringLiteral("Clientes1"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(janelasNaArea(), QStringList{QStringLiteral("CLIENTES")});
    // The module is closed before the account is deleted, so no window is open on data that is
    // going away.
    principal->DefineFormBrowse(QString());
    exec(QStringLiteral("delete from TB_BANCO_CTA where ID_CONTA = 9102"));
}

TEST_F(JanelasAlcancadas, UmLancamentoDigitadoNoCaixaEAlteradoDepois)
{
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'CAIXA_ENT_SAIDA'"));
    TFormBrowse *caixa = modulo(QStringLiteral("CAIXA"));
    ASSERT_TRUE(caixa);
    QAction *novo = item(caixa, QStringLiteral("Novo"));
    ASSERT_TRUE(novo);
    ASSERT_TRUE(novo->isEnabled());
    const int antes = le(QStringLiteral("select count(*) from TB_MOVDIARIO")).toInt();
    // Counts the entry forms: the first is filled in and saved, the second is the one the program
    // opens for the next entry, which is refused. The block around the watcher ends before the
    // second watcher below is created, so two never act on the same window.
    int formularios = 0;
    {
        Modais modais([&](const QString &nome, QWidget *w) {
            auto *f = qobject_cast<TFormCadMovimento *>(w);
            if (nome != QLatin1String("TFormCadMovimento") || !f)
                return true;
            if (++formularios > 1)
                return false; // the next entry opened at once: cancelled
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Lançamento no caixa"));
            f->rdbSaida->click();
            // The text stops short of the full name on purpose: Return narrows the grid to one
            // account, and Return in the grid must complete the field to "VENDA DE SERVIÇOS".
            digita(f->cbbContaSaida, QStringLiteral("VENDA DE SERVI"));
            QTest::keyClick(f->cbbContaSaida, Qt::Key_Return);
            EXPECT_EQ(f->grdContas->rowCount(), 1);
            QTest::keyClick(f->grdContas, Qt::Key_Return);
            EXPECT_EQ(f->cbbContaSaida->currentText(), QStringLiteral("VENDA DE SERVIÇOS"));
            QTest::keyClicks(f->edtHistoricoSaida, QStringLiteral("Servico avulso"));
            digita(f->edtValor, QStringLiteral("35"));
            QTest::keyClick(f->edtValor, Qt::Key_Return);
            QTest::mouseClick(f->btngravar, Qt::LeftButton);
            return true;
        });
        novo->trigger();
    }
    EXPECT_EQ(formularios, 2);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Dados gravados com sucesso.")))
        << mensagens().join('|').toStdString();
    // One entry makes two rows, a debit and a credit. The 35 going out is a debit on account 148
    // and a credit on account 5, which the query below reads as "D148 C5"; its inner "order by"
    // fixes that order.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_MOVDIARIO")).toInt(), antes + 2);
    EXPECT_EQ(
        le(QStringLiteral("select list(TIP_MOVTO || ID_CTAPLA, ' ') from (select * from TB_MOVDIARIO where "
                          "HISTORICO = 'Servico avulso' order by ID_MOVTO)")),
        QStringLiteral("D148 C5"));

    // "Alterar" of the new cash row: the form opens on the entry
    caixa = qobject_cast<TFormBrowse *>(principal->FormBrowse());
    ASSERT_TRUE(caixa);
    // The rows are fetched to the end so that locate() can find the new entry even when it lies
    // beyond those already loaded.
    caixa->cdsModulo.fetchAll();
    // Both rows of the entry carry the same history text; the account picks the cash side, the one
    // edited here.
    const int id =
        le(QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where HISTORICO = 'Servico avulso' and "
                          "ID_CTAPLA = 5"))
            .toInt();
    ASSERT_TRUE(caixa->cdsModulo.locate(QStringLiteral("ID_MOVTO"), id));
    // The current row has just changed, so the items' state is worked out again before "Alterar"
    // is checked and triggered.
    caixa->AplicaPermissoes();
    QString valor;
    Modais alteracao([&](const QString &nome, QWidget *w) {
        if (auto *f = qobject_cast<TFormCadMovimento *>(w); f && nome == QLatin1String("TFormCadMovimento"))
            valor = f->edtValor->text();
        return false;
    });
    QAction *alterar = item(caixa, QStringLiteral("Alterar"));
    ASSERT_TRUE(alterar);
    ASSERT_TRUE(alterar->isEnabled());
    alterar->trigger();
    EXPECT_EQ(alteracao.abertas, QStringList{QStringLiteral("TFormCadMovimento")})
        << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor, QStringLiteral("35,00"));
}

TEST_F(JanelasAlcancadas, AsContasPixAbremPelasContasBancariasComASenhaDoSupervisor)
{
    TFormBrowse *bancos = modulo(QStringLiteral("BANCOS"));
    ASSERT_TRUE(bancos);
    QAction *pix = item(bancos, QStringLiteral("ConfiguracaoparaQRCodePIX1"));
    ASSERT_TRUE(pix);
    EXPECT_EQ(pix->text(), QStringLiteral("Configuração para QRCode PIX"));
    ASSERT_TRUE(pix->isEnabled());
    Modais modais([](const QString &, QWidget *) { return false; });
    // Replaces the supervisor's password prompt. One watcher covers both attempts, so the final
    // list with a single window also proves that the refused one opened nothing.
    bancos->solicitaSupervisor = [] { return false; }; // the password refused: nothing opens
    pix->trigger();
    EXPECT_TRUE(modais.abertas.isEmpty());
    bancos->solicitaSupervisor = [] { return true; };
    pix->trigger();
    EXPECT_EQ(modais.abertas, QStringList{QStringLiteral("FConfigPixBoleto")});
}

TEST_F(JanelasAlcancadas, ORelatorioDeVendasNoCartaoAbrePelasNotasDeVenda)
{
    TFormBrowse *notas = modulo(QStringLiteral("NFVENDA"));
    ASSERT_TRUE(notas);
    QAction *cartao = item(notas, QStringLiteral("VendasnoCarto1"));
    ASSERT_TRUE(cartao);
    EXPECT_EQ(cartao->text(), QStringLiteral("Vendas no Cartão"));
    ASSERT_TRUE(cartao->isEnabled());
    Modais modais([](const QString &, QWidget *) { return false; });
    cartao->trigger();
    EXPECT_EQ(modais.abertas, QStringList{QStringLiteral("TformRelVendasCartao")});
}

TEST_F(JanelasAlcancadas, AConsultaSpcAbrePeloMenuPrincipalQuandoConfigurada)
{
    QAction *spc = principal->Item(QStringLiteral("mniConsultaSPC"));
    ASSERT_TRUE(spc);
    EXPECT_EQ(spc->text(), QStringLiteral("Consulta SPC"));
    // The parameter is changed with the main window already open, first to "N" and then to "S", so
    // the test also requires the item to follow the value stored at the moment of the click.
    shared::GravaParametro(test::TestDatabase::instance().connection(),
                           QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("N"), QString());
    {
        Modais modais([](const QString &, QWidget *) { return false; });
        spc->trigger();
        EXPECT_TRUE(modais.abertas.isEmpty());
        EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Opção não configurada!")));
    }
    shared::GravaParametro(test::TestDatabase::instance().connection(),
                           QStringLiteral("SPC_UTILIZA_CONSULTA_API"), QStringLiteral("S"), QString());
    // The "?" tells a window whose document field was never read from one whose field was read and
    // is empty; without it both would pass the comparison below.
    QString documento = QStringLiteral("?");
    Modais modais([&](const QString &, QWidget *w) {
        if (auto *cpf = w->findChild<QLineEdit *>(QStringLiteral("edtCPF_CNPJ")))
            documento = cpf->text();
        return false;
    });
    spc->trigger();
    EXPECT_EQ(modais.abertas, QStringList{QStringLiteral("formConsultaSPC")});
    EXPECT_EQ(documento, QString()); // no document from the main menu
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'SPC_UTILIZA_CONSULTA_API'"));
}

TEST_F(JanelasAlcancadas, ANotaDeDevolucaoDeCompraAbreComANaturezaDaUltimaDevolucao)
{
    exec(QStringLiteral(
        "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
        "(9202, 'DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO', '5202', 'A') matching (ID_NATOPE)"));
    // The parameter keeps the nature by its description, not by its id 9202, and the same text is
    // expected in the invoice's nature field.
    shared::GravaParametro(test::TestDatabase::instance().connection(),
                           QStringLiteral("NAT_OPERACAO_DEV_COMPRA"),
                           QStringLiteral("DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO"), QString());
    principal->Parametros.iContaIntegracaoCAIXA = 0;
    TFormBrowse *notas = modulo(QStringLiteral("NFVENDA"));
    ASSERT_TRUE(notas);
    QAction *devolucao = item(notas, QStringLiteral("NotaFiscaldeDevoluodeCompra1"));
    ASSERT_TRUE(devolucao);
    ASSERT_TRUE(devolucao->isEnabled());
    {
        Modais modais([](const QString &, QWidget *) { return false; });
        devolucao->trigger();
        EXPECT_TRUE(modais.abertas.isEmpty());
        EXPECT_EQ(mensagens().last(),
                  QStringLiteral(
                      "Conta do caixa não encontrada.\rUtilize o cadastro de parâmetros para informa-la."));
    }
    principal->Parametros.iContaIntegracaoCAIXA = 5;
    // The module is closed and opened again, so the second attempt starts from a window created
    // after the account was set back to 5.
    notas = modulo(QString());
    notas = modulo(QStringLiteral("NFVENDA"));
    ASSERT_TRUE(notas);
    QString natureza = QStringLiteral("?");
    bool devolucaoCompra = false;
    Modais modais([&](const QString &, QWidget *w) {
        if (auto *f = qobject_cast<sale::TFormNFVenda *>(w)) {
            natureza = f->natureza->EditNatOperacao->text();
            devolucaoCompra = f->bDevolucaoCompra;
        }
        return false;
    });
    item(notas, QStringLiteral("NotaFiscaldeDevoluodeCompra1"))->trigger();
    ASSERT_FALSE(modais.abertas.isEmpty()) << mensagens().join('|').toStdString();
    EXPECT_TRUE(devolucaoCompra);
    EXPECT_EQ(natureza, QStringLiteral("DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO"));
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NAT_OPERACAO_DEV_COMPRA'"));
}

// A saved discount is never changed (a change is its reversal and a new discount): the discounts' "Alterar"
// is disabled by the window's rule, also with every right, and not as a part still to come.
TEST_F(JanelasAlcancadas, UmDescontoNaoSeAlteraEOAlterarDizPorQue)
{
    exec(QStringLiteral("update or insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SALARIO) values "
                        "(9301, 'PAULA DESCONTO', 'A', 1500) matching (ID_FUNCIONARIO)"));
    // The list needs a row: with one present, "Excluir" is enabled, and a disabled "Alterar"
    // cannot be put down to an empty list.
    exec(QStringLiteral(
        "update or insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNDESC, ID_FUNCIONARIO, DATA, "
        "DT_DESCONTO, VALOR, HISTORICO, TIPO_LACTO) values (9301, 9301, 9301, current_date, "
        "current_date, 40, 'VALE', 'D') matching (ID_DESCONTO)"));
    TFormBrowse *descontos = modulo(QStringLiteral("DESCONTOS"));
    ASSERT_TRUE(descontos);
    QAction *alterar = item(descontos, QStringLiteral("Alterar"));
    ASSERT_TRUE(alterar);
    EXPECT_FALSE(alterar->isEnabled());
    // The tooltip tells the two reasons for a disabled item apart: kTextoNaoDisponivel marks a
    // part that is not available, and here the item must be off for another reason.
    EXPECT_NE(alterar->toolTip(), shared::kTextoNaoDisponivel);
    EXPECT_TRUE(item(descontos, QStringLiteral("Novo"))->isEnabled());
    EXPECT_TRUE(item(descontos, QStringLiteral("Excluir"))->isEnabled());
}

// "Naturezas de Operação" from the main menu, then "Novo": in the nature's form as the list opens it, the
// "Informações Complementares" memo takes the text typed and gives Tab back to the form (no tab in the text).
TEST_F(JanelasAlcancadas, OMemoDaNovaNaturezaDevolveOTab)
{
    QAction *naturezas = principal->Item(QStringLiteral("Naturezas1"));
    ASSERT_TRUE(naturezas);
    ASSERT_TRUE(naturezas->isEnabled());
    QStringList titulos;
    QString texto, focoDepois;
    bool memoAchado = false;
    Modais modais([&](const QString &, QWidget *lista) {
        titulos << lista->windowTitle();
        auto *novo = lista->findChild<QPushButton *>(QStringLiteral("btnNovo"));
        if (!novo)
            return false;
        // Armed before the click, because novo->click() does not return while the nature's form is
        // modal. The shot fires inside that click, when `lista` and the other names captured by
        // reference are still alive.
        QTimer::singleShot(50, lista, [&] {
            QWidget *forma = QApplication::activeModalWidget();
            if (!forma || forma == lista)
                return;
            titulos << forma->windowTitle();
            // QApplication::focusWidget() is null unless one of the application's windows is
            // active, so the form is activated before the focus is tested.
            forma->activateWindow();
            QApplication::setActiveWindow(forma);
            QCoreApplication::processEvents();
            if (auto *memo = forma->findChild<QPlainTextEdit *>(QStringLiteral("DBMemoObs"))) {
                memoAchado = true;
                memo->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(memo, QStringLiteral("obs"));
                // A QPlainTextEdit normally takes Tab as a character, which would give "obs"
                // followed by a tab. The form's memo must keep "obs" and pass the focus on.
                QTest::keyClick(memo, Qt::Key_Tab);
                texto = memo->toPlainText();
                QWidget *foco = QApplication::focusWidget();
                focoDepois = foco == memo ? QStringLiteral("DBMemoObs")
                             : foco       ? foco->objectName()
                                          : QString();
            }
            // Closing the form lets novo->click() return; the callback then answers false and the
            // watcher rejects the list, which frees the trigger below.
            if (auto *d = qobject_cast<QDialog *>(forma))
                d->reject();
        });
        novo->click();
        return false;
    });
    naturezas->trigger();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Cadastro de Naturezas de Operação"),
                                    QStringLiteral("Cadastro de Natureza de Operação")}));
    EXPECT_TRUE(memoAchado);
    EXPECT_EQ(texto.toStdString(), "obs");
    EXPECT_NE(focoDepois.toStdString(), "DBMemoObs");
    // Needed beside the check above, since a lost focus gives an empty name, which also differs
    // from "DBMemoObs".
    EXPECT_FALSE(focoDepois.isEmpty());
}
