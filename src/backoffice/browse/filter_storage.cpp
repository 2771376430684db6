/*
 * Saves filters as a marker line followed by JSON, and reads back both that form and an older one
 * made of plain SQL text. DecodificaFiltros looks at the marker to pick the path: deJson for the
 * new form, or DivideCondicoesAntigas followed by LeCondicaoAntiga for the old one. Either way the
 * result is a structured condition whose field exists in the module's list, and the old SQL text
 * is parsed, not passed on. A filter that cannot be read is dropped together with its description,
 * so the two result lists stay parallel.
 */
#include "backoffice/browse/filter_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "platform/core/currency.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

// Positions must follow the order of TipoCampoFiltro, and those of kModos the order of ModoTexto:
// the enum value is the index when writing, and the index is cast back when reading. Changing a
// word makes filters already saved with it unreadable.
const QStringList kTipos{QStringLiteral("decimal"), QStringLiteral("inteiro"), QStringLiteral("data"),
                         QStringLiteral("hora"),    QStringLiteral("memo"),    QStringLiteral("texto")};
const QStringList kModos{QStringLiteral("inteiro"), QStringLiteral("comecando"), QStringLiteral("contendo")};

// Numbers are written as strings because a JSON number is commonly held as a double, which is
// exact for integers only up to 2^53. A decimal must already hold a Currency here, as its raw
// integer is what gets stored. Text kinds have no value and give null.
QJsonValue valorJson(const CondicaoFiltro &c, const QVariant &v)
{
    switch (c.tipo) {
    case TipoCampoFiltro::Decimal:
        return QString::number(v.value<Currency>().raw());
    case TipoCampoFiltro::Inteiro:
        return QString::number(v.toLongLong());
    case TipoCampoFiltro::Data:
        return v.toDate().toString(Qt::ISODate);
    case TipoCampoFiltro::Hora:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return QJsonValue();
    }
}

// No result means the stored value is malformed. Text kinds return a present but empty variant
// instead, so that deJson does not take them for an error.
std::optional<QVariant> valorDeJson(TipoCampoFiltro tipo, const QJsonValue &j)
{
    const QString s = j.toString();
    bool ok = false;
    switch (tipo) {
    case TipoCampoFiltro::Decimal: {
        const qint64 raw = s.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant::fromValue(Currency::fromRaw(raw))) : std::nullopt;
    }
    case TipoCampoFiltro::Inteiro: {
        const qint64 n = s.toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant::fromValue(n)) : std::nullopt;
    }
    case TipoCampoFiltro::Data: {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case TipoCampoFiltro::Hora: {
        const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
    }
    default:
        return QVariant();
    }
}

QJsonObject paraJson(const CondicaoFiltro &c)
{
    QJsonObject o;
    if (!c.ou.isEmpty()) {
        QJsonArray ou;
        for (const CondicaoFiltro &e : c.ou)
            ou.append(paraJson(e));
        o[QStringLiteral("ou")] = ou;
        return o;
    }
    o[QStringLiteral("campo")] = c.campo;
    o[QStringLiteral("rotulo")] = c.rotulo;
    o[QStringLiteral("tipo")] = kTipos[int(c.tipo)];
    o[QStringLiteral("decimais")] = c.decimais;
    o[QStringLiteral("modo")] = kModos[int(c.modo)];
    o[QStringLiteral("v1")] = valorJson(c, c.valor1);
    o[QStringLiteral("v2")] = valorJson(c, c.valor2);
    o[QStringLiteral("texto")] = c.texto;
    o[QStringLiteral("aniversario")] = c.aniversario;
    o[QStringLiteral("excecao")] = c.excecao;
    return o;
}

