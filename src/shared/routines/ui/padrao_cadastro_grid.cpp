/*
 * Keeps a list in a client dataset and lets the user browse it in a grid or edit one row in a
 * panel below it. The constructor builds the widgets and dataset hooks; the first show runs
 * FormCreate, and each later show goes through FormShow and then FormActivate. Incluir, Alterar
 * and a double click meet in DBGridCadastroDblClick, which opens the panel, while the panel's OK
 * and Cancelar close it. Whether the panel is hidden is the state that FormActivate consults. All
 * closing passes through done, which asks FormCloseQuery first.
 */
#include "shared/routines/ui/padrao_cadastro_grid.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/key_preview.h"

namespace tavil::shared {

using namespace platform::ui;
using platform::dataset::DataSetState;

namespace {

// Auto-default is off because QDialog would otherwise let Enter press such a button while the
// focus is in another control. The caller adds the button to a layout; pai owns it.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(80, 24);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds everything except the parts that need a derived override: a virtual call made here would
// still reach this class's version, so FormCreate waits for garanteCriacao.
TFormPadraoCadastroGrid::TFormPadraoCadastroGrid(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent)
{
    platform::db::Connection &conn = ConexaoOuPrincipal(conexao);
    setObjectName(QStringLiteral("FormPadraoCadastroGrid"));
    setWindowTitle(QStringLiteral("Cadastro"));
    PreparaFormularioPadrao(this);
    // consumida starts false for each key, so a key counts as consumed only when FormKeyDown says
    // so.
    m_teclas = new PreVisualizacaoTeclas(this, [this](QKeyEvent *e) {
        bool consumida = false;
        FormKeyDown(e, consumida);
        return consumida;
    });

    // datasets
    dspCadastro = std::make_unique<platform::dataset::Provider>(conn);
    // This points to the query inside the provider, so it is valid only while dspCadastro lives
    // and must not be deleted.
    qryCadastro = &dspCadastro->query();
    qryGravacao = std::make_unique<platform::db::Query>(conn);
    cdsCadastro.objectName = QStringLiteral("cdsCadastro");
    cdsCadastro.setProvider(dspCadastro.get());
    cdsCadastroCODIGO = &cdsCadastro.addField(QStringLiteral("CODIGO"), platform::ftInteger);
    cdsCadastroDESCRICAO = &cdsCadastro.addField(QStringLiteral("DESCRICAO"), platform::ftString, 45);
    cdsCadastroDESCRICAO->setDisplayLabel(QStringLiteral("Descrição"));
    dsCadastro = new platform::dataset::DataSource(this);
    dsCadastro->setObjectName(QStringLiteral("dsCadastro"));
    dsCadastro->setDataSet(&cdsCadastro);
    // A new row carries code 0 until something gives it a real one.
    cdsCadastro.afterInsert = [this](platform::dataset::ClientDataSet &) {
        cdsCadastroCODIGO->setAsInteger(0);
    };
    // Keeps blank descriptions out of the list. A description of only spaces counts as blank: a
    // row being inserted is just cancelled, while an existing row is cancelled and then removed
    // from the dataset, without a call to ExcluiRegistro.
    cdsCadastro.beforePost = [this](platform::dataset::ClientDataSet &ds) {
        if (!cdsCadastroDESCRICAO->asString().trimmed().isEmpty())
            return;
        // Read before cancel, which ends the insert and with it the state that tells a new row
        // from an old one.
        const bool nova = ds.state() == DataSetState::Insert;
        ds.cancel();
        if (!nova && !ds.isEmpty())
            ds.deleteRecord();
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelPrincipal = new QWidget(this);
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    auto *principal = new QVBoxLayout(PanelPrincipal);
    principal->setContentsMargins(6, 6, 6, 0);

    PanelCadastro = new QWidget(PanelPrincipal);
    PanelCadastro->setObjectName(QStringLiteral("PanelCadastro"));
    auto *cadastro = new QHBoxLayout(PanelCadastro);
    cadastro->setContentsMargins(0, 0, 0, 0);
    DBGridCadastro = new DBGrid(PanelCadastro);
    DBGridCadastro->setObjectName(QStringLiteral("DBGridCadastro"));
    DBGridCadastro->setDataSource(dsCadastro);
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 293, true}});
    DBGridCadastro->setFocusPolicy(Qt::StrongFocus);
    cadastro->addWidget(DBGridCadastro, 1);
    auto *botoesLista = new QVBoxLayout;
    BitBtnIncluir = botao(PanelCadastro, "BitBtnIncluir", QStringLiteral("Incluir"));
    BitBtnAlterar = botao(PanelCadastro, "BitBtnAlterar", QStringLiteral("Alterar"));
    BitBtnExcluir = botao(PanelCadastro, "BitBtnExcluir", QStringLiteral("Excluir"));
    // Both need a row to act on, so they stay off until HabilitaBotoesCadastro finds the list
    // filled.
    BitBtnAlterar->setEnabled(false);
    BitBtnExcluir->setEnabled(false);
    botoesLista->addWidget(BitBtnIncluir);
    botoesLista->addWidget(BitBtnAlterar);
    botoesLista->addWidget(BitBtnExcluir);
    botoesLista->addStretch(1);
    cadastro->addLayout(botoesLista);
    principal->addWidget(PanelCadastro, 1);

