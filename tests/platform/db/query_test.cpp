/*
 * Exercises Query against the shared Firebird database, from binding parameters through execute or
 * open to reading typed fields, column descriptions and errors. Many tests write to T_VALUES with
 * one Query and read back with another; a Query given no transaction commits its own work, which
 * is why the second one sees the rows. Several run one statement repeatedly with changed values,
 * to show that nothing of the previous run leaks into the next. The final two close or kill the
 * connection under a Query and then open that same Query again.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <utility>

#include "db_test_env.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace tavil::platform;
using namespace tavil::platform::db;

namespace {

class QueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        conn.open();
        // The table is shared by the whole binary, so it is emptied before each test. That lets
        // tests reuse the same IDs without breaking the primary key, and lets them count rows
        // without a filter.
        conn.executeImmediate(QStringLiteral("delete from T_VALUES"));
    }
    Connection conn{dbtest::params()};
};

TEST_F(QueryTest, TypedValuesRoundTrip)
{
    const QString accents = QStringLiteral("Ação çãõ éü ÁÉÍÓÚ – “aspas” 😀");
    // In UTF-8 this is 80003 bytes, and the byte array below has 70000. Both exceed the 65535
    // bytes one Firebird blob segment can hold, so a reader or writer that handled a single
    // segment would cut them short.
    const QString longText = QString(40000, QChar(u'á')) + QStringLiteral("fim");
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(char(i % 256));
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

    Query ins(
        conn,
        QStringLiteral(
            "insert into T_VALUES (ID, NOME, CODIGO, VALOR, PRECO, QTD, REAL_, DATA, HORA, MOMENTO, ATIVO,"
            " PEQ, GRANDE, TEXTO, BYTES, CRU) values (:ID, :NOME, :CODIGO, :VALOR, :PRECO, :QTD, :REAL_,"
            " :DATA, :HORA, :MOMENTO, :ATIVO, :PEQ, :GRANDE, :TEXTO, :BYTES, :CRU)"));
    // Lower case on purpose: parameter names match whatever their case, and so do column names, as
    // the read of "nome" below shows.
    ins.param("id").setInteger(1);
    // The text has 30 UTF-16 units, the emoji taking two of them, so left(60) keeps it whole and
    // it fits the column.
    ins.param("NOME").setString(accents.left(60));
    ins.param("CODIGO").setString(QStringLiteral("ab"));
    ins.param("VALOR").setCurrency(Currency::fromRaw(123456789012345678LL)); // 12345678901234.5678
    ins.param("PRECO").setCurrency(Currency::fromRaw(-12345)); // -1.2345 -> -1.23 (server rounds)
    // A decimal column also takes its value as text, with a point as the separator; the server
    // converts it to the column's three decimals.
    ins.param("QTD").setString(QStringLiteral("-2.5"));
    ins.param("REAL_").setDouble(0.1);
    // Day zero of TDateTime. A reader that took a zero day count for a missing value would lose
    // this date.
    ins.param("DATA").setDate(QDate(1899, 12, 30));
    ins.param("HORA").setTime(QTime(7, 8, 9, 500));
    ins.param("MOMENTO").setDateTime(moment);
    ins.param("ATIVO").setBoolean(true);
    ins.param("PEQ").setInteger(-32768);
    ins.param("GRANDE").setInteger(std::numeric_limits<qint64>::min());
    ins.param("TEXTO").setTextBlob(longText);
    ins.param("BYTES").setBlob(bytes);
    // The length is passed because the first byte is zero: without it QByteArray would stop there
    // and be empty. Four bytes fill CRU exactly, so no padding comes back.
    ins.param("CRU").setBlob(QByteArray("\x00\x01\x02\xff", 4));
    ins.execute();
    EXPECT_EQ(ins.rowsAffected(), 1);

    Query q(conn, QStringLiteral("select * from T_VALUES where ID = :ID"));
    q.param("ID").setInteger(1);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("nome").asString(), accents.left(60));
    EXPECT_EQ(q.field("CODIGO").asString(), QStringLiteral("ab")); // CHAR read without its padding
    EXPECT_EQ(q.field("VALOR").asCurrency(), Currency::fromRaw(123456789012345678LL));
    EXPECT_EQ(q.field("VALOR").asString(), QStringLiteral("12345678901234.5678"));
    // Currency counts ten-thousandths, so the -1.23 kept by the two-decimal column is raw -12300,
    // not the -12345 that was sent.
    EXPECT_EQ(q.field("PRECO").asCurrency(), Currency::fromRaw(-12300));
    EXPECT_EQ(q.field("QTD").asCurrency(), Currency::fromRaw(-25000));
    // The column stores -2.500; the text form drops the trailing zeros.
    EXPECT_EQ(q.field("QTD").asString(), QStringLiteral("-2.5"));
    EXPECT_DOUBLE_EQ(q.field("REAL_").asDouble(), 0.1);
    EXPECT_EQ(q.field("DATA").asDate(), QDate(1899, 12, 30));
    EXPECT_EQ(q.field("DATA").asTDateTime(), TDateTime(0));
    EXPECT_EQ(q.field("HORA").asTime(), QTime(7, 8, 9, 500));
    EXPECT_EQ(q.field("MOMENTO").asDateTime(), moment);
    // The text form is day first and stops at seconds, so the 123 milliseconds that asDateTime
    // returns do not appear in it.
    EXPECT_EQ(q.field("MOMENTO").asString(), QStringLiteral("29/02/2024 23:59:58"));
    EXPECT_TRUE(q.field("ATIVO").asBoolean());
    EXPECT_EQ(q.field("PEQ").asInteger(), -32768);
    EXPECT_EQ(q.field("GRANDE").asInt64(), std::numeric_limits<qint64>::min());
    EXPECT_THROW(q.field("GRANDE").asInteger(), DbError); // never wrapped into a 32-bit value
    EXPECT_EQ(q.field("TEXTO").asString(), longText);
    EXPECT_EQ(q.field("BYTES").asBytes(), bytes);
    EXPECT_EQ(q.field("CRU").asBytes(), QByteArray("\x00\x01\x02\xff", 4));

    const FieldInfo &valor = q.fieldInfo(q.fieldIndex(QStringLiteral("VALOR")));
    EXPECT_EQ(valor.type, ColumnType::Numeric);
    // Scale is given as the positive number of decimals, whereas the engine itself describes a
    // NUMERIC with a negative scale.
    EXPECT_EQ(valor.scale, 4);
    EXPECT_EQ(valor.precision, 18);
    EXPECT_EQ(valor.relation, QStringLiteral("T_VALUES"));
    const FieldInfo &nome = q.fieldInfo(q.fieldIndex(QStringLiteral("NOME")));
    EXPECT_EQ(nome.type, ColumnType::String);
    // The size is the declared length in characters. In UTF-8 a character may take up to four
    // bytes, so a byte length would be a different number.
    EXPECT_EQ(nome.size, 60);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex(QStringLiteral("TEXTO"))).type, ColumnType::TextBlob);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex(QStringLiteral("BYTES"))).type, ColumnType::Blob);
    EXPECT_EQ(q.fieldInfo(q.fieldIndex(QStringLiteral("CODIGO"))).type, ColumnType::FixedString);
    // An unknown name gives -1 from fieldIndex but an error from field, so a caller that must test
    // for a column should use the index.
    EXPECT_EQ(q.fieldIndex(QStringLiteral("NAO_EXISTE")), -1);
    EXPECT_THROW(q.field(QStringLiteral("NAO_EXISTE")), DbError);
    // The query matched a single row, which open had already read; next finds nothing more and
    // leaves the query at its end.
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(q.eof());
}

// Preparing tells the columns as running does, and runs nothing: a statement whose every run fails (its
// total divides by zero) is described all the same, stays closed, and fails only once it is opened.
TEST_F(QueryTest, PrepareDescribesTheColumnsWithoutRunningTheStatement)
{
    // Opened for real, this query supplies the reference that the merely prepared one is compared
    // with.
    Query lida(conn, QStringLiteral("select * from T_VALUES"));
    lida.open();
    Query descrita(conn, QStringLiteral("select * from T_VALUES"));
    EXPECT_EQ(descrita.prepare(), StatementKind::Select);
    EXPECT_FALSE(descrita.isOpen());
    ASSERT_EQ(descrita.fieldNames(), lida.fieldNames());
    for (int i = 0; i < lida.fieldCount(); ++i) {
        SCOPED_TRACE(lida.fieldInfo(i).name.toStdString());
        const FieldInfo &a = descrita.fieldInfo(i);
        const FieldInfo &b = lida.fieldInfo(i);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.relation, b.relation);
    }
    lida.close();

    // The divisor is zero for each row, so the sum fails as soon as a row is read. Describing the
    // columns needs no row, which lets prepare succeed.
    Query falha(conn, QStringLiteral("select count(*) as N, sum(1 / (RDB$RELATION_ID * 0)) as S from "
                                     "RDB$DATABASE where RDB$RELATION_ID >= :MINIMO"));
    EXPECT_EQ(falha.prepare(), StatementKind::Select);
    // Column names are available here although the query is closed, because prepare filled them
    // in.
    EXPECT_EQ(falha.fieldNames(), (QStringList{QStringLiteral("N"), QStringLiteral("S")}));
    EXPECT_EQ(falha.fieldInfo(falha.fieldIndex(QStringLiteral("S"))).type, ColumnType::BigInt);
    EXPECT_FALSE(falha.isOpen());
    EXPECT_TRUE(falha.eof());
    EXPECT_THROW(falha.field(QStringLiteral("N")).asInteger(), DbError); // no row was read
    // With 0 as the minimum the row of RDB$DATABASE passes the filter, so the division is really
    // reached and open fails.
    falha.param(QStringLiteral("MINIMO")).setInteger(0);
    EXPECT_THROW(falha.open(), DbError);
    // A failed open must leave the query closed, not half open on a cursor with no row.
    EXPECT_FALSE(falha.isOpen());
}

// A statement run again keeps its prepared form; each run sends the values it is given, whatever their kind,
// length or NULL was at the run before, and reads the same columns.
TEST_F(QueryTest, AStatementRunAgainSendsEachRunsValuesWhateverTheLastRunSent)
{
    Query ins(conn, QStringLiteral(
                        "insert into T_VALUES (ID, NOME, VALOR, DATA, TEXTO) values (:ID, :NOME, :VALOR, "
                        ":DATA, :TEXTO)"));
    struct TLinha
    {
        int id;
        QVariant nome; // invalid: NULL
        bool valorEmTexto;
        bool comData;
    };
    // Neighbouring rows differ in what they send: a longer name, a value sent as text with a NULL
    // date, a NULL name, 60 two-byte letters, an empty name, then "ab" again. A buffer, length or
    // NULL flag kept from the previous run would show up in the row after it.
    const std::vector<TLinha> linhas{
        {1, QStringLiteral("a"), false, true},       {2, QStringLiteral("ab"), false, true},
        {3, QStringLiteral("ab"), true, false},      {4, QVariant(), true, true},
        {5, QString(60, QChar(u'é')), false, false}, {6, QStringLiteral(""), false, true},
        {7, QStringLiteral("ab"), false, true},
    };
    for (const TLinha &l : linhas) {
        ins.param("ID").setInteger(l.id);
        // Parameters keep their values from one execution to the next, so a NULL has to be set
        // explicitly; skipping the call would send the previous row's name again.
        if (l.nome.isValid())
            ins.param("NOME").setString(l.nome.toString());
        else
            ins.param("NOME").setNull();
        // The value goes as text for some rows and as Currency for others. Row 3 sends "3.5",
        // which must read back as raw 35000, that is 3 * 10000 + 5000; row 2 sends raw 20000.
        if (l.valorEmTexto)
            ins.param("VALOR").setString(QStringLiteral("%1.5").arg(l.id));
        else
            ins.param("VALOR").setCurrency(Currency::fromRaw(l.id * 10000));
        if (l.comData)
            ins.param("DATA").setDate(QDate(2024, 1, l.id));
        else
            ins.param("DATA").setNull();
        ins.param("TEXTO").setTextBlob(QString(l.id * 1000, QChar(u'x')));
        ins.execute();
    }

    // One statement serves two kinds of lookup. A comparison with NULL is never true in SQL, so
    // setting one of the two parameters to NULL leaves the other to choose the rows.
    Query q(conn,
            QStringLiteral("select ID, NOME, VALOR, DATA, char_length(TEXTO) as TAMANHO from T_VALUES where "
                           "ID = :ID or NOME = :NOME"));
    // The second round takes the statement from row 7 straight back to row 1, so going from later
    // values to earlier ones is covered too.
    for (int volta = 0; volta < 2; ++volta)
        for (const TLinha &l : linhas) {
            SCOPED_TRACE(l.id);
            q.param("ID").setInteger(l.id);
            q.param("NOME").setNull();
            q.open();
            ASSERT_FALSE(q.eof());
            ASSERT_EQ(q.fieldCount(), 5);
            EXPECT_EQ(q.fieldNames(), QStringList({"ID", "NOME", "VALOR", "DATA", "TAMANHO"}));
            EXPECT_EQ(q.field("ID").asInteger(), l.id);
            // The empty name of row 6 must come back as an empty text that is not NULL, and the
            // absent name of row 4 as NULL. The text comparison below cannot tell the two apart,
            // since a null QString equals an empty one.
            EXPECT_EQ(q.field("NOME").isNull(), !l.nome.isValid());
            EXPECT_EQ(q.field("NOME").asString(), l.nome.toString());
            EXPECT_EQ(q.field("VALOR").asCurrency(),
                      Currency::fromRaw(l.valorEmTexto ? l.id * 10000 + 5000 : l.id * 10000));
            EXPECT_EQ(q.field("DATA").asDate(), l.comData ? QDate(2024, 1, l.id) : QDate());
            EXPECT_EQ(q.field("TAMANHO").asInteger(), l.id * 1000);
            q.next();
            EXPECT_TRUE(q.eof());
            q.close();
            // Closing drops the column descriptions as well as the rows; the next open has to
            // bring them back.
            EXPECT_EQ(q.fieldCount(), 0);
        }
    // the same statement looking rows up by the text: two rows, then none
    q.param("ID").setNull();
    q.param("NOME").setString(QStringLiteral("ab"));
    QList<int> ids;
    for (q.open(); !q.eof(); q.next())
        ids << q.field("ID").asInteger();
    // These are the rows that linhas stores with the name "ab".
    EXPECT_EQ(ids, QList<int>({2, 3, 7}));
    q.param("NOME").setString(QStringLiteral("nenhum"));
    q.open();
    EXPECT_TRUE(q.eof());
}

// Texts are read where the row keeps them, dates counted from the engine's first day: each run of one
// statement reads what the engine gives, a CHAR without its trailing blanks, OCTETS byte for byte (a CHAR's
// padding kept), a NULL as an empty text. A text read shared with those met before in its column is the
// text read alone, one string for a text met again.
TEST_F(QueryTest, TextsAndDatesReadFromTheRowAreWhatTheEngineGives)
{
    // One parameter feeds five columns: the text as VARCHAR and CHAR, the same two as raw octets,
    // and its length in bytes. Comparing them within one row shows what each column type does to
    // the same input.
    Query textos(conn, QStringLiteral("select cast(:S as varchar(20)), cast(:S as char(12)), cast(:S as "
                                      "varchar(20) character set octets), cast(:S as char(12) character set "
                                      "octets), octet_length(cast(:S as varchar(20))) from rdb$database"));
    const QList<QVariant> valores{QVariant(),
                                  QStringLiteral(""),
                                  QStringLiteral("abc"),
                                  QStringLiteral("  abc  "),
                                  QStringLiteral("ação ü"),
                                  QStringLiteral("😀x"),
                                  QStringLiteral("abcdefghijkl")};
    QHash<QByteArray, QString> vistos[5]; // one per column: the same bytes are another text in octets
    // The caches outlive the round, so the second pass meets texts that are already in them, while
    // the first also covers adding them.
    for (int volta = 0; volta < 2; ++volta)
        for (const QVariant &v : valores) {
            const QString s = v.toString();
            SCOPED_TRACE(s.toStdString());
            if (v.isValid())
                textos.param("S").setString(s);
            else
                textos.param("S").setNull();
            textos.open();
            ASSERT_FALSE(textos.eof());
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(textos.field(i).isNull(), !v.isValid());
            EXPECT_EQ(textos.field(0).asString(), s);
            // The expected CHAR text loses its trailing blanks only: "  abc  " becomes "  abc",
            // with the leading ones kept. Blanks that belonged to the value go with the padding,
            // since the column cannot tell them apart.
            QString semBrancos = s;
            while (semBrancos.endsWith(QLatin1Char(' ')))
                semBrancos.chop(1);
            EXPECT_EQ(textos.field(1).asString(), semBrancos);
            const QByteArray utf8 = s.toUtf8();
            // An octets column is read with one character per byte, as Latin-1 does. The letter
            // "ç" takes two bytes in UTF-8 and so becomes two characters here.
            EXPECT_EQ(textos.field(2).asString(), QString::fromLatin1(utf8));
            // A CHAR of octets is padded with zero bytes, not blanks, up to 12. "ação ü" takes 9
            // bytes and gets 3 zeros; "abc" gets 9. A NULL has no bytes at all, so no padding is
            // computed for it.
            const QByteArray preenchido =
                v.isValid() ? utf8 + QByteArray(12 - textos.field(4).asInteger(), '\0') : QByteArray();
            EXPECT_EQ(textos.field(3).asString(), QString::fromLatin1(preenchido));
            for (int i = 0; i < 4; ++i) // the same as the bytes give
                EXPECT_EQ(textos.field(i).asString(), i >= 2 ? QString::fromLatin1(textos.field(i).asBytes())
                                                             : QString::fromUtf8(textos.field(i).asBytes()));
            for (int i = 0; i < 5; ++i) {
                const QString compartilhado = textos.field(i).asSharedString(vistos[i]);
                EXPECT_EQ(compartilhado, textos.field(i).asString()) << i;
                // Checked apart from equality, because a null QString and an empty one compare
                // equal.
                EXPECT_EQ(compartilhado.isNull(), textos.field(i).asString().isNull()) << i;
                // Equal contents would not prove that a string was reused, so a second read has to
                // share the same buffer as the first. Column 4 is a number and is left out, as are
                // empty texts.
                if (i < 4 && !compartilhado.isEmpty()) {
                    EXPECT_TRUE(textos.field(i).asSharedString(vistos[i]).isSharedWith(compartilhado)) << i;
                }
            }
            textos.close();
        }

    Query datas(conn,
                QStringLiteral("select cast(:D as date), cast(cast(:D as date) as timestamp), extract(year "
                               "from cast(:D as date)), extract(month from cast(:D as date)), "
                               "extract(day from cast(:D as date)) from rdb$database"));
    // The dates sit where a day count tends to go wrong: both ends of the engine's range, the days
    // around 17 November 1858, which the engine counts as 0 so that the day before is -1, the 1582
    // calendar change, and leap and non-leap centuries such as 2000 and 1900.
    for (const char *d : {"0001-01-01", "0100-03-01", "1582-10-04", "1582-10-15", "1858-11-16", "1858-11-17",
                          "1858-11-18", "1899-12-30", "1900-02-28", "1900-03-01", "1970-01-01", "2000-02-29",
                          "2024-02-29", "2038-01-19", "9999-12-31"}) {
        SCOPED_TRACE(d);
        datas.param("D").setString(QLatin1String(d));
        datas.open();
        ASSERT_FALSE(datas.eof());
        // The expected date is built from the year, month and day the engine extracts, then
        // compared with Qt's own reading of the text. Only when the two calendars agree does a
        // mismatch below point at the conversion of the day count.
        const QDate esperada(datas.field(2).asInteger(), datas.field(3).asInteger(),
                             datas.field(4).asInteger());
        EXPECT_EQ(esperada, QDate::fromString(QLatin1String(d), Qt::ISODate));
        EXPECT_EQ(datas.field(0).asDate(), esperada);
        EXPECT_EQ(datas.field(1).asDate(), esperada);
        EXPECT_EQ(datas.field(1).asDateTime(), QDateTime(esperada, QTime(0, 0)));
        datas.close();
    }
    datas.param("D").setNull();
    datas.open();
    EXPECT_TRUE(datas.field(0).isNull());
    // A NULL date reads as an invalid QDate, not as the engine's day zero.
    EXPECT_FALSE(datas.field(0).asDate().isValid());
}

TEST_F(QueryTest, NullsAndUnsetParametersReadAsEmptyValues)
{
    Query ins(conn, QStringLiteral("insert into T_VALUES (ID, NOME, VALOR, DATA, TEXTO, ATIVO) "
                                   "values (:ID, :NOME, :VALOR, :DATA, :TEXTO, :ATIVO)"));
    ins.param("ID").setInteger(2);
    ins.param("NOME").setNull();
    ins.param("DATA").setDate(QDate()); // invalid date -> NULL
    ins.execute();                      // VALOR, TEXTO, ATIVO never set -> NULL

    // NADA is a bare null that belongs to no table column, so reading it must work without a
    // declared type to go by.
    Query q(conn, QStringLiteral(
                      "select NOME, VALOR, DATA, TEXTO, ATIVO, null as NADA from T_VALUES where ID = 2"));
    q.open();
    ASSERT_FALSE(q.eof());
    for (const char *name : {"NOME", "VALOR", "DATA", "TEXTO", "ATIVO", "NADA"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(q.field(QLatin1String(name)).isNull());
        EXPECT_EQ(q.field(QLatin1String(name)).asString(), QString());
        // The variant is invalid for a NULL, which keeps it distinct from a zero or an empty text.
        EXPECT_FALSE(q.field(QLatin1String(name)).asVariant().isValid());
    }
    // The typed readers do not throw on NULL: money gives zero, a date is invalid and a boolean is
    // false. Code that must tell NULL from zero has to ask isNull first.
    EXPECT_EQ(q.field("VALOR").asCurrency(), Currency());
    EXPECT_FALSE(q.field("DATA").asDate().isValid());
    EXPECT_FALSE(q.field("ATIVO").asBoolean());
}

// Under Brazil's old daylight-saving rules midnight did not exist on the day the clocks went forward
// (e.g. 04/11/2018 in São Paulo): such a wall-clock value must still be written and read, not turn NULL.
TEST_F(QueryTest, WallClockTimesSkippedByDaylightSavingSurvive)
{
    // Changes the process's time zone for this test alone. The destructor puts the old one back
    // even when an ASSERT leaves the test early, so later tests do not run under it.
    struct LocalZone
    {
        QByteArray before = qgetenv("TZ");
        // Tells an unset TZ from an empty one, which qgetenv alone may not make clear. Both
        // members are initialised before the constructor body overwrites the variable.
        bool had = qEnvironmentVariableIsSet("TZ");
        LocalZone()
        {
            qputenv("TZ", "America/Sao_Paulo");
            // The C library keeps the zone it has already worked out; tzset makes it read TZ
            // again.
            tzset();
        }
        ~LocalZone()
        {
            if (had)
                qputenv("TZ", before);
            else
                qunsetenv("TZ");
            tzset();
        }
    } zone;
    const QDate day(2018, 11, 4);
    // On that night the clocks jumped from 00:00 to 01:00, so 00:30:15 lies inside the missing
    // hour, as does the midnight that stands for the bare date.
    const QTime time(0, 30, 15);
    const TDateTime moment = TDateTime::fromDateTime(day, time);

    Query ins(conn,
              QStringLiteral("insert into T_VALUES (ID, DATA, MOMENTO, NOME) values (:ID, :DATA, :M, :N)"));
    ins.param("ID").setInteger(7);
    ins.param("DATA").setDateTime(TDateTime::fromDate(day));
    ins.param("M").setDateTime(moment);
    ins.param("N").setNull();
    ins.execute();
    // The second row sends the same moment as a QDateTime in local time instead of a TDateTime.
    // DATA and N are not set again: they keep the values of the first run, so both rows must read
    // alike.
    ins.param("ID").setInteger(8);
    ins.param("M").setDateTime(QDateTime(day, time));
    ins.execute();

    Query q(conn, QStringLiteral("select DATA, MOMENTO, cast(MOMENTO as time) as HORA from T_VALUES "
                                 "where ID in (7, 8) order by ID"));
    int rows = 0;
    for (q.open(); !q.eof(); q.next(), ++rows) {
        SCOPED_TRACE(q.field("MOMENTO").asString().toStdString());
        ASSERT_FALSE(q.field("DATA").isNull());
        ASSERT_FALSE(q.field("MOMENTO").isNull());
        EXPECT_EQ(q.field("DATA").asDate(), day);
        // Compares the underlying numbers, so a shift too small to change the printed date or time
        // would still be caught.
        EXPECT_EQ(q.field("DATA").asTDateTime().value(), TDateTime::fromDate(day).value());
        EXPECT_EQ(q.field("MOMENTO").asString(), QStringLiteral("04/11/2018 00:30:15"));
        EXPECT_EQ(q.field("MOMENTO").asTDateTime().value(), moment.value());
        EXPECT_EQ(q.field("MOMENTO").asTime(), time);
        EXPECT_EQ(q.field("HORA").asTime(), time);
    }
    // Without this count the checks inside the loop would pass just as well if no row had come
    // back.
    EXPECT_EQ(rows, 2);
}

// A NUMERIC beyond the money range must not wrap around into some other amount.
TEST_F(QueryTest, NumericOutsideTheMoneyRangeIsAnErrorNotAnotherAmount)
{
    // Currency holds ten-thousandths in 64 bits, so its largest amount is 922337203685477.5807.
    // GRANDE would need raw 10000000000000005000, and MENOR overflows on the negative side when
    // its two decimals become four. LIMITE becomes raw 9223372036854775800, which is 7 below the
    // maximum and must still be accepted.
    Query q(conn, QStringLiteral("select cast(1000000000000000.5 as numeric(18,1)) as GRANDE,"
                                 " cast(-92233720368547758.07 as numeric(18,2)) as MENOR,"
                                 " cast(922337203685477.58 as numeric(18,2)) as LIMITE from RDB$DATABASE"));
    q.open();
    EXPECT_THROW(q.field("GRANDE").asCurrency(), DbError);
    EXPECT_THROW(q.field("MENOR").asCurrency(), DbError);
    EXPECT_EQ(q.field("LIMITE").asCurrency(), Currency::fromRaw(9223372036854775800LL));
    // The text form does not pass through Currency, so it can show an amount that asCurrency
    // refuses.
    EXPECT_EQ(q.field("GRANDE").asString(), QStringLiteral("1000000000000000.5"));
}

TEST_F(QueryTest, RepeatedNamesStringsInsideLiteralsAndComments)
{
    // Names are collected once whatever their case, so :A and :a are a single parameter and 21
    // gives 42. The colons inside the quoted text and the two comments are not parameters; the
    // line break ends the second comment, so "as UM" is still SQL.
    Query q(conn, QStringLiteral("select cast(:A as integer) + cast(:a as integer) as SOMA, ':NAO' as TXT, "
                                 "/* :X */ 1 -- :Y\n as UM, cast(:B as varchar(20)) as B "
                                 "from RDB$DATABASE"));
    EXPECT_EQ(q.paramNames(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    q.param("A").setInteger(21);
    // The quote travels as part of a bound value, so it needs no doubling.
    q.param("B").setString(QStringLiteral("o'brien"));
    q.open();
    EXPECT_EQ(q.field("SOMA").asInteger(), 42);
    EXPECT_EQ(q.field("TXT").asString(), QStringLiteral(":NAO"));
    EXPECT_EQ(q.field("B").asString(), QStringLiteral("o'brien"));
    EXPECT_THROW(q.param(QStringLiteral("X")), DbError);
}

TEST_F(QueryTest, BigIntReadAsIntegerOnlyWithinThe32BitRange)
{
    // The first two values are the ends of the 32-bit range and must be accepted; the third is one
    // past the upper end. The last is 2 to the power 32 plus 1, whose low 32 bits hold just 1.
    Query q(conn, QStringLiteral("select cast(2147483647 as bigint) as MAIOR, cast(-2147483648 as bigint) "
                                 "as MENOR, cast(2147483648 as bigint) as ALEM, cast(4294967297 as bigint) "
                                 "as VOLTA from RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field("MAIOR").asInteger(), 2147483647);
    EXPECT_EQ(q.field("MENOR").asInteger(), std::numeric_limits<int>::min());
    EXPECT_THROW(q.field("ALEM").asInteger(), DbError);
    EXPECT_THROW(q.field("VOLTA").asInteger(), DbError); // would have read as 1
    EXPECT_EQ(q.field("VOLTA").asInt64(), 4294967297LL);
}

TEST_F(QueryTest, ProcedureOutputsAndExecuteBlock)
{
    Query p(conn, QStringLiteral("execute procedure SP_DOBRO(:X)"));
    p.param("X").setInteger(21);
    p.execute();
    // A procedure run with execute has its outputs ready as a single row, with no open needed;
    // next then finds nothing further.
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.field("Y").asInteger(), 42);
    EXPECT_EQ(p.field("TXT").asString(), QStringLiteral("dobro"));
    EXPECT_FALSE(p.next());

    // The body's ":V" is the block's own variable, not a parameter.
    Query b(conn, QStringLiteral(
                      "execute block (N integer = :N) returns (R integer) as declare variable V integer; "
                      "begin V = N + 1; R = :V; suspend; end"));
    // The header's ":N" is the one name taken as a parameter. With N = 9 the block computes V = 10
    // and returns it as R.
    EXPECT_EQ(b.paramNames(), QStringList(QStringLiteral("N")));
    b.param("N").setInteger(9);
    b.open();
    ASSERT_FALSE(b.eof());
    EXPECT_EQ(b.field("R").asInteger(), 10);
}

TEST_F(QueryTest, IterationAndRowsAffected)
{
    Query ins(conn, QStringLiteral("insert into T_VALUES (ID, PRECO) values (:ID, :P)"));
    for (int i = 1; i <= 5; ++i) {
        ins.param("ID").setInteger(i);
        ins.param("P").setCurrency(Currency(i));
        ins.execute();
    }
    // PRECO starts equal to ID. Rows 3, 4 and 5 are doubled to 6, 8 and 10 while 1 and 2 stay,
    // which gives the three rows affected and the total of 27 checked below.
    Query upd(conn, QStringLiteral("update T_VALUES set PRECO = PRECO * 2 where ID > :ID"));
    upd.param("ID").setInteger(2);
    upd.execute();
    EXPECT_EQ(upd.rowsAffected(), 3);

    Query q(conn, QStringLiteral("select ID, PRECO from T_VALUES order by ID"));
    QList<int> ids;
    Currency total;
    for (q.open(); !q.eof(); q.next()) {
        ids << q.field("ID").asInteger();
        total += q.field("PRECO").asCurrency();
    }
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(total, Currency(1 + 2 + 6 + 8 + 10));
}

// The rows changed are those of the query's last execution: asked before or after its transaction ends,
// after the query closed, after a run again that changes another number of rows; none for a select, the
// count of each execution in a transaction of its own.
TEST_F(QueryTest, RowsAffectedFollowTheLastExecution)
{
    Query ins(conn, QStringLiteral("insert into T_VALUES (ID, PRECO) values (:ID, 1)"));
    for (int i = 1; i <= 4; ++i) {
        ins.param("ID").setInteger(i);
        ins.execute();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    {
        Transaction t(conn);
        Query upd(conn, QStringLiteral("update T_VALUES set PRECO = PRECO + 1 where ID > :ID"), &t);
        // Of the four rows, only row 4 has an ID above 3, while three have one above 1. Differing
        // counts make it plain which run the figure comes from, and a sum of both would give 4.
        upd.param("ID").setInteger(3);
        upd.execute();
        upd.param("ID").setInteger(1);
        upd.execute(); // the count of this run, not the first's
        t.commit();
        EXPECT_EQ(upd.rowsAffected(), 3);
        upd.close();
        EXPECT_EQ(upd.rowsAffected(), 3);
    }
    Transaction desfeita(conn);
    Query sobe(conn, QStringLiteral("update T_VALUES set PRECO = PRECO + 1 where ID > :ID"), &desfeita);
    // Each pair is a limit and the rows above it: 4 above 0, none above 9, 2 above 2. The zero in
    // the middle shows that a run which changes nothing does not keep the count of the run before.
    for (const auto &[acima, linhas] : {std::pair{0, 4}, std::pair{9, 0}, std::pair{2, 2}}) {
        sobe.param("ID").setInteger(acima);
        sobe.execute();
        EXPECT_EQ(sobe.rowsAffected(), linhas) << acima;
    }
    // Has to come before the delete: desfeita still holds uncommitted changes to the four rows,
    // and a delete of the same rows from another transaction would conflict with them.
    desfeita.rollback();
    Query del(conn, QStringLiteral("delete from T_VALUES where ID <= :ID"));
    del.param("ID").setInteger(2);
    del.execute();
    EXPECT_EQ(del.rowsAffected(), 2);
    Query sel(conn, QStringLiteral("select ID from T_VALUES"));
    sel.open();
    EXPECT_EQ(sel.rowsAffected(), 0);
    sel.close();
    // Rows 1 and 2 are already gone, so a limit of 9 finds just 3 and 4. The count is again 2,
    // this time from other rows.
    del.param("ID").setInteger(9);
    del.execute();
    EXPECT_EQ(del.rowsAffected(), 2);
}

TEST_F(QueryTest, ServerErrorsCarryTheEngineTextAndCodes)
{
    Query q(conn, QStringLiteral("select * from TABELA_QUE_NAO_EXISTE"));
    try {
        q.open();
        // Reached only if open returns without throwing, which would otherwise let the test pass
        // with nothing checked.
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.contains(QStringLiteral("table unknown")));
        EXPECT_TRUE(e.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")));
        // The engine's general code for an unknown object is -204, while the SQLSTATE 42S02 says
        // that it is a table.
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_EQ(e.sqlState(), QStringLiteral("42S02"));
        EXPECT_FALSE(e.gdsCodes().empty());
        EXPECT_FALSE(e.isLostConnection());
    }
    Query dup(conn, QStringLiteral("insert into T_VALUES (ID) values (7)"));
    // This run commits the row with ID 7, so the identical second run breaks the primary key. The
    // error is recognised both by its kind and by the engine's own words.
    dup.execute();
    try {
        dup.execute();
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isUniqueViolation());
        EXPECT_TRUE(e.contains(QStringLiteral("violation of PRIMARY")));
    }
}

TEST_F(QueryTest, ConnectionCanBeClosedAndReopened)
{
    Query q(conn, QStringLiteral("select count(*) from RDB$DATABASE"));
    q.open();
    // The open query does not stop the connection from answering a ping. After close, ping returns
    // false instead of throwing, so it can be used as a plain test.
    EXPECT_TRUE(conn.ping());
    conn.close(); // rolls back the query's open transaction
    EXPECT_FALSE(conn.ping());
    conn.open();
    q.open(); // prepared again on the new attachment
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

TEST_F(QueryTest, KilledAttachmentIsALostConnectionAndReconnects)
{
    Query id(conn, QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
    id.open();
    // Read while the attachment is alive, since the other connection needs this number to pick out
    // which one to end.
    const qint64 mine = id.field(0).asInt64();
    id.close();

    Connection admin(dbtest::params());
    admin.open();
    // Deleting a row of MON$ATTACHMENTS makes the engine end that attachment. It is done from a
    // second connection so that the one issuing the command survives it.
    Query kill(admin, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID"));
    kill.param("ID").setInteger(mine);
    kill.execute();

    Query q(conn, QStringLiteral("select 1 from RDB$DATABASE"));
    try {
        // The client learns of the loss when it next uses the attachment, which happens here.
        q.open();
        FAIL() << "the attachment still works";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isLostConnection()) << e.message().toStdString();
        EXPECT_TRUE(e.contains(QStringLiteral("shutdown")));
    }
    EXPECT_FALSE(conn.ping());
    conn.reconnect();
    // The same Query object works after reconnect without being built again, so callers may keep
    // their queries across a lost connection.
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

} // namespace
