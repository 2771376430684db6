// Pages "Impressão" and "Gaveta" of the settings window, through the window: load, change, save, reload,
// the margin test on a private CUPS scheduler's queue and the drawer's tests on a raw TCP port and a pty.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/ini/ini_file.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_objects.h"
#include "pos/settings/ui/settings_drawer_page.h"
#include "settings_ui_fixture.h"
#include "standins/cups_server.h"
#include "standins/device_printer.h"
#include "standins/raw_port_printer.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

// Reads one value of the station's INI file for comparison with what the window wrote. Each call
// opens its own IniFile, so no reader object from before a save is reused.
QString daEstacao(const char *secao, const char *chave)
{
    platform::IniFile ini(ArquivoIniEstacao());
    // The default "<ausente>" tells a key that was not written from one written with an empty
    // value. The refused save of the drawer page relies on this.
    return ini.ReadString(QString::fromLatin1(secao), QString::fromLatin1(chave), QStringLiteral("<ausente>"));
}

// Adds nothing to JanelaConfiguracoes. It gives these tests a suite name of their own, since
// TEST_F takes the suite from the class name.
class PaginaImpressao : public JanelaConfiguracoes
{
};

} // namespace

// Goes through the whole cycle in one window and then a second opening: the defaults, the enabling
// rules, a save with F3, the stored values and the reload. The steps build on each other, because
// the ticks left by the enabling checks are part of what is saved.
TEST_F(PaginaImpressao, CarregaMudaGravaERecarrega)
{
    abre(QStringLiteral("PANELIMPRESSAONFCE"));
    EXPECT_EQ(form->PaginaVisivel(), QStringLiteral("PANELIMPRESSAONFCE"));
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_impressao"));
    auto *mini = controle<QRadioButton>("rbMiniImpressora");
    auto *a4 = controle<QRadioButton>("rbImpressoraA4");
    auto *mm58 = caixa("chkImpressora58mm");
    auto *troca = caixa("chkImprimirCompTroca");
    auto *dias = controle<QSpinBox>("edtDiasTroca");
    EXPECT_TRUE(mini->isChecked());
    EXPECT_FALSE(mm58->isChecked());
    EXPECT_TRUE(mm58->isEnabled());
    for (const auto &[rotulo, texto] : {std::pair{"lbMargemEsquerda", "Margem Esquerda:"},
                                        std::pair{"lbViasPrazo", "Vias comprovante a prazo:"},
                                        std::pair{"lbViasCFe", "Vias impressão CFe:"}})
        EXPECT_EQ(controle<QLabel>(rotulo)->text(), QString::fromUtf8(texto)) << rotulo;
    EXPECT_EQ(controle<QSpinBox>("edtViasCFe")->value(), 1);
    EXPECT_EQ(controle<QSpinBox>("edtViasPrazo")->value(), 0);
    EXPECT_EQ(dias->value(), 15);
    // The voucher's options only while "Imprimir Comprovante de Troca" is ticked.
    EXPECT_FALSE(troca->isChecked());
    // Looked up as QWidget because the list mixes radio buttons, a spin box and check boxes, and
    // isEnabled is all that is needed.
    for (const char *nome : {"rbPorDocumento", "rbPorItem", "edtDiasTroca", "chkItensCompTroca",
                             "chkAgruparItensCompTroca"})
        EXPECT_FALSE(form->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    troca->click();
    for (const char *nome : {"rbPorDocumento", "rbPorItem", "edtDiasTroca", "chkItensCompTroca",
                             "chkAgruparItensCompTroca"})
        EXPECT_TRUE(form->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    EXPECT_TRUE(controle<QRadioButton>("rbPorDocumento")->isChecked());
    troca->click();
    EXPECT_FALSE(dias->isEnabled());
    // The clicks toggle on, off and on again. This last one leaves the voucher ticked, which the
    // options changed below and the stored "S" of NFCE_IMP_COMP_TROCA depend on.
    troca->click();

    // The A4 printer after "Impressora 58mm" clears and disables it.
    mm58->click();
    EXPECT_TRUE(mm58->isChecked());
    // The 58 mm box must be ticked at this point, otherwise the check that choosing A4 clears it
    // would prove nothing.
    a4->click();
    EXPECT_FALSE(mm58->isChecked());
    EXPECT_FALSE(mm58->isEnabled());
    controle<QRadioButton>("rbPorItem")->click();
    // The numbers set here differ from the ones loaded above (15 becomes 30, 0 becomes 2, 1
    // becomes 3), so a save or reload that fell back to the defaults would fail the checks.
    dias->setValue(30);
    controle<QSpinBox>("edtViasPrazo")->setValue(2);
    controle<QSpinBox>("edtViasCFe")->setValue(3);
    controle<QLineEdit>("edtMargemEsquerda")->setText(QStringLiteral("4"));
    caixa("chkImpressaoCompleta")->click();
    caixa("chkAgruparItensCompTroca")->click();
    f3();
    // On failure the messages collected by the hook are printed, joined with "|", which shows why
    // the window refused to close.
    EXPECT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();

    // Printer type, margin and copies are looked for in the station's INI file, while the voucher
    // and layout options below are looked for in the database.
    EXPECT_EQ(daEstacao("NFCE", "MINIIMPRESSORA"), QStringLiteral("N"));
    EXPECT_EQ(daEstacao("NFCE", "MINIIMPRESSORA58MM"), QStringLiteral("N"));
    EXPECT_EQ(daEstacao("NFCE", "MARGEMESQUERDA"), QStringLiteral("4"));
    EXPECT_EQ(daEstacao("NFCE", "VIASPRAZO"), QStringLiteral("2"));
    EXPECT_EQ(daEstacao("NFCE", "VIASIMPRESSAOCFE"), QStringLiteral("3"));
    // Expected rows of TB_PARAMETRO, read with ID_FUNCIONARIO = 0. Choosing "rbPorItem" is stored
    // as "1", and the untouched "chkItensCompTroca" gives "N".
    const struct
    {
        const char *chave, *valor;
    } parametros[] = {{"NFCE_IMP_COMP_TROCA", "S"},     {"NFCE_TIPO_IMP_COMP_TROCA", "1"},
                      {"NFCE_DIAS_TROCA", "30"},        {"NFCE_ITENS_COMP_TROCA", "N"},
                      {"NFCE_AGRUPAR_ITENS_COMP_TROCA", "S"}, {"NFCE_IMPRIME_ITENS", "S"},
                      {"NFCE_IMPRESSAO_REDUZIDA", "N"}, {"NFCE_2VIACONTINGENCIA", "N"}};
    for (const auto &p : parametros)
        EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = '%1' and ID_FUNCIONARIO = 0")
                             .arg(QString::fromLatin1(p.chave))),
                  QString::fromLatin1(p.valor))
            << p.chave;

    // Opens the page again to prove that the stored values come back. The controls are looked up
    // anew here; the pointers taken at the top are not used for the reloaded page.
    abre(QStringLiteral("PANELIMPRESSAONFCE"));
    EXPECT_TRUE(controle<QRadioButton>("rbImpressoraA4")->isChecked());
    EXPECT_FALSE(caixa("chkImpressora58mm")->isEnabled());
    EXPECT_TRUE(caixa("chkImprimirCompTroca")->isChecked());
    EXPECT_TRUE(controle<QRadioButton>("rbPorItem")->isChecked());
    EXPECT_EQ(controle<QSpinBox>("edtDiasTroca")->value(), 30);
    EXPECT_EQ(controle<QSpinBox>("edtViasCFe")->value(), 3);
    EXPECT_EQ(controle<QLineEdit>("edtMargemEsquerda")->text(), QStringLiteral("4"));
    EXPECT_TRUE(caixa("chkImpressaoCompleta")->isChecked());
    EXPECT_TRUE(caixa("chkAgruparItensCompTroca")->isChecked());
}

