// "Copiar XMLs" offscreen: the controls at start for each model, the model-box rules by clicks, the
// refusals of "Salvar", F3 over the fixture tree with the save dialog scripted, a write error, Esc, and
// the screenshot.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "copia_xml_fixture.h"
#include "shared/xml_copy/ui/form_copia_xml.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::copia_xml;
using shared::TfrmCopiaXml;

namespace {

// QApplication keeps references to argc and argv, so they are static and outlive it. The object is
// created on the first call, shared by all tests and left alive until the process ends.
QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test_shared_xml_copy";
    static char *argv[] = {nome, nullptr};
    static auto *a = new QApplication(argc, argv);
    return *a;
}

// A key as the user presses it: to the focused control (the form sees it first).
void Tecla(QWidget &form, Qt::Key tecla)
{
    // The focus may be nowhere or in another window; the key then goes to the form itself.
    QWidget *focado = QApplication::focusWidget();
    QTest::keyClick(focado && focado->window() == &form ? focado : &form, tecla);
}

// A mouse click on a box's or a radio button's indicator.
void Clica(QAbstractButton *b)
{
    // A box can be wider than its label, and a click in the middle may fall outside the part that
    // reacts. Eight pixels from the left edge, at half height, hits the indicator.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

QStringList Itens(const QComboBox *c)
{
    QStringList itens;
    for (int i = 0; i < c->count(); ++i)
        itens << c->itemText(i);
    return itens;
}

// The environment is held by pointer so that SetUp can create the application first; a plain
// member would be built before SetUp runs.
class FormCopiaXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need an existing QApplication, so this comes before any dialog is created.
        app();
        amb = std::make_unique<Ambiente>();
        amb->Parametro(QStringLiteral("CAMINHO_XML"), amb->pastaXml());
        // The rows probe how the series list is filled: "1" occurs for two models and is offered
        // once, and "5" belongs to NS and is left out. The list also ends in "99", which no row
        // here contains.
        amb->Sql(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('1', '65')"));
        amb->Sql(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('1', '55')"));
        amb->Sql(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('5', 'NS')"));
        amb->Sql(QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO) values ('2', '55')"));
    }
    // Opens the dialog as a caller would: the model and the file chooser are set before show(), so
    // they are in place when the form first appears.
    std::unique_ptr<TfrmCopiaXml> Dialogo(const char *modelo)
    {
        auto f = std::make_unique<TfrmCopiaXml>(test::TestDatabase::instance().connection());
        f->sModelo = QString::fromLatin1(modelo);
        // Stands in for the save dialog. It records the proposed folder and name as "folder|name"
        // and reads escolhido at the moment of the call, so a test can change the answer between
        // runs. An empty answer means the user cancelled.
        f->EscolheArquivo = [this](QWidget *, const QString &pasta, const QString &nome) {
            escolhas << pasta + QLatin1Char('|') + nome;
            return escolhido;
        };
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }
    // March 2024 on the dialog, as the user picks it.
    static void Marco(TfrmCopiaXml &f)
    {
        f.dtpInicial->setDate(QDate(2024, 3, 1));
        f.dtpFinal->setDate(QDate(2024, 3, 31));
    }

    std::unique_ptr<Ambiente> amb;
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
    QStringList escolhas;
    QString escolhido;
};

} // namespace

TEST_F(FormCopiaXml, StartsOnTheOpenersModelAndTheCurrentMonth)
{
    struct Caso
    {
        const char *modelo;
        const char *marcada;
    };
    // The last case has no model and is expected to start on NF-e, like the explicit "NFe".
    for (const Caso &c : {Caso{"NFCe", "chkNFCe"}, Caso{"Sat", "chkSat"}, Caso{"CTe", "chkCTe"},
                          Caso{"NFe", "chkNFe"}, Caso{"", "chkNFe"}}) {
        auto f = Dialogo(c.modelo);
        // Comparing each box's state with its name checks both that the expected one is ticked and
        // that the other three are not.
        for (QCheckBox *b : {f->chkNFe, f->chkNFCe, f->chkSat, f->chkCTe})
            EXPECT_EQ(b->isChecked(), b->objectName() == QLatin1String(c.marcada)) << c.modelo;
    }
    auto f = Dialogo("NFCe");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Copiar XMLs"));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->dtpInicial->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->dtpFinal->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    EXPECT_EQ(Itens(f->cbSerie), (QStringList{QStringLiteral("Todas"), QStringLiteral("1"),
                                              QStringLiteral("2"), QStringLiteral("99")}));
    EXPECT_EQ(f->cbSerie->currentText(), QStringLiteral("Todas"));
    EXPECT_TRUE(f->rbPeriodo->isChecked());
    EXPECT_TRUE(f->pnlPeriodo->isVisible());
    EXPECT_FALSE(f->pnlNumero->isVisible());
    EXPECT_TRUE(f->chkCompactar->isChecked());
    EXPECT_TRUE(f->chkEmail->isEnabled());
    EXPECT_FALSE(f->btnSair->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->btnSalvar);
    // The whole form has to fit a 1366 by 768 screen.
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // the number fields: right-aligned, digits only, at most 9
    Clica(f->rbNumero);
    EXPECT_TRUE(f->pnlNumero->isVisible());
    EXPECT_FALSE(f->pnlPeriodo->isVisible());
    f->edtDeNum->setFocus();
    // Thirteen characters are typed: the letter is dropped and the field is full after nine
    // digits, so "12a3456789012" ends as "123456789".
    QTest::keyClicks(f->edtDeNum, QStringLiteral("12a3456789012"));
    EXPECT_EQ(f->edtDeNum->text(), QStringLiteral("123456789"));
    EXPECT_TRUE(f->edtDeNum->alignment() & Qt::AlignRight);
}

