// The receivable's and the payable's OK on the test database: one transaction for the row, its postings, its
// status or cost centres, its instalments, the customer change and the fixed bill's next due date.
#include "contas_fixture.h"

#include "backoffice/finance/payables/conta_pagar.h"
#include "backoffice/finance/receivables/conta_receber.h"
#include "backoffice/finance/receivables/pesquisa_contas.h"
#include "platform/dataset/client_dataset.h"
#include "platform/db/active_transactions.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/text/documents.h"

namespace tavil::test {

using namespace backoffice::contas;
using platform::Currency;

namespace {

TContaReceber NovaReceber(const QDate &hoje, const char *documento, const char *valor)
{
    TContaReceber c;
    c.documento = QString::fromUtf8(documento);
    c.historico = QStringLiteral("Mensalidade dezembro 2024");
    c.emissao = hoje;
    c.vencimento = hoje.addDays(30);
    c.valor = reais(valor);
    c.idCliente = 123;
    c.idContaPlano = 410;
    return c;
}

TContextoReceber ContextoNovo(const TContaReceber &c)
{
    TContextoReceber x;
    x.novo = true;
    x.documentoDigitado = c.documento;
    x.idContaPlanoLista = 410;
    x.contaCtasReceber = 120;
    x.nomeCliente = QStringLiteral("MARIA DA SILVA");
    x.idFuncionario = 1;
    return x;
}

TContaPagar NovaPagar(const QDate &hoje, const char *documento, const char *valor)
{
    TContaPagar c;
    c.documento = QString::fromUtf8(documento);
    c.historico = QStringLiteral("Compra de mercadorias");
    c.emissao = hoje;
    c.vencimento = hoje.addDays(30);
    c.valor = reais(valor);
    c.idFornecedor = 7;
    c.idContaPlano = 310;
    return c;
}

TContextoPagar ContextoPagar(const TContaPagar &c, int tag = kTagNovo)
{
    TContextoPagar x;
    x.tag = tag;
    x.documentoDigitado = c.documento;
    x.contaCtasPagar = 220;
    x.nomeFornecedor = QStringLiteral("DISTRIBUIDORA ALFA");
    x.idFuncionario = 1;
    return x;
}

} // namespace

TEST_F(ContasTest, NewReceivableIsStoredUpperCasedWithItsReferenceAndTwoLinkedPostings)
{
    const TContaReceber c = NovaReceber(hoje, "abc", "100,00");
    const TResultadoGravacao r = GravaContaReceberDialogo(conexao(), c, ContextoNovo(c));
    ASSERT_TRUE(r.gravado) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(
        le(QStringLiteral("select DOCUMENTO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(r.idConta)),
        QStringLiteral("ABC"));
    EXPECT_EQ(
        le(QStringLiteral("select INV_REFERENCIA from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(r.idConta)),
        QStringLiteral("D") + QStringLiteral("%1").arg(r.idConta, 4, 10, QLatin1Char('0')) +
            QStringLiteral("000000000abc"));
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("ID_CTAREC"), r.idConta),
              (QStringList{"C 410 100.00", "D 120 100.00"}));
    EXPECT_EQ(le(QStringLiteral("select ID_CTAPLA_ORIGEM from TB_CONTA_RECEBER where ID_CTAREC = %1")
                     .arg(r.idConta)),
              QStringLiteral("410"));
    EXPECT_EQ(le(QStringLiteral("select first 1 HISTORICO from TB_MOVDIARIO order by ID_MOVTO")),
              QStringLiteral("Mensalidade dezembro 2024 doc.abc"));
    EXPECT_EQ(mensagens(), QStringList{kDadosGravados});
}

TEST_F(ContasTest, ChangingTheAmountPostsNothingAndAManualOnesAccountMovesItsPostings)
{
    const TContaReceber c = NovaReceber(hoje, "200", "100,00");
    const int id = GravaContaReceberDialogo(conexao(), c, ContextoNovo(c)).idConta;
    ASSERT_GT(id, 0);
    TContaReceber alterada = *CarregaConta(conexao(), id);
    EXPECT_EQ(alterada.idContaPlano, 410);
    EXPECT_TRUE(ContaReceberManual(alterada));
    alterada.valor = reais("150,00");
    alterada.idContaPlano = 411;
    alterada.vencimento = hoje.addDays(40);
    TContextoReceber x = ContextoNovo(alterada);
    x.novo = false;
    x.carregada = CarregaConta(conexao(), id);
    x.idClienteCarregado = 123;
    x.iContaAnterior = 410;
    x.iID_CTAPLA_ORIGEM = 411;
    ASSERT_TRUE(GravaContaReceberDialogo(conexao(), alterada, x).gravado);
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("ID_CTAREC"), id),
              (QStringList{"D 120 100.00", "C 411 100.00"}));
    // the books keep what was posted: the credit on 410 counter-posted, then posted on 411, in one go
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO order by "
                              "ID_MOVTO")),
        (QStringList{"410 C 100 Mensalidade dezembro 2024 doc.200", "120 D 100 doc.200-MARIA DA SILVA",
                     "410 D 100 Estorno Mensalidade dezembro 2024 doc.200",
                     "411 C 100 Mensalidade dezembro 2024 doc.200"}));
    // saved again on the same account: nothing more is posted
    x.carregada = CarregaConta(conexao(), id);
    x.iContaAnterior = 410;
    ASSERT_TRUE(GravaContaReceberDialogo(conexao(), alterada, x).gravado);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 4);
    EXPECT_EQ(numero(QStringLiteral("select VLR_CTAREC from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(id)),
              150);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")), 1);
    EXPECT_EQ(le(QStringLiteral("select DESCRICAO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("Doc: 200 Vencimento Contas a Receber %1 -> %2")
                  .arg(hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")),
                       hoje.addDays(40).toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST_F(ContasTest, CreditLimitReachedWritesNothingAndNoLimitNeverChecks)
{
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 1000 where ID_CLIENTE = 123"));
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC) "
        "values (1, 123, 700, 'OLD', 'D')"));
    const TContaReceber c = NovaReceber(hoje, "400", "400,00");
    EXPECT_FALSE(GravaContaReceberDialogo(conexao(), c, ContextoNovo(c)).gravado);
    EXPECT_EQ(mensagens(), (QStringList{kLimiteAtingido, kNaoGravou}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // 300,00 is still within the limit; a customer without a limit is never checked.
    EXPECT_TRUE(GravaContaReceberDialogo(conexao(), NovaReceber(hoje, "300", "300,00"),
                                         ContextoNovo(NovaReceber(hoje, "300", "300,00")))
                    .gravado);
    TContaReceber semLimite = NovaReceber(hoje, "5000", "5000,00");
    semLimite.idCliente = 124;
    EXPECT_TRUE(GravaContaReceberDialogo(conexao(), semLimite, ContextoNovo(semLimite)).gravado);
}

TEST_F(ContasTest, SharedLimitsAskTheDialogAndKeepTheLocalLimitApart)
{
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 1000 where ID_CLIENTE = 123"));
    TContaReceber c = NovaReceber(hoje, "1500", "1500,00");
    TContextoReceber x = ContextoNovo(c);
    x.multiEmpresaLimite = true;
    x.limiteExterno = [](const QString &) { return Currency(); };
    int perguntas = 0;
    Currency novoLimite(1200);
    x.dialogoLimite = [&perguntas, &novoLimite](Currency) {
        ++perguntas;
        // The window opens with no transaction of the save open.
        EXPECT_TRUE(tavil::platform::db::ActiveWriteTransactionsOfThisThread().empty());
        return TRespostaLimite{true, novoLimite, Currency()};
    };
    // The new limit 1.200,00 is too small for 1.500,00: rolled back silently, the local limit written all
    // the same.
    EXPECT_FALSE(GravaContaReceberDialogo(conexao(), c, x).gravado);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(numero(QStringLiteral("select LIMITE from TB_CLIENTE where ID_CLIENTE = 123")), 1200);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
    // A new limit of 2.000,00 takes it: asked once, the receivable written once.
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 1000 where ID_CLIENTE = 123"));
    novoLimite = Currency(2000);
    perguntas = 0;
    EXPECT_TRUE(GravaContaReceberDialogo(conexao(), c, x).gravado);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 1);
    EXPECT_EQ(numero(QStringLiteral("select LIMITE from TB_CLIENTE where ID_CLIENTE = 123")), 2000);
}

TEST_F(ContasTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    TContaReceber c = NovaReceber(hoje, "9123", "10,00");
    TResultadoGravacao r = GravaContaReceberDialogo(conexao(), c, ContextoNovo(c));
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.foco, TFocoConta::Documento);
    EXPECT_EQ(mensagens(), QStringList{kPrefixoReservado});
    hook->clear();
    c.documento.clear();
    r = GravaContaReceberDialogo(conexao(), c, ContextoNovo(c));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Campo Documento: deve ser preenchido.")});
    hook->clear();
    c = NovaReceber(hoje, "77", "10,00");
    c.idStatus = 1;
    TContextoReceber x = ContextoNovo(c);
    x.statusEscolhido = true;
    r = GravaContaReceberDialogo(conexao(), c, x);
    EXPECT_EQ(r.foco, TFocoConta::Status);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Campo Data Status deve ser preenchido.")});
    hook->clear();
    c.idStatus = kStatusCartorio;
    c.dataStatus = hoje;
    r = GravaContaReceberDialogo(conexao(), c, x);
    EXPECT_FALSE(r.gravado);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens().front().startsWith(QStringLiteral("O município de ")));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 0);
    hook->clear();
    EXPECT_EQ(LimitaValorConta(Currency(1000000000)), Currency(999999999));
    EXPECT_EQ(mensagens(), QStringList{kValorInvalido});
}

TEST_F(ContasTest, StatusRowIsWrittenAndDroppedWithTheReceivable)
{
    exec(QStringLiteral(
        "insert into TB_CIDADE_CARTORIO (ID_CIDADE, ID_CIDADE_COMARCA, STATUS) values (1, 1, 'A')"));
    TContaReceber c = NovaReceber(hoje, "S1", "10,00");
    c.idStatus = kStatusCartorio;
    c.dataStatus = hoje;
    TContextoReceber x = ContextoNovo(c);
    x.statusEscolhido = true;
    const int id = GravaContaReceberDialogo(conexao(), c, x).idConta;
    ASSERT_GT(id, 0);
    EXPECT_EQ(numero(QStringLiteral("select ID_STATUS from TB_CTAREC_ADIC where ID_CTAREC = %1").arg(id)),
              13);
    exec(QStringLiteral(
             "insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, DT_ENVIO_CARTORIO) values (%1, '1', "
             "current_date)")
             .arg(id));
    TContaReceber alterada = *CarregaConta(conexao(), id);
    EXPECT_EQ(alterada.idStatus, 13);
    alterada.idStatus = 0;
    alterada.dataStatus = QDate();
    x.novo = false;
    x.carregada = CarregaConta(conexao(), id);
    x.idClienteCarregado = 123;
    x.iContaAnterior = 410;
    x.statusEscolhido = false;
    ASSERT_TRUE(GravaContaReceberDialogo(conexao(), alterada, x).gravado);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_ADIC")), 0);
    EXPECT_EQ(le(QStringLiteral("select DT_ENVIO_CARTORIO from TB_CTAREC_BOLETO")), QString());
}

TEST_F(ContasTest, InstalmentsAreOneTableAndAFailedOneUndoesEverything)
{
    TContaReceber c = NovaReceber(hoje, "1234", "100,00");
    c.vencimento = QDate(2025, 1, 10);
    TContextoReceber x = ContextoNovo(c);
    x.parcelas = {true, 2, 30, false};
    TResultadoGravacao r = GravaContaReceberDialogo(conexao(), c, x);
    ASSERT_TRUE(r.gravado) << mensagens().join(u'|').toStdString();
    ASSERT_EQ(r.idsParcelas.size(), 2);
    platform::db::Query q(conexao(), QStringLiteral("select DOCUMENTO, DT_VENCTO, VLR_CTAREC, HISTORICO from "
                                                    "TB_CONTA_RECEBER order by ID_CTAREC"));
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.field(0).asString(), q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy")))
                      .arg(q.field(2).asCurrency().units())
                      .arg(q.field(3).asString());
    EXPECT_EQ(linhas, (QStringList{"1234 10/01/2025 100 Mensalidade dezembro 2024",
                                   "1234-01 09/02/2025 100 Mensalidade janeiro 2025",
                                   "1234-02 11/03/2025 100 Mensalidade fevereiro 2025"}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_MOVTO")), 6);

    // A trigger failing the third of five: nothing of the OK stays, the customer change included.
    esvazia();
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC, "
        "INV_REFERENCIA) values (1, 124, 10, 'NF1', 'D', 'V1')"));
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (55, 1)"));
    exec(QStringLiteral("create exception EX_TESTE_PARCELA 'parcela recusada'"));
    exec(QStringLiteral(
        "create or alter trigger TB_CONTA_RECEBER_TESTE for TB_CONTA_RECEBER active before insert as "
        "begin if (new.DOCUMENTO = '700-03') then exception EX_TESTE_PARCELA; end"));
    c = NovaReceber(hoje, "700", "10,00");
    c.idStatus = 1;
    c.dataStatus = hoje;
    x = ContextoNovo(c);
    x.statusEscolhido = true;
    x.parcelas = {true, 5, 30, false};
    hook->clear();
    r = GravaContaReceberDialogo(conexao(), c, x);
    EXPECT_FALSE(r.gravado);
    EXPECT_TRUE(r.idsParcelas.isEmpty());
    EXPECT_TRUE(mensagens().contains(kNaoGravou));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), 1);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_ADIC")), 0);
    exec(QStringLiteral("drop trigger TB_CONTA_RECEBER_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_PARCELA"));
    // The same OK again saves the record and its five instalments once.
    r = GravaContaReceberDialogo(conexao(), c, x);
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(
        numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO starting with '700'")),
        6);
    EXPECT_EQ(numero(QStringLiteral(
                  "select count(distinct DOCUMENTO) from TB_CONTA_RECEBER where DOCUMENTO starting "
                  "with '700'")),
              6);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 12);
}

