/*
 * Loads one bank account into the controls, lets the user edit it and writes it back through the
 * bank_accounts functions. m_conta is the shared state: it holds the record read by FormShow plus
 * the bank, agent and chart-account ids picked since, and ContaDosControles lays the edited text
 * and checks over a copy of it. The bank and the agent are found alike: typing drops the id, Enter
 * or leaving the edit searches, and tomaBanco or tomaAgente stores the id of the row taken.
 * AtualizaBotaoGravar re-validates after edits, and btngravarClick validates again before saving.
 * FormShow must run before anything is saved, because it decides m_novo and fills m_conta.
 */
#include "backoffice/finance/bank/ui/bank_account_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/finance/bank/ui/chart_forms.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// Used both to write the last reconciliation date into its edit and to parse it back, so it has to
// agree with that edit's input mask, 99/99/9999.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The widget belongs to its Qt parent, so nothing here deletes it. The object name equals the
// member name, which lets the control be found by name from outside.
template <typename W> W *controle(const QString &nome, QWidget *pai)
{
    auto *w = new W(pai);
    w->setObjectName(nome);
    return w;
}

// Read-only edit for a balance: the three balances are displayed, and ContaDosControles never
// reads them back from the text.
QLineEdit *saldo(const QString &nome, QWidget *pai)
{
    auto *e = controle<QLineEdit>(nome, pai);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The label goes in as it stands, colon included: "Conta:" gives "Campo Conta: deve ser
// preenchido."
QString campoPreenchido(const QString &rotulo)
{
    return QStringLiteral("Campo %s deve ser preenchido.").replace(QLatin1String("%s"), rotulo);
}

} // namespace

