// The sale's closing sequence on the test database: each check stops with its message and nothing written;
// a sale paid with change is recorded in one commit and issued; a failure before the commit leaves nothing
// of the sale; after the commit each after-sale action fails alone and the card confirmation still runs;
// the automatic contingency re-run issues a second sale and queues the first for voiding.
#include <QDate>

#include "platform/core/format.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_contingencia_offline.h"
#include "pos/sale/closing/sequence/sale_closing_amounts.h"
#include "pos/station/emitente.h"
#include "sequencia_fechamento_fixture.h"
#include "shared/routines/errors/fiscal_register_control.h"

// Each check stops with its message, the hub open (but for the closed register) and nothing written.
TEST_F(SequenciaFechamentoTest, VerificacoesEmOrdem)
{
    struct Caso
    {
        const char *nome;
        const char *total;
        std::vector<std::pair<int, const char *>> pagamentos; // form, value
        std::function<void()> prepara;
        TResultadoFechamento esperado;
        QString mensagem; // empty: accepted
    };
    const auto cliente = [this](int id, const QString &cpf) {
        tavil::pos::TClienteAberto &c = gr->Aberta.cliente;
        c.idCliente = id;
        c.cpfCnpj = cpf;
    };
    const auto entrega = [this] { gr->Aberta.cabecalho.indicadorPresenca = 4; };
    const QString menor = QStringLiteral("O valor de pagamento está menor que o valor da venda. Informe todos os "
                                         "pagamentos para finalizar esta venda.");
    const QString troco = QStringLiteral("A diferença do pagamento deve ser menor que o valor informado em "
                                         "dinheiro para poder gerar troco.");
    const std::vector<Caso> casos = {
        {"total zero", "0", {{1, "10"}}, {}, TResultadoFechamento::Parada,
         QStringLiteral("O valor total da venda deve ser maior que zero.")},
        {"a menor", "100", {{1, "50"}, {3, "40"}}, {}, TResultadoFechamento::Parada, menor},
        {"troco do dinheiro", "100", {{1, "50"}, {3, "60"}}, {}, TResultadoFechamento::Parada, QString()},
        {"troco maior que o dinheiro", "100", {{1, "10"}, {3, "100"}}, {}, TResultadoFechamento::Parada, troco},
        {"a maior sem dinheiro", "100", {{3, "60"}, {4, "50"}}, {}, TResultadoFechamento::Parada, troco},
        {"exato sem dinheiro", "100", {{3, "100"}}, {}, TResultadoFechamento::Parada, QString()},
        {"entrega sem cliente", "30", {{1, "30"}}, entrega, TResultadoFechamento::Parada,
         QStringLiteral("Para Entrega a domicílio é necessário informar um cliente cadastrado no sistema.")},
        {"entrega com CPF inválido", "30", {{1, "30"}},
         [&] {
             entrega();
             cliente(7, QStringLiteral("123.456.789-00"));
             // the cashier takes the customer out in the customer form
             hubTeste.informaCliente = [this] {
                 gr->Aberta.cliente.idCliente = 0;
                 return false;
             };
         },
         TResultadoFechamento::Parada,
         QStringLiteral("Para Entrega a domicílio é necessário informar um cliente com CPF/CNPJ válido.")},
        {"entrega com CPF válido", "30", {{1, "30"}},
         [&] {
             entrega();
             cliente(7, QStringLiteral("529.982.247-25"));
         },
         TResultadoFechamento::Parada, QString()},
        {"teto sem cliente", "1500", {{1, "1500"}},
         [] {
             parametro(QStringLiteral("TETO_ECF"), QStringLiteral("S"));
             parametro(QStringLiteral("VALOR_TETO_ECF"), QStringLiteral("1.000,00"));
         },
         TResultadoFechamento::Parada,
         QStringLiteral("Para vendas com valor superior à R$ 1.000,00 é necessário informar os dados do cliente.")},
        {"teto com cliente", "1500", {{1, "1500"}},
         [&] {
             parametro(QStringLiteral("TETO_ECF"), QStringLiteral("S"));
             parametro(QStringLiteral("VALOR_TETO_ECF"), QStringLiteral("1.000,00"));
             cliente(7, QString());
         },
         TResultadoFechamento::Parada, QString()},
        {"caixa fechado por outro terminal", "30", {{1, "30"}},
         [] {
             Executa(conexao(), QStringLiteral("update TB_PDV_MOV set DT_HR_FECHAMENTO = current_timestamp "
                                               "where ID_PDV = 1"));
         },
         TResultadoFechamento::CaixaFechado,
         QStringLiteral("Esse caixa foi fechado por outro terminal. Reabra o caixa em outro terminal para "
                        "encerrar esta venda ou cancele este lançamento (F6).")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        pg->DefineTotal(Dinheiro(caso.total));
        for (const auto &[forma, v] : caso.pagamentos)
            Pagamento(*gr, forma, v);
        if (caso.prepara)
            caso.prepara();
        hook->clear();
        TSequenciaFechamento s = sequencia();
        TResultadoFechamento r = TResultadoFechamento::Gravada;
        const bool aceita = s.Verifica(r);
        EXPECT_EQ(aceita, caso.mensagem.isEmpty());
        EXPECT_EQ(hook->texts(), caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        if (!aceita) {
            EXPECT_EQ(r, caso.esperado);
            EXPECT_EQ(hubFechado, caso.esperado == TResultadoFechamento::CaixaFechado ? 1 : 0);
        }
        EXPECT_EQ(vendas(), 0);
    }
}

// After the warning of a home delivery or of the sale ceiling, the customer form: the delivery goes on with
// the customer chosen there, the ceiling also with a CPF/CNPJ typed there; with nothing the run stops on OK.
TEST_F(SequenciaFechamentoTest, ClienteDoFormularioNaEntregaENoTeto)
{
    using pos::fechamento::TFocoFechamento;
    struct Caso
    {
        const char *nome;
        bool teto;     // else a home delivery
        int idCliente; // what the form leaves
        const char *cpf;
        bool aceita;
    };
    const std::vector<Caso> casos = {
        {"entrega: cliente escolhido", false, 7, "123.456.789-00", true},
        {"entrega: só o CPF digitado", false, 0, "529.982.247-25", false},
        {"entrega: nada", false, 0, "", false},
        {"teto: cliente escolhido", true, 7, "", true},
        {"teto: só o CPF digitado", true, 0, "529.982.247-25", true},
        {"teto: nada", true, 0, "", false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        pg->DefineTotal(Dinheiro(caso.teto ? "1500" : "30"));
        Pagamento(*gr, 1, caso.teto ? "1500" : "30");
        if (caso.teto) {
            parametro(QStringLiteral("TETO_ECF"), QStringLiteral("S"));
            parametro(QStringLiteral("VALOR_TETO_ECF"), QStringLiteral("1.000,00"));
        } else {
            gr->Aberta.cabecalho.indicadorPresenca = 4;
        }
        int formularios = 0;
        hubTeste.informaCliente = [&] {
            ++formularios;
            gr->Aberta.cliente.idCliente = caso.idCliente;
            gr->Aberta.cliente.cpfCnpj = QString::fromLatin1(caso.cpf);
            return caso.idCliente > 0;
        };
        QList<TFocoFechamento> focos;
        hubTeste.foca = [&](TFocoFechamento f) { focos << f; };
        hook->clear();
        TSequenciaFechamento s = sequencia();
        TResultadoFechamento r = TResultadoFechamento::Gravada;
        EXPECT_EQ(s.Verifica(r), caso.aceita);
        EXPECT_EQ(formularios, 1);
        EXPECT_EQ(hook->texts().size(), 1);
        EXPECT_EQ(focos,
                  caso.aceita ? QList<TFocoFechamento>{} : QList<TFocoFechamento>{TFocoFechamento::BotaoOk});
        if (!caso.aceita)
            EXPECT_EQ(r, TResultadoFechamento::Parada);
        parametro(QStringLiteral("TETO_ECF"), QString());
        parametro(QStringLiteral("VALOR_TETO_ECF"), QString());
    }
}

// A term customer with an overdue receivable needs the supervisor; refused, the hub stays open.
TEST_F(SequenciaFechamentoTest, ParcelasAtrasadasPedemSupervisor)
{
    parametro(QStringLiteral("BLOQUEAR_VENDA_PRAZO_DIAS"), QStringLiteral("5"));
    Executa(conexao(), QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC, "
                                      "TIP_CTAREC) values (900, 7, current_date - 10, 50, 'N')"));
    gr->Aberta.cliente = tavil::pos::TClienteAberto{};
    gr->Aberta.cliente.idCliente = 7;
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.prazo, QStringLiteral("1"),
                                QDate::currentDate().addDays(30), Currency(30), 0, 0, 0);
    int pedidos = 0;
    telaTeste.autorizaSupervisor = [&] {
        ++pedidos;
        return false;
    };
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Retorno);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Cliente com parcelas atrasadas, venda somente com "
                                                        "liberação do Supervisor/Gerente.")});
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(hubFechado, 0);
    Executa(conexao(), QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC = 900"));
}

