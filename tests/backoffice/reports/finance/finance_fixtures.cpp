/*
 * Fills the test database with a small set of receivables, payables, credits, renegotiations and
 * register closings around March 2024, whose report totals can be worked out by hand.
 * CarregaContasMes is the base: it empties the shared tables, loads the store month and adds its
 * accounts. The other Carrega loaders call it first and then add their own rows, so running a
 * second loader wipes the accounts of the first. LancaAvulso and ExecutaNoLivro post a ledger
 * movement together with its opposite entry, and ContrapartidaDosAvulsos settles whatever
 * difference is left. Rows refer to each other by fixed ids, so a changed id or amount shifts the
 * expected totals.
 */
#include "finance_fixtures.h"

#include "support/ledger_fixture.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "store_month_fixture.h"
#include "support/test_database.h"

namespace tavil::testes::relatorios {

namespace {

// Binds no parameters: callers build the whole statement with QString::arg, so text values need
// their SQL quotes in the template and a null goes in as the bare word.
void exec(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.execute();
}

} // namespace

// Closes the books with a single row, whatever the number of unbalanced movements, because it
// works on the sum of the whole table. A second call in a row finds a zero difference and writes
// nothing.
void ContrapartidaDosAvulsos(platform::db::Connection &c)
{
    platform::Currency diferenca; // debits less credits
    {
        // Debits count as positive and every other type as negative. An empty table gives 0
        // through the coalesce, which leads to the early return below.
        platform::db::Query q(c, QStringLiteral("select coalesce(sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)), "
                                                "0) from TB_MOVDIARIO"));
        q.open();
        diferenca = q.field(0).asCurrency();
    }
    // A balanced book must stay untouched, otherwise a zero-value movement would be added on each
    // call.
    if (diferenca.isZero())
        return;
    // an id far above the ones the loaders and tests write
    platform::db::Query q(c, QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, "
                                            "VLR_MOVTO, DT_MOVTO, HR_MOVTO) values ((select coalesce(max(ID_MOVTO), "
                                            "900000) + 1 from TB_MOVDIARIO where ID_MOVTO > 900000), "
                                            "'CONTRAPARTIDA', :CONTA, :TIPO, :VALOR, :DIA, '00:00:00')"));
    q.param(QStringLiteral("CONTA")).setInteger(kContaContrapartida);
    // The row goes on the lighter side: with debits of 1200 and credits of 200 the difference is
    // 1000 and a "C" of 1000 is written; with the amounts swapped it is -1000 and a "D" of 1000 is
    // written. The sign lives only in the type, so the value is stored as abs().
    q.param(QStringLiteral("TIPO")).setString(diferenca > platform::Currency() ? QStringLiteral("C")
                                                                               : QStringLiteral("D"));
    q.param(QStringLiteral("VALOR")).setCurrency(diferenca.abs());
    q.param(QStringLiteral("DIA")).setDate(kDiaContrapartida);
    q.execute();
}

// Passes both rows to the daily writer in one call, the caller's movement first, so that
// ids.front() is the key of that movement and not of the counter-entry. CarregaRazao needs this
// key to tie the movement to a receivable. The result is 0 when the writer returns no keys.
int LancaAvulso(platform::db::Connection &conexao, int conta, const char *tipo, platform::Currency valor,
                const QString &historico, const QDate &dia, const QString &hora)
{
    // The second row mirrors the first: a "D" of 1200 on account 5 brings a "C" of 1200 on
    // kContaContrapartida. Any type other than "D" is answered with a "D". The fixed date in 2000
    // keeps the mirror row out of the periods under test.
    const std::vector<int> ids = tavil::test::LancaNoLivro(
        conexao, {{conta, tipo, valor, historico, dia, hora},
                  {kContaContrapartida, QLatin1String(tipo) == QLatin1String("D") ? "C" : "D", valor,
                   QStringLiteral("CONTRAPARTIDA"), kDiaContrapartida, QStringLiteral("00:00:00")}});
    return ids.empty() ? 0 : ids.front();
}

