/*
 * Runs two registration windows, the chart of accounts as a tree with a detail panel and the
 * internal codes as a grid with a record panel, both over one database connection. In the tree, a
 * change of selection drives the rest: it reloads the node's children, loads its account into
 * m_conta and decides which controls are enabled. Incluir, OK and the cost centre actions then
 * work on m_conta, and a successful save or deletion selects the parent so that the branch is read
 * again. The grid window keeps its rows in m_planos and the record under edit in m_editado.
 */
#include "backoffice/finance/bank/ui/chart_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/tree_view_helpers.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Second data slot of a tree node, next to the id in Qt::UserRole. It holds the account code,
// because ContasFilhas and ProximoCodigoConta are asked by code and not by id.
constexpr int kPapelCodigo = Qt::UserRole + 1;

// Shared by the catch blocks of both windows: the exception's own text is dropped and the user
// sees this sentence.
const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");

// The parent given here owns the button, so callers keep plain pointers and don't delete them.
QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// W needs a constructor that takes just the parent. Widgets created with a text, such as the check
// boxes, are therefore built by hand and named separately.
template <typename W> W *controle(const QString &nome, QWidget *pai)
{
    auto *w = new W(pai);
    w->setObjectName(nome);
    return w;
}

} // namespace

// --- tree base ---

TFormPadrao_TreeView::TFormPadrao_TreeView(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao)
{
    auto *linha = new QHBoxLayout(Conteudo());
    auto *esquerda = new QVBoxLayout;
    tv = controle<QTreeWidget>(QStringLiteral("tv"), Conteudo());
    tv->setHeaderHidden(true);
    tv->setDragEnabled(false);
    tv->setMinimumWidth(420);
    esquerda->addWidget(tv, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = botao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), Conteudo());
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), Conteudo());
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    esquerda->addLayout(botoes);
    linha->addLayout(esquerda, 1);
    // Left empty and without a layout here; the derived form installs its own layout on it.
    PanelDetalhe = controle<QWidget>(QStringLiteral("PanelDetalhe"), Conteudo());
    linha->addWidget(PanelDetalhe, 1);
    // marcaSelecionado has to run before tvChange. Moving from a child up to its parent makes
    // tvChange replace the parent's children, and `anterior` may be one of those, so its font must
    // be reset while it still exists. A null `atual`, as after a cleared selection, doesn't reach
    // tvChange.
    connect(tv, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *atual, QTreeWidgetItem *anterior) {
                marcaSelecionado(atual, anterior);
                if (atual)
                    tvChange(atual);
            });
    // The lambdas call the virtual methods at click time, when the derived object is complete, so
    // the base can wire buttons whose handlers it leaves pure.
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
}

int TFormPadrao_TreeView::IdContaDoNo(const QTreeWidgetItem *no)
{
    return no ? no->data(0, Qt::UserRole).toInt() : 0;
}

QTreeWidgetItem *TFormPadrao_TreeView::AdicionaNo(QTreeWidgetItem *pai, int id, const QString &texto)
{
    // A node built with a parent or with the tree attaches itself at the end of that parent's list
    // and is owned by it.
    auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tv);
    no->setText(0, texto);
    no->setData(0, Qt::UserRole, id);
    return no;
}

void TFormPadrao_TreeView::marcaSelecionado(QTreeWidgetItem *atual, QTreeWidgetItem *anterior)
{
    // Either pointer can be null: there is no previous node on the first selection and no current
    // one when the selection is cleared. Each node compares itself with `atual`, so one pass
    // clears the old mark and sets the new one.
    for (QTreeWidgetItem *no : {anterior, atual}) {
        if (!no)
            continue;
        QFont f = no->font(0);
        f.setBold(no == atual);
        f.setUnderline(no == atual);
        no->setFont(0, f);
    }
}

void TFormPadrao_TreeView::FormKeyDown(QKeyEvent *event)
{
    TFPadraoFormGeral::FormKeyDown(event);
    // The focus test keeps Delete usable as an editing key in the text fields of the panel; with a
    // modifier held it does nothing here.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && tv->hasFocus())
        btnExcluirClick();
}

