/*
 * Builds the advanced certificate settings dialog, loads a module's stored values into it and
 * writes them back. The library choices live in m_conf: a pick in one of those lists goes through
 * aplica to a setter, and atualiza then copies the resulting numbers back to the lists and enables
 * or locks the dependent controls. Valores reads the controls, so it relies on atualiza having run
 * after a change to m_conf. Both the OK handler and SaveCertInfo write from that snapshot.
 */
#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "shared/routines/messages/messages.h"

namespace tavil::fiscal {

namespace {

// The libraries that exist only on Windows: kept in the lists, where the position is the stored number,
// but not offered.
bool SoWindows(const QString &nome)
{
    // Case-sensitive, and made on the identifier rather than the shown words: xsMsXmlCapicom
    // matches, while xsLibXml2 and libOpenSSL do not and stay selectable.
    return nome.contains(QLatin1String("Capicom")) || nome.contains(QLatin1String("WinCrypt")) ||
           nome.contains(QLatin1String("WinINet")) || nome.contains(QLatin1String("WinHttp")) ||
           nome.startsWith(QLatin1String("xsMsXml"));
}

// An entry of a list: the setting's identifier (kept as the item's data) and the words shown for it.
struct Opcao
{
    const char *identificador;
    const char *palavras;
};

// The order of itens matters: the constructor and atualiza cast between list index and enum value,
// so an entry inserted in the middle would shift the stored numbers after it.
QComboBox *lista(QWidget *pai, const char *nome, std::initializer_list<Opcao> itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const Opcao &i : itens)
        c->addItem(QString::fromUtf8(i.palavras), QString::fromLatin1(i.identificador));
    // A disabled item cannot be picked by the user, but setCurrentIndex can still show it, so a
    // stored Windows choice stays visible and is written back unchanged.
    if (auto *modelo = qobject_cast<QStandardItemModel *>(c->model()))
        for (int i = 0; i < modelo->rowCount(); ++i)
            if (SoWindows(c->itemData(i).toString())) {
                modelo->item(i)->setEnabled(false);
                modelo->item(i)->setToolTip(QStringLiteral("Disponível somente no Windows"));
            }
    return c;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

} // namespace

// Creates the widgets, loads the stored values, connects the signals and then calls atualiza once,
// in that order. m_conf is built over *m_dados, so the class must declare m_dados first.
TFormConfgAvancadaCertificado::TFormConfgAvancadaCertificado(platform::db::Connection &conexao,
                                                             const QString &windowsCert,
                                                             const QString &modulo, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), FModulo(modulo), FWindowsCert(windowsCert),
      m_dados(std::make_unique<TConfiguracoesNFe>()), m_conf(std::make_unique<TConfiguracoes>(*m_dados))
{
    setObjectName(QStringLiteral("FormConfgAvancadaCertificado"));
    setWindowTitle(QStringLiteral("Configurações Avançadas"));
    auto *raiz = new QVBoxLayout(this);
    auto *cert = new QGroupBox(QStringLiteral("Certificado"), this);
    auto *fc = new QFormLayout(cert);
    cbxLocalCertificado = new QComboBox(cert);
    cbxLocalCertificado->setObjectName(QStringLiteral("cbxLocalCertificado"));
    // The station's store of certificates is the PKCS#11 token (smart card or token, or the software token of
    // the module the settings name).
    cbxLocalCertificado->addItems({QStringLiteral("Token do sistema (PKCS#11)"), QStringLiteral("Arquivo ")});
    fc->addRow(QStringLiteral("Local do certificado"), cbxLocalCertificado);
    lblRepWindows =
        new QLabel(QStringLiteral("Selecionar o certificado na tela anterior (\"Buscar Certificado\": "
                                  "os certificados do token PKCS#11 do módulo [FISCAL] PKCS11_MODULO)"),
                   cert);
    lblRepWindows->setWordWrap(true);
    lblRepWindows->setObjectName(QStringLiteral("lblRepWindows"));
    fc->addRow(lblRepWindows);
    edtCaminho = new QLineEdit(cert);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    // The limit also applies to setText, which cuts longer text without notice; EscolheCaminho
    // therefore checks the length before setting a path.
    edtCaminho->setMaxLength(kTamanhoMaximoCaminho);
    btnCaminhoCert = new QPushButton(QStringLiteral("..."), cert);
    btnCaminhoCert->setObjectName(QStringLiteral("btnCaminhoCert"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtCaminho);
    linha->addWidget(btnCaminhoCert);
    fc->addRow(QStringLiteral("Caminho"), linha);
    edtSenha = new QLineEdit(cert);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(100);
    edtSenha->setEchoMode(QLineEdit::Password);
    fc->addRow(QStringLiteral("Senha"), edtSenha);
    chkCompartilhaCertificado = new QCheckBox(
        QStringLiteral(
            "Compartilhar certificado entre todos os módulos de emissão de documentos eletrônicos."),
        cert);
    chkCompartilhaCertificado->setObjectName(QStringLiteral("chkCompartilhaCertificado"));
    fc->addRow(chkCompartilhaCertificado);
    raiz->addWidget(cert);

    auto *lib = new QGroupBox(QStringLiteral("Comunicação segura"), this);
    auto *fl = new QFormLayout(lib);
    cbSSLLib = lista(lib, "cbSSLLib",
                     {{"libNone", "Nenhum"},
                      {"libOpenSSL", "Padrão do sistema"},
                      {"libCapicom", "Repositório do Windows"},
                      {"libCapicomDelphiSoap", "Repositório do Windows com SOAP"},
                      {"libWinCrypt", "Criptografia do Windows"},
                      {"libCustom", "Personalizado"}});
    cbCryptLib = lista(lib, "cbCryptLib",
                       {{"cryNone", "Nenhuma"},
                        {"cryOpenSSL", "Padrão do sistema"},
                        {"cryCapicom", "Repositório do Windows"},
                        {"cryWinCrypt", "Criptografia do Windows"}});
    cbHttpLib = lista(lib, "cbHttpLib",
                      {{"httpNone", "Nenhuma"},
                       {"httpWinINet", "Internet do Windows"},
                       {"httpWinHttp", "HTTP do Windows"},
                       {"httpOpenSSL", "Padrão do sistema"},
                       {"httpIndy", "Componente alternativo"}});
    cbXmlSignLib = lista(lib, "cbXmlSignLib",
                         {{"xsNone", "Nenhuma"},
                          {"xsXmlSec", "Assinador alternativo"},
                          {"xsMsXml", "XML do Windows"},
                          {"xsMsXmlCapicom", "XML do Windows com repositório"},
                          {"xsLibXml2", "Padrão do sistema"}});
    // Not held in m_conf: the constructor loads this list from c.sslType, Valores reads it
    // directly, and atualiza changes just its enabled state.
    cbSSLType = lista(lib, "cbSSLType",
                      {{"LT_all", "O mais seguro disponível"},
                       {"LT_SSLv2", "SSL 2"},
                       {"LT_SSLv3", "SSL 3"},
                       {"LT_TLSv1", "TLS 1.0"},
                       {"LT_TLSv1_1", "TLS 1.1"},
                       {"LT_TLSv1_2", "TLS 1.2"},
                       {"LT_TLSv1_3", "TLS 1.3"},
                       {"LT_SSHv2", "SSH 2"}});
    fl->addRow(QStringLiteral("Segurança"), cbSSLLib);
    fl->addRow(QStringLiteral("Criptografia"), cbCryptLib);
    fl->addRow(QStringLiteral("Conexão HTTP"), cbHttpLib);
    fl->addRow(QStringLiteral("Assinatura do XML"), cbXmlSignLib);
    fl->addRow(QStringLiteral("Protocolo"), cbSSLType);
    // The one TLS back end never negotiates below 1.2: the older entries keep their stored numbers only.
    auto *notaTLS =
        new QLabel(QStringLiteral("SSL 2, SSL 3, TLS 1.0 e TLS 1.1 são tratados como TLS 1.2."), lib);
    notaTLS->setObjectName(QStringLiteral("lblNotaTLS"));
    notaTLS->setWordWrap(true);
    fl->addRow(notaTLS);
    seTimeOut = new QSpinBox(lib);
    seTimeOut->setObjectName(QStringLiteral("seTimeOut"));
    // Set before the value, because a new QSpinBox stops at 99. Later values are forced into this
    // range too: a stored 200 would show, and be saved, as 1000.
    seTimeOut->setRange(1000, 999999);
    seTimeOut->setSingleStep(10);
    seTimeOut->setValue(5000);
    fl->addRow(QStringLiteral("Tempo limite (ms)"), seTimeOut);
    chkDefaultLib = new QCheckBox(QStringLiteral("Configuração padrão"), lib);
    chkDefaultLib->setObjectName(QStringLiteral("chkDefaultLib"));
    fl->addRow(chkDefaultLib);
    raiz->addWidget(lib);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);

    // The stored values; a stored number that is not one raises (the opening stops).
    const TConfigCertificado c = LeConfigCertificado(m_conexao, FModulo);
    // A number outside the list is pulled to the nearest entry: a stored 7 gives index 1, the
    // file, and -3 gives 0, the token.
    cbxLocalCertificado->setCurrentIndex(std::clamp(c.repositorio, 0, 1));
    edtCaminho->setText(c.caminho);
    edtSenha->setText(c.senha);
    chkDefaultLib->setChecked(c.libPadrao);
    // SetSSLLib must come first: its preset also sets the three other libraries, and the calls
    // below then put the stored choices on top. In the reverse order the preset would overwrite
    // them. Each upper limit is the last index of its list, such as 5 for the six entries of
    // cbSSLLib.
    m_conf->SetSSLLib(TSSLLib(std::clamp(c.sslLib, 0, 5)));
    m_conf->SetSSLCryptLib(TSSLCryptLib(std::clamp(c.cryptLib, 0, 3)));
    m_conf->SetSSLHttpLib(TSSLHttpLib(std::clamp(c.httpLib, 0, 4)));
    m_conf->SetSSLXmlSignLib(TSSLXmlSignLib(std::clamp(c.xmlSignLib, 0, 4)));
    cbSSLType->setCurrentIndex(std::clamp(c.sslType, 0, 7));
    seTimeOut->setValue(c.timeout);
    chkCompartilhaCertificado->setChecked(c.compartilha);

    // activated reports a user's pick, not a setCurrentIndex call, so the copying done by atualiza
    // does not come back here.
    for (QComboBox *l : {cbSSLLib, cbCryptLib, cbHttpLib, cbXmlSignLib})
        connect(l, &QComboBox::activated, this, [this, l] { aplica(l); });
    connect(cbxLocalCertificado, &QComboBox::currentIndexChanged, this, [this] { atualiza(); });
    // setChecked does not emit clicked, so loading a stored tick leaves the stored libraries
    // alone. A click replaces them with one of two presets, and atualiza shows the result.
    connect(chkDefaultLib, &QCheckBox::clicked, this, [this](bool marcado) {
        m_conf->SetSSLLib(marcado ? TSSLLib::libCapicomDelphiSoap : TSSLLib::libWinCrypt);
        atualiza();
    });
    connect(btnCaminhoCert, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(
            this, QStringLiteral("Selecione o Certificado"), platform::programFolder(),
            QStringLiteral("Arquivos PFX (*.pfx);;Todos os Arquivos (*)"));
        // An empty name means the file dialog was cancelled; the path already entered stays.
        if (!arquivo.isEmpty())
            EscolheCaminho(arquivo);
    });
    connect(btnOK, &QPushButton::clicked, this, &TFormConfgAvancadaCertificado::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    atualiza();
}

// Defined here because the header merely forward-declares the two types held by unique_ptr, and
// deleting them needs the complete types.
TFormConfgAvancadaCertificado::~TFormConfgAvancadaCertificado() = default;

// Passes the picked index of one library list to m_conf, then refreshes the four lists, since one
// setter can change other libraries as well.
void TFormConfgAvancadaCertificado::aplica(QComboBox *l)
{
    if (m_atualizando)
        return;
    const int i = l->currentIndex();
    // The last branch takes whatever list is not one of the first three, so another list connected
    // to aplica needs a branch of its own.
    if (l == cbSSLLib)
        m_conf->SetSSLLib(TSSLLib(i));
    else if (l == cbCryptLib)
        m_conf->SetSSLCryptLib(TSSLCryptLib(i));
    else if (l == cbHttpLib)
        m_conf->SetSSLHttpLib(TSSLHttpLib(i));
    else
        m_conf->SetSSLXmlSignLib(TSSLXmlSignLib(i));
    atualiza();
}

// Data flows one way here, from m_conf to the lists; no setter is called, so running it again
// changes nothing.
void TFormConfgAvancadaCertificado::atualiza()
{
    m_atualizando = true;
    // With the defaults ticked, the lists and the timeout are locked but keep their values, which
    // Valores still returns.
    const bool padrao = chkDefaultLib->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(cbSSLLib), static_cast<QWidget *>(cbCryptLib),
                       static_cast<QWidget *>(cbHttpLib), static_cast<QWidget *>(cbXmlSignLib),
                       static_cast<QWidget *>(seTimeOut)})
        w->setEnabled(!padrao);
    // Index 1 is the file entry. Path and password are disabled for the token but not cleared, so
    // switching back brings them up again.
    const bool arquivo = cbxLocalCertificado->currentIndex() == 1;
    for (QWidget *w : {static_cast<QWidget *>(edtCaminho), static_cast<QWidget *>(edtSenha),
                       static_cast<QWidget *>(btnCaminhoCert)})
        w->setEnabled(arquivo);
    lblRepWindows->setVisible(!arquivo);
    cbSSLLib->setCurrentIndex(int(m_conf->Geral.SSLLib));
    cbCryptLib->setCurrentIndex(int(m_conf->Geral.SSLCryptLib));
    cbHttpLib->setCurrentIndex(int(m_conf->Geral.SSLHttpLib));
    cbXmlSignLib->setCurrentIndex(int(m_conf->Geral.SSLXmlSignLib));
    // The protocol list needs one of these two HTTP libraries and the defaults unticked;
    // httpOpenSSL with the defaults ticked leaves it locked.
    const bool tls = m_conf->Geral.SSLHttpLib == TSSLHttpLib::httpWinHttp ||
                     m_conf->Geral.SSLHttpLib == TSSLHttpLib::httpOpenSSL;
    cbSSLType->setEnabled(tls && !padrao);
    m_atualizando = false;
}

