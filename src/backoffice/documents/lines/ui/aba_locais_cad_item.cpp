/*
 * Shows the product's stock places in a grid and lets the quantities typed there drive the line's
 * QTD_ITEM. The entries sit in one TProdutoLocais, the host's or the tab's own, which the methods
 * reach through Locais(). Grid row i stands for element i of produtoLocais, so the grid has to be
 * shown again after that list changes. Typed values arrive through cellChanged, which the editor's
 * m_mostrandoLinha silences while code fills the cells.
 */
#include "backoffice/documents/lines/ui/aba_locais_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

#include <algorithm>

namespace tavil::backoffice::items {

TAbaLocaisCadItem::TAbaLocaisCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    gridLocais = new QTableWidget(0, 4, aba);
    gridLocais->setObjectName(QStringLiteral("gridLocais"));
    gridLocais->setHorizontalHeaderLabels({QStringLiteral("Local"), QStringLiteral("Qtd. Atual"),
                                           QStringLiteral("Qtd. Reservada"), QStringLiteral("Qtd. Saída")});
    gridLocais->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    formulario->addRow(gridLocais);
    // cellChanged does not tell typing from setItem or setText, so the flag does; only column 3,
    // the quantity to move, is taken.
    connect(gridLocais, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == 3 && !m_editor.m_mostrandoLinha)
            frameLocaismemLocaisBeforePost(linha, LeNumero(gridLocais->item(linha, 3)->text()));
    });
}

// Defined here because the header only declares TProdutoLocais, and unique_ptr needs the complete
// type to delete it.
TAbaLocaisCadItem::~TAbaLocaisCadItem() = default;

shared::TProdutoLocais &TAbaLocaisCadItem::Locais()
{
    // The host is asked at each call, so its list takes precedence even after the tab has created
    // its own.
    if (shared::TProdutoLocais *l = m_editor.m_hospede.LocaisEditor())
        return *l;
    if (!m_locaisProprios)
        m_locaisProprios = std::make_unique<shared::TProdutoLocais>(&m_editor.m_conexao);
    return *m_locaisProprios;
}

void TAbaLocaisCadItem::MostraLocais()
{
    // the product's places, read once when the line has none yet
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    shared::TProdutoLocais &locais = Locais();
    const int ident = InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR"));
    const int numItem = InteiroCampo(l, QStringLiteral("NUM_ITEM"));
    locais.produtoLocal.idIdentificador = ident;
    if (locais.produtoLocais.empty()) {
        locais.consultarProdutoLocais();
        for (const auto &p : locais.produtoLocais) {
            p->idIdentificador = ident;
            p->idVinculoAlteracao = numItem;
        }
        bAtlzQtdItem_APartirLocais = false;
    } else if (ident > 0) {
        // A separate object does the query, so the line's own entries and their typed quantities
        // stay as they are. With places 1 and 2 on the line and 1, 2 and 3 active, only 3 is
        // added, with 0 to move.
        shared::TProdutoLocais ativos(&m_editor.m_conexao);
        ativos.produtoLocal.idIdentificador = ident;
        ativos.consultarProdutoLocais(shared::TProdutoLocais::Filtro::SomenteAtivos);
        for (const auto &a : ativos.produtoLocais) {
            const bool presente = std::any_of(locais.produtoLocais.begin(), locais.produtoLocais.end(),
                                              [&](const auto &p) { return p->idLocal == a->idLocal; });
            if (presente)
                continue;
            a->idIdentificador = ident;
            a->qtdMovimentar = a->qtdMovimentada = Currency();
            a->idVinculoAlteracao = numItem;
            locais.produtoLocais.push_back(a);
        }
    }
    // The former value is put back at the end rather than false, because a caller may already be
    // showing the line.
    const bool antes = m_editor.m_mostrandoLinha;
    m_editor.m_mostrandoLinha = true;
    gridLocais->setHorizontalHeaderItem(3, new QTableWidgetItem(m_editor.Tag == kModoVenda
                                                                    ? QStringLiteral("Qtd. Saída")
                                                                    : QStringLiteral("Qtd. Entrada")));
    gridLocais->setRowCount(int(locais.produtoLocais.size()));
    for (int i = 0; i < gridLocais->rowCount(); ++i) {
        const shared::TProdutoLocal &p = *locais.produtoLocais[std::size_t(i)];
        const QString textos[] = {p.descLocal, Mostra(p.qtdLocal, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdReservada, shared::CasasDecimaisQtde),
                                  Mostra(p.qtdMovimentar, shared::CasasDecimaisQtde)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c < 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            gridLocais->setItem(i, c, item);
        }
    }
    m_editor.m_mostrandoLinha = antes;
}

void TAbaLocaisCadItem::atualizarProdutoLocais()
{
    auto &lista = Locais().produtoLocais;
    // An entry with 0 to move but 5 moved before stays. The grid is not refilled here, so its rows
    // match the list again only after MostraLocais.
    lista.erase(std::remove_if(lista.begin(), lista.end(),
                               [](const auto &p) {
                                   return p->qtdMovimentar <= Currency() && p->qtdMovimentada <= Currency();
                               }),
                lista.end());
}

void TAbaLocaisCadItem::frameLocaismemLocaisBeforePost(int linha, Currency quantidade)
{
    shared::TProdutoLocais &locais = Locais();
    if (linha < 0 || linha >= int(locais.produtoLocais.size()))
        return;
    if (quantidade < Currency()) {
        shared::MostraMensagem(QStringLiteral("Este campo não pode aceitar valor negativo."),
                               MessageKind::Warning);
        quantidade = Currency();
    }
    locais.produtoLocais[std::size_t(linha)]->qtdMovimentar = quantidade;
    ClientDataSet &l = m_editor.m_hospede.Linhas();
    const Currency total = locais.getQtdMovimentar();
    if (MoedaCampo(l, QStringLiteral("QTD_ITEM")) < total || bAtlzQtdItem_APartirLocais) {
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("QTD_ITEM"), QVariant::fromValue(total));
        bAtlzQtdItem_APartirLocais = true;
        m_editor.CalculaTotal();
        m_editor.MostraLinha();
    }
    // Writing the formatted number fires cellChanged again; the flag keeps it from re-entering
    // this method.
    const bool antes = m_editor.m_mostrandoLinha;
    m_editor.m_mostrandoLinha = true;
    if (QTableWidgetItem *item = gridLocais->item(linha, 3))
        item->setText(Mostra(quantidade, shared::CasasDecimaisQtde));
    m_editor.m_mostrandoLinha = antes;
}

} // namespace tavil::backoffice::items
