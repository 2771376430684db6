#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// "Relatório de Pagamentos" without widgets: the open payables a browse lists, with their suppliers'
// contacts.
namespace tavil::backoffice {

// The supplier's address: type and street, ", " number when there is one, " - " complement when it is not
// blank.
QString EnderecoFornecedor(const QString &tipo, const QString &logradouro, const QString &numero,
                           const QString &complemento);

// The open payables (no payment date, `DT_PAGTO`) among `linhas` (rows of the payables browse: DOCUMENTO,
// DT_EMISSAO, DT_VENCTO, NOME, ID_FORNEC, HISTORICO, VLR_CTAPAG, DT_PAGTO), each with its supplier's
// contacts, ordered by supplier name and due date. frxDBDSContasPagar: DOCUMENTO, DT_EMISSAO, DT_VENCTO,
// NOME, ID_FORNEC, CNPJ, HISTORICO, VLR_CTAPAG, CONTATO, DDD_CELUL, DDD_COMER, DDD_FAX, FONE_CELUL,
// FONE_COMER, FONE_FAX, FONE_0800, EMAIL_CONT, ENDERECO, END_BAIRRO, CIDADE, UF, END_CEP.
std::shared_ptr<platform::report::TableReportData>
CarregaContasPagarAbertas(platform::db::Connection &conexao, const QList<QVariantMap> &linhas);
void MontaRelPagamentos(platform::report::Report &relatorio);
// `filtro`: the browse's filter text (subtitle); `infoFor` (bInfoFor): the supplier's contacts and address
// in each group's heading, else only its name and CNPJ.
void ConfiguraRelPagamentos(platform::report::Report &relatorio,
                            const std::shared_ptr<platform::report::TableReportData> &contas,
                            const QString &filtro, bool infoFor);

} // namespace tavil::backoffice
