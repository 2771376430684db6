/*
 * Saves the fixture sale to the test database while an observer passes each step to the popup and
 * reads the popup back. The readings are taken inside the callback at item 2, since the test body
 * regains control only when Grava returns. The assertions then compare those stored readings.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "../nfvenda_fixture.h"
#include "backoffice/documents/sale/ui/save/aguarde_gravacao_nfvenda.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;

QApplication &app()
{
    // QApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// The popup as the save shows it: the observer of the window, looked at while the second line is written.
class OlhaPopup : public IObservadorGravacaoNFVenda
{
public:
    TAguardeGravacaoNFVenda popup;
    QString texto;
    // -1 matches neither expected number, so a run that never samples item 2 fails.
    int valor = -1, maximo = -1;
    bool aberto = false;
    bool fechadoAoConfirmar = false;
    void Etapa(TEtapaGravacaoNFVenda etapa, int n, int total, const QString &t) override
    {
        // Forwarded first, so the readings below show the popup after it has handled this step,
        // not the one before.
        popup.Etapa(etapa, n, total, t);
        if (etapa == TEtapaGravacaoNFVenda::Item && n == 2 && popup.Popup()) {
            auto *p = popup.Popup();
            aberto = p->isVisible();
            texto = p->lProgresso ? p->lProgresso->text() : QString();
            if (p->Progresso) {
                valor = p->Progresso->value();
                maximo = p->Progresso->maximum();
            }
            QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
            EXPECT_TRUE(p->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/gravacao_nfvenda_aguarde.png")));
        }
        if (etapa == TEtapaGravacaoNFVenda::Confirmacao)
            fechadoAoConfirmar = popup.Popup() == nullptr;
    }
};

TEST(AguardeGravacaoNFVenda, ContaAsLinhasEFechaAoConfirmar)
{
    // Qt aborts when a widget is built without a QApplication, so it must exist before the save
    // shows the popup.
    app();
    auto hook = tavil::test::RecordingMessageHook::install();
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({QStringLiteral("TB_NFVENDA_GEN_ID"), QStringLiteral("TB_CLI_PF"),
                     QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_EMITENTE")});
    nfvenda_teste::GravaCadastros(tdb.connection());
    TDadosNFVenda d;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, QDate::currentDate());
    OlhaPopup obs;
    TGravacaoNFVenda g(d, tdb.connection(), ctx, &obs);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_TRUE(obs.aberto);
    EXPECT_EQ(obs.texto, QStringLiteral("Gravando item 2 de 3"));
    EXPECT_EQ(obs.valor, 2);
    EXPECT_EQ(obs.maximo, 3);
    EXPECT_TRUE(obs.fechadoAoConfirmar);
}

} // namespace
