// A cancellation whose database server dies midway: on a private Firebird server, stopped by the
// cancellation's observer after the receivables were reversed and before the cash-back was undone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/parameters/document_routines.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::shared;
namespace db = tavil::platform::db;
using platform::Currency;

namespace {

// One private server serves the whole suite, while each test gets a fresh connection and a fresh
// message hook. Rows are not cleared between tests, so a test added here must not reuse the keys
// another one inserted, such as sale 500.
class CancelamentoServidor : public ::testing::Test
{
protected:
    // The suite hooks are static, so the server sits in a static raw pointer that the matching
    // teardown deletes and sets back to null.
    static void SetUpTestSuite()
    {
        banco = new test::ServerTestDatabase;
        ASSERT_TRUE(banco->ok()) << banco->error().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        hook = test::RecordingMessageHook::install();
        conecta();
    }
    // The observer and the lost-connection handler capture locals of the test body by reference,
    // so both are taken out here, even when an ASSERT ended the test early. The global pointer is
    // cleared before the connection it points to is destroyed.
    void TearDown() override
    {
        InstalaObservadorCancelamento(nullptr);
        setTratamentoConexaoPerdida({});
        setEnvioRelatorioErro({});
        ConexaoPrincipal = nullptr;
        conexao.reset();
        hook.reset();
    }

    static db::ConnectionParams parametros() { return banco->params(); }
    // Called from SetUp and again after the server restarts, because a connection opened before
    // the kill cannot be used afterwards. The routines under test work through the global
    // ConexaoPrincipal, so it has to be pointed at each new connection.
    void conecta()
    {
        conexao = std::make_unique<db::Connection>(parametros());
        conexao->open();
        ConexaoPrincipal = conexao.get();
    }
    void exec(const QString &sql)
    {
        db::Query q(*conexao, sql);
        q.execute();
    }
    // Every row of the tables a cancellation touches, as text.
    QStringList fotografia()
    {
        // Two snapshots are compared line by line, so each table is sorted on its first column to
        // give a repeatable order. Each line starts with the table name, which shows where a
        // difference lies: a row with fields 1 and 2 of table T reads "T 1|2".
        QStringList linhas;
        for (const char *tabela :
             {"TB_NFVENDA", "TB_NFV_ITEM", "TB_EST_PRODUTO", "TB_CONTA_RECEBER", "TB_CTAREC_BAIXA",
              "TB_MOVDIARIO", "TB_CASHBACK_CLI", "TB_CRED_CLI", "TB_NFV_CTAREC", "TB_FUNC_AUDITORIA_SIS"}) {
            db::Query q(*conexao, QStringLiteral("select * from %1 order by 1").arg(QLatin1String(tabela)));
            for (q.open(); !q.eof(); q.next()) {
                QStringList campos;
                for (int i = 0; i < q.fieldCount(); ++i)
                    campos << q.field(i).asString();
                linhas << QLatin1String(tabela) + QLatin1Char(' ') + campos.join(QLatin1Char('|'));
            }
        }
        return linhas;
    }

