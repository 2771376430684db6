#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "forms_test_support.h"
#include "shared/payments/pos_terminals/ui/form_recebimento_cartao_pos.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using shared::pos::TDadosCartao;
using shared::pos::TFormRecebimentoCartaoPOS;

namespace {

// The receipt card-data dialog over the test database's brand and administrator tables, with a per-user
// station file in a temporary folder.
class FormRecebimentoCartaoPOS : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        ASSERT_TRUE(pasta.isValid());
        auto &tdb = test::TestDatabase::instance();
        conn = &tdb.connection();
        tdb.emptyTables({QStringLiteral("TB_CARTAO_BANDEIRA"), QStringLiteral("TB_CARTAO_ADMINISTRADORA")});
    }
    void bandeira(int id, const QString &descricao)
    {
        conn->executeImmediate(
            QStringLiteral("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (%1, '%2')")
                .arg(id)
                .arg(descricao));
    }
    void administradora(int id, const QString &descricao)
    {
        conn->executeImmediate(QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, "
                                              "DESCRICAO) values (%1, '%2')")
                                   .arg(id)
                                   .arg(descricao));
    }
    std::unique_ptr<TFormRecebimentoCartaoPOS> form(double valor = 150.5)
    {
        auto f = std::make_unique<TFormRecebimentoCartaoPOS>(*conn, platform::Currency::fromDouble(valor));
        f->sArqIni = pasta.filePath(QStringLiteral("tavil_local.ini"));
        return f;
    }
    static QStringList itens(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

    QTemporaryDir pasta;
    platform::db::Connection *conn = nullptr;
    std::shared_ptr<test::RecordingMessageHook> mensagens = test::RecordingMessageHook::install();
};

TEST_F(FormRecebimentoCartaoPOS, EmptyBrandTableOffersTheCommonBrands)
{
    administradora(1, QStringLiteral("Cielo"));
    auto f = form();
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Recebimento - POS"));
    EXPECT_EQ(f->lbCartaoValor->text(), QStringLiteral("150,50"));
    EXPECT_EQ(itens(f->cbOperacao), (QStringList{QStringLiteral("Crédito"), QStringLiteral("Débito")}));
    EXPECT_EQ(f->cbOperacao->currentText(), QStringLiteral("Crédito"));
    EXPECT_TRUE(f->cbOperacao->hasFocus());
    EXPECT_EQ(itens(f->cbBandeira), (QStringList{QStringLiteral("AMERICAN EXPRESS"), QStringLiteral("DINERS"),
                                                 QStringLiteral("MASTERCARD"), QStringLiteral("VISA")}));
    EXPECT_EQ(f->cbBandeira->currentText(), QStringLiteral("AMERICAN EXPRESS"));
    EXPECT_EQ(itens(f->cbAdministradora), QStringList{QStringLiteral("CIELO")});
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_FALSE(test::saveScreenshot(f.get(), QStringLiteral("form_recebimento_cartao_pos")).isEmpty());

    // Keyboard: Enter walks the fields; "Débito" and a common brand; F3 confirms.
    f->cbOperacao->setCurrentIndex(1);
    QTest::keyClick(f->cbOperacao, Qt::Key_Return);
    EXPECT_TRUE(f->cbBandeira->hasFocus());
    f->cbBandeira->setCurrentIndex(f->cbBandeira->findText(QStringLiteral("VISA")));
    QTest::keyClick(f->cbBandeira, Qt::Key_Return);
    EXPECT_TRUE(f->cbAdministradora->hasFocus());
    QTest::keyClick(f->cbAdministradora, Qt::Key_Return);
    EXPECT_TRUE(f->edtNumAut->hasFocus());
    QTest::keyClicks(f->edtNumAut, QStringLiteral("004512"));
    QTest::keyClick(f->edtNumAut, Qt::Key_F3);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(mensagens->texts().isEmpty());

    TDadosCartao d;
    d.ID_Bandeira = 99;
    f->ObterDados(d);
    EXPECT_EQ(d.Operacao, shared::pos::posOpDebito);
    EXPECT_EQ(d.ID_Bandeira, 0);
    EXPECT_EQ(d.Bandeira, QStringLiteral("VISA"));
    EXPECT_EQ(d.ID_Administradora, 1);
    EXPECT_EQ(d.Administradora, QStringLiteral("CIELO"));
    EXPECT_EQ(d.NumTransacao, QStringLiteral("004512"));
}