void TFormConfgAvancadaCertificado::EscolheCaminho(const QString &caminho)
{
    // A path of exactly the maximum length is accepted. A longer one empties the field, so the
    // earlier path is not kept either.
    if (caminho.size() > kTamanhoMaximoCaminho) {
        informa(QString::fromUtf8(kMensagemCaminhoExtenso));
        edtCaminho->clear();
        edtCaminho->setFocus();
        return;
    }
    edtCaminho->setText(caminho);
}

TConfigCertificado TFormConfgAvancadaCertificado::Valores() const
{
    TConfigCertificado c;
    c.repositorio = cbxLocalCertificado->currentIndex();
    // Outer spaces are dropped from the path but kept in the password, where they count as
    // characters.
    c.caminho = edtCaminho->text().trimmed();
    c.senha = edtSenha->text();
    c.libPadrao = chkDefaultLib->isChecked();
    c.sslLib = cbSSLLib->currentIndex();
    c.cryptLib = cbCryptLib->currentIndex();
    c.httpLib = cbHttpLib->currentIndex();
    c.xmlSignLib = cbXmlSignLib->currentIndex();
    c.sslType = cbSSLType->currentIndex();
    c.timeout = seTimeOut->value();
    c.compartilha = chkCompartilhaCertificado->isChecked();
    return c;
}

