/*
 * Runs a debt-collection desk: the chosen contact stage sets a date range, the range and search
 * text load receivables, and the current grid row decides whose contacts appear beside it. Data
 * flows from m_contas, as loaded, through aplicaFiltro into m_exibidas, filtered and sorted, and
 * then through preencheGrade into the grid. Grid row i stands for m_exibidas[i], so a change to
 * that list must be followed by preencheGrade before a row is used. The report class prints one
 * receivable's contacts with the SQL text the desk is using, so paper and screen list the same
 * ones. The install function ties the desk to a browse handler by name.
 */
#include "backoffice/finance/receivables/ui/gerenciamento_cobranca_form.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/registro_contato.h"
#include "backoffice/finance/receivables/ui/historico_cliente_form.h"
#include "backoffice/finance/receivables/ui/registro_contato_form.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/report_functions.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// its member in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Passes Enter in an edit on to a handler.
class EnterFiltro : public QObject
{
public:
    // The watched edit is passed as parent, so Qt destroys the filter together with the edit.
    EnterFiltro(QObject *pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    // Returning true swallows Enter. Passed on, it could reach the QDialog, which answers Enter by
    // pressing its default button.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_acao();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_acao;
};

const QColor VerdeContato(0, 128, 0);

} // namespace

TfmGerenciamentoCobranca::TfmGerenciamentoCobranca(QWidget *owner, int idFuncionario,
                                                   platform::db::Connection &conexao, const QDate &hoje)
    : QDialog(owner), FID_Funcionario(idFuncionario), m_conexao(conexao), m_hoje(hoje)
{
    // Must be settled before carregaTipos runs at the end of the constructor, because the first
    // date range is computed from m_hoje.
    if (!m_hoje.isValid())
        m_hoje = shared::LeDataHoraServidor(&conexao, u'D').toDateTime().date();
    setObjectName(QStringLiteral("fmGerenciamentoCobranca"));
    setWindowTitle(QStringLiteral("Gerenciamento de Cobranças"));
    resize(1300, 700);
    auto *raiz = new QVBoxLayout(this);
    auto *menus = new QMenuBar(this);
    mnuInformacoesCliente = menus->addMenu(QStringLiteral("Informações do Cliente"));
    mnuInformacoesCliente->setObjectName(QStringLiteral("mnuInformacoesCliente"));
    mniInfoRelHistorico = mnuInformacoesCliente->addAction(QStringLiteral("Relatório de Histórico"));
    mniInfoHistoricoCliente = mnuInformacoesCliente->addAction(QStringLiteral("Histórico do Cliente"));
    raiz->setMenuBar(menus);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Tipo do Contato"), this));
    cbxTipoContato = nomeado(new QComboBox(this), "cbxTipoContato");
    cbxTipoContato->setMinimumWidth(280);
    topo->addWidget(cbxTipoContato);
    btnTiposContato = nomeado(new QPushButton(QStringLiteral("..."), this), "btnTiposContato");
    btnTiposContato->setFixedWidth(30);
    topo->addWidget(btnTiposContato);
    topo->addWidget(new QLabel(QStringLiteral("Período"), this));
    dtpPeriodo = nomeado(new QDateEdit(this), "dtpPeriodo");
    dtpAte = nomeado(new QDateEdit(this), "dtpAte");
    for (QDateEdit *d : {dtpPeriodo, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->installEventFilter(new EnterFiltro(d, [this] { btnFiltrarClick(); }));
    }
    topo->addWidget(dtpPeriodo);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    topo->addWidget(dtpAte);
    topo->addWidget(new QLabel(QStringLiteral("Nome/CNPJ/CPF"), this));
    edtPesquisa = nomeado(new QLineEdit(this), "edtPesquisa");
    edtPesquisa->installEventFilter(new EnterFiltro(edtPesquisa, [this] { btnFiltrarClick(); }));
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the save and restore: typing "a" after the M of
    // "MRIA" gives "MARIA" with the cursor still at 2.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int p = edtPesquisa->cursorPosition();
        edtPesquisa->setText(t.toUpper());
        edtPesquisa->setCursorPosition(p);
    });
    topo->addWidget(edtPesquisa, 1);
    btnFiltrar = nomeado(new QPushButton(QStringLiteral("Filtrar"), this), "btnFiltrar");
    topo->addWidget(btnFiltrar);
    topo->addWidget(new QLabel(QStringLiteral("Filtro"), this));
    cbxFiltro = nomeado(new QComboBox(this), "cbxFiltro");
    // The order matters: aplicaFiltro casts the combo index straight to TFiltroCobranca.
    cbxFiltro->addItems({QStringLiteral("Pendentes"), QStringLiteral("Realizados"), QStringLiteral("Todos")});
    topo->addWidget(cbxFiltro);
    raiz->addLayout(topo);

    auto *meio = new QHBoxLayout;
    // The seven columns keep one order in three places: these labels, the value list in
    // preencheGrade and the switch in aplicaFiltro. Moving a column means changing all three.
    grdContas = nomeado(new QTableWidget(0, 7, this), "grdContas");
    grdContas->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Histórico"),
                                          QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                          QStringLiteral("Cliente"), QStringLiteral("Último Contato"),
                                          QStringLiteral("Portador")});
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdContas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContas->verticalHeader()->hide();
    grdContas->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    grdContas->setContextMenuPolicy(Qt::CustomContextMenu);
    meio->addWidget(grdContas, 3);

    grpContatos = nomeado(new QGroupBox(QStringLiteral("Contatos realizados"), this), "grpContatos");
    auto *gc = new QVBoxLayout(grpContatos);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Status"), grpContatos));
    cbxStatus = nomeado(new QComboBox(grpContatos), "cbxStatus");
    // The position of each entry is its meaning here too: SQLContatosAtual casts the index to
    // TStatusContatos.
    cbxStatus->addItems({QStringLiteral("Ativos"), QStringLiteral("Cancelados"), QStringLiteral("Todos")});
    status->addWidget(cbxStatus, 1);
    gc->addLayout(status);
    auto *rolagem = new QScrollArea(grpContatos);
    rolagem->setWidgetResizable(true);
    pnlListaContatos = nomeado(new QWidget(rolagem), "pnlListaContatos");
    m_layoutContatos = new QVBoxLayout(pnlListaContatos);
    // This stretch has to stay the last layout item. CarregaContatos clears everything before it
    // and inserts the new panels ahead of it, which keeps them packed at the top.
    m_layoutContatos->addStretch();
    rolagem->setWidget(pnlListaContatos);
    gc->addWidget(rolagem, 1);
    auto *botoes = new QHBoxLayout;
    btnCancelarUltimo = nomeado(new QPushButton(QStringLiteral("Cancelar último registro"), grpContatos),
                                "btnCancelarUltimo");
    btnImprimir = nomeado(new QPushButton(QStringLiteral("Imprimir"), grpContatos), "btnImprimir");
    botoes->addWidget(btnCancelarUltimo);
    botoes->addWidget(btnImprimir);
    gc->addLayout(botoes);
    gc->addStretch(); // keeps "Status" on top while there is no contact
    grpContatos->setMinimumWidth(380);
    meio->addWidget(grpContatos, 2);
    raiz->addLayout(meio, 1);

    popContas = new QMenu(this);
    popContas->setObjectName(QStringLiteral("popContas"));
    mniRegistrarContato = popContas->addAction(QStringLiteral("Registrar contato"));
    mniRegistrarComentario = popContas->addAction(QStringLiteral("Registrar comentário"));
    popContas->addSeparator();
    mniHistoricoCliente = popContas->addAction(QStringLiteral("Histórico do Cliente"));
    mniRelHistoricoCliente = popContas->addAction(QStringLiteral("Relatório de Histórico do Cliente "));
    popContas->addSeparator();
    mniMostrarContatos = popContas->addAction(QStringLiteral("Mostrar contatos realizados"));
    mniMostrarContatos->setCheckable(true);
    mniMostrarContatos->setChecked(true);
    // RelHistoricoClienteClick creates the form by this same name, so the name must change in all
    // these places together.
    shared::RequerFormulario(mniRelHistoricoCliente, QStringLiteral("TformRelClienteFichaFast"));
    shared::RequerFormulario(mniInfoRelHistorico, QStringLiteral("TformRelClienteFichaFast"));

    // The signals are connected after the fixed combos are filled, so filling them starts no
    // query.
    connect(cbxTipoContato, &QComboBox::currentIndexChanged, this, [this] { cbxTipoContatoChange(); });
    connect(btnTiposContato, &QPushButton::clicked, this, [this] { btnTiposContatoClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    // Works on the receivables already in m_contas; changing this filter does not query them
    // again.
    connect(cbxFiltro, &QComboBox::currentIndexChanged, this, [this] {
        aplicaFiltro();
        preencheGrade();
    });
    connect(cbxStatus, &QComboBox::currentIndexChanged, this, [this] { CarregaContatos(); });
    connect(grdContas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordena(c); });
    // The third argument is the previous row. Moving between columns of one row leaves the
    // receivable unchanged, so its contacts are not read again.
    connect(grdContas, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            CarregaContatos();
    });
    connect(grdContas, &QTableWidget::cellDoubleClicked, this, [this] {
        if (idContaAtual() > 0)
            RegistraContato(false);
    });
    // The entries are enabled just before the menu opens, so they match the row current at that
    // moment. The point arrives in viewport coordinates and is mapped from there, not from the
    // grid's outer frame.
    connect(grdContas, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        atualizaPopup();
        popContas->popup(grdContas->viewport()->mapToGlobal(p));
    });
    connect(mniRegistrarContato, &QAction::triggered, this, [this] { RegistraContato(false); });
    connect(mniRegistrarComentario, &QAction::triggered, this, [this] { RegistraContato(true); });
    connect(mniHistoricoCliente, &QAction::triggered, this, [this] { HistoricoClienteClick(); });
    connect(mniInfoHistoricoCliente, &QAction::triggered, this, [this] { HistoricoClienteClick(); });
    connect(mniRelHistoricoCliente, &QAction::triggered, this, [this] { RelHistoricoClienteClick(); });
    connect(mniInfoRelHistorico, &QAction::triggered, this, [this] { RelHistoricoClienteClick(); });
    connect(mniMostrarContatos, &QAction::toggled, grpContatos, &QWidget::setVisible);
    connect(btnCancelarUltimo, &QPushButton::clicked, this, [this] { btnCancelarUltimoClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });

    // Comes last because it sets off the whole loading chain, down to CarregaContatos, which needs
    // the contact layout and buttons to exist.
    carregaTipos();
}

