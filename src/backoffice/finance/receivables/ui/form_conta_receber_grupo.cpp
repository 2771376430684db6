/*
 * Lists grouped receivables filtered by document and customer, and starts the work on the selected
 * one: add, change, delete, boleto and receipt. Pesquisa loads m_linhas and the grid together and
 * marks each grid row with its index, and atual uses that mark to get back to the record even
 * after the user sorts the grid. Actions that may change data end with a new Pesquisa, which
 * replaces m_linhas, so a pointer from atual must not be used after it. A boleto goes from the
 * wallet menu to EmiteBoletoAgrupado, which may involve a web service before the form is shown.
 * The function at the end makes the dialog reachable by name and from a browse window.
 */
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <map>
#include <memory>

#include "backoffice/browse/browse_wallets.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/boleto/billing/argumentos_boleto.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo_cad.h"
#include "backoffice/finance/receivables/ui/teclas_cadastro.h"
#include "platform/core/format.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// The pause after the last key of a filter before the search runs.
constexpr int kPausaPesquisaMs = 300;

} // namespace

// Without a connection argument the dialog works on shared::ConexaoPrincipal, which must already
// be set because it is dereferenced here. The body ends with a first search, so the dialog opens
// with its list filled.
TFContaReceberGrupo::TFContaReceberGrupo(int idFuncionario, platform::db::Connection *conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FContaReceberGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de Agrupamento de Contas"));
    // Id 0 opens the editor for a new group, another id for an existing one. The result of exec is
    // not passed on, as the callers search again in either case.
    abreAgrupamento = [this](int id) {
        TFContaReceberGrupoCad f(id, m_idFuncionario, &m_conexao, this);
        f.exec();
    };
    const auto linha = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        e->installEventFilter(this);
        return e;
    };
    EditDocumento = linha("EditDocumento", 12);
    EditCliente = linha("EditCliente", 60);
    // In a QDialog, push buttons are auto-default, so Enter in a filter field could press one of
    // them. Turning that off leaves Enter without such a side effect.
    const auto botao = [this](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    BitBtnPesquisar = botao(QStringLiteral("Pesquisar"), "BitBtnPesquisar");
    BitBtnIncluir = botao(QStringLiteral("Incluir"), "BitBtnIncluir");
    BitBtnAlterar = botao(QStringLiteral("Alterar"), "BitBtnAlterar");
    BitBtnExcluir = botao(QStringLiteral("Excluir"), "BitBtnExcluir");
    BitBtnEmitirBoleto = botao(QStringLiteral("Emitir Boleto"), "BitBtnEmitirBoleto");
    BitBtnReenviarBoleto = botao(QStringLiteral("Reenviar Boleto"), "BitBtnReenviarBoleto");
    BitBtnNaoEnviarBoleto = botao(QStringLiteral("Não Enviar Boleto"), "BitBtnNaoEnviarBoleto");
    BitBtnRecibo = botao(QStringLiteral("Recibo"), "BitBtnRecibo");
    BitBtnOK = botao(QStringLiteral("OK"), "BitBtnOK");
    BitBtnCancelar = botao(QStringLiteral("Cancelar"), "BitBtnCancelar");
    MenuCarteiras = new QMenu(this);
    MenuCarteiras->setObjectName(QStringLiteral("MenuCarteiras"));
    // The form passed in is a local object of EmiteBoletoAgrupado, so a replacement for this
    // function must also be done with it before returning.
    mostraFormBoleto = [](QDialog &form) { form.exec(); };

    // The eight titles follow the order of the texts built in Pesquisa. The widths set below and
    // the sort keys there refer to columns by number, so moving a column means changing all these
    // places.
    Grid = new QTableWidget(0, 8, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Histórico"), QStringLiteral("Valor"),
                                     QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Cliente"),
                                     QStringLiteral("Portador"), QStringLiteral("Nosso Número")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(1, 240);
    Grid->setColumnWidth(5, 240);
    QFont negrito = Grid->font();
    negrito.setBold(true);
    Grid->setFont(negrito);
    Grid->installEventFilter(this);
    OrdenaGradeListaPeloTitulo(Grid);

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar:"), this));
    filtro->addWidget(new QLabel(QStringLiteral("Documento:"), this));
    filtro->addWidget(EditDocumento);
    filtro->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    filtro->addWidget(EditCliente, 1);
    filtro->addWidget(BitBtnPesquisar);
    auto *acoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtnIncluir, BitBtnAlterar, BitBtnExcluir, BitBtnEmitirBoleto, BitBtnReenviarBoleto,
                           BitBtnNaoEnviarBoleto, BitBtnRecibo})
        acoes->addWidget(b);
    acoes->addStretch();
    acoes->addWidget(BitBtnOK);
    acoes->addWidget(BitBtnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(filtro);
    raiz->addWidget(Grid, 1);
    raiz->addLayout(acoes);
    resize(1100, 560);

    // Each typed character restarts the 300 ms, so a query runs only after a pause: keys at 0, 100
    // and 200 ms lead to one search at about 500 ms.
    temporizadorPesquisa = new QTimer(this);
    temporizadorPesquisa->setSingleShot(true);
    temporizadorPesquisa->setInterval(kPausaPesquisaMs);
    connect(temporizadorPesquisa, &QTimer::timeout, this, &TFContaReceberGrupo::Pesquisa);
    // textEdited reports the user's typing but not clear(), so emptying the filters in
    // AlteraBoleto does not start another timed search. qOverload<> picks the start() without
    // arguments, since the signal's text is not an interval.
    for (QLineEdit *e : {EditDocumento, EditCliente})
        connect(e, &QLineEdit::textEdited, temporizadorPesquisa, qOverload<>(&QTimer::start));
    connect(BitBtnPesquisar, &QPushButton::clicked, this, &TFContaReceberGrupo::Pesquisa);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TFContaReceberGrupo::IncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFContaReceberGrupo::AlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFContaReceberGrupo::ExcluirClick);
    connect(BitBtnReenviarBoleto, &QPushButton::clicked, this, [this] { AlteraBoleto(true); });
    connect(BitBtnNaoEnviarBoleto, &QPushButton::clicked, this, [this] { AlteraBoleto(false); });
    connect(BitBtnEmitirBoleto, &QPushButton::clicked, this, &TFContaReceberGrupo::EmitirBoletoClick);
    connect(BitBtnRecibo, &QPushButton::clicked, this, &TFContaReceberGrupo::ReciboClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { AlterarClick(); });

    Pesquisa();
    EditDocumento->setFocus();
}

