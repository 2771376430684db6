#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::platform::db {
class Connection;
}

// The customer contacts report ("Contatos do Cliente") without widgets: the contacts scheduled in the period,
// made, still to make or both, of one customer, of every customer or of the customers a list shows.
namespace tavil::backoffice {

enum class TSelecaoContatos { Selecionado, Todos, Filtro };
enum class TTipoContato { Agendados, Efetuados, Todos };

struct TFiltroContatos
{
    QDate inicio, fim;
    TSelecaoContatos selecao = TSelecaoContatos::Selecionado;
    int cliente = 0;       // Selecionado
    QList<int> filtrados;  // Filtro (none: no condition)
    TTipoContato tipo = TTipoContato::Agendados;
};

// "(" area code ")" number, or the bare number without an area code.
QString FoneContato(const QString &ddd, const QString &numero);

// ID_CONTATO, DT_AGENDA, HR_AGENDA, CONTATO, NOME, ASSUNTO, DT_CONTATO, HR_CONTATO, ID_CLIENTE, FONE_COMER,
// FONE_CELUL, CONTEUDO, DESCRICAO (the contact form); scheduled ones by schedule date, made ones by contact
// date, both by contact date with the scheduled (no contact date) first.
std::shared_ptr<platform::report::TableReportData> CarregaContatos(platform::db::Connection &conexao,
                                                                   const TFiltroContatos &filtro);

void MontaRelContatos(platform::report::Report &relatorio);
void ConfiguraRelContatos(platform::report::Report &relatorio,
                          const std::shared_ptr<platform::report::TableReportData> &contatos,
                          TSelecaoContatos selecao, TTipoContato tipo);

} // namespace tavil::backoffice
