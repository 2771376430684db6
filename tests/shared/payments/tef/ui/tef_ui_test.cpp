/*
 * Puts the TEF windows on screen in a real QApplication and checks what they show, block and
 * print. The tests of the form, the receipt window and the printed page build an AmbienteTEF
 * first, and the payment test scripts its client to answer. The form, the shield and the input
 * block are reached through static calls and outlive a single statement, so a test that turns one
 * of them on also turns it off before it ends. Two tests also save pictures, where a failed save
 * counts as a failed check.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "../tef_ambiente.h"
#include "platform/report/report_definition.h"
#include "shared/payments/tef/tef_componente.h"
#include "shared/payments/tef/tef_recibo.h"
#include "shared/payments/tef/ui/form_efeito.h"
#include "shared/payments/tef/ui/form_tef.h"
#include "shared/payments/tef/ui/tef_comprovante_form.h"
#include "shared/routines/ui/padrao_cfe.h"

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteTEF;
using tavil::test::TEFClientStandin;

namespace {

// Worked out while the program loads, before a test runs, so a later change of the current
// directory doesn't move the pictures.
const QString kFotos = QDir::current().filePath(QStringLiteral("screenshots"));

QApplication &app()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static and not locals of the call.
    static int argc = 1;
    static char nome[] = "test_shared_payments_tef_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv); // never destroyed, as Qt's globals go after it
    return *a;
}

// Every test starts with the application.
struct Aplicacao : ::testing::Environment
{
    void SetUp() override { app(); }
};
// The constant exists for its initializer: it registers the environment before the tests are run.
// GoogleTest takes ownership of the object, so nothing here deletes it.
const auto *const kAplicacao = ::testing::AddGlobalTestEnvironment(new Aplicacao);

void Guarda(const QImage &imagem, const QString &nome)
{
    // Does nothing when the folder is already there. The image format comes from the .png suffix
    // of the name.
    QDir().mkpath(kFotos);
    EXPECT_TRUE(imagem.save(kFotos + QStringLiteral("/tef_%1.png").arg(nome)));
}

// What the operator sees: the program's window, the shield over it with its opacity, the form on top.
QImage Composicao(QWidget &programa, QWidget &escudo, QWidget &form)
{
    // The canvas has the size of the shield, which covers the primary screen, so the windows' own
    // screen positions serve as canvas coordinates.
    QImage tela(escudo.size(), QImage::Format_ARGB32);
    tela.fill(Qt::white);
    QPainter p(&tela);
    p.drawPixmap(programa.pos(), programa.grab());
    p.setOpacity(std::max(escudo.windowOpacity(), 0.35)); // so the shield shows in the picture
    p.drawPixmap(0, 0, escudo.grab());
    // Back to full opacity, or the form would be painted as faint as the shield.
    p.setOpacity(1);
    p.drawPixmap(form.pos(), form.grab());
    return tela;
}

QString Texto(const QLabel *label)
{
    return label->text();
}

} // namespace

// Follows one form from IniciaTEF to FinalizaTEF: first the shield and the form as shown, then the
// input block switched by hand, then the block as a payment switches it by itself.
TEST(TEFJanelas, AguardeSobreOEscudoEBloqueioDeEntrada)
{
    AmbienteTEF amb;
    QWidget programa;
    programa.setObjectName(QStringLiteral("FormPrincipal"));
    programa.resize(1000, 600);
    // Created before the window is shown, so it becomes visible along with its parent.
    auto *campo = new QLineEdit(&programa);
    campo->setObjectName(QStringLiteral("edtCodigo"));
    campo->move(20, 20);
    programa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&programa));

    TFormTEF *form = TFormTEF::IniciaTEF(QStringLiteral("tefdial"), amb.ini, true);
    ASSERT_TRUE(form);
    TFormEfeito *escudo = TFormEfeito::Instancia();
    ASSERT_TRUE(escudo);
    EXPECT_TRUE(escudo->isVisible());
    // Application modality keeps the user's input from the program's other windows, and being
    // disabled the shield takes none itself.
    EXPECT_FALSE(escudo->isEnabled());
    EXPECT_EQ(escudo->windowModality(), Qt::ApplicationModal);
    EXPECT_LT(escudo->windowOpacity(), 0.05);
    EXPECT_EQ(escudo->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Texto(form->lbTitulo), QStringLiteral("Aguarde, processando TEF..."));
    Guarda(Composicao(programa, *escudo, *form), QStringLiteral("aguarde"));

    // the grab: keys of the program's windows are swallowed while it is on
    TBloqueioEntradaTEF::Bloqueia(true);
    QTest::keyClicks(campo, QStringLiteral("abc"));
    EXPECT_EQ(campo->text(), QString());
    TBloqueioEntradaTEF::Bloqueia(false);
    // The same keys again must give "abc" and not "abcabc", which shows that the earlier ones were
    // dropped and not held back until the release.
    QTest::keyClicks(campo, QStringLiteral("abc"));
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));

    // during a payment the grab is on while the files are written and off while the client talks to the
    // operator (the 10 ms answer polls)
    std::vector<std::pair<int, bool>> estados;
    // Queued before the payment starts, as the client takes its steps from inside the payment's
    // own pauses.
    amb.cliente->roteiro.push_back(TEFClientStandin::Aprova(500, QStringLiteral("1")));
    {
        // Each pause of the payment lands here. It notes the length and the state of the block at
        // that moment, then lets the client take a step, so both sides advance in turn on one
        // thread.
        tavil::test::CountingSleeper pausas([&](std::chrono::milliseconds p) {
            estados.emplace_back(int(p.count()), TBloqueioEntradaTEF::Bloqueado());
            amb.cliente->passo();
        });
        // Reports the receipt as printed without printing it, so the payment can go on to its end.
        form->Processo().Ganchos().imprime = [](const QString &, const QString &, bool) { return true; };
        form->Processo().Ultimo_Cartao = true;
        EXPECT_TRUE(form->Processo().TransacaoCRT(platform::Currency(5)).Result);
    }
    EXPECT_FALSE(TBloqueioEntradaTEF::Bloqueado());
    // One pause of 100 ms with the block on is enough here, while each 10 ms pause below must have
    // it off. Pauses of other lengths are recorded but not judged.
    EXPECT_TRUE(
        std::any_of(estados.begin(), estados.end(), [](auto e) { return e.first == 100 && e.second; }));
    for (const auto &e : estados) {
        if (e.first == 10) {
            EXPECT_FALSE(e.second);
        }
    }

    // Ends the form, so the pointer form must not be used from here on. The shield object stays
    // alive and is just hidden, which is why it can still be asked.
    TFormTEF::FinalizaTEF();
    EXPECT_EQ(TFormTEF::Instancia(), nullptr);
    EXPECT_FALSE(escudo->isVisible());
}

TEST(TEFJanelas, FormularioNaCorDoEsquemaDaFrenteDeCaixa)
{
    AmbienteTEF amb;
    // The scheme colour is a global shared with the other tests, so it is put back at the end.
    const QColor anterior = shared::CorLinhaPadraoCFe;
    struct Caso
    {
        QColor esquema, fundo;
    };
    // the grey scheme of the sale screen; none applied (the back office)
    const Caso casos[] = {{QColor(0xC2, 0xC2, 0xC2), QColor(0xC2, 0xC2, 0xC2)},
                          {QColor(0, 0, 0), QColor(0xF4, 0xF4, 0xF4)}};
    for (const Caso &c : casos) {
        // Set before the form is started, and the form is ended in each round so that the next one
        // starts under its own colour. Black counts as no scheme and gives the light grey F4F4F4.
        shared::CorLinhaPadraoCFe = c.esquema;
        TFormTEF *form = TFormTEF::IniciaTEF(QStringLiteral("tefdial"), amb.ini, true);
        ASSERT_TRUE(form);
        ASSERT_TRUE(form->isVisible());
        const QImage imagem = form->grab().toImage();
        // Sampled a few pixels in from two opposite corners, to see that the background reaches
        // across the whole form.
        EXPECT_EQ(imagem.pixelColor(5, 5), c.fundo) << c.esquema.name().toStdString();
        EXPECT_EQ(imagem.pixelColor(imagem.width() - 6, imagem.height() - 6), c.fundo);
        TFormTEF::FinalizaTEF();
    }
    shared::CorLinhaPadraoCFe = anterior;
}

TEST(TEFJanelas, ComprovanteDaTransacaoSendoCancelada)
{
    AmbienteTEF amb;
    // The window is given just the number 778899 and finds the text in the local folder under that
    // number with the suffix .kv.
    QFile recibo(shared::PastaLocal + QStringLiteral("778899.kv"));
    ASSERT_TRUE(recibo.open(QIODevice::WriteOnly));
    recibo.write("  REDECARD\r  VIA LOJA\r  VALOR 25,00\r");
    // Closing flushes the text to disk, which has to happen before the window reads it.
    recibo.close();

    TfrmTEFComprovante comEncontrado(nullptr, QStringLiteral("778899"));
    comEncontrado.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&comEncontrado));
    EXPECT_TRUE(Texto(comEncontrado.lbCupom).contains(QStringLiteral("TRANSAÇÃO SENDO CANCELADA:")));
    EXPECT_TRUE(Texto(comEncontrado.lbCupom).contains(QLatin1String("VALOR 25,00")));
    // The window takes its width from the label: a label of 300 pixels gives a window of 350.
    EXPECT_EQ(comEncontrado.width(), comEncontrado.lbCupom->width() + 50);
    Guarda(comEncontrado.grab().toImage(), QStringLiteral("comprovante_cancelando"));

    // A number without a file still opens the window, with a message that names the number in
    // place of the receipt.
    TfrmTEFComprovante semArquivo(nullptr, QStringLiteral("123"));
    semArquivo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&semArquivo));
    EXPECT_TRUE(
        Texto(semArquivo.lbCupom).contains(QStringLiteral("COMPROVANTE DA TRANSAÇÃO 123 NÃO ENCONTRADO.")));
    Guarda(semArquivo.grab().toImage(), QStringLiteral("comprovante_nao_encontrado"));
}

TEST(TEFJanelas, PaginaDoComprovante)
{
    AmbienteTEF amb;
    const QString ini = amb.pasta + QStringLiteral("/nfce.ini");
    // Opening for writing empties the file, so no setting of the previous case remains. The QFile
    // closes as the lambda returns, so the text is on disk before the report reads it.
    auto grava = [&](const QString &texto) {
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return ini;
    };
    struct Esperado
    {
        const char *nome;
        const char *conteudo;
        double largura, margem;
        bool bobina;
    };
    // The left margin is added to the paper width: 48 with a margin of 5 gives 53.
    // MINIIMPRESSORA=N decides for the 210 wide sheet even though MINIIMPRESSORA58MM=S is set
    // beside it.
    for (const Esperado &e :
         {Esperado{"sem ajustes", "", 48, 0, true},
          Esperado{"A4", "[NFCE]\nMINIIMPRESSORA=N\nMINIIMPRESSORA58MM=S\n", 210, 0, false},
          Esperado{"80 mm", "[NFCE]\nMINIIMPRESSORA58MM=N\n", 72, 0, true},
          Esperado{"margem", "[NFCE]\nMARGEMESQUERDA=5\n", 53, 5, true}}) {
        auto relatorio =
            MontaRelatorioVinculado(QStringLiteral("Impressão Comprovante Vinculado Via 1"),
                                    TProcessoTEF::TextoVinculado(QStringLiteral("[ C O M P R O V A N T E ]\r"
                                                                                "TOTAL  10,00"),
                                                                 true),
                                    true, grava(QLatin1String(e.conteudo)));
        const platform::report::ReportPage *pagina = relatorio->findPage(QStringLiteral("Page1"));
        ASSERT_TRUE(pagina) << e.nome;
        EXPECT_DOUBLE_EQ(pagina->paperWidth, e.largura) << e.nome;
        EXPECT_DOUBLE_EQ(pagina->leftMargin, e.margem) << e.nome;
        EXPECT_EQ(pagina->endless, e.bobina) << e.nome;
        const platform::report::TextObject *memo = relatorio->findText(QStringLiteral("mmVinculado158mm"));
        ASSERT_TRUE(memo);
        // The title loses its brackets and the blanks inside them, the carriage return becomes a
        // line feed, and the two blanks before 10,00 shrink to one.
        EXPECT_EQ(memo->text, QStringLiteral("C O M P R O V A N T E\nTOTAL 10,00"));
        EXPECT_TRUE(relatorio->prepare());
    }
}

TEST(TEFJanelas, BloqueioDoComponenteUsaOEscudo)
{
    TFscTEFD tef;
    // Connects the component's block to the shield and the input block. It comes before the first
    // BloquearMouseTeclado, which is then expected to act on both.
    LigaBloqueioTEFD(tef);
    tef.BloquearMouseTeclado(true);
    EXPECT_TRUE(TBloqueioEntradaTEF::Bloqueado());
    ASSERT_TRUE(TFormEfeito::Instancia());
    EXPECT_TRUE(TFormEfeito::Instancia()->isVisible());
    tef.BloquearMouseTeclado(false);
    EXPECT_FALSE(TBloqueioEntradaTEF::Bloqueado());
    EXPECT_FALSE(TFormEfeito::Instancia()->isVisible());
}

// Unblocking drops the keys typed meanwhile even when the host handled the block itself; a host that
// clears the keys itself keeps them from being dropped twice.
TEST(TEFJanelas, DesbloqueioDescartaAsTeclasDaFila)
{
    QLineEdit campo;
    campo.setObjectName(QStringLiteral("campo"));
    campo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&campo));
    TFscTEFD tef;
    bool hostLimpou = false;
    // Declares the block handled while doing nothing, so what happens to the queued keys is left
    // to the component.
    tef.OnBloqueiaMouseTeclado = [](bool, bool &tratado) { tratado = true; };
    tef.BloquearMouseTeclado(true);
    // A posted event waits in the queue until processEvents, so the key is still pending when the
    // block is lifted. Qt owns the event once it is posted.
    QCoreApplication::postEvent(
        &campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    tef.BloquearMouseTeclado(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(campo.text(), QString());
    EXPECT_FALSE(tef.TecladoBloqueado());

    tef.OnLimpaTeclado = [&](bool &tratado) {
        hostLimpou = true;
        tratado = true;
    };
    QCoreApplication::postEvent(
        &campo, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    tef.BloquearMouseTeclado(false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(hostLimpou);
    // The host claimed the clearing but removed nothing, so the "b" that arrives proves that the
    // component left the queue alone.
    EXPECT_EQ(campo.text(), QStringLiteral("b"));
}

// A message to be answered brings the program's window forward when the host leaves it to the component.
TEST(TEFJanelas, MensagemTrazAJanelaDoProgramaParaFrente)
{
    QWidget programa;
    programa.setObjectName(QStringLiteral("programa"));
    programa.resize(300, 200);
    programa.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&programa));
    QWidget outra;
    outra.resize(100, 100);
    outra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
    outra.hide(); // the window that had the focus is gone
    QCoreApplication::processEvents();

    TFscTEFD tef;
    tef.OnRestauraFocoAplicacao = [](bool &tratado) { tratado = false; };
    // Answers at once with mrOk, so no dialog waits for an operator.
    tef.OnExibeMsg = [](TFscTEFDOperacaoMensagem, const QString &, int &r) { r = mrOk; };
    tef.DoExibeMsg(opmOK, QStringLiteral("Transação aprovada"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), programa.windowHandle());
}