// --- chart of accounts ---

TFormCadPlanoContas::TFormCadPlanoContas(QWidget *parent, platform::db::Connection *conexao)
    : TFormPadrao_TreeView(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadPlanoContas"));
    setWindowTitle(QStringLiteral("Cadastro de Plano de Contas"));
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu *arquivo = MainMenu->addMenu(QStringLiteral("Arquivo"));
    QAction *internos = arquivo->addAction(QStringLiteral("Planos de contas interno"));
    internos->setObjectName(QStringLiteral("PlanosInterno1"));
    connect(internos, &QAction::triggered, this, [this] { PlanosInternoClick(); });
    // The menu bar goes into the form's own layout, outside Conteudo(), so it takes its height
    // from the window and not from the tree area.
    if (layout())
        layout()->setMenuBar(MainMenu);

    auto *form = new QFormLayout(PanelDetalhe);
    edtIdentificador = controle<QLineEdit>(QStringLiteral("edtIdentificador"), PanelDetalhe);
    // Identifier and code are display fields: the id comes from the stored record and the code
    // from ProximoCodigoConta, so btngravarClick doesn't read either of them back.
    edtIdentificador->setReadOnly(true);
    edtCodigoConta = controle<QLineEdit>(QStringLiteral("edtCodigoConta"), PanelDetalhe);
    edtCodigoConta->setReadOnly(true);
    edtDescricao = controle<QLineEdit>(QStringLiteral("edtDescricao"), PanelDetalhe);
    edtDescricao->setMaxLength(60);
    cbbCodigoSped = controle<QComboBox>(QStringLiteral("cbbCodigoSped"), PanelDetalhe);
    lblReferencialVazio = controle<QLabel>(QStringLiteral("lblReferencialVazio"), PanelDetalhe);
    lblReferencialVazio->setText(
        QStringLiteral("O plano referencial não está carregado: a conta é gravada sem código SPED."));
    lblReferencialVazio->setWordWrap(true);
    cbbPlanoInterno = controle<QComboBox>(QStringLiteral("cbbPlanoInterno"), PanelDetalhe);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), PanelDetalhe);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    cbbCentroCusto = controle<QComboBox>(QStringLiteral("cbbCentroCusto"), PanelDetalhe);
    btnAdicionaCentroCusto =
        botao(QStringLiteral("btnAdicionaCentroCusto"), QStringLiteral("Adicionar"), PanelDetalhe);
    lstCentrosCusto = controle<QListWidget>(QStringLiteral("lstCentrosCusto"), PanelDetalhe);
    lstCentrosCusto->setToolTip(QStringLiteral("Pressione DELETE para remover"));
    form->addRow(QStringLiteral("Identificador"), edtIdentificador);
    form->addRow(QStringLiteral("Código da Conta"), edtCodigoConta);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    form->addRow(QStringLiteral("Código no SPED"), cbbCodigoSped);
    form->addRow(lblReferencialVazio);
    form->addRow(QStringLiteral("Plano de Contas Interno"), cbbPlanoInterno);
    form->addRow(QString(), chkAtivo);
    auto *cc = new QHBoxLayout;
    cc->addWidget(cbbCentroCusto, 1);
    cc->addWidget(btnAdicionaCentroCusto);
    form->addRow(QStringLiteral("Centro de custos"), cc);
    form->addRow(lstCentrosCusto);
    auto *rodape = new QLabel(QStringLiteral("Pressione DELETE para remover"), PanelDetalhe);
    form->addRow(rodape);
    connect(btnAdicionaCentroCusto, &QPushButton::clicked, this, [this] { btnAdicionaCentroCustoClick(); });
    // The list has no Delete handling of its own for this purpose; eventFilter catches the key
    // before the list sees it.
    lstCentrosCusto->installEventFilter(this);
    resize(1000, 600);
}

