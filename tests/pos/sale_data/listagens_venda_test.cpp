// The listings over many sales read beside the sale's value: a sale rung up and closed on the sale screen
// against the tax-authority stand-in is listed by each reader with the fields its window shows, and a
// listing whose conditions the sale does not meet leaves it out.
#include "closing_screen_sefaz_fixture.h"

#include <algorithm>

#include "fiscal/issuing/desfecho_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/consulta_vendas_emitidas.h"
#include "pos/sale_data/le_documento_venda.h"
#include "pos/sale_data/le_documentos_paf_venda.h"
#include "pos/sale_data/le_pagamentos_servicos_venda.h"
#include "pos/sale_data/le_resumo_vendas.h"
#include "pos/sale_data/le_vendas_movimento.h"
#include "pos/sale_data/status_documento_venda.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/errors/fiscal_register_control.h"

using namespace fechamento_sefaz_teste;

namespace {

using tavil::platform::Currency;

class ListagensVenda : public FechamentoNaSefaz
{
protected:
    // The sale of 25,00 closed in cash (50,00 handed over): its key.
    int vendaFechada()
    {
        vendaDe25();
        if (HasFatalFailure())
            return 0;
        pago = 50;
        QTest::keyClick(tela->EditComando, Qt::Key_F3);
        EXPECT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        return valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    }
    QDate hoje() { return tavil::shared::DataHoraServidor(&conexao(), QLatin1Char('D')).date(); }

    // The issued-sales list under `filtro`, as (sale, field) → text.
    QList<QMap<QString, QString>> listaVendas(const QString &chave)
    {
        tavil::pos::TFiltroVendasEmitidas filtro;
        filtro.AplicaFiltroMenu(chave);
        tavil::pos::TContextoConsultaVendas ctx;
        ctx.ambiente = QStringLiteral("2");
        ctx.hoje = hoje();
        const tavil::pos::TConsultaVendas consulta = tavil::pos::MontaConsultaVendas(filtro, ctx);
        platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(conexao(), consulta.sql, &t);
        tavil::shared::VinculaParametrosFiltro(q, consulta.parametros);
        QList<QMap<QString, QString>> linhas;
        for (q.open(); !q.eof(); q.next()) {
            QMap<QString, QString> l;
            for (const QString &campo : tavil::pos::CamposListaVendas())
                l.insert(campo, q.field(campo).asString().trimmed());
            linhas << l;
        }
        return linhas;
    }
};

TEST_F(ListagensVenda, TheAuthorisedNFCeIsListedWithItsNumberKeyTillAndTotal)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());
    ASSERT_EQ(venda->documento.status, QStringLiteral("100"));

    const QList<tavil::pos::TNFCeAutorizada> notas =
        tavil::pos::LeNFCeAutorizadas(conexao(), QStringLiteral("2"));
    ASSERT_EQ(notas.size(), 1);
    const tavil::pos::TNFCeAutorizada &n = notas.front();
    EXPECT_EQ(n.numero, venda->cabecalho.numero);
    EXPECT_EQ(n.emissao, venda->cabecalho.emissao);
    EXPECT_EQ(n.chave, venda->documento.chave);
    EXPECT_EQ(n.tipo, QStringLiteral("Normal"));
    EXPECT_EQ(n.status, QStringLiteral("100"));
    EXPECT_EQ(n.descricao.isEmpty(), false);
    EXPECT_TRUE(n.temCaixa);
    EXPECT_EQ(n.caixa, 1);
    EXPECT_EQ(n.total, Currency(25));
    // Another environment lists none.
    EXPECT_TRUE(tavil::pos::LeNFCeAutorizadas(conexao(), QStringLiteral("1")).isEmpty());
}

