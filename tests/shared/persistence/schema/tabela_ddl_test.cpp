/*
 * Checks the DDL that a table object writes and, in the longer tests, runs it on the engine and
 * compares the system tables with the declared columns. A test sets EventoAtual, calls gerarDDL()
 * and reads DDL(); the event selects creation, keys, or added, dropped and altered columns. The
 * steps on one table build on each other, so each text must be executed before the next step
 * relies on it. Generator callbacks set on the table replace or complete parts of the text, and
 * the marks on the columns choose which ones an add, drop or alter touches.
 */
#include "shared/persistence/schema/tabela.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "schema_fixtures.h"
#include "support/test_database.h"

using namespace tavil::shared;
using namespace tavil::platform;
using tavil::test::coluna;
using tavil::test::conn;
using tavil::test::executarDDL;

namespace {

// Used when columns are added: for C_NOVO, whose default is "3", it gives "DEFAULT 3".
const TEventoFieldDDL kDefault = [](const TTavilField *f, QString &texto) {
    texto = QStringLiteral("DEFAULT ") + f->FieldDefault();
};

// A table with one column of each kind.
class Ttb_tipos_ps : public TTabela
{
public:
    // The tests address columns by position (1 is C_STR, 4 is C_SMALL, 5 is C_BIG) and compare
    // them in this order, so a new column in the middle shifts them. The connection may be null as
    // long as only DDL is written.
    explicit Ttb_tipos_ps(db::Connection *c) : TTabela(nullptr, c, "Ttb_tipos_ps")
    {
        coluna(*this, "C_INT", ftInteger)->setPK(true);
        coluna(*this, "C_STR", ftString, 20)->IsNotNull = true;
        coluna(*this, "C_CHAR", ftWord, 2);
        // Subtype 1 is Firebird's text BLOB; the size of 80 does not show up in what lerColunas()
        // reads back.
        coluna(*this, "C_BLOB", ftBlob, 80)->SubType = 1;
        coluna(*this, "C_SMALL", ftSmallint);
        coluna(*this, "C_BIG", ftLargeint);
        coluna(*this, "C_DBL", ftFloat);
        coluna(*this, "C_NUM", ftCurrency, 15, 2);
        coluna(*this, "C_DATA", ftDate);
        coluna(*this, "C_HORA", ftTime);
        coluna(*this, "C_DH", ftDateTime);
        ajustarSql();
    }
};

// The default comparison covers every member, so comparing two vectors checks definitions and
// column order together.
struct ColunaLida
{
    QString nome;
    int tipo = 0;    // RDB$FIELD_TYPE
    int tamanho = 0; // characters of texts, precision of NUMERIC
    // Zero or negative: NUMERIC(15,2) is stored with scale -2.
    int escala = 0;
    int subTipo = 0;
    bool naoNulo = false;
    bool operator==(const ColunaLida &) const = default;
};

// Lets GoogleTest print readable columns when a comparison fails. It has to stay in the namespace
// of ColunaLida to be found.
std::ostream &operator<<(std::ostream &os, const ColunaLida &c)
{
    return os << c.nome.toStdString() << " type " << c.tipo << " size " << c.tamanho << " scale " << c.escala
              << " subtype " << c.subTipo << (c.naoNulo ? " not null" : "");
}

std::vector<ColunaLida> lerColunas(const QString &tabela)
{
    // RDB$RELATION_FIELDS has the name, position and null flag of a column, while its type is in
    // the domain it points to, hence the join. The coalesce calls turn attributes that a type
    // lacks into 0, and trim removes the padding of the system names. A table that does not exist
    // gives an empty list.
    db::Query q(conn(),
                "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                "coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, 0), coalesce(f.RDB$FIELD_SCALE, 0), "
                "coalesce(f.RDB$FIELD_SUB_TYPE, 0), coalesce(rf.RDB$NULL_FLAG, 0) "
                "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                "where rf.RDB$RELATION_NAME = :T order by rf.RDB$FIELD_POSITION");
    // Firebird stores unquoted names in upper case, so tb_tipos_ps has to be looked up as
    // TB_TIPOS_PS.
    q.param("T").setString(tabela.toUpper());
    std::vector<ColunaLida> lidas;
    for (q.open(); !q.eof(); q.next())
        lidas.push_back({q.field(0).asString(), q.field(1).asInteger(), q.field(2).asInteger(),
                         q.field(3).asInteger(), q.field(4).asInteger(), q.field(5).asInteger() == 1});
    return lidas;
}

QStringList restricoes(const QString &tabela)
{
    // Each entry reads "constraint type index". The type filter is needed because Firebird lists
    // NOT NULL constraints in the same system table.
    db::Query q(conn(), "select trim(RDB$CONSTRAINT_NAME) || ' ' || trim(RDB$CONSTRAINT_TYPE) || ' ' || "
                        "trim(RDB$INDEX_NAME) from RDB$RELATION_CONSTRAINTS where RDB$RELATION_NAME = :T "
                        "and RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') order by 1");
    q.param("T").setString(tabela.toUpper());
    QStringList lista;
    for (q.open(); !q.eof(); q.next())
        lista << q.field(0).asString();
    return lista;
}

} // namespace