// Builds the controls and wires the signals without touching the database; the data arrives in
// FormShow. The two result grids stay out of the layout because abreGrade positions them by hand
// as drop-downs.
TFormCadBancos::TFormCadBancos(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormCadBancos"));
    setWindowTitle(QStringLiteral("Cadastro de Contas Bancárias"));
    solicitaSupervisor = [] {
        return shared::SolicitaSenhaSupervisor(QStringLiteral("SUPERVISOR"), true, true);
    };

    auto *coluna = new QVBoxLayout(Conteudo());
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    coluna->addStretch();
    edtDescricao = controle<QLineEdit>(QStringLiteral("edtDescricao"), Conteudo());
    edtDescricao->setMaxLength(40);
    form->addRow(QStringLiteral("Descrição:"), edtDescricao);

    edtBanco = controle<QLineEdit>(QStringLiteral("edtBanco"), Conteudo());
    btnModoPesquisa = controle<QToolButton>(QStringLiteral("btnModoPesquisa"), Conteudo());
    btnModoPesquisa->setText(QStringLiteral("..."));
    btnModoPesquisa->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnModoPesquisa);
    auto *grupo = new QActionGroup(menu);
    actCampoInteiro = menu->addAction(QStringLiteral("Campo inteiro"));
    actComecandoCom = menu->addAction(QStringLiteral("Começando com"));
    actContendo = menu->addAction(QStringLiteral("Contendo"));
    const std::pair<QAction *, TModoPesquisa> modos[] = {{actCampoInteiro, TModoPesquisa::CampoInteiro},
                                                         {actComecandoCom, TModoPesquisa::ComecandoCom},
                                                         {actContendo, TModoPesquisa::Contendo}};
    for (const auto &[acao, modo] : modos) {
        acao->setCheckable(true);
        grupo->addAction(acao);
        // Choosing a mode repeats the search at once with the text already typed. It hangs on
        // triggered, which setChecked does not emit, so DefineModoPesquisa can tick the actions
        // without starting a search.
        connect(acao, &QAction::triggered, this, [this, modo] {
            DefineModoPesquisa(modo);
            edtBancoEnter();
        });
    }
    btnModoPesquisa->setMenu(menu);
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(edtBanco, 1);
    linhaBanco->addWidget(btnModoPesquisa);
    form->addRow(QStringLiteral("Banco:"), linhaBanco);
    grdBancos = controle<QTableWidget>(QStringLiteral("grdBancos"), Conteudo());
    grdBancos->setColumnCount(2);
    grdBancos->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("CÓD.")});
    grdBancos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdBancos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBancos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBancos->setFixedHeight(122);
    grdBancos->hide(); // a drop-down under the bank edit, over the fields below

    edtAgencia = controle<QLineEdit>(QStringLiteral("edtAgencia"), Conteudo());
    edtAgencia->setMaxLength(10);
    edtConta = controle<QLineEdit>(QStringLiteral("edtConta"), Conteudo());
    edtConta->setMaxLength(20);
    form->addRow(QStringLiteral("Agência:"), edtAgencia);
    form->addRow(QStringLiteral("Conta:"), edtConta);

    cbbContaPlano = controle<QComboBox>(QStringLiteral("cbbContaPlano"), Conteudo());
    btnCadastrarPlano = controle<QPushButton>(QStringLiteral("btnCadastrarPlano"), Conteudo());
    btnCadastrarPlano->setText(QStringLiteral("+"));
    btnCadastrarPlano->setToolTip(QStringLiteral("Cadastrar Plano de contas"));
    auto *linhaPlano = new QHBoxLayout;
    linhaPlano->addWidget(cbbContaPlano, 1);
    linhaPlano->addWidget(btnCadastrarPlano);
    form->addRow(QStringLiteral("Plano de Contas:"), linhaPlano);

    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), Conteudo());
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkHabilitarRecebimento = new QCheckBox(QStringLiteral("Exibir no Contas a Receber"), Conteudo());
    chkHabilitarRecebimento->setObjectName(QStringLiteral("chkHabilitarRecebimento"));
    auto *linhaMarcas = new QHBoxLayout;
    linhaMarcas->addWidget(chkAtivo);
    linhaMarcas->addWidget(chkHabilitarRecebimento);
    linhaMarcas->addStretch();
    form->addRow(QString(), linhaMarcas);

    edtSaldoTalao = saldo(QStringLiteral("edtSaldoTalao"), Conteudo());
    edtSaldoBanco = saldo(QStringLiteral("edtSaldoBanco"), Conteudo());
    edtSaldoReal = saldo(QStringLiteral("edtSaldoReal"), Conteudo());
    form->addRow(QStringLiteral("Saldo Talão"), edtSaldoTalao);
    form->addRow(QStringLiteral("Saldo Banco"), edtSaldoBanco);
    form->addRow(QStringLiteral("Saldo Real"), edtSaldoReal);
    edtUltimaConciliacao = controle<QLineEdit>(QStringLiteral("edtUltimaConciliacao"), Conteudo());
    edtUltimaConciliacao->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Última Conciliação:"), edtUltimaConciliacao);

    lblAgente = new QLabel(QStringLiteral("Agente Financeiro:"), Conteudo());
    lblAgente->setObjectName(QStringLiteral("lblAgente"));
    edtAgente = controle<QLineEdit>(QStringLiteral("edtAgente"), Conteudo());
    edtAgente->setToolTip(QStringLiteral("Agência cadastrada no módulo clientes"));
    btnModoAgente = controle<QToolButton>(QStringLiteral("btnModoAgente"), Conteudo());
    btnModoAgente->setText(QStringLiteral("..."));
    btnModoAgente->setPopupMode(QToolButton::InstantPopup);
    auto *menuAgente = new QMenu(btnModoAgente);
    auto *grupoAgente = new QActionGroup(menuAgente);
    for (const auto &[rotulo, modo] :
         {std::pair{QStringLiteral("Campo inteiro"), TModoPesquisa::CampoInteiro},
          std::pair{QStringLiteral("Começando com"), TModoPesquisa::ComecandoCom},
          std::pair{QStringLiteral("Contendo"), TModoPesquisa::Contendo}}) {
        QAction *acao = menuAgente->addAction(rotulo);
        acao->setCheckable(true);
        // The tick has to match the initial value of m_modoAgente, ComecandoCom, since nothing
        // else synchronises this menu when the form opens.
        acao->setChecked(modo == TModoPesquisa::ComecandoCom);
        grupoAgente->addAction(acao);
        connect(acao, &QAction::triggered, this, [this, m = modo] {
            m_modoAgente = m;
            edtAgenteEnter();
        });
    }
    btnModoAgente->setMenu(menuAgente);
    chkNomeFantasia = controle<QCheckBox>(QStringLiteral("chkNomeFantasia"), Conteudo());
    chkNomeFantasia->setText(QStringLiteral("Procurar pelo Nome Fantasia"));
    auto *linhaAgente = new QHBoxLayout;
    linhaAgente->addWidget(edtAgente, 1);
    linhaAgente->addWidget(btnModoAgente);
    linhaAgente->addWidget(chkNomeFantasia);
    form->addRow(lblAgente, linhaAgente);
    grdAgentes = controle<QTableWidget>(QStringLiteral("grdAgentes"), Conteudo());
    grdAgentes->setColumnCount(2);
    grdAgentes->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ID_CLIENTE")});
    grdAgentes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdAgentes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgentes->setFixedHeight(122);
    grdAgentes->hide();

    btnConfPix = controle<QPushButton>(QStringLiteral("btnConfPix"), Conteudo());
    btnConfPix->setText(QStringLiteral("Conf. QR-Code PIX"));
    form->addRow(QString(), btnConfPix);

    connect(edtBanco, &QLineEdit::returnPressed, this, [this] { edtBancoEnter(); });
    // The event filters go in only after both grids exist: eventFilter calls hasFocus on grdBancos
    // and grdAgentes, and these pointers have no value before the constructor assigns them.
    edtBanco->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText. A typed change therefore
    // invalidates the bank id, while tomaBanco and FormShow can write the name without losing the
    // id they have just set.
    connect(edtBanco, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_conta.idBanco = 0;
        if (t.isEmpty())
            grdBancos->hide();
        AtualizaBotaoGravar();
    });
    connect(grdBancos, &QTableWidget::cellClicked, this, [this](int linha, int) { grdBancosEscolhe(linha); });
    connect(edtAgente, &QLineEdit::returnPressed, this, [this] { edtAgenteEnter(); });
    connect(edtAgente, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_conta.idAgenteFinanceiro = 0;
        if (t.isEmpty())
            grdAgentes->hide();
    });
    edtAgente->installEventFilter(this);
    connect(grdAgentes, &QTableWidget::cellClicked, this,
            [this](int linha, int) { grdAgentesEscolhe(linha); });
    for (QTableWidget *g : {grdBancos, grdAgentes})
        g->installEventFilter(this);
    // activated comes only from a choice by the user, so reloading the list or resetting the index
    // in code does not run the "already used" check again.
    connect(cbbContaPlano, &QComboBox::activated, this, [this](int) { cbbContaPlanoChange(); });
    connect(edtDescricao, &QLineEdit::editingFinished, this, [this] { edtDescricaoExit(); });
    // textChanged also fires on setText, so the OK button is re-evaluated several times while
    // FormShow is still filling the controls; the call at the end of FormShow gives the state that
    // counts.
    for (QLineEdit *e : {edtAgencia, edtConta, edtUltimaConciliacao})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaBotaoGravar(); });
    connect(chkAtivo, &QCheckBox::clicked, this, [this] { AtualizaBotaoGravar(); });
    connect(chkHabilitarRecebimento, &QCheckBox::clicked, this, [this] { AtualizaBotaoGravar(); });
    connect(btnCadastrarPlano, &QPushButton::clicked, this, [this] { btnCadastrarPlanoClick(); });
    connect(btnConfPix, &QPushButton::clicked, this, [this] { btnConfPixClick(); });
    btnCancelar->show();
    resize(620, 560);
}