TEST_F(PaginaImpressao, TesteDeMargemSemImpressoraPedeUma)
{
    abre(QStringLiteral("PANELIMPRESSAONFCE"));
    // Index -1 leaves the combo box without a selection, whatever printers the machine running the
    // test has.
    controle<QComboBox>("cbImpressora")->setCurrentIndex(-1);
    controle<QPushButton>("btnTesteMargem")->click();
    // Compares the whole list, so a second message would fail the test too.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione uma impressora.")});
    // The page was stored first.
    EXPECT_EQ(daEstacao("NFCE", "MINIIMPRESSORA"), QStringLiteral("S"));
}

// The margin test on a queue of a private scheduler: an A4 printer with margin 0 prints with 5 mm, and the
// page stays stored although the window is then cancelled.
TEST_F(PaginaImpressao, TesteDeMargemA4ComMargemZeroImprimeCom5mmNaFila)
{
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("LaserA4"))) << cups.error().toStdString();
    // Points libcups at the private scheduler. This comes before the window is opened, so that its
    // printer list can contain the queue "LaserA4".
    cupsSetServer(cups.address().toUtf8().constData());
    struct Impresso
    {
        QString fila;
        // Stays at -1 when the report has no page or its first page has no band, so an empty
        // report fails the margin comparison instead of passing by chance.
        double esquerda = -1;
    };
    std::vector<Impresso> impressos;
    fiscal::TSaidaDANFE saida;
    // Replaces the printing step of the DANFE output with a recorder that notes the queue and the
    // left edge of the first band on the first page. The lambda holds a reference to impressos, so
    // it must be taken out again before that vector goes out of scope.
    saida.imprimir = [&impressos](const platform::report::PreparedReport &p, const QString &fila, int) {
        Impresso i{fila};
        if (!p.pages.empty() && !p.pages.front().bands.empty())
            i.esquerda = p.pages.front().bands.front().left;
        impressos.push_back(i);
    };
    fiscal::DefineSaidaDANFE(saida);

    // Margin typed and margin expected in the report: 0 is raised to 5 mm, while 8 is kept as 8
    // mm.
    const struct
    {
        const char *margem;
        double esperada; // mm
    } casos[] = {{"0", 5}, {"8", 8}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.margem);
        // Both records are emptied for each round, since the checks below expect exactly one print
        // and no message.
        impressos.clear();
        hook->clear();
        abre(QStringLiteral("PANELIMPRESSAONFCE"));
        auto *lista = controle<QComboBox>("cbImpressora");
        // Asserted before selecting, because a queue not found would give index -1 and the round
        // would go on without a printer.
        ASSERT_GE(lista->findText(QStringLiteral("LaserA4")), 0);
        lista->setCurrentIndex(lista->findText(QStringLiteral("LaserA4")));
        controle<QRadioButton>("rbImpressoraA4")->click();
        controle<QLineEdit>("edtMargemEsquerda")->setText(QString::fromLatin1(c.margem));
        controle<QPushButton>("btnTesteMargem")->click();
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(impressos.size(), 1u);
        EXPECT_EQ(impressos.front().fila, QStringLiteral("LaserA4"));
        // The expected millimetres are converted to report units first, and the tolerance absorbs
        // rounding of the floating-point value.
        EXPECT_NEAR(impressos.front().esquerda, platform::report::mmToUnits(c.esperada), 0.01);
        // Leaves the window with Escape instead of F3, so the INI values checked next can only
        // come from the margin test button. MARGEMESQUERDA holds the typed "0", not the 5 mm used
        // in the report.
        QTest::keyClick(form.get(), Qt::Key_Escape);
        EXPECT_EQ(daEstacao("NFCE", "IMPRESSORA"), QStringLiteral("LaserA4"));
        EXPECT_EQ(daEstacao("NFCE", "MINIIMPRESSORA"), QStringLiteral("N"));
        EXPECT_EQ(daEstacao("NFCE", "MARGEMESQUERDA"), QString::fromLatin1(c.margem));
    }
    // Removes the recorder, which refers to local variables of this test, so that later output
    // does not call it.
    fiscal::DefineSaidaDANFE({});
    // The window is destroyed while libcups still points at the private scheduler; only then does
    // the null argument put the default server back.
    form.reset();
    cupsSetServer(nullptr);
}

