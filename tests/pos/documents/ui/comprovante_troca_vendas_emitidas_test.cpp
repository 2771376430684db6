// "Imprimir Comprovante Troca" of the issued-sales list with the program's voucher reprint installed: the
// sale's items chosen in "Comprovante de Troca - Itens", the voucher printed to a private CUPS queue and
// the marks stored; a cancelled document refused. The exchange period's clock is fixed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sale/closing/exchange_voucher.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/sale/ui/closing/exchange_voucher_reprint.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/cups_server.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::pos;

namespace {

// Used both as the queue created on the test server and as the printer name in the INI file, so
// that the two agree.
const QString kFila = QStringLiteral("TAVIL_TROCA_LISTA");

// QApplication keeps references to argc and argv for as long as it lives, so they are static. The
// object itself is never deleted.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_pos_documents_troca";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

// Gives the first column of each row, with surrounding blanks removed so that padded columns
// compare equal to short texts.
QStringList linhas(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    QStringList r;
    while (!q.eof()) {
        r << q.field(0).asString().trimmed();
        q.next();
    }
    return r;
}

// Each test gets a pending sale with two items, one of them marked, and a station configured to
// print to the private queue. Printing, the dialogs and the clock are replaced by functions held
// here, and the fields filas and dialogos record what was asked of them.
class ComprovanteTrocaLista : public ::testing::Test
{
protected:
    // The server is started once for the whole suite. When CUPS is not installed s_cups stays
    // empty, and SetUp skips each test before it would use the pointer.
    static void SetUpTestSuite()
    {
        app();
        if (!test::CupsTestServer::isInstalled())
            return;
        s_cups = std::make_unique<test::CupsTestServer>();
        // The queue is added only if the server started; s_ok is true when both steps worked.
        s_ok = s_cups->start() && s_cups->addRawQueue(kFila);
    }
    static void TearDownTestSuite() { s_cups.reset(); }
    void SetUp() override
    {
        if (!test::CupsTestServer::isInstalled())
            GTEST_SKIP() << "cupsd or lpadmin is not installed: the voucher needs a printer queue";
        ASSERT_TRUE(s_ok) << s_cups->error().toStdString();
        // Points libcups at the private server, so that queue lookups do not depend on the
        // printers of the machine.
        cupsSetServer(s_cups->address().toUtf8().constData());
        hook = test::RecordingMessageHook::install();
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables({"TB_NFV_ITEM", "TB_NFVENDA_FMAPAGTO_NFCE",
                                                    "TB_NFVENDA_NOME", "TB_PDV_VENDA", "TB_SAT", "TB_NFE",
                                                    "TB_NFVENDA"});
        for (const auto &[chave, valor] :
             {std::pair{"NFCE_AMBIENTE", "1"}, std::pair{"NFCE-EXIBIR_DETALHES", "N"},
              std::pair{"NFCE_IMP_COMP_TROCA", "S"}, std::pair{"NFCE_ITENS_COMP_TROCA", "S"},
              std::pair{"NFCE_TIPO_IMP_COMP_TROCA", "0"}})
            shared::GravaParametro(conexao(), QString::fromLatin1(chave), QString::fromLatin1(valor), {}, 0,
                                   true);
        // a pending sale of the 1st of December with two items, the first marked at its closing
        executa(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS, "
                               "DT_EMISSAO) values (41, 1041, '1', '65', 'F', '2026-12-01')"));
        executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, "
                               "IMP_COMP_TROCA) values (411, 41, 501, 1, 'S')"));
        executa(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, NUM_ITEM, "
                               "IMP_COMP_TROCA) values (412, 41, 502, 2, 'N')"));
        // The INI file lives in the test's own temporary folder. The printer is written before the
        // path is handed to TCFeDados.
        ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
        platform::IniFile f(ini);
        ASSERT_TRUE(f.WriteString(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), kFila));
        TCFeDados::sArquivoIni = ini;
        fiscal::TSaidaDANFE saida;
        // Takes the place of the actual printing and notes the queue name. An entry in filas
        // therefore means one document sent to print, without any paper or spool job from here.
        saida.imprimir = [this](const platform::report::PreparedReport &, const QString &fila, int) {
            filas << fila;
        };
        fiscal::DefineSaidaDANFE(saida);
        // The clock stands at 5 December, four days after the sale and inside the exchange period.
        fechamento::InstalaReimpressaoComprovanteTroca(
            [] { return QDateTime(QDate(2026, 12, 5), QTime(10, 30)); });
    }
    // Googletest also runs this after a skipped SetUp, so it must work when nothing was installed.
    void TearDown() override
    {
        // The installed function holds a pointer to this fixture, which is destroyed after the
        // test. Leaving it in place would let a later print call write into a dead object.
        fiscal::DefineSaidaDANFE({});
        InstalaReimpressaoComprovanteTroca({});
        TCFeDados::sArquivoIni.clear();
    }
    TOpcoesVendasEmitidas opcoes()
    {
        TOpcoesVendasEmitidas o;
        o.uf = QStringLiteral("MG");
        o.tipoCFe = QStringLiteral("NFCE");
        // Runs instead of the dialog's own modal loop, so a test never blocks waiting for input.
        // The title is noted first, then passo acts on the dialog; with no passo the answer is
        // Rejected, as if the user had left it.
        o.executaModal = [this](QDialog &d) {
            dialogos << d.windowTitle();
            return passo ? passo(d) : int(QDialog::Rejected);
        };
        return o;
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    QTemporaryDir pasta;
    QString ini;
    QStringList filas, dialogos;
    // What the next dialog should do, set by the test before it triggers the menu.
    std::function<int(QDialog &)> passo;
    static inline std::unique_ptr<test::CupsTestServer> s_cups;
    static inline bool s_ok = false;
};

