// "Processar" of the payment of payables on the test database.

#include "pagamento_fixture.h"

#include "platform/db/active_transactions.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/payables.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using backoffice::pagar::TContaAPagar;
using backoffice::pagar::TDadosPagamento;
using backoffice::pagar::TRespostasPagamento;
using backoffice::pagar::TResultadoPagamento;

// The settlement of each payable: T for total or P for partial, the amounts, and the chart account
// the money came from (1 cash, 6 bank, 7 supplier advances). The order by payable keeps the
// expected lists fixed.
const QString kBaixas = QStringLiteral(
    "select ID_CTAPAG, TIP_PAGTO, VLR_PAGO, VLR_DESC, VLR_ACRESC, ID_CTAPLA from TB_CTAPAG_BAIXA "
    "order by ID_CTAPAG");

// Two accounts of 100,00 are settled with 190,00. Both settlements are recorded in full, and the
// missing 10,00 goes to the difference account, so the two credits of 10,00 and 190,00 add up to
// the 200,00 settled.
TEST_F(PagamentoTest, DoisPagamentosEmDinheiroComDiferencaPostamUmaLinhaDeDiferencaEUmaDeCaixa)
{
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "190,00",
                              {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00")});
    // Needed because the total differs from the sum of the rows; without it the payment is
    // refused.
    d.idContaDiferenca = 5;
    // Limits the comparison to the ledger lines posted by the payment itself.
    const int antes = ultimoMovimento();
    TResultadoPagamento res;
    ASSERT_TRUE(processa(d, &res));

    EXPECT_EQ(linhas(kBaixas),
              (QStringList{"1 | T | 100,00 | 0,00 | 0,00 | 1", "2 | T | 100,00 | 0,00 | 0,00 | 1"}));
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                              "ID_MOVTO > %1 and ID_CTAPLA in (1, 5) order by ID_MOVTO")
                   .arg(antes)),
        (QStringList{"5 | C | 10,00 | Diferença do pagamento", "1 | C | 190,00 | Pagamento"}));
    // One difference line serves the whole payment, so both settlements have to point to the same
    // movement.
    const QString dif = valor(QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where ID_CTAPLA = 5"));
    EXPECT_EQ(linhas(QStringLiteral("select ID_MOVDIARIO_DIF from TB_CTAPAG_BAIXA order by ID_CTAPAG")),
              (QStringList{dif, dif}));
    // Success empties the list, which is why the documents and the supplier are read from the
    // result.
    EXPECT_TRUE(d.contas.empty());
    EXPECT_EQ(res.documentos, QStringLiteral(" D1-01 D2-01"));
    EXPECT_EQ(res.fornecedor, QStringLiteral("Fornecedor 1"));
    // Compared by its beginning, as the description goes on after the supplier.
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with "
                                "'Conta paga: D1-01 - R$ 100,00 - Fornecedor 1 - '")),
        1);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Dados gravados com sucesso.")});
}

// With separate accounts each row is posted with its own amount. The total of 190,00 then makes no
// difference line, although a difference account is given.
TEST_F(PagamentoTest, ContasSeparadasPostamUmaLinhaDeCaixaPorContaSemDiferenca)
{
    // Has to come after SetUp, which sets this parameter to N.
    parametro(QStringLiteral("PAGAR_CONTAS_SEPARADAS"), QStringLiteral("S"));
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "190,00",
                              {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00", "0", "0", 2)});
    d.idContaDiferenca = 5;
    // 70 characters are more than the 60 that are kept, so the cut leaves no room for the
    // supplier's name.
    d.historico = QString(70, QLatin1Char('H'));
    ASSERT_TRUE(processa(d));
    const QString cortado = QString(60, QLatin1Char('H'));
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where "
                              "ID_CTAPLA in (1, 5) order by ID_MOVTO")),
        (QStringList{QStringLiteral("1 | C | 100,00 | ") + cortado,
                     QStringLiteral("1 | C | 100,00 | ") + cortado}));
    // A shorter history keeps " - " and the supplier.
    TDadosPagamento curto = dados(QStringLiteral("<Dinheiro>"), "100,00", {conta(3, "100,00", "100,00")});
    // The parameter is still S here, so this payment also goes the separate way.
    ASSERT_TRUE(processa(curto));
    // Takes the newest cash line, because the two of the first payment are still in the table.
    EXPECT_EQ(valor(QStringLiteral("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 1 order by ID_MOVTO "
                                   "desc rows 1")),
              QStringLiteral("Pagamento - Fornecedor 1"));
}

