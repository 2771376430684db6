// The check of the books after every test: a posting that does not balance on its own, or an entry on an
// account its kind does not use (or on the side it never books there), is found and named; the listener fails
// the test that left it, under that test's name, in a run of its own.
#include "support/ledger_check.h"

#include <QProcess>

#include "finance_fixture.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/bank_daily_link.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "support/test_database.h"
#include "support/test_end_checks.h"

using namespace tavil::shared;
using tavil::platform::TDateTime;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;
using tavil::test::FinanceTest;
using tavil::test::FotoLivro;
using tavil::test::reais;

namespace {

// Cash 901, sales 902, the bleeds' counterpart 903.
class ConferenciaDoLivro : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("901"));
        parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("902"));
        parametro(QStringLiteral("SANGRIA_SUPRIMENTO"), QStringLiteral("903"));
    }

    // The rows in one transaction, as a posting writes them: (account, kind, amount).
    static void lanca(const QString &historico,
                      std::initializer_list<std::tuple<int, const char *, const char *>> linhas)
    {
        Transaction t(conexao());
        for (const auto &[conta, tipo, valor] : linhas)
            ASSERT_NE(LancaMovimentoDiario(conexao(), conta, TDateTime(), QStringLiteral("10:00"), historico,
                                           QString::fromLatin1(tipo), reais(valor), -1, QString(), QString(),
                                           QString(), &t),
                      0);
        t.commit();
    }
};

TEST_F(ConferenciaDoLivro, AchaOLancamentoDesequilibradoEAContaForaDoSeuTipo)
{
    FotoLivro foto;
    EXPECT_TRUE(ConfereMudancasLivro(conexao(), foto).isEmpty()); // the first look records
    // A bleed between the cash and its counterpart, and a sale of cash against the sales: both right.
    lanca(QStringLiteral("Sangria, caixa 001"), {{901, "D", "10"}, {903, "C", "10"}});
    lanca(QStringLiteral("Venda NF 1"), {{901, "D", "20"}, {902, "C", "20"}});
    EXPECT_EQ(ConfereMudancasLivro(conexao(), foto), QStringList());

    // A sale whose second half went into a transaction of its own: each half is wrong, though the ledger
    // as a whole balances.
    lanca(QStringLiteral("Venda NF 2"), {{901, "D", "30"}});
    lanca(QStringLiteral("Venda NF 2"), {{902, "C", "30"}});
    const QStringList metades = ConfereMudancasLivro(conexao(), foto);
    ASSERT_EQ(metades.filter(QStringLiteral("lançamento desequilibrado")).size(), 2)
        << metades.join('\n').toStdString();
    EXPECT_TRUE(metades.filter(QStringLiteral("débitos menos créditos 30")).size() == 1 &&
                metades.filter(QStringLiteral("débitos menos créditos -30")).size() == 1)
        << metades.join('\n').toStdString();
    EXPECT_TRUE(metades.filter(QStringLiteral("livro diário")).isEmpty()) << metades.join('\n').toStdString();

    // A bleed that books the drawer's money as sales: balanced, but on an account a bleed does not use.
    lanca(QStringLiteral("Sangria, caixa 001"), {{901, "D", "5"}, {902, "C", "5"}});
    const QStringList conta = ConfereMudancasLivro(conexao(), foto);
    ASSERT_EQ(conta.size(), 2) << conta.join('\n').toStdString();
    EXPECT_EQ(conta[0],
              QStringLiteral("lançamento de sangria, suprimento e abertura na conta 902, que não é das "
                             "suas (901, 903)"));
    EXPECT_TRUE(conta[1].contains(QStringLiteral("conta 902 C 5.0000 \"Sangria, caixa 001\"")))
        << conta[1].toStdString();

    // A sale booked the wrong way round (the sales debited, the cash credited): balanced, on accounts a sale
    // uses, but each on the side the kind never books it.
    lanca(QStringLiteral("Venda NF 4"), {{902, "D", "6"}, {901, "C", "6"}});
    const QStringList lados = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(
        lados
            .filter(QStringLiteral("lançamento de venda a débito na conta 902, que esse tipo só lança a "
                                   "crédito"))
            .size(),
        1)
        << lados.join('\n').toStdString();
    EXPECT_EQ(
        lados
            .filter(QStringLiteral("lançamento de venda a crédito na conta 901, que esse tipo só lança a "
                                   "débito"))
            .size(),
        1)
        << lados.join('\n').toStdString();

    // A lone debit: its posting and the ledger both found.
    lanca(QStringLiteral("Venda NF 3"), {{901, "D", "7"}});
    const QStringList sozinho = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(sozinho.filter(QStringLiteral("lançamento desequilibrado")).size(), 1)
        << sozinho.join('\n').toStdString();
    EXPECT_EQ(sozinho.filter(QStringLiteral("livro diário: débitos menos créditos 7")).size(), 1)
        << sozinho.join('\n').toStdString();

    // A reversal on an account that holds nothing of the opposite kind.
    lanca(QStringLiteral("Estorno-01/01/2027-Venda NF 9"), {{904, "D", "4"}, {901, "C", "4"}});
    const QStringList estorno = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(
        estorno.filter(QStringLiteral("estorno na conta 904, que não tem lançamento a estornar (C)")).size(),
        1)
        << estorno.join('\n').toStdString();
}

