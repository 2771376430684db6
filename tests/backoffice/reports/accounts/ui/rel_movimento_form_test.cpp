#include "backoffice/reports/accounts/ui/rel_movimento_form.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "accounts_fixtures.h"
#include "backoffice/reports/accounts/ui/card_fees_form.h"
#include "backoffice/reports/accounts/ui/install_accounts_reports.h"
#include "commercial_test_support.h"
#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/report/prepared_report.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace rel = tavil::testes::relatorios;

namespace {

QString dump(platform::report::Report &r)
{
    r.prepare();
    return r.prepared().dump();
}

} // namespace

// The summary through the window with no option chosen; a reversed period is refused; "Clientes em aberto"
// runs without the period check; the receipts per bank ask for the card rates and write the spreadsheets;
// "Contas Pagas" previews and writes its spreadsheet.
TEST(FormRelMovimento, ResumoClientesEmAbertoEArquivosPorBanco)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    rel::CarregaMovimentoJunho2022(*shared::ConexaoPrincipal);
    InstalaRelatoriosContabeis();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormRelMovimento")));
    auto hook = test::RecordingMessageHook::install();
    rel::SemPrevia<TFormRelMovimento> f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório Movimento (Contabilidade)"));
    auto *detalhado = f.findChild<QRadioButton *>(QStringLiteral("rbDetalhado"));
    auto *rtf = f.findChild<QRadioButton *>(QStringLiteral("rbRTF"));
    auto *pagas = f.findChild<QRadioButton *>(QStringLiteral("rbContasPagas"));
    ASSERT_TRUE(detalhado && rtf && pagas);
    EXPECT_FALSE(detalhado->isChecked() || rtf->isChecked() || pagas->isChecked());
    EXPECT_TRUE(detalhado->isEnabled());
    EXPECT_EQ(detalhado->toolTip(), QStringLiteral("Formato Excel"));
    EXPECT_TRUE(pagas->isEnabled());
    EXPECT_TRUE(rtf->isEnabled());
    EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnTaxasCartao"))->isHidden());
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);

    // a reversed period: refused, nothing produced
    f.dtpInicial->setDate(QDate(2022, 6, 30));
    f.dtpFinal->setDate(QDate(2022, 6, 1));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 0);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial.")});
    hook->clear();

    f.dtpInicial->setDate(QDate(2022, 6, 1));
    f.dtpFinal->setDate(QDate(2022, 6, 30));
    test::saveScreenshot(&f, QStringLiteral("accountsreports_relatorio_movimento"));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_EQ(f.Resumo.receber2.toDouble(), 340.0);
    QString t = dump(*f.frxReportPrincipal);
    for (const char *e : {"Relatório do Movimento", "Total de Vendas a PRAZO", "195,00", "Contas a Pagar",
                          "ZETA DISTRIBUIDORA"})
        EXPECT_NE(t.indexOf(QString::fromUtf8(e)), -1) << e;

    // open receivables per customer: the period check does not apply
    QTest::mouseClick(rtf, Qt::LeftButton);
    ASSERT_TRUE(rtf->isChecked());
    f.dtpInicial->setDate(QDate(2022, 7, 1));
    f.dtpFinal->setDate(QDate(2022, 6, 30));
    f.btnVisualizar->click();
    ASSERT_EQ(f.previas, 2) << hook->texts().join(u'\n').toStdString();
    t = dump(*f.frxReportPrincipal);
    EXPECT_NE(t.indexOf(QStringLiteral("Relatório de Contas a Receber (Quenbar)")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf(QStringLiteral("340,00")), -1);
    EXPECT_EQ(t.indexOf(QStringLiteral("Total de Vendas a PRAZO")), -1);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'\n').toStdString();

    // the receipts per bank: choosing it asks for the card rates at once, then the files are the output
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString antes = shared::PastaLocal;
    shared::PastaLocal = pasta.path() + QLatin1Char('/');
    bool taxasPedidas = false;
    QTimer fecha;
    fecha.setInterval(10);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String("TFormTaxasCartoesRel")) {
            taxasPedidas = true;
            w->close();
            fecha.stop();
        }
    });
    fecha.start();
    QTest::mouseClick(detalhado, Qt::LeftButton);
    fecha.stop();
    EXPECT_TRUE(taxasPedidas);
    EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnTaxasCartao"))->isVisible());
    f.dtpInicial->setDate(QDate(2022, 6, 1));
    f.dtpFinal->setDate(QDate(2022, 6, 30));
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 2) << "no preview: the files are the output";
    ASSERT_EQ(hook->texts().size(), 1) << hook->texts().join(u'\n').toStdString();
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("Os arquivos dos bancos listados abaixo foram gerados em: ") + shared::PastaLocal +
        QStringLiteral("Exportacao/\rSem informacao de conta")))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(QFile::exists(shared::PastaLocal +
                              QStringLiteral("Exportacao/Contas Recebidas - Junho 2022 (Sem informacao de conta).xlsx")));
    EXPECT_TRUE(QFile::exists(shared::PastaLocal + QStringLiteral("Exportacao/Lançamento Saída Bancos - Junho 2022.xlsx")));
    hook->clear();

    // the paid payables: previewed and written as a spreadsheet
    QTest::mouseClick(pagas, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnTaxasCartao"))->isHidden());
    f.btnVisualizar->click();
    EXPECT_EQ(f.previas, 3) << hook->texts().join(u'\n').toStdString();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Arquivos gerados em: ") + shared::PastaLocal))
        << hook->texts().first().toStdString();
    EXPECT_EQ(f.qryPagas->rowCount(), 2);
    t = dump(*f.frxReportPrincipal);
    EXPECT_NE(t.indexOf(QStringLiteral("Relatório de Contas Pagas (")), -1);
    shared::PastaLocal = antes;
}