// Reloads the stages and selects the first one, then refreshes everything that hangs on it: dates,
// receivables, grid and contacts.
void TfmGerenciamentoCobranca::carregaTipos()
{
    m_tipos = cobranca::CarregaTiposContato(m_conexao);
    {
        // Clearing and refilling would emit index changes, and each would reload the desk from a
        // half-built combo. The block ends before the explicit call below, which does the refresh
        // once.
        QSignalBlocker b(cbxTipoContato);
        cbxTipoContato->clear();
        for (const cobranca::TTipoContato &t : m_tipos)
            cbxTipoContato->addItem(
                QStringLiteral("%1 (%2 a %3 dias)").arg(t.descricao).arg(t.de).arg(t.ate));
        // With no stages the index is -1, tipoAtual returns null and the desk shows an empty list.
        cbxTipoContato->setCurrentIndex(m_tipos.isEmpty() ? -1 : 0);
    }
    cbxTipoContatoChange();
}

// Combo index and m_tipos index are the same thing. The pointer goes into m_tipos, so it must not
// be kept across carregaTipos, which replaces that list.
const cobranca::TTipoContato *TfmGerenciamentoCobranca::tipoAtual() const
{
    const int i = cbxTipoContato->currentIndex();
    return i >= 0 && i < m_tipos.size() ? &m_tipos.at(i) : nullptr;
}

