/*
 * Drives the three-page inventory wizard through its own widgets, on the test database, and checks
 * what each page shows, refuses and produces. A subclass overrides the three output steps, so that
 * prints and previews become counters and opened files become a list. The fixture loads the stock
 * before each test, points the local folder at a temporary one where exports land, and records the
 * messages. Tests move forward with the keyboard helper, so the current page follows from how
 * often they advanced and went back.
 */
#include "backoffice/reports/stock/ui/rel_inventario_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "forms_test_support.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/local_paths.h"
#include "standins/smtp_sink.h"
#include "stock_fixture.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice;
namespace est = tavil::testes::estoque;

namespace {

// The wizard without the outputs that leave the program: what it would print, preview and open is kept.
class Inventario : public TformRelInventarioFast
{
public:
    using TformRelInventarioFast::TformRelInventarioFast;
    int impressoes = 0;
    int previas = 0;
    // Rows in the negative stock's list at the latest preview; stays 0 until a preview is asked
    // for.
    int linhasPrevia = 0;
    QStringList abertos;

protected:
    // The report is left untouched: the tests only need to know how often printing was reached.
    void ImprimeNaImpressora(platform::report::Report &) override { ++impressoes; }
    void MostraPrevia(platform::report::Report &r) override
    {
        ++previas;
        // Prepared although no window opens, so that the layout still runs over its data.
        r.prepare();
        // The data set is looked up by name, which ties this override to the negative stock's
        // list, the one preview these tests open.
        linhasPrevia = r.dataSet(QStringLiteral("frxDBDSEstoqueNegativo"))->rowCount();
    }
    // Kept in order and compared as a whole list, so a file opened twice would fail a test just as
    // a missing one would.
    void AbreArquivoGerado(const QString &arquivo) override { abertos << arquivo; }
};

// Runs on the main connection, the same one the forms receive. It dereferences the global pointer,
// so it may be called only after SetUp has chosen the test database.
void exec(const QString &sql)
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    q.execute();
}

class FormInventario : public ::testing::Test
{
protected:
    // Deleted with its contents when the fixture is destroyed, which is after TearDown has already
    // pointed the global folder elsewhere.
    QTemporaryDir pasta;
    QString pastaAnterior;
    // Messages accumulate over the whole test, which is why later checks read index 1 or the last
    // text and not the first.
    std::shared_ptr<test::RecordingMessageHook> hook;

    void SetUp() override
    {
        // The order matters: widgets need the application, and the stock is loaded through the
        // main connection that the next call sets.
        test::formsApp();
        test::useTestDatabaseAsMain();
        est::CarregaEstoque(*shared::ConexaoPrincipal);
        // The wizard stores the address it last used. Removing it gives each test the same start;
        // a test that wants an address saves one before building the form.
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'INVENTARIO-E_MAIL'"));
        pastaAnterior = shared::PastaLocal;
        // QTemporaryDir gives its path without a final slash, so one is added here, and
        // exportacao() adds its own.
        shared::PastaLocal = pasta.path() + QLatin1Char('/');
        hook = test::RecordingMessageHook::install();
    }
    // PastaLocal is a global that outlives the fixture, so the earlier value has to return before
    // the folder disappears.
    void TearDown() override { shared::PastaLocal = pastaAnterior; }

    // "Avançar" by the keyboard (the default button takes Enter)
    static void avanca(Inventario &f)
    {
        f.btnAvancar->setFocus();
        QTest::keyClick(f.btnAvancar, Qt::Key_Space);
    }
    static void escolheModo(Inventario &f, int modo)
    {
        f.ComboBoxGeracao->setCurrentIndex(modo);
        // setCurrentIndex alone does not emit activated, which Qt reserves for a choice made by
        // the user, so the helper emits it to start the form's reaction to the mode.
        f.ComboBoxGeracao->activated(modo);
    }
    QString exportacao() const { return pasta.path() + QStringLiteral("/Exportacao"); }
};

