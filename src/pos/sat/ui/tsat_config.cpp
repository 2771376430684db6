// The SAT set-up wizard.
#include "pos/sat/ui/tsat_config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

#include "platform/core/program_folder.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "pos/sat/ui/tsat_associar.h"
#include "pos/sat/ui/tsat_ativacao.h"
#include "pos/sat/ui/tsat_config_conexao.h"
#include "pos/sat/ui/tsat_extrair_logs.h"
#include "pos/sat/ui/tsat_status.h"
#include "pos/sat/ui/tsat_trocar_codigo.h"
#include "pos/station/emitente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos::sat {

using platform::MessageKind;

namespace {

// These captions are also data: cbEquipamentoChange stores the chosen text as MODELO and
// CarregaConfiguracao looks the stored text up again, so a reworded caption no longer matches a
// model saved earlier. kSelecione is the exception, as it is stored as an empty MODELO.
const QString kSelecione = QStringLiteral("Selecione");
const QString kDllMFe = QStringLiteral("DLL MFe");
const QString kIntegradorMFe = QStringLiteral("Integrador MFe");

QFrame *painel(QWidget *pai, const char *nome, int x, int y, int largura, int altura)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(x, y, largura, altura);
    return f;
}

QPushButton *link(QWidget *pai, const char *nome, const QString &texto, int x, int y, int largura)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: palette(link); "
                                    "text-decoration: underline; } QPushButton:disabled { color: gray; }"));
    b->setGeometry(x, y, largura, 26);
    // Push buttons in a QDialog are auto-default, so without this Enter could trigger a link as if
    // it had been clicked.
    b->setAutoDefault(false);
    return b;
}