// Turns the text of a ledger insert back into a LinhaDoLivro by splitting the column and value
// lists and pairing them by position, then posts it with its mirror row. It returns void because
// the gtest ASSERT and FAIL macros leave the function with a plain return; the caller carries on
// after such a failure.
void ExecutaNoLivro(platform::db::Connection &conexao, const QString &sql)
{
    // The column list stops at the first closing parenthesis, while the value list is greedy and
    // runs to the last one, so a text such as 'PARCELA (1)' stays whole. Letter case and line
    // breaks don't matter. Being static, the pattern is built once.
    static const QRegularExpression insercao(
        QStringLiteral("^\\s*insert into TB_MOVDIARIO \\(([^)]*)\\) values \\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = insercao.match(sql);
    // Whatever isn't a plain insert with a values list into TB_MOVDIARIO, such as an update or an
    // insert into another table, runs unchanged and gets no counter-entry.
    if (!m.hasMatch()) {
        exec(conexao, sql);
        return;
    }
    const QStringList colunas = m.captured(1).split(QLatin1Char(','));
    QStringList valores;
    {
        QString atual;
        // Tells commas inside a quoted text from those between values: 'A, B', 5 gives the two
        // values "A, B" and "5". The quotes themselves are dropped, so the values below arrive as
        // bare text.
        bool aspas = false;
        for (const QChar ch : m.captured(2)) {
            if (ch == QLatin1Char('\'')) {
                aspas = !aspas;
                continue;
            }
            if (ch == QLatin1Char(',') && !aspas) {
                valores << atual.trimmed();
                atual.clear();
                continue;
            }
            atual += ch;
        }
        // The last value has no comma after it, so it is added here; without this the list would
        // always be one short of the columns.
        valores << atual.trimmed();
    }
    // The loop below reads valores[i] for every column, so the two lists must have the same
    // length. A value with an unquoted comma, such as a function call with two arguments, splits
    // in two and stops here with the statement in the message.
    ASSERT_EQ(colunas.size(), valores.size()) << sql.toStdString();
    tavil::test::LinhaDoLivro linha;
    // The time starts as a null string, so a statement without HR_MOVTO hands the writer no time
    // instead of a default one.
    linha.hora = QString();
    // Columns may come in any order and letter case, since each is matched by its trimmed,
    // upper-case name. An unknown name ends the function before anything is posted, so a value
    // can't be silently lost. Dates must be ISO, as in 2024-03-05, and amounts need a decimal
    // point.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const QString coluna = colunas[i].trimmed().toUpper();
        const QString &v = valores[i];
        if (coluna == QLatin1String("ID_MOVTO"))
            linha.chave = v.toInt();
        else if (coluna == QLatin1String("HISTORICO"))
            linha.historico = v;
        else if (coluna == QLatin1String("ID_CTAPLA"))
            linha.conta = v.toInt();
        else if (coluna == QLatin1String("TIP_MOVTO"))
            linha.tipo = v == QLatin1String("D") ? "D" : "C";
        else if (coluna == QLatin1String("VLR_MOVTO"))
            linha.valor = platform::Currency::fromDouble(v.toDouble());
        else if (coluna == QLatin1String("DT_MOVTO"))
            linha.data = QDate::fromString(v, Qt::ISODate);
        else if (coluna == QLatin1String("HR_MOVTO"))
            linha.hora = v;
        else if (coluna == QLatin1String("DT_MOVTO_REAL"))
            linha.dataReal = QDate::fromString(v, Qt::ISODate);
        else if (coluna == QLatin1String("DEP_NAO_IDENTIFICADO"))
            linha.depositoNaoIdentificado = v == QLatin1String("S");
        else
            FAIL() << "a column the daily writer does not write: " << coluna.toStdString();
    }
    // Counter-entries take keys from 900001 upwards: with none stored the coalesce gives 900000
    // and the result is 900001, and with 900004 as the highest it is 900005.
    // ContrapartidaDosAvulsos counts in the same range, so the two don't clash when they run one
    // after the other.
    int chave = 900001;
    {
        platform::db::Query q(conexao,
                              QStringLiteral("select coalesce(max(ID_MOVTO), 900000) + 1 from TB_MOVDIARIO "
                                             "where ID_MOVTO > 900000"));
        q.open();
        chave = q.field(0).asInteger();
    }
    tavil::test::LinhaDoLivro contra;
    contra.conta = kContaContrapartida;
    contra.tipo = QLatin1String(linha.tipo) == QLatin1String("D") ? "C" : "D";
    contra.valor = linha.valor;
    contra.historico = QStringLiteral("CONTRAPARTIDA");
    contra.data = kDiaContrapartida;
    contra.hora = QStringLiteral("00:00:00");
    contra.chave = chave;
    // Both rows go in one call because together they balance. Fewer or more than two keys coming
    // back means the pair wasn't posted as expected, and the test fails with the statement shown.
    ASSERT_EQ(tavil::test::LancaNoLivro(conexao, {linha, contra}).size(), 2u) << sql.toStdString();
}

// Can be called again and again, because the tables with fixed ids are emptied before they are
// refilled. It takes receivables 1 to 11 and receipts 1 to 6; the loaders built on it use
// receivables 12, 20 to 22 and 30 and receipts 20, 30 to 32 and 50, so new base rows should keep
// clear of those.
void CarregaContasMes(platform::db::Connection &c)
{
    // the day's rows that name the store month's customers go first
    test::TestDatabase::instance().emptyTables(
        {"TB_CTAREC_CHEQUE_MOVTO", "TB_CTAREC_CHEQUE", "TB_CTAREC_MOVTO", "TB_MOVDIARIO",
         "TB_CLI_CONT_AGENDADO", "TB_CLI_PF", "TB_CLI_PJ", "TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO_CTAPAG",
         "TB_RENEGOCIACAO", "TB_CRED_CLI", "TB_CASHBACK_CLI", "TB_CLI_END_CMPL"});
    CarregaMesLoja(c);
    // Comes after CarregaMesLoja so that any receivable or payable loaded there goes too, and the
    // totals rest on the rows below alone. Write-offs and invoice links are listed ahead of the
    // accounts they refer to. The emptying goes through the TestDatabase singleton and not through
    // c, so c has to reach the same database.
    test::TestDatabase::instance().emptyTables(
        {"TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_CUPOM_CTAREC", "TB_CONTA_RECEBER", "TB_CONTA_PORTADOR",
         "TB_CTAPAG_BAIXA", "TB_NFC_CTAPAG", "TB_CONTA_PAGAR", "TB_CONTA_PAGAR_FIXA", "TB_NFCOMPRA"});
    // Amounts and dates are kept as text because they are pasted into the SQL as they stand, with
    // no number formatting in between.
    const struct
    {
        int id, portador;
        const char *valor, *vencto;
    } receber[] = {{1, 1, "100", "2024-03-05"},  {2, 1, "200", "2024-03-10"}, {3, 2, "150", "2024-03-10"},
                   {4, 2, "60", "2024-03-18"},   {5, 1, "80", "2024-03-25"},  {6, 1, "300", "2024-03-15"},
                   {7, 2, "40", "2024-04-10"},   {8, 2, "70", "2024-03-02"},  {9, 1, "25", "2024-03-16"},
                   {10, 1, "500", "2024-02-15"}, {11, 1, "90", "2024-03-28"}};
    for (const char *p : {"1, 'CARTEIRA'", "2, 'BANCO'", "3, 'SEM CONTAS'"})
        exec(c, QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (%1)")
                    .arg(QLatin1String(p)));
    // The customer follows from the id: id % 2 + 1 gives customer 1 for even ids and 2 for odd
    // ones, so receivable 4 is customer 1's and receivable 3 customer 2's. Renumbering a
    // receivable can therefore move it to the other customer. Each %1 in the template is replaced,
    // so the id also names the document, as in DOC4.
    for (const auto &r : receber)
        exec(c, QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                               "VLR_CTAREC, ID_CLIENTE, ID_PORTADOR, TIP_CTAREC) values (%1, 'DOC%1', "
                               "'2024-02-01', '%2', %3, %4, %5, 'N')")
                    .arg(r.id)
                    .arg(QLatin1String(r.vencto), QLatin1String(r.valor))
                    .arg(r.id % 2 + 1)
                    .arg(r.portador));
    // The field conta is the receivable being written off, not a ledger account. Receivable 2
    // appears twice, 50 and 30, leaving 120 of its 200 open, which tests that several receipts are
    // added up.
    const struct
    {
        int id, conta;
        const char *valor, *data, *tipo;
    } baixas[] = {{1, 1, "100", "2024-03-06", "N"}, {2, 2, "50", "2024-03-08", "N"},
                  {3, 2, "30", "2024-03-12", "N"},  {4, 6, "300", "2024-03-15", "N"},
                  {5, 8, "70", "2024-03-03", "C"},  {6, 11, "90", "2024-04-02", "N"}};
    for (const auto &b : baixas)
        exec(c, QStringLiteral(
                    "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, "
                    "TIP_RECBTO) values (%1, '%2', '10:00', %3, %4, '%5')")
                    .arg(b.id)
                    .arg(QLatin1String(b.data), QLatin1String(b.valor))
                    .arg(b.conta)
                    .arg(QLatin1String(b.tipo)));
    // This link is what makes receivable 6 belong to the cancelled invoice. The next one ties
    // receivable 1 to invoice 1, so that a report which drops every linked receivable, and not
    // just those of cancelled invoices, gives a wrong total.
    exec(c, QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (6, 6)"));
    exec(c, QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (1, 1)"));

    // TB_FORNECEDOR isn't emptied here, so supplier 1 may already exist; matching on the key
    // updates it in that case instead of inserting a duplicate.
    exec(c,
         QStringLiteral("update or insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (1, 'FORNECEDOR UM') "
                        "matching (ID_FORNEC)"));
    const struct
    {
        int id;
        const char *valor, *vencto;
    } pagar[] = {{1, "400", "2024-03-05"},
                 {2, "250", "2024-03-12"},
                 {3, "120", "2024-03-15"},
                 {4, "90", "2024-03-25"},
                 {5, "500", "2024-03-08"}};
    for (const auto &p : pagar)
        exec(c, QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                               "VLR_CTAPAG, TIP_CTAPAG, ID_PORTADOR, ID_FORNEC) values (%1, 'PAG%1', "
                               "'2024-02-01', '%2', %3, 'N', 1, 1)")
                    .arg(p.id)
                    .arg(QLatin1String(p.vencto), QLatin1String(p.valor)));
    // Here conta is the payable. Payable 2 gets 100 and 50 and keeps 100 of its 250 open, the
    // counterpart of receivable 2 above.
    const struct
    {
        int id, conta;
        const char *valor, *data;
    } pagamentos[] = {{1, 1, "400", "2024-03-05"},
                      {2, 2, "100", "2024-03-10"},
                      {3, 2, "50", "2024-03-15"},
                      {4, 5, "500", "2024-03-08"}};
    for (const auto &p : pagamentos)
        exec(c,
             QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, "
                            "TIP_PAGTO) values (%1, '%2', '10:00', %3, %4, 'N')")
                 .arg(p.id)
                 .arg(QLatin1String(p.data), QLatin1String(p.valor))
                 .arg(p.conta));
    // Without this cancelled purchase invoice and its link to payable 5, the payment of 500 would
    // count and March would show 1050 paid instead of 550.
    exec(c, QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, STATUS) values (1, 1, 'C')"));
    exec(c, QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (1, 5)"));
    // Due inside March with a striking amount, so a report that mixes fixed bills into the
    // payables is easy to spot: 210 to pay would become 1209.
    exec(c,
         QStringLiteral("insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, ID_FORNEC, "
                        "VLR_CTAPAG, DT_VENCTO, STATUS) values (3, 'ALUGUEL', 1, 999, '2024-03-20', 'A')"));
}

// Runs CarregaContasMes first, since that call empties the tables written here. New accounts and
// write-offs are numbered from 20 to stay clear of the base rows.
void CarregaDiaGerencial(platform::db::Connection &c)
{
    CarregaContasMes(c);
    // Most rows come in contrasting groups: one that belongs to 20/03 and others that fail on a
    // single point, such as a received account, a contact already made or a birthday one day
    // later. The updates on customers 1 and 2 and on employee 1 need those rows from the store
    // month; an SQL update that finds no row changes nothing and reports no error.
    const QStringList sql{
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC, HISTORICO) values (20, 'HOJE20', '2024-03-01', '2024-03-20', 45, 1, 1, "
        "'N', "
        "'PARCELA 1/2')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC) values (21, 'HOJE21', '2024-03-01', '2024-03-20', 55, 2, 1, 'N')",
        "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (6, 21)",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
        "ID_PORTADOR, TIP_CTAREC) values (22, 'HOJE22', '2024-03-01', '2024-03-20', 35, 2, 1, 'N')",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) values "
        "(20, '2024-03-19', '10:00', 35, 22, 'N')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, ID_FORNEC, HISTORICO) values (20, 'LUZ20', '2024-03-01', '2024-03-20', 75, 'N', 1, 1, "
        "'ENERGIA')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, "
        "ID_PORTADOR, ID_FORNEC) values (21, 'AGUA21', '2024-03-01', '2024-03-20', 65, 'N', 1, 1)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_PAGO, ID_CTAPAG, TIP_PAGTO) values "
        "(20, '2024-03-18', '10:00', 65, 21, 'N')",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
        "ID_STATUS) "
        "values (1, 1, '000101', '2024-03-01', '2024-03-20', 200, 1)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
        "ID_STATUS) "
        "values (2, 2, '000102', '2024-03-01', '2024-03-25', 100, 4)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
        "ID_STATUS) "
        "values (3, 2, '000103', '2024-03-01', '2024-03-20', 500, 2)",
        "update TB_CLIENTE set STATUS = 'A', EMAIL_CONT = 'maria@loja.com.br', DDD_RESID = '47', "
        "FONE_RESID = '33330001' where ID_CLIENTE in (1, 2)",
        "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, ID_FORMAS) "
        "values (1, 1, '2024-03-20', '10:30', 'COBRANCA', 3)",
        "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, ID_FORMAS, "
        "DT_CONTATO) values (2, 2, '2024-03-20', '09:00', 'FEITO', 1, '2024-03-20')",
        "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, HR_AGENDA, ASSUNTO, ID_FORMAS) "
        "values (3, 2, '2024-03-21', '09:00', 'AMANHA', 4)",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (2, '1980-03-20')",
        "insert into TB_CLI_PF (ID_CLIENTE, DT_NASCTO) values (1, '1990-03-21')",
        "update TB_FUNCIONARIO set STATUS = 'A', DATA_NASCT = '1985-03-20', DDD = '47', FONE = '99990000' "
        "where ID_FUNCIONARIO = 1",
    };
    for (const QString &s : sql)
        exec(c, s);
    LancaAvulso(c, kContaCaixa, "D", platform::Currency(1200), QStringLiteral("ABERTURA"), QDate(2024, 3, 1),
                QStringLiteral("08:00:00"));
    LancaAvulso(c, kContaCaixa, "C", platform::Currency(200), QStringLiteral("SANGRIA"), QDate(2024, 3, 10),
                QStringLiteral("18:00:00"));
    // Dated after the day under test: a balance that ignores the date limit would show 1999
    // instead of 1200 - 200 = 1000.
    LancaAvulso(c, kContaCaixa, "D", platform::Currency(999), QStringLiteral("DEPOIS"), QDate(2024, 3, 25),
                QStringLiteral("08:00:00"));
    // The three movements above bring their own counter-entries, so a row is added here only if
    // something else in TB_MOVDIARIO doesn't balance.
    ContrapartidaDosAvulsos(c);
}

