/*
 * Prepares the database for each group test and builds the receivables and groups that the tests
 * save. The exception is created once per suite, before the trigger that raises it can be defined;
 * the trigger itself lives from SetUp to TearDown. A test usually stores receivables with receber,
 * gathers them in memory with grupoCom, saves the group and reads the bearers back with
 * portadores.
 */
#pragma once

// Groups of receivables on the test database: bearers 1 "CARTEIRA" and 2 "BANCO" over the receivables of
// ContasTest (typed with bearer 2), the group generator at 41, and a trigger refusing the item of a receivable
// whose document is "FALHA".
#include "backoffice/finance/receivables/agrupamento_contas.h"
#include "contas_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/receivables.h"

namespace tavil::test {

class AgrupamentoContasTest : public ContasTest
{
protected:
    void SetUp() override
    {
        // Items refer to receivables through ID_CTAREC, so they are cleared ahead of the base
        // set-up, which then starts with no receivable held by a group.
        TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_AGRUPA_ITENS",
                                              "TB_CTAREC_AGRUPA_BOLETO", "TB_CTAREC_AGRUPA"});
        ContasTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_CONTA_PORTADOR"});
        exec(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
        exec(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (2, 'BANCO')"));
        // Tests compare with literal numbers: the first group saved is expected as id 42 with
        // document 90000042.
        exec(QStringLiteral("alter sequence GEN_TB_CTAREC_AGRUPA_ID restart with 41"));
        // The trigger looks up the document through the item's receivable, so selecting FALHA
        // works and only the insert of its item fails.
        exec(QStringLiteral("create or alter trigger TB_AGRUPA_IT_FALHA_TESTE for TB_CTAREC_AGRUPA_ITENS "
                            "before insert position 10 as begin if (exists(select 1 from TB_CONTA_RECEBER where "
                            "ID_CTAREC = new.ID_CTAREC and DOCUMENTO = 'FALHA')) then exception "
                            "E_TESTE_AGRUPAMENTO; end"));
    }

    static void SetUpTestSuite()
    {
        auto &c = TestDatabase::instance().connection();
        // The exception is not dropped by TearDown and survives between runs, so it is created
        // only when the catalogue lacks it.
        platform::db::Query q(c, QStringLiteral("select 1 from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = "
                                                "'E_TESTE_AGRUPAMENTO'"));
        q.open();
        if (q.eof()) {
            platform::db::Query e(c, QStringLiteral("create exception E_TESTE_AGRUPAMENTO 'item recusado'"));
            e.execute();
        }
    }

    void TearDown() override
    {
        exec(QStringLiteral("drop trigger TB_AGRUPA_IT_FALHA_TESTE"));
        ContasTest::TearDown();
    }

    int receber(const QString &documento, const char *valor, int cliente = 123)
    {
        platform::db::Transaction t(conexao());
        const int id = shared::GravaContaReceber(t, 0, cliente, 2, 410, 0, documento, QStringLiteral("VENDA"),
                                                 QStringLiteral("N"), QString(), hoje.addDays(-5), hoje.addDays(20),
                                                 reais(valor), 0, QString(), QString());
        // The commit makes the receivable visible to other connections. It is due in 20 days, so
        // it carries no late charges.
        t.commit();
        return id;
    }

    // A new group of customer 123 with bearer 1 over the customer's open receivables of those documents.
    backoffice::contas::TAgrupamento grupoCom(const QStringList &documentos)
    {
        backoffice::contas::TAgrupamento g = backoffice::contas::NovoAgrupamento(conexao());
        g.idCliente = 123;
        g.idPortador = 1;
        g.historico = QStringLiteral("AGRUPAMENTO DE TESTE");
        for (const auto &c : backoffice::contas::ContasEmAbertoDoCliente(conexao(), 123))
            if (documentos.contains(c.documento)) {
                // Checked against the group as it grows, before each selection. A document that is
                // not among the open receivables is skipped silently, so tests check the item
                // count where it matters.
                EXPECT_TRUE(backoffice::contas::RecusaSelecaoAgrupamento(g, c).isEmpty()) << c.documento.toStdString();
                backoffice::contas::SelecionaContaAgrupamento(g, c);
            }
        g.valor = backoffice::contas::ValorAgrupamento(g, false);
        return g;
    }

    static QStringList portadores()
    {
        return linhas(QStringLiteral("select DOCUMENTO, ID_PORTADOR from TB_CONTA_RECEBER order by ID_CTAREC"));
    }
};

} // namespace tavil::test