TEST(TTabelaDDL, TableAndLogTableOfEveryKindCreatedOnTheEngine)
{
    Ttb_tipos_ps t(nullptr); // schema work needs no connection
    // Makes the creation write a second entry, for the table with the _log suffix and three
    // columns of its own.
    t.Gerar_tabela_log = true;
    t.EventoAtual = TEventoAtual::TCriar;
    t.gerarDDL();
    ASSERT_EQ(t.DDL().size(), 2);
    EXPECT_TRUE(t.DDL()[0].startsWith("CREATE TABLE tb_tipos_ps (\n C_INT INTEGER  NOT NULL\n,\n"));
    EXPECT_TRUE(t.DDL()[0].endsWith(" C_DH TIMESTAMP \n);"));
    EXPECT_TRUE(t.DDL()[1].startsWith("CREATE TABLE tb_tipos_ps_log ("));
    EXPECT_TRUE(t.DDL()[1].endsWith(" DATA_LOG TIMESTAMP \n,\n   OPERACAO_LOG  VARCHAR(50)      \n,\n"
                                    " SINC_LOG INTEGER \n);"))
        << t.DDL()[1].toStdString();
    // The log columns exist only while the second text is written; afterwards the object again has
    // just its eleven declared columns.
    ASSERT_EQ(t.Fields().size(), 11u);
    EXPECT_EQ(t.Fields().back()->Field(), "C_DH");
    executarDDL(conn(), t.DDL());

    // The numbers are the engine's type codes. C_NUM, for example, is NUMERIC(15,2): stored as a
    // 64-bit integer (16) with precision 15, scale -2 and subtype 1.
    const std::vector<ColunaLida> esperadas{
        {"C_INT", 8, 0, 0, 0, true},     {"C_STR", 37, 20, 0, 0, true},   {"C_CHAR", 14, 2, 0, 0, false},
        {"C_BLOB", 261, 0, 0, 1, false}, {"C_SMALL", 7, 0, 0, 0, false},  {"C_BIG", 16, 0, 0, 0, false},
        {"C_DBL", 27, 0, 0, 0, false},   {"C_NUM", 16, 15, -2, 1, false}, {"C_DATA", 12, 0, 0, 0, false},
        {"C_HORA", 13, 0, 0, 0, false},  {"C_DH", 35, 0, 0, 0, false}};
    EXPECT_EQ(lerColunas("tb_tipos_ps"), esperadas);
    std::vector<ColunaLida> log = esperadas;
    log.push_back({"DATA_LOG", 35, 0, 0, 0, false});
    log.push_back({"OPERACAO_LOG", 37, 50, 0, 0, false});
    log.push_back({"SINC_LOG", 8, 0, 0, 0, false});
    EXPECT_EQ(lerColunas("tb_tipos_ps_log"), log);

    // keys
    t.getIndexField(4)->UNQ = true;
    // Both marked columns go into a single constraint, UNIQUE (C_SMALL,C_BIG), not one each.
    t.getIndexField(5)->UNQ = true;
    t.EventoAtual = TEventoAtual::TPK;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(),
              QStringList{" ALTER TABLE tb_tipos_ps ADD CONSTRAINT PK_tb_tipos_ps PRIMARY KEY (C_INT) "
                          "USING INDEX IX_tb_tipos_ps;"});
    executarDDL(conn(), t.DDL());
    t.EventoAtual = TEventoAtual::TUQ;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(),
              QStringList{" ALTER TABLE tb_tipos_ps ADD CONSTRAINT UNQ_tb_tipos_ps UNIQUE (C_SMALL,C_BIG);"});
    executarDDL(conn(), t.DDL());
    // USING INDEX names the index of the primary key; the unique constraint has no such clause, so
    // its index takes the constraint's name.
    EXPECT_EQ(restricoes("tb_tipos_ps"), (QStringList{"PK_TB_TIPOS_PS PRIMARY KEY IX_TB_TIPOS_PS",
                                                      "UNQ_TB_TIPOS_PS UNIQUE UNQ_TB_TIPOS_PS"}));
    // The log table gets no key, so it can hold several rows for the same C_INT.
    EXPECT_TRUE(restricoes("tb_tipos_ps_log").isEmpty());

    // columns added and dropped
    t.marcarFieldsComoAjustarENaoAjustar(false);
    // With the marks of all columns cleared just before, only the two columns marked below are
    // written.
    TTavilField *novo = coluna(t, "C_NOVO", ftInteger);
    novo->setFieldDefault("3");
    novo->IsNotNull = true;
    novo->Ajustar = true;
    TTavilField *outro = coluna(t, "C_OUTRO", ftString, 10);
    outro->Ajustar = true;
    t.setFieldDefaultPartialDDL(kDefault);
    t.EventoAtual = TEventoAtual::TAdicionar;
    t.gerarDDL();
    // Both additions share one entry, each with its own semicolon, so executarDDL() must split it.
    // Firebird requires DEFAULT to come before NOT NULL.
    EXPECT_EQ(t.DDL(), QStringList{"ALTER TABLE tb_tipos_ps ADD C_NOVO INTEGER DEFAULT 3 NOT NULL\n;\n"
                                   "ALTER TABLE tb_tipos_ps   ADD C_OUTRO  VARCHAR(10)     \n;"});
    executarDDL(conn(), t.DDL());
    EXPECT_EQ(lerColunas("tb_tipos_ps").size(), 13u);
    EXPECT_EQ(lerColunas("tb_tipos_ps")[11], (ColunaLida{"C_NOVO", 8, 0, 0, 0, true}));

    // The two columns are still marked from the addition, so the drop picks the same ones. Here
    // each column gets an entry of its own.
    t.EventoAtual = TEventoAtual::TExcluir;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(), (QStringList{"ALTER TABLE tb_tipos_ps DROP C_NOVO\n;",
                                    "ALTER TABLE tb_tipos_ps DROP C_OUTRO\n;"}));
    executarDDL(conn(), t.DDL());
    EXPECT_EQ(lerColunas("tb_tipos_ps"), esperadas);

    // alteration needs the table's own generator
    t.EventoAtual = TEventoAtual::TEditar;
    try {
        t.gerarDDL();
        ADD_FAILURE();
    } catch (const EPersistencia &e) {
        EXPECT_EQ(e.mensagem(), "Não foi implementado o alter do gerenciador");
    }
    // The callback writes the whole statement; gerarDDL() only adds a line break.
    t.setEventoAlterField([](const TTavilField *f, QString &texto) {
        texto =
            QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(30)").arg(f->TableName, f->Field());
    });
    // C_NOVO and C_OUTRO are gone from the engine but were still marked, so the marks are cleared
    // before C_STR gets its own.
    t.marcarFieldsComoAjustarENaoAjustar(false);
    t.getIndexField(1)->Ajustar = true;
    // Set after the marking, which can reset the event to TNenhum.
    t.EventoAtual = TEventoAtual::TEditar;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(), QStringList{"ALTER TABLE tb_tipos_ps ALTER COLUMN C_STR TYPE VARCHAR(30)\n"});
    executarDDL(conn(), t.DDL());
    EXPECT_EQ(lerColunas("tb_tipos_ps")[1].tamanho, 30);
}

