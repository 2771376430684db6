#pragma once

#include <QDate>
#include <QStringList>

#include "backoffice/dashboard/dashboard_results.h"

// The dashboard page: frame, panels of the three pages and the chart scripts, written line by line into
// `aHTML` from a results record (the loaders' figures), so pages are built from fixed figures as well.
namespace tavil::backoffice {

// Module permissions of the logged-in employee that decide, per panel, figures or the no-access text.
struct TPermissoesDashboard
{
    bool bancos = true;  // BANCOS: account balances
    bool vendas = true;  // NFVENDA: sales panels and charts
    bool contas = true;  // CTASRECEBER and CTASPAGAR: summaries, receipts versus expenses, delinquency
    bool estoque = true; // ESTOQUE: minimum-stock table
    bool caixa = true;   // CAIXA: cash flow
};

enum TTipoPaginaDashboard { PaginaNenhuma = 0, PaginaPrincipal = 1, PaginaFinanceiro = 2, PaginaVendas = 3 };

class TPaginaDashboard
{
public:
    TPaginaDashboard(const TResultadosDashboard &resultados, const TPermissoesDashboard &permissoes,
                     const QDate &dataInicio, const QDate &dataFim, const QDate &hoje);

    // The address the page's relative files and links resolve against (a "<base>" in its head; empty:
    // none, the page's own folder). Set when the page is written away from its static files.
    void DefineEnderecoBase(const QString &endereco) { m_base = endereco; }

    // Builds the page of a type into aHTML (cleared first) and answers it.
    const QStringList &MontaPagina(int tipoPagina);
    const QStringList &aHTML() const { return m_html; }

    // Writes the lines, each ended by CR LF, as UTF-8; false when the file cannot be written.
    static bool GravaPagina(const QStringList &linhas, const QString &arquivo);

    // The date mask of the filter fields (digits only, "/" after day and month, at most 10 characters).
    static QString mascaraData();

    static QString TextoSemAcesso();

    // A text as a JavaScript string literal: quoted, with quotes, backslashes, "<", ">", "&" and every
    // character outside ASCII written as \uXXXX escapes, so no text closes the script or the element.
    static QString TextoScript(const QString &texto);

private:
    void linha(const QString &texto);     // as it stands
    void linhaHTML(const QString &texto); // accents as HTML entities
    void cabecalho(int tipo);
    void rodape();
    void paineisPrincipal();
    void paineisFinanceiro();
    void paineisVendas();
    void scriptsPrincipal();
    void scriptsFinanceiro();
    void scriptsVendas();
    QString caixaTitulo(const QString &titulo, const QString &ancora) const;

    const TResultadosDashboard &m_r;
    TPermissoesDashboard m_p;
    QDate m_inicio, m_fim, m_hoje;
    QStringList m_html;
    QString m_base;
};

} // namespace tavil::backoffice