QLabel *titulo(QWidget *pai, const QString &texto, int x, int y, int largura)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 22);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The order matters here: Funcao needs pnFuncoes, the signals need their widgets, and
// CarregaConfiguracao needs both the widgets and aSat, so it comes last. It ends in
// TestaComunicacao, so with a stored model the device is already queried during construction. The
// connection is kept as a plain pointer that the wizard never deletes.
TfrmSatConfig::TfrmSatConfig(int icaixa, platform::db::Connection *pConnection, QWidget *parent)
    : TFormSatDialogo(parent), Ficaixa(icaixa), m_conexao(pConnection)
{
    setObjectName(QStringLiteral("frmSatConfig"));
    setWindowTitle(QStringLiteral("Configurações Sat"));
    setFixedSize(980, 720);
    lbBemVindo =
        titulo(this, QStringLiteral("Seja bem-vindo ao assistente de configuração do S@T"), 16, 46, 948);
    lbBemVindo->setObjectName(QStringLiteral("lbBemVindo"));

    // step 1
    pnComunicacao = painel(this, "pnComunicacao", 16, 76, 948, 150);
    QLabel *passo1 = titulo(pnComunicacao, QStringLiteral("1º Passo"), 12, 8, 200);
    titulo(pnComunicacao, QStringLiteral("Comunicação com o SAT"), 12, 30, 400);
    Rotulo(pnComunicacao, QStringLiteral("Qual a marca do equipamento conectado neste computador?"), 12, 56,
           440);
    cbEquipamento = new QComboBox(pnComunicacao);
    cbEquipamento->setObjectName(QStringLiteral("cbEquipamento"));
    cbEquipamento->setGeometry(12, 82, 240, 26);
    lbTestarComunicacao =
        link(pnComunicacao, "lbTestarComunicacao", QStringLiteral("Testar comunicação"), 262, 82, 180);
    imgComunicacao = new QLabel(pnComunicacao);
    imgComunicacao->setObjectName(QStringLiteral("imgComunicacao"));
    imgComunicacao->setGeometry(880, 12, 48, 48);
    lbCaminhoDLL = Rotulo(pnComunicacao, QStringLiteral("Caminho DLL"), 12, 116, 100);
    edCaminhoDLL = Campo(pnComunicacao, "edCaminhoDLL", 116, 114, 420);
    btnCaminhoDLL = Botao(pnComunicacao, "btnCaminhoDLL", QStringLiteral("..."), 542, 112, 36);

    // step 2
    pnAtivacao = painel(this, "pnAtivacao", 16, 232, 948, 150);
    QLabel *passo2 = titulo(pnAtivacao, QStringLiteral("2º Passo"), 12, 8, 200);
    titulo(pnAtivacao, QStringLiteral("Ativação do SAT"), 12, 30, 400);
    imgAtivacao = new QLabel(pnAtivacao);
    imgAtivacao->setObjectName(QStringLiteral("imgAtivacao"));
    imgAtivacao->setGeometry(880, 12, 48, 48);
    rbAtivar = new QRadioButton(QStringLiteral("Preciso ativar meu equipamento SAT"), pnAtivacao);
    rbAtivar->setObjectName(QStringLiteral("rbAtivar"));
    rbAtivar->setGeometry(12, 56, 300, 24);
    rbAtivado = new QRadioButton(QStringLiteral("Meu equipamento SAT já está ativado"), pnAtivacao);
    rbAtivado->setObjectName(QStringLiteral("rbAtivado"));
    rbAtivado->setGeometry(12, 84, 300, 24);
    pnAtivado = painel(pnAtivacao, "pnAtivado", 320, 50, 550, 92);
    pnAtivado->setFrameShape(QFrame::NoFrame);
    Rotulo(pnAtivado, QStringLiteral("Informe o código de ativação do equipamento:"), 4, 4, 400);
    edtCodigoAtivacao = CampoCodigo(pnAtivado, "edtCodigoAtivacao", 4, 30);
    lbTestarCodigoAtivacao =
        link(pnAtivado, "lbTestarCodigoAtivacao", QStringLiteral("Testar código de ativação"), 264, 30, 220);
    // This panel has the same rectangle as pnAtivado (320, 50, 550 x 92), so the two must never be
    // visible together; the toggled handler of rbAtivar swaps them.
    pnAtivar = painel(pnAtivacao, "pnAtivar", 320, 50, 550, 92);
    pnAtivar->setFrameShape(QFrame::NoFrame);
    Rotulo(pnAtivar, QStringLiteral("O que você deseja fazer?"), 4, 0, 400);
    Rotulo(pnAtivar,
           QStringLiteral(
               "ATENÇÃO: Caso a conexão com a internet do equipamento SAT ainda não tenha sido "
               "configurada, primeiro configure-a clicando em \"Configurar conexão\" para então seguir "
               "com a ativação do equipamento clicando em \"Ativar equipamento\":"),
           4, 20, 542, 46);
    lbConfigurarConexao =
        link(pnAtivar, "lbConfigurarConexao", QStringLiteral("Configurar conexão"), 4, 66, 200);
    lbAtivarEquipamento =
        link(pnAtivar, "lbAtivarEquipamento", QStringLiteral("Ativar equipamento"), 220, 66, 200);

    // the device functions
    pnFuncoes = painel(this, "pnFuncoes", 16, 388, 948, 284);
    QLabel *passo3 =
        titulo(pnFuncoes,
               QStringLiteral("Agora que o equipamento está ativado você pode utilizar as funções do SAT"),
               12, 8, 900);
    lbFuncAssociarAssinatura =
        Funcao("lbFuncAssociarAssinatura", QStringLiteral("Associar assinatura ao SAT"),
               QStringLiteral("Associe o SAT conectado à Quenbar para poder iniciar as vendas.\n"
                              "* Necessário para iniciar as vendas com o SAT!"),
               12, 36);
    lbFuncTesteFimAFim =
        Funcao("lbFuncTesteFimAFim", QStringLiteral("Efetuar teste de venda"),
               QStringLiteral("Faça um teste completo com o SAT\nNão será gerada movimentação"), 322, 36);
    cbTesteSatAssociado = new QCheckBox(QStringLiteral("Assinatura já está associada"), pnFuncoes);
    cbTesteSatAssociado->setObjectName(QStringLiteral("cbTesteSatAssociado"));
    cbTesteSatAssociado->setGeometry(362, 104, 260, 22);
    // This function also hands out its image and description, because HabilitaPainel has to enable
    // all three on their own when the activation code fails.
    lbFuncTrocarCodigoAtivacao =
        Funcao("lbFuncTrocarCodigoAtivacao", QStringLiteral("Trocar código de ativação"),
               QStringLiteral("Altere o código de ativação do SAT"), 632, 36, &imgFuncTrocarCodigoAtivacao,
               &lbDescTrocarCodigoAtivacao);
    lbFuncConfigRede =
        Funcao("lbFuncConfigRede", QStringLiteral("Configurar interface de rede"),
               QStringLiteral("Configure a rede do SAT para comunicação com a SEFAZ"), 12, 134);
    lbFuncConsultarStatus =
        Funcao("lbFuncConsultarStatus", QStringLiteral("Consultar informações"),
               QStringLiteral("Consulte as informações e configurações atuais do SAT"), 322, 134);
    lbFuncExtrairLogs =
        Funcao("lbFuncExtrairLogs", QStringLiteral("Extrair Logs"),
               QStringLiteral("Visualize o registro das opeçações efetuadas com o SAT"), 632, 134);
    lbFuncBloquearSat = Funcao("lbFuncBloquearSat", QStringLiteral("Bloquear SAT"),
                               QStringLiteral("Bloquear funções fiscais do SAT"), 12, 206);
    lbFuncDesbloquearSat = Funcao("lbFuncDesbloquearSat", QStringLiteral("Desbloquear SAT"),
                                  QStringLiteral("Desbloquear funções fiscais do SAT"), 322, 206);
    lbFuncAtualizarSat = Funcao("lbFuncAtualizarSat", QStringLiteral("Atualizar SAT"),
                                QStringLiteral("Atualizar software do SAT"), 632, 206);

    btnOk->setText(QStringLiteral("F3 - Gravar"));
    // Enter must not close the wizard by way of these buttons; F3 is handled in keyPressEvent
    // instead.
    btnOk->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    // The positions come from the fixed size set above: with 980 x 720 the buttons start at x 746
    // and x 859, both at y 679, just below pnFuncoes, which ends at 388 + 284 = 672.
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 12);
    btnOk->move(width() - 105 - 16, height() - 29 - 12);

    // 1. creation
    const QString destaque = palette().color(QPalette::Highlight).name();
    for (QLabel *l : {passo1, passo2, passo3})
        l->setStyleSheet(QStringLiteral("color: %1;").arg(destaque));
    // The starting state is set by hand because the toggled handler that swaps the two panels is
    // connected further down.
    pnAtivar->hide();
    pnAtivado->show();
    rbAtivado->setChecked(true);
    m_carregando = true;
    cbEquipamento->addItem(kSelecione);
    // The state of the issuer decides which models are offered, so TEmitente::UF must be filled
    // before the wizard is created. Spaces and case do not matter (" sp " counts as "SP"); a state
    // other than SP or CE adds no models of its own.
    const QString uf = TEmitente::UF.trimmed().toUpper();
    if (uf == QLatin1String("SP")) {
        cbEquipamento->addItems({QStringLiteral("Bematech"), QStringLiteral("Control ID"),
                                 QStringLiteral("Daruma"), QStringLiteral("Dimep"), QStringLiteral("Elgin"),
                                 QStringLiteral("Elgin II"), QStringLiteral("Epson"),
                                 QStringLiteral("Gertec"), QStringLiteral("Kryptus"),
                                 QStringLiteral("Nitere"), QStringLiteral("Smart Elgin"),
                                 QStringLiteral("Sweda"), QStringLiteral("Tanca"), QStringLiteral("Urano")});
        edCaminhoDLL->clear();
    } else if (uf == QLatin1String("CE")) {
        cbEquipamento->addItems({kIntegradorMFe, kDllMFe});
    }
    // The emulator depends on the TESTE setting alone and is offered whatever the state is.
    if (!shared::ApenasNumeros(LeSat(QStringLiteral("TESTE"))).isEmpty())
        cbEquipamento->addItem(QStringLiteral("Emulador"));
    m_carregando = false;

    // The chooser is a replaceable member and is looked up at each click, so a function assigned
    // after construction takes effect.
    EscolhePasta = [this](const QString &inicio) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione uma pasta"), inicio);
    };
    connect(cbEquipamento, &QComboBox::currentIndexChanged, this, [this] {
        // currentIndexChanged is also emitted when the code moves the index; the flag keeps those
        // changes from being handled as a choice of the user, which would check files and rewrite
        // MODELO.
        if (!m_carregando)
            cbEquipamentoChange();
    });
    connect(lbTestarComunicacao, &QPushButton::clicked, this, [this] { lbTestarComunicacaoClick(); });
    connect(btnCaminhoDLL, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a missing chooser is treated like a cancelled
        // one and the stored path stays as it is.
        const QString pasta = EscolhePasta ? EscolhePasta(QDir::rootPath()) : QString();
        if (pasta.isEmpty())
            return;
        // Stored at once, as leaving the field would: the choice is not lost when the wizard closes.
        edCaminhoDLL->setText(QDir::toNativeSeparators(pasta));
        // setText does not emit editingFinished, so the handler below would not store this path.
        GravaSat(QStringLiteral("DLL"), edCaminhoDLL->text().trimmed());
    });
    connect(edCaminhoDLL, &QLineEdit::editingFinished, this, [this] {
        // A blank field is not stored: the previous path stays in the settings and
        // MostraCaminhoDLL shows it again on its next run.
        if (!edCaminhoDLL->text().trimmed().isEmpty())
            GravaSat(QStringLiteral("DLL"), edCaminhoDLL->text().trimmed());
    });
    connect(lbTestarCodigoAtivacao, &QPushButton::clicked, this, [this] { lbTestarCodigoAtivacaoClick(); });
    // a key typed in the code (Enter and backspace too) leaves the functions off until the next test
    edtCodigoAtivacao->installEventFilter(this);
    // textEdited covers changes made without a key press, such as pasting with the mouse. It is
    // not emitted by setText, so loading the stored code does not switch the functions off.
    connect(edtCodigoAtivacao, &QLineEdit::textEdited, this, [this] {
        SetImagem(imgAtivacao, false);
        HabilitaPainel(pnFuncoes, false);
    });
    // One connection is enough for both directions: the two radio buttons share a parent and
    // exclude each other, so choosing rbAtivado unchecks rbAtivar and emits this signal too.
    connect(rbAtivar, &QRadioButton::toggled, this, [this](bool marcado) {
        pnAtivar->setVisible(marcado);
        pnAtivado->setVisible(!marcado);
    });
    connect(lbConfigurarConexao, &QPushButton::clicked, this, [this] { lbConfigurarConexaoClick(); });
    connect(lbAtivarEquipamento, &QPushButton::clicked, this, [this] { lbAtivarEquipamentoClick(); });

    connect(lbFuncAssociarAssinatura, &QPushButton::clicked, this, [this] {
        // The dialog lives on the stack and is destroyed as soon as AbreDialogo returns, although
        // the wizard is its parent.
        TfrmSatAssociarAssinatura d(Ficaixa, m_conexao, this);
        AbreDialogo(d);
    });
    connect(lbFuncTesteFimAFim, &QPushButton::clicked, this, [this] {
        ChamaSat(QStringLiteral("Aguarde, testando venda com o SAT"),
                 [this] { aSat->TesteFimAFim(cbTesteSatAssociado->isChecked()); });
    });
    connect(lbFuncTrocarCodigoAtivacao, &QPushButton::clicked, this, [this] {
        {
            // The inner block ends the dialog's life before the code is read back and the device
            // is tested again.
            TfrmSatTrocarCodigoAtivacao d(Ficaixa, m_conexao, this);
            AbreDialogo(d);
        }
        RecarregaCodigoETesta();
    });
    connect(lbFuncConfigRede, &QPushButton::clicked, this, [this] {
        TfrmSatConfigConexao d(this, true, Ficaixa, m_conexao);
        AbreDialogo(d);
    });
    connect(lbFuncConsultarStatus, &QPushButton::clicked, this, [this] {
        TfrmSatStatusOperacional d(Ficaixa, m_conexao, this);
        AbreDialogo(d);
    });
    connect(lbFuncExtrairLogs, &QPushButton::clicked, this, [this] {
        TfrmSatExtrairLogs d(Ficaixa, m_conexao, this);
        AbreDialogo(d);
    });
    connect(lbFuncBloquearSat, &QPushButton::clicked, this,
            [this] { ChamaSat(QStringLiteral("Aguarde, bloqueando SAT"), [this] { aSat->BloquearSAT(); }); });
    connect(lbFuncDesbloquearSat, &QPushButton::clicked, this, [this] {
        ChamaSat(QStringLiteral("Aguarde, desbloqueando SAT"), [this] { aSat->DesbloquearSAT(); });
    });
    connect(lbFuncAtualizarSat, &QPushButton::clicked, this, [this] {
        ChamaSat(QStringLiteral("Aguarde, atualizando SAT"), [this] { aSat->AtualizarSoftwareSAT(); });
    });
    // Both buttons take the same way out: close() on a visible dialog rejects it, which leads to
    // done(), where the activation code is stored. The caller therefore cannot tell the two
    // buttons apart by the dialog's result.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::close);

    // TestaComunicacao and ArquivoFaltando use aSat without checking it, so it must exist before
    // the configuration is loaded and before the user can reach the combo.
    aSat = std::make_unique<TSat>(Ficaixa, m_conexao);
    CarregaConfiguracao();
}

