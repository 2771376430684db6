#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "backoffice/registrations/taxdata/ui/imendes_panel.h"
#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "backoffice/registrations/taxdata/ui/taxdata_reports.h"
#include "platform/dataset/dataset_error.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/ui/form_registry.h"
#include "taxdata_fixture.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

// Adds to the tax data fixture what widgets need, a running QApplication, and a way to picture a
// window.
class TaxDataFormsTest : public TaxDataTest
{
protected:
    void SetUp() override
    {
        // The fixture's set-up runs for each test, but a process may hold only one QApplication,
        // so it is created the first time and kept. QApplication holds on to argc and argv by
        // reference, hence the statics.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_taxdata_forms";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        TaxDataTest::SetUp();
    }

    static void foto(QWidget *w, const QString &nome)
    {
        // The window is shown and its events handled before the grab, so that the layout is in
        // place. It stays shown afterwards, and isVisible checks that follow a call depend on
        // that. The result of save() is not checked, so a picture that can't be written fails no
        // test.
        w->show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
        w->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(nome));
    }
};

TEST_F(TaxDataFormsTest, SelectionDialogRules)
{
    // The "all" box and the single states exclude each other: the dialog opens with "all" ticked
    // and the states disabled, unticking it frees them, and ticking states disables "all" in turn.
    TFormIMendesSaneamento d;
    EXPECT_TRUE(d.chbxTodos->isChecked());
    EXPECT_FALSE(d.chbxPendente->isEnabled());
    d.chbxTodos->setChecked(false);
    EXPECT_TRUE(d.chbxPendente->isEnabled());
    d.chbxPendente->setChecked(true);
    d.chbxAlterado->setChecked(true);
    EXPECT_FALSE(d.chbxTodos->isEnabled());
    foto(&d, "TFormIMendesSaneamento");
    d.btnOkClick();
    // The chosen states come back as their captions joined by '|'.
    EXPECT_EQ(d.sFiltroSaneamento, "Pendentes|Alterados pelo Usuário");

    // With nothing ticked, OK leaves the filter empty and asks for a choice.
    TFormIMendesSaneamento vazio;
    vazio.chbxTodos->setChecked(false);
    vazio.btnOkClick();
    EXPECT_EQ(vazio.sFiltroSaneamento, "");
    EXPECT_EQ(hook->texts().last(), "Selecione alguma opção para efetuar o saneamento.");
}

TEST_F(TaxDataFormsTest, FunctionsWindowAndItsDialogs)
{
    // The parameters are stored before the windows are built, because the checks right after
    // construction expect their values to be loaded.
    parametro("IMENDES", "S");
    parametro("IMENDES_QTD_LOTE", "500");
    TFormFuncoesIMendes f(conexao());
    EXPECT_TRUE(f.pnlCliente->isEnabled());
    foto(&f, "TFormFuncoesIMendes");
    // Closing the window is what stores IMENDES_QUERO_USAR, which the test never set; the value is
    // therefore read only afterwards.
    f.close();
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'IMENDES_QUERO_USAR'"), "N");

    TFormAvancadoIMendes a(conexao());
    EXPECT_EQ(a.SpinEditQtd->value(), 500);
    EXPECT_FALSE(a.chbxManterCST->isEnabled());
    // OK has to reach two places: the stored parameter and the global state that running code
    // reads.
    a.chbxConsultarIPI->setChecked(true);
    foto(&a, "TFormAvancadoIMendes");
    a.btnOkClick();
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'IMENDES_CONSULTAR_IPI'"), "S");
    EXPECT_TRUE(EstadoIMendes().ConsultarIPIIMendes);

    TFormCadastroIMendes c(conexao(), nullptr, false);
    // Four characters are too few for area code and number, so the registration returns false
    // before anything else is asked.
    c.edtFone->setText("1133");
    c.edtCNPJ->setText("11222333000181");
    c.edtNome->setText("Revenda");
    EXPECT_FALSE(c.btnCadastrarClienteClick());
    EXPECT_EQ(hook->texts().last(), "Informe o Telefone (DDD + Número).");
    c.edtEmail->setText("revenda@@loja");
    // setText doesn't emit editingFinished, so the signal is sent by hand to run the check made on
    // leaving the field.
    Q_EMIT c.edtEmail->editingFinished();
    EXPECT_EQ(hook->texts().last(), "O e-mail \"revenda@@loja\" é inválido.");
    c.edtEmail->setText("revenda@loja.com.br");
    Q_EMIT c.edtEmail->editingFinished();
    // The last message is still the one about the earlier address, which shows that the valid one
    // raised no message of its own.
    EXPECT_EQ(hook->texts().last(), "O e-mail \"revenda@@loja\" é inválido.");
    // Ticking this box takes the reseller's data out of the registration text, although the fields
    // are still filled.
    c.chbxDireto->setChecked(true);
    EXPECT_FALSE(c.TextoCadastro().contains("revenda"));
    foto(&c, "TFormCadastroIMendes");

    TFormIMendesPesquisa p({{"11", "ACUCAR 1KG"}, {"12", "ACUCAR 5KG"}});
    // Rows count from 0, so row 1 is the second product, and its code "12" comes back as the
    // number 12.
    p.DBGrid1->selectRow(1);
    p.DBGrid1->setCurrentCell(1, 0);
    foto(&p, "TFormIMendesPesquisa");
    p.Escolhe();
    EXPECT_EQ(p.iCodSelecionado, 12);
}

