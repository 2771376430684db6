// The documents a recorded sale settles beyond its own rows: the consignment it is linked to, the partial
// consignment return it finishes (with the kept goods' receivable reversed) and the technical sheets of the
// restaurant pre-sales it consumes, all in the recording transaction.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::TDados_NF;
using pos::TGravacaoVenda;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

QString valor(const QString &sql)
{
    return Valor(conexao(), sql);
}

QStringList linhas(const QString &sql)
{
    return Linhas(conexao(), sql);
}

class DocumentosNFCeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        QStringList tabelas;
        for (const char *t : {"TB_CONSIGNADO", "TB_CONSIGNADO_DEVOL_PARCIAL", "TB_EST_COMP_ITEM_USADO",
                              "TB_EST_COMP_PRODUCAO", "TB_EST_FICHATECNICA", "TB_PREVENDA_ITEM",
                              "TB_PREVENDA", "TB_NFVENDA_VINCULO", "TB_COD_BENEFICIO"})
            tabelas << QString::fromLatin1(t);
        tabelas << TabelasDaVenda();
        test::TestDatabase::instance().emptyTables(tabelas);
        PreparaLoja(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
    }

    // A one-item cash sale with the form's hooks: the messages it showed are collected.
    TDados_NF grava(TGravacaoVenda &f)
    {
        f.DefineAviso([this](const QString &m) { avisos << m; });
        if (f.Aberta.itens.vazia()) {
            PreencheVenda(f, 1);
            Pagamento(f, 1, "10");
        }
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        return nf;
    }

    QStringList avisos;
};

} // namespace

// A consigned order settled by the sale points its consignment at the sale; a link the database refuses (two
// consignment rows of the order would take the same sale) shows its message, leaves the rows as they were
// and the sale is recorded whole.
TEST_F(DocumentosNFCeTest, ConsignadoLigadoAVendaOuAvisoSemPerderAVenda)
{
    Executa(conexao(), QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) values (0, 30)"));
    TGravacaoVenda f;
    f.iID_PEDVenda_Consignado = 30;
    const TDados_NF nf = grava(f);
    EXPECT_EQ(linhas(QStringLiteral("select ID_NFCE, ID_PED_VENDA from TB_CONSIGNADO")),
              QStringList{QStringLiteral("%1|30").arg(nf.id_NFVenda)});
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();

    Executa(conexao(), QStringLiteral("delete from TB_CONSIGNADO"));
    Executa(conexao(),
            QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) select 0, 31 from RDB$DATABASE "
                           "union all select -1, 31 from RDB$DATABASE"));
    TGravacaoVenda g;
    g.iID_PEDVenda_Consignado = 31;
    const TDados_NF outra = grava(g);
    EXPECT_EQ(avisos,
              QStringList{QStringLiteral("Não foi possível gravar os dados.\r\rTabela TB_CONSIGNADO.")});
    EXPECT_EQ(linhas(QStringLiteral("select ID_NFCE from TB_CONSIGNADO order by ID_NFCE")),
              (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = %1").arg(outra.id_NFVenda)),
        QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                        .arg(outra.id_NFVenda)),
              QStringLiteral("1"));
}

