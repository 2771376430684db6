// The closing's pre-dated cheque dialog offscreen on the test database: the CMC-7 line read into bank,
// agency, account, clearing and number, the refused lines, the customer search, the second cheque of a
// sale and the cheque copied into the sale's cheques; the screenshot goes to <build>/screenshots.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "../../closing/closing_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/ui/closing/cheque_pre_pagto_dialog.h"
#include "shared/routines/finance/ui/cheque_drawing.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/numbers.h"
#include "support/test_database.h"

using namespace fechamento_teste;

namespace {

// A line with its three check digits from bank, agency, clearing, number and the ten account digits.
QString linha(const char *banco, const char *agencia, const char *compensacao, const char *numero,
              const char *conta)
{
    // Thirty characters result: bank at 0-2, agency at 3-6, clearing at 8-10, number at 11-16, a
    // fixed 5 at 17 and the account at 19-28. The zeros at 7, 18 and 29 only hold the places of
    // the check digits, so each argument must have its exact width or the positions below shift.
    QString d = QString::fromLatin1(banco) + QString::fromLatin1(agencia) + QLatin1Char('0') +
                QString::fromLatin1(compensacao) + QString::fromLatin1(numero) + QStringLiteral("50") +
                QString::fromLatin1(conta) + QLatin1Char('0');
    // The first two digits are crossed: position 7 checks the second block (8 to 17) and position
    // 18 checks the first (0 to 6), while 29 checks the account just before it. None of the three
    // ranges holds a check position, so the order of these assignments doesn't matter.
    d[7] = QChar('0' + tavil::shared::DigitoModulo10Soma(d.mid(8, 10)));
    d[18] = QChar('0' + tavil::shared::DigitoModulo10Soma(d.mid(0, 7)));
    d[29] = QChar('0' + tavil::shared::DigitoModulo10Soma(d.mid(19, 10)));
    return d;
}

// Common ground of the dialog tests: one open sale of 150, a hook that records messages, and fixed
// rows for the issuer, three banks and two customers. The dialogs are locals of the test bodies,
// so they are gone before the sale whose cheque list they point to.
class ChequePrePagto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tela_venda_teste::app();
        hook = tavil::test::RecordingMessageHook::install();
        // Emptying the stored cheques keeps a line saved by one test from being refused as
        // repeated in the next, and emptying the issuers lets the plain insert of id 1 below
        // succeed on each run.
        tavil::test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_CTAREC_CHEQUE"});
        executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                               "(4205407, 'FLORIANOPOLIS', 'SC')"));
        executa(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, ID_CIDADE) values (1, "
                               "'LOJA MODELO LTDA', 4205407)"));
        // The ids follow the order of the list: 341 gets 7101, 104 gets 7102 and 237 gets 7103.
        // The code is stored with two blanks after it, so the dialog has to find a bank by its
        // three digits in spite of the padding.
        int id = 7101;
        for (const char *cod : {"341", "104", "237"})
            executa(QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values "
                                   "(:I, :C, :N) matching (ID_BANCO)"),
                    {id++, QString::fromLatin1(cod) + QStringLiteral("  "), QStringLiteral("BANCO ") + cod});
        // Both names start with "JOSE", so that prefix gives a list of two, while the ids 7201 and
        // 7202 each lead to one customer.
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (7201, "
                               "'JOSE CHEQUE DA SILVA', 'A') matching (ID_CLIENTE)"));
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (7202, "
                               "'JOSEFA CHEQUE', 'A') matching (ID_CLIENTE)"));
    }
    static void digita(QLineEdit *e, const QString &texto)
    {
        // Taking the focus also makes the field left before run its own exit check. Selecting the
        // whole text makes the keys replace it; with an empty `texto` no key is sent and the field
        // keeps what it had.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    // The dialog of a sale with `restante` to pay, on screen.
    std::unique_ptr<TFormCadChequePrePagto> dialogo(Currency restante)
    {
        auto d = std::make_unique<TFormCadChequePrePagto>(conexao());
        // The dialog gets the address of the sale's own list, not a copy, so a second dialog sees
        // the cheque the first one added.
        d->ChequesDaVenda = &venda.gravacao->Aberta.cheques;
        d->cValorDoCheque = restante;
        d->show();
        d->activateWindow();
        // Focus is only reported in an active window, so the hasFocus checks and the exit handling
        // of the tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    // Reads the line and leaves it with Tab.
    static void leBanda(TFormCadChequePrePagto &d, const QString &banda)
    {
        digita(d.EditCMC7, banda);
        // Leaving the field is what sets off the reading, so a test that only typed the digits
        // would see neither the filled data nor a refusal.
        QTest::keyClick(d.EditCMC7, Qt::Key_Tab);
    }
    std::shared_ptr<tavil::test::RecordingMessageHook> hook;
    Fechamento venda{C(150)};
};

TEST_F(ChequePrePagto, TheLineFillsBankAgencyAccountClearingAndNumber)
{
    struct
    {
        // The same ten account digits, 1234123456, go into each line, and the bank decides how
        // many count: 341 keeps the last six (123456), 104 the last nine (234123456) and 237 all
        // ten.
        const char *banco, *conta;
    } casos[] = {{"341", "123456"}, {"104", "234123456"}, {"237", "1234123456"}};
    for (const auto &c : casos) {
        auto d = dialogo(C(100));
        const QString banda = linha(c.banco, "0987", "018", "004321", "1234123456");
        leBanda(*d, banda);
        EXPECT_TRUE(hook->texts().isEmpty()) << c.banco << " " << hook->texts().join('|').toStdString();
        EXPECT_EQ(d->cheque().agencia, "0987");
        EXPECT_EQ(d->cheque().conta, QString::fromLatin1(c.conta)) << c.banco;
        EXPECT_EQ(d->cheque().compensacao, "018");
        // The number is compared as an integer, so 004321 in the line becomes 4321, while agency
        // and clearing stay text and keep their leading zeros.
        EXPECT_EQ(d->cheque().numero, 4321);
        EXPECT_EQ(d->desenho->lblBanco->text(), QString::fromLatin1(c.banco));
        EXPECT_EQ(d->desenho->lblConta->text(), QString::fromLatin1(c.conta));
        EXPECT_EQ(d->desenho->lblCMC7->text(), banda);
        EXPECT_EQ(d->desenho->lblFavorecido->text(), "LOJA MODELO LTDA");
        EXPECT_EQ(d->EditEmissao->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    }
}

TEST_F(ChequePrePagto, ABadUnknownOrRepeatedLineIsRefused)
{
    const QString boa = linha("341", "0987", "018", "004321", "1234123456");
    QString digitoErrado = boa;
    // Moves the first check digit one up, with 9 going round to 0, so the line keeps its length
    // and digits and fails on the check alone.
    digitoErrado[7] = QChar('0' + (digitoErrado[7].digitValue() + 1) % 10);
    // Stores the line of the fourth case. Equal arguments give equal digits, so both calls must
    // stay the same for the repetition to be found.
    executa(QStringLiteral("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, CMC7) values (7301, :C)"),
            {linha("104", "0001", "018", "000777", "0000000077")});
    struct
    {
        // Each case fails for one reason: the first lacks its last digit, the second has a wrong
        // check digit, the third has correct digits but a bank code not set up here, and the
        // fourth is correct and known but already stored.
        QString banda, mensagem;
    } casos[] = {{boa.left(29), QStringLiteral("Banda magnética inválida.")},
                 {digitoErrado, QStringLiteral("Banda magnética inválida.")},
                 {linha("999", "0987", "018", "004321", "1234123456"), QStringLiteral("Banco não existe.")},
                 {linha("104", "0001", "018", "000777", "0000000077"), QStringLiteral("Já Cadastrado")}};
    for (const auto &c : casos) {
        // The hook lives for the whole test, so without this the exact comparison below would also
        // see the messages of the earlier cases.
        hook->clear();
        auto d = dialogo(C(100));
        leBanda(*d, c.banda);
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem}) << c.banda.toStdString();
        // Tab would have moved on; a refused line has to bring the cashier back to the same field.
        EXPECT_TRUE(d->EditCMC7->hasFocus());
        EXPECT_FALSE(d->BitBtnOK->isEnabled());
    }
}

