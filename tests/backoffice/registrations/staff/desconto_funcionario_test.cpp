/*
 * Exercises the employee advance from its input rules to its ledger rows and its printed receipt.
 * The database tests take an origin account from ContasOrigem, put it in the record built by
 * desconto() and hand that to GravaDescontoFuncionario, then query the tables to see what was
 * written. Element 0 of the account list is the cash box and element 1 the active bank account,
 * and that choice decides whether the bank tables receive rows. The month/year rule and the
 * receipt text are tested without a database.
 */
#include "backoffice/registrations/staff/desconto_funcionario.h"
#include "staff_fixture.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

TEST(DescontoFuncionarioRegras, MesAnoDeReferencia)
{
    // The reference date sets the accepted years: with May 2024, 2023 and 2025 pass while 2022 and
    // 2026 fail. A rejected entry, such as month 13 or an empty text, yields the month of the
    // reference date, so "1324" becomes "05/24".
    const QDate data(2024, 5, 10);
    struct Caso
    {
        const char *digitado, *esperado;
        bool valido;
    };
    for (const Caso &c : std::vector<Caso>{{"0324", "03/24", true},
                                           {"03/23", "03/23", true},
                                           {"1225", "12/25", true},
                                           {"1324", "05/24", false},
                                           {"0322", "05/24", false},
                                           {"0326", "05/24", false},
                                           {"", "05/24", false}}) {
        // Starting from the opposite of the expected value makes the check fail if the function
        // leaves the flag untouched.
        bool valido = !c.valido;
        EXPECT_EQ(MesAnoReferencia(QString::fromLatin1(c.digitado), data, &valido), c.esperado) << c.digitado;
        EXPECT_EQ(valido, c.valido) << c.digitado;
    }
}

class DescontoFuncionarioTest : public StaffTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it sets the connection that exec uses and empties
        // TB_BANCO_CTA, so the plain inserts of accounts 7 and 8 find no earlier rows.
        StaffTest::SetUp();
        // The fixture does not empty TB_PLANO_CONTAS, so matching on ID_CTAPLA lets this statement
        // run again for the next test without a duplicate.
        exec("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (900, '9.9', "
             "'DESCONTOS FUNCIONARIOS') matching (ID_CTAPLA)");
        exec("update or insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (901, '9.8', "
             "'BANCO TESTE') matching (ID_CTAPLA)");
        exec("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (7, 901, 'A')");
        exec("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (8, 902, 'I')");
    }

    DescontoFuncionario desconto(const ContaOrigem &origem)
    {
        DescontoFuncionario d;
        d.idFuncionario = 2;
        d.nomeFuncionario = QStringLiteral("BRUNO");
        d.idDesc = 1;
        d.valor = platform::Currency(150);
        d.historico = QStringLiteral("VALE");
        d.mesAno = MesAnoReferencia(QStringLiteral("0324"), QDate(2024, 3, 5));
        d.origem = origem;
        d.data = QDate(2024, 3, 5);
        d.dataEstacao = QDate(2024, 3, 5);
        d.hora = QStringLiteral("10:30");
        return d;
    }
};

TEST_F(DescontoFuncionarioTest, ContasDeOrigemCaixaEBancosAtivos)
{
    // The cash account passed as 5 comes back first with idConta 0; bank accounts follow with
    // their own ID_CONTA.
    const QList<ContaOrigem> contas = ContasOrigem(conexao(), 5);
    ASSERT_EQ(contas.size(), 2);
    EXPECT_EQ(contas[0].idCtaPla, 5);
    EXPECT_EQ(contas[0].idConta, 0);
    EXPECT_EQ(contas[1].idConta, 7);
    EXPECT_EQ(contas[1].codConta, "9.8");
}

TEST_F(DescontoFuncionarioTest, AdiantamentoPeloCaixa)
{
    const int id = GravaDescontoFuncionario(conexao(), desconto(ContasOrigem(conexao(), 5)[0]), 900);
    ASSERT_GT(id, 0);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_DESCONTO"), 1);
    EXPECT_EQ(le("select MES_ANO from TB_FUNC_DESCONTO"), "03/24");
    // Type D and account 5 are concatenated so that one query checks both columns.
    EXPECT_EQ(le("select TIPO_LACTO || ID_CTAPLA from TB_FUNC_DESCONTO"), "D5");
    // The entry has two sides: 150 is debited to account 900 and account 5 gets the credit, hence
    // the total of two rows. The history joins the typed text and the employee name, so "VALE" and
    // "BRUNO" give "VALE-BRUNO".
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 900 and TIP_MOVTO = 'D' and "
                    "VLR_MOVTO = 150 and HISTORICO = 'VALE-BRUNO'"),
              1);
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5 and TIP_MOVTO = 'C'"), 1);
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO"), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_FUNC_MOVTO where ID_FUNDESC = %1").arg(id)), 2);
    EXPECT_EQ(conta("select count(*) from TB_BANCO_CTA_MOVTO"), 0);
    EXPECT_EQ(conta("select count(*) from TB_BANCO_MOVDIARIO"), 0);
}

