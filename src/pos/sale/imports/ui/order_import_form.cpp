/*
 * Searches open orders and quotes by number, name, dates and kind, shows the instalments of the
 * current one, and passes the chosen ids to the importa callback after a confirmation. Pesquisa
 * rebuilds m_pedidos, m_marcas and the grid together; the row number is the index into both lists,
 * so they must stay the same length. In single mode the current row is imported; in multiple mode
 * Enter and Space mark rows and F3 or the button imports the marked ones. The event filter drives
 * searching and marking, keyPressEvent the F2 and F3 shortcuts.
 */
#include "pos/sale/imports/ui/order_import_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/imports/order_choice.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// Builds a read-only grid that selects one whole row at a time; pai owns it.
QTableWidget *Grade(QWidget *pai, const QString &nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// The table takes ownership of the new item and deletes the one it replaces, so colour and
// alignment must be set again after each fill.
void Celula(QTableWidget *g, int linha, int coluna, const QString &texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString Valor(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}

} // namespace

TFormImportaDav::TFormImportaDav(platform::db::Connection &conexao, QList<int> jaImportados, QDate hoje,
                                 QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao), m_jaImportados(std::move(jaImportados)), m_hoje(hoje)
{
    setObjectName(QStringLiteral("FormImportaDav"));
    setWindowTitle(QStringLiteral("Pedidos / Orçamentos"));
    setFixedSize(750, 450);
    auto rotulo = [this](const QString &texto, int x, int y) {
        auto *l = new QLabel(texto, this);
        l->move(x, y);
        return l;
    };
    rotulo(QStringLiteral("Nº pedido / orçamento:"), 12, 50);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(11);
    edtNumero->setAlignment(Qt::AlignRight);
    // Digits only, yet an empty field is valid too, which leaves the search to the other filters.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumero));
    edtNumero->setGeometry(12, 68, 170, 24);
    rotulo(QStringLiteral("Nome do cliente:"), 12, 98);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setGeometry(12, 116, 170, 24);
    rotulo(QStringLiteral("Data Inicial:"), 12, 146);
    // The period starts as the whole month of hoje: for 15/02/2024 it runs from 01/02/2024 to
    // 29/02/2024.
    dtpInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    dtpInicial->setObjectName(QStringLiteral("dtpInicial"));
    dtpInicial->setGeometry(12, 164, 170, 24);
    dtpInicial->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    rotulo(QStringLiteral("Data Final:"), 12, 194);
    dtpFinal = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), this);
    dtpFinal->setObjectName(QStringLiteral("dtpFinal"));
    dtpFinal->setGeometry(12, 212, 170, 24);
    dtpFinal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    rotulo(QStringLiteral("Filtrar"), 12, 242);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), this);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbTodos->setGeometry(12, 260, 170, 20);
    rbTodos->setChecked(true);
    rbPedidos = new QRadioButton(QStringLiteral("Pedidos"), this);
    rbPedidos->setObjectName(QStringLiteral("rbPedidos"));
    rbPedidos->setGeometry(12, 280, 170, 20);
    rbOrcamentos = new QRadioButton(QStringLiteral("Orçamentos"), this);
    rbOrcamentos->setObjectName(QStringLiteral("rbOrcamentos"));
    rbOrcamentos->setGeometry(12, 300, 170, 20);
    cbSelecMultiplos = new QCheckBox(QStringLiteral("Selecionar múltiplos"), this);
    cbSelecMultiplos->setObjectName(QStringLiteral("cbSelecMultiplos"));
    cbSelecMultiplos->setGeometry(12, 326, 170, 20);
    cbImpOBS = new QCheckBox(QStringLiteral("Importar observações"), this);
    cbImpOBS->setObjectName(QStringLiteral("cbImpOBS"));
    cbImpOBS->setGeometry(12, 346, 170, 20);
    auto *dicas = rotulo(QStringLiteral("- Enter para pesquisar\n- F2 para efetuar uma nova pesquisa\n- Enter para "
                                        "importar o documento selecionado"),
                         12, 368);
    dicas->setObjectName(QStringLiteral("lblDicas"));
    dicas->setWordWrap(true);
    dicas->setGeometry(12, 366, 178, 44);
    QFont pequena = dicas->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.8);
    dicas->setFont(pequena);
    dicas->setStyleSheet(QStringLiteral("color: grey;"));

    rotulo(QStringLiteral("Resultado - pedidos / orçamentos em aberto:"), 196, 50);
    dbgDavs = Grade(this, QStringLiteral("dbgDavs"),
                    {QStringLiteral("º"), QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Validade"),
                     QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Total R$")});
    dbgDavs->setGeometry(196, 68, 542, 230);
    dbgDavs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        const int larguras[] = {20, 55, 82, 82, 148, 80, 72};
        for (int c = 0; c < 7; ++c)
            dbgDavs->setColumnWidth(c, larguras[c]);
    }
    DBGridFatura = Grade(this, QStringLiteral("DBGridFatura"),
                         {QString(), QStringLiteral("Duplicata"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                          QStringLiteral("Portador")});
    DBGridFatura->setGeometry(196, 304, 542, 96);
    {
        const int larguras[] = {150, 85, 80, 80, 125};
        for (int c = 0; c < 5; ++c)
            DBGridFatura->setColumnWidth(c, larguras[c]);
    }
    btnOk->setText(QStringLiteral("F3 - OK"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 10);
    btnOk->move(width() - 105 - 16, height() - 29 - 10);
    connect(btnOk, &QPushButton::clicked, this, &TFormImportaDav::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    // Fires on keyboard, mouse and programmatic moves alike, so the instalments follow the current
    // row without further calls in those handlers.
    connect(dbgDavs, &QTableWidget::currentCellChanged, this, [this] { mostraParcelas(); });
    // Switching on shows the mark column, disables and clears the number, and searches again by
    // the remaining filters, which also drops earlier marks. Switching off keeps the list and its
    // marks, but btnOkClick then looks only at the current row.
    connect(cbSelecMultiplos, &QCheckBox::toggled, this, [this](bool ligado) {
        dbgDavs->setColumnHidden(0, !ligado);
        edtNumero->setEnabled(!ligado);
        if (ligado) {
            edtNumero->clear();
            Pesquisa();
        }
    });
    // The radio buttons and check boxes are not watched: a new kind takes effect at the next
    // search.
    for (QWidget *w : {static_cast<QWidget *>(edtNumero), static_cast<QWidget *>(edtNome),
                       static_cast<QWidget *>(dtpInicial), static_cast<QWidget *>(dtpFinal),
                       static_cast<QWidget *>(dbgDavs)})
        w->installEventFilter(this);
    // The box starts unchecked and has emitted no toggled signal, so the mark column is hidden by
    // hand.
    dbgDavs->setColumnHidden(0, true);
    edtNumero->setFocus();
}

// Reads the filters as they stand on screen and returns whether it found anything; the message and
// the focus are the caller's job.
bool TFormImportaDav::Pesquisa()
{
    TFiltroPedidos f;
    f.numero = edtNumero->text();
    f.nome = edtNome->text();
    f.inicial = dtpInicial->date();
    f.final = dtpFinal->date();
    f.filtro = rbPedidos->isChecked() ? FiltroDav::Pedidos
               : rbOrcamentos->isChecked() ? FiltroDav::Orcamentos
                                           : FiltroDav::Todos;
    f.multiplos = cbSelecMultiplos->isChecked();
    f.jaImportados = m_jaImportados;
    f.hoje = m_hoje;
    m_pedidos = PesquisaPedidos(m_conexao, f);
    // Marks belong to positions, not ids, so a new result has to start with all of them off.
    m_marcas.assign(m_pedidos.size(), false);
    dbgDavs->setRowCount(int(m_pedidos.size()));
    for (int i = 0; i < int(m_pedidos.size()); ++i) {
        const TPedidoEncontrado &p = m_pedidos[std::size_t(i)];
        Celula(dbgDavs, i, 0, QString());
        Celula(dbgDavs, i, 1, QString::number(p.idPedido));
        Celula(dbgDavs, i, 2, p.dtPedido.toString(QStringLiteral("dd/MM/yyyy")));
        Celula(dbgDavs, i, 3, p.dtValida.toString(QStringLiteral("dd/MM/yyyy")));
        Celula(dbgDavs, i, 4, p.cliente);
        Celula(dbgDavs, i, 5, p.vendedor);
        Celula(dbgDavs, i, 6, Valor(p.vlrTotal));
        dbgDavs->item(i, 6)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Past validity shows in red but can still be chosen. With today the 10th, a validity of
        // the 9th is red and one of the 10th is not; an order without a valid date is never red.
        if (p.dtValida.isValid() && p.dtValida < m_hoje)
            for (int c = 0; c < dbgDavs->columnCount(); ++c)
                dbgDavs->item(i, c)->setForeground(Qt::red);
    }
    // Column 1 is used because column 0 is hidden outside multiple mode.
    if (!m_pedidos.empty())
        dbgDavs->setCurrentCell(0, 1);
    // Called directly because the signal stays silent when the current cell was already row 0,
    // column 1, although the order in that row may be another one.
    mostraParcelas();
    return !m_pedidos.empty();
}

void TFormImportaDav::mostraParcelas()
{
    const int linha = dbgDavs->currentRow();
    // Cleared before the range check, so an empty result leaves no instalments of the previous
    // order behind.
    DBGridFatura->setRowCount(0);
    if (linha < 0 || linha >= int(m_pedidos.size()))
        return;
    const TPedidoEncontrado &p = m_pedidos[std::size_t(linha)];
    // The first column's title is the order's own term plan, so it changes with the row.
    DBGridFatura->setHorizontalHeaderItem(0, new QTableWidgetItem(p.parcelamento));
    const auto parcelas = ParcelasPedido(m_conexao, p.idPedido, p.parcelamento);
    DBGridFatura->setRowCount(int(parcelas.size()));
    for (int i = 0; i < int(parcelas.size()); ++i) {
        const TParcelaPedido &x = parcelas[std::size_t(i)];
        Celula(DBGridFatura, i, 0, x.parcelamentoMultiplas);
        Celula(DBGridFatura, i, 1, x.documento);
        Celula(DBGridFatura, i, 2, x.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        Celula(DBGridFatura, i, 3, Valor(x.valor));
        Celula(DBGridFatura, i, 4, x.portador);
    }
}

void TFormImportaDav::alternaMarca()
{
    const int linha = dbgDavs->currentRow();
    // Checked against m_marcas, which F2 empties, so a key pressed on an empty grid does nothing.
    if (linha < 0 || linha >= int(m_marcas.size()))
        return;
    m_marcas[std::size_t(linha)] = !m_marcas[std::size_t(linha)];
    // The item exists because Pesquisa puts one, even if empty, in column 0 of each row.
    dbgDavs->item(linha, 0)->setText(m_marcas[std::size_t(linha)] ? QStringLiteral("✔") : QString());
}

void TFormImportaDav::btnOkClick()
{
    if (m_pedidos.empty()) {
        shared::MostraMensagem(QStringLiteral("Nenhum documento selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    if (!cbSelecMultiplos->isChecked()) {
        // With no current row (-1) the first order is taken; the list is known not to be empty
        // here.
        const TPedidoEncontrado &p = m_pedidos[std::size_t(qMax(0, dbgDavs->currentRow()))];
        if (shared::CaixaMensagem(PerguntaImportaDav(p.idPedido, p.idModulo), QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        // The window is accepted before the import starts, the reverse of the kit window. The last
        // argument is true because a single document cannot bring differing sellers.
        accept();
        if (importa)
            importa({p.idPedido}, cbImpOBS->isChecked(), true);
        return;
    }
    std::vector<TDavMarcado> marcados;
    // Collected from top to bottom, so the ids reach importa in the order shown on screen.
    for (std::size_t i = 0; i < m_pedidos.size(); ++i)
        if (m_marcas[i])
            marcados.push_back({m_pedidos[i].idPedido, m_pedidos[i].idVendedor});
    const auto a = AvaliaDavsMarcados(marcados, cbImpOBS->isChecked(), !DBGridFatura->isHidden());
    // Only Pergunta goes on to the confirmation; the other decisions show their message and keep
    // the window open with the marks intact.
    if (a.decisao != DecisaoDavsMarcados::Pergunta) {
        shared::MostraMensagem(a.mensagem, platform::MessageKind::Information);
        return;
    }
    if (shared::CaixaMensagem(a.mensagem, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    QList<int> ids;
    for (const TDavMarcado &m : marcados)
        ids << m.idPedido;
    accept();
    // Observations go along only when exactly one document is marked: with three marked and the
    // box ticked, the argument is false. The last one is false when the marked documents have
    // different sellers.
    if (importa)
        importa(ids, cbImpOBS->isChecked() && a.marcados == 1, !a.vendedoresDiferentes);
}

bool TFormImportaDav::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == dbgDavs) {
        // In multiple mode Enter must not import, or marking the first row would close the
        // selection; Space does the same as Enter.
        if (cbSelecMultiplos->isChecked() && (enter || tecla == Qt::Key_Space)) {
            alternaMarca();
            return true;
        }
        if (enter) {
            btnOkClick();
            return true;
        }
        // Left to the grid. It allows no editing, so it ignores F2, which then reaches
        // keyPressEvent.
        return false;
    }
    if (!enter)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    // Enter in a field searches by that field, so a number left from an earlier search is removed
    // first. The initial date keeps the name as a filter, while the final date drops the name as
    // well.
    if (objeto == edtNome || objeto == dtpInicial)
        edtNumero->clear();
    if (objeto == dtpFinal) {
        edtNumero->clear();
        edtNome->clear();
    }
    if (Pesquisa()) {
        // From the date fields the focus stays put, so the period can be adjusted and searched
        // again.
        if (objeto == edtNumero || objeto == edtNome)
            dbgDavs->setFocus();
    } else {
        shared::MostraMensagem(QStringLiteral("Nenhum pedido/orçamento encontrado na pesquisa."),
                               platform::MessageKind::Information);
        // The cast gives null for the date fields, which therefore keep their value when nothing
        // is found; number and name are emptied for retyping.
        if (auto *campo = qobject_cast<QLineEdit *>(objeto)) {
            campo->clear();
            campo->setFocus();
        }
    }
    // Stops Enter here, so it cannot also press the dialog's default button.
    return true;
}

void TFormImportaDav::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    if (evento->key() == Qt::Key_F2) {
        // Name, dates and kind are kept for the next search. In multiple mode the number is
        // disabled and cannot take the focus, so the initial date gets it.
        edtNumero->clear();
        (edtNumero->isEnabled() ? static_cast<QWidget *>(edtNumero) : dtpInicial)->setFocus();
        // Emptied before the rows: removing them can move the current cell and call
        // mostraParcelas, which then finds no order and returns without a query.
        m_pedidos.clear();
        m_marcas.clear();
        dbgDavs->setRowCount(0);
        DBGridFatura->setRowCount(0);
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