// Overwrites the two dates with the stage's range and reloads. Nothing listens to the date edits'
// change signals, so setting both still costs a single query. Without a stage the dates stay as
// they are and the reload empties the list.
void TfmGerenciamentoCobranca::cbxTipoContatoChange()
{
    if (const cobranca::TTipoContato *t = tipoAtual()) {
        const cobranca::TPeriodoCobranca p = cobranca::PeriodoDoTipo(*t, m_hoje);
        dtpPeriodo->setDate(p.inicio);
        dtpAte->setDate(p.fim);
    }
    btnFiltrarClick();
}

// The full reload, shared by the button, Enter in the edits, a change of stage and the return from
// recording a contact. Without a stage the result is empty whatever the dates and search text say.
void TfmGerenciamentoCobranca::btnFiltrarClick()
{
    m_contas = tipoAtual() ? cobranca::CarregaContasCobranca(m_conexao, dtpPeriodo->date(), dtpAte->date(),
                                                             edtPesquisa->text())
                           : QList<cobranca::TContaCobranca>{};
    aplicaFiltro();
    preencheGrade();
}

// Rebuilds m_exibidas from m_contas each time, so filter and order can change freely without
// losing rows. The stage's description goes to the filter, the same text preencheGrade compares
// with the last contact.
void TfmGerenciamentoCobranca::aplicaFiltro()
{
    const cobranca::TTipoContato *t = tipoAtual();
    m_exibidas = cobranca::FiltraContasCobranca(
        m_contas, cobranca::TFiltroCobranca(cbxFiltro->currentIndex()), t ? t->descricao : QString());
    // -1 means no header has been clicked yet, and the order the filter returned is kept.
    if (m_colunaOrdem >= 0) {
        const int coluna = m_colunaOrdem;
        const bool desc = m_descendente;
        // Equal rows keep the order they had in the filtered list. Each sort starts from that list
        // and not from the previous sort, so clicking one column and then another does not combine
        // the two orders.
        std::stable_sort(
            m_exibidas.begin(), m_exibidas.end(),
            [coluna, desc](const cobranca::TContaCobranca &a, const cobranca::TContaCobranca &b) {
                // Compares the stored values, not the cell texts: as text, 02/01/2025 would come
                // before 31/12/2024.
                auto menor = [coluna](const cobranca::TContaCobranca &x, const cobranca::TContaCobranca &y) {
                    switch (coluna) {
                    case 0:
                        return x.documento < y.documento;
                    case 1:
                        return x.historico < y.historico;
                    case 2:
                        return x.vencimento < y.vencimento;
                    case 3:
                        return x.valor < y.valor;
                    case 4:
                        return x.nome < y.nome;
                    case 5:
                        return x.ultimoContato < y.ultimoContato;
                    default:
                        return x.portador < y.portador;
                    }
                };
                // Descending swaps the arguments instead of negating the result. With two
                // receivables of 100.00, a negated comparison would say each comes before the
                // other, which breaks the ordering std::stable_sort requires.
                return desc ? menor(b, a) : menor(a, b);
            });
    }
}