TEST_F(ContasTest, CustomerChangeOfTheInvoicesReceivablesIsPartOfTheSave)
{
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC, "
                 "INV_REFERENCIA, DT_VENCTO) values (%1, 124, 10, 'NF%1', 'D', 'V%1', current_date)")
                 .arg(i));
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (55, 1)"));
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (55, 2)"));
    TContaReceber c = *CarregaConta(conexao(), 1);
    EXPECT_FALSE(ContaReceberManual(c));
    c.idCliente = 123;
    TContextoReceber x = ContextoNovo(c);
    x.novo = false;
    x.manual = false;
    x.carregada = CarregaConta(conexao(), 1);
    x.idClienteCarregado = 124;
    // A refused save leaves the other receivable with its customer.
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 1 where ID_CLIENTE = 123"));
    exec(QStringLiteral(
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, VLR_CTAREC, DOCUMENTO, TIP_CTAREC) "
        "values (9, 123, 500, 'OPEN', 'D')"));
    EXPECT_FALSE(GravaContaReceberDialogo(conexao(), c, x).gravado);
    EXPECT_EQ(numero(QStringLiteral("select ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = 2")), 124);
    exec(QStringLiteral("update TB_CLIENTE set LIMITE = 0 where ID_CLIENTE = 123"));
    EXPECT_TRUE(GravaContaReceberDialogo(conexao(), c, x).gravado);
    EXPECT_EQ(numero(QStringLiteral("select ID_CLIENTE from TB_CONTA_RECEBER where ID_CTAREC = 2")), 123);
}

