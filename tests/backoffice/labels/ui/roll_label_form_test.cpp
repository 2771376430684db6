// The roll-label form offscreen on the test database: the model panel and layouts, the options stored
// per model, bad input, the three sources and a whole run to a raw port (and to one that does not answer).
#include "backoffice/labels/ui/roll_label_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "backoffice/labels/label_models.h"
#include "backoffice/labels/ui/lotes_geral_form.h"
#include "pdf_ferramentas.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/print/raw_print.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/system/local_paths.h"
#include "standins/raw_port_printer.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::labels;

namespace {

// Every widget needs a QApplication, so the fixture asks for it before it builds anything. An
// instance that already exists in the process is reused, since Qt allows one at a time; otherwise
// one is created on the first call and kept until the process ends.
QApplication &app()
{
    // QApplication takes argc by reference and keeps using argv, so both must live as long as the
    // application; as plain locals they would dangle once this function returned.
    static int argc = 1;
    static char nome[] = "test_backoffice_labels_ui";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = QApplication::instance() ? static_cast<QApplication *>(QApplication::instance())
                                                      : new QApplication(argc, argv);
    return *a;
}

// The forms and the tests' own queries share this connection, so a row written by one side is read
// by the other without a second session.
platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

// Runs one statement exactly as given, with no parameters. The text goes through fromUtf8 because
// the literals carry accents such as "Algodão", and the labels are later compared letter by
// letter.
void Exec(const char *sql)
{
    platform::db::Query q(Conexao(), QString::fromUtf8(sql));
    q.execute();
}

template <typename T> T *filho(QWidget &w, const char *nome)
{
    T *c = w.findChild<T *>(QLatin1String(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// Gives each test the same starting point: an empty label folder, three known products, no stored
// options and a hook that answers messages. googletest builds a new fixture object per test, so
// nothing kept in the members passes from one test to the next.
class FormEtiquetas : public ::testing::Test
{
protected:
    // The order matters here: the application comes first, then the folder, then the emptied
    // tables and their rows, and the message hook last, so that a form built by the test body
    // finds all of them ready.
    void SetUp() override
    {
        app();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be created.
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR)); // the screenshots and PDF pages
        // TB_ETIQUETA_BOBINA is emptied as well, because an option row left by an earlier test
        // would be restored when a model is chosen and would replace the default "1x1" layout that
        // several tests count on.
        test::TestDatabase::instance().emptyTables({"TB_ETIQUETA_BOBINA", "TB_LOTE", "TB_NFC_ITEM",
                                                    "TB_NFCOMPRA", "TB_EST_ADICIONAL", "TB_ESTOQUE_PRECOS",
                                                    "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        // Three products, each with its own case. 4521 has a bar code and a stock of 2; 52 has no
        // bar code, a stock of 3 and a quote and an accent in its name; 30 is controlled by lot,
        // with a stock of 5 split into lots of 4 and 1. Many expected counts below come from these
        // figures, so changing a row means changing those too.
        const char *linhas[] = {
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (1, 'Camiseta Algodão', "
            "1234.5)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (2, 'Tênis 10\" Azul', 2.675)",
            "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA) values (3, 'Remédio', 10)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (4521, 1)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (52, 2)",
            "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (30, 3)",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA) values (4521, "
            "2, "
            "'7891234567895', 'CAM')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA) values (52, 3, "
            "'', 'TEN')",
            "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA, "
            "CONTROLA_LOTE_VENDA) "
            "values (30, 5, '', 'LOTE', 'S')",
            "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (1, 30, 'L1', 4)",
            "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (2, 30, 'L2', 1)",
        };
        // The rows go in array order: products, then identifiers, then the stock rows that point
        // at those identifiers, then the lots.
        for (const char *l : linhas)
            Exec(l);
        // Messages go to this hook instead of opening a box that would wait for a user. A test
        // that needs an answer other than OK puts it in the hook's answers just before the click.
        m_hook = test::RecordingMessageHook::install();
        m_hook->defaultAnswer = platform::AnswerOk;
        // the label models' folder
        m_pastaLocal = shared::PastaLocal;
        // PastaLocal is a global of the program, so its old value is saved first and put back in
        // TearDown. The value ends with a slash.
        shared::PastaLocal = m_dir.path() + QLatin1Char('/');
    }
    // Without this the global would go on naming this test's temporary folder after QTemporaryDir
    // has deleted it.
    void TearDown() override { shared::PastaLocal = m_pastaLocal; }

    // Builds and shows a form as a browse would hand it over. The folder, the ini file and the
    // product list are set before show() because the form reads the list when it is shown. The
    // last constructor argument, 7, is the invoice that the address mode prints. The caller owns
    // the form.
    std::unique_ptr<TFormEtiquetasBobina> novo(TModoEtiquetas modo = TModoEtiquetas::Bobina)
    {
        auto f = std::make_unique<TFormEtiquetasBobina>(nullptr, &Conexao(), modo, 7);
        f->pastaEtiquetas = m_dir.path();
        f->arquivoIniLocal = m_dir.filePath("tavil_local.ini");
        // The order counts: setRegistroAtual takes a position from 0 in this list, so 1 means
        // product 52 and a run from there prints 52 and 30.
        f->setIdentificadoresVariant({4521, 52, 30});
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Stores where the next run prints: a file path or the address of a listening port. The ini
    // file lies in the folder given to the form as pastaEtiquetas. It can be called with a form
    // already open, as the retry test does, and the next run uses the new value.
    void porta(const QString &p)
    {
        platform::IniFile ini(m_dir.filePath("etiquetas.ini"));
        (void)ini.WriteString("ETIQUETAS", "PORTA", p);
    }
    // A run goes on through the event loop after the click returns, so the tests must pump events
    // until imprimindo() turns false. After 60 seconds the wait ends without reporting anything,
    // and the caller's own expectations then fail.
    void aguarda(TFormEtiquetasBobina &f)
    {
        QElapsedTimer t;
        t.start();
        while (f.imprimindo() && t.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass delivers what was queued while the run was ending, before the caller looks
        // at the result and the buttons.
        QApplication::processEvents();
    }
    // The recorded messages, oldest first, so last() is the newest one. last() needs a non-empty
    // list: call it only after a step that must have shown a message.
    QStringList textos() const
    {
        QStringList r;
        for (const auto &e : m_hook->entries())
            r << e.text;
        return r;
    }

    // The label files, the ini file and the PDFs of one test. The folder is deleted with the
    // fixture, after the forms, which are locals of the test body, are gone.
    QTemporaryDir m_dir;
    // The value of PastaLocal before the test, for TearDown.
    QString m_pastaLocal;
    std::shared_ptr<test::RecordingMessageHook> m_hook;
};

} // namespace

// Walks through the program's own table of printers, so a model added there is checked here
// without touching the test.
TEST_F(FormEtiquetas, CadaModeloMostraSeusLayouts)
{
    auto f = novo();
    EXPECT_TRUE(f->pnlmodelo->isVisible());
    f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormEtiquetasBobina_modelos.png"));
    for (const TModeloImpressora &m : ModelosImpressora()) {
        QTest::mouseClick(f->botoesModelo.at(m.nome), Qt::LeftButton);
        EXPECT_FALSE(f->pnlmodelo->isVisible());
        EXPECT_EQ(f->sModelo_Imp, m.nome);
        // Each layout is checked both ways: it must show when the model has it and must not show
        // when the model's ocultos list names it.
        for (const TLayoutForm &l : LayoutsForm())
            EXPECT_EQ(f->radios.at(l.id)->isVisible(), !m.ocultos.contains(l.id))
                << m.nome.toStdString() << l.id.toStdString();
        EXPECT_TRUE(f->botoesImprimir.at(m.botaoImprimir)->isVisible());
        // No options are stored for the model at this point, so this is the default choice and not
        // a restored one.
        EXPECT_TRUE(f->radios.at("1x1")->isChecked());
        // every model has its table: its print button runs
        EXPECT_TRUE(f->botoesImprimir.at(m.botaoImprimir)->isEnabled()) << m.nome.toStdString();
        f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormEtiquetasBobina_%1.png").arg(m.botao));
        // The form must fit a screen of 1366 x 768 with any model chosen, since the number of
        // visible layouts and buttons changes from one to another.
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 768);
        // Goes back to the model panel, where the next turn of the loop clicks its button.
        QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
        EXPECT_TRUE(f->pnlmodelo->isVisible());
    }
    // Names two layouts outright. The loop compares the form with the table, so a mistake in the
    // table itself would pass there but not here.
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo GC420T"), Qt::LeftButton);
    EXPECT_FALSE(f->radios.at("1x3a")->isVisible());
    EXPECT_FALSE(f->radios.at("1x3d")->isVisible());
    QTest::mouseClick(f->btnSobre, Qt::LeftButton);
    EXPECT_TRUE(textos().last().startsWith("Para imprimir na USB"));
}

// Gives two models different values for the same options and then returns to each. If the form
// kept one set for all models, the second save would overwrite the first and the values read back
// for the Argox would be the Zebra's.
TEST_F(FormEtiquetas, OpcoesPorModeloVoltamExatas)
{
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    f->radios.at("1x3b")->setChecked(true);
    // isVisible() is false for a control on a tab page that is not in front, even if the form did
    // not hide it. isHidden() tells the two cases apart, so either answer proves the option is
    // offered for this model.
    EXPECT_TRUE(f->chbxPresente->isVisible() || !f->chbxPresente->isHidden());
    f->CheckBoxPrazo->setChecked(true);
    f->EditParcelas->setText("3");
    f->EditJuro->setText("2,5");
    f->EditMargem->setText("7");
    f->chbxPresente->setChecked(true);
    // Saves under the model chosen at this moment, so it has to run before btnvoltar and the
    // choice of the next model.
    f->pGrava_Config();
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo TLP 2844"), Qt::LeftButton);
    f->radios.at("1x2")->setChecked(true);
    f->CheckBoxPrazo->setChecked(false);
    f->EditJuro->setText("1");
    f->EditMargem->setText("3");
    f->chbxPresente->setChecked(false);
    f->pGrava_Config();
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    EXPECT_TRUE(f->radios.at("1x3b")->isChecked());
    EXPECT_TRUE(f->CheckBoxPrazo->isChecked());
    EXPECT_EQ(f->EditParcelas->text(), "3");
    // The text comes back as typed, with its decimal comma: a trip through a number that returned
    // "2.5" or "2,50" would fail here.
    EXPECT_EQ(f->EditJuro->text(), "2,5");
    EXPECT_EQ(f->EditMargem->text(), "7");
    EXPECT_TRUE(f->chbxPresente->isChecked());
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo TLP 2844"), Qt::LeftButton);
    EXPECT_TRUE(f->radios.at("1x2")->isChecked());
    EXPECT_FALSE(f->CheckBoxPrazo->isChecked());
    // The rate is kept although the instalments are switched off for this model; the two options
    // are stored apart.
    EXPECT_EQ(f->EditJuro->text(), "1");
    EXPECT_EQ(f->EditMargem->text(), "3");
    // a stored caption that matches no layout selects "3 colunas 33 x 25 mm"
    Exec("update TB_ETIQUETA_BOBINA set MODELO_ETIQUETA = 'Outro' where MODELO_IMPRESSORA = 'Argox Modelo OS "
         "214'");
    // The options are read when a model is chosen, so the changed row shows up only after going
    // back and choosing the Argox again.
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    EXPECT_TRUE(f->radios.at("33x25")->isChecked());
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormEtiquetasBobina_opcoes.png"));
}

// Goes through refusals in the order a user could meet them. After each one the test looks for the
// layout's .txt file, which a run writes in the label folder, to prove that the refusal came
// before any output.
TEST_F(FormEtiquetas, EntradasInvalidas)
{
    auto f = novo();
    // The port is a plain file, so a run that got past a refusal by mistake would write to the
    // temporary folder and not to a device.
    porta(m_dir.filePath("saida.prn"));
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    // no layout
    f->grupoLayouts->setExclusive(false);
    // An exclusive button group does not let its checked button be unchecked, so the state "no
    // layout" can be reached only with exclusivity off.
    for (auto &[id, r] : f->radios)
        r->setChecked(false);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Selecione o modelo de etiqueta!");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("1x3.txt")));
    // From here on, checking one layout must uncheck the others again; without it several would
    // stay checked at once.
    f->grupoLayouts->setExclusive(true);
    // a margin with decimals is refused before writing
    f->radios.at("1x3")->setChecked(true);
    f->EditMargem->setText("7,5");
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    EXPECT_TRUE(textos().last().contains("Margem para impressão")) << textos().last().toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("1x3.txt")));
    // A refused run must leave the button usable, so the user can correct the margin and print.
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirArgox")->isEnabled());
    // "% Juro:" takes digits and the comma (a point becomes a comma) and checks the value on leaving
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    f->CheckBoxPrazo->setChecked(true);
    f->radios.at("1x2")->setChecked(true);
    f->EditJuro->setEnabled(true);
    f->EditJuro->setFocus();
    f->EditJuro->clear();
    // Typed key by key so the field's filter sees each one: "1" stays, "a" is dropped, the point
    // turns into a comma and "5" stays, which gives "1,5".
    QTest::keyClicks(f->EditJuro, "1a.5");
    EXPECT_EQ(f->EditJuro->text(), "1,5");
    // setText does not pass through the key filter, so the letters get in and the check made on
    // leaving the field is what must catch them.
    f->EditJuro->setText("abc");
    // Moving the focus away is what starts that check.
    f->EditMargem->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(textos().last(), QString::fromUtf8("Valor inválido. Digite novamente."));
    // "Parcelas:" 0 becomes "1"
    f->EditParcelas->setEnabled(true);
    f->EditParcelas->setFocus();
    f->EditParcelas->setText("0");
    f->EditMargem->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->EditParcelas->text(), "1");
    // Cancel at the confirmation writes nothing
    f->EditMargem->setText("0");
    // Margin and rate are valid again, so the confirmation is the one thing left that can stop
    // this run. The layout is the 1x2 checked above.
    f->EditJuro->setText("0");
    m_hook->answers = {platform::AnswerCancel};
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    EXPECT_FALSE(f->imprimindo());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("1x2.txt")));
}

