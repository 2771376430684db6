// Page "Configurações do CFe SAT" of the settings window, through the window: the device's place applied
// at once and put back by Esc, the server written with its port, the connection test against the
// SAT-sharing server's stand-in, and CE's validator key, integrator folders and MF-e library.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "pos/settings/ui/settings_sat_page.h"
#include "pos/station/station_files.h"
#include "servidor_sat_standin.h"
#include "settings_ui_fixture.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

class PaginaSAT : public JanelaConfiguracoes
{
protected:
    void SetUp() override
    {
        JanelaConfiguracoes::SetUp();
        instalacaoNova(QStringLiteral("SP"));
        TCFeDados::sTipoCFe = QStringLiteral("SAT");
        TCFeDados::bSatLocal = true;
        TCFeDados::sSatServidorIP.clear();
        TCFeDados::sSatServidorPorta.clear();
        TCFeDados::sSatLayout = QStringLiteral("0,08");
    }
    TPaginaSAT *abreSAT()
    {
        abre(QStringLiteral("PANELCONFIGSAT"));
        return static_cast<TPaginaSAT *>(form->PaginaPropria(QStringLiteral("PANELCONFIGSAT")));
    }
    QRadioButton *radio(const char *nome) { return controle<QRadioButton>(nome); }
    QLineEdit *edit(const char *nome) { return controle<QLineEdit>(nome); }
    QByteArray empresa() { return le(ArquivoIniEmpresaEstacao(TEmitente::CNPJ)); }
    QString param(const char *chave)
    {
        return coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = '%1'")
                          .arg(QString::fromLatin1(chave)));
    }
};

} // namespace

