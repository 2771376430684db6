/*
 * Checks the DDL text that one column writes for itself. A column gets its name, kind, size and
 * flags, then EventoAtual selects the form (create, add, drop, alter or key part), and gerarDDL
 * leaves the result in getDDL. Kind and form together select a generator, which can be replaced by
 * a callable, and a separate callable supplies the DEFAULT piece. Each gerarDDL starts from an
 * empty list, so a failed call leaves no text from an earlier one.
 */
#include "shared/persistence/schema/tavil_field.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace tavil::shared;
using namespace tavil::platform;

namespace {

// Writes only the DEFAULT piece, which the column then places inside its own text. The value goes
// in as given, so a text default has to bring its quotes, as 'x' does in the cases below.
const TEventoFieldDDL kDefault = [](const TTavilField *f, QString &texto) {
    texto = QStringLiteral("DEFAULT ") + f->FieldDefault();
};

// One row of the table of cases. Size, precision and subtype are 0 where the kind does not use
// them, and for a blob the size is the segment size.
struct CasoColuna
{
    const char *nome;
    FieldType tipo;
    int tamanho;
    int precisao;
    int subType;
    bool naoNulo;
    // Null means that neither a default value nor its generator is set on the column.
    const char *fieldDefault;
    TEventoAtual evento;
    const char *esperado;
};

// Builds a fresh column for each case, so no setting leaks from one row into the next. The column
// is used without an owner.
QString gerar(const CasoColuna &c)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    f.setField(QStringLiteral("C"));
    f.setFieldType(c.tipo);
    f.setFieldSize(c.tamanho);
    f.setFieldPrecision(c.precisao);
    f.SubType = c.subType;
    f.IsNotNull = c.naoNulo;
    if (c.fieldDefault) {
        f.setFieldDefault(QString::fromUtf8(c.fieldDefault));
        f.setFieldDefaultPartialDDL(kDefault);
    }
    f.EventoAtual = c.evento;
    f.gerarDDL();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. If the
    // list were empty, value(0) would give an empty string instead of failing on the index.
    EXPECT_EQ(f.getDDL().size(), 1);
    return f.getDDL().value(0);
}

} // namespace