// Reads the groups for the present filters and rebuilds the grid. It invalidates the pointers
// atual has given out, because m_linhas is replaced.
void TFContaReceberGrupo::Pesquisa()
{
    // A search started by a button or an action makes the pending timed one needless, so the timer
    // is stopped.
    temporizadorPesquisa->stop();
    m_linhas = contas::PesquisaAgrupamentos(m_conexao, EditDocumento->text(), EditCliente->text());
    Grid->setRowCount(static_cast<int>(m_linhas.size()));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    for (int i = 0; i < static_cast<int>(m_linhas.size()); ++i) {
        const auto &l = m_linhas[static_cast<size_t>(i)];
        const QStringList textos{l.documento,
                                 l.historico,
                                 platform::FormatFloat(QStringLiteral(",0.00"), l.valor),
                                 l.emissao.toString(formato),
                                 l.vencimento.toString(formato),
                                 l.cliente,
                                 l.portador,
                                 l.nossoNumero};
        // Value and dates get a typed sort key, since their text would sort wrongly: "09/02/2024"
        // comes before "10/01/2024" as text although it is the later date. The other columns get
        // an empty QVariant.
        const std::map<int, QVariant> chaves{
            {2, QVariant::fromValue(l.valor.toDouble())}, {3, l.emissao}, {4, l.vencimento}};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = ItemGradeLista(textos[k], chaves.count(k) ? chaves.at(k) : QVariant());
            if (k == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(i, k, item);
        }
        // Stores the index into m_linhas with the row. Once the grid is sorted, the row number
        // alone no longer points to the right record.
        MarcaIndiceLinha(Grid, i, i);
    }
    // Comes after the rows are filled and marked, because it may move them. Row 0 selected below
    // is therefore the first one on display, not necessarily m_linhas[0].
    ReaplicaOrdemGradeLista(Grid);
    if (!m_linhas.empty())
        Grid->selectRow(0);
    // AlterarClick tests this enabled state too, because a double click or a key reaches it
    // without going through the button.
    BitBtnAlterar->setEnabled(!m_linhas.empty());
    BitBtnExcluir->setEnabled(!m_linhas.empty());
}

// Gives the record behind the current grid row, or nullptr if there is no row or its mark lies
// outside m_linhas. The pointer goes into the vector and holds only until the next Pesquisa.
const contas::TLinhaAgrupamento *TFContaReceberGrupo::atual() const
{
    const int r = IndiceLinhaAtual(Grid);
    return r >= 0 && r < static_cast<int>(m_linhas.size()) ? &m_linhas[static_cast<size_t>(r)] : nullptr;
}

// The list is read again whether the editor saved or was cancelled, since abreAgrupamento does not
// say which.
void TFContaReceberGrupo::IncluirClick()
{
    abreAgrupamento(0);
    Pesquisa();
}