TEST_F(ComprovanteTrocaLista, TheVoucherIsReprintedWithTheItemsChosenAndTheMarksStored)
{
    TFormVendasEmitidas j(conexao(), opcoes());
    j.show();
    // The menu action works on the current row of the list, so the sale is located first.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), 41));
    EXPECT_TRUE(j.mnuImprimirComprovanteTroca1->isVisible());
    ASSERT_TRUE(j.mnuImprimirComprovanteTroca1->isEnabled());
    // the stored marks shown; "Todos" marks the second item too; F3 - OK
    QStringList marcas;
    // Runs while trigger is still on the stack, so marcas can be captured by reference. The cast
    // to a reference throws if another kind of dialog is opened, which fails the test.
    passo = [&marcas](QDialog &d) {
        auto &troca = dynamic_cast<fechamento::TFCompTroca &>(d);
        // Shown by hand because the replaced modal step does not show the dialog.
        troca.show();
        for (int i = 0; i < troca.DBCtrlGrid1->rowCount(); ++i)
            marcas << QString::fromLatin1(troca.DBCtrlGrid1->item(i, 0)->checkState() == Qt::Checked ? "S"
                                                                                                     : "N");
        troca.cbTodos->click();
        QTest::mouseClick(troca.botaoOk(), Qt::LeftButton);
        return troca.result();
    };
    j.mnuImprimirComprovanteTroca1->trigger();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("Comprovante de Troca - Itens")});
    EXPECT_EQ(marcas, (QStringList{"S", "N"}));
    // Exactly one voucher went out, to the queue named in the INI file.
    EXPECT_EQ(filas, QStringList{kFila}) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral(
                  "select IMP_COMP_TROCA from TB_NFV_ITEM where ID_NFVENDA = 41 order by NUM_ITEM")),
              (QStringList{"S", "S"}));
    // The sale was inserted without this mark, so the S found here was written by the reprint.
    EXPECT_EQ(linhas(QStringLiteral("select IMP_COMP_TROCA from TB_NFVENDA where ID_NFVENDA = 41")),
              QStringList{"S"});

    // Esc in the item dialog: nothing printed, nothing written
    filas.clear();
    // With no step set, executaModal answers Rejected, the same result as Esc gives.
    passo = {};
    j.mnuImprimirComprovanteTroca1->trigger();
    EXPECT_TRUE(filas.isEmpty());
}

// Two refusals on the same sale, first for its cancelled status and then for its date. In both, no
// item dialog may open and nothing may be sent to print.
TEST_F(ComprovanteTrocaLista, ACancelledDocumentAndAClosedPeriodAreRefused)
{
    executa(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFE, STATUS, STATUS_DES, AMBIENTE, "
                           "TIPO) values (41, 41, '35261200000000000000000000000000000000000041', '101', "
                           "'Cancelamento homologado', '1', '1')"));
    TFormVendasEmitidas j(conexao(), opcoes());
    // The filter for cancelled documents is applied before the sale is looked up, and the action
    // is passed because the handler is called directly instead of through a click.
    j.mnuFiltroDiaClick(j.findChild<QAction *>(QStringLiteral("mnuFiltroCancelados")));
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), 41));
    j.mnuImprimirComprovanteTroca1->trigger();
    EXPECT_EQ(hook->texts(), QStringList{fechamento::TComprovanteTroca::Msg_DocCancelado()});
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(filas.isEmpty());

    // the period over (the 17th for a sale of the 1st, fifteen days)
    executa(QStringLiteral("delete from TB_NFE where ID_NFVENDA = 41"));
    // Reinstalled with a later clock before the second form is built. The sale is of the 1st, so
    // fifteen days end on the 16th and the 17th is the first day outside.
    fechamento::InstalaReimpressaoComprovanteTroca(
        [] { return QDateTime(QDate(2026, 12, 17), QTime(8, 0)); });
    // A new form reads the list again, now that the cancellation row is gone, and starts without
    // the filter chosen on the first one.
    TFormVendasEmitidas k(conexao(), opcoes());
    ASSERT_TRUE(k.Lista().locate(QStringLiteral("ID_NFVENDA"), 41));
    // Drops the message of the first refusal, so that the count below covers the second alone.
    hook->clear();
    k.mnuImprimirComprovanteTroca1->trigger();
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(filas.isEmpty());
    EXPECT_EQ(hook->texts().size(), 1) << hook->texts().join("|").toStdString();
    // The sale was inserted without a mark and must still have none: a refused reprint leaves the
    // stored data as it was.
    EXPECT_EQ(linhas(QStringLiteral("select IMP_COMP_TROCA from TB_NFVENDA where ID_NFVENDA = 41")),
              QStringList{""});
}

} // namespace
