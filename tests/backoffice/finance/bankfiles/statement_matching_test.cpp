/*
 * Checks how bank statement entries are paired with an account's open movements, from a generated
 * OFX text up to the saved result. The fixture writes the text to a temporary folder, the reader
 * parses it, and the resulting entries go to ConciliaLancamentos together with the movements read
 * from the database. That call changes both vectors in place, flagging entries and dating
 * movements, so the assertions look at the same vectors afterwards. The closing balance stays in
 * the reader, which is why importa has to run before diferenca. One test also carries a half-done
 * matching through the file of a postponed statement and back.
 */
#include "../bank/treasury_fixture.h"
#include "ofx_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/bankfiles/ofc_reader.h"
#include "backoffice/finance/bankfiles/statement_matching.h"
#include "backoffice/finance/bankfiles/statement_postponement.h"
#include "platform/dataset/dataset_error.h"
#include "support/account_balances.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;
using platform::Currency;

namespace {

// One entry per amount, memos "LANCAMENTO n".
QByteArray extrato(const QStringList &valores, const QDate &dia, const QString &saldo)
{
    std::vector<EntradaOfx> entradas;
    // The size is read before the push, so the first entry is numbered 0 + 1 = 1.
    for (const QString &v : valores)
        entradas.push_back({v.toLatin1(), "LANCAMENTO " + QByteArray::number(int(entradas.size()) + 1)});
    return ExtratoOfx(entradas, dia, saldo);
}

class Matching : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the movements are added on top of what it prepares.
        TreasuryMovementsTest::SetUp();
        movimentosAConciliar(); // 1.000 cleared; +500 (2), −200 (3), −40 (4) pending
    }

    // Reads the statement and lists the entries.
    std::vector<TLancamentoImportado> importa(const QStringList &valores, const QString &saldo)
    {
        const QString caminho = pasta.filePath(QStringLiteral("extrato.ofx"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Entries are dated yesterday, and this is the date a matched movement receives as its
        // compensation date.
        f.write(extrato(valores, hoje.addDays(-1), saldo));
        // Closing flushes the text to disk before the reader opens the same path by name.
        f.close();
        reader.OFCFile = caminho;
        EXPECT_TRUE(reader.Process());
        return LancamentosDoExtrato(reader);
    }

    // Sums the movements that carry a compensation date. An empty list gives nullopt rather than a
    // zero total, so the difference calculation can tell "no movements" from "none dated yet".
    static std::optional<Currency> conciliado(const std::vector<TMovimentoConciliacao> &movs)
    {
        if (movs.empty())
            return std::nullopt;
        Currency total;
        for (const auto &m : movs)
            if (m.compensacao.isValid())
                total += m.valor;
        return total;
    }

    QString diferenca(const std::vector<TMovimentoConciliacao> &movs)
    {
        // The opening figure is the bank balance of account 1 as stored, so dates set only in
        // memory do not affect it. With 1000 stored and a statement closing at 1260, the
        // difference is 260 before matching; once 500 - 200 - 40 = 260 is dated, it is 0.
        const Currency saldoIni = FotografaSaldos(conexao()).bancos.at(1).banco;
        return TextoDiferenca(CalculaDiferenca(saldoIni, reader.FinalBalance, conciliado(movs)));
    }

    QTemporaryDir pasta;
    TYMOFCReader reader;
};

} // namespace

TEST_F(Matching, AStatementEqualToThePendingMovementsLeavesNoDifferenceAndSaves)
{
    // The order differs from that of the movements (500, -200, -40), so pairing by position would
    // fail here.
    auto lancs = importa({"-200.00", "500.00", "-40.00"}, "1260.00");
    auto movs = MovimentosAConciliar(conexao(), 1);
    EXPECT_EQ(diferenca(movs), QStringLiteral("R$ 260,00"));
    EXPECT_EQ(ConciliaLancamentos(lancs, movs), 3);
    EXPECT_EQ(diferenca(movs), QStringLiteral("R$ 0,00"));
    for (const auto &l : lancs) {
        EXPECT_TRUE(l.Encontrado);
        EXPECT_EQ(CorDoLancamento(l), TCorLancamento::Azul);
    }
    for (const auto &m : movs)
        EXPECT_EQ(m.compensacao, hoje.addDays(-1));
    // a second pass finds nothing more
    EXPECT_EQ(ConciliaLancamentos(lancs, movs), 0);

    const TResultadoConciliacao r = GravaConciliacao(conexao(), 1, hoje.addDays(-1), movs);
    ASSERT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
    // Counts in the database rather than in the vector, which shows that the three dates were
    // really written.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where ID_CONTA = 1 and DT_COMPENS = "
                                "current_date - 1")),
              QStringLiteral("3"));
    const SaldosContas s = FotografaSaldos(conexao());
    // The three movements now count as cleared: 1000 + 260 = 1260, the statement's closing
    // balance.
    EXPECT_EQ(s.bancos.at(1).banco, reais("1260"));
    EXPECT_TRUE(s.bancosConferem()) << s.divergencias().join(' ').toStdString();
}

