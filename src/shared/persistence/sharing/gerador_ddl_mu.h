#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/field_type.h"

namespace tavil::platform::dataset {
class Field;
}
namespace tavil::platform::db {
class Query;
}

namespace tavil::shared {

using platform::FieldType;

// A statement with bound parameters (":P0", ":P1" ...), each with its value and column type.
struct TComandoMU
{
    struct Parametro
    {
        QVariant valor; // invalid: NULL
        FieldType tipo;
    };
    QString sql;
    std::vector<Parametro> parametros;

    // Prepares the query with the text and binds every parameter.
    void preparar(platform::db::Query &query) const;
    // Binds every parameter of a query that already holds the text.
    void vincular(platform::db::Query &query) const;
};

// The base of the generators of one insert, update or delete of received rows, column by column. Each
// gives the statement in two forms: its text with every value written as an SQL literal (for traces and
// tests; texts quoted with their quotes doubled) and a bound form (TComandoMU) that is what runs. Table
// and column names must be plain identifiers.
//
// Literals by kind: null "null"; texts (ftString, ftWord, ftBlob) quoted; integers (ftSmallint,
// ftInteger, ftLargeint) plain; decimals (ftFloat, ftCurrency, ftBCD) "0.0000" with "."; dates (ftDate,
// ftTimeStamp) 'AAAA/MM/DD' and date-times (ftDateTime) 'AAAA/MM/DD HH:MM:SS', read in the orders day,
// month or year first, "NULL" when no order gives a date; times (ftTime) 'HH:MM:SS', "NULL" when not a
// time. Any other kind has no literal: its name (",ftMemo") joins the unsupported-kinds text, shown to the
// user at every later getDDL, and the column stays out of the bound form.
class TObjGeradorDDLMU
{
public:
    explicit TObjGeradorDDLMU(const QString &_aTableName);
    virtual ~TObjGeradorDDLMU() = default;

    // `_aFieldWhere` (updates and deletes): the column is a condition rather than a value to set.
    virtual void addFieldValue(const QString &_aFieldName, const QVariant &_aFieldValue,
                               FieldType _aFieldType, bool _aFieldWhere = false) = 0;
    // A dataset field: its bytes read as Windows-1252 text, with its name and type.
    void addFieldValueBlob(const platform::dataset::Field &_aField);
    virtual void clearDDL();
    // The statement's text; `_aLimparDDL` clears the columns afterwards.
    virtual QString getDDL(bool _aLimparDDL) = 0;
    // The bound form of the statement as it stands now.
    virtual TComandoMU getComando() const = 0;

    const QString &NomeTabela() const { return m_tabela; }
    const QString &TiposNaoSuportados() const { return m_tiposNaoSuportados; }

    // The literals.
    static QString formataTexto(const QVariant &valor);
    static QString formataInteiro(const QVariant &valor);
    static QString formataValor(const QVariant &valor);
    static QString formataData(const QVariant &valor);
    static QString formataDataHora(const QVariant &valor);
    static QString formataHora(const QVariant &valor);

protected:
    // A column of the bound form.
    struct Coluna
    {
        QString nome;
        QVariant valor;
        FieldType tipo;
    };

    // The literal of a value of that kind; false for a kind without one (noted as unsupported).
    // `variante`: ftVariant is written as the value's own text (inserts only).
    // `vinculo` receives the value and type to bind.
    bool literal(const QVariant &valor, FieldType tipo, bool variante, QString *texto,
                 TComandoMU::Parametro *vinculo = nullptr);
    void mostrarNaoSuportados() const;

    QString m_tabela;
    QStringList m_campos;
    QStringList m_valores;

private:
    QString m_tiposNaoSuportados;
};

// "insert into T ( A\n, B\n) values ( 1\n, 'x'\n);"
class TObjGeradorInsertMU : public TObjGeradorDDLMU
{
public:
    using TObjGeradorDDLMU::TObjGeradorDDLMU;
    void addFieldValue(const QString &_aFieldName, const QVariant &_aFieldValue, FieldType _aFieldType,
                       bool _aFieldWhere = false) override;
    virtual void addCampo(const QString &_aFieldName);
    virtual void addValor(const QVariant &_aFieldValue, FieldType _aFieldType);
    QString getDDL(bool _aLimparDDL) override;
    TComandoMU getComando() const override;
    void clearDDL() override;

private:
    std::vector<Coluna> m_vinculadas;
    QString m_campoPendente;
};

// The set and where lines of updates and deletes.
class TObjGeradorCondicaoMU : public TObjGeradorDDLMU
{
public:
    using TObjGeradorDDLMU::TObjGeradorDDLMU;
    void addFieldValue(const QString &_aFieldName, const QVariant &_aFieldValue, FieldType _aFieldType,
                       bool _aFieldWhere = false) override;
    void clearDDL() override;

protected:
    QStringList m_where;
    std::vector<Coluna> m_sets, m_condicoes;
    QStringList m_chavesSemValor; // key columns whose kind has no literal
    QString textoCondicoes(TComandoMU &comando) const;
    // Raises EPersistencia (naming the table) unless every key column given has its condition and
    // there is at least one: no update or delete runs without its whole key.
    void exigirCondicao(const QString &comando) const;
};

// "update T set A = 1 ,B = 'x' where K = 5;"
class TObjGeradorUpdateMU : public TObjGeradorCondicaoMU
{
public:
    using TObjGeradorCondicaoMU::TObjGeradorCondicaoMU;
    QString getDDL(bool _aLimparDDL) override;
    TComandoMU getComando() const override;
};

// "delete from T   where K = 5;"
class TObjGeradorDeleteMU : public TObjGeradorCondicaoMU
{
public:
    using TObjGeradorCondicaoMU::TObjGeradorCondicaoMU;
    QString getDDL(bool _aLimparDDL) override;
    TComandoMU getComando() const override;
};

} // namespace tavil::shared
