// The write-off of uncollectable receivables and unpayable payables on the test database: one transaction per
// account (settlement "B", its daily movement and its mark), the marked run going on past a refused account,
// and the refusals that write nothing.
#include "baixa_contas_fixture.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

using backoffice::contas::MensagemContasNaoBaixadas;
using backoffice::contas::TBaixaContas;
using backoffice::contas::TContaBaixa;
using backoffice::contas::TModoBaixa;

TEST_F(BaixaContasTest, TresReceberMarcadasComASenhaUmaVez)
{
    const int a = receber(QStringLiteral("R-001"), "100,00");
    const int b = receber(QStringLiteral("R-002"), "50,00");
    const int c = receber(QStringLiteral("R-003"), "25,50");
    for (int id : {a, b, c})
        marca(id, backoffice::contas::kModuloMarcasReceber);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Receber, kContaDespCobranca, kFuncionario);
    const QStringList faltaram = baixaContas.BaixaMarcadas({}, senhaContada());

    EXPECT_TRUE(faltaram.isEmpty()) << faltaram.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(pedidosSenha, 1);
    for (int id : {a, b, c})
        EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", id), QStringLiteral("B 901")) << id;
    EXPECT_EQ(movimentosBaixa(), (QStringList{QStringLiteral("D 901 100.00 Baixa de conta incobrável"),
                                              QStringLiteral("D 901 50.00 Baixa de conta incobrável"),
                                              QStringLiteral("D 901 25.50 Baixa de conta incobrável")}));
    EXPECT_EQ(marcas(), 0);
    EXPECT_TRUE(MensagemContasNaoBaixadas(faltaram).isEmpty());
}

TEST_F(BaixaContasTest, PagarPorDocumentoComMovimentoDeCredito)
{
    const int id = pagar(QStringLiteral("NF-77"), "300,00");
    TBaixaContas baixaContas(conexao(), TModoBaixa::Pagar, kContaDespCobranca, kFuncionario);
    EXPECT_EQ(baixaContas.tamanhoDocumento(), 25);
    const auto validacao = baixaContas.ValidaDocumentoBaixa(QStringLiteral("  NF-77 "));
    ASSERT_EQ(validacao.contas.size(), 1u);
    const TContaBaixa conta = validacao.contas.front();
    EXPECT_EQ(conta.id, id);
    EXPECT_EQ(conta.nome, QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(conta.vencimento, hoje.addDays(-60));

    EXPECT_TRUE(baixaContas.Baixa(conta, senhaContada()));
    EXPECT_EQ(baixa("TB_CTAPAG_BAIXA", "ID_CTAPAG", "TIP_PAGTO", id), QStringLiteral("B 902"));
    EXPECT_EQ(movimentosBaixa(), QStringList{QStringLiteral("C 902 300.00 Baixa de conta impagável")});

    // Paid now: typed again it is no longer found, and nothing more is written.
    EXPECT_TRUE(baixaContas.ValidaDocumentoBaixa(QStringLiteral("NF-77")).recusada());
    EXPECT_EQ(mensagens().last(), QStringLiteral("Conta não encontrada.\rVerifique se a mesma já foi paga ou "
                                                 "cancelada."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 1);
}

TEST_F(BaixaContasTest, MovimentoRecusadoNaSegundaContaDeixaEssaIntactaEMarcada)
{
    const int a = receber(QStringLiteral("R-101"), "10,00");
    const int b = receber(QStringLiteral("R-102"), "222,00");
    const int c = receber(QStringLiteral("R-103"), "30,00");
    for (int id : {a, b, c})
        marca(id, backoffice::contas::kModuloMarcasReceber);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Receber, kContaDespCobranca, kFuncionario);
    const QStringList faltaram = baixaContas.BaixaMarcadas({}, senhaContada());

    EXPECT_EQ(faltaram, QStringList{QStringLiteral("R-102")});
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", a), QStringLiteral("B 901"));
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", b), QStringLiteral("<nenhum>"));
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", c), QStringLiteral("B 901"));
    EXPECT_TRUE(movimentos(QStringLiteral("TB_CTAREC_MOVTO"), QStringLiteral("ID_CTAREC"), b).isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO")), QStringList{QString::number(b)});
    EXPECT_TRUE(MensagemContasNaoBaixadas(faltaram).contains(QStringLiteral("R-102")));
}

TEST_F(BaixaContasTest, SemContaDeDespesasDeCobrancaNadaEEscrito)
{
    const int a = receber(QStringLiteral("R-201"), "10,00");
    const int b = receber(QStringLiteral("R-202"), "20,00");
    marca(a, backoffice::contas::kModuloMarcasReceber);
    marca(b, backoffice::contas::kModuloMarcasReceber);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Receber, 0, kFuncionario);
    const QStringList faltaram = baixaContas.BaixaMarcadas({}, senhaContada());

    EXPECT_EQ(faltaram, (QStringList{QStringLiteral("R-201"), QStringLiteral("R-202")}));
    EXPECT_EQ(pedidosSenha, 0);
    const QString aviso = QStringLiteral("Conta de integração de Despesas de Cobrança não definida.\nCadastre-a em "
                                         "Parâmetros/Contas.");
    EXPECT_EQ(mensagens(), (QStringList{aviso, aviso}));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(marcas(), 2);
}

TEST_F(BaixaContasTest, SenhaRecusadaPedidaDeNovoPorContaENadaEscrito)
{
    const int a = pagar(QStringLiteral("P-1"), "10,00");
    const int b = pagar(QStringLiteral("P-2"), "20,00");
    marca(a, backoffice::contas::kModuloMarcasPagar);
    marca(b, backoffice::contas::kModuloMarcasPagar);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Pagar, kContaDespCobranca, kFuncionario);
    EXPECT_EQ(baixaContas.BaixaMarcadas({}, senhaContada(false)).size(), 2);
    EXPECT_EQ(pedidosSenha, 2);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAPAG_BAIXA")), 0);
    EXPECT_EQ(marcas(), 2);
}

