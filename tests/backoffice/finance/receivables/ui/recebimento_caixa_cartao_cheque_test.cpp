// "Receber Contas" at the register by card and by post-dated cheque, with the card and cheque entries both
// programs install: the card terminal's data asked in "Recebimento - POS", and a cheque receipt refused
// before writing when no cheque entry is installed, driven offscreen on the test database.
#include "postagem_forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "backoffice/finance/bank/ui/cheque_pre_form.h"
#include "backoffice/finance/receivables/ui/dialogo_cartao_recebimento.h"
#include "shared/payments/pos_terminals/ui/form_recebimento_cartao_pos.h"
#include "shared/routines/db/database_globals.h"
#include "support/cheque_band.h"

namespace tavil::test {
namespace {

class RecebimentoCaixaCartaoCheque : public PostagemForms
{
protected:
    void SetUp() override
    {
        PostagemForms::SetUp();
        shared::ConexaoPrincipal = &conexao();
        TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE_CP", "TB_CTAREC_CHEQUE_MOVTO",
                                              "TB_CTAREC_CHEQUE", "TB_CARTAO_BANDEIRA",
                                              "TB_CARTAO_ADMINISTRADORA"});
        exec(QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (1, "
                            "'CIELO')"));
        exec(
            QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (2, '341', "
                           "'Itaú Unibanco S.A.') matching (ID_BANCO)"));
        contas::InstalaDialogoCartaoRecebimento();
        InstalaDialogoChequeRecebimento();
    }

    // The window at the register with the document listed and the payment form chosen.
    std::unique_ptr<TFormReceberContas> noCaixa(const char *documento, const char *formaPagamento)
    {
        auto f = lista({documento}, nullptr);
        f->bNFCe = true;
        forma(*f, QString::fromUtf8(formaPagamento));
        return f;
    }

    // Runs `passo` on the modal window of class `T` once it is shown and active, so that keys typed reach it
    // (looked for over a bounded number of passes of the event loop); `abriu` tells whether it showed.
    template <class T> static void quandoAbrir(bool &abriu, std::function<void(T &)> passo, int passes = 500)
    {
        QTimer::singleShot(0, [&abriu, passo, passes] {
            auto *janela = dynamic_cast<T *>(QApplication::activeModalWidget());
            if (!janela || QApplication::activeWindow() != janela) {
                if (passes > 0)
                    quandoAbrir<T>(abriu, passo, passes - 1);
                return;
            }
            abriu = true;
            passo(*janela);
        });
    }
};