// A payment a terminal still has to take stops before anything is written.
TEST_F(SequenciaFechamentoTest, PagamentoEletronicoAindaNaoDisponivel)
{
    Pagamento(*gr, 0, "30", QStringLiteral("Cartão de Crédito"));
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Ainda não disponível nesta versão")});
    EXPECT_EQ(vendas(), 0);
    EXPECT_TRUE(envios.isEmpty());
}

// Three items of 10,00 paid 50,00 in cash: the change, every row in one commit, the issue and the drawer.
TEST_F(SequenciaFechamentoTest, VendaComTrocoGravadaEmitidaEGaveta)
{
    parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1"));
    Pagamento(*gr, 1, "50");
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_TRUE(s.Emitida());
    EXPECT_FALSE(gr->GravacaoAberta());
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + id),
              QStringLiteral("20"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = ") + id),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select ENVIADO_CUPOM from TB_NFE_SCANNTECH where IDNFE = ") + id),
              QStringLiteral("0"));
    EXPECT_EQ(envios, QStringList{QStringLiteral("N") + id});
    EXPECT_EQ(gaveta, 1);
    EXPECT_EQ(confirmacoesTEF, 1);
    EXPECT_EQ(hubFechado, 1);
    EXPECT_FALSE(cupom);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
}