void TfmGerenciamentoCobranca::ordena(int coluna)
{
    // Has to be worked out before m_colunaOrdem is overwritten. Clicking column 2 three times
    // gives ascending, descending, ascending; a click on another column starts at ascending again.
    m_descendente = coluna == m_colunaOrdem && !m_descendente;
    m_colunaOrdem = coluna;
    grdContas->horizontalHeader()->setSortIndicatorShown(true);
    grdContas->horizontalHeader()->setSortIndicator(coluna,
                                                    m_descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    aplicaFiltro();
    preencheGrade();
}

// Rewrites the grid from m_exibidas and makes the first row current. A caller that wants to stay
// on a receivable has to find it again afterwards, as RegistraContato does.
void TfmGerenciamentoCobranca::preencheGrade()
{
    const cobranca::TTipoContato *t = tipoAtual();
    // the main window's price format once the program has one
    const QString mascara =
        shared::sFormatoPreco.isEmpty() ? QStringLiteral("#,#0.00") : shared::sFormatoPreco;
    {
        // Resizing and setCurrentCell can emit currentCellChanged, which would load contacts in
        // the middle of the fill. Only the widget's own signals are blocked; its model still
        // notifies the view, so the grid repaints. The contacts are loaded once after the block.
        QSignalBlocker b(grdContas);
        grdContas->setRowCount(int(m_exibidas.size()));
        for (int i = 0; i < m_exibidas.size(); ++i) {
            const cobranca::TContaCobranca &c = m_exibidas.at(i);
            const QStringList valores{c.documento,
                                      c.historico,
                                      c.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                      platform::FormatFloat(mascara, c.valor),
                                      c.nome,
                                      c.ultimoContato,
                                      c.portador};
            // A row turns green when its last contact is the one of the selected stage, so the
            // same receivable can be green under one stage and black under another.
            const bool realizado = t && c.ultimoContato == t->descricao;
            for (int col = 0; col < valores.size(); ++col) {
                auto *item = new QTableWidgetItem(valores.at(col));
                item->setForeground(realizado ? VerdeContato : QColor(Qt::black));
                if (col == 3)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The table takes ownership of the item and deletes the one it replaces.
                grdContas->setItem(i, col, item);
            }
        }
        if (!m_exibidas.isEmpty())
            grdContas->setCurrentCell(0, 0);
    }
    CarregaContatos();
}

// Returns 0 when no row is current or the row lies outside m_exibidas; callers treat anything not
// above 0 as no receivable.
int TfmGerenciamentoCobranca::idContaAtual() const
{
    const int linha = grdContas->currentRow();
    return linha >= 0 && linha < m_exibidas.size() ? m_exibidas.at(linha).idCtarec : 0;
}

// An index of -1, no entry selected, falls back to the first entry.
QString TfmGerenciamentoCobranca::SQLContatosAtual() const
{
    return cobranca::SQLContatos(cobranca::TStatusContatos(std::max(0, cbxStatus->currentIndex())));
}

// Reads the current receivable's contacts and rebuilds their panels from scratch. With no
// receivable it skips the query and clears the list.
void TfmGerenciamentoCobranca::CarregaContatos()
{
    const int id = idContaAtual();
    m_contatos =
        id > 0 ? cobranca::CarregaContatos(m_conexao, SQLContatosAtual(), id) : QList<cobranca::TContato>{};
    // takeAt only detaches an item, so the panel and the layout item are deleted separately.
    // Stopping at one item spares the trailing stretch: with three contacts the count is 4 and the
    // loop runs three times.
    while (m_layoutContatos->count() > 1) {
        QLayoutItem *item = m_layoutContatos->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_contatos.size(); ++i) {
        const cobranca::TContato &c = m_contatos.at(i);
        auto *painel = new QFrame(pnlListaContatos);
        painel->setObjectName(QStringLiteral("pnlContato%1").arg(i));
        painel->setFrameShape(QFrame::StyledPanel);
        auto *v = new QVBoxLayout(painel);
        // Form "N" marks a comment instead of a contact; it gets its own label and an italic
        // header and does not go through the contact type conversion.
        const bool comentario = c.forma == QLatin1String("N");
        const QString forma = comentario
                                  ? QStringLiteral("Comentário")
                                  : shared::TipoContatoParaDescricao(shared::TextoParaTipoContato(c.forma));
        auto *cabecalho =
            new QLabel(c.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" - ") +
                           c.funcionario + QStringLiteral(" - ") + forma,
                       painel);
        cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
        auto *texto = new QLabel(c.observacao, painel);
        texto->setObjectName(QStringLiteral("lblTexto"));
        texto->setWordWrap(true);
        QFont fc = cabecalho->font();
        fc.setItalic(comentario);
        // Status "C" is a cancelled contact, shown struck through in both header and text.
        fc.setStrikeOut(c.status == QLatin1String("C"));
        cabecalho->setFont(fc);
        QFont ft = texto->font();
        ft.setStrikeOut(c.status == QLatin1String("C"));
        texto->setFont(ft);
        v->addWidget(cabecalho);
        v->addWidget(texto);
        // Inserting at i keeps the query's order and leaves the stretch last.
        m_layoutContatos->insertWidget(i, painel);
    }
    const bool ha = !m_contatos.isEmpty();
    // QScrollArea places its widget inside a viewport, so the grandparent is the scroll area
    // itself. Another widget in between would make this line hide the wrong one.
    pnlListaContatos->parentWidget()->parentWidget()->setVisible(ha);
    // The buttons follow the filtered list: with "Cancelados" selected and no cancelled contact,
    // both disappear.
    btnCancelarUltimo->setVisible(ha);
    btnImprimir->setVisible(ha);
}

