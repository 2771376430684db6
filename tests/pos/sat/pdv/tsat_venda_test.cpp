// A recorded sale issued as CF-e against the stand-in SAT library: the request as sent, what the
// authorised answer stores (row, stock, files, upload), the failures, a send whose answer was lost, and the
// request built from the sale's value alone.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "../../nfce/gravacao_apoio.h"
#include "../cfe_fixture.h"
#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "pos/sale_data/le_venda.h"
#include "pos/sat/cfe.h"
#include "pos/sat/pdv/reenvio_cfe.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/sat/sat.h"
#include "tsat_fixture.h"

using namespace tavil;
using namespace tavil::pos::sat;
using namespace tavil::pos::sat::testes;
using platform::Currency;

namespace {

class TSatVendaTest : public TSatFixture
{
protected:
    QString sat(int id, const QString &colunas)
    {
        return linhas(QStringLiteral("select %1 from TB_SAT where ID_NFVENDA = %2").arg(colunas).arg(id))
            .join(QLatin1Char('\n'));
    }
    QString estoque(int produto)
    {
        return valor(
            QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(produto));
    }
    // Waits until the held library call has returned.
    void esperaConcluir(const char *funcao, int vezes)
    {
        QElapsedTimer t;
        t.start();
        while (standin.concluidas(funcao) < vezes && t.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        ASSERT_EQ(standin.concluidas(funcao), vezes);
    }
};

} // namespace

TEST_F(TSatVendaTest, VendaAutorizadaGravaLinhaEstoqueArquivosEEnvio)
{
    const int id = gravaVendaCompleta();
    statusOk();
    const QString antes1 = estoque(1);
    TSat s(4, &conexao());
    ASSERT_TRUE(s.EnviarVenda(id, Currency(30)));
    EXPECT_EQ(mensagens(), QStringList());

    // the request as the device got it, with the station's activation code
    const QString pedido = standin.argumento("EnviarDadosVenda", 1);
    EXPECT_EQ(standin.argumento("EnviarDadosVenda", 0), QStringLiteral("87654321"));
    ConfereGolden(QStringLiteral("tsat_venda"), QStringLiteral("pedido.xml"), pedido.toUtf8());
    EXPECT_EQ(Valores(pedido, "cMP"), QStringList({"01", "99", "04"}));
    EXPECT_EQ(Valores(pedido, "vMP"), QStringList({"15.00", "10.00", "10.00"}));
    EXPECT_EQ(Valores(pedido, "cAdmC"), QStringList({"999", "999", "012"}));
    EXPECT_EQ(Valores(pedido, "IE"), QStringList({"000123456789"}));
    EXPECT_EQ(Valores(pedido, "pICMS").value(0), QStringLiteral("9.00"));
    EXPECT_EQ(Valores(pedido, "pPIS").value(0), QStringLiteral("0.0165"));
    EXPECT_EQ(Valores(pedido, "vBC").mid(0, 2), QStringList({"10.00", "5.00"}));
    EXPECT_EQ(Valores(pedido, "xTextoDet"), QStringList({"210203001", "0300100"}));
    EXPECT_EQ(Valores(pedido, "numeroCaixa"), QStringList({"004"}));
    EXPECT_EQ(Valores(pedido, "CNPJ").value(0), QStringLiteral("16716114000172"));
    EXPECT_EQ(Valores(pedido, "xNome"), QStringList({"Jose da Silva"}));

    // the row: key without "CFe", date and time of the answer, number and serial; no session pending
    const QString chave = valor(QStringLiteral("select CHAVE from TB_SAT where ID_NFVENDA = %1").arg(id));
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(
        sat(id, QStringLiteral("DT_EMISSAO, HR_EMISSAO, STATUS, STATUS_DES, NUM_SERIE_SAT, NUMERO_SESSAO")),
        QStringLiteral("05/03/2024|14:07:09|06000|Emitido com sucesso + conteúdo notas.|900012345|<null>"));
    EXPECT_NE(sat(id, QStringLiteral("NUMERO_CFE")), QStringLiteral("0"));
    // the stock went out
    EXPECT_EQ(estoque(1).toDouble(), antes1.toDouble() - 1);

    // both files: the answer's Base64 on one line, and the signed CF-e
    const QString pasta = pastaXml() + QStringLiteral("/sat/log/emitidos/");
    const QByteArray ad = LeArquivo(pasta + QStringLiteral("AD") + chave + QStringLiteral(".xml"));
    ASSERT_FALSE(ad.isEmpty());
    EXPECT_FALSE(ad.contains('\n'));
    EXPECT_TRUE(QByteArray::fromBase64(ad).contains("<CFe"));
    const QString cfe =
        QString::fromUtf8(LeArquivo(pasta + QStringLiteral("CFe") + chave + QStringLiteral(".xml")));
    EXPECT_EQ(FaltasEstruturaCFe(cfe), QStringList());
    EXPECT_EQ(Valores(cfe, "nserieSAT"), QStringList({"900012345"}));

    // the upload reached the archive with the signed CF-e
    ASSERT_TRUE(arquivo.waitForRequests(1, 60000));
    esperaEnvios();
    bool achou = false;
    for (const auto &r : arquivo.requests())
        for (const auto &p : r.parts)
            achou = achou || p.data.contains(chave.toLatin1());
    EXPECT_TRUE(achou);
}

TEST_F(TSatVendaTest, FalhasComoTabela)
{
    struct Caso
    {
        const char *nome;
        QString statusResposta; // empty: status OK
        bool venda;             // script a sale answer
        QString vendaResposta;
        Currency total;
        bool ok;
        QString linha;
        QStringList mensagens;
        int envios;
    };
    const Caso casos[] = {
        {"código de erro com alerta",
         {},
         true,
         QStringLiteral("{sessao}|06010|1234|Erro de validação do conteúdo.|||"),
         Currency(30),
         false,
         QStringLiteral("06010|1234-Erro de validação do conteúdo."),
         {QStringLiteral("06010 (1234) - Erro de validação do conteúdo.")},
         1},
        {"sem resposta",
         {},
         true,
         QString(),
         Currency(30),
         false,
         QStringLiteral("|-"),
         {QStringLiteral("Sem retorno do SAT. Tente novamente.")},
         1},
        {"status que falha nada envia",
         QStringLiteral("{sessao}|10001|Código de ativação inválido|||"),
         false,
         {},
         Currency(30),
         false,
         QStringLiteral("|-"),
         {QStringLiteral("10001 - Código de ativação inválido"),
          QStringLiteral("Sem retorno do SAT. Tente novamente.")},
         0},
        {"0,10 de diferença passa",
         {},
         false,
         {},
         Currency::fromRaw(301000),
         true,
         QStringLiteral("06000|Emitido com sucesso + conteúdo notas."),
         {},
         1},
        {"0,11 recusado",
         {},
         false,
         {},
         Currency::fromRaw(301100),
         false,
         QStringLiteral("<null>|<null>"),
         {QStringLiteral("O valor do SAT não confere.\r\nValor lançado: 30,11\r\nValor gravado: 30,00\r\n"
                         "Reinicie o sistema e tente novamente.")},
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        hook->clear();
        standin.reiniciar();
        standin.instalaDispositivo();
        const int id = gravaVenda();
        if (c.statusResposta.isEmpty())
            statusOk();
        else
            standin.responder("ConsultarStatusOperacional", c.statusResposta);
        if (c.venda)
            standin.responder("EnviarDadosVenda", c.vendaResposta);
        TSat s(1, &conexao());
        EXPECT_EQ(s.EnviarVenda(id, c.total), c.ok);
        EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), c.envios);
        EXPECT_EQ(sat(id, QStringLiteral("STATUS, STATUS_DES")), c.linha);
        EXPECT_EQ(mensagens(), c.mensagens);
    }
}

