// The statements of a table object, built from its declared columns.
#include "shared/persistence/schema/tabela.h"

#include "platform/dataset/client_dataset.h"
#include "platform/db/query.h"
#include "shared/persistence/schema/sql_identifier.h"
#include "shared/persistence/schema/valor_field.h"

namespace tavil::shared {

using namespace platform;

// One pass over the columns collects the parts of all the statements, which are then assembled and
// handed to the queries. With _aWhereCompleto every value set, blobs aside, filters the main
// select; without it only the key columns that have a value do.
void TTabela::gerarSql(bool _aWhereCompleto)
{
    // Table and column names cannot be bound as parameters, so they pass through
    // exigirIdentificador before entering the text.
    const QString t = exigirIdentificador(NomeTabela());
    const QString inicioSelect = QStringLiteral("select ");
    // Built in a local and stored at the end: an error raised while going through the columns
    // leaves the previous m_sql in place.
    TSqlTabela sql;
    QStringList select{inicioSelect};
    if (!m_distinct.isEmpty())
        select << QStringLiteral(" DISTINCT ");
    QStringList update{QStringLiteral("update ") + t + QStringLiteral(" set ")};
    QStringList insert{QStringLiteral("insert into ") + t + QStringLiteral(" ( ")};
    QString del = QStringLiteral("delete from ") + t + QLatin1Char(' ');
    QStringList returning{QStringLiteral(" RETURNING ")};
    QStringList condicoesValor, condicoesChave, condicoesParametro, valoresInsert, nomesChave;
    std::vector<TTavilField *> parametrosValor, parametrosChave;
    int selecionadas = 0;

    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        TTavilField *f = m_fields[i];
        const QString nome = exigirIdentificador(f->Field());
        const QString tn = exigirIdentificador(f->TableName);
        const bool blob = f->getFieldType() == ftBlob;
        // a value set filters the main select: bound, never written into the text
        if (f->ValorField.isValid() && !blob) {
            condicoesValor << (condicoesValor.isEmpty() ? QStringLiteral(" where ")
                                                        : QStringLiteral(" and ")) +
                                  tn + QLatin1Char('.') + nome + QStringLiteral(" = :") + nome;
            // Kept in step with condicoesValor, so that each parameter named in the text has its
            // column in the list.
            parametrosValor.push_back(f);
        }
        // condicoesParametro takes every key column, for the existence look-up; condicoesChave
        // takes only those with a value, for the main select.
        if (colunaChave(f)) {
            condicoesParametro << (condicoesParametro.isEmpty() ? QStringLiteral(" where ")
                                                                : QStringLiteral(" and ")) +
                                      tn + QLatin1Char('.') + nome + QStringLiteral(" = :") + nome;
            if (f->ValorField.isValid()) {
                condicoesChave << (condicoesChave.isEmpty() ? QStringLiteral(" where ")
                                                            : QStringLiteral(" and ")) +
                                      nome + QStringLiteral(" = :") + nome;
                parametrosChave.push_back(f);
            }
            nomesChave << nome;
        } else if (!blob) {
            // returning already holds its keyword, so a size of 1 means that no column has been
            // added yet.
            returning << (returning.size() == 1 ? nome : QLatin1Char(',') + nome);
        }
        insert << (i == 0 ? nome : QLatin1Char(',') + nome);
        update << (i == 0 ? QString() : QStringLiteral(",")) + nome + QStringLiteral(" =") +
                      QStringLiteral(" :NEW_") + nome;
        if (!f->IsIgnoredSelectField) {
            select << (selecionadas == 0 ? QString() : QStringLiteral(", ")) + t + QLatin1Char('.') + nome;
            ++selecionadas;
        }
        // Grows in the same order as the column list of insert, since SQL pairs names and values
        // by position.
        valoresInsert << (i == 0 ? QStringLiteral(") values ( :NEW_") : QStringLiteral(",  :NEW_")) + nome;
    }

