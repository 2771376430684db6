/*
 * Runs the point of sale's small queries and updates, each through a query object that lives for
 * one call. Two lookups build on one another: the stored day limit becomes a piece of SQL for the
 * sales list, and a key press becomes command text, is looked up, and only then leads to a payment
 * form. The pre-sale and card functions hand the caller's transaction to their query, so their
 * reads and writes belong to the sale being recorded.
 */
#include "pos/station/pos_routines.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace tavil::pos {

namespace db = platform::db;

int DiasRegistroInicial(db::Connection &conexao)
{
    db::Query q(conexao, QStringLiteral("select first 1 CONTEUDO from TB_PARAMETRO where INFORMACAO = :INF"));
    q.param(QStringLiteral("INF")).setString(QStringLiteral("REGISTRO_INICIAL"));
    q.open();
    if (q.eof())
        return 0;
    // Text that is not a whole number, such as "30 dias" or an empty value, leaves `ok` false and
    // reads as 0, as do "0" and "-5".
    bool ok = false;
    const int dias = q.field(0).asString().trimmed().toInt(&ok);
    return ok && dias > 0 ? dias : 0;
}

QString FiltroDiasRegistroInicial(db::Connection &conexao, const QString &campo)
{
    const int dias = DiasRegistroInicial(conexao);
    // The blank lets a caller append the result without testing it.
    if (dias <= 0)
        return QStringLiteral(" ");
    // With 30 days and the column DT the result is " and DT >= current_date - 30". The column name
    // goes into the SQL as it is, not as a parameter.
    return QStringLiteral(" and ") + campo + QStringLiteral(" >= current_date - ") + QString::number(dias);
}

QString ComandoAtalho(int tecla, bool shift, bool alt)
{
    // Shift is tested first, so with both held key 112 gives "16, 112", never the Alt form.
    const QString prefixo = shift ? QStringLiteral("16, ") : alt ? QStringLiteral("12, ") : QString();
    return prefixo + QString::number(tecla);
}

bool ExisteComandoAtalho(db::Connection &conexao, const QString &comando)
{
    db::Query q(conexao, QStringLiteral("select first 1 1 from TB_COMANDOS where COMANDO = :COMANDO"));
    q.param(QStringLiteral("COMANDO")).setString(comando);
    q.open();
    return !q.eof();
}

int FormaPagamentoDoAtalho(db::Connection &conexao, int tecla, bool shift, bool alt, bool *leuFormas)
{
    // Cleared before the lookup so that the early return leaves a defined value for the caller.
    if (leuFormas)
        *leuFormas = false;
    const QString comando = ComandoAtalho(tecla, shift, alt);
    if (!ExisteComandoAtalho(conexao, comando))
        return 0;
    if (leuFormas)
        *leuFormas = true;
    // The left join still returns a row when the command has no payment form; ID_FMANFCE is then
    // null, which the return below turns into 0.
    db::Query q(conexao, QStringLiteral("select f.ID_FMANFCE from TB_COMANDOS c "
                                        "left join TB_FORMA_PAGTO_NFCE f on f.ID_COMANDOS = c.ID "
                                        "where c.COMANDO = :COMANDO"));
    q.param(QStringLiteral("COMANDO")).setString(comando);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger();
}

void MarcaPreVendaFechada(int idPreVenda, db::Connection &conexao, const QDateTime &quando,
                          db::Transaction *transacao)
{
    db::Query q(conexao,
                QStringLiteral("update TB_PREVENDA set DT_FECHAMENTO = :DT_FECHAMENTO, HR_FECHAMENTO = :HR_FECHAMENTO "
                               "where ID_PREVENDA = :ID_PREVENDA"),
                transacao);
    q.param(QStringLiteral("DT_FECHAMENTO")).setDate(quando.date());
    const QTime hora = quando.time();
    // Rebuilding the time drops the milliseconds: 14:05:09.870 is stored as 14:05:09.
    q.param(QStringLiteral("HR_FECHAMENTO")).setTime(QTime(hora.hour(), hora.minute(), hora.second()));
    q.param(QStringLiteral("ID_PREVENDA")).setInteger(idPreVenda);
    q.execute();
}

int tVerificacoesBrasc::verificaComandasAssociadas(db::Connection &conexao, int Fid_cartao,
                                                   db::Transaction *transacao)
{
    // The left join keeps pre-sales whose card has no TB_PREVENDA_CARTAO row.
    db::Query q(conexao,
                QStringLiteral("select count(1) from TB_PREVENDA p "
                               "left join TB_PREVENDA_CARTAO c on c.ID_CARTAO = p.ID_CARTAO "
                               "where p.ID_CARTAO = :CARTAO and p.TIPO = 'C' and p.STATUS = 'U'"),
                transacao);
    q.param(QStringLiteral("CARTAO")).setInteger(Fid_cartao);
    q.open();
    const int n = q.eof() ? 0 : q.field(0).asInteger();
    return n > 0 ? n : 0;
}

void tVerificacoesBrasc::desassociarComanda(db::Connection &conexao, int Fid_cartao, const QString &Atipo,
                                            db::Transaction *transacao)
{
    // Both the card and its type must match; otherwise no row changes and the caller is not told.
    db::Query q(conexao,
                QStringLiteral("update TB_PREVENDA_CARTAO set STATUS = 'L', HORA_MOVIMENTO = null, "
                               "ID_PREVENDA = null where ID_CARTAO = :CARTAO and TIPO = :TIPO"),
                transacao);
    q.param(QStringLiteral("CARTAO")).setInteger(Fid_cartao);
    q.param(QStringLiteral("TIPO")).setString(Atipo);
    q.execute();
}

} // namespace tavil::pos
