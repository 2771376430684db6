/*
 * Keeps the register of objects and their links to customers, with up to six identifiers and a
 * contract period for each link. The frame loads a customer's links once, filters them in memory
 * and opens the link dialog; from there an object or a customer can be registered, and the object
 * dialog can in turn open a link dialog. TSeletorDigitado, the typed search used for customers,
 * objects and types, keeps a key beside its text, and saving relies on comparing the two. In both
 * dialogs Tag 1 means change and other values mean new, and Tag and the ids must be set before the
 * first show.
 */
#include "backoffice/registrations/customers/ui/contract_objects_forms.h"

#include <algorithm>
#include <optional>

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/leitura_cliente.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/customers/ui/customer_form_internal.h"
#include "platform/db/query.h"
#include "platform/ui/colors.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

using namespace formulario_clientes;
using platform::MessageKind;

namespace {

// The edit colour of the object's description and type: 13291711 while focused, white otherwise.
void pintaEdicao(QWidget *edicao, bool focado)
{
    QPalette p = edicao->palette();
    p.setColor(QPalette::Base, focado ? platform::ui::colorFromTColor(13291711) : QColor(Qt::white));
    edicao->setPalette(p);
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, MessageKind::Information);
}

// An empty function means the ordinary modal exec. The dialogs hand the function on to the ones
// they open, so a replacement reaches nested dialogs too.
int executa(const std::function<int(QDialog &)> &f, QDialog &d)
{
    return f ? f(d) : d.exec();
}

} // namespace

// --- typed picker ---

TSeletorDigitado::TSeletorDigitado(const char *nome, Pesquisa pesquisa, bool cliente, QWidget *parent)
    : QWidget(parent), m_pesquisa(std::move(pesquisa)), m_cliente(cliente)
{
    // A line edit with a result list under it. The search function supplies the rows, and m_linhas
    // keeps them in the order of the list so that a row number finds its id.
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    edit = nomeado(new QLineEdit(this), nome);
    lista = new QListWidget(this);
    lista->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Lista"));
    lista->setMaximumHeight(120);
    lista->hide();
    v->addWidget(edit);
    v->addWidget(lista);
    edit->installEventFilter(this);
    lista->installEventFilter(this);
    connect(lista, &QListWidget::itemDoubleClicked, this, [this] { Escolhe(lista->currentRow()); });
    // Moving through the list previews the name in the edit but leaves chave alone. The focus test
    // matters: while Procura fills the list and sets its first row, the typed text must not be
    // overwritten.
    connect(lista, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha >= 0 && linha < int(m_linhas.size()) && lista->hasFocus())
            edit->setText(m_linhas[size_t(linha)].nome);
    });
    // The signal covers the whole application, so leaving means focus going from inside the picker
    // to a widget outside it. Moving between edit and list does not count, nor does a null new
    // widget, as when the user switches to another program.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antigo, QWidget *novo) {
        if (antigo && isAncestorOf(antigo) && novo && !isAncestorOf(novo)) {
            lista->hide();
            if (aoSair)
                aoSair();
        }
    });
}

// Searches for the typed text and returns true when the first row was taken at once. Otherwise the
// list stays open and the focus goes where the user is likely to continue.
bool TSeletorDigitado::Procura()
{
    m_linhas = m_pesquisa(edit->text());
    lista->clear();
    for (const TItemPesquisa &l : m_linhas)
        lista->addItem(l.nome);
    lista->show();
    // m_cliente is passed along because the rule for taking a row outright can differ between
    // customers and the other searches.
    if (!m_linhas.empty() && TextoEscolheLinha(edit->text(), m_linhas.front(), m_cliente)) {
        Escolhe(0);
        return true;
    }
    // Compared without accents or case: "ana" is found inside "Mariana", so the list gets the
    // focus. An empty text is contained in any name and goes the same way. If the first name does
    // not contain the text, the text is selected for retyping.
    if (!m_linhas.empty() && shared::TrocaAcentos(m_linhas.front().nome)
                                 .toUpper()
                                 .contains(shared::TrocaAcentos(edit->text().trimmed()).toUpper())) {
        lista->setCurrentRow(0);
        lista->setFocus();
    } else {
        edit->selectAll();
    }
    return false;
}

void TSeletorDigitado::Escolhe(int linha)
{
    // Enter in a list without a current row arrives here as -1 and is ignored.
    if (linha < 0 || linha >= int(m_linhas.size()))
        return;
    // Key and name are set before the hook runs, so aoEscolher already sees the new choice.
    Define(m_linhas[size_t(linha)].id, m_linhas[size_t(linha)].nome);
    if (aoEscolher)
        aoEscolher();
}

