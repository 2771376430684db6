// "Importar" of "Recebimento de contas" driven offscreen: a bank return file fills the list and opens the
// totals, a cancelled dialog and a bad file add nothing, and Banrisul's payment date asked in
// "Data de Recebimento"; screenshots go to <build>/screenshots.
#include "recebimento_forms_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "backoffice/finance/receivables/ui/form_data_recebimento.h"
#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::test {

namespace {

QString golden(const char *pasta)
{
    return QStringLiteral(TAVIL_GOLDEN_RETORNO "/%1/retorno.ret").arg(QLatin1String(pasta));
}

} // namespace

class RetornoForms : public RecebimentoForms
{
protected:
    void SetUp() override
    {
        RecebimentoForms::SetUp();
        exec(QStringLiteral("delete from TB_BANCO_CTA"));
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) values (31, 120, 'A', "
                            "'Banco Santander')"));
        usos.clear();
        anterior = shared::setRegistroUsoRecurso([this](int modulo, int recurso, int) { usos << modulo * 1000 + recurso; });
    }
    void TearDown() override
    {
        shared::setRegistroUsoRecurso(anterior);
        RecebimentoForms::TearDown();
    }
    std::unique_ptr<TFormReceberContas> abreCom(const QString &arquivo)
    {
        auto f = abre();
        f->pastaRelatorios = pasta.path();
        f->escolheArquivoRetorno = [arquivo] { return arquivo; };
        hook->clear();
        return f;
    }
    QList<int> usos;
    shared::RegistroUsoRecurso anterior;
};

TEST_F(RetornoForms, ASantanderFileFillsTheListAndOpensTheTotals)
{
    receber("0012345-67", "100,50");
    receber("DOC-77", "20");
    auto f = abreCom(golden("cnab400_033"));
    EXPECT_TRUE(f->BitBtnArquivo->isEnabled());
    EXPECT_EQ(f->BitBtnArquivo->text(), "I&mportar");
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    EXPECT_EQ(celula(*f, 0, 0), "0012345-67");
    EXPECT_EQ(celula(*f, 1, 0), "DOC-77");
    EXPECT_EQ(f->EditHistorico->text(), "Cred Cobrança SANTANDER");
    EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), "Banco Santander");
    EXPECT_TRUE(f->PanelTotal->isVisible());
    EXPECT_EQ(f->KvDBEditTOTAL->text(), "120,50");
    EXPECT_EQ(QApplication::focusWidget(), f->KvDBEditTOTAL);
    EXPECT_EQ(usos, QList<int>{10092});
    saveScreenshot(f.get(), QStringLiteral("receber_contas_importar"));
}

TEST_F(RetornoForms, ACancelledDialogAndABadFileAddNothing)
{
    receber("0012345-67", "100,50");
    auto f = abreCom(QString());
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Nenhuma conta recebida."});
    EXPECT_EQ(f->DBGridContas->rowCount(), 0);

    // one typed row, then a file of no bank: the row stays, nothing is added
    documento(*f, "0012345-67");
    const int antes = f->DBGridContas->rowCount();
    QFile ruim(pasta.filePath(QStringLiteral("ruim.txt")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("isto nao e um retorno\r\n");
    ruim.close();
    f->escolheArquivoRetorno = [&] { return ruim.fileName(); };
    hook->clear();
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Arquivo de retorno inválido.\rLinha 1: cabeçalho não reconhecido."});
    EXPECT_EQ(f->DBGridContas->rowCount(), antes);
}

TEST_F(RetornoForms, BanrisulAsksThePaymentDateInItsDialogWhichRefusesTomorrow)
{
    receber("000000001-01", "10");
    receber("000000002-01", "20");
    auto f = abreCom(golden("cnab240_041"));
    int passos = 0;
    std::function<void()> dirige = [&] {
        auto *d = qobject_cast<TFormDataRecebimento *>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, dirige);
            return;
        }
        ++passos;
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(d->windowTitle(), "Data de Recebimento");
        EXPECT_TRUE(d->rbAtual->isChecked());
        EXPECT_EQ(d->dtpData->date(), hoje);
        d->dtpData->setDate(hoje.addDays(1));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(hook->texts(), QStringList{"Data informada maior que a data atual."});
        EXPECT_EQ(d->focusWidget(), d->dtpData);
        d->dtpData->setDate(hoje.addDays(-3));
        saveScreenshot(d, QStringLiteral("data_recebimento"));
        // Enter walks the controls
        d->rbAtual->setFocus();
        QTest::keyClick(d->rbAtual, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->dtpData);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    };
    QTimer::singleShot(0, dirige);
    QTest::mouseClick(f->BitBtnArquivo, Qt::LeftButton);
    EXPECT_EQ(passos, 1);
    ASSERT_EQ(f->DBGridContas->rowCount(), 2);
    EXPECT_EQ(f->lista().contas().fieldByName(QStringLiteral("DT_BAIXA")).asDate(), hoje.addDays(-3));
}

} // namespace tavil::test
