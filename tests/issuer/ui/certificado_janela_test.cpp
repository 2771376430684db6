// "Buscar Certificado" of the settings window over a SoftHSM token holding two company certificates.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "banco_teste.h"
#include "fiscal/certificates/ui/form_selecionar_certificado.h"
#include "issuer/ui/form_configuracoes.h"
#include "standins/softhsm_token.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::issuer;
using namespace tavil::test::emissor;

namespace {

// Builds the QApplication on the first call and returns the same one afterwards. argc and argv are
// static because QApplication keeps references to them for its whole life. The object is never
// deleted, so no Qt teardown runs among the static destructors at exit.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Arms a poll that waits for the certificate picker and hands it to acao once. Call it before the
// action that opens the picker: the trigger does not return until the picker closes, so the 10 ms
// timer has to fire inside the picker's own event loop.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        // the settings window is modal itself only when shown with exec(): wait for the picker
        if (!modal || !modal->isVisible() || !qobject_cast<fiscal::TfrmSelecionarCertificado *>(modal))
            return;
        // Stopped first, so that events handled while acao clicks cannot run it again. deleteLater
        // is used because this lambda is running from the timer's own signal: a plain delete would
        // destroy it, and the captured acao, before the call.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

} // namespace

TEST(BuscarCertificado, PadraoWindowsListsBothCertificatesOfTheTokenAndTakesTheChosenSerial)
{
    app();
    test::TestPki pki;
    test::SoftHsmTokens tokens;
    const test::TestCertificate a = pki.client(QStringLiteral("11222333000181"));
    const test::TestCertificate b = pki.client(QStringLiteral("12345678000195"));
    // The && chain runs left to right, so the token exists before the two certificates are stored
    // in it.
    ASSERT_TRUE(tokens.isValid() && tokens.createToken(QStringLiteral("A3 LOJA"), QStringLiteral("1234")) &&
                tokens.store(QStringLiteral("A3 LOJA"), QStringLiteral("1234"), a, 1) &&
                tokens.store(QStringLiteral("A3 LOJA"), QStringLiteral("1234"), b, 2));
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({"TB_PARAMETRO", "TB_EMITENTE"});
    conexao();
    auto hook = test::RecordingMessageHook::install();
    // Installs the SoftHSM module as certificate source and keeps the previous source, which the
    // end of the test puts back. The printer list is handled the same way.
    const fiscal::FonteCertificados anterior = TFormConfiguracoes::DefineFonteCertificados(
        [] { return platform::CertificadosDoToken(test::SoftHsmTokens::module()); });
    const TFormConfiguracoes::FontePrinters impressoras =
        TFormConfiguracoes::DefineFonteImpressoras([] { return QStringList{QStringLiteral("Laser")}; });
    TFormConfiguracoes janela(conexao());
    janela.show();
    QApplication::processEvents();
    ASSERT_TRUE(janela.mniPadraoWindows->isEnabled());
    ASSERT_TRUE(janela.mniPadraoTavil->isEnabled());

    QStringList listados;
    quandoModal([&listados](QWidget *w) {
        auto *d = static_cast<fiscal::TfrmSelecionarCertificado *>(w);
        for (int r = 0; r < d->StringGrid1->rowCount(); ++r)
            listados << d->StringGrid1->item(r, 0)->text();
        // Finds the row by its third column, so the order of the list does not matter. The digits
        // 12345678000195 given to pki.client for b appear there as 12.345.678/0001-95.
        for (int r = 0; r < d->StringGrid1->rowCount(); ++r)
            if (d->StringGrid1->item(r, 2)->text() == QStringLiteral("12.345.678/0001-95"))
                d->StringGrid1->setCurrentCell(r, 0);
        d->btnOK->click();
    });
    janela.mniPadraoWindows->trigger();
    // Both lists are sorted before the comparison because the order in which the token yields its
    // certificates is not part of the expectation.
    listados.sort();
    QStringList esperados = {test::SoftHsmTokens::serialOf(a), test::SoftHsmTokens::serialOf(b)};
    for (QString &s : esperados)
        s = platform::NormalizaNumeroSerie(s);
    esperados.sort();
    EXPECT_EQ(listados, esperados);
    EXPECT_EQ(janela.edtNumSerie->text(), platform::NormalizaNumeroSerie(test::SoftHsmTokens::serialOf(b)));

    // cancelled: the serial stays, the message says so
    quandoModal([](QWidget *w) { static_cast<fiscal::TfrmSelecionarCertificado *>(w)->btnCancel->click(); });
    janela.mniPadraoWindows->trigger();
    EXPECT_EQ(janela.edtNumSerie->text(), platform::NormalizaNumeroSerie(test::SoftHsmTokens::serialOf(b)));
    // The hook has not been cleared since it was installed, so a list of exactly one text also
    // proves that the first, accepted selection showed no message.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Seleção de certificado cancelada.")});

    // "Padrão Tavil": the program's list, the first column of the chosen row
    quandoModal([](QWidget *w) {
        auto *d = static_cast<fiscal::TfrmSelecionarCertificado *>(w);
        for (int r = 0; r < d->StringGrid1->rowCount(); ++r)
            if (d->StringGrid1->item(r, 2)->text() == QStringLiteral("11.222.333/0001-81"))
                d->StringGrid1->setCurrentCell(r, 0);
        d->btnOK->click();
    });
    janela.mniPadraoTavil->trigger();
    // The field held the serial of b until now, so this cannot pass on a leftover value.
    EXPECT_EQ(janela.edtNumSerie->text(), platform::NormalizaNumeroSerie(test::SoftHsmTokens::serialOf(a)));
    TFormConfiguracoes::DefineFonteCertificados(anterior);
    TFormConfiguracoes::DefineFonteImpressoras(impressoras);
}