// A run handed none of its parts (hub, screen, windows, change-to-wallet service, devices, card manager,
// clock) skips what each would do: a refusal only stops, a cash sale is recorded and issued with no drawer
// opened and no hub closed, and a failed send leaves the sale recorded, not issued.
TEST_F(SequenciaFechamentoTest, SemNenhumaParteORunPulaOQueElasFariam)
{
    parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1"));
    const auto semPartes = [this] {
        TSequenciaFechamento s(*pg);
        s.emissor = emissor;
        s.idFuncionario = 3;
        s.build = QStringLiteral("1.0.0");
        s.serialEstacao = QStringLiteral("ESTACAO1");
        return s;
    };
    Pagamento(*gr, 1, "30");
    pg->DefineTotal(Currency());
    EXPECT_EQ(semPartes().Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(vendas(), 0);

    pg->DefineTotal(Currency(30));
    hook->clear();
    TSequenciaFechamento emitida = semPartes();
    ASSERT_EQ(emitida.Executa(), TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(emitida.Emitida());
    EXPECT_EQ(envios.size(), 1);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(gaveta, 0);
    EXPECT_EQ(hubFechado, 0);
    EXPECT_EQ(confirmacoesTEF, 0);
    EXPECT_TRUE(cupom);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();

    erros = {QStringLiteral("Falha de conexão")};
    TSequenciaFechamento naoEmitida = semPartes();
    EXPECT_EQ(naoEmitida.Executa(), TResultadoFechamento::Gravada);
    EXPECT_FALSE(naoEmitida.Emitida());
    EXPECT_EQ(vendas(), 2);
    EXPECT_EQ(gaveta, 0);
    EXPECT_EQ(hubFechado, 0);
}

// A sale of 30,00 with an advance of 10,00 paid earlier: the hub left 20,00 to pay and the customer gives 25,00
// in cash. The cash is recorded net of the change 5,00, the advance becomes the second payment and the
// document's 30,00 is what the SAT device is asked to check (it would refuse the 20,00 left to pay).
TEST_F(SequenciaFechamentoTest, AdiantamentoForaDoTotalEntraNosPagamentosENoTotalDoDocumento)
{
    for (const char *tipo : {"NFCE", "SAT"}) {
        SCOPED_TRACE(tipo);
        adiantamento(1, "Dinheiro", 10, "01");
        pg->DefineTotal(Currency(20));
        Pagamento(*gr, 1, "25");
        QList<Currency> totaisCFe;
        const auto emissorCFe = tavil::test::EmissorTeste([&](int, Currency total, bool) {
            totaisCFe << total;
            return true;
        });
        TSequenciaFechamento s = sequencia();
        s.tipoDocumento = QLatin1String(tipo);
        if (QByteArray(tipo) == "SAT")
            s.emissor = emissorCFe;
        s.valorAdiantado = Currency(10);
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        const QString id = QString::number(s.Venda().id_NFVenda);
        EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + id),
                  QStringLiteral("5"));
        EXPECT_EQ(valor(QStringLiteral("select list(cast(VLR_PAGTO as integer), '|') from (select VLR_PAGTO from "
                                       "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") +
                        id + QStringLiteral(" order by ID_NUMPAG)")),
                  QStringLiteral("20|10"));
        EXPECT_EQ(totaisCFe, QByteArray(tipo) == "SAT" ? QList<Currency>{Currency(30)} : QList<Currency>{});
        SetUp();
    }
}

// An advance of 10,00 paid by a credit card on a 4 % plan, 20,00 left paid in cash: the advance is recorded
// as it was paid, with no interest on the sale (the card percent is the sale's cards', none here).
TEST_F(SequenciaFechamentoTest, AdiantamentoNoCartaoNaoRecebeJurosNaVenda)
{
    Executa(conexao(), QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                      "INTERVALO, ENTRADA, STATUS, PERCENT_JUROS) values (63, 'CREDITO 2X', 2, "
                                      "30, 'N', 'A', 4) matching (ID_PARCELA)"));
    adiantamento(3, "Cartão de Crédito", 10, "03", 63);
    pg->DefineTotal(Currency(20));
    Pagamento(*gr, 1, "20");
    TSequenciaFechamento s = sequencia();
    s.valorAdiantado = Currency(10);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select list(cast(VLR_PAGTO * 100 as integer), '|') from (select VLR_PAGTO from "
                                   "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") +
                    id + QStringLiteral(" order by ID_NUMPAG)")),
              QStringLiteral("2000|1000"));
    EXPECT_EQ(gr->Aberta.cabecalho.jurosParcelamento, Currency());
    EXPECT_EQ(gr->Aberta.cabecalho.despesas, Currency());
}