TEST_F(ListagensVenda, TheIssuedSalesListShowsTheSaleUnderItsStatusGroupOnly)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());

    const QList<QMap<QString, QString>> autorizadas = listaVendas(tavil::pos::filtro::Autorizado);
    ASSERT_EQ(autorizadas.size(), 1);
    const QMap<QString, QString> &l = autorizadas.front();
    EXPECT_EQ(l.value(QStringLiteral("ID_NFVENDA")).toInt(), id);
    EXPECT_EQ(l.value(QStringLiteral("NF_NUMERO")).toInt(), venda->cabecalho.numero);
    EXPECT_EQ(l.value(QStringLiteral("NF_MODELO")), QStringLiteral("65"));
    EXPECT_EQ(l.value(QStringLiteral("NF_SERIE")), QStringLiteral("99"));
    EXPECT_EQ(l.value(QStringLiteral("ID_NFE")), venda->documento.chave);
    EXPECT_EQ(l.value(QStringLiteral("STATUS")), QStringLiteral("100"));
    EXPECT_EQ(l.value(QStringLiteral("TIPO_EMISSAO")), QStringLiteral("Normal"));
    EXPECT_EQ(l.value(QStringLiteral("CONTINGENCIA")), QStringLiteral("N"));
    EXPECT_EQ(l.value(QStringLiteral("ID_PDV")).toInt(), 1);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("VLR_TOTAL")).toDouble(), 25.0);
    EXPECT_EQ(l.value(QStringLiteral("FMA_PGTO")), QStringLiteral("Dinheiro"));
    // Neither pending, cancelled nor voided.
    for (const QString &chave :
         {tavil::pos::filtro::Pendente, tavil::pos::filtro::Cancelado, tavil::pos::filtro::Inutilizado})
        for (const QMap<QString, QString> &outra : listaVendas(chave))
            EXPECT_NE(outra.value(QStringLiteral("ID_NFVENDA")).toInt(), id) << chave.toStdString();
    // The status groups the list and the closings share.
    EXPECT_TRUE(tavil::pos::StatusNFCeAutorizada().contains(l.value(QStringLiteral("STATUS"))));
}

// The authorised NFC-e entered in the fiscal register, as a Santa Catarina station's send enters it.
TEST_F(ListagensVenda, TheFiscalRegisterListsTheAuthorisedNFCeOfItsPeriod)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    tavil::fiscal::TDocumentoNFe registro;
    registro.id = id;
    tavil::fiscal::AtualizaRegistrosNFe(conexao(), registro, true);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());
    const QDate dia = venda->cabecalho.emissao;

    const std::vector<tavil::pos::TDocumentoJ1Venda> documentos =
        tavil::pos::DocumentosJ1NFCe(conexao(), dia, dia);
    const auto achado = std::find_if(documentos.begin(), documentos.end(),
                                     [id](const tavil::pos::TDocumentoJ1Venda &d) { return d.id == id; });
    ASSERT_NE(achado, documentos.end());
    const tavil::pos::TDocumentoJ1Venda &d = *achado;
    EXPECT_EQ(d.emissao, dia);
    EXPECT_EQ(d.tipoDocumento, QStringLiteral("1"));
    EXPECT_EQ(d.numero.trimmed().toInt(), venda->cabecalho.numero);
    EXPECT_EQ(d.serie.trimmed(), QStringLiteral("99"));
    // The whole access key as the sale keeps it, and the amounts of the till's items (its header has none).
    EXPECT_EQ(d.chaveAcesso.trimmed(), venda->documento.chave);
    EXPECT_EQ(d.chaveAcesso.trimmed().size(), 44);
    EXPECT_EQ(d.subTotal, Currency(25));
    EXPECT_EQ(d.desconto, Currency());
    EXPECT_EQ(d.acrescimo, Currency());
    EXPECT_EQ(d.totalLiquido, Currency(25));
    EXPECT_TRUE(d.chaveValida);
    // Outside the period it is not listed.
    for (const tavil::pos::TDocumentoJ1Venda &outro :
         tavil::pos::DocumentosJ1NFCe(conexao(), dia.addDays(1), dia.addDays(2)))
        EXPECT_NE(outro.id, id);
}