// A row whose history names no kind is told by its origin: one tied to a receivable (the title's own
// posting) keeps to a receivable's accounts; one of no origin was typed in the daily or cash
// window and may name any account, as long as its posting balances. A bad-debt write-off keeps to its own
// account.
TEST_F(ConferenciaDoLivro, OTipoSemHistoricoConhecidoVemDaOrigem)
{
    parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("905"));
    parametro(QStringLiteral("CTA_BAIXA_REC"), QStringLiteral("906"));
    cliente(1, QStringLiteral("0"));
    contaReceber(7, 1, QStringLiteral("30"));
    FotoLivro foto;
    EXPECT_TRUE(ConfereMudancasLivro(conexao(), foto).isEmpty());

    lanca(QStringLiteral("ALUGUEL"), {{903, "D", "10"}, {902, "C", "10"}});
    EXPECT_EQ(ConfereMudancasLivro(conexao(), foto), QStringList());
    lanca(QStringLiteral("ALUGUEL"), {{903, "D", "11"}});
    EXPECT_EQ(
        ConfereMudancasLivro(conexao(), foto).filter(QStringLiteral("lançamento desequilibrado")).size(), 1);
    lanca(QStringLiteral("ALUGUEL"), {{902, "C", "11"}}); // the books balance again
    ConfereMudancasLivro(conexao(), foto);

    // The receivable's own posting, written with the cash instead of the receivables on its debit.
    const auto titulo = [](int debito) {
        Transaction t(conexao());
        const int linha = LancaMovimentoDiario(conexao(), debito, TDateTime(), QStringLiteral("10:00"),
                                               QStringLiteral("doc.R7"), QStringLiteral("D"), reais("30"), -1,
                                               QString(), QString(), QString(), &t);
        ASSERT_NE(linha, 0);
        ASSERT_NE(LancaMovimentoDiario(conexao(), 902, TDateTime(), QStringLiteral("10:00"),
                                       QStringLiteral("doc.R7"), QStringLiteral("C"), reais("30"), -1,
                                       QString(), QString(), QString(), &t),
                  0);
        ASSERT_TRUE(VinculaMovimentoContaReceber(t, 7, linha));
        t.commit();
    };
    titulo(901);
    const QStringList caixa = ConfereMudancasLivro(conexao(), foto);
    ASSERT_EQ(caixa.size(), 2) << caixa.join('\n').toStdString();
    EXPECT_TRUE(caixa[0].startsWith(QStringLiteral("lançamento de conta a receber na conta 901")) &&
                caixa[0].endsWith(QStringLiteral("(pela origem, TB_CTAREC_MOVTO)")))
        << caixa.join('\n').toStdString();
    titulo(905);
    EXPECT_EQ(ConfereMudancasLivro(conexao(), foto), QStringList());

    // A bad debt written off against the cash instead of its own account.
    lanca(QStringLiteral("Baixa de conta incobrável"), {{901, "D", "4"}, {905, "C", "4"}});
    const QStringList baixa = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(baixa.filter(QStringLiteral("lançamento de baixa de incobrável na conta 901")).size(), 1)
        << baixa.join('\n').toStdString();
}