TEST_F(FormRecebimentoCartaoPOS, TableBrandsRememberedChoicesAndRepeatedAdministrators)
{
    bandeira(1, QStringLiteral("Mastercard Black"));
    bandeira(2, QStringLiteral("  "));
    bandeira(3, QStringLiteral("elo"));
    administradora(1, QStringLiteral("Rede"));
    administradora(2, QStringLiteral("Cielo"));
    administradora(3, QStringLiteral("REDE"));
    {
        auto f = form();
        ASSERT_TRUE(test::showActive(f.get()));
        // A brand starting with "MASTER" gets no extra "MASTERCARD"; a blank one is left out.
        EXPECT_EQ(itens(f->cbBandeira), (QStringList{QStringLiteral("MASTERCARD BLACK"), QStringLiteral("ELO"),
                                                     QStringLiteral("AMERICAN EXPRESS"), QStringLiteral("DINERS"),
                                                     QStringLiteral("VISA")}));
        EXPECT_EQ(itens(f->cbAdministradora), (QStringList{QStringLiteral("REDE"), QStringLiteral("CIELO")}));
        f->cbBandeira->setCurrentIndex(1);
        f->cbAdministradora->setCurrentIndex(1);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(f->result(), QDialog::Accepted);
        TDadosCartao d;
        f->ObterDados(d);
        EXPECT_EQ(d.Operacao, shared::pos::posOpCredito);
        EXPECT_EQ(d.ID_Bandeira, 3);
        EXPECT_EQ(d.Bandeira, QStringLiteral("ELO"));
        EXPECT_EQ(d.ID_Administradora, 2);
    }
    {
        // The next dialog proposes the remembered brand and administrator.
        auto f = form();
        ASSERT_TRUE(test::showActive(f.get()));
        EXPECT_EQ(f->cbBandeira->currentText(), QStringLiteral("ELO"));
        EXPECT_EQ(f->cbAdministradora->currentText(), QStringLiteral("CIELO"));
        // A typed brand matching no item gives an empty brand and keeps the caller's id.
        f->cbBandeira->setEditText(QStringLiteral("HIPERCARD"));
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(f->result(), QDialog::Accepted);
        TDadosCartao d;
        d.ID_Bandeira = 7;
        f->ObterDados(d);
        EXPECT_EQ(d.Bandeira, QString());
        EXPECT_EQ(d.ID_Bandeira, 7);
    }
    // Choices no longer in the tables select the first items.
    test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CARTAO_BANDEIRA"), QStringLiteral("TB_CARTAO_ADMINISTRADORA")});
    bandeira(5, QStringLiteral("Visa"));
    administradora(4, QStringLiteral("Stone"));
    administradora(5, QStringLiteral("Getnet"));
    auto f = form();
    ASSERT_TRUE(test::showActive(f.get()));
    EXPECT_EQ(f->cbBandeira->currentText(), QStringLiteral("VISA"));
    EXPECT_EQ(f->cbAdministradora->currentText(), QStringLiteral("STONE"));
}

TEST_F(FormRecebimentoCartaoPOS, MissingBrandOrAdministratorKeepsTheDialogOpen)
{
    struct C
    {
        bool comAdministradora;
        const char *mensagem;
        const char *foco;
    };
    const C casos[] = {
        {true, "Informe a bandeira do cartão para prosseguir.", "cbBandeira"},
        {false, "Informe a administradora do cartão para prosseguir.", "cbAdministradora"},
    };
    for (const C &c : casos) {
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CARTAO_ADMINISTRADORA")});
        if (c.comAdministradora)
            administradora(1, QStringLiteral("Rede"));
        auto f = form();
        ASSERT_TRUE(test::showActive(f.get()));
        if (c.comAdministradora)
            f->cbBandeira->setEditText(QStringLiteral("   "));
        mensagens->clear();
        QTest::keyClick(f->cbOperacao, Qt::Key_F3);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(mensagens->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // Nothing was remembered.
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("tavil_local.ini"))));
        // Esc cancels.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_FALSE(f->isVisible());
    }
    auto f = form();
    ASSERT_TRUE(test::showActive(f.get()));
    QTest::mouseClick(f->BitBtnCancelar, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

} // namespace
