/*
 * Lets the user set, line by line, how much of a purchase to return or import. The quantities live
 * in m_linhas: loading fills it, MostraLinhas draws the grid from it, and each edit is written
 * back by QuantidadeEditada. Grid row and vector index are the same number, and m_preenchendo
 * separates drawing from typing. A caller loads a purchase first, runs the dialog, and reads
 * Linhas() after it is accepted; cancelling does not undo the edits held there.
 */
#include "form_pesquisa_devolucao.h"

#include "backoffice/documents/sale_imports/relatorio_entrega_futura.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::backoffice::sale_imports {

using platform::Currency;

namespace {
// The order must match the header labels and the list of texts in MostraLinhas, since both are
// placed by position.
enum Coluna { cDescricao, cComprada, cDevolvida, cDevolver };

QString Quantidade(Currency c)
{
    return QuantidadeRelatorio(c);
}
} // namespace

// bItensNFC changes the captions here and is kept for LinhasDevolucao, which receives it on each
// load. The grid stays empty until a purchase is loaded.
TFormNFVenda_Pesquisa_Devolucao::TFormNFVenda_Pesquisa_Devolucao(platform::db::Connection &conexao,
                                                                 bool bItensNFC, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_importacao(bItensNFC)
{
    setObjectName(QStringLiteral("TFormNFVenda_Pesquisa_Devolucao"));
    setWindowTitle(bItensNFC ? QStringLiteral("Importação de itens da NF de compra")
                             : QStringLiteral("Pesquisa de documento para devolução"));
    resize(760, 400);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Nº da NF:"), this));
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setReadOnly(true);
    topo->addWidget(edtNumero);
    topo->addStretch();
    chbxDevolucaoTotal = new QCheckBox(
        bItensNFC ? QStringLiteral("Importação Total") : QStringLiteral("Devolução/Retorno total"), this);
    chbxDevolucaoTotal->setObjectName(QStringLiteral("chbxDevolucaoTotal"));
    topo->addWidget(chbxDevolucaoTotal);
    v->addLayout(topo);
    lblItens = new QLabel(bItensNFC ? QStringLiteral("Informe as quantidades a importar:")
                                    : QStringLiteral("Informe as quantidades a devolver:"),
                          this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    v->addWidget(lblItens);
    grdItens = new QTableWidget(0, 4, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição"), QStringLiteral("Qtd. Comprada"),
         bItensNFC ? QStringLiteral("Qtd Importada") : QStringLiteral("Qtd Devolvida"),
         bItensNFC ? QStringLiteral("Qtd Importar") : QStringLiteral("Qtd. Devolver")});
    grdItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    grdItens->verticalHeader()->hide();
    v->addWidget(grdItens, 1);
    auto *base = new QHBoxLayout;
    base->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    base->addWidget(btnOK);
    base->addWidget(btnCancelar);
    v->addLayout(base);

    connect(btnOK, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // cellChanged also fires when the program sets an item, which is why the slot has to check
    // m_preenchendo.
    connect(grdItens, &QTableWidget::cellChanged, this, &TFormNFVenda_Pesquisa_Devolucao::QuantidadeEditada);
    // The whole return puts every available quantity back.
    connect(chbxDevolucaoTotal, &QCheckBox::toggled, this, [this](bool total) {
        // Unticking leaves the quantities as they are; only ticking overwrites what was typed.
        if (!total)
            return;
        // QTD_DISPONIVEL holds the quantity to return now, the one edited in the grid, while
        // Disponivel keeps the amount it can be reset to.
        for (TLinhaDevolucao &l : m_linhas)
            l.QTD_DISPONIVEL = l.Disponivel;
        MostraLinhas();
    });
}

// Replaces the lines, so earlier edits are lost, and leaves the whole-return box as it was. An
// unknown purchase shows a blank number; otherwise the box reads like "123 / 1".
void TFormNFVenda_Pesquisa_Devolucao::CarregaCompra(int idNFCompra)
{
    m_idNFCompra = idNFCompra;
    m_linhas = LinhasDevolucao(m_conexao, idNFCompra, m_importacao);
    platform::db::Query q(
        m_conexao, QStringLiteral("select NF_NUMERO, NF_SERIE from TB_NFCOMPRA where ID_NFCOMPRA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    edtNumero->setText(q.eof()
                           ? QString()
                           : QStringLiteral("%1 / %2").arg(q.field(QStringLiteral("NF_NUMERO")).asString(),
                                                           q.field(QStringLiteral("NF_SERIE")).asString()));
    MostraLinhas();
}

void TFormNFVenda_Pesquisa_Devolucao::DefineDevolucaoParcial(int idNFCompra)
{
    chbxDevolucaoTotal->setChecked(false);
    CarregaCompra(idNFCompra);
    // Zeroing has to follow CarregaCompra, which rebuilds m_linhas, and the grid is drawn again
    // because that call has already shown the loaded quantities.
    for (TLinhaDevolucao &l : m_linhas)
        l.QTD_DISPONIVEL = Currency();
    MostraLinhas();
}

void TFormNFVenda_Pesquisa_Devolucao::MostraLinhas()
{
    // While this is true, the cellChanged signals raised by setItem are ignored; without it,
    // drawing would parse the formatted text back into m_linhas.
    m_preenchendo = true;
    grdItens->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const TLinhaDevolucao &l = m_linhas[size_t(r)];
        const QStringList textos{l.DESCRICAO, Quantidade(l.QTD_ITEM), Quantidade(l.QTD_DEVOLVIDA),
                                 Quantidade(l.QTD_DISPONIVEL)};
        for (int c = 0; c < textos.size(); ++c) {
            // The grid takes ownership of the item and deletes the one it replaces, so redrawing
            // does not leak.
            auto *item = new QTableWidgetItem(textos[c]);
            if (c != cDevolver)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c != cDescricao)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdItens->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

// Row 2 of the grid updates m_linhas[2], so sorting the grid would write quantities to the wrong
// lines.
void TFormNFVenda_Pesquisa_Devolucao::QuantidadeEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != cDevolver || linha < 0 || linha >= int(m_linhas.size()))
        return;
    Currency q;
    // Text that is not a number counts as 0. Negative or excessive amounts are stored here and
    // left for btnOKClick to refuse.
    if (!Currency::tryParse(grdItens->item(linha, coluna)->text().trimmed(), &q))
        q = Currency();
    m_linhas[size_t(linha)].QTD_DISPONIVEL = q.rounded(4);
}

// An empty text from ConfereQuantidadesDevolucao means that the quantities are accepted.
void TFormNFVenda_Pesquisa_Devolucao::btnOKClick()
{
    const QString aviso = ConfereQuantidadesDevolucao(m_linhas);
    if (!aviso.isEmpty()) {
        shared::MostraMensagem(aviso, platform::MessageKind::Warning);
        return;
    }
    accept();
}

} // namespace tavil::backoffice::sale_imports
