// F5 on the main window against the tax-authority stand-in, offscreen: an authorised row asked again shows
// the authority's answer in a window of its own; a cancelled row is not asked for and its recorded
// situation is said.
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "../actions/emissao_fixture.h"
#include "issuer/actions/acoes_nfe.h"
#include "issuer/ui/form_principal.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/sql_writes.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::issuer;

namespace {

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_issuer_ui_consulta";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = qobject_cast<QApplication *>(QCoreApplication::instance())
                                 ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                 : new QApplication(argc, argv);
    return *a;
}

class ConsultaJanela : public testes::EmissaoNFeTeste
{
protected:
    static void SetUpTestSuite()
    {
        app();
        EmissaoNFeTeste::SetUpTestSuite();
    }
    void SetUp() override
    {
        EmissaoNFeTeste::SetUp();
        anteriorTermino = shared::setSolicitacaoTermino([] {});
    }
    void TearDown() override
    {
        shared::setSolicitacaoTermino(anteriorTermino);
        EmissaoNFeTeste::TearDown();
    }
    int consultas() const { return pedidos("NFeConsultaProtocolo4"); }
    // The main window as Fiscor opens it in homologation, showing every NF-e ("Exibir"), the fixture's
    // sale selected.
    std::unique_ptr<TFormPrincipal> principal()
    {
        EXPECT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-AMBIENTE"),
                                            QStringLiteral("2"), {}, 0, true));
        auto w = std::make_unique<TFormPrincipal>(*shared::ConexaoPrincipal, TArgumentosFiscor{},
                                                  QStringLiteral("2024.5.0.1"));
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        auto *todas = w->findChild<QAction *>(QStringLiteral("mniExibir%1").arg(int(TSelecaoNFe::Todas)));
        EXPECT_NE(todas, nullptr);
        if (todas)
            todas->trigger();
        EXPECT_EQ(w->DBGridNFe->rowCount(), 1);
        w->DBGridNFe->selectRow(0);
        return w;
    }

    shared::SolicitacaoTermino anteriorTermino;
};

TEST_F(ConsultaJanela, F5MostraARespostaDaSefazEASituacaoRegistradaDeUmaCancelada)
{
    auto hook = test::RecordingMessageHook::install();
    // The environment the sale's save gives its NF-e row (the fixture's row has none).
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"))
        .execute();
    std::optional<TLinhaNFe> l = LeLinhaNFe(*shared::ConexaoPrincipal, 1);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(ProcessaNFe(*shared::ConexaoPrincipal, *l, pasta + QLatin1Char('/')), TDesfechoEmissao::Emitida)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    ASSERT_EQ(l->status, QStringLiteral("100"));

    {
        auto w = principal();
        hook->clear();
        const int antes = consultas();
        QTest::keyClick(w.get(), Qt::Key_F5);
        EXPECT_EQ(consultas(), antes + 1);
        ASSERT_EQ(hook->texts().size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        const QString resposta = hook->texts().front();
        EXPECT_TRUE(resposta.startsWith(QStringLiteral("Resposta da SEFAZ à consulta da NF-e nº ") +
                                        QString::number(l->numero) +
                                        QStringLiteral(":\r100 - Autorizado o uso da NF-e")))
            << qPrintable(resposta);
        EXPECT_TRUE(resposta.contains(QStringLiteral("\rProtocolo: ") + l->protocolo)) << qPrintable(resposta);
    }

    // Cancelled: its recorded situation, nothing asked.
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("update TB_NFE set STATUS = '101', STATUS_DES = 'Cancelamento de NF-e "
                                       "homologado' where ID_REGISTRO = 1"))
        .execute();
    auto w = principal();
    hook->clear();
    const int antes = consultas();
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(consultas(), antes);
    ASSERT_EQ(hook->texts().size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->texts().front().startsWith(QStringLiteral("Situação registrada da NF-e: 101")))
        << qPrintable(hook->texts().front());
    EXPECT_TRUE(hook->texts().front().endsWith(
        QStringLiteral("\rUma NF-e cancelada, inutilizada ou denegada não é consultada novamente.")));
}