TEST(TTavilField, ColumnTextsOfEveryKindInEachFormWithExactSpaces)
{
    using E = TEventoAtual;
    // The forms are not symmetric. A BIGINT leaves its default out on creation but writes it when
    // added, and DOUBLE PRECISION ignores 15 and 2. The key parts TPK and TUQ give one empty
    // entry, not an empty list. Spaces around absent pieces remain, so they are part of each
    // expected text.
    const CasoColuna casos[] = {
        {"varchar", ftString, 10, 0, 0, false, nullptr, E::TCriar, "   C  VARCHAR(10)      "},
        {"varchar not null default", ftString, 10, 0, 0, true, "'x'", E::TCriar,
         "     C  VARCHAR(10)     DEFAULT 'x' NOT NULL  "},
        {"varchar add", ftString, 10, 0, 0, false, nullptr, E::TAdicionar, "  ADD C  VARCHAR(10)     "},
        {"varchar drop", ftString, 10, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"char", ftWord, 3, 0, 0, true, nullptr, E::TCriar, "    C  CHAR(3)     NOT NULL  "},
        {"char add", ftWord, 3, 0, 0, false, nullptr, E::TAdicionar, "  ADD C  CHAR(3)     "},
        {"char drop", ftWord, 3, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"text blob", ftBlob, 80, 0, 1, false, nullptr, E::TCriar,
         "   C  BLOB SUB_TYPE 1 SEGMENT SIZE 80     "},
        {"binary blob add", ftBlob, 80, 0, 0, false, nullptr, E::TAdicionar,
         "  ADD C  BLOB SUB_TYPE 0 SEGMENT SIZE 80    "},
        {"blob drop", ftBlob, 80, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"smallint", ftSmallint, 0, 0, 0, false, "0", E::TCriar, " C SMALLINT  DEFAULT 0"},
        {"smallint add", ftSmallint, 0, 0, 0, true, nullptr, E::TAdicionar, "ADD C SMALLINT NOT NULL"},
        {"smallint drop", ftSmallint, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"integer", ftInteger, 0, 0, 0, true, nullptr, E::TCriar, " C INTEGER  NOT NULL"},
        {"integer add", ftInteger, 0, 0, 0, true, nullptr, E::TAdicionar, "ADD C INTEGER NOT NULL"},
        {"integer drop", ftInteger, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"bigint without default", ftLargeint, 0, 0, 0, true, "0", E::TCriar, " C BIGINT  NOT NULL"},
        {"bigint add with default", ftLargeint, 0, 0, 0, true, "0", E::TAdicionar,
         "ADD C BIGINT DEFAULT 0 NOT NULL"},
        {"bigint drop", ftLargeint, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"double", ftFloat, 15, 2, 0, false, nullptr, E::TCriar, " C DOUBLE PRECISION "},
        {"double add", ftFloat, 0, 0, 0, false, "1.5", E::TAdicionar, "ADD C DOUBLE PRECISION DEFAULT 1.5"},
        {"double drop", ftFloat, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"numeric", ftCurrency, 15, 2, 0, false, "0", E::TCriar, " C  NUMERIC(15,2)   DEFAULT 0"},
        {"numeric add", ftCurrency, 15, 2, 0, true, nullptr, E::TAdicionar, "ADD C  NUMERIC(15,2)  NOT NULL"},
        {"numeric drop", ftCurrency, 15, 2, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"date", ftDate, 0, 0, 0, true, "CURRENT_DATE", E::TCriar, "  C DATE  DEFAULT CURRENT_DATE NOT NULL"},
        {"date add", ftDate, 0, 0, 0, false, "CURRENT_DATE", E::TAdicionar,
         "ADD C DATE DEFAULT CURRENT_DATE"},
        {"date drop", ftDate, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"time", ftTime, 0, 0, 0, false, nullptr, E::TCriar, " C TIME "},
        {"time add", ftTime, 0, 0, 0, true, nullptr, E::TAdicionar, "ADD C TIME NOT NULL"},
        {"time drop", ftTime, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"timestamp", ftDateTime, 0, 0, 0, false, "CURRENT_TIMESTAMP", E::TCriar,
         "  C TIMESTAMP  DEFAULT CURRENT_TIMESTAMP"},
        {"timestamp add", ftDateTime, 0, 0, 0, false, nullptr, E::TAdicionar, "ADD C TIMESTAMP"},
        {"timestamp drop", ftDateTime, 0, 0, 0, false, nullptr, E::TExcluir, "DROP C"},
        {"timestamp type on creation", ftTimeStamp, 0, 0, 0, false, nullptr, E::TCriar, " C TIMESTAMP "},
        {"primary key part", ftInteger, 0, 0, 0, false, nullptr, E::TPK, ""},
        {"unique part", ftInteger, 0, 0, 0, false, nullptr, E::TUQ, ""},
    };
    // The case name is printed on failure, since many rows expect the same text, such as "DROP C".
    for (const CasoColuna &c : casos)
        EXPECT_EQ(gerar(c), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(TTavilField, CharsetAndCollateAreInsertedVerbatim)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    f.setField(QStringLiteral("C"));
    f.setFieldType(ftString);
    f.setFieldSize(5);
    // Both fields hold the complete clause with its keywords. The column adds spaces around them
    // and nothing else, so a bare "UTF8" would end up in the DDL as it stands.
    f.Charset = QStringLiteral("CHARACTER SET UTF8");
    f.Collate = QStringLiteral("COLLATE UNICODE_CI_AI");
    f.EventoAtual = TEventoAtual::TCriar;
    f.gerarDDL();
    EXPECT_EQ(f.getDDL(), QStringList{"   C  VARCHAR(5)   CHARACTER SET UTF8  COLLATE UNICODE_CI_AI "});
}

TEST(TTavilField, PrimaryKeySetsNotNullButClearingItLeavesIt)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    EXPECT_FALSE(f.IsNotNull);
    // The link runs one way: making a column part of the key makes it NOT NULL, but taking it out
    // again does not undo that. Code that clears the key and wants nulls allowed must reset
    // IsNotNull itself.
    f.setPK(true);
    EXPECT_TRUE(f.IsNotNull);
    f.setPK(false);
    EXPECT_FALSE(f.PK());
    EXPECT_TRUE(f.IsNotNull);
}

