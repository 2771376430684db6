/*
 * Resets the test database to a small chart of accounts with two suppliers, builds payables and
 * payments on it, and reads the results back as text. A typical test calls conta, which writes a
 * payable and returns the matching list row, gathers the rows with dados, runs them through
 * processa and compares the tables with linhas or saldos. The helpers share the connection and the
 * message hook of the base fixture. SetUp has to run first, because the other helpers refer to its
 * suppliers and chart accounts by fixed keys.
 */
#include "pagamento_fixture.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "support/test_database.h"

namespace tavil::test {

using backoffice::pagar::TContaAPagar;
using backoffice::pagar::TDadosPagamento;
using platform::Currency;
using platform::db::Query;

void PagamentoTest::SetUp()
{
    FinanceTest::SetUp();
    // Tests count the audit rows and read the marks, so neither may survive from an earlier test.
    TestDatabase::instance().emptyTables({"TB_FUNC_AUDITORIA_SIS", "TB_TEMP_MARCADO"});
    contaPlano(1, QStringLiteral("1.01.01"), QStringLiteral("CAIXA"));
    contaPlano(2, QStringLiteral("2.01.01"), QStringLiteral("CONTAS A PAGAR"));
    contaPlano(3, QStringLiteral("4.02.01"), QStringLiteral("DESCONTOS OBTIDOS"));
    contaPlano(4, QStringLiteral("3.02.01"), QStringLiteral("ACRESCIMOS PAGOS"));
    contaPlano(5, QStringLiteral("3.02.02"), QStringLiteral("DIFERENCAS"));
    contaPlano(6, QStringLiteral("1.01.02"), QStringLiteral("BANCO"));
    contaPlano(7, QStringLiteral("1.01.03"), QStringLiteral("ADIANTAMENTO FORNECEDORES"));
    contaPlano(8, QStringLiteral("3.01.01"), QStringLiteral("COMPRAS"));
    // These parameters tie a role to a chart key. Account 5 has none: a payment names its
    // difference account itself.
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("1"));
    parametro(QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("2"));
    parametro(QStringLiteral("CTA_DESC_OBTIDOS"), QStringLiteral("3"));
    parametro(QStringLiteral("CTA_ACRESC_PAGOS"), QStringLiteral("4"));
    parametro(QStringLiteral("CTA_ADIANT_FORNEC"), QStringLiteral("7"));
    // The default is one cash line for the whole payment; a test that wants one per account
    // overrides this after SetUp.
    parametro(QStringLiteral("PAGAR_CONTAS_SEPARADAS"), QStringLiteral("N"));
    // Bank account 1 posts to chart account 6, which is where payments by bank show up in the
    // ledger.
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, 6, 'A')"));
    fornecedor(1);
    fornecedor(2);
}

// The database receives an open payable. The paid amount, discount and addition exist in the
// returned row alone until processa records them.
TContaAPagar PagamentoTest::conta(int id, const char *valor, const char *pago, const char *desconto,
                                  const char *acrescimo, int idFornecedor)
{
    const QString documento = QStringLiteral("D%1-01").arg(id);
    contaPagar(id, documento, QStringLiteral("Compra %1").arg(id), test::reais(valor).toPlainString(),
               idFornecedor);
    // The origin account is set afterwards by an update, to the purchases account 8.
    exec(QStringLiteral("update TB_CONTA_PAGAR set ID_CTAPLA_ORIGEM = 8 where ID_CTAPAG = %1").arg(id));
    TContaAPagar c;
    c.idContaPagar = id;
    c.documento = documento;
    c.idFornecedor = idFornecedor;
    c.fornecedor = QStringLiteral("Fornecedor %1").arg(idFornecedor);
    c.dataBaixa = hoje();
    c.valor = test::reais(valor);
    c.pago = test::reais(pago);
    c.desconto = test::reais(desconto);
    c.acrescimo = test::reais(acrescimo);
    return c;
}

// The total is given apart from the rows so that a test can make them differ, such as 190,00 for
// two accounts of 100,00.
TDadosPagamento PagamentoTest::dados(const QString &forma, const char *total,
                                     std::vector<TContaAPagar> contas)
{
    TDadosPagamento d;
    d.contas = std::move(contas);
    d.total = test::reais(total);
    d.formaPagamento = forma;
    // Forms in angle brackets, such as <Dinheiro>, use no bank account; another name means bank
    // account 1.
    d.idContaBancaria = forma.startsWith(QLatin1Char('<')) ? 0 : 1;
    d.historico = QStringLiteral("Pagamento");
    d.historicoDiferenca = QStringLiteral("Diferença do pagamento");
    d.idFuncionario = 1;
    return d;
}