TEST_F(TSatVendaTest, SemLinhaTbSatGravaAuditoria)
{
    const int id = gravaVenda();
    executa(QStringLiteral("delete from TB_SAT where ID_NFVENDA = %1").arg(id));
    statusOk();
    TSat s(1, &conexao());
    EXPECT_TRUE(s.EnviarVenda(id, Currency()));
    const QString auditoria =
        valor(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS where DESCRICAO "
                             "starting with 'SAT (sucesso)'"));
    EXPECT_TRUE(
        auditoria.startsWith(QStringLiteral("SAT (sucesso) TB_SAT não alterada. ID_NFVENDA: %1 CFe").arg(id)))
        << auditoria.toStdString();
}

TEST_F(TSatVendaTest, NcmDeSeteCaracteresRecusadoAntesDoDispositivo)
{
    const int id = gravaVenda();
    executa(QStringLiteral("update TB_EST_PRODUTO set COD_NCM = '2202100' where ID_IDENTIFICADOR = 2"));
    {
        TSat s(1, &conexao());
        EXPECT_FALSE(s.EnviarVenda(id, Currency(30)));
    }
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("NCM dos produtos não definida")}));
    EXPECT_EQ(standin.chamadas("ConsultarStatusOperacional") + standin.chamadas("EnviarDadosVenda"), 0);
    EXPECT_EQ(sat(id, QStringLiteral("STATUS, STATUS_DES")), QStringLiteral("<null>|<null>"));
    // the device on another computer: raised for the caller
    TSat servidor(1, &conexao());
    servidor.bSatLocal = false;
    EXPECT_THROW(servidor.EnviarVenda(id, Currency(30)), ESat) << servidor.MensagemSat.toStdString();
}

