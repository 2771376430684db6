#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "shared/persistence/schema/crud_object.h"
#include "shared/persistence/schema/ddl_types.h"
#include "shared/persistence/schema/tavil_field.h"

namespace tavil::shared {

// Applies a row limit to a select: (select text, number of rows) -> limited select text.
using TEnventosCrudLimitSQL = std::function<QString(const QString &, int)>;
// A save routine.
using TEnventosCrud = std::function<void()>;

// The statements a table object builds (each as its lines, joined by line breaks when run).
struct TSqlTabela
{
    QStringList select;  // the main select, before the row limit
    QStringList insert;  // the update object's insert (":NEW_X")
    QStringList update;  // the update object's modify (":NEW_X", ":OLD_X")
    QString del;         // the update object's delete (":OLD_X")
    QStringList refetch; // reads a row again by its key (":X")
    QStringList existe;  // the look-up that tells whether the keyed row exists (":X")
};

// The base of the table classes of the persistence layer. A subclass declares its columns with addField
// in its constructor (and ends it with ajustarSql); from them the table builds its statements, opens,
// walks, saves, deletes and copies rows, reads and writes column values by name, and writes its own
// Firebird DDL.
//
// Names: the table works on `NomeTabela`; when none is given it is the class name without its leading
// "T" (class Ttb_filiais: table tb_filiais), every "88_" of a class name becoming "$". Table and column
// names must be plain identifiers; every value goes into the statements as a bound parameter.
//
// Values set on the columns (ValorField) are a one-shot input: every move, close, insert and save
// clears them.
class TTabela : public TCrudObjectTabela, public IDDLs
{
public:
    // `_aNomeClasse`: the class name of the subclass, for the table name when none is set.
    TTabela(QObject *_aAOwner, platform::db::Connection *_aConnection,
            const QString &_aNomeClasse = QStringLiteral("TTabela"));
    ~TTabela() override;

    // --- columns
    TTavilField *addField();
    const std::vector<TTavilField *> &Fields() const { return m_fields; }
    // The first column of that name (trimmed, compared in upper case); null when none.
    TTavilField *FieldDefinitions(const QString &_aFieldName) const;
    // The column at that position; raises std::out_of_range outside the list.
    TTavilField *getIndexField(int _aIndexField) const;
    std::vector<TTavilField *> getFields() const { return m_fields; }
    void addAllFieldsAsIsIgnoredSelectField(bool _aIgnored);
    void limparValoresFields();

    // --- name
    QString NomeTabela() const;
    QString getNomeTabela() const { return NomeTabela(); }
    // Stores the name and gives it to every column already declared.
    void setNomeTabela(const QString &nome);

    // --- shaping the main select (entries are used verbatim: they come from the code, never from input)
    void JustFields(const QString &_aFields);
    void addFieldExtra(const QString &_aFields);
    void addJoins(const QString &_aJoin);
    void addWhere(const QString &_aWhere);
    void addOrderBy(const QString &_aOrder);
    void addDistinct(const QString &_aDistinct);
    virtual void limparJoinsExtras();
    int CountLimitBy = 0;
    void setAddLimitBy(TEnventosCrudLimitSQL limite) { m_addLimitBy = std::move(limite); }

    // --- statements
    void gerarSql(bool _aWhereCompleto) override;
    // Rebuilds every statement (key conditions) when the table has a connection.
    void ajustarSql();
    const TSqlTabela &Sql() const { return m_sql; }
    // Whether the row of the key values set exists (exactly one row).
    bool existeRegistro();

    // --- rows
    void abrir() override;
    void primeiro() override;
    void proximo() override;
    void anterior() override;
    void ultimo() override;
    void fechar() override;
    // Insert-or-update of the row described by the values set. A failure is shown and raised.
    void gravar() override;
    // Copies the values set into the current row of the main query and writes it. A failure is shown
    // to the user and raised; the values are cleared in every case.
    virtual void gravarSemValidacoes();
    // Direct insert of the values set (committed at once, or in the transaction in use).
    void gravarInsert() override;
    // Deletes the current row (query open and browsing) or the row of the key values set. Without a
    // value for every key column nothing is deleted and EPersistencia is raised.
    void deletar() override;

    // --- values by column name
    virtual qint64 getValorInt64(const QString &nome) const;
    virtual int getValorInteger(const QString &nome) const;
    virtual QString getValorString(const QString &nome) const;
    virtual double getValorFloat(const QString &nome) const;
    virtual QDateTime getValorDateTime(const QString &nome) const;
    virtual QVariant getValorVariant(const QString &nome) const;
    virtual void setValorInteger(const QString &nome, qint64 valor);
    virtual void setValorString(const QString &nome, const QString &valor);
    virtual void setValorFloat(const QString &nome, double valor);
    virtual void setValorVariant(const QString &nome, const QVariant &valor);

