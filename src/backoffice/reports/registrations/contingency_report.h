#pragma once

#include <vector>

#include <QString>

#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Movimentação em Contingência": per product, the quantities sold in NFC-e issued in offline contingency
// and still waiting to be sent, beside the current stock.
namespace tavil::backoffice {

struct TMovContingencia
{
    int ID_IDENTIFICADOR = 0;
    QString DESCRICAO;
    double QTD_ATUAL = 0;
    double QTD_ITEM = 0;
};

// Sales of model "65" with status "E" linked to a contingency whose NF-e row is in no final status
// (100, 101, 102, 110, 135, 151, 301, 302, 303), summed per product, ordered by description or by code.
std::vector<TMovContingencia> MovimentacaoContingencia(platform::db::Connection &conexao, bool porCodigo);
// "Não há dados para exibir."
QString MensagemSemDadosContingencia();
void MontaRelatorioContingencia(platform::report::Report &relatorio,
                                const std::vector<TMovContingencia> &linhas);

} // namespace tavil::backoffice
