#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/campos_modulo_browse.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/provider.h"
#include "shared/routines/browse/grid_filters.h"

class QTabWidget;
class QTextEdit;
class QWidget;

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::platform::ui {
class DBGrid;
}

namespace tavil::backoffice {

// A detail list under the grid: a dataset read at once from a statement with bound values.
class DetalheBrowse
{
public:
    explicit DetalheBrowse(const QString &nome);
    ~DetalheBrowse();
    platform::dataset::ClientDataSet cds;
    platform::dataset::DataSource *ds = nullptr;
    // ReabreClientDataSet: closes the list and reads it again; false (the list left closed) on errors.
    bool Reabre(platform::db::Connection &conexao, const QString &sql,
                const shared::ParametrosFiltro &valores);
    void Fecha();

private:
    std::unique_ptr<platform::dataset::Provider> m_dsp;
    std::unique_ptr<platform::db::Transaction> m_transacao;
    std::unique_ptr<platform::db::Query> m_consulta;
};

// The detail pages under the browse window's grid, in the window's `PanelGrids`: the module's pages (notes,
// contacts, serials, grid, items, NF-e rows, similar products, discounts, the marked titles' total) and
// their lists, which follow the current row of the module's list while the panel shows.
class TDetalhesBrowse
{
public:
    TDetalhesBrowse(QWidget *painel, const QString &modulo, const ContextoBrowse &contexto,
                    platform::dataset::ClientDataSet &dados, TCamposModuloBrowse &campos);
    ~TDetalhesBrowse();

    // Whether the window is still opening (the NF-e page's rows are read when the page is shown, once it
    // is open), and the main grid repainted after the lists followed the row.
    std::function<bool()> abrindo;
    std::function<void()> redesenhaGrade;

    QTabWidget *PageControlBrowseSecundario;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheetTotalizaValores;
    platform::ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4;
    QTextEdit *DBRichEditOBSERVACAO, *DBRichEdit1;
    QTextEdit *MemoDetalhestotal; // the "Totaliza marcadas" page
    // the detail lists: DBGrid1 (items, serials, notes' neighbours), DBGrid2 (contacts, grid, serials,
    // discounts), DBGrid3 (NF-e rows), DBGrid4 (similar products)
    DetalheBrowse Secundario1, Secundario2, NFe, Similares;

    // The module's pages: their titles and which of them show.
    void MontaDetalhesModulo();
    // The current row's lists and notes (while the panel shows; the purchases' items always).
    void AtualizaDetalhes();
    // The serial numbers of the invoice's current item.
    void AtualizaSeriaisItem();

private:
    bool visivel() const;
    void redesenha();

    QWidget *m_painel;
    const QString m_modulo;
    const ContextoBrowse &m_ctx;
    platform::dataset::ClientDataSet &m_dados;
    TCamposModuloBrowse &m_campos;
    bool m_similaresExistem = false;
};

} // namespace tavil::backoffice