// Recording needs a stage as well as a receivable, while the history entries need only the
// receivable. The window menu's entries are not touched here; their handlers check the row
// themselves.
void TfmGerenciamentoCobranca::atualizaPopup()
{
    const bool ha = idContaAtual() > 0;
    mniRegistrarContato->setEnabled(ha && tipoAtual());
    mniRegistrarComentario->setEnabled(ha && tipoAtual());
    mniHistoricoCliente->setEnabled(ha);
    shared::DefineHabilitado(mniRelHistoricoCliente, ha);
}

// Opens the recording dialog for the current receivable and reloads however it was closed. Without
// a receivable or a stage it does nothing.
void TfmGerenciamentoCobranca::RegistraContato(bool comentario)
{
    const int id = idContaAtual();
    const cobranca::TTipoContato *t = tipoAtual();
    if (id <= 0 || !t)
        return;
    {
        TfmRegistroContatoFinanceiro registro(this, comentario, FID_Funcionario, t->id, id, m_conexao);
        registro.exec();
    }
    const int linha = grdContas->currentRow();
    btnFiltrarClick();
    // Finds the receivable by id because row numbers do not survive the reload: a new contact can
    // change its last contact, and with it its place in the order or whether the filter still
    // shows it.
    for (int i = 0; i < m_exibidas.size(); ++i)
        if (m_exibidas.at(i).idCtarec == id)
            grdContas->setCurrentCell(i, 0);
    if (grdContas->currentRow() < 0 && linha >= 0 && linha < m_exibidas.size())
        grdContas->setCurrentCell(linha, 0);
    CarregaContatos();
}