    auto *ficha = new QFrame(PanelPrincipal);
    ficha->setFrameShape(QFrame::Panel);
    ficha->setFrameShadow(QFrame::Sunken);
    PanelFicha = ficha;
    PanelFicha->setObjectName(QStringLiteral("PanelFicha"));
    auto *fichaLayout = new QVBoxLayout(PanelFicha);
    LabelNome = new QLabel(QStringLiteral("Descrição:"), PanelFicha);
    LabelNome->setObjectName(QStringLiteral("LabelNome"));
    KvDBEditDescricao = new TKvDBEdit(PanelFicha);
    KvDBEditDescricao->setObjectName(QStringLiteral("KvDBEditDescricao"));
    KvDBEditDescricao->setDataSource(dsCadastro);
    KvDBEditDescricao->setDataField(QStringLiteral("DESCRICAO"));
    LabelNome->setBuddy(KvDBEditDescricao);
    fichaLayout->addWidget(LabelNome);
    fichaLayout->addWidget(KvDBEditDescricao);
    auto *botoesFicha = new QHBoxLayout;
    botoesFicha->addStretch(1);
    BitBtnCancelarFicha = botao(PanelFicha, "BitBtnCancelarFicha", QStringLiteral("Cancelar"));
    BitBtnOKFicha = botao(PanelFicha, "BitBtnOKFicha", QStringLiteral("OK"));
    botoesFicha->addWidget(BitBtnCancelarFicha);
    botoesFicha->addWidget(BitBtnOKFicha);
    fichaLayout->addStretch(1);
    fichaLayout->addLayout(botoesFicha);
    principal->addWidget(PanelFicha);
    layout->addWidget(PanelPrincipal, 1);

    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    auto *botoes = new QHBoxLayout(PanelBotoes);
    botoes->setContentsMargins(6, 4, 6, 6);
    botoes->addStretch(1);
    BitBtnOK = botao(PanelBotoes, "BitBtnOK", QStringLiteral("OK"));
    botoes->addWidget(BitBtnOK);
    layout->addWidget(PanelBotoes);

    setTabOrder(BitBtnIncluir, BitBtnAlterar);
    setTabOrder(BitBtnAlterar, BitBtnExcluir);
    setTabOrder(BitBtnExcluir, DBGridCadastro);
    resize(372, 267);

    // The lambdas call the virtual handlers, so an override in a derived registration runs without
    // a connection of its own.
    connect(BitBtnIncluir, &QPushButton::clicked, this, [this] { BitBtnIncluirClick(); });
    connect(BitBtnAlterar, &QPushButton::clicked, this, [this] { BitBtnAlterarClick(); });
    connect(BitBtnExcluir, &QPushButton::clicked, this, [this] { BitBtnExcluirClick(); });
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    connect(BitBtnOKFicha, &QPushButton::clicked, this, [this] { BitBtnOKFichaClick(); });
    connect(BitBtnCancelarFicha, &QPushButton::clicked, this, [this] { BitBtnCancelarFichaClick(); });
    connect(DBGridCadastro, &DBGrid::dblClick, this, [this] { DBGridCadastroDblClick(); });
    connect(DBGridCadastro, &DBGrid::titleClick, this, [this](int c) { DBGridCadastroTitleClick(c); });
    DBGridCadastro->onKeyDown = [](QKeyEvent *e) {
        return e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier; // the grid never deletes
    };
    // The signal covers the whole application, so focoMudou has to filter out the other windows.
    // Having this as context ends the connection with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *novo) { focoMudou(novo); });
}