// Falls back to the main connection when none was given, so shared::ConexaoPrincipal must be set
// by the time such a form is shown.
platform::db::Connection &TFormCadPlanoContas::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Fills the lists before it selects a node: the selection runs tvChange, and mostraConta can find
// an account's SPED code or internal plan only in combos that are already loaded.
void TFormCadPlanoContas::FormShow()
{
    TFormPadrao_TreeView::FormShow();
    tv->clear();
    // An empty parent code asks for the top of the chart. Deeper levels are read as their parent
    // is selected.
    for (const TContaPlano &c : ContasFilhas(conexao(), QString())) {
        // leftJustified(50) pads the text with spaces and doesn't cut longer ones: a 12-character
        // text gets 38 spaces, one of 60 stays as it is.
        QTreeWidgetItem *no =
            AdicionaNo(nullptr, c.id, (c.codigo + QLatin1Char(' ') + c.descricao).leftJustified(50));
        no->setData(0, kPapelCodigo, c.codigo);
    }
    cbbCodigoSped->clear();
    // The blank entry at index 0 stands for "no code" and is the one mostraConta falls back to.
    cbbCodigoSped->addItem(QString(), QString());
    const auto referenciais = ContasReferenciais(conexao());
    for (const auto &[codigo, descricao] : referenciais)
        cbbCodigoSped->addItem(descricao + QStringLiteral(" - ") + codigo, codigo);
    // Kept for btngravarClick, which passes it to ValidaContaPlano, so the check knows whether
    // there were codes to choose from.
    m_referencialCarregado = !referenciais.empty();
    lblReferencialVazio->setVisible(!m_referencialCarregado);
    CarregaPlanosInternos();
    cbbCentroCusto->clear();
    cbbCentroCusto->addItem(QString(), 0);
    for (const auto &[id, descricao] : CentrosCustoAtivos(conexao()))
        cbbCentroCusto->addItem(descricao, id);
    if (tv->topLevelItemCount() > 0) {
        // Selecting the first account loads its children through tvChange, which is why
        // childCount() can be tested right afterwards.
        tv->setCurrentItem(tv->topLevelItem(0));
        if (sindex == QLatin1String("DISPONIBILIDADES") && tv->topLevelItem(0)->childCount() > 0)
            tv->setCurrentItem(tv->topLevelItem(0)->child(0));
    }
}

// Also runs after the internal codes window closes, so the chosen id is remembered before the
// combo is emptied and looked up again. If that id is no longer listed, findData gives -1 and
// max(0, -1) selects the blank entry.
void TFormCadPlanoContas::CarregaPlanosInternos()
{
    const int atual = cbbPlanoInterno->currentData().toInt();
    cbbPlanoInterno->clear();
    cbbPlanoInterno->addItem(QString(), 0);
    for (const TPlanoInterno &p : PlanosInternos(conexao(), true))
        cbbPlanoInterno->addItem(p.descricao + QStringLiteral(" - ") + p.codigo, p.id);
    cbbPlanoInterno->setCurrentIndex(std::max(0, cbbPlanoInterno->findData(atual)));
}

// Reads the children afresh on each selection instead of caching them, so saved and deleted
// accounts show up. The old nodes must go first or the branch would be listed twice; pointers to
// them are invalid afterwards.
void TFormCadPlanoContas::recarregaFilhos(QTreeWidgetItem *no)
{
    shared::ExcluiNosFilhos(no, false);
    for (const TContaPlano &c : ContasFilhas(conexao(), no->data(0, kPapelCodigo).toString())) {
        QTreeWidgetItem *filho = AdicionaNo(no, c.id, c.codigo + QLatin1Char(' ') + c.descricao);
        filho->setData(0, kPapelCodigo, c.codigo);
    }
    no->setExpanded(true);
}

// Reads m_conta as well as its argument, so m_conta must be set before the call. Cost centres need
// a stored account to link to: after Incluir the id is still 0, so the text fields open while the
// three cost centre controls stay disabled until the account has been saved and selected.
void TFormCadPlanoContas::habilitaEdicao(bool analitica)
{
    edtDescricao->setReadOnly(!analitica);
    cbbCodigoSped->setEnabled(analitica);
    cbbPlanoInterno->setEnabled(analitica);
    chkAtivo->setEnabled(analitica);
    cbbCentroCusto->setEnabled(analitica && m_conta && m_conta->id > 0);
    btnAdicionaCentroCusto->setEnabled(analitica && m_conta && m_conta->id > 0);
    lstCentrosCusto->setEnabled(analitica && m_conta && m_conta->id > 0);
    btngravar->setEnabled(analitica);
}

