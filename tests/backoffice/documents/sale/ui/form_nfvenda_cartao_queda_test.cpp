// A TavilStore (tests/nfvenda_cartao_filho, with TavilStore's start-up parts for the card terminal) saves on
// a private Firebird server a sale invoice paid by one card through TEF Dial, and ends abruptly. The next
// start settles the transaction it left in "tef.kv" from the committed rows: ended after the commit and
// before the confirmation, the card is confirmed once (CNF) and the invoice's payment marked "S"; ended
// inside the save's transaction (waiting for the series another station holds), nothing of the invoice
// exists and the card is undone (NCN).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "loja_servidor.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/server_database.h"
#include "tef_ambiente.h"

namespace {

using namespace tavil;
namespace db = tavil::platform::db;
using test::nfvenda::Executa;
using test::nfvenda::GravaLoja;
using test::nfvenda::Valor;

class QuedaCartaoNFVenda : public test::ServerTestSuite<>
{
};

TEST_F(QuedaCartaoNFVenda, OProximoInicioResolveOQueAQuedaDeixou)
{
    if (!qApp) {
        static int argc = 1;
        static char nome[] = "test_sale_ui_cartao_queda";
        static char *argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
    db::Connection c(banco->params());
    c.open();
    GravaLoja(c);
    shared::ConexaoPrincipal = &c;

    enum Queda { DepoisDoCommit, DentroDaTransacao };
    for (const Queda queda : {DepoisDoCommit, DentroDaTransacao}) {
        SCOPED_TRACE(int(queda));
        // What the earlier case left stays: this one is measured from it.
        const int notas = Valor(c, QStringLiteral("select count(*) from TB_NFVENDA")).toInt();
        const int pagamentos = Valor(c, QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE")).toInt();
        // Each case's own transaction number (the first case's invoice stays recorded with its own).
        const QString nsu = queda == DepoisDoCommit ? QStringLiteral("424242") : QStringLiteral("525252");
        test::AmbienteTEF amb;
        ASSERT_TRUE(QDir().mkpath(amb.req));
        QProcess cliente;
        ASSERT_TRUE(amb.IniciaClientePrograma(cliente, "APROVA 2000 " + nsu.toLatin1() + "\n",
                                              QStringLiteral("/diario-filho.txt")));

        // Another station saving on the same series holds its row.
        std::unique_ptr<db::Transaction> serie;
        if (queda == DentroDaTransacao) {
            serie = std::make_unique<db::Transaction>(c);
            db::Query u(c, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = NF_PROXIMA where NF_SERIE = '1'"),
                        serie.get());
            u.execute();
        }
        QProcess filho;
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QStringLiteral("tests/nfvenda_cartao_filho"),
                    {queda == DepoisDoCommit ? QStringLiteral("apos") : QStringLiteral("antes"), amb.pasta,
                     banco->params().database});
        ASSERT_TRUE(filho.waitForStarted(10000));
        if (queda == DepoisDoCommit) {
            ASSERT_TRUE(filho.waitForFinished(180000));
            const QByteArray saida = filho.readAll();
            EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
            EXPECT_TRUE(saida.contains("gravada")) << saida.toStdString();
        } else {
            // The child waits inside its transaction for the series row: it ends there.
            bool esperando = false;
            for (int i = 0; i < 1800 && !esperando && filho.state() == QProcess::Running; ++i) {
                esperando = Valor(c, QStringLiteral("select count(*) from MON$STATEMENTS S where S.MON$STATE = 1 "
                                                    "and S.MON$ATTACHMENT_ID <> current_connection and "
                                                    "S.MON$SQL_TEXT containing 'from TB_NFVENDA_GEN_ID'"))
                                .toInt() > 0;
                if (!esperando)
                    QThread::msleep(100);
            }
            ASSERT_TRUE(esperando) << filho.readAll().toStdString();
            filho.kill();
            ASSERT_TRUE(filho.waitForFinished(10000));
            serie->rollback();
            serie.reset();
        }
        cliente.kill();
        cliente.waitForFinished(10000);
        ASSERT_TRUE(QFile::exists(amb.ArquivoTEF()));

        // The next start, with the client running again.
        const QString iniAntes = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = amb.ini;
        EXPECT_TRUE(backoffice::sale::VerificaTEFPendenteNFVenda(c)) << amb.mensagens->texts().join(u'|').toStdString();
        shared::ArquivoIniLocal = iniAntes;
        EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
        if (queda == DepoisDoCommit) {
            EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;%1;FIN1").arg(nsu)});
            EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), notas + 1);
            EXPECT_EQ(Valor(c, QStringLiteral("select list(P.TRANSACAO_CONFIRMADA || '/' || B.NUM_AUT) from "
                                              "TB_NFVENDA_FMAPAGTO_NFCE P join TB_NFCE_BANDEIRA B on B.ID_NUMPAG = "
                                              "P.ID_NUMPAG")),
                      QStringLiteral("S/424242"));
        } else {
            EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;%1;FIN1").arg(nsu)});
            EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from TB_NFVENDA")).toInt(), notas);
            EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE")).toInt(), pagamentos);
        }
    }
    shared::ConexaoPrincipal = nullptr;
}

} // namespace
