/*
 * Searches purchase XMLs by entry period, lets the user tick rows and saves the ticked ones to a
 * folder. The vector linhas is the real state and the grid a picture of it: btnBuscarClick
 * replaces the vector, the click handlers change its marcado flags, and preencheGrade redraws from
 * it. btnBaixarClick passes that same vector on to be saved. Two flags keep the grid's own signals
 * from being taken for user input or counted twice.
 */
#include "backoffice/reports/registrations/ui/purchase_xml_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/header_caption.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

// A null conexao falls back to the shared main connection, which must be set by then because it is
// dereferenced. The dialog keeps a reference, so the connection has to outlive it.
TfrmBaixaXmlCompra::TfrmBaixaXmlCompra(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("frmBaixaXmlCompra"));
    setWindowTitle(QStringLiteral("Pesquisa de XMLs de notas de compra"));
    auto *l = new QVBoxLayout(this);
    auto *pagina = new QGroupBox(QStringLiteral("Pesquisar no banco de dados"), this);
    auto *lp = new QVBoxLayout(pagina);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Pesquisa pelo período da entrada"), pagina));
    // Both dates start at today, so an untouched search covers the current day.
    const auto data = [&](const char *nome) {
        auto *d = new QDateEdit(QDate::currentDate(), pagina);
        d->setObjectName(QLatin1String(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return d;
    };
    dpInicio = data("dpInicio");
    dpFim = data("dpFim");
    periodo->addWidget(dpInicio);
    periodo->addWidget(new QLabel(QStringLiteral("à"), pagina));
    periodo->addWidget(dpFim);
    btnBuscar = new QPushButton(QStringLiteral("Buscar"), pagina);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    periodo->addWidget(btnBuscar);
    periodo->addStretch(1);
    lp->addLayout(periodo);
    chbxSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar todos"), pagina);
    chbxSelecionarTodos->setObjectName(QStringLiteral("chbxSelecionarTodos"));
    lp->addWidget(chbxSelecionarTodos);
    dbgItens = new QTableWidget(0, 4, pagina);
    dbgItens->setObjectName(QStringLiteral("dbgItens"));
    dbgItens->setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Fornecedor"),
                                         QStringLiteral("Chave de acesso"), QStringLiteral("Data entrada")});
    dbgItens->setColumnWidth(0, 24);
    platform::ui::FitColumnsToContents(dbgItens);
    dbgItens->setColumnWidth(1, 250);
    dbgItens->setColumnWidth(2, 400);
    dbgItens->setColumnWidth(3, 80);
    // Stops text editing in the cells; the check boxes still react, because their item flags allow
    // it.
    dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItens->verticalHeader()->hide();
    lp->addWidget(dbgItens, 1);
    btnBaixar = new QPushButton(QStringLiteral("Baixar selecionados"), pagina);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    lp->addWidget(btnBaixar, 0, Qt::AlignLeft);
    l->addWidget(pagina, 1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    l->addWidget(btnOk, 0, Qt::AlignRight);

    connect(btnBuscar, &QPushButton::clicked, this, &TfrmBaixaXmlCompra::btnBuscarClick);
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmBaixaXmlCompra::btnBaixarClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // Uses clicked and not toggled, so the setChecked(false) in btnBuscarClick does not run this
    // handler.
    connect(chbxSelecionarTodos, &QCheckBox::clicked, this, &TfrmBaixaXmlCompra::chbxSelecionarTodosClick);
    // a click on any cell of a row ticks or unticks it once, also on the check box itself (which flips the
    // row before the click arrives)
    connect(dbgItens, &QTableWidget::cellPressed, this, [this] { m_marcaAlternadaNoClique = false; });
    // On the check box the order is press, itemChanged, click: the press clears the flag,
    // itemChanged stores the tick and sets it, and the click stops here. Without the flag the
    // click would flip the row back. On a text cell no itemChanged comes, so the flip is done
    // below.
    connect(dbgItens, &QTableWidget::cellClicked, this, [this](int linha, int) {
        // Reads and clears the flag in one step, so one change of a box swallows one click.
        if (std::exchange(m_marcaAlternadaNoClique, false))
            return;
        if (linha < 0 || linha >= int(linhas.size()))
            return;
        linhas[size_t(linha)].marcado = !linhas[size_t(linha)].marcado;
        preencheGrade();
    });
    connect(dbgItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Ignores the changes made by preencheGrade itself and those outside the tick column.
        if (m_preenchendo || item->column() != 0 || item->row() >= int(linhas.size()))
            return;
        linhas[size_t(item->row())].marcado = item->checkState() == Qt::Checked;
        m_marcaAlternadaNoClique = true;
    });
    resize(820, 460);
}

void TfrmBaixaXmlCompra::preencheGrade()
{
    // The items set below fire itemChanged too; the flag keeps them from being stored as clicks of
    // the user.
    m_preenchendo = true;
    const int atual = dbgItens->currentRow();
    dbgItens->setRowCount(int(linhas.size()));
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TXmlCompra &x = linhas[i];
        auto *marca = new QTableWidgetItem;
        // The editable flag is left out: the cell can be ticked but not typed in.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(x.marcado ? Qt::Checked : Qt::Unchecked);
        dbgItens->setItem(int(i), 0, marca);
        const QStringList textos = {x.fornecedor, x.chave, x.entrada.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Supplier and access key get the grey ground; the entry date, c = 2, keeps the normal
            // one.
            if (c < 2)
                item->setBackground(QColor(Qt::lightGray));
            // Shifted by one because column 0 is the tick.
            dbgItens->setItem(int(i), c + 1, item);
        }
    }
    // The current row is kept over a redraw, unless the new result is too short to have it.
    if (atual >= 0 && atual < dbgItens->rowCount())
        dbgItens->setCurrentCell(atual, dbgItens->currentColumn());
    m_preenchendo = false;
}

void TfrmBaixaXmlCompra::btnBuscarClick()
{
    // The new result replaces the old one, ticks included, so the select-all box and its caption
    // go back to their starting state.
    linhas = PesquisaXmlCompras(m_conexao, dpInicio->date(), dpFim->date());
    chbxSelecionarTodos->setChecked(false);
    chbxSelecionarTodos->setText(QStringLiteral("Selecionar todos"));
    preencheGrade();
}

void TfrmBaixaXmlCompra::chbxSelecionarTodosClick()
{
    // The box has already changed when clicked arrives, so this is the new state. The caption then
    // names what the next click will do.
    const bool todos = chbxSelecionarTodos->isChecked();
    for (TXmlCompra &x : linhas)
        x.marcado = todos;
    chbxSelecionarTodos->setText(todos ? QStringLiteral("Desmarcar todos")
                                       : QStringLiteral("Selecionar todos"));
    preencheGrade();
}

void TfrmBaixaXmlCompra::btnBaixarClick()
{
    if (linhas.empty())
        return;
    // A folder set in pasta wins over the one found through the connection.
    const QString destino = pasta.isEmpty() ? PastaXmlCompras(m_conexao) : pasta;
    QStringList ignoradas;
    SalvaXmlCompras(linhas, destino, &ignoradas);
    QString mensagem = MensagemXmlSalvos(destino);
    // Keys collected in ignoradas are listed one per line under the normal message, with a
    // carriage return as the line break.
    if (!ignoradas.isEmpty())
        mensagem += QStringLiteral("\r\rNão salvos (a chave não é uma chave de acesso de 44 dígitos):\r") +
                    ignoradas.join(QLatin1Char('\r'));
    shared::MostraMensagem(mensagem, shared::MessageKind::Information);
}

} // namespace tavil::backoffice
