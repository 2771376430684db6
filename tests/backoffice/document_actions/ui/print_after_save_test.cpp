// A sale saved in a printed-form series goes through the real save and, after its commit, through the
// installed printing step: the question, the page on the station's dot-matrix port and STATUS "I".
#include "backoffice/document_actions/ui/print_invoice_action.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "forms_test_support.h"
#include "nfvenda_fixture.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Runs the save and the printing step together, with only the outer ends replaced: a plain file
// stands in for the printer port and a recording hook answers the dialogs.
TEST(PrintAfterSave, APrintedFormSaleIsPrintedAfterItsCommitThroughTheInstalledStep)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    auto &tdb = test::TestDatabase::instance();
    platform::db::Connection &c = tdb.connection();
    // the other tests' customers and invoice layout go first
    tdb.emptyTables({QStringLiteral("TB_NFVENDA_CONF_SIS"), QStringLiteral("TB_CLI_PJ")});
    nfvenda_teste::EsvaziaGravacao(tdb);
    nfvenda_teste::GravaCadastros(c);
    nfvenda_teste::SerieDeFormularioComEstoque(c, 100);
    // The same id goes into the layout rows and the station's Numero key. It is looked up by
    // series and model, and toInt turns text that holds no number into 0, which the assertion
    // below stops.
    const int sermod = nfvenda_teste::valor(QStringLiteral("select ID_SERMOD from TB_NFVENDA_GEN_ID where "
                                                           "NF_SERIE = '1' and NF_MODELO = '1'"))
                           .toInt();
    ASSERT_GT(sermod, 0);
    // the form's layout: a page of two lines, the page-length command and the customer's name on line 1
    nfvenda_teste::executa(c, QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, "
                                             "ATIVO, INDICE, MASCARA, ID_SERMOD) values (1, 'C_NOME', 1, 3, 0, 'S', "
                                             "1, '', %1)")
                                  .arg(sermod));
    // The mask spells the bytes 27, 'C' and 2, which in ESC/P sets the page length to two lines.
    // The expected output accordingly has two line ends after the command.
    nfvenda_teste::executa(c, QStringLiteral("insert into TB_NFVENDA_CONF_SIS (ID_NF, CAMPO, LINHA, COLUNA, TAMANHO, "
                                             "ATIVO, INDICE, MASCARA, ID_SERMOD) values (2, '@ TAMANHO', 1, 0, 0, "
                                             "'S', 0, '@&CHR(27)+[C]+CHR(2)', %1)")
                                  .arg(sermod));
    // The directory and its files are deleted when this object goes out of scope, so the settings
    // path must not keep pointing here after the test.
    QTemporaryDir pasta;
    const QString porta = pasta.filePath(QStringLiteral("lp0"));
    const QString iniAnterior = shared::ArquivoIniLocal;
    shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
    {
        // The inner scope closes the file, which flushes it to disk before the printing step needs
        // its settings.
        QFile ini(shared::ArquivoIniLocal);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Nota Fiscal 1]\r\nNumero=%1\r\nImpressora=1\r\n[Impressora 01]\r\n"
                                 "Tipo=Matricial\r\nPorta=%2\r\n")
                      .arg(sermod)
                      .arg(porta)
                      .toUtf8());
    }
    const auto anteriores = sale_save::EtapasAposGravacaoNFVenda();
    document_actions::InstalaImpressaoAposGravacao();

    // The sale is dated by the database server's day, so a client on the other side of midnight
    // does not disagree with it. The client's date serves only if the text cannot be read as a
    // date.
    const QDate hoje = QDate::fromString(nfvenda_teste::valor(QStringLiteral("select current_date from "
                                                                             "RDB$DATABASE")),
                                         Qt::ISODate);
    sale::TDadosNFVenda d;
    sale_save::TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(d, ctx, hoje.isValid() ? hoje : QDate::currentDate());
    ctx.modelo = QStringLiteral("1");
    bool gravarDesabilitado = false;
    ctx.desabilitaGravar = [&] { gravarDesabilitado = true; };
    auto hook = test::RecordingMessageHook::install();
    // The answers are queued before Grava runs because the question comes up inside that call.
    hook->answers = {platform::AnswerYes, platform::AnswerYes};
    sale_save::TGravacaoNFVenda gravacao(d, c, ctx);
    ASSERT_TRUE(gravacao.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(gravacao.Numero(), 7);
    EXPECT_TRUE(gravarDesabilitado);

    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("Dados gravados com sucesso.\r\rVerifique se a impressora está ligada e com o formulário "
                             "posicionado.\r\rIniciar a impressão da nota fiscal 000000007?"));
    QFile impresso(porta);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    // The literal is split because a hex escape takes in every hex digit that follows: \x1BC and
    // \x02C would each be read as one escape. The name comes straight after the command's three
    // bytes.
    EXPECT_EQ(impresso.readAll(), QByteArray("\x1B@\r\n\x1B" "C\x02" "CONSUMIDOR\r\n\r\n"));
    // the saved invoice, committed before the printing, is marked printed
    EXPECT_EQ(nfvenda_teste::valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = %1")
                                       .arg(gravacao.IdNFVenda()))
                  .trimmed(),
              QStringLiteral("I"));

    // The step list is global, so the list saved before the installation goes back for tests that
    // run later in the same process.
    sale_save::DefineEtapasAposGravacaoNFVenda(anteriores);
    shared::ArquivoIniLocal = iniAnterior;
    nfvenda_teste::EsvaziaGravacao(tdb);
}

} // namespace
