#pragma once

#include <memory>

#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The post-dated cheque sheet ("Dados do Cheque Pré-Datado") without widgets: one cheque drawn with the
// fields its CMC-7 line holds, its other data and its movements.
namespace tavil::backoffice {

struct TDadosChequeFicha
{
    // one row (none for an unknown cheque): BANDA, COMPENSACAO, COD_BANCO, BANCO, AGENCIA, CONTA, CPF_CNPJ,
    // CLIENTE, VALOR, DT_EMISSAO, OBSERVACAO, BOM_PARA, ID_CHEQUE, NUM_CHEQUE, MARCADO, ID_STATUS, ID_CONTA,
    // DOCUMENTO
    std::shared_ptr<platform::report::TableReportData> cheque;
    // DT_MOVTO, ID_STATUS, DESCRICAO in the order they were made
    std::shared_ptr<platform::report::TableReportData> movimentos;
};
TDadosChequeFicha CarregaChequeFicha(platform::db::Connection &conexao, int idCheque);

void MontaRelChequeFicha(platform::report::Report &relatorio);
// The report variables ValorExtenso, NumComp, Banco, Agencia, NumCheque and Conta from the cheque's row.
void ConfiguraRelChequeFicha(platform::report::Report &relatorio, const TDadosChequeFicha &dados);

} // namespace tavil::backoffice