void TFormCadPlanoContas::mostraConta(const TContaPlano &conta)
{
    // A new account has no id yet and shows an empty field instead of 0.
    edtIdentificador->setText(conta.id > 0 ? QString::number(conta.id) : QString());
    edtCodigoConta->setText(conta.codigo);
    edtDescricao->setText(conta.descricao);
    // A code or plan that isn't in its combo gives -1 from findData and so shows as the blank
    // entry.
    cbbCodigoSped->setCurrentIndex(std::max(0, cbbCodigoSped->findData(conta.codigoSped)));
    cbbPlanoInterno->setCurrentIndex(std::max(0, cbbPlanoInterno->findData(conta.idContaInterna)));
    // Any status other than "I" counts as active, so a fresh TContaPlano with no status starts
    // ticked unless its default is "I".
    chkAtivo->setChecked(conta.status != QLatin1String("I"));
}

// Levels count from 0 at the top. Level 0 only lists its children; levels 1 to 3 also show their
// account read-only; level 3 enables Incluir; level 4 is the analytic account, with no children
// loaded and with editing, Excluir and cost centres on. Example: on a level 3 group the children
// are reloaded, its data is shown and OK stays disabled.
void TFormCadPlanoContas::tvChange(QTreeWidgetItem *no)
{
    btnIncluir->setEnabled(false);
    btnExcluir->setEnabled(false);
    const int nivel = shared::NivelNo(no);
    // Dropped before the new read, so an account left unsaved after Incluir is discarded when the
    // selection moves.
    m_conta.reset();
    lstCentrosCusto->clear();
    if (nivel <= 3)
        recarregaFilhos(no);
    if (nivel >= 1) {
        m_conta = CarregaContaPlano(conexao(), IdContaDoNo(no));
        // If the record can't be found, the panel is shown blank and, with m_conta empty, editing
        // stays off even at level 4.
        mostraConta(m_conta.value_or(TContaPlano{}));
    } else {
        mostraConta(TContaPlano{});
    }
    if (nivel == 3)
        btnIncluir->setEnabled(true);
    const bool analitica = nivel >= 4 && m_conta;
    habilitaEdicao(analitica);
    if (analitica) {
        btnExcluir->setEnabled(true);
        CarregaCentrosCusto();
    }
}

void TFormCadPlanoContas::CarregaCentrosCusto()
{
    lstCentrosCusto->clear();
    if (!m_conta || m_conta->id == 0)
        return;
    // The namespace is spelled out because the member of the same name hides the free function
    // that reads the links.
    for (const auto &[id, descricao] : backoffice::CarregaCentrosCusto(conexao(), m_conta->id)) {
        auto *item = new QListWidgetItem(descricao, lstCentrosCusto);
        item->setData(Qt::UserRole, id);
    }
}

// Prepares a new account in memory only; nothing is written and no node is added until OK. The
// group stays selected, and btngravarClick relies on that to find the parent.
void TFormCadPlanoContas::btnIncluirClick()
{
    QTreeWidgetItem *grupo = tv->currentItem();
    if (!grupo || shared::NivelNo(grupo) != 3)
        return;
    QString erro;
    const QString codigo = ProximoCodigoConta(conexao(), grupo->data(0, kPapelCodigo).toString(), &erro);
    // An empty code means none could be assigned, and `erro` then carries the reason shown to the
    // user.
    if (codigo.isEmpty()) {
        shared::MostraMensagem(erro, MessageKind::Warning);
        return;
    }
    TContaPlano nova;
    nova.codigo = codigo;
    nova.codigoPai = grupo->data(0, kPapelCodigo).toString();
    // Set before habilitaEdicao, which reads it. The id of 0 is what later marks the account as
    // new.
    m_conta = nova;
    mostraConta(nova);
    habilitaEdicao(true);
    lstCentrosCusto->clear();
    edtDescricao->setFocus();
}