// The connection given to the constructor wins; without one the program's main connection is used.
// The form does not own either, and the one used must be open before FormShow runs its queries.
platform::db::Connection &TFormCadBancos::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

// Keeps m_modo and the three menu ticks in step. Bank mode changes should pass through here,
// otherwise the menu would show a mode the next search does not use.
void TFormCadBancos::DefineModoPesquisa(TModoPesquisa modo)
{
    m_modo = modo;
    actCampoInteiro->setChecked(modo == TModoPesquisa::CampoInteiro);
    actComecandoCom->setChecked(modo == TModoPesquisa::ComecandoCom);
    actContendo->setChecked(modo == TModoPesquisa::Contendo);
}

void TFormCadBancos::CarregaContasPlano()
{
    // The selection is restored from m_conta and not from the combo, which is about to be cleared.
    // Callers must put the wanted id into m_conta.idContaPlano first.
    const int atual = m_conta.idContaPlano;
    cbbContaPlano->clear();
    // Row 0 is blank and carries id 0, meaning no chart account. cbbContaPlanoChange relies on it
    // being first when it rejects a choice.
    cbbContaPlano->addItem(QString(), 0);
    // The namespace qualifier is required: inside the class the unqualified name finds this member
    // function, which takes no argument, and hides the free function.
    for (const TContaPlanoOferecida &c : backoffice::CarregaContasPlano(conexao()))
        cbbContaPlano->addItem(c.descricao + QStringLiteral(" - ") + c.codigo, c.id);
    // findData answers -1 when the saved id is not among the accounts offered, and max turns that
    // into row 0, the blank one.
    cbbContaPlano->setCurrentIndex(std::max(0, cbbContaPlano->findData(atual)));
}

