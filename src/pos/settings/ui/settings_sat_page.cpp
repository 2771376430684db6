// Page "Configurações do CFe SAT" of the settings window.
#include "pos/settings/ui/settings_sat_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "platform/core/program_folder.h"
#include "pos/sat/pdv/datasnap_client.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/emitente.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

namespace {

// Sets how this station issues the CF-e: with a device on this computer, with one on a server, or
// with none. Carrega fills the controls partly from the TCFeDados statics and partly from the
// stored values, and a click on a mode runs escolheLocal, which enables the fields that belong to
// it and reports it through alteraModoCFe. Grava writes the values, its overload decides key by
// key which of them may be stored, and AposGravar copies the outcome to TCFeDados. m_ce, fixed in
// the constructor, governs the extra controls and keys for CE.
const QString kSatLocal = QStringLiteral("SAT/LOCAL");
const QString kSatDll = QStringLiteral("SAT/DLL");
const QString kIEComZeros = QStringLiteral("MFE/IECOMZEROS");
const QString kInput = QStringLiteral("MFE/INPUT");
const QString kOutput = QStringLiteral("MFE/OUTPUT");
const QString kValidador = QStringLiteral("SAT_CHAVE_ACESSO_VALIDADOR");
const QString kServidorIP = QStringLiteral("SAT/SERVERIP");
const QString kServidorPorta = QStringLiteral("SAT/SERVERPORTA");

// Digits, the full stop and nothing else (the address and the port).
QRegularExpressionValidator *somenteNumeros(QObject *dono)
{
    // Limits the characters, not the form of the number: 8080 and 10.5 pass, letters do not. The
    // validator belongs to `dono` and goes with it.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), dono);
}

// A path edit with its "..." button.
QHBoxLayout *linhaCaminho(QLineEdit *edit, QPushButton *botao)
{
    // The layout has no parent yet. The caller must add it to another layout, which takes it over
    // and gives both widgets their parent.
    auto *l = new QHBoxLayout;
    l->addWidget(edit, 1);
    botao->setMaximumWidth(32);
    l->addWidget(botao);
    return l;
}

} // namespace

QString ChaveValidadorPadrao()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("SAT"), QStringLiteral("CHAVE_ACESSO_VALIDADOR_PADRAO"))
        .trimmed()
        .toUpper();
}

// Returns the reason why a library would be refused, or an empty text if there is no objection. An
// empty path and a file that does not exist yet raise none.
QString RecusaBibliotecaMFe(const QString &caminho)
{
    const QString nome = caminho.trimmed();
    if (nome.isEmpty())
        return {};
    const QString pasta = QFileInfo(platform::programFolder()).canonicalFilePath();
    // A relative name counts from the program folder, not from the current directory of the
    // process.
    QFileInfo arquivo(QDir::isRelativePath(nome) ? QDir(platform::programFolder()).filePath(nome) : nome);
    // Symbolic links and ".." are resolved first, so the folder test below looks at where the file
    // really is. The result is empty when the file does not exist.
    const QString real = arquivo.canonicalFilePath();
    if (real.isEmpty()) // not there yet: the loader looks for it when the device is first used
        return {};
    // The slash makes the match end at a folder name: with /opt/app as the program folder,
    // /opt/app2/lib.so is outside. If the program folder itself could not be resolved, the prefix
    // would be just "/" and fit every absolute path, hence the test for empty.
    if (pasta.isEmpty() || !real.startsWith(pasta + QLatin1Char('/')))
        return QStringLiteral("A biblioteca %1 está fora da pasta de instalação e não será carregada").arg(real);
    // Asked about the resolved file and the folder that holds it, not about the path as it was
    // typed.
    if (!shared::ArquivoInstalacaoConfiavel(real, QFileInfo(real).absolutePath(), false))
        return QStringLiteral("A biblioteca %1 pode ser alterada por outros usuários e não será carregada").arg(real);
    return {};
}