// The destructor is defined here because the header only declares TSat, and unique_ptr needs the
// complete type to delete it.
TfrmSatConfig::~TfrmSatConfig() = default;

// The new number reaches aSat at once and the sub-dialogs the next time one is opened. The fields
// are not loaded again and no test is run.
void TfrmSatConfig::Seticaixa(int caixa)
{
    Ficaixa = caixa;
    if (aSat)
        aSat->iNumCaixa = caixa;
}

// Builds one entry of pnFuncoes: arrow image, link and description. All three are direct children
// of the panel, which is what lets HabilitaPainel reach them. At x 632, the last column, the
// description runs from 672 to 936 and still fits the panel's 948.
QPushButton *TfrmSatConfig::Funcao(const char *nome, const QString &tituloFuncao, const QString &descricao,
                                   int x, int y, QLabel **imagem, QLabel **rotuloDescricao)
{
    auto *img = new QLabel(pnFuncoes);
    // The other names are cut from the link's name, which must therefore start with "lbFunc":
    // "lbFuncBloquearSat" gives "imgFuncBloquearSat" here and "lbDescBloquearSat" below.
    img->setObjectName(QStringLiteral("img") + QString::fromLatin1(nome).mid(2));
    img->setGeometry(x, y + 2, 32, 32);
    img->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(24, 24));
    QPushButton *b = link(pnFuncoes, nome, tituloFuncao, x + 36, y, 260);
    QLabel *desc = Rotulo(pnFuncoes, descricao, x + 40, y + 26, 264, 64);
    desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    desc->setObjectName(QStringLiteral("lbDesc") + QString::fromLatin1(nome).mid(6));
    if (imagem)
        *imagem = img;
    if (rotuloDescricao)
        *rotuloDescricao = desc;
    return b;
}

