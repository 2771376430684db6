#include "shared/persistence/sharing/gerador_ddl_mu.h"

#include "platform/core/cp1252.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/persistence/schema/ddl_types.h"
#include "shared/persistence/schema/sql_identifier.h"
#include "shared/persistence/schema/statement_runners.h"
#include "shared/persistence/schema/valor_field.h"

namespace tavil::shared {

using namespace platform;

namespace {

const QString kFormatoData = QStringLiteral("AAAA/MM/DD");
const QString kFormatoDataHora = QStringLiteral("AAAA/MM/DD HH:MM:SS");

bool nulo(const QVariant &valor)
{
    return !valor.isValid() || valor.isNull();
}

QString texto(const QVariant &valor)
{
    return valor.typeId() == QMetaType::QString ? valor.toString() : valorString(valor);
}

// The value's text in the first order (day, month or year first) that gives a date, as "AAAA/MM/DD"
// (with the time part for date-times); empty when none does.
QString dataConvertida(const QVariant &valor, bool comHora)
{
    static const QStringList ordensData{QStringLiteral("DD/MM/AAAA"), QStringLiteral("MM/DD/AAAA"),
                                        kFormatoData};
    static const QStringList ordensDataHora{QStringLiteral("DD/MM/AAAA HH:MM:SS"),
                                            QStringLiteral("MM/DD/AAAA HH:MM:SS"), kFormatoDataHora};
    const QString original = texto(valor);
    for (const QString &ordem : comHora ? ordensDataHora : ordensData) {
        QString saida;
        try {
            if (comHora)
                ConverterFormatoDataHora(original, ordem, kFormatoDataHora, saida);
            else
                ConverterFormatoData(original, ordem, kFormatoData, saida);
            return saida;
        } catch (const std::exception &) {
            // the next order
        }
    }
    return {};
}

QString quoted(const QString &t)
{
    QString q = t;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// The literal and the bound value of a value of one kind; false for a kind without a literal.
bool converter(const QVariant &valor, FieldType tipo, bool variante, QString *literal,
               TComandoMU::Parametro *vinculo)
{
    vinculo->tipo = tipo;
    vinculo->valor = QVariant();
    switch (tipo) {
    case ftString:
    case ftWord:
    case ftBlob:
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        vinculo->tipo = ftLargeint;
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        vinculo->tipo = ftCurrency;
        break;
    case ftDate:
    case ftTimeStamp:
        vinculo->tipo = ftDate;
        break;
    case ftTime:
    case ftDateTime:
        break;
    case ftVariant:
        if (!variante)
            return false;
        vinculo->tipo = ftString;
        break;
    default:
        if (!nulo(valor))
            return false;
        vinculo->tipo = ftString; // a NULL of any kind
    }
    if (nulo(valor)) {
        *literal = QStringLiteral("null");
        return true;
    }
    switch (vinculo->tipo) {
    case ftString:
    case ftWord:
    case ftBlob:
        vinculo->valor = texto(valor);
        *literal = variante && tipo == ftVariant ? texto(valor) : quoted(texto(valor));
        return true;
    case ftLargeint:
        vinculo->valor = valorInt64(valor);
        *literal = TObjGeradorDDLMU::formataInteiro(valor);
        return true;
    case ftCurrency:
        vinculo->valor = converterValor(valor, ftCurrency);
        *literal = TObjGeradorDDLMU::formataValor(valor);
        return true;
    case ftDate:
    case ftDateTime: {
        const bool comHora = vinculo->tipo == ftDateTime;
        const QString data = dataConvertida(valor, comHora);
        if (data.isEmpty()) {
            *literal = QStringLiteral("NULL");
            return true;
        }
        *literal = quoted(data);
        const QDate dia = QDate::fromString(data.left(10), QStringLiteral("yyyy/MM/dd"));
        vinculo->valor =
            comHora ? QVariant(StrToDateTimeDef(dia.toString(QStringLiteral("dd/MM/yyyy")) + data.mid(10),
                                                TDateTime())
                                   .toDateTime())
                    : QVariant(dia);
        return true;
    }
    case ftTime: {
        TDateTime hora;
        if (!TryStrToTime(texto(valor).trimmed(), &hora)) {
            *literal = QStringLiteral("NULL");
            return true;
        }
        *literal = quoted(TimeToStr(hora));
        vinculo->valor = hora.time();
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void TComandoMU::preparar(db::Query &query) const
{
    query.setSql(sql);
    vincular(query);
}

void TComandoMU::vincular(db::Query &query) const
{
    for (std::size_t i = 0; i < parametros.size(); ++i)
        vincularValor(query.param(QStringLiteral("P%1").arg(i)), parametros[i].tipo, 1, parametros[i].valor);
}

TObjGeradorDDLMU::TObjGeradorDDLMU(const QString &_aTableName) : m_tabela(_aTableName) {}

void TObjGeradorDDLMU::addFieldValueBlob(const dataset::Field &_aField)
{
    const QVariant valor = _aField.value();
    const QVariant textoValor =
        valor.typeId() == QMetaType::QByteArray ? QVariant(fromCp1252(valor.toByteArray())) : valor;
    addFieldValue(_aField.fieldName(), textoValor, _aField.dataType());
}

void TObjGeradorDDLMU::clearDDL()
{
    m_campos.clear();
    m_valores.clear();
}

QString TObjGeradorDDLMU::formataTexto(const QVariant &valor)
{
    return quoted(texto(valor));
}

QString TObjGeradorDDLMU::formataInteiro(const QVariant &valor)
{
    return QString::number(valorInt64(valor));
}

QString TObjGeradorDDLMU::formataValor(const QVariant &valor)
{
    return FormatFloat(QStringLiteral("0.0000"), converterValor(valor, ftCurrency).value<Currency>())
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TObjGeradorDDLMU::formataData(const QVariant &valor)
{
    const QString data = dataConvertida(valor, false);
    return data.isEmpty() ? QStringLiteral("NULL") : quoted(data);
}

QString TObjGeradorDDLMU::formataDataHora(const QVariant &valor)
{
    const QString data = dataConvertida(valor, true);
    return data.isEmpty() ? QStringLiteral("NULL") : quoted(data);
}

QString TObjGeradorDDLMU::formataHora(const QVariant &valor)
{
    TDateTime hora;
    if (!TryStrToTime(texto(valor).trimmed(), &hora))
        return QStringLiteral("NULL");
    return quoted(TimeToStr(hora));
}

bool TObjGeradorDDLMU::literal(const QVariant &valor, FieldType tipo, bool variante, QString *texto,
                               TComandoMU::Parametro *vinculo)
{
    TComandoMU::Parametro descartado;
    if (converter(valor, tipo, variante, texto, vinculo ? vinculo : &descartado))
        return true;
    m_tiposNaoSuportados += QLatin1Char(',') + fieldTypeName(tipo);
    return false;
}

void TObjGeradorDDLMU::mostrarNaoSuportados() const
{
    if (!m_tiposNaoSuportados.isEmpty())
        messageHook().showMessage(m_tiposNaoSuportados, MessageKind::Information,
                                  QStringLiteral("Tipos não suportados"));
}

// --- insert

void TObjGeradorInsertMU::addFieldValue(const QString &_aFieldName, const QVariant &_aFieldValue,
                                        FieldType _aFieldType, bool)
{
    addCampo(_aFieldName);
    addValor(_aFieldValue, _aFieldType);
}

void TObjGeradorInsertMU::addCampo(const QString &_aFieldName)
{
    exigirIdentificador(_aFieldName);
    m_campos << (m_campos.isEmpty()
                     ? QStringLiteral("insert into %1 ( %2").arg(exigirIdentificador(m_tabela), _aFieldName)
                     : QStringLiteral(", ") + _aFieldName);
    m_campoPendente = _aFieldName;
}

void TObjGeradorInsertMU::addValor(const QVariant &_aFieldValue, FieldType _aFieldType)
{
    QString texto;
    TComandoMU::Parametro vinculo;
    if (!literal(_aFieldValue, _aFieldType, true, &texto, &vinculo))
        return;
    m_valores << (m_valores.isEmpty() ? QStringLiteral(") values ( ") : QStringLiteral(", ")) + texto;
    m_vinculadas.push_back({m_campoPendente, vinculo.valor, vinculo.tipo});
}

void TObjGeradorInsertMU::clearDDL()
{
    TObjGeradorDDLMU::clearDDL();
    m_vinculadas.clear();
    m_campoPendente.clear();
}

QString TObjGeradorInsertMU::getDDL(bool _aLimparDDL)
{
    mostrarNaoSuportados();
    QString sql;
    for (const QString &linha : m_campos + m_valores)
        sql += linha + QLatin1Char('\n');
    sql += QStringLiteral(");");
    if (_aLimparDDL)
        clearDDL();
    return sql;
}

TComandoMU TObjGeradorInsertMU::getComando() const
{
    TComandoMU comando;
    QStringList nomes, parametros;
    for (const Coluna &c : m_vinculadas) {
        nomes << c.nome;
        parametros << QStringLiteral(":P%1").arg(comando.parametros.size());
        comando.parametros.push_back({c.valor, c.tipo});
    }
    comando.sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(exigirIdentificador(m_tabela), nomes.join(QStringLiteral(", ")),
                           parametros.join(QStringLiteral(", ")));
    return comando;
}

// --- update and delete

void TObjGeradorCondicaoMU::addFieldValue(const QString &_aFieldName, const QVariant &_aFieldValue,
                                          FieldType _aFieldType, bool _aFieldWhere)
{
    exigirIdentificador(_aFieldName);
    QString texto;
    TComandoMU::Parametro vinculo;
    const bool comLiteral = literal(_aFieldValue, _aFieldType, false, &texto, &vinculo);
    if (!comLiteral)
        texto.clear();
    if (_aFieldWhere) {
        m_where << (m_where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + _aFieldName +
                       QStringLiteral(" = ") + texto;
        if (comLiteral)
            m_condicoes.push_back({_aFieldName, vinculo.valor, vinculo.tipo});
        else
            m_chavesSemValor << _aFieldName;
        return;
    }
    m_campos << (m_campos.isEmpty() ? QString() : QStringLiteral(" ,")) + _aFieldName +
                    QStringLiteral(" = ") + texto;
    if (comLiteral)
        m_sets.push_back({_aFieldName, vinculo.valor, vinculo.tipo});
}

void TObjGeradorCondicaoMU::clearDDL()
{
    TObjGeradorDDLMU::clearDDL();
    m_where.clear();
    m_sets.clear();
    m_condicoes.clear();
    m_chavesSemValor.clear();
}

void TObjGeradorCondicaoMU::exigirCondicao(const QString &comando) const
{
    if (!m_chavesSemValor.isEmpty())
        throw EPersistencia(
            QStringLiteral("Não é possível montar o %1 da tabela %2: a chave %3 não tem valor de um tipo "
                           "suportado.")
                .arg(comando, m_tabela, m_chavesSemValor.join(QStringLiteral(", "))));
    if (m_condicoes.empty())
        throw EPersistencia(QStringLiteral("Não é possível montar o %1 da tabela %2 sem a condição da chave.")
                                .arg(comando, m_tabela));
}

QString TObjGeradorCondicaoMU::textoCondicoes(TComandoMU &comando) const
{
    QString sql;
    for (const Coluna &c : m_condicoes) {
        sql += (sql.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + c.nome +
               QStringLiteral(" = :P%1").arg(comando.parametros.size());
        comando.parametros.push_back({c.valor, c.tipo});
    }
    return sql;
}

QString TObjGeradorUpdateMU::getDDL(bool _aLimparDDL)
{
    mostrarNaoSuportados();
    exigirCondicao(QStringLiteral("update"));
    const QString sql =
        RemoverQuebrasDeLinha(QStringLiteral("update %1 set ").arg(exigirIdentificador(m_tabela)) +
                              m_campos.join(QLatin1Char('\n')) + m_where.join(QLatin1Char('\n'))) +
        QLatin1Char(';');
    if (_aLimparDDL)
        clearDDL();
    return sql;
}

TComandoMU TObjGeradorUpdateMU::getComando() const
{
    exigirCondicao(QStringLiteral("update"));
    TComandoMU comando;
    QStringList sets;
    for (const Coluna &c : m_sets) {
        sets << c.nome + QStringLiteral(" = :P%1").arg(comando.parametros.size());
        comando.parametros.push_back({c.valor, c.tipo});
    }
    comando.sql =
        QStringLiteral("update %1 set ").arg(exigirIdentificador(m_tabela)) + sets.join(QStringLiteral(", "));
    comando.sql += textoCondicoes(comando);
    return comando;
}

QString TObjGeradorDeleteMU::getDDL(bool _aLimparDDL)
{
    mostrarNaoSuportados();
    exigirCondicao(QStringLiteral("delete"));
    const QString sql =
        RemoverQuebrasDeLinha(QStringLiteral("delete from %1  ").arg(exigirIdentificador(m_tabela)) +
                              m_where.join(QLatin1Char('\n'))) +
        QLatin1Char(';');
    if (_aLimparDDL)
        clearDDL();
    return sql;
}

TComandoMU TObjGeradorDeleteMU::getComando() const
{
    exigirCondicao(QStringLiteral("delete"));
    TComandoMU comando;
    comando.sql = QStringLiteral("delete from %1").arg(exigirIdentificador(m_tabela));
    comando.sql += textoCondicoes(comando);
    return comando;
}

} // namespace tavil::shared