TEST_F(ContasTest, PayableTypedByHandScheduledAndConverted)
{
    const TContaPagar c = NovaPagar(hoje, "P-250", "250,00");
    TResultadoGravacao r = GravaContaPagarDialogo(conexao(), c, ContextoPagar(c));
    ASSERT_TRUE(r.gravado) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), r.idConta),
              (QStringList{"D 310 250.00", "C 220 250.00"}));
    EXPECT_EQ(le(QStringLiteral("select CTA_MANUAL from TB_CONTA_PAGAR where ID_CTAPAG = %1").arg(r.idConta)),
              QStringLiteral("S"));

    const TContaPagar a = NovaPagar(hoje, "AG-1", "80,00");
    TContextoPagar x = ContextoPagar(a);
    x.agendada = true;
    const int agendada = GravaContaPagarDialogo(conexao(), a, x).idConta;
    ASSERT_GT(agendada, 0);
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = %1").arg(agendada)),
              QStringLiteral("A"));
    EXPECT_TRUE(
        movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), agendada).isEmpty());
    // Tag 11: the same row becomes "D" with both postings.
    TContaPagar conv = *CarregaContaPagar(conexao(), agendada);
    EXPECT_EQ(conv.idContaPlano, 310); // the account it was typed with
    TContextoPagar y = ContextoPagar(conv, kTagConverterAgendamento);
    y.carregada = CarregaContaPagar(conexao(), agendada);
    y.agendada = true;
    ASSERT_TRUE(GravaContaPagarDialogo(conexao(), conv, y).gravado);
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG = %1").arg(agendada)),
              QStringLiteral("D"));
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), agendada),
              (QStringList{"D 310 80.00", "C 220 80.00"}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 2);

    // A scheduled date before today is refused; a document of the view is refused for a new payable.
    hook->clear();
    TContaPagar ontem = NovaPagar(hoje, "AG-2", "1,00");
    ontem.vencimento = hoje.addDays(-1);
    TContextoPagar z = ContextoPagar(ontem);
    z.agendada = true;
    z.dataServidor = hoje;
    EXPECT_FALSE(GravaContaPagarDialogo(conexao(), ontem, z).gravado);
    EXPECT_FALSE(GravaContaPagarDialogo(conexao(), c, ContextoPagar(c)).gravado);
    EXPECT_EQ(mensagens(), (QStringList{"A data do agendamento deve ser igual ou superior a data atual.",
                                        "Já existe uma conta fixa a pagar com esse número de documento."}));
}