TPaginaSAT::TPaginaSAT(const TContextoPagina &contexto, QWidget *parent)
    : TPaginaConfiguracao(contexto, paginas::ConfigSAT, parent)
{
    // Read once, so TEmitente must be filled before the page is created. The captions below and
    // the rules for showing and storing the CE settings all depend on it.
    m_ce = TEmitente::UF.trimmed().toUpper() == QLatin1String("CE");
    setProperty("icaixa", contexto.campos.iCaixa); // the SAT configuration form's register
    // The dialogs and the server test are kept as callable members, and the handlers go through
    // them at each click, so one that is replaced later takes effect at once.
    escolhePasta = [this](const QString &atual) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione uma pasta"),
                                                 atual.isEmpty() ? QDir::rootPath() : atual);
    };
    escolheBiblioteca = [this](const QString &atual) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione a biblioteca do MFE"),
                                            atual.isEmpty() ? platform::programFolder() : atual,
                                            QStringLiteral("Bibliotecas (*.so *.so.*)"));
    };
    testaServidor = [](const QString &endereco, const QString &porta) {
        return sat::TestaConexaoDataSnap(endereco, porta);
    };

    auto *grade = new QGridLayout(this);
    const QString aparelho = m_ce ? QStringLiteral("MFE") : QStringLiteral("SAT");
    auto *escolha = Nomeado(new QGroupBox, "rgTipoCFe");
    auto *le = new QVBoxLayout(escolha);
    rbSatLocal = Nomeado(
        new QRadioButton(QStringLiteral("Utilizar equipamento %1 conectado neste computador").arg(aparelho)),
        "rbSatLocal");
    rbSatServidor = Nomeado(
        new QRadioButton(QStringLiteral("Utilizar equipamento SAT conectado em outro computador (servidor)")),
        "rbSatServidor");
    rbSatNaoUtilizar = Nomeado(
        new QRadioButton(QStringLiteral("Não utilizar equipamento %1 para emissão de CFe").arg(aparelho)),
        "rbSatNaoUtilizar");
    auto *grupo = new QButtonGroup(this);
    for (QRadioButton *r : {rbSatLocal, rbSatServidor, rbSatNaoUtilizar}) {
        grupo->addButton(r);
        le->addWidget(r);
        // Uses clicked, which setChecked does not emit, so loading the page does not run
        // escolheLocal by itself and Carrega has to call it.
        connect(r, &QRadioButton::clicked, this, [this] { escolheLocal(); });
    }
    grade->addWidget(escolha, 0, 0, 1, 2);

    auto *servidor = new QHBoxLayout;
    lbIP = new QLabel(QStringLiteral("IP Servidor:"));
    edtSatServidorIP = Nomeado(new QLineEdit, "edtSatServidorIP");
    edtSatServidorIP->setValidator(somenteNumeros(edtSatServidorIP));
    edtSatServidorIP->setMaximumWidth(160);
    lbPorta = new QLabel(QStringLiteral("Porta:"));
    edtSatServidorPorta = Nomeado(new QLineEdit, "edtSatServidorPorta");
    edtSatServidorPorta->setValidator(somenteNumeros(edtSatServidorPorta));
    edtSatServidorPorta->setMaximumWidth(80);
    btnTestarConexao = Nomeado(new QPushButton(QStringLiteral("Testar conexão")), "btnTestarConexao");
    connect(btnTestarConexao, &QPushButton::clicked, this, [this] { btnTestarConexaoClick(); });
    btnConfigurarSat = Nomeado(new QPushButton(QStringLiteral("Configurar SAT")), "btnConfigurarSat");
    shared::RequerFormulario(btnConfigurarSat, QStringLiteral("TfrmSatConfig"));
    connect(btnConfigurarSat, &QPushButton::clicked, this,
            [this] { abreRegistrado(QStringLiteral("TfrmSatConfig"), true); });
    for (QWidget *w : std::initializer_list<QWidget *>{lbIP, edtSatServidorIP, lbPorta, edtSatServidorPorta,
                                                       btnTestarConexao, btnConfigurarSat})
        servidor->addWidget(w);
    servidor->addStretch(1);
    grade->addLayout(servidor, 1, 0, 1, 2);

    auto *layout = new QHBoxLayout;
    lbLayout = new QLabel(QStringLiteral("Versão do Layout"));
    layout->addWidget(lbLayout);
    rbLayout007 = Nomeado(new QRadioButton(QStringLiteral("0.07")), "rbLayout007");
    rbLayout008 = Nomeado(new QRadioButton(QStringLiteral("0.08")), "rbLayout008");
    rbLayout009 = Nomeado(new QRadioButton(QStringLiteral("0.09")), "rbLayout009");
    // A group of its own makes the three versions exclude one another without touching the choice
    // of device.
    auto *versoes = new QButtonGroup(this);
    for (QRadioButton *r : {rbLayout007, rbLayout008, rbLayout009}) {
        versoes->addButton(r);
        layout->addWidget(r);
    }
    layout->addStretch(1);
    grade->addLayout(layout, 2, 0, 1, 2);
    chkSatSalvarLogXml = Nomeado(new QCheckBox(QStringLiteral("Salvar log do XML de envio")), "chkSatSalvarLogXml");
    grade->addWidget(chkSatSalvarLogXml, 3, 0, 1, 2);

    // The CE panel: the integrator's folders, the POS terminals, the VFP-e payments and the IE format.
    pnlCE = Nomeado(new QGroupBox, "pnlCE");
    auto *ce = new QGridLayout(pnlCE);
    edtMfeInput = Nomeado(new QLineEdit, "edtMfeInput");
    edtMfeOutput = Nomeado(new QLineEdit, "edtMfeOutput");
    auto *btnInput = Nomeado(new QPushButton(QStringLiteral("...")), "btnMfeInput");
    auto *btnOutput = Nomeado(new QPushButton(QStringLiteral("...")), "btnMfeOutput");
    // A cancelled dialog returns an empty path, and the folder already in the edit is kept.
    connect(btnInput, &QPushButton::clicked, this, [this] {
        if (const QString p = escolhePasta(edtMfeInput->text()); !p.isEmpty())
            edtMfeInput->setText(p);
    });
    connect(btnOutput, &QPushButton::clicked, this, [this] {
        if (const QString p = escolhePasta(edtMfeOutput->text()); !p.isEmpty())
            edtMfeOutput->setText(p);
    });
    ce->addWidget(new QLabel(QStringLiteral("Caminho da pasta Input:")), 0, 0);
    ce->addLayout(linhaCaminho(edtMfeInput, btnInput), 0, 1);
    ce->addWidget(new QLabel(QStringLiteral("Caminho da pasta Output:")), 1, 0);
    ce->addLayout(linhaCaminho(edtMfeOutput, btnOutput), 1, 1);
    auto *botoesCE = new QHBoxLayout;
    auto *btnPOS = Nomeado(new QPushButton(QStringLiteral("Cadastro de POS")), "btnCadastroPOS");
    shared::RequerFormulario(btnPOS, QStringLiteral("TformCadPOS"));
    connect(btnPOS, &QPushButton::clicked, this, [this] { abreRegistrado(QStringLiteral("TformCadPOS"), false); });
    auto *btnVFPe = Nomeado(new QPushButton(QStringLiteral("Pagamentos VFP-e")), "btnPagamentosVFPe");
    shared::RequerFormulario(btnVFPe, QStringLiteral("TfrmPagamentosVFPe"));
    connect(btnVFPe, &QPushButton::clicked, this,
            [this] { abreRegistrado(QStringLiteral("TfrmPagamentosVFPe"), true); });
    botoesCE->addWidget(btnPOS);
    botoesCE->addWidget(btnVFPe);
    botoesCE->addStretch(1);
    ce->addLayout(botoesCE, 2, 0, 1, 2);
    chkMfeIEComZeros = Nomeado(new QCheckBox(QStringLiteral("Formatar IE com zeros à esquerda (Marcar para "
                                                            "equipamento TANCA/ GERTEC/ ELGIN SMART)")),
                               "chkMfeIEComZeros");
    ce->addWidget(chkMfeIEComZeros, 3, 0, 1, 2);
    // Carries the validator's key from Carrega to Grava, so that saving the page writes back what
    // was loaded. It is in no layout and therefore needs its parent given here.
    edtChaveValidador = Nomeado(new QLineEdit(pnlCE), "edtChaveValidador"); // never shown
    edtChaveValidador->hide();
    grade->addWidget(pnlCE, 4, 0, 1, 2);

    chkSatSemIntegrador = Nomeado(new QCheckBox(QStringLiteral("Emitir sem Integrador (Para o estado CE, integrador "
                                                               "será descontinuado em  7 de novembro de 2022)")),
                                  "chkSatSemIntegrador");
    // Uses toggled, so the path of the library also appears or disappears when Carrega changes the
    // box.
    connect(chkSatSemIntegrador, &QCheckBox::toggled, this, [this] { AtualizaCaminhoDLL(); });
    grade->addWidget(chkSatSemIntegrador, 5, 0, 1, 2);
    lbCaminhoDll = new QLabel(QStringLiteral("Caminho DLL"));
    edtSatDll = Nomeado(new QLineEdit, "edtSatDll");
    btnCaminhoDll = Nomeado(new QPushButton(QStringLiteral("...")), "btnCaminhoDll");
    connect(btnCaminhoDll, &QPushButton::clicked, this, [this] { escolheCaminhoDll(); });
    grade->addWidget(lbCaminhoDll, 6, 0);
    grade->addLayout(linhaCaminho(edtSatDll, btnCaminhoDll), 6, 1);
    grade->setRowStretch(7, 1);
    grade->setColumnStretch(1, 1);
    // Must stay after the last button is created and placed, since it finds them through their
    // parents. It keeps Enter in an edit from pressing one of them when the page sits in a dialog.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