// The reseller's fields as the user reaches them: a CNPJ typed as digits is shown masked once left with
// Tab; a phone of 7 characters is refused and one of 8 passes on to the issuer's e-mail check.
TEST_F(TaxDataFormsTest, RegistrationResellerFieldsTypedAndLeft)
{
    TFormCadastroIMendes c(conexao(), nullptr, false);
    // Focus moves only in an active window; without these steps the Tab below would not leave the
    // field as it does for a user.
    c.show();
    c.activateWindow();
    QApplication::processEvents();
    auto *cnpj = c.findChild<QLineEdit *>(QStringLiteral("edtCNPJ"));
    auto *nome = c.findChild<QLineEdit *>(QStringLiteral("edtNome"));
    auto *fone = c.findChild<QLineEdit *>(QStringLiteral("edtFone"));
    auto *email = c.findChild<QLineEdit *>(QStringLiteral("edtEmail"));
    ASSERT_TRUE(cnpj && nome && fone && email);
    cnpj->setFocus();
    QTest::keyClicks(cnpj, QStringLiteral("11222333000181"));
    QTest::keyClick(cnpj, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cnpj->text(), QStringLiteral("11.222.333/0001-81"));
    // Also fixes the tab order: the name comes straight after the CNPJ.
    EXPECT_EQ(QApplication::focusWidget(), nome);
    QTest::keyClicks(nome, QStringLiteral("Revenda"));
    QTest::keyClicks(email, QStringLiteral("revenda@loja.com.br"));
    struct Caso
    {
        const char *telefone;
        const char *mensagem;
    };
    // The blank counts towards the length: "11 3333" has 7 characters and "11 33334" has 8. The
    // second one gets past the phone check and stops at the issuer's e-mail, which the fixture's
    // issuer doesn't have.
    const Caso casos[] = {{"11 3333", "Informe o Telefone (DDD + Número)."},
                          {"11 33334", "Por favor, informe o campo e-mail no Cadastro do Emitente."}};
    for (const Caso &caso : casos) {
        fone->setText(QString::fromUtf8(caso.telefone));
        QTest::mouseClick(c.findChild<QPushButton *>(QStringLiteral("btnCadastrarCliente")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(hook->texts().last(), QString::fromUtf8(caso.mensagem)) << caso.telefone;
        // A refused registration must leave the window open so that the fields can be corrected.
        EXPECT_TRUE(c.isVisible());
    }
}

namespace {
// Records the addresses the window opens instead of opening them.
class AbridorGravado : public shared::LancadorDesktop
{
public:
    QStringList abertos;
    // Reports that the program could not be started, so nothing is ever launched from a test.
    bool iniciaPrograma(const QString &, const QStringList &, const QString &) override { return false; }
    // Answers true so that the window takes the address as opened and shows no failure.
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};
} // namespace

TEST_F(TaxDataFormsTest, FunctionsWindowShowsTheSimulatorNoteAndOpensTheVideos)
{
    auto config = backoffice::ConfigIMendes();
    config.downloadSimulador = "https://servico.example/simulador/Setup_CadastroIMendes.rar";
    config.videoServico = "https://videos.example/servico";
    config.videoFabricante = "https://videos.example/tavil";
    const auto anterior = backoffice::setConfigIMendes(config);
    auto abridor = std::make_shared<AbridorGravado>();
    const auto lancadorAnterior = shared::instalaLancadorDesktop(abridor);
    {
        // The inner block destroys the window before the launcher and the configuration it uses
        // are put back.
        TFormFuncoesIMendes f(conexao());
        f.show();
        QApplication::processEvents();
        EXPECT_TRUE(f.pnlSimulador->isHidden());
        // The links are followed by emitting linkActivated, whose argument is a mere "#": the
        // addresses opened must come from the configuration, not from the label.
        Q_EMIT f.Label25->linkActivated(QStringLiteral("#"));
        EXPECT_FALSE(f.pnlSimulador->isHidden());
        EXPECT_TRUE(f.Label29->text().contains(QStringLiteral("/simulador/Setup_CadastroIMendes.rar")));
        foto(&f, "TFormFuncoesIMendes_simulador");
        Q_EMIT f.Label29->linkActivated(QStringLiteral("#"));
        // This link only hides the note again; it adds nothing to the addresses opened.
        Q_EMIT f.Label27->linkActivated(QStringLiteral("#"));
        EXPECT_TRUE(f.pnlSimulador->isHidden());
        Q_EMIT f.Label7->linkActivated(QStringLiteral("#"));
        Q_EMIT f.lblVideoQuenbar->linkActivated(QStringLiteral("#"));
        // The whole list is compared, so the order of the clicks and the absence of any other
        // address are checked too.
        EXPECT_EQ(abridor->abertos,
                  QStringList({"https://servico.example/simulador/Setup_CadastroIMendes.rar",
                               "https://videos.example/servico", "https://videos.example/tavil"}));
        f.close();
    }
    shared::instalaLancadorDesktop(lancadorAnterior);
    backoffice::setConfigIMendes(anterior);
}

TEST_F(TaxDataFormsTest, SimulationFileWithoutSimulatorTellsWhereItIs)
{
    produto(1, "Produto", "000");
    TFormFuncoesIMendes f(conexao());
    const QString arquivo = m_pasta.path() + "/XML Simulador.xml";
    // A path passed in takes the place of the save dialog. The fixture sets no simulator, so the
    // file is written and a second message tells where it is.
    f.btnSimuladorClick(arquivo);
    EXPECT_TRUE(QFile::exists(arquivo));
    ASSERT_GE(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[0], "Arquivo gerado com sucesso.");
    EXPECT_TRUE(hook->texts()[1].contains(arquivo));
}

// After the simulator ran the window opens its report beside the file; a simulator that does not start
// leaves no report, and opening it says so.
TEST_F(TaxDataFormsTest, SimulationOpensTheSimulatorsReportOrSaysItIsMissing)
{
    produto(1, "Produto", "000");
    const QString script = m_pasta.path() + "/simulador.sh";
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script stands for the simulator and writes the report only when its second argument
        // is "laudo", so the case also proves which arguments it was started with.
        f.write("#!/bin/sh\n[ \"$2\" = laudo ] && echo '<html></html>' > \"$1.html\"\n");
        f.close();
        // Without the execute permission the script would not start, and the first case would
        // behave like the second.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    struct Caso
    {
        QString simulador;
        bool relatorioAberto;
    };
    const Caso casos[] = {{script, true}, {m_pasta.path() + "/nao-instalado/CadastroIMendes", false}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.simulador.toStdString());
        // Passing nullopt is a way of reading the current configuration: the setter returns it and
        // leaves none set until the copy with the simulator goes in below.
        auto config = backoffice::setConfigIMendes(std::nullopt);
        ASSERT_TRUE(config.has_value());
        backoffice::TConfigIMendes comSimulador = *config;
        comSimulador.simulador = caso.simulador;
        backoffice::setConfigIMendes(comSimulador);
        auto abridor = std::make_shared<AbridorGravado>();
        const auto lancadorAnterior = shared::instalaLancadorDesktop(abridor);
        // Both the messages and the launcher are fresh for each case, so the counts below refer to
        // one run only.
        hook->clear();
        const QString arquivo = m_pasta.path() + "/XML Simulador.xml";
        // The first case leaves a report beside the file; if it stayed, the second case would find
        // it and open it.
        QFile::remove(arquivo + ".html");
        {
            TFormFuncoesIMendes f(conexao());
            f.btnSimuladorClick(arquivo);
        }
        shared::instalaLancadorDesktop(lancadorAnterior);
        backoffice::setConfigIMendes(config);
        ASSERT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(hook->texts().first(), "Arquivo gerado com sucesso.");
        if (caso.relatorioAberto) {
            EXPECT_EQ(abridor->abertos, QStringList{QFileInfo(arquivo + ".html").absoluteFilePath()});
            // A report that opens adds no message to the one about the file.
            EXPECT_EQ(hook->texts().size(), 1);
        } else {
            // The missing simulator doesn't undo the file: its success message still comes first,
            // and the one about the report last.
            EXPECT_TRUE(abridor->abertos.isEmpty());
            EXPECT_EQ(hook->texts().last(), "Arquivo " + arquivo + ".html não encontrado. ");
        }
    }
}

// The save dialog proposes the simulation file's name and gives a name typed without extension ".xml".
TEST_F(TaxDataFormsTest, SimulationFileNameTypedWithoutExtensionTakesXml)
{
    produto(1, "Produto", "000");
    auto config = backoffice::setConfigIMendes(std::nullopt);
    ASSERT_TRUE(config.has_value());
    backoffice::TConfigIMendes comPasta = *config;
    // The folder set here is where the dialog starts, so the bare name typed below ends up in the
    // temporary folder.
    comPasta.pastaSimulador = m_pasta.path();
    backoffice::setConfigIMendes(comPasta);
    TFormFuncoesIMendes f(conexao());
    QString proposto;
    // The click below doesn't return while the modal dialog is open, so the typing is queued
    // beforehand and runs inside the dialog's own event loop. The locals captured by reference are
    // still alive then.
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        proposto = dialogo->selectedFiles().value(0);
        // "fileNameEdit" is the name Qt gives the edit in its own file dialog; the platform's
        // native dialog has no such widget.
        auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nome, nullptr);
        nome->setText(QStringLiteral("laudo loja"));
        QTest::keyClick(nome, Qt::Key_Return);
    });
    f.btnSimuladorClick();
    backoffice::setConfigIMendes(config);
    EXPECT_TRUE(proposto.endsWith(QStringLiteral("/XML Simulador.xml"))) << proposto.toStdString();
    EXPECT_TRUE(QFile::exists(m_pasta.path() + QStringLiteral("/laudo loja.xml")));
}