TEST(TTabelaDDL, ConstraintNamesOfALongTableNameFitFirebird)
{
    const QString nome = "tb_abcdefghijklmnopqrstuvwxyz"; // 29 characters
    const QString nome30 = nome + "9";
    // A long name is shortened to its first 10 characters plus the 8 from position 21:
    // "tb_abcdefg" and "stuvwxyz", 18 in all. The final 9, at position 29, drops out. The prefix
    // UNQ_ then gives 22 characters, where the full name would give 34, above Firebird's classic
    // limit of 31.
    EXPECT_EQ(TTabela::sufixoRestricao(nome30), nome30.mid(0, 10) + nome30.mid(21, 8));
    EXPECT_EQ(TTabela::sufixoRestricao(nome30), "tb_abcdefgstuvwxyz");
    EXPECT_EQ(TTabela::sufixoRestricao(nome30).size(), 18);
    // A name of 25 characters is kept whole.
    EXPECT_EQ(TTabela::sufixoRestricao(nome.left(25)), nome.left(25));

    // No class name is given, so the table name has to be set by hand.
    TTabela t(nullptr, nullptr);
    t.setNomeTabela(nome30);
    coluna(t, "ID", ftInteger)->setPK(true);
    coluna(t, "COD", ftInteger)->UNQ = true;
    t.EventoAtual = TEventoAtual::TCriar;
    t.gerarDDL();
    executarDDL(conn(), t.DDL());
    t.EventoAtual = TEventoAtual::TPK;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(), QStringList{" ALTER TABLE " + nome30 +
                                   " ADD CONSTRAINT PK_tb_abcdefgstuvwxyz PRIMARY KEY (ID) "
                                   "USING INDEX IX_tb_abcdefgstuvwxyz;"});
    executarDDL(conn(), t.DDL());
    t.EventoAtual = TEventoAtual::TUQ;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(),
              QStringList{" ALTER TABLE " + nome30 + " ADD CONSTRAINT UNQ_tb_abcdefgstuvwxyz UNIQUE (COD);"});
    executarDDL(conn(), t.DDL());
    EXPECT_EQ(restricoes(nome30).size(), 2);
}