// Customers 1, 2 (store month), 3, 7, 9, 10, 11, 12 with store credit; the credits of returned invoices 1 and
// 2 of the store month on 05/03 and 25/03/2024.
void CarregaCreditos()
{
    CarregaContasMes(test::TestDatabase::instance().connection());
    // CarregaContasMes empties this table before it loads the store month, so it is emptied once
    // more to drop any credit loaded since then. The ids below start at 1 and need it empty.
    test::TestDatabase::instance().emptyTables({"TB_CRED_CLI"});
    // Customers 1 and 2 already exist from the store month. The name pads the id to two digits,
    // "CLIENTE 03" for 3 and "CLIENTE 12" for 12, so sorting by name and by id gives the same
    // order within this group.
    for (int id : {3, 7, 9, 10, 11, 12})
        exec(test::TestDatabase::instance().connection(),
             QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (%1, 'CLIENTE %2', 0)")
                 .arg(id)
                 .arg(id, 2, 10, QLatin1Char('0')));
    int n = 0;
    // Numbers the rows itself through n, which is captured by reference and ends at 10. Credit and
    // debit are SQL text, so "null" stores a null and not zero, while a devolucao of 0 is stored
    // as 0. The note is read as UTF-8 because of its accented letters.
    const auto credito = [&n](int cliente, const char *cred, const char *deb, const char *data,
                              const char *obs, int devolucao) {
        exec(
            test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA, "
                           "OBS, ID_NFVENDA_DEVOL) values (%1, %2, %3, %4, '%5', '%6', %7)")
                .arg(++n)
                .arg(cliente)
                .arg(QLatin1String(cred), QLatin1String(deb), QLatin1String(data), QString::fromUtf8(obs))
                .arg(devolucao));
    };
    credito(1, "100", "null", "2024-03-05 10:00", "Devolução NF 1", 1);
    credito(1, "null", "30", "2024-03-08 11:00", "Usado na venda", 0);
    credito(2, "50", "null", "2024-03-25 09:00", "Devolução NF 2", 2);
    // Also names returned invoice 2 but falls in April, so a March report must show 50 for it and
    // not 70.
    credito(2, "20", "null", "2024-04-02 09:00", "Devolução fora", 2);
    // The amount equals the customer id, so a wrong row shows at once; the six add up to 52. The
    // QByteArray is a temporary that lives until the call ends, which is long enough because the
    // lambda uses the pointer only while it runs.
    for (int id : {3, 7, 9, 10, 11, 12})
        credito(id, QByteArray::number(id).constData(), "null", "2024-03-10 08:00", "Troco", 0);
}