// Follows one run from the click to the printer and compares the three places it leaves a trace:
// the layout's file, the bytes received on the port and the stored options.
TEST_F(FormEtiquetas, ImpressaoCompletaNaPortaDeRede)
{
    // Takes the program's pauses while it is in scope, so the test can say how many there were and
    // how long.
    test::CountingSleeper pausas;
    test::RawPortPrinter impressora;
    porta(impressora.address());
    auto f = novo();
    f->setRegistroAtual(1); // the browse stands on the second product
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    f->radios.at("33x25")->setChecked(true);
    // The number of labels follows the stock: 3 for product 52 and 5 for product 30. Product 4521
    // lies before the current record and gets none.
    f->RadioButtonQtdEmEstoque->setChecked(true);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    aguarda(*f);
    QFile arquivo(m_dir.filePath("33x25.txt"));
    // On failure the recorded messages are printed, since a run that was refused said why in one
    // of them.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << textos().join("|").toStdString();
    const QByteArray bytes = arquivo.readAll();
    EXPECT_EQ(impressora.received(), bytes);
    EXPECT_FALSE(bytes.contains("\"4521\"")); // before the current record
    // The name is stored as "Tênis 10" with a quote and "Azul". On the label the accent is gone
    // and the quote has a backslash before it, because a bare quote would end the text field
    // early.
    EXPECT_TRUE(bytes.contains("A000,045,0,2,1,1,N,\"Tenis 10\\\" Azul\"\r\n"));
    // The search includes the quotes around the code, so the digits 52 inside another number, such
    // as 4521, do not count.
    EXPECT_EQ(bytes.count("\"52\""), 3); // its stock: 3
    EXPECT_EQ(bytes.count("\"30\""), 5);
    // A completed run closes the form with Accepted; the refused and failed runs in the other
    // tests leave it open.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // One pause of 400 ms for the whole run of eight labels, not one per label or per row.
    ASSERT_EQ(pausas.pauses().size(), 1u);
    EXPECT_EQ(pausas.pauses()[0], std::chrono::milliseconds(400));
    // the options were stored for the model
    platform::db::Query q(Conexao(),
                          "select MODELO_ETIQUETA from TB_ETIQUETA_BOBINA where MODELO_IMPRESSORA = "
                          "'Argox Modelo OS 214'");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), "3 colunas 33 x 25 mm");
}

