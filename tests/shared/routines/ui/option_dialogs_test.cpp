// The message dialogs with Portuguese buttons and the "Não mostrar esta mensagem novamente" box.
#include "shared/routines/ui/option_dialogs.h"

#include <memory>
#include <stdexcept>

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs_test_app.h"
#include "platform/ui/modal_result.h"

using namespace tavil;
using namespace tavil::shared;
using namespace tavil::platform::ui;

namespace {

// Sorts by x, so index 0 is the leftmost button whatever order the children were created in. The
// tests index the result by position, which works because the buttons stand in one row.
QList<QPushButton *> botoes(QDialog *d)
{
    QList<QPushButton *> r = d->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(r.begin(), r.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    return r;
}

} // namespace

TEST(DialogosOpcao, ModalResultsAndCaptions)
{
    // One row ties a modal result, its button and its caption together, so each row checks the
    // mapping in both directions as well as the text.
    struct Caso
    {
        int resultado;
        TMsgDlgBtn botao;
        const char *legenda;
    };
    const Caso casos[] = {{mrYes, mbYes, "&Sim"},
                          {mrNo, mbNo, "&Não"},
                          {mrOk, mbOK, "OK"},
                          {mrCancel, mbCancel, "Cancelar"},
                          {mrAbort, mbAbort, "&Abortar"},
                          {mrRetry, mbRetry, "&Retentar"},
                          {mrIgnore, mbIgnore, "&Ignorar"},
                          {mrAll, mbAll, "&Todos"},
                          {mrNoToAll, mbNoToAll, "Não para Todos"},
                          {mrYesToAll, mbYesToAll, "Sim para Todos"},
                          {0, mbHelp, "&Ajuda"},
                          {mrClose, mbClose, "&Fechar"}};
    for (const Caso &k : casos) {
        EXPECT_EQ(ModalResultToBtn(k.resultado), k.botao) << k.resultado;
        // The captions are UTF-8 char literals, so fromUtf8 is needed to keep the accent of
        // "&Não". The ampersand marks the shortcut letter and is part of the expected text.
        EXPECT_EQ(LegendaBotaoDialogo(k.botao), QString::fromUtf8(k.legenda));
        EXPECT_EQ(ResultadoBotaoDialogo(k.botao), k.resultado);
    }
    // Results that belong to no button must throw and name the number. ADD_FAILURE is reached only
    // when the call returns normally.
    for (int fora : {9, 10, 11, 15, -1}) {
        try {
            ModalResultToBtn(fora);
            ADD_FAILURE() << fora;
        } catch (const std::logic_error &e) {
            EXPECT_EQ(std::string(e.what()), "ModalResultToBtn: unknown modalresult " + std::to_string(fora));
        }
    }
}

TEST(DialogosOpcao, PreparaDialogoRelabelsWidensAndCentres)
{
    test::dialogsApp();
    // a long caption widens every button alike, centred with the original gap
    std::unique_ptr<QDialog> d(CriaDialogoMensagem(QStringLiteral("Uma mensagem bem comprida para o diálogo "
                                                                  "ter largura sobrando para os botões."),
                                                   mtConfirmation, mbYes | mbNo | mbNoToAll));
    const QList<QPushButton *> antes = botoes(d.get());
    ASSERT_EQ(antes.size(), 3);
    // The gap is measured before PreparaDialogo moves anything, since the same gap has to be found
    // again between the widened buttons.
    const int espaco = antes[1]->x() - antes[0]->x() - antes[0]->width();
    const int largura = d->width();
    PreparaDialogo(d.get(), QStringLiteral("Atenção"), 7, mrNo);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(d->property("HelpContext").toInt(), 7);
    const QList<QPushButton *> depois = botoes(d.get());
    EXPECT_EQ(depois[0]->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(depois[1]->text(), QStringLiteral("&Não"));
    EXPECT_EQ(depois[2]->text(), QStringLiteral("Não para Todos"));
    // The last argument names the default button by its modal result, here the middle one.
    EXPECT_TRUE(depois[1]->isDefault());
    EXPECT_FALSE(depois[0]->isDefault());
    // Every button gets the width of the widest caption plus 16, but at least 75. A caption 90
    // wide gives 106 for all three, while one 40 wide would give 56 and so be raised to 75.
    const int comum =
        std::max(75, QFontMetrics(d->font()).horizontalAdvance(QStringLiteral("Não para Todos")) + 16);
    for (QPushButton *b : depois)
        EXPECT_EQ(b->width(), comum);
    EXPECT_EQ(depois[1]->x() - depois[0]->x() - comum, espaco);
    // The row is three buttons and two gaps. With buttons of 106 and a gap of 6 it is 330 wide, so
    // in a dialog of 400 it starts at (400 - 330) / 2 = 35.
    const int total = 3 * comum + 2 * espaco;
    EXPECT_EQ(d->width(), largura);
    EXPECT_EQ(depois[0]->x(), (largura - total) / 2);

    // a dialog too narrow for its buttons grows and starts them at 8
    std::unique_ptr<QDialog> estreito(
        CriaDialogoMensagem(QStringLiteral("?"), mtCustom, mbYes | mbNo | mbYesToAll | mbNoToAll | mbAll));
    // Narrowed by hand so that five buttons cannot fit and the growing branch is taken.
    estreito->resize(120, estreito->height());
    const QList<QPushButton *> b = botoes(estreito.get());
    const int gap = b[1]->x() - b[0]->x() - b[0]->width();
    PreparaDialogo(estreito.get(), QString(), 0, mrYes);
    const QList<QPushButton *> b2 = botoes(estreito.get());
    const int w = b2[0]->width();
    // This is the left margin that centring would give, negative when the row overflows. With w =
    // 100 and gap = 4 the row is 516, so falta is -198 and the new width is 120 + 396 + 16 = 532:
    // the row plus 8 on each side.
    const int falta = (120 - (5 * w + 4 * gap)) / 2;
    ASSERT_LT(falta, 0);
    EXPECT_EQ(estreito->width(), 120 + 2 * -falta + 16);
    EXPECT_EQ(b2[0]->x(), 8);
    EXPECT_EQ(b2[4]->x(), 8 + 4 * (w + gap));

    // one button is centred with no gap
    std::unique_ptr<QDialog> um(CriaDialogoMensagem(QStringLiteral("Pronto."), mtInformation, mbOK));
    PreparaDialogo(um.get(), QString(), 0, mrOk);
    const QList<QPushButton *> b3 = botoes(um.get());
    ASSERT_EQ(b3.size(), 1);
    EXPECT_EQ(b3[0]->x(), (um->width() - b3[0]->width()) / 2);
    EXPECT_TRUE(b3[0]->isDefault());
}

TEST(DialogosOpcao, DoNotShowAgain)
{
    test::dialogsApp();
    // already set: the default result, nothing shown
    bool naoMostrar = true;
    // No whenModal callback is set for this call, so a dialog shown by mistake would wait with
    // nothing to answer it.
    EXPECT_EQ(MensagemComOpcaoNaoMostrar(QStringLiteral("Dica"), QStringLiteral("x"), mtInformation,
                                         mbYes | mbNo, mrNo, 0, naoMostrar),
              mrNo);
    EXPECT_TRUE(naoMostrar);

    naoMostrar = false;
    // Has to be set before the call below, which does not return until the dialog is closed.
    test::whenModal([](QWidget *w) {
        auto *d = qobject_cast<QDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dica"));
        auto *caixa = d->findChild<QCheckBox *>(QStringLiteral("chkNaoMostrar"));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->text(), QStringLiteral("Não mostrar esta mensagem novamente"));
        EXPECT_FALSE(caixa->isChecked());
        // The box keeps 16 free on both sides, hence the 32 taken from the width, and the dialog
        // ends 8 below it.
        EXPECT_EQ(caixa->x(), 16);
        EXPECT_EQ(caixa->width(), d->width() - 32);
        EXPECT_EQ(d->height(), caixa->y() + caixa->height() + 8);
        test::saveScreenshot(d, QStringLiteral("MensagemComOpcaoNaoMostrar"));
        // Ticked before the click, because the click ends the dialog and the flag is taken from
        // the box. Clicking "&Sim" while the default is mrNo shows that the result comes from the
        // button.
        caixa->setChecked(true);
        for (QPushButton *b : botoes(d))
            if (b->text() == QStringLiteral("&Sim"))
                b->click();
    });
    EXPECT_EQ(MensagemComOpcaoNaoMostrar(QStringLiteral("Dica"), QStringLiteral("Use o botão direito."),
                                         mtInformation, mbYes | mbNo, mrNo, 0, naoMostrar),
              mrYes);
    EXPECT_TRUE(naoMostrar);

    // Esc answers as the No button when there is no Cancel; the box left clear keeps the flag clear
    naoMostrar = false;
    test::whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // The default is mrYes here, so mrNo can only come from the Escape key.
    EXPECT_EQ(MensagemComOpcaoNaoMostrar(QString(), QStringLiteral("Continuar?"), mtConfirmation,
                                         mbYes | mbNo, mrYes, 0, naoMostrar),
              mrNo);
    EXPECT_FALSE(naoMostrar);
}