TEST_F(ChequePrePagto, ABlankOrInvalidLineIsToldAsInformation)
{
    const QString boa = linha("341", "0987", "018", "004321", "1234123456");
    struct
    {
        QString banda, mensagem;
    } casos[] = {{QString(), QStringLiteral("Banda magnética não informada.")},
                 {boa.left(29), QStringLiteral("Banda magnética inválida.")}};
    for (const auto &c : casos) {
        hook->clear();
        auto d = dialogo(C(100));
        // The blank case sends no digits, only the Tab, so it shows that leaving the field empty
        // is answered too.
        leBanda(*d, c.banda);
        const auto entradas = hook->entries();
        // Must stop the test here when nothing was recorded, since front() on an empty list is
        // undefined.
        ASSERT_EQ(entradas.size(), 1u) << c.mensagem.toStdString();
        EXPECT_EQ(entradas.front().text, c.mensagem);
        EXPECT_EQ(entradas.front().kind, tavil::platform::MessageKind::Information)
            << c.mensagem.toStdString();
        EXPECT_TRUE(d->EditCMC7->hasFocus());
        EXPECT_FALSE(d->BitBtnOK->isEnabled());
    }
}

TEST_F(ChequePrePagto, TwoChequesOfOneSaleShareTheCustomerAndNeverTheLine)
{
    auto d = dialogo(C(150));
    EXPECT_TRUE(d->EditCliente->hasFocus());
    EXPECT_EQ(d->EditDocumento->text(), "0000000000");
    EXPECT_FALSE(d->EditDocumento->isEnabled());
    // "JOSE" lists both names starting with it and enters the list; Enter takes the first
    digita(d->EditCliente, QStringLiteral("jose"));
    QTest::keyClick(d->EditCliente, Qt::Key_Return);
    ASSERT_TRUE(d->ListaClientes->isVisible());
    EXPECT_EQ(d->ListaClientes->count(), 2);
    EXPECT_TRUE(d->ListaClientes->hasFocus());
    QTest::keyClick(d->ListaClientes, Qt::Key_Return);
    EXPECT_EQ(d->EditCliente->text(), "JOSE CHEQUE DA SILVA");
    EXPECT_TRUE(d->EditCMC7->hasFocus());
    const QString primeira = linha("341", "0987", "018", "004321", "1234123456");
    leBanda(*d, primeira);
    // an amount above what is still to pay goes back to it
    digita(d->EditValor, QStringLiteral("200,00"));
    QTest::keyClick(d->EditValor, Qt::Key_Tab);
    // The 200,00 is cut to the 150,00 passed to the dialog. This happens without a message, as the
    // single text expected from the hook further down confirms.
    EXPECT_EQ(d->EditValor->text(), "150,00");
    digita(d->EditValor, QStringLiteral("100,00"));
    QTest::keyClick(d->EditValor, Qt::Key_Tab);
    digita(d->EditCPFCNPJ, QStringLiteral("11111111112"));
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_Tab);
    // The hook hasn't been cleared since the start, so this also proves that the customer search,
    // the line and the amount gave no message. The number has eleven digits but wrong check
    // digits; the next one is valid and comes back masked.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("CNPJ/CPF incorreto.")});
    digita(d->EditCPFCNPJ, QStringLiteral("52998224725"));
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_Tab);
    EXPECT_EQ(d->EditCPFCNPJ->text(), "529.982.247-25");
    // Customer, line, amount and document are in place, and the missing good-for date alone still
    // holds OK back.
    EXPECT_FALSE(d->BitBtnOK->isEnabled());
    // 30 in the day counter sets the good-for date 30 days on
    d->SpinEditDias->setFocus();
    d->SpinEditDias->selectAll();
    QTest::keyClicks(d->SpinEditDias, QStringLiteral("30"));
    // Checked while the counter still has the focus, so the date has to follow the typing and not
    // wait for the field to be left.
    EXPECT_EQ(d->EditBomPara->text(), QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
    d->EditObservacao->setFocus();
    EXPECT_TRUE(d->BitBtnOK->isEnabled());
    // Only the first ten characters are compared, which leaves the test independent of how the
    // label fills or breaks the rest of the amount in words.
    EXPECT_EQ(d->desenho->lblExtenso1->text().left(10), tavil::shared::Extenso(100).left(10));
    EXPECT_EQ(d->desenho->lblBomPara->text(),
              "Bom para: " + QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
    tela_venda_teste::salvaTela(d.get(), QStringLiteral("TFormCadChequePrePagto"));
    QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    ASSERT_EQ(d->result(), int(QDialog::Accepted));
    // Accepting the dialog and entering the cheque are separate steps, the second one being the
    // caller's. The size of 1 checked below shows that the two together add the cheque once.
    d->LancaCheque(venda.gravacao->Aberta.cheques);
    const auto &cheques = venda.gravacao->Aberta.cheques;
    ASSERT_EQ(cheques.size(), 1u);
    const tavil::pos::TChequeAberto &ch = cheques.front();
    EXPECT_EQ(ch.cheque.idCliente, 7201);
    EXPECT_EQ(ch.cheque.valor, C(100));
    EXPECT_EQ(ch.cheque.conta, "123456");
    EXPECT_EQ(ch.cheque.idBanco, 7101);
    EXPECT_EQ(ch.documento, "0000000000");
    EXPECT_FALSE(ch.confirmado);

    // the second cheque: the customer locked, the first line refused although not yet stored
    hook->clear();
    // 50 is what remains of 150 after the first cheque of 100. No test step has written that
    // cheque to the table, so the refusal below can only come from the sale's list.
    auto e = dialogo(C(50));
    EXPECT_EQ(e->EditCliente->text(), "JOSE CHEQUE DA SILVA");
    EXPECT_FALSE(e->EditCliente->isEnabled());
    EXPECT_TRUE(e->EditCMC7->hasFocus());
    leBanda(*e, primeira);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Já Cadastrado")});
}

TEST_F(ChequePrePagto, EnterOnTheFocusedOkTakesTheCheque)
{
    auto d = dialogo(C(100));
    digita(d->EditCliente, QStringLiteral("7201"));
    // An id leads straight to one customer, so Enter goes on to the magnetic line without opening
    // the list.
    QTest::keyClick(d->EditCliente, Qt::Key_Return);
    ASSERT_TRUE(d->EditCMC7->hasFocus());
    leBanda(*d, linha("341", "0987", "018", "004321", "1234123456"));
    d->SpinEditDias->setFocus();
    d->SpinEditDias->selectAll();
    // The days give the good-for date. The amount came with the line, and the issuer's document
    // stays empty, which doesn't keep OK from being enabled or the cheque from being accepted.
    QTest::keyClicks(d->SpinEditDias, QStringLiteral("15"));
    // Enter walks from the remarks to OK, and Enter there confirms the cheque
    d->EditObservacao->setFocus();
    QTest::keyClick(d->EditObservacao, Qt::Key_Return);
    // Shows that the first Enter only moved the focus; the second one, sent to the button, is what
    // accepts.
    ASSERT_TRUE(d->BitBtnOK->hasFocus());
    ASSERT_TRUE(d->BitBtnOK->isEnabled());
    QTest::keyClick(d->BitBtnOK, Qt::Key_Return);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();

    // Enter on the focused "Cancelar" gives the cheque up
    auto e = dialogo(C(100));
    e->BitBtnCancelar->setFocus();
    QTest::keyClick(e->BitBtnCancelar, Qt::Key_Return);
    EXPECT_EQ(e->result(), int(QDialog::Rejected));
    EXPECT_FALSE(e->isVisible());
}

TEST_F(ChequePrePagto, OkNamesWhatIsMissing)
{
    auto d = dialogo(C(100));
    // Called directly because the button is disabled while data is missing and a mouse click on it
    // would do nothing.
    d->BitBtnOKClick();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Cliente deve ser preenchido.")});
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    // a name nobody has is refused on leaving and the edit emptied
    hook->clear();
    digita(d->EditCliente, QStringLiteral("NINGUEM ASSIM"));
    QTest::keyClick(d->EditCliente, Qt::Key_Tab);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cliente não encontrado")});
    EXPECT_TRUE(d->EditCliente->text().isEmpty());
    // the id typed finds the customer
    digita(d->EditCliente, QStringLiteral("7202"));
    QTest::keyClick(d->EditCliente, Qt::Key_Return);
    EXPECT_EQ(d->EditCliente->text(), "JOSEFA CHEQUE");
    hook->clear();
    d->BitBtnOKClick();
    // The customer is asked for before the line, one message for each attempt, so this text
    // appears only now that the customer is filled.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Banda Magnética deve ser preenchido.")});
}

TEST_F(ChequePrePagto, AClickTakesTheListedCustomerAndADoubleClickMovesOn)
{
    auto d = dialogo(C(100));
    digita(d->EditCliente, QStringLiteral("jose"));
    QTest::keyClick(d->EditCliente, Qt::Key_Return);
    ASSERT_TRUE(d->ListaClientes->isVisible());
    ASSERT_EQ(d->ListaClientes->count(), 2);
    const auto ponto = [&](int linha) {
        // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the list widget itself.
        return d->ListaClientes->visualItemRect(d->ListaClientes->item(linha)).center();
    };
    // one click takes the row and the list stays open for another choice
    QTest::mouseClick(d->ListaClientes->viewport(), Qt::LeftButton, {}, ponto(1));
    EXPECT_EQ(d->EditCliente->text(), "JOSEFA CHEQUE");
    EXPECT_EQ(d->cheque().idCliente, 7202);
    EXPECT_TRUE(d->ListaClientes->isVisible());
    // a double click takes the row and goes on to the magnetic line
    // (a double click as the window system sends it: a click, then the double click and its release)
    QTest::mouseClick(d->ListaClientes->viewport(), Qt::LeftButton, {}, ponto(0));
    QTest::mouseDClick(d->ListaClientes->viewport(), Qt::LeftButton, {}, ponto(0));
    QTest::mouseRelease(d->ListaClientes->viewport(), Qt::LeftButton, {}, ponto(0));
    EXPECT_EQ(d->EditCliente->text(), "JOSE CHEQUE DA SILVA");
    EXPECT_EQ(d->cheque().idCliente, 7201);
    EXPECT_FALSE(d->ListaClientes->isVisible());
    EXPECT_TRUE(d->EditCMC7->hasFocus());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();

    // leaving the list for another field closes it and keeps the customer clicked
    auto e = dialogo(C(100));
    digita(e->EditCliente, QStringLiteral("jose"));
    QTest::keyClick(e->EditCliente, Qt::Key_Return);
    ASSERT_TRUE(e->ListaClientes->isVisible());
    QTest::mouseClick(e->ListaClientes->viewport(), Qt::LeftButton, {},
                      e->ListaClientes->visualItemRect(e->ListaClientes->item(1)).center());
    // The click on row 1 has already set the customer, so closing the list on the way out must
    // neither search again with the name nor empty the field.
    QTest::mouseClick(e->EditObservacao, Qt::LeftButton);
    EXPECT_FALSE(e->ListaClientes->isVisible());
    EXPECT_EQ(e->EditCliente->text(), "JOSEFA CHEQUE");
    EXPECT_EQ(e->cheque().idCliente, 7202);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
}

TEST_F(ChequePrePagto, LeavingTheGoodForDateEmptyAsksForTheDays)
{
    auto d = dialogo(C(100));
    d->EditBomPara->setFocus();
    QTest::mouseClick(d->EditObservacao, Qt::LeftButton);
    // The click was on the remarks, but an empty date sends the focus to the day counter instead.
    EXPECT_TRUE(d->SpinEditDias->hasFocus());
    // with a date the cashier goes where he likes, and the days to it are shown
    const QDate bom = QDate::currentDate().addDays(12);
    d->EditBomPara->setFocus();
    // The eight digits are typed without separators, so the cursor has to start at the first
    // position for them to land in their places.
    d->EditBomPara->setCursorPosition(0);
    QTest::keyClicks(d->EditBomPara, bom.toString("ddMMyyyy"));
    QTest::mouseClick(d->EditObservacao, Qt::LeftButton);
    EXPECT_TRUE(d->EditObservacao->hasFocus());
    // The calculation runs the other way here: the date typed is 12 days ahead and the counter
    // shows 12.
    EXPECT_EQ(d->SpinEditDias->value(), 12);
}

TEST_F(ChequePrePagto, TheAmountStillToPayComesWithTheReadLine)
{
    auto d = dialogo(C(100));
    EXPECT_EQ(d->EditValor->text(), "");
    EXPECT_EQ(d->EditDocumento->text(), "0000000000");
    EXPECT_FALSE(d->BitBtnOK->isEnabled());
    leBanda(*d, linha("341", "1234", "018", "654321", "0000123456"));
    // The field was empty on opening; reading the line is what brings in the 100 passed as the
    // amount to pay.
    EXPECT_EQ(d->EditValor->text(), "100,00");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
}

TEST_F(ChequePrePagto, TheIssuersDocumentTakesAtMostAMaskedCnpj)
{
    auto d = dialogo(C(100));
    digita(d->EditCPFCNPJ, QStringLiteral("11.222.333/0001-81999"));
    // A masked CNPJ has 18 characters, 14 digits and 4 separators, so the final 999 is dropped
    // while typing. Leaving the field then keeps the text and gives no message.
    EXPECT_EQ(d->EditCPFCNPJ->text(), "11.222.333/0001-81");
    QTest::keyClick(d->EditCPFCNPJ, Qt::Key_Tab);
    EXPECT_EQ(d->EditCPFCNPJ->text(), "11.222.333/0001-81");
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
}

TEST_F(ChequePrePagto, LeavingTheDaysGivesTheGoodForDateBackAfterItWasEmptied)
{
    auto d = dialogo(C(100));
    // No customer is chosen in this test, yet OK becomes enabled below: with the line read, only
    // the date switches it on and off, and a missing customer is told when OK is pressed.
    leBanda(*d, linha("341", "1234", "018", "654321", "0000123456"));
    const QDate bom = QDate::currentDate().addDays(12);
    d->EditBomPara->setFocus();
    d->EditBomPara->setCursorPosition(0);
    QTest::keyClicks(d->EditBomPara, bom.toString("ddMMyyyy"));
    QTest::mouseClick(d->EditObservacao, Qt::LeftButton);
    ASSERT_EQ(d->SpinEditDias->value(), 12);
    EXPECT_TRUE(d->BitBtnOK->isEnabled());
    // the date emptied: leaving it goes to the days, and leaving them gives the date back
    d->EditBomPara->setFocus();
    // Only the date is emptied; the counter keeps its 12, and leaving it calculates today plus 12
    // again, the same date as before.
    d->EditBomPara->clear();
    QTest::mouseClick(d->EditObservacao, Qt::LeftButton);
    ASSERT_TRUE(d->SpinEditDias->hasFocus());
    EXPECT_FALSE(d->BitBtnOK->isEnabled());
    QTest::keyClick(d->SpinEditDias, Qt::Key_Tab);
    EXPECT_EQ(d->EditBomPara->text(), bom.toString("dd/MM/yyyy"));
    EXPECT_TRUE(d->BitBtnOK->isEnabled());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
}

} // namespace