// The one place where key, chosen name and text are brought into step. It calls no hook, so
// dialogs can use it to load a value, and Define(0, "") clears the choice.
void TSeletorDigitado::Define(int id, const QString &nome)
{
    chave = id;
    m_nomeEscolhido = nome;
    edit->setText(nome);
    lista->hide();
}

bool TSeletorDigitado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == edit) {
        // Swallowing Enter keeps it from pressing the dialog's default button; here it means
        // search.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Procura();
            return true;
        }
        if (tecla->key() == Qt::Key_Down && lista->isVisible()) {
            lista->setFocus();
            return true;
        }
    } else if (objeto == lista) {
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Escolhe(lista->currentRow());
            return true;
        }
        // Escape goes back to the edit and is swallowed, since QDialog would otherwise close on
        // it.
        if (tecla->key() == Qt::Key_Escape) {
            edit->setFocus();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete || tecla->modifiers().testFlag(Qt::ControlModifier))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- customer search mode ---

namespace {
// The mode chosen in a link dialog's menu; none until a user chooses one.
std::optional<int> g_modoPesquisaCliente;
} // namespace

// The choice is held for the whole program run and shared by the link dialogs; without one, the
// employee's setting applies. An optional is needed because mode 0 is itself a valid choice.
int TFormCadObjetoContrato::ModoPesquisaCliente() const
{
    return g_modoPesquisaCliente ? *g_modoPesquisaCliente
                                 : ModoPesquisaClientes(m_conexao, shared::CodigoFuncionarioLogado, 1);
}

void TFormCadObjetoContrato::EscolheModoPesquisaCliente(int modo)
{
    g_modoPesquisaCliente = modo;
    for (int m = 0; m < 3; ++m)
        mniPesquisaCliente[size_t(m)]->setChecked(m == modo);
    // A new mode can change the result for the text already typed, so the search runs again at
    // once. With a fixed customer the picker is disabled and must not be touched.
    if (edtCliente->isEnabled())
        edtCliente->Procura();
}

// --- object dialog ---

TFormCadObjeto::TFormCadObjeto(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadObjeto"));
    auto *form = new QFormLayout;
    edtDescricao = nomeado(new QLineEdit(this), "edtDescricao");
    edtDescricao->setMaxLength(40);
    edtTipo = new TSeletorDigitado(
        "edtTipo", [this](const QString &t) { return PesquisaTiposObjeto(m_conexao, t); }, false, this);
    lblTipo = new QLabel(this);
    cbAtivo = nomeado(new QCheckBox(QStringLiteral("Ativo"), this), "cbAtivo");
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);
    form->addRow(lblTipo, edtTipo);
    form->addRow(QString(), cbAtivo);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnVincular = nomeado(new QPushButton(QStringLiteral("Vincular Objeto ao Cliente"), this), "btnVincular");
    botoes->addWidget(btnVincular);
    botoes->addLayout(botoesOkCancelar(this, "btnOK", btnOK, btnCancelar));
    v->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { gravarDados(true); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVincular, &QPushButton::clicked, this, &TFormCadObjeto::btnVincularClick);
    // Qt calls the filter installed last first, so this dialog sees the type edit's keys before
    // the picker does. Its filter must let Enter through there, or the search would never start.
    for (QWidget *w : {static_cast<QWidget *>(edtDescricao), static_cast<QWidget *>(edtTipo->edit),
                       static_cast<QWidget *>(cbAtivo)})
        w->installEventFilter(this);
    pintaEdicao(edtDescricao, false);
    pintaEdicao(edtTipo->edit, false);
    // textEdited reports typing and pasting but not setText, so correcting the text here does not
    // call this again. The quotes go all at once: D'Ávila becomes DÁvila.
    connect(edtTipo->edit, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.contains(QLatin1Char('\''))) {
            informa(QStringLiteral("Não é permitido digitar aspas."));
            edtTipo->edit->setText(QString(t).remove(QLatin1Char('\'')));
        }
    });
}