bool TPaginaSAT::local() const
{
    return rbSatLocal->isChecked();
}

bool TPaginaSAT::naoUtiliza() const
{
    return rbSatNaoUtilizar->isChecked();
}

// The mode, the server's address and port and the layout come from the TCFeDados statics, the rest
// from `v`. The mode has to be set before escolheLocal, which reads the radio buttons.
void TPaginaSAT::Carrega(const TValoresConfiguracao &v)
{
    if (TCFeDados::sTipoCFe == QLatin1String("SAT"))
        (TCFeDados::bSatLocal ? rbSatLocal : rbSatServidor)->setChecked(true);
    else
        rbSatNaoUtilizar->setChecked(true);
    edtSatServidorIP->setText(TCFeDados::sSatServidorIP);
    edtSatServidorPorta->setText(TCFeDados::sSatServidorPorta);
    // The stored versions use a comma, "0,08", while the captions show a full stop.
    const QString versao = TCFeDados::sSatLayout.trimmed();
    rbLayout007->setChecked(versao == QLatin1String("0,07"));
    rbLayout008->setChecked(versao == QLatin1String("0,08"));
    rbLayout009->setChecked(versao == QLatin1String("0,09"));
    edtChaveValidador->setText(v.valor(kValidador));
    chkSatSemIntegrador->setChecked(v.ligado(QStringLiteral("SAT_SEM_INTEGRADOR")));
    chkSatSalvarLogXml->setChecked(v.ligado(QStringLiteral("SAT_SALVAR_LOG_XML_ENVIO")));
    edtMfeInput->setText(v.valor(kInput));
    edtMfeOutput->setText(v.valor(kOutput));
    // The controls' rules without changing the CF-e state the sale screen holds.
    const auto alteraModo = std::exchange(alteraModoCFe, {});
    // Called with the callback taken out, which is put back right after so that the user's clicks
    // are reported again.
    escolheLocal();
    alteraModoCFe = alteraModo;
    pnlCE->setVisible(m_ce);
    chkSatSemIntegrador->setVisible(m_ce);
    if (!m_ce) {
        lbCaminhoDll->hide();
        edtSatDll->hide();
        btnCaminhoDll->hide();
        // Outside CE the library and the IE format are not loaded. Their edits stay as they were,
        // and the Grava overload for keys keeps them from being stored.
        return;
    }
    // A stored key wins; the installation's default only fills a blank one.
    if (edtChaveValidador->text().trimmed().isEmpty())
        edtChaveValidador->setText(ChaveValidadorPadrao());
    chkMfeIEComZeros->setChecked(v.ligado(kIEComZeros));
    edtSatDll->setText(v.valor(kSatDll));
    // Needed although the check box is connected to it: if its state did not change above, toggled
    // was not emitted.
    AtualizaCaminhoDLL();
}

