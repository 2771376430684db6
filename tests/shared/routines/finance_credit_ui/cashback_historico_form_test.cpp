/*
 * Exercises the customer cashback history window against a test database: opening it, crediting
 * and debiting by hand, reversing, a points programme and creation by name. The fixture writes one
 * customer and two programmes, builds the window without showing it and replaces its password
 * check. Tests then add ledger rows directly, show the window and compare its grid, its labels,
 * the recorded messages and the tables. Ledger rows go in before the window is shown, since
 * showing it is what brings them into the grid. Questions are answered from a list in the message
 * hook, which also records the texts in order.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "credit_forms_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/ui/cashback_historico_form.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::AnswerNo;
using platform::AnswerYes;
using platform::Currency;
using platform::db::Query;

namespace {

using test::credito::exec;
using test::credito::valor;

// Customer 12 in programme 1 (money, 30 days); programme 2 pays points.
class HistCashbackForm : public ::testing::Test
{
protected:
    // The application object has to exist before any widget is built, and the test database has to
    // be the main connection before exec runs its first statement.
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables(
            {"TB_CRED_CLI", "TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_NFV_CTAREC",
             "TB_CONTA_RECEBER", "TB_CASHBACK_CLI", "TB_CASHBACK", "TB_FUNC_AUDITORIA_SIS", "TB_CLIENTE"});
        exec("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
                "PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (1, 'Volta Fácil', 'A', 0, 1, 30, "
                "5, 0, 0)");
        exec("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
                "PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (2, 'Pontos', 'A', 1, 1, 30, 0, "
                "10, 0.1)");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CASHBACK) values (12, 'Maria Aparecida Fontes', 1)");
        hook = test::RecordingMessageHook::install();
        // Built but not yet shown, so that a test can still insert rows or change ID_CASHBACK
        // before the window loads its history.
        janela = std::make_unique<TFHistCashback>();
        janela->id_cliente = 12;
        janela->cliente = QStringLiteral("Maria Aparecida Fontes");
        janela->ID_CASHBACK = 1;
        // The comma operator first counts the call, then returns senhaAceita. The member is read
        // at the time of the call, so a test can change the answer while the window is open.
        janela->SenhaSupervisor = [this] { return ++senhas, senhaAceita; };
    }
    // The window goes first, while the hook is still installed and the fixture members used by its
    // password callback still exist.
    void TearDown() override
    {
        janela.reset();
        hook.reset();
    }

    // A posting row written directly: credit/debit money, points, validity (null: unlimited), used, reversed.
    static int insere(const char *obs, const char *credito, const char *debito, QDate validade = {},
                      const char *usado = "0", const char *estorno = "0", const char *estornado = "N",
                      int nfvenda = 0, int programa = 1, int pontos = 0)
    {
        const int id = GeraNovoCodigo(*ConexaoPrincipal, QStringLiteral("GEN_TB_CASHBACK_CLI_ID"));
        Query q(*ConexaoPrincipal,
                QStringLiteral(
                    "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, OBSERVACAO, "
                    "VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, VALIDADE, "
                    "VLR_CRED_CASH_USADO, VLR_CRED_PONTOS_USADO, VLR_ESTORNO_CASH, VLR_ESTORNO_PONTOS, "
                    "ESTORNADO, ID_NFVENDA) values (:ID, 12, :PROG, :OBS, :CC, :DC, :CP, 0, "
                    ":DATA, :VAL, :U, 0, :EC, 0, :E, :NF)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("PROG")).setInteger(programa);
        q.param(QStringLiteral("OBS")).setString(QString::fromUtf8(obs));
        Currency c;
        Currency::tryParse(QString::fromLatin1(credito), &c);
        q.param(QStringLiteral("CC")).setCurrency(c);
        Currency::tryParse(QString::fromLatin1(debito), &c);
        q.param(QStringLiteral("DC")).setCurrency(c);
        q.param(QStringLiteral("CP")).setInteger(pontos);
        // Spreads the rows one minute apart in the order of their ids, and always in the past: an
        // id ending in 01 is dated 99 minutes ago, one ending in 02 98 minutes ago, one ending in
        // 99 one minute ago.
        q.param(QStringLiteral("DATA")).setDateTime(QDateTime::currentDateTime().addSecs(-60 * (100 - id % 100)));
        q.param(QStringLiteral("VAL")).setDate(validade);
        Currency::tryParse(QString::fromLatin1(usado), &c);
        q.param(QStringLiteral("U")).setCurrency(c);
        Currency::tryParse(QString::fromLatin1(estorno), &c);
        q.param(QStringLiteral("EC")).setCurrency(c);
        q.param(QStringLiteral("E")).setString(QString::fromLatin1(estornado));
        // Without a sale number the parameter gets no value. That is what makes the row a manual
        // posting here; a row with a number is refused for reversal as coming from a sale.
        if (nfvenda > 0)
            q.param(QStringLiteral("NF")).setInteger(nfvenda);
        q.execute();
        return id;
    }
    // Finds a row by the exact text of its first column and gives -1 when there is none. With
    // equal observations the first row wins, so each test uses distinct ones.
    int linha(const QString &obs) const
    {
        for (int i = 0; i < janela->grdHistorico->rowCount(); ++i)
            if (janela->grdHistorico->item(i, 0)->text() == obs)
                return i;
        return -1;
    }
    // A missing row gives a marker text instead of a null item, so the comparison fails with a
    // readable message and the rest of the test still runs.
    QString celula(const QString &obs, int coluna) const
    {
        const int i = linha(obs);
        return i < 0 ? QStringLiteral("<sem linha>") : janela->grdHistorico->item(i, coluna)->text();
    }
    // The reversal acts on the current row, so the row is made current before the action is
    // triggered. The observation passed in should be one the grid holds.
    void estorna(const QString &obs)
    {
        janela->grdHistorico->setCurrentCell(linha(obs), 0);
        janela->Estornar1->trigger();
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    std::unique_ptr<TFHistCashback> janela;
    // Number of times the window asked for the supervisor password; zero proves that a refusal
    // came before that step.
    int senhas = 0;
    bool senhaAceita = true;
    // Read once per test, so the validities written and the texts expected are worked out from the
    // same day.
    const QDate hoje = QDate::currentDate();
};

// One credit for each state the grid has to name: partly used without validity, expired, still
// valid, and partly reversed. The used amounts do not lower the balance, which is credits less
// debits.
TEST_F(HistCashbackForm, TheHistoryNamesValidityUseAndReversal)
{
    insere("Bônus aniversário", "10", "0", {}, "4");
    // Valid until yesterday with 2,00 of 5,00 used, so 3,00 is left to expire.
    insere("Campanha de maio", "5", "0", hoje.addDays(-1), "2");
    insere("Campanha de junho", "8", "0", hoje.addDays(10));
    // Reversed by 3,00 while ESTORNADO is still "N": the amount, not the flag, gives the "parcial"
    // text.
    insere("Ajuste", "10", "0", hoje.addDays(10), "2", "3");
    ASSERT_TRUE(test::showActive(janela.get()));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Gerenciamento do Cashback do cliente"));
    EXPECT_EQ(janela->lblCodigo->text(), QStringLiteral("000012"));
    EXPECT_EQ(janela->lblValor->text(), QStringLiteral("Insira o valor de Cashback"));
    EXPECT_FALSE(janela->pnlTipo->isVisible());
    EXPECT_TRUE(janela->rbCashback->isChecked());
    EXPECT_EQ(janela->lblSaldo->text(), QStringLiteral("Saldo do cliente (R$):"));

    EXPECT_EQ(celula(QStringLiteral("Bônus aniversário"), 4), QStringLiteral("Validade Ilimitada"));
    EXPECT_EQ(celula(QStringLiteral("Bônus aniversário"), 5), QStringLiteral("Utilizado 4,00"));
    EXPECT_EQ(celula(QStringLiteral("Campanha de junho"), 4),
              QStringLiteral("Válido até ") + hoje.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));
    // The validity is yesterday but the text names today, because a credit still counts on its
    // last day and expires when the next one begins. More text follows the date, hence startsWith.
    EXPECT_TRUE(celula(QStringLiteral("Campanha de maio"), 4)
                    .startsWith(QStringLiteral("Expirou em ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))))
        << celula(QStringLiteral("Campanha de maio"), 4).toStdString();
    EXPECT_EQ(janela->grdHistorico->item(linha(QStringLiteral("Campanha de maio")), 4)->foreground().color(),
              QColor(200, 0, 0));
    EXPECT_EQ(celula(QStringLiteral("Ajuste"), 6), QStringLiteral("Estornado parcial (3,00)"));
    // The expired part comes back as a debit dated the day after the validity.
    const QString expirado = QStringLiteral("Expirado parcial - \"Campanha de maio\"");
    // No insere call wrote this row; it results from opening the window with an expired credit
    // that still had 3,00 left.
    ASSERT_GE(linha(expirado), 0);
    EXPECT_EQ(celula(expirado, 3), QStringLiteral("3,00"));
    EXPECT_TRUE(celula(expirado, 1).startsWith(hoje.toString(QStringLiteral("dd/MM/yyyy"))));
    // 10 + 5 + 8 + 10 less the 3,00 expired (the reversed part was written here without its debit row).
    EXPECT_EQ(janela->lblSaldoValor->text(), QStringLiteral("30,00"));
    test::saveScreenshot(janela.get(), QStringLiteral("TFHistCashback"));
}

TEST_F(HistCashbackForm, AManualCreditAndARefusedDebit)
{
    insere("Saldo inicial", "20", "0", hoje.addDays(5));
    ASSERT_TRUE(test::showActive(janela.get()));
    // Refusals, nothing asked.
    const struct
    {
        // Index in cbbTipo: 0 is a credit, 1 a debit.
        int tipo;
        const char *valor;
        const char *obs;
        const char *mensagem;
    } casos[] = {
        {0, "0", "Bônus", "Informe o valor do Crédito do Cashback."},
        {1, "5", " ", "Informe uma observação para o Débito do Cashback."},
        {1, "30", "Troca", "O valor do Débito é maior do que o saldo disponível."},
    };
    // The opening balance is 20,00, so the debit of 30 is the case that exceeds it. The hook is
    // cleared on each pass so that one message is compared at a time.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        hook->clear();
        janela->cbbTipo->setCurrentIndex(c.tipo);
        janela->edtValor->setText(QString::fromLatin1(c.valor));
        janela->edtObs->setText(QString::fromUtf8(c.obs));
        janela->btnConfirmar->click();
        // Comparing the whole list also shows that the confirmation question was not put.
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(senhas, 0);

    // The value takes digits and one "," with two decimals; leaving it shows "0.00".
    janela->edtValor->setFocus();
    janela->edtValor->clear();
    // Traced key by key: "a" is dropped, the second "," is dropped, and the last "5" would be a
    // third decimal, which leaves 15,25.
    QTest::keyClicks(janela->edtValor, QStringLiteral("1a5,2,55"));
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("15,25"));
    QTest::keyClick(janela->edtValor, Qt::Key_Return);
    EXPECT_TRUE(janela->edtObs->hasFocus());
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("15,25"));

    hook->clear();
    hook->answers = {AnswerYes};
    janela->cbbTipo->setCurrentIndex(0);
    janela->edtObs->setText(QStringLiteral("Bônus de Natal"));
    QTest::keyClick(janela->edtObs, Qt::Key_Return);
    EXPECT_TRUE(janela->btnConfirmar->hasFocus());
    janela->btnConfirmar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma o Crédito de Cashback para o cliente?")});
    EXPECT_EQ(senhas, 1);
    // Only the part before "|" is compared, yet the validity counts too: in SQL a null VALIDADE
    // would make the whole concatenation null, and 15.25 would not come back.
    EXPECT_EQ(valor(QStringLiteral("select cast(VLR_CRED_CASH as numeric(18,2)) || '|' || (VALIDADE - "
                                "cast(DATA as date)) from TB_CASHBACK_CLI where OBSERVACAO = 'Bônus de Natal'"))
                  .section(QLatin1Char('|'), 0, 0),
              QStringLiteral("15.25"));
    EXPECT_EQ(janela->lblSaldoValor->text(), QStringLiteral("35,25"));
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("0,00"));

    // A debit within the balance is taken from the open credits.
    hook->answers = {AnswerYes};
    // 35,25 less 5,25 leaves 30,00, and after the posting the type is back at credit.
    janela->cbbTipo->setCurrentIndex(1);
    janela->edtValor->setText(QStringLiteral("5,25"));
    janela->edtObs->setText(QStringLiteral("Troca"));
    janela->btnConfirmar->click();
    EXPECT_EQ(janela->lblSaldoValor->text(), QStringLiteral("30,00"));
    EXPECT_EQ(janela->cbbTipo->currentIndex(), 0);

    // A refused password writes nothing.
    hook->answers = {AnswerYes};
    senhaAceita = false;
    // The type was reset to credit by the previous posting, so this is a credit that passes the
    // checks and the question and stops only at the password.
    janela->edtValor->setText(QStringLiteral("1"));
    janela->edtObs->setText(QStringLiteral("Outro"));
    janela->btnConfirmar->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CASHBACK_CLI where OBSERVACAO = 'Outro'")),
              QStringLiteral("0"));
}

// Each of the first four rows breaks a different condition for a reversal; the bonus, used only in
// part, is the one that can be reversed.
TEST_F(HistCashbackForm, ReversalsOfManualCreditsOnly)
{
    const int bonus = insere("Bônus aniversário", "10", "0", {}, "4");
    insere("Venda 55", "3", "0", hoje.addDays(5), "0", "0", "N", 55);
    insere("Campanha antiga", "5", "0", hoje.addDays(-1));
    insere("Troca", "0", "1");
    insere("Usado todo", "2", "0", hoje.addDays(5), "2");
    ASSERT_TRUE(test::showActive(janela.get()));
    hook->clear();
    // One message per row, in the order of this loop. The validity is checked even though nothing
    // of "Campanha antiga" was used.
    for (const char *obs : {"Venda 55", "Campanha antiga", "Troca", "Usado todo"})
        estorna(QString::fromUtf8(obs));
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("É permitido estornar apenas Cashback cadastrados manualmente."),
                           QStringLiteral("Cashback já expirou."),
                           QStringLiteral("Não é permitido estornar Débitos de Cashback.\r\nLançe um Crédito "
                                          "equivalente para ajustar o saldo."),
                           QStringLiteral("Esse crédito já foi utilizado e não pode ser estornado.")}));

    // 10,00 of which 4,00 was used: the rest, 6,00, is reversed.
    hook->clear();
    hook->answers = {AnswerYes};
    estorna(QStringLiteral("Bônus aniversário"));
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Já foi usado R$ 4,00 desse crédito.\r\nTem certeza que deseja estornar "
                                         "o saldo restante de R$ 6,00 do Cashback \"Bônus aniversário\"?")});
    // The amount alone finds the reversal row: the only other debits here are 1,00 for "Troca" and
    // the expired 5,00.
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO || '=' || cast(VLR_DEB_CASH as numeric(18,2)) from "
                                "TB_CASHBACK_CLI where VLR_DEB_CASH = 6")),
              QStringLiteral("Estorno parcial - \"Bônus aniversário\"=6.00"));
    // The flag becomes "S" although 4,00 of the credit was used, since nothing is left to reverse.
    // A second attempt is therefore refused.
    EXPECT_EQ(valor(QStringLiteral("select ESTORNADO || '=' || cast(VLR_ESTORNO_CASH as numeric(18,2)) from "
                                "TB_CASHBACK_CLI where ID_CASHBACK_CLI = %1")
                     .arg(bonus)),
              QStringLiteral("S=6.00"));
    hook->clear();
    estorna(QStringLiteral("Bônus aniversário"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cashback já estornado.")});
}

TEST_F(HistCashbackForm, APointsProgrammeShowsPointsWithoutDecimals)
{
    exec("update TB_CLIENTE set ID_CASHBACK = 2 where ID_CLIENTE = 12");
    // SetUp gave the window programme 1, so the property has to follow the customer's new
    // programme before the window is shown.
    janela->ID_CASHBACK = 2;
    insere("Pontos da campanha", "0", "0", {}, "0", "0", "N", 0, 2, 120);
    insere("Bônus antigo", "7", "0", {}, "0", "0", "N", 0, 1);
    ASSERT_TRUE(test::showActive(janela.get()));
    EXPECT_EQ(janela->lblValor->text(), QStringLiteral("Insira os pontos de Cashback"));
    EXPECT_TRUE(janela->pnlTipo->isVisible()); // money rows of the former programme
    EXPECT_TRUE(janela->rbPontos->isChecked());
    EXPECT_EQ(janela->lblSaldo->text(), QStringLiteral("Saldo do cliente (pontos):"));
    EXPECT_EQ(janela->lblSaldoValor->text(), QStringLiteral("120"));
    // Two rows were written, but the grid lists only those of the kind selected by the radio
    // buttons.
    EXPECT_EQ(janela->grdHistorico->rowCount(), 1);
    janela->edtValor->setFocus();
    janela->edtValor->clear();
    // Points are whole numbers, so the comma is dropped like the letter and the digits run
    // together as 125.
    QTest::keyClicks(janela->edtValor, QStringLiteral("1a2,5"));
    EXPECT_EQ(janela->edtValor->text(), QStringLiteral("125"));
    // Changing the kind by hand reloads balance and headings for the money rows, with two decimals
    // again.
    janela->rbCashback->setChecked(true);
    EXPECT_EQ(janela->lblSaldoValor->text(), QStringLiteral("7,00"));
    EXPECT_EQ(janela->grdHistorico->horizontalHeaderItem(2)->text(), QStringLiteral("Crédito\r\nR$"));
}

TEST_F(HistCashbackForm, TheRegistryMakesTheWindowWithItsProperties)
{
    RegistraJanelaHistoricoCashback();
    std::unique_ptr<QWidget> feita(CriaFormulario(QStringLiteral("TFHistCashback"), nullptr));
    auto *historico = qobject_cast<TFHistCashback *>(feita.get());
    ASSERT_NE(historico, nullptr);
    // setProperty on an undeclared name would only add a dynamic property and leave the member
    // unchanged, so the members themselves are read afterwards.
    feita->setProperty("id_cliente", 12);
    feita->setProperty("cliente", QStringLiteral("Maria"));
    feita->setProperty("ID_CASHBACK", 2);
    EXPECT_EQ(historico->id_cliente, 12);
    EXPECT_EQ(historico->ID_CASHBACK, 2);
    // Replaces the maker with an empty one, so that this registration does not carry over into
    // tests that run later in the same process.
    RegistraFormulario(QStringLiteral("TFHistCashback"), {});
}

} // namespace
