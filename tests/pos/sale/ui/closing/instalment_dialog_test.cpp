// The closing's instalment dialog offscreen on the test database: the plans of the payment form, the
// table of the chosen plan, the confirmation with the interest, the refused sums, PIX without a customer
// and the credit limit; the screenshot goes to <build>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "../../closing/closing_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/closing/instalment_limit.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

using namespace fechamento_teste;

namespace {

class ParcelamentoDialogo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tela_venda_teste::app();
        hook = tavil::test::RecordingMessageHook::install();
        tavil::test::TestDatabase::instance().emptyTables(
            {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_CRED_CLI",
             "TB_CONTA_RECEBER", "TB_PARCELAMENTO", "TB_FORMA_PAGTO_SIS"});
        executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 801"));
        executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (801, 'ANA', 500)"));
        executa(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DT_EMISSAO, "
                               "DT_VENCTO) values (9801, 801, 450, current_date, current_date + 30)"));
        executa(
            QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'A Prazo')"));
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('17', "
                               "'Pagamento Instantâneo (PIX)')"));
        const char *planos[] = {
            "(1, '3x sem juros', 3, 3, 'N', 'A', '030 030 030', 0, 30)",
            "(2, '4x com juros', 3, 4, 'N', 'A', '030 030 030 030', 10, 30)",
            "(3, 'Entrada + 2x', 3, 3, 'S', 'A', '000 030 030', 0, 30)",
            "(4, 'PIX hoje', 17, 1, 'N', 'A', '000', 0, 0)",
            "(5, 'PIX 2x', 17, 2, 'N', 'A', '030 060', 0, 30)",
        };
        for (const char *p : planos)
            executa(
                QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, "
                               "ENTRADA, STATUS, INTERVALO_VAR, PERCENT_JUROS, INTERVALO) values ") +
                QString::fromUtf8(p));
        estacao_teste::parametro(QStringLiteral("VCTO_DIA_UTIL"), QStringLiteral("F"));
        estacao_teste::parametro(QStringLiteral("VCTO_MESMO_DIA"), QStringLiteral("N"));
    }
    void TearDown() override { hook.reset(); }

    static QStringList linhas(const TFormFechamentoParcelamento &d)
    {
        QStringList v;
        for (int i = 0; i < d.GridParcelas->rowCount(); ++i)
            v << d.GridParcelas->item(i, 1)->text() + QLatin1Char(' ') + d.GridParcelas->item(i, 2)->text();
        return v;
    }
    static QString dia(int dias)
    {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The editor of a cell opened as the cashier does, `texto` typed over what it held (the editor left
    // open).
    static QLineEdit *digita(TFormFechamentoParcelamento &d, int linha, int coluna, const QString &texto)
    {
        d.GridParcelas->setFocus();
        d.GridParcelas->setCurrentCell(linha, coluna);
        d.GridParcelas->editItem(d.GridParcelas->item(linha, coluna));
        auto *editor = qobject_cast<QLineEdit *>(
            d.GridParcelas->indexWidget(d.GridParcelas->model()->index(linha, coluna)));
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        return editor;
    }

    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
};

TEST_F(ParcelamentoDialogo, ThePlanTableInterestAndTheSumCheck)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.idCliente = 0;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("A Prazo"));
    EXPECT_EQ(d.lbCliente->text(), QStringLiteral("Cliente não informado."));
    ASSERT_EQ(d.ComboBoxParcelamento->count(), 2); // the down-payment plan needs money in the sale
    EXPECT_EQ(linhas(d), (QStringList{"33,34 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}));
    tela_venda_teste::salvaTela(&d, QStringLiteral("TFormFechamentoParcelamento"));
    QStringList titulos;
    for (int c = 0; c < d.GridParcelas->columnCount(); ++c)
        titulos << d.GridParcelas->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Parcela", "Valor - R$", "Vencimento"}));

    d.ComboBoxParcelamento->setCurrentIndex(1);
    EXPECT_EQ(linhas(d),
              (QStringList{"27,50 " + dia(30), "27,50 " + dia(60), "27,50 " + dia(90), "27,50 " + dia(120)}));
    // A sum below the total is refused and the dialog stays.
    d.GridParcelas->item(3, 1)->setText(QStringLiteral("17,50"));
    QTest::keyClick(&d, Qt::Key_F3);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Soma dos valores das parcelas está menor")));
    EXPECT_TRUE(d.isVisible());
    d.GridParcelas->item(0, 1)->setText(QStringLiteral("37,50"));
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.cValorParcelar, C(110));
    EXPECT_EQ(d.ID_Parcela, 2);
}

// Enter on the plan moves to the grid and on the grid outside an edit to the next control; neither
// confirms the dialog, which F3 still does.
TEST_F(ParcelamentoDialogo, EnterOnThePlanAndOnTheGridMovesOnWithoutConfirming)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.idCliente = 0;
    d.show();
    QApplication::setActiveWindow(&d);
    d.ComboBoxParcelamento->setFocus();
    QTest::keyClick(d.ComboBoxParcelamento, Qt::Key_Return);
    EXPECT_TRUE(d.GridParcelas->hasFocus());
    EXPECT_TRUE(d.isVisible());
    d.GridParcelas->setCurrentCell(0, 1);
    QTest::keyClick(d.GridParcelas, Qt::Key_Return);
    EXPECT_FALSE(d.GridParcelas->hasFocus());
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(hook->texts().isEmpty());
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// The dialog's captions: the prompt, the plan's label, the total box with the form over the amount and "R$"
// beside it; the amount loses its thousands separators once a plan's table is laid out.
TEST_F(ParcelamentoDialogo, TheCaptionsAndTheTotalBox)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(1234.56);
    d.idCliente = 0;
    d.show();
    const auto texto = [&d](const char *nome) {
        auto *l = d.findChild<QLabel *>(QString::fromLatin1(nome));
        return l ? l->text() : QStringLiteral("<sem %1>").arg(QString::fromLatin1(nome));
    };
    EXPECT_EQ(texto("lbInstrucao"),
              QStringLiteral("Informe a condição de pagamento e as parcelas desta venda:"));
    EXPECT_EQ(texto("lbParcelamento"), QStringLiteral("Parcelamento:"));
    EXPECT_EQ(texto("lblTitTotal"), QStringLiteral("   Total A Prazo:   "));
    EXPECT_EQ(texto("lbTotal"), QStringLiteral("1234,56"));
    EXPECT_EQ(texto("lbMoeda"), QStringLiteral("R$"));
    EXPECT_EQ(d.GridParcelas->columnWidth(0), 79);
    EXPECT_EQ(d.GridParcelas->columnWidth(1), 98);
    // The till's dialog: the drawn title names the payment form, and its close label cancels.
    EXPECT_EQ(texto("lbTitulo"), QStringLiteral("A Prazo"));
    EXPECT_EQ(d.btnOK->text(), QStringLiteral("F3 - OK"));
    auto *fechar = d.findChild<QLabel *>(QStringLiteral("lbFechar"));
    ASSERT_NE(fechar, nullptr);
    ASSERT_TRUE(fechar->isVisible());
    QTest::mouseClick(fechar, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

// The plan box and the instalments' grid are found by the names the closing hub and the PIX QR step read
// them by.
TEST_F(ParcelamentoDialogo, ThePlanBoxAndTheGridCarryTheirNames)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.idCliente = 801;
    d.show();
    auto *plano = d.findChild<QComboBox *>(QStringLiteral("ComboBoxParcelamento"));
    auto *grade = d.findChild<QTableWidget *>(QStringLiteral("GridParcelas"));
    ASSERT_NE(plano, nullptr);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(plano->currentText(), QStringLiteral("3x sem juros"));
    EXPECT_EQ(grade->rowCount(), 3);
}

TEST_F(ParcelamentoDialogo, TheDownPaymentPlanAndTheCreditLimit)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.idCliente = 801;
    d.nomeCliente = QStringLiteral("ANA");
    d.bTemDinheiro = true;
    d.show();
    EXPECT_EQ(d.lbCliente->text(), QStringLiteral("Cliente: 801 - ANA"));
    ASSERT_EQ(d.ComboBoxParcelamento->count(), 1);
    EXPECT_EQ(linhas(d), (QStringList{"50,00 " + dia(30), "50,00 " + dia(60)}));
    d.btnOK->click();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Valor ultrapassado:          R$ -50,00")));
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// MULTI_EMPRESA_LIMITE "S": the customer's debts in the other companies, asked of the relay (a stand-in),
// count against what is left here: 40,00 fits the 50,00 left alone, not with 150,00 owed elsewhere (the
// per-company limit form opens and F3 is refused); a company that cannot be asked is told and the check
// goes on without it.
TEST_F(ParcelamentoDialogo, TheOtherCompaniesDebtsAskedOfTheRelayCount)
{
    tavil::test::TestDatabase::instance().emptyTables({"TB_MULTI_EMPRESA"});
    executa(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE = 801"));
    executa(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (801, '529.982.247-25')"));
    executa(
        QStringLiteral("insert into TB_MULTI_EMPRESA (ID_EMPRESA, SERIAL, PRODUTO, VERSAO, DESCRICAO, ATIVO) "
                       "values (1, '000001', 'T', '120', 'LOJA NORTE', 'A')"));
    tavil::test::HttpsStandIn relay;
    int formularios = 0;
    const auto anterior =
        tavil::shared::RegistraFormulario(QStringLiteral("TFormLimiteCredito"), [&](QWidget *dono) {
            ++formularios;
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        });
    const auto confirma = [&](int status, const QByteArray &resposta) {
        relay.setHandler([=](const tavil::test::ReceivedRequest &) {
            return tavil::test::HttpsStandIn::Answer{status, resposta};
        });
        auto d = std::make_unique<TFormFechamentoParcelamento>(conexao());
        d->cValorParcelar = C(40);
        d->idCliente = 801;
        d->multiEmpresa = true;
        d->relay = {relay.baseUrl(), relay.caBundle(), 10};
        d->show();
        QTest::keyClick(d.get(), Qt::Key_F3);
        return d->result() == QDialog::Accepted;
    };
    EXPECT_FALSE(confirma(
        200, R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[)"
             R"({"limite_em_uso":"150,00","limite_cadastrado":"1000,00","id_cliente_origem":"77"}]})"));
    EXPECT_EQ(formularios, 1);
    ASSERT_EQ(relay.requests().size(), 1u);
    EXPECT_TRUE(relay.requests()[0].body.contains(R"("doc_consumidor" : "529.982.247-25")"));
    EXPECT_TRUE(hook->texts().isEmpty());

    EXPECT_TRUE(confirma(502, "<html>gateway</html>"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Não foi possível consultar o limite externo em uma ou mais empresas.")});
    EXPECT_EQ(formularios, 1);

    // A program without the per-company limit form says so (the confirmation is refused all the same).
    tavil::shared::RegistraFormulario(QStringLiteral("TFormLimiteCredito"), {});
    hook->clear();
    EXPECT_FALSE(confirma(
        200, R"({"status_consulta_limite_credito":"403","consulta_limite_credito":[)"
             R"({"limite_em_uso":"150,00","limite_cadastrado":"1000,00","id_cliente_origem":"77"}]})"));
    EXPECT_EQ(hook->texts(), QStringList{kLimiteEmpresasIndisponivel});
    tavil::shared::RegistraFormulario(QStringLiteral("TFormLimiteCredito"), anterior);
    executa(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE = 801"));
}

TEST_F(ParcelamentoDialogo, PixWithoutACustomerListsOnlyTodaysSingleInstalment)
{
    TFormFechamentoParcelamento d(conexao());
    d.FormaPgtoSis = QStringLiteral("Pagamento Instantâneo (PIX)");
    d.cValorParcelar = C(45);
    d.show();
    EXPECT_EQ(d.lbCliente->text(),
              QStringLiteral("Cliente não informado. Será listado apenas parcelamentos com 1 "
                             "parcela e vencimento para o dia de hoje."));
    ASSERT_EQ(d.ComboBoxParcelamento->count(), 1);
    EXPECT_EQ(d.ComboBoxParcelamento->itemText(0), QStringLiteral("PIX hoje"));
    EXPECT_EQ(linhas(d), QStringList{"45,00 " + dia(0)});
    d.GridParcelas->item(0, 2)->setText(dia(1));
    d.btnOK->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Vencimento diferente de HOJE \r\nnão é permitido para parcelamento sem cliente.")});
    d.GridParcelas->item(0, 2)->setText(dia(0));
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(ParcelamentoDialogo, AValueTypedWithEnterSpreadsTheRest)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.show();
    d.GridParcelas->setCurrentCell(1, 1);
    d.GridParcelas->editItem(d.GridParcelas->item(1, 1));
    auto *editor = d.GridParcelas->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1.000,00"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits and closes on the next turn
    // Above the total: refused, the table as it was.
    EXPECT_EQ(linhas(d).value(1), "33,33 " + dia(60));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the first editor is gone
    d.GridParcelas->setCurrentCell(1, 1);
    d.GridParcelas->editItem(d.GridParcelas->item(1, 1));
    editor = d.GridParcelas->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("50"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate commits and closes on the next turn
    EXPECT_EQ(linhas(d), (QStringList{"33,34 " + dia(30), "50,00 " + dia(60), "16,66 " + dia(90)}))
        << linhas(d).join(QLatin1Char('|')).toStdString();
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// A due-date cell takes a date's digits and slashes: letters, a slash at the start, after a slash or as a
// third one, and a digit past the eleventh character are swallowed as they are typed.
TEST_F(ParcelamentoDialogo, TheDueDateCellTakesOnlyADatesKeys)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.show();
    d.GridParcelas->setCurrentCell(1, 2);
    d.GridParcelas->editItem(d.GridParcelas->item(1, 2));
    auto *editor = d.GridParcelas->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    const struct
    {
        const char *teclas;
        const char *fica;
    } casos[] = {
        {"/", ""},
        {"1a0", "10"},
        {"//", "10/"},
        {"05/", "10/05/"},
        {"/2025x1", "10/05/20251"},
        {"9", "10/05/20251"},
    };
    for (const auto &c : casos) {
        QTest::keyClicks(editor, QString::fromLatin1(c.teclas));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.fica)) << c.teclas;
    }
    QTest::keyClick(editor, Qt::Key_Escape);
}

// A value cell takes a money value: letters and a second "," are swallowed, a third decimal and an
// eleventh integer digit too; the value the cell opened with, selected, is typed over.
TEST_F(ParcelamentoDialogo, TheValueCellTakesOnlyAMoneyValuesKeys)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.show();
    QLineEdit *editor = digita(d, 1, 1, QStringLiteral("2"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("2"));
    const struct
    {
        const char *teclas;
        const char *fica;
    } casos[] = {
        {"x5", "25"},
        {",a", "25,"},
        {",", "25,"},
        {"509", "25,50"},
    };
    for (const auto &c : casos) {
        QTest::keyClicks(editor, QString::fromLatin1(c.teclas));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.fica)) << c.teclas;
    }
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("1.234.567.8901"));
    EXPECT_EQ(editor->text(), QStringLiteral("1.234.567.890"));
    QTest::keyClick(editor, Qt::Key_Escape);
}

// F3 (or OK) while a cell is still being edited: what was typed counts, as leaving the cell would (not
// spread), and every check sees it; nothing is confirmed that the checks did not read.
TEST_F(ParcelamentoDialogo, ConfirmingWithACellStillBeingEditedChecksWhatWasTyped)
{
    const QString valores =
        QStringLiteral("Favor preencher corretamente todos os valores das parcelas. Os valores "
                       "das parcelas devem ser maiores que zero.");
    struct Caso
    {
        QString forma;
        int coluna;
        QString texto;
        QString mensagem;
        QStringList linhas;
    };
    const Caso casos[] = {
        {QStringLiteral("3"),
         1,
         QStringLiteral("0"),
         valores,
         {"0,00 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}},
        // the minus is not taken: the 5 typed leaves the instalments short of the total
        {QStringLiteral("3"),
         1,
         QStringLiteral("-5"),
         QStringLiteral(
             "Soma dos valores das parcelas está menor que o valor total a prazo. Ajuste o valor das "
             "parcelas.\r\rValor a prazo: R$ 100,00\rValor das parcelas: R$ 71,66\r\rDiferença: R$ 28,34"),
         {"5,00 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}},
        {QStringLiteral("Pagamento Instantâneo (PIX)"),
         2,
         dia(1),
         QStringLiteral("Vencimento diferente de HOJE \r\nnão é permitido para parcelamento sem cliente."),
         {"100,00 " + dia(1)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        hook->clear();
        TFormFechamentoParcelamento d(conexao());
        d.FormaPgtoSis = c.forma;
        d.cValorParcelar = C(100);
        d.show();
        ASSERT_NE(digita(d, 0, c.coluna, c.texto), nullptr);
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem});
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isVisible());
        QApplication::processEvents();
        EXPECT_EQ(linhas(d), c.linhas);
    }

    // A value typed right and confirmed with OK while still open: taken as typed, and the table copied by
    // the opener is the one confirmed.
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(100);
    d.show();
    hook->clear();
    ASSERT_NE(digita(d, 2, 1, QStringLiteral("33,34")), nullptr);
    ASSERT_NE(digita(d, 0, 1, QStringLiteral("33,33")), nullptr);
    d.btnOK->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QApplication::processEvents();
    ASSERT_EQ(d.tabela().linhas.size(), 3u);
    EXPECT_EQ(d.tabela().linhas[0].valor, C(33.33));
    EXPECT_EQ(d.tabela().linhas[1].valor, C(33.33));
    EXPECT_EQ(d.tabela().linhas[2].valor, C(33.34));
}

// Only Enter spreads the rest. Tab keeps the typed value in its own cell, Down keeps it and moves on
// (the next Enter spreads from it), and leaving for the OK button with the mouse confirms nothing unseen.
TEST_F(ParcelamentoDialogo, OnlyEnterSpreadsTheRestOtherEndsKeepTheTypedValue)
{
    {
        TFormFechamentoParcelamento d(conexao());
        d.cValorParcelar = C(100);
        d.show();
        QLineEdit *editor = digita(d, 0, 1, QStringLiteral("50"));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(linhas(d), (QStringList{"50,00 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}));
        EXPECT_EQ(d.GridParcelas->currentRow(), 0);
        EXPECT_EQ(d.GridParcelas->currentColumn(), 2);
    }
    {
        TFormFechamentoParcelamento d(conexao());
        d.cValorParcelar = C(100);
        d.show();
        QLineEdit *editor = digita(d, 0, 1, QStringLiteral("50"));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(d.GridParcelas->currentRow(), 1);
        EXPECT_EQ(linhas(d), (QStringList{"50,00 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}));
        editor = digita(d, 1, 1, QStringLiteral("25"));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(linhas(d), (QStringList{"50,00 " + dia(30), "25,00 " + dia(60), "25,00 " + dia(90)}));
    }
    {
        TFormFechamentoParcelamento d(conexao());
        d.cValorParcelar = C(100);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        ASSERT_NE(digita(d, 0, 1, QStringLiteral("50")), nullptr);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(hook->texts().size(), 1);
        EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Soma dos valores das parcelas está maior")));
        EXPECT_EQ(linhas(d), (QStringList{"50,00 " + dia(30), "33,33 " + dia(60), "33,33 " + dia(90)}));
    }
}

// The limit is checked on what the customer will owe, the interest included: 48,00 at 10 % is 52,80 against
// the 50,00 left.
TEST_F(ParcelamentoDialogo, TheCreditLimitCountsTheInterest)
{
    TFormFechamentoParcelamento d(conexao());
    d.cValorParcelar = C(48);
    d.idCliente = 801;
    d.nomeCliente = QStringLiteral("ANA");
    d.show();
    d.ComboBoxParcelamento->setCurrentIndex(1);
    EXPECT_EQ(linhas(d).value(0), "13,20 " + dia(30));
    QTest::keyClick(&d, Qt::Key_F3);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Valor dessa compra:     (+) R$ 52,80")));
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Valor ultrapassado:          R$ -2,80")));
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.cValorParcelar, C(48));
}

// A total with interest that falls on half a cent goes to the even cent: 100,15 at 10 % is 110,165, so the
// four instalments are 27,54 each and the confirmed total 110,16 (110,17 when the half went up); 100,25 at
// 10 % is 110,275, whose even cent is up: 110,28.
TEST_F(ParcelamentoDialogo, AHalfCentTotalWithInterestGoesToTheEvenCent)
{
    const struct
    {
        double valor;
        QStringList valores;
        double total;
    } casos[] = {
        {100.15, {"27,54", "27,54", "27,54", "27,54"}, 110.16},
        {100.25, {"27,57", "27,57", "27,57", "27,57"}, 110.28},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        hook->clear();
        TFormFechamentoParcelamento d(conexao());
        d.cValorParcelar = C(c.valor);
        d.idCliente = 0;
        d.show();
        d.ComboBoxParcelamento->setCurrentIndex(1);
        ASSERT_EQ(d.ComboBoxParcelamento->currentText(), QStringLiteral("4x com juros"));
        QStringList valores;
        for (int i = 0; i < d.GridParcelas->rowCount(); ++i)
            valores << d.GridParcelas->item(i, 1)->text().trimmed();
        EXPECT_EQ(valores, c.valores);
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.cValorParcelar, C(c.total));
    }
}

// The plan of an imported order comes chosen (the first when it is not listed, the opener's plan over it);
// a consigned sale's plan cannot be changed.
TEST_F(ParcelamentoDialogo, TheImportedOrdersPlanComesChosenAndAConsignedSaleKeepsIt)
{
    struct Caso
    {
        int idParcelaPrazo;
        QString parcelamento;
        bool consignado;
        QString escolhido;
    };
    const Caso casos[] = {
        {2, QString(), false, QStringLiteral("4x com juros")},
        {3, QString(), false, QStringLiteral("3x sem juros")}, // the down-payment plan is not listed
        {2, QStringLiteral("3x sem juros"), false, QStringLiteral("3x sem juros")},
        {2, QString(), true, QStringLiteral("4x com juros")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idParcelaPrazo);
        TFormFechamentoParcelamento d(conexao());
        d.cValorParcelar = C(100);
        d.idParcelaPrazo = c.idParcelaPrazo;
        d.Parcelamento = c.parcelamento;
        d.bConsignado = c.consignado;
        d.show();
        EXPECT_EQ(d.ComboBoxParcelamento->currentText(), c.escolhido);
        EXPECT_EQ(d.GridParcelas->rowCount(), c.escolhido == QStringLiteral("4x com juros") ? 4 : 3);
        EXPECT_EQ(d.ComboBoxParcelamento->isEnabled(), !c.consignado);
    }
}

// With GERAR_REGISTRO_1601 "S" a PIX plan needs an active bank account with a financial agent.
TEST_F(ParcelamentoDialogo, TheRegister1601SettingAsksABankAccountWithAFinancialAgent)
{
    executa(
        QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS, ID_AGENTE_FINANCEIRO) values "
                       "(71, 'A', null) matching (ID_CONTA)"));
    executa(
        QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS, ID_AGENTE_FINANCEIRO) values "
                       "(72, 'A', 5) matching (ID_CONTA)"));
    executa(
        QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, STATUS, ID_AGENTE_FINANCEIRO) values "
                       "(73, 'I', 5) matching (ID_CONTA)"));
    const QString recusa =
        QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. Parcelamento sem "
                       "conta bancária ou a mesma está sem agente financeiro, verifique.");
    struct Caso
    {
        QString parametro;
        QString conta;
        bool aceito;
    };
    const Caso casos[] = {
        {QStringLiteral("S"), QStringLiteral("null"), false},
        {QStringLiteral("S"), QStringLiteral("71"), false},
        {QStringLiteral("S"), QStringLiteral("73"), false},
        {QStringLiteral("S"), QStringLiteral("72"), true},
        {QStringLiteral("N"), QStringLiteral("null"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.parametro + c.conta).toStdString());
        hook->clear();
        estacao_teste::parametro(QStringLiteral("GERAR_REGISTRO_1601"), c.parametro);
        executa(QStringLiteral("update TB_PARCELAMENTO set ID_CONTA = %1 where ID_PARCELA = 4").arg(c.conta));
        TFormFechamentoParcelamento d(conexao());
        d.FormaPgtoSis = QStringLiteral("Pagamento Instantâneo (PIX)");
        d.cValorParcelar = C(45);
        d.show();
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_EQ(d.result() == QDialog::Accepted, c.aceito);
        EXPECT_EQ(hook->texts(), c.aceito ? QStringList() : QStringList{recusa});
    }
    estacao_teste::parametro(QStringLiteral("GERAR_REGISTRO_1601"), QStringLiteral("N"));
}

} // namespace
