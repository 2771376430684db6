// The product form's "Produtos Similares" tab.
#include "backoffice/registrations/products/ui/product_similar_tab.h"

#include <QDialog>
#include <QTableWidget>

#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"

namespace tavil::backoffice {

using campos_produto::Botao;
using campos_produto::Grade;
using campos_produto::IndiceVisivel;

// The grid mirrors m_cadastro.atual().similares. Both buttons change that list in memory and
// redraw through mostra(), so a change made here must also go through the list and not straight
// into the grid.
TAbaSimilaresProduto::TAbaSimilaresProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                           QWidget *parent)
    : TAbaProduto(conexao, cadastro, {}, parent)
{
    gridSimilares = Grade("DBGridSimilares", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    campos_produto::MontaPagina(
        this, gridSimilares,
        {{Botao("btnIncluirSimilar", QStringLiteral("Incluir")),
          [this] {
              TFormPesquisa pesquisa(m_conexao, QString(), this);
              if (pesquisa.exec() != QDialog::Accepted)
                  return;
              // cds is reached through the dialog's frame, so the chosen row is read here, while
              // the dialog still exists.
              auto &cds = pesquisa.frame()->cdsEstoque();
              adicionaSimilar(int(cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger()),
                              cds.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString());
          }},
         {Botao("btnExcluirSimilar", QStringLiteral("Excluir")), [this] { btnExcluirSimilarClick(); }}});
}

void TAbaSimilaresProduto::mostra()
{
    if (m_cadastro.itens.empty())
        return;
    std::vector<QStringList> similares;
    // Rows marked Excluida stay in the list but get no grid row, so grid rows and list indexes can
    // differ. The id is padded to six digits: 42 shows as 000042.
    for (const auto &s : m_cadastro.atual().similares)
        if (s.estado != EstadoLinha::Excluida)
            similares.push_back(
                {QStringLiteral("%1").arg(s.idIdentificadorSimilar, 6, 10, QLatin1Char('0')), s.descricao});
    gridSimilares->setRowCount(int(similares.size()));
    for (int r = 0; r < int(similares.size()); ++r)
        for (int c = 0; c < int(similares[size_t(r)].size()); ++c)
            gridSimilares->setItem(r, c, new QTableWidgetItem(similares[size_t(r)][c]));
}

void TAbaSimilaresProduto::adicionaSimilar(int idIdentificador, const QString &descricao)
{
    auto &similares = m_cadastro.atual().similares;
    // Duplicates are judged by id among the rows not marked Excluida. A product whose row was
    // marked can therefore be added again, as a second row beside the marked one.
    for (const auto &s : similares)
        if (s.idIdentificadorSimilar == idIdentificador && s.estado != EstadoLinha::Excluida)
            return;
    TSimilarProduto s;
    s.idIdentificadorSimilar = idIdentificador;
    s.descricao = descricao;
    similares.push_back(s);
    mostra();
}

void TAbaSimilaresProduto::btnExcluirSimilarClick()
{
    auto &similares = m_cadastro.atual().similares;
    // currentRow() counts grid rows. With A (Excluida), B and C in the list, B is grid row 0 but
    // list index 1, hence the conversion. A negative result means there is no row to remove.
    const int i = IndiceVisivel(similares, gridSimilares->currentRow());
    if (i < 0)
        return;
    // A row added since loading has nothing stored behind it and is dropped at once. Other rows
    // stay with the mark, so the save can still tell which stored row has to go.
    if (similares[size_t(i)].estado == EstadoLinha::Incluida)
        similares.erase(similares.begin() + i);
    else
        similares[size_t(i)].estado = EstadoLinha::Excluida;
    mostra();
}

} // namespace tavil::backoffice