TEST_F(FormInventario, TresPaginasComVoltarAvisoDeEstoqueNegativoEImpressao)
{
    // Saved before the form is built, because the address is expected in the edit as soon as the
    // form is shown.
    shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("INVENTARIO-E_MAIL"),
                           QStringLiteral("contador@escritorio.test"), QString());
    int marcas = 0;
    // The callback holds a reference to the local counter, so it may stay installed only while
    // this test runs.
    InstalaMarcaInventario([&marcas] { ++marcas; });
    Inventario f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Inventário"));
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsAssistente);
    EXPECT_FALSE(f.btnVoltar->isEnabled());
    EXPECT_EQ(f.edtEmail->text(), QStringLiteral("contador@escritorio.test"));
    // The saved address is shown but locked, because sending by e-mail has not been chosen yet.
    EXPECT_FALSE(f.edtEmail->isEnabled());
    // the book number takes four characters at most
    f.edtNumLivro->clear();
    QTest::keyClicks(f.edtNumLivro, QStringLiteral("12345"));
    EXPECT_EQ(f.edtNumLivro->text(), QStringLiteral("1234"));
    test::saveScreenshot(&f, QStringLiteral("stockreports_inventario_pagina1"));
    avanca(f);
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsTipoCalculo);
    EXPECT_TRUE(f.btnVoltar->isEnabled());
    EXPECT_TRUE(f.rdbUltimaCompra->isChecked());
    EXPECT_TRUE(f.dtpDataBase->isVisible());
    EXPECT_FALSE(f.cbxYear->isVisible());
    // Mode 1 warns about the purchase cost exactly once and takes the base date away; mode 0, the
    // initial one, shows the date and no year.
    escolheModo(f, 1);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Ao escolher esta opção o Custo de Compra")));
    EXPECT_FALSE(f.dtpDataBase->isVisible());
    test::saveScreenshot(&f, QStringLiteral("stockreports_inventario_pagina2"));
    avanca(f);
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsImpressao);
    EXPECT_EQ(f.btnAvancar->text(), QStringLiteral("Im&primir"));
    EXPECT_TRUE(f.labelEstoqueNegativo->isVisible());
    EXPECT_TRUE(f.labelEstoqueNegativoRel->isVisible());
    // printing: no e-mail, no separator
    EXPECT_FALSE(f.gbEmail->isEnabled());
    EXPECT_FALSE(f.edSeparador->isVisible());
    test::saveScreenshot(&f, QStringLiteral("stockreports_inventario_pagina3"));
    // the negative stock's list
    f.labelEstoqueNegativoRel->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(f.previas, 1);
    EXPECT_EQ(f.linhasPrevia, 2);
    // back to page 2 hides the warning; forward again shows it
    f.btnVoltar->click();
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsTipoCalculo);
    EXPECT_EQ(f.btnAvancar->text(), QStringLiteral("&Avançar"));
    EXPECT_FALSE(f.labelEstoqueNegativo->isVisible());
    // The first step goes from page 2 to page 3; the second presses the same button, by then
    // labelled for printing, and finishes the wizard.
    avanca(f);
    avanca(f);
    EXPECT_EQ(f.impressoes, 1);
    // One preview and one print leave a single mark, so looking at the negative stock's list does
    // not count as issuing the inventory.
    EXPECT_EQ(marcas, 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.abertos.isEmpty());
    // An empty function replaces the callback before the counter it refers to goes out of scope.
    InstalaMarcaInventario({});
}

TEST_F(FormInventario, SeparadorVazioEEmailVazioRecusadosNaPagina3)
{
    Inventario f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    avanca(f);
    avanca(f);
    // Leaving the printer for a file is what shows the separator and unlocks the e-mail group.
    f.cbCSV->click();
    EXPECT_TRUE(f.edSeparador->isVisible());
    EXPECT_TRUE(f.gbEmail->isEnabled());
    f.edSeparador->clear();
    avanca(f);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("Favor informe um separador"));
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Morvane Software e Sistemas"));
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsImpressao);
    // The export folder does not exist yet, so the refusal came before anything was written.
    EXPECT_FALSE(QDir(exportacao()).exists());
    // With a valid separator again, the empty address is the only thing left to refuse.
    f.edSeparador->setText(QStringLiteral(";"));
    // "Enviar por e-mail" with an empty address
    f.cbEnviarEmail->click();
    EXPECT_TRUE(f.edtEmail->isEnabled());
    f.edtEmail->clear();
    avanca(f);
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[1], QStringLiteral("Favor informe um e-mail válido."));
    EXPECT_EQ(f.pcPrincipal->currentWidget(), f.tsImpressao);
    EXPECT_FALSE(QDir(exportacao()).exists());
    EXPECT_TRUE(f.isVisible());
    // going back to printing clears and disables the e-mail
    f.cbImprimir->click();
    EXPECT_FALSE(f.cbEnviarEmail->isChecked());
    EXPECT_FALSE(f.edtEmail->isEnabled());
}