// F11 on the main window when the authority refuses the batch, and when its server cannot be reached: the
// user is told why in Portuguese (the authority's refusal in its words; the failed connection in words, with
// what to do, no library text), and the row stays unauthorised (no status 100, no protocol) in the window and
// in the books.
TEST_F(ConsultaJanela, F11RecusadoPelaSefazDizARecusaENadaFicaAutorizado)
{
    const struct
    {
        const char *caso;
        bool servidorFora;
        QString inicio;
    } casos[] = {
        {"recusa do lote", false, QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe")},
        {"servidor fora", true,
         QStringLiteral("Não foi possível transmitir a NF-e: não foi possível conectar")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto hook = test::RecordingMessageHook::install();
        hook->defaultAnswer = platform::AnswerNo;
        // The environment the sale's save gives its NF-e row (the fixture's row has none).
        platform::db::Query(*shared::ConexaoPrincipal,
                            QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"))
            .execute();
        test::SefazAuthorisationScript recusa;
        recusa.batchCStat = 225;
        sefaz->authorisation(recusa);
        auto w = principal();
        hook->clear();
        const int antes = pedidos("NFeAutorizacao4");
        if (c.servidorFora)
            sefaz.reset();
        QTest::keyClick(w.get(), Qt::Key_F11);
        if (sefaz)
            EXPECT_EQ(pedidos("NFeAutorizacao4"), antes + 1);
        const QString ditas = hook->texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(ditas.contains(c.inicio)) << qPrintable(ditas);
        for (const char *biblioteca : {"Failed", "connect to", "error", "refused", "curl", "SSL"})
            EXPECT_FALSE(ditas.contains(QLatin1String(biblioteca)))
                << biblioteca << ": " << qPrintable(ditas);
        std::optional<TLinhaNFe> l = LeLinhaNFe(*shared::ConexaoPrincipal, 1);
        ASSERT_TRUE(l.has_value());
        EXPECT_NE(l->status.trimmed(), QStringLiteral("100"));
        EXPECT_TRUE(l->protocolo.trimmed().isEmpty()) << qPrintable(l->protocolo);
        ASSERT_EQ(w->DBGridNFe->rowCount(), 1);
        const TLinhaNFe *vista = w->LinhaAtual();
        ASSERT_NE(vista, nullptr);
        EXPECT_NE(vista->status.trimmed(), QStringLiteral("100"));
    }
}

// The installation's key (RDB$SUP.CHAVE), read when the main window first shows, marks the complementary
// information of the NF-e that F11 issues.
TEST_F(ConsultaJanela, F11MarcaANFeComAChaveDaInstalacao)
{
    auto hook = test::RecordingMessageHook::install();
    hook->defaultAnswer = platform::AnswerNo;
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"))
        .execute();
    shared::AtualizaCampoRdbSup(QStringLiteral("CHAVE"), QStringLiteral("c0ffee0123456789abcdef0123456789"));
    auto w = principal();
    hook->clear();
    QTest::keyClick(w.get(), Qt::Key_F11);
    shared::AtualizaCampoRdbSup(QStringLiteral("CHAVE"), QString());
    std::optional<TLinhaNFe> l = LeLinhaNFe(*shared::ConexaoPrincipal, 1);
    ASSERT_TRUE(l.has_value());
    ASSERT_EQ(l->status.trimmed(), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    QString assinado;
    QDirIterator arquivos(pasta, {l->chave + QStringLiteral("-nfe.xml")}, QDir::Files,
                          QDirIterator::Subdirectories);
    ASSERT_TRUE(arquivos.hasNext());
    QFile f(arquivos.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    assinado = QString::fromUtf8(f.readAll());
    const auto inicio = assinado.indexOf(QStringLiteral("<infCpl>"));
    const auto fim = assinado.indexOf(QStringLiteral("</infCpl>"));
    ASSERT_GE(inicio, 0) << qPrintable(assinado);
    const QString infCpl = assinado.mid(inicio + 8, fim - inicio - 8);
    EXPECT_TRUE(infCpl.contains(QStringLiteral("MD5: C0FFEE0123456789ABCDEF0123456789|")))
        << qPrintable(infCpl);
}

// An empty list: F5 asks the authority nothing and says nothing.
TEST_F(ConsultaJanela, F5NumaListaVaziaNaoPerguntaNemAvisa)
{
    auto hook = test::RecordingMessageHook::install();
    platform::db::Query(*shared::ConexaoPrincipal,
                        QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_REGISTRO = 1"))
        .execute();
    auto w = principal();
    // the fixture's sale is pending: the cancelled ones' selection is empty
    auto *canceladas =
        w->findChild<QAction *>(QStringLiteral("mniExibir%1").arg(int(TSelecaoNFe::Canceladas)));
    ASSERT_NE(canceladas, nullptr);
    canceladas->trigger();
    ASSERT_EQ(w->DBGridNFe->rowCount(), 0);
    hook->clear();
    const int antes = consultas();
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_EQ(consultas(), antes);
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
}

} // namespace
