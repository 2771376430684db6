#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The collections report ("Relatório de Cobranças") without widgets: the open receivables among those the
// receivables browse lists, customer by customer, with the amount updated by fine and interest and the
// customer's collection data (the complementary address of type 1 when there is one, else the main one).
namespace tavil::backoffice {

struct TDadosCobrancas
{
    // DOCUMENTO, DT_EMISSAO, DT_VENCTO, NOME, ID_CLIENTE, CONTATO, DDD_RESID, DDD_CELUL, DDD_COMER,
    // FONE_RESID, FONE_CELUL, FONE_COMER, EMAIL_CONT, VLR_CTAREC, HISTORICO, CPF, CNPJ, ENDERECO,
    // END_BAIRRO, CIDADE, UF, VLR_ATUAL, END_CEP, VENDEDOR; by UF, CIDADE, NOME, DT_VENCTO when separated by
    // city, else by NOME, DT_VENCTO
    std::shared_ptr<platform::report::TableReportData> contas;
    // CIDADE, SIGLA_UF, VLR_CTAREC, VLR_ATUAL by city and state (only when separated by city)
    std::shared_ptr<platform::report::TableReportData> cidades;
};

// The address line: type and street, ", " and the number when there is one, " - " and the complement when
// it is not blank.
QString EnderecoCobranca(const QString &tipo, const QString &logradouro, const QString &numero,
                         const QString &complemento);

// `ids`: the receivables the browse lists (written-off ones are left out).
TDadosCobrancas CarregaCobrancas(platform::db::Connection &conexao, const QList<int> &ids, bool porCidade);

void MontaRelCobrancas(platform::report::Report &relatorio);
// `filtro`: the browse's filter line; `infoCli`: the collection data of each customer; `porCidade`: the
// city groups and the city totals.
void ConfiguraRelCobrancas(platform::report::Report &relatorio, const TDadosCobrancas &dados,
                           const QString &filtro, bool infoCli, bool porCidade);

} // namespace tavil::backoffice
