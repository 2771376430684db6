// The SAT set-up wizard offscreen: the association dialog first, the models by the emitter's state, a
// model whose library is missing, the steps enabled by a successful test, "Trocar código de ativação"
// usable after a failed status, the device functions, and the code stored on closing.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/ui/tsat_config.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "sat_ui_fixture.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;

namespace {

class Assistente : public TSatUiFixture
{
protected:
    void SetUp() override
    {
        TSatUiFixture::SetUp();
        // The state is a static shared by the whole process, so the value found here is kept and
        // put back in TearDown; a test that changes it needs no clean-up of its own.
        ufAntes = pos::TEmitente::UF;
        pos::TEmitente::UF = QStringLiteral("CE");
        // With this value the wizard lists Emulador even for MG; with a blank one it does not, as
        // the table of models below shows.
        estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"), QStringLiteral("16716114000172"));
    }
    void TearDown() override
    {
        pos::TEmitente::UF = ufAntes;
        TSatUiFixture::TearDown();
    }
    // Opens the station file anew on each call, so a check sees what the window really wrote and
    // not what a widget shows. Qt treats a null and an empty string as equal, so comparing with
    // QString() accepts both.
    QString doSat(const char *chave)
    {
        return platform::IniFile(pos::TCFeDados::sArquivoIni)
            .ReadString(QStringLiteral("SAT"), QString::fromLatin1(chave));
    }
    // Keeps the display order and the "Selecione" entry, so a comparison also catches a model
    // listed in the wrong place.
    static QStringList modelos(const TfrmSatConfig &f)
    {
        QStringList m;
        for (int i = 0; i < f.cbEquipamento->count(); ++i)
            m << f.cbEquipamento->itemText(i);
        return m;
    }
    // The device answers the consult and the status.
    void dispositivoOk()
    {
        // Both answers are needed to unlock everything: the consult enables the activation step,
        // the status enables the functions. Call this before building the window, because the
        // constructor may already test the device.
        standin.responder("ConsultarSAT", resposta("08000", "SAT em operação"));
        statusOk();
    }
    QString ufAntes;
};

} // namespace

