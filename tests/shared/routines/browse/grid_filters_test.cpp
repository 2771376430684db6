/*
 * Checks that one typed value becomes matching forms of the same filter: a caption for the user,
 * an SQL condition with bound parameters, and a predicate for the records already loaded.
 * MontaFiltroGrid fills all of them in a TFiltro_Grid, choosing by field type and mode. The
 * fixture runs the SQL on the server and the predicate on the dataset over the same three rows, so
 * a difference between the two shows at once. Status conditions, which have no predicate, are
 * built and checked separately.
 */
#include "shared/routines/browse/grid_filters.h"

#include <QDate>

#include "browse_fixture.h"
#include "platform/core/convert_error.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/dataset/provider.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::shared;
using platform::dataset::ClientDataSet;
using platform::dataset::Provider;
using platform::db::Query;

namespace {

class GridFilters : public test::BrowseTest
{
protected:
    static void SetUpTestSuite()
    {
        auto &c = test::TestDatabase::instance().connection();
        c.executeImmediate("recreate table T_FILTRO (ID integer not null primary key, NOME varchar(60), "
                           "VALOR numeric(15,2), DATA date, MOMENTO timestamp)");
        // Each row serves a purpose: an apostrophe and an accented letter in the first name, a
        // plain second row, and a third with a zero value and null dates.
        for (const char *sql : {"insert into T_FILTRO values (1, 'D''Ávila Materiais', 12.50, '2024-03-05', "
                                "'2024-03-05 10:20:30')",
                                "insert into T_FILTRO values (2, 'Silva Santos', 7.25, '2024-03-06', "
                                "'2024-03-06 08:00:00')",
                                "insert into T_FILTRO values (3, 'Ana', 0, null, null)"}) {
            // The literals hold UTF-8 bytes, so they are decoded explicitly to keep the accented
            // letter intact.
            Query q(c, QString::fromUtf8(sql));
            q.execute();
        }
    }

    void SetUp() override
    {
        test::BrowseTest::SetUp();
        provider = std::make_unique<Provider>(conn());
        provider->query().setSql("select * from T_FILTRO order by ID");
        ds.setProvider(provider.get());
        ds.open();
    }

    // The ids the condition selects on the server.
    QList<int> noServidor(const TFiltro_Grid &f)
    {
        Query q(conn(), "select ID from T_FILTRO where " + f.SQL + " order by ID");
        // The condition holds only placeholders, so their values have to be bound before the query
        // is opened.
        VinculaParametrosFiltro(q, f.Parametros);
        QList<int> ids;
        for (q.open(); !q.eof(); q.next())
            ids << q.field(0).asInteger();
        return ids;
    }
    // The ids the predicate keeps in the dataset.
    QList<int> naMemoria(const TFiltro_Grid &f)
    {
        AplicaFiltroDataSet(ds, f.Filter);
        QList<int> ids;
        for (int i = 0; i < ds.recordCount(); ++i)
            ids << ds.valueAt(i, 0).toInt();
        // The filter is removed again, so that the next case sees all the records and not those
        // left by this one.
        AplicaFiltroDataSet(ds, nullptr);
        return ids;
    }

    // Declared before ds, so it is destroyed after it: the dataset holds a plain pointer to this
    // provider.
    std::unique_ptr<Provider> provider;
    ClientDataSet ds;
};

} // namespace