TEST_F(DescontoFuncionarioTest, AdiantamentoPeloBanco)
{
    const int id = GravaDescontoFuncionario(conexao(), desconto(ContasOrigem(conexao(), 5)[1]), 900);
    ASSERT_GT(id, 0);
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO"), 2);
    EXPECT_EQ(conta("select count(*) from TB_FUNC_MOVTO"), 2);
    // Money leaving the bank is stored as a negative value, here -150, against bank account 7 and
    // its chart account 901, with no clearing date yet.
    EXPECT_EQ(conta("select count(*) from TB_BANCO_CTA_MOVTO where VALOR = -150 and ID_CONTA = 7 and "
                    "ID_CTA_DEST = 901 and TIPO_LACTO = 'S' and TIP_MOVTO = 'D' and DT_COMPENS is null"),
              1);
    // The join proves that both bank link rows point to the same daily movements that are linked
    // to the employee.
    EXPECT_EQ(
        conta("select count(*) from TB_BANCO_MOVDIARIO L join TB_FUNC_MOVTO F on F.ID_MOVTO = L.ID_MOVTO"),
        2);
}

TEST_F(DescontoFuncionarioTest, FalhaNoMovimentoNaoGuardaNada)
{
    // The bank origin is used so that the bank table is also at stake. The huge value makes the
    // daily movement fail, and the save must then return 0, give the message and leave no row
    // behind in the tables checked below.
    DescontoFuncionario d = desconto(ContasOrigem(conexao(), 5)[1]);
    d.valor = platform::Currency(1000000000);
    QString erro;
    EXPECT_EQ(GravaDescontoFuncionario(conexao(), d, 900, &erro), 0);
    EXPECT_EQ(erro, "O sistema não gravou o lançamento no movimento diário");
    for (const char *tabela : {"TB_FUNC_DESCONTO", "TB_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_FUNC_MOVTO"})
        EXPECT_EQ(conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))), 0)
            << tabela;
}

TEST_F(DescontoFuncionarioTest, ChecagensNaOrdem)
{
    DescontoFuncionario d = desconto(ContasOrigem(conexao(), 5)[0]);
    EXPECT_TRUE(ValidaDesconto(d).isEmpty());
    // A negative value passes with the default second argument and is refused only when that
    // argument is true.
    d.valor = platform::Currency(-5);
    EXPECT_TRUE(ValidaDesconto(d).isEmpty());
    EXPECT_EQ(ValidaDesconto(d, true), "Campo Valor deve ser preenchido.");
    // From here the faults pile up: each step breaks one more field and leaves the earlier ones
    // broken. The message changes each time, which fixes the priority as employee, then
    // description, then origin account.
    d.origem = {};
    EXPECT_EQ(ValidaDesconto(d), "Campo conta de origem deve ser preenchido.");
    d.idDesc = 0;
    EXPECT_EQ(ValidaDesconto(d), "Campo Descrição deve ser preenchido.");
    d.idFuncionario = 0;
    EXPECT_EQ(ValidaDesconto(d), "Campo Funcionário deve ser preenchido.");
}

} // namespace
} // namespace tavil::test

#include "backoffice/registrations/staff/recibo_adiantamento.h"
#include "platform/core/cp1252.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

ReciboAdiantamento reciboExemplo()
{
    // The values are matched to the fields by position, so reordering the struct's fields changes
    // what each one means here.
    return {QStringLiteral("BRUNO"), QStringLiteral("ADIANTAMENTO SALARIAL - VALE - 03/24"),
            QStringLiteral("Desc. 03/24"), platform::Currency(150), QDate(2024, 3, 5)};
}

TEST(ReciboAdiantamentoTest, TextoDe80ColunasComMargem)
{
    // The last argument is the left margin: 3 blanks plus 80 columns give the limit of 83
    // characters checked per line.
    const QByteArray bytes = TextoRecibo80Colunas(reciboExemplo(), QStringLiteral("LOJA TESTE"), 3);
    ASSERT_TRUE(bytes.endsWith('\f'));
    // The final form feed is cut off before decoding, otherwise it would count as a line without a
    // margin. Empty lines are dropped for the same reason. Decoding to text first makes size()
    // count characters.
    const QStringList linhas =
        platform::fromCp1252(bytes.chopped(1)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &l : linhas) {
        EXPECT_TRUE(l.startsWith(QStringLiteral("   "))) << l.toStdString();
        EXPECT_LE(l.size(), 83) << l.toStdString();
    }
    const QString tudo = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(tudo.contains(QStringLiteral("RECIBO DE ADIANTAMENTO")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Funcionário: BRUNO")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Documento..: Desc. 03/24")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Valor......: R$ 150,00")));
    // The amount must also be written out in words; the comparison ignores case so that
    // capitalisation does not matter.
    EXPECT_TRUE(tudo.contains(QStringLiteral("cento e cinquenta"), Qt::CaseInsensitive));
}

TEST(ReciboAdiantamentoTest, ImpressoraAusenteERecusada)
{
    QString erro;
    EXPECT_FALSE(
        ImprimeRecibo80Colunas(QStringLiteral("fila_que_nao_existe_no_teste"), QByteArray("x"), &erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace
} // namespace tavil::test