    // An explicit list replaces the columns gathered above, including the effect of
    // IsIgnoredSelectField; DISTINCT has to be written again.
    if (!m_justFields.isEmpty()) {
        select = QStringList{inicioSelect};
        if (!m_distinct.isEmpty())
            select << QStringLiteral(" DISTINCT ");
        select << m_justFields;
    }
    // Both look-ups are copied before the extra fields, joins and added conditions come in, so
    // they read the table alone.
    sql.refetch = select;
    sql.existe = select;
    select << m_fieldsExtra;
    const QString from = QStringLiteral(" from ") + t;
    select << from;
    sql.refetch << from;
    sql.existe << from;
    // These entries are appended as they stand, with no "where" or "and" put in front of them.
    condicoesChave << m_wheres;
    condicoesValor << m_wheres;
    select << m_joins;
    select << (_aWhereCompleto ? condicoesValor : condicoesChave);
    m_parametrosSelect = _aWhereCompleto ? parametrosValor : parametrosChave;
    sql.existe << condicoesParametro;
    for (int j = 0; j < nomesChave.size(); ++j) {
        // Keys ID and FILIAL give "where ID = :OLD_ID" and " and FILIAL = :OLD_FILIAL" for update
        // and delete. The refetch gets the same lines with ":ID" and ":FILIAL".
        const QString linha = (j == 0 ? QStringLiteral("where ") : QStringLiteral(" and ")) + nomesChave[j] +
                              QStringLiteral(" = :OLD_") + nomesChave[j];
        update << linha;
        del += linha;
        QString refetch = linha;
        refetch.replace(QStringLiteral(" = :OLD_"), QStringLiteral(" = :"), Qt::CaseInsensitive);
        sql.refetch << refetch;
    }
    insert << valoresInsert << QStringLiteral(") ");
    // Handed over before RETURNING is appended, so this command is the plain insert, while the
    // update object's insert may return columns.
    setCommandSQlInsert(insert.join(QLatin1Char('\n')));
    // Nothing is returned when every column is a key or a blob, as a bare RETURNING would not be
    // valid SQL.
    if (returning.size() > 1) {
        update << returning;
        insert << returning;
    }
    select << m_orderBy;

    sql.select = select;
    sql.insert = insert;
    sql.update = update;
    sql.del = del;
    m_sql = sql;

    // Without a main query the statements are still available through Sql().
    if (!Query())
        return;
    m_consulta->setSql(sql.existe.join(QLatin1Char('\n')));
    QString textoSelect = select.join(QLatin1Char('\n'));
    // The limit goes only into the text the query runs; Sql().select stays without it.
    if (m_addLimitBy && CountLimitBy > 0)
        textoSelect = m_addLimitBy(textoSelect, CountLimitBy);
    // a new text closes the main query, as a new statement does
    Query()->close();
    QueryProvider()->query().setSql(textoSelect);
    UpdateObject().insertSql = sql.insert.join(QLatin1Char('\n'));
    UpdateObject().modifySql = sql.update.join(QLatin1Char('\n'));
    UpdateObject().deleteSql = sql.del;
    UpdateObject().fetchRowSql = sql.refetch.join(QLatin1Char('\n'));
}

void TTabela::ajustarSql()
{
    if (getConnection())
        gerarSql(false);
}

// Binds the key values set and counts the rows of the text that gerarSql gave to m_consulta, so
// the statements must have been generated before.
bool TTabela::existeRegistro()
{
    if (!m_consulta)
        return false;
    bool algumaChave = false;
    for (TTavilField *f : m_fields) {
        if (!colunaChave(f))
            continue;
        // The text has a parameter for every key column, so one missing value already answers
        // false without running the query.
        if (!f->ValorField.isValid())
            return false;
        vincularValor(m_consulta->param(f->Field()), f->getFieldType(), f->SubType, f->ValorField);
        algumaChave = true;
    }
    if (!algumaChave)
        return false;
    int linhas = 0;
    m_consulta->open();
    for (; !m_consulta->eof(); m_consulta->next())
        ++linhas;
    m_consulta->close();
    // No row and several rows both give false: a key that fits two rows does not identify one.
    return linhas == 1;
}

} // namespace tavil::shared