void TFContaReceberGrupo::AlterarClick()
{
    const auto *l = atual();
    if (!l || !BitBtnAlterar->isEnabled())
        return;
    // The customer's state is asked for at the time of the click, so a group of an inactive
    // customer is refused before the editor opens, even if the list was loaded earlier.
    if (contas::ClienteInativoAgrupamento(m_conexao, l->idCliente)) {
        shared::MostraMensagem(contas::kClienteInativoAgrupamento, MessageKind::Warning);
        return;
    }
    // The id is handed over as a plain number, so nothing refers to l any more when Pesquisa
    // replaces the rows.
    abreAgrupamento(l->id);
    Pesquisa();
}

void TFContaReceberGrupo::ExcluirClick()
{
    const auto *l = atual();
    if (!l)
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão ?"),
                              QStringLiteral("Remoção de agrupamento de conta a receber"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The success message depends on the result, but the list is read again in both cases, so it
    // shows what the database now holds.
    if (contas::ExcluiAgrupamento(m_conexao, l->id))
        shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."), MessageKind::Information);
    Pesquisa();
}

// Serves two buttons: true asks for the boleto to be sent again, false for it not to be sent. The
// flag chooses the verb in the question and is passed on to AlteraBoletoAgrupado.
void TFContaReceberGrupo::AlteraBoleto(bool reenviar)
{
    const auto *l = atual();
    if (!l) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta selecionada!"), MessageKind::Warning);
        return;
    }
    const QString acao = reenviar ? QStringLiteral("reenviar") : QStringLiteral("cancelar");
    if (shared::CaixaMensagem(QStringLiteral("Tem certeza que deseja ") + acao +
                                  QStringLiteral(" o boleto da conta selecionada?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    const QString mensagem = contas::AlteraBoletoAgrupado(m_conexao, l->id, l->documento, reenviar);
    // The icon is chosen by comparing the returned text with the exact success sentence. If that
    // sentence changes in AlteraBoletoAgrupado, it has to change here too, or a success will
    // appear as a warning.
    shared::MostraMensagem(mensagem, mensagem == QLatin1String("Dados gravados com sucesso.") ? MessageKind::Information
                                                                                             : MessageKind::Warning);
    // Both filters are emptied before the search, so the list afterwards is the unfiltered one and
    // its first row is selected, not the group just handled.
    EditDocumento->clear();
    EditCliente->clear();
    Pesquisa();
}

// The menu is rebuilt on each click, so it shows the wallets as they are now. With exactly one
// wallet the menu is skipped and the boleto is issued straight away.
void TFContaReceberGrupo::EmitirBoletoClick()
{
    MenuCarteiras->clear();
    const std::vector<TCarteiraPapel> carteiras = CarteirasBoletoPapel(m_conexao);
    for (const TCarteiraPapel &c : carteiras) {
        QAction *a = MenuCarteiras->addAction(c.legenda);
        // The id is copied for the lambda because c refers to a local vector that is gone by the
        // time the user picks an entry.
        const int id = c.idCtaCart;
        connect(a, &QAction::triggered, this, [this, id] { EmiteBoletoAgrupado(id); });
    }
    if (carteiras.size() == 1) {
        EmiteBoletoAgrupado(carteiras.front().idCtaCart);
        return;
    }
    // popup returns at once, so this method ends while the menu is still open; the choice arrives
    // later through the triggered connections.
    MenuCarteiras->popup(QCursor::pos());
}

// Issues the boleto of the selected group with the given wallet. The row is looked up here and not
// when the menu opens, so the group current at the moment of choice counts. The early returns
// before the wallet check leave the list untouched.
void TFContaReceberGrupo::EmiteBoletoAgrupado(int idCtaCart)
{
    const auto *l = atual();
    if (!l) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta a receber selecionada."), MessageKind::Warning);
        return;
    }
    const TCarteiraImpressao impressao = LeCarteiraImpressao(m_conexao, idCtaCart);
    // A true result ends the job here, before the web service or the boleto form is created.
    if (RecusaCarteiraSemAgente1601(m_conexao, impressao))
        return;
    // A copy rather than the pointer: the data is needed through several calls and a modal form,
    // and must not depend on m_linhas staying as it is.
    const contas::TLinhaAgrupamento grupo = *l;
    // The wallets are read a second time because time may have passed between filling the menu and
    // the choice.
    const auto carteiras = CarteirasBoletoPapel(m_conexao);
    if (std::none_of(carteiras.begin(), carteiras.end(),
                     [idCtaCart](const TCarteiraPapel &c) { return c.idCtaCart == idCtaCart; })) {
        Pesquisa(); // the wallet is gone: only the list is read again
        return;
    }
    const TLinhaCarteiraWS carteira = LeCarteiraWS(m_conexao, idCtaCart);
    const TLinhaEmitenteWS emitente = LeEmitenteWS(m_conexao);
    // Stays null unless TIPO_GERACAO is 1, and the steps below test it. configuraWS is optional
    // and, if set, runs before CriarBanco so that its settings are in place by then.
    std::unique_ptr<TBoletoWS> ws;
    if (carteira.TIPO_GERACAO == 1) {
        ws = std::make_unique<TBoletoWS>();
        if (configuraWS)
            configuraWS(*ws);
        ws->CriarBanco(emitente, carteira);
    }
    {
        // The form lives in a block of its own, so it is destroyed before the final search, while
        // ws and the copied group outlive it.
        boleto::TformBoletoBancarioFast form(nullptr, &m_conexao);
        form.setBGrupo(true);
        // The group's fields are passed by position, so their order has to match the struct that
        // ArgumentosBoletoAgrupamento takes.
        const boleto::TArgumentosBoleto argumentos = ArgumentosBoletoAgrupamento(
            m_conexao,
            {grupo.id, grupo.idCliente, grupo.documento, grupo.valor, grupo.emissao, grupo.vencimento,
             grupo.nossoNumero, grupo.codigoBarras, grupo.linhaDigitavel},
            emitente, carteira, impressao);
        // If preparation fails, nothing is registered or shown, and control goes straight to the
        // search below.
        if (form.PreparaBoletoFR(argumentos)) {
            bool mostra = true;
            // The web service creates the boleto only if its linhaDigitavel is still empty; one
            // that already has it is not created again. A false result stops both the sending and
            // the display.
            if (ws && form.boletos().back().linhaDigitavel.isEmpty())
                mostra = ws->CriarBoleto(carteira, form.boletos().back());
            // Sending needs something to send: if the creation step was skipped and ws holds no
            // boletos, the form is simply shown. A failed send sets mostra to false, so the form
            // stays closed.
            if (mostra && carteira.TIPO_GERACAO == 1 && ws && ws->QtdeBoletos() > 0)
                mostra = EnviaRegistrosWS(m_conexao, *ws, carteira, form.composicao());
            if (mostra)
                mostraFormBoleto(form);
        }
    }
    // Reached whether the form was shown or not, so the row reflects what the steps above may have
    // stored.
    Pesquisa();
}

// The receipt is printed from the values loaded in the list, without reading the group again, and
// no new search follows.
void TFContaReceberGrupo::ReciboClick()
{
    const auto *l = atual();
    if (!l) {
        shared::CaixaMensagem(QStringLiteral("Nenhum registro selecionado"), QStringLiteral("Atenção"),
                              platform::MbOk | platform::MbIconInformation);
        return;
    }
    contas::ImprimeReciboAgrupamento(m_conexao, l->cliente, l->documento, l->historico, l->valor);
}

// Does two separate jobs: upper-case typing in the filter fields and the shortcut keys of the
// grid. What neither takes goes on to QDialog.
bool TFContaReceberGrupo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == EditDocumento || objeto == EditCliente) {
            // Typed text goes upper case (the filters compare with upper-case names).
            if (!k->text().isEmpty() && k->text().at(0).isLower()) {
                // Typing "a" inserts "A" at the cursor, replacing a selection, and true keeps the
                // original letter from being added as well. The timer is started here because the
                // normal handling of the key is cut off. Digits and control keys are not lower
                // case and pass through.
                auto *e = static_cast<QLineEdit *>(objeto);
                e->insert(k->text().toUpper());
                temporizadorPesquisa->start();
                return true;
            }
        }
    }
    // The callbacks are matched by position: add, delete, search again, change, and an empty last
    // one. They call the same methods as the buttons, so the checks inside those methods apply to
    // the keyboard too.
    if (objeto == Grid && TeclaGradeLista(evento, {[this] { IncluirClick(); }, [this] { ExcluirClick(); },
                                                     [this] { Pesquisa(); }, [this] { AlterarClick(); }, {}}))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Has to run before the dialog is asked for by name or from the browse menu. In both routes the
// employee code is read when the dialog opens, not at registration, and the null connection makes
// the constructor use the main one.
void InstalaFormularioListaAgrupamentos()
{
    shared::RegistraFormulario(QStringLiteral("TFContaReceberGrupo"), [](QWidget *dono) -> QWidget * {
        // Created on the heap with dono as its parent, which then owns it. The browse handler
        // below instead keeps its dialog on the stack for the length of exec.
        return new TFContaReceberGrupo(shared::CodigoFuncionarioLogado, nullptr, dono);
    });
    RegistraManipuladorBrowse(QStringLiteral("AgrupamentodeContas1Click"), [](TFormBrowse &janela) {
        TFContaReceberGrupo f(shared::CodigoFuncionarioLogado, nullptr, &janela);
        f.exec();
    });
}

} // namespace tavil::backoffice