// A J1 row whose control key was written while the register read the access key from its fourth character
// on and the amounts from the header still matches; a value changed by hand breaks it in either form.
TEST_F(ListagensVenda, AFiscalRegisterRowKeyedBeforeStillMatchesItsKey)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    tavil::fiscal::TDocumentoNFe registro;
    registro.id = id;
    tavil::fiscal::AtualizaRegistrosNFe(conexao(), registro, true);
    const QString chaveAtual =
        valor(QStringLiteral("select CHAVE from TB_J1_PAF where ID_NFVENDA = %1").arg(id)).trimmed();
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());
    const QDate dia = venda->cabecalho.emissao;
    auto validaNoRegistro = [&] {
        for (const tavil::pos::TDocumentoJ1Venda &d : tavil::pos::DocumentosJ1NFCe(conexao(), dia, dia))
            if (d.id == id)
                return d.chaveValida;
        ADD_FAILURE() << "sale not listed";
        return false;
    };
    auto alteraEmissao = [&](int dias) {
        platform::db::Transaction t(conexao());
        platform::db::Query u(conexao(),
                              QStringLiteral("update TB_NFVENDA set DT_EMISSAO = DT_EMISSAO + %1 "
                                             "where ID_NFVENDA = %2")
                                  .arg(dias)
                                  .arg(id),
                              &t);
        u.execute();
        t.commit();
    };

    // The key an earlier installation wrote, through the same routine, from the row as it was read then.
    {
        platform::db::Query anterior(
            conexao(),
            QStringLiteral("select * from V_CUPOM_PAF_J1_ANTERIOR where ID_MODULO = 5 and ID = :ID"));
        anterior.param(QStringLiteral("ID")).setInteger(id);
        anterior.open();
        ASSERT_FALSE(anterior.eof());
        EXPECT_EQ(anterior.field(QStringLiteral("CHAVE_ACESSO")).asString().trimmed().size(), 41);
        tavil::shared::TrataChavePAFDaConsulta(&conexao(), QStringLiteral("J1"), anterior,
                                               tavil::shared::kModoGrava);
    }
    EXPECT_NE(valor(QStringLiteral("select CHAVE from TB_J1_PAF where ID_NFVENDA = %1").arg(id)).trimmed(),
              chaveAtual);
    EXPECT_TRUE(validaNoRegistro());
    EXPECT_TRUE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J1"), id, tavil::shared::kModoConfere, 5));

    alteraEmissao(-1);
    EXPECT_FALSE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J1"), id, tavil::shared::kModoConfere, 5));
    alteraEmissao(1);
    EXPECT_TRUE(validaNoRegistro());

    // Written again now, the key is the current form's; a change by hand breaks it too.
    tavil::shared::AtualizaChavesNFVendaPAF(id, &conexao(), QStringLiteral("65"));
    EXPECT_EQ(valor(QStringLiteral("select CHAVE from TB_J1_PAF where ID_NFVENDA = %1").arg(id)).trimmed(),
              chaveAtual);
    EXPECT_TRUE(validaNoRegistro());
    alteraEmissao(-1);
    EXPECT_FALSE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J1"), id, tavil::shared::kModoConfere, 5));
    alteraEmissao(1);
    EXPECT_TRUE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J1"), id, tavil::shared::kModoConfere, 5));
}

// The register's item rows carry the whole access key too; an item row whose control key was written while
// the register read the key from its fourth character on still matches, and a value changed by hand breaks
// it.
TEST_F(ListagensVenda, AFiscalRegisterItemRowCarriesTheWholeKeyAndOneKeyedBeforeStillMatches)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    tavil::fiscal::TDocumentoNFe registro;
    registro.id = id;
    tavil::fiscal::AtualizaRegistrosNFe(conexao(), registro, true);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());
    const int item =
        valor(QStringLiteral("select min(J.ID_NFVITEM) from TB_J2_PAF J join TB_NFV_ITEM I on I.ID_NFVITEM = "
                             "J.ID_NFVITEM where I.ID_NFVENDA = %1")
                  .arg(id))
            .toInt();
    ASSERT_GT(item, 0);
    for (const char *visao : {"V_NFCE_PAF_J2", "V_CUPOM_PAF_J2", "V_CUPOM_PAF_J2_NFCE_CONTING"})
        EXPECT_EQ(valor(QStringLiteral("select CHAVE_ACESSO from %1 where ID_ITEM = %2")
                            .arg(QLatin1String(visao))
                            .arg(item))
                      .trimmed(),
                  venda->documento.chave)
            << visao;
    const QString chaveAtual =
        valor(QStringLiteral("select CHAVE from TB_J2_PAF where ID_NFVITEM = %1").arg(item)).trimmed();
    EXPECT_TRUE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J2"), item, tavil::shared::kModoConfere, 5));
    auto alteraEmissao = [&](int dias) {
        platform::db::Transaction t(conexao());
        platform::db::Query u(conexao(),
                              QStringLiteral("update TB_NFVENDA set DT_EMISSAO = DT_EMISSAO + %1 "
                                             "where ID_NFVENDA = %2")
                                  .arg(dias)
                                  .arg(id),
                              &t);
        u.execute();
        t.commit();
    };

    // The key an earlier installation wrote, through the same routine, from the row as it was read then.
    {
        platform::db::Query anterior(
            conexao(), QStringLiteral("select * from V_NFV_PAF_J2_ANTERIOR where ID_ITEM = :ID"));
        anterior.param(QStringLiteral("ID")).setInteger(item);
        anterior.open();
        ASSERT_FALSE(anterior.eof());
        EXPECT_EQ(anterior.field(QStringLiteral("CHAVE_ACESSO")).asString().trimmed().size(), 41);
        tavil::shared::TrataChavePAFDaConsulta(&conexao(), QStringLiteral("J2"), anterior,
                                               tavil::shared::kModoGrava);
    }
    EXPECT_NE(valor(QStringLiteral("select CHAVE from TB_J2_PAF where ID_NFVITEM = %1").arg(item)).trimmed(),
              chaveAtual);
    EXPECT_TRUE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J2"), item, tavil::shared::kModoConfere, 5));
    alteraEmissao(-1);
    EXPECT_FALSE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J2"), item, tavil::shared::kModoConfere, 5));
    alteraEmissao(1);

    // Written again now, the key is the current form's.
    tavil::shared::AtualizaChavesNFVendaPAF(id, &conexao(), QStringLiteral("65"));
    EXPECT_EQ(valor(QStringLiteral("select CHAVE from TB_J2_PAF where ID_NFVITEM = %1").arg(item)).trimmed(),
              chaveAtual);
    EXPECT_TRUE(
        tavil::shared::TrataChavePAF(&conexao(), QStringLiteral("J2"), item, tavil::shared::kModoConfere, 5));
}