// A failure while the items are written: the message, nothing of the sale, the audit row of kind 2, the hub
// closed and the sale screen free.
TEST_F(SequenciaFechamentoTest, FalhaAntesDaConfirmacaoDescartaTudo)
{
    Pagamento(*gr, 1, "30");
    Falha falha;
    falha.em = TEtapaFechamento::Pagamentos;
    TSequenciaFechamento s = sequencia();
    s.DefineObservador(&falha);
    EXPECT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFE_SCANNTECH")), QStringLiteral("0"));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("Não foi possível gravar as informações desejadas.\r\rErro: \r")));
    EXPECT_TRUE(hook->texts().first().endsWith(QStringLiteral("\r\rAs informações serão descartadas.")));
    EXPECT_EQ(valor(QStringLiteral("select ID_AUDTIPO || '|' || ID_FUNCIONARIO || '|' || BUILD from "
                                   "TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("2|3|1.0.0"));
    EXPECT_EQ(hubFechado, 1);
    EXPECT_FALSE(cupom);
    EXPECT_TRUE(envios.isEmpty());
    EXPECT_FALSE(gr->GravacaoAberta());
}

// After the commit the gift receipt fails alone: its message, the next action, the card confirmation.
TEST_F(SequenciaFechamentoTest, FalhaDepoisDaConfirmacaoNaoDesfazVenda)
{
    Pagamento(*gr, 1, "30");
    QStringList feitas;
    TSequenciaFechamento s = sequencia();
    s.acoesPosVenda = {
        {QStringLiteral("Comprovante"), [&](const TDados_NF &) { feitas << QStringLiteral("comprovante"); }},
        {QStringLiteral("Comprovante de presente"),
         [&](const TDados_NF &) -> void { throw std::runtime_error("impressora ausente"); }},
        {QStringLiteral("WhatsApp"), [&](const TDados_NF &) { feitas << QStringLiteral("whatsapp"); }},
    };
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(feitas, (QStringList{QStringLiteral("comprovante"), QStringLiteral("whatsapp")}));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Comprovante de presente: impressora ausente")});
    EXPECT_EQ(confirmacoesTEF, 1);
    EXPECT_EQ(hubFechado, 1);
}

// A failure after the commit that no step of its own handles (here as the issue starts): the sale stays
// recorded, the message says so, the audit row is written, the hub is unfrozen and closed as recorded, the
// wait window goes, and the abort flag is cleared.
TEST_F(SequenciaFechamentoTest, FalhaInesperadaDepoisDaConfirmacaoFechaOHub)
{
    QStringList passos;
    telaTeste.congela = [&](bool c) {
        passos << (c ? QStringLiteral("congela") : QStringLiteral("descongela"));
    };
    telaTeste.aguarde = [&](const QString &t) {
        passos << (t.isEmpty() ? QStringLiteral("fecha aguarde") : t);
    };
    bool gravadaNoHub = false;
    hubTeste.fechaHub = [&](bool gravada) {
        ++hubFechado;
        gravadaNoHub = gravada;
    };
    Pagamento(*gr, 1, "30");
    Falha falha;
    falha.em = TEtapaFechamento::Emissao;
    TSequenciaFechamento s = sequencia();
    s.DefineObservador(&falha);
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_EQ(vendas(), 1);
    EXPECT_TRUE(envios.isEmpty());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().startsWith(
        QStringLiteral("A venda foi gravada, mas não foi possível concluir o fechamento.\r\rErro: \r")));
    EXPECT_EQ(valor(QStringLiteral("select ID_AUDTIPO || '|' || ID_FUNCIONARIO || '|' || BUILD || '|' || "
                                   "DESCRICAO from TB_FUNC_AUDITORIA_SIS")),
              QStringLiteral("2|3|1.0.0|falha injetada"));
    EXPECT_EQ(passos, (QStringList{QStringLiteral("congela"), QStringLiteral("Registrando Venda..."),
                                   QStringLiteral("descongela"), QStringLiteral("fecha aguarde")}));
    EXPECT_EQ(hubFechado, 1);
    EXPECT_TRUE(gravadaNoHub);
    EXPECT_FALSE(cupom);
    EXPECT_FALSE(pg->bAbortar);
    EXPECT_FALSE(gr->GravacaoAberta());
}

// The printouts of an issued sale come before the TEF confirmation; the sends to the customer and the
// promissory note after it, in the order they were handed.
TEST_F(SequenciaFechamentoTest, EnviosDepoisDaConfirmacaoDosCartoes)
{
    Pagamento(*gr, 1, "30");
    QStringList feitas;
    cartoesTeste.confirmaTEF = [&] {
        ++confirmacoesTEF;
        feitas << QStringLiteral("confirmação");
    };
    const auto registra = [&](const QString &nome) {
        return [&feitas, nome](const TDados_NF &) { feitas << nome; };
    };
    TSequenciaFechamento s = sequencia();
    s.acoesPosVenda = {
        {QStringLiteral("Cupom"), registra(QStringLiteral("cupom"))},
        {QStringLiteral("WhatsApp/SMS"), registra(QStringLiteral("whatsapp")), true},
        {QStringLiteral("Comprovante de presente"), registra(QStringLiteral("presente"))},
        {QStringLiteral("Nota Promissória"), registra(QStringLiteral("promissória")), true},
    };
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_EQ(feitas,
              (QStringList{QStringLiteral("cupom"), QStringLiteral("presente"), QStringLiteral("confirmação"),
                           QStringLiteral("whatsapp"), QStringLiteral("promissória")}));
    EXPECT_EQ(confirmacoesTEF, 1);
}

// "Erro Interno" with automatic contingency and Yes: a contingency row, the first sale queued for voiding, a
// second sale issued offline and the warning once.
TEST_F(SequenciaFechamentoTest, ContingenciaAutomaticaEmiteSegundaVenda)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Pagamento(*gr, 1, "30");
    erros = {QStringLiteral("Rejeição: Erro Interno[n]tente depois")};
    hook->answers = {platform::AnswerYes};
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    ASSERT_EQ(envios.size(), 2);
    const int primeira = envios[0].mid(1).toInt();
    EXPECT_EQ(s.VendaInutilizada(), primeira);
    EXPECT_EQ(envios[1], QStringLiteral("C%1").arg(s.Venda().id_NFVenda));
    EXPECT_NE(s.Venda().id_NFVenda, primeira);
    EXPECT_EQ(vendas(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1")
                        .arg(s.Venda().id_NFVenda)),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFCE_INUTILIZ_CONTING")),
              QString::number(primeira));
    EXPECT_EQ(valor(QStringLiteral("select SERIAL_HD from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("ESTACAO1"));
    const QStringList textos = hook->texts();
    EXPECT_EQ(textos.count(QStringLiteral("Atenção!\r\rVocê está operando em modo de contingência off-line. "
                                          "Lembre-se que todas as notas fiscais geradas nessa condição devem ser "
                                          "transmitidas à SEFAZ em no máximo 24 horas!")),
              1);
    // The failure in words, what to do, then the system's own text.
    const QString falha = pos::MensagemFalhaEnvioNFCe(QStringLiteral("Rejeição: Erro Interno\rtente depois"));
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Não foi possível emitir a NFC-e.\rA venda foi gravada e a nota ficou "
                                                "pendente de transmissão.\r\rO que fazer: ")));
    EXPECT_TRUE(falha.endsWith(QStringLiteral("\r\rMensagem do sistema:\rRejeição: Erro Interno\rtente depois")));
    EXPECT_TRUE(textos.contains(falha)) << textos.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(hubFechado, 1);
}

// The contingency's second sale fails while its payments are written: its message, and the first sale, not
// issued, stays recorded for a later send (it is not queued for voiding with nothing standing for it).
TEST_F(SequenciaFechamentoTest, ContingenciaQueNaoGravaNaoInutilizaAPrimeira)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Pagamento(*gr, 1, "30");
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    struct NaSegunda : IObservadorFechamento
    {
        int pagamentos = 0;
        void Etapa(TEtapaFechamento e, int) override
        {
            if (e == TEtapaFechamento::Pagamentos && ++pagamentos == 2)
                throw platform::db::DbError(QStringLiteral("falha injetada"));
        }
    } falha;
    TSequenciaFechamento s = sequencia();
    s.DefineObservador(&falha);
    EXPECT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    ASSERT_EQ(envios.size(), 1);
    const QString primeira = envios[0].mid(1);
    EXPECT_EQ(s.VendaInutilizada(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_INUTILIZ_CONTING")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFVENDA")), primeira);
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("As informações serão descartadas.")));
}