// With "Preço Promocional" the run still starts at the browse's current record, at promotional prices.
TEST_F(FormEtiquetas, PromocionalComecaNoRegistroAtual)
{
    // Each promotional price differs from the normal one, so the label shows which was used: 2
    // against 2.675 for product 52 and 8.5 against 10 for product 30. The 999.9 of product 4521
    // would appear only if the run began at the first record.
    Exec("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) values (4521, 999.9)");
    Exec("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) values (52, 2)");
    Exec("insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA) values (30, 8.5)");
    test::CountingSleeper pausas;
    test::RawPortPrinter impressora;
    porta(impressora.address());
    auto f = novo();
    f->setRegistroAtual(1); // the browse stands on the second product
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    // Clicked with the mouse, not set by code, so whatever the form does on a click also runs
    // before printing.
    QTest::mouseClick(f->radios.at("33x25"), Qt::LeftButton);
    QTest::mouseClick(f->chbxPrecoPromo, Qt::LeftButton);
    ASSERT_TRUE(f->chbxPrecoPromo->isChecked());
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    aguarda(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << textos().join("|").toStdString();
    QFile arquivo(m_dir.filePath("33x25.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_EQ(impressora.received(), bytes);
    // one label each ("1 para cada produto") for the second and third products, in one form
    const QByteArray esperado = "N\r\nQ1,90\r\nq1\r\nR0,0\r\n"
                                "A000,020,0,2,1,1,N,\"52\"\r\n"
                                "A000,045,0,2,1,1,N,\"Tenis 10\\\" Azul\"\r\n"
                                "A000,070,0,2,1,1,N,\"R$ 2,00\"\r\n"
                                "A260,020,0,2,1,1,N,\"30\"\r\n"
                                "A260,045,0,2,1,1,N,\"Remedio\"\r\n"
                                "A260,070,0,2,1,1,N,\"R$ 8,50\"\r\n"
                                "P1,1\r\nN\r\n";
    // The whole file is compared. The layout has three columns and there are two labels, so the
    // second one repeats the three lines of the first with 260 in place of 000, the third column
    // stays empty and the form is still closed by P1,1.
    EXPECT_EQ(bytes, esperado);
}

TEST_F(FormEtiquetas, ImpressoraQueNaoRespondeDeixaFormAberto)
{
    test::CountingSleeper pausas;
    // The timeouts are shared by the whole process, so they are saved here and put back after the
    // run for the tests that follow.
    const platform::print::RawPrintTimeouts antes = platform::print::rawPrintTimeouts();
    // Short limits make the run give up quickly instead of holding the test for the normal waiting
    // time.
    platform::print::setRawPrintTimeouts({200, 200});
    test::SilentPort muda;
    // Without this check a port that did take data would make the test fail further down with a
    // misleading message.
    ASSERT_TRUE(muda.isSilent());
    porta(muda.address());
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgox"), Qt::LeftButton);
    aguarda(*f);
    platform::print::setRawPrintTimeouts(antes);
    EXPECT_EQ(textos().last(), QString::fromUtf8("Impressora não configurada."));
    // The form stays open with its buttons enabled, so the user can switch the printer on and try
    // again without choosing the options a second time.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirArgox")->isEnabled());
    EXPECT_TRUE(f->btnCancelar->isEnabled());
}

// The user builds the list product by product here, so the quantities come from that list. The
// test covers a plain product, whose quantity is its stock, and a lot product, whose quantity is
// the sum of the chosen lots.
TEST_F(FormEtiquetas, RelacionarProdutosComLotes)
{
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    QTest::mouseClick(f->RadioRelacionarProdutos, Qt::LeftButton);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet4);
    // "1 per product" has no meaning when each listed product carries its own quantity.
    EXPECT_FALSE(f->RadioButton1ParaCada->isEnabled());
    f->EditProcura->setText("4521");
    // Called directly, so the search does not depend on the field losing focus.
    f->EditProcuraExit();
    ASSERT_EQ(f->DBGridProcura->rowCount(), 1);
    f->DBGridProcura->setCurrentCell(0, 0);
    // Enter on a found row moves the product to the list; the lot product below takes the same
    // step through RelacionaProduto().
    QTest::keyClick(f->DBGridProcura, Qt::Key_Return);
    ASSERT_EQ(f->cdsRelacionar().size(), 1u);
    // The stock of product 4521 in the fixture's rows.
    EXPECT_EQ(f->cdsRelacionar()[0].quantidade, 2);
    // a lot product: lots of 2 and 1 labels give three lot rows
    f->escolheLotes = [](int) {
        // Stands in for the lot dialog, which is modal and has its own test. It answers with lot
        // L1 for 2 labels and L2 for 1.
        std::vector<TLoteProduto> l(2);
        l[0].numLote = "L1";
        l[0].qtd = 2;
        l[1].numLote = "L2";
        l[1].qtd = 1;
        return std::optional(l);
    };
    // Part of the name is enough to search; "Rem" finds "Remédio" alone.
    f->EditProcura->setText("Rem");
    f->EditProcuraExit();
    ASSERT_EQ(f->DBGridProcura->rowCount(), 1);
    f->DBGridProcura->setCurrentCell(0, 0);
    f->RelacionaProduto();
    ASSERT_EQ(f->cdsRelacionar().size(), 2u);
    // 2 + 1 labels, not the product's stock of 5.
    EXPECT_EQ(f->cdsRelacionar()[1].quantidade, 3);
    // One row per label, not per lot: L1 twice and L2 once. These rows must agree with the
    // quantity above.
    EXPECT_EQ(f->cdsLotes().size(), 3u);
    // its quantity cannot be changed; removing it removes its lots only
    f->DBGridRelacionar->item(1, 1)->setText("5");
    EXPECT_TRUE(textos().last().startsWith(QString::fromUtf8("Não é permitido alterar a quantidade")));
    // The cell goes back to 3. With 5 the product would ask for five labels while only three lot
    // rows exist to fill them.
    EXPECT_EQ(f->DBGridRelacionar->item(1, 1)->text(), "3");
    f->DBGridRelacionar->setCurrentCell(1, 0);
    f->DBGridRelacionar->setFocus();
    // Ctrl+Delete removes the current row, so both the row and the focus are set first.
    QTest::keyClick(f->DBGridRelacionar, Qt::Key_Delete, Qt::ControlModifier);
    // The product without lots, 4521, stays in the list.
    EXPECT_EQ(f->cdsRelacionar().size(), 1u);
    EXPECT_TRUE(f->cdsLotes().empty());
    f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormEtiquetasBobina_relacionar.png"));
}

// Looks at the purchase invoice source first with no invoice in the database, then with one, then
// with a number that does not exist.
TEST_F(FormEtiquetas, NotaDeCompra)
{
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214"), Qt::LeftButton);
    QTest::mouseClick(f->RadioNFCompra, Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Nenhuma nota de compra encontrada.");
    // With no invoice there is nothing to print, so the button is blocked at the source and not at
    // the click.
    EXPECT_FALSE(f->botoesImprimir.at("btnImprimirArgox")->isEnabled());
    Exec("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values (1, 77, '1', "
         "'55', 'A')");
    Exec("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM) values (10, 1, 52, "
         "2)");
    // Leaves for the stock source and comes back, so that the second click is a new choice and the
    // form looks for the invoice again.
    QTest::mouseClick(f->RadioButtonEmEstoque, Qt::LeftButton);
    QTest::mouseClick(f->RadioNFCompra, Qt::LeftButton);
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirArgox")->isEnabled());
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet3);
    ASSERT_EQ(f->DBGridProdutos->rowCount(), 1);
    // The quantity on the invoice item, 2, and not the product's stock, which is 3.
    EXPECT_EQ(f->DBGridProdutos->item(0, 1)->text(), "2");
    // isHidden() is asked because the third tab is now in front: isVisible() would be false for a
    // control on the other page even if the form still offered it.
    EXPECT_TRUE(f->chbxPrecoPromo->isHidden());
    f->EditNota->setText("78");
    f->EditNotaExit();
    // An unknown number empties the grid. If the items of invoice 77 stayed, they could be printed
    // under the number 78.
    EXPECT_EQ(f->DBGridProdutos->rowCount(), 0);
}

// In these modes the labels come from report templates, so the form skips the printer model panel
// and opens on the template list with a fixed model name.
TEST_F(FormEtiquetas, ModosDoGeradorDeRelatorios)
{
    auto p = novo(TModoEtiquetas::CustomizadaProduto);
    EXPECT_EQ(p->sModelo_Imp, kModeloFastReport);
    EXPECT_EQ(p->PageControl1->currentWidget(), p->tsFastReport);
    EXPECT_FALSE(p->pnlmodelo->isVisible());
    EXPECT_TRUE(p->bImprimirFast->isVisible());
    EXPECT_TRUE(p->bImprimirFast->isEnabled()); // the standard model is listed
    p->CheckBoxPrazo->setChecked(true);
    p->EditParcelas->setText("3");
    // The value carries its own single quotes: the text 3 is handed over as '3', quotes included.
    EXPECT_EQ(p->SetFastReportVariables().value("Parcelas"), "'3'");
    // a source with nothing to print disables the template's print button, and a source that has
    // products enables it again
    p->PageControl1->setCurrentWidget(p->TabSheet1);
    QTest::mouseClick(p->RadioNFCompra, Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Nenhuma nota de compra encontrada.");
    EXPECT_FALSE(p->bImprimirFast->isEnabled());
    // Reloading the template list must not enable the button by itself: a template and a source
    // with products are both needed.
    p->CarregaModelosFast();
    EXPECT_FALSE(p->bImprimirFast->isEnabled());
    QTest::mouseClick(p->RadioButtonEmEstoque, Qt::LeftButton);
    EXPECT_TRUE(p->bImprimirFast->isEnabled());
    // The address labels are drawn from an invoice, so the tab with the product sources is hidden
    // and no instalment variables are passed.
    auto e = novo(TModoEtiquetas::CustomizadaEnderecamento);
    EXPECT_FALSE(e->PageControl1->isTabVisible(e->PageControl1->indexOf(e->TabSheet1)));
    EXPECT_TRUE(e->SetFastReportVariables().isEmpty());
}

// The first two dialogs refuse to open, each with its message, and exec() returns at once; the
// third opens and is driven from inside its own event loop.
TEST_F(FormEtiquetas, DialogoDeLotes)
{
    {
        TFormLotesGeral semProduto(nullptr, Conexao());
        EXPECT_EQ(semProduto.exec(), QDialog::Rejected);
        EXPECT_EQ(textos().last(), "Informe um código de produto!");
        // An empty optional tells the caller that nothing was chosen, which is different from a
        // choice with no rows.
        EXPECT_FALSE(semProduto.cdsDadosConsultados().has_value());
    }
    {
        TFormLotesGeral semLotes(nullptr, Conexao());
        // Product 52 exists but has no row in TB_LOTE.
        semLotes.idIdentificador = 52;
        EXPECT_EQ(semLotes.exec(), QDialog::Rejected);
        EXPECT_EQ(textos().last(), QString::fromUtf8("Esse produto não possui lotes cadastrados!"));
    }
    TFormLotesGeral lotes(nullptr, Conexao());
    lotes.idIdentificador = 30;
    lotes.setNomeColunaQtd("Quantidade Imprimir");
    // exec() blocks until the dialog closes, so the steps are queued beforehand and run once its
    // loop starts. The last of them clicks OK, which lets exec() return.
    QTimer::singleShot(0, &lotes, [&] {
        ASSERT_EQ(lotes.dbgLote->rowCount(), 2);
        EXPECT_EQ(lotes.dbgLote->horizontalHeaderItem(4)->text(), "Quantidade Imprimir");
        lotes.dbgLote->item(0, 4)->setText("9"); // above the lot's 4
        EXPECT_EQ(textos().last(), QString::fromUtf8("Quantidade informada é maior que a atual."));
        // A refused quantity becomes 0, so a value above the lot's stock cannot remain in the grid
        // and be accepted by OK.
        EXPECT_EQ(lotes.dbgLote->item(0, 4)->text(), "0");
        lotes.dbgLote->item(0, 4)->setText("-1");
        EXPECT_EQ(textos().last(), QString::fromUtf8("Não é permitido informar valores negativos."));
        // Both are within the limits: 2 of the 4 in L1 and the single unit of L2.
        lotes.dbgLote->item(0, 4)->setText("2");
        lotes.dbgLote->item(1, 4)->setText("1");
        lotes.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormLotesGeral.png"));
        QTest::mouseClick(lotes.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(lotes.exec(), QDialog::Accepted);
    ASSERT_TRUE(lotes.cdsDadosConsultados().has_value());
    int total = 0;
    // Turns the chosen lots into rows for product 30 and adds up their quantities: 2 + 1 = 3.
    LinhasLotes(30, *lotes.cdsDadosConsultados(), &total);
    EXPECT_EQ(total, 3);
}

// The Argox OS 214 plus, the Zebra TLP 2844 and the Elgin BTP-L42 print through their own buttons: the file
// of the chosen layout reaches the raw port, the options are stored for the model and the form closes.
TEST_F(FormEtiquetas, ArgoxPlusZebraEElginImprimemNaPortaDeRede)
{
    // One printer model with the button that prints it, a layout it offers and how that layout's
    // file begins.
    struct Caso
    {
        const char *modelo;
        const char *botao;
        const char *layout;
        const char *inicio; // the file's first bytes
    };
    const Caso casos[] = {
        {"Zebra Modelo TLP 2844", "btnImprimirZebra", "1x1", "I8,A,001\r\n\r\n\r\nQ0001,0\r\nq831\r\n"},
        {"Argox Modelo OS 214 plus", "btnImprimirArgoxPlus", "1x2ad", "N\r\nQ1,10\r\nq1\r\nR0,0\r\n"},
        {"Elgin Modelo BTP-L42", "btnImprimirElgin", "1x3", "N\r\nQ1,90\r\nq1\r\nR0,0\r\n"},
    };
    // Port, printer and form are new in each turn. The label folder is shared, but the three cases
    // use different layouts and so write different files.
    for (const Caso &c : casos) {
        test::CountingSleeper pausas;
        test::RawPortPrinter impressora;
        porta(impressora.address());
        auto f = novo();
        QTest::mouseClick(f->botoesModelo.at(QString::fromUtf8(c.modelo)), Qt::LeftButton);
        f->radios.at(c.layout)->setChecked(true);
        QTest::mouseClick(f->botoesImprimir.at(c.botao), Qt::LeftButton);
        // A second click during a run must not be possible. The condition also holds if the run
        // was already over when the click returned, so it does not depend on timing.
        EXPECT_FALSE(f->botoesImprimir.at(c.botao)->isEnabled() && f->imprimindo());
        aguarda(*f);
        QFile arquivo(m_dir.filePath(QString::fromLatin1(c.layout) + ".txt"));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << textos().join("|").toStdString();
        const QByteArray bytes = arquivo.readAll();
        EXPECT_EQ(impressora.received(), bytes) << c.modelo;
        EXPECT_TRUE(bytes.startsWith(c.inicio)) << bytes.left(80).toStdString();
        // The stock of 4521 is 2, so a count of 1 also shows that the default is one label per
        // product and not one per unit.
        EXPECT_EQ(bytes.count("N,\"4521"), 1) << c.modelo; // one label each ("1 para cada produto")
        EXPECT_EQ(f->result(), QDialog::Accepted) << c.modelo;
        platform::db::Query q(Conexao(),
                              QStringLiteral("select MODELO_ETIQUETA from TB_ETIQUETA_BOBINA where "
                                             "MODELO_IMPRESSORA = '%1'")
                                  .arg(QString::fromUtf8(c.modelo)));
        q.open();
        ASSERT_FALSE(q.eof()) << c.modelo;
        // What is stored is the caption of the radio button, not the layout's id; a changed
        // caption would no longer match the rows already saved.
        EXPECT_EQ(q.field(0).asString(), f->radios.at(c.layout)->text());
    }
}

// Checks the refusals of two other models, whose print buttons are not the one used in the test of
// bad input above.
TEST_F(FormEtiquetas, ArgoxPlusEZebraRecusamAntesDeEscrever)
{
    porta(m_dir.filePath("saida.prn"));
    auto f = novo();
    // Zebra: Cancel at the confirmation writes nothing, stores no option, keeps the buttons
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo TLP 2844"), Qt::LeftButton);
    m_hook->answers = {platform::AnswerCancel};
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirZebra"), Qt::LeftButton);
    EXPECT_FALSE(f->imprimindo());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("1x1.txt")));
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirZebra")->isEnabled());
    EXPECT_TRUE(f->btnCancelar->isEnabled());
    platform::db::Query q(Conexao(), "select count(*) from TB_ETIQUETA_BOBINA");
    q.open();
    // The options are saved only after the confirmation, so a cancelled run leaves no row at all.
    EXPECT_EQ(q.field(0).asInteger(), 0);
    // Zebra: no layout of this model checked stops after the message (a hidden one counts as none)
    f->grupoLayouts->setExclusive(false);
    for (auto &[id, r] : f->radios)
        r->setChecked(false);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirZebra"), Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Selecione o modelo de etiqueta!");
    // This layout exists on the form but is hidden for the Zebra TLP 2844. Looking just for a
    // checked button would accept it, so the run must also ask whether the model has it.
    f->radios.at("1x3a")->setChecked(true);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirZebra"), Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Selecione o modelo de etiqueta!");
    EXPECT_FALSE(f->imprimindo());
    EXPECT_TRUE(QDir(m_dir.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.prn")));
    // Unchecked before the group becomes exclusive again, because after that it could not be
    // unchecked on its own.
    f->radios.at("1x3a")->setChecked(false);
    f->grupoLayouts->setExclusive(true);
    // Argox plus: a margin of 400 in 1x3b would put x below 0: refused with the option named
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214 plus"), Qt::LeftButton);
    f->radios.at("1x3b")->setChecked(true);
    // The number itself is valid, unlike the "7,5" of the earlier test; what is wrong is the
    // position it leads to in this layout, so the check needs both the margin and the layout.
    f->EditMargem->setText("400");
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgoxPlus"), Qt::LeftButton);
    // The message gives the field's caption and the value, so the user knows which option to
    // correct.
    EXPECT_TRUE(textos().last().contains(QString::fromUtf8("\"Margem para impressão (pixel):\" (400)")))
        << textos().last().toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("1x3b.txt")));
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirArgoxPlus")->isEnabled());
    // Enter in "% Juro:" or the margin moves the focus to this model's print button
    f->PageControl1->setCurrentWidget(f->TabSheet1);
    for (QLineEdit *e : {f->EditJuro, f->EditMargem}) {
        // A disabled field cannot take the focus, so each one is enabled by hand, whatever the
        // instalment option says.
        e->setEnabled(true);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f->botoesImprimir.at("btnImprimirArgoxPlus"))
            << e->objectName().toStdString();
    }
}

// A run the printer does not take leaves the form open and the Argox plus's button enabled again, so
// the model prints without reopening the form.
TEST_F(FormEtiquetas, ArgoxPlusImprimeDeNovoDepoisDeUmaFalha)
{
    test::CountingSleeper pausas;
    // The folder "sem/pasta" does not exist, so the port file cannot be opened and the run fails
    // after the button was already disabled.
    porta(m_dir.filePath("sem/pasta/saida.prn"));
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Argox Modelo OS 214 plus"), Qt::LeftButton);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgoxPlus"), Qt::LeftButton);
    aguarda(*f);
    EXPECT_EQ(textos().last(), QString::fromUtf8("Impressora não configurada."));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->botoesImprimir.at("btnImprimirArgoxPlus")->isEnabled());
    // Changes the port with the same form still open; the second run must read it again and not
    // reuse the one that failed.
    porta(m_dir.filePath("saida.prn"));
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirArgoxPlus"), Qt::LeftButton);
    aguarda(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    QFile saida(m_dir.filePath("saida.prn"));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    // The second run really reached the port: the file starts with the header of the default
    // layout, 1x1, for this model.
    EXPECT_TRUE(saida.readAll().startsWith("N\r\nQ1,100\r\nq1\r\nR0,0\r\n"));
}