// The result is kept in the dynamic property "ok" as well as in the picture; ImagemOk reads the
// property, so a pixmap set without this method would not change the recorded state.
void TfrmSatConfig::SetImagem(QLabel *imagem, bool ok)
{
    imagem->setProperty("ok", ok);
    imagem->setPixmap(style()
                          ->standardIcon(ok ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical)
                          .pixmap(40, 40));
    imagem->setToolTip(ok ? QStringLiteral("OK") : QStringLiteral("Não configurado"));
}

bool TfrmSatConfig::ImagemOk(const QLabel *imagem)
{
    // An image never passed to SetImagem has no such property, and the invalid QVariant converts
    // to false.
    return imagem->property("ok").toBool();
}

// Puts everything in the "not tested" state first and lets TestaComunicacao open the panels again
// according to the device's answers.
void TfrmSatConfig::CarregaConfiguracao()
{
    SetImagem(imgComunicacao, false);
    SetImagem(imgAtivacao, false);
    const QString modelo = LeSat(QStringLiteral("MODELO"));
    // Selecting the stored model must not run cbEquipamentoChange, which could show the missing
    // file message and would write MODELO back.
    m_carregando = true;
    // findText gives -1 for a model that is not in the list of this state; that becomes index 0,
    // "Selecione", without touching the stored MODELO.
    const int i = modelo.isEmpty() ? 0 : cbEquipamento->findText(modelo);
    cbEquipamento->setCurrentIndex(i < 0 ? 0 : i);
    m_carregando = false;
    edtCodigoAtivacao->setText(LeSat(QStringLiteral("CODIGOATIVACAO")));
    HabilitaPainel(pnAtivacao, false);
    HabilitaPainel(pnFuncoes, false);
    MostraCaminhoDLL();
    TestaComunicacao();
}