    static test::ServerTestDatabase *banco;
    std::unique_ptr<db::Connection> conexao;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

test::ServerTestDatabase *CancelamentoServidor::banco = nullptr;

// The course is: record a settled sale, take a snapshot, kill the server inside the cancellation,
// restart it, compare with the snapshot, then cancel for good. The comparison only means something
// if everything seeded was committed before the snapshot was taken.
TEST_F(CancelamentoServidor, ServerKilledMidwayLeavesTheSnapshotAndALaterCallCancelsOnce)
{
    // A sale of model 1: one stock item, a receivable received in cash, cash-back earned.
    for (const auto &[chave, valor] :
         {std::pair{"CTA_CAIXA", "5"}, std::pair{"CTA_CTAS_RECEBER", "30"},
          std::pair{"CTA_VENDA_CANCELAMENTO", "22"}, std::pair{"CTA_ADIANT_CLIENTE", "76"}})
        ASSERT_FALSE(
            GravaParametro(*conexao, QString::fromLatin1(chave), QString::fromLatin1(valor), QString()));
    // The supporting rows use "update or insert ... matching", so they work whether or not the new
    // database already holds them. The sale and its item further down are plain inserts, which
    // fail on a duplicate key.
    exec(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', 'N') "
                        "matching (CFOP)"));
    exec(QStringLiteral(
        "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values (1, 'Venda', '5102') "
        "matching (ID_NATOPE)"));
    exec(
        QStringLiteral(
            "update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, DIAS_VENC, "
            "PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (1, 'Programa', 'A', %1, 1, "
            "30, 5, 0, 0) matching (ID_CASHBACK)")
            .arg(int(tocash_Cashback)));
    exec(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE, ID_CASHBACK) values (1, "
                        "'Cliente', 0, 1) "
                        "matching (ID_CLIENTE)"));
    // The stock starts at 98, as it stands after the sale below took out 2. Cancelling once must
    // bring it to 100, and a second return would show as 102.
    exec(QStringLiteral(
        "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (10, 98) matching "
        "(ID_IDENTIFICADOR)"));
    // Key 500 ties together the item, the receivable, the cash-back and the cancellation calls.
    // Number 123 with series 1 and model 1 gives the "123/1/1" expected in the confirmation text.
    exec(QStringLiteral(
        "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_CLIENTE, STATUS, "
        "ENT_SAI, ID_NATOPE, ID_FMAPGTO, DT_EMISSAO) values (500, 123, '1', '1', 1, 'N', 1, 1, 2, "
        "current_date)"));
    exec(QStringLiteral(
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, EST_BX) "
        "values (5001, 500, 10, 2, '5102', 'S')"));
    {
        // The receivable, its receipt and the cash movement share one transaction and are
        // committed together, so the snapshot below sees all three.
        db::Transaction t(*conexao);
        // The document reference is built from the sale's number, series, model and the kind
        // "NFVENDA", then the instalment "01". The cancellation below is called with the same
        // kind.
        const int recebivel = GravaContaReceber(
            t, 0, 1, 1, 0, 0, QStringLiteral("123/01"), QStringLiteral("Venda"), QStringLiteral("N"),
            MontaDocumentoTitulo(123, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("NFVENDA")) +
                QStringLiteral("01"),
            QDate::currentDate(), QDate::currentDate(), Currency(100), 500, QString(), QStringLiteral("01"));
        ASSERT_GT(recebivel, 0);
        ASSERT_EQ(LancaBaixaContaReceber(t, recebivel, QDate::currentDate(), QStringLiteral("10:00"),
                                         Currency(100), Currency(), Currency(), Currency(), 5, Currency(),
                                         QStringLiteral("T"), QString(), 0, 0),
                  kBaixaTituloFeita);
        // the cash it came in as, posted by the receipt beside the settlement's credit
        ASSERT_GT(LancaMovimentoDiario(*conexao, 5, platform::TDateTime::fromDate(QDate::currentDate()),
                                       QStringLiteral("10:00"), QStringLiteral("Receb. doc. 123/01"),
                                       QStringLiteral("D"), Currency(100), -1, QString(), QString(),
                                       QString(), &t),
                  0);
        t.commit();
    }
    {
        // The cash-back is earned only after the receipt's transaction has been committed. It
        // covers the full 100 of the sale, paid in one form.
        TCashbackCliGravacao venda(conexao.get());
        venda.id_cliente = 1;
        venda.id_cashback = 1;
        venda.id_nfvenda = 500;
        venda.obs = QStringLiteral("Venda");
        venda.Gera_CashbackCli_Venda(false, Currency(100), Currency(100),
                                     TFormasPag_Cash{TFormaPag_Cash{1, QString(), Currency(100), true}},
                                     Currency());
    }
    // Taken as the last step before the call, so any difference found later comes from the
    // cancellation. Clearing the hook keeps messages from the preparation out of the exact list
    // checked below.
    const QStringList antes = fotografia();
    hook->clear();

    int perdidas = 0;
    setTratamentoConexaoPerdida([&](const db::DbError &, db::Connection *) { ++perdidas; });
    // An error report sender that does nothing, so the provoked failure sends no report.
    setEnvioRelatorioErro([](const QString &, const QString &, db::Connection *) {});
    std::vector<EtapaCancelamento> etapas;
    // The stage is recorded before the kill, so Contas is in the list although the server dies
    // during that very notification. Caixa is still notified afterwards, which gives four entries
    // and none beyond.
    InstalaObservadorCancelamento([&](EtapaCancelamento e) {
        etapas.push_back(e);
        if (e == EtapaCancelamento::Contas)
            banco->server().kill();
    });
    // The lost server must come back as a plain false, with no exception reaching the caller.
    EXPECT_FALSE(CancelaNotaFiscal(500, QStringLiteral("NFVENDA"), 0, true, true));
    // Removed before the later calls, since their Contas stage would otherwise kill the restarted
    // server too.
    InstalaObservadorCancelamento(nullptr);
    // The receivables were reversed when the server went; the cash-back was never reached.
    EXPECT_EQ(etapas, (std::vector<EtapaCancelamento>{EtapaCancelamento::Situacao, EtapaCancelamento::Estoque,
                                                      EtapaCancelamento::Contas, EtapaCancelamento::Caixa}));
    // The user is asked once and told once that the data could not be saved.
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Confirma o cancelamento da nota fiscal 123/1/1?"),
                                          QStringLiteral("Não foi possível gravar os dados.")}));
    // However many statements fail on the dead connection, the handler must run just once.
    EXPECT_EQ(perdidas, 1);

    // After a restart the database is as it was before the call.
    ASSERT_TRUE(banco->server().start()) << banco->server().error().toStdString();
    conecta();
    // Firebird treats a transaction that was open when the server died as rolled back, so the
    // changes of the first three stages must all be gone, the audit rows included.
    EXPECT_EQ(fotografia(), antes);

    // A new call after reconnecting cancels the document whole, once.
    hook->clear();
    // The second call finds the sale already cancelled and must refuse it, so stock and audit move
    // once.
    EXPECT_TRUE(CancelaNotaFiscal(500, QStringLiteral("NFVENDA"), 0, true, true));
    EXPECT_FALSE(CancelaNotaFiscal(500, QStringLiteral("NFVENDA"), 0, true, true));
    // RDB$DATABASE has a single row, so status, stock and audit count come back as one text. 98 +
    // 2 gives 100.0000, and the single audit row shows that neither the interrupted call nor the
    // refused one left its own.
    db::Query q(*conexao,
                QStringLiteral("select (select STATUS from TB_NFVENDA where ID_NFVENDA = 500) || ' ' || "
                               "(select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = 10) || ' ' || "
                               "(select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12) from "
                               "RDB$DATABASE"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("C 100.0000 1"));
    // The first text, the confirmation question, is skipped. The refused call adds only its "não
    // encontrada", so it was turned down without asking anything.
    EXPECT_EQ(hook->texts().mid(1), (QStringList{QStringLiteral("Nota Fiscal cancelada com sucesso."),
                                                 QStringLiteral("Nota fiscal não encontrada.")}));
}

} // namespace
