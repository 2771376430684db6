/*
 * Tests the optical prescriptions of a customer: numbering, amounts, eye values, checks, storage,
 * deletion and the product search. PrescriptionsTest adds helpers that insert products and price
 * tables on top of the customers from the extras fixture. Pure calculations are called directly,
 * while numbering and saving run against the database, one test with two threads and one inside
 * the customer's own save. Amounts are written as text and converted by C, with a comma for
 * decimals.
 */
#include "customer_extras_fixture.h"

#include <thread>

#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/customers/optical_prescriptions.h"
#include "platform/db/transaction.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;
using platform::Currency;

// A text that can't be parsed fails the test and names itself, so a typing mistake in an amount
// isn't taken for a wrong calculation.
Currency C(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(t), &c)) << t;
    return c;
}

class PrescriptionsTest : public CustomerExtrasTest
{
protected:
    // One product takes three rows, and the same number serves as ID_ESTOQUE and ID_IDENTIFICADOR,
    // so tests can use it for either key. The values are pasted into the SQL: texts must have no
    // apostrophe, and the price needs a dot for decimals.
    void produto(int id, const char *descricao, const char *preco, int tipo = 0, const char *barra = "",
                 const char *referencia = "")
    {
        exec(QStringLiteral(
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, PRC_VENDA, ID_TIPOITEM, GRADE_SERIE) values "
                 "(%1, '%2', %3, %4, 'N')")
                 .arg(id)
                 .arg(QString::fromUtf8(descricao), QString::fromLatin1(preco))
                 .arg(tipo));
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                 .arg(id));
        exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_BARRA, REFERENCIA) values "
                            "(%1, '%2', '%3')")
                 .arg(id)
                 .arg(QString::fromLatin1(barra), QString::fromLatin1(referencia)));
    }

    // An operacao of 0 makes the percentage a reduction: 10 turns a price of 100 into 90.
    void InsereTabela(int id, const char *descricao, int operacao, const char *percentual, const char *status)
    {
        exec(QStringLiteral(
                 "insert into TB_EST_TAB_PRECO (ID_TAB_PRECO, DESCRICAO, STATUS, OPERACAO, ALTERAR, "
                 "VL_OPERACAO) values (%1, '%2', '%3', %4, 0, %5)")
                 .arg(id)
                 .arg(QString::fromLatin1(descricao), QString::fromLatin1(status))
                 .arg(operacao)
                 .arg(QString::fromLatin1(percentual)));
    }
};

