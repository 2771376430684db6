#pragma once

#include <memory>

#include <QDate>
#include <QList>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The purchase summary over a browse selection: for the listed suppliers what each sold to the store
// ("Resumo de Compras por Fornecedor"), or for the listed products from whom each was bought ("Resumo de
// Compras por Item/Fornecedor"), with quantity and cost.
namespace tavil::backoffice {

struct TOpcoesResumoFornecedorEstoque
{
    QDate inicial, final;
    bool porItem = false;           // opened from the products browse (bBrowseEstoque)
    QList<int> identificadores;     // the listed suppliers or products
    bool valoresAdicionais = false; // "Incluir valores adicionais no Custo"
    bool fatorConversao = false;    // "Considerar fator de conversão" (products only)
};

QString SqlResumoFornecedorEstoque(const TOpcoesResumoFornecedorEstoque &o, const QList<int> &lote);
// Every batch's rows (at most 1,500 ids each), ordered per supplier (FORNECEDOR, ID_FORNEC, DESCRICAO,
// ID_IDENTIFICADOR) or per item (DESCRICAO, ID_IDENTIFICADOR, FORNECEDOR, ID_FORNEC).
std::shared_ptr<platform::report::TableReportData>
CarregaResumoFornecedorEstoque(platform::db::Connection &conexao, const TOpcoesResumoFornecedorEstoque &o,
                               int *consultas = nullptr);

void MontaRelResumoFornecedorEstoque(platform::report::Report &relatorio);
void ConfiguraRelResumoFornecedorEstoque(platform::report::Report &relatorio,
                                         const TOpcoesResumoFornecedorEstoque &o, const QString &filtro,
                                         const std::shared_ptr<platform::report::TableReportData> &linhas);

} // namespace tavil::backoffice