    std::shared_ptr<TCrudProgressObject> CrudProgressObject;

    void usarTransacao(platform::db::Transaction *transacao) override;

    // --- DDL (tabela_ddl.cpp)
    bool Gerar_tabela_log = false;
    TEventoAtual EventoAtual = TEventoAtual::TNenhum;
    void gerarDDL();
    const QStringList &getDDL() const override { return m_ddl; }
    const QStringList &DDL() const { return m_ddl; }
    void criarFieldsLog();
    void removerFieldsLog();
    void marcarFieldsComoAjustarENaoAjustar(bool _aAjustar);
    void setFieldDefaultPartialDDL(TEventoFieldDDL gerador) { m_fieldDefaultPartialDDL = std::move(gerador); }
    void setGerador(TGeracaoColuna geracao, TTipoColuna tipo, TEventoFieldDDL gerador)
    {
        m_geradores[std::size_t(geracao)][std::size_t(tipo)] = std::move(gerador);
    }
    void setEventoAlterField(TEventoFieldDDL gerador) { m_eventoAlterField = std::move(gerador); }
    void setEventoGeracaoDDLUQ(TEventoFieldDDL gerador) { m_eventoGeracaoDDLUQ = std::move(gerador); }
#define TAVIL_SETTER_GERADOR(geracao, tipo)                                                                  \
    void setEvento##geracao##tipo(TEventoFieldDDL gerador)                                                   \
    {                                                                                                        \
        setGerador(TGeracaoColuna::geracao, TTipoColuna::tipo, std::move(gerador));                          \
    }
    TAVIL_GERADORES_DDL(TAVIL_SETTER_GERADOR)
#undef TAVIL_SETTER_GERADOR
    // The constraint suffix of a table name: the name up to 25 characters, else its first 10 and the 8
    // that end just before its last one.
    static QString sufixoRestricao(const QString &nome);

    // --- in-memory copy (tabela_memoria.cpp)
    void startDataSetMem();
    void InsertDataSetMem();
    void EditDataSetMem();
    // Writes every memory row back in one transaction: rows read from the database are updated in
    // place (tables with PK or UNQ columns), the others inserted and then marked as read. A failing row
    // leaves the table as it was and the markers as they were.
    void persistirDataSetMem();
    platform::dataset::ClientDataSet *DataSetMemoria() const
    {
        return m_dataSetMemoria.get();
    }
    platform::dataset::ClientDataSet *getDataSetMemoria() const
    {
        return m_dataSetMemoria.get();
    }

protected:
    // The save routine gravar runs (the built-in insert-or-update unless replaced).
    void setEventoGravar(TEnventosCrud gravacao)
    {
        m_eventoGravar = std::move(gravacao);
    }
    void gravarPadrao();

private:
    // Key columns: PK, UNQ or UNQ_VIRTUAL, and not IGNORE_UNQ.
    static bool colunaChave(const TTavilField *f)
    {
        return (f->PK() || f->UNQ || f->UNQ_VIRTUAL) && !f->IGNORE_UNQ;
    }
    void abrirQuery();
    void gravarAlteracoes();
    QString textoCriacao(bool tabelaLog);
    QString textoColuna(TTavilField *f, TGeracaoColuna geracao);

    std::vector<TTavilField *> m_fields;
    QString m_nome; // with a leading "T"
    std::unique_ptr<platform::db::Query> m_consulta;
    QStringList m_joins, m_wheres, m_justFields, m_fieldsExtra, m_orderBy;
    QString m_distinct;
    TEnventosCrudLimitSQL m_addLimitBy;
    TEnventosCrud m_eventoGravar;
    TSqlTabela m_sql;
    std::vector<TTavilField *> m_parametrosSelect; // columns whose values the main select binds

    QStringList m_ddl;
    TEventoFieldDDL m_fieldDefaultPartialDDL;
    std::array<std::array<TEventoFieldDDL, QuantidadeTiposColuna>, 3> m_geradores;
    TEventoFieldDDL m_eventoAlterField;
    TEventoFieldDDL m_eventoGeracaoDDLUQ;

    std::unique_ptr<platform::dataset::ClientDataSet> m_dataSetMemoria;
};

} // namespace tavil::shared