// Runs with "Tag" and idConta already set by the opener. m_conta is settled first, because the
// chart list, the edits and the agent lookup below all read from it.
void TFormCadBancos::FormShow()
{
    TFPadraoFormGeral::FormShow();
    m_novo = property("Tag").toInt() == 0;
    std::optional<TContaBancaria> lida;
    if (!m_novo)
        lida = CarregaContaBancaria(conexao(), idConta);
    // Covers both a new account and an id that could not be loaded. In the second case the form
    // turns into a new entry, and m_novo and Tag are changed together so that the later save
    // agrees with what is shown.
    if (!lida) {
        m_novo = true;
        setProperty("Tag", 0);
        m_conta = TContaBancaria{};
        m_conta.ultimaConciliacao = shared::LeDataHoraServidor(m_conexao, QLatin1Char('D')).date();
    } else {
        m_conta = *lida;
    }
    CarregaContasPlano();
    edtDescricao->setText(m_conta.descricao);
    edtBanco->setText(m_conta.nomeBanco);
    edtAgencia->setText(m_conta.agencia);
    edtConta->setText(m_conta.conta);
    // The two flags default in opposite directions: anything but "I" counts as active, while only
    // "A" ticks the receivables box. An empty status shows as active, an empty receivables flag as
    // unticked.
    chkAtivo->setChecked(m_conta.status != QLatin1String("I"));
    chkHabilitarRecebimento->setChecked(m_conta.habilitarRecebimento == QLatin1String("A"));
    edtSaldoTalao->setText(platform::FormatFloat(QStringLiteral(",0.00"), m_conta.saldoTalao));
    edtSaldoBanco->setText(platform::FormatFloat(QStringLiteral(",0.00"), m_conta.saldoBanco));
    edtSaldoReal->setText(platform::FormatFloat(QStringLiteral(",0.00"), m_conta.saldoReal));
    edtUltimaConciliacao->setText(m_conta.ultimaConciliacao.toString(kFormatoData));
    // The last reconciliation date can be typed only for a new account; for an existing one it is
    // display only.
    edtUltimaConciliacao->setReadOnly(!m_novo);
    // The record holds only the agent's id, so the name is looked up separately. When no name
    // comes back the edit is left alone and the id stays in m_conta.
    if (m_conta.idAgenteFinanceiro > 0) {
        if (const std::optional<QString> nome = NomeAgenteFinanceiro(conexao(), m_conta.idAgenteFinanceiro))
            edtAgente->setText(*nome);
    }
    const bool agente =
        shared::LeParametro(conexao(), QStringLiteral("GERAR_REGISTRO_1601")) == QLatin1String("S");
    lblAgente->setVisible(agente);
    edtAgente->setVisible(agente);
    DefineModoPesquisa(ModoPesquisaInicial());
    btnConfPix->setEnabled(shared::FormularioInstalado(QStringLiteral("TFConfigPixBoleto")));
    if (!btnConfPix->isEnabled())
        btnConfPix->setToolTip(shared::kTextoNaoDisponivel);
    AtualizaBotaoGravar();
}