TFormPadraoCadastroGrid::~TFormPadraoCadastroGrid()
{
    // dsCadastro is a child object and is deleted by the QWidget base, after the member
    // cdsCadastro is gone. Detaching it here keeps it from holding a dead dataset meanwhile.
    dsCadastro->setDataSet(nullptr);
}

// Runs FormCreate once, whether the dialog is opened by exec or by show. The flag is set before
// the call, so a show triggered from inside FormCreate doesn't run it again.
void TFormPadraoCadastroGrid::garanteCriacao()
{
    if (m_criado)
        return;
    m_criado = true;
    FormCreate();
}

// The zero sizes select the defaults in the geometry methods, so an override that wants other
// sizes sets them after calling this one. The dataset is created empty only if nothing has opened
// it yet.
void TFormPadraoCadastroGrid::FormCreate()
{
    FCarrega_IconeBtn = true;
    FWidth = 0;
    FHeightVisualizacao = 0;
    FHeightEdicao = 0;
    // bCampo_Chave_Descricao, bAbre_Inserindo and UltCod_Inserido start false / 0 with the object, so
    // what an opener sets between creating and showing the window stays
    if (!cdsCadastro.active())
        cdsCadastro.createDataSet();
}

// Locks the height and leaves the width free. The limits of the previous call are lifted first:
// with both still at 180, a resize to 305 would be held at 180.
void TFormPadraoCadastroGrid::fixaAltura(int altura)
{
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), altura);
    setFixedHeight(altura);
}

void TFormPadraoCadastroGrid::AplicaGeometriaVisualizacao()
{
    // Zero or less means that no height was chosen, and 180 is used.
    fixaAltura(FHeightVisualizacao > 0 ? FHeightVisualizacao : 180);
}

void TFormPadraoCadastroGrid::AplicaGeometriaEdicao()
{
    // The same rule for the open panel: an FHeightEdicao of 0 gives 305, one of 350 gives 350.
    fixaAltura(FHeightEdicao < 1 ? 305 : FHeightEdicao);
}

// Incluir follows habilita alone; the other two also need an open dataset with rows. With an empty
// list, true enables only Incluir, so this has to be called again whenever the number of rows may
// have changed.
void TFormPadraoCadastroGrid::HabilitaBotoesCadastro(bool habilita)
{
    BitBtnIncluir->setEnabled(habilita);
    const bool comLinhas = habilita && cdsCadastro.active() && !cdsCadastro.isEmpty();
    BitBtnAlterar->setEnabled(comLinhas);
    BitBtnExcluir->setEnabled(comLinhas);
}

bool TFormPadraoCadastroGrid::Editando() const
{
    // isHidden looks at the panel itself. isVisible would also be false while the dialog is off
    // screen, and an open edit would then pass for browsing.
    return !PanelFicha->isHidden();
}

// Runs at each showing made by the program, before FormActivate. With bAbre_Inserindo set, the
// dialog opens straight into a new row, and FormActivate then leaves the editing height alone
// because the panel is open.
void TFormPadraoCadastroGrid::FormShow()
{
    if (FCarrega_IconeBtn) {
        TFormImagens imagens;
        CopiaGlifo(imagens.BitBtnCancelar, BitBtnCancelarFicha);
        CopiaGlifo(imagens.BitBtnOK, BitBtnOKFicha);
        CopiaGlifo(imagens.BitBtnIncluir, BitBtnIncluir);
        CopiaGlifo(imagens.BitBtnAlterar, BitBtnAlterar);
        CopiaGlifo(imagens.BitBtnExcluir, BitBtnExcluir);
    }
    PanelFicha->hide();
    HabilitaBotoesCadastro(true);
    if (bAbre_Inserindo)
        BitBtnIncluirClick();
    else
        FocaControle(BitBtnIncluir);
}

// Also runs each time the window becomes active again. The early return keeps an edit from being
// shrunk to the browsing height when the user comes back from another window. While browsing, the
// width returns to FWidth, or to 378 when that is not set.
void TFormPadraoCadastroGrid::FormActivate()
{
    if (Editando())
        return;
    AplicaGeometriaVisualizacao();
    resize(FWidth > 0 ? FWidth : 378, height());
    HabilitaBotoesCadastro(true);
}

