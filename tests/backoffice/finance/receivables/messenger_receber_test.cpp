/*
 * Checks the debt notice sent to customers, from the loaded figures to the finished text. The
 * database tests load the figures of one customer or of one account, fill the standard message and
 * compare it character by character. The last test needs no database: it passes records built in
 * memory to the list builder and looks at how they become queued messages. Interest is kept
 * predictable in both parts, by fixed parameters in the first and by a callback that adds 1,00 in
 * the second.
 */
#include "backoffice/finance/receivables/messenger_receber.h"

#include <gtest/gtest.h>

#include "backoffice/finance/receivables/aviso_cobranca.h"
#include "contas_fixture.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messaging/message_templates.h"

using namespace tavil::backoffice::contas;
using tavil::platform::Currency;

namespace {

class AvisoCobranca : public tavil::test::ContasTest
{
protected:
    // The base set-up runs first, then the issuer and holder tables are emptied, because the
    // inserts below use the fixed id 1 and a leftover row could clash with it.
    void SetUp() override
    {
        ContasTest::SetUp();
        tavil::test::TestDatabase::instance().emptyTables({"TB_EMITENTE", "TB_CONTA_PORTADOR"});
        exec("update TB_CLIENTE set DDD_CELUL = '48', FONE_CELUL = '99999-8888' where ID_CLIENTE = 123");
        exec("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')");
        // The second name holds only spaces and the tests expect LOJA LTDA, so a blank NOME_FANTA
        // has to give way to NOME.
        exec("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA) values (1, 'LOJA LTDA', '  ')");
        // Four parameters are removed but only two are written back. With a 2 % fine and no
        // interest rate or grace days stored, an overdue 100,00 becomes 102,00 however many days
        // late it is.
        exec("delete from TB_PARAMETRO where INFORMACAO in ('PERC_MULTA', 'PERC_JUROS', 'DIAS_CARENCIA', "
             "'TIPO_JUROS')");
        ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), "PERC_MULTA", "2", "Multa"));
        ASSERT_FALSE(tavil::shared::GravaParametro(conexao(), "TIPO_JUROS", "S", "Juros simples"));
    }
    // The document fills both DOCUMENTO and HISTORICO, so "B5" gets the history "Venda B5". The
    // amount goes into the SQL as it stands and therefore needs a decimal point, not a comma.
    void receber(int id, const QString &documento, QDate vencimento, const char *valor)
    {
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, ID_CLIENTE, ID_PORTADOR) values (%1, '%2', 'Venda %2', '%3', '%4', %5, 123, 1)")
                 .arg(id)
                 .arg(documento, vencimento.addDays(-30).toString(Qt::ISODate),
                      vencimento.toString(Qt::ISODate), QString::fromLatin1(valor)));
    }
};

TEST_F(AvisoCobranca, CustomerModeSumsTheOpenReceivablesAndTheirUpdatedAmounts)
{
    receber(1, "A1", hoje.addDays(-10), "100");
    receber(2, "A2", hoje.addDays(-5), "100");
    receber(3, "A3", hoje.addDays(20), "50"); // not due yet: included
    receber(4, "A4", hoje.addDays(-5), "70"); // partly received: left out
    // A receipt of 10 on the 70 takes the whole account out of the notice; the remaining 60 is not
    // counted either.
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (1, 4, current_date, "
         "10)");
    // Without row 3 the figures cover overdue accounts only; it comes back at the end to show that
    // it counts.
    exec("delete from TB_CONTA_RECEBER where ID_CTAREC = 3");
    const TDadosAvisoCobranca d = CarregaDadosAviso(conexao(), 123, 0);
    EXPECT_FALSE(d.modoConta);
    EXPECT_EQ(d.quantidade, 2);
    EXPECT_EQ(d.soma, Currency(200));
    // Each overdue 100 gains the 2 % fine: 102 + 102 = 204.
    EXPECT_EQ(d.somaAtualizada, Currency(204));
    EXPECT_EQ(d.emitente, "LOJA LTDA");
    EXPECT_EQ(d.fone, "4899999-8888");
    // The tag added to the template is expected to stay in this text unchanged, whereas the list
    // builder tested further down replaces the same tag with nothing.
    const QString texto = TextoAvisoCobranca(
        tavil::shared::MensagemWhatsAppPadrao(tavil::shared::tmwVariasContas) + " <NOTA_FISCAL>", d,
        QDateTime(hoje, QTime(10, 0)));
    EXPECT_EQ(texto,
              "Olá MARIA DA SILVA! Este é um aviso de débito pendente emitido por LOJA LTDA. Há 2 títulos em "
              "aberto que somam o valor de R$ 200,00. Valor atualizado com juros/multa em " +
                  hoje.toString("dd/MM/yyyy") + " R$ 204,00. <NOTA_FISCAL>");

    receber(3, "A3", hoje.addDays(20), "50");
    EXPECT_EQ(CarregaDadosAviso(conexao(), 123, 0).quantidade, 3);
}

