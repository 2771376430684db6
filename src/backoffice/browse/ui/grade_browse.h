#pragma once

#include <functional>

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/browse_opening.h"
#include "backoffice/browse/browse_window_rules.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::platform::ui {
class DBGrid;
struct GridCell;
} // namespace tavil::platform::ui

class QAction;

namespace tavil::backoffice {

// The browse window's main grid over the module's list: the employee's look (font and its colour, stripe
// colour, row height), the columns' layout kept per employee and module, the title-click order with its
// marker, and the cells' colours by the module's rules.
class TGradeBrowse
{
public:
    TGradeBrowse(const QString &modulo, const ContextoBrowse &contexto, TFiltroBrowse &filtro,
                 platform::dataset::ClientDataSet &dados, platform::ui::DBGrid *grade);

    // Reloads the list with the filters and the order in force (the window's Filtra).
    std::function<bool()> filtra;

    int iCorListra = 0; // the stripe colour (0: the default)
    int iFonteCor = -1;
    int iRowHeight = 19;
    bool bMudouTamanhoColuna = false;
    bool bMovendoColuna = false;
    // The question asked for the selected-cell colour of a customer (ClienteEmAberto by default); its
    // answers kept until the list is read again.
    std::function<bool(int)> clienteEmAberto;
    int ConsultasClienteEmAberto() const { return m_consultasCliente; }
    void EsqueceClientesConsultados() { m_clientesEmAberto.clear(); }

    // The style of the grid's font as stored on the employee's first opening ("fsBold", "fsItalic" or none).
    QString EstiloFontePadrao() const;
    // The employee's font, its colour, the stripe colour and the row height applied to the grid.
    void AplicaPreferencias(const PreferenciasModulo &pref);
    // The chosen font or stripe colour applied and stored for the employee (a failed stripe write leaves
    // the stripes as they were).
    void AplicaFonte(const QFont &fonte, int cor);
    void AplicaCorListra(int cor);
    // The stripe colour in force (the default one when none is kept).
    int CorListraAtual() const;
    // The stripe colour in force painted as a framed swatch on the item's picture.
    void DesenhaAmostraCorListra(QAction *item) const;

    // The employee's column rows applied to the grid (one row per field stored on the first opening).
    void CarregaColunasUsuario();
    // The employee's layout of the grid's columns as shown.
    QList<ColunaJanela> ColunasJanelaAtuais() const;
    // The shown layout stored after a move or before the columns dialog.
    void GravaColunasNaMudanca();
    // Leaving the window: the widths changed since the opening stored.
    void GravaColunasNaSaida();
    // The sort marker on the column of the order in force.
    void AplicaMarcadores();

    void DBGridPrincipalTitleClick(int coluna);
    void DBGridPrincipalColumnMoved();
    void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula);

private:
    int numeroModulo() const;
    void gravaColunas(const QList<GravacaoColuna> &linhas);

    const QString m_modulo;
    const ContextoBrowse &m_ctx;
    TFiltroBrowse &m_filtro;
    platform::dataset::ClientDataSet &m_dados;
    platform::ui::DBGrid *m_grade;
    QHash<int, bool> m_clientesEmAberto;
    int m_consultasCliente = 0;
};

} // namespace tavil::backoffice