TEST_F(RecebimentoCaixaCartaoCheque, ACardReceiptAsksTheTerminalDataAndRecordsThem)
{
    const int id = receber("K-1", "100");
    auto f = noCaixa("K-1", "<Cartão> BANCO DO POVO");
    bool abriu = false;
    QString titulo, valor;
    quandoAbrir<shared::pos::TFormRecebimentoCartaoPOS>(
        abriu, [&](shared::pos::TFormRecebimentoCartaoPOS &d) {
            titulo = d.windowTitle();
            valor = d.lbCartaoValor->text();
            d.cbOperacao->setCurrentIndex(d.cbOperacao->findText(QStringLiteral("Débito")));
            d.cbBandeira->setCurrentIndex(d.cbBandeira->findText(QStringLiteral("VISA")));
            d.cbAdministradora->setCurrentIndex(0);
            d.edtNumAut->setText(QStringLiteral("004512"));
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
    processa(*f);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(titulo, QStringLiteral("Recebimento - POS"));
    EXPECT_EQ(valor, QStringLiteral("100,00"));
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral("select B.DESCRICAO, C.NUM_AUT from TB_CTAREC_BANDEIRA C join "
                              "TB_CARTAO_BANDEIRA B on B.ID_BANDEIRA = C.ID_BANDEIRA where C.ID_CTAREC = %1")
                   .arg(id)),
        QStringList{"VISA 004512"});
    EXPECT_EQ(linhas(QStringLiteral("select TIP_MOVTO, VALOR, HISTORICO from TB_BANCO_CTA_MOVTO")),
              QStringList{"C 100 Cartão Déb. - Rec. Contas - K-1 - MARIA DA SILVA"});

    // the terminal's data window cancelled: nothing is written and the list stays
    receber("K-2", "50");
    auto g = noCaixa("K-2", "<Cartão> BANCO DO POVO");
    abriu = false;
    quandoAbrir<shared::pos::TFormRecebimentoCartaoPOS>(abriu, [](shared::pos::TFormRecebimentoCartaoPOS &d) {
        QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
    });
    processa(*g);
    ASSERT_TRUE(abriu);
    EXPECT_NE(g->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(g->lista().TotalItens(), 1);
}

TEST_F(RecebimentoCaixaCartaoCheque, AChequeReceiptTypedInTheChequeWindowIsRecordedWithThePosting)
{
    exec(QStringLiteral("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, ID_CIDADE) values (1, 'LOJA "
                        "MODELO LTDA', 1) matching (ID_EMITENTE)"));
    const int id = receber("Q-5", "300");
    auto f = noCaixa("Q-5", "<Cheque Pré-Datado>");
    const QString faixa = banda("341", "1234", "018", "000321", "0000123456");
    bool abriu = false;
    QString documento, valor;
    QString foco;
    bool okAntes = true, okDepois = false;
    quandoAbrir<TFormCadChequePre>(abriu, [&](TFormCadChequePre &d) {
        documento = d.EditDocumento->text();
        valor = d.EditValor->text();
        okAntes = d.BitBtnOK->isEnabled();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // the band read into its field, Enter to the next ones, the good-for date typed
        QTest::keyClicks(QApplication::focusWidget(), QLatin1Char('<') + faixa + QLatin1Char('>'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        d.EditBomPara->setFocus();
        d.EditBomPara->selectAll();
        QTest::keyClicks(d.EditBomPara, QStringLiteral("15/06/2030"));
        QTest::keyClick(d.EditBomPara, Qt::Key_Return);
        okDepois = d.BitBtnOK->isEnabled();
        if (okDepois)
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        else
            d.reject();
    });
    processa(*f);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(documento, QStringLiteral("Q-5"));
    EXPECT_EQ(valor, QStringLiteral("300,00"));
    EXPECT_FALSE(okAntes);
    EXPECT_EQ(foco, QStringLiteral("EditCMC7"));
    ASSERT_TRUE(okDepois) << hook->texts().join("|").toStdString();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select CMC7, VALOR, BOM_PARA, ID_CTAREC from TB_CTAREC_CHEQUE")),
              QStringList{faixa + QStringLiteral(" 300 15/06/2030 %1").arg(id)});
    EXPECT_EQ(baixas(), 1);

    // the cheque window cancelled: the posting is undone and the account stays listed
    receber("Q-6", "80");
    auto g = noCaixa("Q-6", "<Cheque Pré-Datado>");
    abriu = false;
    quandoAbrir<TFormCadChequePre>(abriu, [](TFormCadChequePre &d) { d.reject(); });
    processa(*g);
    ASSERT_TRUE(abriu);
    EXPECT_NE(g->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_CHEQUE")), 1);
    EXPECT_EQ(g->lista().TotalItens(), 1);
}

TEST_F(RecebimentoCaixaCartaoCheque, WithoutAChequeEntryTheChequeReceiptIsRefusedBeforeWriting)
{
    contas::InstalaDialogoCheque({});
    receber("Q-8", "300");
    auto f = noCaixa("Q-8", "<Cheque Pré-Datado>");
    hook->clear();
    processa(*f);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts(), QStringList{"Ainda não disponível nesta versão"});
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(f->lista().TotalItens(), 1);
}

} // namespace
} // namespace tavil::test