// The path matters for "DLL MFe" alone, so the three widgets are hidden for the other models. The
// field is refilled from the settings in either case, which drops text that was not stored.
void TfrmSatConfig::MostraCaminhoDLL()
{
    const bool dll = cbEquipamento->currentText() == kDllMFe;
    lbCaminhoDLL->setVisible(dll);
    edCaminhoDLL->setVisible(dll);
    btnCaminhoDLL->setVisible(dll);
    const QString caminho = LeSat(QStringLiteral("DLL"));
    // The default name is just displayed here; it enters the settings when the field emits
    // editingFinished or a folder is chosen.
    edCaminhoDLL->setText(caminho.isEmpty() ? QStringLiteral("libmfe.so") : caminho);
}

// Collects the files the model needs and stops at the first one absent. For Bematech with its
// library present but no bemasat.xml in the program folder, the path of the XML is returned. With
// both absent the library is named first, and the XML on the next attempt.
QString TfrmSatConfig::ArquivoFaltando(const QString &modelo)
{
    QStringList arquivos;
    const QString biblioteca = aSat->BibliotecaDoModelo(modelo);
    // A model without a library of its own gives an empty name, which must not be looked up as a
    // file.
    if (!biblioteca.isEmpty())
        arquivos << biblioteca;
    if (modelo == QLatin1String("Bematech"))
        arquivos << QDir(platform::programFolder()).filePath(QStringLiteral("bemasat.xml"));
    for (const QString &a : arquivos)
        if (!QFileInfo::exists(a))
            return a;
    return {};
}