TEST_F(Assistente, AbreComAAssociacaoEUmTesteBemSucedidoLiberaAsFuncoes)
{
    dispositivoOk();
    TfrmSatConfig f(3, &conexao());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configurações Sat"));
    EXPECT_EQ(f.aSat->iNumCaixa, 3);
    // Building the window opens no dialog; the association only appears once the window is shown
    // and its events have run.
    EXPECT_TRUE(abertos.isEmpty());
    f.show();
    QApplication::processEvents();
    // Stops the test here when nothing was recorded, as first() must not be called on an empty
    // list.
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_EQ(abertos.first(), QStringLiteral("frmSatAssociarAssinatura"));

    EXPECT_EQ(f.cbEquipamento->currentText(), QStringLiteral("Emulador"));
    EXPECT_EQ(f.edtCodigoAtivacao->text(), QStringLiteral("87654321"));
    // Opening runs one consult in total, and the code sent with the status is the one the field
    // loaded from the station.
    EXPECT_EQ(standin.chamadas("ConsultarSAT"), 1);
    EXPECT_EQ(standin.argumento("ConsultarStatusOperacional", 0), QStringLiteral("87654321"));
    EXPECT_TRUE(TfrmSatConfig::ImagemOk(f.imgComunicacao));
    EXPECT_TRUE(TfrmSatConfig::ImagemOk(f.imgAtivacao));
    EXPECT_TRUE(f.pnAtivacao->isEnabled());
    EXPECT_TRUE(f.pnFuncoes->isEnabled());
    for (QPushButton *b : {f.lbFuncAssociarAssinatura, f.lbFuncTesteFimAFim, f.lbFuncBloquearSat,
                           f.lbFuncAtualizarSat, f.lbFuncConsultarStatus})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    SalvaTela(f, QStringLiteral("pos_sat_config"));

    // the options swap the two panels
    EXPECT_TRUE(f.pnAtivado->isVisible());
    // isVisible is true only when the parents are shown too, so these panel checks depend on the
    // show above.
    QTest::mouseClick(f.rbAtivar, Qt::LeftButton);
    EXPECT_TRUE(f.pnAtivar->isVisible());
    EXPECT_FALSE(f.pnAtivado->isVisible());

    // typing a code puts the functions back until the next test
    QTest::mouseClick(f.rbAtivado, Qt::LeftButton);
    f.edtCodigoAtivacao->setFocus();
    // Removes one character, 87654321 becoming 8765432. The edit alone withdraws the activation
    // mark and the functions, while changing the code stays possible because it does not depend on
    // a good status.
    QTest::keyClick(f.edtCodigoAtivacao, Qt::Key_Backspace);
    EXPECT_FALSE(TfrmSatConfig::ImagemOk(f.imgAtivacao));
    EXPECT_FALSE(f.lbFuncBloquearSat->isEnabled());
    EXPECT_TRUE(f.lbFuncTrocarCodigoAtivacao->isEnabled());
    f.edtCodigoAtivacao->clear();
    QTest::mouseClick(f.lbTestarCodigoAtivacao, Qt::LeftButton);
    // Compares the whole list, so exactly one message was shown, and an empty code is refused with
    // the focus back in its field.
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Informe o código de ativação do equipamento!")}));
    EXPECT_EQ(f.focusWidget(), f.edtCodigoAtivacao);
    hook->clear();
    dispositivoOk();
    QTest::keyClicks(f.edtCodigoAtivacao, QStringLiteral("11223344"));
    QTest::mouseClick(f.lbTestarCodigoAtivacao, Qt::LeftButton);
    // The tested code goes to two places, the station file and the device, and both must hold
    // 11223344.
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("11223344"));
    EXPECT_EQ(standin.argumento("ConsultarStatusOperacional", 0), QStringLiteral("11223344"));
    EXPECT_TRUE(f.lbFuncBloquearSat->isEnabled());

    // Enter in the code is a key like any other: the functions wait for the next test, none is run
    dispositivoOk();
    // Counted before the key so that any extra consult shows as a difference. The good answers are
    // armed as well: an unwanted test would succeed and light the activation mark again.
    const int consultas = standin.chamadas("ConsultarSAT");
    f.edtCodigoAtivacao->setFocus();
    QTest::keyClick(f.edtCodigoAtivacao, Qt::Key_Return);
    EXPECT_FALSE(TfrmSatConfig::ImagemOk(f.imgAtivacao));
    EXPECT_FALSE(f.lbFuncBloquearSat->isEnabled());
    EXPECT_EQ(standin.chamadas("ConsultarSAT"), consultas);
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("11223344"));
}

