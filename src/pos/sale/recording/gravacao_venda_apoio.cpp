/*
 * Runs the recording's statements inside the transaction it is handed, so a rollback takes their
 * rows back, and turns out-of-range ids and empty texts into nulls when binding.
 */
#include "pos/sale/recording/gravacao_venda_apoio.h"

namespace tavil::pos::apoio {

Currency Arred2(Currency v)
{
    return v.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

QString Zeros(qint64 numero, int n)
{
    return ZerosTexto(QString::number(numero), n);
}

QString ZerosTexto(const QString &texto, int n)
{
    // With n = 6, "1234" becomes "0000001234" and its last six characters give "001234".
    return (QString(n, QLatin1Char('0')) + texto).right(n);
}

void Executa(Transaction &t, const QString &sql, const std::function<void(Query &)> &liga)
{
    Query q(t.connection(), sql, &t);
    if (liga)
        liga(q);
    q.execute();
}

int NovoId(Transaction &t, const QString &gerador)
{
    // A generator's advance survives a rollback, so gaps are normal.
    Query q(t.connection(), QStringLiteral("select next value for %1 from RDB$DATABASE").arg(gerador), &t);
    q.open();
    return q.field(0).asInteger();
}

void InteiroOuNulo(Param &p, qint64 v, qint64 minimo)
{
    if (v >= minimo)
        p.setInteger(v);
    else
        p.setNull();
}

void TextoOuNulo(Param &p, const QString &v)
{
    if (v.isEmpty())
        p.setNull();
    else
        p.setString(v);
}

} // namespace tavil::pos::apoio