TEST_F(TaxDataFormsTest, MassChangeWindowAppliesAndSaves)
{
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    TFCad_alteracao_em_massa f(conexao(), {1, 2}, "Filtro: Grupo = BEBIDAS");
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.cbCampo->setCurrentText("NCM");
    EXPECT_TRUE(f.edConteudo->isVisibleTo(&f));
    f.edConteudo->setText("22021000");
    // Applying changes the list in the window; the products are written only by the save that
    // follows.
    f.btnAplicarClick();
    foto(&f, "TFCad_alteracao_em_massa");
    f.btnGravarClick();
    EXPECT_EQ(le("select count(*) from TB_EST_PRODUTO where COD_NCM = '22021000'"), "2");
    // A field with fixed values swaps the text edit for a list, which for Status holds two
    // options.
    f.cbCampo->setCurrentText("Status");
    EXPECT_TRUE(f.cbLista->isVisibleTo(&f));
    EXPECT_EQ(f.cbLista->count(), 2);
}

// The column of the mass change's grid that carries `titulo` (-1 when none).
int ColunaGrade(const QTableWidget *grade, const QString &titulo)
{
    // Qt returns null for a column without a header item, so the item is tested before its text is
    // read. The first match wins when a title occurs twice.
    for (int c = 0; c < grade->columnCount(); ++c)
        if (grade->horizontalHeaderItem(c) && grade->horizontalHeaderItem(c)->text() == titulo)
            return c;
    return -1;
}