// The starting number is asked for only while no counter exists. The answer 0 becomes the first
// number, "000000", and the parameter then holds the next one, 1, so the second call gives
// "000001" without asking.
TEST_F(PrescriptionsTest, APrimeiraGeracaoPerguntaONumeroInicialEAsSeguintesContinuam)
{
    int perguntas = 0;
    auto pergunta = [&] {
        ++perguntas;
        return qint64(0);
    };
    EXPECT_EQ(GeraNumeroReceita(conexao(), pergunta), QStringLiteral("000000"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(le("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'OTICA_NUMERO_RECEITA'"),
              QStringLiteral("1"));
    EXPECT_EQ(GeraNumeroReceita(conexao(), pergunta), QStringLiteral("000001"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(FormataNumeroReceita(42), QStringLiteral("000042"));
    // Six digits is the minimum width; a longer number is not cut.
    EXPECT_EQ(FormataNumeroReceita(1234567), QStringLiteral("1234567"));
}

TEST_F(PrescriptionsTest, DuasEstacoesGerandoAoMesmoTempoRecebemNumerosDiferentes)
{
    // Uses up 100 and creates the counter, so the threads find it in place and should start at
    // 101.
    GeraNumeroReceita(conexao(), [] { return qint64(100); });
    std::vector<QString> numeros(40);
    auto gera = [&](int inicio) {
        // Each thread opens its own connection, as two workstations would, so the competition for
        // the counter takes place in the database.
        auto conexaoPropria = TestDatabase::instance().connect();
        // One thread fills positions 0 to 19 and the other 20 to 39; as they never touch the same
        // element, the vector needs no lock.
        for (int i = inicio; i < inicio + 20; ++i)
            numeros[size_t(i)] = GeraNumeroReceita(*conexaoPropria, [] { return qint64(1); });
    };
    std::thread a(gera, 0);
    std::thread b(gera, 20);
    a.join();
    b.join();
    QSet<QString> distintos(numeros.begin(), numeros.end());
    // A number given out twice would leave fewer than 40 in the set. With 20 calls per thread
    // after 100, the range must run from 101 to 140.
    EXPECT_EQ(distintos.size(), 40);
    EXPECT_FALSE(distintos.contains(QStringLiteral("000100")));
    EXPECT_TRUE(distintos.contains(QStringLiteral("000101")));
    EXPECT_TRUE(distintos.contains(QStringLiteral("000140")));
}

// A negative discount is a percentage of the first lens plus the frame: 10% of 100 + 50 is 15. The
// second lens, 30, is outside that base but inside the subtotal, so 180 less 15 gives 165.
TEST_F(PrescriptionsTest, DescontoNegativoEhPercentualDaPrimeiraLenteMaisArmacao)
{
    TReceitaOtica r = NovaReceita(1, QDate(2024, 3, 20), 0, 0);
    r.vlrLente = C("100");
    r.vlrLente2 = C("30");
    r.vlrArmacao = C("50");
    r.desconto = DescontoPercentual(C("-10"), r.vlrLente, r.vlrArmacao);
    EXPECT_EQ(r.desconto, C("15"));
    EXPECT_EQ(TextoSubtotal(r), QStringLiteral("Subtotal R$: 180,00"));
    EXPECT_EQ(TextoTotal(r), QStringLiteral("Total R$: 165,00"));
    EXPECT_EQ(DescontoPercentual(C("-10"), Currency(), Currency()), Currency());
    // 7,5% of 33,33 is 2,49975, which is rounded to cents.
    EXPECT_EQ(DescontoPercentual(C("-7,5"), C("33,33"), C("0")), C("2,5"));
    // A new prescription expires one year after its date.
    EXPECT_EQ(r.vencimento, QDate(2025, 3, 20));
    EXPECT_EQ(r.idSituacao, 1);
    // The last argument is the fallback price table: it is used when the third is 0, while a third
    // argument of 2 wins over it.
    EXPECT_EQ(NovaReceita(1, QDate(2024, 3, 20), 0, 4).idTabPreco, 4);
    EXPECT_EQ(NovaReceita(1, QDate(2024, 3, 20), 2, 4).idTabPreco, 2);
}

TEST_F(PrescriptionsTest, ValoresDosOlhos)
{
    // The degree sign is added on leaving the field, but not twice, and an empty field stays
    // empty.
    EXPECT_EQ(EixoAoSair(QStringLiteral("90")), QStringLiteral("90º"));
    EXPECT_EQ(EixoAoSair(QStringLiteral("90º")), QStringLiteral("90º"));
    EXPECT_EQ(EixoAoSair(QString()), QString());
    // Distances are texts with a decimal comma. A blank side is left out of the sum, and a whole
    // result is written without decimals.
    EXPECT_EQ(SomaDistancias(QStringLiteral("32"), QStringLiteral("31,5")), QStringLiteral("63,5"));
    EXPECT_EQ(SomaDistancias(QStringLiteral("32"), QString()), QStringLiteral("32"));
    EXPECT_EQ(SomaDistancias(QStringLiteral("32"), QStringLiteral("32")), QStringLiteral("64"));
    // The end of the field name decides the kind of value, and that in turn decides which keys are
    // accepted.
    EXPECT_EQ(TipoDoOlho(QStringLiteral("LONG_OD_EIXO")), TipoValorOlho::Medida);
    EXPECT_EQ(TipoDoOlho(QStringLiteral("PERT_OE_ADICAO")), TipoValorOlho::Adicao);
    EXPECT_EQ(TipoDoOlho(QStringLiteral("LONG_OE_GC")), TipoValorOlho::Grau);
    struct Caso
    {
        TipoValorOlho tipo;
        const char *antes;
        char tecla;
        const char *depois;
        bool aceita;
    };
    // The key is judged by the text on either side of the cursor. A measure takes a minus only at
    // the start, a single comma and two decimals: "1,2" accepts a 5, but "1,25" refuses a 3. A
    // plus is refused for a measure and accepted for an addition, and a degree accepts even an x.
    for (const Caso &c : std::vector<Caso>{{TipoValorOlho::Medida, "", '-', "", true},
                                           {TipoValorOlho::Medida, "1", '-', "", false},
                                           {TipoValorOlho::Medida, "1,25", '3', "", false},
                                           {TipoValorOlho::Medida, "1,2", '5', "", true},
                                           {TipoValorOlho::Medida, "1,2", ',', "", false},
                                           {TipoValorOlho::Medida, "", '+', "", false},
                                           {TipoValorOlho::Medida, "1", '.', "", false},
                                           {TipoValorOlho::Medida, "1", 'a', "", false},
                                           {TipoValorOlho::Adicao, "", '+', "", true},
                                           {TipoValorOlho::Grau, "-1", '.', "", false},
                                           {TipoValorOlho::Grau, "-1,", 'x', "", true}})
        EXPECT_EQ(TeclaOlhoAceita(c.tipo, QString::fromLatin1(c.antes), QLatin1Char(c.tecla),
                                  QString::fromLatin1(c.depois)),
                  c.aceita)
            << c.antes << c.tecla;
}

// A prescription saved together with its customer must stand or fall with it. The first save is
// made to fail and must leave no prescription; the second must store both.
TEST_F(PrescriptionsTest, AReceitaGravadaComOClienteEntraNaMesmaTransacao)
{
    auto cliente = CarregaCliente(conexao(), 1);
    ASSERT_TRUE(cliente);
    TReceitaOtica r = NovaReceita(1, QDate(2024, 3, 20), 0, 0);
    r.numReceita = QStringLiteral("000007");
    r.olhos[QStringLiteral("LONG_OD_EIXO")] = QStringLiteral("90º");
    TContextoGravacaoCliente ctx;
    ctx.idFuncionario = 2;
    // The prescription is written with the connection and transaction received from the customer's
    // save; using another transaction would let it survive the rollback.
    ctx.gravaJunto = [&](platform::db::Connection &c, platform::db::Transaction &t, int) {
        r.idOticaReceita = GravaReceitaTransacao(c, t, r);
    };
    // Nothing drops this exception afterwards, so on later runs it already exists and the error is
    // ignored.
    exec("create exception TB_FALHA_TESTE 'falha'", true);
    // Customer 1 is already in the table, so its save is an update, which is what the trigger
    // waits for.
    exec("create or alter trigger TESTE_FALHA_CLIENTE for TB_CLIENTE after update as begin exception "
         "TB_FALHA_TESTE; end");
    EXPECT_FALSE(GravaCliente(*cliente, ctx).gravou);
    EXPECT_EQ(conta("select count(*) from TB_OTICARECEITA"), 0);

    exec("drop trigger TESTE_FALHA_CLIENTE");
    // The callback stores a key in r even if the save is undone later, so it is cleared to make
    // the prescription new again.
    r.idOticaReceita = 0;
    EXPECT_TRUE(GravaCliente(*cliente, ctx).gravou);
    ASSERT_GT(r.idOticaReceita, 0);
    const auto lidas = ListaReceitas(conexao(), 1);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].numReceita, QStringLiteral("000007"));
    EXPECT_EQ(lidas[0].olhos.value(QStringLiteral("LONG_OD_EIXO")), QStringLiteral("90º"));
    EXPECT_EQ(lidas[0].vencimento, QDate(2025, 3, 20));
    EXPECT_EQ(lidas[0].importado, QStringLiteral("N"));
}

// Covers the checks before saving and then the deletion, which needs a confirmation and the
// supervisor's password, in that order.
TEST_F(PrescriptionsTest, ChecagensEExclusaoComSupervisor)
{
    TReceitaOtica r = NovaReceita(1, QDate::currentDate(), 0, 0);
    EXPECT_EQ(ValidaReceita(r).mensagem, QStringLiteral("Informe o número da receita."));
    r.numReceita = QStringLiteral("1");
    r.idSituacao = kSituacaoFinalizada;
    EXPECT_EQ(ValidaReceita(r).controle, QStringLiteral("dblSituacao"));
    // The finished situation is refused for a prescription made here but allowed for an imported
    // one.
    r.importado = QStringLiteral("S");
    EXPECT_FALSE(ValidaReceita(r));
    r.importado = QStringLiteral("N");
    r.idSituacao = 1;
    r.idOticaReceita = GravaReceitaSozinha(conexao(), r);

    int senhas = 0;
    // The single scripted answer is used by the first call, which stops before the password. The
    // next call gets past the question, as the password count shows.
    hook->answers = {platform::AnswerNo};
    EXPECT_FALSE(ExcluiReceita(conexao(), r, [&] { return ++senhas, true; }));
    EXPECT_EQ(senhas, 0);
    // The lambda counts the request and then returns false, a refused password; the row must still
    // be there.
    EXPECT_FALSE(ExcluiReceita(conexao(), r, [&] { return ++senhas, false; }));
    EXPECT_EQ(senhas, 1);
    EXPECT_EQ(conta("select count(*) from TB_OTICARECEITA"), 1);
    EXPECT_TRUE(ExcluiReceita(conexao(), r, [&] { return ++senhas, true; }));
    EXPECT_EQ(conta("select count(*) from TB_OTICARECEITA"), 0);
    EXPECT_EQ(hook->entries().back().text, QStringLiteral("Deseja excluir a receita selecionada?"));
    r.importado = QStringLiteral("S");
    // An imported prescription can't be deleted even when the password would be accepted.
    EXPECT_FALSE(ExcluiReceita(conexao(), r, [] { return true; }));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não é permitido excluir receita que já foi importada."));
}

TEST_F(PrescriptionsTest, OsSeletoresDeProdutoProcuramPorChaveDescricaoCodigoDeBarrasEReferencia)
{
    produto(1, "LENTE VISAO SIMPLES", "100", 0, "789100", "LVS");
    produto(2, "LENTE MULTIFOCAL", "300", 0, "789200", "LMF");
    produto(3, "ARMACAO ACETATO PRETA", "50", 0, "", "");
    // Item types 7 and 9 must stay out of the results: this product and the next both contain
    // LENTE, yet no search below returns them.
    produto(4, "LIMPA LENTE", "10", 7, "", "");
    produto(5, "AJUSTE DE LENTE", "10", 9, "", "");
    auto descricoes = [&](const char *texto, int modo) {
        QStringList r;
        for (const TProdutoReceita &p : PesquisaProdutosReceita(conexao(), QString::fromUtf8(texto), modo))
            r << p.descricao;
        return r;
    };
    // Results come in order of description, as product 2 is listed before product 1. Upper and
    // lower case make no difference.
    EXPECT_EQ(descricoes("lente", 1), (QStringList{"LENTE MULTIFOCAL", "LENTE VISAO SIMPLES"}));
    EXPECT_EQ(descricoes("lente", 2), (QStringList{"LENTE MULTIFOCAL", "LENTE VISAO SIMPLES"}));
    // The # stands where the description has a blank, and the accent in the search text is
    // ignored.
    EXPECT_EQ(descricoes("visão#simples", 2), QStringList{"LENTE VISAO SIMPLES"});
    EXPECT_EQ(descricoes("LENTE MULTIFOCAL", 0), QStringList{"LENTE MULTIFOCAL"});
    // The same box also accepts a key, a bar code or a reference: "3" finds product 3, "789200"
    // product 2 and "lvs" product 1.
    EXPECT_EQ(descricoes("3", 1), QStringList{"ARMACAO ACETATO PRETA"});
    EXPECT_EQ(descricoes("789200", 1), QStringList{"LENTE MULTIFOCAL"});
    EXPECT_EQ(descricoes("lvs", 1), QStringList{"LENTE VISAO SIMPLES"});
    // Quotes in the text must be searched for literally; pasted into the SQL, they would turn the
    // condition into one that holds for other rows.
    EXPECT_TRUE(descricoes("x' or ''='", 2).isEmpty());
    const auto achado = PesquisaProdutosReceita(conexao(), QStringLiteral("3"), 1);
    ASSERT_EQ(achado.size(), 1u);
    EXPECT_TRUE(TextoEscolheProduto(QStringLiteral("3"), achado[0]));
    EXPECT_EQ(achado[0].prcVenda, C("50"));
    EXPECT_EQ(IdentificadorPorDescricao(conexao(), QStringLiteral("lente multifocal")), 2);

    InsereTabela(7, "Atacado", 0, "10", "A");
    InsereTabela(8, "Antiga", 0, "10", "I");
    // Table 7 is active and takes 10% off 100. Table 8 has the same percentage but status I, and
    // table 0 means none, so both leave the price as it was.
    EXPECT_EQ(AplicaTabelaPrecoReceita(conexao(), 1, 7, C("100")), C("90"));
    EXPECT_EQ(AplicaTabelaPrecoReceita(conexao(), 1, 8, C("100")), C("100"));
    EXPECT_EQ(AplicaTabelaPrecoReceita(conexao(), 1, 0, C("100")), C("100"));
}

} // namespace
} // namespace tavil::test
