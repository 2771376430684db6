/*
 * Shows a customer's balances of goods billed for future delivery and takes the quantity to
 * deliver for each product. CarregaSaldos fills m_saldos, MostraLinhas draws the lines that still
 * have a balance, and m_visiveis ties each grid row to its line in m_saldos.linhas. An edit goes
 * through QuantidadeEditada into m_saldos and the grid is drawn again from there, while
 * m_preenchendo keeps the program's own cell changes from being taken for typing. The balances are
 * read in the constructor, and OK accepts only when m_saldos reports no insufficient balance.
 */
#include "form_entrega_futura.h"

#include "backoffice/documents/sale/imports/documentos_importaveis.h"
#include "backoffice/documents/sale/imports/relatorio_entrega_futura.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "rel_entrega_futura_cliente.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tavil::backoffice::sale_imports {

using platform::Currency;
using platform::MessageKind;

namespace {

// The values are the grid's column numbers, so their order must match the headings in the
// constructor and the texts built in MostraLinhas.
enum Coluna { cCodigo, cProduto, cFutura, cEntregue, cSaldo, cEntregar };

// in the store's quantity decimals, with thousands separators
QString Quantidade(Currency c)
{
    return platform::FormatFloat(shared::sFormatoQtde, c);
}

// The current row is drawn by its own font and background (bold on silver), never in the selection's
// colours, so that a row asking more than its balance stays red there too.
class TPinturaEntregaFutura : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Without the selected state the row is painted with the item's own font, foreground and
        // background, which MostraLinhas and PintaLinhaAtual set.
        opcao->state &= ~QStyle::State_Selected;
    }
};

const QColor kPrata(192, 192, 192);

} // namespace

TFormEntregaFutura::TFormEntregaFutura(platform::db::Connection &conexao, int ID_Cliente, int ID_NFVenda,
                                       QWidget *parent)
    : QDialog(parent), m_conexao(conexao), Fidcliente(ID_Cliente), FID_NFVenda(ID_NFVenda)
{
    setObjectName(QStringLiteral("TFormEntregaFutura"));
    setWindowTitle(QStringLiteral("Controle de Entrega Futura"));
    resize(860, 420);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    lblNomeCliente = new QLabel(QStringLiteral("Nome do Cliente"), this);
    lblNomeCliente->setObjectName(QStringLiteral("lblNomeCliente"));
    QFont negrito = lblNomeCliente->font();
    negrito.setBold(true);
    lblNomeCliente->setFont(negrito);
    topo->addWidget(lblNomeCliente, 1);
    v->addLayout(topo);

    grdEntregaFutura = new QTableWidget(0, 6, this);
    grdEntregaFutura->setObjectName(QStringLiteral("grdEntregaFutura"));
    grdEntregaFutura->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Qtd Entrega Futura"),
         QStringLiteral("Qtd Entregue"), QStringLiteral("Saldo"), QStringLiteral("Quantidade à Entregar")});
    grdEntregaFutura->horizontalHeader()->setSectionResizeMode(cProduto, QHeaderView::Stretch);
    grdEntregaFutura->verticalHeader()->hide();
    grdEntregaFutura->setColumnWidth(cCodigo, 70);
    for (int c : {cFutura, cEntregue, cSaldo, cEntregar})
        grdEntregaFutura->setColumnWidth(c, c == cEntregar ? 160 : 130);
    grdEntregaFutura->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEntregaFutura->setItemDelegate(new TPinturaEntregaFutura(grdEntregaFutura));
    v->addWidget(grdEntregaFutura, 1);

    auto *base = new QHBoxLayout;
    chbProdDevolvidos = new QCheckBox(QStringLiteral("Considerar produtos devolvidos"), this);
    chbProdDevolvidos->setObjectName(QStringLiteral("chbProdDevolvidos"));
    base->addWidget(chbProdDevolvidos);
    base->addStretch();
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    bbtGrava = new QPushButton(QStringLiteral("&OK"), this);
    bbtGrava->setObjectName(QStringLiteral("bbtGrava"));
    bbtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    bbtCancelar->setObjectName(QStringLiteral("bbtCancelar"));
    base->addWidget(btnImprimir);
    base->addWidget(bbtGrava);
    base->addWidget(bbtCancelar);
    v->addLayout(base);

    connect(bbtGrava, &QPushButton::clicked, this, &TFormEntregaFutura::bbtGravaClick);
    connect(bbtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // "Imprimir": the report of this customer, with the invoices behind each figure.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        TformRelEntregaFuturaCliente rel(this, &m_conexao);
        rel.FID_ClienteSelec = Fidcliente;
        rel.chkDetalhado->setChecked(true);
        rel.exec();
    });
    // Changing the box reads the balances again. The lines are cleared first, so the quantities
    // typed so far go with them.
    connect(chbProdDevolvidos, &QCheckBox::toggled, this, [this] { CarregaSaldos(); });
    connect(grdEntregaFutura, &QTableWidget::cellChanged, this, &TFormEntregaFutura::QuantidadeEditada);
    connect(grdEntregaFutura, &QTableWidget::currentCellChanged, this, [this] { PintaLinhaAtual(); });
    CarregaSaldos();
}