TEST_F(TaxDataFormsTest, MassChangeGridShowsWhatEveryFieldChangesAndOrdersByATitle)
{
    // The names run against the identifiers, so ordering by description visibly swaps the two
    // rows.
    produto(1, "Banana", "000");
    produto(2, "Abacaxi", "000");
    TFCad_alteracao_em_massa f(conexao(), {1, 2}, QString());
    f.show();
    QApplication::processEvents();
    // every column of the list under its caption; the identifier is kept hidden
    for (const char *titulo :
         {"% Comissão", "Taxa ICMS Partilha", "CENQ", "Lote - Tipo de baixa Nota Fiscal",
          "CNPJ Fabricante Escala Não Relevante", "Quantidade Mínima", "Indicador de Tributação",
          "Exceção Fiscal IPI", "Cod. SubGrupo", "NAT_RECEITA"})
        EXPECT_GE(ColunaGrade(f.DBGrid1, QString::fromUtf8(titulo)), 0) << titulo;
    const int identif = ColunaGrade(f.DBGrid1, "Identif.");
    ASSERT_GE(identif, 0);
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(identif));

    // an applied commission is seen in the grid before the save
    f.cbCampo->setCurrentText("% Comissão");
    // Typed with one decimal and shown with two: "12,5" becomes "12,50" in both rows.
    f.edConteudo->setText("12,5");
    QTest::mouseClick(f.btnAplicar, Qt::LeftButton);
    const int comissao = ColunaGrade(f.DBGrid1, "% Comissão");
    EXPECT_EQ(f.DBGrid1->item(0, comissao)->text(), "12,50");
    EXPECT_EQ(f.DBGrid1->item(1, comissao)->text(), "12,50");

    // a click on a title orders the list by that column, a second one the other way round
    const int descricao = ColunaGrade(f.DBGrid1, "Descrição");
    QHeaderView *titulos = f.DBGrid1->horizontalHeader();
    // The click goes to the header's viewport, so the point is in its coordinates: 5 pixels inside
    // the title's left edge, at half the height.
    const QPoint ponto(titulos->sectionViewportPosition(descricao) + 5, titulos->height() / 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(f.DBGrid1->item(0, descricao)->text(), "Abacaxi");
    EXPECT_EQ(f.DBGrid1->item(1, descricao)->text(), "Banana");
    // Ordering must not lose the selection: both products are still selected after the rows change
    // place.
    EXPECT_EQ(f.DBGrid1->selectionModel()->selectedRows().size(), 2);
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(f.DBGrid1->item(0, descricao)->text(), "Banana");
}