void TFormCadPlanoContas::btngravarClick()
{
    TFormPadrao_TreeView::btngravarClick();
    // The form's OK button doubles as the edit permission: habilitaEdicao disables it for groups,
    // so a call arriving by another route is ignored as well.
    if (!m_conta || !btngravar->isEnabled())
        return;
    // Works on a copy, so a refused or failed save leaves m_conta as it was loaded and the typed
    // values in the fields.
    TContaPlano conta = *m_conta;
    conta.descricao = edtDescricao->text().trimmed();
    conta.codigoSped = cbbCodigoSped->currentData().toString();
    conta.idContaInterna = cbbPlanoInterno->currentData().toInt();
    conta.status = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const QString recusa = ValidaContaPlano(conta, m_referencialCarregado);
    if (!recusa.isEmpty()) {
        // The cursor goes to the description when that is empty; any other refusal sends it to the
        // SPED code.
        shared::MostraMensagem(recusa, MessageKind::Warning);
        (conta.descricao.isEmpty() ? static_cast<QWidget *>(edtDescricao) : cbbCodigoSped)->setFocus();
        return;
    }
    const bool nova = conta.id == 0;
    try {
        GravaContaPlano(conexao(), conta);
    } catch (const std::exception &) {
        shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        return;
    }
    // Set after the write has succeeded, so refusals and failures return earlier and leave the
    // previous result untouched.
    Modal = platform::ui::mrOk;
    QTreeWidgetItem *atual = tv->currentItem();
    // For a new account the selected node is the group itself; for an existing one it is the
    // account, whose parent is the group.
    QTreeWidgetItem *pai = nova ? atual : (atual ? atual->parent() : nullptr);
    if (conta.codigo.size() > 2 && pai) {
        m_conta.reset();
        // The selection is cleared first because choosing the node that is already current emits
        // no signal. After Incluir the group is still current, so without this step tvChange
        // wouldn't run and the new account wouldn't appear.
        tv->setCurrentItem(nullptr);
        tv->setCurrentItem(pai);
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
}

void TFormCadPlanoContas::btnExcluirClick()
{
    QTreeWidgetItem *no = tv->currentItem();
    if (!no || shared::NivelNo(no) < 4 || !btnExcluir->isEnabled())
        return;
    const int id = IdContaDoNo(no);
    TExclusaoConta r;
    try {
        // The confirmation is passed as a callback, so ExcluiContaPlano decides whether and when
        // to ask. A refusal comes back with a message; a result that is neither Recusada nor
        // Excluida ends without one.
        r = ExcluiContaPlano(conexao(), id, [] {
            return shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                                         QStringLiteral("Remoção definitiva do item selecionado"),
                                         platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
        });
    } catch (const std::exception &) {
        shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        return;
    }
    if (r.resultado == TResultadoExclusao::Recusada) {
        shared::MostraMensagem(r.mensagem, MessageKind::Warning);
        return;
    }
    if (r.resultado == TResultadoExclusao::Excluida) {
        shared::MostraMensagem(r.mensagem, MessageKind::Information);
        // The parent is read before the node is deleted, since `no` can't be used afterwards.
        QTreeWidgetItem *pai = no->parent();
        delete no;
        if (pai)
            tv->setCurrentItem(pai);
    }
}

void TFormCadPlanoContas::btnAdicionaCentroCustoClick()
{
    // A link needs the account's id, so an account not yet saved is turned away here too.
    if (!m_conta || m_conta->id == 0)
        return;
    // An empty answer means the link was made; otherwise the text is the refusal. The blank combo
    // entry is passed on as id 0.
    const QString recusa = VinculaCentroCusto(conexao(), m_conta->id, cbbCentroCusto->currentData().toInt());
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Warning);
        return;
    }
    CarregaCentrosCusto();
}