// "PARALISADO" offers the contingency too; No leaves the sale recorded and not issued.
TEST_F(SequenciaFechamentoTest, ParalisadoOfereceContingenciaENaoRecusada)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Pagamento(*gr, 1, "30");
    erros = {QStringLiteral("SERVIÇO PARALISADO MOMENTANEAMENTE")};
    hook->answers = {platform::AnswerNo};
    int naoEmitidas = 0;
    cartoesTeste.naoEmitida = [&] { ++naoEmitidas; };
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_FALSE(s.Emitida());
    EXPECT_EQ(perguntas(), 1);
    EXPECT_EQ(envios.size(), 1);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(naoEmitidas, 1);
    EXPECT_EQ(confirmacoesTEF, 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_CONTING")), QStringLiteral("0"));
}

// A time-out after the authority accepted: the query by the key finds "100", no contingency, no second sale.
TEST_F(SequenciaFechamentoTest, TempoEsgotadoAposAceiteConsultaAntes)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Pagamento(*gr, 1, "30");
    erros = {QStringLiteral("Erro Interno: tempo esgotado")};
    int consultas = 0;
    emissor->situacao = [&](int) {
        ++consultas;
        return QStringLiteral("100");
    };
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_TRUE(s.Emitida());
    EXPECT_EQ(consultas, 1);
    EXPECT_EQ(perguntas(), 0);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(s.VendaInutilizada(), 0);
    EXPECT_EQ(confirmacoesTEF, 1);
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
}

// The plans' interest: the term percent on the term row, the card percent on the card rows, cash unchanged,
// the sum on the header.
TEST_F(SequenciaFechamentoTest, JurosDoParcelamentoPorLinha)
{
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    Pagamento(*gr, 3, "40", QStringLiteral("Cartão de Crédito"));
    Pagamento(*gr, 1, "50");
    const Currency subtotal = gr->Aberta.cabecalho.subtotal;
    EXPECT_EQ(pos::fechamento::AplicaJurosParcelamento(*gr, Currency(10), Dinheiro("2.5")), Currency(4));
    QStringList valores;
    for (const pos::TPagamentoAberto &p : gr->Aberta.pagamentos)
        valores << platform::FormatFloat(QStringLiteral("0.00"), p.valor);
    EXPECT_EQ(valores, (QStringList{QStringLiteral("33,00"), QStringLiteral("41,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(gr->Aberta.cabecalho.jurosParcelamento, Currency(4));
    EXPECT_EQ(gr->Aberta.cabecalho.subtotal, subtotal + Currency(4));
}

// Through the confirmation: the card row's interest recorded with the sale, cash as entered.
TEST_F(SequenciaFechamentoTest, JurosDoCartaoGravadosComAVenda)
{
    Pagamento(*gr, 1, "10");
    Pagamento(*gr, 3, "20", QStringLiteral("Cartão de Crédito"), QString(), 1);
    TSequenciaFechamento s = sequencia();
    s.percJurosCartao = Dinheiro("2.5");
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select VLR_JUROS_PARCELAMENTO from TB_NFVENDA where ID_NFVENDA = ") + id),
              QStringLiteral("0.5"));
    EXPECT_EQ(Linhas(conexao(), QStringLiteral("select VLR_PAGTO from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") +
                                    id + QStringLiteral(" order by VLR_PAGTO")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20.5")}));
}

// From the recording on the hub is frozen under the please-wait popup, which closes once the sale was issued;
// the hub is thawed before it closes. A failed recording thaws it and closes the popup before its message.
TEST_F(SequenciaFechamentoTest, HubCongeladoDuranteAGravacao)
{
    QStringList passos;
    telaTeste.congela = [&](bool c) {
        passos << (c ? QStringLiteral("congela") : QStringLiteral("descongela"));
    };
    telaTeste.aguarde = [&](const QString &t) {
        passos << (t.isEmpty() ? QStringLiteral("fecha aguarde") : t);
    };
    emissor->emite = [&](int, Currency, bool) {
        passos << QStringLiteral("envia");
        return true;
    };
    hubTeste.fechaHub = [&](bool) { passos << QStringLiteral("fecha hub"); };
    Pagamento(*gr, 1, "30");
    ASSERT_EQ(sequencia().Executa(), TResultadoFechamento::Gravada);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("congela"), QStringLiteral("Registrando Venda..."),
                                   QStringLiteral("envia"), QStringLiteral("fecha aguarde"),
                                   QStringLiteral("descongela"), QStringLiteral("fecha hub")}));
    passos.clear();
    gr = std::make_unique<TGravacaoVenda>();
    pg = std::make_unique<TPagamentosFechamento>(*gr);
    PreencheVenda(*gr, 3, 1);
    pg->DefineTotal(Currency(30));
    Pagamento(*gr, 1, "30");
    Falha falha;
    falha.em = TEtapaFechamento::Itens;
    TSequenciaFechamento s = sequencia();
    s.DefineObservador(&falha);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("congela"), QStringLiteral("Registrando Venda..."),
                                   QStringLiteral("descongela"), QStringLiteral("fecha aguarde"),
                                   QStringLiteral("fecha hub")}));
}

