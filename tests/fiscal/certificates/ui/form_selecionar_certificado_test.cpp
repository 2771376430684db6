// The certificate picker over a SoftHSM token with two company certificates and one without a CNPJ:
// the token's listing, "Padrão Tavil" (only those with a CNPJ) and "Padrão Windows" (every one).
#include "fiscal/certificates/ui/form_selecionar_certificado.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "standins/softhsm_token.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::fiscal;

namespace {

// One application serves all the tests here; each test that builds a dialog calls this first,
// because widgets need it.
QApplication &app()
{
    // The application refers to argc and argv as long as it lives, so they must outlast this call.
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Runs acao on the next modal dialog. A modal call blocks its caller, so this must be set up
// beforehand; the timer then ticks inside the dialog's own event loop. Each use needs a dialog to
// follow, or the timer keeps waiting and takes a later one.
void quandoModal(std::function<void(QWidget *)> acao)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before acao runs, so that an event loop started by it cannot run the action
        // twice. deleteLater is used because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        acao(modal);
    });
    timer->start();
}

// Made once, before the module is first loaded.
struct Token
{
    // Members are initialised in the order declared: the certificates need pki, and pronto needs
    // everything above it, so the order must be kept.
    test::TestPki pki;
    test::SoftHsmTokens tokens;
    // The last argument is the number of days until the certificate expires; the listing test
    // expects today plus 200 for this one.
    test::TestCertificate empresaA = pki.client(QStringLiteral("12345678000195"), -1, 200);
    test::TestCertificate empresaB = pki.client(QStringLiteral("99888777000100"), -1, 30);
    // Has no CNPJ, which is why one picker shows two rows and the other three.
    test::TestCertificate semCnpj = pki.server();
    // The chain stops at the first step that fails and leaves pronto false. The token has to be
    // created before anything is stored in it.
    bool pronto = tokens.isValid() &&
                  tokens.createToken(QStringLiteral("TOKEN LOJA"), QStringLiteral("1234")) &&
                  tokens.store(QStringLiteral("TOKEN LOJA"), QStringLiteral("1234"), empresaA, 1) &&
                  tokens.store(QStringLiteral("TOKEN LOJA"), QStringLiteral("1234"), empresaB, 2) &&
                  tokens.store(QStringLiteral("TOKEN LOJA"), QStringLiteral("1234"), semCnpj, 3);
};

Token &token()
{
    static Token t; // its token folder goes when the run ends
    return t;
}

// Returns a function, not a list, so the token is read when the picker asks. It does not create
// the token: tests check token().pronto first.
FonteCertificados fonte()
{
    return [] { return platform::CertificadosDoToken(test::SoftHsmTokens::module()); };
}

} // namespace

TEST(SelecionarCertificado, TheTokenListsItsCertificatesWithoutAPin)
{
    ASSERT_TRUE(token().pronto);
    // The first call makes the source and the second runs it. No PIN is passed, though storing the
    // certificates took one.
    const QList<platform::CertificadoNoToken> lista = fonte()();
    ASSERT_EQ(lista.size(), 3);
    QStringList series;
    for (const auto &c : lista)
        series << c.numeroSerie;
    // the listing gives the serials as NormalizaNumeroSerie does (no leading zeros)
    const QString serieA = platform::NormalizaNumeroSerie(test::SoftHsmTokens::serialOf(token().empresaA));
    const QString serieB = platform::NormalizaNumeroSerie(test::SoftHsmTokens::serialOf(token().empresaB));
    // Looked up by content, since the order in which the token lists its certificates is not
    // assumed.
    EXPECT_TRUE(series.contains(serieA));
    EXPECT_TRUE(series.contains(serieB));
    for (const auto &c : lista) {
        EXPECT_EQ(c.rotuloToken, QStringLiteral("TOKEN LOJA"));
        EXPECT_EQ(c.certificadora, QStringLiteral("AC Teste Tavil"));
        if (c.numeroSerie == serieA) {
            EXPECT_EQ(c.cnpj, QStringLiteral("12345678000195"));
            EXPECT_EQ(c.titular, QStringLiteral("EMPRESA TESTE"));
            EXPECT_EQ(c.validade, QDateTime::currentDateTimeUtc().addDays(200).date());
        }
    }
    // a module that does not load
    EXPECT_THROW(platform::CertificadosDoToken(QStringLiteral("/nao/existe/modulo.so")), platform::ErroToken);
}