TEST(TTabelaDDL, EmptyResultsAndTheTablesOwnGenerators)
{
    // The table name comes from the class name without its leading T: tb_vazia. Nothing here is
    // run on the engine.
    TTabela t(nullptr, nullptr, "Ttb_vazia");
    coluna(t, "A", ftInteger);
    coluna(t, "B", ftString, 5);
    // Without a key or unique column there is no constraint to write, and the list stays empty.
    t.EventoAtual = TEventoAtual::TPK;
    t.gerarDDL();
    EXPECT_TRUE(t.DDL().isEmpty());
    t.EventoAtual = TEventoAtual::TUQ;
    t.gerarDDL();
    EXPECT_TRUE(t.DDL().isEmpty());
    t.EventoAtual = TEventoAtual::TAdicionar;
    t.gerarDDL();
    // Additions are gathered into one entry, which is there even when no column is marked; drops
    // give one entry per column, hence none.
    EXPECT_EQ(t.DDL(), QStringList{""});
    t.EventoAtual = TEventoAtual::TExcluir;
    t.gerarDDL();
    EXPECT_TRUE(t.DDL().isEmpty());
    t.EventoAtual = TEventoAtual::TNenhum;
    // Having no event chosen is an error, not an empty result.
    EXPECT_THROW(t.gerarDDL(), EPersistencia);

    // an adding text that is a whole statement is used as it is, in any case
    t.marcarFieldsComoAjustarENaoAjustar(true);
    // The text for A already starts with ALTER TABLE, so no second prefix is put before it; B
    // still gets the standard one.
    t.setEventoAdicionarInteger([](const TTavilField *f, QString &texto) {
        texto = QStringLiteral("alter Table tb_vazia add %1 integer").arg(f->Field());
    });
    t.EventoAtual = TEventoAtual::TAdicionar;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(),
              QStringList{
                  "alter Table tb_vazia add A integer\n\nALTER TABLE tb_vazia   ADD B  VARCHAR(5)     \n;"});
    // An empty function removes the callback, and A returns to the standard text.
    t.setEventoAdicionarInteger({});
    t.marcarFieldsComoAjustarENaoAjustar(false);
    t.getIndexField(0)->Ajustar = true;
    t.EventoAtual = TEventoAtual::TAdicionar;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(), QStringList{"ALTER TABLE tb_vazia ADD A INTEGER\n;"});
    // The event survives the generation, so a repeated call writes the same kind of DDL. The last
    // gerarDDL() of this test relies on that.
    EXPECT_EQ(t.EventoAtual, TEventoAtual::TAdicionar);

    // This callback can be called with a null field, for the constraint of the whole table, so f
    // has to be tested before use.
    t.setEventoGeracaoDDLUQ([](const TTavilField *f, QString &texto) {
        texto = f ? QString() : QStringLiteral("ALTER TABLE tb_vazia ADD CONSTRAINT UQ_X UNIQUE (A);");
    });
    t.EventoAtual = TEventoAtual::TUQ;
    t.gerarDDL();
    EXPECT_EQ(t.DDL(), QStringList{"ALTER TABLE tb_vazia ADD CONSTRAINT UQ_X UNIQUE (A);"});
    // A text of blanks counts as no constraint and adds no entry.
    t.setEventoGeracaoDDLUQ([](const TTavilField *, QString &texto) { texto = "   "; });
    t.gerarDDL();
    EXPECT_TRUE(t.DDL().isEmpty());
}