// Programme 1 money, 2 points; customer 1 has both (money 50 credit valid to 10/03 with 20 used, debit 20;
// points 300 unlimited), customer 2 money 15.
void CarregaCashback()
{
    CarregaContasMes(test::TestDatabase::instance().connection());
    test::TestDatabase::instance().emptyTables({"TB_CASHBACK_CLI", "TB_CASHBACK"});
    exec(test::TestDatabase::instance().connection(),
         QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, FATOR) values (1, 'DINHEIRO', 0)"));
    exec(test::TestDatabase::instance().connection(),
         QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, FATOR) values (2, 'PONTOS', 1)"));
    // Each string fills the column list below by position: money credit, money debit, points
    // credit, points debit, date, expiry, money used, points used. The 20 used in row 1 equals the
    // debit in row 2, so change the two together.
    const char *linhas[] = {
        "1, 1, 1, 'Compra NF 10', 50, 0, 0, 0, '2024-03-01 10:00', '2024-03-10', 20, 0",
        "2, 1, 1, 'Resgate', 0, 20, 0, 0, '2024-03-05 10:00', null, 0, 0",
        "3, 1, 2, 'Compra NF 11', 0, 0, 300, 0, '2024-03-02 10:00', null, 0, 0",
        "4, 2, 1, 'Compra NF 12', 15, 0, 0, 0, '2024-03-03 10:00', '2024-12-31', 0, 0",
    };
    for (const char *l : linhas)
        exec(test::TestDatabase::instance().connection(),
             QStringLiteral(
                 "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, OBSERVACAO, "
                 "VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, VALIDADE, "
                 "VLR_CRED_CASH_USADO, VLR_CRED_PONTOS_USADO) values (%1)")
                 .arg(QLatin1String(l)));
}