TEST_F(Matching, RepeatedAmountsAreOrangeAndNeverMatched)
{
    // Two entries of -40 compete for the single pending movement of that amount. Neither may take
    // it, because nothing tells which one is right; only the 500 is matched.
    auto lancs = importa({"-40.00", "-40.00", "500.00"}, "1460.00");
    auto movs = MovimentosAConciliar(conexao(), 1);
    EXPECT_EQ(ConciliaLancamentos(lancs, movs), 1);
    EXPECT_TRUE(lancs[0].Repete);
    EXPECT_TRUE(lancs[1].Repete);
    EXPECT_FALSE(lancs[0].Encontrado);
    EXPECT_FALSE(lancs[1].Encontrado);
    EXPECT_EQ(CorDoLancamento(lancs[0]), TCorLancamento::Laranja);
    EXPECT_EQ(CorDoLancamento(lancs[2]), TCorLancamento::Azul);
    // Movement 4, the -40 one, must stay undated although its amount occurs in the statement.
    for (const auto &m : movs)
        EXPECT_EQ(m.compensacao.isValid(), m.idMovimento == 2) << m.idMovimento;
    // The entry still has Repete set, so green here shows that Cadastrado takes precedence over
    // the orange of a repeated amount.
    lancs[1].Cadastrado = true;
    EXPECT_EQ(CorDoLancamento(lancs[1]), TCorLancamento::Verde);
}

TEST_F(Matching, AnEntryEqualToTwoMovementsTakesTheFirst)
{
    // Adds a second open movement of 500 beside movement 2. The ambiguity is now on the movements'
    // side, where the list order decides, unlike amounts repeated within the statement.
    exec(QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
                        "DT_PREDATA) values (5, 1, 500, 'Depósito 2', current_date - 2, current_date - 2)"));
    auto lancs = importa({"500.00"}, "1500.00");
    auto movs = MovimentosAConciliar(conexao(), 1);
    ASSERT_EQ(ConciliaLancamentos(lancs, movs), 1);
    for (const auto &m : movs)
        EXPECT_EQ(m.compensacao.isValid(), m.idMovimento == 2) << m.idMovimento;
}

TEST_F(Matching, AMovementDatedByHandIsNotTakenAndTheSignCounts)
{
    // No entry has a free partner: the 500 movement is dated by hand below, 200 meets only a -200,
    // and -500 meets only a 500.
    auto lancs = importa({"500.00", "200.00", "-500.00"}, "1500.00");
    auto movs = MovimentosAConciliar(conexao(), 1);
    for (auto &m : movs)
        if (m.idMovimento == 2)
            m.compensacao = hoje.addDays(-3);
    EXPECT_EQ(ConciliaLancamentos(lancs, movs), 0);
    for (const auto &l : lancs)
        EXPECT_EQ(CorDoLancamento(l), TCorLancamento::Normal);
    // The hand-set date must survive unchanged, and the other movements must still hold a null
    // date.
    for (const auto &m : movs)
        EXPECT_EQ(m.compensacao, m.idMovimento == 2 ? hoje.addDays(-3) : QDate()) << m.idMovimento;
}

TEST_F(Matching, ThreeHundredEntriesAreAllMatched)
{
    QStringList valores;
    for (int i = 1; i <= 300; ++i) {
        // The amounts run from 1001.01 to 1300.00, each with its own integer part, so none counts
        // as repeated. The cents are padded to two digits: for i = 7 the text is 1007.07, where
        // unpadded it would read 1007.7.
        exec(
            QStringLiteral("insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, VALOR, HISTORICO, DT_MOVTO, "
                           "DT_PREDATA) values (%1, 1, %2, 'Mov %1', current_date - 2, current_date - 2)")
                .arg(100 + i)
                .arg(QStringLiteral("%1.%2").arg(1000 + i).arg(i % 100, 2, 10, QLatin1Char('0'))));
        valores << QStringLiteral("%1.%2").arg(1000 + i).arg(i % 100, 2, 10, QLatin1Char('0'));
    }
    auto lancs = importa(valores, "0");
    ASSERT_EQ(lancs.size(), 300u);
    auto movs = MovimentosAConciliar(conexao(), 1);
    EXPECT_EQ(ConciliaLancamentos(lancs, movs), 300);
    int datados = 0;
    for (const auto &m : movs)
        datados += m.compensacao.isValid() ? 1 : 0;
    // The fixture's own pending movements are in the list too; a total of exactly 300 means none
    // of them was dated.
    EXPECT_EQ(datados, 300);
}

