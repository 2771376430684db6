/*
 * Prepares the test database for each finance test and reads back what the tested routines wrote.
 * SetUp points the global main connection at it, empties the tables, raises the key generators and
 * starts recording messages; TearDown removes the movements and clears the global. In between, the
 * insert helpers lay down chart entries, parties and accounts with ids picked by the test, and the
 * reading helpers turn rows into text or balances that compare directly with expected values. The
 * helpers share the single connection held by TestDatabase.
 */
#include "finance_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/server_clock.h"
#include "support/test_database.h"

namespace tavil::test {

using platform::db::Query;

namespace {

// The movements these tests write: each test checks one routine, which posts its own side of a posting (a
// settlement's payables entry without the window's money entry): they are taken away again when the test
// ends, so that no half posting outlives the test that wrote it.
void esvaziaMovimentos()
{
    // A subset of the tables emptied in SetUp: accounts, settlements and bank account movements
    // stay until the next SetUp.
    TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA_MOVTO",
                                          "TB_CTAPAG_BAIXA_MOVTO", "TB_CTAPAG_MOVTO", "TB_MOVDIARIO"});
}

} // namespace

void FinanceTest::SetUp()
{
    auto &tdb = TestDatabase::instance();
    // The pointer is borrowed: TestDatabase keeps the connection, and TearDown only sets the
    // global back to null.
    shared::ConexaoPrincipal = &tdb.connection();
    // Emptied before each test as well, because TearDown leaves most tables filled and the tests
    // insert rows under fixed ids. Clearing TB_PARAMETRO keeps one test's settings from reaching
    // the next.
    tdb.emptyTables({"TB_BANCO_MOVDIARIO",
                     "TB_CTAREC_MOVTO",
                     "TB_CTAREC_BAIXA_MOVTO",
                     "TB_FORMA_PAGTO_NFCE",
                     "TB_CTAPAG_BAIXA_MOVTO",
                     "TB_CTAPAG_MOVTO",
                     "TB_NFC_CTAPAG",
                     "TB_CRED_FORNEC",
                     "TB_CTAPAG_BAIXA",
                     "TB_CONTA_PAGAR",
                     "TB_MOVDIARIO",
                     "TB_BANCO_CTA_MOVTO",
                     "TB_BANCO_CTA",
                     "TB_PLANO_CONTAS",
                     "TB_CTAREC_AGRUPA_BOLETO",
                     "TB_CTAREC_AGRUPA_ITENS",
                     "TB_CTAREC_AGRUPA",
                     "TB_CTAREC_BOLETO",
                     "TB_CTAREC_BAIXA",
                     "TB_NFV_CTAREC",
                     "TB_CUPOM_CTAREC",
                     "TB_CTE_CTAREC",
                     "TB_LOCACAO_CTAREC",
                     "TB_CONTA_RECEBER",
                     "TB_BANCO_CTA_CART",
                     "TB_BANCO_CARTEIRA",
                     "TB_BANCO_CART_SIS",
                     "TB_BANCO_SIS",
                     "TB_PARAMETRO",
                     "TB_CLI_PF",
                     "TB_CLI_PJ",
                     "TB_CLIENTE",
                     "TB_FORNECEDOR"});
    // Rows made by the tests take small ids; the routines' own keys start above them.
    for (const char *gerador : {"GEN_TB_CTAPAG_ID", "GEN_TB_CTAREC_ID"}) {
        const QString nome = QLatin1String(gerador);
        // Emptying tables does not reset a generator, so its value is read first with a step of 0.
        // Only a value below 1000 is moved on: 0 becomes 1000, while 1000 or more stays, so
        // repeated SetUps do not push the keys ever higher.
        if (shared::GeraNovoCodigo(conexao(), nome, 0) < 1000)
            shared::GeraNovoCodigo(conexao(), nome, 1000);
    }
    hook = RecordingMessageHook::install();
}

// The cleaning reaches the database through TestDatabase, not through the global, so it does not
// depend on ConexaoPrincipal still being set.
void FinanceTest::TearDown()
{
    esvaziaMovimentos();
    hook.reset();
    shared::ConexaoPrincipal = nullptr;
}