// The clicks build on one another, so each check depends on the boxes left ticked by the earlier
// steps.
TEST_F(FormCopiaXml, TwoModelBoxesTakeAwayTheNumberRangeAndTheSeries)
{
    auto f = Dialogo("NFCe");
    // A series and the number mode are picked first, so that their return to "Todas" and to the
    // period is a visible change and not just the starting state.
    f->cbSerie->setCurrentIndex(1);
    Clica(f->rbNumero);
    ASSERT_TRUE(f->rbNumero->isChecked());
    Clica(f->chkNFe);
    EXPECT_FALSE(f->rbNumero->isEnabled());
    EXPECT_TRUE(f->rbPeriodo->isChecked());
    EXPECT_FALSE(f->cbSerie->isEnabled());
    EXPECT_FALSE(f->lblSerie->isEnabled());
    EXPECT_EQ(f->cbSerie->currentText(), QStringLiteral("Todas"));
    // "Todas" is only a label: in the options it becomes an empty series, which means no filter.
    EXPECT_TRUE(f->Opcoes().serie.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->btnSalvar);
    // CT-e does not count; back to one box among the three
    Clica(f->chkNFe);
    Clica(f->chkCTe);
    EXPECT_TRUE(f->rbNumero->isEnabled());
    EXPECT_TRUE(f->cbSerie->isEnabled());
    // CF-e SAT or CT-e: no authorisation date; CF-e SAT: no series
    EXPECT_FALSE(f->chkDataAutorizacao->isEnabled());
    Clica(f->chkCTe);
    EXPECT_TRUE(f->chkDataAutorizacao->isEnabled());
    // The date is ticked while it is available, so the next clicks can show that choosing SAT both
    // clears and disables it. In between, no model is ticked at all.
    f->chkDataAutorizacao->setChecked(true);
    Clica(f->chkNFCe);
    Clica(f->chkSat);
    EXPECT_FALSE(f->chkDataAutorizacao->isChecked());
    EXPECT_FALSE(f->chkDataAutorizacao->isEnabled());
    EXPECT_FALSE(f->cbSerie->isEnabled());
    // SAT is the only one of the three counting boxes ticked, so the number range stays available
    // although the series does not.
    EXPECT_TRUE(f->rbNumero->isEnabled());
    // no zip: no e-mail
    f->chkEmail->setChecked(true);
    Clica(f->chkCompactar);
    EXPECT_FALSE(f->chkEmail->isChecked());
    EXPECT_FALSE(f->chkEmail->isEnabled());
    Clica(f->chkCompactar);
    EXPECT_TRUE(f->chkEmail->isEnabled());
}