std::optional<CondicaoFiltro> deJson(const QJsonObject &o, const CamposBrowse &campos)
{
    CondicaoFiltro c;
    if (o.contains(QStringLiteral("ou"))) {
        // One unreadable entry discards the whole group, since leaving out an alternative would
        // silently narrow the filter. An empty group is refused too, because an empty list marks a
        // simple condition.
        for (const QJsonValue &e : o[QStringLiteral("ou")].toArray()) {
            const auto entrada = deJson(e.toObject(), campos);
            if (!entrada)
                return std::nullopt;
            c.ou << *entrada;
        }
        return c.ou.isEmpty() ? std::nullopt : std::optional<CondicaoFiltro>(c);
    }
    const int tipo = kTipos.indexOf(o[QStringLiteral("tipo")].toString());
    const int modo = kModos.indexOf(o[QStringLiteral("modo")].toString());
    c.campo = o[QStringLiteral("campo")].toString();
    const CampoBrowse *campo = ProcuraCampo(campos, c.campo);
    // The saved kind must still be the field's kind in the module; a filter saved as text on a
    // field that is now a date is not restored.
    if (tipo < 0 || modo < 0 || !campo || campo->tipo != TipoCampoFiltro(tipo))
        return std::nullopt;
    c.tipo = TipoCampoFiltro(tipo);
    c.modo = ModoTexto(modo);
    c.rotulo = o[QStringLiteral("rotulo")].toString();
    // Missing decimals become 2, and stored ones are held within 0 to 4 because the number goes
    // into the text of the SQL cast.
    c.decimais = qBound(0, o[QStringLiteral("decimais")].toInt(2), 4);
    c.texto = o[QStringLiteral("texto")].toString();
    c.aniversario = o[QStringLiteral("aniversario")].toBool();
    c.excecao = o[QStringLiteral("excecao")].toBool();
    const auto v1 = valorDeJson(c.tipo, o[QStringLiteral("v1")]);
    const auto v2 = valorDeJson(c.tipo, o[QStringLiteral("v2")]);
    if (!v1 || !v2)
        return std::nullopt;
    c.valor1 = *v1;
    c.valor2 = *v2;
    return c;
}

// A number of an old condition ("1.500", "-2") as the field's value.
std::optional<QVariant> numeroAntigo(const CampoBrowse &campo, const QString &texto)
{
    Currency v;
    // The text with commas in place of dots is tried first ("1.500" as "1,500"), and the original
    // text only if that fails.
    if (!Currency::tryParse(QString(texto).replace(QLatin1Char('.'), QLatin1Char(',')), &v) &&
        !Currency::tryParse(texto, &v))
        return std::nullopt;
    if (campo.tipo == TipoCampoFiltro::Inteiro)
        return QVariant::fromValue(qint64(v.units()));
    return QVariant::fromValue(v);
}

// The text literal of an old condition from its first apostrophe, doubled apostrophes made single.
std::optional<QString> literalAntigo(const QString &r, bool comPercentuais)
{
    // The literal runs from the first to the last apostrophe, so doubled ones inside it survive
    // until the end: '%D''AVILA%' loses its quotes, then its percent signs, and becomes D'AVILA.
    // Two apostrophes with nothing between them give an empty text, not a failure.
    const int i = r.indexOf(QLatin1Char('\''));
    const int f = r.lastIndexOf(QLatin1Char('\''));
    if (i < 0 || f <= i)
        return std::nullopt;
    QString v = r.mid(i + 1, f - i - 1);
    if (comPercentuais) {
        // The size test keeps a lone "%" from counting as both the opening and the closing sign.
        if (v.size() < 2 || !v.startsWith(QLatin1Char('%')) || !v.endsWith(QLatin1Char('%')))
            return std::nullopt;
        v = v.mid(1, v.size() - 2);
    }
    return v.replace(QStringLiteral("''"), QStringLiteral("'"));
}

} // namespace

QString CodificaFiltros(const QStringList &descricoes, const QList<CondicaoFiltro> &condicoes)
{
    QJsonArray filtros;
    // The lists are paired by position; surplus items of the longer one are not saved.
    for (int i = 0; i < descricoes.size() && i < condicoes.size(); ++i) {
        QJsonObject f;
        f[QStringLiteral("descricao")] = descricoes[i];
        f[QStringLiteral("condicao")] = paraJson(condicoes[i]);
        filtros.append(f);
    }
    return QString::fromLatin1(kMarcaFiltrosGravados) + QLatin1Char('\n') +
           QString::fromUtf8(QJsonDocument(filtros).toJson(QJsonDocument::Compact));
}

