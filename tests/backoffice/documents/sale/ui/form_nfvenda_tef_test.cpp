// The sale invoice's opening with the integrated card terminal settles the card transactions a previous run
// left in the user's "tef.kv", through the client stand-in: the invoice's committed payment row confirms
// (CNF, the row marked "S"), no row undoes (NCN), and with no client running the invoice does not open and the program is asked
// to close; without the integrated card terminal nothing is settled.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/system/local_paths.h"
#include "standins/tef_client_standin.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;

namespace {

// Runs one statement on the fixture's shared connection. The loop below uses it to put the payment
// row in place before the window opens, so the opening finds the row already recorded.
void ExecutaSql(const QString &sql)
{
    test::TestDatabase::instance().connection().executeImmediate(sql);
}

} // namespace

TEST(FormNFVendaTEF, AberturaResolveTransacaoPendente)
{
    // Qt allows one application object per process, so it is created only when no earlier test
    // made one, and it is left alive to the end of the run. The arguments are static because
    // QApplication keeps references to argc and argv for as long as it lives.
    if (!qApp) {
        static int argc = 1;
        static char nome[] = "test_sale_ui";
        static char *argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
    // The four cases share one body and differ in three inputs: the integrated-terminal parameter,
    // whether the client answers, and whether a payment row exists. A pass starts from a fresh
    // store, so the cases do not depend on one another's results.
    enum Caso { Gravada, NaoGravada, SemCliente, SemTEFIntegrado };
    for (const Caso caso : {Gravada, NaoGravada, SemCliente, SemTEFIntegrado}) {
        SCOPED_TRACE(int(caso));
        PreparaLoja();
        // The Gravada pass inserts a payment row with NSU 777001. Were it still there in the
        // NaoGravada pass, the pending transaction would be confirmed instead of undone.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFCE_BANDEIRA"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
        Parametro(QStringLiteral("NFE_TEF_INTEGRADO"),
                  caso == SemTEFIntegrado ? QStringLiteral("N") : QStringLiteral("S"));
        auto hook = test::RecordingMessageHook::install();

        QTemporaryDir pastas;
        // The local folder and its ini path are process-wide values, so they are kept here and put
        // back at the end of the pass. The folder's text must end with a slash, because file names
        // such as "tef.kv" are appended to it directly.
        const QString pastaLocalAntes = shared::PastaLocal, iniLocalAntes = shared::ArquivoIniLocal;
        shared::PastaLocal = pastas.path() + QStringLiteral("/local/");
        shared::ArquivoIniLocal = shared::PastaLocal + QStringLiteral("tavil_local.ini");
        QDir().mkpath(shared::PastaLocal);
        const QString req = pastas.path() + QStringLiteral("/tef_dial/req/");
        const QString resp = pastas.path() + QStringLiteral("/tef_dial/resp/");
        test::TEFClientStandin cliente(req, resp, pastas.path() + QStringLiteral("/diario.txt"));
        cliente.silencioso = caso == SemCliente;
        test::CountingSleeper pausas([&](auto) { cliente.passo(); });
        QFile ini(shared::ArquivoIniLocal);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[TEF]\nPASTA_REQ_TEFDIAL=%1\nPASTA_RESP_TEFDIAL=%2\n").arg(req, resp).toUtf8());
        ini.close();
        const QString kv = shared::PastaLocal + QStringLiteral("tef.kv");
        QFile pendente(kv);
        ASSERT_TRUE(pendente.open(QIODevice::WriteOnly));
        // The pending transaction's VALOR 12345 is 123,45 without its comma, as the cancellation
        // message below shows. The network, the NSU 777001 and the F9 code are what come back in
        // the client's diary lines.
        pendente.write("REDE:CIELONSU:777001FINALIZA:F9VALOR:12345NUMAUT:112233DATA:30122026HORA:101010"
                       "ULTIMA:trueTIPOTEF:tefdial\r\n");
        pendente.close();
        // NUM_AUT holds the same 777001 as the pending file, which ties the row to the
        // transaction. It starts with TRANSACAO_CONFIRMADA 'N', so the 'S' read later can come
        // only from the opening.
        if (caso == Gravada)
            ExecutaSql(QStringLiteral(
                "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                "VLR_PAGTO, NUM_AUT, FORMA_ENVIO, TRANSACAO_CONFIRMADA) values (1, 1, 3, 123.45, "
                "'777001', 1, 'N')"));
        int terminos = 0;
        // The request to close the program is turned into a count, so the SemCliente case can
        // check it without ending the test run. The handler it replaces is returned and put back
        // below.
        const auto terminoAntes = shared::setSolicitacaoTermino([&terminos] { ++terminos; });

        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime(QDate(2026, 12, 30), QTime(9, 41)); };
        const bool abriu = f->FormShow();
        const QStringList textos = hook->texts();
        switch (caso) {
        case Gravada:
            EXPECT_TRUE(abriu) << textos.join(QLatin1Char('|')).toStdString();
            // The whole diary is compared, so a repeated confirmation or an extra undo would fail
            // as well as a missing one.
            EXPECT_EQ(cliente.diario(), QStringList{QStringLiteral("CNF;CIELO;777001;F9")});
            EXPECT_TRUE(textos.contains(
                QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo utilizar "
                               "apenas 6 últimos dígitos.\r\rNSU: 777001")))
                << textos.join(QLatin1Char('|')).toStdString();
            // The settled file is gone, so the next opening has nothing left to confirm a second
            // time.
            EXPECT_FALSE(QFile::exists(kv));
            EXPECT_EQ(terminos, 0);
            // The invoice's payment is marked confirmed.
            EXPECT_EQ(test::nfvenda::Valor(QStringLiteral(
                          "select TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE where ID_NUMPAG = 1"))
                          .toString(),
                      QStringLiteral("S"));
            break;
        case NaoGravada:
            EXPECT_TRUE(abriu) << textos.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(cliente.diario(), QStringList{QStringLiteral("NCN;CIELO;777001;F9")});
            // Just the opening words and the amount are checked, because the message also lists
            // other data of the cancelled transactions.
            EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString &t) {
                return t.startsWith(QStringLiteral("Últimas transações TEF foram canceladas.")) &&
                       t.contains(QStringLiteral("Valor da venda:     123,45"));
            })) << textos.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(QFile::exists(kv));
            break;
        case SemCliente:
            EXPECT_FALSE(abriu);
            EXPECT_EQ(terminos, 1);
            EXPECT_TRUE(cliente.diario().isEmpty());
            EXPECT_TRUE(QFile::exists(kv)); // kept for the next start
            break;
        case SemTEFIntegrado: // the invoices take no card payments here: the file is not theirs to settle
            EXPECT_TRUE(abriu);
            EXPECT_TRUE(cliente.requisicoes().isEmpty());
            EXPECT_TRUE(QFile::exists(kv));
            break;
        }
        // The window is destroyed before the termination handler and the local paths are put back,
        // so whatever it does while closing still uses this pass's folders and counter.
        f.reset();
        shared::setSolicitacaoTermino(terminoAntes);
        shared::PastaLocal = pastaLocalAntes;
        shared::ArquivoIniLocal = iniLocalAntes;
    }
}