// Runs for choices made by the user. The files are checked before anything is stored, so a model
// that cannot work on this computer never replaces the saved MODELO.
void TfrmSatConfig::cbEquipamentoChange()
{
    const QString modelo = cbEquipamento->currentText();
    const QString faltando = modelo == kSelecione ? QString() : ArquivoFaltando(modelo);
    if (!faltando.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Arquivo para comunicação com o SAT ") + modelo +
                                   QStringLiteral(" não encontrado.") + QStringLiteral("\r\r") +
                                   QStringLiteral("Arquivo necessário: ") + QStringLiteral("\r") +
                                   QDir::toNativeSeparators(faltando),
                               MessageKind::Error);
        // Without the flag, going back to "Selecione" would enter this method again and store an
        // empty MODELO.
        m_carregando = true;
        cbEquipamento->setCurrentIndex(0);
        m_carregando = false;
        return;
    }
    // "Selecione" is stored as empty, the value TestaComunicacao takes as "no model chosen".
    GravaSat(QStringLiteral("MODELO"), modelo == kSelecione ? QString() : modelo);
    // Earlier results belong to the previous model, so both steps go back to "not configured". The
    // new model is not tested here; the user starts that with lbTestarComunicacao.
    SetImagem(imgComunicacao, false);
    SetImagem(imgAtivacao, false);
    HabilitaPainel(pnAtivacao, false);
    HabilitaPainel(pnFuncoes, false);
    MostraCaminhoDLL();
}