TEST(TTavilField, DefaultNeedsBothTheValueAndTheGenerator)
{
    // Each pass sets one half of the pair. With only the value or only the generator the DEFAULT
    // piece is left out without an error.
    for (int caso = 0; caso < 2; ++caso) {
        TTavilField f(nullptr, QStringLiteral("tb_x"));
        f.setField(QStringLiteral("C"));
        f.setFieldType(ftInteger);
        if (caso == 0)
            f.setFieldDefault(QStringLiteral("5")); // no generator
        else
            f.setFieldDefaultPartialDDL(kDefault); // no value
        f.EventoAtual = TEventoAtual::TAdicionar;
        f.gerarDDL();
        EXPECT_EQ(f.getDDL(), QStringList{"ADD C INTEGER"}) << caso;
    }
}

TEST(TTavilField, TextsAreTrimmedAndFloatSizesReadZero)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    // Trimming takes tabs as well as spaces from both ends, while inner spaces stay, as in "Nome
    // do cliente".
    f.setField(QStringLiteral("  NOME \t"));
    f.setFieldDefault(QStringLiteral(" 'x' "));
    f.setFieldSource(QStringLiteral(" origem "));
    f.setDescription(QStringLiteral(" Nome do cliente "));
    EXPECT_EQ(f.Field(), "NOME");
    EXPECT_EQ(f.FieldDefault(), "'x'");
    EXPECT_EQ(f.FieldSource(), "origem");
    EXPECT_EQ(f.Description(), "Nome do cliente");

    // The stored size and precision survive the change of kind. The getters answer 0 while the
    // kind is ftFloat, and 15 and 2 are back once it becomes ftCurrency.
    f.setFieldSize(15);
    f.setFieldPrecision(2);
    f.setFieldType(ftFloat);
    EXPECT_EQ(f.FieldSize(), 0);
    EXPECT_EQ(f.FieldPrecision(), 0);
    f.setFieldType(ftCurrency);
    EXPECT_EQ(f.FieldSize(), 15);
    EXPECT_EQ(f.FieldPrecision(), 2);
}

