/*
 * Exercises the form that issues boletos, with its folder dialog, printer and preview replaced by
 * functions the tests assign. A test stores the form of emission in the ini, opens the form, adds
 * three boletos through compoe() and clicks OK; the outcome is read back from the PDF folder, the
 * database, the ini and the recorded messages. The order matters, since the form opens with the
 * stored place and the PDF folder must exist before OK is clicked.
 */
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "platform/core/program_folder.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/routines/finance/finance_fixture.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "support/test_database.h"

using namespace tavil::backoffice::boleto;
using tavil::test::FinanceTest;
using tavil::test::reais;

namespace {

// Qt keeps referring to argc and argv after construction, so they are static. The application is
// never deleted, which keeps it alive until the process ends, past the widgets of the tests.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_backoffice_finance_boleto_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Three instalments 100-01 to 100-03 on a CAIXA wallet, composed through the form.
class FormBoleto : public FinanceTest
{
protected:
    QTemporaryDir programa;
    // Member initialisers run before SetUp, so these two hold the process-wide values from before
    // the test; TearDown puts them back.
    QString programaAnterior = tavil::platform::programFolder();
    QString iniAnterior = tavil::shared::ArquivoIniLocal;

    void SetUp() override
    {
        app();
        FinanceTest::SetUp();
        tavil::platform::setProgramFolder(programa.path());
        tavil::shared::ArquivoIniLocal = programa.filePath(QStringLiteral("tavil_local.ini"));
        cliente(1, QStringLiteral("0"));
        for (int id = 1; id <= 3; ++id)
            contaReceber(id, 1, QStringLiteral("10"));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (1, 'SR')"));
        exec(QStringLiteral("insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, FAIXA_ATU, FAIXA_FIM) "
                            "values (1, 1, 30, 900)"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (1, 1, 1)"));
    }
    void TearDown() override
    {
        tavil::platform::setProgramFolder(programaAnterior);
        tavil::shared::ArquivoIniLocal = iniAnterior;
        FinanceTest::TearDown();
    }
    // Stores the form of emission the next form will start with, so it has to be called before
    // that form is made: 1 is the PDF file and 2 printing.
    void forma(int valor)
    {
        tavil::shared::GravaParametroIni(tavil::shared::ArquivoIniLocal, QStringLiteral("BOLETO"),
                                         QStringLiteral("FORMA_EMISSAO"), 3, valor);
    }
    // Adds boletos 100-01 to 100-03 for receivables 1 to 3, due on 10 March, 10 April and 10 May
    // 2025. A refused boleto ends this helper, not the calling test.
    static void compoe(TformBoletoBancarioFast &form)
    {
        for (int i = 1; i <= 3; ++i) {
            TArgumentosBoleto a;
            a.sCedente = QStringLiteral("Loja Modelo Ltda");
            a.sCodAgencia = QStringLiteral("1234");
            a.sCodBanco = QStringLiteral("104");
            a.scodcedente = QStringLiteral("123456");
            a.sCodConta = QStringLiteral("5678-9");
            a.dtDocumento = QDate(2025, 2, 1);
            a.sNumeroDocumento = QStringLiteral("100-0%1").arg(i);
            a.sSacado = QStringLiteral("000001 Maria Aparecida");
            a.rValorTitulo = reais("99,90");
            a.dtVencimento = QDate(2025, 3, 10).addMonths(i - 1);
            a.iid_carteira = 1;
            a.iid_ctarec = i;
            a.sEspecieDoc = QStringLiteral("02");
            ASSERT_TRUE(form.PreparaBoletoFR(a));
        }
    }
};

TEST_F(FormBoleto, OpensWithTheStoredPlaceAndItsControls)
{
    forma(1);
    TformBoletoBancarioFast form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Boleto Bancário"));
    EXPECT_EQ(form.cbLocalImpressao->currentText(), QStringLiteral("Arquivo PDF"));
    EXPECT_FALSE(form.btnSalvarArquivo->isEnabled()) << "enabled once a place is chosen";
    EXPECT_EQ(form.edCaminhoPDF->text(), programa.path() + QStringLiteral("/PDF/"));
    EXPECT_LE(form.width(), 1366);
    EXPECT_LE(form.height(), 768);
    const QString telas = QStringLiteral(TAVIL_SCREENSHOT_DIR);
    QDir().mkpath(telas);
    form.grab().save(telas + QStringLiteral("/TformBoletoBancarioFast.png"));

    // From the keyboard: "Impressão" disables the folder button; WhatsApp without the messenger goes back.
    form.cbLocalImpressao->setFocus();
    // On a closed combo box the Down key moves to the next entry: from the PDF file to printing,
    // e-mail and then WhatsApp.
    QTest::keyClick(form.cbLocalImpressao, Qt::Key_Down);
    EXPECT_EQ(form.cbLocalImpressao->currentText(), QStringLiteral("Impressão"));
    EXPECT_FALSE(form.btnSalvarArquivo->isEnabled());
    QTest::keyClick(form.cbLocalImpressao, Qt::Key_Down);
    EXPECT_EQ(form.cbLocalImpressao->currentText(), QStringLiteral("E-Mail"));
    EXPECT_TRUE(form.btnSalvarArquivo->isEnabled());
    QTest::keyClick(form.cbLocalImpressao, Qt::Key_Down);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Recurso não habilitado. Entre em contato com seu Revendedor.")});
    // The refused choice falls back to the preview, not to E-Mail, which was current before the
    // key.
    EXPECT_EQ(form.cbLocalImpressao->currentText(), QStringLiteral("Visualização"));

    // The booklet clears and disables the delivery receipt.
    form.chbxComprovanteEntrega->setChecked(true);
    QTest::mouseClick(form.chbxCarne, Qt::LeftButton);
    EXPECT_FALSE(form.chbxComprovanteEntrega->isChecked());
    EXPECT_FALSE(form.chbxComprovanteEntrega->isEnabled());
    QTest::mouseClick(form.chbxCarne, Qt::LeftButton);
    EXPECT_TRUE(form.chbxComprovanteEntrega->isEnabled());
}

TEST_F(FormBoleto, OkStoresAndWritesOnePdfPerBoleto)
{
    forma(1);
    TformBoletoBancarioFast form;
    form.show();
    compoe(form);
    const QString pasta = programa.filePath(QStringLiteral("saida"));
    QDir().mkpath(pasta);
    form.setCaminhoPDF(pasta);
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    // The names come from the document numbers. The whole list is compared, so an extra PDF would
    // fail too.
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files),
              (QStringList{QStringLiteral("boleto_100-01.pdf"), QStringLiteral("boleto_100-02.pdf"),
                           QStringLiteral("boleto_100-03.pdf")}));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO")), 3);
    // The wallet's range stands at 30, so the three boletos take 30, 31 and 32; the third is
    // padded to twelve digits.
    EXPECT_EQ(valor(QStringLiteral("select NOSSO_NUM from TB_CTAREC_BOLETO where ID_CTAREC = 3")),
              QStringLiteral("000000000032"));
    EXPECT_EQ(form.boletos().size(), 3u) << "the list is never emptied";
    // The fallback is 0, so a missing key could not pass for the stored 1.
    EXPECT_EQ(tavil::shared::LeParametroIni(tavil::shared::ArquivoIniLocal, QStringLiteral("BOLETO"),
                                            QStringLiteral("FORMA_EMISSAO"), 3, 0)
                  .toInt(),
              1);
}

// One form goes through two refusals and then succeeds; the three pages at the end show that the
// composed boletos survived the refusals.
TEST_F(FormBoleto, RefusalsKeepTheFormOpen)
{
    forma(1);
    TformBoletoBancarioFast form;
    form.show();
    compoe(form);
    QStringList pedidas;
    // Stands in for the folder dialog and answers as if it were cancelled; the recorded requests
    // show that it was offered once.
    form.selecionaPasta = [&pedidas](const QString &inicio) {
        pedidas << inicio;
        return QString();
    };
    // A folder that does not exist.
    form.setCaminhoPDF(programa.filePath(QStringLiteral("nao_existe")));
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Campo Diretório onde os arquivos PDF serão salvos inválido.")});
    EXPECT_EQ(pedidas.size(), 1);
    EXPECT_TRUE(form.btnGravar->isEnabled());
    EXPECT_TRUE(form.isVisible());

    // No place chosen.
    hook->clear();
    form.cbLocalImpressao->setCurrentIndex(-1);
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Campo Forma de emissão: deve ser preenchido.")});
    EXPECT_TRUE(form.btnGravar->isEnabled());

    // The preview shows the prepared report.
    int paginas = 0;
    // The report arrives already prepared, so its pages can be counted without calling prepare().
    // One page per boleto gives 3.
    form.mostraVisualizacao = [&paginas](tavil::platform::report::Report &r) {
        paginas = r.prepared().pageCount();
    };
    form.setFormaEmissao(TFormaEmissao::Visualizacao);
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(paginas, 3);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace

namespace {

// Printing writes the PDFs as well, so an existing folder is set as for the PDF form; a second
// form then covers a printer that throws.
TEST_F(FormBoleto, PrintingAlsoLeavesOnePdfPerBoleto)
{
    forma(2);
    TformBoletoBancarioFast form;
    form.show();
    compoe(form);
    int impressos = 0;
    // Pages are summed over the calls, so the total is 3 whether the boletos come in one report or
    // in several; true reports success.
    form.imprime = [&impressos](tavil::platform::report::Report &r) {
        impressos += r.prepared().pageCount();
        return true;
    };
    const QString pasta = programa.filePath(QStringLiteral("impressos"));
    QDir().mkpath(pasta);
    form.setCaminhoPDF(pasta);
    QTest::mouseClick(form.btnGravar, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(impressos, 3);
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3);

    // A print that fails keeps the form open with OK enabled.
    TformBoletoBancarioFast outro;
    outro.show();
    compoe(outro);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which cannot serve where a bool is expected.
    outro.imprime = [](tavil::platform::report::Report &) -> bool {
        throw std::runtime_error("sem impressora");
    };
    hook->clear();
    QTest::mouseClick(outro.btnGravar, Qt::LeftButton);
    // back() needs at least one message. Only the last one is compared, so others may come before
    // it.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().back(), QStringLiteral("Problemas ao gerar o boleto."));
    EXPECT_TRUE(outro.btnGravar->isEnabled());
}

} // namespace
