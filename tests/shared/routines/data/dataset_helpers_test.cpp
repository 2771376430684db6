/*
 * Exercises the copying, duplicating, lookup and clearing helpers on in-memory datasets, with a
 * database query as a second kind of source. A test usually fills a dataset, places its cursor,
 * calls the helper and reads the result back, because what gets copied mostly depends on the
 * current record. Dataset state is checked along with the values: a helper may post the new record
 * or leave it in insert state for the caller to finish.
 */
#include "shared/routines/data/dataset_helpers.h"

#include <gtest/gtest.h>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

// ID, NOME, VALOR with the given rows (ID i, NOME "N<i>", VALOR i * 1.5).
void preenche(ClientDataSet &ds, int linhas)
{
    // The fields are declared before createDataSet, which opens the dataset with them. With linhas
    // at 0 the loop does not run and the dataset is open but empty.
    ds.addField(QStringLiteral("ID"), platform::ftInteger);
    ds.addField(QStringLiteral("NOME"), platform::ftString, 20);
    ds.addField(QStringLiteral("VALOR"), platform::ftFloat);
    ds.createDataSet();
    for (int i = 1; i <= linhas; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID")).setAsInteger(i);
        ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("N%1").arg(i));
        ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(i * 1.5);
        ds.post();
    }
}

// Walks the dataset to its end and so moves its cursor: a caller that needs a certain current
// record has to set it again afterwards.
QList<qint64> ids(ClientDataSet &ds)
{
    QList<qint64> lista;
    for (ds.first(); !ds.eof(); ds.next())
        lista << ds.fieldByName(QStringLiteral("ID")).asInteger();
    return lista;
}

} // namespace

TEST(DatasetHelpers, ExisteCampoIgnoresCase)
{
    ClientDataSet ds;
    preenche(ds, 0);
    EXPECT_TRUE(ExisteCampo(ds, QStringLiteral("nome")));
    EXPECT_TRUE(ExisteCampo(ds, QStringLiteral("VALOR")));
    EXPECT_FALSE(ExisteCampo(ds, QStringLiteral("PRECO")));
}

TEST(DatasetHelpers, DuplicaRegistroLeavesTheCopyUnposted)
{
    ClientDataSet ds;
    preenche(ds, 3);
    ds.setRecNo(2);
    DuplicaRegistro(ds);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("N2"));
    // Record 2 was filled with 2 * 1.5 = 3.0.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("VALOR")).asFloat(), 3.0);
    // The copy gets its own ID before the post, so the list below can tell it from record 2, which
    // must remain unchanged.
    ds.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(ids(ds), (QList<qint64>{1, 2, 3, 9}));
}

TEST(DatasetHelpers, StructureAndSameNamedFields)
{
    ClientDataSet origem;
    preenche(origem, 5);
    // Set on the source only, to show further down that the structure copy takes name, type and
    // size but not the required flag.
    origem.fieldByName(QStringLiteral("NOME")).setRequired(true);
    ClientDataSet copia;
    CopiaEstruturaDataSet(origem, copia);
    ASSERT_TRUE(copia.active());
    ASSERT_EQ(copia.fieldNames(), origem.fieldNames());
    EXPECT_EQ(copia.fieldByName(QStringLiteral("NOME")).size(), 20);
    EXPECT_EQ(copia.fieldByName(QStringLiteral("VALOR")).dataType(), platform::ftFloat);
    EXPECT_FALSE(copia.fieldByName(QStringLiteral("NOME")).required());
    EXPECT_TRUE(copia.isEmpty());

    // only the fields both have are copied
    ClientDataSet parcial;
    parcial.addField(QStringLiteral("NOME"), platform::ftString, 20);
    parcial.addField(QStringLiteral("OUTRO"), platform::ftString, 5);
    parcial.createDataSet();
    origem.setRecNo(3);
    CopiaRegistroAtual(true, origem, parcial);
    // Browse state shows that this helper posts the record itself, unlike DuplicaRegistro.
    EXPECT_EQ(parcial.state(), DataSetState::Browse);
    EXPECT_EQ(parcial.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("N3"));
    EXPECT_TRUE(parcial.fieldByName(QStringLiteral("OUTRO")).isNull());
    // without a new record the current one is edited
    origem.setRecNo(5);
    CopiaRegistroAtual(false, origem, parcial);
    EXPECT_EQ(parcial.recordCount(), 1);
    EXPECT_EQ(parcial.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("N5"));
}