// The Zebra GC420T prints through its button; a stored "3 colunas 33 x 76 mm" (a layout it lacks) is not
// checked when the model is chosen, and a run on a layout it lacks stops before writing.
TEST_F(FormEtiquetas, GC420TImprimeENaoEscolheLayoutQueNaoTem)
{
    test::CountingSleeper pausas;
    test::RawPortPrinter impressora;
    porta(impressora.address());
    auto f = novo();
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo GC420T"), Qt::LeftButton);
    f->radios.at("1x3a")->setChecked(true);
    f->pGrava_Config(); // an earlier installation left this caption stored
    QTest::mouseClick(f->btnvoltar, Qt::LeftButton);
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo GC420T"), Qt::LeftButton);
    EXPECT_FALSE(f->radios.at("1x3a")->isChecked());
    // The choice falls back to 1x1. This differs from a stored caption that matches no layout at
    // all, which selects 33x25 in the test of stored options.
    EXPECT_TRUE(f->radios.at("1x1")->isChecked());
    // Checks the missing layout by hand, to show that the run has its own check and does not rely
    // on the one made when the model is chosen.
    f->radios.at("1x3a")->setChecked(true);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirGC420"), Qt::LeftButton);
    EXPECT_EQ(textos().last(), "Selecione o modelo de etiqueta!");
    EXPECT_TRUE(QDir(m_dir.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
    f->radios.at("1x1")->setChecked(true);
    // Sets the markers so that the run has something to clear.
    f->rdbargox->setChecked(true);
    f->rdbzebra->setChecked(true);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirGC420"), Qt::LeftButton);
    aguarda(*f);
    // a completed run clears the hidden model markers
    EXPECT_FALSE(f->rdbargox->isChecked());
    EXPECT_FALSE(f->rdbzebra->isChecked());
    QFile arquivo(m_dir.filePath("1x1.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << textos().join("|").toStdString();
    const QByteArray bytes = arquivo.readAll();
    EXPECT_EQ(impressora.received(), bytes);
    // Three products with one label each: 4521, 52 and 30.
    EXPECT_EQ(bytes.count("I8,A,001\r\n\r\n\r\n"), 3); // one set-up block per label
    EXPECT_TRUE(bytes.endsWith("X0,239,1,0,240\r\nP1,1\r\n"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

// The gauge counts the products from the current record on: standing on the 8th of 10 gives 3.
TEST_F(FormEtiquetas, BarraContaAPartirDoRegistroAtual)
{
    test::CountingSleeper pausas;
    test::RawPortPrinter impressora;
    porta(impressora.address());
    auto f = novo();
    f->hide(); // the browse's list is read when the form is shown
    // Ten entries with repeated products. Each entry counts for itself; a count of distinct
    // products would give 2.
    f->setIdentificadoresVariant({4521, 52, 4521, 52, 4521, 52, 4521, 52, 4521, 52});
    // Position 7, counted from 0, is the 8th entry, which leaves 10 - 7 = 3 products: 52, 4521 and
    // 52.
    f->setRegistroAtual(7);
    f->show();
    QApplication::processEvents();
    QTest::mouseClick(f->botoesModelo.at("Zebra Modelo GC420T"), Qt::LeftButton);
    f->radios.at("1x3")->setChecked(true);
    QTest::mouseClick(f->botoesImprimir.at("btnImprimirGC420"), Qt::LeftButton);
    // Checked before aguarda(): the click returns while the run is still going, so the gauge is
    // already on screen with its maximum set.
    EXPECT_TRUE(f->PanelBarra->isVisible());
    EXPECT_EQ(f->Barra->maximum(), 3);
    aguarda(*f);
    EXPECT_EQ(f->Barra->value(), 3);
    QFile arquivo(m_dir.filePath("1x3.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << textos().join("|").toStdString();
    const QByteArray bytes = arquivo.readAll();
    // The labels agree with the gauge: two of product 52 and one of 4521.
    EXPECT_EQ(bytes.count(",N,\"52\"") + bytes.count(",N,\"4521\""), 3);
}

namespace {

// Clicks the button and, once the preview opens, saves its pages as a PDF (and the window as a
// screenshot) and closes it; the path is empty when no preview opened.
QString ImprimeNoPreview(QPushButton *botao, const QString &pdf, const QString &imagem)
{
    // Set from inside the timer's handler, which holds references to these locals; they outlive it
    // because the timer is destroyed when this function returns.
    bool aberto = false;
    // the preview is modal: the timer runs inside its loop and lives only as long as the click
    QTimer procura;
    QObject::connect(&procura, &QTimer::timeout, [&] {
        // Looks for the preview every 20 ms, since the click gives no handle to it. If printing is
        // refused, no preview appears, the click returns and the search ends with it.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<platform::report::ReportPreview *>(w);
            if (!p || !p->isVisible())
                continue;
            // Stopped first, so that no further tick can enter here while the export or the
            // screenshot is being made.
            procura.stop();
            // Holds the result of the export, so the returned path is empty also when the preview
            // opened but the PDF could not be written.
            aberto = p->exportTo(platform::report::ExportPdf, pdf);
            p->grab().save(imagem);
            // Ends the modal loop; without it the mouse click in the caller would not return.
            p->reject();
            return;
        }
    });
    procura.start(20);
    QTest::mouseClick(botao, Qt::LeftButton);
    QApplication::processEvents();
    return aberto ? pdf : QString();
}

// The row of a template by the name shown in the first column, or -1 when it is not listed. Going
// by name keeps the tests independent of the list's order.
int Linha(const TFormEtiquetasBobina &f, const QString &nome)
{
    for (int i = 0; i < f.DBGrid1->rowCount(); ++i) {
        if (f.DBGrid1->item(i, 0)->text() == nome)
            return i;
    }
    return -1;
}

} // namespace

TEST_F(FormEtiquetas, ModeloPadraoDeProdutoNoPreviewEmPdf)
{
    auto f = novo(TModoEtiquetas::CustomizadaProduto);
    // The label folder has no templates of its own yet, so the one row is the standard model that
    // comes with the program.
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), QStringLiteral("Etiqueta de Produto"));
    // Grey marks a standard model, which cannot be deleted; the copy made in the next test is
    // white.
    EXPECT_EQ(f->DBGrid1->item(0, 0)->background().color(), QColor(192, 192, 192));
    f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormEtiquetasBobina_modelos_fast.png"));
    // the stock source, one label each, with the instalments
    f->CheckBoxPrazo->setChecked(true);
    f->EditParcelas->setText("3");
    f->EditJuro->setText("2");
    const QString pdf =
        ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("produto.pdf"),
                         QStringLiteral(TAVIL_SCREENSHOT_DIR "/ReportPreview_etiqueta_produto.png"));
    ASSERT_FALSE(pdf.isEmpty()) << textos().join('|').toStdString();
    // One page per label and one label per product, so three pages for the fixture's three
    // products.
    EXPECT_EQ(testes::danfe::PaginasPdf(pdf), 3);
    const QString texto = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("Camiseta Algodão"))) << texto.toStdString();
    // The price is stored as 1234.5 and is printed with the point for thousands, the comma and two
    // decimals.
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 1.234,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Remédio"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 10,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Em até 3x no crediário"))) << texto.toStdString();
    const QString png = QStringLiteral(TAVIL_SCREENSHOT_DIR "/etiqueta_produto_pagina1.png");
    ASSERT_TRUE(testes::danfe::PaginaPng(pdf, 1, png));
    // The bars are read back from the picture of page 1, which proves that they can be scanned and
    // not just that something was drawn.
    EXPECT_EQ(testes::danfe::CodigosLidos(png), QStringList{QStringLiteral("EAN-13:7891234567895")});
    // the product without a bar code prints without bars
    const QString png2 = m_dir.filePath("p2.png");
    ASSERT_TRUE(testes::danfe::PaginaPng(pdf, 2, png2));
    EXPECT_TRUE(testes::danfe::CodigosLidos(png2).isEmpty());

    // without the instalments the lines are not printed
    f->CheckBoxPrazo->setChecked(false);
    const QString sem =
        ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("sem.pdf"), m_dir.filePath("s.png"));
    ASSERT_FALSE(sem.isEmpty());
    // Same form and same template: the box alone decides, and the 3 instalments still in the field
    // must not bring the line back.
    EXPECT_FALSE(testes::danfe::TextoPdf(sem).contains(QStringLiteral("crediário")));
}