// A step of the recording that fails and lets the sale go on is told to the cashier once the sale is
// committed: through the program's message dialog when no other was installed, never while the recording's
// transaction (and the series row it holds) is open; a recording rolled back drops its messages.
TEST_F(DocumentosNFCeTest, AvisoDaGravacaoChegaAoCaixaDepoisDoCommit)
{
    class Ordem : public pos::IObservadorGravacaoVenda
    {
    public:
        explicit Ordem(QStringList &eventos) : m_eventos(eventos) {}
        void Etapa(pos::TEtapaGravacaoVenda e, int) override
        {
            if (e == pos::TEtapaGravacaoVenda::Confirmada)
                m_eventos << QStringLiteral("confirmada");
        }

    private:
        QStringList &m_eventos;
    };
    const QString kConsignado = QStringLiteral("Não foi possível gravar os dados.\r\rTabela TB_CONSIGNADO.");
    const auto consignadoRecusado = [] {
        Executa(conexao(), QStringLiteral("delete from TB_CONSIGNADO"));
        Executa(
            conexao(),
            QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) select 0, 31 from RDB$DATABASE "
                           "union all select -1, 31 from RDB$DATABASE"));
    };

    // the program's dialog (the message hook), after the commit
    consignadoRecusado();
    {
        const auto hook = test::RecordingMessageHook::install();
        QStringList eventos;
        Ordem ordem(eventos);
        TGravacaoVenda f;
        f.DefineObservador(&ordem);
        f.iID_PEDVenda_Consignado = 31;
        PreencheVenda(f, 1);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
        f.Confirma();
        EXPECT_EQ(hook->texts(), QStringList{kConsignado});
    }

    // an installed dialog hears it after the step "confirmed"
    consignadoRecusado();
    {
        QStringList eventos;
        Ordem ordem(eventos);
        TGravacaoVenda f;
        f.DefineObservador(&ordem);
        f.DefineAviso([&](const QString &m) { eventos << m; });
        f.iID_PEDVenda_Consignado = 31;
        PreencheVenda(f, 1);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        EXPECT_EQ(eventos, (QStringList{QStringLiteral("confirmada"), kConsignado}));
    }

    // a recording undone shows nothing of its steps
    consignadoRecusado();
    {
        const auto hook = test::RecordingMessageHook::install();
        TGravacaoVenda f;
        f.iID_PEDVenda_Consignado = 31;
        PreencheVenda(f, 1);
        Pagamento(f, 1, "10");
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Desfaz();
        EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    }
}

// The sale of the goods kept from a partial return (kept-goods order 123 of consigned order 30): the
// consignment is closed, the return points at the sale and the kept goods' receivable (reference
// D005700C000123-01) is closed by a cancellation settlement; another receivable stays open. A return whose
// consigned order is gone still has its receivable reversed; a consignment re-instaled ("R") keeps its state.
TEST_F(DocumentosNFCeTest, DevolucaoParcialDoConsignadoFechadaPelaVenda)
{
    struct Caso
    {
        const char *nome;
        const char *consignado; // the consignment row of order 30 (null: none)
        const char *estado;     // its state afterwards
    };
    const Caso casos[] = {
        {"parcial", "'P'", "T"}, {"reinstalado", "'R'", "R"}, {"sem consignado", nullptr, ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        if (c.consignado)
            Executa(conexao(), QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA, "
                                              "STATUS_DEVOLUCAO) values (500, 30, %1)")
                                   .arg(QString::fromLatin1(c.consignado)));
        Executa(conexao(),
                QStringLiteral("insert into TB_CONSIGNADO_DEVOL_PARCIAL (ID_DEVOL_PARCIAL, ID_CTAREC, "
                               "ID_PEDVENDA_ORIGEM, ID_PEDVENDA_NOVO) values (1, 57, 30, 123)"));
        for (const char *r :
             {"57, 'C000123-01', 'D005700C000123-01'", "58, 'C000999-01', 'D005800C000999-01'"})
            Executa(conexao(),
                    QStringLiteral(
                        "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, INV_REFERENCIA, ID_CLIENTE, "
                        "VLR_CTAREC, DT_EMISSAO, DT_VENCTO, TIP_CTAREC, ID_PORTADOR) values (%1, 0, "
                        "25, '2026-12-01', '2027-01-05', 'N', 1)")
                        .arg(QString::fromLatin1(r)));

        TGravacaoVenda f;
        f.iIDPedVenda = 123;
        const TDados_NF nf = grava(f);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(valor(QStringLiteral("select STATUS_DEVOLUCAO from TB_CONSIGNADO where ID_PED_VENDA = 30")),
                  QString::fromLatin1(c.estado));
        EXPECT_EQ(valor(QStringLiteral("select coalesce(ID_NFCE, 0) from TB_CONSIGNADO_DEVOL_PARCIAL")),
                  c.consignado ? QString::number(nf.id_NFVenda) : QStringLiteral("0"));
        EXPECT_EQ(linhas(QStringLiteral("select r.ID_CTAREC, b.TIP_RECBTO from TB_CONTA_RECEBER r left join "
                                        "TB_CTAREC_BAIXA b on b.ID_CTAREC = r.ID_CTAREC where r.ID_CTAREC in "
                                        "(57, 58) order by r.ID_CTAREC")),
                  (QStringList{QStringLiteral("57|C"), QStringLiteral("58|<null>")}));
    }
}