platform::db::Connection &FinanceTest::conexao()
{
    return TestDatabase::instance().connection();
}

// The text runs as it stands, without parameters, so quotes inside a value must already be escaped
// by the caller.
void FinanceTest::exec(const QString &sql)
{
    Query q(conexao(), sql);
    q.execute();
}

QString FinanceTest::valor(const QString &sql)
{
    Query q(conexao(), sql);
    q.open();
    // The row check comes before any field is read. An aggregate without group by still yields a
    // row, so a sum over no rows gives "<null>" and not "<sem linha>".
    if (q.eof())
        return QStringLiteral("<sem linha>");
    return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
}

// Reads the first field without checking for a row, so the query must always return one, as
// count(*) or coalesce(max(...), 0) does.
int FinanceTest::contagem(const QString &sql)
{
    Query q(conexao(), sql);
    q.open();
    return int(q.field(0).asInteger());
}

// A true result from GravaParametro fails the test. ASSERT_FALSE returns from this helper alone,
// which therefore has to be void; the calling test carries on with the failure recorded.
void FinanceTest::parametro(const QString &informacao, const QString &conteudo)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), informacao, conteudo, QString()));
}

QDate FinanceTest::hoje()
{
    return shared::DataHoraServidor(&conexao(), QLatin1Char('D')).date();
}

// The comparison is strict: with the value ultimoMovimento() gave before a call, the list holds
// just the movements added after it.
QStringList FinanceTest::movimentos(int depoisDe)
{
    Query q(conexao(),
            QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                           "ID_MOVTO > :ID order by ID_MOVTO"));
    q.param(QStringLiteral("ID")).setInteger(depoisDe);
    QStringList linhas;
    // The four texts go into one arg() call, which fills the places in a single pass, so a "%1"
    // inside a history is not replaced in turn.
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.field(0).asString(), q.field(1).asString(), q.field(2).asString(),
                           q.field(3).asString());
    return linhas;
}

// Gives 0 on an empty table, which movimentos() takes as "from the beginning".
int FinanceTest::ultimoMovimento()
{
    return contagem(QStringLiteral("select coalesce(max(ID_MOVTO), 0) from TB_MOVDIARIO"));
}