// Takes a template through its life: copy, rename, delete. The list also has to sort out which
// files belong to each mode and put up with one that cannot be read.
TEST_F(FormEtiquetas, CopiarRenomearEExcluirModelos)
{
    const QString pasta = m_dir.filePath("EtiquetasFR");
    QDir().mkpath(pasta);
    // Neither file may show in the product mode: the one starting with ENDERECAMENTO_ belongs to
    // the address mode, and the one starting with VORSEN_ is listed in neither.
    for (const char *nome : {"VORSEN_Gondola.fr3", "ENDERECAMENTO_Loja.fr3"}) {
        QFile a(pasta + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("{}");
    }
    // Text that is no definition at all. It is listed under its file name and refused later, on
    // printing.
    QFile quebrado(pasta + QStringLiteral("/Quebrado.fr3"));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    quebrado.write("não é um modelo");
    quebrado.close();

    auto f = novo(TModoEtiquetas::CustomizadaProduto);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2); // the standard model and the broken file, by name
    const int padrao = Linha(*f, QStringLiteral("Etiqueta de Produto"));
    ASSERT_GE(padrao, 0);
    f->DBGrid1->setCurrentCell(padrao, 0);
    QTest::mouseClick(f->bExcluir, Qt::LeftButton);
    EXPECT_TRUE(textos().contains(QStringLiteral("Não é possível excluir um modelo padrão")));
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);

    QTest::mouseClick(f->bCopiar, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    // The copy becomes a file in the label folder and is selected at once, so renaming and
    // deleting below act on it and not on the standard model.
    EXPECT_EQ(f->modeloFastSelecionado(), pasta + QStringLiteral("/Etiqueta_Produto.fr3"));
    EXPECT_EQ(f->DBGrid1->item(f->DBGrid1->currentRow(), 0)->background().color(), QColor(Qt::white));

    // Replaces the name prompt: the new name goes back through the first argument.
    f->perguntaNome = [](QString &valor, const QString &titulo, const QString &) {
        EXPECT_EQ(titulo, QStringLiteral("Renomear"));
        valor = QStringLiteral("Gondola");
    };
    QTest::mouseClick(f->bRenomear, Qt::LeftButton);
    EXPECT_EQ(f->modeloFastSelecionado(), pasta + QStringLiteral("/Gondola.fr3"));
    EXPECT_EQ(f->DBGrid1->item(f->DBGrid1->currentRow(), 0)->text(), QStringLiteral("Gondola"));

    // Deleting asks first. The hook's default answer is OK, so Yes has to be given for this
    // question.
    m_hook->answers = {platform::AnswerYes};
    QTest::mouseClick(f->bExcluir, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(pasta + QStringLiteral("/Gondola.fr3")));
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);

    // a file that is no definition is refused on printing, no preview
    f->DBGrid1->setCurrentCell(Linha(*f, QStringLiteral("Quebrado")), 0);
    EXPECT_TRUE(
        ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("q.pdf"), m_dir.filePath("q.png")).isEmpty());
    EXPECT_TRUE(textos().last().startsWith(QStringLiteral("O modelo \"Quebrado.fr3\" não pode ser impresso")))
        << textos().last().toStdString();

    // the address mode lists only its models
    auto e = novo(TModoEtiquetas::CustomizadaEnderecamento);
    QStringList nomes;
    for (int i = 0; i < e->DBGrid1->rowCount(); ++i)
        nomes << e->DBGrid1->item(i, 0)->text();
    // The underscore of the file name is shown as a space, and the list is sorted by the name
    // shown.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ENDERECAMENTO Loja"),
                                  QStringLiteral("Etiqueta de Endereçamento")}));
}