// A CE station issuing CF-e through the state integrator registers with the payment validator each
// validated payment that has a queue number (a locally stored one has none); elsewhere, without the
// integrator, or when the validator fails, nothing stops: the sale stays issued.
TEST_F(SequenciaFechamentoTest, PagamentosRegistradosNoValidadorDoCeara)
{
    struct Caso
    {
        const char *nome;
        const char *uf;
        bool semIntegrador;
        bool falha;
        QList<int> registrados;
    };
    const std::vector<Caso> casos = {
        {"CE com integrador", "CE", false, false, {55}},
        {"SP", "SP", false, false, {}},
        {"CE sem integrador", "CE", true, false, {}},
        {"validador com falha", "CE", false, true, {55}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        const struct
        {
            int fila, id;
            bool local;
        } linhas[] = {{55, 7, false}, {991, 8, true}, {0, 0, false}};
        for (const auto &l : linhas) {
            Pagamento(*gr, 3, "10", QStringLiteral("Cartão de Crédito"));
            pos::TPagamentoAberto &p = gr->Aberta.pagamentos.back();
            p.vfpe.idPagamento = l.fila;
            p.vfpe.id = l.id;
            p.vfpe.local = l.local;
        }
        QList<int> registrados;
        QStringList aguarde;
        telaTeste.aguarde = [&](const QString &t) { aguarde << t; };
        dispositivos.respostaFiscalVFPe = [&](int fila) {
            registrados << fila;
            if (caso.falha)
                throw std::runtime_error("validador fora do ar");
        };
        TSequenciaFechamento s = sequencia();
        s.tipoDocumento = QStringLiteral("SAT");
        s.emissor = tavil::test::EmissorTeste([](int, Currency, bool) { return true; });
        s.ufEmitente = QLatin1String(caso.uf);
        s.mfeSemIntegrador = caso.semIntegrador;
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        EXPECT_TRUE(s.Emitida());
        EXPECT_EQ(registrados, caso.registrados);
        EXPECT_EQ(aguarde.contains(QStringLiteral("Registrando pagamentos no VFPe...")), !caso.registrados.isEmpty());
        EXPECT_TRUE(aguarde.isEmpty() || aguarde.last().isEmpty());
        EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        EXPECT_EQ(confirmacoesTEF, 1);
    }
}

// A sale made of imported pre-sales closes them with the recording when the table control is the new one
// (BRASK_NOVO "S"); otherwise their status is left to the older control; a failed recording leaves it too.
TEST_F(SequenciaFechamentoTest, PreVendasImportadasFechadasComAGravacao)
{
    struct Caso
    {
        const char *nome;
        const char *brask;
        bool falha;
        const char *status;
    };
    const Caso casos[] = {{"controle novo", "S", false, "E"}, {"controle antigo", "N", false, "A"},
                          {"gravação com falha", "S", true, "A"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        parametro(QStringLiteral("BRASK_NOVO"), QLatin1String(caso.brask));
        Executa(conexao(), QStringLiteral("update or insert into TB_PREVENDA (ID_PREVENDA, STATUS, TIPO) values "
                                          "(9301, 'A', 'P') matching (ID_PREVENDA)"));
        gr->Aberta.importados.preVendas.push_back({9301, QStringLiteral("P"), 0});
        Pagamento(*gr, 1, "30");
        Falha falha;
        falha.em = TEtapaFechamento::Pagamentos;
        TSequenciaFechamento s = sequencia();
        if (caso.falha)
            s.DefineObservador(&falha);
        EXPECT_EQ(s.Executa(), caso.falha ? TResultadoFechamento::FalhaGravacao : TResultadoFechamento::Gravada);
        EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_PREVENDA where ID_PREVENDA = 9301")),
                  QLatin1String(caso.status));
    }
}

// Every pre-sale the sale imported gets the station's date and time of its closing (one imported twice is
// written once, a row without a pre-sale is passed over); a failure just before the commit leaves them open.
TEST_F(SequenciaFechamentoTest, PreVendasImportadasRecebemDataEHoraDoFechamento)
{
    const auto fechamento = [](int id) {
        return valor(QStringLiteral("select coalesce(cast(DT_FECHAMENTO as varchar(10)), '-') || ' ' || "
                                    "coalesce(substring(cast(HR_FECHAMENTO as varchar(13)) from 1 for 8), '-') "
                                    "from TB_PREVENDA where ID_PREVENDA = %1")
                         .arg(id));
    };
    for (const bool falhaAntesDaConfirmacao : {false, true}) {
        SCOPED_TRACE(falhaAntesDaConfirmacao ? "falha antes da confirmação" : "venda gravada");
        TearDown();
        SetUp();
        for (const int id : {9311, 9312, 9313})
            Executa(conexao(), QStringLiteral("update or insert into TB_PREVENDA (ID_PREVENDA, STATUS, TIPO, "
                                              "DT_FECHAMENTO, HR_FECHAMENTO) values (%1, 'A', 'P', null, null) "
                                              "matching (ID_PREVENDA)")
                                   .arg(id));
        auto &pv = gr->Aberta.importados.preVendas;
        for (const int id : {9311, 9312, 9311, 0})
            pv.push_back({id, QStringLiteral("P"), 0});
        const std::vector<pos::TPreVendaImportadaVenda> importadas = pv;
        Pagamento(*gr, 1, "30");
        Falha falha;
        falha.em = TEtapaFechamento::Confirmacao;
        TSequenciaFechamento s = sequencia();
        int leituras = 0;
        relogio.agora = [&leituras] {
            ++leituras;
            return QDateTime(QDate(2024, 3, 15), QTime(14, 25, 36, 700));
        };
        if (falhaAntesDaConfirmacao)
            s.DefineObservador(&falha);
        EXPECT_EQ(s.Executa(), falhaAntesDaConfirmacao ? TResultadoFechamento::FalhaGravacao
                                                       : TResultadoFechamento::Gravada);
        const QString esperado =
            falhaAntesDaConfirmacao ? QStringLiteral("- -") : QStringLiteral("2024-03-15 14:25:36");
        EXPECT_EQ(fechamento(9311), esperado);
        EXPECT_EQ(fechamento(9312), esperado);
        EXPECT_EQ(fechamento(9313), QStringLiteral("- -")); // not imported into this sale
        EXPECT_EQ(leituras, 1);
        EXPECT_EQ(pv, importadas); // the sale's list as imported
        EXPECT_EQ(vendas(), falhaAntesDaConfirmacao ? 0 : 1);
    }
}

// A station that prints no receipt and asks no customer: the first sale shows the no-print notice; in SC
// the customer form opens with its print-or-identify rule; a station that prints every receipt neither.
TEST_F(SequenciaFechamentoTest, AvisoDeNaoImprimirNaPrimeiraVenda)
{
    struct Caso
    {
        const char *nome;
        const char *imprime, *naoInforma, *uf;
        bool primeiro;
        bool aviso;
        int formularios;
    };
    const Caso casos[] = {{"primeira venda", "N", "S", "SP", true, true, 0},
                          {"outra venda", "N", "S", "SP", false, false, 0},
                          {"imprime sempre", "S", "S", "SP", true, false, 0},
                          {"pede cliente", "N", "N", "SP", true, false, 0},
                          {"SC", "N", "S", "SC", false, false, 1}};
    const QString aviso = pos::TNFCe::MsgNaoImprimir();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QLatin1String(caso.imprime));
        parametro(QStringLiteral("NFCE_NAO_INFORMA_CLIENTE"), QLatin1String(caso.naoInforma));
        int formularios = 0;
        hubTeste.informaClienteSC = [&] { ++formularios; };
        pg->DefineTotal(Currency());
        TSequenciaFechamento s = sequencia();
        s.primeiroCupom = caso.primeiro;
        s.ufEmitente = QLatin1String(caso.uf);
        EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
        QStringList esperado;
        if (caso.aviso)
            esperado << aviso;
        esperado << QStringLiteral("O valor total da venda deve ser maior que zero.");
        EXPECT_EQ(hook->texts(), esperado);
        EXPECT_EQ(formularios, caso.formularios);
    }
}

