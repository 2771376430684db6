#pragma once

#include <functional>
#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/core/datetime.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/messaging/email.h"

namespace tavil::platform::db {
class Connection;
}

// The inventory register ("REGISTRO DE INVENTÁRIO"): the stock on hand at a base date, one line per product
// with NCM, description, quantity, unit, unit cost and total cost, on numbered sheets of a numbered book with
// the total carried from sheet to sheet, optionally split by ICMS situation or product type; printed, or
// written as PDF or CSV into "Exportacao" and optionally e-mailed. Also the list of the products whose stock
// is negative (never in the register).
namespace tavil::backoffice {

enum class TModoInventario { Padrao, EstoqueAtual, TabelaInterna };
enum class TBaseCustoInventario { UltimaCompra, CustoMedio, PrecoVenda };
enum class TSeparacaoInventario { Nenhuma, CST, TipoProduto };

struct TOpcoesInventario
{
    TModoInventario modo = TModoInventario::Padrao;
    QDate dataBase; // "Padrão"; for "Tabela Interna" 31/12 of `ano` (DataBaseTabelaInterna)
    int ano = 0;    // "Tabela Interna"
    TBaseCustoInventario base = TBaseCustoInventario::UltimaCompra;
    TSeparacaoInventario separacao = TSeparacaoInventario::Nenhuma;
    bool porCodigo = false; // "Por código"; otherwise "Por descrição"
    QString numLivro = QStringLiteral("1");
};

// The description of the pseudo-product of municipal services, never listed.
QString ProdutoServicoMunicipal();

// The statement of the mode (select + order); the base date (:DATA_BASE) or the year (:ANO) is bound.
QString SqlInventario(const TOpcoesInventario &o);
// The rows of the register: PROD_SERV, ID_IDENTIFICADOR, COD_NCM, QTD_ATUAL, UNI_MEDIDA, PRC_CUSTO,
// PRC_MEDIO, PRC_VENDA, CST, TIPO_ITEM_DESC and, by the cost basis, CUSTO_UNIT and CUSTO_TOTAL (unit value
// times the quantity, to four places).
std::shared_ptr<platform::report::TableReportData> CarregaInventario(platform::db::Connection &conexao,
                                                                     const TOpcoesInventario &o);

// The years of TB_INVENTARIO, newest first, one entry per stored base date (a year with two base dates is
// listed twice). Empty when the table has no row.
QStringList AnosInventario(platform::db::Connection &conexao);
// "Não existe dados informados na tabela de inventário"
QString MensagemSemInventario();
// 31 December of the year.
QDate DataBaseTabelaInterna(int ano);

// "0000" + the first five characters, cut to the last four ("1" gives "0001", "12" "0012").
QString NumeroLivroInventario(const QString &livro);
// "Custo da última compra", "Custo médio", "Preço de venda".
QString TextoBaseCustoInventario(TBaseCustoInventario base);
// "Estoque Atual" in mode "Estoque atual", else the base date as "dd/mm/yyyy".
QString TextoDataBaseInventario(const TOpcoesInventario &o);
// The file's name: "inventario_automatico_" ("..._CST_", "..._TIPO_" when split) + day and month of the base
// date + ".pdf" or ".CSV".
QString NomeArquivoInventario(const TOpcoesInventario &o, bool pdf);
// The folder "Exportacao" of the user's data folder (PastaLocal), with the trailing "/".
QString PastaExportacaoInventario();

// The e-mail of a written file: subject "Inventário - " + the base text, the body with the book number, the
// cost basis and the base text, the file attached.
shared::TEmailData EmailInventario(const TOpcoesInventario &o, const QString &endereco,
                                   const QString &arquivo);

// Whether a product (other than the services' pseudo-product) has a negative quantity.
bool ExisteEstoqueNegativo(platform::db::Connection &conexao);
// Those products: ID_IDENTIFICADOR, COD_BARRA, REFERENCIA, DESCRICAO, UNI_MEDIDA, QTD_ATUAL.
std::shared_ptr<platform::report::TableReportData> CarregaEstoqueNegativo(platform::db::Connection &conexao);

// What the register's layouts print besides the rows.
struct TCabecalhoInventario
{
    QString nomeEmitente; // printed in capitals
    QString inscricaoEstadual;
    QString cnpj;
    QString numLivro; // as NumeroLivroInventario gives it
    QDate dataAtual;  // "Estoque existente em"
    QString mascaraQuant = QStringLiteral("#,##0.000");
    QString mascaraPreco = QStringLiteral("#,##0.00");
};
// The issuer's name, state registration and CNPJ from V_EMITENTE.
TCabecalhoInventario CabecalhoInventarioEmitente(platform::db::Connection &conexao);

// The printed register (A4 portrait) over the rows (dataset "SQLInventario"): header with the sheet number
// ("Folha.: " and the page number plus one in three digits), the column titles with "de transporte.:" and
// the total of the lines on the sheets before, the lines, and "Total........:"; split: a group per CST
// ("CST:") or type ("Tipo: ") with its partial total, and "Total Geral.............".
void MontaRelInventario(platform::report::Report &relatorio, TSeparacaoInventario separacao,
                        const TCabecalhoInventario &cabecalho,
                        const std::shared_ptr<platform::report::TableReportData> &linhas);
// The CSV layout of the same rows on six columns (laid out as one endless sheet and exported by the CSV
// writer): the two header rows, the titles, "de transporte:" with 0, a row per product, the group rows when
// split, and "Total:" or "Total Geral" with the total.
void MontaCsvInventario(platform::report::Report &relatorio, TSeparacaoInventario separacao,
                        const TCabecalhoInventario &cabecalho,
                        const std::shared_ptr<platform::report::TableReportData> &linhas);

// Writes the file of the output into `pasta` (replaced when it exists) and returns its full name: PDF, or CSV
// with the separator (which must not be empty). Progress as the engine reports it.
QString GravaInventarioPdf(const TOpcoesInventario &o, const TCabecalhoInventario &cabecalho,
                           const std::shared_ptr<platform::report::TableReportData> &linhas,
                           const QString &pasta, const platform::report::ProgressCallback &progresso = {});
QString GravaInventarioCsv(const TOpcoesInventario &o, const TCabecalhoInventario &cabecalho,
                           const std::shared_ptr<platform::report::TableReportData> &linhas,
                           const QString &pasta, const QString &separador,
                           const platform::report::ProgressCallback &progresso = {});

// The report of the negative stock on the standard base ("Itens com Estoque Negativo"; dataset
// "frxDBDSEstoqueNegativo").
void MontaRelEstoqueNegativo(platform::report::Report &relatorio);

// What the main window does when an inventory was produced (its year-end reminder is then not shown):
// installed by the main window; nothing without one.
void InstalaMarcaInventario(std::function<void()> marca);
void MarcaInventarioGerado();

} // namespace tavil::backoffice