// A payment by bank leaves two linked records: the movement of the bank account, with a negative
// amount and payables (2) as its other side, and a ledger credit on chart account 6, which belongs
// to bank account 1.
TEST_F(PagamentoTest, PagamentoPorBancoGravaOMovimentoBancarioEOLancamentoLigados)
{
    TDadosPagamento d = dados(QStringLiteral("Banco 1"), "250,00", {conta(1, "250,00", "250,00")});
    ASSERT_TRUE(processa(d));
    EXPECT_EQ(
        linhas(QStringLiteral("select VALOR, TIP_MOVTO, TIPO_LACTO, ID_CONTA, ID_CTA_DEST, DT_REC_PAGTO "
                              "from TB_BANCO_CTA_MOVTO")),
        QStringList{QStringLiteral("-250,00 | D | P | 1 | 2 | ") + hoje().toString("dd/MM/yyyy")});
    // The join goes through the link table, so a missing link would give no row at all.
    EXPECT_EQ(
        linhas(QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_BANCO_MOVDIARIO L join "
                              "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO")),
        QStringList{QStringLiteral("6 | C | 250,00")});
    EXPECT_EQ(linhas(kBaixas), QStringList{QStringLiteral("1 | T | 250,00 | 0,00 | 0,00 | 6")});
}

// A credit of 50,00 cannot cover 60,00. The refusal comes before anything is written, and its
// message ends with the credit available.
TEST_F(PagamentoTest, CreditoDoFornecedorMenorQueOTotalRecusaSemGravar)
{
    credito(1, "50,00");
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "60,00", {conta(1, "60,00", "60,00")});
    EXPECT_FALSE(processa(d));
    ASSERT_EQ(mensagens().size(), 1); // a refusal: no failure message, no audit row
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
    EXPECT_TRUE(mensagens().front().startsWith(
        QStringLiteral("O crédito com o fornecedor na loja é menor que o indicado para o pagamento.\r")));
    EXPECT_TRUE(mensagens().front().endsWith(QStringLiteral("50,00")));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
    // Zero is the right count even after credito, which posts nothing in the ledger.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // The rows stay in the list, so the user can choose another form of payment.
    EXPECT_EQ(d.contas.size(), 1u);
}

// The amounts themselves agree, 90,00 + 10,00 = 100,00, and the credit of 200,00 is enough. What
// raises the question is the discount together with supplier credit.
TEST_F(PagamentoTest, DescontoNoPagamentoComCreditoEPerguntadoENaoPara)
{
    credito(1, "200,00");
    TDadosPagamento d =
        dados(QStringLiteral("<Adiantamento>"), "90,00", {conta(1, "100,00", "90,00", "10,00")});
    QStringList perguntas;
    TRespostasPagamento r;
    // Keeps the question asked and answers no.
    r.confirma = [&perguntas](const QString &texto) {
        perguntas << texto;
        return false;
    };
    EXPECT_FALSE(processa(d, nullptr, r));
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Foi informado um valor de desconto para o pagamento com "
                                                    "Crédito Fornecedor.\r\nDeseja prosseguir?")});
    EXPECT_EQ(d.foco, QStringLiteral("desconto"));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
    // The user has just answered, so stopping shows no further message.
    EXPECT_EQ(mensagens(), QStringList());
}

// Paying 60,00 of 100,00 settles the account as partial and creates a new payable for the
// remaining 40,00. Its key is returned in idComplemento, and the credit falls from 80,00 to 20,00.
TEST_F(PagamentoTest, PagamentoParcialComCreditoDeixaOComplementoEDevolveSuaChave)
{
    credito(1, "80,00");
    TDadosPagamento d = dados(QStringLiteral("<Adiantamento>"), "60,00", {conta(1, "100,00", "60,00")});
    TResultadoPagamento res;
    ASSERT_TRUE(processa(d, &res));
    EXPECT_EQ(linhas(kBaixas), QStringList{QStringLiteral("1 | P | 60,00 | 0,00 | 0,00 | 7")});
    // The complement is found through its origin, the payable that was partly paid.
    const QStringList complemento =
        linhas(QStringLiteral("select ID_CTAPAG, VLR_CTAPAG from TB_CONTA_PAGAR where ID_CTAPAG_ORIGEM = 1"));
    // front() below needs a row to exist.
    ASSERT_EQ(complemento.size(), 1);
    EXPECT_EQ(complemento.front(), QString::number(res.idComplemento) + QStringLiteral(" | 40,00"));
    EXPECT_EQ(valor(QStringLiteral("select SALDO from V_CRED_FORNEC where ID_FORNECEDOR = 1")),
              QStringLiteral("20"));
    // the credit spent leaves the payables account that holds it; the cash does not move
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO "
                                    "where ID_CTAPLA = 1 or HISTORICO starting with 'Pagto.'")),
              QStringList{QStringLiteral(
                  "2 | C | 60,00 | Pagto. Conta com crédito fornecedor, doc: D1-01-Fornecedor 1")});
}

