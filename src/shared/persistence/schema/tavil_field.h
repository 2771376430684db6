#pragma once

#include <array>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/field_type.h"
#include "shared/persistence/schema/ddl_types.h"

namespace tavil::shared {

using platform::FieldType;

// One column of a table object: its name, type, size, key flags and default, the value the table
// writes or filters by (ValorField), and the Firebird DDL that creates, adds, drops or alters it. Every
// DDL text comes from a replaceable generator; an empty one brings the built-in one back.
//
// The owner (normally the table) frees the column; the column frees its earlier versions.
class TTavilField : public QObject, public IDDLs
{
public:
    TTavilField(QObject *_aOwner, const QString &_aTableName);
    ~TTavilField() override;

    // --- attributes with rules of their own
    const QString &Field() const { return m_field; }
    void setField(const QString &valor) { m_field = valor.trimmed(); }
    FieldType getFieldType() const { return m_fieldType; }
    void setFieldType(FieldType tipo) { m_fieldType = tipo; }
    // 0 for ftFloat, whatever was stored.
    int FieldSize() const { return m_fieldType == platform::ftFloat ? 0 : m_fieldSize; }
    void setFieldSize(int tamanho) { m_fieldSize = tamanho; }
    int FieldPrecision() const { return m_fieldType == platform::ftFloat ? 0 : m_fieldPrecision; }
    void setFieldPrecision(int precisao) { m_fieldPrecision = precisao; }
    bool PK() const { return m_pk; }
    // true also sets IsNotNull; false leaves it.
    void setPK(bool pk);
    const QString &FieldDefault() const { return m_fieldDefault; }
    void setFieldDefault(const QString &valor) { m_fieldDefault = valor.trimmed(); }
    const QString &FieldSource() const { return m_fieldSource; }
    void setFieldSource(const QString &valor) { m_fieldSource = valor.trimmed(); }
    const QString &Description() const { return m_description; }
    void setDescription(const QString &valor) { m_description = valor.trimmed(); }
    // The default clause of the column; unassigned: no default is written.
    const TEventoFieldDDL &FieldDefaultPartialDDL() const { return m_fieldDefaultPartialDDL; }
    void setFieldDefaultPartialDDL(TEventoFieldDDL gerador) { m_fieldDefaultPartialDDL = std::move(gerador); }

    // --- plain attributes
    QString TableName;
    int SubType = 0; // BLOB: 0 untyped bytes, any other value text
    bool UNQ = false;
    bool UNQ_VIRTUAL = false; // identifies rows in the table's statements without a constraint
    bool IGNORE_UNQ = false;  // never identifies rows, whatever PK, UNQ or UNQ_VIRTUAL say
    bool IsNotNull = false;
    QString Charset; // clauses inserted verbatim into text-like columns
    QString Collate;
    QVariant ValorField;         // value to write or filter by; invalid: no value
    bool SetValueToNull = false; // the next write stores NULL here
    bool IsIgnoredSelectField = false;
    bool Ajustar = false; // takes part in add, drop and alter DDL
    bool IsAOldField = false;
    QString DefaultSequence;
    QString IsIndexDefaultInsert;
    TEventoAtual EventoAtual = TEventoAtual::TNenhum;

    // Earlier versions of this column's definition (owned by the column).
    const std::vector<TTavilField *> &HistoricoField() const { return m_historico; }
    TTavilField *addHistoricoField();

    // --- DDL
    // Replaces DDL with one line: the statement for EventoAtual.
    void gerarDDL();
    const QStringList &getDDL() const override { return m_ddl; }
    const QStringList &DDL() const { return m_ddl; }

    // The generators (write-only in use): an empty one restores the built-in one.
    void setGerador(TGeracaoColuna geracao, TTipoColuna tipo, TEventoFieldDDL gerador);
    void setEventoAlterField(TEventoFieldDDL gerador);
#define TAVIL_SETTER_GERADOR(geracao, tipo)                                                                  \
    void setEvento##geracao##tipo(TEventoFieldDDL gerador)                                                   \
    {                                                                                                        \
        setGerador(TGeracaoColuna::geracao, TTipoColuna::tipo, std::move(gerador));                          \
    }
    TAVIL_GERADORES_DDL(TAVIL_SETTER_GERADOR)
#undef TAVIL_SETTER_GERADOR

    // The kind of a column type; ftTimeStamp counts as DataHora only when creating. Raises "Tipo Field
    // não implementado" for any other type.
    static TTipoColuna tipoColuna(FieldType tipo, bool criacao);

    // The Firebird type text of the column ("INTEGER", " VARCHAR(60) " ...).
    QString textoTipo(TTipoColuna tipo) const;
    // The built-in texts (what the generators give unless replaced).
    QString textoCriacaoPadrao(TTipoColuna tipo) const;
    QString textoAdicionarPadrao(TTipoColuna tipo) const;
    QString textoRemoverPadrao() const;

private:
    QString m_field;
    FieldType m_fieldType = platform::ftUnknown;
    int m_fieldSize = 0;
    int m_fieldPrecision = 0;
    bool m_pk = false;
    QString m_fieldDefault;
    QString m_fieldSource;
    QString m_description;
    TEventoFieldDDL m_fieldDefaultPartialDDL;
    std::vector<TTavilField *> m_historico;
    QStringList m_ddl;
    std::array<std::array<TEventoFieldDDL, QuantidadeTiposColuna>, 3> m_geradores;
    TEventoFieldDDL m_eventoAlterField;

    void instalarGeradoresPadrao();
    TEventoFieldDDL geradorPadrao(TGeracaoColuna geracao, TTipoColuna tipo) const;
    bool naoNulo() const
    {
        return m_pk || IsNotNull;
    }
    bool temDefault() const
    {
        return !m_fieldDefault.isEmpty() && bool(m_fieldDefaultPartialDDL);
    }
    QString textoDefault() const;
};

} // namespace tavil::shared
