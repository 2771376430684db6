/*
 * Prepares the database for tests of recurring bills and supplies the two ingredients they
 * combine. SetUp leaves one bearer and adds a supplier to the base fixture's rows; modelo builds
 * an unsaved template that passes the saving checks; pagaEm stores a payable already settled. A
 * test saves the template first, then adds settlements for the period search to match by supplier
 * and document.
 */
#pragma once

// Fixed payables on the test database: bearer 1 "CARTEIRA", supplier 5 "IMOBILIARIA" beside ContasTest's, a
// template ALUGUEL of supplier 5 on account 311, and payables settled on a given day.
#include "backoffice/finance/payables/contas_pagar_fixas.h"
#include "contas_fixture.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/payables.h"

namespace tavil::test {

class ContasPagarFixasTest : public ContasTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables({"TB_CTAPAG_BAIXA_MOVTO"});
        ContasTest::SetUp();
        // Emptied after the base SetUp, so CARTEIRA is the only bearer and its fixed key 1 is
        // free.
        TestDatabase::instance().emptyTables({"TB_CONTA_PORTADOR"});
        exec(QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
        exec(QStringLiteral(
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (5, 'IMOBILIARIA', 'A')"));
    }

    // Starts from NovaContaFixa, so bearer, status and dates keep their defaults. The id stays 0
    // until GravaContaFixa stores the template.
    backoffice::contas::TContaPagarFixa modelo()
    {
        backoffice::contas::TContaPagarFixa c = backoffice::contas::NovaContaFixa(conexao());
        c.historico = QStringLiteral("ALUGUEL DA LOJA");
        c.documento = QStringLiteral("ALUGUEL");
        c.idFornecedor = 5;
        c.valor = reais("2500,00");
        c.periodicidade = 30;
        c.idContaPlano = 311;
        return c;
    }

    // A payable of the supplier settled on `dia`.
    void pagaEm(int fornecedor, const QString &documento, const QDate &dia)
    {
        platform::db::Transaction t(conexao());
        const int id = shared::GravaContaPagar(t, fornecedor, 1, 311, documento, QStringLiteral("ALUGUEL"),
                                               QStringLiteral("N"), dia.addDays(-20), dia, reais("2500,00"),
                                               0, QString());
        // Committed first because the settlement below is inserted outside this transaction and
        // refers to the payable's id.
        t.commit();
        exec(QStringLiteral(
                 "insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO, TIP_PAGTO) values "
                 "(gen_id(GEN_TB_CTAPAG_BAIXA_ID, 1), %1, '%2', 2500, 'T')")
                 .arg(id)
                 .arg(dia.toString(Qt::ISODate)));
    }
};

} // namespace tavil::test
