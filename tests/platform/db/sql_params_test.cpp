/*
 * Runs a table of SQL texts through parseSqlParams and compares two results for each row: the text
 * with its markers rewritten, and the parameter names listed by position.
 */
#include <gtest/gtest.h>

#include "platform/db/sql_params.h"

using namespace tavil::platform::db;

TEST(SqlParams, MarkersBecomeQuestionMarksOutsideLiteralsAndComments)
{
    struct Case
    {
        const char *sql;
        const char *expected;
        // Names in the order of the question marks, in upper case and repeated where a marker
        // repeats: :A, :b, :A gives A, B, A.
        QStringList positions;
    };
    // In a procedure or trigger definition the colon names belong to the body, so the text stays
    // whole; execute block has its marker replaced in the header but not after its "as".
    const Case cases[] = {
        {"select * from T where A = :A and B = :b and C = :A",
         "select * from T where A = ? and B = ? and C = ?",
         {"A", "B", "A"}},
        {"select ':X', \":Y\", 'it''s :Z' from T where A=:A1_$",
         "select ':X', \":Y\", 'it''s :Z' from T where A=?",
         {"A1_$"}},
        {"select 1 /* :X */ from T -- :Y\nwhere A = :A",
         "select 1 /* :X */ from T -- :Y\nwhere A = ?",
         {"A"}},
        {"select cast(x as time) from T where H = '10:30'",
         "select cast(x as time) from T where H = '10:30'",
         {}},
        {"create or alter procedure P (A int) as begin :A = 1; end",
         "create or alter procedure P (A int) as begin :A = 1; end",
         {}},
        {"  CREATE TRIGGER T1 for T before insert as begin new.ID = :x; end",
         "  CREATE TRIGGER T1 for T before insert as begin new.ID = :x; end",
         {}},
        {"execute block (P int = :P) returns (R int) as declare V int; begin R = :V + :P; suspend; end",
         "execute block (P int = ?) returns (R int) as declare V int; begin R = :V + :P; suspend; end",
         {"P"}},
        {"update T set A = :A where B = 'unterminated :B",
         "update T set A = ? where B = 'unterminated :B",
         {"A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const ParsedSql p = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.expected));
        EXPECT_EQ(p.positions, c.positions);
    }
}