void TFormCadPlanoContas::lstCentrosCustoExclui()
{
    QListWidgetItem *item = lstCentrosCusto->currentItem();
    if (!m_conta || !item)
        return;
    DesvinculaCentroCusto(conexao(), m_conta->id, item->data(Qt::UserRole).toInt());
    CarregaCentrosCusto();
    shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."), MessageKind::Information);
}

// The dialog receives the pointer as it is, null included, and makes the same fallback to the main
// connection itself.
void TFormCadPlanoContas::PlanosInternoClick()
{
    TFormCadPlanoContasInterno f(this, m_conexao);
    f.exec();
    CarregaPlanosInternos();
}

// Delete on the cost centre list is consumed even with a modifier held, but removes the link only
// without one. Other keys and other widgets go on to the base.
bool TFormCadPlanoContas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstCentrosCusto && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete) {
            if (tecla->modifiers() == Qt::NoModifier)
                lstCentrosCustoExclui();
            return true;
        }
    }
    return TFormPadrao_TreeView::eventFilter(watched, event);
}

// --- internal codes ---

TFormCadPlanoContasInterno::TFormCadPlanoContasInterno(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadPlanoContasInterno"));
    setWindowTitle(QStringLiteral("Plano de contas interno"));
    auto *v = new QVBoxLayout(Conteudo());
    grdPlanos = controle<QTableWidget>(QStringLiteral("grdPlanos"), Conteudo());
    grdPlanos->setColumnCount(3);
    grdPlanos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Status")});
    grdPlanos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdPlanos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlanos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells stay read-only because changes go through the record panel; a double click opens it
    // instead of an editor.
    grdPlanos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdPlanos, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluir = botao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), Conteudo());
    btnAlterar = botao(QStringLiteral("btnAlterar"), QStringLiteral("Alterar"), Conteudo());
    btnExcluir = botao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), Conteudo());
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    v->addLayout(botoes);
    PanelRegistro = controle<QWidget>(QStringLiteral("PanelRegistro"), Conteudo());
    auto *form = new QFormLayout(PanelRegistro);
    edtCodigo = controle<QLineEdit>(QStringLiteral("edtCodigo"), PanelRegistro);
    edtCodigo->setMaxLength(20);
    edtDescricao = controle<QLineEdit>(QStringLiteral("edtDescricao"), PanelRegistro);
    edtDescricao->setMaxLength(60);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), PanelRegistro);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    form->addRow(QStringLiteral("Código:"), edtCodigo);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    form->addRow(QString(), chkAtivo);
    auto *rb = new QHBoxLayout;
    rb->addStretch();
    btnOKRegistro = botao(QStringLiteral("btnOKRegistro"), QStringLiteral("OK"), PanelRegistro);
    btnCancelarRegistro =
        botao(QStringLiteral("btnCancelarRegistro"), QStringLiteral("Cancelar"), PanelRegistro);
    rb->addWidget(btnOKRegistro);
    rb->addWidget(btnCancelarRegistro);
    form->addRow(rb);
    v->addWidget(PanelRegistro);
    PanelRegistro->hide();
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnOKRegistro, &QPushButton::clicked, this, [this] { btnOKRegistroClick(); });
    connect(btnCancelarRegistro, &QPushButton::clicked, this, [this] { btnCancelarRegistroClick(); });
    connect(grdPlanos, &QTableWidget::cellDoubleClicked, this, [this](int, int) { btnAlterarClick(); });
    // This OK just closes the window. Each record was already written by the panel's own OK, so
    // there is nothing left to save here.
    connect(btngravar, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    resize(640, 460);
}

platform::db::Connection &TFormCadPlanoContasInterno::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

void TFormCadPlanoContasInterno::FormShow()
{
    TFPadraoFormGeral::FormShow();
    CarregaLista();
}

