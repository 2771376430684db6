/*
 * Builds the Firebird DDL text of a single column, for creating it within a table, adding it,
 * dropping it or altering it. gerarDDL reads EventoAtual, which must be set first, turns the field
 * type into a column kind and calls the generator stored for that pair; the text it writes becomes
 * the column's DDL. Setting an empty generator puts the built-in one back, so a slot is never left
 * without a callable. The built-in texts for creating and adding share the type, default and
 * not-null parts, while altering has no built-in text and raises.
 */
#include "shared/persistence/schema/tavil_field.h"

#include "shared/persistence/schema/sql_identifier.h"

namespace tavil::shared {

using namespace platform;

namespace {

const QString kTipoNaoImplementado = QStringLiteral("Tipo Field não implementado");

// Blob counts as text here, whatever its SubType, so it gets the Charset and Collate parts as
// well.
bool tipoTexto(TTipoColuna tipo)
{
    return tipo == TTipoColuna::String || tipo == TTipoColuna::Char || tipo == TTipoColuna::Blob;
}

bool tipoData(TTipoColuna tipo)
{
    return tipo == TTipoColuna::Data || tipo == TTipoColuna::Hora || tipo == TTipoColuna::DataHora;
}

} // namespace

TTavilField::TTavilField(QObject *_aOwner, const QString &_aTableName)
    : QObject(_aOwner), TableName(_aTableName)
{
    instalarGeradoresPadrao();
}

TTavilField::~TTavilField() = default; // the earlier versions are children of this column

// A primary key column cannot be null in Firebird, so setting it also sets IsNotNull. Taking the
// key away leaves IsNotNull as it is.
void TTavilField::setPK(bool pk)
{
    m_pk = pk;
    if (pk)
        IsNotNull = true;
}

// The new entry is a child of this column, which frees it; callers fill it in but must not delete
// it.
TTavilField *TTavilField::addHistoricoField()
{
    auto *anterior = new TTavilField(this, TableName);
    m_historico.push_back(anterior);
    return anterior;
}

// Maps a field type to the column kind that indexes the generators. Types with no case, such as
// ftBCD, raise EPersistencia.
TTipoColuna TTavilField::tipoColuna(FieldType tipo, bool criacao)
{
    switch (tipo) {
    case ftString:
        return TTipoColuna::String;
    case ftWord:
        return TTipoColuna::Char;
    case ftBlob:
        return TTipoColuna::Blob;
    case ftSmallint:
        return TTipoColuna::SmallInt;
    case ftInteger:
        return TTipoColuna::Integer;
    case ftLargeint:
        return TTipoColuna::LargeInteger;
    case ftFloat:
        return TTipoColuna::Double;
    case ftCurrency:
        return TTipoColuna::Valor;
    case ftDate:
        return TTipoColuna::Data;
    case ftTime:
        return TTipoColuna::Hora;
    case ftDateTime:
        return TTipoColuna::DataHora;
    case ftTimeStamp:
        // A time stamp shares the TIMESTAMP kind of ftDateTime, but only for creation; otherwise
        // it leaves the switch and raises.
        if (criacao)
            return TTipoColuna::DataHora;
        break;
    default:
        break;
    }
    throw EPersistencia(kTipoNaoImplementado);
}

QString TTavilField::textoTipo(TTipoColuna tipo) const
{
    switch (tipo) {
    case TTipoColuna::String:
        return QStringLiteral(" VARCHAR(%1) ").arg(FieldSize());
    case TTipoColuna::Char:
        return QStringLiteral(" CHAR(%1) ").arg(FieldSize());
    case TTipoColuna::Blob:
        // Any SubType other than 0 is written as 1, so 5 gives "SUB_TYPE 1". For a blob, FieldSize
        // is the segment size and not a limit on the content.
        return QStringLiteral(" BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(SubType != 0 ? 1 : 0).arg(FieldSize());
    case TTipoColuna::SmallInt:
        return QStringLiteral("SMALLINT");
    case TTipoColuna::Integer:
        return QStringLiteral("INTEGER");
    case TTipoColuna::LargeInteger:
        return QStringLiteral("BIGINT");
    case TTipoColuna::Double:
        return QStringLiteral("DOUBLE PRECISION");
    case TTipoColuna::Valor:
        // FieldSize is the total number of digits and FieldPrecision the decimals: 15 and 2 give
        // NUMERIC(15,2).
        return QStringLiteral(" NUMERIC(%1,%2) ").arg(FieldSize()).arg(FieldPrecision());
    case TTipoColuna::Data:
        return QStringLiteral("DATE");
    case TTipoColuna::Hora:
        return QStringLiteral("TIME");
    case TTipoColuna::DataHora:
        return QStringLiteral("TIMESTAMP");
    }
    throw EPersistencia(kTipoNaoImplementado);
}

// The wording of the default comes from a replaceable routine, which the table hands over before
// it creates, adds or edits columns. The built-in texts ask for it only when temDefault() is true.
QString TTavilField::textoDefault() const
{
    QString texto;
    m_fieldDefaultPartialDDL(this, texto);
    return texto;
}

// The order of the parts follows Firebird's grammar: type, character set, DEFAULT, NOT NULL,
// COLLATE. An integer ID that is not null gives "ID INTEGER NOT NULL", apart from extra spaces.
QString TTavilField::textoCriacaoPadrao(TTipoColuna tipo) const
{
    QString texto = QStringLiteral(" %1 %2 ").arg(exigirIdentificador(m_field), textoTipo(tipo));
    if (tipoTexto(tipo)) {
        texto = QLatin1Char(' ') + texto + QLatin1Char(' ') + Charset + QLatin1Char(' ');
        if (temDefault())
            texto = QLatin1Char(' ') + texto + QLatin1Char(' ') + textoDefault();
        if (naoNulo())
            texto = QLatin1Char(' ') + texto + QStringLiteral(" NOT NULL");
        // COLLATE must close the definition, which is why the text kinds return here and do not
        // share the ending below.
        return QLatin1Char(' ') + texto + QLatin1Char(' ') + Collate + QLatin1Char(' ');
    }
    if (tipoData(tipo)) {
        if (temDefault())
            texto = QLatin1Char(' ') + texto + QLatin1Char(' ') + textoDefault();
    } else if (tipo != TTipoColuna::LargeInteger && temDefault()) {
        texto += QLatin1Char(' ') + textoDefault();
    }
    if (naoNulo())
        texto += QStringLiteral(" NOT NULL");
    return texto;
}

// Gives only the "ADD name type ..." fragment; the table puts "ALTER TABLE" and its own name in
// front.
QString TTavilField::textoAdicionarPadrao(TTipoColuna tipo) const
{
    QString texto = QStringLiteral("ADD %1 %2").arg(exigirIdentificador(m_field), textoTipo(tipo));
    if (tipoTexto(tipo)) {
        texto = QLatin1Char(' ') + texto + QLatin1Char(' ') + Charset + QLatin1Char(' ');
        if (temDefault())
            texto = QLatin1Char(' ') + texto + QLatin1Char(' ') + textoDefault();
        if (naoNulo())
            texto = QLatin1Char(' ') + texto + QStringLiteral(" NOT NULL");
        return QLatin1Char(' ') + texto + QLatin1Char(' ') + Collate + QLatin1Char(' ');
    }
    if (temDefault())
        texto += QLatin1Char(' ') + textoDefault();
    if (naoNulo())
        texto += QStringLiteral(" NOT NULL");
    return texto;
}

QString TTavilField::textoRemoverPadrao() const
{
    // Firebird drops a column with "DROP name" (it has no "DROP COLUMN")
    return QStringLiteral("DROP %1").arg(exigirIdentificador(m_field));
}

TEventoFieldDDL TTavilField::geradorPadrao(TGeracaoColuna geracao, TTipoColuna tipo) const
{
    // one shared callable per case for every column
    static const auto geradores = [] {
        // The first index is the kind of generation (0 create, 1 add, 2 drop) and must agree with
        // the numeric values of TGeracaoColuna and with the rows gerarDDL uses.
        std::array<std::array<TEventoFieldDDL, QuantidadeTiposColuna>, 3> g;
        for (int k = 0; k < QuantidadeTiposColuna; ++k) {
            const auto t = TTipoColuna(k);
            // The kind is captured by value, because the callable outlives the loop. The column
            // arrives as an argument, which lets one callable serve all columns.
            g[0][std::size_t(k)] = [t](const TTavilField *f, QString &s) { s = f->textoCriacaoPadrao(t); };
            g[1][std::size_t(k)] = [t](const TTavilField *f, QString &s) { s = f->textoAdicionarPadrao(t); };
            g[2][std::size_t(k)] = [](const TTavilField *f, QString &s) { s = f->textoRemoverPadrao(); };
        }
        return g;
    }();
    return geradores[std::size_t(geracao)][std::size_t(tipo)];
}

void TTavilField::instalarGeradoresPadrao()
{
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < QuantidadeTiposColuna; ++k)
            setGerador(TGeracaoColuna(g), TTipoColuna(k), {});
    setEventoAlterField({});
}

void TTavilField::setGerador(TGeracaoColuna geracao, TTipoColuna tipo, TEventoFieldDDL gerador)
{
    m_geradores[std::size_t(geracao)][std::size_t(tipo)] =
        gerador ? std::move(gerador) : geradorPadrao(geracao, tipo);
}

void TTavilField::setEventoAlterField(TEventoFieldDDL gerador)
{
    // The default raises instead of returning an empty text, so an edit without a routine of its
    // own is reported and not silently skipped.
    static const TEventoFieldDDL padrao = [](const TTavilField *, QString &texto) {
        texto.clear();
        throw EPersistencia(QStringLiteral("Não foi implementado o alter do gerenciador"));
    };
    m_eventoAlterField = gerador ? std::move(gerador) : padrao;
}

// The list is emptied before anything can raise, so after a failure the column does not show the
// text of an earlier event.
void TTavilField::gerarDDL()
{
    m_ddl = QStringList();
    QString texto;
    switch (EventoAtual) {
    case TEventoAtual::TNenhum:
        throw EPersistencia(QStringLiteral("Raise Exception Nenhum Evento Foi referenciado"));
    case TEventoAtual::TCriar:
        // Only creation passes true to tipoColuna, which is what lets a time stamp column through.
        m_geradores[0][std::size_t(tipoColuna(m_fieldType, true))](this, texto);
        break;
    case TEventoAtual::TAdicionar:
        m_geradores[1][std::size_t(tipoColuna(m_fieldType, false))](this, texto);
        break;
    case TEventoAtual::TExcluir:
        m_geradores[2][std::size_t(tipoColuna(m_fieldType, false))](this, texto);
        break;
    case TEventoAtual::TEditar:
        m_eventoAlterField(this, texto);
        break;
    // Constraints are written by the table, not by the column; such an event leaves one empty text
    // in the list.
    case TEventoAtual::TPK:
    case TEventoAtual::TUQ:
        break;
    }
    m_ddl << texto;
}

} // namespace tavil::shared