TEST_F(Assistente, StatusQueFalhaDeixaTrocarCodigoUtilizavel)
{
    standin.responder("ConsultarSAT", resposta("08000", "SAT em operação"));
    // The consult succeeds and the status fails, which separates the two steps: communication is
    // marked good, activation is not, and only changing the code remains usable among the
    // functions checked here.
    standin.responder("ConsultarStatusOperacional", resposta("10001", "Código de ativação inválido"));
    TfrmSatConfig f(1, &conexao());
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(TfrmSatConfig::ImagemOk(f.imgComunicacao));
    EXPECT_FALSE(TfrmSatConfig::ImagemOk(f.imgAtivacao));
    EXPECT_TRUE(f.pnAtivacao->isEnabled());
    EXPECT_TRUE(f.lbTestarCodigoAtivacao->isEnabled());
    EXPECT_TRUE(f.lbFuncTrocarCodigoAtivacao->isEnabled());
    EXPECT_TRUE(f.lbDescTrocarCodigoAtivacao->isEnabled());
    for (QPushButton *b : {f.lbFuncAssociarAssinatura, f.lbFuncTesteFimAFim, f.lbFuncConfigRede,
                           f.lbFuncBloquearSat, f.lbFuncDesbloquearSat, f.lbFuncAtualizarSat})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The failed status gives one message, built as code, dash and text; the successful consult
    // adds none.
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("10001 - Código de ativação inválido")}));

    // the change-code dialog, then the code read again from the station file and tested
    hook->clear();
    // Plays the user inside the change-code dialog by writing the new code to the station file.
    // The window must read the file again to show 55556666, since nothing is handed back from the
    // dialog directly.
    responde = [this](QDialog &) {
        estacao(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"), QStringLiteral("55556666"));
    };
    // Has to come before the click, because the click also tests the device once the dialog is
    // done; the refusal armed earlier would keep the functions off.
    dispositivoOk();
    QTest::mouseClick(f.lbFuncTrocarCodigoAtivacao, Qt::LeftButton);
    // The last entry is the one to check, as the association dialog was recorded first when the
    // window opened.
    EXPECT_EQ(abertos.last(), QStringLiteral("frmSatTrocarCodigoAtivacao"));
    EXPECT_EQ(f.edtCodigoAtivacao->text(), QStringLiteral("55556666"));
    EXPECT_TRUE(f.lbFuncBloquearSat->isEnabled());

    // a device that does not answer the consult: both steps off
    standin.responder("ConsultarSAT", resposta("08098", "SAT em processamento"));
    QTest::mouseClick(f.lbTestarComunicacao, Qt::LeftButton);
    // Stricter than a failed status: without a good consult even changing the code is off.
    EXPECT_FALSE(TfrmSatConfig::ImagemOk(f.imgComunicacao));
    EXPECT_FALSE(f.pnAtivacao->isEnabled());
    EXPECT_FALSE(f.lbFuncTrocarCodigoAtivacao->isEnabled());
}

