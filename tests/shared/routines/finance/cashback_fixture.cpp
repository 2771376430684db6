/*
 * Brings the cash-back tables to a known state and gives the tests short helpers to write and read
 * them. Programmes, customer links and balance rows are inserted with plain SQL, so a test can
 * build states without going through the routines under test. `objeto` and `credita` instead go
 * through the real posting object. Results come back as text from `resumo` and `lancamentos`, or
 * as a fresh balance from `saldo`. Keys come from the table's generator, and the reading helpers
 * rely on them growing in the order of insertion.
 */
#include "cashback_fixture.h"

#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "support/test_database.h"

namespace tavil::test {

using platform::db::Query;

// Runs again inside a test that loops over scenarios, so it must be repeatable. The base set-up
// comes first, and customers and programmes must exist before the update that links them. The
// audit table is emptied as well, otherwise `auditorias` would count rows of earlier tests.
void CashbackTest::SetUp()
{
    FinanceTest::SetUp();
    TestDatabase::instance().emptyTables(
        {"TB_CASHBACK_CLI", "TB_CASHBACK", "TB_NFVENDA_FMAPAGTO_NFCE", "TB_FUNC_AUDITORIA_SIS"});
    cliente(1, QStringLiteral("0"));
    cliente(2, QStringLiteral("0"));
    programa(1, shared::tocash_Cashback, "5");
    programa(2, shared::tocash_Pontos, "10", "0,10");
    clienteNoPrograma(1, 1);
}

// The customer is fixed at 1 and nothing is written yet. Sale 0 stands for a posting without a
// sale, as in the conversion tests. No transaction is set, so a test that wants the work inside
// its own one assigns Transacao.
std::unique_ptr<shared::TCashbackCliGravacao> CashbackTest::objeto(int programa, int venda)
{
    auto g = std::make_unique<shared::TCashbackCliGravacao>();
    g->id_cliente = 1;
    g->id_cashback = programa;
    g->id_nfvenda = venda;
    g->obs = QStringLiteral("Venda %1").arg(venda);
    return g;
}

void CashbackTest::credita(shared::TCashbackCliGravacao &g, const char *valor)
{
    // Clearing the key makes the save create a new posting, so the same object can be credited
    // repeatedly.
    g.id_cashback_cli = 0;
    g.vlr_Cred_Cash = reais(valor);
    // The days stay on the object: after a first call without days, later calls keep 5 until the
    // test changes them.
    if (g.Dias_Validade < 1)
        g.Dias_Validade = 5;
    g.GravaDadosCashbackCli();
}

// `valor` lands in one of two columns depending on the kind, and the other column gets zero.
// programa(2, tocash_Pontos, "10", "0,10") stores PERC 0, GERAR 10 and RESGATE 0,10. programa(1,
// tocash_Cashback, "5") stores PERC 5 and GERAR 0. Amounts are written with a decimal comma.
void CashbackTest::programa(int id, shared::TOper_Cashback fator, const char *valor, const char *resgate,
                            int dias, int baseCalc)
{
    Query q(conexao(),
            QStringLiteral(
                "insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
                "PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (:ID, :DESCR, 'A', :FATOR, "
                ":BASE, :DIAS, :PERC, :GERAR, :RESGATE)"));
    const bool pontos = fator == shared::tocash_Pontos;
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DESCR")).setString(QStringLiteral("Programa %1").arg(id));
    q.param(QStringLiteral("FATOR")).setInteger(int(fator));
    q.param(QStringLiteral("BASE")).setInteger(baseCalc);
    q.param(QStringLiteral("DIAS")).setInteger(dias);
    q.param(QStringLiteral("PERC")).setCurrency(pontos ? platform::Currency() : reais(valor));
    q.param(QStringLiteral("GERAR")).setCurrency(pontos ? reais(valor) : platform::Currency());
    q.param(QStringLiteral("RESGATE")).setCurrency(reais(resgate));
    q.execute();
}

// Programme 0 is written as the number 0, not as null. A customer that does not exist matches no
// row and passes unnoticed.
void CashbackTest::clienteNoPrograma(int id, int programa)
{
    Query q(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = :P where ID_CLIENTE = :ID"));
    q.param(QStringLiteral("P")).setInteger(programa);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

int CashbackTest::insere(const Linha &l)
{
    // The key comes from the same generator name on each call, so a later row has a higher key.
    const int id = shared::GeraNovoCodigo(conexao(), QStringLiteral("GEN_TB_CASHBACK_CLI_ID"));
    Query q(
        conexao(),
        QStringLiteral("insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, OBSERVACAO, "
                       "VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, VALIDADE, "
                       "VLR_CRED_CASH_USADO, VLR_CRED_PONTOS_USADO, VLR_ESTORNO_CASH, VLR_ESTORNO_PONTOS, "
                       "ESTORNADO, ID_NFVENDA) values (:ID, :CLI, :PROG, 'teste', :CC, :DC, :CP, :DP, "
                       "current_timestamp, :VAL, :U, :UP, :EC, :EP, :E, :NF)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("CLI")).setInteger(l.cliente);
    q.param(QStringLiteral("PROG")).setInteger(l.programa);
    q.param(QStringLiteral("CC")).setCurrency(reais(l.credCash));
    q.param(QStringLiteral("DC")).setCurrency(reais(l.debCash));
    q.param(QStringLiteral("CP")).setInteger(l.credPontos);
    q.param(QStringLiteral("DP")).setInteger(l.debPontos);
    q.param(QStringLiteral("VAL")).setDate(l.validade);
    q.param(QStringLiteral("U")).setCurrency(reais(l.usado));
    q.param(QStringLiteral("UP")).setInteger(l.usadoPontos);
    q.param(QStringLiteral("EC")).setCurrency(reais(l.estornoCash));
    q.param(QStringLiteral("EP")).setInteger(l.estornoPontos);
    q.param(QStringLiteral("E")).setString(QString::fromLatin1(l.estornado));
    // Without a sale the parameter stays unassigned, so no sale number 0 is written.
    if (l.nfvenda > 0)
        q.param(QStringLiteral("NF")).setInteger(l.nfvenda);
    q.execute();
    return id;
}

// A new object per call makes the balance come from the database and not from values left on an
// object that a test has used.
shared::TSaldo_Cash CashbackTest::saldo(int cliente)
{
    shared::TCashbackCliGravacao leitura;
    leitura.id_cliente = cliente;
    return leitura.GetSaldoCliente();
}

// The money columns print with four decimals, so a credit of 5 reads "5.0000/0.0000". A null in
// one of the columns would make the whole text null, which is why `insere` fills them all.
QString CashbackTest::resumo(int id)
{
    return valor(
        QStringLiteral("select VLR_CRED_CASH || '/' || VLR_DEB_CASH || ' ' || VLR_CRED_PONTOS || '/' || "
                       "VLR_DEB_PONTOS || ' usado ' || VLR_CRED_CASH_USADO || '/' || "
                       "VLR_CRED_PONTOS_USADO || ' estorno ' || VLR_ESTORNO_CASH || '/' || "
                       "VLR_ESTORNO_PONTOS || ' ' || ESTORNADO from TB_CASHBACK_CLI where "
                       "ID_CASHBACK_CLI = %1")
            .arg(id));
}

QStringList CashbackTest::lancamentos(int depoisDe)
{
    QStringList linhas;
    Query q(conexao(),
            QStringLiteral("select ID_CASHBACK_CLI from TB_CASHBACK_CLI where ID_CASHBACK_CLI > :ID "
                           "order by ID_CASHBACK_CLI"));
    q.param(QStringLiteral("ID")).setInteger(depoisDe);
    QList<int> ids;
    // The keys are read to the end before `resumo` starts its own queries, so no other query runs
    // while this one is being walked.
    for (q.open(); !q.eof(); q.next())
        ids << q.field(0).asInteger();
    for (int id : ids)
        linhas << resumo(id);
    return linhas;
}

// An empty table gives 0, which `lancamentos` takes as "from the beginning". Tests note this value
// before a step and compare afterwards to see whether it posted anything.
int CashbackTest::ultimoLancamento()
{
    return contagem(QStringLiteral("select coalesce(max(ID_CASHBACK_CLI), 0) from TB_CASHBACK_CLI"));
}

int CashbackTest::auditorias(const QString &inicio)
{
    // "starting with" compares literally, whereas "like" would read the underscores in routine
    // names such as Gera_CashbackCli_Venda as wildcards.
    Query q(conexao(), QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2 and "
                                      "cast(DESCRICAO as varchar(300)) starting with :INICIO"));
    q.param(QStringLiteral("INICIO")).setString(inicio);
    q.open();
    return q.field(0).asInteger();
}

} // namespace tavil::test