// A model whose figures go beyond what they can hold is listed by its file name and refused on printing;
// the list opens with the others.
TEST_F(FormEtiquetas, ModeloComNumeroForaDoIntervaloListaEEhRecusadoNaImpressao)
{
    const QString pasta = m_dir.filePath("EtiquetasFR");
    QDir().mkpath(pasta);
    // Two ways for a number to be too large: 1e999 does not fit a double, whose limit is near
    // 1.8e308, while 1e300 does fit one but is far beyond an integer count of columns.
    const std::pair<const char *, const char *> modelos[] = {
        {"Estouro.fr3",
         R"({"name": "Estouro", "pages": [{"bands": [{"kind": "MasterData", "rowCount": 1e999}]}]})"},
        {"Enorme.fr3",
         R"({"name": "Enorme", "pages": [{"bands": [{"kind": "MasterData", "columns": 1e300}]}]})"},
    };
    for (const auto &[nome, texto] : modelos) {
        QFile a(pasta + QLatin1Char('/') + QLatin1String(nome));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(texto);
    }

    auto f = novo(TModoEtiquetas::CustomizadaProduto);
    // The two files and the standard model; one unreadable figure must not empty or shorten the
    // list.
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_GE(Linha(*f, QStringLiteral("Etiqueta de Produto")), 0);
    for (const char *nome : {"Estouro", "Enorme"}) {
        const int linha = Linha(*f, QString::fromLatin1(nome));
        ASSERT_GE(linha, 0) << nome;
        f->DBGrid1->setCurrentCell(linha, 0);
        EXPECT_TRUE(
            ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("x.pdf"), m_dir.filePath("x.png")).isEmpty());
        EXPECT_TRUE(textos().last().startsWith(
            QStringLiteral("O modelo \"%1.fr3\" não pode ser impresso").arg(QLatin1String(nome))))
            << textos().last().toStdString();
    }
}