// Every press of "Taxas Cartões" opens a new rates dialog: its rates count after its "OK"; one closed without
// "OK" leaves every rate at 0, whatever an earlier opening confirmed; the typed values come back from the
// file.
TEST(FormRelMovimento, CadaAberturaDasTaxasValeSoPeloSeuOk)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    platform::setProgramFolder(pasta.path());
    TFormRelMovimento f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    // runs `acao` on the rates dialog once it is the modal window
    const auto noDialogo = [](QTimer &timer, std::function<void(TFormTaxasCartoesRel *)> acao, bool &visto) {
        visto = false;
        timer.setInterval(10);
        QObject::disconnect(&timer, nullptr, nullptr, nullptr);
        QObject::connect(&timer, &QTimer::timeout, [&timer, acao, &visto] {
            auto *d = qobject_cast<TFormTaxasCartoesRel *>(QApplication::activeModalWidget());
            if (!d)
                return;
            timer.stop();
            visto = true;
            acao(d);
        });
        timer.start();
    };
    QTimer timer;
    bool visto = false;
    noDialogo(
        timer,
        [](TFormTaxasCartoesRel *d) {
            d->edtVisaCredito->setText(QStringLiteral("2,50"));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        },
        visto);
    QTest::mouseClick(f.rbDetalhado, Qt::LeftButton);
    ASSERT_TRUE(visto);
    EXPECT_EQ(f.Taxas().visa[0], platform::Currency::fromRaw(25000));
    EXPECT_EQ(f.Taxas().mastercard[0], platform::Currency::fromRaw(16900));
    EXPECT_EQ(f.Taxas().diners, platform::Currency::fromRaw(16900));

    QString mostrado;
    noDialogo(
        timer,
        [&mostrado](TFormTaxasCartoesRel *d) {
            mostrado = d->edtVisaCredito->text();
            d->close();
        },
        visto);
    QTest::mouseClick(f.btnTaxasCartao, Qt::LeftButton);
    ASSERT_TRUE(visto);
    EXPECT_EQ(mostrado, QStringLiteral("2,50"));
    const TTaxasCartaoMovimento zeradas = f.Taxas();
    for (const auto *marca :
         {&zeradas.visa, &zeradas.mastercard, &zeradas.american, &zeradas.elo, &zeradas.hipercard})
        for (const platform::Currency &v : *marca)
            EXPECT_EQ(v, platform::Currency());
    EXPECT_EQ(zeradas.diners, platform::Currency());

    noDialogo(
        timer, [](TFormTaxasCartoesRel *d) { QTest::mouseClick(d->btnOK, Qt::LeftButton); }, visto);
    QTest::mouseClick(f.btnTaxasCartao, Qt::LeftButton);
    ASSERT_TRUE(visto);
    EXPECT_EQ(f.Taxas().visa[0], platform::Currency::fromRaw(25000));
    platform::setProgramFolder(QString());
}