// Switches a step panel on or off, with two special cases: the nested panels of pnAtivacao, and
// the change of code in pnFuncoes, which stays available while pnAtivacao is enabled.
void TfrmSatConfig::HabilitaPainel(QWidget *painelAlvo, bool estado)
{
    const auto aplica = [estado](QWidget *p) {
        p->setEnabled(estado);
        // Each child is switched explicitly, not just through its parent. In Qt a child disabled
        // explicitly stays disabled when its parent is enabled again, and the exception for
        // changing the code below relies on that.
        for (QWidget *w : p->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->setEnabled(estado);
    };
    aplica(painelAlvo);
    // The loop above goes one level deep, so the fields inside these two nested panels need a pass
    // of their own.
    if (painelAlvo == pnAtivacao) {
        aplica(pnAtivado);
        aplica(pnAtivar);
    }
    // This reads the current state of pnAtivacao, so callers must set that panel before pnFuncoes,
    // as TestaComunicacao does. Example: the device answers but the code fails, so pnAtivacao is
    // on and pnFuncoes is asked to go off; the panel stays on with just the change of code usable.
    // With pnAtivacao off, everything stays off.
    if (painelAlvo == pnFuncoes && pnAtivacao->isEnabled()) {
        // a device whose code fails can still get a new one
        pnFuncoes->setEnabled(true);
        for (QWidget *w : {static_cast<QWidget *>(lbFuncTrocarCodigoAtivacao),
                           static_cast<QWidget *>(imgFuncTrocarCodigoAtivacao),
                           static_cast<QWidget *>(lbDescTrocarCodigoAtivacao)})
            w->setEnabled(true);
    }
}

// Tests in two stages, communication first and then the activation code, and sets images and
// panels from the answers. It works from the stored settings, not from the fields, so callers must
// store a changed model or code first.
void TfrmSatConfig::TestaComunicacao()
{
    QString erro;
    shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, testando comunicação com o SAT"), false,
                                      false);
    try {
        // With no model stored nothing is asked of the device, and images and panels stay as they
        // were.
        if (!LeSat(QStringLiteral("MODELO")).isEmpty()) {
            if (aSat->ConsultarSAT(false)) {
                SetImagem(imgComunicacao, true);
                HabilitaPainel(pnAtivacao, true);
                // An empty code decides the result without a query to the device; otherwise the
                // operational status tells whether the code works.
                const bool ativo = !LeSat(QStringLiteral("CODIGOATIVACAO")).isEmpty() &&
                                   aSat->ConsultarStatusOperacional(false);
                SetImagem(imgAtivacao, ativo);
                HabilitaPainel(pnFuncoes, ativo);
            } else {
                SetImagem(imgComunicacao, false);
                SetImagem(imgAtivacao, false);
                HabilitaPainel(pnAtivacao, false);
                HabilitaPainel(pnFuncoes, false);
            }
        }
    } catch (const EFscSATErro &e) {
        // The text is kept and shown later, so that the wait popup is closed before the message
        // box opens.
        erro = e.Mensagem();
    } catch (const ESat &e) {
        erro = e.mensagem();
    } catch (const std::exception &e) {
        erro = QString::fromStdString(e.what());
    }
    shared::FechaAguarde();
    if (erro.isEmpty())
        return;
    shared::MostraMensagem(erro, MessageKind::Error);
    SetImagem(imgComunicacao, false);
}

void TfrmSatConfig::lbTestarComunicacaoClick()
{
    // TestaComunicacao does nothing visible when no model is stored, so the user is told here what
    // is missing.
    if (cbEquipamento->currentText() == kSelecione) {
        shared::MostraMensagem(QStringLiteral("Selecione um modelo de equipamento para efetuar o teste!"),
                               MessageKind::Warning);
        return;
    }
    TestaComunicacao();
}

void TfrmSatConfig::lbTestarCodigoAtivacaoClick()
{
    if (edtCodigoAtivacao->text().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Informe o código de ativação do equipamento!"),
                               MessageKind::Warning);
        edtCodigoAtivacao->setFocus();
        return;
    }
    // The code has to be stored before the test, which reads CODIGOATIVACAO from the settings and
    // not from the field.
    GravaCodigoAtivacao();
    TestaComunicacao();
}