// Starting from a copy of m_conta carries along what the controls do not hold themselves: the
// account id, the bank and agent ids and the balances. An incomplete date does not parse and gives
// an invalid QDate; "05/03/2024" gives 5 March 2024.
TContaBancaria TFormCadBancos::ContaDosControles() const
{
    TContaBancaria c = m_conta;
    c.descricao = edtDescricao->text().trimmed();
    c.agencia = edtAgencia->text().trimmed();
    c.conta = edtConta->text().trimmed();
    c.idContaPlano = cbbContaPlano->currentData().toInt();
    c.status = chkAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    c.habilitarRecebimento = chkHabilitarRecebimento->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    c.ultimaConciliacao = QDate::fromString(edtUltimaConciliacao->text(), kFormatoData);
    return c;
}

void TFormCadBancos::AtualizaBotaoGravar()
{
    btngravar->setEnabled(ValidaCadastroBanco(ContaDosControles()));
}

// The id must be stored before the focus moves. Leaving edtBanco sends FocusOut, which eventFilter
// turns into edtBancoExit, and that returns early only when idBanco is above 0; with the steps
// reversed it would search again.
void TFormCadBancos::tomaBanco(const TBanco &banco)
{
    m_conta.idBanco = banco.id;
    m_conta.nomeBanco = banco.nome;
    edtBanco->setText(banco.nome);
    grdBancos->hide();
    edtAgencia->setFocus();
    AtualizaBotaoGravar();
}

// Runs the bank search and either takes the first row directly or leaves the list open for a
// choice. Empty text is searched too, unlike in edtAgenteEnter.
void TFormCadBancos::edtBancoEnter()
{
    const QString texto = edtBanco->text().trimmed();
    m_bancos = PesquisaBancos(conexao(), texto, m_modo);
    grdBancos->setRowCount(int(m_bancos.size()));
    for (int i = 0; i < int(m_bancos.size()); ++i) {
        grdBancos->setItem(i, 0, new QTableWidgetItem(m_bancos[size_t(i)].nome));
        grdBancos->setItem(i, 1, new QTableWidgetItem(m_bancos[size_t(i)].codigo));
    }
    if (m_bancos.empty()) {
        grdBancos->hide();
        return;
    }
    abreGrade(grdBancos, edtBanco, edtBanco->width() + btnModoPesquisa->width());
    const TBanco &primeiro = m_bancos.front();
    // Only the first row is compared. Typing "banco sul" with "BANCO SUL" in front takes it at
    // once; if that name came second, the list would stay open. When PesquisaPorCodigo accepts the
    // text, the first row is taken without comparing names.
    if (primeiro.nome.compare(texto, Qt::CaseInsensitive) == 0 || PesquisaPorCodigo(texto)) {
        tomaBanco(primeiro);
        return;
    }
    // The focus stays in the edit with its text selected, so typing replaces the search and the
    // Down key moves into the list through FormKeyDown.
    grdBancos->selectRow(0);
    edtBanco->selectAll();
}

// The range check covers currentRow, which is -1 when no row is current; such a call does nothing.
void TFormCadBancos::grdBancosEscolhe(int linha)
{
    if (linha >= 0 && linha < int(m_bancos.size()))
        tomaBanco(m_bancos[size_t(linha)]);
}

// Settles a name that was typed but never picked. It does nothing when the edit is empty or a bank
// id is already held.
void TFormCadBancos::edtBancoExit()
{
    const QString texto = edtBanco->text().trimmed();
    if (texto.isEmpty() || m_conta.idBanco > 0)
        return;
    // The search gets an empty text and the filtering happens here, so the match is "contains"
    // whatever is typed: "sul" takes the first bank returned whose name has those letters
    // anywhere, in either case.
    for (const TBanco &b : PesquisaBancos(conexao(), QString(), m_modo))
        if (b.nome.contains(texto, Qt::CaseInsensitive)) {
            tomaBanco(b);
            return;
        }
    shared::MostraMensagem(QStringLiteral("Banco não encontrado"), MessageKind::Information);
    edtBanco->clear();
}

// Places the list right below the edit, in the coordinates of Conteudo(), which is the grid's
// parent and must be an ancestor of `sob`. raise() is needed because the list overlaps the fields
// below. The width covers edit and button: 400 and 24 give 424.
void TFormCadBancos::abreGrade(QTableWidget *grade, QWidget *sob, int largura)
{
    const QPoint canto = sob->mapTo(Conteudo(), QPoint(0, sob->height()));
    grade->setGeometry(canto.x(), canto.y(), largura, 122);
    grade->raise();
    grade->show();
}