TEST(DatasetHelpers, CopiaRegistrosDataSetCounts)
{
    // A positive quantidade counts from the current record, 0 runs from there to the end, and -1
    // starts at the first record whatever inicio is.
    struct Caso
    {
        int inicio, quantidade;
        QList<qint64> copiados; // sorted
        int origemFinal;
    };
    const Caso casos[] = {
        {4, 2, {4, 5}, 5},           // two from the fourth of five
        {2, 0, {2, 3, 4, 5}, 5},     // from the current to the end
        {4, -1, {1, 2, 3, 4, 5}, 5}, // everything from the first
        {1, 1, {1}, 1},
        {3, 9, {3, 4, 5}, 5}, // fewer left than asked
    };
    for (const Caso &c : casos) {
        ClientDataSet origem;
        preenche(origem, 5);
        ClientDataSet destino;
        CopiaEstruturaDataSet(origem, destino);
        origem.setRecNo(c.inicio);
        CopiaRegistrosDataSet(origem, destino, c.quantidade);
        // Only the target's cursor moves here, so the source position checked below is still the
        // one the copy left. Sorting keeps the test independent of the order in which records were
        // added.
        QList<qint64> lista = ids(destino);
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(lista, c.copiados) << c.inicio << "/" << c.quantidade;
        // The source stays on the last record copied: from 4 with a count of 2 it ends on 5, and
        // from 1 with a count of 1 it does not leave 1.
        EXPECT_EQ(origem.fieldByName(QStringLiteral("ID")).asInteger(), c.origemFinal);
    }

    ClientDataSet vazia;
    preenche(vazia, 0);
    ClientDataSet destino;
    CopiaEstruturaDataSet(vazia, destino);
    CopiaRegistrosDataSet(vazia, destino, -1);
    EXPECT_TRUE(destino.isEmpty());
}

TEST(DatasetHelpers, CopiesFromAQueryRowAndRaisesOnABadValue)
{
    auto &tdb = test::TestDatabase::instance();
    // VALOR is text on purpose: the first copy ignores it because its target has no such field,
    // while the second has to put 'abc' into a float field and fails.
    platform::db::Query q(tdb.connection(), QStringLiteral("select 7 as ID, 'Sete' as NOME, 'abc' as VALOR "
                                                           "from RDB$DATABASE"));
    q.open();
    EXPECT_TRUE(ExisteCampo(q, QStringLiteral("nome")));
    EXPECT_FALSE(ExisteCampo(q, QStringLiteral("PRECO")));

    ClientDataSet destino;
    destino.addField(QStringLiteral("ID"), platform::ftInteger);
    destino.addField(QStringLiteral("NOME"), platform::ftString, 20);
    destino.createDataSet();
    CopiaRegistroAtual(true, q, destino);
    EXPECT_EQ(destino.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_EQ(destino.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Sete"));

    // a value the field cannot take rises to the caller, the dataset staying in insert state
    ClientDataSet comValor;
    comValor.addField(QStringLiteral("VALOR"), platform::ftFloat);
    comValor.createDataSet();
    EXPECT_THROW(CopiaRegistroAtual(true, q, comValor), platform::dataset::DataSetError);
    EXPECT_EQ(comValor.state(), DataSetState::Insert);
}

TEST(DatasetHelpers, LimpaClientDataSetClosesAndClearsOrderAndFilter)
{
    ClientDataSet fechado;
    LimpaClientDataSet(fechado); // a closed dataset is left alone
    EXPECT_FALSE(fechado.active());

    ClientDataSet ds;
    preenche(ds, 3);
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    // The filter rejects every record, so isEmpty being true with three records loaded proves that
    // it is in force before the clearing.
    ds.setFilter([](const auto &) { return false; });
    ds.setFiltered(true);
    ASSERT_TRUE(ds.isEmpty());

    LimpaClientDataSet(ds);
    EXPECT_FALSE(ds.active());
    EXPECT_TRUE(ds.indexFieldNames().isEmpty());
    EXPECT_FALSE(ds.filtered());

    // Its persistent fields stay: reopened, it is empty and unfiltered.
    ds.createDataSet();
    EXPECT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.recordCount(), 0);
}
