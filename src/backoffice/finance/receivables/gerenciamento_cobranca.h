#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The collection desk's list without widgets: the unpaid receivables due in a stage's band of days, each
// with the stage of its newest contact, the search text bound, and the in-memory "Filtro".
namespace tavil::backoffice::cobranca {

struct TTipoContato;

// The dates a stage lists on `hoje`: from today − last day to today − first day, both included.
struct TPeriodoCobranca
{
    QDate inicio; // "Período"
    QDate fim;    // "Até"
};
TPeriodoCobranca PeriodoDoTipo(const TTipoContato &tipo, const QDate &hoje);

// What the search text selects: 11 digits in at most 14 characters a CPF (in its mask), 14 digits in at
// most 18 characters a CNPJ (in its mask), any other non-empty text names containing it (upper case).
struct TPesquisaCobranca
{
    enum Tipo { Nenhuma, CPF, CNPJ, Nome } tipo = Nenhuma;
    QString valor;
};
TPesquisaCobranca PesquisaCobranca(const QString &texto);

struct TContaCobranca
{
    int idCtarec = 0;
    int idCliente = 0;
    QString documento;
    QString historico;
    QDate emissao;
    QDate vencimento;
    platform::Currency valor;
    QString nome;
    QString cpf;
    QString cnpj;
    QString portador;      // the bearer's DESCRICAO
    QString ultimoContato; // the stage of the newest contact that is not a comment (empty: none)
};

// One statement over V_CONTAS_RECEBER: due between the dates (both included), nothing received, an amount
// above 0, the bearer not starting with "CARTÃO", and the search; ordered by due date and customer.
QList<TContaCobranca> CarregaContasCobranca(platform::db::Connection &conexao, const QDate &inicio,
                                            const QDate &fim, const QString &pesquisa);

enum class TFiltroCobranca { Pendentes, Realizados, Todos };
// "Pendentes": the last contact differs from the stage (no contact included); "Realizados": it equals it.
QList<TContaCobranca> FiltraContasCobranca(const QList<TContaCobranca> &contas, TFiltroCobranca filtro,
                                           const QString &descricaoTipo);

} // namespace tavil::backoffice::cobranca
