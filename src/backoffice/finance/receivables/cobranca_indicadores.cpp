/*
 * Reads the contacts recorded on receivables due in a period and turns their stage counts into the
 * footer texts. CarregaIndicadores builds one of two statements with the same twelve columns, so a
 * single loop fills the rows for both layouts. The footer functions work on those rows alone,
 * without the database. They pass the stage of each row to TContagemTipos::conta and then print
 * its texto, so they depend on the order and on the receipt date that the load gave the rows.
 */
#include "backoffice/finance/receivables/cobranca_indicadores.h"

#include "platform/db/query.h"

namespace tavil::backoffice::cobranca {

QList<TLinhaIndicador> CarregaIndicadores(platform::db::Connection &conexao, const QDate &inicio,
                                          const QDate &fim, bool porTipo)
{
    // The nine columns common to both layouts. The loop below reads by position, so a column added
    // here shifts the positions of the three that each branch appends.
    const QString comum = QStringLiteral(
        "select R.ID_CLIENTE, R.ID_CTAREC, R.DOCUMENTO, R.DT_VENCTO, CL.NOME, C.DATA_HORA, C.OBSERVACAO, "
        "C.FORMA_CONTATO, substring(F.NOME from 1 for 15) as FUNCIONARIO_NOME, ");
    // The trailing space is needed: the by-type branch appends "left join" directly after this
    // text. The left joins keep a contact whose customer or employee row is absent.
    const QString origem = QStringLiteral(" from TB_CONTA_RECEBER_CONTATO C join TB_CONTA_RECEBER R on "
                                          "R.ID_CTAREC = C.ID_CTAREC left join TB_CLIENTE "
                                          "CL on CL.ID_CLIENTE = R.ID_CLIENTE left join TB_FUNCIONARIO F on "
                                          "F.ID_FUNCIONARIO = C.ID_FUNCIONARIO ");
    // The period is tested against the due date of the receivable, not the moment of the contact,
    // and both ends are included.
    const QString onde = QStringLiteral(" where C.STATUS = 'A' and R.DT_VENCTO between :INICIO and :FIM");
    QString sql;
    if (porTipo)
        sql = comum +
              QStringLiteral(
                  "C.ID_TIPO_CONTATO, T.DESCRICAO, (select max(B.DT_BAIXA) from TB_CTAREC_BAIXA B where "
                  "B.ID_CTAREC = R.ID_CTAREC) as DT_BAIXA") +
              origem +
              QStringLiteral("left join TB_TIPO_CONTATO T on T.ID_TIPO_CONTATO = C.ID_TIPO_CONTATO") + onde +
              QStringLiteral(" and C.ID_TIPO_CONTATO in (1, 2, 3, 8) order by R.ID_CLIENTE, R.ID_CTAREC, "
                             "C.DATA_HORA, C.ID_TIPO_CONTATO, C.ID_CTAREC_CONTATO");
    else
        sql =
            comum +
            QStringLiteral("0 as ID_TIPO_CONTATO, cast('' as varchar(60)) as DESCRICAO, cast('2021-01-01' as "
                           "date) as DT_BAIXA") +
            origem + onde +
            QStringLiteral(" order by 9, R.ID_CLIENTE, R.ID_CTAREC, C.DATA_HORA, C.ID_CTAREC_CONTATO");
    platform::db::Query q(conexao, sql);
    q.param(QStringLiteral("INICIO")).setDate(inicio);
    q.param(QStringLiteral("FIM")).setDate(fim);
    QList<TLinhaIndicador> linhas;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaIndicador l;
        l.idCliente = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        l.idCtarec = q.field(1).asInteger();
        l.documento = q.field(2).asString();
        l.vencimento = q.field(3).asDate();
        l.nome = q.field(4).asString();
        l.dataHora = q.field(5).asDateTime();
        l.observacao = q.field(6).asString();
        l.forma = q.field(7).asString();
        l.funcionario = q.field(8).asString();
        l.idTipoContato = q.field(9).isNull() ? 0 : q.field(9).asInteger();
        l.descricao = q.field(10).asString();
        // A receivable without a receipt gives null from max(DT_BAIXA) and must stay an invalid
        // date, because the footers use isValid() to tell received from open.
        l.baixa = q.field(11).isNull() ? QDate() : q.field(11).asDate();
        linhas.append(l);
    }
    return linhas;
}

// A type outside the four stages, such as 0, raises only the total, so the total can exceed the
// sum of the four counters.
void TContagemTipos::conta(int tipo)
{
    switch (tipo) {
    case 1:
        ++posVencimento;
        break;
    case 8:
        ++primeiraLigacao;
        break;
    case 2:
        ++segundoContato;
        break;
    case 3:
        ++terceiroContato;
        break;
    default:
        break;
    }
    ++total;
}

QString TContagemTipos::texto() const
{
    return QStringLiteral(
               "Pós Vencimento: %1   1º LIGAÇÃO: %2   2º CONTATO - 10 dias: %3   3º CONTATO - 20 dias: %4")
        .arg(posVencimento)
        .arg(primeiraLigacao)
        .arg(segundoContato)
        .arg(terceiroContato);
}

QString RodapeDocumentoIndicadores(const QList<TLinhaIndicador> &linhas)
{
    TContagemTipos c;
    for (const TLinhaIndicador &l : linhas)
        c.conta(l.idTipoContato);
    QString texto = c.texto() + QStringLiteral("   Total contatos: %1").arg(c.total);
    // The last row speaks for the document: rows must belong to one receivable and keep the load
    // order, which puts the latest contact at the end.
    if (!linhas.isEmpty() && linhas.last().baixa.isValid()) {
        const TLinhaIndicador &u = linhas.last();
        texto += QStringLiteral("\nData Recebimento: ") + u.baixa.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral("   Último contato: ") + u.funcionario +
                 QStringLiteral("   Data do contato: ") +
                 u.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                 QStringLiteral("   Tipo contato: ") + u.descricao;
    }
    return texto;
}

QString RodapeRelatorioIndicadores(const QList<TLinhaIndicador> &linhas)
{
    TContagemTipos todos, recebidas;
    for (const TLinhaIndicador &l : linhas) {
        todos.conta(l.idTipoContato);
        if (l.baixa.isValid())
            recebidas.conta(l.idTipoContato);
    }
    return todos.texto() + QStringLiteral("   Total contatos: %1").arg(todos.total) +
           QStringLiteral("\nTotal de contatos (contas recebidas)\n") + recebidas.texto() +
           QStringLiteral("   Total: %1").arg(recebidas.total) +
           QStringLiteral("\nTotal geral de contatos: %1").arg(todos.total);
}

} // namespace tavil::backoffice::cobranca