TEST_F(FormEtiquetas, EnderecamentoImprimeUmaEtiquetaPorVolume)
{
    // The fixture empties the product tables but not these, so the test clears the ones it fills,
    // along with the carrier's.
    test::TestDatabase::instance().emptyTables({"TB_NFV_TRANSPORTADOR", "TB_NFVENDA", "TB_CLI_END_CMPL",
                                                "TB_CLIENTE", "TB_EMITENTE", "TB_CIDADE_SIS"});
    Exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (1, 'Florianópolis', 'SC')");
    Exec("insert into TB_EMITENTE (ID_EMITENTE, NOME, END_LOGRAD, ID_CIDADE) values (1, 'Loja Modelo', "
         "'Rua da Loja', 1)");
    Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, END_LOGRAD, ID_CIDADE) values (5, 'Maria Souza', "
         "'Rua do Cadastro', 1)");
    // The customer now has two addresses, the one on the register and this one for delivery; the
    // label must show the delivery street.
    Exec("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_LOGRAD, END_CEP, "
         "ID_CIDADE) "
         "values (1, 5, 2, 'Rua da Entrega', '89201-000', 1)");
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE, QTD_VOLUME) values (7, 123, "
         "'1', 5, "
         "3)");
    // The same customer on an invoice with no number of volumes, for the refusal at the end.
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, ID_CLIENTE) values (8, 124, '1', 5)");
    auto f = novo(TModoEtiquetas::CustomizadaEnderecamento); // invoice 7
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const QString pdf =
        ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("endereco.pdf"),
                         QStringLiteral(TAVIL_SCREENSHOT_DIR "/ReportPreview_etiqueta_endereco.png"));
    ASSERT_FALSE(pdf.isEmpty()) << textos().join('|').toStdString();
    // QTD_VOLUME is 3, so there are three pages, one for each volume.
    EXPECT_EQ(testes::danfe::PaginasPdf(pdf), 3);
    // The second page is read because its "Volume 2/3" shows that the number advances from page to
    // page and that the total stays.
    const QString segunda = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf, 2));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Volume 2/3"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("Maria Souza"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("Rua da Entrega"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("Loja Modelo"))) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains(QStringLiteral("NF: 123"))) << segunda.toStdString();
    testes::danfe::PaginaPng(pdf, 1, QStringLiteral(TAVIL_SCREENSHOT_DIR "/etiqueta_endereco_pagina1.png"),
                             150);

    // an invoice without volumes: the message, no preview
    f->setIdNFe(8);
    // The same form now points at invoice 8, so the volumes must be looked up again on each print
    // and not kept from invoice 7.
    EXPECT_TRUE(
        ImprimeNoPreview(f->bImprimirFast, m_dir.filePath("v.pdf"), m_dir.filePath("v.png")).isEmpty());
    EXPECT_EQ(textos().last(),
              QStringLiteral("Para realizar esta impressão, é necessário preencher a quantidade de "
                             "volumes na Nota Fiscal"));
}