TEST(TTabelaDDL, AFailingColumnKeepsTheTextSoFarAndTheDeclaredColumns)
{
    TTabela t(nullptr, nullptr, "Ttb_falha");
    coluna(t, "A", ftInteger);
    // A Boolean column has no DDL type here, so the generation throws at B, after A and its comma
    // were written.
    coluna(t, "B", ftBoolean);
    t.Gerar_tabela_log = true;
    t.EventoAtual = TEventoAtual::TCriar;
    EXPECT_THROW(t.gerarDDL(), EPersistencia);
    // The unfinished text stays readable in DDL(), which shows the column that failed.
    EXPECT_EQ(t.DDL(), QStringList{"CREATE TABLE tb_falha (\n A INTEGER \n,"});
    EXPECT_EQ(t.Fields().size(), 2u);

    // the log-table run: the three log columns do not stay behind
    t.getIndexField(1)->setFieldType(ftString);
    // B is now a valid VARCHAR(3), so the main table is completed and the failure moves to
    // DATA_LOG, the only date-time column, in the log table.
    t.getIndexField(1)->setFieldSize(3);
    t.setEventoCriacaoDataHora(
        [](const TTavilField *, QString &) { throw EPersistencia(QStringLiteral("falha")); });
    EXPECT_THROW(t.gerarDDL(), EPersistencia);
    // The finished main text and the partial log text.
    EXPECT_EQ(t.DDL().size(), 2);
    EXPECT_EQ(t.Fields().size(), 2u);
    // Removing log columns that are already gone changes nothing.
    t.removerFieldsLog();
    EXPECT_EQ(t.Fields().size(), 2u);
}

TEST(TTabelaDDL, MarkingColumnsClearsTheOldMarkOfTheirEarlierVersions)
{
    TTabela t(nullptr, nullptr);
    TTavilField *a = coluna(t, "A", ftInteger);
    TTavilField *anterior = a->addHistoricoField();
    anterior->IsAOldField = true;
    t.EventoAtual = TEventoAtual::TPK;
    // One call marks A, clears the old mark of its earlier version and resets the event, so
    // gerarDDL() needs a new event after it.
    t.marcarFieldsComoAjustarENaoAjustar(true);
    EXPECT_EQ(t.EventoAtual, TEventoAtual::TNenhum);
    EXPECT_TRUE(a->Ajustar);
    EXPECT_FALSE(anterior->IsAOldField);
}