// A manual payable whose chart account is corrected: its debit is counter-posted on the old account and
// posted again on the new one, the payable linked to the new row; saved again unchanged, nothing more is
// posted.
TEST_F(ContasTest, AManualPayablesAccountCorrectionCounterPostsAndPostsAgain)
{
    const TContaPagar c = NovaPagar(hoje, "P-300", "300,00");
    const int id = GravaContaPagarDialogo(conexao(), c, ContextoPagar(c)).idConta;
    ASSERT_GT(id, 0);
    TContaPagar alterada = *CarregaContaPagar(conexao(), id);
    alterada.idContaPlano = 311;
    for (int vez = 0; vez < 2; ++vez) {
        TContextoPagar x = ContextoPagar(alterada, kTagAlterar);
        x.carregada = CarregaContaPagar(conexao(), id);
        ASSERT_TRUE(GravaContaPagarDialogo(conexao(), alterada, x).gravado)
            << mensagens().join(u'|').toStdString();
    }
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), id),
              (QStringList{"C 220 300.00", "D 311 300.00"}));
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO order by ID_MOVTO")),
        (QStringList{"310 D 300", "220 C 300", "310 C 300", "311 D 300"}));
}

TEST_F(ContasTest, FixedBillConversionMovesTheNextDueDateInTheSameTransaction)
{
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA) values (5, 'Aluguel', 'ALUG', 8, "
        "1200, '2025-01-15', 30, 'A', 311)"));
    exec(QStringLiteral(
        "insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, DOCUMENTO, ID_FORNEC, "
        "VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, ID_CTAPLA) values (6, 'Limpeza', 'LIMP', 8, "
        "50, '2025-01-15', 7, 'A', 311)"));
    EXPECT_EQ(le(QStringLiteral("select TIP_CTAPAG from V_CONTAS_PAGAR where ID_CONTA_PAGAR_FIXA = 5")),
              QStringLiteral("F"));
    const std::optional<TContaFixa> fixa = CarregaContaFixa(conexao(), 5);
    ASSERT_TRUE(fixa);
    TContaPagar c;
    c.documento = QStringLiteral("ALUG-01/25");
    c.historico = fixa->historico;
    c.vencimento = fixa->vencimento;
    c.emissao = hoje;
    c.valor = fixa->valor;
    c.idFornecedor = fixa->idFornecedor;
    c.idContaPlano = fixa->idContaPlano;
    TContextoPagar x = ContextoPagar(c, kTagConverterFixa);
    x.idContaFixa = 5;
    x.nomeFornecedor = QStringLiteral("BETA LTDA");
    const TResultadoGravacao r = GravaContaPagarDialogo(conexao(), c, x);
    ASSERT_TRUE(r.gravado) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(movimentos(QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("ID_CTAPAG"), r.idConta),
              (QStringList{"D 311 1200.00", "C 220 1200.00"}));
    EXPECT_EQ(le(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA where ID_CONTA_PAGAR_FIXA = 5")),
              QStringLiteral("15/02/2025"));
    // Periodicity 7, with a failing posting account: the fixed bill keeps its date.
    c.documento = QStringLiteral("LIMP-1");
    x = ContextoPagar(c, kTagConverterFixa);
    x.idContaFixa = 6;
    x.contaCtasPagar = 0;
    exec(QStringLiteral("create exception EX_TESTE_MOVTO 'movimento recusado'"));
    exec(QStringLiteral(
        "create or alter trigger TB_MOVDIARIO_TESTE for TB_MOVDIARIO active before insert as begin "
        "if (new.ID_CTAPLA = 0) then exception EX_TESTE_MOVTO; end"));
    EXPECT_FALSE(GravaContaPagarDialogo(conexao(), c, x).gravado);
    exec(QStringLiteral("drop trigger TB_MOVDIARIO_TESTE"));
    exec(QStringLiteral("drop exception EX_TESTE_MOVTO"));
    EXPECT_EQ(le(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA where ID_CONTA_PAGAR_FIXA = 6")),
              QStringLiteral("15/01/2025"));
    x.contaCtasPagar = 220;
    ASSERT_TRUE(GravaContaPagarDialogo(conexao(), c, x).gravado);
    EXPECT_EQ(le(QStringLiteral("select DT_VENCTO from TB_CONTA_PAGAR_FIXA where ID_CONTA_PAGAR_FIXA = 6")),
              QStringLiteral("22/01/2025"));
    // "Already paid" is the payable carrying the document with a paid value.
    EXPECT_FALSE(ContaComDocumentoPaga(conexao(), QStringLiteral("ALUG-01/25")));
    exec(QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, VLR_PAGO) values (1, %1, 1200)")
             .arg(r.idConta));
    EXPECT_TRUE(ContaComDocumentoPaga(conexao(), QStringLiteral("ALUG-01/25")));
    EXPECT_FALSE(ContaComDocumentoPaga(conexao(), QStringLiteral("LIMP-1")));
}