// A sale that is no kept-goods order finds no return and changes nothing of the consignments.
TEST_F(DocumentosNFCeTest, VendaSemDevolucaoNaoMexeNosConsignados)
{
    Executa(conexao(), QStringLiteral("insert into TB_CONSIGNADO_DEVOL_PARCIAL (ID_DEVOL_PARCIAL, ID_CTAREC, "
                                      "ID_PEDVENDA_ORIGEM, ID_PEDVENDA_NOVO) values (1, 57, 30, 123)"));
    TGravacaoVenda f;
    grava(f);
    EXPECT_EQ(valor(QStringLiteral("select coalesce(ID_NFCE, 0) from TB_CONSIGNADO_DEVOL_PARCIAL")),
              QStringLiteral("0"));
    EXPECT_TRUE(avisos.isEmpty());
}

// A restaurant pre-sale on the new tab control: each kept item is produced from its technical sheet and its
// inputs leave stock, in the recording transaction (a rollback leaves nothing of them and the form records
// the sale again whole); the item deleted on the sale screen is neither produced nor consumed but cancelled.
TEST_F(DocumentosNFCeTest, FichaTecnicaDaPreVendaBaixadaNaTransacaoDaVenda)
{
    PreparaEmissaoNFCe(conexao());
    Executa(conexao(),
            QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, TIPO, DESCRICAO_CARTAO, SENHA, STATUS) "
                           "values (70, 'M', 'MESA 5', '0', 'A')"));
    for (const char *i : {"80, 70, 1, 2, 'N'", "81, 70, 1, 1, 'N'"})
        Executa(conexao(),
                QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, "
                               "QTD_ITEM, ITEM_CANCEL) values (%1)")
                    .arg(QString::fromLatin1(i)));
    for (const char *ficha : {"1, 2, 0.5, 1", "1, 3, 2, 2"})
        Executa(conexao(),
                QStringLiteral("insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD, ORDEM) "
                               "values (%1)")
                    .arg(QString::fromLatin1(ficha)));
    const auto estoques = [] {
        return linhas(QStringLiteral("select ID_IDENTIFICADOR, QTD_ATUAL from TB_EST_PRODUTO where "
                                     "ID_IDENTIFICADOR in (1, 2, 3) order by 1"));
    };
    const QStringList antes = estoques();
    const auto mensagens = test::RecordingMessageHook::install();

    TGravacaoVenda f;
    f.bModuloRestaurante = true;
    f.bBraskNovo = true;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    f.Aberta.importados.preVendas.push_back({70, QStringLiteral("M"), 0});
    f.Aberta.importados.itensPreVendaExcluidos.push_back(81);

    try {
        f.GravaNFCe(QStringLiteral("NFCE"), false);
    } catch (const std::exception &e) {
        FAIL() << e.what() << mensagens->texts().join(QLatin1Char('\n')).toStdString();
    }
    f.AtualizaStatusPreVenda();
    f.Desfaz();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_COMP_PRODUCAO")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_EST_COMP_ITEM_USADO")), QStringLiteral("0"));
    EXPECT_EQ(estoques(), antes);
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_PREVENDA where ID_PREVENDA = 70")),
              QStringLiteral("A"));

    const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.AtualizaStatusPreVenda();
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_IDENTIFICADOR, QT_COMPPRO, coalesce(ID_COMPOSICAO, 0), OBSERVACAO, "
                              "GERADO, MONTADO from TB_EST_COMP_PRODUCAO")),
        QStringList{QStringLiteral("1|2|0|PV 70, item 80|S|M")});
    EXPECT_EQ(linhas(QStringLiteral("select ID_IDENTIFICADOR, QTD_ITEM, PRC_MEDIO, PRC_VENDA from "
                                    "TB_EST_COMP_ITEM_USADO order by ID_IDENTIFICADOR")),
              (QStringList{QStringLiteral("2|1|0|0"), QStringLiteral("3|4|0|0")}));
    // The product gains what it was made of (the sale's own stock moves at authorisation); the inputs lose
    // it.
    EXPECT_EQ(estoques(),
              (QStringList{QStringLiteral("1|102"), QStringLiteral("2|99"), QStringLiteral("3|96")}));
    EXPECT_EQ(linhas(QStringLiteral("select ID_ITEMPREV, ITEM_CANCEL from TB_PREVENDA_ITEM order by 1")),
              (QStringList{QStringLiteral("80|N"), QStringLiteral("81|S")}));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_PREVENDA where ID_PREVENDA = 70")),
              QStringLiteral("E"));
    EXPECT_EQ(
        valor(
            QStringLiteral("select INF_COMP_EDIT from TB_NFVENDA where ID_NFVENDA = %1").arg(nf.id_NFVenda)),
        QStringLiteral(";Consumo da mesa MESA 5"));
    EXPECT_TRUE(mensagens->texts().isEmpty());
}