void TfmGerenciamentoCobranca::btnCancelarUltimoClick()
{
    const int id = idContaAtual();
    if (id <= 0)
        return;
    // Asks the database instead of using m_contatos, which holds only what the status combo lets
    // through and may lack the latest record. An id of 0 means there is none, and neither branch
    // runs.
    const cobranca::TContato ultimo = cobranca::UltimoContato(m_conexao, id);
    // An already cancelled last record ends the matter with a message; the desk does not go on to
    // cancel the one before it.
    if (ultimo.id > 0 && ultimo.status == QLatin1String("C")) {
        shared::MostraMensagem(
            QStringLiteral("Não foi possível cancelar.\nO último registro já foi cancelado."),
            platform::MessageKind::Information);
    } else if (ultimo.id > 0 &&
               shared::CaixaMensagem(QStringLiteral("Tem certeza que deseja cancelar o último registro?"),
                                     QStringLiteral("Atenção"),
                                     platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        cobranca::CancelaContato(m_conexao, ultimo.id);
    }
    CarregaContatos();
}

void TfmGerenciamentoCobranca::btnImprimirClick()
{
    if (idContaAtual() <= 0)
        return;
    // Gets the SQL for the status now selected, so the print follows the combo.
    TfmRelGerenciamentoCobranca rel(this, SQLContatosAtual(), idContaAtual(), &m_conexao);
    rel.exec();
}

void TfmGerenciamentoCobranca::btnTiposContatoClick()
{
    {
        // The inner scope destroys the dialog before the stages are read again. The reload returns
        // to the first stage, whichever was selected before.
        TfmCadTipoContato tipos(this, m_conexao);
        tipos.exec();
    }
    carregaTipos();
}

void TfmGerenciamentoCobranca::HistoricoClienteClick()
{
    const int linha = grdContas->currentRow();
    if (linha < 0 || linha >= m_exibidas.size())
        return;
    TFormHistoricoCliente historico(this, false, QString::number(m_exibidas.at(linha).idCliente), &m_conexao);
    historico.exec();
}

void TfmGerenciamentoCobranca::RelHistoricoClienteClick()
{
    const int linha = grdContas->currentRow();
    if (linha < 0 || linha >= m_exibidas.size())
        return;
    // The form is created by its registered name, and a null result ends the action quietly.
    QWidget *form = shared::CriaFormulario(QStringLiteral("TformRelClienteFichaFast"), this);
    if (!form)
        return;
    // This code knows the form only as a QWidget, so the parameters travel as Qt properties. They
    // must be set before exec, which blocks until the dialog closes.
    form->setProperty("bHistorico", true);
    form->setProperty("iIDCliente", m_exibidas.at(linha).idCliente);
    if (auto *d = qobject_cast<QDialog *>(form))
        d->exec();
    // The form is released here after use; otherwise it would stay alive as a child of the desk
    // until the desk closes.
    delete form;
}

// --- the contact report

namespace rep = platform::report;

// Adds the layout to the base class's report: one band for the receivable, then a title band and a
// row band for its contacts. Only placeholders are set here; CarregaConsultas supplies the data
// under the same names.
TfmRelGerenciamentoCobranca::TfmRelGerenciamentoCobranca(QWidget *owner, const QString &aSQLContatos,
                                                         int idCtarec, platform::db::Connection *conexao)
    : TformRelPadraoFast(owner, conexao), m_sqlContatos(aSQLContatos), m_idCtarec(idCtarec)
{
    setObjectName(QStringLiteral("fmRelGerenciamentoCobranca"));
    setWindowTitle(QStringLiteral("Relatório de Gerencimento de Cobranças"));
    rep::Report &r = *frxReportPrincipal;
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Relatório de Gerencimento de Cobranças");
    // Relies on the base class having created at least one page.
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &conta = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDContaReceber"), 76);
    conta.dataSet = QStringLiteral("ContaReceber");
    // The four lines are 17 high and 18 apart, so the last ends at 54 + 17 = 71, inside the band's
    // 76.
    auto linha = [&conta](const char *nome, double topo, const QString &texto) {
        conta.addText(QString::fromLatin1(nome), 0, topo, 718, 17, texto).style.bold = true;
    };
    linha("MMDocumento", 0, QStringLiteral("Documento: [ContaReceber.DOCUMENTO]"));
    linha("MMCliente", 18, QStringLiteral("Cliente: [ContaReceber.NOME]"));
    linha("MMHistorico", 36, QStringLiteral("Histórico: [ContaReceber.HISTORICO]"));
    linha("MMVencimento", 54, QStringLiteral("Vencimento: [ContaReceber.DT_VENCTO]"));
    rep::Band &titulos = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDContatos"), 20);
    // Ties the titles to the contacts band instead of the receivable band.
    titulos.dataBand = QStringLiteral("MDContatos");
    // Each column starts 2 after the previous one ends: 0 + 150 + 2 = 152, 152 + 120 + 2 = 274,
    // 274 + 150 + 2 = 426. The last ends at 426 + 292 = 718, the width of the receivable's lines,
    // so widening one column means taking the space from another.
    const struct
    {
        const char *nome, *titulo, *campo;
        double esquerda, largura;
    } colunas[] = {{"DataHora", "Data/Hora", "DATA_HORA", 0, 150},
                   {"Forma", "Forma Contato", "FORMA_NOME", 152, 120},
                   {"Responsavel", "Responsável", "FUNCIONARIO_NOME", 274, 150},
                   {"Observacao", "Observação", "OBSERVACAO", 426, 292}};
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDContatos"), 18);
    dados.dataSet = QStringLiteral("Contatos");
    dados.stretch = true;
    // A plain pointer is enough for the callbacks below, as they are stored in objects belonging
    // to this same report.
    rep::Report *relatorio = frxReportPrincipal.get();
    for (const auto &c : colunas) {
        titulos
            .addText(QStringLiteral("MMTit") + QString::fromLatin1(c.nome), c.esquerda, 1, c.largura, 17,
                     QString::fromUtf8(c.titulo))
            .style.bold = true;
        rep::TextObject &t =
            dados.addText(QStringLiteral("MM") + QString::fromLatin1(c.nome), c.esquerda, 0, c.largura, 17,
                          QStringLiteral("[Contatos.%1]").arg(QString::fromLatin1(c.campo)));
        // Only the observation wraps and grows; the band's own stretch lets the row grow with it.
        t.stretch = QByteArray(c.campo) == "OBSERVACAO";
        t.wordWrap = t.stretch;
        // Both styles are assigned for every row because one text object prints them all; setting
        // them only when true would carry a strikeout into the following rows. A cancelled comment
        // is struck through but not italic here, while the desk shows it with both in its header.
        t.beforePrint = [relatorio](rep::ReportObject &o) {
            auto &texto = static_cast<rep::TextObject &>(o);
            const bool cancelado =
                relatorio->value(QStringLiteral("Contatos.STATUS")).toString() == QLatin1String("C");
            texto.style.strikeOut = cancelado;
            texto.style.italic =
                !cancelado &&
                relatorio->value(QStringLiteral("Contatos.FORMA_CONTATO")).toString() == QLatin1String("N");
        };
    }
}

// The column names must match the bracketed fields in the constructor's texts, and the data set
// names must match those of the bands.
void TfmRelGerenciamentoCobranca::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    auto conta = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("DOCUMENTO"), QStringLiteral("NOME"), QStringLiteral("HISTORICO"),
                    QStringLiteral("DT_VENCTO")});
    const cobranca::TContaRegistro registro = cobranca::CarregaContaRegistro(Conexao(), m_idCtarec);
    // A receivable that was not found comes back with id 0 and leaves this data set without rows.
    if (registro.idCtarec != 0)
        conta->addRow({registro.documento, registro.cliente, registro.historico,
                       registro.vencimento.toString(QStringLiteral("dd/MM/yyyy"))});
    // STATUS and FORMA_CONTATO are not printed; beforePrint reads them to choose the style of each
    // row.
    auto contatos = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("DATA_HORA"), QStringLiteral("FORMA_NOME"), QStringLiteral("FUNCIONARIO_NOME"),
        QStringLiteral("OBSERVACAO"), QStringLiteral("STATUS"), QStringLiteral("FORMA_CONTATO")});
    for (const cobranca::TContato &c : cobranca::CarregaContatos(Conexao(), m_sqlContatos, m_idCtarec))
        contatos->addRow({c.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                          shared::ContatoStrToText(c.forma), c.funcionario, c.observacao, c.status, c.forma});
    frxReportPrincipal->setDataSet(QStringLiteral("ContaReceber"), conta);
    frxReportPrincipal->setDataSet(QStringLiteral("Contatos"), contatos);
}

// The handler reads the logged-in employee and the main connection when it is called, not when
// installed. The connection must exist by then, since it is dereferenced. No date is passed, so
// the desk counts from the server's.
void InstalaGerenciamentoCobranca()
{
    RegistraManipuladorBrowse(QStringLiteral("GerenciamentoCobrancaClick"), [](TFormBrowse &janela) {
        TfmGerenciamentoCobranca desk(&janela, shared::CodigoFuncionarioLogado, *shared::ConexaoPrincipal);
        desk.exec();
    });
}

} // namespace tavil::backoffice
