#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include "platform/dataset/data_source.h"
#include "platform/dataset/dataset_model.h"

class QIODevice;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// A grid's rows as an HTML page (UTF-8) that opens in the browser: the company's logo and name, a
// title, one table row per record with the grid's visible columns, the totals of the exact-number columns
// and a footer. Receivable and payable lists colour their rows by due date and state. Every text of the
// page is HTML-escaped.
namespace tavil::shared {

// What the page shows beside the grid.
struct TDadosPaginaHTML
{
    int diasCarencia = 0;     // grace days of receivables (shared parameter DIAS_CARENCIA)
    bool temEmitente = false; // a company row was read
    QString nomeEmitente;     // its NOME
    QString arquivoLogo;      // the logo's file name beside the page; empty: no logo
    QDate hoje;               // today, for the row colours
    QDateTime geradoEm;       // the database server's date and time
    QString siteFabricante;   // the maker's web site (setting SITE_FABRICANTE)
};

// Called every 1000 records and after the last: records written and the total.
using ProgressoExportacao = std::function<void(int escritos, int total)>;

// The default title "Exportação de dados" for an empty one.
QString TituloExportacao(const QString &titulo);

// The colour attribute of a record (row index among the visible records), quotes included:
// "Relatório de Contas a Receber" and "Relatório de Contas a Pagar" colour by DT_VENCTO against `hoje`
// and the received/paid values and kinds; any other title "\"Black\"".
QString CorLinhaHTML(const platform::dataset::ClientDataSet &dataSet, int linha, const QString &titulo,
                     const QDate &hoje, int diasCarencia);

// Writes the page of the dataset's visible records with the given columns (only the visible ones are
// written) to `saida`.
void EscrevePaginaGridHTML(QIODevice &saida, const platform::dataset::ClientDataSet &dataSet,
                           const QVector<platform::dataset::GridColumn> &colunas, const QString &titulo,
                           const TDadosPaginaHTML &dados, const ProgressoExportacao &progresso = {});

// The page's folder: the local folder (PastaLocal), or a folder of the user's own in the system's temporary
// folder when it is not set ("tavil-<user id>/"). The page and its logo are readable by their owner only.
QString PastaExportacaoHTML();
// Creates the page's folder when missing and leaves it to its owner only; raises EConvertError when it is
// not a folder of the running user (another user's, or a link).
void PreparaPastaExportacaoHTML();
// The page's file in that folder: tavil_exportado.htm, and its logo tavil_exportado_logo.jpeg.
QString ArquivoExportacaoHTML();
QString ArquivoLogoExportacaoHTML();

// Exports the grid: reads DIAS_CARENCIA (trimmed, empty counting as 0; any other non-number raises
// EConvertError before any file is written), the company row of V_EMITENTE (its logo saved beside the
// page) and the server's clock on `conexao`, then writes ArquivoExportacaoHTML() (overwritten). Errors
// while writing reach the caller. Returns the page's path.
QString ExportaGridHTML(platform::db::Connection &conexao, const platform::dataset::ClientDataSet &dataSet,
                        const QVector<platform::dataset::GridColumn> &colunas,
                        const QString &titulo = QString(), const ProgressoExportacao &progresso = {});

} // namespace tavil::shared