// A technical-sheet write the database refuses ends the recording with its message: nothing of the sale, of
// the production or of the pre-sale's marks stays, and the number is not used.
TEST_F(DocumentosNFCeTest, FichaTecnicaRecusadaNaoDeixaNadaDaVenda)
{
    PreparaEmissaoNFCe(conexao());
    Executa(conexao(),
            QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, "
                           "ITEM_CANCEL) values (80, 70, 1, 1, 'N')"));
    Executa(conexao(),
            QStringLiteral("insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD, ORDEM) "
                           "values (1, 2, 1, 1)"));
    Executa(conexao(), QStringLiteral("create exception EX_TESTE_FICHA 'recusado pelo teste'"));
    Executa(conexao(),
            QStringLiteral("create trigger TB_EST_COMP_ITEM_USADO_TESTE for TB_EST_COMP_ITEM_USADO before "
                           "insert as begin exception EX_TESTE_FICHA; end"));
    const auto mensagens = test::RecordingMessageHook::install();
    TGravacaoVenda f;
    f.bModuloRestaurante = true;
    f.bBraskNovo = true;
    PreencheVenda(f, 1);
    Pagamento(f, 1, "10");
    f.Aberta.importados.preVendas.push_back({70, QString(), 0});
    QString erro;
    try {
        f.GravaNFCe(QStringLiteral("NFCE"), false);
    } catch (const pos::EGravacaoVenda &e) {
        erro = e.mensagem();
    }
    Executa(conexao(), QStringLiteral("drop trigger TB_EST_COMP_ITEM_USADO_TESTE"));
    Executa(conexao(), QStringLiteral("drop exception EX_TESTE_FICHA"));
    EXPECT_EQ(erro, QStringLiteral("Não foi possível baixar a ficha técnica da pré-venda 70."));
    ASSERT_EQ(mensagens->texts().size(), 1);
    EXPECT_TRUE(mensagens->texts().first().startsWith(
        QStringLiteral("Encontramos um erro na gravação da tabela de itens da composição.")));
    EXPECT_FALSE(f.GravacaoAberta());
    for (const char *t : {"TB_NFVENDA", "TB_EST_COMP_PRODUCAO", "TB_EST_COMP_ITEM_USADO"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t))),
                  QStringLiteral("0"))
            << t;
    EXPECT_EQ(valor(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = 1")),
              QStringLiteral("100"));
    EXPECT_EQ(
        valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = '1' and NF_MODELO = "
                             "'65'")),
        QStringLiteral("101"));
}