TEST(TTavilField, TheThreeErrorsLeaveTheListEmpty)
{
    // Five cases share three messages: no event chosen, no generator for the kind in that form,
    // and no alteration generator. ftTimeStamp can be created but not added, and a drop also
    // depends on the kind, though its text does not show it.
    struct Caso
    {
        TEventoAtual evento;
        FieldType tipo;
        const char *mensagem;
    } casos[] = {
        {TEventoAtual::TNenhum, ftInteger, "Raise Exception Nenhum Evento Foi referenciado"},
        {TEventoAtual::TCriar, ftBoolean, "Tipo Field não implementado"},
        {TEventoAtual::TAdicionar, ftTimeStamp, "Tipo Field não implementado"},
        {TEventoAtual::TExcluir, ftMemo, "Tipo Field não implementado"},
        {TEventoAtual::TEditar, ftInteger, "Não foi implementado o alter do gerenciador"},
    };
    for (const Caso &c : casos) {
        TTavilField f(nullptr, QStringLiteral("tb_x"));
        f.setField(QStringLiteral("C"));
        // A valid build comes first so that the list holds one entry. Only then does the empty
        // list at the end prove that the failing call cleared it.
        f.setFieldType(ftInteger);
        f.EventoAtual = TEventoAtual::TCriar;
        f.gerarDDL();
        ASSERT_EQ(f.getDDL().size(), 1);
        f.setFieldType(c.tipo);
        f.EventoAtual = c.evento;
        try {
            f.gerarDDL();
            // Reached only if gerarDDL did not throw. The message tells which case went through.
            ADD_FAILURE() << c.mensagem;
        } catch (const EPersistencia &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(f.getDDL().isEmpty()) << c.mensagem;
    }
}

TEST(TTavilField, AReplacedGeneratorIsUsedAndAnEmptyOneRestoresTheBuiltIn)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    f.setField(QStringLiteral("C"));
    f.setFieldType(ftInteger);
    f.EventoAtual = TEventoAtual::TAdicionar;
    int chamadas = 0;
    // A replaced generator writes the whole column text, unlike the DEFAULT callable, which writes
    // a fragment. It receives the column and reads the name from it.
    f.setEventoAdicionarInteger([&chamadas](const TTavilField *campo, QString &texto) {
        ++chamadas;
        texto = QStringLiteral("ADD %1 INTEGER DEFAULT 7").arg(campo->Field());
    });
    f.gerarDDL();
    EXPECT_EQ(f.getDDL(), QStringList{"ADD C INTEGER DEFAULT 7"});
    EXPECT_EQ(chamadas, 1);

    // An empty callable does not switch the text off but brings the built-in generator back. The
    // counter staying at 1 shows that the replaced one is no longer called.
    f.setEventoAdicionarInteger({});
    f.gerarDDL();
    EXPECT_EQ(f.getDDL(), QStringList{"ADD C INTEGER"});
    EXPECT_EQ(chamadas, 1);

    // the alteration generator too
    f.EventoAtual = TEventoAtual::TEditar;
    // Alteration has no built-in text, so it works only while a generator is set. Removing it
    // brings the exception back instead of an empty result.
    f.setEventoAlterField([](const TTavilField *, QString &texto) { texto = QStringLiteral("ALTER X"); });
    f.gerarDDL();
    EXPECT_EQ(f.getDDL(), QStringList{"ALTER X"});
    f.setEventoAlterField({});
    EXPECT_THROW(f.gerarDDL(), EPersistencia);
}

TEST(TTavilField, CopiesOfAGeneratorShareOneCallable)
{
    int chamadas = 0;
    TEventoFieldDDL gerador = [&chamadas](const TTavilField *, QString &texto) {
        texto = QString::number(++chamadas);
    };
    // Copying the wrapper keeps the same callable behind it, which is what the comparison tests.
    // Both calls raise one counter, so the text is "1" after the first and "2" after the second.
    TEventoFieldDDL copia = gerador;
    EXPECT_TRUE(copia == gerador);
    QString texto;
    gerador(nullptr, texto);
    copia(nullptr, texto);
    EXPECT_EQ(texto, "2");
    EXPECT_FALSE(bool(TEventoFieldDDL{}));
    // Wrapping an empty function counts as empty too, so the test for a missing generator also
    // covers this case.
    EXPECT_FALSE(bool(TEventoFieldDDL(TEventoFieldDDL::Funcao{})));
}

TEST(TTavilField, AColumnNameThatIsNotAnIdentifierIsRefused)
{
    TTavilField f(nullptr, QStringLiteral("tb_x"));
    // setField takes the name without checking it. The refusal comes in gerarDDL, before the name
    // can become part of a statement.
    f.setField(QStringLiteral("C; drop table tb_x"));
    f.setFieldType(ftInteger);
    f.EventoAtual = TEventoAtual::TCriar;
    EXPECT_THROW(f.gerarDDL(), EPersistencia);
}

TEST(TTavilField, EarlierVersionsBelongToTheColumn)
{
    // A QPointer turns null when its object is destroyed, so it shows that the earlier version
    // dies with the column at the end of the block. A plain pointer kept from addHistoricoField
    // would dangle from there on.
    QPointer<TTavilField> anterior;
    {
        TTavilField f(nullptr, QStringLiteral("tb_x"));
        anterior = f.addHistoricoField();
        EXPECT_EQ(f.HistoricoField().size(), 1u);
        EXPECT_EQ(anterior->TableName, "tb_x");
    }
    EXPECT_TRUE(anterior.isNull());
}
