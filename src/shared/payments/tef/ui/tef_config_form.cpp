/*
 * Lets the operator choose the station's TEF manager, edit its settings and try it out. The first
 * show loads section TEFFSC of ArquivoIni into the fields, the combo's index decides which of the
 * two panels is visible, and "Gravar" writes the fields back and closes the dialog. "Ativar"
 * builds a temporary TFscTEF behind a small waiting window and reports the outcome in lblStatus,
 * without saving anything. At the end, both TEF windows are registered by name so that other code
 * can open them without knowing their classes.
 */
#include "shared/payments/tef/ui/tef_config_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ini/ini_file.h"
#include "shared/payments/tef/ui/tef_fsc.h"
#include "shared/payments/tef/ui/tef_gerenciadores_form.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared::tef {

namespace {

// TFscTEF reads PathDLL and ArquivoDLL from a section of this same name in the same file, so the
// two spellings must stay equal.
const QString kSecao = QStringLiteral("TEFFSC");

// With `maximo` at 0 the edit keeps Qt's own length limit.
QLineEdit *Campo(QWidget *dono, const char *nome, int maximo = 0)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QLatin1String(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in an edit would
// then click one of them, for instance "Ativar". Turning it off leaves the buttons to explicit
// clicks.
QPushButton *Botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Shared by both "..." buttons. getExistingDirectory returns an empty string on cancel, which the
// callers rely on to keep the old path.
std::function<QString(QWidget *, const QString &, const QString &)> TfrmConfigTefFsc::EscolhePasta =
    [](QWidget *dono, const QString &titulo, const QString &inicio) {
        return QFileDialog::getExistingDirectory(dono, titulo, inicio);
    };

TfrmCarregando::TfrmCarregando(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmCarregando"));
    lblMensagem = new QLabel(QStringLiteral("Carregando..."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont f = lblMensagem->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lblMensagem->setFont(f);
    lblMensagem->setAlignment(Qt::AlignCenter);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblMensagem);
    // The size must be set before the move, because rect() supplies the half size to subtract. On
    // a 1920 by 1080 screen at the origin the corner lands at 959 - 129 = 830 and 539 - 44 = 495.
    resize(260, 90);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
}

// Only builds the widgets. The settings file is not read before the first show, so a caller can
// still point ArquivoIni at another file after construction.
TfrmConfigTefFsc::TfrmConfigTefFsc(QWidget *parent)
    : QDialog(parent), ArquivoIni(TFscTEF::ArquivoConfiguracaoPadrao())
{
    setObjectName(QStringLiteral("frmConfigTefFsc"));
    setWindowTitle(QStringLiteral("TEF"));
    PanelPrincipal = new QWidget(this);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    auto *principal = new QVBoxLayout(PanelPrincipal);
    auto *escolha = new QFormLayout;
    cbTEF = new QComboBox(PanelPrincipal);
    cbTEF->setObjectName(QStringLiteral("cbTEF"));
    // The item order is part of the stored format: ItemIndex saves the position, and cbTEFChange
    // and BitBtn1Click compare against 0 (file exchange) and 1 (Sitef). A new item belongs at the
    // end.
    cbTEF->addItems({QStringLiteral("TEFDial (Por Arquivo)"), QStringLiteral("Sitef")});
    escolha->addRow(QStringLiteral("Gerenciador:"), cbTEF);
    principal->addLayout(escolha);

    PanelSitef = new QWidget(PanelPrincipal);
    PanelSitef->setObjectName(QStringLiteral("PanelSitef"));
    auto *sitef = new QFormLayout(PanelSitef);
    edCodLoja = Campo(PanelSitef, "edCodLoja", 8);
    edTerminal = Campo(PanelSitef, "edTerminal", 8);
    edEndereco = Campo(PanelSitef, "edEndereco");
    sitef->addRow(QStringLiteral("Código Loja"), edCodLoja);
    sitef->addRow(QStringLiteral("Terminal"), edTerminal);
    sitef->addRow(QStringLiteral("Endereço de IP"), edEndereco);
    principal->addWidget(PanelSitef);

    PanelArq = new QWidget(PanelPrincipal);
    PanelArq->setObjectName(QStringLiteral("PanelArq"));
    auto *arq = new QFormLayout(PanelArq);
    edReq = Campo(PanelArq, "edReq");
    edResp = Campo(PanelArq, "edResp");
    BitBtn2 = Botao(PanelArq, "BitBtn2", QStringLiteral("..."));
    BitBtn3 = Botao(PanelArq, "BitBtn3", QStringLiteral("..."));
    // The row layout is created without a parent; addRow takes ownership of it.
    auto linha = [](QLineEdit *e, QPushButton *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(e, 1);
        h->addWidget(b);
        return h;
    };
    arq->addRow(QStringLiteral("Arquivo Req"), linha(edReq, BitBtn2));
    arq->addRow(QStringLiteral("Arquivo Resp"), linha(edResp, BitBtn3));
    principal->addWidget(PanelArq);
    principal->addStretch(1);

    auto *rodape = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont f = lblStatus->font();
    f.setBold(true);
    lblStatus->setFont(f);
    BitBtn1 = Botao(this, "BitBtn1", QStringLiteral("Ativar"));
    BitBtn4 = Botao(this, "BitBtn4", QStringLiteral("Gravar"));
    rodape->addWidget(BitBtn1);
    rodape->addWidget(lblStatus, 1);
    rodape->addWidget(BitBtn4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(PanelPrincipal, 1);
    v->addLayout(rodape);
    resize(460, 260);

    connect(cbTEF, &QComboBox::currentIndexChanged, this, [this] { cbTEFChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
}

void TfrmConfigTefFsc::showEvent(QShowEvent *event)
{
    // Loads once per dialog object. Showing it again after a hide keeps what was typed instead of
    // reading the file over it.
    if (!m_criado) {
        m_criado = true;
        FormCreate();
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfrmConfigTefFsc::FormCreate()
{
    PanelSitef->hide();
    PanelArq->hide();
}

void TfrmConfigTefFsc::FormShow()
{
    platform::IniFile ini(ArquivoIni);
    // Signals are held back while the index is set, and cbTEFChange is called by hand at the end.
    // That call is needed anyway, since setting an index that is already current emits nothing and
    // the panels would stay hidden.
    cbTEF->blockSignals(true);
    const int item = ini.ReadInteger(kSecao, QStringLiteral("ItemIndex"), 0);
    // An index outside the list selects nothing: a stored 2 with two items gives -1, which hides
    // both panels and makes "Ativar" test gpNenhum. A missing key counts as 0.
    cbTEF->setCurrentIndex(item >= 0 && item < cbTEF->count() ? item : -1);
    cbTEF->blockSignals(false);
    edCodLoja->setText(ini.ReadString(kSecao, QStringLiteral("CodLoja")));
    edTerminal->setText(ini.ReadString(kSecao, QStringLiteral("Terminal")));
    edEndereco->setText(ini.ReadString(kSecao, QStringLiteral("EnderecoIP")));
    edReq->setText(ini.ReadString(kSecao, QStringLiteral("ArqReq")));
    edResp->setText(ini.ReadString(kSecao, QStringLiteral("ArqResp")));
    cbTEFChange();
}

void TfrmConfigTefFsc::cbTEFChange()
{
    PanelArq->setVisible(cbTEF->currentIndex() == 0);
    PanelSitef->setVisible(cbTEF->currentIndex() == 1);
}

void TfrmConfigTefFsc::BitBtn2Click()
{
    // Cancelling returns an empty path and leaves the field as it was.
    const QString pasta = EscolhePasta(this, QStringLiteral("Selecione uma pasta"), QStringLiteral("/"));
    if (!pasta.isEmpty())
        edReq->setText(pasta);
}

void TfrmConfigTefFsc::BitBtn3Click()
{
    const QString pasta = EscolhePasta(this, QStringLiteral("Selecione uma pasta"), QStringLiteral("/"));
    if (!pasta.isEmpty())
        edResp->setText(pasta);
}

void TfrmConfigTefFsc::BitBtn4Click()
{
    platform::IniFile ini(ArquivoIni);
    // The && chain stops at the first failed write, so later keys are not tried and lastError() is
    // read right after the failure. The dialog then stays open with the fields intact.
    const bool ok = ini.WriteInteger(kSecao, QStringLiteral("ItemIndex"), cbTEF->currentIndex()) &&
                    ini.WriteString(kSecao, QStringLiteral("CodLoja"), edCodLoja->text()) &&
                    ini.WriteString(kSecao, QStringLiteral("Terminal"), edTerminal->text()) &&
                    ini.WriteString(kSecao, QStringLiteral("EnderecoIP"), edEndereco->text()) &&
                    ini.WriteString(kSecao, QStringLiteral("ArqReq"), edReq->text()) &&
                    ini.WriteString(kSecao, QStringLiteral("ArqResp"), edResp->text());
    if (!ok) {
        MostraMensagem(QStringLiteral("Não foi possível gravar as configurações em ") + ArquivoIni +
                           QStringLiteral(":\r") + ini.lastError(),
                       MessageKind::Error);
        return;
    }
    accept();
}

void TfrmConfigTefFsc::BitBtn1Click()
{
    auto carregando = std::make_unique<TfrmCarregando>(this);
    carregando->show();
    // Gives the waiting window a chance to paint, since the initialisation below runs on this same
    // thread and blocks the event loop.
    QApplication::processEvents();
    const TFscTEFDTipo tipo = cbTEF->currentIndex() == 0   ? gpTefDial
                              : cbTEF->currentIndex() == 1 ? gpCliSiTef
                                                           : gpNenhum;
    try {
        // Lives only inside the try block: the component is released when the block ends, so
        // "Ativo" tells that the test succeeded, not that a manager is still running.
        TFscTEF tef(int(tipo), this);
        tef.ArquivoConfiguracao = ArquivoIni;
        tef.sCodLoja = edCodLoja->text();
        tef.sTerminal = edTerminal->text();
        tef.sIP = edEndereco->text();
        tef.Inicializa();
        const bool ativo = tef.FscTEF->Inicializado();
        lblStatus->setText(ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo"));
        lblStatus->setStyleSheet(ativo ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    } catch (const std::exception &e) {
        // Takes the waiting window off the screen before the error is reported. On success it goes
        // away when the method returns.
        carregando.reset();
        lblStatus->setText(QStringLiteral("Inativo"));
        lblStatus->setStyleSheet(QStringLiteral("color: red;"));
        // The component's own errors carry their text as a QString in mensagem(); other exceptions
        // go to the overload that takes the exception itself.
        const auto *tef = dynamic_cast<const EFscTEFErro *>(&e);
        if (tef)
            TExcecoes::ManipulaExcecoes(objectName(), tef->mensagem());
        else
            TExcecoes::ManipulaExcecoes(objectName(), e);
    }
}

void InstalaFormulariosTEF()
{
    RegistraFormulario(QStringLiteral("TfrmConfigTefFsc"),
                       [](QWidget *dono) -> QWidget * { return new TfrmConfigTefFsc(dono); });
    RegistraFormulario(QStringLiteral("TFCadGerenciadoresTEF"), [](QWidget *dono) -> QWidget * {
        // The connection is looked up when the window is requested, not when it is registered, so
        // registration may come before the database is opened. Without a connection the caller
        // receives null and must cope with having no window.
        if (!ConexaoPrincipal)
            return nullptr;
        return new TFCadGerenciadoresTEF(dono, ConexaoPrincipal);
    });
}

} // namespace tavil::shared::tef