TModoPesquisa TFormCadBancos::ModoPesquisaInicial() const
{
    // the employee's saved mode of the module in use (0 whole field, 1 starting with, 2 containing)
    try {
        // The saved number is cast straight to the enum, so the order of TModoPesquisa has to stay
        // whole field, starting with, containing. Having no saved value falls through to the
        // setting, just as an exception does.
        if (const auto salvo = shared::TipoPesquisaModuloFuncionario(
                conexao(), shared::CodigoFuncionarioLogado, shared::NumeroModulo(shared::ModuloAtual)))
            return TModoPesquisa(*salvo);
    } catch (const std::exception &) {
        // no saved mode readable: the setting decides
    }
    return ModoPesquisaParametro(shared::LeParametro(conexao(), QStringLiteral("TIPO_PESQUISA")));
}

// As in tomaBanco, the id is stored before the focus leaves, so that edtAgenteExit finds it above
// 0 and does not search again.
void TFormCadBancos::tomaAgente(const TAgenteFinanceiro &agente)
{
    m_conta.idAgenteFinanceiro = agente.id;
    edtAgente->setText(agente.nome);
    grdAgentes->hide();
    btngravar->setFocus();
}

void TFormCadBancos::edtAgenteEnter()
{
    const QString texto = edtAgente->text().trimmed();
    if (texto.isEmpty())
        return;
    m_agentes = PesquisaAgentes(conexao(), texto, m_modoAgente, chkNomeFantasia->isChecked());
    grdAgentes->setRowCount(int(m_agentes.size()));
    for (int i = 0; i < int(m_agentes.size()); ++i) {
        const TAgenteFinanceiro &a = m_agentes[size_t(i)];
        // Shows the trade name or the name according to the check box, the same choice used for
        // the exact comparison below, so the user sees the text that was compared.
        grdAgentes->setItem(i, 0,
                            new QTableWidgetItem(chkNomeFantasia->isChecked() ? a.nomeFantasia : a.nome));
        grdAgentes->setItem(i, 1, new QTableWidgetItem(QString::number(a.id)));
    }
    if (m_agentes.empty()) {
        grdAgentes->hide();
        return;
    }
    const TAgenteFinanceiro &primeiro = m_agentes.front();
    // A text that TipoPesquisaAgente does not classify as a name counts as exact by itself; a name
    // must equal the first row's, ignoring case.
    const bool exato = TipoPesquisaAgente(texto) != TTipoPesquisaAgente::Nome ||
                       (chkNomeFantasia->isChecked() ? primeiro.nomeFantasia : primeiro.nome)
                               .compare(texto, Qt::CaseInsensitive) == 0;
    // Both conditions are needed: two agents with the same name still open the list, and a single
    // partial match waits for the user's confirmation.
    if (m_agentes.size() == 1 && exato) {
        tomaAgente(primeiro);
        return;
    }
    abreGrade(grdAgentes, edtAgente, edtAgente->width() + btnModoAgente->width());
    grdAgentes->selectRow(0);
    // The list must already be visible to receive the focus, hence abreGrade first. Once it has
    // the focus, eventFilter does not run edtAgenteExit, which would otherwise pick an agent while
    // the user is still choosing.
    if (primeiro.nome.contains(texto, Qt::CaseInsensitive))
        grdAgentes->setFocus();
    else
        edtAgente->selectAll();
}

void TFormCadBancos::grdAgentesEscolhe(int linha)
{
    if (linha >= 0 && linha < int(m_agentes.size()))
        tomaAgente(m_agentes[size_t(linha)]);
}

// Always searches by name with "containing", whatever mode the menu has. Unlike the bank, a text
// that finds nothing brings no message and stays in the edit, with the agent id still 0.
void TFormCadBancos::edtAgenteExit()
{
    const QString texto = edtAgente->text().trimmed();
    if (texto.isEmpty() || m_conta.idAgenteFinanceiro > 0)
        return;
    for (const TAgenteFinanceiro &a : PesquisaAgentes(conexao(), texto, TModoPesquisa::Contendo, false))
        if (a.nome.contains(texto, Qt::CaseInsensitive)) {
            tomaAgente(a);
            return;
        }
}