TEST_F(GridFilters, EveryKindAndModeGivesCaptionBoundSqlAndTheSamePredicate)
{
    // The same list of ids is expected from the server and from memory, so each case also proves
    // that both sides agree.
    const struct
    {
        const char *campo;
        int modo;
        // The value as typed. It is trimmed, and a double space between words still counts: " mat
        // d'áv " splits into three pieces, the middle one empty, and gives three parameters.
        const char *valor;
        // The caption keeps the typed case in a "contendo" filter on text but shows upper case in
        // the other two modes. Asking for "contendo" on the integer field gives an equality.
        const char *texto;
        const char *sql;
        // Wildcards typed by the user stay active. In "%a_t" the underscore stands for one
        // character, so "ANT" in SANTOS matches and id 2 is found, while "MAT" in row 1 does not.
        QList<int> ids;
    } casos[] = {
        {"NOME",
         mfContendo,
         "d'ávila",
         "NOME contendo 'd'ávila'",
         "(upper(NOME) like cast(:FG_0 as varchar(8191)))",
         {1}},
        {"NOME",
         mfContendo,
         " mat  d'áv ",
         "NOME contendo 'mat  d'áv'",
         "(upper(NOME) like cast(:FG_0 as varchar(8191)) and upper(NOME) like cast(:FG_1 as varchar(8191)) "
         "and upper(NOME) like cast(:FG_2 as varchar(8191)))",
         {1}},
        {"NOME",
         mfContendo,
         "%a_t",
         "NOME contendo '%a_t'",
         "(upper(NOME) like cast(:FG_0 as varchar(8191)))",
         {2}},
        {"NOME",
         mfComecandoCom,
         " sil",
         "NOME começando com 'SIL'",
         "UPPER(NOME) starting with cast(:FG_0 as varchar(8191))",
         {2}},
        {"NOME", mfIgual, "ana", "NOME igual a 'ANA'", "UPPER(NOME) =cast(:FG_0 as varchar(8191))", {3}},
        {"NOME",
         mfIgual,
         "' or ''='",
         "NOME igual a '' OR ''=''",
         "UPPER(NOME) =cast(:FG_0 as varchar(8191))",
         {}},
        {"ID", mfContendo, "2", "ID igual a 2", "ID=:FG_0", {2}},
        {"VALOR", mfIgual, "12,5", "VALOR igual a 12,5", "Cast(VALOR as numeric(18,2))=:FG_0", {1}},
        {"VALOR", mfIgual, "0", "VALOR igual a 0", "Cast(VALOR as numeric(18,2))=:FG_0", {3}},
        {"DATA", mfIgual, "050324", "DATA igual a '05/03/2024'", "DATA=:FG_0", {1}},
        {"DATA", mfIgual, "06032024", "DATA igual a '06/03/2024'", "DATA=:FG_0", {2}},
        {"DATA", mfIgual, "05/03/2024", "DATA igual a '05/03/2024'", "DATA=:FG_0", {1}},
        {"MOMENTO",
         mfIgual,
         "05/03/2024 10:20:30",
         "MOMENTO igual a 05/03/2024 10:20:30",
         "MOMENTO=:FG_0",
         {1}},
    };
    auto mensagens = test::RecordingMessageHook::install();
    for (const auto &c : casos) {
        // Names the field and value in a failure message, since the cases share the same checks.
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        TFiltro_Grid f;
        MontaFiltroGrid(ds.fieldByName(c.campo), c.modo, QString::fromUtf8(c.valor), false, f);
        EXPECT_EQ(f.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.SQL, QString::fromUtf8(c.sql));
        EXPECT_EQ(noServidor(f), c.ids);
        EXPECT_EQ(naMemoria(f), c.ids);
    }
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(GridFilters, ValuesAreParametersNeverSqlText)
{
    TFiltro_Grid f;
    MontaFiltroGrid(ds.fieldByName("NOME"), mfContendo, "d'ávila x", false, f);
    // The SQL is searched for part of the value in upper case, the form in which the value is
    // compared.
    EXPECT_FALSE(f.SQL.contains("VILA"));
    ASSERT_EQ(f.Parametros.size(), 2);
    EXPECT_EQ(f.Parametros[0].first, "FG_0");
    // The percent signs belong to the bound value, not to the SQL. Each word gets its own
    // parameter, numbered from 0.
    EXPECT_EQ(f.Parametros[0].second.toString(), "%D'ÁVILA%");
    EXPECT_EQ(f.Parametros[1].second.toString(), "%X%");
    // The same structure is filled again: the old parameters are replaced, not added to. The last
    // argument changes the prefix of the parameter names, so that two filters can share one query.
    MontaFiltroGrid(ds.fieldByName("DATA"), mfIgual, "050324", false, f, "P");
    EXPECT_EQ(f.SQL, "DATA=:P_0");
    EXPECT_EQ(f.Parametros[0].second.toDate(), QDate(2024, 3, 5));
}

TEST_F(GridFilters, InvalidValuesRaiseOrWithTheSilentFlagLeaveEveryTextEmpty)
{
    auto mensagens = test::RecordingMessageHook::install();
    TFiltro_Grid f;
    // A number that cannot be read raises an exception when the silent flag is false; the loop
    // below sets it to true for each kind of field.
    EXPECT_THROW(MontaFiltroGrid(ds.fieldByName("ID"), mfIgual, "abc", false, f), platform::EConvertError);
    EXPECT_THROW(MontaFiltroGrid(ds.fieldByName("VALOR"), mfIgual, "1.2.3", false, f),
                 platform::EConvertError);
    for (const char *campo : {"ID", "VALOR", "DATA", "MOMENTO"}) {
        MontaFiltroGrid(ds.fieldByName(campo), mfIgual, "abc", true, f);
        EXPECT_TRUE(f.Texto.isEmpty()) << campo;
        EXPECT_TRUE(f.SQL.isEmpty()) << campo;
        EXPECT_TRUE(f.Parametros.isEmpty()) << campo;
        // An empty predicate leaves the dataset unfiltered, so a silently rejected value amounts
        // to no filter.
        EXPECT_FALSE(f.Filter) << campo;
    }
    // lengths other than 6, 8 and 10 give no condition, without a message
    MontaFiltroGrid(ds.fieldByName("DATA"), mfIgual, "5/3/2024", false, f);
    EXPECT_TRUE(f.SQL.isEmpty());
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

TEST_F(GridFilters, AnInvalidDateOrDateTimeTakesTodayAfterSayingSo)
{
    auto mensagens = test::RecordingMessageHook::install();
    TFiltro_Grid f;
    // Eight digits are read as day, month and year. 31 February does not exist, so today takes its
    // place.
    MontaFiltroGrid(ds.fieldByName("DATA"), mfIgual, "31022024", false, f);
    EXPECT_EQ(f.Parametros.value(0).second.toDate(), QDate::currentDate());
    EXPECT_EQ(f.Texto, "DATA igual a '" + QDate::currentDate().toString("dd/MM/yyyy") + "'");
    EXPECT_EQ(noServidor(f), QList<int>{});

    // Set to some text beforehand, so that the check can tell that the failed date and time really
    // clears this global.
    FiltroAtual = "Filtro anterior";
    // Year first is not an accepted form, so this value is replaced too, although it names a real
    // moment.
    MontaFiltroGrid(ds.fieldByName("MOMENTO"), mfIgual, "2024-03-05 10:20", false, f);
    EXPECT_TRUE(FiltroAtual.isEmpty());
    // today at 00:00 as a timestamp, whatever the server's date order
    EXPECT_EQ(f.Parametros.value(0).second.toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(noServidor(f), QList<int>{});
    EXPECT_EQ(mensagens->texts(), (QStringList{"Data inválida, assumirá data de hoje.",
                                               "Formato de data/hora inválido, assumirá hoje ás 00:00."}));
}

TEST_F(GridFilters, StatusConditionsBindTheirValuesAndTakeOnlyKnownPieces)
{
    // The last argument marks the status as a number: its values are converted to integers, and
    // null counts as 0. With false it is text, and null counts as the empty string.
    const TCondicaoSQL n = MontaFiltroStatus({"1", "2"}, "te", "<>", "and", true);
    EXPECT_EQ(n.SQL, "(coalesce(te.STATUS, 0) <> :FS_0) and\r\n(coalesce(te.STATUS, 0) <> :FS_1)");
    ASSERT_EQ(n.Parametros.size(), 2);
    EXPECT_EQ(n.Parametros[1].second.toLongLong(), 2);
    // The apostrophe needs no doubling, because the value is bound.
    const TCondicaoSQL t = MontaFiltroStatus({"A", "I'"}, "T", "=", "or", false);
    EXPECT_EQ(t.SQL, "(coalesce(T.STATUS, '') = :FS_0) or\r\n(coalesce(T.STATUS, '') = :FS_1)");
    EXPECT_EQ(t.Parametros[1].second.toString(), "I'");
    EXPECT_TRUE(MontaFiltroStatus({}, "T", "=", "or", false).SQL.isEmpty());

    // Operator, connective and alias become part of the SQL text, so anything but a known piece or
    // a plain name raises a database error. A bad status value fails earlier, as a conversion
    // error.
    EXPECT_THROW(MontaFiltroStatus({"1"}, "te", "<> 0 or 1=1 --", "and", true), platform::db::DbError);
    EXPECT_THROW(MontaFiltroStatus({"1"}, "te", "=", "and 1=1", true), platform::db::DbError);
    EXPECT_THROW(MontaFiltroStatus({"1"}, "te.x; drop", "=", "and", true), platform::db::DbError);
    EXPECT_THROW(MontaFiltroStatus({"1 or 1=1"}, "te", "=", "and", true), platform::EConvertError);

    // run on the server: the rows whose status is neither 1 nor 2
    exec("recreate table T_STATUS (ID integer, STATUS integer)");
    exec("insert into T_STATUS values (1, 1)");
    exec("insert into T_STATUS values (2, 3)");
    exec("insert into T_STATUS values (3, null)");
    // The alias differs in case from the "te" in the condition, which works because SQL ignores
    // the case of unquoted names.
    Query q(conn(), "select TE.ID from T_STATUS TE where " + n.SQL + " order by 1");
    VinculaParametrosFiltro(q, n.Parametros);
    QList<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInteger();
    // Row 2 has status 3. Row 3 has null, which counts as 0 and so is neither 1 nor 2; without the
    // coalesce the comparison would drop it.
    EXPECT_EQ(ids, (QList<int>{2, 3}));
}

TEST_F(GridFilters, ApplyingNoFilterGivesEveryRecordAndAClosedDatasetZero)
{
    TFiltro_Grid f;
    MontaFiltroGrid(ds.fieldByName("NOME"), mfComecandoCom, "s", false, f);
    // The return value is the number of records left: only "Silva Santos" begins with S.
    EXPECT_EQ(AplicaFiltroDataSet(ds, f.Filter), 1);
    EXPECT_EQ(AplicaFiltroDataSet(ds, nullptr), 3);
    // Removing the filter puts the dataset on its first record.
    EXPECT_EQ(ds.recNo(), 1);
    ds.close();
    // A closed dataset has no records to count, so the result is 0 and not an error.
    EXPECT_EQ(AplicaFiltroDataSet(ds, f.Filter), 0);
}