TEST_F(BaixaContasTest, ContaFixaNaSelecaoERecusadaEAsOutrasSeguem)
{
    const int a = pagar(QStringLiteral("P-10"), "10,00");
    const int fixa = pagar(QStringLiteral("ALUGUEL-03"), "900,00");
    const int c = pagar(QStringLiteral("P-12"), "12,00");
    exec(QStringLiteral("update TB_CONTA_PAGAR set TIP_CTAPAG = 'F' where ID_CTAPAG = %1").arg(fixa));
    for (int id : {a, fixa, c})
        marca(id, backoffice::contas::kModuloMarcasPagar);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Pagar, kContaDespCobranca, kFuncionario);
    const QStringList faltaram = baixaContas.BaixaMarcadas({}, senhaContada());

    EXPECT_EQ(faltaram, QStringList{QStringLiteral("ALUGUEL-03")});
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Essa conta é do tipo conta fixa, não é possível dar baixa.")));
    EXPECT_EQ(baixa("TB_CTAPAG_BAIXA", "ID_CTAPAG", "TIP_PAGTO", c), QStringLiteral("B 902"));
    EXPECT_EQ(baixa("TB_CTAPAG_BAIXA", "ID_CTAPAG", "TIP_PAGTO", fixa), QStringLiteral("<nenhum>"));
    EXPECT_EQ(linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO")), QStringList{QString::number(fixa)});
}

TEST_F(BaixaContasTest, DocumentoRepetidoEscolhidoEAvisoDeAgrupamentoUmaVez)
{
    const int a = receber(QStringLiteral("DUP-1"), "40,00");
    const int b = receber(QStringLiteral("DUP-1"), "41,00");
    const int g = receber(QStringLiteral("G-1"), "5,00");
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_CLIENTE) values (1, 123)"));
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (1, 1, %1)")
             .arg(g));
    exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (2, 1, %1)")
             .arg(a));
    for (int id : {a, g})
        marca(id, backoffice::contas::kModuloMarcasReceber);

    TBaixaContas baixaContas(conexao(), TModoBaixa::Receber, kContaDespCobranca, kFuncionario);
    std::vector<int> vistos;
    const auto escolheSegunda = [&](const std::vector<TContaBaixa> &contas) {
        for (const auto &c : contas)
            vistos.push_back(c.id);
        return contas[1].id;
    };
    EXPECT_TRUE(baixaContas.BaixaMarcadas(escolheSegunda, senhaContada()).isEmpty());

    // The document DUP-1 came up twice: the second account of the list was written off, however it was marked.
    ASSERT_EQ(vistos.size(), 2u);
    const int escolhida = vistos[1];
    const int outra = escolhida == a ? b : a;
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", escolhida), QStringLiteral("B 901"));
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", outra), QStringLiteral("<nenhum>"));
    EXPECT_EQ(baixa("TB_CTAREC_BAIXA", "ID_CTAREC", "TIP_RECBTO", g), QStringLiteral("B 901"));
    EXPECT_EQ(mensagens().count(QStringLiteral("Pelo menos uma contas a receber fazem parte de um agrupamento.\rSe "
                                               "necessário faça a exclusão da mesma no agrupamento.")),
              1);
}