void TFormCadBancos::cbbContaPlanoChange()
{
    const int plano = cbbContaPlano->currentData().toInt();
    // The account's own id is passed so that its current chart account does not count as taken by
    // another; a new account passes 0. A refused choice, say id 7, goes back to row 0, and
    // m_conta.idContaPlano then becomes 0.
    if (plano > 0 && ContaPlanoUsadaEmOutroBanco(conexao(), plano, m_novo ? 0 : m_conta.idConta)) {
        shared::MostraMensagem(kContaPlanoJaUsada, MessageKind::Information);
        cbbContaPlano->setCurrentIndex(0);
    }
    m_conta.idContaPlano = cbbContaPlano->currentData().toInt();
    AtualizaBotaoGravar();
}

// Checks the description for duplicates when editing ends, by Enter or by loss of focus. A
// duplicate is cleared, and the OK button is refreshed after that so that it judges the emptied
// field.
void TFormCadBancos::edtDescricaoExit()
{
    const QString descricao = edtDescricao->text().trimmed();
    if (!descricao.isEmpty() &&
        DescricaoUsadaEmOutroBanco(conexao(), descricao, m_novo ? 0 : m_conta.idConta)) {
        shared::MostraMensagem(kDescricaoJaUsada, MessageKind::Information);
        edtDescricao->clear();
    }
    AtualizaBotaoGravar();
}

