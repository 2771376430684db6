// What TavilCfe installs at start-up, seen through the routines the till's windows call.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "apps/tavilcfe/tavilcfe_forms.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/settings/ui/supervisor_prompt.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/finance/ui/cashback_historico_form.h"
#include "shared/routines/finance/ui/credito_cliente_form.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using platform::Currency;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_apps_tavilcfe_forms";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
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
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

// The receiving at the till ("F11 - Receber Contas") asks, as the back office does, the due date of the
// complement a partial receipt of a past-due account leaves, before its posting opens its transaction.
TEST(TavilCfeForms, ThePartialReceiptOfAPastDueAccountAsksTheComplementsDueDate)
{
    app();
    InstalaFormulariosTavilCfe();
    const QDate hoje(2024, 5, 20);
    QString titulo, texto;
    QDate sugerida;
    quandoModal([&](QWidget *d) {
        titulo = d->windowTitle();
        texto = d->findChild<QLabel *>(QStringLiteral("lblTexto"))->text();
        auto *data = d->findChild<QDateEdit *>(QStringLiteral("dtpData"));
        sugerida = data->date();
        data->setDate(hoje.addDays(15));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    shared::AntecipaVencimentoComplemento(7, hoje.addDays(-10), hoje);
    shared::EsqueceVencimentosComplemento();
    shared::InstalaPerguntaVencimentoComplemento(nullptr);
    EXPECT_EQ(titulo, QStringLiteral("Vencimento do complemento"));
    EXPECT_EQ(texto, QStringLiteral("Informe o vencimento para o complemento"));
    EXPECT_EQ(sugerida, hoje);
}

// A statement on the test database, committed.
void executa(const QString &sql)
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query q(c, sql, &t);
    q.execute();
    t.commit();
}

// At the till the customer's cash-back window posts a manual credit once the till's supervisor prompt took
// the supervisor's password, and the store-credit window asks its reversal's consent with the same prompt:
// the program has no back-office login form to ask it with.
TEST(TavilCfeForms, TheCashBackAndStoreCreditWindowsAskTheTillsSupervisorPrompt)
{
    app();
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    shared::ConexaoPrincipal = &c;
    test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI", "TB_FUNC_AUDITORIA_SIS"});
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 7301"));
    executa(QStringLiteral("delete from TB_CASHBACK where ID_CASHBACK = 73"));
    executa(QStringLiteral(
        "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
        "PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (73, 'Volta', 'A', 0, 1, "
        "30, 5, 0, 0)"));
    executa(
        QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CASHBACK) values (7301, 'LIA', 73)"));
    QString senhaAnterior;
    {
        platform::db::Transaction t(c);
        platform::db::Query q(c, QStringLiteral("select PWD from RDB$SUP"), &t);
        q.open();
        senhaAnterior = q.eof() ? QString() : q.field(0).asString();
        q.close();
        platform::db::Query u(c, QStringLiteral("update RDB$SUP set PWD = :P"), &t);
        u.param(QStringLiteral("P")).setString(shared::HashSenhaSupervisor(QStringLiteral("MESTRE")));
        u.execute();
        t.commit();
    }
    InstalaFormulariosTavilCfe();
    pos::InstalaPedidoSenhaSupervisor(c);
    auto hook = test::RecordingMessageHook::install();
    hook->answers = {platform::AnswerYes};

    std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFHistCashback"), nullptr));
    auto *cashback = qobject_cast<shared::TFHistCashback *>(janela.get());
    ASSERT_NE(cashback, nullptr);
    cashback->setProperty("id_cliente", 7301);
    cashback->setProperty("cliente", QStringLiteral("LIA"));
    cashback->setProperty("ID_CASHBACK", 73);
    cashback->show();
    cashback->cbbTipo->setCurrentIndex(0);
    cashback->edtValor->setText(QStringLiteral("10,00"));
    cashback->edtObs->setText(QStringLiteral("Bônus da loja"));
    QString prompt;
    quandoModal([&](QWidget *d) {
        prompt = d->objectName();
        auto *senha = d->findChild<QLineEdit *>(QStringLiteral("EditSenha"));
        if (senha) {
            QTest::keyClicks(senha, QStringLiteral("mestre"));
            QTest::keyClick(senha, Qt::Key_Return);
        }
    });
    cashback->btnConfirmar->click();

    // The store-credit window made there asks its reversal's consent with the same prompt.
    std::unique_ptr<QWidget> janelaCredito(
        shared::CriaFormulario(QStringLiteral("TFinserirCreditoCliente"), nullptr));
    auto *creditoLoja = qobject_cast<shared::TFinserirCreditoCliente *>(janelaCredito.get());
    ASSERT_NE(creditoLoja, nullptr);
    QString promptCredito;
    quandoModal([&](QWidget *d) {
        promptCredito = d->objectName();
        if (auto *senha = d->findChild<QLineEdit *>(QStringLiteral("EditSenha"))) {
            QTest::keyClicks(senha, QStringLiteral("mestre"));
            QTest::keyClick(senha, Qt::Key_Return);
        }
    });
    const bool consentiu = creditoLoja->SenhaSupervisor && creditoLoja->SenhaSupervisor();
    janelaCredito.reset();

    Currency credito;
    {
        platform::db::Transaction t(c);
        platform::db::Query q(
            c, QStringLiteral("select sum(VLR_CRED_CASH) from TB_CASHBACK_CLI where ID_CLIENTE = 7301"), &t);
        q.open();
        credito = q.field(0).asCurrency();
    }
    janela.reset();
    hook.reset();
    shared::DefineFabricaFormSenha({});
    {
        platform::db::Transaction t(c);
        platform::db::Query u(c, QStringLiteral("update RDB$SUP set PWD = :P"), &t);
        u.param(QStringLiteral("P")).setString(senhaAnterior);
        u.execute();
        t.commit();
    }
    test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI", "TB_FUNC_AUDITORIA_SIS"});
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 7301"));
    executa(QStringLiteral("delete from TB_CASHBACK where ID_CASHBACK = 73"));
    EXPECT_EQ(prompt, QStringLiteral("FormSenhaSupervisor"));
    EXPECT_EQ(credito, Currency(10));
    EXPECT_EQ(promptCredito, QStringLiteral("FormSenhaSupervisor"));
    EXPECT_TRUE(consentiu);
}

// A receipt reversal at the till that leaves the customer store credit offers its credit receipts for
// printing ("Deseja imprimir o(s) Comprovante(s) de crédito?"): TavilCfe installs the receipt's printer, so a
// "Sim" prints them.
TEST(TavilCfeForms, TheStoreCreditReceiptsHaveTheirPrinter)
{
    app();
    const shared::ImprimeReciboCredito antes = shared::InstalaImpressaoReciboCredito(nullptr);
    InstalaFormulariosTavilCfe();
    const shared::ImprimeReciboCredito instalada = shared::InstalaImpressaoReciboCredito(antes);
    EXPECT_TRUE(bool(instalada));
}

} // namespace