TEST_F(Assistente, ModelosPeloEstadoEBibliotecaQueFalta)
{
    struct Caso
    {
        const char *uf;
        bool teste;
        QStringList modelos;
    };
    // MG with and without the TESTE value differs only by Emulador; CE without it gets the two MFe
    // entries instead.
    const Caso casos[] = {
        {"MG", true, {QStringLiteral("Selecione"), QStringLiteral("Emulador")}},
        {"MG", false, {QStringLiteral("Selecione")}},
        {"CE",
         false,
         {QStringLiteral("Selecione"), QStringLiteral("Integrador MFe"), QStringLiteral("DLL MFe")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        pos::TEmitente::UF = QString::fromLatin1(c.uf);
        estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"),
                c.teste ? QStringLiteral("16716114000172") : QString());
        standin.responder("ConsultarSAT", resposta("08000", "SAT em operação"));
        statusOk();
        // A new window for each case, built after the state and TESTE are set. It is never shown,
        // so the list has to be filled by the constructor.
        TfrmSatConfig f(1, &conexao());
        EXPECT_EQ(modelos(f), c.modelos);
    }

    pos::TEmitente::UF = QStringLiteral("SP");
    estacao(QStringLiteral("SAT"), QStringLiteral("TESTE"), QStringLiteral("1"));
    dispositivoOk();
    TfrmSatConfig f(1, &conexao());
    // The 16 entries include "Selecione" at index 0, which puts Bematech at index 1.
    EXPECT_EQ(modelos(f).size(), 16);
    EXPECT_EQ(modelos(f).at(1), QStringLiteral("Bematech"));
    // Still not shown, so the functions must be enabled by construction alone. This also gives the
    // later checks for disabled panels something to compare with.
    ASSERT_TRUE(f.pnFuncoes->isEnabled());
    hook->clear();
    f.cbEquipamento->setCurrentText(QStringLiteral("Bematech"));
    const QString biblioteca =
        QDir::toNativeSeparators(QDir(platform::programFolder()).filePath(QStringLiteral("BemaSAT32.so")));
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("Arquivo para comunicação com o SAT Bematech não encontrado.\r\r"
                                          "Arquivo necessário: \r") +
                           biblioteca}));
    // A refused model puts the list back on "Selecione" but leaves the stored model alone, so the
    // station keeps its working choice.
    EXPECT_EQ(f.cbEquipamento->currentText(), QStringLiteral("Selecione"));
    EXPECT_EQ(doSat("MODELO"), QStringLiteral("Emulador"));

    // a model whose files are there: stored, and nothing usable until the next test
    hook->clear();
    // The list stands on "Selecione" after the refusal, so this is a real change of selection and
    // the window reacts to it, even though Emulador is already the stored model.
    f.cbEquipamento->setCurrentText(QStringLiteral("Emulador"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_EQ(doSat("MODELO"), QStringLiteral("Emulador"));
    EXPECT_FALSE(f.pnAtivacao->isEnabled());
    EXPECT_FALSE(f.pnFuncoes->isEnabled());
    EXPECT_FALSE(TfrmSatConfig::ImagemOk(f.imgComunicacao));
    f.cbEquipamento->setCurrentText(QStringLiteral("Selecione"));
    // The placeholder is stored as an empty value, not as its text, and a test is then refused
    // with a message.
    EXPECT_EQ(doSat("MODELO"), QString());
    QTest::mouseClick(f.lbTestarComunicacao, Qt::LeftButton);
    EXPECT_EQ(mensagens(),
              QStringList({QStringLiteral("Selecione um modelo de equipamento para efetuar o teste!")}));
}

TEST_F(Assistente, CaminhoDaBibliotecaSoParaDllMFe)
{
    // Stored before the window is built, so it opens on a model that needs no library path.
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Integrador MFe"));
    TfrmSatConfig f(1, &conexao());
    f.show();
    EXPECT_FALSE(f.edCaminhoDLL->isVisible());
    f.cbEquipamento->setCurrentText(QStringLiteral("DLL MFe"));
    EXPECT_EQ(doSat("MODELO"), QStringLiteral("DLL MFe"));
    EXPECT_TRUE(f.edCaminhoDLL->isVisible());
    EXPECT_TRUE(f.btnCaminhoDLL->isVisible());
    QString inicio;
    // Replaces the folder chooser, which would otherwise wait for a user; it records the folder
    // offered as a start and answers with a fixed one.
    f.EscolhePasta = [&](const QString &pasta) {
        inicio = pasta;
        return QStringLiteral("/opt/mfe");
    };
    QTest::mouseClick(f.btnCaminhoDLL, Qt::LeftButton);
    EXPECT_EQ(inicio, QDir::rootPath());
    EXPECT_EQ(f.edCaminhoDLL->text(), QStringLiteral("/opt/mfe"));
    EXPECT_EQ(doSat("DLL"), QStringLiteral("/opt/mfe"));
    f.edCaminhoDLL->setFocus();
    f.edCaminhoDLL->setText(QStringLiteral("/opt/mfe/libmfe.so"));
    QTest::keyClick(f.edCaminhoDLL, Qt::Key_Return);
    // The chosen folder is stored at once, a typed path on Enter; the latter may name the library
    // file itself.
    EXPECT_EQ(doSat("DLL"), QStringLiteral("/opt/mfe/libmfe.so"));
}

TEST_F(Assistente, FuncoesDoDispositivo)
{
    dispositivoOk();
    TfrmSatConfig f(1, &conexao());
    f.show();
    QApplication::processEvents();
    // Drops whatever opening the window reported, so the lists below hold only the result of each
    // click.
    hook->clear();
    struct Caso
    {
        QPushButton *link;
        const char *funcao, *codigo;
    };
    const Caso casos[] = {{f.lbFuncBloquearSat, "BloquearSAT", "16000"},
                          {f.lbFuncDesbloquearSat, "DesbloquearSAT", "17000"},
                          {f.lbFuncAtualizarSat, "AtualizarSoftwareSAT", "14000"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.funcao);
        hook->clear();
        standin.responder(c.funcao, resposta(c.codigo, "Feito"));
        QTest::mouseClick(c.link, Qt::LeftButton);
        // One click makes one call and shows one message, for example 16000 and "Feito" give
        // "16000 - Feito".
        EXPECT_EQ(standin.chamadas(c.funcao), 1);
        EXPECT_EQ(mensagens(), QStringList({QString::fromLatin1(c.codigo) + QStringLiteral(" - Feito")}));
    }
    // the test sale with and without the associated signature
    for (bool associada : {false, true}) {
        standin.responder("TesteFimAFim", resposta("09000", "Emitido com sucesso"));
        f.cbTesteSatAssociado->setChecked(associada);
        QTest::mouseClick(f.lbFuncTesteFimAFim, Qt::LeftButton);
        // Without the association the test sale carries a signature of 344 zeros; with it that run
        // must be absent. The expected value is therefore the opposite of the check box.
        EXPECT_EQ(standin.argumento("TesteFimAFim", 1).contains(QString(344, QLatin1Char('0'))), !associada);
    }
    const struct
    {
        QPushButton *link;
        const char *dialogo;
    } dialogos[] = {
        {f.lbFuncAssociarAssinatura, "frmSatAssociarAssinatura"}, {f.lbFuncConfigRede, "frmSatConfigConexao"},
        {f.lbFuncConsultarStatus, "frmSatStatusOperacional"},     {f.lbFuncExtrairLogs, "frmSatExtrairLogs"},
        {f.lbConfigurarConexao, "frmSatConfigConexao"},           {f.lbAtivarEquipamento, "frmSatAtivacao"}};
    QString titulo;
    // The title is copied while the dialog is being answered, since abertos keeps only object
    // names.
    responde = [&](QDialog &d) { titulo = d.windowTitle(); };
    QTest::mouseClick(f.rbAtivar, Qt::LeftButton);
    for (const auto &d : dialogos) {
        SCOPED_TRACE(d.dialogo);
        // Good answers are set again on each pass, so a device test run around one dialog cannot
        // switch off the next link.
        statusOk();
        standin.responder("ConsultarSAT", resposta("08000", "SAT em operação"));
        QTest::mouseClick(d.link, Qt::LeftButton);
        EXPECT_EQ(abertos.last(), QString::fromLatin1(d.dialogo));
        // Two links open the same frmSatConfigConexao, so only the title shows whether it was
        // opened for an activated device.
        if (d.link == f.lbFuncConfigRede)
            EXPECT_EQ(titulo, QStringLiteral("Configurar conexão SAT ativado"));
        if (d.link == f.lbConfigurarConexao)
            EXPECT_EQ(titulo, QStringLiteral("Configurar conexão SAT não ativado"));
    }
}

TEST_F(Assistente, FecharGravaOCodigoMesmoVazio)
{
    dispositivoOk();
    {
        TfrmSatConfig f(1, &conexao());
        f.show();
        f.edtCodigoAtivacao->clear();
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    }
    // Closing stores the field without a test or a refusal, so an empty code replaces the one the
    // station had.
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QString());
    dispositivoOk();
    {
        TfrmSatConfig f(1, &conexao());
        f.show();
        f.edtCodigoAtivacao->setText(QStringLiteral("99887766"));
        // Escape is the second way out and must store the code just as btnSair does.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(doSat("CODIGOATIVACAO"), QStringLiteral("99887766"));
}

TEST_F(Assistente, InstaladoNoRegistroComOCaixaDoDono)
{
    InstalaConfiguracaoSat();
    ASSERT_TRUE(shared::FormularioInstalado(QStringLiteral("TfrmSatConfig")));
    dispositivoOk();
    QWidget dono;
    // Set before the form is created, because the register number is taken from the owner and also
    // has to reach aSat.
    dono.setProperty("icaixa", 7);
    QWidget *w = shared::CriaFormulario(QStringLiteral("TfrmSatConfig"), &dono);
    auto *f = dynamic_cast<TfrmSatConfig *>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->icaixa(), 7);
    EXPECT_EQ(f->aSat->iNumCaixa, 7);
    // Deleted while dono is still alive; a Qt child leaves its parent when destroyed, so the owner
    // does not delete it a second time.
    delete w;
    // Replaces the installed creator with a null one, so the registration does not carry over to
    // later tests.
    shared::RegistraFormulario(QStringLiteral("TfrmSatConfig"), nullptr);
}