// Fits the controls to the chosen mode: the SAT configuration needs the device here, the address,
// port and test need the server, and the layout needs either of them.
void TPaginaSAT::escolheLocal()
{
    const bool noLocal = local();
    const bool servidor = rbSatServidor->isChecked();
    shared::DefineHabilitado(btnConfigurarSat, noLocal);
    for (QWidget *w : std::initializer_list<QWidget *>{lbIP, edtSatServidorIP, lbPorta, edtSatServidorPorta,
                                                       btnTestarConexao})
        w->setEnabled(servidor);
    for (QWidget *w : std::initializer_list<QWidget *>{lbLayout, rbLayout007, rbLayout008, rbLayout009})
        w->setEnabled(!naoUtiliza());
    // The callback is optional. It gets the CF-e type and whether the device is local: choosing
    // the server gives "SAT" and false, choosing this computer gives "SAT" and true.
    if (alteraModoCFe)
        alteraModoCFe(naoUtiliza() ? QStringLiteral("NFCE") : QStringLiteral("SAT"), !servidor);
}

// The library's path matters only in CE and without the integrator; in other cases its label, edit
// and button are hidden, but the text in the edit is kept.
void TPaginaSAT::AtualizaCaminhoDLL()
{
    const bool mostra = m_ce && chkSatSemIntegrador->isChecked();
    lbCaminhoDll->setVisible(mostra);
    edtSatDll->setVisible(mostra);
    btnCaminhoDll->setVisible(mostra);
}