bool TFormConfgAvancadaCertificado::SaveCertInfo(const QString &windowsCert)
{
    // Set before the write, so the new serial is kept even when the write fails, and a later OK
    // would use it.
    FWindowsCert = windowsCert;
    // The fiscal:: qualifier is required: inside the class, the member of the same name hides the
    // free function.
    return fiscal::SaveCertInfo(m_conexao, FModulo, Valores(), windowsCert);
}

bool GravaCertificadoAlterado(platform::db::Connection &conexao, const QString &modulo,
                              const QString &serieAnterior, const QString &serie, bool configuracaoAvancada)
{
    // Returns before the dialog is built, so nothing is read from the database in these cases.
    if (serie == serieAnterior || !configuracaoAvancada)
        return true;
    // Constructing the dialog is what loads the module's stored values, which SaveCertInfo then
    // writes back with the new serial. It creates widgets, so it needs a QApplication and the GUI
    // thread; an exception from the load reaches the caller.
    TFormConfgAvancadaCertificado avancado(conexao, serie, modulo);
    return avancado.SaveCertInfo(serie);
}

void TFormConfgAvancadaCertificado::btnOKClick()
{
    const TConfigCertificado c = Valores();
    // cbSSLLib is disabled while the defaults are ticked, so the second argument tells the check
    // whether the library was open to choice.
    if (const auto recusa = ValidaConfigCertificado(c, cbSSLLib->isEnabled())) {
        informa(recusa->mensagem);
        // A refused field other than path or password leads to cbSSLLib; a new TCampoCertificado
        // value would land there too.
        QWidget *alvo = recusa->campo == TCampoCertificado::Caminho ? static_cast<QWidget *>(edtCaminho)
                        : recusa->campo == TCampoCertificado::Senha ? static_cast<QWidget *>(edtSenha)
                                                                    : static_cast<QWidget *>(cbSSLLib);
        alvo->setFocus();
        return;
    }
    // A failed write leaves the dialog open with its values, so OK can be pressed again.
    if (!GravaConfigCertificado(m_conexao, FModulo, c, FWindowsCert)) {
        informa(QStringLiteral("Não foi possível gravar os dados."));
        return;
    }
    accept();
}

} // namespace tavil::fiscal