// Items settling the receivable of an earlier CFOP 5949 shipment under the NFC-e decree: the sale is linked
// to the shipment's document, the receivable is settled by the item's price with its daily movement, the text
// names the decree and the instalment, and the benefit table does not replace the items' own benefit code
// (while a sale without such an item takes the table's verdict).
TEST_F(DocumentosNFCeTest, RemessaCFOP5949BeneficiadaLigadaEBaixadaComOProprioBeneficio)
{
    Executa(conexao(),
            QStringLiteral("insert into TB_COD_BENEFICIO (ID_COD_BENEFICIO, CODIGO, CFOP, CST_00) values "
                           "(1, 'RS052999', '5949', 'N')"));
    if (shared::GravaParametro(conexao(), QStringLiteral("CTA_BAIXA_REC"), QStringLiteral("3"), QString()))
        FAIL() << "CTA_BAIXA_REC";
    struct Caso
    {
        const char *nome;
        int conta; // ID_CTAREC_NFCE5949 of the first item
        QString beneficio;
    };
    for (const Caso &c : {Caso{"sem remessa", 0, QStringLiteral("<null>")},
                          Caso{"remessa do decreto", 57, QStringLiteral("RS052999")}}) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"TB_MOVDIARIO", "TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_CONTA_RECEBER"})
            Executa(conexao(), QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, "
                               "NF_MODELO) values (900, 55, '1', '55') matching (ID_NFVENDA)"));
        Executa(conexao(),
                QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, ID_CLIENTE, VLR_CTAREC, "
                               "DT_EMISSAO, DT_VENCTO, TIP_CTAREC, ID_PORTADOR) values (57, '000055-01', 0, "
                               "10, '2026-12-01', '2027-01-05', 'N', 1)"));
        Executa(conexao(),
                QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (900, 57)"));

        TGravacaoVenda f;
        PreencheVenda(f, 2);
        Pagamento(f, 1, "20");
        for (int item = 1; item <= 2; ++item) {
            pos::TItemVendaPdv &i = Item(f, item);
            i.cfop = item == 1 ? QStringLiteral("5949") : QStringLiteral("5102");
            i.aberto.codigoBeneficio = QStringLiteral("RS052999");
            i.aberto.codigoBeneficioCfe = QStringLiteral("RS052999");
            i.idContaReceberRemessa = item == 1 ? int(c.conta) : 0;
        }
        const TDados_NF nf = grava(f);
        EXPECT_EQ(
            linhas(QStringLiteral("select i.NUM_ITEM, i.CFOP, c.COD_BENEFICIO from TB_NFV_ITEM i join "
                                  "TB_NFV_ITEM_ICMS c on c.ID_NFVITEM = i.ID_NFVITEM where i.ID_NFVENDA = %1 "
                                  "order by i.NUM_ITEM")
                       .arg(nf.id_NFVenda)),
            (QStringList{QStringLiteral("1|5949|") + c.beneficio, QStringLiteral("2|5102|") + c.beneficio}));
        const bool remessa = c.conta > 0;
        EXPECT_EQ(
            valor(QStringLiteral(
                      "select list(ID_NFVENDA_VINCULO || '/' || FINALIDADE) from TB_NFVENDA_VINCULO where "
                      "ID_NFVENDA = %1")
                      .arg(nf.id_NFVenda)),
            remessa ? QStringLiteral("900/1") : QString());
        EXPECT_EQ(
            linhas(QStringLiteral("select TIP_RECBTO, VLR_RECEB from TB_CTAREC_BAIXA where ID_CTAREC = 57")),
            remessa ? QStringList{QStringLiteral("B|10")} : QStringList());
        EXPECT_EQ(valor(QStringLiteral(
                      "select count(*) from TB_MOVDIARIO where HISTORICO = 'Baixa de conta NFC-e "
                      "Decreto 56670/22' and TIP_MOVTO = 'D' and VLR_MOVTO = 10 and ID_CTAPLA = 3")),
                  remessa ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(valor(QStringLiteral("select INF_COMP_EDIT from TB_NFVENDA where ID_NFVENDA = %1")
                            .arg(nf.id_NFVenda)),
                  remessa ? QStringLiteral(
                                "NFC-e emitida conforme Decreto 56670/22;NFC-e vinculado a(s) parcela(s) "
                                "nº 000055-01")
                          : QString());
    }
}