TEST_F(ContasTest, CostCentresFollowTheChangedAmountWhenTheAnswerIsNo)
{
    TContaPagar c = NovaPagar(hoje, "CC-1", "150,00");
    TContextoPagar x = ContextoPagar(c);
    x.rateio = {{1, "Administrativo", Currency(60), Currency(60)}, {2, "Vendas", Currency(40), Currency(40)}};
    hook->answers = {platform::AnswerNo};
    const TResultadoGravacao r = GravaContaPagarDialogo(conexao(), c, x);
    ASSERT_TRUE(r.gravado) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(hook->entries().front().text, kPerguntaRateio);
    platform::db::Query q(conexao(),
                          QStringLiteral("select ID_CC, VALOR from TB_CTAPAG_CENTROCUSTOS order by ID_CC"));
    QStringList linhas;
    for (q.open(); !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2").arg(q.field(0).asInteger()).arg(q.field(1).asCurrency().units());
    EXPECT_EQ(linhas, (QStringList{"1 90", "2 60"}));
    // Yes keeps the dialog on "Centro de Custos" and writes nothing.
    hook->clear();
    hook->answers = {platform::AnswerYes};
    c.documento = x.documentoDigitado = QStringLiteral("CC-2");
    const TResultadoGravacao sim = GravaContaPagarDialogo(conexao(), c, x);
    EXPECT_FALSE(sim.gravado);
    EXPECT_EQ(sim.foco, TFocoConta::CentroCustos);
    // A cost centre not linked to the account is refused.
    hook->clear();
    c.idContaPlano = 311;
    EXPECT_EQ(GravaContaPagarDialogo(conexao(), c, x).foco, TFocoConta::CentroCustos);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), 1);
}