// Binds its values as parameters, so codes and descriptions may contain quotes.
void FinanceTest::contaPlano(int id, const QString &codigo, const QString &descricao)
{
    Query q(conexao(),
            QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (:ID, "
                           ":COD, :DESCR)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("COD")).setString(codigo);
    q.param(QStringLiteral("DESCR")).setString(descricao);
    q.execute();
}

// `limite` goes into the statement unquoted and must be a valid SQL literal, such as 1000.00 or
// null. The id fills both %1 places: 7 gives 'Cliente 7'.
void FinanceTest::cliente(int id, const QString &limite)
{
    exec(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (%1, 'Cliente %1', %2)")
             .arg(id)
             .arg(limite));
}

void FinanceTest::fornecedor(int id)
{
    exec(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (%1, 'Fornecedor %1')").arg(id));
}

// Dates, type and holder are fixed, so tests can rely on an issue on 2024-01-05 and a due date of
// 2024-02-05. The amount is bound as text and never passes through a double.
void FinanceTest::contaPagar(int id, const QString &documento, const QString &historico, const QString &valor,
                             int fornecedor)
{
    Query q(conexao(),
            QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, "
                           "DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, ID_PORTADOR, ID_FORNEC) values (:ID, :DOC, "
                           ":HIST, '2024-01-05', '2024-02-05', :VLR, 'N', 3, :FORNEC)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("DOC")).setString(documento);
    q.param(QStringLiteral("HIST")).setString(historico);
    q.param(QStringLiteral("VLR")).setString(valor);
    q.param(QStringLiteral("FORNEC")).setInteger(fornecedor);
    q.execute();
}

// Same fixed dates and type as contaPagar, but with holder 1 instead of 3.
void FinanceTest::contaReceber(int id, int cliente, const QString &valor, const QString &documento)
{
    Query q(conexao(),
            QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, "
                           "DT_EMISSAO, DT_VENCTO, TIP_CTAREC, ID_PORTADOR) values (:ID, :CLI, :VLR, :DOC, "
                           "'2024-01-05', '2024-02-05', 'N', 1)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("CLI")).setInteger(cliente);
    q.param(QStringLiteral("VLR")).setString(valor);
    // An empty document is replaced by one derived from the id, so receivable 12 gets "R12" and
    // rows stay distinguishable.
    q.param(QStringLiteral("DOC")).setString(documento.isEmpty() ? QStringLiteral("R%1").arg(id) : documento);
    q.execute();
}

void FinanceTest::falhaAoInserir(const QString &tabela, const QString &condicao)
{
    // deixaDeFalhar drops the trigger but not this exception, so later calls find it already
    // created.
    try {
        conexao().executeImmediate(QStringLiteral("create exception EX_TESTE_FALHA 'falha de teste'"));
    } catch (const platform::db::DbError &) {
        // already there
    }
    // One trigger exists per table, and a second call for the same table replaces its condition.
    // Inserts for which the condition does not hold still go through.
    conexao().executeImmediate(
        QStringLiteral("create or alter trigger TRG_TESTE_%1 for %1 before insert as begin "
                       "if (%2) then exception EX_TESTE_FALHA; end")
            .arg(tabela, condicao));
}

// Each test that called falhaAoInserir has to call this itself: neither SetUp nor TearDown drops
// the trigger, and it would go on failing inserts in later tests.
void FinanceTest::deixaDeFalhar(const QString &tabela)
{
    conexao().executeImmediate(QStringLiteral("drop trigger TRG_TESTE_%1").arg(tabela));
}

// Debits of 100 and credits of 30 on account 5 give a net of 70 after "5:". An account that nets
// to zero is still listed, and with no movements at all list() is NULL, so the result is "<null>".
QString FinanceTest::saldos()
{
    return valor(
        QStringLiteral("select list(S, ';') from (select ID_CTAPLA || ':' || sum(iif(TIP_MOVTO = 'D', "
                       "VLR_MOVTO, -VLR_MOVTO)) as S from TB_MOVDIARIO group by ID_CTAPLA order by "
                       "ID_CTAPLA)"));
}

// The "plano" and "banco" prefixes keep a chart entry and a bank account with the same id apart in
// one map.
QMap<QString, platform::Currency> FinanceTest::fotografiaSaldos()
{
    QMap<QString, platform::Currency> saldos;
    Query plano(conexao(),
                QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) "
                               "from TB_MOVDIARIO group by ID_CTAPLA"));
    for (plano.open(); !plano.eof(); plano.next())
        saldos.insert(QStringLiteral("plano %1").arg(plano.field(0).asString()), plano.field(1).asCurrency());
    // The sign comes from TIP_MOVTO alone: abs() drops the stored one, so a 'D' row counts as -50
    // whether it holds 50 or -50.
    Query banco(conexao(),
                QStringLiteral("select ID_CONTA, sum(iif(TIP_MOVTO = 'C', abs(VALOR), -abs(VALOR))) from "
                               "TB_BANCO_CTA_MOVTO group by ID_CONTA"));
    for (banco.open(); !banco.eof(); banco.next())
        saldos.insert(QStringLiteral("banco %1").arg(banco.field(0).asString()), banco.field(1).asCurrency());
    return saldos;
}

QStringList FinanceTest::diferencas(const QMap<QString, platform::Currency> &antes,
                                    const QMap<QString, platform::Currency> &depois)
{
    QStringList chaves = antes.keys() + depois.keys();
    // A key present in both maps occurs twice in the joined list and would otherwise be reported
    // twice. The sort is by text, so "plano 10" comes before "plano 2".
    chaves.removeDuplicates();
    chaves.sort();
    QStringList linhas;
    for (const QString &chave : chaves) {
        // A key missing from one side counts as zero, so an account first moved between the two
        // snapshots shows its whole balance as the change.
        const platform::Currency diferenca = depois.value(chave) - antes.value(chave);
        if (!diferenca.isZero())
            linhas << chave + QStringLiteral(": ") + diferenca.toPlainString();
    }
    return linhas;
}

} // namespace tavil::test
