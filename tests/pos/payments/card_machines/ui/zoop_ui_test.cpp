/*
 * Operates the payment type dialog by keyboard and checks that each choice gives the option and
 * instalments the library is charged with. The dialog supplies just the credit flag and the
 * instalment text; OpcaoZoop turns the two into numbers, so the test always asks for both
 * together.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "pos/payments/card_machines/ui/zoop_tipo_transacao.h"
#include "pos/payments/card_machines/zoop_payment.h"

using namespace tavil;

namespace {

// Created on the first call and kept; QApplication refers to argc and argv all its life, so they
// are static too.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "teste";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

TEST(ZoopTipoTransacao, KeyboardChoicesGiveTheOptionTable)
{
    app();
    pos::zoop::TfrmZoopTipoTransacao d(1234.5);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblValor"))->text(),
              QStringLiteral("Valor: R$ 1.234,50"));
    auto *parcelas = d.findChild<QComboBox *>(QStringLiteral("cbParcelas"));
    auto *debito = d.findChild<QRadioButton *>(QStringLiteral("rbDebito"));
    ASSERT_TRUE(parcelas && debito);
    // The cash entry and twelve more; each step down from index 0 adds one instalment, so index 3
    // reads 3x.
    EXPECT_EQ(parcelas->count(), 13);
    EXPECT_EQ(parcelas->itemText(0), QStringLiteral("A Vista"));

    // Asks the dialog again on every call, so the same expression follows the choices as they
    // change.
    auto opcao = [&] { return pos::zoop::OpcaoZoop(d.Credito(), d.Parcela()); };
    EXPECT_EQ(opcao().opcao, 0); // Crédito, A Vista
    EXPECT_EQ(opcao().parcelas, 1);
    parcelas->setFocus();
    QTest::keyClick(parcelas, Qt::Key_Down);
    QTest::keyClick(parcelas, Qt::Key_Down);
    QTest::keyClick(parcelas, Qt::Key_Down);
    EXPECT_EQ(d.Parcela(), QStringLiteral("3x"));
    EXPECT_EQ(opcao().opcao, 2);
    EXPECT_EQ(opcao().parcelas, 3);
    QDir().mkpath(QStringLiteral("screenshots"));
    d.grab().save(QStringLiteral("screenshots/zoop_tipo_transacao.png"));

    debito->setFocus();
    // Space selects the radio button that has the focus. The list is disabled but 3x was picked
    // before, so the option must come out as 1 with 1 instalment.
    QTest::keyClick(debito, Qt::Key_Space);
    EXPECT_FALSE(parcelas->isEnabled());
    EXPECT_EQ(opcao().opcao, 1); // debit, also after an instalment was picked
    EXPECT_EQ(opcao().parcelas, 1);

    // A plain QDialog closes on Esc; this one has to stay open, so the button is the way out
    // tested here.
    QTest::keyClick(&d, Qt::Key_Escape); // no cancel
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnConfirmar")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

} // namespace
