/*
 * Turns a grid field and a typed value into a caption, an SQL condition with parameters and an
 * in-memory predicate. MontaFiltroGrid empties the result and passes it to one helper chosen by
 * the field's type; a helper that returns early leaves it empty, which means no condition.
 * VinculaParametrosFiltro then serves the SQL form and AplicaFiltroDataSet the predicate. Both
 * forms state the same condition, so a change to one needs the same change in the other.
 * MontaFiltroStatus builds SQL only.
 */
#include "shared/routines/browse/grid_filters.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include "platform/core/convert_error.h"
#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/dataset/field.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/sql_names.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

// Shared by the whole program. The code here only clears it, when a date-time cannot be read;
// building a filter does not store the new caption in it.
QString FiltroAtual;

using platform::Currency;
using platform::dataset::ClientDataSet;
using platform::dataset::Field;
using platform::dataset::RecordView;

namespace {

// Used for captions only, so quotes inside `texto` are left as they are; the values reach the SQL
// as parameters.
QString entreAspas(const QString &texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool ehInteiro(platform::FieldType t)
{
    using namespace platform;
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint || t == ftAutoInc ||
           t == ftShortint || t == ftByte || t == ftLongWord;
}

bool ehDecimal(platform::FieldType t)
{
    using namespace platform;
    return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd || t == ftExtended || t == ftSingle;
}

bool ehDataHora(platform::FieldType t)
{
    return t == platform::ftDateTime || t == platform::ftTimeStamp;
}

// A Currency is taken as it is and stays exact; other kinds go through double, which is why
// filtroNumero rounds the result before comparing.
Currency comoMoeda(const QVariant &v)
{
    if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(v.toDouble());
}

// The value of a dataset's text for the comparisons of the filters: upper case, as the server's upper().
QString maiusculo(const RecordView &r, const QString &campo)
{
    return r.value(campo).toString().toUpper();
}

// A LIKE pattern ("%" any run, "_" any one character) as the server reads it.
QRegularExpression padraoLike(const QString &padrao)
{
    // Anchored at both ends because LIKE covers the whole text: "%A.B%" becomes "^.*A\.B.*$", with
    // the typed dot escaped. The option below lets "%" run across line breaks too.
    QString re = QStringLiteral("^");
    for (const QChar c : padrao) {
        if (c == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    re += QLatin1Char('$');
    return QRegularExpression(re, QRegularExpression::DotMatchesEverythingOption);
}

// Day, month and a two-digit year: the century that puts the year within 50 years before and 49 after
// the current one.
int anoQuatroDigitos(int anoDoisDigitos)
{
    // With a current year of 2030, 79 gives 2079 and stays, being exactly 49 ahead, while 80 gives
    // 2080 and drops to 1980.
    const int atual = QDate::currentDate().year();
    int ano = atual / 100 * 100 + anoDoisDigitos;
    if (ano < atual - 50)
        ano += 100;
    else if (ano > atual + 49)
        ano -= 100;
    return ano;
}

// A text parameter as a VARCHAR of its own: the server would otherwise give it the column's size and
// refuse a value longer than a short column (CHAR(1)).
QString textoParametro(const QString &nome)
{
    return QStringLiteral("cast(:%1 as varchar(8191))").arg(nome);
}

void limpa(TFiltro_Grid &f)
{
    f.Texto.clear();
    f.SQL.clear();
    f.Parametros.clear();
    f.Filter = nullptr;
}

void filtroNumero(const Field &campo, const QString &rotulo, const QString &nome, const QString &valor,
                  bool silencioso, TFiltro_Grid &f, const QString &param)
{
    f.Texto = rotulo + QStringLiteral(" igual a ") + valor;
    try {
        if (ehInteiro(campo.dataType())) {
            const qint64 numero = platform::StrToInt64(valor.trimmed());
            f.SQL = nome + QStringLiteral("=:") + param;
            f.Parametros = {{param, QVariant::fromValue(numero)}};
            f.Filter = [nome, numero](const RecordView &r) {
                const QVariant v = r.value(nome);
                return v.isValid() && v.toLongLong() == numero;
            };
            return;
        }
        const int casas = CasasDecimaisFormato(campo.displayFormat());
        // Both sides are rounded to the decimals the grid displays, so a value is found by what
        // the user sees. With two decimals, a typed 10.504 becomes 10.50 and finds a stored
        // 10.4996, through the cast in SQL and through rounded() in memory.
        const Currency numero = platform::StrToCurr(valor.trimmed()).rounded(casas);
        f.SQL = QStringLiteral("Cast(") + nome + QStringLiteral(" as numeric(18,%1))=:").arg(casas) + param;
        f.Parametros = {{param, QVariant::fromValue(numero)}};
        f.Filter = [nome, numero, casas](const RecordView &r) {
            const QVariant v = r.value(nome);
            return v.isValid() && comoMoeda(v).rounded(casas).raw() == numero.raw();
        };
    } catch (const std::exception &) {
        // The caption was set before the value was read, so the filter is emptied in the silent
        // and the raising case alike; the caller does not get a caption without its condition.
        limpa(f);
        if (!silencioso)
            throw;
    }
}

void filtroDataHora(const QString &rotulo, const QString &nome, const QString &valor, bool silencioso,
                    TFiltro_Grid &f, const QString &param)
{
    static const QRegularExpression permitidos(QStringLiteral("^[0-9 :/]*$"));
    QDateTime momento;
    QString texto = valor;
    // A value can pass this test and still be no date, such as one for 31/02, so validity is
    // tested separately below.
    if (valor.size() == 19 && permitidos.match(valor).hasMatch())
        momento = QDateTime::fromString(valor, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!momento.isValid()) {
        FiltroAtual.clear();
        f.Texto.clear();
        if (silencioso)
            return;
        MostraMensagem(QStringLiteral("Formato de data/hora inválido, assumirá hoje ás 00:00."),
                       MessageKind::Error);
        momento = QDateTime(QDate::currentDate(), QTime(0, 0));
        // The caption has to show the moment used, not the text that was typed.
        texto = momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    f.SQL = nome + QStringLiteral("=:") + param;
    f.Parametros = {{param, momento}};
    f.Filter = [nome, momento](const RecordView &r) {
        const QVariant v = r.value(nome);
        return v.isValid() && v.toDateTime() == momento;
    };
    f.Texto = rotulo + QStringLiteral(" igual a ") + texto;
}

void filtroData(const QString &rotulo, const QString &nome, const QString &valor, bool silencioso,
                TFiltro_Grid &f, const QString &param)
{
    static const QRegularExpression letras(QStringLiteral("\\p{L}"));
    const QString hojeMensagem = QStringLiteral("Data inválida, assumirá data de hoje.");
    QDate data;
    // Letters are tested before the length, so a word of any length falls back to today, while
    // digits of an unsupported length give no condition.
    if (letras.match(valor).hasMatch()) {
        if (silencioso)
            return;
        MostraMensagem(hojeMensagem, MessageKind::Information);
        data = QDate::currentDate();
    } else {
        const bool semBarra = !valor.contains(QLatin1Char('/'));
        bool lida = true;
        if (valor.size() == 6 && semBarra) {
            data = QDate(anoQuatroDigitos(valor.mid(4, 2).toInt()), valor.mid(2, 2).toInt(),
                         valor.left(2).toInt());
        } else if (valor.size() == 8 && semBarra) {
            // The parts are cut by position: "01032030" is 1 March 2030. A part that is not a
            // number reads as 0, which makes the date invalid and leads to the fallback to today.
            data = QDate(valor.mid(4, 4).toInt(), valor.mid(2, 2).toInt(), valor.left(2).toInt());
        } else if (valor.size() == 10) {
            data = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        } else {
            lida = false; // other lengths: no condition
        }
        // MontaFiltroGrid has already emptied `f`, so returning here means no condition.
        // "01/03/30" ends up here: eight characters, but with slashes.
        if (!lida)
            return;
        if (!data.isValid()) {
            if (silencioso)
                return;
            MostraMensagem(hojeMensagem, MessageKind::Information);
            data = QDate::currentDate();
        }
    }
    f.SQL = nome + QStringLiteral("=:") + param;
    f.Parametros = {{param, data}};
    f.Filter = [nome, data](const RecordView &r) {
        const QVariant v = r.value(nome);
        return v.isValid() && v.toDate() == data;
    };
    f.Texto = rotulo + QStringLiteral(" igual a ") + entreAspas(data.toString(QStringLiteral("dd/MM/yyyy")));
}

void filtroTexto(const QString &rotulo, const QString &nome, int modo, const QString &valor, TFiltro_Grid &f,
                 const QString &prefixo)
{
    if (modo == mfContendo) {
        f.Texto = rotulo + QStringLiteral(" contendo '") + valor.trimmed() + QLatin1Char('\'');
        // Each word gets its own parameter and all must occur, in any order: "ana sil" gives
        // "%ANA%" in FG_0 and "%SIL%" in FG_1. An empty value or a double blank yields an empty
        // word, whose pattern "%%" accepts any text that is not null.
        const QStringList palavras = valor.trimmed().toUpper().split(QLatin1Char(' '));
        QStringList termos;
        QList<QRegularExpression> padroes;
        for (int i = 0; i < palavras.size(); ++i) {
            const QString p = prefixo + QStringLiteral("_%1").arg(i);
            const QString padrao = QLatin1Char('%') + palavras[i] + QLatin1Char('%');
            termos << QStringLiteral("upper(") + nome + QStringLiteral(") like ") + textoParametro(p);
            f.Parametros.append({p, padrao});
            padroes << padraoLike(padrao);
        }
        f.SQL = QLatin1Char('(') + termos.join(QStringLiteral(" and ")) + QLatin1Char(')');
        // The captures are copies, so the predicate can outlive this call. Validity is tested
        // first because a null would otherwise read as an empty text and match "%%".
        f.Filter = [nome, padroes](const RecordView &r) {
            if (!r.value(nome).isValid())
                return false;
            const QString texto = maiusculo(r, nome);
            for (const QRegularExpression &re : padroes)
                if (!re.match(texto).hasMatch())
                    return false;
            return true;
        };
        return;
    }
    const QString p = prefixo + QStringLiteral("_0");
    if (modo == mfComecandoCom) {
        const QString inicio = valor.trimmed().toUpper();
        f.Texto = rotulo + QStringLiteral(" começando com ") + entreAspas(inicio);
        f.SQL = QStringLiteral("UPPER(") + nome + QStringLiteral(") starting with ") + textoParametro(p);
        f.Parametros = {{p, inicio}};
        f.Filter = [nome, inicio](const RecordView &r) {
            return r.value(nome).isValid() && maiusculo(r, nome).startsWith(inicio);
        };
        return;
    }
    // Unlike in the two modes above, blanks at the ends are kept in the value.
    const QString igual = valor.toUpper();
    f.Texto = rotulo + QStringLiteral(" igual a ") + entreAspas(igual);
    f.SQL = QStringLiteral("UPPER(") + nome + QStringLiteral(") =") + textoParametro(p);
    f.Parametros = {{p, igual}};
    f.Filter = [nome, igual](const RecordView &r) {
        return r.value(nome).isValid() && maiusculo(r, nome) == igual;
    };
}

} // namespace

// Only the text branch looks at `modo`; numbers, dates and date-times are matched by equality
// whatever the user chose. A type not named here is treated as text. `filtro` must be emptied
// first, because the helpers rely on that when they return without a condition.
void MontaFiltroGrid(const Field &campo, int modo, const QString &valor, bool silencioso,
                     TFiltro_Grid &filtro, const QString &prefixo)
{
    limpa(filtro);
    const QString rotulo = campo.displayLabel().toUpper();
    const QString nome = NomeSql(campo.fieldName()).toUpper();
    const QString param = prefixo + QStringLiteral("_0");
    const platform::FieldType tipo = campo.dataType();
    if (ehInteiro(tipo) || ehDecimal(tipo))
        filtroNumero(campo, rotulo, nome, valor, silencioso, filtro, param);
    else if (ehDataHora(tipo))
        filtroDataHora(rotulo, nome, valor, silencioso, filtro, param);
    else if (tipo == platform::ftDate)
        filtroData(rotulo, nome, valor, silencioso, filtro, param);
    else
        filtroTexto(rotulo, nome, modo, valor, filtro, prefixo);
}

// Operator, connector and alias become part of the SQL text and cannot be bound, so they are
// checked before any text is built. Numeric values 1 and 2 with alias V, "=" and "or" give
// "(coalesce(V.STATUS, 0) = :FS_0) or", a line break and "(coalesce(V.STATUS, 0) = :FS_1)". An
// empty list gives an empty condition. No bracket encloses the whole, so a caller that adds
// conditions to an "or" list must supply one.
TCondicaoSQL MontaFiltroStatus(const QStringList &valores, const QString &alias, const QString &operador,
                               const QString &conector, bool numerico, const QString &prefixo)
{
    static const QStringList operadores{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                        QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    if (!operadores.contains(operador))
        throw platform::db::DbError(QStringLiteral("Operador não permitido no filtro: ") + operador);
    const QString ligacao = conector.toLower();
    if (ligacao != QLatin1String("and") && ligacao != QLatin1String("or"))
        throw platform::db::DbError(QStringLiteral("Conector não permitido no filtro: ") + conector);
    // Called for its check alone; the alias is used below as given.
    NomeSql(alias);

    TCondicaoSQL r;
    for (int i = 0; i < valores.size(); ++i) {
        const QString p = prefixo + QStringLiteral("_%1").arg(i);
        // coalesce makes a null status count as 0 or '', so "<> 1" also accepts rows without a
        // status.
        r.SQL += QStringLiteral("(coalesce(") + alias +
                 (numerico ? QStringLiteral(".STATUS, 0) ") : QStringLiteral(".STATUS, '') ")) + operador +
                 QStringLiteral(" :") + p + QLatin1Char(')');
        if (numerico)
            r.Parametros.append({p, QVariant::fromValue(qint64(platform::StrToInt64(valores[i].trimmed())))});
        else
            r.Parametros.append({p, valores[i]});
        if (i < valores.size() - 1)
            r.SQL += QLatin1Char(' ') + conector + QStringLiteral("\r\n");
    }
    return r;
}

// The type held in the variant picks the setter, so the type chosen when the filter was built
// decides how the value is bound. A type not listed is bound as its text.
void VinculaParametrosFiltro(platform::db::Query &query, const ParametrosFiltro &parametros)
{
    for (const auto &[nome, valor] : parametros) {
        platform::db::Param &p = query.param(nome);
        const int tipo = valor.userType();
        if (tipo == qMetaTypeId<Currency>())
            p.setCurrency(valor.value<Currency>());
        else if (tipo == QMetaType::LongLong || tipo == QMetaType::Int)
            p.setInteger(valor.toLongLong());
        else if (tipo == QMetaType::QDate)
            p.setDate(valor.toDate());
        else if (tipo == QMetaType::QDateTime)
            p.setDateTime(valor.toDateTime());
        else
            p.setString(valor.toString());
    }
}

int AplicaFiltroDataSet(ClientDataSet &dataSet, const ClientDataSet::Filter &filtro)
{
    // Filtering is off while the predicate is exchanged and goes on again only when there is one
    // to apply. On a closed dataset the new predicate is still set, although the count is 0.
    dataSet.setFiltered(false);
    dataSet.setFilter(filtro);
    if (filtro)
        dataSet.setFiltered(true);
    if (!dataSet.active())
        return 0;
    dataSet.first();
    return dataSet.recordCount();
}

} // namespace tavil::shared