TEST_F(PaginaSAT, ServidorComEnderecoEPortaGravaLocalNEOEstadoUsaNaHora)
{
    abreSAT();
    EXPECT_TRUE(radio("rbSatLocal")->isChecked());
    EXPECT_TRUE(radio("rbLayout008")->isChecked());
    EXPECT_FALSE(edit("edtSatServidorIP")->isEnabled());
    EXPECT_FALSE(controle<QWidget>("pnlCE")->isVisibleTo(form.get()));
    radio("rbSatServidor")->click();
    EXPECT_FALSE(TCFeDados::bSatLocal); // the sale screen's state follows the choice at once
    EXPECT_TRUE(edit("edtSatServidorIP")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnConfigurarSat")->isEnabled());
    // Only digits and the full stop reach the address.
    edit("edtSatServidorIP")->setFocus();
    QTest::keyClicks(edit("edtSatServidorIP"), QStringLiteral("192.168.0.a10"));
    EXPECT_EQ(edit("edtSatServidorIP")->text(), QStringLiteral("192.168.0.10"));
    edit("edtSatServidorPorta")->setText(QStringLiteral("8085"));
    radio("rbLayout009")->click();
    salvaTela(form.get(), QStringLiteral("pos_configuracoes_sat"));
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QByteArray ini = empresa();
    EXPECT_TRUE(ini.contains("LOCAL=N")) << ini.constData();
    EXPECT_TRUE(ini.contains("SERVERIP=192.168.0.10"));
    EXPECT_TRUE(ini.contains("SERVERPORTA=8085"));
    EXPECT_TRUE(ini.contains("LAYOUT=0,09"));
    EXPECT_TRUE(ini.contains("TIPOCFE=SAT"));
    // Outside CE the MF-e's library and IE format are never written.
    EXPECT_FALSE(ini.contains("DLL="));
    EXPECT_FALSE(ini.contains("IECOMZEROS="));
    EXPECT_EQ(TCFeDados::sSatServidorIP, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(TCFeDados::sSatServidorPorta, QStringLiteral("8085"));
    EXPECT_EQ(TCFeDados::sSatLayout, QStringLiteral("0,09"));
    EXPECT_EQ(param("SAT_SEM_INTEGRADOR"), QStringLiteral("0"));
}

TEST_F(PaginaSAT, NaoUtilizarEEscVoltaAoSat)
{
    abreSAT();
    radio("rbSatNaoUtilizar")->click();
    EXPECT_EQ(TCFeDados::sTipoCFe, QStringLiteral("NFCE"));
    EXPECT_FALSE(radio("rbLayout007")->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(TCFeDados::sTipoCFe, QStringLiteral("SAT"));
    EXPECT_TRUE(TCFeDados::bSatLocal);
}

TEST_F(PaginaSAT, TestarConexaoContraOServidor)
{
    sat::testes::ServidorSatStandin servidor;
    ASSERT_TRUE(servidor.ativo());
    abreSAT();
    QApplication::setActiveWindow(form.get());
    radio("rbSatServidor")->click();
    auto *testar = controle<QPushButton>("btnTestarConexao");
    testar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe o IP do servidor")});
    EXPECT_TRUE(edit("edtSatServidorIP")->hasFocus());
    edit("edtSatServidorIP")->setText(QStringLiteral("127.0.0.1"));
    hook->clear();
    testar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Informe a porta do servidor")});
    edit("edtSatServidorPorta")->setText(QString::number(servidor.porta()));
    hook->clear();
    testar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Conexão estabelecida")});
    servidor.versao = 201800;
    hook->clear();
    testar->click();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(QStringLiteral("Não foi possível se conectar ao servidor.\r\r")))
        << hook->texts().first().toStdString();
    // The test changes nothing stored.
    EXPECT_FALSE(QFile::exists(ArquivoIniEmpresaEstacao(TEmitente::CNPJ)));
}

TEST_F(PaginaSAT, CearaChaveDoValidadorPadraoPastasEBiblioteca)
{
    instalacaoNova(QStringLiteral("CE"));
    TPaginaSAT *pagina = abreSAT();
    EXPECT_TRUE(controle<QWidget>("pnlCE")->isVisibleTo(form.get()));
    EXPECT_EQ(radio("rbSatLocal")->text(), QStringLiteral("Utilizar equipamento MFE conectado neste computador"));
    EXPECT_FALSE(edit("edtChaveValidador")->isVisibleTo(form.get()));
    EXPECT_EQ(edit("edtChaveValidador")->text(), ChaveValidadorPadrao());
    EXPECT_EQ(ChaveValidadorPadrao().size(), 36);
    EXPECT_FALSE(edit("edtSatDll")->isVisibleTo(form.get()));
    caixa("chkSatSemIntegrador")->click();
    EXPECT_TRUE(edit("edtSatDll")->isVisibleTo(form.get()));
    pagina->escolhePasta = [](const QString &) { return QStringLiteral("/dados/mfe/input"); };
    controle<QPushButton>("btnMfeInput")->click();
    EXPECT_EQ(edit("edtMfeInput")->text(), QStringLiteral("/dados/mfe/input"));

    // A library outside the installation's folder is refused with the loader's reason; one inside is taken.
    QTemporaryDir fora;
    const QString estranha = fora.filePath(QStringLiteral("libmfe.so"));
    QFile(estranha).open(QIODevice::WriteOnly);
    pagina->escolheBiblioteca = [estranha](const QString &) { return estranha; };
    const QString antes = edit("edtSatDll")->text();
    controle<QPushButton>("btnCaminhoDll")->click();
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("fora da pasta de instalação")))
        << hook->texts().first().toStdString();
    EXPECT_EQ(edit("edtSatDll")->text(), antes);
    const QString nossa = QDir(platform::programFolder()).filePath(QStringLiteral("libmfe_teste_cfg.so"));
    {
        QFile f(nossa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    }
    pagina->escolheBiblioteca = [nossa](const QString &) { return nossa; };
    hook->clear();
    controle<QPushButton>("btnCaminhoDll")->click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(edit("edtSatDll")->text(), nossa);
    caixa("chkMfeIEComZeros")->click();
    f3();
    QFile::remove(nossa);
    ASSERT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(param("SAT_CHAVE_ACESSO_VALIDADOR"), ChaveValidadorPadrao());
    EXPECT_EQ(param("SAT_SEM_INTEGRADOR"), QStringLiteral("-1"));
    const QByteArray ini = empresa();
    EXPECT_TRUE(ini.contains("INPUT=/dados/mfe/input")) << ini.constData();
    EXPECT_TRUE(ini.contains("IECOMZEROS=S"));
    EXPECT_TRUE(ini.contains(QStringLiteral("DLL=%1").arg(nossa).toUtf8()));
}

TEST_F(PaginaSAT, ConfigurarSatNoCearaGuardaAsChavesAntesEAbreComOCaixa)
{
    instalacaoNova(QStringLiteral("CE"));
    campos.iCaixa = 4;
    // The SAT configuration form as its subsystem would install it: made with the page as owner.
    int caixaDoFormulario = -1;
    QString chaveAoAbrir;
    shared::RegistraFormulario(QStringLiteral("TfrmSatConfig"), [&](QWidget *dono) -> QWidget * {
        caixaDoFormulario = dono->property("icaixa").toInt();
        chaveAoAbrir = param("SAT_CHAVE_ACESSO_VALIDADOR");
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    abreSAT();
    auto *configurar = controle<QPushButton>("btnConfigurarSat");
    EXPECT_TRUE(configurar->isEnabled());
    edit("edtMfeOutput")->setText(QStringLiteral("/dados/mfe/output"));
    configurar->click();
    shared::RegistraFormulario(QStringLiteral("TfrmSatConfig"), {});
    EXPECT_EQ(caixaDoFormulario, 4);
    EXPECT_EQ(chaveAoAbrir, ChaveValidadorPadrao());
    EXPECT_TRUE(empresa().contains("OUTPUT=/dados/mfe/output"));
    EXPECT_FALSE(empresa().contains("TIPOCFE=")); // only the three keys were written
    // Not installed: disabled with the notice.
    abreSAT();
    configurar = controle<QPushButton>("btnConfigurarSat");
    EXPECT_FALSE(configurar->isEnabled());
    EXPECT_EQ(configurar->toolTip(), shared::kTextoNaoDisponivel);
}
