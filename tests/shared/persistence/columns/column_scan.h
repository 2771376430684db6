#pragma once

// What the program's statements write and read, column by column, read from the source tree: the writers are
// the insert and update statements of src/ and db/script.sql (their column lists, or the column names a
// statement built from a table's name lists beside it), the readers the views of db/script.sql and the
// select statements of src/.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavil::test::colunas {

// One column a reader takes from a table: `reserva` when it is only a later argument of a COALESCE (read when
// what the system writes is missing, as for a row an earlier installation stored).
struct TLeitura
{
    QString tabela, coluna, leitor;
    bool reserva = false;
};

// The text of one statement of a C++ file: its string literals joined as the compiler joins them, and the
// upper-case names written outside the literals (an enumeration's columns).
struct TTrecho
{
    QString texto;
    QStringList literais;
};

// The statements of a C++ source, comments left out, cut at each ';' outside a literal.
std::vector<TTrecho> TrechosCpp(const QString &fonte);

// The columns written per table ("*" for an insert of every column).
class TEscritores
{
public:
    // The statements of a C++ source.
    void LeCpp(const QString &fonte);
    // The statements of the schema script (its "//" comment lines left out).
    void LeSql(const QString &script);
    // Only the column lists a statement spells (an insert's, an update's assignments), as a test writes
    // them: no row built from names.
    void LeCppExplicito(const QString &fonte);
    bool Escreve(const QString &tabela, const QString &coluna) const;
    // The columns written, by table.
    const QHash<QString, QSet<QString>> &Colunas() const { return m_colunas; }

private:
    void leTexto(const QString &texto, const QStringList &colunasDinamicas, const QStringList &tabelas);
    QHash<QString, QSet<QString>> m_colunas;
};

// The latest definition of every view of the schema script, by name.
QHash<QString, QString> Visoes(const QString &script);

// The columns of tables (TB_...) a statement reads through an alias or the table's own name.
std::vector<TLeitura> Leituras(const QString &texto, const QString &leitor);

} // namespace tavil::test::colunas