// The rows of a bank movement are told by it: the bank account's own chart entry on one side and the
// counterpart the movement names (any account the user chose) on the other; a row of the movement on a
// third account is found. A return's store-credit note keeps its cash row on the cash.
TEST_F(ConferenciaDoLivro, OMovimentoBancarioEOsChequesSaoJulgadosPelaOrigem)
{
    contaPlano(907, QStringLiteral("1.01.01.02.009"), QStringLiteral("BANCO DO TESTE"));
    exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (9, 907, 'A')"));
    FotoLivro foto;
    EXPECT_TRUE(ConfereMudancasLivro(conexao(), foto).isEmpty());
    // the bank movement of 12,00 into account 9 against `destino`, its two rows on `banco` and `outra`
    const auto movimento = [](const char *historico, int destino, int banco, int outra) {
        Transaction t(conexao());
        const int id = InsereMovimentoBancario(conexao(), 0, 9, TDateTime(), QString::fromUtf8(historico),
                                               QStringLiteral("C"), reais("12"), destino, QStringLiteral("D"),
                                               QString(), &t);
        ASSERT_NE(id, 0);
        for (const auto &[conta, tipo] : {std::pair{banco, "D"}, std::pair{outra, "C"}}) {
            const int linha = LancaMovimentoDiario(conexao(), conta, TDateTime(), QStringLiteral("10:00"),
                                                   QString::fromUtf8(historico), QString::fromLatin1(tipo),
                                                   reais("12"), -1, QString(), QString(), QString(), &t);
            ASSERT_NE(linha, 0);
            ASSERT_TRUE(GravaVinculoMovDiarioBanco(conexao(), t, linha, id));
        }
        t.commit();
    };
    movimento("Cheque 55 ALUGUEL", 903, 907, 903);
    EXPECT_EQ(ConfereMudancasLivro(conexao(), foto), QStringList());
    // the money on the cash, not on the counterpart the movement names
    movimento("Cheque 56 ALUGUEL", 903, 907, 901);
    const QStringList fora = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(fora.filter(QStringLiteral("lançamento de movimento bancário na conta 901")).size(), 1)
        << fora.join('\n').toStdString();
    // the bank's side on an account that is no bank's
    movimento("Cheque 57 ALUGUEL", 903, 902, 903);
    const QStringList banco = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(banco.filter(QStringLiteral("lançamento de movimento bancário na conta 902")).size(), 1)
        << banco.join('\n').toStdString();

    // a return's store-credit note whose cash row names money on another account
    lanca(QStringLiteral("Ref. crédito gerado da Devolução de nota 7"), {{903, "D", "3"}, {902, "C", "3"}});
    const QStringList nota = ConfereMudancasLivro(conexao(), foto);
    EXPECT_EQ(nota.filter(QStringLiteral("lançamento de nota de crédito da devolução")).size(), 2)
        << nota.join('\n').toStdString();
}

// Each row is judged with the posting that wrote it, and only once that posting committed: a later
// transaction that locks a row (a reading "with lock" writes a new version of it) or rewrites it unchanged
// does not take the row into its own posting, and rows of a transaction still open on another connection
// wait for its commit.
TEST_F(ConferenciaDoLivro, JulgaCadaLinhaComOLancamentoQueAGravou)
{
    auto &banco = tavil::test::TestDatabase::instance();
    tavil::test::VigiaLivros vigia(banco.params());
    vigia.recomeca();

    lanca(QStringLiteral("Venda NF 21"), {{901, "D", "20"}, {902, "C", "20"}});
    const int venda = ultimoMovimento();
    {
        Transaction trava(conexao());
        Query q(conexao(),
                QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where ID_MOVTO = %1 with lock").arg(venda),
                &trava);
        q.open();
        ASSERT_FALSE(q.eof());
        q.close();
        trava.commit();
    }
    lanca(QStringLiteral("Venda NF 22"), {{901, "D", "8"}, {902, "C", "8"}});
    exec(QStringLiteral("update TB_MOVDIARIO set HISTORICO = HISTORICO where ID_MOVTO = %1")
             .arg(ultimoMovimento()));
    EXPECT_EQ(vigia.achados(), QStringList());

    // One half of a sale in a transaction of another connection, still open: not the books yet.
    auto outra = banco.connect();
    Transaction aberta(*outra);
    ASSERT_NE(LancaMovimentoDiario(*outra, 901, TDateTime(), QStringLiteral("10:00"),
                                   QStringLiteral("Venda NF 23"), QStringLiteral("D"), reais("9"), -1,
                                   QString(), QString(), QString(), &aberta),
              0);
    lanca(QStringLiteral("Venda NF 24"), {{901, "D", "5"}, {902, "C", "5"}});
    EXPECT_EQ(vigia.achados(), QStringList());

    // Once committed, that half is found, alone in its transaction.
    aberta.commit();
    const QStringList metade = vigia.achados();
    const QStringList grupos = metade.filter(QStringLiteral("lançamento desequilibrado"));
    ASSERT_EQ(grupos.size(), 1) << metade.join('\n').toStdString();
    EXPECT_TRUE(grupos[0].endsWith(QStringLiteral("débitos menos créditos 9.0000")))
        << metade.join('\n').toStdString();
    const auto linha = metade.indexOf(grupos[0]) + 1;
    ASSERT_LT(linha, metade.size());
    EXPECT_TRUE(metade[linha].contains(QStringLiteral("conta 901 D 9.0000 \"Venda NF 23\"")))
        << metade.join('\n').toStdString();
    EXPECT_FALSE(linha + 1 < metade.size() && metade[linha + 1].startsWith(QStringLiteral("    mov")))
        << metade.join('\n').toStdString();
}