// The field list is walked with the keyboard; leaving it shows the chosen field's value control.
TEST_F(TaxDataFormsTest, MassChangeFieldListIsWalkedWithTheKeysAndLeavingItPreparesTheValue)
{
    produto(1, "Um", "000");
    TFCad_alteracao_em_massa f(conexao(), {1}, QString());
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    f.cbCampo->setFocus();
    // The list starts at index 0, so two steps down reach 2. Moving through it must neither take
    // the focus away nor show the controls for the value yet.
    QTest::keyClick(f.cbCampo, Qt::Key_Down);
    QTest::keyClick(f.cbCampo, Qt::Key_Down);
    EXPECT_EQ(f.cbCampo->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.cbCampo);
    EXPECT_FALSE(f.btnAplicar->isVisible());
    f.cbCampo->setCurrentText("NCM");
    // Leaving the list is the moment that counts: Tab shows the value edit and the apply button
    // and puts the focus in the edit.
    QTest::keyClick(f.cbCampo, Qt::Key_Tab);
    EXPECT_TRUE(f.edConteudo->isVisible());
    EXPECT_TRUE(f.btnAplicar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.edConteudo);
    // entering the list again hides the value until it is left
    f.cbCampo->setFocus();
    EXPECT_FALSE(f.edConteudo->isVisible());
}

