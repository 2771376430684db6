#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The purchase forecast ("Relatório de Previsão de Compra"): each product's need until a date from its sales
// in a period, optionally of the products bought from one supplier, grouped by preferred supplier; and the
// search of that supplier.
namespace tavil::backoffice {

struct TOpcoesPrevisaoCompra
{
    QDate inicial, final;
    QDate atual;                  // today (the server's date)
    QDate prevista;               // "Prever estoque Até:"
    bool semMovimentacao = false; // "Incluir Produtos sem movimentação"
    bool fornecedorPreferencial = false;
    bool qtdMinimaMenor = true; // "Incluir Produtos com Qtde Mínima Menor"
    bool filtroEstoque = false; // "Considerar filtro atual do estoque": the browse's listed ids
    QList<int> ids;             // the products the stock browse lists
    int fornecedor = 0;         // "Fornecedor (NF Compra):", 0 none
};

// The statement: SP_VENDAS_PRODUTO_GERAL over the period with the product's preferred supplier; with a
// supplier, only the products bought from it (a purchase whose CFOP is a "Compra", not cancelled) and each
// sale counted once however often it was bought; the listed ids through TB_TEMP_CURVA_ABC_ESTOQUE.
QString SqlPrevisaoCompra(const TOpcoesPrevisaoCompra &o);

// The days of the period (final − initial; a single day counts one).
int DiasPrevisao(const TOpcoesPrevisaoCompra &o);
// The need: the daily sales × the days until the forecast date − (current + conditional stock); never below
// 0.
double NecessidadeCompra(double vendido, double atual, double condicional, const TOpcoesPrevisaoCompra &o);

// The rows (frxDBDSPrevCompra): the statement's fields and MEDIA (daily sales) and NECESSARIO. The listed ids
// are written to the connection's temporary table first.
std::shared_ptr<platform::report::TableReportData> CarregaPrevisaoCompra(platform::db::Connection &conexao,
                                                                         const TOpcoesPrevisaoCompra &o);

void MontaRelPrevisaoCompra(platform::report::Report &relatorio);
// Publishes the rows, DataAtual, DataPrevista, bExibe_Cond ("S" when a row has a conditional quantity: its
// columns and the closing note shown), the layout per supplier or plain and the masks.
void ConfiguraRelPrevisaoCompra(platform::report::Report &relatorio, const TOpcoesPrevisaoCompra &o,
                                const std::shared_ptr<platform::report::TableReportData> &linhas,
                                const QString &mascaraQuant, const QString &mascaraPreco);

// --- the supplier search of "Fornecedor (NF Compra):"

enum class TCriterioFornecedor { Codigo, Telefone, Documento, Nome };
// 1 to 5 characters all digits (no blank): the code; 7 to 10 digits: a phone; 11 or 14 digits: CPF/CNPJ;
// anything else the words of a name.
TCriterioFornecedor CriterioFornecedor(const QString &texto);

struct TFornecedorEncontrado
{
    int id = 0;
    QString nome, nomeFantasia, cnpj, foneComer, foneFax;
};
// The active suppliers the text finds (every value bound), ordered by the searched column; `nomeFantasia`
// (F3) searches the trade name instead of the name.
QList<TFornecedorEncontrado> PesquisaFornecedores(platform::db::Connection &conexao, const QString &texto,
                                                  bool nomeFantasia);
// Whether the text names the supplier found: its name, trade name, code, commercial phone or fax, or its
// CNPJ.
bool FornecedorDoTexto(const QString &texto, const TFornecedorEncontrado &f);

} // namespace tavil::backoffice