// Run on its own by the next test (the variable set), it leaves one half of a posting in the books.
TEST(ConferenciaDoLivroFilho, DeixaMeioLancamento)
{
    if (qEnvironmentVariable("TAVIL_TESTE_LIVRO_ERRADO") != QLatin1String("1"))
        GTEST_SKIP() << "run by ConferenciaDoLivroOuvinte.ReprovaOTesteQueDeixouOLivroErrado";
    auto &c = tavil::test::TestDatabase::instance().connection();
    ASSERT_FALSE(GravaParametro(c, QStringLiteral("CTA_CAIXA"), QStringLiteral("901"), QString()));
    ASSERT_NE(LancaMovimentoDiario(c, 901, TDateTime(), QStringLiteral("10:00"), QStringLiteral("Venda NF 4"),
                                   QStringLiteral("D"), reais("12"), -1, QString(), QString(), QString()),
              0);
}

TEST(ConferenciaDoLivroFilho, NaoTocaNoLivro)
{
    SUCCEED();
}

// The binary run again on the two tests above: the one that left the half posting fails under its own
// name, with what it left, and the summary counts it; the other passes.
TEST(ConferenciaDoLivroOuvinte, ReprovaOTesteQueDeixouOLivroErrado)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVIL_TESTE_LIVRO_ERRADO"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QStringLiteral("/proc/self/exe"),
                {QStringLiteral("--gtest_filter=ConferenciaDoLivroFilho.*")});
    ASSERT_TRUE(filho.waitForFinished(120000));
    const QString saida = QString::fromUtf8(filho.readAll());
    EXPECT_NE(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(
        saida.contains(QStringLiteral("ConferenciaDoLivroFilho.DeixaMeioLancamento left the books wrong:\n"
                                      "lançamento desequilibrado")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("conta 901 D 12.0000 \"Venda NF 4\""))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[  FAILED  ] ConferenciaDoLivroFilho.DeixaMeioLancamento (")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[       OK ] ConferenciaDoLivroFilho.NaoTocaNoLivro")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral(" 1 FAILED TEST"))) << saida.toStdString();
}

// The child below leaves one half of a posting where a test does not see it at its end: in a fixture whose
// tear-down empties the ledger.
bool filhoDoLivroErrado()
{
    return qEnvironmentVariable("TAVIL_TESTE_LIVRO_ESCONDIDO") == QLatin1String("1");
}

// Runs the binary on `filtro` with the children switched on; answers its output (exit code in `codigo`).
QString rodaFilhos(const QString &filtro, int &codigo)
{
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVIL_TESTE_LIVRO_ESCONDIDO"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=") + filtro});
    EXPECT_TRUE(filho.waitForFinished(300000));
    codigo = filho.exitCode();
    return QString::fromUtf8(filho.readAll());
}

// A fixture whose tear-down empties the ledger (FinanceTest's, as most finance fixtures do).
class ConferenciaAntesDaLimpezaFilho : public FinanceTest
{
};

TEST_F(ConferenciaAntesDaLimpezaFilho, DeixaMeioLancamento)
{
    if (!filhoDoLivroErrado())
        GTEST_SKIP() << "run by ConferenciaDoLivroOuvinte.ReprovaQuemEscondeOLivroErrado";
    ASSERT_NE(LancaMovimentoDiario(conexao(), 901, TDateTime(), QStringLiteral("10:00"),
                                   QStringLiteral("Venda NF 5"), QStringLiteral("D"), reais("13"), -1,
                                   QString(), QString(), QString()),
              0);
}

// The child fails under its own name with what it left, though its fixture emptied the ledger before its
// end.
TEST(ConferenciaDoLivroOuvinte, ReprovaQuemEscondeOLivroErrado)
{
    int codigo = 0;
    const QString saida = rodaFilhos(QStringLiteral("ConferenciaAntesDaLimpezaFilho.*"), codigo);
    EXPECT_NE(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("ConferenciaAntesDaLimpezaFilho.DeixaMeioLancamento left the "
                                              "books wrong:\nlançamento desequilibrado")))
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("conta 901 D 13.0000 \"Venda NF 5\""))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral(" 1 FAILED TEST"))) << saida.toStdString();
}

} // namespace