TEST_F(FormCopiaXml, SalvarRefusesWithoutAModelOrANumber)
{
    auto f = Dialogo("NFCe");
    // The box is ticked at start, so this click leaves no model chosen, and the one after F3 ticks
    // it again.
    Clica(f->chkNFCe);
    Tecla(*f, Qt::Key_F3);
    Clica(f->chkNFCe);
    Clica(f->rbNumero);
    // Only the final number is filled in, so the refusal must come from the empty initial one,
    // which is also where the focus has to land.
    f->edtAteNum->setText(QStringLiteral("9"));
    Tecla(*f, Qt::Key_F3);
    EXPECT_EQ(
        hook->texts(),
        (QStringList{
            QStringLiteral("Selecione pelo menos um modelo de documento fiscal"),
            QStringLiteral("Informe o número inicial e final das notas fiscais que deseja fazer o backup")}));
    EXPECT_EQ(QApplication::focusWidget(), f->edtDeNum);
    // Both refusals happen before the file chooser is asked.
    EXPECT_TRUE(escolhas.isEmpty());
}

TEST_F(FormCopiaXml, F3CopiesAndSaysFinishedOnlyWhenDone)
{
    auto f = Dialogo("NFCe");
    Marco(*f);
    // the save dialog cancelled: nothing copied, nothing said
    Tecla(*f, Qt::Key_F3);
    EXPECT_EQ(escolhas, QStringList{amb->programa() + QStringLiteral("/CopiaXMLs|ResumoXMLs")});
    EXPECT_TRUE(QFileInfo(amb->programa() + QStringLiteral("/CopiaXMLs")).isDir());
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    escolhido = amb->pastaSaida() + QStringLiteral("/ResumoXMLs.txt");
    Tecla(*f, Qt::Key_F3);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cópia de arquivos finalizada")});
    EXPECT_EQ(Texto(amb->pastaSaida() + QStringLiteral("/ResumoXMLs - 01-03-2024 a 31-03-2024.txt")),
              Texto(QStringLiteral(GOLDEN_DIR "/ResumoXMLs - 01-03-2024 a 31-03-2024.txt")));
    EXPECT_TRUE(
        QFileInfo(amb->pastaSaida() + QStringLiteral("/NFCes - 01-03-2024 a 31-03-2024.zip")).isFile());
    EXPECT_TRUE(f->isVisible());
    // a write error: its cause, no "finalizada"
    hook->clear();
    const QString zip = amb->pastaSaida() + QStringLiteral("/NFCes - 01-03-2024 a 31-03-2024.zip");
    // The successful run left a zip here. It is replaced by a folder of the same name, so the next
    // run cannot write its output.
    ASSERT_TRUE(QFile::remove(zip));
    ASSERT_TRUE(QDir().mkpath(zip));
    Tecla(*f, Qt::Key_F3);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].kind, platform::MessageKind::Error);
    // The message is a fixed first line, a carriage return and then the cause, which names the
    // blocked path.
    EXPECT_TRUE(hook->entries()[0].text.startsWith(QStringLiteral("A cópia dos XMLs não foi concluída.\r")));
    EXPECT_TRUE(hook->entries()[0].text.contains(zip)) << hook->entries()[0].text.toStdString();
    // Esc closes
    Tecla(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), int(QDialog::Rejected));
}

// Each Enter goes to whatever has the focus at that moment, so the test follows the chain from
// chkCompactar to chkEmail to btnSalvar, where Enter runs the copy.
TEST_F(FormCopiaXml, EnterMovesOnAndRunsSalvarFromIt)
{
    auto f = Dialogo("NFCe");
    Marco(*f);
    // Without a chosen file the last Enter would count as a cancelled dialog and no final message
    // would come.
    escolhido = amb->pastaSaida() + QStringLiteral("/ResumoXMLs.txt");
    f->chkCompactar->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->chkEmail);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->btnSalvar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cópia de arquivos finalizada")});
}

TEST_F(FormCopiaXml, Screenshot)
{
    auto f = Dialogo("NFCe");
    // QPixmap::save does not create folders, so the target folder is made first. The test checks
    // that the image was written, not what it shows.
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(f->grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TfrmCopiaXml.png")));
}