TEST_F(TaxDataFormsTest, MassChangeValueEditTakesWhatItsFieldAllows)
{
    produto(1, "Um", "000");
    TFCad_alteracao_em_massa f(conexao(), {1}, QString());
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    // a field is chosen in the list, which is then left
    const auto escolhe = [&f](const QString &campo) {
        // The focus has to be in the list first, because it is the Tab out of it that prepares the
        // edit for the chosen field.
        f.cbCampo->setFocus();
        f.cbCampo->setCurrentText(campo);
        QTest::keyClick(f.cbCampo, Qt::Key_Tab);
    };

    // the MVA and the quantities take digits and the decimal comma only
    for (const char *campo : {"MVA", "Quantidade Mínima", "Quantidade Referência"}) {
        escolhe(QString::fromUtf8(campo));
        // The letter, the point and the minus are dropped while typing, so "1a2.,5-" leaves
        // "12,5". The exact match in each round also shows that nothing remains of the previous
        // field's text.
        QTest::keyClicks(f.edConteudo, "1a2.,5-");
        EXPECT_EQ(f.edConteudo->text(), "12,5") << campo;
    }
    // other fields take any text
    escolhe("% Comissão");
    // The point that the quantities refuse is kept here, so the filter belongs to the field, not
    // to the edit as a whole.
    QTest::keyClicks(f.edConteudo, "1.5");
    EXPECT_EQ(f.edConteudo->text(), "1.5");

    // leaving the NCM with letters: refused, the edit keeps the focus
    escolhe("NCM");
    // Letters can be typed into the NCM; they are refused only when Return ends the edit.
    QTest::keyClicks(f.edConteudo, "2202ab");
    QTest::keyClick(f.edConteudo, Qt::Key_Return);
    EXPECT_TRUE(hook->texts().contains("Número inválido.")) << hook->texts().join('|').toStdString();

    // the manufacturer's CNPJ takes its mask on leaving
    escolhe("CNPJ Fabricante Escala Não Relevante");
    QTest::keyClicks(f.edConteudo, "11222333000181");
    QTest::keyClick(f.edConteudo, Qt::Key_Return);
    EXPECT_EQ(f.edConteudo->text(), "11.222.333/0001-81");

    // an out-of-range minimum quantity is refused and emptied
    escolhe("Quantidade Mínima");
    // Ten digits pass the filter on typing, so the range is checked only when the value is
    // applied.
    QTest::keyClicks(f.edConteudo, "1000000000");
    QTest::mouseClick(f.btnAplicar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), "Campo Quantidade Mínima inválido.");
    EXPECT_EQ(f.edConteudo->text(), "");
}

TEST_F(TaxDataFormsTest, MassChangeAndNcmCheckOpenThroughTheRegistryOnTheBrowseProducts)
{
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    // Registers the windows under their names; the registry calls below depend on it.
    InstalaFerramentasTributarias();
    {
        std::unique_ptr<QWidget> form(
            shared::CriaFormulario(QStringLiteral("TFCad_alteracao_em_massa"), nullptr));
        ASSERT_TRUE(form);
        // A window created by name gets its products through properties set after construction,
        // and it must fill its list from them. The order 2, 1 is kept, so the first row is "Dois".
        form->setProperty("identificadores", QVariantList{2, 1});
        form->setProperty("filtrosRelatorio", QStringLiteral("Grupo = BEBIDAS"));
        auto *massa = qobject_cast<TFCad_alteracao_em_massa *>(form.get());
        ASSERT_NE(massa, nullptr);
        ASSERT_EQ(massa->DBGrid1->rowCount(), 2);
        EXPECT_EQ(massa->DBGrid1->item(0, ColunaGrade(massa->DBGrid1, "Descrição"))->text(), "Dois");
        EXPECT_EQ(massa->lbFiltros->text(), "Grupo = BEBIDAS");
    }
    std::unique_ptr<QWidget> form(shared::CriaFormulario(QStringLiteral("TformRelConfereNCMIBPT"), nullptr));
    auto *conferencia = qobject_cast<TformRelConfereNCMIBPT *>(form.get());
    ASSERT_NE(conferencia, nullptr);
    form->setProperty("identificadores", QVariantList{2, 1});
    EXPECT_EQ(conferencia->identificadores, (QList<int>{2, 1}));
    foto(conferencia, "TformRelConfereNCMIBPT");
    EXPECT_TRUE(conferencia->rbTodos->isChecked());
    EXPECT_TRUE(conferencia->btnInfo->isVisible());
    // Neither product has an NCM at this point, and with "all" chosen the two missing ones still
    // make two rows.
    conferencia->CarregaConsultas();
    EXPECT_EQ(conferencia->frxReportPrincipal->dataSet("frxDBDSConfereNCMIBPT")->rowCount(), 2);

    // every product found and only the missing ones asked: nothing to print, said so
    exec("update TB_EST_PRODUTO set COD_NCM = '22021000' where ID_IDENTIFICADOR in (1, 2)");
    exec(
        "insert into TB_ALIQUOTAS_IBPT (CODIGO, TABELA, ALIQNAC, ALIQIMP) values ('22021000', 0, 13.45, 20)");
    // Both products now have a code with a rate, so asking only for the missing ones leaves no
    // row. The window then shows its message and throws Abort, which stops the report before it is
    // printed.
    conferencia->rbNaoEncontrados->setChecked(true);
    EXPECT_THROW(conferencia->CarregaConsultas(), platform::dataset::Abort);
    EXPECT_EQ(hook->texts().last(), "Não há dados para exibir.\rVerifique os dados e tente novamente.");
}