// In SC a reopened sale whose earlier payment records were deleted lowers their count control by them once
// the new sale is committed: the control matches the records again (elsewhere it is not touched).
TEST_F(SequenciaFechamentoTest, ReabertaEmSantaCatarinaBaixaOControleDosPagamentos)
{
    const auto ufAntes = pos::TEmitente::UF;
    const std::shared_ptr<void> volta(nullptr, [&](void *) { pos::TEmitente::UF = ufAntes; });
    pos::TEmitente::UF = QStringLiteral("SC");
    // The control in step with two records of the earlier recording of the sale.
    Executa(conexao(), QStringLiteral("delete from TB_A2_PAF"));
    Executa(conexao(), QStringLiteral("update or insert into TB_CONTROLREG_SIS (TABELA, CHAVE) values ('AX', '%1') "
                                      "matching (TABELA)")
                           .arg(shared::DigestoPAF(QStringLiteral("AX"))));
    shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("AX"), 0, shared::kModoConfere);
    conexao().executeImmediate(QStringLiteral("SET GENERATOR GEN_TB_AX_SIS TO 0"));
    for (int i = 1; i <= 2; ++i)
        Executa(conexao(), QStringLiteral("insert into TB_A2_PAF (ID, ID_NFVENDA, ID_NUMPAG_NFCE) values (%1, null, "
                                          "null)")
                               .arg(9900 + i));
    ASSERT_TRUE(shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("AX"), 2, shared::kModoGrava));
    ASSERT_TRUE(shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("AX"), 0, shared::kModoConfere));
    // The reopening deleted them.
    Executa(conexao(), QStringLiteral("delete from TB_A2_PAF"));
    gr->Aberta.cabecalho.pagamentosA2Apagados = 2;
    Pagamento(*gr, 1, "30");
    TSequenciaFechamento s = sequencia();
    s.ufEmitente = QStringLiteral("SC");
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_A2_PAF")), QStringLiteral("1"));
    EXPECT_TRUE(shared::ControlaRegistrosPAF(&conexao(), QStringLiteral("AX"), 0, shared::kModoConfere));
}

