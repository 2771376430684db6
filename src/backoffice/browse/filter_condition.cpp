/*
 * Turns a structured filter into SQL with named parameters, and separately into the text the user
 * reads. CondicaoParaSQL creates a Montador, walks the condition (recursively for OR entries) and
 * collects the values while the text is being built. Field names are looked up in the module's
 * list before they enter the SQL, and values travel as parameters. DescricaoCondicao follows the
 * same branches without touching SQL, so a new kind or mode has to be added to both. ErroCondicao
 * is a separate check that CondicaoParaSQL does not call.
 */
#include "backoffice/browse/filter_condition.h"

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_params.h"

namespace tavil::backoffice {

using platform::Currency;
using shared::TCondicaoSQL;

namespace {

// Upper case of the letters a to z only, as the typed texts are compared.
QString maiusculasAZ(const QString &texto)
{
    QString r = texto;
    // Accented letters are left alone: "ação" becomes "AçãO".
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

Currency comoMoeda(const QVariant &v)
{
    // A variant that already holds a Currency is returned as it is, which avoids a detour through
    // double and its rounding.
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble());
}

// A number in the short form of the descriptions ("2,5", "1").
QString numeroCurto(const CondicaoFiltro &c, const QVariant &v)
{
    if (c.tipo == TipoCampoFiltro::Inteiro)
        return QString::number(v.toLongLong());
    return platform::CurrToStr(comoMoeda(v).rounded(c.decimais));
}

QString dataCurta(const QVariant &v)
{
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString horaTexto(const QVariant &v)
{
    return v.toTime().toString(QStringLiteral("HH:mm:ss"));
}

int mesDia(const QDate &d)
{
    return d.month() * 100 + d.day();
}

// Hands out parameter placeholders and keeps their values. The number is the list size before the
// append, so prefix "F" gives ":F_0", then ":F_1". One instance must serve a whole condition, or
// names would repeat within it.
class Montador
{
public:
    Montador(const QString &prefixo) : m_prefixo(prefixo) {}
    // A text goes as a VARCHAR of its own: the server would otherwise give the parameter the column's
    // size and refuse a pattern longer than a short column.
    QString texto(const QString &v) { return QStringLiteral("cast(%1 as varchar(8191))").arg(valor(v)); }
    QString valor(const QVariant &v)
    {
        const QString nome = m_prefixo + QStringLiteral("_%1").arg(m_r.Parametros.size());
        m_r.Parametros.append({nome, v});
        return QLatin1Char(':') + nome;
    }
    TCondicaoSQL &resultado() { return m_r; }

private:
    QString m_prefixo;
    TCondicaoSQL m_r;
};

QString condicaoSimples(const CondicaoFiltro &c, const QString &f, Montador &m)
{
    const bool exc = c.excecao;
    switch (c.tipo) {
    case TipoCampoFiltro::Decimal: {
        // SQL "not" over a null comparison is null and drops the row, so the exception counts a
        // null as 0: excluding 1 to 5 keeps null rows, excluding 0 to 5 drops them.
        const QString campo = exc ? QStringLiteral("Coalesce(%1,0)").arg(f) : f;
        const QString cast = QStringLiteral("Cast(%1 as numeric(18,%2))").arg(campo).arg(c.decimais);
        // Limits are rounded to the same decimals as the cast column, so with 2 decimals a stored
        // 10.004 compares as 10.00 and matches a limit of 10.
        const QString v1 = m.valor(QVariant::fromValue(comoMoeda(c.valor1).rounded(c.decimais)));
        const QString v2 = m.valor(QVariant::fromValue(comoMoeda(c.valor2).rounded(c.decimais)));
        const QString s = QStringLiteral("((%1>=%2) and (%1<=%3))").arg(cast, v1, v2);
        return exc ? QStringLiteral("not ") + s : s;
    }
    case TipoCampoFiltro::Inteiro: {
        const QString campo = exc ? QStringLiteral("Coalesce(%1,0)").arg(f) : f;
        const QString v1 = m.valor(QVariant::fromValue(c.valor1.toLongLong()));
        const QString v2 = m.valor(QVariant::fromValue(c.valor2.toLongLong()));
        const QString s = QStringLiteral("((%1>=%2) and (%1<=%3))").arg(campo, v1, v2);
        return exc ? QStringLiteral("not ") + s : s;
    }
    case TipoCampoFiltro::Hora: {
        // C++ does not fix which of the two valor calls runs first, so the lower limit may get the
        // higher number. Each placeholder still carries its own value; do not rely on the position
        // in the list.
        const QString s = QStringLiteral("(%1>=%2 and %1<=%3)")
                              .arg(f, m.valor(c.valor1.toTime()), m.valor(c.valor2.toTime()));
        return exc ? QStringLiteral("not ") + s : s;
    }
    case TipoCampoFiltro::Data: {
        // Month and day become one number: 10/03 to 20/04 is 310 to 420, joined by "and", while
        // 28/12 to 05/01 is 1228 to 105, joined by "or". An exception ignores the birthday flag
        // and compares full dates, as DescricaoCondicao also does.
        if (c.aniversario && !exc) {
            const QString md = QStringLiteral("(extract(month from %1)*100+extract(day from %1))").arg(f);
            const int a = mesDia(c.valor1.toDate());
            const int b = mesDia(c.valor2.toDate());
            const QString pa = m.valor(QVariant::fromValue(qint64(a)));
            const QString pb = m.valor(QVariant::fromValue(qint64(b)));
            // a span that passes the year's end (28/12 to 05/01) wraps round
            return a <= b ? QStringLiteral("(%1>=%2 and %1<=%3)").arg(md, pa, pb)
                          : QStringLiteral("(%1>=%2 or %1<=%3)").arg(md, pa, pb);
        }
        const QString s = QStringLiteral("(%1>=%2 and %1<=%3)")
                              .arg(f, m.valor(c.valor1.toDate()), m.valor(c.valor2.toDate()));
        // Rows without a date are kept by the exception through the explicit null test, since the
        // negated range alone would be null for them.
        return exc ? QStringLiteral("(not %1 or (%2 is null))").arg(s, f) : s;
    }
    case TipoCampoFiltro::Memo: {
        // Memo fields get no LIKE pattern and no added collation, so a typed "%" needs no escaping
        // here. Outer blanks are dropped unless the whole field is compared.
        const QString v = c.modo == ModoTexto::CampoInteiro ? c.texto : c.texto.trimmed();
        QString s;
        if (c.modo == ModoTexto::CampoInteiro)
            s = QStringLiteral("%1 =%2").arg(f, m.texto(v));
        else if (c.modo == ModoTexto::ComecandoCom)
            s = QStringLiteral("%1 starting with %2").arg(f, m.texto(v));
        else
            s = QStringLiteral("%1 Containing %2").arg(f, m.texto(v));
        return exc ? QStringLiteral("not (%1)").arg(s) : s;
    }
    case TipoCampoFiltro::Texto:
        break;
    }
    // An empty text means "field not filled in", whatever the mode. The null test makes the
    // bracket true for null, so its negation needs no Coalesce.
    if (c.texto.isEmpty()) {
        const QString s = QStringLiteral("(%1 = '' or %1 is null )").arg(f);
        return exc ? QStringLiteral("not ") + s : s;
    }
    const QString ci = QStringLiteral("%1 collate UNICODE_CI_AI").arg(f);
    if (c.modo == ModoTexto::CampoInteiro) {
        if (exc)
            return QStringLiteral("not (Coalesce(%1,'') =%2)").arg(ci, m.texto(c.texto));
        return QStringLiteral("%1 =%2").arg(ci, m.texto(maiusculasAZ(c.texto)));
    }
    // Fold and trim first, escape next, add the wildcards last, or they would be escaped too: "
    // ab_1 " gives "AB\_1%" for a beginning and "%AB\_1%" for a contained text.
    const QString v = maiusculasAZ(c.texto.trimmed());
    const QString padrao = c.modo == ModoTexto::ComecandoCom
                               ? EscapaLike(v) + QLatin1Char('%')
                               : QLatin1Char('%') + EscapaLike(v) + QLatin1Char('%');
    const QString s = QStringLiteral("%1 like %2 escape '\\'")
                          .arg(exc ? QStringLiteral("Coalesce(%1,'')").arg(ci) : ci, m.texto(padrao));
    return exc ? QStringLiteral("not (%1)").arg(s) : s;
}

QString condicao(const CondicaoFiltro &c, const CamposBrowse &campos, Montador &m)
{
    if (!c.ou.isEmpty()) {
        QStringList partes;
        // The entries share one Montador, so numbering runs on: two ranges use _0, _1 and _2, _3.
        // The flags of the group itself, such as excecao, are not looked at.
        for (const CondicaoFiltro &e : c.ou)
            partes << QLatin1Char('(') + condicao(e, campos, m) + QLatin1Char(')');
        return QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    const CampoBrowse *campo = ProcuraCampo(campos, c.campo);
    if (!campo || !platform::db::isPlainIdentifier(c.campo))
        throw platform::db::DbError(QStringLiteral("Campo não permitido no filtro: ") + c.campo);
    // The SQL takes the spelling from the module's list, not the one in the condition.
    return condicaoSimples(c, campo->nome, m);
}

} // namespace

bool CondicaoFiltro::operator==(const CondicaoFiltro &o) const
{
    if (ou.size() != o.ou.size())
        return false;
    // Entries are compared in order, so the same two alternatives swapped count as a different
    // filter.
    for (int i = 0; i < ou.size(); ++i)
        if (!(ou[i] == o.ou[i]))
            return false;
    return campo == o.campo && rotulo == o.rotulo && tipo == o.tipo && decimais == o.decimais &&
           modo == o.modo && valor1 == o.valor1 && valor2 == o.valor2 && texto == o.texto &&
           aniversario == o.aniversario && excecao == o.excecao;
}

// The pointer refers into the caller's list and lasts only while that list lives unchanged. With
// duplicate names the first wins.
const CampoBrowse *ProcuraCampo(const CamposBrowse &campos, const QString &nome)
{
    for (const CampoBrowse &c : campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString TextoDigitado(const QString &campo, const QString &digitado)
{
    QString v = digitado;
    v.remove(QLatin1Char('"'));
    if (campo.compare(QLatin1String("TIPOSD"), Qt::CaseInsensitive) == 0) {
        // Just a lone sign is translated; "+1" stays as typed.
        if (v == QLatin1String("+"))
            v = QStringLiteral("D");
        else if (v == QLatin1String("-"))
            v = QStringLiteral("C");
    }
    return v;
}

QString EscapaLike(const QString &texto)
{
    QString r;
    // One pass over the source, so the backslashes it adds are not escaped again: "5%" becomes
    // "5\%".
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

TCondicaoSQL CondicaoParaSQL(const CondicaoFiltro &c, const QString &prefixo, const CamposBrowse &campos)
{
    // Numbering restarts at 0 on each call, so conditions that end up in one statement need
    // different prefixes.
    Montador m(prefixo);
    const QString sql = condicao(c, campos, m);
    TCondicaoSQL r = m.resultado();
    r.SQL = sql;
    return r;
}

QString DescricaoCondicao(const CondicaoFiltro &c)
{
    if (!c.ou.isEmpty()) {
        QStringList partes;
        for (const CondicaoFiltro &e : c.ou)
            partes << QLatin1Char('(') + DescricaoCondicao(e) + QLatin1Char(')');
        // No outer parentheses here, unlike the SQL form of an OR filter.
        return partes.join(QStringLiteral(" ou "));
    }
    const QString rotulo = c.rotulo.toUpper();
    QString d;
    switch (c.tipo) {
    case TipoCampoFiltro::Decimal:
    case TipoCampoFiltro::Inteiro:
        // The arguments go in with a single arg call, which does not rescan inserted text, so a
        // "%2" inside a label or typed text stays literal.
        d = QStringLiteral("%1 Maior ou igual a %2 e %1 Menor ou igual a %3")
                .arg(rotulo, numeroCurto(c, c.valor1), numeroCurto(c, c.valor2));
        break;
    case TipoCampoFiltro::Hora:
        d = QStringLiteral("%1 maior ou igual a %2 e %1 menor  ou igual a %3")
                .arg(rotulo, horaTexto(c.valor1), horaTexto(c.valor2));
        break;
    case TipoCampoFiltro::Data:
        if (c.aniversario && !c.excecao)
            d = QStringLiteral("Aniversariantes entre: %1 e %2")
                    .arg(c.valor1.toDate().toString(QStringLiteral("dd/MM")),
                         c.valor2.toDate().toString(QStringLiteral("dd/MM")));
        else
            d = QStringLiteral("%1 maior ou igual a %2 e %1 menor  ou igual a %3")
                    .arg(rotulo, dataCurta(c.valor1), dataCurta(c.valor2));
        break;
    case TipoCampoFiltro::Memo:
    case TipoCampoFiltro::Texto:
        if (c.modo == ModoTexto::CampoInteiro)
            d = QStringLiteral("%1 igual a '%2'").arg(rotulo, c.texto);
        else if (c.modo == ModoTexto::ComecandoCom)
            d = QStringLiteral("%1 começando com '%2'").arg(rotulo, c.texto);
        else
            d = QStringLiteral("%1 contendo '%2'").arg(rotulo, c.texto);
        break;
    }
    return c.excecao ? QStringLiteral("exceto ") + d : d;
}

QString FinalizaDescricao(const QString &descricao, const QString &campo)
{
    QString d = descricao;
    if (campo.compare(QLatin1String("TIPOSD"), Qt::CaseInsensitive) == 0) {
        // The match is case-sensitive, so "TIPO igual a 'D'" becomes "TIPO igual a '+'" while
        // lower-case letters are kept.
        if (d.contains(QLatin1Char('D')))
            d.replace(QLatin1Char('D'), QLatin1Char('+'));
        else
            d.replace(QLatin1Char('C'), QLatin1Char('-'));
    }
    d.remove(QChar(0x00BB));
    d.remove(QChar(0x00AB));
    return d;
}

QString ErroCondicao(const CondicaoFiltro &c)
{
    for (const CondicaoFiltro &e : c.ou) {
        const QString erro = ErroCondicao(e);
        if (!erro.isEmpty())
            return erro;
    }
    // Full dates are compared, even for birthdays: 28/12/2023 to 05/01/2024 passes and then wraps
    // round in the SQL. Equal dates pass as well.
    if (c.ou.isEmpty() && c.tipo == TipoCampoFiltro::Data && c.valor2.toDate() < c.valor1.toDate())
        return QStringLiteral("Data final menor que a data inicial");
    return {};
}

} // namespace tavil::backoffice