TEST_F(Matching, PostponedEntriesReopenOnlyForTheirAccountAndMatchAgain)
{
    // Covers the different states an entry can be saved in: one matched, two repeated, and one
    // without a movement that gets its details filled in by hand below.
    auto lancs = importa({"500.00", "-40.00", "-40.00", "-12.35"}, "1000.00");
    lancs[3].X = true;
    lancs[3].Descricao = QStringLiteral("Tarifa bancária");
    lancs[3].Tipo_Lcto = QStringLiteral("S");
    lancs[3].CTA_DEST = QStringLiteral("FORNECEDOR X");
    auto movs = MovimentosAConciliar(conexao(), 1);
    ASSERT_EQ(ConciliaLancamentos(lancs, movs), 1);

    const QString cnpj = QStringLiteral("12.345.678/0001-90");
    const QString arquivo = ArquivoExtratoAdiado(pasta.path() + QLatin1Char('/'), 7, cnpj, 1);
    // The name is built from the number 7 padded to four digits, the CNPJ stripped of its
    // punctuation, and the account padded to four digits.
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("TVL_U0007_12345678000190_0001.CBX")))
        << arquivo.toStdString();
    // Saved after the matching, so Encontrado and Repete hold mixed values and the comparison
    // below can notice a lost flag.
    SalvaExtratoAdiado(arquivo, lancs);

    // another account has no postponed statement
    EXPECT_TRUE(
        CarregaExtratoAdiado(ArquivoExtratoAdiado(pasta.path() + QLatin1Char('/'), 7, cnpj, 2)).empty());
    // The user number is part of the name as well. A file that does not exist yields an empty
    // list, not an exception.
    EXPECT_TRUE(
        CarregaExtratoAdiado(ArquivoExtratoAdiado(pasta.path() + QLatin1Char('/'), 8, cnpj, 1)).empty());

    auto lidos = CarregaExtratoAdiado(arquivo);
    ASSERT_EQ(lidos.size(), lancs.size());
    for (std::size_t i = 0; i < lidos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lidos[i].X, lancs[i].X);
        EXPECT_EQ(lidos[i].Descricao, lancs[i].Descricao);
        EXPECT_EQ(lidos[i].Valor, lancs[i].Valor);
        EXPECT_EQ(lidos[i].Data, lancs[i].Data);
        EXPECT_EQ(lidos[i].Tipo_Lcto, lancs[i].Tipo_Lcto);
        EXPECT_EQ(lidos[i].CTA_DEST, lancs[i].CTA_DEST);
        EXPECT_EQ(lidos[i].Repete, lancs[i].Repete);
        EXPECT_EQ(lidos[i].Encontrado, lancs[i].Encontrado);
        EXPECT_EQ(lidos[i].Cadastrado, lancs[i].Cadastrado);
        // NumReg is compared with the position in the list, not with the saved entry: after
        // loading it must run from 0 without gaps.
        EXPECT_EQ(lidos[i].NumReg, int(i));
    }
    // resumed: the movements read again, the found entry dates its movement again, nothing more is found
    for (auto &l : lidos)
        l.Encontrado = false;
    // The first matching was never saved, so movement 2 is read as open again. The loaded entry
    // had Encontrado set and had to be cleared above, or it would not be matched a second time.
    auto novos = MovimentosAConciliar(conexao(), 1);
    EXPECT_EQ(ConciliaLancamentos(lidos, novos), 1);
    for (const auto &m : novos)
        EXPECT_EQ(m.compensacao.isValid(), m.idMovimento == 2) << m.idMovimento;

    // a damaged file is reported and left where it is
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ quebrado");
    f.close();
    EXPECT_THROW(CarregaExtratoAdiado(arquivo), platform::dataset::DataSetError);
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST(StatementAccount, TheWarningWhenTheFileNamesAnotherBankOrAccount)
{
    EXPECT_EQ(BancoTresDigitos(1), QStringLiteral("001"));
    // Only the last three digits are kept, so 1237 becomes 237, while shorter numbers are padded
    // with zeros.
    EXPECT_EQ(BancoTresDigitos(1237), QStringLiteral("237"));
    EXPECT_TRUE(
        AvisoContaDiferente(QStringLiteral("341"), QStringLiteral("12345-6"), 341, QStringLiteral("12345-6"))
            .isEmpty());
    // The first bank and account belong to the open account, the second pair to the file. The
    // warning lists both pairs, with the bank padded to three digits.
    EXPECT_EQ(
        AvisoContaDiferente(QStringLiteral("001"), QStringLiteral("12345-6"), 341, QStringLiteral("999")),
        QStringLiteral("O número do banco ou o número da conta do arquivo importado é diferente da conta "
                       "aberta.\r\rNº do banco aberto: 001\rNº do banco no arquivo: 341\r\rNº da conta "
                       "aberta: 12345-6\rNº da conta no arquivo: 999\r\rVerifique antes de continuar."));
}