// Row i of the grid is m_planos[i], and the handlers use the current row as the index, so the grid
// must keep this order. A reload puts the selection back on row 0; with an empty list Alterar and
// Excluir are disabled.
void TFormCadPlanoContasInterno::CarregaLista()
{
    m_planos = PlanosInternos(conexao(), false);
    grdPlanos->setRowCount(int(m_planos.size()));
    for (int i = 0; i < int(m_planos.size()); ++i) {
        const TPlanoInterno &p = m_planos[size_t(i)];
        grdPlanos->setItem(i, 0, new QTableWidgetItem(p.codigo));
        grdPlanos->setItem(i, 1, new QTableWidgetItem(p.descricao));
        grdPlanos->setItem(i, 2,
                           new QTableWidgetItem(p.status == QLatin1String("I") ? QStringLiteral("Inativo")
                                                                               : QStringLiteral("Ativo")));
    }
    if (!m_planos.empty())
        grdPlanos->selectRow(0);
    btnAlterar->setEnabled(!m_planos.empty());
    btnExcluir->setEnabled(!m_planos.empty());
}

// Keeps the whole record in m_editado, so the fields not shown in the panel, the id among them,
// survive until the save. The grid is disabled meanwhile, so its selection can't be changed by
// hand under the open panel.
void TFormCadPlanoContasInterno::abrePainel(const TPlanoInterno &plano)
{
    m_editado = plano;
    edtCodigo->setText(plano.codigo);
    edtDescricao->setText(plano.descricao);
    chkAtivo->setChecked(plano.status != QLatin1String("I"));
    PanelRegistro->show();
    grdPlanos->setEnabled(false);
    edtCodigo->setFocus();
}

void TFormCadPlanoContasInterno::btnIncluirClick()
{
    abrePainel(TPlanoInterno{});
}

void TFormCadPlanoContasInterno::btnAlterarClick()
{
    const int linha = grdPlanos->currentRow();
    // currentRow() is -1 when nothing is selected, which would turn into a huge index once cast to
    // size_t.
    if (linha < 0 || linha >= int(m_planos.size()))
        return;
    abrePainel(m_planos[size_t(linha)]);
}

void TFormCadPlanoContasInterno::btnOKRegistroClick()
{
    // Starts from the record as opened and overwrites just the three edited values. On a refusal
    // or a failed write the panel stays open with the text and the focus returns to the code.
    TPlanoInterno p = m_editado;
    p.codigo = edtCodigo->text().trimmed();
    p.descricao = edtDescricao->text().trimmed();
    p.status = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    const QString recusa = ValidaPlanoInterno(conexao(), p);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Warning);
        edtCodigo->setFocus();
        return;
    }
    try {
        GravaPlanoInterno(conexao(), p);
    } catch (const std::exception &) {
        shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        edtCodigo->setFocus();
        return;
    }
    // Cancel's handler also serves as the close step after a save: it hides the panel, enables the
    // grid and reloads the list, which now includes the change.
    btnCancelarRegistroClick();
}

void TFormCadPlanoContasInterno::btnCancelarRegistroClick()
{
    PanelRegistro->hide();
    grdPlanos->setEnabled(true);
    CarregaLista();
}

void TFormCadPlanoContasInterno::btnExcluirClick()
{
    const int linha = grdPlanos->currentRow();
    if (linha < 0 || linha >= int(m_planos.size()))
        return;
    // A copy, so the record stays valid through the message boxes whatever happens to m_planos.
    const TPlanoInterno p = m_planos[size_t(linha)];
    // Checked before the question, so the user isn't asked to confirm a deletion that would be
    // refused.
    if (PlanoInternoEmUso(conexao(), p.id)) {
        shared::MostraMensagem(
            QStringLiteral("Existem lançamentos referentes a este cadastro na tabela: Plano de contas."),
            MessageKind::Warning);
        return;
    }
    if (shared::CaixaMensagem(
            QStringLiteral("Excluir o plano de contas ") + p.descricao + QStringLiteral(" ? "),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    try {
        ExcluiPlanoInterno(conexao(), p.id);
    } catch (const std::exception &) {
        shared::MostraMensagem(kNaoGravou, MessageKind::Warning);
        // After a failed deletion both buttons stay disabled until CarregaLista next runs, for
        // example when the record panel is closed.
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
        return;
    }
    CarregaLista();
}

} // namespace tavil::backoffice