void TFormCadBancos::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const TContaBancaria conta = ContaDosControles();
    // These two fields get their own message and the focus; other failures of ValidaCadastroBanco
    // just return silently below.
    if (conta.agencia.isEmpty() || conta.conta.isEmpty()) {
        QLineEdit *campo = conta.agencia.isEmpty() ? edtAgencia : edtConta;
        shared::MostraMensagem(
            campoPreenchido(conta.agencia.isEmpty() ? QStringLiteral("Agência:") : QStringLiteral("Conta:")),
            MessageKind::Information);
        campo->setFocus();
        return;
    }
    if (!ValidaCadastroBanco(conta))
        return;
    bool desvincula = false;
    // Asked each time a linked account is saved as inactive, also when it already was inactive,
    // since only the status being saved is tested. Refusing the first question abandons the save
    // with nothing written.
    if (!m_novo && conta.status == QLatin1String("I") &&
        ContaVinculadaParcelamentos(conexao(), conta.idConta)) {
        if (shared::CaixaMensagem(
                QStringLiteral("Este banco está vinculado a parcelamentos, deseja inativar mesmo assim?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
            chkAtivo->setFocus();
            return;
        }
        if (shared::CaixaMensagem(QStringLiteral("Deseja desvincular esse banco dos parcelamentos?"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            // An empty callback counts as a refusal. Without the supervisor's consent the whole
            // save is abandoned, not only the unlinking.
            if (!solicitaSupervisor || !solicitaSupervisor()) {
                chkAtivo->setFocus();
                return;
            }
            desvincula = true;
        } else {
            shared::MostraMensagem(
                QStringLiteral("Atenção: Os valores somente serão atualizados para as contas "
                               "bancárias ativas, contas inativas não serão atualizadas."),
                MessageKind::Information);
        }
    }
    try {
        // If the save throws, the assignment does not happen and m_conta.idConta keeps its value,
        // so a new account is still saved as new on the next try.
        m_conta.idConta = GravaContaBancaria(conexao(), conta, desvincula);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return; // the form stays open with the entry
    }
    iUltimoCodigo = m_conta.idConta;
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    // Only a new account closes with mrOk. A saved edit closes with mrCancel, so the opener cannot
    // read that result as "nothing was written"; iUltimoCodigo holds the id in both cases.
    Modal = m_novo ? platform::ui::mrOk : platform::ui::mrCancel;
    done(Modal);
}

void TFormCadBancos::btnCancelarClick()
{
    TFPadraoFormGeral::btnCancelarClick();
}

void TFormCadBancos::FormKeyDown(QKeyEvent *event)
{
    // Enter in the searches runs the search (the edits' own signal) instead of moving on.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (edtBanco->hasFocus() || edtAgente->hasFocus()))
        return;
    // The list must be visible, because its rows come from the last search. Moving the focus there
    // does not trigger edtBancoExit, since eventFilter sees that the grid has the focus.
    if (event->key() == Qt::Key_Down && edtBanco->hasFocus() && grdBancos->isVisible()) {
        grdBancos->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Down && edtAgente->hasFocus() && grdAgentes->isVisible()) {
        grdAgentes->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Escape && (grdBancos->hasFocus() || grdAgentes->hasFocus())) {
        // Esc in a drop-down list returns to its edit instead of closing the window
        QTableWidget *grade = grdBancos->hasFocus() ? grdBancos : grdAgentes;
        // The grid was remembered before hide(), which takes the focus away from it; asking
        // hasFocus() afterwards could no longer tell which edit to return to.
        grade->hide();
        (grade == grdBancos ? edtBanco : edtAgente)->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("bancos.htm"));
        return;
    }
    TFPadraoFormGeral::FormKeyDown(event);
}

// Handles what the edits and grids cannot do alone: the search on leaving an edit and the special
// keys of the lists. Returning true consumes the key; the FocusOut branches do not return, so the
// event still reaches the base class and the widget.
bool TFormCadBancos::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has already moved the focus when FocusOut arrives, so hasFocus() on the grid tells
    // whether the user went into the list, where the choice is still pending.
    if (watched == edtBanco && event->type() == QEvent::FocusOut && !grdBancos->hasFocus())
        edtBancoExit();
    // The visibility test keeps the agent search from running when the focus is lost because the
    // window is going away.
    if (watched == edtAgente && event->type() == QEvent::FocusOut && !grdAgentes->hasFocus() && isVisible())
        edtAgenteExit();
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == edtAgente && (k->text() == QLatin1String("\"") || k->text() == QLatin1String("'"))) {
            shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"), MessageKind::Information);
            return true; // the key is dropped
        }
        auto *grade = qobject_cast<QTableWidget *>(watched);
        if (grade == grdBancos || grade == grdAgentes) {
            QLineEdit *edit = grade == grdBancos ? edtBanco : edtAgente;
            if (k->key() == Qt::Key_Escape) {
                grade->hide();
                edit->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Control)
                return true;
            if (enter && grade == grdBancos) {
                // "Campo inteiro", the bank taken, and the search run again on its name
                const int linha = grade->currentRow();
                if (linha >= 0 && linha < int(m_bancos.size())) {
                    // A copy, because edtBancoEnter below replaces m_bancos. The mode is changed
                    // before that search, and tomaBanco has put the full name into the edit, so
                    // the search looks for exactly the bank chosen.
                    const TBanco banco = m_bancos[size_t(linha)];
                    DefineModoPesquisa(TModoPesquisa::CampoInteiro);
                    tomaBanco(banco);
                    edtBancoEnter();
                }
                return true;
            }
            // Only grdAgentes can get here, as the bank grid has returned above. A current row of
            // -1 is ignored by grdAgentesEscolhe, and the key is consumed all the same.
            if (enter) {
                m_modoAgente = TModoPesquisa::CampoInteiro;
                grdAgentesEscolhe(grade->currentRow());
                return true;
            }
        }
    }
    return TFPadraoFormGeral::eventFilter(watched, event);
}

void TFormCadBancos::btnCadastrarPlanoClick()
{
    TFormCadPlanoContas plano(this, m_conexao);
    plano.sindex = QStringLiteral("DISPONIBILIDADES");
    plano.exec();
    // Saves the current choice into m_conta before the reload, because CarregaContasPlano clears
    // the combo and selects again from there. If that chart account is no longer offered, the
    // blank row is selected.
    m_conta.idContaPlano = cbbContaPlano->currentData().toInt();
    CarregaContasPlano();
}

void TFormCadBancos::btnConfPixClick()
{
    // The supervisor's password comes first; a refusal opens nothing. FormShow disables the button
    // when the PIX form is not installed.
    if (!shared::ConfereSenhaSupervisor(QString(), true))
        return;
    shared::AbreFormularioRegistrado(QStringLiteral("TFConfigPixBoleto"), shared::TModoAbertura::Modal, this);
}

} // namespace tavil::backoffice