void TFormPadraoCadastroGrid::BitBtnIncluirClick()
{
    HabilitaBotoesCadastro(false);
    // The append has to come before the shared handler, which returns at once on an empty dataset;
    // otherwise the first row of an empty list could not be included.
    cdsCadastro.append();
    DBGridCadastroDblClick();
    FocaControle(KvDBEditDescricao);
}

void TFormPadraoCadastroGrid::BitBtnAlterarClick()
{
    DBGridCadastroDblClick();
}

// The single way into editing, so an override here affects Incluir, Alterar and the double click
// alike.
void TFormPadraoCadastroGrid::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    AplicaGeometriaEdicao();
    cdsCadastro.edit();
    // With the list disabled, the user can't move to another row while this one is being edited.
    // The panel is shown before it gets the focus, since a hidden control can't hold it.
    PanelCadastro->setEnabled(false);
    PanelFicha->show();
    HabilitaBotoesCadastro(false);
    FocaControle(KvDBEditDescricao);
}

// Checks the text in the control, because what was typed may not have reached the field yet. A
// blank text ends the edit through the cancel path instead of keeping the panel open. The base
// neither posts nor runs a statement here; writing the row is left to the derived registration.
void TFormPadraoCadastroGrid::BitBtnOKFichaClick()
{
    if (KvDBEditDescricao->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Descrição")),
                       MessageKind::Information);
        cdsCadastro.cancel();
        BitBtnCancelarFichaClick();
        return;
    }
    // Moves the typed text into the field before the panel is hidden.
    KvDBEditDescricao->updateRecord();
    PanelFicha->hide();
    PanelCadastro->setEnabled(true);
    AplicaGeometriaVisualizacao();
    HabilitaBotoesCadastro(true);
    FocaControle(DBGridCadastro);
}

// After the cancel, the steps are those that end BitBtnOKFichaClick. A change to how the panel
// closes belongs in both.
void TFormPadraoCadastroGrid::BitBtnCancelarFichaClick()
{
    cdsCadastro.cancel();
    PanelFicha->hide();
    PanelCadastro->setEnabled(true);
    AplicaGeometriaVisualizacao();
    HabilitaBotoesCadastro(true);
    FocaControle(DBGridCadastro);
}

// Confirmation and deletion are separate so that a derived registration can override
// ConfirmaExclusao, add its own checks and return false to stop.
void TFormPadraoCadastroGrid::BitBtnExcluirClick()
{
    if (!ConfirmaExclusao())
        return;
    ExcluiCadastro();
}

bool TFormPadraoCadastroGrid::ConfirmaExclusao()
{
    if (cdsCadastro.isEmpty()) {
        MostraMensagem(QStringLiteral("Não há cadastro para ser excluído."), MessageKind::Information);
        FocaControle(DBGridCadastro);
        return false;
    }
    const int resposta = CaixaMensagem(
        QStringLiteral("Excluir o cadastro ") + cdsCadastroDESCRICAO->asString() + QStringLiteral("? "),
        QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion);
    if (resposta == platform::AnswerNo) {
        FocaControle(DBGridCadastro);
        return false;
    }
    return true;
}

// Does nothing unless both the table and the key column are set. The row is found by its
// description when bCampo_Chave_Descricao is set, otherwise by its code.
void TFormPadraoCadastroGrid::ExcluiCadastro()
{
    if (stabela_principal.isEmpty() || scampo_chave.isEmpty())
        return;
    if (bCampo_Chave_Descricao)
        ExcluiRegistro(stabela_principal, scampo_chave, cdsCadastroDESCRICAO->asString(), true);
    else {
        // Taken before the refresh, after which another row may be current.
        const int codigo = int(cdsCadastroCODIGO->asInteger());
        ExcluiRegistro(stabela_principal, scampo_chave, QString::number(codigo), true);
        // The last inserted code is forgotten when its record is deleted, so the opener isn't
        // handed a code that no longer exists.
        if (codigo == UltCod_Inserido)
            UltCod_Inserido = 0;
    }
    // The position is kept to stay near the deleted row. Deleting row 5 of 5 leaves 4 rows, so 5
    // is out of range and the last row is chosen; deleting row 2 of 5 puts the cursor on the row
    // that moved up to 2.
    const int r = cdsCadastro.recNo();
    cdsCadastro.cancelUpdates();
    // A refresh needs something to run again, so it is skipped when neither the dataset nor its
    // query has a statement.
    if (!cdsCadastro.commandText().isEmpty() || !qryCadastro->sql().isEmpty())
        cdsCadastro.refresh();
    HabilitaBotoesCadastro(true);
    if (r < 1 || r > cdsCadastro.recordCount())
        cdsCadastro.last();
    else
        cdsCadastro.setRecNo(r);
}