// Writes the credit row directly and posts nothing in the ledger, so a test can still expect an
// empty TB_MOVDIARIO afterwards.
void PagamentoTest::credito(int idFornecedor, const char *valor)
{
    exec(QStringLiteral(
             "insert into TB_CRED_FORNEC (ID_CRED_FORNEC, ID_FORNECEDOR, VLR_CREDITO, VLR_DEBITO, DATA, "
             "OBS) values (gen_id(GEN_TB_CRED_FORNEC_ID, 1), %1, %2, 0, current_timestamp, "
             "'adiantamento')")
             .arg(idFornecedor)
             .arg(test::reais(valor).toPlainString()));
}

int PagamentoTest::advance(int idConta, const char *valor)
{
    shared::AdiantamentoFornecedor a;
    a.idFornecedor = 1;
    a.fornecedor = QStringLiteral("Fornecedor 1");
    a.idConta = idConta;
    a.valor = test::reais(valor);
    a.obs = QStringLiteral("Adiantamento do pedido 31");
    return shared::GravaAdiantamentoFornecedor(conexao(), a);
}

QMap<QString, Currency> PagamentoTest::saldos()
{
    QMap<QString, Currency> s;
    // The prefix keeps the three kinds of key apart in one map: chart account 1, bank account 1
    // and supplier 1 would otherwise overwrite each other.
    const auto le = [&s](const QString &prefixo, const QString &sql) {
        Query q(conexao(), sql);
        for (q.open(); !q.eof(); q.next())
            s.insert(prefixo + q.field(0).asString().trimmed(), q.field(1).asCurrency());
    };
    // A debit of 100,00 and a credit of 30,00 give 70,00. An account without movements has no
    // entry in the map, not a zero.
    le(QStringLiteral("plano "), QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, "
                                                "-VLR_MOVTO)) from TB_MOVDIARIO group by ID_CTAPLA"));
    le(QStringLiteral("banco "),
       QStringLiteral("select ID_CONTA, sum(VALOR) from TB_BANCO_CTA_MOVTO group by ID_CONTA"));
    le(QStringLiteral("credito "), QStringLiteral("select ID_FORNECEDOR, SALDO from V_CRED_FORNEC"));
    return s;
}

QString TextoReais(Currency valor)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), valor);
}

void PagamentoTest::paga(const TContaAPagar &conta)
{
    TContaAPagar c = conta;
    // Pays the full value whatever the row says; its discount and addition stay as they came.
    c.pago = c.valor;
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "0", {c});
    // Replaces the "0" above, because dados takes the total as text and here it is already an
    // amount.
    d.total = c.valor;
    // A failed assertion leaves this function but not the calling test, which goes on.
    ASSERT_TRUE(processa(d));
    // Drops the payment's own messages, so that the test sees those of its next step.
    hook->clear();
}

// This member hides test::reais, which reads an amount from text. Hence the test:: qualifier where
// the fixture needs that one.
QString PagamentoTest::reais(Currency valor)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), valor);
}

QStringList PagamentoTest::linhas(const QString &sql)
{
    Query q(conexao(), sql);
    QStringList r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList colunas;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const auto f = q.field(i);
            // A null is spelled out so that it differs from an empty text. Numbers with decimals
            // are shown as amounts, while keys, with scale 0, stay plain.
            if (f.isNull())
                colunas << QStringLiteral("<null>");
            else if (f.info().type == platform::db::ColumnType::Numeric && f.info().scale > 0)
                colunas << reais(f.asCurrency());
            else
                colunas << f.asString().trimmed();
        }
        r << colunas.join(QStringLiteral(" | "));
    }
    return r;
}

// The payment is passed by reference because the call changes it: the rows are emptied on success,
// and foco names the field to return to after some refusals. A caller that does not need the
// result leaves res null.
bool PagamentoTest::processa(TDadosPagamento &d, backoffice::pagar::TResultadoPagamento *res,
                             const backoffice::pagar::TRespostasPagamento &r)
{
    backoffice::pagar::TResultadoPagamento local;
    return backoffice::pagar::ProcessaPagamento(conexao(), d, r, res ? *res : local);
}

} // namespace tavil::test