void TFormEntregaFutura::CarregaSaldos()
{
    // Stays false on both ways of having nothing to show, no customer or no movement, and turns
    // true only once lines were read; showEvent relies on it.
    m_carregado = false;
    m_saldos.linhas.clear();
    if (Fidcliente == 0) {
        shared::MostraMensagem(
            QStringLiteral(
                "É necessário informar o cliente para verificação de produtos para entrega futura."),
            MessageKind::Information);
        MostraLinhas();
        return;
    }
    TEntregaFutura entrega(m_conexao);
    m_saldos.CarregaSaldos(entrega, Fidcliente, FID_NFVenda, chbProdDevolvidos->isChecked());
    const QString nome = TDocumentosImportaveis(m_conexao).NomeCliente(Fidcliente);
    lblNomeCliente->setText(nome);
    if (m_saldos.linhas.empty())
        shared::MostraMensagem(
            QStringLiteral("Não existe movimento de entrega futura para o cliente %1.").arg(nome),
            MessageKind::Information);
    else
        m_carregado = true;
    MostraLinhas();
}

void TFormEntregaFutura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // exec() enters its event loop only after showing the dialog, so a reject() made inside the
    // show event would come before there is a loop to end. The zero timer runs it once the loop is
    // going.
    if (!m_carregado)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TFormEntregaFutura::MostraLinhas()
{
    m_preenchendo = true;
    m_visiveis.clear();
    for (size_t i = 0; i < m_saldos.linhas.size(); ++i)
        if (m_saldos.linhas[i].Saldo > Currency())
            m_visiveis.push_back(int(i));
    grdEntregaFutura->setRowCount(int(m_visiveis.size()));
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const TLinhaEntregaFutura &l = m_saldos.linhas[size_t(m_visiveis[size_t(r)])];
        // A quantity of zero is shown as an empty cell, and QuantidadeEditada reads an empty cell
        // back as zero.
        const QStringList textos{QString::number(l.ID_Estoque),
                                 l.Descricao,
                                 Quantidade(l.Qtd_entrega_futura),
                                 Quantidade(l.Qtd_entregue),
                                 Quantidade(l.Saldo),
                                 l.Qtd_entregar == Currency() ? QString() : Quantidade(l.Qtd_entregar)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c != cEntregar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= cFutura)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The whole row turns red when its balance does not cover the quantity to deliver, not
            // just the typed cell.
            item->setForeground(l.SaldoSuficiente() ? palette().color(QPalette::WindowText)
                                                    : QColor(Qt::red));
            grdEntregaFutura->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
    PintaLinhaAtual();
}

void TFormEntregaFutura::PintaLinhaAtual()
{
    // Changing an item's font or background raises cellChanged as well, so the flag is up here
    // too.
    m_preenchendo = true;
    const int atual = grdEntregaFutura->currentRow();
    for (int r = 0; r < grdEntregaFutura->rowCount(); ++r)
        for (int c = 0; c < grdEntregaFutura->columnCount(); ++c) {
            QTableWidgetItem *item = grdEntregaFutura->item(r, c);
            if (!item)
                continue;
            QFont fonte = grdEntregaFutura->font();
            fonte.setBold(r == atual);
            item->setFont(fonte);
            item->setBackground(r == atual ? QBrush(kPrata) : QBrush());
        }
    m_preenchendo = false;
}

void TFormEntregaFutura::QuantidadeEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != cEntregar || linha < 0 || linha >= int(m_visiveis.size()))
        return;
    Currency q;
    const QString texto = grdEntregaFutura->item(linha, coluna)->text().trimmed();
    // Text that is not a number counts as zero, the same as an empty cell, and the next redraw
    // empties the cell.
    if (!texto.isEmpty() && !Currency::tryParse(texto, &q))
        q = Currency();
    m_saldos.linhas[size_t(m_visiveis[size_t(linha)])].Qtd_entregar = q.rounded(4);
    // Redrawing shows the quantity in the store's format and updates the row's colour against its
    // balance.
    MostraLinhas();
}

void TFormEntregaFutura::AddItemNotaAtual(int ID_Identificador, Currency Quantidade)
{
    m_saldos.AddItemNotaAtual(ID_Identificador, Quantidade);
    MostraLinhas();
}

std::vector<TLinhaEntregaFutura> TFormEntregaFutura::Entregas() const
{
    // Gives copies in grid order. Rows with nothing typed are included with a zero quantity, so
    // the caller has to look at Qtd_entregar.
    std::vector<TLinhaEntregaFutura> r;
    for (int i : m_visiveis)
        r.push_back(m_saldos.linhas[size_t(i)]);
    return r;
}

bool TFormEntregaFutura::SaldoSuficiente(int linha) const
{
    // A row outside the grid, such as the -1 of currentRow() when no row is current, counts as
    // covered.
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return true;
    return m_saldos.linhas[size_t(m_visiveis[size_t(linha)])].SaldoSuficiente();
}

void TFormEntregaFutura::bbtGravaClick()
{
    // Nothing is accepted while a balance falls short: the messages are shown together, one per
    // line, and the dialog stays open with the typed quantities.
    const QStringList insuficientes = m_saldos.SaldosInsuficientes();
    if (!insuficientes.isEmpty()) {
        shared::MostraMensagem(insuficientes.join(QLatin1Char('\r')), MessageKind::Information);
        return;
    }
    grdEntregaFutura->setCurrentCell(0, cEntregar);
    accept();
}

} // namespace tavil::backoffice::sale_imports