// An empty list closes with mrCancel, as there is no row to choose. mrOk is returned only when the
// current row has a description; otherwise the dialog stays open after the message.
void TFormPadraoCadastroGrid::BitBtnOKClick()
{
    if (cdsCadastro.isEmpty()) {
        done(mrCancel);
        return;
    }
    if (!cdsCadastroDESCRICAO->asString().trimmed().isEmpty()) {
        done(mrOk);
        return;
    }
    MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.").arg(QStringLiteral("Descrição")),
                   MessageKind::Information);
}

void TFormPadraoCadastroGrid::DBGridCadastroTitleClick(int coluna)
{
    OrdenaGridPelaColuna(DBGridCadastro, coluna, true);
}

// The dialog's OK is off while the focus is in the edit panel, so it can't close the window in the
// middle of an edit. Focus that goes nowhere, to another window or to the OK button itself changes
// nothing.
void TFormPadraoCadastroGrid::focoMudou(QWidget *novo)
{
    if (!novo || novo->window() != this)
        return;
    if (PanelCadastro->isAncestorOf(novo))
        BitBtnOK->setEnabled(true);
    else if (PanelFicha->isAncestorOf(novo))
        BitBtnOK->setEnabled(false);
}

// Enter moves on like Tab, except on a button or in the grid, where it isn't consumed. Up and Down
// move between controls only from a line edit, which leaves the grid its own arrow keys.
void TFormPadraoCadastroGrid::FormKeyDown(QKeyEvent *event, bool &consumida)
{
    QWidget *focado = QApplication::focusWidget();
    if (focado && focado->window() != this)
        focado = nullptr;
    const int tecla = event->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && focado &&
        !qobject_cast<QPushButton *>(focado) && !qobject_cast<DBGrid *>(focado)) {
        focusNextPrevChild(true);
        consumida = true;
        return;
    }
    if (tecla == Qt::Key_F1) {
        AbreAjuda(QStringLiteral("cadastros.htm"));
        return;
    }
    if (qobject_cast<QLineEdit *>(focado) && (tecla == Qt::Key_Up || tecla == Qt::Key_Down)) {
        // Down passes true and goes forward; Up passes false and goes back.
        focusNextPrevChild(tecla == Qt::Key_Down);
        consumida = true;
    }
}

// Enter stops here, before QDialog can look for a default button to press. Esc still goes to
// QDialog, which rejects the dialog and so reaches done.
void TFormPadraoCadastroGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing drops an unfinished edit: a row still in Edit or Insert is cancelled, not posted. The
// base always agrees to close; an override that returns false keeps the dialog open.
bool TFormPadraoCadastroGrid::FormCloseQuery()
{
    PanelFicha->hide();
    if (cdsCadastro.state() == DataSetState::Edit || cdsCadastro.state() == DataSetState::Insert)
        cdsCadastro.cancel();
    if (QWidget *f = QApplication::focusWidget(); f && f->window() == this)
        f->clearFocus();
    return true;
}

int TFormPadraoCadastroGrid::exec()
{
    garanteCriacao();
    return QDialog::exec();
}

void TFormPadraoCadastroGrid::done(int result)
{
    if (!FormCloseQuery())
        return;
    // Esc and the window's close button arrive as QDialog::Rejected, which is turned into mrCancel
    // so that callers have one value to test for a cancel.
    QDialog::done(result == QDialog::Rejected ? int(mrCancel) : result);
}

void TFormPadraoCadastroGrid::showEvent(QShowEvent *event)
{
    garanteCriacao();
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Running FormShow then would hide the panel over an edit in progress.
    if (event->spontaneous())
        return;
    m_teclas->ativa(true);
    FormShow();
    FormActivate();
}

void TFormPadraoCadastroGrid::hideEvent(QHideEvent *event)
{
    // Minimising is spontaneous and keeps the key preview on; only a hide made by the program
    // turns it off.
    if (!event->spontaneous())
        m_teclas->ativa(false);
    QDialog::hideEvent(event);
}

void TFormPadraoCadastroGrid::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes on gaining and on losing activation, so isActiveWindow picks the gain.
    // m_criado keeps FormActivate from running before FormCreate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_criado)
        FormActivate();
}

} // namespace tavil::shared