TEST_F(ContasTest, ScheduledPayableInstalmentsHaveNoPostings)
{
    TContaPagar c = NovaPagar(hoje, "100", "10,00");
    TContextoPagar x = ContextoPagar(c);
    x.agendada = true;
    x.parcelas = {true, 2, 30, false};
    const TResultadoGravacao r = GravaContaPagarDialogo(conexao(), c, x);
    ASSERT_TRUE(r.gravado);
    EXPECT_EQ(numero(QStringLiteral(
                  "select count(*) from TB_CONTA_PAGAR where TIP_CTAPAG = 'A' and CTA_MANUAL = 'S'")),
              3);
    EXPECT_EQ(
        le(QStringLiteral("select list(DOCUMENTO, ',') from (select DOCUMENTO from TB_CONTA_PAGAR order by "
                          "ID_CTAPAG)")),
        QStringLiteral("100,100-01,100-02"));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
}

TEST_F(ContasTest, SearchBoxesFindByCodePhoneAndWordsInAnyOrder)
{
    platform::dataset::ClientDataSet ds;
    const auto achados = [&ds](TLadoConta lado, const char *texto, TModoPesquisa modo) {
        const TPesquisaPainel p = MontaPesquisaContraparte(lado, QString::fromUtf8(texto), modo);
        shared::CarregaDataSet(conexao(), ds, p.sql, p.valores);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.fieldByName(QStringLiteral("NOME")).asString();
        return r;
    };
    exec(QStringLiteral("update TB_CLIENTE set FONE_COMER = '%1' where ID_CLIENTE = 124")
             .arg(shared::FormataTelefoneExibicao(QStringLiteral("123456789"))));
    exec(QStringLiteral("update TB_FORNECEDOR set FONE_COMER = '%1' where ID_FORNEC = 7")
             .arg(shared::FormataTelefoneExibicao(QStringLiteral("1234567"))));
    EXPECT_EQ(achados(TLadoConta::Receber, "123", TModoPesquisa::ComecandoCom),
              QStringList{"MARIA DA SILVA"});
    EXPECT_EQ(achados(TLadoConta::Receber, "123456789", TModoPesquisa::ComecandoCom),
              QStringList{"JOSÉ SOUZA"});
    EXPECT_EQ(achados(TLadoConta::Receber, "silva maria", TModoPesquisa::Contendo),
              QStringList{"MARIA DA SILVA"});
    EXPECT_EQ(achados(TLadoConta::Receber, "jose", TModoPesquisa::ComecandoCom), QStringList{"JOSÉ SOUZA"});
    EXPECT_EQ(achados(TLadoConta::Receber, "12345678909", TModoPesquisa::ComecandoCom),
              QStringList{"MARIA DA SILVA"});
    EXPECT_EQ(achados(TLadoConta::Receber, "maria", TModoPesquisa::CampoInteiro), QStringList{});
    EXPECT_EQ(achados(TLadoConta::Receber, "", TModoPesquisa::ComecandoCom),
              (QStringList{"JOSÉ SOUZA", "MARIA DA SILVA"}));
    // The supplier's seven digits are a phone; up to six, a code.
    EXPECT_EQ(achados(TLadoConta::Pagar, "1234567", TModoPesquisa::ComecandoCom),
              QStringList{"DISTRIBUIDORA ALFA"});
    EXPECT_EQ(achados(TLadoConta::Pagar, "8", TModoPesquisa::ComecandoCom), QStringList{"BETA LTDA"});
    // The accounts each dialog offers: the receivable's in group 4, the payable's in 1 to 3 but 1.01.01.
    const auto contas = [&ds](TLadoConta lado, const char *texto, TModoPesquisa modo) {
        const TPesquisaPainel p = MontaPesquisaContaPlano(lado, QString::fromUtf8(texto), modo);
        shared::CarregaDataSet(conexao(), ds, p.sql, p.valores);
        QStringList r;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString codigo = ds.fieldByName(QStringLiteral("COD_CONTA")).asString();
            EXPECT_GE(codigo.trimmed().size(), 13) << codigo.toStdString();
            EXPECT_FALSE(codigo.startsWith(QStringLiteral("1.01.01"))) << codigo.toStdString();
            EXPECT_EQ(lado == TLadoConta::Receber, codigo.startsWith(u'4')) << codigo.toStdString();
            r << ds.fieldByName(QStringLiteral("DESCRICAO")).asString();
        }
        return r;
    };
    const QStringList receber = contas(TLadoConta::Receber, "", TModoPesquisa::ComecandoCom);
    EXPECT_TRUE(receber.contains(QStringLiteral("VENDA DE MERCADORIAS")));
    EXPECT_TRUE(receber.contains(QStringLiteral("RECEITA DE SERVICOS")));
    const QStringList pagar = contas(TLadoConta::Pagar, "", TModoPesquisa::ComecandoCom);
    for (const char *d : {"CONTAS A PAGAR", "COMPRA DE MERCADORIAS", "ALUGUEL"})
        EXPECT_TRUE(pagar.contains(QString::fromUtf8(d))) << d;
    EXPECT_TRUE(contas(TLadoConta::Pagar, "compra de merc", TModoPesquisa::Contendo)
                    .contains(QStringLiteral("COMPRA DE MERCADORIAS")));
    EXPECT_EQ(contas(TLadoConta::Receber, "RECEITA DE SERVICOS", TModoPesquisa::CampoInteiro),
              QStringList{"RECEITA DE SERVICOS"});
    // The saved search mode of the module.
    EXPECT_EQ(CarregaTipoPesquisa(conexao(), 1, 10), std::nullopt);
    exec(QStringLiteral(
        "update or insert into TB_FUNC_MOD_PARAMETRO_SIS (ID_FUNCIONARIO, ID_MODULO, TIPO_PESQUISA) "
        "values (1, 10, 2) matching (ID_FUNCIONARIO, ID_MODULO)"));
    EXPECT_EQ(CarregaTipoPesquisa(conexao(), 1, 10), std::optional<TModoPesquisa>(TModoPesquisa::Contendo));
}

} // namespace tavil::test