void TfrmSatConfig::lbConfigurarConexaoClick()
{
    // The same dialog as in lbFuncConfigRede, but with false instead of true as its second
    // argument, so the two openings are not interchangeable.
    TfrmSatConfigConexao d(this, false, Ficaixa, m_conexao);
    AbreDialogo(d);
}

void TfrmSatConfig::lbAtivarEquipamentoClick()
{
    {
        // The block destroys the dialog, together with the TSat it owns, before the wizard tests
        // the device through its own aSat.
        TfrmSatAtivacao d(Ficaixa, m_conexao, this);
        AbreDialogo(d);
    }
    RecarregaCodigoETesta();
}

void TfrmSatConfig::RecarregaCodigoETesta()
{
    // The field must follow what the dialog may have stored: done() writes the field back on
    // closing, so an outdated text here would overwrite a new code.
    edtCodigoAtivacao->setText(LeSat(QStringLiteral("CODIGOATIVACAO")));
    TestaComunicacao();
}

// A failed write is reported with the name of the station file but does not stop the caller: the
// test still runs and the wizard still closes.
void TfrmSatConfig::GravaCodigoAtivacao()
{
    if (!GravaSat(QStringLiteral("CODIGOATIVACAO"), edtCodigoAtivacao->text()))
        shared::MostraMensagem(
            QStringLiteral("Não foi possível gravar o código de ativação no arquivo da estação (%1).")
                .arg(ArquivoEstacao()),
            MessageKind::Error);
}

// Accepting, rejecting and Esc all pass through done(), which makes it the one place to store the
// code on leaving. The field is written as it stands, tested or not.
void TfrmSatConfig::done(int resultado)
{
    GravaCodigoAtivacao();
    TFormSatDialogo::done(resultado);
}

void TfrmSatConfig::showEvent(QShowEvent *evento)
{
    TFormSatDialogo::showEvent(evento);
    // A window can receive more than one show event, for instance when it is hidden and shown
    // again; the signature dialog must open on the first one alone.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // A zero timer runs once control is back in the event loop, so the nested dialog does not open
    // in the middle of the show event. With the wizard as context, the call is dropped if the
    // wizard is destroyed first.
    QTimer::singleShot(0, this, [this] {
        TfrmSatAssociarAssinatura d(Ficaixa, m_conexao, this);
        AbreDialogo(d);
    });
}

void TfrmSatConfig::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOk->click();
        return;
    }
    // QLineEdit passes Enter on to the dialog, where QDialog would click the default button. Here
    // it is swallowed, so confirming the code does not set off another action.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        focusWidget() == edtCodigoAtivacao)
        return;
    TFormSatDialogo::keyPressEvent(evento);
}

// Complements textEdited, which stays silent for keys that leave the text unchanged, such as Enter
// or a backspace in an empty field. Keys without text, such as the arrows or Shift, keep the last
// result. Escape does carry a text and is excluded by name.
bool TfrmSatConfig::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCodigoAtivacao && evento->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(evento)->text().isEmpty() &&
        static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Escape) {
        SetImagem(imgAtivacao, false);
        HabilitaPainel(pnFuncoes, false);
    }
    // The key is observed, not consumed: the base class decides, and the field still receives it.
    return TFormSatDialogo::eventFilter(objeto, evento);
}

void InstalaConfiguracaoSat()
{
    shared::RegistraFormulario(QStringLiteral("TfrmSatConfig"), [](QWidget *dono) -> QWidget * {
        // Without an owner, or with an owner that lacks the property, the register number is 0,
        // because an invalid QVariant converts to 0.
        const int caixa = dono ? dono->property("icaixa").toInt() : 0;
        // The wizard is created without a connection, and the owner, when there is one, deletes it
        // as its Qt parent.
        return new TfrmSatConfig(caixa, nullptr, dono);
    });
}

} // namespace tavil::pos::sat