TEST_F(TSatVendaTest, EnvioPerdidoEConsultadoPelaSessao)
{
    const int id = gravaVenda();
    statusOk();
    standin.segurar("EnviarDadosVenda");
    {
        TSat s(1, &conexao());
        s.TempoLimiteResposta = std::chrono::milliseconds(300);
        EXPECT_FALSE(s.EnviarVenda(id, Currency(30)));
    }
    EXPECT_EQ(mensagens(), QStringList({QStringLiteral("Sem retorno do SAT. Tente novamente.")}));
    const QString sessao =
        valor(QStringLiteral("select NUMERO_SESSAO from TB_SAT where ID_NFVENDA = %1").arg(id));
    EXPECT_NE(sessao, QStringLiteral("<null>"));
    // the device issues once the call comes back
    standin.liberar();
    esperaConcluir("EnviarDadosVenda", 1);

    hook->clear();
    TSat s(1, &conexao());
    EXPECT_TRUE(s.EnviarVenda(id, Currency(30)));
    EXPECT_EQ(standin.chamadas("EnviarDadosVenda"), 1);
    EXPECT_EQ(standin.argumento("ConsultarNumeroSessao", 1), sessao);
    EXPECT_EQ(sat(id, QStringLiteral("STATUS, NUMERO_SESSAO")), QStringLiteral("06000|<null>"));
    const QString chave = valor(QStringLiteral("select CHAVE from TB_SAT where ID_NFVENDA = %1").arg(id));
    EXPECT_TRUE(
        QFile::exists(pastaXml() + QStringLiteral("/sat/log/emitidos/CFe") + chave + QStringLiteral(".xml")));
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(TSatVendaTest, ListasDeStatusNovasACadaChamada)
{
    QStringList a = TSat::getStatusSAT_Autorizado();
    a.clear();
    EXPECT_EQ(TSat::getStatusSAT_Autorizado(), QStringList({"06000"}));
    EXPECT_EQ(TSat::getStatusSAT_Cancelado(), QStringList({"07000"}));
    EXPECT_EQ(TSat::getStatusSAT_InutilizadoDenegado(), QStringList({"00000"}));
    EXPECT_FALSE(TSat::EmitenteProducao(QStringLiteral("08.723.218/0001-86")));
    EXPECT_TRUE(TSat::EmitenteProducao(QStringLiteral("11.222.333/0001-81")));
}

// The contingency resend issues a sale left unsent through the device here with register 0, whatever the
// register of the screen that started it.
TEST_F(TSatVendaTest, ReenvioDaContingenciaSaiComCaixaZero)
{
    const int id = gravaVenda();
    statusOk();
    ReenviaCFe(id, Currency(30), 4, conexao());
    EXPECT_EQ(Valores(standin.argumento("EnviarDadosVenda", 1), "numeroCaixa"), QStringList({"000"}));
    EXPECT_EQ(sat(id, QStringLiteral("STATUS")), QStringLiteral("06000"));
    esperaEnvios();
}

// The sale recorded at the till reads back as its value, and its CF-e is built from that value alone: an
// object on a connection that was never opened fills the request the send from the database gives, byte for
// byte; for the plain sale and for the full one (CST 20, a fuel and a CEST product, change, cards).
TEST_F(TSatVendaTest, OCFeSaiDoValorDaVendaSemOBanco)
{
    const int simples = gravaVenda();
    const int completa = gravaVendaCompleta();
    for (const int id : {simples, completa}) {
        SCOPED_TRACE(id == simples ? "simples" : "completa");
        TSat s(4, &conexao());
        const TDadosVendaSat dados = s.LeDadosVendaSat(id);
        ASSERT_TRUE(dados.venda.has_value());
        EXPECT_EQ(*dados.venda, pos::LeVenda(conexao(), id).value_or(pos::TDadosVendaPdv()));
        if (id == simples) {
            // What was rung up, as the document reads it.
            EXPECT_EQ(test::nfce::DiferencasDosItensPreenchidos(conexao(), *dados.venda), QStringList());
            EXPECT_EQ(dados.venda->totais.totalNota, Currency(30));
        } else {
            ASSERT_EQ(dados.venda->itens.size(), 3u);
            EXPECT_EQ(dados.venda->itens[1].produto.cfop, QStringLiteral("5656"));
            EXPECT_EQ(dados.venda->itens[2].produto.mva, Currency(40));
        }

        platform::db::Connection desligada;
        TSat semBanco(4, &desligada);
        std::unique_ptr<TFscSAT> componente = s.CriaComponenteSat();
        componente->CFe.IdentarXML = true;
        componente->InicializaCFe();
        semBanco.PreencheCFeVenda(*componente, dados);
        const QString doValor = componente->CFe.GerarXML(true).trimmed();
        s.LiberaComponenteSat(componente);

        statusOk();
        ASSERT_TRUE(s.EnviarVenda(id, Currency(30)));
        EXPECT_EQ(standin.argumento("EnviarDadosVenda", 1), doValor);
    }
}

// A CF-e sale of a line with a promotion's discount and an exempt line (CST 040): the request carries the
// promoted line's discount and the PIS and COFINS bases the sale recorded (its value less its whole
// discount); the ICMS the device works out from the request (the rate on the line's value less its discount)
// is the ICMS recorded; the exempt line goes in ICMS40 without a rate and was recorded without ICMS.
TEST_F(TSatVendaTest, BasesGravadasSaoAsQueOCFeLevaComDescontoDaPromocao)
{
    pos::TGravacaoVenda f;
    test::nfce::PreencheVenda(f, 3, 1);
    test::nfce::Item(f, 1).descontoPromocao = test::nfce::Dinheiro("0.5");
    test::nfce::Item(f, 2).aberto.cst = QStringLiteral("040");
    test::nfce::Pagamento(f, 1, "29.5");
    const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("SAT"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    // The recorded value of a tax row of item `item`.
    const auto gravado = [&](const char *tabela, const char *coluna, int item) {
        return test::nfce::Dinheiro(
            valor(QStringLiteral("select t.%1 from %2 t join TB_NFV_ITEM i on i.ID_NFVITEM = t.ID_NFVITEM "
                                 "where i.ID_NFVENDA = %3 and i.NUM_ITEM = %4")
                      .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela))
                      .arg(nf.id_NFVenda)
                      .arg(item))
                .toLatin1()
                .constData());
    };

    TSat s(4, &conexao());
    const TDadosVendaSat dados = s.LeDadosVendaSat(nf.id_NFVenda);
    ASSERT_TRUE(dados.venda.has_value());
    std::unique_ptr<TFscSAT> componente = s.CriaComponenteSat();
    componente->InicializaCFe();
    s.PreencheCFeVenda(*componente, dados);
    const auto &cfe = componente->CFe;
    ASSERT_EQ(cfe.Det.Count(), 3);
    const auto &promocao = cfe.Det.Items(0);
    EXPECT_EQ(promocao.Prod.vDesc, test::nfce::Dinheiro("0.5"));
    EXPECT_EQ(promocao.Imposto.PIS.vBC, gravado("TB_NFV_ITEM_PIS", "VLR_BC_PIS", 1));
    EXPECT_EQ(promocao.Imposto.COFINS.vBC, gravado("TB_NFV_ITEM_COFINS", "VLR_BC_COFINS", 1));
    const Currency liquido =
        Currency::fromDouble(promocao.Prod.vUnCom) * promocao.Prod.qCom - promocao.Prod.vDesc;
    EXPECT_EQ((liquido * promocao.Imposto.ICMS.pICMS / Currency(100)).rounded(2),
              gravado("TB_NFV_ITEM_ICMS", "VLR_ICMS", 1));
    EXPECT_EQ(gravado("TB_NFV_ITEM_ICMS", "VLR_BC_ICMS", 1), liquido);
    const auto &isenta = cfe.Det.Items(1).Imposto.ICMS;
    EXPECT_EQ(isenta.CST, fiscal::TfscCSTIcms::cst40);
    EXPECT_EQ(isenta.pICMS, Currency());
    EXPECT_EQ(gravado("TB_NFV_ITEM_ICMS", "VLR_ICMS", 2), Currency());
    s.LiberaComponenteSat(componente);
}
