#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The collection indicators without widgets: the active contacts on receivables due in a period, and the
// counts by stage the by-type layout prints.
namespace tavil::backoffice::cobranca {

struct TLinhaIndicador
{
    int idCliente = 0;
    int idCtarec = 0;
    QString documento;
    QDate vencimento;
    QString nome;
    QDateTime dataHora;
    QString observacao;
    QString forma;
    QString funcionario; // first 15 characters
    int idTipoContato = 0;
    QString descricao;
    QDate baixa; // the receivable's receipt date (invalid: not received)
};

// By type: the contacts of the stages 1, 2, 3 and 8, one row per contact with the receivable's receipt date
// taken once (its latest), ordered by customer, receivable, moment and type. By employee: every active
// contact (type 0, no description, the receipt date 01/01/2021 not printed), ordered by employee, customer,
// receivable and moment. Cancelled contacts never come.
QList<TLinhaIndicador> CarregaIndicadores(platform::db::Connection &conexao, const QDate &inicio,
                                          const QDate &fim, bool porTipo);

// The counts of the by-type layout: per stage (1, 8, 2, 3) and in all.
struct TContagemTipos
{
    int posVencimento = 0;   // 1
    int primeiraLigacao = 0; // 8
    int segundoContato = 0;  // 2
    int terceiroContato = 0; // 3
    int total = 0;
    void conta(int tipo);
    QString
    texto() const; // "Pós Vencimento: n  1º LIGAÇÃO: n  2º CONTATO - 10 dias: n  3º CONTATO - 20 dias: n"
};
// The footer of one document's rows (its counters, and the receipt lines when it was received).
QString RodapeDocumentoIndicadores(const QList<TLinhaIndicador> &linhasDocumento);
// The report's footer: the counters of all, those of the contacts on received receivables and the total.
QString RodapeRelatorioIndicadores(const QList<TLinhaIndicador> &linhas);

} // namespace tavil::backoffice::cobranca