TEST_F(TaxDataFormsTest, ServiceStateReportFiltersByTheTickedStates)
{
    produto(1, "Um", "000");
    produto(2, "Dois", "000");
    // Product 1 is left without a state, so it appears only while no box is ticked.
    exec("update TB_EST_PRODUTO set STATUS_IMENDES = 'P' where ID_IDENTIFICADOR = 2");
    TFormAvancadoIMendes a(conexao());
    EXPECT_EQ(a.btnRelatorio->text(), "Gerar Relatório");
    TformRelIMendes f(nullptr, &conexao());
    foto(&f, "TformRelIMendes");
    // no box ticked: every product
    f.CarregaConsultas();
    EXPECT_EQ(f.frxReportPrincipal->dataSet("frxDBDSIMendes")->rowCount(), 2);
    EXPECT_EQ(f.frxReportPrincipal->findText("MMTituloRel")->text, "Cadastro Inteligente");
    f.chbxPendente->setChecked(true);
    f.CarregaConsultas();
    EXPECT_EQ(f.frxReportPrincipal->dataSet("frxDBDSIMendes")->rowCount(), 1);
    // The ticked states add up, so the pending box is cleared first; otherwise product 2 would
    // still be listed. No product has been consulted, hence the abort.
    f.chbxPendente->setChecked(false);
    f.chbxConsultado->setChecked(true);
    EXPECT_THROW(f.CarregaConsultas(), platform::dataset::Abort);
    EXPECT_EQ(hook->texts().last(), "Não há dados para exibir.\rVerifique os dados e tente novamente.");
}

TEST_F(TaxDataFormsTest, TaxImportWindowAndGuidance)
{
    produto(1, "Um", "000");
    const QString caminho = m_pasta.path() + "/trib.csv";
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line holds titles and the second a product, with fields separated by '|'. The
        // NCM is the sixth field, and the empty ones around it must not keep the line from being
        // accepted. The block closes the file, so its content is written out before it is loaded.
        f.write("Identificador|Descricao|...\r\n1|Um||||22021000||||||||||||||\r\n");
    }
    TfrmImportaTributacaoProdutos f(conexao());
    f.Carrega(caminho);
    EXPECT_TRUE(f.btnAplicar->isEnabled()) << f.lbStatus->text().toStdString();
    foto(&f, "TfrmImportaTributacaoProdutos");
    // Applying saves at once, unlike the mass change, and disables the button again.
    f.btnAplicarClick();
    EXPECT_FALSE(f.btnAplicar->isEnabled());
    EXPECT_EQ(f.lbStatus->text(), "Dados gravados com sucesso.");
    EXPECT_EQ(le("select COD_NCM from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1"), "22021000");

    TfrmImportaTributacaoProdutosOrientacao o(conexao());
    foto(&o, "TfrmImportaTributacaoProdutosOrientacao");
}