// Copies the controls to `v`. The server and the absence of a device both give kSatLocal as off;
// CAIXA/TIPOCFE tells them apart, with "SAT" for the first and "NFCE" for the second.
void TPaginaSAT::Grava(TValoresConfiguracao &v)
{
    v.define(QStringLiteral("CAIXA/TIPOCFE"), naoUtiliza() ? QStringLiteral("NFCE") : QStringLiteral("SAT"));
    v.liga(kSatLocal, local());
    v.define(kValidador, edtChaveValidador->text());
    v.define(kInput, edtMfeInput->text());
    v.define(kOutput, edtMfeOutput->text());
    // Only the keys of the chosen mode are set, so choosing a server does not overwrite the
    // library, nor the other way round.
    if (local()) {
        v.define(kSatDll, edtSatDll->text().trimmed());
        v.liga(kIEComZeros, chkMfeIEComZeros->isChecked());
    } else {
        v.define(kServidorIP, edtSatServidorIP->text().trimmed());
        v.define(kServidorPorta, edtSatServidorPorta->text().trimmed());
    }
    // With no version marked, as when the loaded text matched none of the three, 0,07 is stored.
    const QString versao = rbLayout009->isChecked()   ? QStringLiteral("0,09")
                           : rbLayout008->isChecked() ? QStringLiteral("0,08")
                                                      : QStringLiteral("0,07");
    v.define(QStringLiteral("SAT/LAYOUT"), versao);
    v.liga(QStringLiteral("SAT_SEM_INTEGRADOR"), chkSatSemIntegrador->isChecked());
    v.liga(QStringLiteral("SAT_SALVAR_LOG_XML_ENVIO"), chkSatSalvarLogXml->isChecked());
}