QStringList DivideCondicoesAntigas(const QString &filtroWhere)
{
    static const QString e = QStringLiteral(" and ");
    QStringList partes;
    QString resto = filtroWhere;
    int busca = 0;
    while (true) {
        const int pos = resto.indexOf(e, busca);
        if (pos < 0)
            break;
        // An " and " right after a ">=" belongs to a range and is skipped. In "A>=1 and A<=2 and
        // B='x'" the first one is passed over, the second follows "A<=2" and splits, leaving "A>=1
        // and A<=2" and "B='x'".
        if (resto.mid(busca, pos - busca).contains(QStringLiteral(">="))) {
            busca = pos + e.size();
            continue;
        }
        partes << resto.left(pos);
        resto = resto.mid(pos + e.size());
        busca = 0;
    }
    partes << resto;
    // a birthday condition ("extract(day from ...) ... extract(month from ...)") comes back in two pieces
    QStringList juntas;
    for (const QString &p : partes) {
        if (!juntas.isEmpty() &&
            p.trimmed().startsWith(QLatin1String("extract(month from"), Qt::CaseInsensitive) &&
            juntas.last().trimmed().startsWith(QLatin1String("extract(day from"), Qt::CaseInsensitive))
            juntas.last() += e + p;
        else
            juntas << p;
    }
    return juntas;
}