TEST_F(TaxDataFormsTest, TaxImportGridTitlesAndOneGuidanceTabPerField)
{
    TfrmImportaTributacaoProdutos f(conexao());
    // Reads a title by position, so the checks fix the order of the columns as well as their
    // captions.
    const auto titulo = [&](int c) { return f.DBGrid1->horizontalHeaderItem(c)->text(); };
    EXPECT_EQ(titulo(0), QStringLiteral("Ident."));
    EXPECT_EQ(titulo(1), QStringLiteral("Descrição"));
    EXPECT_EQ(titulo(2), QStringLiteral("Código de Barras"));
    EXPECT_EQ(titulo(3), QStringLiteral("CFOP (CFe e ECF)"));
    EXPECT_EQ(titulo(18), QStringLiteral("Aliq. IPI"));

    TfrmImportaTributacaoProdutosOrientacao o(conexao());
    auto *abas = o.findChild<QTabWidget *>(QStringLiteral("PageControlCampos"));
    ASSERT_TRUE(abas);
    // Nineteen tabs, the same number as the grid columns 0 to 18 whose titles are sampled above.
    ASSERT_EQ(abas->count(), 19);
    EXPECT_EQ(abas->currentIndex(), 0);
    // Finds a tab by its caption, which may differ from the grid title: "Codigo Barras" here,
    // "Código de Barras" there. Returns null when there is none.
    const auto aba = [&](const QString &campo) -> QWidget * {
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == campo)
                return abas->widget(i);
        return nullptr;
    };
    struct Caso
    {
        // `trecho` is a piece of the rule's text; `listaSql` counts the entries a tab has to list,
        // and null means the tab has no list.
        const char *campo, *trecho, *listaSql;
    };
    const Caso casos[] = {
        {"Identificador", "não é alterado no sistema", nullptr},
        {"Codigo Barras", "não é alterado no sistema", nullptr},
        {"NCM", "8 dígitos", nullptr},
        {"Aliq. PIS", "\"7.50\"", nullptr},
        {"CST CFe", "CF-e", "select count(*) from TB_CST_SIS"},
        {"CSOSN CFe", "CF-e", "select count(*) from TB_CSOSN_SIS"},
        {"Taxa ICMS CFe", "CF-e", "select count(*) from TB_TAXA_UF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        QWidget *w = aba(QString::fromUtf8(c.campo));
        ASSERT_TRUE(w);
        auto *regra = w->findChild<QLabel *>(QStringLiteral("lbRegra"));
        ASSERT_TRUE(regra);
        EXPECT_TRUE(regra->text().contains(QString::fromUtf8(c.trecho))) << regra->text().toStdString();
        auto *grade = w->findChild<QTableWidget *>();
        if (!c.listaSql) {
            EXPECT_FALSE(grade);
            continue;
        }
        ASSERT_TRUE(grade);
        // Compared with the table rather than a fixed number, so the test holds whatever the
        // tables contain. The fixture empties TB_TAXA_UF, so that tab must still have a grid, only
        // without rows.
        EXPECT_EQ(grade->rowCount(), le(QString::fromLatin1(c.listaSql)).toInt());
    }
}

TEST_F(TaxDataFormsTest, IbptWindowShowsTheVersion)
{
    // Stored before the window is built, since the label is checked without any further action.
    parametro("VERSAO_ALIQUOTAS_IBPT_VIGENTE", "24.1.A");
    TFormAtualizarAliquotasIBPT f(conexao());
    EXPECT_EQ(f.lbVersao->text(), "24.1.A");
    foto(&f, "TFormAtualizarAliquotasIBPT");
}

TEST_F(TaxDataFormsTest, ProductPanelQueriesOnceForAnUnchangedBarCode)
{
    taxa("018", "Trib. 18", "18", "100", "0");
    // Any product sent gets this same answer. Its ICMS rate of 18 is the one taxa() has just
    // stored for SP.
    standIn().setRespostaProduto([](const QJsonObject &) {
        return QJsonObject{
            {"ncm", "17019900"}, {"cst", "060"}, {"simbPDV", "T"}, {"pICMSPDV", 18}, {"pICMS", 18}};
    });
    TCadastroProduto c;
    c.estoque.idTipoItem = 0;
    c.estoque.descricao = "Produto";
    TItemProduto item;
    item.codBarra = "7891000100103";
    c.itens.push_back(item);
    int mostrado = 0;
    // The panel reaches the product through a function that returns a reference, so what it fills
    // in is seen in `c`. The second function is its request to show the product again, counted
    // here.
    TPainelIMendes p(
        conexao(), [&]() -> TCadastroProduto & { return c; }, [&] { ++mostrado; });
    p.AoSairCodigoBarras();
    // The bar code is the same as on the first call, so this one must neither ask the service nor
    // refresh the screen: one request and one refresh in total.
    p.AoSairCodigoBarras();
    EXPECT_EQ(standIn().saneamentos().size(), 1u);
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(c.atual().codNcm, "17019900");
    EXPECT_TRUE(p.lbStatusIMendes->text().startsWith("Consultado - "));
    EXPECT_TRUE(p.chbxConsultar->isChecked());
    EXPECT_EQ(p.btnConsultarEAN->toolTip(), "Fazer consulta no Cadastro Inteligente pelo Código de Barras");
    foto(&p, "TPainelIMendes");
}

} // namespace
} // namespace tavil::test
