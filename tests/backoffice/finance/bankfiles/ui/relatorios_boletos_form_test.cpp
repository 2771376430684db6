/*
 * Drives two report windows, one for boletos and one for PIX documents, against rows seeded in a
 * test database, and judges them by the text a reader would see. SetUp seeds the rows, a test sets
 * the filters on the window, and pdfDe presses the view button, exports the preview to PDF and
 * returns its text. Filters that find nothing are checked through hook, which records the messages
 * shown, so it is cleared before such a click.
 */
#include "remessa_db_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "backoffice/finance/bankfiles/remittance/ui/relatorios_boletos_form.h"
#include "forms_test_support.h"
#include "platform/report/ui/report_preview.h"
#include "preview_test_support.h"
#include "shared/routines/reports/ui/rel_padrao_fast.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;
using namespace Qt::StringLiterals;

namespace {

// Returns an empty string when pdftotext cannot start or takes longer than 60 seconds, so the
// checks for expected text fail instead of the run hanging.
QString textoPdf(const QString &pdf)
{
    QProcess p;
    // The -layout option keeps columns side by side, and the final dash sends the text to standard
    // output, where it is read below.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class RelatoriosBoletos : public RemessaDbTest
{
protected:
    void SetUp() override
    {
        formsApp();
        RemessaDbTest::SetUp();
        exec("delete from TB_CTAREC_BAIXA");
        // Frees the id range from which the PIX test takes its 9001.
        exec("delete from TB_PIX_BANCO where ID_BANCO_PIX between 9000 and 9999");
        // Two accounts of one bank: the first's boleto sent on the 20th, the second's on the 21st; the
        // grouped boletos wait, registered (issued) on 12/04/2024.
        addCarteira(1, "341", "1", "240", "109");
        addCarteira(2, "341", "1", "240", "109");
        exec("update TB_BANCO_CTA set ID_BANCO = 9001 where ID_CONTA = 9002");
        exec("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'S', DT_TRANSMIT = '2026-12-20' where ID_CTAREC = "
             "11");
        exec("update TB_CTAREC_BOLETO set INV_TRANSMIT = 'S', DT_TRANSMIT = '2026-12-21' where ID_CTAREC = "
             "21");
        exec("update TB_CONTA_RECEBER set HISTORICO = 'Venda balcão' where ID_CTAREC = 11");
    }

    // A template because it needs only two members by name, cbTipoVisualizacao and btnVisualizar.
    // The preview handler has to be in place before the click that opens the preview.
    template <typename F> QString pdfDe(F &form)
    {
        const QString pdf = pasta.filePath(u"relatorio.pdf"_s);
        // The same path serves each call, so the old PDF goes first; otherwise a click that opened
        // no preview would return the previous report's text.
        QFile::remove(pdf);
        naPrevisualizacao([&](platform::report::ReportPreview *p) {
            EXPECT_TRUE(p->exportTo(platform::report::ExportPdf, pdf));
        });
        form.cbTipoVisualizacao->setCurrentIndex(shared::tvNormal);
        form.btnVisualizar->click();
        return textoPdf(pdf);
    }

    QTemporaryDir pasta;
};

} // namespace

// "Transmitidos" by transmission date, for the chosen account only; "Pendentes" by registration date; an
// empty result is refused with the message and no preview.
TEST_F(RelatoriosBoletos, SentAndPendingBoletosByAccountAndWallet)
{
    TFormRelBoletosEmitidos f;
    ASSERT_TRUE(showActive(&f));
    ASSERT_EQ(f.cbxBancos->count(), 3);
    EXPECT_EQ(f.cbxBancos->itemText(0), u"Todos os Bancos");
    f.dtpInicial->setDate(QDate(2026, 12, 1));
    f.dtpFinal->setDate(QDate(2026, 12, 31));
    f.cbxBancos->setCurrentIndex(f.cbxBancos->findText(u"Conta 1"_s));
    QString texto = pdfDe(f);
    for (const char *esperado :
         {"Relatório de Boletos Transmitidos", "Conta 1", "Carteira: 109", "Documento", "Vencimento",
          "Valor do documento", "Data remessa", "Histórico", "11/01", "10/05/2024", "150,00", "20/12/2026",
          "Venda balcão", "Cliente: José da Silva", "Quantidade emitida: 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Document 21/01 was sent on 21/12/2026, inside the chosen period, so only the account filter
    // can keep it out.
    EXPECT_FALSE(texto.contains(u"21/01"_s)) << texto.toStdString();

    f.cbxBancos->setCurrentIndex(0);
    f.rbPendentes->setChecked(true);
    // April 2024 covers the registration date, 12/04/2024, of the boletos still waiting.
    f.dtpInicial->setDate(QDate(2024, 4, 1));
    f.dtpFinal->setDate(QDate(2024, 4, 30));
    texto = pdfDe(f);
    for (const char *esperado : {"Relatório de Boletos Pendentes de Transmissão", "Conta 1", "Conta 2", "912",
                                 "922", "300,00", "Cliente: Comércio Beta Ltda"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Each account closes with its own count of one; a single group holding both would print 2.
    EXPECT_EQ(texto.count(u"Quantidade emitida: 1"_s), 2) << texto.toStdString();

    hook->clear();
    f.dtpInicial->setDate(QDate(2025, 1, 1));
    f.dtpFinal->setDate(QDate(2025, 1, 31));
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(),
              QStringList{u"Não há dados para exibir.\rVerifique os dados e tente novamente."_s});
}

// A PIX receivable received in two write-offs is listed twice but counts once in "Total documentos:".
TEST_F(RelatoriosBoletos, PixDocumentsCountOnceAndSumTheirReceipts)
{
    exec("insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_BANK_ACCOUNT, CHAVE_PIX, DESC_BANCO_PIX) values (9001, "
         "'acc-1', "
         "'chave@loja', 'Banco PIX Loja')");
    // The value 100 equals the two write-offs below, 60 + 40, so the document is fully received.
    exec("update TB_CONTA_RECEBER set ID_BANK_ACCOUNT = 'acc-1', DT_EMISSAO = '2026-12-05', VLR_CTAREC = 100 "
         "where ID_CTAREC = 11");
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (9001, 11, "
         "'2026-12-10', 60)");
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (9002, 11, "
         "'2026-12-15', 40)");
    TformRelQRCodePIX f;
    ASSERT_TRUE(showActive(&f));
    EXPECT_TRUE(f.rbtodos->isChecked());
    EXPECT_TRUE(f.RadioButtonStatusTodos->isChecked());
    f.dtpInicial->setDate(QDate(2026, 12, 1));
    f.dtpFinal->setDate(QDate(2026, 12, 31));
    const QString texto = pdfDe(f);
    // One row per write-off, though both belong to receivable 11.
    ASSERT_EQ(f.qryDados.size(), 2u);
    for (const char *esperado :
         {"Documentos emitidos com QRCode PIX", "Conta: Banco PIX Loja", "Chave PIX", "chave@loja",
          "10/12/2026", "15/12/2026", "60,00", "40,00", "Total documentos: 100,00", "Total recebidos: 100,00",
          "Total Geral Documentos: 100,00", "Total Geral Recebidos: 100,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // Adding the document's value once per row would give 100 + 100 = 200,00.
    EXPECT_FALSE(texto.contains(u"200,00"_s)) << texto.toStdString();

    hook->clear();
    // The period is unchanged, but with 60 + 40 received against 100 nothing is pending, so the
    // message replaces the preview.
    f.RadioButtonStatusPendentes->setChecked(true);
    f.btnVisualizar->click();
    EXPECT_EQ(hook->texts(), QStringList{u"Não encontramos documentos para este filtro."_s});
}