// The cheques are handled by two callbacks: escolheCheques is asked for the total beforehand, and
// cheques writes inside the payment's transaction. It receives the first settlement's key, and its
// answer decides whether the whole payment stands.
TEST_F(PagamentoTest, ChequesRecebemAPrimeiraBaixaEOTotalEUmaFalhaDesfazTudo)
{
    int baixaRecebida = 0;
    platform::Currency totalRecebido;
    // Captured by reference, so the same callbacks can succeed for the first payment and fail for
    // the second.
    bool gravaCheque = true;
    TRespostasPagamento r;
    // the choice is asked for the total before the payment's transaction opens
    QStringList escolhas;
    // Records the total together with the number of write transactions open on this thread. The
    // expected "200,00 0" means that none is held while the user chooses.
    r.escolheCheques = [&](platform::Currency total) {
        escolhas << QStringLiteral("%1 %2")
                        .arg(reais(total))
                        .arg(platform::db::ActiveWriteTransactionsOfThisThread().size());
    };
    r.cheques = [&](platform::db::Transaction &t, int idBaixa, platform::Currency total) {
        baixaRecebida = idBaixa;
        totalRecebido = total;
        // The query is bound to the payment's transaction, so this mark on payable 1 is kept or
        // undone together with the payment.
        platform::db::Query q(
            t.connection(),
            QStringLiteral("update TB_CONTA_PAGAR set HISTORICO = 'cheque' where ID_CTAPAG = 1"), &t);
        q.execute();
        return gravaCheque;
    };
    TDadosPagamento d = dados(QStringLiteral("<Cheque(s)>"), "200,00",
                              {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00")});
    ASSERT_TRUE(processa(d, nullptr, r));
    // contagem serves here to read a single whole number, the key of the settlement of payable 1,
    // the first of the two.
    EXPECT_EQ(baixaRecebida,
              contagem(QStringLiteral("select ID_BAIXA from TB_CTAPAG_BAIXA where ID_CTAPAG = 1")));
    EXPECT_EQ(reais(totalRecebido), QStringLiteral("200,00"));
    EXPECT_EQ(valor(QStringLiteral("select HISTORICO from TB_CONTA_PAGAR where ID_CTAPAG = 1")),
              QStringLiteral("cheque"));
    // Checked before the second payment, which may call the choice again and add to the list.
    EXPECT_EQ(escolhas, QStringList{QStringLiteral("200,00 0")});

    // From here on the callback still does its update but reports failure, which has to undo the
    // settlement and the ledger lines.
    gravaCheque = false;
    TDadosPagamento outro = dados(QStringLiteral("<Cheque(s)>"), "100,00", {conta(3, "100,00", "100,00")});
    // The first payment has already posted lines, so the check is that this count does not grow.
    const int movimentos = contagem(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    EXPECT_FALSE(processa(outro, nullptr, r));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA where ID_CTAPAG = 3")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
    EXPECT_EQ(outro.contas.size(), 1u);
}

// All five accounts are paid in one transaction. The third settlement fails, and the two before it
// have to disappear with it.
TEST_F(PagamentoTest, UmaFalhaNaTerceiraDeCincoNaoGravaNadaEDeixaAListaEAAuditoria)
{
    std::vector<TContaAPagar> contas;
    for (int id = 1; id <= 5; ++id)
        contas.push_back(conta(id, "100,00", "100,00"));
    TDadosPagamento d = dados(QStringLiteral("<Dinheiro>"), "500,00", contas);
    // Makes the database refuse the settlement of payable 3 alone, so the payment breaks after two
    // have gone through.
    falhaAoInserir(QStringLiteral("TB_CTAPAG_BAIXA"), QStringLiteral("NEW.ID_CTAPAG = 3"));
    const bool gravou = processa(d);
    // Lifted right after the call and before the checks, so that the forced failure does not reach
    // later tests.
    deixaDeFalhar(QStringLiteral("TB_CTAPAG_BAIXA"));
    EXPECT_FALSE(gravou);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // Unlike after a success, the list keeps its rows and the payment can be tried again.
    EXPECT_EQ(d.contas.size(), 5u);
    // The audit row outlives the undone payment. It names the documents up to the one that failed,
    // so D4-01 and D5-01 are missing.
    EXPECT_EQ(linhas(QStringLiteral("select ID_AUDTIPO, DESCRICAO from TB_FUNC_AUDITORIA_SIS")),
              QStringList{QStringLiteral("2 | Pagamento de Contas  D1-01 D2-01 D3-01")});
    EXPECT_EQ(mensagens().back(),
              QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
}

// These refusals come from checking the input. They show exactly one message, name the field to
// return to where there is one, and leave settlements, ledger and audit empty.
TEST_F(PagamentoTest, EntradasRecusadasMostramSuaMensagemENaoGravamNada)
{
    struct Caso
    {
        const char *nome;
        // A function and not a ready value, because conta() inserts into the database. Built
        // together with the table, the payables would be written before reinicia() resets it.
        std::function<TDadosPagamento()> dados;
        QString mensagem;
        QString foco;
    };
    const std::vector<Caso> casos = {
        {"lista vazia", [] { return dados(QStringLiteral("<Dinheiro>"), "0,00", {}); },
         QStringLiteral("Nenhuma conta foi selecionada."), QString()},
        {"total acima do limite",
         [] { return dados(QStringLiteral("<Dinheiro>"), "999.999.999,01", {conta(1, "100,00", "100,00")}); },
         QStringLiteral("Valor maior que o permitido."), QStringLiteral("total")},
        {"diferença sem conta",
         [] { return dados(QStringLiteral("<Dinheiro>"), "90,00", {conta(1, "100,00", "100,00")}); },
         QStringLiteral("É necessário cadastrar uma conta para a diferença."), QStringLiteral("diferenca")},
        {"crédito de fornecedores diferentes",
         [] {
             // The supplier is the last argument of conta, so payable 1 belongs to supplier 1 and
             // payable 2 to supplier 2.
             return dados(QStringLiteral("<Adiantamento>"), "200,00",
                          {conta(1, "100,00", "100,00"), conta(2, "100,00", "100,00", "0", "0", 2)});
         },
         QStringLiteral(
             "Não é possível pagar contas de fornecedores diferentes utilizando crédito de fornecedor."),
         QStringLiteral("forma")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Has to run before the payment is built. It gives the case a clean database and a new
        // message hook, so that the exact comparison of messages does not see those of the case
        // before.
        reinicia();
        TDadosPagamento d = caso.dados();
        // Taken before the call, since the payment may change the list; the first case starts with
        // no rows at all.
        const size_t linhasAntes = d.contas.size();
        EXPECT_FALSE(processa(d));
        EXPECT_EQ(mensagens(), QStringList{caso.mensagem});
        EXPECT_EQ(d.foco, caso.foco);
        EXPECT_EQ(d.contas.size(), linhasAntes);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
        // A refusal leaves no audit row, in contrast to a failure while writing.
        EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS")), 0);
    }
}

// The type depends on the paid amount plus the discount less the addition, compared with the
// value.
TEST(TipoPagamentoConta, TotalQuandoPagoMaisDescontoMenosAcrescimoCobreOValor)
{
    struct Caso
    {
        const char *valor, *pago, *desconto, *acrescimo, *tipo;
    };
    // 90,00 + 10,00 and 105,00 - 5,00 both reach 100,00 and are total. The last case pays 100,00
    // and is still partial, because 5,00 of it is addition and just 95,00 counts towards the
    // value.
    for (const Caso &c : {Caso{"100,00", "100,00", "0", "0", "T"}, Caso{"100,00", "90,00", "10,00", "0", "T"},
                          Caso{"100,00", "105,00", "0", "5,00", "T"}, Caso{"100,00", "60,00", "0", "0", "P"},
                          Caso{"100,00", "100,00", "0", "5,00", "P"}}) {
        TContaAPagar conta;
        conta.valor = test::reais(c.valor);
        conta.pago = test::reais(c.pago);
        conta.desconto = test::reais(c.desconto);
        conta.acrescimo = test::reais(c.acrescimo);
        EXPECT_EQ(backoffice::pagar::TipoPagamentoConta(conta), QString::fromLatin1(c.tipo)) << c.pago;
    }
}

} // namespace
} // namespace tavil::test