TEST(SelecionarCertificado, PadraoTavilListsTheCompanyCertificatesAndTakesTheChosenRow)
{
    app();
    ASSERT_TRUE(token().pronto);
    TfrmSelecionarCertificado dialogo(fonte());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecionar Certificado"));
    // Three certificates are on the token; the one without a CNPJ is left out.
    ASSERT_EQ(dialogo.StringGrid1->rowCount(), 2);
    const QStringList titulos = {QStringLiteral("Num.Série"), QStringLiteral("Razão Social"),
                                 QStringLiteral("CNPJ"), QStringLiteral("Validade"),
                                 QStringLiteral("Certificadora")};
    const int larguras[] = {220, 250, 120, 80, 150};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialogo.StringGrid1->horizontalHeaderItem(i)->text(), titulos[i]);
        EXPECT_EQ(dialogo.StringGrid1->columnWidth(i), larguras[i]);
    }
    QStringList cnpjs;
    for (int r = 0; r < 2; ++r)
        cnpjs << dialogo.StringGrid1->item(r, 2)->text();
    // Sorted because the row order is not fixed. The fourteen digits are shown with their mask:
    // 12345678000195 becomes 12.345.678/0001-95.
    cnpjs.sort();
    EXPECT_EQ(cnpjs,
              (QStringList{QStringLiteral("12.345.678/0001-95"), QStringLiteral("99.888.777/0001-00")}));

    auto hook = test::RecordingMessageHook::install();
    // Set up before the call below, which does not return until the dialog is closed.
    quandoModal([](QWidget *w) {
        auto *d = static_cast<TfrmSelecionarCertificado *>(w);
        // Emitting the signal does not move the current cell as a real double click would, so the
        // row is selected first.
        d->StringGrid1->setCurrentCell(1, 0);
        Q_EMIT d->StringGrid1->cellDoubleClicked(1, 0); // a double click on the second row
    });
    std::optional<QString> escolhido = SelecionaCertificadoTavil(nullptr, fonte());
    ASSERT_TRUE(escolhido.has_value());
    // The dialog that was used is gone, so a second one over the same source tells which serial is
    // in row 1, column 0. This relies on both listings coming in the same order.
    TfrmSelecionarCertificado outro(fonte());
    EXPECT_EQ(*escolhido, outro.StringGrid1->item(1, 0)->text());

    // an empty token: the header and one empty row; OK there chooses nothing
    TfrmSelecionarCertificado vazio([] { return QList<platform::CertificadoNoToken>(); });
    EXPECT_EQ(vazio.StringGrid1->rowCount(), 1);
    // The blank row has no serial, so the choice is an empty string.
    EXPECT_TRUE(vazio.NumeroSerieEscolhido().isEmpty());
}

TEST(SelecionarCertificado, PadraoWindowsListsEveryCertificateAndACancelSaysSo)
{
    app();
    ASSERT_TRUE(token().pronto);
    auto hook = test::RecordingMessageHook::install();
    quandoModal([](QWidget *w) {
        auto *d = static_cast<TfrmSelecionarCertificado *>(w);
        // Here the certificate without a CNPJ is listed too.
        EXPECT_EQ(d->StringGrid1->rowCount(), 3);
        d->StringGrid1->setCurrentCell(0, 0);
        d->btnOK->click();
    });
    std::optional<QString> serie = SelecionaCertificadoToken(nullptr, fonte());
    ASSERT_TRUE(serie.has_value());
    EXPECT_FALSE(serie->isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty());

    // Cancelling gives no value at all, and the message is raised by the function, not by the
    // test's click.
    quandoModal([](QWidget *w) { static_cast<TfrmSelecionarCertificado *>(w)->btnCancel->click(); });
    EXPECT_FALSE(SelecionaCertificadoToken(nullptr, fonte()).has_value());
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Seleção de certificado cancelada.")});

    // a module that cannot be loaded: its reason, then the same message; no dialog
    EXPECT_FALSE(SelecionaCertificadoToken(nullptr, [] {
                     return platform::CertificadosDoToken(QStringLiteral("/nao/existe/modulo.so"));
                 }).has_value());
    // The hook was not cleared: the first text is from the cancel above, and the second joins the
    // load error and the cancel message with a carriage return.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts()[1].endsWith(QStringLiteral("\rSeleção de certificado cancelada.")));
    EXPECT_TRUE(hook->texts()[1].contains(QStringLiteral("/nao/existe/modulo.so")));
}