// The closed sale's NFC-e by its key and by its number; a key or a series of no NFC-e reads none.
TEST_F(ListagensVenda, TheClosedSalesNFCeReadsByItsKeyAndByItsNumber)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());

    const std::optional<tavil::pos::TNFCeVenda> nfce = tavil::pos::NFCeDaVenda(conexao(), id);
    ASSERT_TRUE(nfce.has_value());
    EXPECT_EQ(nfce->idNFVenda, id);
    EXPECT_GT(nfce->idRegistro, 0);
    EXPECT_EQ(nfce->chave.trimmed(), venda->documento.chave);
    EXPECT_EQ(nfce->status.trimmed(), QStringLiteral("100"));
    EXPECT_FALSE(nfce->protocolo.trimmed().isEmpty());
    EXPECT_EQ(nfce->numero.toInt(), venda->cabecalho.numero);
    EXPECT_EQ(nfce->serie.trimmed(), QStringLiteral("99"));
    EXPECT_EQ(nfce->modelo, QStringLiteral("65"));
    EXPECT_EQ(nfce->idCliente, venda->cabecalho.idCliente);
    {
        platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
        const std::optional<tavil::pos::TNFCeVenda> porNumero =
            tavil::pos::NFCeDoNumero(t, venda->cabecalho.numero, QStringLiteral("99"));
        ASSERT_TRUE(porNumero.has_value());
        EXPECT_EQ(porNumero->idNFVenda, id);
        EXPECT_FALSE(tavil::pos::NFCeDoNumero(t, venda->cabecalho.numero, QStringLiteral("98")).has_value());
        t.commit();
    }
    EXPECT_FALSE(tavil::pos::NFCeDaVenda(conexao(), id + 1000).has_value());
}

// The closed sale's number and total among keys of no sale.
TEST_F(ListagensVenda, TheSalesSummaryReadsTheClosedSalesNumberAndTotalOnly)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    const std::optional<tavil::pos::TDadosVendaPdv> venda = tavil::pos::LeVenda(conexao(), id);
    ASSERT_TRUE(venda.has_value());

    const QHash<int, tavil::pos::TResumoVenda> resumos = tavil::pos::ResumoVendas(conexao(), {id, id + 1000});
    ASSERT_EQ(resumos.size(), 1);
    EXPECT_EQ(resumos.value(id).numero.trimmed().toInt(), venda->cabecalho.numero);
    EXPECT_EQ(resumos.value(id).total, Currency(25));
    EXPECT_TRUE(tavil::pos::ResumoVendas(conexao(), {}).isEmpty());
}

TEST_F(ListagensVenda, ACashSaleKeepsNoChangeAsCreditNorServicePayments)
{
    const int id = vendaFechada();
    ASSERT_GT(id, 0);
    const int movimento = tavil::pos::TPdv::CaixaAberto(1, &conexao());
    ASSERT_GT(movimento, 0);
    EXPECT_EQ(tavil::pos::TrocoCreditoMovimento(conexao(), nullptr, movimento, QString()), Currency());
    for (const tavil::pos::TPagamentoShiPay &p : tavil::pos::PagamentosShiPayDoCaixa(conexao(), 1))
        EXPECT_NE(p.idNfVenda, id);
    for (const tavil::pos::TPagamentoVFPe &p : tavil::pos::PagamentosVFPeAutorizados(conexao()))
        EXPECT_NE(p.ID_NFVENDA, id);
}

} // namespace