// Renegotiation 1 (10/03/2024, ANA VENDEDORA) closed receivable 2 (two write-offs) and made 10; 2 (12/03)
// closed receivable 3 of JOAO SOUZA; 3 (15/03) closed payable 2 (two payments); 4 (01/02) is before March.
void CarregaRenegociacoes()
{
    CarregaContasMes(test::TestDatabase::instance().connection());
    test::TestDatabase::instance().emptyTables(
        {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO_CTAPAG", "TB_RENEGOCIACAO"});
    // The user, 1 in each row, comes last; the day and hour are one timestamp, so a period filter
    // has to cover the whole last day.
    for (const char *r : {"1, '2024-03-10 09:30', 1", "2, '2024-03-12 14:00', 1", "3, '2024-03-15 16:00', 1",
                          "4, '2024-02-01 10:00', 1"})
        exec(
            test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_RENEGOCIACAO (ID_RENEGOCIACAO, DATA_HORA, ID_USUARIO) values (%1)")
                .arg(QLatin1String(r)));
    // The first number is the renegotiation, not a row key, which is why 1 appears twice: once
    // with "B" for the receivable it closed and once with "N" for the one it made. Renegotiation 3
    // has no row here because it closed a payable, linked below.
    for (const char *r : {"1, 2, 'B'", "1, 10, 'N'", "2, 3, 'B'", "4, 9, 'B'"})
        exec(test::TestDatabase::instance().connection(),
             QStringLiteral("insert into TB_RENEGOCIACAO_CTAREC (ID_RENEGOCIA_CTAREC, ID_CTAREC, STATUS) "
                            "values (%1)")
                 .arg(QLatin1String(r)));
    exec(test::TestDatabase::instance().connection(),
         QStringLiteral("insert into TB_RENEGOCIACAO_CTAPAG (ID_RENEGOCIA_CTAPAG, ID_CTAPAG, STATUS) values "
                        "(3, 2, 'B')"));
}

void CarregaRazao()
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    CarregaContasMes(c);
    // The order matters to the reader of the ledger: customer 3 comes before its receivable 30,
    // and that before receipt 30. Receipts 30 and 31 fall in February and so feed only the
    // previous balances, while receipt 32, of type "B", writes off receivable 4 in March.
    for (const char *sql : {
             "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '529.982.247-25')",
             "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (2, '11.222.333/0001-81')",
             "insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (3, 'CLIENTE 03', 0)",
             "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
             "ID_CLIENTE, "
             "ID_PORTADOR, TIP_CTAREC) values (30, 'DOC30', '2024-01-10', '2024-02-10', 40, 3, 1, 'N')",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
             "values "
             "(30, '2024-02-10', '10:00', 40, 30, 'N')",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, "
             "ID_CTAPLA) "
             "values (31, '2024-02-20', '10:00', 100, 10, 'N', 5)",
             "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO) "
             "values "
             "(32, '2024-03-18', '10:00', 60, 4, 'B')",
         })
        exec(c, QString::fromUtf8(sql));
    // Same amount and day as receipt 1 of receivable 1, so it stands for that receipt's cash
    // posting. The writer assigns the key, so it has to be taken from the result for the link
    // below.
    const int recebimento = LancaAvulso(c, 5, "D", platform::Currency(100), QStringLiteral("RECEBIMENTO"),
                                        QDate(2024, 3, 6), QStringLiteral("10:00:00"));
    exec(c,
         QStringLiteral("insert into TB_CTAREC_MOVTO (ID_CTAREC, ID_MOVTO) values (1, %1)").arg(recebimento));
    ContrapartidaDosAvulsos(c);
}

// Collects its statements in one list and runs them at the end, with each invoice ahead of its
// NF-e, its sale link and its payments. TB_PDV, TB_PDV_MOV and TB_PDV_VENDA are filled without
// being emptied here, so the ids used must be free once CarregaContasMes is done.
void CarregaFechamentosPdv(platform::db::Connection &c)
{
    CarregaContasMes(c);
    test::TestDatabase::instance().emptyTables({"TB_PDV_MOV_MOTIVO", "TB_FECHAMENTO_CAIXA_CEGO", "TB_PDV_CTAREC_BAIXA",
                                                "TB_PDV_VENDA_DIRETA", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE"});
    // The number 50 is a key of its own in several tables: a sale, a payment, a receipt and a
    // credit row. The receipt joins movement 10 only through TB_PDV_CTAREC_BAIXA, and the change
    // of 5 only through ID_NFVENDA_TROCO, which names sale 50.
    QStringList sql{
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (1, 1, 'A', 'F')",
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (2, 1, 'A', 'F')",
        "insert into TB_PDV (ID_PDV, ID_FUNCIONARIO, STATUS, REGIME) values (3, 1, 'A', 'F')",
        "insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, DT_HR_FECHAMENTO, VLR_ABERTURA, VLR_SUPRIMENTO, "
        "VLR_SANGRIA, ID_FUNC_ABERTURA, ID_FUNC_FECHAMENTO, MOVIMENTA_CAIXA) values (10, 1, '2024-03-10 08:00', "
        "'2024-03-10 18:00', 100, 50, 30, 1, 1, 'S')",
        "insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, DT_HR_FECHAMENTO, VLR_ABERTURA, VLR_SUPRIMENTO, "
        "VLR_SANGRIA, ID_FUNC_ABERTURA, ID_FUNC_FECHAMENTO, MOVIMENTA_CAIXA) values (11, 2, '2024-03-11 22:00', "
        "'2024-03-12 02:00', 20, 0, 0, 1, 1, 'N')",
        "insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, VLR_ABERTURA, VLR_SUPRIMENTO, VLR_SANGRIA, "
        "ID_FUNC_ABERTURA, MOVIMENTA_CAIXA) values (12, 1, '2024-03-12 08:00', 60, 0, 0, 1, 'N')",
        "insert into TB_PDV_MOV_MOTIVO (CODIGO, ID_PDV_MOV, MOTIVO, DESCRICAO, DATAEHORA, VALOR) values (1, 10, "
        "'TROCO INICIAL', 'Suprimento', '2024-03-10 09:00', 50)",
        "insert into TB_PDV_MOV_MOTIVO (CODIGO, ID_PDV_MOV, MOTIVO, DESCRICAO, DATAEHORA, VALOR) values (2, 10, "
        "'DEPOSITO NO COFRE', 'Sangria', '2024-03-10 15:00', 30)",
        "insert into TB_FECHAMENTO_CAIXA_CEGO (ID, ID_PDV, ID_PDV_MOV, ESPECIE, VALOR) values (1, 1, 10, 'DINHEIRO', "
        "805)",
        "insert into TB_FECHAMENTO_CAIXA_CEGO (ID, ID_PDV, ID_PDV_MOV, ESPECIE, VALOR) values (2, 1, 10, "
        "'CARTÃO DE CRÉDITO', 200)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, HR_BAIXA, VLR_RECEB, ID_CTAREC, TIP_RECBTO, ID_CTAPLA) "
        "values (50, '2024-03-10', '11:00', 40, 5, 'N', 76)",
        "insert into TB_PDV_CTAREC_BAIXA (ID_PDV_MOV, ID_BAIXA) values (10, 50)",
        "insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA, ID_NFVENDA_TROCO) values "
        "(50, 1, 5, 0, '2024-03-10 10:00', 50)",
    };
    // Sales 51 and 52 each fail on one point alone: 51 is a cancelled invoice whose NF-e status is
    // still 100, and 52 is a normal invoice with NF-e status 110. A report must test both. Sales
    // 53 and 55 are dated 12/03 although movement 11 opened on 11/03, so the sale's date can't
    // pick the movement.
    const struct
    {
        int id;
        const char *status, *data, *nfe; // nfe: the NF-e status (nullptr: none stored)
        int movimento, app;
    } vendas[] = {{50, "F", "2024-03-10", "100", 10, 0}, {51, "C", "2024-03-10", "100", 10, 0},
                  {52, "F", "2024-03-10", "110", 10, 0}, {53, "F", "2024-03-12", "100", 11, 0},
                  {54, "F", "2024-03-10", "100", 0, 3},  {55, "F", "2024-03-12", nullptr, 11, 0}};
    for (const auto &v : vendas) {
        sql << QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE, "
                              "STATUS, ENT_SAI, ID_NATOPE, DT_EMISSAO, DT_SAIDA, HR_SAIDA, ID_FMAPGTO, ID_VENDEDOR, "
                              "SUBTRAI_ICMS_DESON) values (%1, %1, '2', '65', '5102', 1, '%2', 1, 1, '%3', '%3', "
                              "'10:00', 1, 1, 'N')")
                   .arg(v.id)
                   .arg(QLatin1String(v.status), QLatin1String(v.data));
        // The quotes are part of the argument and not of the template, so a missing status becomes
        // a real null instead of the text 'null'.
        sql << QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, EMISSAO) values (%1, %1, %2, '%3')")
                   .arg(v.id)
                   .arg(v.nfe ? QStringLiteral("'%1'").arg(QLatin1String(v.nfe)) : QStringLiteral("null"),
                        QLatin1String(v.data));
        // A movimento of 0 marks a sale made in the app: it is tied straight to a register, as
        // sale 54 is to register 3, and has no register movement.
        if (v.movimento)
            sql << QStringLiteral("insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values (%1, %1, %2)")
                       .arg(v.id)
                       .arg(v.movimento);
        else
            sql << QStringLiteral("insert into TB_PDV_VENDA_DIRETA (ID_PDV_VENDA_DIRETA, ID_NFVENDA, ID_PDV) values "
                                  "(%1, %1, %2)")
                       .arg(v.id)
                       .arg(v.app);
    }
    // Going by the sales described in the header, forma 1 is cash, 2 cheque, 3 credit card and 17
    // PIX. The sales that don't count carry large cash amounts, so counting one by mistake stands
    // out: the 815 expected for movement 10 would become 1814 with sale 51 or 1703 with sale 52.
    const struct
    {
        int id, venda, forma;
        const char *valor;
    } pagamentos[] = {{50, 50, 1, "650"}, {51, 50, 3, "200"}, {52, 51, 1, "999"}, {53, 52, 1, "888"},
                      {54, 53, 1, "70"},  {55, 53, 17, "30"}, {56, 54, 1, "25"},  {57, 55, 2, "15"}};
    for (const auto &p : pagamentos)
        sql << QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                              "values (%1, %2, %3, %4)")
                   .arg(p.id)
                   .arg(p.venda)
                   .arg(p.forma)
                   .arg(QLatin1String(p.valor));
    for (const QString &s : sql)
        exec(c, s);
}

