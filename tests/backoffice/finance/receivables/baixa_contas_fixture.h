/*
 * Prepares accounts to be written off, marks them and reads back what a write-off recorded. SetUp
 * puts in place the accounts, the parameters that point to them and a trigger that makes one
 * chosen movement fail. A test stores overdue accounts with receber or pagar, marks their ids with
 * marca, and afterwards compares the results through baixa, movimentosBaixa and marcas. The
 * exception has to exist before SetUp defines the trigger, so it is created at suite level.
 */
#pragma once

// The write-off's test database: the write-off accounts 901 (CTA_BAIXA_REC) and 902 (CTA_BAIXA_PAG) over the
// receivables and payables of ContasTest, the marks of employee 3, and a trigger that refuses the write-off's
// daily movement of 222,00 (a movement failing inside one account's transaction).
#include "backoffice/finance/receivables/baixa_contas.h"
#include "contas_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/receivables.h"

namespace tavil::test {

inline constexpr int kFuncionario = 3;
inline constexpr int kContaDespCobranca = 530;
// SetUp repeats 901 and 902 as literals in its SQL and parameters, so these constants and those
// texts must change together.
inline constexpr int kBaixaRec = 901;
inline constexpr int kBaixaPag = 902;

class BaixaContasTest : public ContasTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO", "TB_CTAPAG_BAIXA_MOVTO", "TB_CTAREC_AGRUPA_ITENS"});
        ContasTest::SetUp();
        // Clearing the marks here lets marcas count from zero in each test.
        TestDatabase::instance().emptyTables({"TB_TEMP_MARCADO", "TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA_BOLETO",
                                              "TB_CTAREC_AGRUPA"});
        // Only these two accounts are replaced; the rest of the chart of accounts stays for the
        // other parameters and for the accounts being written off.
        exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA in (901, 902)"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (901, "
                            "'3.09.01.01.001', 'PERDAS COM INCOBRAVEIS', 'A')"));
        exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (902, "
                            "'4.09.01.01.001', 'GANHOS COM IMPAGAVEIS', 'A')"));
        // parametro only inserts, so the old rows must go first or a key would have two values.
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO in ('CTA_BAIXA_REC', 'CTA_BAIXA_PAG', "
                            "'CTA_CTAS_RECEBER', 'CTA_CTAS_PAGAR')"));
        parametro("CTA_BAIXA_REC", "901");
        parametro("CTA_BAIXA_PAG", "902");
        parametro("CTA_CTAS_RECEBER", "120");
        parametro("CTA_CTAS_PAGAR", "220");
        // Both conditions must hold. A movement of 222,00 with another history passes, and so does
        // a write-off of any other amount, so a test can make one account fail among several by
        // giving it the value 222,00.
        exec(QStringLiteral("create or alter trigger TB_MOVDIARIO_FALHA_TESTE for TB_MOVDIARIO before insert as "
                            "begin if (new.VLR_MOVTO = 222 and new.HISTORICO starting with 'Baixa de conta') then "
                            "exception E_TESTE_MOVIMENTO; end"));
    }

    static void SetUpTestSuite()
    {
        auto &c = TestDatabase::instance().connection();
        // A plain create would fail on the second run, because the exception stays in the database
        // after the tests.
        platform::db::Query q(c, QStringLiteral("select 1 from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = "
                                                "'E_TESTE_MOVIMENTO'"));
        q.open();
        if (q.eof()) {
            platform::db::Query e(c, QStringLiteral("create exception E_TESTE_MOVIMENTO 'movimento recusado'"));
            e.execute();
        }
    }

    void TearDown() override
    {
        // Dropped after each test so that movements of 222,00 in other suites are not refused.
        exec(QStringLiteral("drop trigger TB_MOVDIARIO_FALHA_TESTE"));
        ContasTest::TearDown();
    }

    static void parametro(const char *chave, const char *valor)
    {
        exec(QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values "
                            "(next value for GEN_TB_PARAMETRO_ID, '%1', '%2', 0)")
                 .arg(QString::fromLatin1(chave), QString::fromLatin1(valor)));
    }

    int receber(const QString &documento, const char *valor)
    {
        // A transaction of its own, committed before the id is returned, so the account is already
        // stored when a write-off opens its own transaction. The due date is 60 days past.
        platform::db::Transaction t(conexao());
        const int id = shared::GravaContaReceber(t, 0, 123, 0, 410, 0, documento, QStringLiteral("VENDA"),
                                                 QStringLiteral("N"), QString(), hoje.addDays(-90),
                                                 hoje.addDays(-60), reais(valor), 0, QString(), QString());
        t.commit();
        return id;
    }

    int pagar(const QString &documento, const char *valor)
    {
        platform::db::Transaction t(conexao());
        const int id = shared::GravaContaPagar(t, 7, 0, 310, documento, QStringLiteral("COMPRA"), QStringLiteral("N"),
                                               hoje.addDays(-90), hoje.addDays(-60), reais(valor), 0, QString());
        t.commit();
        return id;
    }

    static void marca(int id, int modulo)
    {
        // The module goes with the id because ID_REGISTRO alone does not say which table the
        // record is in. The employee is always kFuncionario, so a write-off has to run for that
        // employee to find these marks.
        exec(QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, %2, "
                            "%3)")
                 .arg(id)
                 .arg(kFuncionario)
                 .arg(modulo));
    }

    static QString baixa(const char *tabela, const char *coluna, const char *tipo, int id)
    {
        // The table and column names are spliced into the text, since SQL parameters can stand
        // only for values. If the column named by tipo holds X and the account is 901, the result
        // is "X 901".
        return le(QStringLiteral("select %1 || ' ' || ID_CTAPLA from %2 where %3 = %4")
                      .arg(QString::fromLatin1(tipo), QString::fromLatin1(tabela), QString::fromLatin1(coluna))
                      .arg(id));
    }

    static QStringList movimentosBaixa()
    {
        // The history prefix leaves out movements from other operations, and the order by id keeps
        // the sequence in which ids were given.
        platform::db::Query q(conexao(), QStringLiteral("select TIP_MOVTO, ID_CTAPLA, VLR_MOVTO, HISTORICO from "
                                                        "TB_MOVDIARIO where HISTORICO starting with 'Baixa de conta' "
                                                        "order by ID_MOVTO"));
        QStringList r;
        // A movement of type D on account 901 for 150 reads "D 901 150.00" followed by its
        // history. Trimming removes the padding of fixed-width columns, and the two fixed decimals
        // keep the comparison exact.
        for (q.open(); !q.eof(); q.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.field(0).asString().trimmed())
                     .arg(q.field(1).asInteger())
                     .arg(q.field(2).asCurrency().toDouble(), 0, 'f', 2)
                     .arg(q.field(3).asString().trimmed());
        return r;
    }

    static int marcas() { return numero(QStringLiteral("select count(*) from TB_TEMP_MARCADO")); }

    backoffice::contas::TBaixaContas::SenhaSupervisor senhaContada(bool resposta = true)
    {
        // The answer is copied but the counter is reached through this, so the callback must not
        // outlive the fixture. Passing false plays a supervisor's refusal, which is counted too.
        return [this, resposta] {
            ++pedidosSenha;
            return resposta;
        };
    }

    // GoogleTest creates a new fixture object for each test, so the count starts again at 0.
    int pedidosSenha = 0;
};

} // namespace tavil::test
