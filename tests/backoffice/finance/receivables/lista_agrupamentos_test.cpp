// The grouped receivables list's rules on the test database: the search, the deletion refused while a boleto
// row exists, the inactive customer, and the resend / withdrawal of a group's boleto.
#include "backoffice/finance/receivables/lista_agrupamentos.h"

#include "agrupamento_fixture.h"

namespace tavil::test {
namespace {

using namespace backoffice::contas;

// Each test stages its data through these helpers: groups are saved with GravaAgrupamento, boleto
// rows are written by direct SQL. That way a row can start in any situation without going through
// the functions under test.
class ListaAgrupamentosTest : public AgrupamentoContasTest
{
protected:
    // Saves a group holding one new receivable of 10,00. The id is read from the same object after
    // the save, so the call order matters.
    int grupo(const QString &documentoConta)
    {
        receber(documentoConta, "10,00");
        TAgrupamento g = grupoCom({documentoConta});
        EXPECT_TRUE(GravaAgrupamento(conexao(), g).gravado);
        return g.id;
    }

    // The number is derived from the group id, so group 7 gets 1007; the search test recomputes it
    // the same way.
    static void boleto(int id, const char *situacao)
    {
        exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_BOLETO (ID_RECAGRUPA, NOSSO_NUM, INV_TRANSMIT) values (%1, "
                            "'%2', '%3')")
                 .arg(id)
                 .arg(1000 + id)
                 .arg(QLatin1String(situacao)));
    }

    // Reads the stored situation back; the cases below expect "<nenhum>" when no row is left.
    static QString situacao(int id)
    {
        return le(QStringLiteral("select INV_TRANSMIT from TB_CTAREC_AGRUPA_BOLETO where ID_RECAGRUPA = %1").arg(id));
    }
};

TEST_F(ListaAgrupamentosTest, BoletoReenviadoOuRetiradoConformeASituacao)
{
    struct Caso
    {
        // True asks for a resend, false for a withdrawal.
        bool reenviar;
        const char *situacao; // nullptr: no boleto row
        QString motivo;       // empty: done
        QString depois;
    };
    // A transmitted boleto (S) can be resent, which turns it into R, but not withdrawn. N is the
    // reverse: no resend, and withdrawal removes the row. R can also be withdrawn.
    const std::vector<Caso> casos = {
        {false, "S", QStringLiteral("Motivo: Boleto já transmitido."), QStringLiteral("S")},
        {true, "N", QStringLiteral("Motivo: Boleto ainda não enviado em remessa."), QStringLiteral("N")},
        {true, nullptr, QStringLiteral("Motivo: Não possue boleto gerado."), QStringLiteral("<nenhum>")},
        {false, nullptr, QStringLiteral("Motivo: Não possue boleto gerado."), QStringLiteral("<nenhum>")},
        {true, "S", QString(), QStringLiteral("R")},
        {false, "N", QString(), QStringLiteral("<nenhum>")},
        {false, "R", QString(), QStringLiteral("<nenhum>")},
    };
    int n = 0;
    for (const auto &c : casos) {
        // Incrementing here gives each case its own receivable, K-1 to K-7, and leaves n as the
        // 1-based case number printed on failure.
        const int id = grupo(QStringLiteral("K-%1").arg(++n));
        if (c.situacao)
            boleto(id, c.situacao);
        // The refusal text quotes the document passed in, so the group's own DOCUMENTO is used,
        // not the K-n of its receivable.
        const QString documento = le(QStringLiteral("select DOCUMENTO from TB_CTAREC_AGRUPA where ID_RECAGRUPA = %1").arg(id));
        const QString r = AlteraBoletoAgrupado(conexao(), id, documento, c.reenviar);
        if (c.motivo.isEmpty())
            EXPECT_EQ(r, QStringLiteral("Dados gravados com sucesso.")) << n;
        else
            EXPECT_EQ(r, QStringLiteral("Boleto não foi %1.\r\r\nDocumento: %2\r\n%3")
                             .arg(c.reenviar ? QStringLiteral("reenviado") : QStringLiteral("cancelado"), documento,
                                  c.motivo))
                << n;
        // Checked after refusals too: a refused call must leave the row as it was.
        EXPECT_EQ(situacao(id), c.depois) << n;
    }
}

TEST_F(ListaAgrupamentosTest, ExclusaoRecusadaComBoletoEFeitaSemEle)
{
    const int comBoleto = grupo(QStringLiteral("L-1"));
    const int semBoleto = grupo(QStringLiteral("L-2"));
    boleto(comBoleto, "N");
    EXPECT_FALSE(ExcluiAgrupamento(conexao(), comBoleto));
    EXPECT_TRUE(mensagens().last().contains(QStringLiteral("Tabela de boletos do agrupamento")))
        << mensagens().last().toStdString();
    // The refusal must not leave a half-deleted group, so its single item has to survive.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRUPA = %1").arg(comBoleto)),
              1);

    EXPECT_TRUE(ExcluiAgrupamento(conexao(), semBoleto));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA where ID_RECAGRUPA = %1").arg(semBoleto)), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_ITENS where ID_RECAGRUPA = %1").arg(semBoleto)),
              0);

    // Withdrawn first, then deleted.
    EXPECT_EQ(AlteraBoletoAgrupado(conexao(), comBoleto, QString(), false), QStringLiteral("Dados gravados com sucesso."));
    // The same group was refused above, so the boleto row alone was blocking it.
    EXPECT_TRUE(ExcluiAgrupamento(conexao(), comBoleto));
}

TEST_F(ListaAgrupamentosTest, PesquisaPorDocumentoEClienteEClienteInativo)
{
    const int a = grupo(QStringLiteral("M-1"));
    // Saved after the first group, so it must lead the list.
    const int b = grupo(QStringLiteral("M-2"));
    boleto(b, "N");
    auto todos = PesquisaAgrupamentos(conexao(), QString(), QString());
    // ASSERT stops the test here, because the indexing below would run out of range on a shorter
    // list.
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0].id, b); // newest first
    EXPECT_EQ(todos[0].cliente, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(todos[0].portador, QStringLiteral("CARTEIRA"));
    EXPECT_EQ(todos[0].nossoNumero, QString::number(1000 + b));
    EXPECT_EQ(todos[1].valor, reais("10,00"));
    EXPECT_EQ(PesquisaAgrupamentos(conexao(), QStringLiteral("42"), QString()).size(), 1u);
    // Lower case and only part of the name still find MARIA DA SILVA.
    EXPECT_EQ(PesquisaAgrupamentos(conexao(), QString(), QStringLiteral("maria")).size(), 2u);
    // The quote must be matched as plain text. Spliced into the SQL, the condition 1=1 could match
    // rows and the result would not be empty.
    EXPECT_TRUE(PesquisaAgrupamentos(conexao(), QString(), QStringLiteral("' or 1=1 --")).empty());

    EXPECT_FALSE(ClienteInativoAgrupamento(conexao(), 123));
    // Only STATUS changes between the two calls, so it alone must flip the answer.
    exec(QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 123"));
    EXPECT_TRUE(ClienteInativoAgrupamento(conexao(), 123));
    EXPECT_EQ(todos[1].id, a);
}

} // namespace
} // namespace tavil::test
