#pragma once

#include <memory>

#include <QDate>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Aniversariantes", "Relatório de alteração de preços" and "Recebimentos Parciais" without widgets.
namespace tavil::backoffice {

// A birthday's key, month × 100 + day (5 March is 305): the years play no part.
int ChaveAniversario(const QDate &data);
// Whether a birthday key lies from `inicial` to `final` (keys); a period that crosses the year's end
// (20/12 to 10/01) wraps: from the initial day to 31/12 and from 01/01 to the final day.
bool AniversarioNoPeriodo(int chave, int inicial, int final);

// The customers born on a day from `inicial` to `final` (day and month; without a birth date never), in
// birthday order from the initial day. frxDBDSCliente: ID_CLIENTE, NOME, UF, ID_CIDADE, CIDADE,
// EMAIL_CONT, FONE_CELUL, DT_NASCTO, DDD_CELUL.
std::shared_ptr<platform::report::TableReportData>
CarregaAniversariantes(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
void MontaRelAniversariantes(platform::report::Report &relatorio);
void ConfiguraRelAniversariantes(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &clientes);

// "99.999.999/9999-99" of a stored 14-digit CNPJ; any other text as it stands.
QString FormataCNPJHistorico(const QString &cnpj);
// The sale-price changes of the period by date, product and time. frxDBDados: DATA, HORA, PRC_ANTERIOR,
// PRC_NOVO, CNPJ (formatted), ID_ESTOQUE, DESCRICAO, NOME_USUARIO.
std::shared_ptr<platform::report::TableReportData>
CarregaAlteracaoPrecos(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
// Whether the store uses several companies (TB_MULTI_CONFIG.UTILIZA_MULTI_EMPRESA 1).
bool UsaMultiEmpresa(platform::db::Connection &conexao);
void MontaRelAlteracaoPrecos(platform::report::Report &relatorio);
// `multiEmpresa` (bMultiempresa) shows the CNPJ column.
void ConfiguraRelAlteracaoPrecos(platform::report::Report &relatorio,
                                 const std::shared_ptr<platform::report::TableReportData> &dados,
                                 bool multiEmpresa);

// Every receivable (with each of its receipts, once without any) of a document that had in the period a
// partial receipt (type "P") with a renegotiated remainder above zero, by document, issue and key.
// frxDBDados: ID_CTAREC, DOCUMENTO, HISTORICO, VLR_CTAREC, ID_CLIENTE, NOME, DT_BAIXA, VLR_RECEB and
// VLR_ORIGINAL (the VLR_CTAREC of the first row of the customer's group).
std::shared_ptr<platform::report::TableReportData>
CarregaRecebimentosParciais(platform::db::Connection &conexao, const QDate &inicial, const QDate &final);
void MontaRelRecebimentosParciais(platform::report::Report &relatorio);
void ConfiguraRelRecebimentosParciais(platform::report::Report &relatorio,
                                      const std::shared_ptr<platform::report::TableReportData> &dados);

} // namespace tavil::backoffice
