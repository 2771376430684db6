/*
 * Lets an operator pick an employee, see which modules that employee may use and at what level,
 * unlock those rights for editing, and change or remove the login password. Selecting an employee
 * drives the module check boxes, and selecting a module drives the permission list, whose marks
 * are kept in `m_marcas`. A tick in either list ends in `gravaModulo`, which writes one module at
 * once, so there is no separate save step. Rows of the module list and entries of `m_modulos`
 * share the same index. `m_preenchendo` is raised while code fills the widgets, so that their
 * change signals are not taken for user edits.
 */
#include "backoffice/registrations/staff/ui/cadastro_usuarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/routines/browse/module_rights.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/supervisor_dialogs.h"
#include "shared/routines/ui/user_account_hooks.h"

namespace tavil::backoffice {

namespace {

// The button belongs to `pai`, which deletes it; the object name lets it be found by name at run
// time.
QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");

} // namespace

TFormCadastroDeUsuarios::TFormCadastroDeUsuarios(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadastroDeUsuarios"));
    setWindowTitle(QStringLiteral("Cadastro de Permissões de Usuários"));
    LabelFuncionario = new QLabel(QStringLiteral("Funcionário:"), this);
    dblFUNCIONARIO = new QComboBox(this);
    dblFUNCIONARIO->setObjectName(QStringLiteral("dblFUNCIONARIO"));
    LabelModulo = new QLabel(QStringLiteral("Módulo"), this);
    CheckListBoxModulos = new QListWidget(this);
    CheckListBoxModulos->setObjectName(QStringLiteral("CheckListBoxModulos"));
    CheckListBoxPermissoesN1 = new QListWidget(this);
    CheckListBoxPermissoesN1->setObjectName(QStringLiteral("CheckListBoxPermissoesN1"));
    BitBtnSenhaAlterar = botao("BitBtnSenhaAlterar", QStringLiteral("Alterar Senha"), this);
    BitBtnSenhaRemover = botao("BitBtnSenhaRemover", QStringLiteral("Remover senha"), this);
    BitBtnAlterarPermissoes = botao("BitBtnAlterarPermissoes", QStringLiteral("Alterar"), this);
    btnLimparTodos = botao("btnLimparTodos", QStringLiteral("Limpar permissões"), this);
    btnPermissaoTotal = botao("btnPermissaoTotal", QStringLiteral("Permissão total"), this);
    BitBtnFechar = botao("BitBtnFechar", QStringLiteral("Fechar"), this);

    shared::TFormImagens imagens;
    for (const auto &[b, glifo] :
         {std::pair{BitBtnAlterarPermissoes, "Alterar"}, std::pair{BitBtnSenhaAlterar, "Alterar"},
          std::pair{BitBtnSenhaRemover, "Excluir"}, std::pair{btnLimparTodos, "Desmarcar"},
          std::pair{btnPermissaoTotal, "Marcar"}, std::pair{BitBtnFechar, "OK"}})
        b->setIcon(imagens.Glifo(QString::fromLatin1(glifo)));

    auto *topo = new QHBoxLayout;
    topo->addWidget(LabelFuncionario);
    topo->addWidget(dblFUNCIONARIO, 1);
    topo->addWidget(BitBtnSenhaAlterar);
    topo->addWidget(BitBtnSenhaRemover);
    auto *listas = new QGridLayout;
    listas->addWidget(LabelModulo, 0, 0);
    listas->addWidget(new QLabel(QStringLiteral("Permissões"), this), 0, 1);
    listas->addWidget(CheckListBoxModulos, 1, 0);
    listas->addWidget(CheckListBoxPermissoesN1, 1, 1);
    listas->setColumnStretch(0, 3);
    listas->setColumnStretch(1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtnAlterarPermissoes);
    botoes->addWidget(btnPermissaoTotal);
    botoes->addWidget(btnLimparTodos);
    botoes->addStretch();
    botoes->addWidget(BitBtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(listas, 1);
    layout->addLayout(botoes);
    resize(640, 460);

    // Module editing starts locked and is opened by `BitBtnAlterarPermissoesClick`; the password
    // buttons are switched by `dblFUNCIONARIOChange` according to the selected employee.
    for (QWidget *w : std::initializer_list<QWidget *>{
             CheckListBoxModulos, LabelModulo, BitBtnAlterarPermissoes, btnLimparTodos, btnPermissaoTotal,
             BitBtnSenhaAlterar, BitBtnSenhaRemover})
        w->setEnabled(false);

    dblFUNCIONARIO->installEventFilter(this);
    // Qt emits these change signals for changes made by code as well as by the user, so each
    // handler below tests `m_preenchendo` first. Without the test, filling the lists would write
    // permissions back to the database.
    connect(dblFUNCIONARIO, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo)
            dblFUNCIONARIOChange();
    });
    connect(CheckListBoxModulos, &QListWidget::currentRowChanged, this, [this] {
        if (!m_preenchendo)
            CarregaPermissoesModulo();
    });
    connect(CheckListBoxModulos, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_preenchendo)
            CheckListBoxModulosClickCheck(CheckListBoxModulos->row(item), item->checkState() == Qt::Checked);
    });
    connect(CheckListBoxPermissoesN1, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_preenchendo)
            CheckListBoxPermissoesN1ClickCheck(CheckListBoxPermissoesN1->row(item),
                                               item->checkState() == Qt::Checked);
    });
    connect(BitBtnAlterarPermissoes, &QPushButton::clicked, this,
            &TFormCadastroDeUsuarios::BitBtnAlterarPermissoesClick);
    connect(BitBtnSenhaAlterar, &QPushButton::clicked, this,
            &TFormCadastroDeUsuarios::BitBtnSenhaAlterarClick);
    connect(BitBtnSenhaRemover, &QPushButton::clicked, this,
            &TFormCadastroDeUsuarios::BitBtnSenhaRemoverClick);
    connect(btnPermissaoTotal, &QPushButton::clicked, this, &TFormCadastroDeUsuarios::btnPermissaoTotalClick);
    connect(btnLimparTodos, &QPushButton::clicked, this, &TFormCadastroDeUsuarios::btnLimparTodosClick);
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// A dialog can be shown more than once; the lists are loaded on the first showing only, so a later
// one keeps the current selection and state.
void TFormCadastroDeUsuarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Enter in the employee combo moves to the next control.
bool TFormCadastroDeUsuarios::eventFilter(QObject *objeto, QEvent *evento)
{
    // The main and keypad Enter are different key codes. Returning true consumes the key;
    // otherwise it could go on to the dialog and press one of its default buttons.
    if (objeto == dblFUNCIONARIO && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Accepting, rejecting and closing the window all pass through here in QDialog, so the permissions
// are reapplied whichever way the dialog ends.
void TFormCadastroDeUsuarios::done(int resultado)
{
    QDialog::done(resultado);
    shared::ReaplicaPermissoesUsuario();
}

// Refills the combo and selects the employee `manter`; -1, or an id that is not in the list,
// leaves nothing selected. Id 0 is a real entry, hence the `>= 0` test. No change handler runs
// meanwhile, so the caller must call `dblFUNCIONARIOChange` afterwards.
void TFormCadastroDeUsuarios::carregaUsuarios(int manter)
{
    m_preenchendo = true;
    dblFUNCIONARIO->clear();
    try {
        m_usuarios = UsuariosCadastro(m_conexao);
    } catch (const std::exception &) {
        // When the list cannot be read, the combo still offers the supervisor, id 0, instead of
        // being empty.
        m_usuarios = {{0, QStringLiteral("SUPERVISOR"), true}};
    }
    for (const UsuarioCadastro &u : m_usuarios)
        dblFUNCIONARIO->addItem(u.nome, u.idFuncionario);
    dblFUNCIONARIO->setCurrentIndex(manter >= 0 ? dblFUNCIONARIO->findData(manter) : -1);
    m_preenchendo = false;
}

void TFormCadastroDeUsuarios::FormShow()
{
    // Openers of the form registry hand the employee in the property "Tag".
    if (property("Tag").isValid())
        Tag = property("Tag").toInt();
    carregaUsuarios(-1);
    m_preenchendo = true;
    CheckListBoxModulos->clear();
    try {
        m_modulos = ModulosUsuario(m_conexao);
    } catch (const std::exception &) {
        // With no modules the form still opens, and the loops over `m_modulos` simply do nothing.
        m_modulos.clear();
    }
    for (const ModuloUsuario &m : m_modulos) {
        auto *item = new QListWidgetItem(m.descricao, CheckListBoxModulos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_preenchendo = false;
    // Only a positive `Tag` preselects an employee; with 0 the combo stays unselected. The
    // selection is made silently because the single call below refreshes everything, with or
    // without an employee.
    if (Tag > 0) {
        m_preenchendo = true;
        dblFUNCIONARIO->setCurrentIndex(dblFUNCIONARIO->findData(Tag));
        m_preenchendo = false;
    }
    dblFUNCIONARIOChange();
}

int TFormCadastroDeUsuarios::FuncionarioSelecionado() const
{
    // No selection must give -1: the empty data of an unselected combo would convert to 0, which
    // is the supervisor's id.
    return dblFUNCIONARIO->currentIndex() < 0 ? -1 : dblFUNCIONARIO->currentData().toInt();
}

QString TFormCadastroDeUsuarios::NomeSelecionado() const
{
    return dblFUNCIONARIO->currentText();
}

void TFormCadastroDeUsuarios::dblFUNCIONARIOChange()
{
    const int id = FuncionarioSelecionado();
    BitBtnSenhaAlterar->setEnabled(id >= 0);
    // A failed query counts as no stored password, which leaves the remove button disabled.
    bool temSenha = false;
    if (id >= 0) {
        try {
            temSenha = TemSenhaArmazenada(m_conexao, id);
        } catch (const std::exception &) {
        }
    }
    BitBtnSenhaRemover->setEnabled(temSenha);
    // The supervisor (id 0) cannot be unlocked for editing, and once the module list is enabled
    // the button stays off.
    BitBtnAlterarPermissoes->setEnabled(id > 0 && !CheckListBoxModulos->isEnabled());
    m_preenchendo = true;
    // A module is checked when the employee's level is anything but `kSemAcesso`. With no employee
    // selected the lookup is skipped and every box is cleared.
    for (int i = 0; i < m_modulos.size(); ++i)
        CheckListBoxModulos->item(i)->setCheckState(
            id >= 0 && shared::PermissoesFuncionarioModulo(id, m_modulos[i].id) !=
                           QLatin1String(shared::kSemAcesso)
                ? Qt::Checked
                : Qt::Unchecked);
    m_preenchendo = false;
    if (CheckListBoxModulos->currentRow() >= 0)
        CarregaPermissoesModulo();
}

// Stores the marks and rebuilds the permission list from them. The row number is the permission's
// index, the same one a click later hands to `ClicaItemPermissao`: without the report entry the
// rows are 0 to 3, with it 0 to 4.
void TFormCadastroDeUsuarios::mostraMarcas(const MarcasPermissao &marcas)
{
    m_marcas = marcas;
    m_preenchendo = true;
    CheckListBoxPermissoesN1->clear();
    const int itens = marcas.comRelatorio ? 5 : 4;
    for (int i = 0; i < itens; ++i) {
        auto *item = new QListWidgetItem(kItensPermissao[i], CheckListBoxPermissoesN1);
        // An item without the enabled flag is still shown with its mark, but the user cannot
        // toggle it.
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        if (i != AcessoVisualizacao || marcas.visualizacaoPermitida)
            flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(marcas.marcado[i] ? Qt::Checked : Qt::Unchecked);
    }
    // The flag is a plain bool, not a counter: this also ends a guard raised by a caller, so
    // callers must lower theirs before calling and raise it again if they still need it.
    m_preenchendo = false;
}

void TFormCadastroDeUsuarios::CarregaPermissoesModulo()
{
    const int linha = CheckListBoxModulos->currentRow();
    const int id = FuncionarioSelecionado();
    if (linha < 0 || linha >= m_modulos.size() || id < 0) {
        CheckListBoxPermissoesN1->clear();
        return;
    }
    const ModuloUsuario &m = m_modulos[linha];
    // The namespace is needed because this method has the same name as the free function and would
    // hide it.
    mostraMarcas(backoffice::CarregaPermissoesModulo(m.descricao,
                                                     shared::PermissoesFuncionarioModulo(id, m.id),
                                                     shared::PermissoesModulo(id, m.id, true)));
}

// Changes the box only. The guard keeps `itemChanged` from starting
// `CheckListBoxModulosClickCheck`, which would save again.
void TFormCadastroDeUsuarios::marcaModulo(int linha, bool marcado)
{
    m_preenchendo = true;
    CheckListBoxModulos->item(linha)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    m_preenchendo = false;
}

// Writes one module from two sources, the module's check box and `m_marcas`, so both must be up to
// date before the call. `linha` must be a valid row; it is not tested here.
void TFormCadastroDeUsuarios::gravaModulo(int linha)
{
    const int id = FuncionarioSelecionado();
    const bool marcado = CheckListBoxModulos->item(linha)->checkState() == Qt::Checked;
    if (GravaPermissaoModulo(m_conexao, id, m_modulos[linha],
                             marcado ? MontaNivelPermissao(m_marcas) : QString(),
                             shared::CodigoFuncionarioConfirmado)) {
        // After a successful save of a checked module the screen already shows what was written,
        // so nothing is read again.
        if (marcado)
            return;
    } else {
        shared::MostraMensagem(kNaoGravou, shared::MessageKind::Error);
    }
    // What the database gives now: after a failure, or a removed row (modules 40 and 50 are then fully open).
    marcaModulo(linha, shared::PermissoesFuncionarioModulo(id, m_modulos[linha].id) !=
                           QLatin1String(shared::kSemAcesso));
    CarregaPermissoesModulo();
}

void TFormCadastroDeUsuarios::CheckListBoxPermissoesN1ClickCheck(int item, bool marcado)
{
    const int linha = CheckListBoxModulos->currentRow();
    // The permission list itself is not disabled by the constructor, so this test holds back
    // saving until the module list has been unlocked.
    if (linha < 0 || !CheckListBoxModulos->isEnabled())
        return;
    // One click may change other marks too, so the rule is applied to a copy and the whole list
    // redrawn. The order matters: `mostraMarcas` updates `m_marcas` and `marcaModulo` the check
    // box, and `gravaModulo` reads both.
    MarcasPermissao marcas = m_marcas;
    ClicaItemPermissao(marcas, item, marcado);
    mostraMarcas(marcas);
    marcaModulo(linha, marcas.algumMarcado());
    gravaModulo(linha);
}

// Turns a tick on a module into a click on a permission. Checking row 2, for example, makes row 2
// current, loads its marks and then ticks `AcessoCompleto`; unchecking it ticks `NaoLiberado`
// instead.
void TFormCadastroDeUsuarios::CheckListBoxModulosClickCheck(int linha, bool marcado)
{
    if (linha < 0 || linha >= m_modulos.size())
        return;
    m_preenchendo = true;
    // The permission handler works on the current row, so the row must be selected first, and its
    // marks loaded before the click is applied to them.
    CheckListBoxModulos->setCurrentRow(linha);
    m_preenchendo = false;
    CarregaPermissoesModulo();
    CheckListBoxPermissoesN1ClickCheck(marcado ? AcessoCompleto : NaoLiberado, true);
    if (!marcado)
        marcaModulo(linha, false);
}

void TFormCadastroDeUsuarios::BitBtnAlterarPermissoesClick()
{
    // The employee is tested first, so no password is asked for when there is nothing to edit. A
    // refused password leaves the form locked.
    if (FuncionarioSelecionado() <= 0 ||
        !shared::SolicitaSenhaSupervisor(QStringLiteral("SUPERVISOR"), false, true))
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckListBoxModulos, LabelModulo, btnPermissaoTotal,
                                                       btnLimparTodos})
        w->setEnabled(true);
    // The employee can no longer be switched here, so the unlocked rights stay tied to the one
    // chosen when the password was given.
    for (QWidget *w :
         std::initializer_list<QWidget *>{BitBtnAlterarPermissoes, LabelFuncionario, dblFUNCIONARIO})
        w->setEnabled(false);
    CheckListBoxModulos->setFocus();
}

void TFormCadastroDeUsuarios::BitBtnSenhaAlterarClick()
{
    const int id = FuncionarioSelecionado();
    if (id < 0)
        return;
    const QString nome = NomeSelecionado();
    // `GuardaAlteracaoSenha` decides the path: `Recusada` stops with a message, `Supervisor` asks
    // for the supervisor's password first, and any other result goes straight to the new password.
    // A failed query stops as well.
    GuardaSenha guarda = GuardaSenha::Recusada;
    try {
        guarda = GuardaAlteracaoSenha(m_conexao, id);
    } catch (const std::exception &) {
        shared::MostraMensagem(kNaoGravou, shared::MessageKind::Error);
        return;
    }
    if (guarda == GuardaSenha::Recusada) {
        shared::MostraMensagem(kMensagemSenhaSupervisorLogin, shared::MessageKind::Information);
        return;
    }
    if (guarda == GuardaSenha::Supervisor &&
        !shared::SolicitaSenhaSupervisor(QStringLiteral("SUPERVISOR"), true, true))
        return;
    if (!shared::AlteraSenhaUsuario(id, nome))
        return;
    // Reached only when `AlteraSenhaUsuario` returned true, so a cancelled change is not
    // registered.
    RegistraSenhaAlterada(m_conexao, id, nome);
    carregaUsuarios(id);
    dblFUNCIONARIOChange();
}

void TFormCadastroDeUsuarios::BitBtnSenhaRemoverClick()
{
    const int id = FuncionarioSelecionado();
    if (id < 0)
        return;
    if (id == 0) {
        shared::MostraMensagem(kMensagemRemoverSenhaSupervisor, shared::MessageKind::Information);
        return;
    }
    // The prompt is given the selected employee's name, unlike the other prompts here, which pass
    // SUPERVISOR.
    if (!shared::SolicitaSenhaSupervisor(NomeSelecionado(), true, true))
        return;
    if (!RemoveSenhaUsuario(m_conexao, id, NomeSelecionado(), shared::CodigoFuncionarioConfirmado)) {
        shared::MostraMensagem(kNaoGravou, shared::MessageKind::Error);
        return;
    }
    carregaUsuarios(id);
    dblFUNCIONARIOChange();
    // Must follow `dblFUNCIONARIOChange`, which sets this button itself and would overwrite an
    // earlier value.
    BitBtnSenhaRemover->setEnabled(false);
    shared::MostraMensagem(QStringLiteral("Senha removida com sucesso.\rInforme-a novamente."),
                           shared::MessageKind::Information);
}

void TFormCadastroDeUsuarios::btnPermissaoTotalClick()
{
    // Each module is saved on its own, so a failure shows its message and the loop goes on with
    // the next; modules already written stay written. The last module ends up selected.
    for (int i = 0; i < m_modulos.size(); ++i)
        CheckListBoxModulosClickCheck(i, true);
}

void TFormCadastroDeUsuarios::btnLimparTodosClick()
{
    for (int i = 0; i < m_modulos.size(); ++i)
        CheckListBoxModulosClickCheck(i, false);
}

} // namespace tavil::backoffice