namespace {

// Keeps the drawer page's most used controls at hand for the tests below. The pointers are set by
// abreGaveta, so a test has to call it before using them.
class PaginaGaveta : public JanelaConfiguracoes
{
protected:
    // Opens the window on the drawer page and takes the control pointers again. It must be called
    // after every reopening, because pointers from an earlier window are not valid for the new
    // one.
    void abreGaveta()
    {
        abre(QStringLiteral("PANELGAVETA"));
        usar = caixa("chkUsarComandoGaveta");
        modelo = controle<QComboBox>("cbModeloImpressora");
        porta = controle<QComboBox>("cbPortaImpressora");
        numero = controle<QSpinBox>("seNumeroGaveta");
        comando = controle<QLineEdit>("edtComandoAbrirGaveta");
    }
    // Not owned: the widgets belong to the window, and the pointers dangle once form is reset.
    QCheckBox *usar = nullptr;
    QComboBox *modelo = nullptr, *porta = nullptr;
    QSpinBox *numero = nullptr;
    QLineEdit *comando = nullptr;
};

} // namespace

TEST_F(PaginaGaveta, SemArquivoDaEstacaoGaveta1Com50E50EOsControlesSoComOComando)
{
    abreGaveta();
    EXPECT_FALSE(usar->isChecked());
    EXPECT_EQ(numero->value(), 1);
    EXPECT_EQ(controle<QSpinBox>("seGavetaOn")->value(), 50);
    EXPECT_EQ(controle<QSpinBox>("seGavetaOff")->value(), 50);
    // The same list is checked before and after the click on "chkUsarComandoGaveta", so each
    // control is shown to follow that box in both directions.
    const char *dependentes[] = {"cbModeloImpressora", "cbPortaImpressora", "seNumeroGaveta", "seGavetaOn",
                                 "seGavetaOff", "chkGavetaInvertido", "edtComandoAbrirGaveta",
                                 "btnTestarImpressora", "btnTestarGaveta", "btnProcurarPortas", "btnComandoPadrao"};
    for (const char *nome : dependentes)
        EXPECT_FALSE(form->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    usar->click();
    for (const char *nome : dependentes)
        EXPECT_TRUE(form->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    controle<QPushButton>("btnComandoPadrao")->click();
    EXPECT_EQ(comando->text(), QStringLiteral("<abre_gaveta>%s</abre_gaveta>"));
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_gaveta"));

    // The command without a port is refused on saving, nothing written.
    f3();
    // "chkUsarComandoGaveta" is ticked and no port was entered, so F3 must leave the window open
    // on this page.
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->PaginaVisivel(), QStringLiteral("PANELGAVETA"));
    EXPECT_EQ(daEstacao("GAVETA", "NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("<ausente>"));
}

TEST_F(PaginaGaveta, GravaERecarregaComOParametroComoReserva)
{
    // These parameters are set before the window opens and the station file has no such keys yet,
    // so the page has to fall back to them: drawer 2 instead of 1, and 120 instead of 50.
    parametro(QStringLiteral("NFCE_NUMERO_GAVETA"), QStringLiteral("2"));
    parametro(QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("120"));
    abreGaveta();
    EXPECT_EQ(numero->value(), 2);
    EXPECT_EQ(controle<QSpinBox>("seGavetaOn")->value(), 120);
    usar->click();
    modelo->setCurrentIndex(1);
    // Typed as free text, so the port does not have to be one of the list's entries.
    porta->setEditText(QStringLiteral("192.168.0.100:9100"));
    controle<QSpinBox>("seGavetaOff")->setValue(200);
    caixa("chkGavetaInvertido")->click();
    comando->setText(QStringLiteral("%n%d<abre_gaveta>%s</abre_gaveta>"));
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Number 2 and time 120 were never touched in the window. They came from the parameters and
    // are now expected in the station file, next to the values changed by hand. The "%" sequences
    // of the command must be stored unchanged.
    const struct
    {
        const char *chave, *valor;
    } casos[] = {{"NFCE_GAVETA_USAR_COMANDO", "1"},
                 {"NFCE_MODELO_IMPRESSORA", "1"},
                 {"NFCE_PORTA_IMPRESSORA", "192.168.0.100:9100"},
                 {"NFCE_NUMERO_GAVETA", "2"},
                 {"NFCE_GAVETA_ON", "120"},
                 {"NFCE_GAVETA_OFF", "200"},
                 {"NFCE_GAVETA_INVERTIDO", "1"},
                 {"NFCE_GAVETA_COMANDO_ABRIR", "%n%d<abre_gaveta>%s</abre_gaveta>"}};
    for (const auto &c : casos)
        EXPECT_EQ(daEstacao("GAVETA", c.chave), QString::fromLatin1(c.valor)) << c.chave;
    abreGaveta();
    EXPECT_TRUE(usar->isChecked());
    EXPECT_EQ(modelo->currentIndex(), 1);
    EXPECT_EQ(porta->currentText(), QStringLiteral("192.168.0.100:9100"));
    EXPECT_EQ(controle<QSpinBox>("seGavetaOff")->value(), 200);
    EXPECT_TRUE(caixa("chkGavetaInvertido")->isChecked());
}

// "Testar Gaveta" with drawer 2 on the Epson model: the component's opening, the template with "%s" as the
// drawer number, and a template whose other "%" stay as typed.
TEST_F(PaginaGaveta, TestarGavetaEntregaOComandoNaPortaTCP)
{
    // An empty template and the standard template must deliver the same bytes. In the third case
    // only "%s" is replaced, by the drawer number 2: "A%n%d-%s" arrives as "A%n%d-2".
    const struct
    {
        const char *nome, *comando;
        QByteArray esperado;
    } casos[] = {
        {"abertura do componente", "", QByteArray::fromHex("1b70013232")},
        {"modelo do comando", "<abre_gaveta>%s</abre_gaveta>", QByteArray::fromHex("1b70013232")},
        {"outros % como digitados", "A%n%d-%s", QByteArray("A%n%d-2")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new printer for each round, so the bytes received belong to that round's command
        // alone.
        test::RawPortPrinter impressora;
        ASSERT_TRUE(impressora.isListening());
        abreGaveta();
        usar->click();
        modelo->setCurrentIndex(1); // Epson
        porta->setEditText(impressora.address());
        numero->setValue(2);
        comando->setText(QString::fromLatin1(c.comando));
        controle<QPushButton>("btnTestarGaveta")->click();
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        const QByteArray recebido = impressora.received();
        // Looks for the command within the received data rather than comparing all of it, so other
        // bytes around it do not fail the test.
        EXPECT_TRUE(recebido.contains(c.esperado)) << recebido.toHex().toStdString();
        // Closes the window before the printer of this round goes out of scope. The control
        // pointers are stale from here until the next abreGaveta.
        form.reset();
    }
}

TEST_F(PaginaGaveta, TestarImpressoraEntregaAPaginaDeTesteNoPty)
{
    test::PtyPrinter impressora;
    ASSERT_TRUE(impressora.isOpen());
    abreGaveta();
    usar->click();
    modelo->setCurrentIndex(1); // Epson
    porta->setEditText(impressora.devicePath());
    controle<QPushButton>("btnTestarImpressora")->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    // Unlike the drawer test, the whole output is compared below, so one extra or missing byte
    // fails it.
    const QByteArray recebido = impressora.received();
    // The golden page: the model's set-up (line spacing, code page 850), the title in that code page ("Á" is
    // B5), the figure, the page mode's end, an empty line and the full cut.
    EXPECT_EQ(recebido.toHex(), QByteArray("1b321b7402"
                                           "50b547494e412044452054455354450a"
                                           "2020202020205c5c2f2f20202020200a"
                                           "1b0c1b53"
                                           "0a0a"
                                           "1d5600"));
}

TEST_F(PaginaGaveta, Modelo13RecusadoVoltaAoModeloAnterior)
{
    abreGaveta();
    usar->click();
    modelo->setCurrentIndex(1);
    // The port is filled in before the refused choice, to show that returning to the former model
    // neither clears nor disables it.
    porta->setEditText(QStringLiteral("192.168.0.100:9100"));
    // Selecting index 13 brings up the message at once, without a save, and the combo box must
    // then be back at index 1.
    modelo->setCurrentIndex(13);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Nenhum Modelo Externo atribuído")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(modelo->currentIndex(), 1);
    EXPECT_TRUE(porta->isEnabled());
    EXPECT_EQ(porta->currentText(), QStringLiteral("192.168.0.100:9100"));
}

TEST_F(PaginaGaveta, ProcurarPortasListaAsEncontradasEOsExemplos)
{
    abreGaveta();
    usar->click();
    // The cast is unchecked and holds only because the page is asked for by the drawer panel's
    // name. The concrete type is needed to reach procuraPortas.
    auto *pagina = static_cast<TPaginaGaveta *>(form->PaginaPropria(QStringLiteral("PANELGAVETA")));
    ASSERT_NE(pagina, nullptr);
    // Replaces the port search before the button is clicked, so the result does not depend on the
    // devices of the machine.
    pagina->procuraPortas = [] { return QStringList{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("Termica")}; };
    controle<QPushButton>("btnProcurarPortas")->click();
    QStringList itens;
    for (int i = 0; i < porta->count(); ++i)
        itens << porta->itemText(i);
    // The two ports found come first, in the order returned, followed by the four fixed examples.
    // The exact comparison also rules out duplicates and entries left from before the search.
    EXPECT_EQ(itens, (QStringList{"/dev/ttyUSB0", "Termica", "/dev/lp0", "Epson", "file:/tmp/ecf.txt",
                                  "192.168.0.100:9100"}));
}