bool TFormCadObjeto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The colour follows the focus, but the event goes on to the edit, which needs it for its
    // cursor.
    if ((objeto == edtDescricao || objeto == edtTipo->edit) &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        pintaEdicao(static_cast<QWidget *>(objeto), evento->type() == QEvent::FocusIn);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter leads from description to type and from the check box to OK. In the type edit
            // it is left to the picker, which uses it to search.
            if (objeto == edtDescricao) {
                edtTipo->edit->setFocus();
                return true;
            }
            if (objeto == cbAtivo) {
                btnOK->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadObjeto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Guards the first load only; gravarDados calls FormShow directly when it needs the form
    // reloaded.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadObjeto::FormShow()
{
    shared::AplicaEstiloFormulario(this);
    m_parametros = LeParametrosObjetos(m_conexao);
    setWindowTitle(QStringLiteral("Cadastro de ") + m_parametros.plural);
    lblTipo->setText(QStringLiteral("Tipo do ") + m_parametros.singular + QLatin1Char(':'));
    btnVincular->setVisible(permiteVincular);
    // On a change the stored object fills the fields. idTipoObjetio is also the way a caller can
    // preset the type of a new object, since the other branch leaves it as it is.
    if (Tag == 1) {
        if (auto o = CarregaObjeto(m_conexao, idObjeto)) {
            edtDescricao->setText(o->descricao);
            idTipoObjetio = o->idTipo;
            cbAtivo->setChecked(o->status == QLatin1String("A"));
        }
        cbAtivo->setEnabled(true);
        // Once the object is linked, its description is locked; type and status can still be
        // changed.
        edtDescricao->setEnabled(!ObjetoTemVinculo(m_conexao, idObjeto));
    } else {
        edtDescricao->clear();
        cbAtivo->setChecked(true);
        // A new object starts active, and the locked box keeps it so until it has been saved once.
        cbAtivo->setEnabled(false);
        edtDescricao->setEnabled(true);
    }
    // Key 0 means no type and gives an empty text without a lookup.
    edtTipo->Define(idTipoObjetio, idTipoObjetio ? DescricaoTipoObjeto(m_conexao, idTipoObjetio) : QString());
    (edtDescricao->isEnabled() ? static_cast<QWidget *>(edtDescricao) : edtTipo->edit)->setFocus();
}

// Validates and saves. With true it reports the result and closes the dialog; with false it stays
// open as a change of the saved object, which lets btnVincularClick go on with a valid id.
bool TFormCadObjeto::gravarDados(bool AExibeMsg)
{
    if (edtDescricao->text().trimmed().isEmpty()) {
        informa(QStringLiteral("Descrição Inválida"));
        edtDescricao->setFocus();
        return false;
    }
    // A typed text must be the description stored for the chosen key. With "Notebook" chosen and
    // the text cut to "Note", the save is refused and the focus returns to the type. An empty text
    // passes and means no type.
    const QString textoTipo = edtTipo->edit->text().trimmed();
    if (!textoTipo.isEmpty() &&
        (edtTipo->chave == 0 || textoTipo != DescricaoTipoObjeto(m_conexao, edtTipo->chave))) {
        edtTipo->edit->setFocus();
        return false;
    }
    TObjeto o;
    // Id 0 asks for a new record. GravaObjeto returns the id, which the next save or the link then
    // uses.
    o.idObjeto = Tag == 1 ? idObjeto : 0;
    o.descricao = edtDescricao->text();
    // Clearing the text does not reset the picker's key, so the text decides whether a type is
    // stored.
    o.idTipo = textoTipo.isEmpty() ? 0 : edtTipo->chave;
    o.status = cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    try {
        idObjeto = GravaObjeto(m_conexao, o);
    } catch (const std::exception &) {
        if (AExibeMsg)
            informa(QStringLiteral("Não foi possível gravar os dados."));
        return false;
    }
    if (AExibeMsg) {
        informa(QStringLiteral("Dados gravados com sucesso."));
        accept();
    } else {
        // From here on the form edits the stored record; leaving Tag at 0 would make the next save
        // create a second object.
        Tag = 1;
        FormShow();
    }
    return true;
}

// The object has to exist before it can be linked, so a failed save stops here.
void TFormCadObjeto::btnVincularClick()
{
    if (!gravarDados(false))
        return;
    TFormCadObjetoContrato vinculo(m_conexao, this);
    vinculo.Tag = 0;
    vinculo.idObjeto = idObjeto;
    vinculo.idCliente = idCliente;
    vinculo.executaDialogo = executaDialogo;
    executa(executaDialogo, vinculo);
    // Copied back without testing the result: the link dialog changes these two after a successful
    // save, so after a cancel they hold its starting values.
    idObjetoEmContrato = vinculo.idObjetoEmContrato;
    idCliente = vinculo.idCliente;
}

// --- link dialog ---

TFormCadObjetoContrato::TFormCadObjetoContrato(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadObjetoContrato"));
    auto *form = new QFormLayout;
    // The mode is asked for at each search, so a choice in the menu applies to the very next one.
    edtCliente = new TSeletorDigitado(
        "edtCliente",
        [this](const QString &t) { return PesquisaClientesObjeto(m_conexao, t, ModoPesquisaCliente()); },
        true, this);
    btnPesquisaCliente = new QToolButton(this);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setText(QStringLiteral("..."));
    menuPesquisaCliente = new QMenu(this);
    auto *grupoModos = new QActionGroup(menuPesquisaCliente);
    // The position in this array is the mode number given to PesquisaClientesObjeto, so reordering
    // the captions would change what they do.
    const char *modos[] = {"Campo Inteiro", "Começando Com", "Contendo"};
    for (int m = 0; m < 3; ++m) {
        QAction *a = menuPesquisaCliente->addAction(QString::fromUtf8(modos[m]));
        a->setCheckable(true);
        grupoModos->addAction(a);
        mniPesquisaCliente[size_t(m)] = a;
        connect(a, &QAction::triggered, this, [this, m] { EscolheModoPesquisaCliente(m); });
    }
    // The marks are set on opening because the mode may have been changed in another link dialog
    // since.
    connect(btnPesquisaCliente, &QToolButton::clicked, this, [this] {
        for (int m = 0; m < 3; ++m)
            mniPesquisaCliente[size_t(m)]->setChecked(m == ModoPesquisaCliente());
        menuPesquisaCliente->popup(QCursor::pos());
    });
    edtObjeto = new TSeletorDigitado(
        "edtObjeto", [this](const QString &t) { return PesquisaObjetos(m_conexao, t); }, false, this);
    btnNovoCadastro = nomeado(new QPushButton(QStringLiteral("Novo cadastro"), this), "btnNovoCadastro");
    btnAlterarCadastro =
        nomeado(new QPushButton(QStringLiteral("Alterar cadastro"), this), "btnAlterarCadastro");
    btnNovoObjeto = nomeado(new QPushButton(QStringLiteral("Novo Objeto"), this), "btnNovoObjeto");
    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCliente, 1);
    linhaCliente->addWidget(btnPesquisaCliente, 0, Qt::AlignTop);
    linhaCliente->addWidget(btnNovoCadastro);
    linhaCliente->addWidget(btnAlterarCadastro);
    form->addRow(QStringLiteral("Cliente:"), linhaCliente);
    auto *linhaObjeto = new QHBoxLayout;
    linhaObjeto->addWidget(edtObjeto, 1);
    linhaObjeto->addWidget(btnNovoObjeto);
    auto *lblObjeto = nomeado(new QLabel(QStringLiteral("Objeto:"), this), "lblObjeto");
    form->addRow(lblObjeto, linhaObjeto);
    // All six pairs are created here; FormShow hides those without a title. The object names count
    // from 1 while the arrays count from 0, so index 0 is edtIdent1.
    for (int i = 0; i < 6; ++i) {
        lblIdent[size_t(i)] = new QLabel(this);
        lblIdent[size_t(i)]->setObjectName(QStringLiteral("lblIdent%1").arg(i + 1));
        edtIdent[size_t(i)] = new QLineEdit(this);
        edtIdent[size_t(i)]->setObjectName(QStringLiteral("edtIdent%1").arg(i + 1));
        edtIdent[size_t(i)]->setMaxLength(40);
        form->addRow(lblIdent[size_t(i)], edtIdent[size_t(i)]);
    }
    cbEmContrato = nomeado(new QCheckBox(QStringLiteral("Objeto em Contrato"), this), "cbEmContrato");
    form->addRow(QString(), cbEmContrato);
    pnlContrato = nomeado(new QWidget(this), "pnlContrato");
    auto *periodo = new QHBoxLayout(pnlContrato);
    edtDtInicio = nomeado(new QDateEdit(pnlContrato), "edtDtInicio");
    edtDtFim = nomeado(new QDateEdit(pnlContrato), "edtDtFim");
    for (QDateEdit *d : {edtDtInicio, edtDtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // QDateEdit cannot be empty, so its minimum date stands for no date and is shown as a
        // blank. btnOKClick turns it back into an invalid QDate before saving.
        d->setSpecialValueText(QStringLiteral(" "));
        d->setMinimumDate(QDate(1900, 1, 1));
    }
    periodo->addWidget(new QLabel(QStringLiteral("Início:"), pnlContrato));
    periodo->addWidget(edtDtInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Fim:"), pnlContrato));
    periodo->addWidget(edtDtFim);
    auto *nota =
        new QLabel(QStringLiteral("Objetos em Contrato serão exibidos na OS apenas quando utilizado a opção "
                                  "Contrato no Tipo de Atendimento."),
                   pnlContrato);
    nota->setWordWrap(true);
    form->addRow(pnlContrato);
    form->addRow(nota);
    // toggled does not fire while the box keeps its state, so the note needs its starting state
    // set by hand.
    nota->setVisible(false);
    connect(cbEmContrato, &QCheckBox::toggled, this, [this, nota](bool marcado) {
        pnlContrato->setVisible(marcado);
        nota->setVisible(marcado);
    });
    for (QLineEdit *e : edtIdent)
        e->installEventFilter(this);
    edtDtInicio->installEventFilter(this);
    edtDtFim->installEventFilter(this);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoesOkCancelar(this, "btnOK", btnOK, btnCancelar));
    connect(btnOK, &QPushButton::clicked, this, &TFormCadObjetoContrato::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNovoObjeto, &QPushButton::clicked, this, &TFormCadObjetoContrato::btnNovoObjetoClick);
    connect(btnNovoCadastro, &QPushButton::clicked, this, [this] { AbreCadastroCliente(true); });
    connect(btnAlterarCadastro, &QPushButton::clicked, this, [this] { AbreCadastroCliente(false); });
    // Runs after a choice in the list or an exact match, and carries the user on to the
    // identifiers.
    edtObjeto->aoEscolher = [this] { edtIdent[0]->setFocus(); };
    // Leaving the customer: an empty text clears it, a name not taken from the list keeps the focus.
    edtCliente->aoSair = [this] {
        if (edtCliente->edit->text().trimmed().isEmpty())
            edtCliente->Define(0, QString());
        else if (edtCliente->edit->text() != edtCliente->NomeEscolhido())
            edtCliente->edit->setFocus();
    };
    // Leaving the object: a text that is not the chosen object reads "<Definir>"; the identifiers follow.
    edtObjeto->aoSair = [this] {
        if (edtObjeto->edit->text().trimmed().isEmpty() || edtObjeto->chave == 0 ||
            edtObjeto->edit->text() != edtObjeto->NomeEscolhido()) {
            // Only the text changes. The key of the last chosen object stays, which is why
            // btnOKClick gives ValidaObjetoContrato the text along with it.
            edtObjeto->edit->setText(QStringLiteral("<Definir>"));
            // Without a title the first identifier is hidden and cannot take the focus, which then
            // stays where the user put it.
            if (!edtIdent[0]->isHidden())
                edtIdent[0]->setFocus();
        }
    };
}

// Opens the customer form for a new customer or the chosen one, then puts the result into the
// picker.
void TFormCadObjetoContrato::AbreCadastroCliente(bool novo)
{
    // Only an employee with full rights in the customer module registers or changes customers here.
    if (shared::PermissoesModulo(shared::CodigoFuncionarioLogado, formulario_clientes::kModuloClientes,
                                 true) != QLatin1String("11100000")) {
        informa(QStringLiteral("Usuário sem permissão para acessar essa rotina."));
        return;
    }
    if (!novo && edtCliente->chave == 0) {
        informa(QStringLiteral("Nenhum cliente informado!"));
        return;
    }
    TFormCadClientes cadastro(m_conexao, this);
    cadastro.Tag = novo ? 0 : edtCliente->chave; // without the caller's list: no previous and next
    if (executaDialogo)
        executaDialogo(cadastro);
    else
        cadastro.exec();
    // A new customer counts only if the form saved it. For an existing one the key is already
    // known, so the name is read again whatever the form's outcome.
    const int id = novo ? cadastro.icliente : edtCliente->chave;
    if (id <= 0 || (novo && !cadastro.bGravou))
        return;
    // Reading the name back makes a rename show at once; if no name is found, the picker keeps
    // what it had.
    if (const std::optional<QString> nome = TLeituraCliente(m_conexao).Nome(id))
        edtCliente->Define(id, *nome);
}

bool TFormCadObjetoContrato::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *data = qobject_cast<QDateEdit *>(objeto);
    // Entering a blank date proposes a period: today for the start and today plus 30 days for the
    // end, so 10 March gives 9 April. The end counts from today, not from the start date. A date
    // already filled in is left alone.
    if (evento->type() == QEvent::FocusIn && data && (data == edtDtInicio || data == edtDtFim) &&
        data->date() == data->minimumDate())
        data->setDate(data == edtDtInicio ? hoje() : hoje().addDays(30));
    // For an identifier data is null and matches neither date, so the array search decides.
    const bool campo = data == edtDtInicio || data == edtDtFim ||
                       std::find(edtIdent.begin(), edtIdent.end(), objeto) != edtIdent.end();
    if (campo && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // These keys are swallowed in the identifiers and dates, so Delete does nothing and
        // neither do shortcuts such as Ctrl+V.
        if (tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Control ||
            tecla->modifiers().testFlag(Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadObjetoContrato::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading twice would replace the user's unsaved input.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadObjetoContrato::FormShow()
{
    shared::AplicaEstiloFormulario(this);
    m_parametros = LeParametrosObjetos(m_conexao);
    setWindowTitle(QStringLiteral("Cadastro de ") + m_parametros.plural + QStringLiteral(" do Cliente"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblObjeto")))
        l->setText(m_parametros.singular + QLatin1Char(':'));
    // An identifier is in use when its title is not empty. The rest are hidden along with their
    // labels, so the form shows just what the parameters define.
    for (int i = 0; i < 6; ++i) {
        const QString titulo = m_parametros.identificadores[size_t(i)];
        lblIdent[size_t(i)]->setText(titulo + QLatin1Char(':'));
        lblIdent[size_t(i)]->setVisible(!titulo.isEmpty());
        edtIdent[size_t(i)]->setVisible(!titulo.isEmpty());
    }
    if (Tag == 1) {
        if (auto v = CarregaObjetoContrato(m_conexao, idObjetoEmContrato)) {
            // The loaded link is kept as the basis for saving, so values without a control on this
            // form are carried over.
            m_vinculo = *v;
            edtCliente->Define(v->idCliente, v->nome);
            edtObjeto->Define(v->idObjeto, v->descricao);
            // Hidden identifiers are filled as well. btnOKClick writes all six back, and skipping
            // them here would erase stored values whose title was removed.
            for (int i = 0; i < 6; ++i)
                edtIdent[size_t(i)]->setText(v->ident[size_t(i)]);
            cbEmContrato->setChecked(v->emContrato);
            if (v->dtInicio.isValid())
                edtDtInicio->setDate(v->dtInicio);
            if (v->dtFim.isValid())
                edtDtFim->setDate(v->dtFim);
        }
    } else {
        m_vinculo = TObjetoContrato{};
        cbEmContrato->setChecked(false);
        // Puts both dates at the minimum, which is the blank state that eventFilter recognises.
        edtDtInicio->setDate(edtDtInicio->minimumDate());
        edtDtFim->setDate(edtDtFim->minimumDate());
        // The caller has fixed the object, so registering another one from here is switched off.
        if (idObjeto > 0) {
            if (auto o = CarregaObjeto(m_conexao, idObjeto))
                edtObjeto->Define(o->idObjeto, o->descricao);
            btnNovoObjeto->setEnabled(false);
        }
        if (idCliente > 0) {
            // The name is found by searching for the customer's number and taking the first row;
            // without a row the key is still set and the name is empty.
            auto r = PesquisaClientesObjeto(m_conexao, QString::number(idCliente), 1);
            edtCliente->Define(idCliente, r.empty() ? QString() : r.front().nome);
            // A customer given by the caller must not be exchanged, so the controls below are
            // locked as if the caller had set the flag.
            clienteFixo = true;
        }
    }
    // Set directly because toggled does not fire when the box already had this state.
    pnlContrato->setVisible(cbEmContrato->isChecked());
    edtCliente->setEnabled(!clienteFixo);
    btnPesquisaCliente->setEnabled(!clienteFixo);
    btnNovoCadastro->setEnabled(!clienteFixo);
    btnAlterarCadastro->setEnabled(!clienteFixo);
    // The focus starts at the first thing still to be filled in: the customer, then the object,
    // and OK when the caller supplied both.
    if (!clienteFixo)
        edtCliente->edit->setFocus();
    else if (btnNovoObjeto->isEnabled())
        edtObjeto->edit->setFocus();
    else
        btnOK->setFocus();
}

void TFormCadObjetoContrato::btnNovoObjetoClick()
{
    TFormCadObjeto objeto(m_conexao, this);
    objeto.Tag = 0;
    // Hides the link button in the object dialog, which would otherwise open a second link dialog
    // on top of this one.
    objeto.permiteVincular = false;
    if (executa(executaDialogo, objeto) == QDialog::Accepted) {
        // The object is read back by its new id, so the picker gets the stored description. Define
        // does not run aoEscolher, so the focus does not jump.
        if (auto o = CarregaObjeto(m_conexao, objeto.idObjeto))
            edtObjeto->Define(o->idObjeto, o->descricao);
    }
}

void TFormCadObjetoContrato::btnOKClick()
{
    // Works on a copy, so a refused or failed save leaves m_vinculo as it was loaded.
    TObjetoContrato v = m_vinculo;
    v.idObjetoContrato = Tag == 1 ? idObjetoEmContrato : 0;
    v.idCliente = edtCliente->chave;
    v.idObjeto = edtObjeto->chave;
    // The description is taken from the stored object, not from the edit, whose text may be
    // "<Definir>" or half typed.
    if (auto o = CarregaObjeto(m_conexao, v.idObjeto))
        v.descricao = o->descricao;
    for (int i = 0; i < 6; ++i)
        v.ident[size_t(i)] = edtIdent[size_t(i)]->text();
    v.emContrato = cbEmContrato->isChecked();
    // The minimum date becomes an invalid QDate: a blank field is passed on as no date, not as
    // 01/01/1900.
    v.dtInicio = edtDtInicio->date() == edtDtInicio->minimumDate() ? QDate() : edtDtInicio->date();
    v.dtFim = edtDtFim->date() == edtDtFim->minimumDate() ? QDate() : edtDtFim->date();
    // The texts go along with the keys because a key can survive after its text was changed; the
    // keys alone would not show that.
    const TFalhaObjeto falha = ValidaObjetoContrato(v, edtCliente->edit->text(), edtObjeto->edit->text());
    if (falha) {
        informa(falha.mensagem);
        // The control is looked up by object name, so the names given in the constructor are part
        // of the validation's contract.
        if (auto *w = findChild<QWidget *>(falha.controle))
            w->setFocus();
        return;
    }
    // On failure the dialog stays open with the input, and idObjetoEmContrato keeps its old value
    // because the assignment never happens.
    try {
        idObjetoEmContrato = GravaObjetoContrato(m_conexao, v);
    } catch (const std::exception &) {
        informa(QStringLiteral("Não foi possível gravar os dados."));
        return;
    }
    // Handed back for btnVincularClick, which reads the customer after the dialog has closed.
    idCliente = v.idCliente;
    informa(QStringLiteral("Dados gravados com sucesso."));
    accept();
}

// --- frame ---

TframeObjetosEmContrato::TframeObjetosEmContrato(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frameObjetosEmContrato"));
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtPesquisa = nomeado(new QLineEdit(this), "edtPesquisa");
    edtPesquisa->setPlaceholderText(QStringLiteral("Pesquisar objeto"));
    edtPesquisa->setToolTip(QStringLiteral("Pesquisar objeto"));
    cbExibirVencidos = nomeado(new QCheckBox(QStringLiteral("Exibir Objetos Em Contrato Vencidos"), this),
                               "cbExibirVencidos");
    topo->addWidget(edtPesquisa, 1);
    topo->addWidget(cbExibirVencidos);
    v->addLayout(topo);
    // Created without columns, because the titles of the identifiers are known only after
    // consultarDados has read the parameters.
    grdObjetos = grade(this, "grdObjetos", {});
    v->addWidget(grdObjetos);
    auto *botoes = new QHBoxLayout;
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = nomeado(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnUsarObjeto =
        nomeado(new QPushButton(QStringLiteral("Usar Objeto Selecionado"), this), "btnUsarObjeto");
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnUsarObjeto})
        botoes->addWidget(b);
    botoes->addStretch();
    v->addLayout(botoes);
    connect(edtPesquisa, &QLineEdit::textChanged, this, &TframeObjetosEmContrato::aplicaFiltro);
    // Clearing an already empty text emits no signal, so the filter has to be applied explicitly.
    // When there was a text, it simply runs a second time.
    connect(cbExibirVencidos, &QCheckBox::toggled, this, [this] {
        edtPesquisa->clear();
        aplicaFiltro();
    });
    connect(btnIncluir, &QPushButton::clicked, this, &TframeObjetosEmContrato::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TframeObjetosEmContrato::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TframeObjetosEmContrato::btnExcluirClick);
}

// Reads the links of idCliente, which must be set first, and rebuilds the grid's columns. It also
// empties the search text and selects the first row, so the user's place in the list is lost.
void TframeObjetosEmContrato::consultarDados()
{
    m_parametros = LeParametrosObjetos(m_conexao);
    m_todos = ListaObjetosCliente(m_conexao, idCliente);
    QStringList titulos{QStringLiteral("Descrição")};
    for (const QString &t : m_parametros.identificadores)
        titulos << t;
    titulos << QStringLiteral("Início") << QStringLiteral("Fim");
    grdObjetos->setColumnCount(int(titulos.size()));
    grdObjetos->setHorizontalHeaderLabels(titulos);
    // Column 0 is the description, so identifier i sits in column i + 1. Unused columns are hidden
    // instead of left out, which keeps the start and end dates in columns 7 and 8.
    for (int i = 0; i < 6; ++i)
        grdObjetos->setColumnHidden(i + 1, m_parametros.identificadores[size_t(i)].isEmpty());
    // With signals blocked, the old rows are not filtered and drawn just before the call below
    // does it with the new ones.
    edtPesquisa->blockSignals(true);
    edtPesquisa->clear();
    edtPesquisa->blockSignals(false);
    aplicaFiltro();
}

// Filters m_todos in memory, so typing causes no database access. Expiry is judged by the
// workstation's date.
void TframeObjetosEmContrato::aplicaFiltro()
{
    m_exibidos = FiltraObjetosCliente(m_todos, cbExibirVencidos->isChecked(), edtPesquisa->text(),
                                      QDate::currentDate());
    grdObjetos->setRowCount(int(m_exibidos.size()));
    for (int i = 0; i < int(m_exibidos.size()); ++i) {
        const TObjetoContrato &o = m_exibidos[size_t(i)];
        // The values must follow the column order set in consultarDados, hidden identifiers
        // included. A missing date gives an empty cell, because toString of an invalid QDate is
        // empty.
        QStringList valores{o.descricao};
        for (const QString &ident : o.ident)
            valores << ident;
        valores << o.dtInicio.toString(QStringLiteral("dd/MM/yyyy"))
                << o.dtFim.toString(QStringLiteral("dd/MM/yyyy"));
        poeLinha(grdObjetos, i, valores);
    }
    if (!m_exibidos.empty())
        grdObjetos->selectRow(0);
}

// Returns an index into m_exibidos, which shares its order with the grid, or -1 when no usable row
// is current.
int TframeObjetosEmContrato::selecionado() const
{
    const int linha = grdObjetos->currentRow();
    return linha >= 0 && linha < int(m_exibidos.size()) ? linha : -1;
}

void TframeObjetosEmContrato::btnIncluirClick()
{
    TFormCadObjetoContrato d(m_conexao, this);
    d.Tag = 0;
    // A customer above 0 makes the dialog lock its customer controls.
    d.idCliente = idCliente;
    d.executaDialogo = executaDialogo;
    executa(executaDialogo, d);
    // Reloads whatever the dialog returned, a cancel included.
    consultarDados();
}

void TframeObjetosEmContrato::btnAlterarClick()
{
    const int linha = selecionado();
    if (linha < 0) {
        informa(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    // A copy, since consultarDados below replaces the vector this row lives in.
    const TObjetoContrato o = m_exibidos[size_t(linha)];
    // A link already used in a service order may not be changed, so the dialog is not even opened.
    if (ObjetoContratoUsadoEmOS(m_conexao, o.idObjetoContrato)) {
        informa(QStringLiteral("Objeto lançado em DAV-OS não é possível alterar ou excluir!"));
        return;
    }
    TFormCadObjetoContrato d(m_conexao, this);
    d.Tag = 1;
    d.idObjetoEmContrato = o.idObjetoContrato;
    // Needed here because the dialog fixes the customer by itself only for a new link.
    d.clienteFixo = true;
    d.executaDialogo = executaDialogo;
    executa(executaDialogo, d);
    consultarDados();
}

// Removes the link or, when a service order already uses it, offers to make it inactive instead.
// Both ways ask first and act on yes alone.
void TframeObjetosEmContrato::btnExcluirClick()
{
    const int linha = selecionado();
    if (linha < 0) {
        informa(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    const TObjetoContrato o = m_exibidos[size_t(linha)];
    const QString nome = QLatin1Char('"') + o.descricao + QLatin1Char('"');
    const int flags = platform::MbYesNo | platform::MbIconQuestion;
    // The use in service orders is checked at the moment of the click, not taken from the list,
    // which may have been loaded before the order was made.
    if (ObjetoContratoUsadoEmOS(m_conexao, o.idObjetoContrato)) {
        informa(QStringLiteral("Objeto lançado em DAV-OS não é possível alterar ou excluir!"));
        if (shared::CaixaMensagem(
                QStringLiteral("O Objeto ") + nome +
                    QStringLiteral(" já possui vínculo com OS.\r\r\nDeseja inativar esse item?"),
                QStringLiteral("Confirmar"), flags) == platform::AnswerYes)
            InativaObjetoContrato(m_conexao, o.idObjetoContrato);
    } else if (shared::CaixaMensagem(
                   QStringLiteral("Deseja remover o vinculo do Objeto ") + nome +
                       QStringLiteral(" com o cliente? \r\r\nLembrando que os campos de "
                                      "identificação do objeto do cliente, serão perdidos."),
                   QStringLiteral("Confirmar"), flags) == platform::AnswerYes) {
        ExcluiObjetoContrato(m_conexao, o.idObjetoContrato);
    }
    // Runs after a no as well, so the list then also shows the current state.
    consultarDados();
}

} // namespace tavil::backoffice