std::optional<CondicaoFiltro> LeCondicaoAntiga(const QString &condicao, const QString &descricao,
                                               const CamposBrowse &campos)
{
    const QString w = condicao.trimmed();
    if (w.isEmpty() || w.startsWith(QLatin1String("not"), Qt::CaseInsensitive) ||
        w.startsWith(QLatin1String("(not"), Qt::CaseInsensitive))
        return std::nullopt; // exception forms are not read back

    // Tried before the general parsing, which would cut the field part at the first blank and get
    // "extract(day". The groups are field, first day, last day, first month, last month, so each
    // date below combines a month and a day from separate places.
    static const QRegularExpression aniversario(
        QStringLiteral(
            "^extract\\(day from (\\w+)\\) >='(\\d{1,2})' and extract\\(day from \\w+\\) <='(\\d{1,2})' "
            "and extract\\(month from \\w+\\) >='(\\d{1,2})' and extract\\(month from \\w+\\) "
            "<='(\\d{1,2})'$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = aniversario.match(w); m.hasMatch()) {
        const CampoBrowse *campo = ProcuraCampo(campos, m.captured(1));
        // The birthday form has no year; 2000 is a leap year, so 29/02 remains a valid date.
        const QDate d1(2000, m.captured(4).toInt(), m.captured(2).toInt());
        const QDate d2(2000, m.captured(5).toInt(), m.captured(3).toInt());
        if (!campo || campo->tipo != TipoCampoFiltro::Data || !d1.isValid() || !d2.isValid())
            return std::nullopt;
        CondicaoFiltro c;
        c.campo = campo->nome;
        c.tipo = TipoCampoFiltro::Data;
        c.aniversario = true;
        c.valor1 = d1;
        c.valor2 = d2;
        return c;
    }

    // an OR filter: "((c1) or (c2))" with "(d1) ou (d2)"
    if (w.contains(QLatin1String(") or ("))) {
        if (w.size() < 4 || descricao.size() < 2)
            return std::nullopt;
        // "((c1) or (c2))" loses two characters at each end and "(d1) ou (d2)" one, leaving "c1)
        // or (c2" and "d1) ou (d2", which split into matching lists. The descriptions serve to
        // check the number of entries; the conditions are built from the SQL.
        const QStringList conds = w.mid(2, w.size() - 4).split(QStringLiteral(") or ("));
        const QStringList descs = descricao.mid(1, descricao.size() - 2).split(QStringLiteral(") ou ("));
        if (conds.size() != descs.size())
            return std::nullopt;
        CondicaoFiltro c;
        for (int i = 0; i < conds.size(); ++i) {
            const auto e = LeCondicaoAntiga(conds[i], descs[i], campos);
            if (!e)
                return std::nullopt;
            c.ou << *e;
        }
        return c;
    }

    // the field part ends before the first blank or the first ">="
    int fim = w.indexOf(QLatin1Char(' '));
    // Without a blank before it, ">=" ends the name: "((VALOR>=" gives "((VALOR", while
    // "Cast(VALOR as" stops at the blank and gives "Cast(VALOR".
    const int maior = w.indexOf(QStringLiteral(">="));
    if (fim < 0 || (maior >= 0 && maior < fim))
        fim = maior;
    if (fim < 0)
        return std::nullopt;
    QString nome = w.left(fim);
    // The bare "(" must come last; removed earlier, it would break up "UPPER(" and "Cast(" and
    // leave their words stuck to the field name.
    for (const char *t : {"UPPER(", ")", "Cast(", "("})
        nome.remove(QLatin1String(t), Qt::CaseInsensitive);
    const CampoBrowse *campo = ProcuraCampo(campos, nome);
    if (!campo)
        return std::nullopt;
    QString r = w.mid(fim).trimmed();

    CondicaoFiltro c;
    c.campo = campo->nome;
    c.tipo = campo->tipo;
    c.decimais = campo->decimais;
    switch (campo->tipo) {
    case TipoCampoFiltro::Decimal:
    case TipoCampoFiltro::Inteiro: {
        static const QRegularExpression numeric(QStringLiteral("as numeric\\([^)]*\\)\\)"),
                                                QRegularExpression::CaseInsensitiveOption);
        // With the casts and quotes gone one pattern covers the variants: "as
        // numeric(18,2))>='1.5') and (Cast(VALOR as numeric(18,2))<='3'))" shrinks to ">=1.5) and
        // (Cast(VALOR <=3))", from which 1.5 and 3 are taken.
        r.remove(numeric);
        r.remove(QLatin1Char('\''));
        static const QRegularExpression faixa(
            QStringLiteral("^\\(*\\s*>=\\s*\\(*(-?[0-9.]+)\\)*\\s+and\\s+\\(*(?:cast\\()?\\w+\\s*<=\\s*(-?[0-"
                           "9.]+)\\)*$"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression igual(QStringLiteral("^=\\s*(-?[0-9.]+)\\)*$"));
        QString a, b;
        if (const auto m = faixa.match(r); m.hasMatch()) {
            a = m.captured(1);
            b = m.captured(2);
        } else if (const auto m2 = igual.match(r); m2.hasMatch()) {
            a = b = m2.captured(1); // "F = 2" selects the same rows as the range 2 to 2
        } else {
            return std::nullopt;
        }
        const auto v1 = numeroAntigo(*campo, a);
        const auto v2 = numeroAntigo(*campo, b);
        if (!v1 || !v2)
            return std::nullopt;
        c.valor1 = *v1;
        c.valor2 = *v2;
        return c;
    }
    case TipoCampoFiltro::Data:
    case TipoCampoFiltro::Hora: {
        // Everything but the two values is removed, so they end up side by side: 20 characters for
        // dates, as in "01/15/202002/20/2020" (month first), and 16 for times. " and " must be
        // removed before the single blank, or its letters would remain.
        QString s = r;
        s.remove(campo->nome, Qt::CaseInsensitive);
        for (const char *t : {">=", " and ", "<=", " ", "'", "(", ")"})
            s.remove(QLatin1String(t));
        if (campo->tipo == TipoCampoFiltro::Data) {
            if (s.size() != 20)
                return std::nullopt;
            c.valor1 = QDate::fromString(s.left(10), QStringLiteral("MM/dd/yyyy"));
            c.valor2 = QDate::fromString(s.mid(10), QStringLiteral("MM/dd/yyyy"));
            if (!c.valor1.toDate().isValid() || !c.valor2.toDate().isValid())
                return std::nullopt;
        } else {
            if (s.size() != 16)
                return std::nullopt;
            c.valor1 = QTime::fromString(s.left(8), QStringLiteral("HH:mm:ss"));
            c.valor2 = QTime::fromString(s.mid(8), QStringLiteral("HH:mm:ss"));
            if (!c.valor1.toTime().isValid() || !c.valor2.toTime().isValid())
                return std::nullopt;
        }
        return c;
    }
    case TipoCampoFiltro::Memo:
    case TipoCampoFiltro::Texto: {
        std::optional<QString> v;
        if (r.startsWith(QLatin1String("starting with"), Qt::CaseInsensitive)) {
            c.modo = ModoTexto::ComecandoCom;
            v = literalAntigo(r, false);
        } else if (r.startsWith(QLatin1Char('='))) {
            c.modo = ModoTexto::CampoInteiro;
            // The old "empty or null" test becomes an empty text, from which condicaoSimples
            // builds the same kind of test again.
            v = r.contains(QLatin1String("''")) && r.contains(QLatin1String("is null"), Qt::CaseInsensitive)
                    ? std::optional<QString>(QString())
                    : literalAntigo(r, false);
        } else if (r.startsWith(QLatin1String("like"), Qt::CaseInsensitive)) {
            c.modo = ModoTexto::Contendo;
            // Needs "%" at both ends; a pattern with just one of them is not read back.
            v = literalAntigo(r, true);
        } else if (r.startsWith(QLatin1String("containing"), Qt::CaseInsensitive)) {
            c.modo = ModoTexto::Contendo;
            v = literalAntigo(r, false);
        }
        if (!v)
            return std::nullopt;
        c.texto = *v;
        return c;
    }
    }
    return std::nullopt;
}

FiltrosGravados DecodificaFiltros(const QString &filtroDesc, const QString &filtroWhere,
                                  const CamposBrowse &campos)
{
    FiltrosGravados r;
    // Without conditions the descriptions are not even looked at.
    if (filtroWhere.trimmed().isEmpty())
        return r;
    const QString marca = QString::fromLatin1(kMarcaFiltrosGravados) + QLatin1Char('\n');
    if (filtroWhere.startsWith(marca)) {
        // In this form the descriptions come from the JSON and filtroDesc is ignored. Text that is
        // not a valid JSON array yields an empty list, hence no filters.
        const QJsonArray filtros = QJsonDocument::fromJson(filtroWhere.mid(marca.size()).toUtf8()).array();
        for (const QJsonValue &f : filtros) {
            const auto c = deJson(f[QStringLiteral("condicao")].toObject(), campos);
            if (!c)
                continue;
            r.descricoes << f[QStringLiteral("descricao")].toString();
            r.condicoes << *c;
        }
        return r;
    }
    const QStringList descricoes = filtroDesc.split(QLatin1Char('|'));
    const QStringList condicoes = DivideCondicoesAntigas(filtroWhere);
    // Description and condition are matched by their original index, so a dropped filter does not
    // shift the ones after it.
    for (int i = 0; i < condicoes.size() && i < descricoes.size(); ++i) {
        QString visivel = descricoes[i];
        // Leading marks may be stacked, as in "(I)(A)", and are cut only for parsing: the OR
        // branch expects the description to begin with the parenthesis of its first entry. The
        // result keeps the description with its marks.
        while (visivel.startsWith(QLatin1String("(I)")) || visivel.startsWith(QLatin1String("(T)")) ||
               visivel.startsWith(QLatin1String("(A)")))
            visivel = visivel.mid(3);
        auto c = LeCondicaoAntiga(condicoes[i], visivel, campos);
        if (!c)
            continue;
        // the label stays in the stored description; the rebuilt condition keeps the field's name
        c->rotulo = c->campo;
        r.descricoes << descricoes[i];
        r.condicoes << *c;
    }
    return r;
}

} // namespace tavil::backoffice