TEST_F(FormInventario, TabelaInternaVaziaETabelaDe2023EmCsv)
{
    Inventario f(nullptr, shared::ConexaoPrincipal);
    ASSERT_TRUE(test::showActive(&f));
    avanca(f);
    // Mode 2 reads the stored inventory table. With no rows it reports that and falls back to mode
    // 0 instead of staying on an unusable choice.
    escolheModo(f, 2);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não existe dados informados na tabela de inventário")});
    EXPECT_EQ(f.ComboBoxGeracao->currentIndex(), 0);
    exec(QStringLiteral(
        "insert into TB_INVENTARIO (DATA_BASE, ID_IDENTIFICADOR, DESCRICAO, COD_NCM, QTD_ATUAL, "
        "UNI_MEDIDA, PRC_CUSTO, PRC_MEDIO, PRC_VENDA) values ('2023-12-31', 1001, 'PRODUTO 01', "
        "'61091001', 7, 'UN', 3, 2, 5)"));
    // Choosing the mode again reads the table afresh: the row dated 2023-12-31 now offers the year
    // 2023, and the year takes the place of the base date.
    escolheModo(f, 2);
    EXPECT_EQ(f.cbxYear->currentText(), QStringLiteral("2023"));
    EXPECT_TRUE(f.cbxYear->isVisible());
    EXPECT_FALSE(f.dtpDataBase->isVisible());
    avanca(f);
    EXPECT_FALSE(f.labelEstoqueNegativo->isVisible()) << "only offered for the current stock";
    f.cbCSV->click();
    avanca(f);
    // The name ends in the day and month of the inventory's date: 31/12 gives 3112, as 10/03 gives
    // 1003 in the PDF test.
    const QString arquivo = exportacao() + QStringLiteral("/inventario_automatico_3112.CSV");
    EXPECT_EQ(f.ArquivoGerado(), arquivo);
    EXPECT_EQ(f.abertos, QStringList{arquivo});
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Arquivos Gerados em ") + exportacao());
    QFile csv(arquivo);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.contains("Estoque existente em 31/12/2023"));
    // Quantity 7 at cost 3 gives 21,00. The average price would give 14,00 and the sale price
    // 35,00, so the line also proves which price was used.
    EXPECT_TRUE(bytes.contains("61091001;PRODUTO 01;7,00;UN;3,00;21,00\r\n")) << bytes.toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FormInventario, PdfEnviadoPorEmailAoServidorSmtp)
{
    QTemporaryDir programa;
    const QString programaAnterior = platform::programFolder();
    // The program folder is replaced so that the tavil.ini written below is the one in use; it
    // names the certificates of the local server.
    platform::setProgramFolder(programa.path());
    test::SmtpSink sink{test::SmtpSink::Modo::StartTls};
    QFile ini(QDir(programa.path()).filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SMTP]\nCA=" + QFile::encodeName(sink.caBundle()) + "\n");
    // Closing flushes the text to disk before the form can need it.
    ini.close();
    const std::pair<const char *, QString> parametros[] = {
        {"SMTP_ENVIO", QStringLiteral("S")},
        {"SMTP_HOST", QStringLiteral("127.0.0.1")},
        {"SMTP_PORT", QString::number(sink.port())},
        {"SMTP_USER", QStringLiteral("usuario")},
        {"SMTP_PWD", platform::EmbaralhaTexto(QStringLiteral("segredo"))},
        {"SMTP_TLS", QStringLiteral("S")},
        {"SMTP_FROM", QStringLiteral("loja@modelo.test")}};
    for (const auto &[chave, valor] : parametros)
        shared::GravaParametro(*shared::ConexaoPrincipal, QLatin1String(chave), valor, QString());
    {
        // The inner block destroys the form before the program folder is put back at the end.
        Inventario f(nullptr, shared::ConexaoPrincipal);
        ASSERT_TRUE(test::showActive(&f));
        avanca(f);
        // This date decides both the file's name, 1003, and the date in the message's subject.
        f.dtpDataBase->setDate(QDate(2024, 3, 10));
        f.rdbCustoMedio->click();
        avanca(f);
        f.cbPDF->click();
        f.cbEnviarEmail->click();
        f.edtEmail->setText(QStringLiteral("contador@escritorio.test"));
        avanca(f);
        const QString arquivo = exportacao() + QStringLiteral("/inventario_automatico_1003.pdf");
        EXPECT_TRUE(QFileInfo::exists(arquivo)) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(f.abertos, QStringList{arquivo});
        // Read straight after the key press, so the sending has to be finished by the time the
        // wizard returns from that step.
        const auto mensagens = sink.mensagens();
        ASSERT_EQ(mensagens.size(), 1u) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(mensagens[0].para, std::vector<QByteArray>{"contador@escritorio.test"});
        const QByteArray &dados = mensagens[0].dados;
        EXPECT_TRUE(dados.contains("inventario_automatico_1003.pdf"));
        // the subject's UTF-8 word holds "Inventário - 10/03/2024"
        const int assunto = int(dados.indexOf("Subject: "));
        ASSERT_GE(assunto, 0);
        const QByteArray linha = dados.mid(assunto, dados.indexOf("\r\n", assunto) - assunto);
        // Cuts out the Base64 between "?B?" and the closing "?=". In =?UTF-8?B?SW52?= these stand
        // at 7 and 14, so the text starts at 10 and is 14 - 7 - 3 = 4 characters long.
        const QByteArray codificado =
            linha.mid(linha.indexOf("?B?") + 3, linha.lastIndexOf("?=") - linha.indexOf("?B?") - 3);
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(codificado)),
                  QStringLiteral("Inventário - 10/03/2024"))
            << linha.toStdString();
    }
    // SetUp deleted this parameter, so its value can only come from the address typed into the
    // wizard.
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("INVENTARIO-E_MAIL")),
              QStringLiteral("contador@escritorio.test"));
    platform::setProgramFolder(programaAnterior);
}

} // namespace