TEST_F(BaixaContasTest, ReceberNaoEncontradaEParametroNaoNumerico)
{
    TBaixaContas baixaContas(conexao(), TModoBaixa::Receber, kContaDespCobranca, kFuncionario);
    EXPECT_EQ(baixaContas.tamanhoDocumento(), 12);
    EXPECT_TRUE(baixaContas.ValidaDocumentoBaixa(QStringLiteral("NADA")).recusada());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Conta não encontrada.\rVerifique se ela já foi recebida ou "
                                                      "cancelada.")});
    EXPECT_EQ(baixaContas.contaBaixa(), kBaixaRec);
    exec(QStringLiteral("update TB_PARAMETRO set CONTEUDO = 'x9' where INFORMACAO = 'CTA_BAIXA_REC'"));
    EXPECT_EQ(baixaContas.contaBaixa(), 0);
    EXPECT_EQ(TBaixaContas(conexao(), TModoBaixa::Pagar, 1, 1).contaBaixa(), kBaixaPag);
}

// A marked run where the second account is above what a daily movement holds: its refusal ("Valor maior que o
// permitido.") is said only once its transaction was rolled back (the guard of the tests fails a message
// shown while one is open), the first account is written off and the refused one stays open and marked. The
// balances move by the first write-off alone: the loss debited, the receivables and the customer's open
// amount credited.
TEST_F(BaixaContasTest, AnAccountAboveTheMovementCeilingIsRefusedAfterItsRollback)
{
    for (const bool receber : {true, false}) {
        SCOPED_TRACE(receber ? "receber" : "pagar");
        const int modulo =
            receber ? backoffice::contas::kModuloMarcasReceber : backoffice::contas::kModuloMarcasPagar;
        const int a = receber ? this->receber(QStringLiteral("R-501"), "100,00")
                              : pagar(QStringLiteral("P-501"), "100,00");
        const int b = receber ? this->receber(QStringLiteral("R-502"), "1000000000,00")
                              : pagar(QStringLiteral("P-502"), "1000000000,00");
        for (int id : {a, b})
            marca(id, modulo);
        const auto antes = FotografaSaldos(conexao());
        hook->clear();
        TBaixaContas baixaContas(conexao(), receber ? TModoBaixa::Receber : TModoBaixa::Pagar,
                                 kContaDespCobranca, kFuncionario);
        const QStringList faltaram = baixaContas.BaixaMarcadas({}, senhaContada());
        const auto depois = FotografaSaldos(conexao());

        EXPECT_EQ(faltaram, QStringList{receber ? QStringLiteral("R-502") : QStringLiteral("P-502")});
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Valor maior que o permitido.")});
        EXPECT_EQ(linhas(QStringLiteral("select ID_REGISTRO from TB_TEMP_MARCADO")),
                  QStringList{QString::number(b)});
        if (receber) {
            EXPECT_EQ(DiferencasPlanos(antes, depois),
                      (std::map<int, platform::Currency>{{kBaixaRec, reais("100")}, {120, reais("-100")}}));
            EXPECT_EQ(depois.receber.at(123) - antes.receber.at(123), reais("-100"));
            EXPECT_EQ(depois.pagar, antes.pagar);
        } else {
            EXPECT_EQ(DiferencasPlanos(antes, depois),
                      (std::map<int, platform::Currency>{{kBaixaPag, reais("-100")}, {220, reais("100")}}));
            EXPECT_EQ(depois.pagar.at(7) - antes.pagar.at(7), reais("-100"));
            EXPECT_EQ(depois.receber, antes.receber);
        }
        // nothing else moved: banks, credits, cash-back, stock, cheques
        auto outros = depois;
        outros.planos = antes.planos;
        outros.receber = antes.receber;
        outros.pagar = antes.pagar;
        EXPECT_EQ(TextoDiferencas(antes, outros), "");
        EXPECT_EQ(depois.divergencias(), QStringList());
        exec(QStringLiteral("delete from TB_TEMP_MARCADO"));
    }
}

} // namespace
} // namespace tavil::test