TEST_F(AvisoCobranca, AccountModePreparesAReceivedReceivableToo)
{
    receber(5, "B5", hoje.addDays(-3), "100");
    exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) values (2, 5, current_date, "
         "100)");
    // Account 5 belongs to customer 123, yet it loads with customer 999: a given account id
    // decides the mode. Its full receipt does not keep it out, as it would in customer mode.
    const TDadosAvisoCobranca d = CarregaDadosAviso(conexao(), 999, 5);
    EXPECT_TRUE(d.modoConta);
    EXPECT_EQ(d.quantidade, 1);
    const QString texto = TextoAvisoCobranca(
        tavil::shared::MensagemWhatsAppPadrao(tavil::shared::tmwUmaConta), d, QDateTime(hoje, QTime(10, 0)));
    EXPECT_EQ(texto,
              "Olá MARIA DA SILVA! Este é um aviso de débito pendente emitido por LOJA LTDA. Documento: B5 "
              "Venda B5 Vencimento: " +
                  hoje.addDays(-3).toString("dd/MM/yyyy") +
                  " - R$ 100,00 - CARTEIRA. Valor atualizado com juros/multa em " +
                  hoje.toString("dd/MM/yyyy") + " R$ 102,00.");
    // Nothing found: zero sums, empty texts.
    const TDadosAvisoCobranca vazio = CarregaDadosAviso(conexao(), 0, 777);
    EXPECT_EQ(vazio.quantidade, 0);
    EXPECT_EQ(vazio.soma, Currency());
    EXPECT_TRUE(vazio.cliente.isEmpty());
}

TEST(ListaMessenger, GroupingMakesOneMessagePerCustomer)
{
    const auto r = [](int cliente, const char *doc, const char *nome, const char *ddd, const char *fone) {
        TRegistroMessenger x;
        x.idCliente = cliente;
        x.documento = doc;
        x.nome = QString::fromUtf8(nome);
        x.historico = "H";
        x.vencimento = QDate(2026, 5, 4);
        x.valor = Currency(10);
        x.descricao = "CARTEIRA";
        x.ddd = ddd;
        x.fone = fone;
        return x;
    };
    // Customer 2 has three records that are not adjacent, customer 3 has no area code and a
    // four-digit phone, and customer 1 is named like a tag.
    const QList<TRegistroMessenger> registros{
        r(2, "D1", "ANA", "48", "999990001"), r(1, "C1", "<VALOR>", "49", "999990002"),
        r(2, "D2", "ANA", "48", "999990001"), r(3, "E1", "SEM FONE", "", "1234"),
        r(2, "D3", "ANA", "48", "999990001")};
    const TModeloLista modelo{"Olá <NOME_CLIENTE> (<NOME_EMITENTE>)",
                              "<DOCUMENTO> <DATA_VENCIMENTO> <VALOR> <VALOR_ATUALIZADO>",
                              "Fim <NOTA_FISCAL>"};
    // With this callback every updated value is the amount plus 1,00, so R$ 11,00 in a text proves
    // that the callback was used.
    const TValorAtualizado atualizado = [](const TRegistroMessenger &x) { return x.valor + Currency(1); };

    const QList<tavil::shared::TMensagemFila> agrupadas =
        MontaMensagensReceber(registros, modelo, true, "LOJA", atualizado);
    ASSERT_EQ(agrupadas.size(), 2);
    // Customer 1 comes first although its record is second in the input. The number is the area
    // code followed by the phone.
    EXPECT_EQ(agrupadas.at(0).numeroDestino, "49999990002");
    // The name "<VALOR>" stays as typed, so inserted values are not searched for tags again. The
    // header ends in \r, each item line in \r\n, and one more \r precedes the footer.
    EXPECT_EQ(agrupadas.at(0).mensagem, "Olá <VALOR> (LOJA)\rC1 04/05/2026 R$ 10,00 R$ 11,00\r\n\rFim ");
    EXPECT_EQ(agrupadas.at(1).mensagem,
              "Olá ANA (LOJA)\rD1 04/05/2026 R$ 10,00 R$ 11,00\r\nD2 04/05/2026 R$ 10,00 "
              "R$ 11,00\r\nD3 04/05/2026 R$ 10,00 R$ 11,00\r\n\rFim ");
    const QList<tavil::shared::TMensagemFila> separadas =
        MontaMensagensReceber(registros, modelo, false, "LOJA", atualizado);
    // Five records less the one of customer 3, who cannot be reached, give four messages with one
    // item line each.
    ASSERT_EQ(separadas.size(), 4);
    for (const auto &m : separadas)
        EXPECT_EQ(m.mensagem.count("\r\n"), 1);
    // Customers left out of the messages are reported here as id and name.
    EXPECT_EQ(ClientesSemCelular(registros), QStringList{"3 - SEM FONE"});
}

} // namespace