// 20,00 cash and 20,00 by card on a 2,5 % plan for 30,00, the send failing with "Erro Interno": the change is
// 10,00, taken before the card's interest, and the second sale issued offline records the same change and the
// same cash (the re-run's rows carry the interest already, which is no change of the customer's).
TEST_F(SequenciaFechamentoTest, ContingenciaGravaOTrocoDaPrimeiraVenda)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Executa(conexao(), QStringLiteral("update TB_PDV set REGIME = 'D' where ID_PDV = 1"));
    Pagamento(*gr, 1, "20");
    Pagamento(*gr, 3, "20", QStringLiteral("Cartão de Crédito"), QString(), 1);
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    TSequenciaFechamento s = sequencia();
    s.percJurosCartao = Dinheiro("2.5");
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const int primeira = s.VendaInutilizada();
    const int segunda = s.Venda().id_NFVenda;
    ASSERT_GT(primeira, 0);
    ASSERT_NE(primeira, segunda);
    const auto troco = [](int id) {
        return valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    };
    // The cash of a sale: its direct-sale movement on the register's account.
    const auto caixa = [](int id) {
        return valor(QStringLiteral("select list(m.VLR_MOVTO, '|') from TB_MOVDIARIO m where m.TIP_MOVTO = 'D' "
                                    "and m.HISTORICO starting 'Entrada' and m.HISTORICO containing (select lpad(NF_NUMERO, 9, '0') from TB_NFVENDA "
                                    "where ID_NFVENDA = %1)")
                         .arg(id));
    };
    EXPECT_EQ(troco(primeira), QStringLiteral("10"));
    EXPECT_EQ(troco(segunda), troco(primeira));
    EXPECT_FALSE(caixa(primeira).isEmpty());
    EXPECT_EQ(caixa(segunda), caixa(primeira));
}

// Each message of the closing that tells a failure, driven with an engine failure (a statement the engine
// refused, or its English for a link cut while the document was sent): the cashier reads words, never the
// engine's text.
TEST_F(SequenciaFechamentoTest, NenhumaMensagemMostraOTextoDoMotor)
{
    const platform::db::DbError recusa = [] {
        try {
            platform::db::Query q(conexao(), QStringLiteral("select 1 / 0 from RDB$DATABASE"));
            q.open();
        } catch (const platform::db::DbError &e) {
            return e;
        }
        ADD_FAILURE() << "the engine did not refuse";
        return platform::db::DbError(QString());
    }();
    ASSERT_FALSE(recusa.gdsCodes().empty());
    const std::string quedaTexto = "Error reading data from the connection.";
    const QString palavrasRecusa = QStringLiteral("O banco de dados recusou a operação");
    const QString palavrasQueda = QStringLiteral("Falha na conexão com o servidor Firebird.");

    struct Caso
    {
        const char *mensagem;
        std::function<void(TSequenciaFechamento &)> prepara;
        QString palavras;
    };
    struct NaEtapa : IObservadorFechamento
    {
        TEtapaFechamento em;
        platform::db::DbError erro;
        NaEtapa(TEtapaFechamento e, platform::db::DbError x) : em(e), erro(std::move(x)) {}
        void Etapa(TEtapaFechamento e, int) override
        {
            if (e == em)
                throw erro;
        }
    };
    NaEtapa naGravacao(TEtapaFechamento::Pagamentos, recusa);
    const std::vector<Caso> casos = {
        {"gravação", [&](TSequenciaFechamento &s) { s.DefineObservador(&naGravacao); }, palavrasRecusa},
        {"envio da NFC-e", [&](TSequenciaFechamento &) { erros = {QString::fromStdString(quedaTexto)}; },
         palavrasQueda},
        {"emissão do CF-e",
         [&](TSequenciaFechamento &s) {
             s.tipoDocumento = QStringLiteral("SAT");
             erros = {QString::fromStdString(quedaTexto)};
         },
         palavrasQueda},
        {"venda não emitida",
         [&](TSequenciaFechamento &s) {
             s.emissor.reset();
             cartoesTeste.naoEmitida = [&] { throw recusa; };
         },
         palavrasRecusa},
        {"gaveta",
         [&](TSequenciaFechamento &) {
             parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1"));
             dispositivos.abreGaveta = [&] { throw recusa; };
         },
         palavrasRecusa},
        {"ação pós-venda",
         [&](TSequenciaFechamento &s) {
             s.acoesPosVenda = {{QStringLiteral("Cupom"), [&](const TDados_NF &) { throw recusa; }}};
         },
         QStringLiteral("Cupom: ") + palavrasRecusa},
        {"confirmação do TEF",
         [&](TSequenciaFechamento &) { cartoesTeste.confirmaTEF = [&] { throw recusa; }; }, palavrasRecusa},
    };
    for (const Caso &c : casos) {
        SetUp();
        Pagamento(*gr, 1, "30");
        TSequenciaFechamento s = sequencia();
        c.prepara(s);
        s.Executa();
        const QStringList textos = hook->texts();
        bool dito = false;
        for (const QString &t : textos) {
            dito = dito || t.contains(c.palavras);
            for (const char *motor : {"Error", "error", "arithmetic", "divide", "SQL", "connection"})
                EXPECT_FALSE(t.contains(QLatin1String(motor))) << c.mensagem << ": " << t.toStdString();
        }
        EXPECT_TRUE(dito) << c.mensagem << ": " << textos.join(QStringLiteral("\n---\n")).toStdString();
    }
    parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QString());
}