// Agreements are inserted before the customers are pointed at them. Each exclusion has its own
// row: receivable 12 would lift EMPRESA ALFA from 60 to 130 if cancelled invoices counted, and
// coupon 61 would lift its items from 220 to 250. The item of coupon 61 is itself marked 'N', so
// only IND_CANCEL on the coupon tells that it was cancelled.
void CarregaConvenios()
{
    platform::db::Connection &c = test::TestDatabase::instance().connection();
    CarregaContasMes(c);
    test::TestDatabase::instance().emptyTables({"TB_CLI_CONVENIO"});
    for (const char *sql :
         {"insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (1, 'EMPRESA ALFA', 0)",
          "insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values (2, 'SINDICATO', 0)",
          "update TB_CLIENTE set ID_CONVENIO = 1 where ID_CLIENTE = 1",
          "update TB_CLIENTE set ID_CONVENIO = 2 where ID_CLIENTE = 2",
          "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
          "ID_PORTADOR, TIP_CTAREC) values (12, 'DOC12', '2024-02-01', '2024-03-20', 70, 1, 1, 'N')",
          "insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (6, 12)",
          "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO) values (60, 1, "
          "'2024-03-07', 'N', 20, 600)",
          "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL, COO) values (61, 1, "
          "'2024-03-08', 'S', 30, 601)",
          "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
          "ITEM_CANCEL, ALI_ICM) values (60, 60, 110, 'PULSEIRA', 1, 20, 20, 'N', 0)",
          "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, VLR_TOTAL, "
          "ITEM_CANCEL, ALI_ICM) values (61, 61, 110, 'BRINCO', 1, 30, 30, 'N', 0)"})
        exec(c, QString::fromUtf8(sql));
}

} // namespace tavil::testes::relatorios