// Says whether a key may be stored in the present mode, after the base class has agreed. With a
// local device in CE, the library passes and the server's address does not; with a server, it is
// the reverse.
bool TPaginaSAT::Grava(const TChaveConfiguracao &chave) const
{
    if (!TPaginaConfiguracao::Grava(chave))
        return false;
    const QString id = chave.id();
    // The device on this computer: the MF-e's library and IE format (CE only), never the server; the device
    // elsewhere or none: the server, never the library.
    if (id == kSatDll || id == kIEComZeros)
        return local() && m_ce;
    // Held back only for a local device outside CE; the other modes store these three keys in any
    // state.
    if (id == kValidador || id == kInput || id == kOutput)
        return !local() || m_ce;
    if (id == kServidorIP || id == kServidorPorta)
        return !local();
    return true;
}

// Brings the statics in line with the page, so that the next Carrega, which reads them, shows the
// same choice. The address and port are left alone for a local device, as they are in Grava.
void TPaginaSAT::AposGravar()
{
    TCFeDados::bSatLocal = local();
    if (!local()) {
        TCFeDados::sSatServidorIP = edtSatServidorIP->text().trimmed();
        TCFeDados::sSatServidorPorta = edtSatServidorPorta->text().trimmed();
    }
    TValoresConfiguracao v;
    // Fills a temporary set of values just to get the layout from the same rule that Grava uses,
    // including its fallback to 0,07.
    Grava(v);
    TCFeDados::sSatLayout = v.valor(QStringLiteral("SAT/LAYOUT"));
}

// Tests the address and port as they stand in the edits, without saving them. Both must be filled
// in; the first one missing gets the focus.
void TPaginaSAT::btnTestarConexaoClick()
{
    if (edtSatServidorIP->text().trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Informe o IP do servidor"), platform::MessageKind::Information);
        edtSatServidorIP->setFocus();
        return;
    }
    if (edtSatServidorPorta->text().trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Informe a porta do servidor"), platform::MessageKind::Information);
        edtSatServidorPorta->setFocus();
        return;
    }
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, testando comunicação com o servidor SAT..."),
                                      false, false);
    // Stays empty when the test returns false without an exception, and the error message then
    // gives no further detail.
    QString falha;
    bool conectou = false;
    try {
        conectou = testaServidor(edtSatServidorIP->text().trimmed(), edtSatServidorPorta->text().trimmed());
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    // Placed after the catch, so that the wait popup is closed for a failed test too, and before
    // the result is shown.
    shared::FechaAguarde();
    if (conectou)
        shared::MostraMensagem(QStringLiteral("Conexão estabelecida"), platform::MessageKind::Information);
    else
        shared::MostraMensagem(QStringLiteral("Não foi possível se conectar ao servidor.\r\r") + falha,
                               platform::MessageKind::Error);
}

// Stores these three keys at once, without waiting for the whole page to be saved.
void TPaginaSAT::gravaChavesMFeAgora()
{
    GravaAgora({kValidador, kInput, kOutput});
}

// With `gravaAntes`, and only in CE, the validator's key and the folders are stored first, so that
// the form opens with what is on the page already in the settings. The call is modal and has the
// page as its parent.
void TPaginaSAT::abreRegistrado(const QString &classe, bool gravaAntes)
{
    if (gravaAntes && m_ce)
        gravaChavesMFeAgora();
    shared::AbreFormularioRegistrado(classe, shared::TModoAbertura::Modal, this);
}

void TPaginaSAT::escolheCaminhoDll()
{
    const QString escolhido = escolheBiblioteca(edtSatDll->text());
    if (escolhido.isEmpty())
        return;
    // A refused library leaves the edit with its earlier path, and the user sees the reason.
    if (const QString recusa = RecusaBibliotecaMFe(escolhido); !recusa.isEmpty()) {
        shared::MostraMensagem(recusa, platform::MessageKind::Warning);
        return;
    }
    edtSatDll->setText(escolhido);
}

} // namespace tavil::pos
